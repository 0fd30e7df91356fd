#pragma once

namespace platform {
class SceneManager;
}

// The scenes of data/scenes by build index: Logo 0, Splash 1, Gameplay 2,
// Gameplay2 3, Gameplay3 4.
void RegisterGameScenes(platform::SceneManager& scenes);
