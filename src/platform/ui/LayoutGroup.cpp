#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

namespace {

template <class F>
void ForEachChild(const GameObject& object, F&& f) {
  for (const auto& child : object.Children()) {
    if (!child->activeSelf()) continue;
    if (RectTransform* rt = child->GetComponent<RectTransform>()) f(*rt);
  }
}

}  // namespace

void LayoutGroup::Awake() { RectTransform::Of(gameObject()).Attach(this); }

void LayoutGroup::OnDestroy() {
  if (RectTransform* rt = gameObject().GetComponent<RectTransform>()) rt->Attach(static_cast<LayoutGroup*>(nullptr));
}

float LayoutGroup::ContentLength() const {
  const int a = axis == Direction::Horizontal ? 0 : 1;
  float total = a == 0 ? padding.x + padding.z : padding.y + padding.w;
  int count = 0;
  ForEachChild(gameObject(), [&](RectTransform& rt) {
    total += rt.sizeDelta()[a] * rt.transform().localScale()[a];
    ++count;
  });
  if (count > 1) total += spacing * float(count - 1);
  return total;
}

void LayoutGroup::Arrange(const Rect& rect) const {
  const bool horizontal = axis == Direction::Horizontal;
  const int row = static_cast<int>(alignment) / 3;     // 0 top, 1 middle, 2 bottom
  const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
  const float inner = horizontal ? rect.width - padding.x - padding.z : rect.height - padding.y - padding.w;
  const float free = inner - (ContentLength() - (horizontal ? padding.x + padding.z : padding.y + padding.w));
  // Along the line: horizontal rows start left, centre or right; columns start at the top, middle or bottom.
  const int along = horizontal ? column : row;
  float pen = along == 0 ? 0.0f : (along == 1 ? free * 0.5f : free);
  ForEachChild(gameObject(), [&](RectTransform& rt) {
    const Vector2 size = rt.sizeDelta() * Vector2(rt.transform().localScale());
    Vector2 p;  // bottom-left corner of the child in this object's space
    if (horizontal) {
      p.x = rect.x + padding.x + pen;
      const float room = rect.height - padding.y - padding.w - size.y;
      p.y = rect.y + padding.y + (row == 0 ? room : (row == 1 ? room * 0.5f : 0.0f));
      pen += size.x + spacing;
    } else {
      p.y = rect.yMax() - padding.w - pen - size.y;
      const float room = rect.width - padding.x - padding.z - size.x;
      p.x = rect.x + padding.x + (column == 0 ? 0.0f : (column == 1 ? room * 0.5f : room));
      pen += size.y + spacing;
    }
    // Hang the child from this rectangle's centre so the placement does not
    // depend on the child's own anchors.
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetAnchoredPosition(p - rect.center() + rt.pivot() * size);
  });
}

}  // namespace platform::ui
