#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

// Writes one file durably (DurableFile) on a thread of its own, so no frame
// waits for the disk. A text handed over while an earlier one waits replaces
// it: only the newest text matters. The file always holds a complete text, the
// old one or a new one, whenever the process dies.
class BackgroundFileWriter {
 public:
  explicit BackgroundFileWriter(std::string path);
  // Writes what is still waiting, then stops the thread.
  ~BackgroundFileWriter();
  BackgroundFileWriter(const BackgroundFileWriter&) = delete;
  BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

  void Submit(std::string text);
  // Blocks until every submitted text is on disk (or failed).
  void WaitIdle();
  // The reason the latest finished write failed, once; empty when it did not.
  std::string TakeFailure();
  // Texts handed over and writes done, for tests and benchmarks.
  uint64_t Submitted() const;
  uint64_t Written() const;

 private:
  void Run();

  const std::string path;
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::string pending;
  bool hasPending = false;
  bool writing = false;
  bool stopping = false;
  std::string failure;
  uint64_t submitted = 0;
  uint64_t written = 0;
  std::thread worker;  // last: starts once everything above exists
};

}  // namespace platform
