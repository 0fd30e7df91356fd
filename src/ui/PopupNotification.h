#pragma once

#include <string_view>

#include "platform/core/Ref.h"
#include "ui/UIPanel.h"

namespace platform::ui {
class Text;
}

// A short message that closes itself; a plain panel, so it holds nothing back.
class PopupNotification : public UIPanel {
 public:
  static constexpr UiPanelType PanelId = UiPanelType::PopupNotification;

  platform::Ref<platform::ui::Text> txtMessage;

  static void Describe(platform::Fields<PopupNotification>& f);
  static PopupNotification* Show(std::string_view message, float duration);

  UiPanelType GetID() const override { return PanelId; }
};
