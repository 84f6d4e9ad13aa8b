// Compiled against a copy of the generated settings header that carries a
// known signature. Only code that does not read the settings header itself is
// linked in (the trace), so that this copy is the only one in the program.
#include <build_settings.h>
#include <gtest/gtest.h>

#include "game/kit/QEL_Function_Messages.h"
#include "runner/trace.h"

#include <fstream>
#include <sstream>
#include <string>

namespace b = zintrel::build;

namespace {

const std::string kSignature = ZINTREL_TEST_SIGNATURE;

TEST(BuildSettingsWithSignature, TheHeaderHoldsItMaskedAndTheCodeGetsItBack) {
    EXPECT_EQ(b::adAppSignature(), kSignature);
    std::ifstream in(ZINTREL_SIGNED_HEADER);
    ASSERT_TRUE(in) << ZINTREL_SIGNED_HEADER;
    std::stringstream header;
    header << in.rdbuf();
    EXPECT_EQ(header.str().find(kSignature), std::string::npos) << "the signature is in the header as text";
}

// What a run does with it: the runner's trace masks every copy of the
// signature, also inside the bridge message that carries it.
TEST(BuildSettingsWithSignature, TheTraceMasksEveryCopy) {
    runner::TraceWriter trace;
    trace.addSecret(b::adAppSignature());
    const std::string& s = kSignature;
    const struct {
        std::string text;
        std::string masked;
    } cases[] = {
        {"no secret here", "no secret here"},
        {s + s + "-" + s, "******-***"},
        {s.substr(0, 39), s.substr(0, 39)},  // a part is not the secret
    };
    for (const auto& c : cases) EXPECT_EQ(trace.mask(c.text), c.masked) << c.text;
    const std::string line =
        trace.bridgeCall("callNativeFunction", {qel::message::showChartBoost("0123", b::adAppSignature())})
            .str();
    EXPECT_EQ(line.find(s), std::string::npos) << line;
    EXPECT_NE(line.find("***"), std::string::npos) << line;
}

}  // namespace
