/*
 * Runs a production machine as one routine that is started by container state changes and ends
 * when an input runs dry or the tray is full. Awake loads the records and decides whether the
 * machine can work at all; Initialize then prepares the containers and subscribes DoTransform to
 * them. Each round of MachineRoutine takes the inputs, waits for their flight and the
 * transformation, and puts a product on the tray. Variants change the input count, the flights and
 * the visuals through virtual hooks and leave the loop alone.
 */
#include "sites/TransformationSite.h"

#include <string>

#include "core/GameplayManager.h"
#include "data/ItemConfigGroup.h"
#include "items/Item.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"
#include "player/UnlockInteractRegion.h"
#include "sites/LockModel.h"

void TransformationSite::Describe(platform::Fields<TransformationSite>& f) {
  f.Base<Site>()
      .Add("inputItemTypes", &TransformationSite::inputItemTypes)
      .Add("outputItemType", &TransformationSite::outputItemType)
      .Add("inputItemContainers", &TransformationSite::inputItemContainers)
      .Add("outputItemContainer", &TransformationSite::outputItemContainer)
      .Add("fetchItemPoint", &TransformationSite::fetchItemPoint)
      .Add("inputTransformationPoint", &TransformationSite::inputTransformationPoint)
      .Add("outputTransformationPoint", &TransformationSite::outputTransformationPoint);
}

platform::Transform* TransformationSite::FetchItemPoint() const {
  if (platform::Transform* point = fetchItemPoint.Get()) return point;
  return &Transform();
}

// Loads the records ahead of Site::Awake because StayClosed has to judge them first. A machine
// that fails the test skips the base Awake altogether.
void TransformationSite::Awake() {
  if (Hub() != nullptr) InitializeConfigAndData();
  if (StayClosed()) return;
  Site::Awake();
}

void TransformationSite::InitializeConfigAndData() {
  // Awake loads early, so a later call through the base finds the work done and keeps the records
  // already held.
  if (recordsLoaded) return;
  recordsLoaded = true;
  GameplayManager* hub = Hub();
  auto loaded = hub->Data().LoadTransformationSiteStateData(identifier);
  config = loaded.config;
  stateData = loaded.state;
  outputItemConfig = hub->Config().Item.GetItem(outputItemType);
}

// Looks for the first thing that keeps the machine from working and reports just that one. On a
// fault it also puts the locked view in place by hand and hides the unlock region, so the machine
// cannot be bought.
bool TransformationSite::StayClosed() {
  std::string missing;
  if (Hub() == nullptr) return false;  // the base says there is no hub
  if (config == nullptr) {
    missing = "no configuration record for its identifier " + std::to_string(identifier.Value.Value());
  } else if (outputItemConfig == nullptr) {
    missing = "no item record for its product";
  } else if (!outputItemContainer || static_cast<int>(inputItemContainers.size()) < UsedInputCount() ||
             static_cast<int>(inputItemTypes.size()) < UsedInputCount()) {
    // A variant may take its input count from the container list itself; then the type list
    // decides: 3 containers with 2 types end up here.
    missing = "not all of its containers";
  }
  if (missing.empty()) return false;
  // Said once, and the machine stays locked: opening it would sell a machine that cannot work.
  closedForGood = true;
  platform::Log::Error("the machine '" + gameObject().Name() + "' has " + missing + "; it stays closed");
  if (platform::GameObject* root = unlockableRoot.Get()) root->SetActive(false);
  if (platform::GameObject* locked = lockedViewRoot.Get()) locked->SetActive(true);
  if (LockModel* lock = lockSign.Get()) lock->gameObject().SetActive(true);
  if (UnlockInteractRegion* region = unlockInteractRegion.Get()) region->ToggleVisibility(false);
  return true;
}

