#include "core/EventGlobalManager.h"

#include "platform/rx/Observable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void EventGlobalManager::Start() {
  // An interval catches up on long frames, so the tick keeps to game time.
  tick = platform::rx::Interval(TickInterval, platform::rx::Clock::Game)
             .Subscribe([this] { OnEverySecondTick.Invoke(); })
             .AddTo(*this);
}
