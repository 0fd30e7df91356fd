#include "app/Application.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "app/AutoplayBot.h"
#include "app/DemoScene.h"
#include "app/EconomyRecorder.h"
#include "app/EconomyStartSave.h"
#include "app/EconomyReport.h"
#include "app/GameComponents.h"
#include "app/GameScenes.h"
#include "app/ItemsDemoScene.h"
#include "app/ServiceSettings.h"
#include "app/SoakChecker.h"
#include "core/AudioAssistant.h"
#include "core/GameManager.h"
#include "core/GameplayManager.h"
#include "core/SceneIndex.h"
#include "core/SoundBank.h"
#include "data/GameplayConfig.h"
#include "data/SoundConfig.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/HeapUsage.h"
#include "platform/core/Log.h"
#include "platform/core/RunLimit.h"
#include "platform/core/Time.h"
#include "platform/data/DurableFile.h"
#include "platform/data/Prefs.h"
#include "platform/input/Input.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/services/Analytics.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/FileAnalytics.h"
#include "platform/services/LocalNotifications.h"
#include "platform/ui/UiOverlay.h"

namespace {
std::atomic<bool> interrupted{false};
void OnSignal(int) { interrupted = true; }

// Longest frame the game simulates in one step; a stall beyond it slows time
// down instead of making everything jump.
constexpr float MaxFrameStep = 0.1f;
// Longest wait for an event while the window is hidden or minimised.
constexpr int HiddenFrameMilliseconds = 100;

std::unique_ptr<platform::GlRenderBackend> TryCreateGpu(bool offscreen, bool forScreenshot, std::string& error) {
  platform::WindowOptions windowOptions;
  windowOptions.offscreen = offscreen;
  windowOptions.hidden = offscreen;
  windowOptions.fitDisplay = !forScreenshot;
  auto window = platform::Window::TryCreate(windowOptions, error);
  if (!window) return nullptr;
  return platform::GlRenderBackend::TryCreate(std::move(window), {}, error);
}

// Window events feed the input; pointer positions become pixels of the
// portrait view, the screen the UI is laid out on.
void ConnectInput(platform::Window& window, platform::Input& input) {
  window.AddEventListener([&input](const SDL_Event& event) { input.HandleEvent(event); });
  input.SetWindowToScreen([&window](const platform::Vector2& point) {
    const platform::PixelRect view = window.ViewRect();
    const platform::WindowOptions& o = window.Options();
    return window.WindowToLogical(point) *
           platform::Vector2(float(view.width) / float(o.logicalWidth), float(view.height) / float(o.logicalHeight));
  });
}
// The window's focus and minimising reach the components as application
// focus and pause, as a phone reports them.
void ConnectLifecycle(platform::Window& window, platform::Engine& engine) {
  window.AddEventListener([&engine](const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) return;
    switch (event.window.event) {
      case SDL_WINDOWEVENT_FOCUS_LOST:
        engine.SendApplicationFocus(false);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        engine.SendApplicationFocus(true);
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        engine.SendApplicationPause(true);
        break;
      case SDL_WINDOWEVENT_RESTORED:
        engine.SendApplicationPause(false);
        break;
      default:
        break;
    }
  });
}
// The configuration the session will read, checked before anything is
// played or saved: a broken one stops the game with the file and field.
bool CheckConfiguration(bool sandbox, std::string& error) {
  if (!GameplayConfig::Load(error, "Gameplay.json")) return false;
  if (sandbox && !GameplayConfig::Load(error, "Sandbox.json")) return false;
  SoundConfig sound;
  return SoundConfig::TryLoad("Sound.json", SoundBank::HasClip, sound, error);
}

std::string ApplicationMegabytes(int64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}

// The game's share is what operator new holds; the rest of malloc's total is
// the libraries' (the software GL driver, SDL, FreeType).
void ReportHeap() {
  if (!platform::HeapUsage::IsCounting()) {
    // The sanitizer builds: their allocator holds the heap and malloc reports nothing.
    platform::Log::Info("heap: not counted by this build (its allocator is the sanitizer's)");
    return;
  }
  const int64_t all = platform::HeapUsage::MallocBytes();
  const int64_t game = platform::HeapUsage::LiveBytes();
  platform::Log::Info("heap: the game holds " + ApplicationMegabytes(game) + " (peak " +
                      ApplicationMegabytes(platform::HeapUsage::PeakBytes()) + "); the libraries " +
                      ApplicationMegabytes(std::max<int64_t>(all - game, 0)) + " (GL driver, SDL, fonts)");
}

}  // namespace

