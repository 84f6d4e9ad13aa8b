#pragma once
// The texts of the platform bridge's JSON action messages. Building is pure:
// every function returns the finished one-line message and sends nothing
// (QEL_Function's builders send them).
//
// Layout: {"action":"NAME" then ,"key":"text" or ,"key":number per field,
// then }. No whitespace anywhere, except in the round's leaderboard message.
// Text values are escaped as JSON strings require; values free of quotes,
// backslashes and control characters come out unchanged.

#include <string>
#include <string_view>

namespace qel {

// The inside of a JSON string for `text`: quote and backslash escaped,
// control characters as \b \f \n \r \t or \u00XX; everything else as is.
std::string jsonEscape(std::string_view text);

// The one writer of the messages. `separator` goes between members: ","
// everywhere except in the round's leaderboard message (", ").
class ActionMessage {
public:
    explicit ActionMessage(std::string_view action, std::string_view separator = ",");

    ActionMessage& text(std::string_view key, std::string_view value);
    ActionMessage& number(std::string_view key, long value);
    // Written without quotes and without escaping.
    ActionMessage& bare(std::string_view key, std::string_view value);

    std::string finish() const { return text_ + "}"; }

private:
    std::string_view separator_;
    std::string text_;
};

namespace message {

using Text = std::string_view;

// Facebook and Twitter
std::string shareFeedToFacebook(Text message, Text name, Text caption, Text desc, Text url, Text pictureUrl);
// Also the game-over screen's and the Twitter share button's text.
std::string shareFeedToTwitter(Text message);
std::string loginFacebook();
std::string submitFacebookScore(int score);
std::string getFacebookLeaderboard(Text fbAppId);
std::string inviteFacebookFriends(Text message, Text appName);
std::string submitFacebookPhoto(Text message, Text path);
std::string submitTwitterPhoto(Text message, Text path);
std::string facebookGetMe();

// Game service
// Also the main menu's leaderboard button.
std::string showLeaderboard(Text leaderboardId);
// Also the main menu's achievements button.
inline constexpr std::string_view kShowAchievement = "{\"action\":\"show_achievement\"}";
std::string submitLeaderboard(Text leaderboardId, int score);
// Also the round's and the game-over screen's message for a new achievement.
std::string submitAchievement(Text achievementId);
std::string gameServiceSetup();
std::string getCenteredLeaderboard(Text leaderboardId, int count);

// Advertising
std::string showAds(Text adUnit);
std::string showChartBoost();
std::string showChartBoost(Text appId, Text appSignature);
std::string showRevMob(Text mediaId);
std::string showBanner();
std::string hideBanner();
std::string showRewardedVideos();

// Links, rating and sharing
// Also the link buttons' and the rate button's text.
std::string openUrl(Text url);
std::string rate();
std::string checkForRate();
std::string shareDialog(Text subject, Text message);
std::string tellFriend(Text message, Text subject, Text textToShare);
std::string shareFileDialog(Text mimeType, Text fileUri);
std::string sendEmail(Text subject, Text body);
std::string copyToClipboard(Text data);

// Device, files and music
std::string vibrate(int second);
std::string playBackgroundMusic();
std::string createDirectoryInPath(Text dir);
std::string createDirectoryInParent(Text parent, Text dir);
std::string isFileExist(Text file);
std::string getFileCount(Text dir);
std::string deleteFolder(Text dir);
std::string getAvailableDiskSpace();
std::string getWritableExternalPath();
std::string downloadFile(Text path, Text fileName);
std::string readFile(Text fileName);
std::string saveToGallery(Text file, Text folder, Text namePrefix);
std::string isPackageAvailable(Text packageName);
std::string closeActivity();

// Analytics, location and alarms
std::string analyticsSendScreenName(Text screenName);
std::string analyticsSendEvent(Text category, Text act, Text label, long value);
std::string saveLocationData();
// The coordinates travel as quoted texts.
std::string getDistanceBetween(float startLatitude, float startLongitude, float endLatitude,
                               float endLongitude);
std::string createAlarm(Text name, Text content, int hours, int minutes, Text soundUri, int recurrenceType,
                        int expirationTime);
std::string deleteAlarm(Text name);

// Turn-based multiplayer
std::string tbmQuickMatch();
std::string tbmSendData(Text data);
std::string tbmSearchPlayer();
std::string tbmAcceptInvitation(Text invitationId);
std::string tbmRejectInvitation(Text invitationId);
// The room id is written bare, unquoted, as the platform side reads it.
std::string tbmLeaveRoom(Text roomId);

// --- Messages built by screens and widgets ------------------------------

// The round's end: a space after each of the two commas, and the score as
// a long, unlike submitLeaderboard.
std::string roundLeaderboard(Text leaderboardId, long score);
// The Facebook share button: desc before caption, unlike shareFeedToFacebook.
std::string facebookShareButton(Text message, Text name, Text desc, Text caption, Text url, Text pictureUrl);

}  // namespace message
}  // namespace qel
