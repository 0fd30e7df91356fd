#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Sprite.h"

namespace platform {
class GameObject;
template <class T>
class Fields;
namespace ui {
class CanvasGroup;
class Image;
}  // namespace ui
}  // namespace platform

namespace Tamberlin {

// The bubble over a visitor's head or over a pen: one icon, or an icon with a
// question mark ("where is it?"), fading in and out.
class ThoughtBubbleController : public platform::Component {
 public:
  enum class EmoteType : int32_t { Happy = 0, Love = 1, Angry = 2, Poo = 3, Count = 4 };
  static constexpr float FadeDuration = 1.0f;

  ThoughtBubbleController() { receivesUpdates = false; }

  void SetVisibilityImmediate(bool visible);
  // Fades; nothing when already in that state.
  void SetVisibility(bool visible);
  bool IsVisible() const { return isVisible; }

  void SetIcon(platform::ui::SpritePtr icon);
  void SetIconWithQuestionMark(platform::ui::SpritePtr icon);
  // The same from an emoji text (item, animal and checkout icons are emoji).
  void SetIcon(std::string_view emoji);
  void SetIconWithQuestionMark(std::string_view emoji);
  void SetEmoteIcon(EmoteType type);

  // The emoji shown for each emote.
  static std::string_view EmoteEmoji(EmoteType type);
  bool IsQuestionMarkMode() const { return questionMarkMode; }
  // What the bubble shows now: the sprite of the plain or question-mark icon.
  const platform::ui::SpritePtr& CurrentIcon() const { return currentIcon; }
  std::string_view CurrentEmoji() const { return currentEmoji; }

  static void Describe(platform::Fields<ThoughtBubbleController>& f);

  // Authored: the bubble's parts.
  platform::Ref<platform::GameObject> bubbleRoot;  // what is shown and hidden; this object when unset
  platform::Ref<platform::ui::CanvasGroup> bubbleCanvasGroup;
  platform::Ref<platform::ui::Image> thoughtIcon;
  platform::Ref<platform::ui::Image> thoughtIconInQuestionMarkMode;
  platform::Ref<platform::GameObject> questionMarkIcon;
  std::array<std::string, static_cast<size_t>(EmoteType::Count)> emoteIcons;  // emoji; defaults when empty

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetQuestionMarkMode(bool on);
  platform::GameObject& BubbleObject();
  void SetAlpha(float alpha);
  float Alpha() const;

  bool isVisible = false;
  bool questionMarkMode = false;
  platform::ui::SpritePtr currentIcon;
  std::string currentEmoji;
  platform::Tween fade;
};

}  // namespace Tamberlin
