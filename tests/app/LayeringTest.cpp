/*
 * Checks the folder layering of the source tree by reading its text, without compiling anything.
 * One function turns the order line of a Markdown file into a list of folder names; another uses
 * each name's index in that list as its rank, scans the sources and collects every include that
 * breaks the order. The first test chains the two over the real tree. The second hands the scanner
 * a fixed order and a small made-up tree, so it does not depend on the Markdown file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* PlatformFolder = "platform";

struct Violation {
  // The path stands alone, without a line, when the whole folder is missing from the order.
  std::string where;  // file:line
  std::string message;
};

// The folder order written in the map of layers, lowest first: the line "Order: a → b → ...".
std::optional<std::vector<std::string>> ReadLayerOrder(const fs::path& layersFile) {
  std::ifstream in(layersFile);
  std::string line;
  while (std::getline(in, line)) {
    // Searching from position 0 makes this a prefix test, so an indented or bulleted order line is
    // passed over. The first match wins.
    if (line.rfind("Order:", 0) != 0) continue;
    std::vector<std::string> order;
    // Skips the six characters of "Order:". Words are split on whitespace, so the arrows need
    // spaces around them: "Order: low → high" gives {low, high}, but "low→high" would stay one
    // word.
    std::istringstream words(line.substr(6));
    std::string word;
    while (words >> word) {
      if (word != "→") order.push_back(word);
    }
    return order;
  }
  // Also reached when the file cannot be opened, as the first read then fails.
  return std::nullopt;
}

// Every quoted include below `src` that goes against the order: a game folder
// including a later one, the platform including any game folder, or a game
// folder missing from the order.
std::vector<Violation> FindLayerViolations(const fs::path& src, const std::vector<std::string>& order) {
  std::map<std::string, size_t> rank;
  for (size_t i = 0; i < order.size(); ++i) rank[order[i]] = i;
  std::vector<Violation> violations;
  // Captures the first path segment: "platform/core/Object.h" gives "platform". Angle brackets,
  // names without a slash and commented-out lines do not match.
  const std::regex include(R"(^\s*#\s*include\s*"([^"/]+)/[^"]*")");
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
  }
  // Directory iteration has no guaranteed order; sorting keeps reports stable and lets the second
  // test compare them by index.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::string relative = fs::relative(file, src).generic_string();
    const std::string folder = relative.substr(0, relative.find('/'));
    if (folder == relative) continue;  // a file directly in src/
    const bool isPlatform = folder == PlatformFolder;
    if (!isPlatform && !rank.contains(folder)) {
      violations.push_back({relative, "the folder '" + folder + "' has no place in the order of layers"});
      // Without a rank its includes cannot be judged, so each file of such a folder gives one
      // violation and is not read.
      continue;
    }
    std::ifstream in(file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      std::smatch match;
      if (!std::regex_search(line, match, include)) continue;
      const std::string target = match[1];
      const std::string where = relative + ":" + std::to_string(number);
      if (isPlatform) {
        if (target != PlatformFolder) {
          violations.push_back({where, "the platform includes the game folder '" + target + "': " + line});
        }
        continue;
      }
      // Testing for the target first also keeps rank[target] from inserting an unknown folder with
      // rank 0.
      if (target == PlatformFolder || target == folder || !rank.contains(target)) continue;
      // With {low, high} the ranks are 0 and 1: low including high is reported (1 > 0), high
      // including low is not.
      if (rank[target] > rank[folder]) {
        violations.push_back({where, "'" + folder + "' includes the higher layer '" + target + "': " + line});
      }
    }
  }
  return violations;
}

std::string Describe(const std::vector<Violation>& violations) {
  std::string text;
  for (const Violation& v : violations) text += "\n  " + v.where + ": " + v.message;
  return text;
}

TEST(LayeringTest, TheGameFoldersIncludeOnlyLowerLayersAndThePlatformNoGame) {
  const fs::path src = fs::path(QUENBY_SOURCE_DIR) / "src";
  const auto order = ReadLayerOrder(src / "LAYERS.md");
  ASSERT_TRUE(order.has_value()) << "src/LAYERS.md has no line 'Order: ...'";
  EXPECT_GE(order->size(), 12u) << "every game folder has its place";
  const std::vector<Violation> violations = FindLayerViolations(src, *order);
  EXPECT_TRUE(violations.empty()) << violations.size() << " include(s) against the layers:" << Describe(violations);
}

// The checker itself, on a small tree: each kind of fault is found, with its file and line.
TEST(LayeringTest, TheCheckerNamesEveryIncludeAgainstTheOrder) {
  testing_support::TempFolder tree;
  tree.Write("low/A.h", "#pragma once\n#include \"platform/core/Object.h\"\n");
  tree.Write("low/A.cpp", "#include \"low/A.h\"\n\n#include \"high/B.h\"\n");
  tree.Write("high/B.h", "#pragma once\n  #  include \"low/A.h\"\n#include <vector>\n");
  tree.Write("platform/P.cpp", "#include \"platform/P.h\"\n// #include is only a word here\n#include \"low/A.h\"\n");
  tree.Write("stray/S.cpp", "#include \"low/A.h\"\n");
  const std::vector<Violation> violations = FindLayerViolations(tree.path(), {"low", "high"});
  struct Expected {
    std::string where;
    std::string words;
  };
  const std::vector<Expected> expected = {
      {"low/A.cpp:3", "'low' includes the higher layer 'high'"},
      {"platform/P.cpp:3", "the platform includes the game folder 'low'"},
      {"stray/S.cpp", "'stray' has no place"},
  };
  // Stops here on a mismatch, since the loop indexes both lists together.
  ASSERT_EQ(violations.size(), expected.size()) << Describe(violations);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(violations[i].where, expected[i].where);
    EXPECT_NE(violations[i].message.find(expected[i].words), std::string::npos) << violations[i].message;
  }
}

}  // namespace
