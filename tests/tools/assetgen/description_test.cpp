/*
 * Feeds small inline descriptions and manifests to the asset generator's parsers and checks both
 * the values they return and the errors they throw. Parsers that read files get their input
 * through a helper that writes the text into a scratch folder and returns its path; number
 * evaluation, tokenizing and painting are called directly. Bad input is expected to end in
 * std::runtime_error, and several cases also check that the message says where the mistake is.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tools/assetgen/description.h"
#include "tools/assetgen/manifest.h"
#include "tools/assetgen/painter.h"
#include "tools/assetgen/text.h"

namespace {

using assetgen::evalNumber;
using assetgen::tokenize;

std::string tempFile(const std::string& name, const std::string& text) {
    const char* root = std::getenv("ZINTREL_TEST_ROOT");
    const std::filesystem::path dir = std::filesystem::path(root ? root : ".") / "assetgen-description";
    std::filesystem::create_directories(dir);
    const auto path = dir / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a parser opens it. An existing file is truncated, so a name can be reused, as
    // "bad.txt" is.
    std::ofstream(path) << text;
    return path.string();
}

TEST(DescriptionLanguage, NumbersAreArithmetic) {
    const std::pair<const char*, float> cases[] = {
        {"12", 12.0f},          {"-3.5", -3.5f},  {"200-10", 190.0f}, {"(52-10)/2", 21.0f},
        {"5+(52-10)/3", 19.0f}, {"2*3+4", 10.0f}, {"2*(3+4)", 14.0f}, {"--2", 2.0f},
    };
    for (const auto& [text, value] : cases) EXPECT_FLOAT_EQ(evalNumber(text), value) << text;
    // In order: no input, no number, a missing operand, an unclosed bracket, text left over after
    // a complete expression, and a second decimal point.
    for (const char* bad : {"", "abc", "1+", "(2", "3)", "1..2"})
        EXPECT_THROW(evalNumber(bad), std::runtime_error) << bad;
}

TEST(DescriptionLanguage, TokensKeepQuotedTextWhole) {
    // Inside the raw literal \n is a backslash and a letter; the tokenizer must turn it into the
    // real newline of the expected value.
    EXPECT_EQ(tokenize(R"(text "TAP the circle\nnow" 10 20 fill=#ff0000)"),
              (std::vector<std::string>{"text", "TAP the circle\nnow", "10", "20", "fill=#ff0000"}));
    EXPECT_EQ(tokenize(R"(text "say \"hi\"")"), (std::vector<std::string>{"text", "say \"hi\""}));
    EXPECT_TRUE(tokenize("   # a comment with \"quotes\"").empty());
    EXPECT_EQ(tokenize(R"(text "" 1 2)").size(), 4u);  // an empty string is still an argument
}

TEST(DescriptionLanguage, TemplatesExpandWithArguments) {
    assetgen::Description d;
    assetgen::parseDescriptionFile(tempFile("t.txt",
                                            "palette red #ff0000\n"
                                            "template dot\n  circle $1 $1 $2 fill=red\nend\n"
                                            "frame a.png 10 20\n  use dot 5 4\n  rect 0 0 10 20\nend\n"),
                                   d);
    ASSERT_EQ(d.frames.size(), 1u);
    const assetgen::FrameDesc& f = d.frames[0];
    EXPECT_EQ(f.name, "a.png");
    EXPECT_EQ(f.width, 10);
    EXPECT_EQ(f.height, 20);
    // The use line is replaced by the template's body, so it leaves one op and rect the other.
    // With $1 = 5 and $2 = 4, "circle $1 $1 $2" becomes 5 5 4, while fill=red goes to attrs.
    ASSERT_EQ(f.ops.size(), 2u);
    EXPECT_EQ(f.ops[0].kind, "circle");
    EXPECT_EQ(f.ops[0].args, (std::vector<std::string>{"5", "5", "4"}));
    EXPECT_EQ(f.ops[0].attrs.at("fill"), "red");
    const assetgen::Rgba red = assetgen::parseColour("red@0.5", d.palette);
    EXPECT_FLOAT_EQ(red.r, 1.0f);
    EXPECT_FLOAT_EQ(red.a, 0.5f);
}

TEST(DescriptionLanguage, ErrorsNameFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"circle 1 2 3\n", ":1:"},           // drawing outside a frame
        {"frame a.png 10 x\nend\n", ":1:"},  // size not a number
        {"frame a.png 1 1\n  use nothing\nend\n", ":2:"},
        {"frame a.png 1 1\n", "missing end"},
        {"palette c #12345\n", "bad colour"},
    };
    for (const auto& [text, expected] : cases) {
        assetgen::Description d;
        // EXPECT_THROW would not show the message, and the message is what is tested here.
        try {
            assetgen::parseDescriptionFile(tempFile("bad.txt", text), d);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

TEST(DescriptionLanguage, TextMustBeValidUtf8) {
    assetgen::Canvas canvas(8, 8);
    assetgen::FontLibrary fonts;
    // The byte C3 opens a two-byte UTF-8 sequence, but the string ends before its second byte. The
    // op's own "atlas.txt:7" must lead the error.
    const assetgen::Op op{"text", {"caf\xC3", "4", "4"}, {}, "atlas.txt:7"};
    try {
        assetgen::paintOp(canvas, op, {}, fonts);
        ADD_FAILURE() << "accepted a broken text";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "atlas.txt:7: text is not valid UTF-8");
    }
}

TEST(Manifest, ReadsKindsAndRejectsUnknownOnes) {
    const auto entries = assetgen::readManifest(
        tempFile("m.txt", "# comment\nfile a.png\n\nframe b.png  # trailing comment\nsound sfx/mp3/c.mp3\n"));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].kind, assetgen::AssetKind::File);
    EXPECT_EQ(entries[1].kind, assetgen::AssetKind::Frame);
    EXPECT_EQ(entries[1].path, "b.png");
    EXPECT_EQ(entries[2].line, 5);
    EXPECT_THROW(assetgen::readManifest(tempFile("m2.txt", "picture a.png\n")), std::runtime_error);
    EXPECT_THROW(assetgen::readManifest(tempFile("m3.txt", "file a.png b.png\n")), std::runtime_error);
}

}  // namespace
