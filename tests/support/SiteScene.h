#pragma once

#include <functional>
#include <memory>
#include <string>

#include "data/GameplayConfig.h"
#include "platform/core/GameObject.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

class GameplayManager;

namespace platform {
class NullAnalytics;
}

namespace testing_support {

// A zone built in code: the shipped configuration (editable before the hub
// is made), a hub on stored preferences in a fresh folder, the null services
// and adverts off. Sites are made inactive, authored, then woken, as a scene
// file would.
class SiteScene : public HeadlessEngine {
 protected:
  SiteScene();
  ~SiteScene() override;

  // The hub of `config`; made on first use.
  GameplayManager& Hub();
  // Gives `id` a progress-unlock entry. Before the hub is made.
  void SetProgressEntry(int id, int requiredLevel, bool canUpdateProgress);

  template <class S>
  S& MakeSite(const std::string& name, const std::function<void(S&)>& author = {}) {
    Hub();
    platform::GameObject& object = Create(name);
    object.SetActive(false);
    S& site = object.AddComponent<S>();
    if (author) author(site);
    object.SetActive(true);
    return site;
  }
  // A child object of `parent`, for roots, points and regions.
  platform::GameObject& Child(platform::Component& parent, const std::string& name,
                              const platform::Vector3& localPosition = platform::Vector3(0.0f));

  // Saves, then starts a new engine on the same stored preferences; the next
  // Hub() reads the saved game.
  void Reload();
  // Starts a new engine on the same stored preferences without saving first,
  // as when the game is killed; the next Hub() reads what was last saved.
  void Kill();
  // A new engine on a new, empty save: the next case of a table.
  void StartOver();

  platform::NullAnalytics& Analytics() const;

  std::shared_ptr<GameplayConfig> config;
  TempFolder data;
  LogCapture log;

 private:
  GameplayManager* hub = nullptr;
  int saves = 0;
};

}  // namespace testing_support
