#pragma once

#include "app/LaunchOptions.h"

// Runs the game's main loop for the options of the command line.
class Application {
 public:
  explicit Application(const LaunchOptions& options) : options(options) {}
  int Run();

 private:
  LaunchOptions options;
};
