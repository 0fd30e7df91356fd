#pragma once

// Tells the engine layer the game's name, data folder and environment
// variables (QUENBY_CONTENT_DIR, QUENBY_FONT_DIR). Called first thing, before
// anything logs, opens a window or reads a file.
void ApplyGameIdentity();
