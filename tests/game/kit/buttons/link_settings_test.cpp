// The link settings' own operations.

#include "game/kit/QEL_ApplicationVariable.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/kit/QEL_OtherApps.h"

namespace {

TEST(LinkSettings, OneInstanceWhoseDownloadUrlIsTheStorePage) {
    QEL_ApplicationVariable* v = QEL_ApplicationVariable::getInstance();
    EXPECT_EQ(v, QEL_ApplicationVariable::getInstance());
    v->googlePlayUrl = "S";
    EXPECT_EQ(v->getDownloadUrl(), "S");
    v->googlePlayUrl.clear();
}

TEST(LinkSettings, RandomOtherAppIsAlwaysOneOfThePushed) {
    QEL_ApplicationVariable* v = QEL_ApplicationVariable::getInstance();
    EXPECT_EQ(v->getRandomOtherApps(), nullptr);
    OtherApps a{"a", "ua"}, b{"b", "ub"};
    v->pushOtherApps(&a);
    EXPECT_EQ(v->getRandomOtherApps(), &a);
    v->pushOtherApps(&b);
    srand48(7);
    bool sawA = false, sawB = false;
    for (int i = 0; i < 200; ++i) {
        OtherApps* pick = v->getRandomOtherApps();
        ASSERT_TRUE(pick == &a || pick == &b);
        sawA = sawA || pick == &a;
        sawB = sawB || pick == &b;
    }
    EXPECT_TRUE(sawA && sawB);
    v->otherApps.clear();
}

}  // namespace
