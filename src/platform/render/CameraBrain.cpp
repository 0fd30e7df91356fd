/*
 * Each update takes the best virtual camera from CameraSystem, starts a blend or a cut when it
 * differs from the live one, and writes the resulting pose to this object's transform and its
 * Camera, if there is one. The last applied pose is kept in output, which is where a blend starts
 * when no live camera can be followed. Listeners run in the middle of an update, so the state they
 * might change is checked again afterwards.
 */
#include "platform/render/CameraBrain.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraSystem.h"
#include "platform/tween/Easing.h"

namespace platform {

float CameraBlend::Evaluate(float t) const {
  t = math::Clamp01(t);
  switch (style) {
    case Style::Cut:
      return 1.0f;
    case Style::Linear:
      return t;
    case Style::EaseIn:
      return Easing::Evaluate(Ease::InCubic, t);
    case Style::EaseOut:
      return Easing::Evaluate(Ease::OutCubic, t);
    case Style::EaseInOut:
      return Easing::Evaluate(Ease::InOutCubic, t);
  }
  // Reached only by a style value outside the enum, which then blends linearly.
  return t;
}

float CameraBrain::BlendProgress() const {
  if (!blending || activeBlend.time <= 0.0f) return 1.0f;
  return math::Clamp01(blendElapsed / activeBlend.time);
}

CameraBlend CameraBrain::BlendBetween(const VirtualCamera* from, const VirtualCamera& to) const {
  // With no outgoing camera the name is empty, so only rules whose from is empty can match.
  const std::string& fromName = from != nullptr ? from->gameObject().Name() : std::string();
  const std::string& toName = to.gameObject().Name();
  const CustomBlend* best = nullptr;
  // Starts below the lowest score, so a rule with both names empty can still beat the default.
  // Both names score 3, from alone 2, to alone 1; on a tie the earlier rule stays.
  int bestScore = -1;
  for (const CustomBlend& c : customBlends) {
    if ((!c.from.empty() && c.from != fromName) || (!c.to.empty() && c.to != toName)) continue;
    const int score = (c.from.empty() ? 0 : 2) + (c.to.empty() ? 0 : 1);  // exact pairs win over wildcards
    if (score > bestScore) {
      best = &c;
      bestScore = score;
    }
  }
  return best != nullptr ? best->blend : defaultBlend;
}

void CameraBrain::UpdateBrain(float deltaTime) {
  if (!IsActiveAndEnabled()) return;
  CameraSystem* system = Engine::Current()->FindModule<CameraSystem>();
  VirtualCamera* best = system == nullptr ? nullptr : system->BestVirtualCamera();
  VirtualCamera* current = live.Get();
  if (current != nullptr && !current->IsActiveAndEnabled()) current = nullptr;

  if (best != nullptr && best != current) {
    // Read from live, not current, so a camera that was just disabled still supplies its name to
    // the blend rules and appears in the event.
    VirtualCamera* outgoing = live.Get();
    const CameraBlend blend = BlendBetween(outgoing, *best);
    // Before the first Apply there is no view to blend from, so the first camera cuts in.
    if (hasOutput && blend.style != CameraBlend::Style::Cut && blend.time > 0.0f) {
      // From a camera still alive, follow it through the blend; from a
      // blend in progress or a camera gone, freeze the view we had.
      const bool fromLiveCamera = !blending && current != nullptr;
      blendFrom = fromLiveCamera ? Ref<VirtualCamera>(current) : Ref<VirtualCamera>();
      blendFromState = output;
      blendElapsed = 0.0f;
      activeBlend = blend;
      blending = true;
    } else {
      blending = false;
    }
    // Set before the event goes out, so listeners already see the new camera and its blend.
    live = Ref<VirtualCamera>(best);
    activated.OnNext(CameraActivation{best, outgoing});
    if (!IsActiveAndEnabled()) return;  // a listener switched us off
    deltaTime = 0.0f;                   // the first frame of a blend shows where it starts
  }

  // Read again because a listener may have disabled the new camera.
  VirtualCamera* target = live.Get();
  if (target == nullptr || !target->IsActiveAndEnabled()) return;  // nothing live: leave the camera as it is
  const CameraState to = target->State();
  if (!blending) {
    Apply(to);
    return;
  }
  blendElapsed += deltaTime;
  const float t = activeBlend.time > 0.0f ? blendElapsed / activeBlend.time : 1.0f;
  if (t >= 1.0f) {
    blending = false;
    blendFrom.Reset();
    Apply(to);
    return;
  }
  VirtualCamera* from = blendFrom.Get();
  const CameraState start = from != nullptr && from->IsActiveAndEnabled() ? from->State() : blendFromState;
  if (from != nullptr) blendFromState = start;  // keep the last pose in case it goes away mid-blend
  // With 0.5 s elapsed of a 2 s Linear blend, t is 0.25 and the incoming camera weighs a quarter.
  Apply(CameraState::Lerp(start, to, activeBlend.Evaluate(t)));
}

void CameraBrain::Apply(const CameraState& state) {
  output = state;
  hasOutput = true;
  transform().SetPosition(state.position);
  transform().SetRotation(state.rotation);
  if (Camera* camera = GetComponent<Camera>()) camera->orthographicSize = state.orthographicSize;
}

void CameraBrain::OnEnable() {
  if (Engine* engine = Engine::Current()) engine->GetModule<CameraSystem>().Add(*this);
}

void CameraBrain::OnDisable() {
  Engine* engine = Engine::Current();
  if (CameraSystem* system = engine == nullptr ? nullptr : engine->FindModule<CameraSystem>()) system->Remove(*this);
}

}  // namespace platform
