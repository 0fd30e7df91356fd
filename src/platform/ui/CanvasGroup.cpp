/*
 * Attaches the group to its object's RectTransform on Awake and detaches it on destruction; the
 * cast picks the Attach overload.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

void CanvasGroup::Awake() { RectTransform::Of(gameObject()).Attach(this); }

void CanvasGroup::OnDestroy() {
  if (RectTransform* rt = gameObject().GetComponent<RectTransform>()) rt->Attach(static_cast<CanvasGroup*>(nullptr));
}

}  // namespace platform::ui