void TransformationSite::Initialize() {
  Site::Initialize();
  if (closedForGood) return;
  const int used = UsedInputCount();
  for (int i = 0; i < used; ++i) {
    ::ItemContainer* input = inputItemContainers[static_cast<size_t>(i)].Get();
    if (input == nullptr) continue;
    // Container and item type are paired by index, so the two authored lists must keep the same
    // order.
    input->Initialize(ContainerType::Sink, inputItemTypes[static_cast<size_t>(i)], config->InputCapacity);
    // The filter merely saves pointless starts. One filled input is not enough for a variant with
    // several, and CanContinue tests the full condition inside the routine.
    input->ObservableState()
        .Observe()
        .Where([](ItemContainer::ContainerState state) { return state != ItemContainer::ContainerState::Empty; })
        .Subscribe([this] { DoTransform(); })
        .AddTo(*this);
  }
  ::ItemContainer* output = outputItemContainer.Get();
  output->Initialize(ContainerType::Source, outputItemType, config->OutputCapacity);
  // A full tray ends the routine; taking a product off publishes a state other than Full and
  // starts it again.
  output->ObservableState()
      .Observe()
      .Where([](ItemContainer::ContainerState state) { return state != ItemContainer::ContainerState::Full; })
      .Subscribe([this] { DoTransform(); })
      .AddTo(*this);
}

void TransformationSite::DoTransform() {
  // A second routine would draw on the same inputs. A state published while one runs can be
  // dropped, since the loop tests the containers again before each product.
  if (closedForGood || IsTransformationRunning()) return;
  machineRoutine = StartRoutine(MachineRoutine());
}

// With two used inputs, 2 fish and 0 seaweed give false: the fullest input does not make up for an
// empty one.
bool TransformationSite::CanContinue() const {
  const ::ItemContainer* output = outputItemContainer.Get();
  if (output == nullptr || output->IsFull()) return false;
  for (int i = 0; i < UsedInputCount(); ++i) {
    const ::ItemContainer* input = inputItemContainers[static_cast<size_t>(i)].Get();
    if (input == nullptr || input->IsEmpty()) return false;
  }
  return true;
}

ItemMoveOption TransformationSite::InputFlight() const {
  return ItemMoveOption{.Duration = InputFlightDuration, .JumpHeight = ItemMoveOption::DefaultJumpHeight};
}

ItemMoveOption TransformationSite::OutputFlight() const {
  return ItemMoveOption{.Duration = OutputFlightDuration, .JumpHeight = ItemMoveOption::DefaultJumpHeight};
}

// With a transformation of 3 s the first product comes at about 3.4 s (0.4 flight + 3), the next
// intake at 4.0 s and the second product at 7.4 s.
platform::Routine TransformationSite::MachineRoutine() {
  OnMachineStarted();
  // The first product starts at once; the pause comes between products.
  bool first = true;
  while (CanContinue()) {
    if (!first) {
      co_await platform::Wait(ProductInterval);
      // Items may have been taken or the tray filled during the pause, so the earlier answer no
      // longer counts.
      if (!CanContinue()) break;
    }
    first = false;
    if (!TakeInputs()) break;
    // Lasts as long as the input flight, so the transformation starts when the items land.
    co_await platform::Wait(InputFlightDuration);
    OnTransformStarted();
    co_await platform::Wait(TransformationDuration());
    MakeOutput();
  }
  OnMachineStopped();
}

bool TransformationSite::TakeInputs() {
  platform::Transform* target = inputTransformationPoint.Get();
  if (target == nullptr) target = &Transform();
  bool taken = false;
  for (int i = 0; i < UsedInputCount(); ++i) {
    ::ItemContainer* input = inputItemContainers[static_cast<size_t>(i)].Get();
    Item* item = nullptr;
    if (input == nullptr || !input->RemoveItem(item)) break;
    taken = true;
    if (item == nullptr) continue;  // a counted-only unit
    // The flight may outlast the item, so the callback holds a reference it can test instead of a
    // bare pointer.
    const platform::Ref<Item> flying(item);
    item->MoveTo(*target, InputFlight(), [flying] {
      if (Item* landed = flying.Get()) landed->DestroyItem(false);
    });
  }
  return taken;
}

void TransformationSite::MakeOutput() {
  ::ItemContainer* output = outputItemContainer.Get();
  if (output == nullptr || outputItemConfig == nullptr) return;
  platform::GameObject* made = platform::Instantiate(outputItemConfig->ObjectPrefab, outputTransformationPoint.Get());
  Item* item = made != nullptr ? made->GetComponent<Item>() : nullptr;
  if (item == nullptr) {
    platform::Log::Error("the product template of '" + gameObject().Name() + "' has no item");
    // The instance exists even though it carries no item, so it has to be destroyed or it would
    // stay in the scene.
    if (made != nullptr) platform::Destroy(*made);
    return;
  }
  ++productCount;
  // The variant's hook runs before the tray receives the product, so a push-out animation starts
  // ahead of the flight.
  OnProductMade();
  output->AddItem(item, OutputFlight());
}
