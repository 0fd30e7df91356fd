#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "SaveReaderChecks.h"
#include "platform/data/ContentLibrary.h"
#include "support/LogCapture.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Every seed of the fuzz targets and every input a fuzzer once crashed on
// goes through the readers again: none may crash, a refusal says why, and
// what was read writes a text that reads back to itself.
TEST(SaveReaderRegressions, EverySeedAndEveryFoundCrashReadsSafely) {
  platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data");
  const testing_support::LogCapture quiet;
  struct Reader {
    const char* target;
    std::function<bool(std::string_view)> check;
  };
  const Reader readers[] = {{"GameplayData", fuzzchecks::CheckGameplayDataText},
                            {"GameData", fuzzchecks::CheckGameDataText},
                            {"Config", fuzzchecks::CheckConfigText}};
  for (const Reader& reader : readers) {
    int inputs = 0;
    for (const char* folder : {"corpus", "regressions"}) {
      const std::filesystem::path path = std::filesystem::path(QUENBY_SOURCE_DIR) / "fuzz" / folder / reader.target;
      for (const auto& entry : std::filesystem::directory_iterator(path)) {
        ++inputs;
        EXPECT_TRUE(reader.check(ReadFile(entry.path()))) << entry.path();
      }
    }
    EXPECT_GT(inputs, 1) << reader.target << ": seeds and regressions are missing";
  }
}
