#include "replay/round_state.h"

#include <cstdlib>

#include "game/state/AchievementTable.h"
#include "game/state/GlobalVariable.h"
#include "game/state/Util_SoundManager.h"

namespace replay {

std::array<std::uint16_t, 3> gameRandomState() {
    // seed48 is the one way to read the state: it installs a new one and
    // hands back the old, which goes straight back in.
    std::array<unsigned short, 3> probe{};
    const unsigned short* old = seed48(probe.data());
    std::array<unsigned short, 3> state{old[0], old[1], old[2]};
    seed48(state.data());
    return {state[0], state[1], state[2]};
}

void restoreGameRandom(const std::array<std::uint16_t, 3>& state) {
    std::array<unsigned short, 3> s{state[0], state[1], state[2]};
    seed48(s.data());
}

void captureProfile(RoundStart& start) {
    const GlobalVariable* game = GlobalVariable::getInstance();
    const Util_SoundManager* sound = Util_SoundManager::getInstance();
    start.bestScore = game->bestScore;
    start.goal = game->goal;
    start.achievements = achievedText(game->achievements);
    start.soundOn = sound->soundOn;
    start.musicOn = sound->musicOn;
}

void applyProfile(const RoundStart& start) {
    GlobalVariable* game = GlobalVariable::getInstance();
    Util_SoundManager* sound = Util_SoundManager::getInstance();
    game->bestScore = start.bestScore;
    game->goal = start.goal;
    game->achievements = buildAchievementTable();
    applyAchievedText(game->achievements, start.achievements);
    sound->soundOn = start.soundOn;
    sound->musicOn = start.musicOn;
}

}  // namespace replay
