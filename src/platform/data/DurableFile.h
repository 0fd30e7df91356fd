#pragma once

#include <string>
#include <string_view>

namespace platform {

// Whole-file writes that survive a crash at any moment: the text goes to a
// temporary file beside the target, which is flushed to disk and renamed over
// the target, then the folder is flushed so the rename itself is on disk.
// Readers see the old file or the new one, never a mix.
class DurableFile {
 public:
  static bool Write(const std::string& path, std::string_view contents, std::string& error);
  // Creates `folder` and its parents (mode 0700 for the ones it makes).
  static bool CreateFolders(const std::string& folder, std::string& error);
  // Creates `folder` if needed and proves a file can be written in it (a
  // probe file, removed again). False with the reason otherwise.
  static bool CheckWritableFolder(const std::string& folder, std::string& error);
  static bool Exists(const std::string& path);
  // A path that names no existing file: stem + extension, else stem + "-2" + extension, "-3"...
  static std::string UnusedName(const std::string& stem, const std::string& extension);
};

}  // namespace platform
