#pragma once
// The framework's user record. Nothing in this game loads or changes it, so
// the best distance the invite text quotes stays 0.

class MOR_EntityUser {
public:
    // Made on first use, never destroyed.
    static MOR_EntityUser* getInstance();

    int bestDistance = 0;

private:
    MOR_EntityUser() = default;
};
