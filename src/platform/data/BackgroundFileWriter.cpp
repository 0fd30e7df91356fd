/*
 * Hands texts from callers to one worker thread through a single pending slot guarded by the
 * mutex. Submit fills the slot and signals wake; Run empties it, writes, and signals idle once
 * nothing waits.
 */
#include "platform/data/BackgroundFileWriter.h"

#include <utility>

#include "platform/data/DurableFile.h"

namespace platform {

BackgroundFileWriter::BackgroundFileWriter(std::string filePath) : path(std::move(filePath)), worker([this] { Run(); }) {}

BackgroundFileWriter::~BackgroundFileWriter() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_one();
  worker.join();
}

void BackgroundFileWriter::Submit(std::string text) {
  {
    std::lock_guard lock(mutex);
    // If B and C arrive while A is being written, only C follows: three submitted, two written.
    pending = std::move(text);
    hasPending = true;
    ++submitted;
  }
  wake.notify_one();
}

void BackgroundFileWriter::WaitIdle() {
  std::unique_lock lock(mutex);
  idle.wait(lock, [this] { return !hasPending && !writing; });
}

std::string BackgroundFileWriter::TakeFailure() {
  std::lock_guard lock(mutex);
  return std::exchange(failure, {});
}

uint64_t BackgroundFileWriter::Submitted() const {
  std::lock_guard lock(mutex);
  return submitted;
}

uint64_t BackgroundFileWriter::Written() const {
  std::lock_guard lock(mutex);
  return written;
}

void BackgroundFileWriter::Run() {
  std::unique_lock lock(mutex);
  for (;;) {
    // Pending texts are written before stopping, so quitting loses nothing.
    wake.wait(lock, [this] { return hasPending || stopping; });
    if (!hasPending) break;
    std::string text = std::move(pending);
    hasPending = false;
    writing = true;
    // Unlocked during the disk write so Submit doesn't block on it; writing tells WaitIdle that
    // the taken text isn't finished yet.
    lock.unlock();
    std::string error;
    const bool ok = DurableFile::Write(path, text, error);
    lock.lock();
    writing = false;
    ++written;
    // A later success clears an earlier failure nobody took.
    failure = ok ? std::string() : std::move(error);
    if (!hasPending) idle.notify_all();
  }
  idle.notify_all();
}

}  // namespace platform
