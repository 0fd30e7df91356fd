#pragma once

// Registers every component type that scene and prefab files may name: the
// engine's (renderers, colliders) and the game's. Called once at start-up,
// before any file is read: a prefab naming an unregistered type fails to load.
void RegisterGameComponents();
