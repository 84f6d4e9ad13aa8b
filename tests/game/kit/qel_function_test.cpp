#include "game/kit/QEL_Function.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Two generators from the same seed: one drawn through random, one drawn
// directly, so the test can see how many draws a call consumed.
long drawsAfter(long seed, int calls, int min, int max) {
    srand48(seed);
    for (int i = 0; i < calls; ++i) (void)QEL_Function::random(min, max);
    return lrand48();
}

long nthDraw(long seed, int n) {
    srand48(seed);
    long r = 0;
    for (int i = 0; i < n; ++i) r = lrand48();
    return r;
}

}  // namespace

TEST(QelRandom, EmptyRangeGivesZeroAndConsumesOneDraw) {
    srand48(7);
    EXPECT_EQ(QEL_Function::random(3, 3), 0);
    EXPECT_EQ(drawsAfter(7, 1, 3, 3), nthDraw(7, 2));
    EXPECT_EQ(drawsAfter(7, 1, 0, 5), nthDraw(7, 3));
}

TEST(QelRandom, UsesTheSecondDrawInSinglePrecision) {
    for (long seed : {1L, 42L, 123456L}) {
        const long r = nthDraw(seed, 2);
        const float u = static_cast<float>(r) * 4.656613e-10f;
        const int expected = static_cast<int>(u * 52.0f + 0.0f);
        srand48(seed);
        EXPECT_EQ(QEL_Function::random(0, 52), expected) << "seed " << seed;
    }
}

TEST(QelRandom, TheLargestDrawsReachMax) {
    // The second draw after this seed is 2^31 - 18, which rounds to 2^31 in
    // single precision.
    ASSERT_EQ(nthDraw(18677795, 2), 2147483630);
    srand48(18677795);
    EXPECT_EQ(QEL_Function::random(0, 5), 5);
    srand48(18677795);
    EXPECT_EQ(QEL_Function::random(10, 0), 0);
}

TEST(QelRandom, StaysInRangeOverManyDraws) {
    srand48(99);
    for (int i = 0; i < 10000; ++i) {
        const int v = QEL_Function::random(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 4);
    }
}

TEST(QelRandom, ExtremeRangeDoesNotOverflow) {
    srand48(5);
    for (int i = 0; i < 100; ++i) (void)QEL_Function::random(-2147483647 - 1, 2147483647);
}

TEST(QelToString, Numbers) {
    EXPECT_EQ(QEL_Function::to_string(-42), "-42");
    EXPECT_EQ(QEL_Function::to_string(4000000000u), "4000000000");
    EXPECT_EQ(QEL_Function::to_string(-7L), "-7");
    EXPECT_EQ(QEL_Function::to_string(0), "0");
}

TEST(QelToString, FloatsInGeneralNotation) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {1.0f, "1"},
        {0.1f, "0.1"},
        {0.5f, "0.5"},
        {100.0f, "100"},
        {3.14159265f, "3.14159"},
        {1234567.0f, "1.23457e+06"},
        {0.00001f, "1e-05"},
        {-2.5f, "-2.5"},
        {123456.0f, "123456"},
        {0.0001f, "0.0001"},
    };
    for (const auto& c : cases) EXPECT_EQ(QEL_Function::to_string(c.value), c.text) << c.text;
}

TEST(QelToString, FloatIgnoresTheProcessLocale) {
    // A comma locale may be missing on the machine; the check then only
    // covers the C locale.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(QEL_Function::to_string(0.5f), "0.5");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(QelText, HourFormat) {
    struct Case {
        long ms;
        const char* text;
    };
    const Case cases[] = {{65000, "01:05"},   {600000, "10:00"}, {59999, "00:59"},
                          {6000000, "00:00"}, {0, "00:00"},      {-5000, "00:-5"}};
    for (const auto& c : cases) EXPECT_EQ(QEL_Function::hourFormat(c.ms), c.text) << c.ms;
}

TEST(QelText, NumberWithZero) {
    struct Case {
        int value, width;
        const char* text;
    };
    const Case cases[] = {{7, 3, "007"},
                          {42, 2, "42"},
                          {1234, 2, "34"},
                          {-5, 3, "0-5"},
                          {9, 0, ""},
                          {9, -1, ""},
                          {9, 100, "0000000000000000009"}};
    for (const auto& c : cases) {
        EXPECT_EQ(QEL_Function::numberWithZero(c.value, c.width), c.text) << c.value << "/" << c.width;
    }
}

