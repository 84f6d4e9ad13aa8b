// The bridge action builders: each sends its message (QEL_Function_Messages)
// through the application's callNativeFunction and reads the immediate
// answer where the action has one.

#include <climits>
#include <cstdlib>

#include "bridge/bridge_application.h"
#include "engine/base/log.h"
#include "game/kit/QEL_Function.h"
#include "game/kit/QEL_Function_Messages.h"

namespace msg = qel::message;

// Without an application object there is no platform side: the answer is
// empty, as for an unreachable one.
std::string qel::sendAction(const std::string& json, QELLib_Delegate* delegate) {
    BridgeApplication* app = BridgeApplication::getInstance();
    if (app == nullptr) return {};
    return app->callNativeFunction(json, delegate);
}

namespace {

std::string send(const std::string& json, QELLib_Delegate* delegate = nullptr) {
    return qel::sendAction(json, delegate);
}

// The leading decimal integer of the answer, like atol, but saturating where
// atol's result is undefined: the answer comes from outside.
long leadingLong(const std::string& answer) {
    return std::strtol(answer.c_str(), nullptr, 10);
}

int leadingInt(const std::string& answer) {
    const long value = leadingLong(answer);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

void QEL_Function::shareFeedToFacebook(std::string message, std::string name, std::string caption,
                                       std::string desc, std::string url, std::string pictureUrl,
                                       SocialDelegate* delegate) {
    send(msg::shareFeedToFacebook(message, name, caption, desc, url, pictureUrl), delegate);
}
void QEL_Function::shareFeedToTwitter(std::string message, SocialDelegate* delegate) {
    send(msg::shareFeedToTwitter(message), delegate);
}
void QEL_Function::loginFacebook(SocialDelegate* delegate) {
    send(msg::loginFacebook(), delegate);
}
void QEL_Function::loginFacebook(StandardDelegate* delegate) {
    send(msg::loginFacebook(), delegate);
}
void QEL_Function::submitFacebookScore(int score) {
    zen::log("submitFacebookScore");
    send(msg::submitFacebookScore(score));
}
void QEL_Function::getFacebookLeaderboard(std::string fbAppId, SocialDelegate* delegate) {
    send(msg::getFacebookLeaderboard(fbAppId), delegate);
}
void QEL_Function::getFacebookLeaderboard(std::string fbAppId, StandardDelegate* delegate) {
    send(msg::getFacebookLeaderboard(fbAppId), delegate);
}
void QEL_Function::submitFacebookPhoto(std::string message, std::string path, SocialDelegate* delegate) {
    send(msg::submitFacebookPhoto(message, path), delegate);
}
void QEL_Function::submitFacebookPhoto(std::string message, std::string path, StandardDelegate* delegate) {
    send(msg::submitFacebookPhoto(message, path), delegate);
}
void QEL_Function::submitTwitterPhoto(std::string message, std::string path, SocialDelegate* delegate) {
    send(msg::submitTwitterPhoto(message, path), delegate);
}
void QEL_Function::submitTwitterPhoto(std::string message, std::string path, StandardDelegate* delegate) {
    send(msg::submitTwitterPhoto(message, path), delegate);
}
void QEL_Function::facebookGetMe(SocialDelegate* delegate) {
    send(msg::facebookGetMe(), delegate);
}

void QEL_Function::showLeaderboard(std::string leaderboardId) {
    send(msg::showLeaderboard(leaderboardId));
}
void QEL_Function::showAchievement() {
    send(std::string(msg::kShowAchievement));
}
void QEL_Function::submitLeaderboard(std::string leaderboardId, int score) {
    send(msg::submitLeaderboard(leaderboardId, score));
}
void QEL_Function::submitAchievement(std::string achievementId) {
    send(msg::submitAchievement(achievementId));
}
void QEL_Function::gameServiceSetup(StandardDelegate* delegate) {
    send(msg::gameServiceSetup(), delegate);
}
void QEL_Function::getCenteredLeaderboard(std::string leaderboardId, int count, StandardDelegate* delegate) {
    send(msg::getCenteredLeaderboard(leaderboardId, count), delegate);
}

void QEL_Function::showAds(std::string adUnit, StandardDelegate* delegate) {
    send(msg::showAds(adUnit), delegate);
}
void QEL_Function::showChartBoost() {
    send(msg::showChartBoost());
}
void QEL_Function::showChartBoost(std::string appId, std::string appSignature) {
    send(msg::showChartBoost(appId, appSignature));
}
void QEL_Function::showRevMob(std::string mediaId) {
    send(msg::showRevMob(mediaId));
}
void QEL_Function::showBanner() {
    send(msg::showBanner());
}
void QEL_Function::hideBanner() {
    send(msg::hideBanner());
}
void QEL_Function::showRewardedVideos(StandardDelegate* delegate) {
    send(msg::showRewardedVideos(), delegate);
}

void QEL_Function::openUrl(std::string url) {
    send(msg::openUrl(url));
}
void QEL_Function::rate() {
    send(msg::rate());
}
void QEL_Function::checkForRate() {
    send(msg::checkForRate());
}
void QEL_Function::shareDialog(std::string subject, std::string message) {
    send(msg::shareDialog(subject, message));
}
void QEL_Function::tellFriend(std::string message, std::string subject, std::string textToShare) {
    send(msg::tellFriend(message, subject, textToShare));
}
void QEL_Function::shareFileDialog(std::string mimeType, std::string fileUri) {
    send(msg::shareFileDialog(mimeType, fileUri));
}
void QEL_Function::sendEmail(std::string subject, std::string body) {
    const std::string json = msg::sendEmail(subject, body);
    zen::log("sendEmail json : %s", json.c_str());
    send(json);
}
void QEL_Function::copyToClipboard(std::string data) {
    send(msg::copyToClipboard(data));
}

void QEL_Function::vibrate(int second) {
    send(msg::vibrate(second));
}
void QEL_Function::playBackgroundMusic() {
    zen::log("playBackgroundMusic");
    send(msg::playBackgroundMusic());
}
void QEL_Function::createDirectoryInPath(std::string dir) {
    send(msg::createDirectoryInPath(dir));
}
void QEL_Function::createDirectoryInParent(std::string parent, std::string dir) {
    send(msg::createDirectoryInParent(parent, dir));
}
bool QEL_Function::isFileExist(std::string file) {
    return send(msg::isFileExist(file)) == "true";
}
int QEL_Function::getFileCount(std::string dir) {
    return leadingInt(send(msg::getFileCount(dir)));
}
void QEL_Function::deleteFolder(std::string dir) {
    send(msg::deleteFolder(dir));
}
long QEL_Function::getAvailableDiskSpace() {
    return leadingLong(send(msg::getAvailableDiskSpace()));
}
std::string QEL_Function::getWritableExternalPath() {
    return send(msg::getWritableExternalPath());
}
void QEL_Function::downloadFile(std::string path, std::string fileName, FileDownloadDelegate* delegate) {
    zen::log("downloadFile : %s %s", path.c_str(), fileName.c_str());
    send(msg::downloadFile(path, fileName), delegate);
}
std::string QEL_Function::readFile(std::string fileName) {
    zen::log("readFile : %s", fileName.c_str());
    return send(msg::readFile(fileName));
}
void QEL_Function::saveToGallery(std::string file, std::string folder, std::string namePrefix) {
    send(msg::saveToGallery(file, folder, namePrefix));
}
bool QEL_Function::isPackageAvailable(std::string packageName) {
    return send(msg::isPackageAvailable(packageName)) == "true";
}
void QEL_Function::closeActivity() {
    send(msg::closeActivity());
}

void QEL_Function::analyticsSendScreenName(std::string screenName) {
    send(msg::analyticsSendScreenName(screenName));
}
void QEL_Function::analyticsSendEvent(std::string category, std::string act, std::string label, long value) {
    send(msg::analyticsSendEvent(category, act, label, value));
}
void QEL_Function::saveLocationData() {
    send(msg::saveLocationData());
}
long QEL_Function::getDistanceBetween(float startLatitude, float startLongitude, float endLatitude,
                                      float endLongitude) {
    return leadingLong(
        send(msg::getDistanceBetween(startLatitude, startLongitude, endLatitude, endLongitude)));
}
void QEL_Function::createAlarm(std::string name, std::string content, int hours, int minutes,
                               std::string soundUri, int recurrenceType, int expirationTime) {
    send(msg::createAlarm(name, content, hours, minutes, soundUri, recurrenceType, expirationTime));
}
void QEL_Function::deleteAlarm(std::string name) {
    send(msg::deleteAlarm(name));
}

void QEL_Function::tbmQuickMatch() {
    send(msg::tbmQuickMatch());
}
void QEL_Function::tbmSendData(std::string data) {
    send(msg::tbmSendData(data));
}
void QEL_Function::tbmSearchPlayer() {
    send(msg::tbmSearchPlayer());
}
void QEL_Function::tbmAcceptInvitation(std::string invitationId) {
    send(msg::tbmAcceptInvitation(invitationId));
}
void QEL_Function::tbmRejectInvitation(std::string invitationId) {
    send(msg::tbmRejectInvitation(invitationId));
}
void QEL_Function::tbmLeaveRoom(std::string roomId) {
    send(msg::tbmLeaveRoom(roomId));
}
void QEL_Function::tbmTakeTurn(std::string) {}
