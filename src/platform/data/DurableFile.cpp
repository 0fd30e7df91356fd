/*
 * Replaces a file as a whole through a temporary file, and prepares the folders such files go
 * into. Write runs write, fsync, close, rename and a flush of the folder in that order, and a
 * failure before the rename removes the temporary file and leaves the target as it was.
 * CheckWritableFolder builds on CreateFolders, UnusedName and Write, so the probe takes the same
 * route as a real save.
 */
#include "platform/data/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// Reads errno, so it must be called before close or unlink can overwrite it.
std::string Describe(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

bool SyncFolderOf(const std::string& path, std::string& error) {
  const size_t slash = path.rfind('/');
  // "save/a.json" gives "save", "a.json" gives "." and "/a.json" gives "/".
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = Describe("cannot open folder", folder);
    return false;
  }
  const bool ok = ::fsync(fd) == 0;
  if (!ok) error = Describe("cannot flush folder", folder);
  ::close(fd);
  return ok;
}

}  // namespace

bool DurableFile::Write(const std::string& path, std::string_view contents, std::string& error) {
  const std::string temporary = path + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = Describe("cannot create", temporary);
    return false;
  }
  size_t written = 0;
  // One write may take only part of the text, so the loop goes on from what was accepted.
  while (written < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = Describe("cannot write", temporary);
      ::close(fd);
      ::unlink(temporary.c_str());
      return false;
    }
    written += static_cast<size_t>(n);
  }
  // The contents must be on disk before the rename, or a crash could leave the new name on an
  // incomplete file.
  if (::fsync(fd) != 0) {
    error = Describe("cannot flush", temporary);
    ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    error = Describe("cannot close", temporary);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = Describe("cannot replace", path);
    ::unlink(temporary.c_str());
    return false;
  }
  // The new text is already in place here; false now means only that the rename may not be on disk
  // yet.
  return SyncFolderOf(path, error);
}

bool DurableFile::CreateFolders(const std::string& folder, std::string& error) {
  if (folder.empty()) return true;
  std::string partial;
  size_t start = 0;
  while (start <= folder.size()) {
    const size_t slash = folder.find('/', start);
    partial = slash == std::string::npos ? folder : folder.substr(0, slash);
    // Moved past the end after the last part, so that the loop stops.
    start = slash == std::string::npos ? folder.size() + 1 : slash + 1;
    // A leading or lone slash yields an empty part, with nothing to create.
    if (partial.empty()) continue;
    struct stat info {};
    if (::stat(partial.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) {
        errno = ENOTDIR;
        error = Describe("cannot use folder", partial);
        return false;
      }
      continue;
    }
    // EEXIST means that something else made the folder after the stat, which is as good.
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      error = Describe("cannot create folder", partial);
      return false;
    }
  }
  return true;
}

bool DurableFile::CheckWritableFolder(const std::string& folder, std::string& error) {
  if (!CreateFolders(folder, error)) return false;  // also refuses a file in the way
  // Permission bits alone do not say it (read-only mounts, root): write a file.
  const std::string probe = UnusedName(folder + "/.write-probe", "");
  std::string writeError;
  if (!Write(probe, "probe", writeError)) {
    error = writeError;
    return false;
  }
  ::unlink(probe.c_str());
  return true;
}

bool DurableFile::Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

std::string DurableFile::UnusedName(const std::string& stem, const std::string& extension) {
  std::string candidate = stem + extension;
  for (int n = 2; Exists(candidate); ++n) candidate = stem + "-" + std::to_string(n) + extension;
  return candidate;
}

}  // namespace platform
