#pragma once

#include <string>

namespace bench {
// Stores, in the installed stored preferences, the savanna late in the game:
// every site open, both animals in every pen, five staff in each of the four
// staff rooms. False with `error` when the shipped configuration is unusable.
bool StoreLateGameSavanna(std::string& error);
}  // namespace bench
