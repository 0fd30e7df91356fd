#pragma once

#include <string_view>

// Colours a message may ask for; a plain-text console shows none of them.
enum class VlColor { White, Red, Green, Blue, Yellow, Cyan, Magenta, Orange };

// The game's log. Silent unless switched on (VLDebug::SetEnabled, or build
// with QUENBY_DEBUG_LOG), so the shipped game prints nothing; when on, lines
// go to the engine log at info, warning and error level.
class VLDebug {
 public:
  // Rich-text markers for consoles that render them. The engine log is plain
  // text with its own level prefix, so lines are written without them.
  static constexpr std::string_view PrefixNormal = "<b>[Vellmor] </b>";
  static constexpr std::string_view Prefix = PrefixNormal;
  static constexpr std::string_view PrefixWarning = "<b><color=yellow>[Vellmor] </color></b>";
  static constexpr std::string_view PrefixError = "<b><color=red>[Vellmor] </color></b>";

  static void Log(std::string_view message);
  static void Log(std::string_view message, VlColor color);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);

  static void SetEnabled(bool value) { enabled = value; }
  static bool IsEnabled() { return enabled; }

 private:
#if defined(QUENBY_DEBUG_LOG)
  static inline bool enabled = true;
#else
  static inline bool enabled = false;
#endif
};
