#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class Engine;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

// The stand-in's full-screen advert: its own canvas above everything, a
// countdown, then a close button. Runs on unscaled time, since the game's
// clock stands still under it.
class AdPlaceholderView : public Component {
 public:
  static constexpr int SortingOrder = 1000;
  static constexpr const char* CloseButtonName = "Close";

  struct Options {
    std::string title;          // "Advert", "Rewarded advert", ...
    float seconds = 5.0f;       // countdown before the close button
    float autoCloseSeconds = 0.0f;
    std::function<void()> onCountdownDone;
    std::function<void()> onClosed;
  };
  // A new view in the scene that survives loads.
  static AdPlaceholderView& Create(Engine& engine, Options options);

  bool CanClose() const { return countdownDone; }
  // The close button's press; refused while the countdown runs.
  bool TryClose();
  // Forgets the callbacks (the network that made it is going away).
  void Detach() {
    options.onCountdownDone = nullptr;
    options.onClosed = nullptr;
  }

 protected:
  void Update() override;

 private:
  void Build();
  void ShowRemaining();

  Options options;
  double startedAt = 0.0;
  double closableAt = 0.0;
  bool countdownDone = false;
  bool closed = false;
  int shownSeconds = -1;
  Ref<ui::Text> countdown;
  Ref<ui::Button> closeButton;
  Ref<ui::Image> progress;
};

}  // namespace platform
