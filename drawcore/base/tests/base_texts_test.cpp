// The base's default texts and the slots of its text table, walked against the resource
// library that the build makes from the resource script: a default text says what the
// script says, and the string of every slot is there and fits with its terminating zero.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../base_text_table.h"
#include "platform_paths.h"
#include "win32_system.h"
#include "win32_user.h"

namespace {

class BaseTextTableTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    PlatformSetDriveRoot(TARVO_BUILD_ROOT);
    module_ = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
    ASSERT_NE(module_, nullptr) << GetLastError();
  }
  static void TearDownTestSuite() {
    if (module_) FreeLibrary(module_);
    PlatformSetDriveRoot(nullptr);
  }
  static HMODULE module_;
};
HMODULE BaseTextTableTest::module_ = nullptr;

TEST_F(BaseTextTableTest, EveryDefaultTextIsTheTextOfTheResourceScript) {
  std::set<int32_t> ids;
  for (const drawbase::DefaultText& d : drawbase::kDefaultTexts) {
    EXPECT_TRUE(ids.insert(d.id).second) << "id " << d.id << " twice in the table";
    char text[1024] = "";
    EXPECT_GT(LoadStringA(module_, static_cast<UINT>(d.id), text, sizeof text), 0) << d.id;
    EXPECT_EQ(std::string(text), std::string(d.text)) << d.id;
  }
}

TEST_F(BaseTextTableTest, EverySlotOfTheTextTableHoldsItsWholeString) {
  int32_t end = 0;
  for (const drawbase::TextSlot& slot : drawbase::kTextSlots) {
    // The slots follow each other without a gap inside the table.
    EXPECT_EQ(slot.offset, end) << slot.id;
    end = slot.offset + slot.size;
    char text[1024] = "";
    const int n = LoadStringA(module_, static_cast<UINT>(slot.id), text, sizeof text);
    EXPECT_GT(n, 0) << slot.id;
    EXPECT_LT(n, slot.size) << slot.id << ": " << text;
  }
  EXPECT_LE(end, BASE_TEXT_TABLE_SIZE);
}

}  // namespace
