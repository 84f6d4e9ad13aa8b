#pragma once
// One row of the friends panel. Starts with one reference, held by the
// panel's row list; removing the row releases it.

#include <string>
#include <utility>

#include "engine/base/object.h"

class MOR_FBUserLeaderboard : public zen::Object {
public:
    MOR_FBUserLeaderboard(std::string userName, int userScore)
        : name(std::move(userName)), score(userScore) {}

    std::string name;
    int score = 0;

protected:
    ~MOR_FBUserLeaderboard() override = default;
};
