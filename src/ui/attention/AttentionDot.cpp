/*
 * Shows or hides one graphics root from a stream of flags or events. The Initialize overloads all
 * end in Bind, which keeps a single live subscription.
 */
#include "ui/attention/AttentionDot.h"

#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "ui/attention/IReactiveAttentionItem.h"

void AttentionDot::Describe(platform::Fields<AttentionDot>& f) { f.Add("graphicsRoot", &AttentionDot::graphicsRoot); }

void AttentionDot::Awake() { ToggleVisibility(false); }

void AttentionDot::Initialize(const platform::rx::Observable<bool>& state) {
  Bind(state.Subscribe([this](bool shown) { ToggleVisibility(shown); }, [this] { ToggleVisibility(false); }));
}

void AttentionDot::Initialize(const platform::rx::Observable<platform::rx::Unit>& trigger) {
  Bind(trigger.Subscribe([this] { ToggleVisibility(true); }, [this] { ToggleVisibility(false); }));
}

void AttentionDot::Initialize(const IReactiveAttentionItem& item) { Initialize(item.HasAttentionState()); }

// The argument is already subscribed when this runs, so the new stream may have set the visibility
// before the old one is dropped.
void AttentionDot::Bind(platform::rx::Disposable next) {
  binding.Dispose();
  binding = std::move(next);
}

void AttentionDot::ToggleVisibility(bool visible) {
  if (platform::GameObject* root = graphicsRoot.Get()) root->SetActive(visible);
}

// Reads the root's own flag, so a dot under an inactive parent can still count as shown.
bool AttentionDot::IsShown() const {
  const platform::GameObject* root = graphicsRoot.Get();
  return root != nullptr && root->activeSelf();
}

// Disabled, it keeps what it shows but stops following.
void AttentionDot::OnDisable() { binding.Dispose(); }

void AttentionDot::OnDestroy() { binding.Dispose(); }
