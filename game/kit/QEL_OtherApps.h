#pragma once

#include <string>

// One of the publisher's other apps that a screen may advertise. The link
// settings only keep references to these and pick one at random.
struct OtherApps {
    std::string name;
    std::string url;
};
