/*
 * Registers the panel list and the three prefabs under their member names.
 */
#include "data/UiConfig.h"

void UiConfig::Describe(platform::Fields<UiConfig>& f) {
  f.Add("panelInstances", &UiConfig::panelInstances)
      .Add("prefabScreen", &UiConfig::prefabScreen)
      .Add("prefabPopup", &UiConfig::prefabPopup)
      .Add("prefabButton", &UiConfig::prefabButton);
}
