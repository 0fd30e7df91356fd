#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the command line asked for.
struct LaunchOptions {
  bool headless = false;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  float speed = 1.0f;
  uint32_t seed = 12345u;
  std::string dataDir;
  std::string screenshot;     // PNG written from the last frame, when set
  std::string demo;           // a demo instead of the game: "zoo", "items" or "slice"; empty for none
  std::optional<int> zone;    // the zone to start in instead of the saved one
  int grantMoney = 0;         // developer option: money added to the save at start
  bool noAds = false;         // adverts off (--no-ads); they are on by default
  std::string remoteConfig;   // a JSON file of remote values, instead of the settings' source
  bool autoplay = false;      // the built-in bot plays (--autoplay)
  std::string economyReport;  // folder of an economy report run (implies --headless --autoplay); empty for none
  bool heapReport = false;    // print what the heap holds when the run ends
  std::string economyStart;   // with economyReport: the start save of one zone's run ("meadow"); empty for a new game
};

// Parses argv. Returns false when the program should exit at once with
// `exitCode` (after --help, or on a bad flag, with the message printed).
bool ParseCommandLine(int argc, char** argv, LaunchOptions& options, int& exitCode);