int Application::Run() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  RegisterGameComponents();

  platform::EngineOptions engineOptions;
  engineOptions.seed = options.seed;
  platform::Engine engine(engineOptions);
  platform::Time::SetTimeScale(options.speed);
  // The saved state of this install (--data-dir overrides the folder), and
  // the services that keep their records beside it.
  // The sandbox keeps its own save, so trying things there never touches the game's.
  const bool slice = options.demo == "slice";
  std::string dataFolder = options.dataDir.empty() ? platform::Prefs::DefaultFolder() : options.dataDir;
  if (slice) dataFolder += "/sandbox";
  if (std::string error; !CheckConfiguration(slice, error)) {
    platform::Log::Error("cannot start: " + error);
    return 1;
  }
  // A game that cannot save must not be played: every minute of it would be lost.
  if (std::string error; !platform::DurableFile::CheckWritableFolder(dataFolder, error)) {
    platform::Log::Error("cannot start: the data folder " + dataFolder + " cannot be written (" + error +
                         "); free it or name another with --data-dir");
    return 1;
  }
  platform::Prefs::Install(std::make_unique<platform::Prefs>(dataFolder));
  // Saves go to disk on a thread of their own: no frame waits for an fsync.
  platform::Prefs::Current().WriteInBackground(true);
  engine.GetModule<platform::LocalNotifications>().SetBackend(
      std::make_unique<platform::DesktopNotifications>(dataFolder));
  engine.GetModule<platform::Analytics>().SetBackend(std::make_unique<platform::FileAnalytics>(dataFolder));
  ServiceSettings services;
  if (std::string error; !ServiceSettings::TryLoad(dataFolder, services, error)) {
    platform::Log::Error("cannot start: " + error);
    return 1;
  }
  if (!options.remoteConfig.empty()) {
    services.remoteConfigFile = options.remoteConfig;
    services.remoteConfigUrl.clear();
  }
  services.Install(engine, !options.noAds);
  platform::Renderer& renderer = engine.GetModule<platform::Renderer>();

  if (!options.headless) {
    std::string error;
    auto gpu = TryCreateGpu(false, !options.screenshot.empty(), error);
    if (gpu) {
      renderer.SetBackend(std::move(gpu));
    } else {
      platform::Log::Warning("no window (" + error + "): running headless");
    }
  }
  platform::Window* window = renderer.window();
  if (window != nullptr) {
    ConnectInput(*window, engine.GetModule<platform::Input>());
    ConnectLifecycle(*window, engine);
    platform::ui::UiOverlay::Install();
    // SDL_mixer loads and the clips are made on the audio's own thread, so
    // the first frames never wait for the sound; it falls back to a silent
    // device when there is no sound card.
    engine.GetModule<platform::Audio>().OpenInBackground();
  }

  if (!options.economyStart.empty()) {
    if (std::string error; !EconomyStartSave::TryWrite(options.economyStart, error)) {
      platform::Log::Error("cannot start from " + options.economyStart + ": " + error);
      return 1;
    }
  }
  GameplayManager::GrantMoneyAtStart(options.grantMoney);
  if (slice) {
    // The session of the game around the sandbox scene, without the logo.
    RegisterGameScenes(engine.Scenes());
    GameManager::SetEnableAds(!options.noAds);
    GameManager::SetStartZoneOverride(0);
    GameManager::SetGameplaySceneOverride(SceneIndex::Sandbox);
    std::string error;
    if (!engine.Scenes().LoadSceneNow(static_cast<int>(SceneIndex::Splash), &error)) {
      platform::Log::Error("the splash scene did not load: " + error);
      return 1;
    }
  } else if (!options.demo.empty()) {
    const bool items = options.demo == "items";
    DemoScene::Register(engine.Scenes());
    ItemsDemoScene::Register(engine.Scenes());
    std::string error;
    if (!engine.Scenes().LoadSceneNow(items ? ItemsDemoScene::BuildIndex : DemoScene::BuildIndex, &error)) {
      platform::Log::Error("the demo scene did not load: " + error);
      return 1;
    }
    if (window != nullptr && !items) {
      if (AudioAssistant* audio = AudioAssistant::Instance()) audio->PlayRandomMusic();
    }
  } else {
    // The game: the logo, then the splash scene's session loads the zone.
    RegisterGameScenes(engine.Scenes());
    GameManager::SetEnableAds(!options.noAds);
    GameManager::SetStartZoneOverride(options.zone);
    std::string error;
    if (!engine.Scenes().LoadSceneNow(static_cast<int>(SceneIndex::Logo), &error)) {
      platform::Log::Error("the logo scene did not load: " + error);
      return 1;
    }
  }

  // The bot plays only the game itself, never a demo.
  std::unique_ptr<AutoplayBot> bot;
  std::unique_ptr<EconomyRecorder> recorder;
  std::unique_ptr<SoakChecker> soak;
  if (options.autoplay && options.demo.empty()) {
    bot = std::make_unique<AutoplayBot>(engine, options.seed);
    if (!options.economyReport.empty()) {
      recorder = std::make_unique<EconomyRecorder>(engine, *bot, options.seconds.value_or(0.0));
    }
    if (options.soak) soak = std::make_unique<SoakChecker>(engine);
  }

  // Headless runs and screenshots step at the fixed rate, so they repeat
  // exactly; a window follows the clock.
  const bool fixedStep = window == nullptr || !options.screenshot.empty();
  const bool pace = window != nullptr && window->IsOffscreen() && !fixedStep;
  platform::RunLimit limit(options.frames, options.seconds, options.speed, fixedStep ? engineOptions.fixedStep : 0.0f);
  uint64_t last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  bool reportedFirstZoneFrame = false;
  while (!limit.Reached() && !interrupted) {
    if (window != nullptr) {
      // Nobody sees a hidden or minimised window: wait for events instead of
      // drawing flat out, and let the game go on a few times a second.
      if (!window->IsOffscreen() && window->IsHidden()) window->WaitForEvents(HiddenFrameMilliseconds);
      window->PumpEvents();
      if (window->QuitRequested()) break;
    }
    float step = engineOptions.fixedStep;
    if (!fixedStep) {
      const uint64_t now = SDL_GetPerformanceCounter();
      step = std::clamp(static_cast<float>((now - last) / frequency), 0.0f, MaxFrameStep);
      last = now;
    }
    engine.Tick(step);
    limit.AddFrame(step);
    if (!reportedFirstZoneFrame && GameplayManager::Instance() != nullptr) {
      // The main thread's processor time: the logo's and the loading screen's
      // fixed waits do not count, and neither does the save thread.
      // Drawing the frames shown meanwhile is told apart: in a window on a
      // software GL driver it dwarfs the start-up itself.
      reportedFirstZoneFrame = true;
      timespec used{};
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
      const double totalMs = 1000.0 * static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e6;
      const double drawMs = 1000.0 * renderer.DrawSeconds();
      char text[160];
      if (renderer.FramesDrawn() > 0) {
        std::snprintf(text, sizeof text,
                      "first zone frame after %.0f ms of work on the main thread, and %.0f ms drawing %lld frames",
                      totalMs - drawMs, drawMs, static_cast<long long>(renderer.FramesDrawn()));
      } else {
        std::snprintf(text, sizeof text, "first zone frame after %.0f ms of work on the main thread", totalMs);
      }
      platform::Log::Info(text);
    }
    // Without a display there is no vsync to wait on; the game may also ask for a lower rate.
    const int targetRate = engine.GetModule<platform::Screen>().targetFrameRate();
    const double frameTime = pace ? engineOptions.fixedStep : 0.0;
    const double wanted = !fixedStep && targetRate > 0 ? std::max(frameTime, 1.0 / targetRate) : frameTime;
    if (wanted > 0.0) {
      const double spent = (SDL_GetPerformanceCounter() - last) / frequency;
      if (spent < wanted) SDL_Delay(static_cast<Uint32>((wanted - spent) * 1000.0));
    }
  }

  int exitCode = 0;
  if (bot) {
    // What the bot got done, for runs watched only through their log.
    std::string state = "no zone";
    if (GameplayManager* hub = GameplayManager::Instance()) {
      state = "zone " + std::to_string(hub->ZoneID()) + ", level " + std::to_string(hub->Data().UnlockProgressLevel) +
              ", " + std::to_string(hub->Data().Money()) + " money";
    }
    const double idle = bot->PlayedSeconds() > 0.0 ? bot->IdleSeconds() / bot->PlayedSeconds() : 0.0;
    platform::Log::Info("autoplay: " + std::to_string(bot->ChoresDone()) + " chores done, " +
                        std::to_string(bot->OffersBought()) + " offers bought, " +
                        std::to_string(bot->StaffHired()) + " staff hired, " +
                        std::to_string(bot->PopupUpgradesBought()) + " keeper upgrades, " +
                        std::to_string(bot->ThievesChased()) + " thieves chased, idle " +
                        std::to_string(static_cast<int>(idle * 100.0 + 0.5)) + " %; " + state);
  }
  if (recorder) {
    recorder->Finish();
    EconomyReport report;
    report.samples = recorder->Samples();
    report.milestones = recorder->Milestones();
    report.seed = options.seed;
    if (GameplayManager* hub = GameplayManager::Instance())
      report.lastLevel = hub->Config().ProgressUnlockConfig.LastProgressLevel();
    if (std::string error; report.TryWrite(options.economyReport, error)) {
      platform::Log::Info("economy report written to " + options.economyReport);
    } else {
      platform::Log::Error("no economy report: " + error);
      exitCode = 1;
    }
  }
  if (soak) {
    soak->CheckNow();
    soak->Finish();
    if (soak->Violations() > 0) exitCode = 1;
  }
  if (!options.screenshot.empty()) {
    std::string error;
    if (!renderer.DrawsPixels()) {
      // A headless run draws only its final frame, on the offscreen driver.
      auto gpu = TryCreateGpu(true, true, error);
      if (gpu) {
        renderer.SetBackend(std::move(gpu));
        platform::ui::UiOverlay::Install();
        renderer.RenderNow();
      }
    }
    if (renderer.DrawsPixels() && renderer.TrySaveScreenshot(options.screenshot, error)) {
      const platform::RenderStats& stats = renderer.Stats();
      platform::Log::Info("screenshot written to " + options.screenshot + " (" + std::to_string(stats.drawCalls) +
                          " draw calls, " + std::to_string(stats.triangles) + " triangles)");
    } else {
      platform::Log::Error("no screenshot: " + error);
      exitCode = 1;
    }
  }

  // After the screenshot, so a drawn run counts the GL driver too.
  if (options.heapReport) ReportHeap();
  engine.SendApplicationQuit();
  return exitCode;
}
