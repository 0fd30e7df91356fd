#pragma once

#include <string_view>

namespace platform {

// Engine log on stderr. Levels below the threshold are dropped; tests can
// capture lines through a sink.
class Log {
 public:
  enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };
  using Sink = void (*)(Level level, std::string_view message);

  static void Debug(std::string_view message) { Write(Level::Debug, message); }
  static void Info(std::string_view message) { Write(Level::Info, message); }
  static void Warning(std::string_view message) { Write(Level::Warning, message); }
  static void Error(std::string_view message) { Write(Level::Error, message); }
  static void Write(Level level, std::string_view message);

  static void SetThreshold(Level level) { threshold = level; }
  static Level Threshold() { return threshold; }
  // A sink receives every line regardless of threshold; nullptr restores stderr only.
  static void SetSink(Sink value) { sink = value; }

 private:
  static inline Level threshold = Level::Info;
  static inline Sink sink = nullptr;
};

}  // namespace platform
