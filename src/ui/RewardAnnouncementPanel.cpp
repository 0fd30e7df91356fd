/*
 * Plays a reward badge once: Show writes the amount, sets the light turning and runs a grow, hold
 * and shrink sequence whose last step destroys the badge's own object. Both animations are linked
 * to the panel, and OnDestroy kills those it still owns.
 */
#include "ui/RewardAnnouncementPanel.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void RewardAnnouncementPanel::Describe(platform::Fields<RewardAnnouncementPanel>& f) {
  f.Add("backgroundRectTransform", &RewardAnnouncementPanel::backgroundRectTransform)
      .Add("rewardAmountLabel", &RewardAnnouncementPanel::rewardAmountLabel)
      .Add("animInDuration", &RewardAnnouncementPanel::animInDuration)
      .Add("displayDuration", &RewardAnnouncementPanel::displayDuration)
      .Add("animOutDuration", &RewardAnnouncementPanel::animOutDuration);
}

void RewardAnnouncementPanel::Show(int rewardAmount) {
  if (platform::ui::Text* label = rewardAmountLabel.Get()) label->SetText("+" + std::to_string(rewardAmount));
  if (platform::ui::RectTransform* light = backgroundRectTransform.Get()) {
    // Incremental loops add a further -60 degrees every second, so the light makes a full turn in
    // six seconds without jumping back.
    platform::Tweens::LocalRotate(light->transform(), platform::Vector3(0.0f, 0.0f, -60.0f), 1.0f,
                                  platform::RotateMode::LocalAxisAdd)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Incremental)
        .SetLink(*this);
  }
  platform::Transform& badge = transform();
  // The first tween names just its end scale, so the badge must be at zero before it starts. With
  // the default times it lasts 0.3 + 0.4 + 0.3 = 1 second.
  badge.SetLocalScale(platform::Vector3(0.0f));
  platform::Tweens::Sequence()
      .Append(platform::Tweens::Scale(badge, 1.0f, animInDuration).SetEase(platform::Ease::OutSine))
      .AppendInterval(displayDuration)
      .Append(platform::Tweens::Scale(badge, 0.0f, animOutDuration).SetEase(platform::Ease::InSine))
      .AppendCallback([this] { platform::Destroy(gameObject()); })
      .SetLink(*this);
}

void RewardAnnouncementPanel::OnDestroy() { platform::Tweens::KillOwnedBy(*this); }
