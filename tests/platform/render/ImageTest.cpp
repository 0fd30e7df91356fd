/*
 * Checks that images stored bottom row first come out as PNG files with the top row first, and
 * that writing reports failure when there are no pixels or no such folder.
 */
#include <gtest/gtest.h>

#include <stb_image.h>
#include <cstdio>

#include "platform/render/Image.h"

TEST(Image, PngsAreWrittenTopRowFirst) {
  // Two rows: the bottom one red, the top one blue (rows are stored bottom first).
  platform::Image image;
  image.width = 2;
  image.height = 2;
  image.rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  EXPECT_FLOAT_EQ(image.At(1, 1).b, 1.0f);
  EXPECT_FLOAT_EQ(image.At(0, 0).r, 1.0f);
  EXPECT_FLOAT_EQ(image.At(5, 0).a, 0.0f) << "outside reads as clear";

  const std::string path = ::testing::TempDir() + "image_test.png";
  std::string error;
  ASSERT_TRUE(image.TryWritePng(path, error)) << error;
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  std::remove(path.c_str());
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  // Four channels were requested, so a row of two pixels takes 8 bytes: index 2 is the blue of the
  // first pixel and index 8 the red of the second row.
  EXPECT_EQ(pixels[2], 255) << "the file's first row is the top one: blue";
  EXPECT_EQ(pixels[0], 0);
  EXPECT_EQ(pixels[8], 255) << "then the bottom one: red";
  stbi_image_free(pixels);
}

TEST(Image, RefusesToWriteNothingOrNowhere) {
  platform::Image empty;
  std::string error;
  EXPECT_FALSE(empty.TryWritePng(::testing::TempDir() + "never.png", error));
  platform::Image image;
  image.width = image.height = 1;
  image.rgba = {1, 2, 3, 4};
  // Cleared so that the message checked below must come from the second failure.
  error.clear();
  EXPECT_FALSE(image.TryWritePng("/nonexistent-dir/x.png", error));
  EXPECT_FALSE(error.empty());
}
