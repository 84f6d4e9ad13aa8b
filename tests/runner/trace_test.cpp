#include "runner/trace.h"

#include <gtest/gtest.h>

#include "bridge/platform_calls.h"
#include "game/kit/QEL_Function_Messages.h"
#include "runner/script_platform.h"

namespace {

using namespace runner;

TEST(Trace, LinesKeepOrderAndEscape) {
    TraceWriter w;
    w.setFrame(7);
    auto line = w.begin("log").field("text", "a \"q\" \\ \n \x01");
    EXPECT_EQ(line.str(), R"({"frame":7,"kind":"log","text":"a \"q\" \\ \n \u0001"})");
    auto tree = w.begin("x")
                    .field("x", 400.0f)
                    .field("y", 0.1f)
                    .field("n", -0.0f)
                    .field("v", true)
                    .fieldStrings("args", {"{\"action\":\"rate\"}"});
    EXPECT_EQ(tree.str(),
              R"({"frame":7,"kind":"x","x":400,"y":0.1,"n":0,"v":true,"args":["{\"action\":\"rate\"}"]})");
}

TEST(Trace, ListsOfObjectsAreOneLine) {
    JsonLine a;
    a.field("kind", "tap").field("x", 1.5f);
    JsonLine b;
    b.field("bad", "\xFF");
    EXPECT_EQ(JsonLine::list({}), "[]");
    EXPECT_EQ(JsonLine::list({a, b}), "[{\"kind\":\"tap\",\"x\":1.5},{\"bad\":\"\xEF\xBF\xBD\"}]");
}

TEST(Trace, SecretsAreMasked) {
    TraceWriter w;
    w.addSecret("s3cr3t");
    w.addSecret("");
    EXPECT_EQ(w.mask(R"({"sig":"s3cr3t","again":"s3cr3ts3cr3t"})"), R"({"sig":"***","again":"******"})");
}

// The bridge lines as a run writes them: the runner's platform side turns
// each call into texts, the trace masks and writes them.
class BridgeTrace : public ::testing::Test {
protected:
    void SetUp() override {
        trace.setFrame(3);
        platform.attach([this](const std::string& method, const std::vector<std::string>& args) {
            lines.push_back(trace.bridgeCall(method, args).str());
        });
    }

    TraceWriter trace;
    ScriptPlatform platform;
    std::vector<std::string> lines;
};

TEST_F(BridgeTrace, EveryArgumentIsATextAndTheLineIsValidJson) {
    (void)callNativeFunctionJNI(qel::message::openUrl("a\\b\n\x01\t"));
    vibrateJNI(0.1f);
    vibrateJNI(-0.0f);
    (void)isFileExistJNI("\xF0\x9F\x98\x80 \xFF");
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            R"({"frame":3,"kind":"bridge","method":"callNativeFunction","args":["{\"action\":\"open_url\",\"url\":\"a\\\\b\\n\\u0001\\t\"}"]})",
            R"({"frame":3,"kind":"bridge","method":"vibrate","args":["0.1"]})",
            R"({"frame":3,"kind":"bridge","method":"vibrate","args":["0"]})",
            "{\"frame\":3,\"kind\":\"bridge\",\"method\":\"isFileExistJNI\",\"args\":[\"\xF0\x9F\x98\x80 "
            "\xEF\xBF\xBD\"]}",
        }));
}

TEST_F(BridgeTrace, TheAdSignatureIsMaskedInTheAdRequest) {
    const std::string signature = "0123456789abcdef0123456789abcdef01234567";
    trace.addSecret(signature);
    (void)callNativeFunctionJNI(qel::message::showChartBoost("app", signature));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(
        lines[0],
        R"({"frame":3,"kind":"bridge","method":"callNativeFunction","args":["{\"action\":\"show_chartboost\",\"appid\":\"app\",\"appsignature\":\"***\"}"]})");
}

}  // namespace