TEST(QelText, TrimOnlySpaces) {
    EXPECT_EQ(QEL_Function::trim("  a b  "), "a b");
    EXPECT_EQ(QEL_Function::trim("\ta \n"), "\ta \n");
    EXPECT_EQ(QEL_Function::trim("   "), "");
    EXPECT_EQ(QEL_Function::trim(""), "");
}

TEST(QelText, ReplaceNeverSearchesTheReplacement) {
    EXPECT_EQ(QEL_Function::replace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(QEL_Function::replace("a-b-c", "-", ""), "abc");
    EXPECT_EQ(QEL_Function::replace("abc", "", "x"), "abc");
}

TEST(QelText, SplitDropsEmptyPiecesAndWalksExactLength) {
    using V = std::vector<std::string>;
    EXPECT_EQ(QEL_Function::splitString("a,,b,", 5, ','), (V{"a", "b"}));
    EXPECT_EQ(QEL_Function::splitString(",,,", 3, ','), V{});
    EXPECT_EQ(QEL_Function::splitString("a,b,c", 3, ','), (V{"a", "b"}));
    const char withZero[] = {'a', '\0', 'b', ',', 'c'};
    EXPECT_EQ(QEL_Function::splitString(withZero, 5, ','), (V{std::string("a\0b", 3), "c"}));
    char writable[] = "x;y";
    EXPECT_EQ(QEL_Function::splitString(writable, 3, ';'), (V{"x", "y"}));
    EXPECT_EQ(QEL_Function::splitString(static_cast<const char*>(nullptr), 4, ','), V{});
}

TEST(QelGeometry, DegreeBetweenTwoPoints) {
    EXPECT_FLOAT_EQ(QEL_Function::degreeBetweenTwoPoints({0, 0}, {0, 1}), -90.0f);
    EXPECT_FLOAT_EQ(QEL_Function::degreeBetweenTwoPoints({0, 0}, {0, -1}), 90.0f);
    EXPECT_FLOAT_EQ(QEL_Function::degreeBetweenTwoPoints({0, 0}, {-1, 0}), -180.0f);
    const float right = QEL_Function::degreeBetweenTwoPoints({2, 2}, {5, 2});
    EXPECT_EQ(right, 0.0f);
    EXPECT_TRUE(std::signbit(right));
    EXPECT_FLOAT_EQ(QEL_Function::degreeBetweenTwoPoints({0, 0}, {1, 1}), -45.0f);
}

TEST(QelVector, IndexOfFirstMatch) {
    EXPECT_EQ(QEL_Function::getIndexFromVector({4, 5, 4}, 4), 0);
    EXPECT_EQ(QEL_Function::getIndexFromVector({4, 5, 4}, 5), 1);
    EXPECT_EQ(QEL_Function::getIndexFromVector({}, 5), -1);
}

TEST(QelClock, ReadingsAgree) {
    const int seconds = QEL_Function::getSecondNow();
    EXPECT_EQ(QEL_Function::getDayMilisecond(), seconds / 86400);
    const int a = QEL_Function::getMilisecond();
    const int b = QEL_Function::getMilisecond();
    EXPECT_LT(static_cast<unsigned>(b) - static_cast<unsigned>(a), 1000u);
}

TEST(QelBase64, EncodesWithPadding) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    const Case cases[] = {{"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
                          {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
    for (const auto& c : cases) {
        const std::string in = c.bytes;
        EXPECT_EQ(QEL_Function::base64encode(reinterpret_cast<const unsigned char*>(in.data()),
                                             static_cast<unsigned>(in.size())),
                  c.text);
        EXPECT_EQ(QEL_Function::base64decode(c.text), in);
    }
}

TEST(QelBase64, DecodingStopsAtTheFirstForeignCharacter) {
    EXPECT_EQ(QEL_Function::base64decode("Zm9vYm*Fy"), "foob");  // partial group "Ym" → 1 byte
    EXPECT_EQ(QEL_Function::base64decode("Zm9vY"), "foo");       // one leftover character: none
    EXPECT_EQ(QEL_Function::base64decode("Zg==Zm9v"), "f");
    EXPECT_EQ(QEL_Function::base64decode("AAAA"), std::string(3, '\0'));
    EXPECT_EQ(qel::base64_decode("Zm8"), "fo");
}
