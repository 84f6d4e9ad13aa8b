// The engine's float arithmetic rounds after every operation: the build
// forbids fusing a*b + c into one multiply-add (-ffp-contract=off), which
// every arm64 processor, and x86-64 from its v3 level up, would otherwise do,
// giving other last bits than the desktop's. A leaf action's step is the
// first expression a fused build changes in a played round.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/actions.h"
#include "engine/scene/node.h"

namespace zen {
namespace {

struct LeafCase {
    const char* name;
    void (*apply)(Node&, const LeafParams&, float);
    Vec2 (*read)(const Node&);
    LeafParams params;
};

void PrintTo(const LeafCase& c, std::ostream* os) {
    *os << c.name;
}

Vec2 position(const Node& n) {
    return n.position();
}
Vec2 scale(const Node& n) {
    return {n.scaleX(), n.scaleY()};
}

class FloatRounding : public ::testing::TestWithParam<LeafCase> {};

// From (118, 15) towards (400, 220) at t = 0.80000007: x is 343.6000366
// rounded step by step, 343.6000061 fused.
TEST_P(FloatRounding, LeafStepRoundsTheProductBeforeTheSum) {
    const LeafCase& c = GetParam();
    const float t = 0x1.99999cp-1f;
    const Vec2 stepwise{0x1.57999cp+8f, 0x1.660002p+7f};
    ASSERT_NE(stepwise.x, std::fma(282.0f, t, 118.0f)) << "the case must tell a fused build apart";

    const Ref<Node> node = make<Node>();
    c.apply(*node, c.params, t);
    const Vec2 got = c.read(*node);
    EXPECT_EQ(got.x, stepwise.x) << std::hexfloat << got.x;
    EXPECT_EQ(got.y, stepwise.y) << std::hexfloat << got.y;
}

INSTANTIATE_TEST_SUITE_P(
    EngineLeaves, FloatRounding,
    ::testing::Values(LeafCase{"MoveTo", MoveTo::apply<>, position, {118.0f, 15.0f, 400.0f, 220.0f}},
                      LeafCase{"MoveBy", MoveBy::apply<>, position, {118.0f, 15.0f, 282.0f, 205.0f}},
                      LeafCase{"ScaleTo", ScaleTo::apply<>, scale, {118.0f, 15.0f, 400.0f, 220.0f}}),
    [](const ::testing::TestParamInfo<LeafCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace zen
