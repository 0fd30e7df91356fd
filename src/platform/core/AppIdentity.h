#pragma once

#include <string>

namespace platform {

// Who the running program is: the engine names its window, its data folder,
// its log lines and desktop notifications after it, and reads the folders
// it is pointed to from environment variables of its naming. The program
// sets it once at start-up, before the engine starts; until then the
// neutral defaults below hold.
struct AppIdentity {
  std::string name = "Game";            // window title, notification sender
  std::string dataFolderName = "game";  // the saves' folder under $XDG_DATA_HOME
  std::string logPrefix = "game";       // first word of every log line
  std::string contentFolder = "data";   // the authored content, when no variable names another
  std::string contentFolderVariable;    // environment variable naming the content folder; none: not read
  std::string fontFolderVariable;       // environment variable naming an extra font folder; none: not read

  static const AppIdentity& Current();
  static void Set(AppIdentity identity);
};

}  // namespace platform
