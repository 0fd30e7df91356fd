/*
 * Gives a test its own directory on disk and deletes it with everything in it at the end. Names
 * passed to the methods are taken relative to that directory.
 */
#include "support/TempFolder.h"

#include <stdlib.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace testing_support {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quenby-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so afterwards the pattern holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  folder = pattern;
}

TempFolder::~TempFolder() {
  // The overload with an error code does not throw on a failed removal, which a destructor must
  // not do.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void TempFolder::Write(const std::string& name, const std::string& text) const {
  const std::filesystem::path path = std::filesystem::path(folder) / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string TempFolder::Read(const std::string& name) const {
  // A file that cannot be opened reads as empty text; Exists tells it from an empty file.
  std::ifstream file(std::filesystem::path(folder) / name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> TempFolder::List(const std::string& subfolder) const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder) / subfolder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no defined order, so sorting keeps comparisons in tests stable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace testing_support
