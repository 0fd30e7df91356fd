#include "platform/audio/AudioClip.h"

namespace platform {

void AudioClip::Resolve() const {
  if (!recipe) return;
  // The audio thread may ask too (a pitched voice reads its clip), hence once.
  std::call_once(once, [this] {
    if (const AudioClipPtr built = recipe(); built != nullptr) {
      rate = built->sampleRate();
      data = built->Samples();
    }
    made.store(true, std::memory_order_release);
  });
}

}  // namespace platform
