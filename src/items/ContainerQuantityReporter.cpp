/*
 * Writes a container's count and capacity into a label and picks the icon beside it. Awake or
 * Observe starts a wait for the container to be initialised, since its item kind is looked up only
 * then. After that the icon is set, the graphics are shown and each published state rewrites the
 * text. Container and widgets are held as references that may turn null, so they are tested at
 * each use.
 */
#include "items/ContainerQuantityReporter.h"

#include <charconv>
#include <string_view>

#include "data/ItemCatalog.h"
#include "platform/ui/UiSystem.h"

void ContainerQuantityReporter::Observe(ItemContainer& container, platform::GameObject& graphics,
                                        platform::ui::Text& label, platform::ui::Image& icon) {
  observedItemContainer = &container;
  graphicsRoot = &graphics;
  quantityLabel = &label;
  itemIconImage = &icon;
  // Runs the wait again with the new fields; an Awake that came earlier had no container to wait
  // for.
  WaitForContainer();
}

void ContainerQuantityReporter::Awake() { WaitForContainer(); }

void ContainerQuantityReporter::WaitForContainer() {
  // Ends the updates from an earlier container before the label is hidden.
  stateSubscription.Set({});
  if (platform::GameObject* graphics = graphicsRoot.Get()) graphics->SetActive(false);
  ItemContainer* container = observedItemContainer.Get();
  if (container == nullptr) return;
  // First lets a single initialised signal through, so the icon is chosen once per wait.
  containerInitializedStateSubscription.Set(container->ObservableInitializedState()
                                                .Observe()
                                                .First([](bool initialized) { return initialized; })
                                                .Subscribe([this] { OnContainerInitialized(); }));
}

void ContainerQuantityReporter::OnContainerInitialized() {
  ItemContainer* container = observedItemContainer.Get();
  if (container == nullptr) return;
  platform::ui::SpritePtr icon;
  const ItemConfig* config = ItemCatalog::Find(container->ItemType());
  platform::ui::UiSystem* ui = platform::ui::UiSystem::Current();
  // The icon of the item's kind comes first and needs a catalog entry, a name in it and a running
  // UI system.
  if (config != nullptr && !config->Icon.empty() && ui != nullptr) icon = ui->icons().Emoji(config->Icon);
  // Used when the kind gave no sprite. Without a UI system both lookups are skipped and the label
  // shows with no icon.
  if (icon == nullptr && !fallbackIcon.empty() && ui != nullptr) icon = ui->icons().Emoji(fallbackIcon);
  Initialize(std::move(icon));
  // The state replays, so the label is filled at once.
  stateSubscription.Set(container->ObservableState().Observe().Subscribe([this] {
    // The published state serves only as a signal; the numbers are read from the container itself.
    if (const ItemContainer* observed = observedItemContainer.Get())
      UpdateState(observed->Count(), observed->Capacity());
  }));
}

void ContainerQuantityReporter::Initialize(platform::ui::SpritePtr itemIcon) {
  if (platform::ui::Image* image = itemIconImage.Get()) {
    // A container of any kind has no icon of its own.
    image->gameObject().SetActive(itemIcon != nullptr);
    // Moved only after the null test above, which still needs the pointer.
    image->SetSprite(std::move(itemIcon));
  }
  if (platform::GameObject* graphics = graphicsRoot.Get()) graphics->SetActive(true);
}

void ContainerQuantityReporter::UpdateState(int count, int capacity) {
  platform::ui::Text* label = quantityLabel.Get();
  if (label == nullptr) return;
  // Written in place: a label redrawn every exchange allocates nothing.
  char text[24];
  // An int takes at most 11 characters, as in -2147483648, so two of them and the slash need 23 of
  // the 24.
  char* end = std::to_chars(text, text + 11, count).ptr;
  *end++ = '/';
  end = std::to_chars(end, text + sizeof text, capacity).ptr;
  // The buffer has no terminating zero, so the length must be passed along.
  label->SetText(std::string_view(text, static_cast<size_t>(end - text)));
}

void ContainerQuantityReporter::OnDestroy() {
  containerInitializedStateSubscription.Dispose();
  stateSubscription.Dispose();
}

void ContainerQuantityReporter::Describe(platform::Fields<ContainerQuantityReporter>& f) {
  f.Add("observedItemContainer", &ContainerQuantityReporter::observedItemContainer)
      .Add("graphicsRoot", &ContainerQuantityReporter::graphicsRoot)
      .Add("quantityLabel", &ContainerQuantityReporter::quantityLabel)
      .Add("itemIconImage", &ContainerQuantityReporter::itemIconImage)
      .Add("fallbackIcon", &ContainerQuantityReporter::fallbackIcon);
}
