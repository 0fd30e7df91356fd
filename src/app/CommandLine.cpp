/*
 * Turns the command line into LaunchOptions, or into an exit status when the game should not
 * start. Each option is bound to a field of the caller's struct, and its check refuses bad text
 * with a message in plain words while CLI11 parses. Rules that span several options run only after
 * parsing, since they need to know which ones were given. The economy report comes last and
 * overrides or fills in other options.
 */
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string>

#include "app/EconomyStartSave.h"
#include "app/LaunchOptions.h"

namespace {

// Exit status of a command line the game cannot use, as shells expect.
constexpr int UsageError = 2;

// Without a precision, to_chars writes the fewest digits that read back as the same value, so
// 100.0 appears as "100" in a message. It adds no terminator, hence the string is built from the
// end pointer; 32 characters hold any double in this form.
std::string Shortest(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// CLI11's own number checks answer "abc" with a range quoting the type's
// limits; these say in words what was wrong.
CLI::Validator WholeNumber(int64_t min, int64_t max) {
  // An empty string from the check means the text is accepted; anything else is the error shown to
  // the user.
  return CLI::Validator(
      [min, max](std::string& text) -> std::string {
        int64_t value = 0;
        const char* end = text.data() + text.size();
        const auto [at, error] = std::from_chars(text.data(), end, value);
        // Requiring the parse to end at the last character refuses "12x", which from_chars would
        // read as 12. A number too big for 64 bits still consumes all its digits, so it passes
        // this line and gets the range message below.
        if (text.empty() || error == std::errc::invalid_argument || at != end) return "not a number: " + text;
        if (error == std::errc::result_out_of_range || value < min || value > max) {
          // The largest int64 stands for no upper limit, so --frames -1 answers "must be at least
          // 0: -1" rather than quoting a 19-digit bound.
          const std::string range = max == std::numeric_limits<int64_t>::max()
                                        ? "at least " + std::to_string(min)
                                        : "from " + std::to_string(min) + " to " + std::to_string(max);
          return "must be " + range + ": " + text;
        }
        return {};
      },
      "", "whole number");
}

CLI::Validator Number(double min, double max = std::numeric_limits<double>::infinity()) {
  return CLI::Validator(
      [min, max](std::string& text) -> std::string {
        char* end = nullptr;
        // strtod also accepts exponents, "inf" and "nan", so the lines below have to sort those
        // out.
        const double value = std::strtod(text.c_str(), &end);
        if (text.empty() || end != text.c_str() + text.size() || std::isnan(value)) return "not a number: " + text;
        // The separate infinity test matters when max is infinite: "inf", or "1e999" which
        // overflows to it, would otherwise satisfy value <= max.
        if (!(value >= min && value <= max) || std::isinf(value)) {
          if (std::isinf(max)) return "must be at least " + Shortest(min) + ": " + text;
          return "must be from " + Shortest(min) + " to " + Shortest(max) + ": " + text;
        }
        return {};
      },
      "", "number");
}

}  // namespace

// Returns true when the game should start and leaves exitCode alone; on false, exitCode is set and
// a message or the help has been printed. The options may be partly filled in after a failure, so
// they should not be used then.
bool ParseCommandLine(int argc, char** argv, LaunchOptions& options, int& exitCode) {
  CLI::App app{"Quenby: a 3D idle zoo for portrait screens."};
  app.add_flag("--headless", options.headless, "Run without a window, at a fixed step of 1/60 s");
  app.add_option("--frames", options.frames, "Run N frames, then exit")
      ->check(WholeNumber(0, std::numeric_limits<int64_t>::max()));
  app.add_option("--seconds", options.seconds, "Run S seconds of game time, then exit")->check(Number(0.0));
  app.add_option("--speed", options.speed, "Game speed multiplier (time scale)")->check(Number(0.0, 100.0));
  app.add_option("--seed", options.seed, "Seed of the random generator, for reproducible runs")
      ->check(WholeNumber(0, std::numeric_limits<uint32_t>::max()));
  app.add_option("--data-dir", options.dataDir, "Folder of the saved game and settings");
  app.add_option("--screenshot", options.screenshot, "Render the last frame to FILE.png (works without a display)")
      ->type_name("FILE.png")
      ->check([](const std::string& path) -> std::string {
        // The size test needs at least one character before the ending, so ".png" alone is
        // refused. The comparison is case-sensitive: "shot.PNG" fails too.
        const bool png = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
        return png ? std::string() : std::string("the screenshot must be a .png file");
      });
  // The value is optional: a bare --demo means zoo, while leaving the option out keeps
  // options.demo as the caller set it.
  app.add_option("--demo", options.demo,
                 "Show a demo instead of the game: zoo (the default: a zoo corner and a keeper, WASD/arrows), items "
                 "(every container layout filled, with labels) or slice (the playable sandbox: grass field, chicken "
                 "run, trash bin and ground to unlock; saved apart from the game in DATA-DIR/sandbox)")
      ->expected(0, 1)
      ->default_str("zoo")
      ->check(CLI::IsMember({"zoo", "items", "slice"}));
  app.add_option("--zone", options.zone, "Start in zone N (0 savanna, 1 meadow, 2 coast) instead of the saved one")
      ->check(WholeNumber(0, 2));
  app.add_flag("--no-ads", options.noAds, "Turn adverts off (the stand-in advert network shows none)");
  bool adsOn = false;  // adverts are on by default; kept so older command lines still run
  // The value is never read after parsing, which is how --no-ads wins in either order. The empty
  // group name hides the flag from --help.
  app.add_flag("--ads", adsOn, "Adverts on (the default); --no-ads wins")->group("");
  app.add_option("--remote-config", options.remoteConfig,
                 "Read remote configuration from FILE.json (a JSON object of key and value) instead of the source "
                 "in the data folder's services.json")
      ->type_name("FILE.json")
      ->check([](const std::string& path) -> std::string {
        return std::filesystem::is_regular_file(path) ? std::string() : "no such file: " + path;
      });
  app.add_flag("--autoplay", options.autoplay,
               "A built-in bot plays through the joystick (sweeps, feeds, cleans, buys); the same --seed plays the "
               "same game");
  app.add_option("--economy-report", options.economyReport,
                 "Play headless with the bot (an hour of game time unless --seconds says otherwise) and write a "
                 "report to DIR: the minute each level and zone was reached, money per minute, idle share, and "
                 "plots of money and level; adverts are off, and the game is saved in DIR/save unless --data-dir names "
                 "another folder")
      ->type_name("DIR");
  app.add_option("--economy-start", options.economyStart,
                 "With --economy-report: start from a save made at a zone's gate instead of a new game (meadow: "
                 "the meadow's gate just bought); the data folder must be empty")
      ->type_name("STAGE")
      ->check([](const std::string& stage) -> std::string {
        // The known stages are spelled out by hand in this message, so a stage added to
        // IsKnownStage has to be added here as well.
        return EconomyStartSave::IsKnownStage(stage) ? std::string() : "no such start: " + stage + " (known: meadow)";
      });
  app.add_flag("--heap-report", options.heapReport,
               "Print what the heap holds when the run ends: the game's own share and the libraries' (GL driver)");
  app.add_option("--grant-money", options.grantMoney,
                 "Developer option: add N money to the saved game at start (to try unlocks before visitors pay)")
      ->check(WholeNumber(0, 1000000000))
      ->group("Developer options");
  try {
    // CLI11 reports a request for help by throwing as well, so the handler below sees both help
    // and real errors.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help ends with success; every other reason is a usage error.
    exitCode = app.exit(e) == 0 ? 0 : UsageError;
    return false;
  }
  // A per-option check sees only its own text, so this dependency is tested here, once both values
  // are known.
  if (!options.economyStart.empty() && options.economyReport.empty()) {
    std::cerr << "--economy-start: only with --economy-report\n";
    exitCode = UsageError;
    return false;
  }
  if (!options.economyReport.empty()) {
    options.headless = true;
    options.autoplay = true;
    // A full-screen advert stops game time; the report measures game time.
    options.noAds = true;
    // An hour is filled in only when neither limit was given; with --frames 600 the run keeps just
    // that frame limit.
    if (!options.seconds && !options.frames) options.seconds = 3600.0;
    // A report to "out" saves in "out/save", which keeps the run away from the player's usual
    // saved game.
    if (options.dataDir.empty()) options.dataDir = options.economyReport + "/save";
  }
  return true;
}
