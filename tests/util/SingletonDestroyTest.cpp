/*
 * Exercises a singleton whose instance lives in the active scene and dies when that scene is
 * replaced, after which Instance creates another. It also shows that a newly added component takes
 * over the registration and that SetInstance can hand it back.
 */
#include "util/SingletonDestroy.h"

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "support/HeadlessEngine.h"

namespace singleton_test {
class Board : public SingletonDestroy<Board> {};
}  // namespace singleton_test

namespace {

using singleton_test::Board;

class SingletonDestroyTest : public testing_support::HeadlessEngine {
 protected:
  SingletonDestroyTest() {
    engine->Scenes().RegisterCode(1, "Empty", [](platform::Scene&) {});
  }
};

TEST_F(SingletonDestroyTest, ACreatedInstanceDiesWithItsScene) {
  ASSERT_TRUE(engine->Scenes().LoadSceneNow(1));
  // Held as a Ref because it compares equal to null once the object is destroyed, while a raw
  // pointer would dangle after the reload.
  platform::Ref<Board> first = Board::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().Name(), "(singleton) singleton_test.Board");
  EXPECT_EQ(first->gameObject().scene(), &engine->Scenes().ActiveScene());

  ASSERT_TRUE(engine->Scenes().LoadSceneNow(1));
  EXPECT_EQ(first, nullptr);
  Board* second = Board::Instance();
  ASSERT_NE(second, nullptr);
  // A count of one shows the first Board is really gone, not merely unregistered.
  EXPECT_EQ(platform::FindObjectsOfType<Board>().size(), 1u);
}

TEST_F(SingletonDestroyTest, TheNewestInstanceRegistersItself) {
  ASSERT_TRUE(engine->Scenes().LoadSceneNow(1));
  Board& older = Create("older").AddComponent<Board>();
  EXPECT_EQ(Board::Instance(), &older);
  Board& newer = Create("newer").AddComponent<Board>();
  EXPECT_EQ(Board::Instance(), &newer);
  Board::SetInstance(&older);
  EXPECT_EQ(Board::Instance(), &older);
}

}  // namespace
