/*
 * Builds a zone in code around one lazily made hub, with no scene file. The hub belongs to the
 * engine, so each method that replaces the engine also clears the pointer, and the next Hub() call
 * builds another from the same config object. Edits to the configuration therefore outlast a
 * reload, a kill or a new save.
 */
#include "support/SiteScene.h"

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/GameplayManager.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/Prefs.h"
#include "platform/services/Analytics.h"
#include "platform/services/NullAnalytics.h"

namespace testing_support {

SiteScene::SiteScene() {
  platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data");
  platform::Prefs::Install(std::make_unique<platform::Prefs>(data.path()));
  GameManager::SetEnableAds(false);
  std::string error;
  config = GameplayConfig::Load(error);
  EXPECT_NE(config, nullptr) << error;
}

SiteScene::~SiteScene() {
  engine.reset();
  platform::Prefs::Install(nullptr);
}

GameplayManager& SiteScene::Hub() {
  if (hub != nullptr) return *hub;
  platform::GameObject& object = Create("Hub");
  // Inactive until the configuration is set, so the hub does not wake without it.
  object.SetActive(false);
  hub = &object.AddComponent<GameplayManager>();
  hub->config = config;
  object.SetActive(true);
  return *hub;
}

void SiteScene::SetProgressEntry(int id, int requiredLevel, bool canUpdateProgress) {
  auto& entries = config->ProgressUnlockConfig.ProgressUnlockEntries;
  // Drops every earlier entry of this identifier, so the one added below is the only match.
  std::erase_if(entries, [id](const ProgressUnlockEntry& e) { return e.ID.Value.Value() == id; });
  entries.push_back({UniqueGuidRef{SmallGuid(id), {}}, ProgressUnlockInfo{requiredLevel, canUpdateProgress}});
}

platform::GameObject& SiteScene::Child(platform::Component& parent, const std::string& name,
                                       const platform::Vector3& localPosition) {
  platform::GameObject& child = Create(name, &parent.transform());
  child.transform().SetLocalPosition(localPosition);
  return child;
}

void SiteScene::Reload() {
  if (hub != nullptr) hub->SaveData();
  hub = nullptr;
  engine.reset();
  engine = std::make_unique<platform::Engine>();
}

void SiteScene::Kill() {
  // Asked of the store rather than taken from data.path(), because after StartOver the current
  // save is a subfolder such as save1.
  const std::string folder = platform::Prefs::Current().folder();
  // What the dying engine still saves goes where nothing reads it again.
  platform::Prefs::Install(std::make_unique<platform::Prefs>(data / "after-the-kill"));
  hub = nullptr;
  engine.reset();
  platform::Prefs::Install(std::make_unique<platform::Prefs>(folder));
  engine = std::make_unique<platform::Engine>();
}

void SiteScene::StartOver() {
  hub = nullptr;
  // The engine goes first, so whatever it saves while dying lands in the old save and the new
  // folder starts empty.
  engine.reset();
  platform::Prefs::Install(std::make_unique<platform::Prefs>(data / ("save" + std::to_string(++saves))));
  engine = std::make_unique<platform::Engine>();
}

platform::NullAnalytics& SiteScene::Analytics() const {
  return static_cast<platform::NullAnalytics&>(engine->GetModule<platform::Analytics>().Backend());
}

}  // namespace testing_support
