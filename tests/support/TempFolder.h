#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return folder; }
  std::string operator/(const std::string& name) const { return folder + "/" + name; }
  // Writes `text` to `name` below the folder, creating subfolders.
  void Write(const std::string& name, const std::string& text) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const { return std::filesystem::exists(folder + "/" + name); }
  // Names of the entries directly in the folder (or a subfolder), sorted.
  std::vector<std::string> List(const std::string& subfolder = {}) const;

 private:
  std::string folder;
};

}  // namespace testing_support
