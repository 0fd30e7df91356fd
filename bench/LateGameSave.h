#pragma once

#include <string>

namespace bench {
// Stores, in the installed stored preferences, the savanna late in the game:
// every site open, both animals in every pen, five staff in each of the four
// staff rooms. False with `error` when the shipped configuration is unusable.
bool StoreLateGameSavanna(std::string& error);
// The coast at the end of the game: every site open (the promenade's ground
// too), both animals in every pen, five staff in each of the five staff rooms.
bool StoreLateGameCoast(std::string& error);
}  // namespace bench
