// The key counter list: catalogue names counted in the order met, refused when full,
// and sorted with digit runs by their value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "../../plans/tests/error_log_capture.h"
#include "cablelists/key_counter_list.h"

namespace {

ManufacturerReference Named(const std::string& name) {
  ManufacturerReference r{};
  std::memcpy(r.Name, name.data(), std::min<size_t>(name.size(), sizeof r.Name));
  return r;
}

TEST(KeyCounterList, NamesAreCountedAndSortedNaturally) {
  cablelists::KeyCounterList list{};
  for (const char* name : {"A10", "A9", "A10"}) EXPECT_EQ(cablelists::KeyCounterListAdd(&list, Named(name), "Kabel"), 0);
  ASSERT_EQ(list.count, 2);
  EXPECT_STREQ(list.entry[0].key, "A10");
  EXPECT_EQ(list.entry[0].count, 2);
  list.entry[0].spare[0] = 0x5A;
  cablelists::KeyCounterListSort(&list);
  EXPECT_STREQ(list.entry[0].key, "A9");
  EXPECT_EQ(list.entry[0].count, 1);
  EXPECT_STREQ(list.entry[1].key, "A10");
  EXPECT_EQ(list.entry[1].count, 2);
  EXPECT_EQ(list.entry[1].spare[0], 0x5A);
  // An ordered list stays as it is, byte for byte.
  const cablelists::KeyCounterList sorted = list;
  cablelists::KeyCounterListSort(&list);
  EXPECT_EQ(std::memcmp(&list, &sorted, sizeof list), 0);
}

TEST(KeyCounterList, AFullListRefusesANewNameAndKeepsCountingItsOwn) {
  TempDrive drive;
  ErrorLogCapture log(drive);
  cablelists::KeyCounterList list{};
  for (int i = 0; i < 48; ++i) ASSERT_EQ(cablelists::KeyCounterListAdd(&list, Named("DB" + std::to_string(i)), "Kabel"), 0);
  const cablelists::KeyCounterList full = list;
  EXPECT_EQ(cablelists::KeyCounterListAdd(&list, Named("DB48"), "Kabel"), 1);
  EXPECT_EQ(std::memcmp(&list, &full, sizeof list), 0);
  const std::vector<std::string> lines = log.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[775]"), 1);
  EXPECT_NE(log.Text().find("Adatbázis jelleg: Kabel -Katalógus: [DB48]"), std::string::npos) << log.Text();
  EXPECT_EQ(cablelists::KeyCounterListAdd(&list, Named("DB7"), "Kabel"), 0);
  EXPECT_EQ(list.entry[7].count, 2);
  // A name of the whole 24 bytes has no zero and is still one key.
  cablelists::KeyCounterList wide{};
  const std::string name(24, 'K');
  EXPECT_EQ(cablelists::KeyCounterListAdd(&wide, Named(name), ""), 0);
  EXPECT_EQ(cablelists::KeyCounterListAdd(&wide, Named(name), ""), 0);
  EXPECT_EQ(wide.count, 1);
  EXPECT_EQ(wide.entry[0].count, 2);
}

}  // namespace
