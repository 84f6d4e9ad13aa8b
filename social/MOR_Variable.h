#pragma once
// The framework's settings object: of it the game keeps only the Facebook
// application id, set at every launch and read by the friends panel's score
// request. Not persisted.

#include <string>

class MOR_Variable {
public:
    // Made on first use, never destroyed.
    static MOR_Variable* getInstance();

    // Decimal digits; empty until the launch sets it.
    std::string facebookAppId;

private:
    MOR_Variable() = default;
};
