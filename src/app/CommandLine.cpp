#include <CLI/CLI.hpp>

#include "app/LaunchOptions.h"

bool ParseCommandLine(int argc, char** argv, LaunchOptions& options, int& exitCode) {
  CLI::App app{"Quenby: a 3D idle zoo for portrait screens."};
  app.add_flag("--headless", options.headless, "Run without a window, at a fixed step of 1/60 s");
  app.add_option("--frames", options.frames, "Run N frames, then exit")->check(CLI::NonNegativeNumber);
  app.add_option("--seconds", options.seconds, "Run S seconds of game time, then exit")->check(CLI::NonNegativeNumber);
  app.add_option("--speed", options.speed, "Game speed multiplier (time scale)")->check(CLI::Range(0.0f, 100.0f));
  app.add_option("--seed", options.seed, "Seed of the random generator, for reproducible runs");
  app.add_option("--data-dir", options.dataDir, "Folder of the saved game and settings");
  app.add_option("--screenshot", options.screenshot, "Render the last frame to FILE.png (works without a display)")
      ->type_name("FILE.png")
      ->check([](const std::string& path) -> std::string {
        const bool png = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
        return png ? std::string() : std::string("the screenshot must be a .png file");
      });
  app.add_option("--demo", options.demo,
                 "Show a demo instead of the game: zoo (the default: a zoo corner and a keeper, WASD/arrows), items "
                 "(every container layout filled, with labels) or slice (the playable sandbox: grass field, chicken "
                 "run, trash bin and ground to unlock; saved apart from the game in DATA-DIR/sandbox)")
      ->expected(0, 1)
      ->default_str("zoo")
      ->check(CLI::IsMember({"zoo", "items", "slice"}));
  app.add_option("--zone", options.zone, "Start in zone N (0 savanna, 1 meadow, 2 coast) instead of the saved one")
      ->check(CLI::Range(0, 2));
  app.add_flag("--ads", options.ads,
               "Turn adverts on; none exist yet, so the first loading screen waits the full 10 s it allows them");
  app.add_option("--grant-money", options.grantMoney,
                 "Developer option: add N money to the saved game at start (to try unlocks before visitors pay)")
      ->check(CLI::Range(0, 1000000000))
      ->group("Developer options");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    exitCode = app.exit(e);
    return false;
  }
  return true;
}
