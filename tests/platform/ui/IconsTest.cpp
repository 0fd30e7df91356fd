/*
 * Checks that emoji turn into cached sprites with several sizes, and that an icon made from one is
 * painted in colour inside its rectangle. Sprites start without pixels; the first call to Levels
 * draws them and later calls return the same data.
 */
#include "platform/ui/Icons.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/UiFixture.h"

using platform::ui::UiFactory;

using IconsTest = testing_support::UiFixture;

TEST_F(IconsTest, EmojiBecomeSpritesWithSmallerLevels) {
  const platform::ui::SpritePtr penguin = ui.icons().Emoji("🐧");
  ASSERT_NE(penguin, nullptr);
  EXPECT_TRUE(penguin->levels.empty()) << "no pixels until it is drawn or measured";
  const auto& levels = penguin->Levels();
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_GE(levels[0].pixelSize.y, 100.0f);
  EXPECT_EQ(levels[1].pixelSize.y, std::floor(levels[0].pixelSize.y / 2));
  // Addresses are compared, so LevelFor has to return an element of the stored levels and not a
  // copy.
  EXPECT_EQ(&penguin->LevelFor(30), &levels[2]);
  EXPECT_EQ(&penguin->LevelFor(90), &levels[0]);
  EXPECT_EQ(&penguin->Levels(), &levels) << "drawn once";
  EXPECT_EQ(ui.icons().Emoji("🐧"), penguin) << "made once";
  EXPECT_EQ(ui.icons().Emoji("⭐️"), ui.icons().Emoji("⭐")) << "the presentation selector is ignored";
  // Text that is no emoji gives a null sprite, which callers have to expect.
  EXPECT_EQ(ui.icons().Emoji("A"), nullptr) << "not an emoji";
}

TEST_F(IconsTest, IconIsDrawnInColourWhereItIsLaidOut) {
  platform::ui::Canvas& canvas = MakeCanvas();
  platform::ui::Image& icon = UiFactory::CreateIcon(canvas, "Money", "💰", 64);
  icon.rectTransform().Place({0, 1}, {20, -20}, {64, 64});  // 20..84 × 876..940
  Paint();
  int coloured = 0;
  int inside = 0;
  for (int y = 876; y < 940; ++y) {
    for (int x = 20; x < 84; ++x) {
      const auto c = ColorAt(x, y);
      if (c.a > 0.5f) ++inside;
      // Grey has equal red and blue, so a gap of more than 0.2 marks a pixel as coloured.
      if (c.a > 0.5f && std::abs(c.r - c.b) > 0.2f) ++coloured;
    }
  }
  EXPECT_GT(inside, 64 * 64 / 3);
  EXPECT_GT(coloured, 64 * 64 / 5) << "a coloured picture, not a grey shape";
  EXPECT_EQ(CountInk(0, 0, 540, 870, 0.05f), 0);
}
