#pragma once
// The fixed table of the 36 achievements, its two unlock rules and the text
// form in which the unlocked set is stored. A record's index in the table is
// its identity in the stored text, so the order of the rows never changes.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "game/state/Entity_Achievement.h"

using AchievementList = std::vector<zen::Ref<Entity_Achievement>>;

inline constexpr int kAchievementCount = 36;
// The settings key of the stored set (a string).
inline constexpr std::string_view kAchievementKey = "Achievement";

// All 36 records, every one locked, each with its game-service id from the
// build settings.
AchievementList buildAchievementTable();

// Unlocks at most one record: the first locked one, in index order, whose
// number equals score (reached false: the end of a round), or the first
// locked score level at or below score (reached true: during a round).
// Returns its index, or -1.
int unlockAchievement(AchievementList& table, int score, bool reached);

// "0,3,20," for those three unlocked; "" for none.
std::string achievedText(const AchievementList& table);

// Marks the records listed in a stored text. Written lists are ascending, so
// one pass over the table finds every index; a piece that is not above the
// one before it stops the pass (it and the pieces after it are passed over),
// and indices beyond the table are ignored. Never sets isNew.
void applyAchievedText(AchievementList& table, std::string_view text);

bool hasNewAchievement(const AchievementList& table);

// Reports an unlock to the game service ("submit_achievement" with the
// record's service id, no delegate).
void submitAchievement(const Entity_Achievement& achievement);
