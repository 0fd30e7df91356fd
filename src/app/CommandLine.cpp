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
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    exitCode = app.exit(e);
    return false;
  }
  return true;
}
