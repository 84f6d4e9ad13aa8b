#include "exe/runner/trace.h"

#include <gtest/gtest.h>

namespace {

using namespace runner;

TEST(Trace, LinesKeepOrderAndEscape) {
    TraceWriter w;
    w.setFrame(7);
    auto line = w.begin("log").field("text", "a \"q\" \\ \n \x01");
    EXPECT_EQ(line.str(), R"({"frame":7,"kind":"log","text":"a \"q\" \\ \n \u0001"})");
    auto tree = w.begin("x").field("x", 400.0f).field("y", 0.1f).field("n", -0.0f).field("v", true)
                    .fieldStrings("args", {"{\"action\":\"rate\"}"});
    EXPECT_EQ(tree.str(),
              R"({"frame":7,"kind":"x","x":400,"y":0.1,"n":0,"v":true,"args":["{\"action\":\"rate\"}"]})");
}

TEST(Trace, SecretsAreMasked) {
    TraceWriter w;
    w.addSecret("s3cr3t");
    // An empty secret would match at every position, so it must have no effect. Two secrets side
    // by side are masked one by one, which gives six stars.
    w.addSecret("");
    EXPECT_EQ(w.mask(R"({"sig":"s3cr3t","again":"s3cr3ts3cr3t"})"), R"({"sig":"***","again":"******"})");
}

}  // namespace
