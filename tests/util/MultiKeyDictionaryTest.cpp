/*
 * Checks a table looked up by two keys, built as a dictionary of inner dictionaries. The index
 * operator creates what it does not find, while ContainsKey does not, so only the latter suits a
 * mere question.
 */
#include "util/MultiKeyDictionary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MultiKeyDictionary, IndexerCreatesTheInnerDictionaryOnFirstUse) {
  MultiKeyDictionary<int, std::string, float> table;
  EXPECT_FALSE(table.ContainsKey(1));
  table[1]["speed"] = 1.5f;
  table[1]["range"] = 4.0f;
  table[2];  // reading the first key alone creates an empty inner dictionary
  // Count gives the first keys, not the stored values: key 1 holds two entries and key 2 none.
  EXPECT_EQ(table.Count(), 2u);
  EXPECT_TRUE(table.ContainsKey(2));
  EXPECT_FALSE(table.ContainsKey(2, "speed"));
  EXPECT_TRUE(table.ContainsKey(1, "speed"));
  EXPECT_FALSE(table.ContainsKey(1, "size"));
  EXPECT_FALSE(table.ContainsKey(3, "speed"));
  EXPECT_FALSE(table.ContainsKey(3));  // queries never create
}

TEST(MultiKeyDictionary, ReadsWritesAndRemovesByBothKeys) {
  MultiKeyDictionary<int, int, std::string> table;
  table[5][7] = "a";
  std::string value;
  EXPECT_TRUE(table.TryGetValue(5, 7, value));
  EXPECT_EQ(value, "a");
  EXPECT_FALSE(table.TryGetValue(5, 8, value));
  // Find gives a pointer to the stored value itself, so the write through it is seen by the next
  // read.
  ASSERT_NE(table.Find(5, 7), nullptr);
  *table.Find(5, 7) = "b";
  EXPECT_EQ(table[5][7], "b");

  EXPECT_FALSE(table.Remove(5, 8));
  EXPECT_TRUE(table.Remove(5, 7));
  EXPECT_FALSE(table.ContainsKey(5, 7));
  // Removing the last entry under a first key leaves its empty inner dictionary, which must be
  // removed separately.
  EXPECT_TRUE(table.ContainsKey(5));
  EXPECT_TRUE(table.Remove(5));
  EXPECT_EQ(table.Count(), 0u);
}

}  // namespace
