#include "game/kit/QEL_Function_Messages.h"

#include "engine/base/json_text.h"

#include <cstdio>
#include <utility>

#include "game/kit/QEL_Function.h"

namespace qel {

std::string jsonEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    zen::appendJsonEscaped(out, text);
    return out;
}

ActionMessage::ActionMessage(std::string_view action, std::string_view separator) : separator_(separator) {
    text_ = "{\"action\":\"";
    text_ += action;
    text_ += "\"";
}

ActionMessage& ActionMessage::text(std::string_view key, std::string_view value) {
    text_ += separator_;
    text_ += '"';
    text_ += key;
    text_ += "\":\"";
    text_ += jsonEscape(value);
    text_ += "\"";
    return *this;
}

ActionMessage& ActionMessage::number(std::string_view key, long value) {
    return bare(key, QEL_Function::to_string(value));
}

ActionMessage& ActionMessage::bare(std::string_view key, std::string_view value) {
    text_ += separator_;
    text_ += '"';
    text_ += key;
    text_ += "\":";
    text_ += value;
    return *this;
}

namespace message {

namespace {
std::string plain(std::string_view action) {
    return ActionMessage(action).finish();
}
std::string one(std::string_view action, std::string_view key, Text value) {
    return ActionMessage(action).text(key, value).finish();
}
std::string two(std::string_view action, std::string_view k1, Text v1, std::string_view k2, Text v2) {
    return ActionMessage(action).text(k1, v1).text(k2, v2).finish();
}
// The two Facebook shares differ only in the order of caption and desc.
using Field = std::pair<std::string_view, Text>;
std::string facebookShare(Text message, Text name, Field third, Field fourth, Text url, Text pictureUrl) {
    return ActionMessage("share_facebook")
        .text("message", message)
        .text("name", name)
        .text(third.first, third.second)
        .text(fourth.first, fourth.second)
        .text("url", url)
        .text("picture_url", pictureUrl)
        .finish();
}
}  // namespace

std::string shareFeedToFacebook(Text message, Text name, Text caption, Text desc, Text url, Text pictureUrl) {
    return facebookShare(message, name, {"caption", caption}, {"desc", desc}, url, pictureUrl);
}
std::string shareFeedToTwitter(Text message) {
    return one("share_twitter", "message", message);
}
std::string loginFacebook() {
    return plain("login_fb");
}
std::string submitFacebookScore(int score) {
    return ActionMessage("fb_submit_score").number("score", score).finish();
}
std::string getFacebookLeaderboard(Text fbAppId) {
    return one("fb_leaderboard", "fbappid", fbAppId);
}
std::string inviteFacebookFriends(Text message, Text appName) {
    return two("fb_invite", "message", message, "appname", appName);
}
std::string submitFacebookPhoto(Text message, Text path) {
    return two("fb_photo", "message", message, "path", path);
}
std::string submitTwitterPhoto(Text message, Text path) {
    return two("twitter_photo", "message", message, "path", path);
}
std::string facebookGetMe() {
    return plain("fb_get_me");
}

std::string showLeaderboard(Text leaderboardId) {
    return one("show_leaderboard", "leaderboard_id", leaderboardId);
}
std::string submitLeaderboard(Text leaderboardId, int score) {
    return ActionMessage("submit_leaderboard")
        .text("leaderboard_id", leaderboardId)
        .number("score", score)
        .finish();
}
std::string submitAchievement(Text achievementId) {
    return one("submit_achievement", "acv_id", achievementId);
}
std::string gameServiceSetup() {
    return plain("setup_game_service");
}
std::string getCenteredLeaderboard(Text leaderboardId, int count) {
    return ActionMessage("get_leaderboard_centered")
        .text("leaderboardid", leaderboardId)
        .number("count", count)
        .finish();
}

std::string showAds(Text adUnit) {
    return one("show_ads", "adunit", adUnit);
}
std::string showChartBoost() {
    return plain("show_chartboost");
}
std::string showChartBoost(Text appId, Text appSignature) {
    return two("show_chartboost", "appid", appId, "appsignature", appSignature);
}
std::string showRevMob(Text mediaId) {
    return one("show_revmob", "mediaid", mediaId);
}
std::string showBanner() {
    return plain("show_banner");
}
std::string hideBanner() {
    return plain("hide_banner");
}
std::string showRewardedVideos() {
    return plain("show_rewarded_videos");
}

std::string openUrl(Text url) {
    return one("open_url", "url", url);
}
std::string rate() {
    return plain("rate");
}
std::string checkForRate() {
    return plain("check_rate");
}
std::string shareDialog(Text subject, Text message) {
    return two("show_share_dialog", "subject", subject, "message", message);
}
std::string tellFriend(Text message, Text subject, Text textToShare) {
    return ActionMessage("tell_friend")
        .text("message", message)
        .text("subject", subject)
        .text("texttoshare", textToShare)
        .finish();
}
std::string shareFileDialog(Text mimeType, Text fileUri) {
    return two("share_file_dialog", "mimetype", mimeType, "fileuri", fileUri);
}
std::string sendEmail(Text subject, Text body) {
    return two("send_email", "subject", subject, "body", body);
}
std::string copyToClipboard(Text data) {
    return one("copy_to_clipboard", "data", data);
}

std::string vibrate(int second) {
    return ActionMessage("vibrate").number("second", second).finish();
}
std::string playBackgroundMusic() {
    return plain("play_background_music");
}
std::string createDirectoryInPath(Text dir) {
    return one("create_directory_in_path", "dir", dir);
}
std::string createDirectoryInParent(Text parent, Text dir) {
    return two("create_directory_in_parent", "parent", parent, "dir", dir);
}
std::string isFileExist(Text file) {
    return one("is_file_exist", "file", file);
}
std::string getFileCount(Text dir) {
    return one("get_file_count", "dir", dir);
}
std::string deleteFolder(Text dir) {
    return one("delete_folder", "dir", dir);
}
std::string getAvailableDiskSpace() {
    return plain("get_available_disk_space");
}
std::string getWritableExternalPath() {
    return plain("get_writable_external_path");
}
std::string downloadFile(Text path, Text fileName) {
    return two("download_save_file", "path", path, "filename", fileName);
}
std::string readFile(Text fileName) {
    return one("read_file", "filename", fileName);
}
std::string saveToGallery(Text file, Text folder, Text namePrefix) {
    return ActionMessage("save_to_gallery")
        .text("file", file)
        .text("folder", folder)
        .text("namePrefix", namePrefix)
        .finish();
}
std::string isPackageAvailable(Text packageName) {
    return one("is_package_available", "package", packageName);
}
std::string closeActivity() {
    return plain("close_activity");
}

std::string analyticsSendScreenName(Text screenName) {
    return one("send_analytics", "screen_name", screenName);
}
std::string analyticsSendEvent(Text category, Text act, Text label, long value) {
    return ActionMessage("send_analytics_event")
        .text("category", category)
        .text("act", act)
        .text("label", label)
        .number("value", value)
        .finish();
}
std::string saveLocationData() {
    return plain("call_save_location_data");
}
std::string getDistanceBetween(float startLatitude, float startLongitude, float endLatitude,
                               float endLongitude) {
    return ActionMessage("get_distance_between")
        .text("startLatitude", QEL_Function::to_string(startLatitude))
        .text("startLongitude", QEL_Function::to_string(startLongitude))
        .text("endLatitude", QEL_Function::to_string(endLatitude))
        .text("endLongitude", QEL_Function::to_string(endLongitude))
        .finish();
}
std::string createAlarm(Text name, Text content, int hours, int minutes, Text soundUri, int recurrenceType,
                        int expirationTime) {
    return ActionMessage("create_alarm")
        .text("name", name)
        .text("content", content)
        .number("hours", hours)
        .number("minutes", minutes)
        .text("soundUri", soundUri)
        .number("recurrenceType", recurrenceType)
        .number("expirationTime", expirationTime)
        .finish();
}
std::string deleteAlarm(Text name) {
    return one("delete_alarm", "name", name);
}

std::string tbmQuickMatch() {
    return plain("tbm_quick_match");
}
std::string tbmSendData(Text data) {
    return one("tbm_send_data", "data", data);
}
std::string tbmSearchPlayer() {
    return plain("tbm_search_player");
}
std::string tbmAcceptInvitation(Text invitationId) {
    return one("tbm_accept_invitation", "invitationId", invitationId);
}
std::string tbmRejectInvitation(Text invitationId) {
    return one("tbm_reject_invitation", "invitationId", invitationId);
}
std::string tbmLeaveRoom(Text roomId) {
    return ActionMessage("tbm_leave_room").bare("roomid", roomId).finish();
}

std::string roundLeaderboard(Text leaderboardId, long score) {
    // The platform side has always received this one with spaces; JSON
    // readers accept both, so the text stays as it was.
    return ActionMessage("submit_leaderboard", ", ")
        .text("leaderboard_id", leaderboardId)
        .number("score", score)
        .finish();
}

std::string facebookShareButton(Text message, Text name, Text desc, Text caption, Text url, Text pictureUrl) {
    return facebookShare(message, name, {"desc", desc}, {"caption", caption}, url, pictureUrl);
}

}  // namespace message
}  // namespace qel
