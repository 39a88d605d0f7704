// The potential search: its settings read once with their limits and defaults, the number
// lists of its AC and DC pages, and the device row update of the project database.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "iec/iec61850_entities.h"
#include "potential_fixture.h"
#include "potnumbering/physical_device_update.h"
#include "potnumbering/potential_listing.h"
#include "../potential_names.h"
#include "potnumbering/potential_search.h"
#include "potnumbering/potential_sign_record.h"
#include "../../frame/tests/user_settings_fixture.h"
#include "win32_user_windows.h"

using namespace modulelib;

namespace {

using namespace potnumbering;

class PotentialSearchSettingsTest : public UserSettingsFileTest {
 protected:
  void SetUp() override {
    UserSettingsFileTest::SetUp();
    window_ = PotentialSearchState();
    record_ = SearchPotentialSign();
    flags_ = PotentialSearchFlags();
    PotentialSearchState() = PotentialSearchWindow{};
  }
  void TearDown() override {
    PotentialSearchState() = window_;
    SearchPotentialSign() = record_;
    PotentialSearchFlags() = flags_;
  }
  PotentialSearchWindow window_;
  logical::PotentialDisplayRecord record_{};
  uint32_t flags_ = 0;
};

TEST_F(PotentialSearchSettingsTest, StoredValuesAreClampedAndMissingFlagsTakeTheirDefaults) {
  Ini("[PotencialSearch]\r\nPoint.X=-5\r\nPoint.Y=40\r\nSize.X=300\r\nMainGroup=9\r\nGroupA=250\r\n"
      "SubGroupB=12\r\nUnique=Vezerles\r\nBusWire-All=+\r\nAC-Number-All=-\r\n");
  logical::PotentialDisplayRecord& r = SearchPotentialSign();
  r.dcGroupId = 4;
  PotentialSearchFlags() = kShowAll;
  PotentialSearchSettingsRead();
  const PotentialSearchWindow& w = PotentialSearchState();
  EXPECT_EQ(w.x, kPositionUnset) << "a negative position is unset";
  EXPECT_EQ(w.y, 40);
  EXPECT_EQ(w.width, 300);
  EXPECT_EQ(w.height, kPositionUnset);
  EXPECT_EQ(r.mainGroup, 4);
  EXPECT_EQ(r.acGroupId, 100);
  EXPECT_EQ(r.dcGroupId, 4) << "a missing key keeps the value";
  EXPECT_EQ(r.dcSubGroupId, 12);
  EXPECT_STREQ(r.uniqueName, "Vezerles");
  EXPECT_EQ(PotentialSearchFlags(), kShowAll | kBusWireAll | kDcNumberAll);

  r.acGroupId = 7;
  Ini("[PotencialSearch]\r\nGroupA=3\r\n");
  PotentialSearchSettingsRead();
  EXPECT_EQ(r.acGroupId, 7) << "only the first opening reads the file";
  PotentialSearchSettingsWrite();
  const std::string written = IniText();
  EXPECT_NE(written.find("GroupA=7"), std::string::npos) << written;
  EXPECT_NE(written.find("AC-Number-All=-"), std::string::npos) << "the default disagrees with the bit";
  EXPECT_EQ(written.find("SubGroupB"), std::string::npos) << "an unchanged value is not written";
}

class SearchNumbersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    record_ = SearchPotentialSign();
    naming_ = PotentialNaming().subGroup;
    letters_ = PotentialNaming().alphabetic.NAME;
    page_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExA(0, "ComboBox", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 60, 100, page_,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(kNumberCombo)), nullptr, nullptr);
    CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 60, 10, page_,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(kNumberPreview)), nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(page_);
    SearchPotentialSign() = record_;
    PotentialNaming().subGroup = naming_;
    PotentialNaming().alphabetic.NAME = letters_;
  }
  std::string Entries() {
    std::string out;
    const int count = static_cast<int>(SendDlgItemMessageA(page_, kNumberCombo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[32] = "";
      SendDlgItemMessageA(page_, kNumberCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      out += std::string(text) + " ";
    }
    return out + "@" + std::to_string(SendDlgItemMessageA(page_, kNumberCombo, CB_GETCURSEL, 0, 0));
  }
  HWND page_ = nullptr;
  logical::PotentialDisplayRecord record_{};
  Potencial_SubGroup naming_;
  std::string letters_;
};

TEST_F(SearchNumbersTest, TheNumbersOfTheSubGroupFollowTheAnyEntry) {
  struct Case {
    int main, first, span, index;
    const char* entries;
    const char* preview;
  } const cases[] = {
      {2, 100, 4, 0, "* 100 101 102 103 104 @0", nullptr},
      {2, 100, 4, 3, "* 100 101 102 103 104 @3", nullptr},
      {1, 10, 2, 2, "* 1 2 3 @2", "L11"},
      {1, 10, 2, 0, "* 1 2 3 @0", "L10"},
      {1, 5, 0, 0, "1 @0", "L5"},        // a sub-group of one number and no index: no "*"
      {1, 5, 0, 1, "* 1 @1", "L5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    PotentialNaming().subGroup.IFIRST = c.first;
    PotentialNaming().subGroup.IDELTA = c.span;
    PotentialNaming().alphabetic.NAME = "L";
    logical::PotentialDisplayRecord& r = SearchPotentialSign();
    (c.main == 1 ? r.acNumberIndex : r.dcNumberIndex) = c.index;
    SearchNumberComboFill(page_, c.main);
    EXPECT_EQ(Entries(), c.entries);
    if (c.preview) {
      char preview[32] = "";
      GetDlgItemTextA(page_, kNumberPreview, preview, sizeof preview);
      EXPECT_STREQ(preview, c.preview);
    }
  }
}

class PhysicalDeviceUpdateTest : public PotentialDbTest {};

TEST_F(PhysicalDeviceUpdateTest, OnlyAnExistingRowIsUpdatedAndOnlyWhenAValueDiffers) {
  PhysicalDevice device;
  device.FIELDID = 3;
  device.APPARATID = 7;
  device.SetName("-K1");
  device.SetDescription("Motorvedo");
  device.FITTINGPLACEID = 2;
  device.FITTINGPANELID = 1;
  device.Insert();
  ASSERT_GT(device.ID, 0);
  const auto changes = [&] { return sqlite3_total_changes(Db()); };

  int before = changes();
  UpdatePhysicalDevice(nullptr, 3, 8, "-K9", 2, 1, "");
  EXPECT_EQ(changes(), before) << "a device without its row changes nothing";

  before = changes();
  UpdatePhysicalDevice(nullptr, 3, 7, "-K1", 2, 1, "Motorvedo");
  EXPECT_EQ(changes(), before) << "nothing differs";
  UpdatePhysicalDevice(nullptr, 3, 7, "-K1", 2, 4, "Motorvedo");
  EXPECT_EQ(changes(), before + 1) << "only the panel differs";
  UpdatePhysicalDevice(nullptr, 3, 7, "-K2", 5, 4, "Kontaktor");
  UpdatePhysicalDevice(nullptr, 3, 7, "-K2", 5, 4, "Kontaktor");
  EXPECT_EQ(changes(), before + 2) << "the same values twice: one update";
  EXPECT_EQ(Rows("SELECT NAME, DESCRIPTION, FITTINGPLACEID, FITTINGPANELID FROM PHDEVICE WHERE ID = " +
                 std::to_string(device.ID)),
            "-K2|Kontaktor|5|4\n");
}

}  // namespace
