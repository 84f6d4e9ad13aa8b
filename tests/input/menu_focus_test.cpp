// Menus without a mouse, on every screen of the real game: the arrows reach
// every button, Return and A press the focused one as a finger would,
// Escape and B are the back key; and what the player sees of it.

#include "input/input_mapper.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "game/play/Scene_Tutorial.h"
#include "game/social/MOR_FacebookLeaderboard.h"
#include "game/state/GlobalVariable.h"
#include "runner/start_screen.h"
#include "tests/game/app/screen_printing.h"
#include "tests/game/play/gameplay_fixture.h"

namespace input_test {
namespace {

class MenuKeys : public gameplay_test::GameplayTest {
protected:
    void open(const char* screen, bool loggedIn = false) {
        GlobalVariable::getInstance()->isLogin = loggedIn;
        ASSERT_TRUE(host.launch(app));
        mapper.install();
        runner::startAtScreen(screen);
        host.wait(1.5f);  // past the entrances (the game-over screen takes touches after 1 s)
    }
    // From the main menu, so that the back key has somewhere to go.
    void openFromMain(Screen screen) {
        open("main");
        Util_SceneController::getInstance()->show(screen);
        host.frames(1);
    }
    void press(zen::Key key) {
        mapper.keyChanged(key, true);
        host.frames(1);
        mapper.keyChanged(key, false);
        host.frames(1);
    }
    // Every button the arrows reach from the first focus.
    static std::size_t reachable(const std::vector<zen::FocusTarget>& targets) {
        std::set<int> seen;
        std::vector<int> todo{input::MenuFocus::firstFocus(targets, {800, 480})};
        while (!todo.empty()) {
            const int at = todo.back();
            todo.pop_back();
            if (at < 0 || !seen.insert(at).second) continue;
            for (auto d : {input::Direction::Up, input::Direction::Down, input::Direction::Left,
                           input::Direction::Right})
                todo.push_back(input::MenuFocus::neighbour(targets, at, d));
        }
        return seen.size();
    }

