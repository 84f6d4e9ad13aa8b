#pragma once
// The platform side's answer to the friends-score request
// (docs/friends-panel.md): {"data":[{"user":{"name":…},"score":…}, …]}.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"

struct FriendScore {
    std::string name;
    int score = 0;
};

// The rows in answer order; fails when the text is not JSON. Valid JSON without a `data` array is no rows. An
// element without a `user` object is skipped; a name that is not text reads as empty and a score that is not
// a 32-bit integer (whatever its size) as 0.
zen::Result<std::vector<FriendScore>> readFriendsAnswer(std::string_view text);
