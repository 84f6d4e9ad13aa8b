/*
 * Builds the node from a file name through the engine's autoreleasing factory.
 */
#include "gameplay/GameParticles.h"

GameParticles* GameParticles::create(const std::string& file) { return zen::autoreleased<GameParticles>(file); }
