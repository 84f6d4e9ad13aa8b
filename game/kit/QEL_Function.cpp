#include "game/kit/QEL_Function.h"

#include <sys/time.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "engine/base/number_text.h"

int QEL_Function::random(int min, int max) {
    // Wrapping subtraction: the difference is taken in 32 bits, as the
    // callers' numbers always were.
    const int d = static_cast<int>(static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min));
    // The first draw is thrown away on every call, so callers that consume
    // the sequence see two draws per bounded call and one for an empty range.
    (void)lrand48();
    if (d == 0) return 0;
    const long r = lrand48();
    // Every step in single precision: r rounds to nearest, so draws of
    // 2^31 - 64 and above give u == 1 and the result can reach max.
    const float u = static_cast<float>(r) * 4.656613e-10f;
    const float v = u * static_cast<float>(d);
    const float w = v + static_cast<float>(min);
    // Only ranges near the ends of int can leave it; clamp instead of UB.
    if (!(w < 2147483648.0f)) return 2147483647;
    if (w < -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(w);
}

int QEL_Function::getMilisecond() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    const std::uint32_t ms =
        static_cast<std::uint32_t>(tv.tv_sec) * 1000u + static_cast<std::uint32_t>(tv.tv_usec / 1000);
    return static_cast<int>(ms);
}

int QEL_Function::getDayMilisecond() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<int>(tv.tv_sec / 86400);
}

int QEL_Function::getSecondNow() {
    return static_cast<int>(std::time(nullptr));
}

float QEL_Function::degreeBetweenTwoPoints(zen::Point a, zen::Point b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float radians = std::atan2(dy, dx);
    const float degrees = static_cast<float>(static_cast<double>(radians) * 57.29577951308232);
    return -degrees;
}

std::string QEL_Function::hourFormat(long milliseconds) {
    const long s = milliseconds / 1000;
    const auto lastTwo = [](long n) {
        const std::string t = "0" + to_string(n);
        return t.substr(t.size() - 2);
    };
    return lastTwo(s / 60) + ":" + lastTwo(s % 60);
}

int QEL_Function::getIndexFromVector(std::vector<int> values, int value) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] == value) return static_cast<int>(i);
    }
    return -1;
}

std::string QEL_Function::to_string(int value) {
    return std::to_string(value);
}
std::string QEL_Function::to_string(unsigned int value) {
    return std::to_string(value);
}
std::string QEL_Function::to_string(long value) {
    return std::to_string(value);
}

std::string QEL_Function::to_string(float value) {
    // to_chars is printf's "%.6g" in the C locale whatever the process locale
    // is; bridge messages must always carry "." as the decimal point.
    char buffer[64];
    const auto result =
        zen::floatToCharsGeneral(buffer, buffer + sizeof buffer, static_cast<double>(value), 6);
    if (result.ec != std::errc{}) return {};
    return std::string(buffer, result.ptr);
}

std::string QEL_Function::trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string QEL_Function::replace(std::string text, std::string from, std::string to) {
    if (from.empty()) return text;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

std::string QEL_Function::numberWithZero(int value, int width) {
    const std::string padded = std::string(18, '0') + to_string(value);
    if (width <= 0) return {};
    const auto n = std::min(static_cast<std::size_t>(width), padded.size());
    return padded.substr(padded.size() - n);
}

std::vector<std::string> QEL_Function::splitString(const char* bytes, int length, char separator) {
    std::vector<std::string> pieces;
    if (bytes == nullptr) return pieces;
    std::string current;
    for (int i = 0; i < length; ++i) {
        const char c = bytes[i];
        if (c != separator) {
            current.push_back(c);
        } else if (!current.empty()) {
            pieces.push_back(std::move(current));
            current.clear();
        }
    }
    if (!current.empty()) pieces.push_back(std::move(current));
    return pieces;
}

std::vector<std::string> QEL_Function::splitString(char* bytes, int length, char separator) {
    return splitString(static_cast<const char*>(bytes), length, separator);
}
