/*
 * Links a graphic to its object's RectTransform on waking, and on destruction clears that link
 * only if it still points to this graphic.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

RectTransform& Graphic::rectTransform() { return RectTransform::Of(gameObject()); }

void Graphic::Awake() { rectTransform().Attach(this); }

void Graphic::OnDestroy() {
  if (RectTransform* rt = gameObject().GetComponent<RectTransform>(); rt != nullptr && rt->graphic() == this) {
    rt->Attach(static_cast<Graphic*>(nullptr));
  }
}

}  // namespace platform::ui
