#include "platform/data/ContentLibrary.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TempFolder.h"

using platform::ContentLibrary;

namespace {

// Files are read whole, byte for byte (NUL and CR included, beyond any buffer
// size); a file that cannot be read names its path and why.
TEST(ContentLibraryTest, ReadsWholeFilesAndNamesThoseItCannot) {
  testing_support::TempFolder folder;
  std::string large(300000, 'x');
  for (size_t i = 0; i < large.size(); i += 997) large[i] = static_cast<char>(i % 256);
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {{"empty.json", ""}, {"small.json", std::string("{\"a\":\r\n1}\0tail", 14)}, {"large.json", large}};
  for (const Case& c : cases) {
    folder.Write(c.name, c.text);
    std::string text = "left over";
    std::string error;
    ASSERT_TRUE(ContentLibrary::TryReadText(folder / c.name, text, error)) << c.name << ": " << error;
    EXPECT_EQ(text, c.text) << c.name;
    EXPECT_TRUE(error.empty()) << c.name;
  }

  std::string text;
  std::string error;
  EXPECT_FALSE(ContentLibrary::TryReadText(folder / "missing.json", text, error));
  EXPECT_EQ(error, folder / "missing.json" + ": cannot open: No such file or directory");
  folder.Write("sub/inner.json", "{}");
  error.clear();
  EXPECT_FALSE(ContentLibrary::TryReadText(folder / "sub", text, error)) << "a folder is no text";
  EXPECT_EQ(error, folder / "sub" + ": cannot read");
}

}  // namespace
