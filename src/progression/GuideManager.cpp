/*
 * Queues focus requests and plays each as a routine. RegisterFocusTarget and StopCurrentFocus both
 * go through HandleNextFocusTarget, which starts the next entry only when no session is active.
 * One flag records whether the pointer belongs to a session or to a direct caller, which decides
 * if the end of the queue hides it.
 */
#include "progression/GuideManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "progression/VirtualFocusCamera.h"

void GuideManager::Describe(platform::Fields<GuideManager>& f) {
  f.Add("virtualFocusCamera", &GuideManager::virtualFocusCamera)
      .Add("targetIndicatorObject", &GuideManager::targetIndicatorObject);
}

GuideManager* GuideManager::Instance() {
  // A guide being destroyed doesn't count, so the search starts over.
  if (GuideManager* guide = known.Get(); guide != nullptr && !guide->IsDestroying()) return guide;
  // Sites ask while their scene is still inactive; the scene's own guide must
  // win over a made one.
  if (platform::Engine::Current() != nullptr) {
    if (GuideManager* found = platform::FindObjectOfType<GuideManager>(true);
        found != nullptr && !found->IsDestroying()) {
      SetInstance(found);
      known = found;
      return found;
    }
  }
  known = SingletonDestroy<GuideManager>::Instance();
  return known.Get();
}

void GuideManager::Awake() {
  SingletonDestroy<GuideManager>::Awake();
  known = this;
  HideTargetIndicator();
}

void GuideManager::RegisterFocusTarget(FocusEntry entry) {
  focusTargetQueue.push_back(std::move(entry));
  HandleNextFocusTarget();
}

void GuideManager::StopCurrentFocus() {
  hasActiveFocusSession = false;
  HandleNextFocusTarget();
}

void GuideManager::HandleNextFocusTarget() {
  if (hasActiveFocusSession) return;
  // StopCurrentFocus may cut a session short. Its routine must end here, or it would wake later
  // and close the session that follows.
  StopAllRoutines();
  if (focusTargetQueue.empty()) {
    // Reached only with an empty queue, so between queued targets the camera goes straight from
    // one to the next.
    if (VirtualFocusCamera* camera = virtualFocusCamera.Get()) camera->StopFocus();
    // A pointer the tutorial put up stays: only a session's own arrow goes.
    if (indicatorShownBySession) HideTargetIndicator();
    return;
  }
  FocusEntry entry = std::move(focusTargetQueue.front());
  focusTargetQueue.pop_front();
  hasActiveFocusSession = true;
  StartRoutine(FocusSession(std::move(entry)));
}

platform::Routine GuideManager::FocusSession(FocusEntry entry) {
  if (entry.PreFocusWait > 0.0f) co_await platform::Wait(entry.PreFocusWait);
  // A target destroyed meanwhile is not looked at; the session still ends as usual.
  if (platform::Transform* target = entry.FocusTarget.Get()) {
    if (entry.ShowArrowIndicator) {
      ShowTargetIndicator(*target);
      // Must come after ShowTargetIndicator, which clears the flag; the other way round, the arrow
      // would outlive its session.
      indicatorShownBySession = true;
    }
    if (VirtualFocusCamera* camera = virtualFocusCamera.Get()) camera->SetFocusTarget(*target, entry.FocusOrthoSize);
  }
  // The hold runs even if the target is gone. With a 1 second pre-wait it ends at 2.5 seconds, and
  // a session without an action closes at 3.
  co_await platform::Wait(FocusHoldDuration);
  if (entry.FocusFinishedAction) {
    // The session stays active until the action's owner calls StopCurrentFocus.
    entry.FocusFinishedAction();
    co_return;
  }
  co_await platform::Wait(FocusReleaseDelay);
  StopCurrentFocus();
}

void GuideManager::ShowTargetIndicator(const platform::Transform& point) {
  // A direct call takes the pointer over from a running session, so that session's end leaves it
  // up.
  indicatorShownBySession = false;
  platform::GameObject* indicator = targetIndicatorObject.Get();
  if (indicator == nullptr) return;
  indicator->transform().SetPosition(point.position());
  indicator->SetActive(true);
}

void GuideManager::HideTargetIndicator() {
  indicatorShownBySession = false;
  if (platform::GameObject* indicator = targetIndicatorObject.Get()) indicator->SetActive(false);
}
