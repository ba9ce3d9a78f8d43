#include "sim/builtin_database.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "datafile/data_file.h"
#include "radiodb/item_list.h"

namespace qpt {
namespace {

TEST(BuiltInDatabaseTest, HoldsTheIdentityItemsBesideTheWrittenOnes) {
  const SimDatabase db = BuiltInDatabase();
  ASSERT_NE(db.Find(43), nullptr);
  ASSERT_NE(db.Find(132), nullptr);
  EXPECT_GT(db.Items().size(), 20u);
  EXPECT_LE(db.LargestItem(), 4096u);
}

TEST(BuiltInDatabaseTest, DataFileSeedKeepsTheFileAndAddsTheIdentity) {
  ITEM_LIST items;
  items.StoreItem(2, std::vector<std::uint8_t>{1, 2, 3});
  items.StoreItem(43, std::vector<std::uint8_t>(6, 0x11));  // a file that has one: kept
  const std::string path = testing::TempDir() + "qpt_sim_seed_" + std::to_string(getpid()) + ".dat";
  ASSERT_EQ(WriteItemsFile(items, path), kDataFileDone);
  SimDatabase db;
  ASSERT_EQ(DatabaseFromFile(path, db), kDataFileDone);
  EXPECT_EQ(db.Find(2)->bytes, (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(db.Find(43)->bytes, std::vector<std::uint8_t>(6, 0x11));
  ASSERT_NE(db.Find(132), nullptr);  // the radio's own
  EXPECT_EQ(db.Items().front().number, 2);

  SimDatabase untouched;
  untouched.Store(9, {9});
  EXPECT_NE(DatabaseFromFile(testing::TempDir() + "qpt_no_such.dat", untouched), kDataFileDone);
  EXPECT_EQ(untouched.Items().size(), 1u);
}

}  // namespace
}  // namespace qpt
