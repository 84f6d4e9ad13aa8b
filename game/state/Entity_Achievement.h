#pragma once
// One achievement: its texts, the score number it is tied to, and whether it
// is unlocked (persisted) and was unlocked in this run (memory only).

#include <string>

#include "engine/base/object.h"

class Entity_Achievement : public zen::Object {
public:
    // unlockKind: 0 = special number (exact final score), 1 = score level
    // (running score reaches it).
    Entity_Achievement(std::string title, std::string image, std::string description, int targetScore,
                       bool achieved, std::string serviceId, int unlockKind);
    ~Entity_Achievement() override;

    std::string title;
    std::string image;
    std::string description;
    // The game service's id, sent in "submit_achievement".
    std::string serviceId;
    int targetScore;
    bool achieved;
    bool isNew;
    int unlockKind;
};
