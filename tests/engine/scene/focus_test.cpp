// The part of a button a focus frame goes around when something else lies
// over one of its sides.

#include "engine/scene/focus.h"

#include <gtest/gtest.h>

namespace zen {
namespace {

TEST(UncoveredPart, TrimsOnlyWhereACoverRunsAlongAWholeSide) {
    const Rect button(100, 100, 80, 60);  // x 100–180, y 100–160
    struct Case {
        const char* what;
        Rect cover;
        Rect framed;
    };
    const Case cases[] = {
        {"nothing over it", {300, 300, 10, 10}, button},
        {"a tab over its right third", {155, 80, 100, 120}, {100, 100, 55, 60}},
        {"a bar over its top", {50, 140, 200, 50}, {100, 100, 80, 40}},
        {"a corner only", {160, 150, 50, 50}, button},
        {"all of it", {0, 0, 500, 500}, button},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect got = uncoveredPart(button, [&](Vec2 p) { return c.cover.contains(p); });
        EXPECT_NEAR(got.minX(), c.framed.minX(), 0.2f);
        EXPECT_NEAR(got.minY(), c.framed.minY(), 0.2f);
        EXPECT_NEAR(got.maxX(), c.framed.maxX(), 0.2f);
        EXPECT_NEAR(got.maxY(), c.framed.maxY(), 0.2f);
    }
}

}  // namespace
}  // namespace zen
