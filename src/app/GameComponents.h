#pragma once

// Layer app, the top: the one folder that may include every other (order in src/LAYERS.md).

// Registers every component type that scene and prefab files may name: the
// engine's (renderers, colliders) and the game's, and installs the lookups
// through which the lower layers reach the panel manager and the guide.
// Called once at start-up, before any file is read: a prefab naming an
// unregistered type fails to load.
void RegisterGameComponents();
