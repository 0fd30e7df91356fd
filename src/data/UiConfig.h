#pragma once

#include <vector>

#include "platform/data/Fields.h"
#include "platform/data/LazyPrefab.h"
#include "platform/data/Prefab.h"

// The panel templates from which the GUI manager makes screens and popups;
// each is read when its panel is first shown.
struct UiConfig {
  std::vector<platform::LazyPrefab> panelInstances;
  platform::Prefab prefabScreen;
  platform::Prefab prefabPopup;
  platform::Prefab prefabButton;

  static void Describe(platform::Fields<UiConfig>& f);
};
