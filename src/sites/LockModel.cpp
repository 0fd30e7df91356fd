/*
 * Runs two tweens on the lock, an endless spin begun on enable and a shrink that ends by
 * deactivating the object. Deactivating leads to OnDisable, which kills both.
 */
#include "sites/LockModel.h"

#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"

void LockModel::Describe(platform::Fields<LockModel>& f) {
  f.Add("autoRotate", &LockModel::autoRotate).Add("rotateSpeed", &LockModel::rotateSpeed);
}

void LockModel::OnEnable() {
  // Also keeps the division below away from zero; 0.5 turns per second gives a loop of 2 s.
  if (!autoRotate || rotateSpeed <= 0.0f) return;
  // One full turn per loop, restarted: the start and end poses are the same.
  spin = platform::Tweens::LocalRotate(Transform(), platform::Vector3(0.0f, 360.0f, 0.0f), 1.0f / rotateSpeed,
                                       platform::RotateMode::LocalAxisAdd)
             .SetEase(platform::Ease::Linear)
             .SetLoops(-1, platform::LoopType::Restart)
             .SetLink(*this, platform::LinkBehaviour::KillOnDisable);
}

void LockModel::Vanish(float delay) {
  if (!gameObject().activeInHierarchy()) return;
  // A second call replaces the first, starting its delay anew and shrinking from the current
  // scale.
  vanish.Kill();
  vanish = platform::Tweens::Scale(Transform(), 0.0f, 0.3f)
               .SetDelay(delay)
               .SetEase(platform::Ease::InBack)
               .SetLink(*this, platform::LinkBehaviour::KillOnDisable)
               .OnComplete([this] { gameObject().SetActive(false); });
}

void LockModel::KillTweens() {
  spin.Kill();
  vanish.Kill();
}

void LockModel::OnDisable() { KillTweens(); }

void LockModel::OnDestroy() { KillTweens(); }