    input::InputMapper mapper;
};

TEST_F(MenuKeys, TheArrowsReachEveryButtonOnEveryScreen) {
    struct Case {
        const char* screen;
        bool loggedIn;
        std::size_t buttons;
        std::size_t panelButtons;  // the friends panel's own
    };
    // Main: play, achievements, login, tutorial, more games, leaderboard,
    // about, two page links and the sound toggle; logged in, the login
    // button gives way to the friends panel, whose tab sticks out at the
    // right edge (its other buttons lie off screen). Game over: five.
    const Case cases[] = {{"main", false, 10, 0},    {"main", true, 9, 1},     {"about", false, 1, 0},
                          {"gameover", false, 5, 0}, {"gameover", true, 5, 1}, {"tutorial", false, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        SCOPED_TRACE(c.loggedIn);
        open(c.screen, c.loggedIn);
        const auto& targets = mapper.focus().targets();
        std::size_t panel = 0;
        for (const auto& t : targets) panel += std::string_view(t.node->typeName()) == "ui::Button";
        EXPECT_EQ(targets.size() - panel, c.buttons);
        EXPECT_EQ(panel, c.panelButtons);
        EXPECT_EQ(reachable(targets), targets.size());
        mapper.uninstall();
        zen::Director::instance().reset();
    }
}

TEST_F(MenuKeys, TheArrowsGoWhereTheyPointOnTheMenu) {
    open("main");
    const auto& targets = mapper.focus().targets();
    auto at = [&](int i) { return i < 0 ? zen::Vec2(-1, -1) : targets[static_cast<std::size_t>(i)].pressAt; };
    const int play = input::MenuFocus::firstFocus(targets, {800, 480});
    EXPECT_EQ(at(play), zen::Vec2(402.39f, 156.8f));
    struct Case {
        input::Direction direction;
        zen::Vec2 reaches;
    };
    const Case cases[] = {{input::Direction::Down, {402.5f, 88}},          // leaderboard
                          {input::Direction::Left, {68.16f, 56.17f}},      // sound
                          {input::Direction::Right, {729.09f, 156.17f}}};  // the Twitter page
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        EXPECT_EQ(at(input::MenuFocus::neighbour(targets, play, c.direction)), c.reaches);
    }
    // Up: the login button, straight above.
    EXPECT_FLOAT_EQ(at(input::MenuFocus::neighbour(targets, play, input::Direction::Up)).x, 400);
}

TEST_F(MenuKeys, TheOpenFriendsPanelsButtonsAreReachableToo) {
    open("main", true);
    MOR_FacebookLeaderboard* panel = nullptr;
    for (zen::Node* n : zen::Director::instance().runningScene()->children().front()->children())
        if (auto* p = dynamic_cast<MOR_FacebookLeaderboard*>(n)) panel = p;
    ASSERT_NE(panel, nullptr);
    panel->showOrHideFacebook();
    host.wait(2.0f);
    std::size_t panelButtons = 0;
    for (const auto& t : mapper.focus().targets())
        panelButtons += std::string_view(t.node->typeName()) == "ui::Button";
    EXPECT_EQ(panelButtons, 3u);  // the tab, invite, refresh
    EXPECT_EQ(reachable(mapper.focus().targets()), mapper.focus().targets().size());
}

// The ring's four edges, as drawn.
zen::Rect ringBounds(const input::InputOverlay& overlay) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (zen::Node* edge : overlay.root()->children().front()->children()) {
        x0 = std::min(x0, edge->position().x);
        y0 = std::min(y0, edge->position().y);
        x1 = std::max(x1, edge->position().x + edge->contentSize().width);
        y1 = std::max(y1, edge->position().y + edge->contentSize().height);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST_F(MenuKeys, FocusFramesStayInsideTheScreenAndOffTheFriendsTab) {
    for (const char* screen : {"main", "tutorial", "about", "gameover"}) {
        SCOPED_TRACE(screen);
        open(screen, true);
        const auto& targets = mapper.focus().targets();
        ASSERT_FALSE(targets.empty());
        const zen::FocusTarget* tab = nullptr;
        for (const auto& t : targets)
            if (std::string_view(t.node->typeName()) == "ui::Button") tab = &t;
        // Logged in, the friends panel's tab sticks out on the menu and on
        // game over.
        EXPECT_EQ(tab != nullptr,
                  screen == std::string_view("main") || screen == std::string_view("gameover"));
        input::InputOverlay overlay;
        for (const auto& t : targets) {
            overlay.showFocus(&t.box, 0);
            const zen::Rect ring = ringBounds(overlay);
            EXPECT_GE(ring.minX(), 0);
            EXPECT_GE(ring.minY(), 0);
            EXPECT_LE(ring.maxX(), 800);
            EXPECT_LE(ring.maxY(), 480);
            // A button beside the tab, partly under it (the menu's Facebook
            // page), is framed where it shows.
            if (tab && &t != tab && t.box.midY() > tab->box.minY() && t.box.midY() < tab->box.maxY()) {
                EXPECT_LE(t.box.maxX(), tab->box.minX() + 1);
                EXPECT_GT(t.box.size.width, 40);
            }
        }
        mapper.uninstall();
        zen::Director::instance().reset();
    }
}

TEST_F(MenuKeys, AKeyWithoutANameOnlyShowsTheFocus) {
    open("main");
    mapper.pointerUsed(zen::PointerKind::Mouse);
    mapper.keyChanged(zen::Key::Other, false);  // a stray release says nothing
    EXPECT_FALSE(mapper.overlay().focusShown());
    // Two of them held, each counts, down and up.
    mapper.keyChanged(zen::Key::Other, true);
    EXPECT_TRUE(mapper.overlay().focusShown());
    mapper.keyChanged(zen::Key::Other, true);
    mapper.pointerUsed(zen::PointerKind::Mouse);
    mapper.keyChanged(zen::Key::Other, false);
    EXPECT_EQ(mapper.lastSource(), input::InputMapper::Source::Keyboard);
    mapper.pointerUsed(zen::PointerKind::Mouse);
    mapper.keyChanged(zen::Key::Other, false);
    EXPECT_EQ(mapper.lastSource(), input::InputMapper::Source::Keyboard);
    mapper.pointerUsed(zen::PointerKind::Mouse);
    mapper.keyChanged(zen::Key::Other, false);
    EXPECT_EQ(mapper.lastSource(), input::InputMapper::Source::Mouse);
    host.frames(2);
    EXPECT_EQ(screenOnShow(), Screen::Main);
}

TEST_F(MenuKeys, ReturnPressesTheFocusAndTheArrowsMoveIt) {
    open("main");
    EXPECT_FALSE(mapper.overlay().focusShown());
    press(zen::Key::Return);  // play, the main action, focused first
    host.wait(0.5f);
    EXPECT_EQ(screenOnShow(), Screen::Gameplay);
    EXPECT_EQ(mapper.lastSource(), input::InputMapper::Source::Keyboard);

    mapper.uninstall();
    zen::Director::instance().reset();
    open("gameover");
    EXPECT_TRUE(mapper.overlay().focusShown());  // the keyboard was used last
    ASSERT_NE(mapper.focus().focused(), nullptr);
    EXPECT_EQ(mapper.focus().focused()->pressAt, zen::Vec2(188, 156.81f));  // try again
    press(zen::Key::Right);
    press(zen::Key::Right);
    ASSERT_NE(mapper.focus().focused(), nullptr);
    EXPECT_FLOAT_EQ(mapper.focus().focused()->pressAt.x, 614.77f);  // menu
    // A stick steps the focus once per push: back to try again.
    mapper.padAxisChanged(zen::PadAxis::LeftX, -1.0f);
    mapper.padAxisChanged(zen::PadAxis::LeftX, -0.8f);
    EXPECT_FLOAT_EQ(mapper.focus().focused()->pressAt.x, 401);  // tweet, in the middle
    mapper.padAxisChanged(zen::PadAxis::LeftX, 0.0f);
    mapper.padAxisChanged(zen::PadAxis::LeftX, 1.0f);
    mapper.padAxisChanged(zen::PadAxis::LeftX, 0.0f);
    EXPECT_FLOAT_EQ(mapper.focus().focused()->pressAt.x, 614.77f);
    mapper.padButtonChanged(zen::PadButton::A, true);
    host.frames(1);
    mapper.padButtonChanged(zen::PadButton::A, false);
    host.wait(0.5f);
    EXPECT_EQ(screenOnShow(), Screen::Main);
}

TEST_F(MenuKeys, EscapeAndBAreTheBackKey) {
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad);
        openFromMain(Screen::About);
        ASSERT_EQ(screenOnShow(), Screen::About);
        if (pad)
            mapper.padButtonChanged(zen::PadButton::B, true);
        else
            mapper.keyChanged(zen::Key::Escape, true);
        host.frames(2);
        EXPECT_EQ(screenOnShow(), Screen::Main);
        mapper.uninstall();
        zen::Director::instance().reset();
    }
}

TEST_F(MenuKeys, TheTutorialShowsTheKeysBesideItsColumnsButNeverOnTouch) {
    openFromMain(Screen::Tutorial);
    host.wait(3.1f);                              // the intro, then the tap step
    EXPECT_FALSE(mapper.overlay().hintShown(1));  // nothing used yet
    mapper.keyChanged(zen::Key::J, true);
    mapper.keyChanged(zen::Key::J, false);
    EXPECT_EQ(mapper.overlay().hintText(1), "J");
    mapper.pointerUsed(zen::PointerKind::TouchScreen);
    EXPECT_FALSE(mapper.overlay().hintShown(1));
    mapper.padButtonChanged(zen::PadButton::RightShoulder, true);
    EXPECT_EQ(mapper.overlay().hintText(1), "RB");

    // With columns in play, a first Return only shows the focus: a thumb
    // slipping onto it does not leave the tutorial. The second one does.
    EXPECT_FALSE(mapper.overlay().focusShown());
    press(zen::Key::Return);
    EXPECT_TRUE(mapper.overlay().focusShown());
    EXPECT_EQ(screenOnShow(), Screen::Tutorial);
    press(zen::Key::Return);
    host.wait(0.5f);
    EXPECT_EQ(screenOnShow(), Screen::Main);
}

TEST_F(MenuKeys, OnlyTheFirstRoundShowsTheKeyHints) {
    open("gameplay");
    mapper.keyChanged(zen::Key::F, true);
    mapper.keyChanged(zen::Key::F, false);
    host.frames(1);
    EXPECT_EQ(mapper.overlay().hintText(0), "F");
    // Lost without a touch, then a second round.
    host.wait(4.0f);
    ASSERT_EQ(screenOnShow(), Screen::GameOver);
    press(zen::Key::Return);
    host.wait(2.0f);
    ASSERT_EQ(screenOnShow(), Screen::Gameplay);
    EXPECT_FALSE(mapper.overlay().hintShown(0));
    EXPECT_FALSE(mapper.overlay().hintShown(1));
}

}  // namespace
}  // namespace input_test
