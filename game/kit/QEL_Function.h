#pragma once
// The kit's stateless helpers: bounded random numbers, number texts, clock
// readings, text operations, pausing a node tree, Base64, the music player
// wrappers, and the builders of the platform bridge's JSON actions (their
// texts are made in QEL_Function_Messages.h; the members here send them).

#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace zen {
class Node;
}

class QELLib_Delegate;
class SocialDelegate;
class StandardDelegate;
class FileDownloadDelegate;

namespace qel {

std::string base64_encode(const unsigned char* bytes, unsigned int length);
// Stops at the first "=" or character outside the alphabet, without error.
std::string base64_decode(const std::string& text);

// Hands a finished action message (QEL_Function_Messages.h) to the
// application's callNativeFunction and returns the immediate answer; "" when
// there is no application object. For the messages that screens build.
std::string sendAction(const std::string& json, QELLib_Delegate* delegate = nullptr);

}  // namespace qel

class QEL_Function {
public:
    QEL_Function() = delete;

    // --- Local helpers ---------------------------------------------------

    // Consumes one lrand48 draw when min == max (and returns 0), two otherwise.
    // The result reaches max for the largest draws; see the .cpp.
    static int random(int min, int max);
    // Wraps in 32 bits: only differences between two readings mean anything.
    static int getMilisecond();
    // Whole days since the epoch, despite the name.
    static int getDayMilisecond();
    static int getSecondNow();
    // Clockwise-positive degrees from a to b, in -180 … 180.
    static float degreeBetweenTwoPoints(zen::Point a, zen::Point b);

    static std::string base64encode(const unsigned char* bytes, unsigned int length);
    static std::string base64decode(const std::string& text);

    // "mm:ss"; minutes keep only their last two digits.
    static std::string hourFormat(long milliseconds);
    static int getIndexFromVector(std::vector<int> values, int value);

    // The node must not be null. Layers in the tree get touch and back-key
    // input off (pause) or on (resume).
    static void recursivelyPause(zen::Node* node);
    static void recursivelyResume(zen::Node* node);

    static std::string to_string(int value);
    static std::string to_string(unsigned int value);
    static std::string to_string(long value);
    // printf's "%g" with the C locale's decimal point: 0.1f → "0.1",
    // 1234567.0f → "1.23457e+06".
    static std::string to_string(float value);

    // Strips U+0020 only; tabs and line ends stay.
    static std::string trim(const std::string& text);
    // Replacement text is never searched again; an empty `from` changes nothing.
    static std::string replace(std::string text, std::string from, std::string to);
    // The last `width` characters of 18 zeros followed by the number.
    static std::string numberWithZero(int value, int width);
    // Walks exactly `length` bytes; never yields an empty piece.
    static std::vector<std::string> splitString(const char* bytes, int length, char separator);
    static std::vector<std::string> splitString(char* bytes, int length, char separator);

    static void setMediaVolume(int percent);
    static void preloadBackgroundMusic(std::string path);
    // Plays once, not looping.
    static void playBackgroundMusic(std::string path);
    static void stopBackgroundMusic();
    static bool isBackgroundMusicPlaying();
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();

    // --- Bridge actions --------------------------------------------------
    // Each sends one message through the application's callNativeFunction.
    // A builder without a delegate empties the bridge's request slot.

    // Facebook and Twitter
    static void shareFeedToFacebook(std::string message, std::string name, std::string caption,
                                    std::string desc, std::string url, std::string pictureUrl,
                                    SocialDelegate* delegate = nullptr);
    static void shareFeedToTwitter(std::string message, SocialDelegate* delegate = nullptr);
    static void loginFacebook(SocialDelegate* delegate);
    static void loginFacebook(StandardDelegate* delegate);
    static void submitFacebookScore(int score);
    static void getFacebookLeaderboard(std::string fbAppId, SocialDelegate* delegate);
    static void getFacebookLeaderboard(std::string fbAppId, StandardDelegate* delegate);
    // The app name comes from the kit's link settings.
    static void inviteFacebookFriends(std::string message);
    static void submitFacebookPhoto(std::string message, std::string path, SocialDelegate* delegate);
    static void submitFacebookPhoto(std::string message, std::string path, StandardDelegate* delegate);
    static void submitTwitterPhoto(std::string message, std::string path, SocialDelegate* delegate);
    static void submitTwitterPhoto(std::string message, std::string path, StandardDelegate* delegate);
    static void facebookGetMe(SocialDelegate* delegate);

    // Game service
    static void showLeaderboard(std::string leaderboardId);
    static void showAchievement();
    static void submitLeaderboard(std::string leaderboardId, int score);
    static void submitAchievement(std::string achievementId);
    static void gameServiceSetup(StandardDelegate* delegate);
    static void getCenteredLeaderboard(std::string leaderboardId, int count, StandardDelegate* delegate);

    // Advertising
    static void showAds(std::string adUnit, StandardDelegate* delegate = nullptr);
    static void showChartBoost();
    static void showChartBoost(std::string appId, std::string appSignature);
    static void showRevMob(std::string mediaId);
    static void showBanner();
    static void hideBanner();
    static void showRewardedVideos(StandardDelegate* delegate);

    // Links, rating and sharing
    static void openUrl(std::string url);
    static void rate();
    static void checkForRate();
    static void shareDialog(std::string subject, std::string message);
    static void tellFriend(std::string message, std::string subject, std::string textToShare);
    static void shareFileDialog(std::string mimeType, std::string fileUri);
    static void sendEmail(std::string subject, std::string body);
    static void copyToClipboard(std::string data);

    // Device, files and music
    static void vibrate(int second);
    static void playBackgroundMusic();
    static void createDirectoryInPath(std::string dir);
    static void createDirectoryInParent(std::string parent, std::string dir);
    // True exactly when the platform answers "true".
    static bool isFileExist(std::string file);
    static int getFileCount(std::string dir);
    static void deleteFolder(std::string dir);
    static long getAvailableDiskSpace();
    static std::string getWritableExternalPath();
    static void downloadFile(std::string path, std::string fileName, FileDownloadDelegate* delegate);
    static std::string readFile(std::string fileName);
    static void saveToGallery(std::string file, std::string folder, std::string namePrefix);
    static bool isPackageAvailable(std::string packageName);
    static void closeActivity();

    // Analytics, location and alarms
    static void analyticsSendScreenName(std::string screenName);
    static void analyticsSendEvent(std::string category, std::string act, std::string label, long value);
    static void saveLocationData();
    static long getDistanceBetween(float startLatitude, float startLongitude, float endLatitude,
                                   float endLongitude);
    static void createAlarm(std::string name, std::string content, int hours, int minutes,
                            std::string soundUri, int recurrenceType, int expirationTime);
    static void deleteAlarm(std::string name);

    // Turn-based multiplayer; answers come through the multiplayer slot.
    static void tbmQuickMatch();
    static void tbmSendData(std::string data);
    static void tbmSearchPlayer();
    static void tbmAcceptInvitation(std::string invitationId);
    static void tbmRejectInvitation(std::string invitationId);
    static void tbmLeaveRoom(std::string roomId);
    // Sends nothing.
    static void tbmTakeTurn(std::string data);
};
