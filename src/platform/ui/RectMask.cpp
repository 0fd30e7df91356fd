/*
 * Registers the mask with its object's RectTransform on Awake and clears it on destruction; the
 * typed null picks the matching Attach overload.
 */
#include "platform/ui/RectMask.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

void RectMask::Awake() { RectTransform::Of(gameObject()).Attach(this); }

void RectMask::OnDestroy() {
  if (RectTransform* rt = gameObject().GetComponent<RectTransform>()) rt->Attach(static_cast<RectMask*>(nullptr));
}

}  // namespace platform::ui
