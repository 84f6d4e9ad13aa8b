#include "game/kit/QEL_Function_Messages.h"

#include <gtest/gtest.h>

#include <string>

namespace m = qel::message;

namespace {

struct Row {
    const char* name;
    std::string built;
    const char* expected;
};

}  // namespace

// Every row of the catalogue, with short distinct values so a swapped field
// shows.
TEST(QelMessages, EveryCatalogueRowHasItsExactText) {
    const Row rows[] = {
        {"share_facebook", m::shareFeedToFacebook("M", "N", "C", "D", "U", "P"),
         R"({"action":"share_facebook","message":"M","name":"N","caption":"C","desc":"D","url":"U","picture_url":"P"})"},
        {"share_twitter", m::shareFeedToTwitter("hi #tag L"),
         R"({"action":"share_twitter","message":"hi #tag L"})"},
        {"login_fb", m::loginFacebook(), R"({"action":"login_fb"})"},
        {"fb_submit_score 0", m::submitFacebookScore(0), R"({"action":"fb_submit_score","score":0})"},
        {"fb_submit_score -3", m::submitFacebookScore(-3), R"({"action":"fb_submit_score","score":-3})"},
        {"fb_leaderboard", m::getFacebookLeaderboard("123456789012345"),
         R"({"action":"fb_leaderboard","fbappid":"123456789012345"})"},
        {"fb_invite", m::inviteFacebookFriends("M", "A"),
         R"({"action":"fb_invite","message":"M","appname":"A"})"},
        {"fb_photo", m::submitFacebookPhoto("M", "P"), R"({"action":"fb_photo","message":"M","path":"P"})"},
        {"twitter_photo", m::submitTwitterPhoto("M", "P"),
         R"({"action":"twitter_photo","message":"M","path":"P"})"},
        {"fb_get_me", m::facebookGetMe(), R"({"action":"fb_get_me"})"},

        {"show_leaderboard", m::showLeaderboard("L"),
         R"({"action":"show_leaderboard","leaderboard_id":"L"})"},
        {"show_achievement", std::string(m::kShowAchievement), R"({"action":"show_achievement"})"},
        {"submit_leaderboard", m::submitLeaderboard("L", 120),
         R"({"action":"submit_leaderboard","leaderboard_id":"L","score":120})"},
        {"submit_achievement", m::submitAchievement("X"), R"({"action":"submit_achievement","acv_id":"X"})"},
        {"setup_game_service", m::gameServiceSetup(), R"({"action":"setup_game_service"})"},
        {"get_leaderboard_centered", m::getCenteredLeaderboard("L", 5),
         R"({"action":"get_leaderboard_centered","leaderboardid":"L","count":5})"},

        {"show_ads", m::showAds("ca-app-pub-1/2"), R"({"action":"show_ads","adunit":"ca-app-pub-1/2"})"},
        {"show_chartboost", m::showChartBoost(), R"({"action":"show_chartboost"})"},
        {"show_chartboost 2", m::showChartBoost("I", "S"),
         R"({"action":"show_chartboost","appid":"I","appsignature":"S"})"},
        {"show_revmob", m::showRevMob("R"), R"({"action":"show_revmob","mediaid":"R"})"},
        {"show_banner", m::showBanner(), R"({"action":"show_banner"})"},
        {"hide_banner", m::hideBanner(), R"({"action":"hide_banner"})"},
        {"show_rewarded_videos", m::showRewardedVideos(), R"({"action":"show_rewarded_videos"})"},

        {"open_url", m::openUrl("http://x.y/z?a=1"), R"({"action":"open_url","url":"http://x.y/z?a=1"})"},
        {"rate", m::rate(), R"({"action":"rate"})"},
        {"check_rate", m::checkForRate(), R"({"action":"check_rate"})"},
        {"show_share_dialog", m::shareDialog("S", "M"),
         R"({"action":"show_share_dialog","subject":"S","message":"M"})"},
        {"tell_friend", m::tellFriend("M", "S", "T"),
         R"({"action":"tell_friend","message":"M","subject":"S","texttoshare":"T"})"},
        {"share_file_dialog", m::shareFileDialog("image/png", "F"),
         R"({"action":"share_file_dialog","mimetype":"image/png","fileuri":"F"})"},
        {"send_email", m::sendEmail("S", "B"), R"({"action":"send_email","subject":"S","body":"B"})"},
        {"copy_to_clipboard", m::copyToClipboard("D"), R"({"action":"copy_to_clipboard","data":"D"})"},

        {"vibrate", m::vibrate(3), R"({"action":"vibrate","second":3})"},
        {"play_background_music", m::playBackgroundMusic(), R"({"action":"play_background_music"})"},
        {"create_directory_in_path", m::createDirectoryInPath("D"),
         R"({"action":"create_directory_in_path","dir":"D"})"},
        {"create_directory_in_parent", m::createDirectoryInParent("P", "D"),
         R"({"action":"create_directory_in_parent","parent":"P","dir":"D"})"},
        {"is_file_exist", m::isFileExist("F"), R"({"action":"is_file_exist","file":"F"})"},
        {"get_file_count", m::getFileCount("D"), R"({"action":"get_file_count","dir":"D"})"},
        {"delete_folder", m::deleteFolder("D"), R"({"action":"delete_folder","dir":"D"})"},
        {"get_available_disk_space", m::getAvailableDiskSpace(), R"({"action":"get_available_disk_space"})"},
        {"get_writable_external_path", m::getWritableExternalPath(),
         R"({"action":"get_writable_external_path"})"},
        {"download_save_file", m::downloadFile("P", "F"),
         R"({"action":"download_save_file","path":"P","filename":"F"})"},
        {"read_file", m::readFile("F"), R"({"action":"read_file","filename":"F"})"},
        {"save_to_gallery", m::saveToGallery("F", "D", "N"),
         R"({"action":"save_to_gallery","file":"F","folder":"D","namePrefix":"N"})"},
        {"is_package_available", m::isPackageAvailable("a.b"),
         R"({"action":"is_package_available","package":"a.b"})"},
        {"close_activity", m::closeActivity(), R"({"action":"close_activity"})"},

        {"send_analytics", m::analyticsSendScreenName("S"),
         R"({"action":"send_analytics","screen_name":"S"})"},
        {"send_analytics_event", m::analyticsSendEvent("C", "A", "L", -9L),
         R"({"action":"send_analytics_event","category":"C","act":"A","label":"L","value":-9})"},
        {"call_save_location_data", m::saveLocationData(), R"({"action":"call_save_location_data"})"},
        {"get_distance_between", m::getDistanceBetween(1.5f, -0.25f, 100.0f, 0.1f),
         R"({"action":"get_distance_between","startLatitude":"1.5","startLongitude":"-0.25","endLatitude":"100","endLongitude":"0.1"})"},
        {"create_alarm", m::createAlarm("N", "C", 7, 30, "S", 1, 0),
         R"({"action":"create_alarm","name":"N","content":"C","hours":7,"minutes":30,"soundUri":"S","recurrenceType":1,"expirationTime":0})"},
        {"delete_alarm", m::deleteAlarm("N"), R"({"action":"delete_alarm","name":"N"})"},

        {"tbm_quick_match", m::tbmQuickMatch(), R"({"action":"tbm_quick_match"})"},
        {"tbm_send_data", m::tbmSendData("D"), R"({"action":"tbm_send_data","data":"D"})"},
        {"tbm_search_player", m::tbmSearchPlayer(), R"({"action":"tbm_search_player"})"},
        {"tbm_accept_invitation", m::tbmAcceptInvitation("I"),
         R"({"action":"tbm_accept_invitation","invitationId":"I"})"},
        {"tbm_reject_invitation", m::tbmRejectInvitation("I"),
         R"({"action":"tbm_reject_invitation","invitationId":"I"})"},
        {"tbm_leave_room", m::tbmLeaveRoom("r1"), R"({"action":"tbm_leave_room","roomid":r1})"},
    };
    for (const auto& row : rows) EXPECT_EQ(row.built, row.expected) << row.name;
}

TEST(QelMessages, ScreenBuiltMessagesAndTheirDifferences) {
    // The round's leaderboard message: a space after each comma.
    EXPECT_EQ(m::roundLeaderboard("L", 120),
              R"({"action":"submit_leaderboard", "leaderboard_id":"L", "score":120})");
    EXPECT_NE(m::roundLeaderboard("L", 120), m::submitLeaderboard("L", 120));
    EXPECT_EQ(m::roundLeaderboard("L", -1),
              R"({"action":"submit_leaderboard", "leaderboard_id":"L", "score":-1})");

    // The Facebook share button: desc before caption.
    EXPECT_EQ(
        m::facebookShareButton("M", "N", "D", "C", "U", "P"),
        R"({"action":"share_facebook","message":"M","name":"N","desc":"D","caption":"C","url":"U","picture_url":"P"})");
    EXPECT_NE(m::facebookShareButton("M", "N", "D", "C", "U", "P"),
              m::shareFeedToFacebook("M", "N", "C", "D", "U", "P"));

    // The main menu's pieces around the leaderboard id.
    EXPECT_EQ(
        m::showLeaderboard("ABCDEFGHIJKLMNOPQR"),
        std::string("{\"action\":\"show_leaderboard\",\"leaderboard_id\":\"") + "ABCDEFGHIJKLMNOPQR" + "\"}");
}

TEST(QelMessages, TextValuesAreEscaped) {
    EXPECT_EQ(m::openUrl("a\"b\\c\nd"), R"({"action":"open_url","url":"a\"b\\c\nd"})");
    EXPECT_EQ(qel::jsonEscape(std::string("\t\r\b\f\x01\x1f", 6)), R"(\t\r\b\f\u0001\u001f)");
    EXPECT_EQ(qel::jsonEscape("caf\xc3\xa9 /"), "caf\xc3\xa9 /");
    EXPECT_EQ(m::roundLeaderboard("\"", 1),
              R"({"action":"submit_leaderboard", "leaderboard_id":"\"", "score":1})");
    // The bare room id is the one value written as given.
    EXPECT_EQ(m::tbmLeaveRoom("\"x\""), R"({"action":"tbm_leave_room","roomid":"x"})");
}
