/*
 * Turns names found in data into paths under one content folder, reads those files as text or
 * JSON, and keeps the prefabs it has loaded. Each path is built by Join, which refuses a name that
 * IsSafeName rejects and answers with an empty path, so callers test for empty before opening. The
 * root, the prefab cache and the set of names being loaded share one static Library. LoadPrefab
 * goes from the cache to the path, the JSON and ObjectTreeReader, and caches only what was read
 * without error.
 */
#include <fmt/format.h>

#include "platform/data/ContentLibrary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "platform/core/AppIdentity.h"
#include "platform/data/ObjectTreeReader.h"
#include "platform/data/Prefab.h"

namespace platform {
namespace {

struct Library {
  std::string root;
  // The transparent comparator lets a string_view be looked up without building a string.
  std::map<std::string, std::shared_ptr<const PrefabAsset>, std::less<>> prefabs;
  // Holds the names whose ReadPrefab call is still running.
  std::set<std::string, std::less<>> loading;
};

Library& State() {
  // The environment is consulted once, on the first use; a variable changed later has no effect,
  // while SetRoot does. A variable set to nothing counts as unset.
  static Library library = [] {
    Library l;
    const AppIdentity& identity = AppIdentity::Current();
    const char* fromEnvironment =
        identity.contentFolderVariable.empty() ? nullptr : std::getenv(identity.contentFolderVariable.c_str());
    l.root = fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : identity.contentFolder;
    return l;
  }();
  return library;
}

std::string Join(std::string_view folder, std::string_view name, std::string_view extension) {
  if (!ContentLibrary::IsSafeName(name)) return {};
  std::string path = ContentLibrary::Root() + "/" + std::string(folder) + "/" + std::string(name);
  // The length test comes first because the subtraction after it is unsigned and would wrap for a
  // short path.
  if (path.size() < extension.size() ||
      path.compare(path.size() - extension.size(), extension.size(), extension) != 0) {
    path += extension;
  }
  return path;
}

}  // namespace

const std::string& ContentLibrary::Root() { return State().root; }

void ContentLibrary::SetRoot(std::string folder) {
  State().root = std::move(folder);
  // The cache is keyed by name and not by path, so entries from the old folder would otherwise
  // answer for the new one.
  ForgetPrefabs();
}

bool ContentLibrary::IsSafeName(std::string_view name) {
  // A NUL would cut the path short when it is passed on as a C string.
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    return false;
  }
  size_t start = 0;
  // The bound is inclusive so that a trailing slash is seen: for "a/" the second round starts at
  // 2, the size, finds an empty part and refuses the name.
  while (start <= name.size()) {
    const size_t slash = name.find('/', start);
    const std::string_view part = name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::string ContentLibrary::ConfigPath(std::string_view name) { return Join("config", name, ".json"); }
std::string ContentLibrary::ScenePath(std::string_view sceneName) { return Join("scenes", sceneName, ".json"); }
std::string ContentLibrary::PrefabPath(std::string_view prefabName) {
  // Screens and popups have a folder of their own beside the world's prefabs.
  constexpr std::string_view UiPrefix = "ui/";
  // A bare "ui/" leaves an empty name, which Join refuses.
  if (prefabName.starts_with(UiPrefix)) return Join("ui", prefabName.substr(UiPrefix.size()), ".json");
  return Join("prefabs", prefabName, ".json");
}

bool ContentLibrary::TryReadText(const std::string& path, std::string& text, std::string& error) {
  // One sized read: the start-up reads a few hundred of these files, and a
  // stream copied through a string stream costs several times the reading.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = path + ": cannot open: " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  // Opening a folder read-only succeeds, so the file type is checked before the size is used.
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (ok) {
    text.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (ok && done < text.size()) {
      const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got == 0) break;  // it shrank meanwhile: what is there is the text
      ok = got > 0;
      if (ok) done += static_cast<size_t>(got);
    }
    text.resize(done);
  }
  ::close(fd);
  if (!ok) {
    error = path + ": cannot read";
    return false;
  }
  return true;
}

bool ContentLibrary::TryLoadJson(const std::string& path, Json& out, std::string& error) {
  std::string text;
  if (!TryReadText(path, text, error)) return false;
  std::string parseError;
  if (JsonFormat::TryParse(text, out, parseError)) return true;
  error = path + ": " + parseError;
  return false;
}

std::shared_ptr<const PrefabAsset> ContentLibrary::LoadPrefab(std::string_view name, std::string& error) {
  Library& library = State();
  if (auto it = library.prefabs.find(name); it != library.prefabs.end()) return it->second;
  const std::string path = PrefabPath(name);
  if (path.empty()) {
    error = fmt::format("'{}' is not a prefab name", name);
    return nullptr;
  }
  if (library.loading.contains(name)) {
    error = path + ": the prefab contains an instance of itself";
    return nullptr;
  }
  Json json;
  if (!TryLoadJson(path, json, error)) return nullptr;
  library.loading.insert(std::string(name));
  auto asset = std::make_shared<PrefabAsset>();
  asset->name = std::string(name);
  asset->file = path;
  const bool ok = ObjectTreeReader::ReadPrefab(json, *asset, error);
  // Erased by iterator, since erase takes no string_view here. This runs before the result is
  // tested, so a failed prefab can be tried again.
  library.loading.erase(library.loading.find(name));
  if (!ok) return nullptr;
  library.prefabs.emplace(std::string(name), asset);
  return asset;
}

void ContentLibrary::ForgetPrefabs() { State().prefabs.clear(); }

size_t ContentLibrary::ForgetUnusedPrefabs() {
  auto& prefabs = State().prefabs;
  size_t forgotten = 0;
  // A prefab naming another holds it, so one pass may free the next.
  for (bool again = true; again;) {
    again = false;
    for (auto it = prefabs.begin(); it != prefabs.end();) {
      // A count of 1 is the cache's own hold. If "house" holds "door", the first pass skips "door"
      // and frees "house", the second frees "door", the third frees nothing and ends the loop; the
      // result is 2.
      if (it->second.use_count() == 1) {
        it = prefabs.erase(it);
        ++forgotten;
        again = true;
      } else {
        ++it;
      }
    }
  }
  return forgotten;
}

}  // namespace platform
