// The list view inside a touch group: stacking, scrolling by drag within its
// limits, hiding what lies outside and clipping touches to its rectangle.

#include "engine/ui/list_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/touch_group.h"
#include "ui_fixture.h"

namespace zen::ui {
namespace {

using testing::UiTest;

// A 300×150 view at (100, 200) with five 200×50 rows 10 apart: 290 of
// content, so it scrolls by at most 140. Row 2 is a button.
class ListViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        TouchGroup* group = TouchGroup::create();
        scene->addChild(group);
        list = ListView::create({300, 150});
        list->setPosition(100, 200);
        list->setItemSpacing(10);
        group->addWidget(list);
        for (int i = 0; i < 5; ++i) {
            Widget* item = nullptr;
            if (i == 2) {
                button = Button::create("row.png");
                button->addTouchEventListener(
                    [this](Widget*, TouchEventType t) { buttonEvents.push_back(t); });
                item = button;
            } else {
                item = autoreleased<Widget>();
                item->setContentSize({200, 50});
            }
            list->pushBackItem(item);
        }
        host.frames(1);
    }
    std::vector<float> rowBottoms() const {
        std::vector<float> out;
        for (const Widget* w : list->items()) out.push_back(w->position().y);
        return out;
    }
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (const Widget* w : list->items()) out.push_back(w->isVisible());
        return out;
    }
    void drag(float fromY, const std::vector<float>& toY) {
        host.down(7, {350, fromY});
        host.frames(1);
        for (float y : toY) {
            host.move(7, {350, y});
            host.frames(1);
        }
        host.up(7, {350, toY.empty() ? fromY : toY.back()});
        host.frames(1);
    }

    ListView* list = nullptr;
    Button* button = nullptr;
    std::vector<TouchEventType> buttonEvents;
};

TEST_F(ListViewTest, StacksItemsFromTheTopDownWithTheGap) {
    // The first row's bottom is 150 - 50 = 100, and each next one is 50 + 10 = 60 lower.
    EXPECT_EQ(rowBottoms(), (std::vector<float>{100, 40, -20, -80, -140}));
    // A row that is partly inside stays visible: row 2 covers -20..30. Row 3 covers -80..-30 and
    // is hidden.
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_FLOAT_EQ(list->maxScrollOffset(), 140.0f);

    list->removeItem(0);
    // Removal restacks at once, with no frame in between. Four rows need 4 * 50 + 3 * 10 = 230,
    // which leaves 80 to scroll.
    EXPECT_EQ(rowBottoms(), (std::vector<float>{100, 40, -20, -80}));
    EXPECT_FLOAT_EQ(list->maxScrollOffset(), 80.0f);
    list->removeItem(99);  // out of range: nothing
    EXPECT_EQ(list->items().size(), 4u);
}

TEST_F(ListViewTest, DraggingScrollsWithinItsLimits) {
    struct Case {
        const char* label;
        float from;
        std::vector<float> to;
        float offset;  // afterwards, from the previous case's
        std::vector<bool> shown;
    };
    // The cases share one list, so their order matters. Dragging up adds to the offset: 60, then
    // 60 + 130 held at 140. In the third case the overshoot is not remembered, so coming back by
    // 40 gives 140 - 40 = 100 straight away. Then 100 - 130 is held at 0.
    const Case cases[] = {
        {"up by 60", 275, {295, 335}, 60, {false, true, true, true, false}},
        {"up past the end", 210, {340}, 140, {false, false, true, true, true}},
        {"past the end and back by 40", 210, {340, 300}, 100, {false, true, true, true, true}},
        {"down past the start", 340, {210}, 0, {true, true, true, false, false}},
        {"held still", 260, {}, 0, {true, true, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        drag(c.from, c.to);
        EXPECT_FLOAT_EQ(list->scrollOffset(), c.offset);
        EXPECT_EQ(shown(), c.shown);
    }
    EXPECT_TRUE(buttonEvents.empty());
}

TEST_F(ListViewTest, TouchesOutsideTheViewNeverReachItsItems) {
    // The button row spans y 180..230 in the world; the view starts at 200.
    host.tap({150, 190});
    EXPECT_TRUE(buttonEvents.empty());
    // Inside both the row and the view. That this tap works shows the first one was stopped by the
    // view's edge and not by a button that takes no touches.
    host.tap({150, 220});
    EXPECT_EQ(buttonEvents, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Ended}));
}

}  // namespace
}  // namespace zen::ui
