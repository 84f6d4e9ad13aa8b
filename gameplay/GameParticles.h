#pragma once
// The particle effects of the round and its columns, behind one small node
// type so that the engine's particle system can take its place without the
// screens changing: they only create, reset, stop, place and show them.
//
// Until then the node keeps the description file's name and whether it is
// emitting, which is all the game logic and the tree dumps look at.

#include <string>

#include "engine/scene/node.h"

class GameParticles : public zen::Node {
public:
    // Autoreleased.
    static GameParticles* create(const std::string& file);
    const char* typeName() const override { return "ParticleSystem"; }

    // Starts emitting from scratch.
    void resetSystem() { active_ = true; }
    void stopSystem() { active_ = false; }
    bool isActive() const { return active_; }
    const std::string& file() const { return file_; }

    explicit GameParticles(std::string file) : file_(std::move(file)) {}

protected:
    ~GameParticles() override = default;

private:
    std::string file_;
    // A freshly made system emits at once.
    bool active_ = true;
};
