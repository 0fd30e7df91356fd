/*
 * Shows, fades and fills a bubble from three separate pieces of state: whether it is visible,
 * which icon it holds and whether the question mark is on. The emoji setters look up a sprite and
 * pass it to the sprite setters, which end in SetQuestionMarkMode to swap the two images.
 * Visibility goes through one tween, `fade`, killed before a change so two fades cannot fight over
 * the alpha. Icons can be set while the bubble is hidden.
 */
#include "agents/ThoughtBubbleController.h"

#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

namespace Tamberlin {

void ThoughtBubbleController::Describe(platform::Fields<ThoughtBubbleController>& f) {
  f.Add("bubbleRoot", &ThoughtBubbleController::bubbleRoot)
      .Add("bubbleCanvasGroup", &ThoughtBubbleController::bubbleCanvasGroup)
      .Add("thoughtIcon", &ThoughtBubbleController::thoughtIcon)
      .Add("thoughtIconInQuestionMarkMode", &ThoughtBubbleController::thoughtIconInQuestionMarkMode)
      .Add("questionMarkIcon", &ThoughtBubbleController::questionMarkIcon)
      .Add("emoteIcons", &ThoughtBubbleController::emoteIcons);
}

std::string_view ThoughtBubbleController::EmoteEmoji(EmoteType type) {
  switch (type) {
    case EmoteType::Happy:
      return "\xF0\x9F\x98\x8A";  // smiling face
    case EmoteType::Love:
      return "\xF0\x9F\x98\x8D";  // heart eyes
    case EmoteType::Angry:
      return "\xF0\x9F\x98\xA0";  // angry face
    case EmoteType::Poo:
      return "\xF0\x9F\x92\xA9";  // pile of poo
    case EmoteType::Count:
      break;
  }
  return {};
}

// Starts hidden, unless its owner set it up before it woke (a pen made
// inside a scene that is still waking).
void ThoughtBubbleController::Awake() {
  SetVisibilityImmediate(isVisible);
  SetQuestionMarkMode(questionMarkMode);
}

void ThoughtBubbleController::OnDestroy() { fade.Kill(); }

platform::GameObject& ThoughtBubbleController::BubbleObject() {
  if (platform::GameObject* root = bubbleRoot.Get()) return *root;
  return gameObject();
}

void ThoughtBubbleController::SetAlpha(float alpha) {
  if (platform::ui::CanvasGroup* group = bubbleCanvasGroup.Get()) group->SetAlpha(alpha);
}

float ThoughtBubbleController::Alpha() const {
  const platform::ui::CanvasGroup* group = bubbleCanvasGroup.Get();
  // Without a canvas group the bubble counts as opaque, and a fade only delays the switching off.
  return group != nullptr ? group->alpha() : 1.0f;
}

void ThoughtBubbleController::SetVisibilityImmediate(bool visible) {
  fade.Kill();
  isVisible = visible;
  BubbleObject().SetActive(visible);
  SetAlpha(visible ? 1.0f : 0.0f);
}

void ThoughtBubbleController::SetVisibility(bool visible) {
  if (isVisible == visible) return;
  // Set before the fade runs, so IsVisible is already false while the bubble still fades out.
  isVisible = visible;
  fade.Kill();
  platform::GameObject& bubble = BubbleObject();
  // Switched on before the check below: when the bubble is this very object, it was inactive until
  // now.
  if (visible) bubble.SetActive(true);
  // No fade where this component is inactive or disabled; the end state is applied at once.
  if (!gameObject().activeInHierarchy() || !enabled()) {
    if (!visible) bubble.SetActive(false);
    SetAlpha(visible ? 1.0f : 0.0f);
    return;
  }
  // Starts from the current alpha, so a hide reversed at 0.4 climbs from 0.4 to 1 without a jump,
  // still over the full FadeDuration.
  fade = platform::Tweens::To<float>([this] { return Alpha(); }, [this](float alpha) { SetAlpha(alpha); },
                                     visible ? 1.0f : 0.0f, FadeDuration)
             .SetEase(platform::Ease::Linear)
             .SetLink(*this);
  // The object stays active until the fade ends, or there would be nothing to see fading.
  if (!visible) fade.OnComplete([this] { BubbleObject().SetActive(false); });
}

void ThoughtBubbleController::SetIcon(platform::ui::SpritePtr icon) {
  // Copied first, since the next line moves `icon` away.
  currentIcon = icon;
  if (platform::ui::Image* image = thoughtIcon.Get()) image->SetSprite(std::move(icon));
  SetQuestionMarkMode(false);
}

void ThoughtBubbleController::SetIconWithQuestionMark(platform::ui::SpritePtr icon) {
  currentIcon = icon;
  if (platform::ui::Image* image = thoughtIconInQuestionMarkMode.Get()) image->SetSprite(std::move(icon));
  SetQuestionMarkMode(true);
}

namespace {
platform::ui::SpritePtr ThoughtBubbleEmojiSprite(std::string_view emoji) {
  platform::ui::UiSystem* ui = platform::ui::UiSystem::Current();
  if (ui == nullptr || emoji.empty()) return nullptr;
  return ui->icons().Emoji(emoji);
}
}  // namespace

void ThoughtBubbleController::SetIcon(std::string_view emoji) {
  currentEmoji.assign(emoji);
  SetIcon(ThoughtBubbleEmojiSprite(emoji));
}

void ThoughtBubbleController::SetIconWithQuestionMark(std::string_view emoji) {
  currentEmoji.assign(emoji);
  SetIconWithQuestionMark(ThoughtBubbleEmojiSprite(emoji));
}

void ThoughtBubbleController::SetEmoteIcon(EmoteType type) {
  const auto index = static_cast<size_t>(type);
  // Count is 4 and the array has 4 entries, so it is turned away here, as is a negative value,
  // which becomes huge as size_t.
  if (index >= emoteIcons.size()) return;
  const std::string& authored = emoteIcons[index];
  SetIcon(authored.empty() ? EmoteEmoji(type) : std::string_view(authored));
}

void ThoughtBubbleController::SetQuestionMarkMode(bool on) {
  questionMarkMode = on;
  if (platform::ui::Image* image = thoughtIcon.Get()) image->gameObject().SetActive(!on);
  if (platform::ui::Image* image = thoughtIconInQuestionMarkMode.Get()) image->gameObject().SetActive(on);
  if (platform::GameObject* mark = questionMarkIcon.Get()) mark->SetActive(on);
}

}  // namespace Tamberlin
