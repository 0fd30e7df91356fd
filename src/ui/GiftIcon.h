#pragma once

#include <array>

#include "platform/core/Ref.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
namespace ui {
class Button;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace platform

// The gift on the play screen: the time left until the next gift, and a tap
// that opens the gift popup.
class GiftIcon : public VLBehaviour {
 public:
  platform::Ref<platform::ui::Text> countdownLabel;
  platform::Ref<platform::ui::Button> iconButton;
  platform::Ref<platform::ui::RectTransform> giftIconRectTransform;

  static void Describe(platform::Fields<GiftIcon>& f);

  // Follows a countdown of seconds; its end opens the gift popup (unless the
  // zone holds it back). An empty stream unbinds.
  void Initialize(const platform::rx::Observable<int>& giftTimer);
  void OnIconButtonClicked();
  // "mm:ss" of the minutes (0-59) and seconds of a span of seconds, into `out`.
  static std::string_view FormatCountdown(int seconds, std::array<char, 8>& out);

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  platform::rx::Disposable timerSubscription;
  std::array<char, 8> countdownBuffer{};
  int lastSeconds = -1;
};
