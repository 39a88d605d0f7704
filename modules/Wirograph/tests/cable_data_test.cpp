// The cable model: the rows of a cable's core list, the spare count and its limits, the
// length typed, the sign letters and sequence number, the information panel's lines,
// and a cancelled dialog leaving the buffer as it was.
#include "cables/cable_data.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "cables/cable_info_panel.h"
#include "cables/cable_type_select.h"
#include "cp1250.h"
#include "stores/places.h"
#include "temp_drive.h"
#include "spin_buttons.h"
#include "win32_automation.h"
#include "wirograph_resources.h"

using namespace modulekit;

namespace {

using namespace circuit;

class CableDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    saved_ = std::make_unique<CableRecord>(Cables().record);
    std::memset(&Cables().record, 0, sizeof(CableRecord));
    CableWork() = CableWorkingSet{};
  }
  void TearDown() override {
    Cables().record = *saved_;
    CableWork() = CableWorkingSet{};
    CoreNewOrder().clear();
  }
  static CableRecord& R() { return Cables().record; }
  static int Beeps() {
    int n = 0;
    for (int at = AutomationLogFind(AUTOMATION_BEEP, "", 0); at >= 0; at = AutomationLogFind(AUTOMATION_BEEP, "", at + 1))
      ++n;
    return n;
  }
  std::unique_ptr<CableRecord> saved_;
};

TEST_F(CableDataTest, CoreRowsShowStatusSparesAndPosition) {
  R().coreCount = 6;
  R().spareCores = 2;
  R().core[0].inUse = 2;
  R().core[0].confirmed = 2;
  R().core[0].page = 3;
  R().core[0].column = 12;
  R().core[0].row = 20;
  std::strcpy(R().core[0].designation, "BK");
  R().core[1].inUse = 1;  // used, not confirmed
  char texts[4][64];
  CableCoreRowTexts(R(), 0, true, 10, texts);
  EXPECT_STREQ(texts[0], "1.");
  EXPECT_STREQ(texts[1], "BK");
  EXPECT_STREQ(texts[2], "P");
  EXPECT_EQ(std::string(texts[3]).substr(0, 3), " 13");  // page 3 shown after 10 pages
  CableCoreRowTexts(R(), 1, false, 0, texts);
  EXPECT_STREQ(texts[1], "f");
  EXPECT_STREQ(texts[2], "");  // not placed: no position
  for (int core : {4, 5}) {
    CableCoreRowTexts(R(), core, false, 0, texts);
    EXPECT_EQ(std::string(texts[1]), std::string("-") + "tartalék......"_cp.c_str()) << core;
  }
  CableCoreRowTexts(R(), 3, false, 0, texts);
  EXPECT_STREQ(texts[1], "");
  CableCoreRowTexts(R(), 6, false, 0, texts);  // beyond the cores
  EXPECT_STREQ(texts[0], "");
}

TEST_F(CableDataTest, SparesStayWithinTheCores) {
  R().coreCount = 6;
  R().spareCores = 5;
  const int before = Beeps();
  EXPECT_FALSE(CableSpareStep(R(), 1));
  EXPECT_EQ(R().spareCores, 5);
  EXPECT_EQ(Beeps(), before + 1);
  EXPECT_TRUE(CableSpareStep(R(), -1));
  EXPECT_EQ(R().spareCores, 4);
  R().coreCount = 0;
  R().spareCores = 0;
  EXPECT_FALSE(CableSpareStep(R(), 1));
  EXPECT_FALSE(CableSpareStep(R(), -1));
  EXPECT_EQ(R().spareCores, 0);

  R().spareCores = 4;
  R().coreCount = 3;  // a new type with three cores
  CableSparesAfterType(R());
  EXPECT_EQ(R().spareCores, 2);
  R().spareCores = 4;
  R().coreCount = 2;
  CableSparesAfterType(R());
  EXPECT_EQ(R().spareCores, 0);
}

TEST_F(CableDataTest, LengthsSignsAndSequenceNumbers) {
  double length = 1;
  EXPECT_FALSE(CableLengthParse("-5", &length));
  EXPECT_FALSE(CableLengthParse("100000.5", &length));
  EXPECT_FALSE(CableLengthParse("nan", &length));
  EXPECT_TRUE(CableLengthParse("  12.50 [m]", &length));
  EXPECT_DOUBLE_EQ(length, 12.5);
  EXPECT_EQ(CableSignLetter(0, 0), "-");
  EXPECT_EQ(CableSignLetter(1, 1), "A");
  EXPECT_EQ(CableSignLetter(1, -1), "a");
  EXPECT_EQ(CableSignLetter(27, 1), "AA");
  std::strcpy(R().fieldText, "W-01*");
  CableNumberIntoDesignation(R(), 7);
  EXPECT_EQ(std::string(R().fieldText, 8), "W-01*007");
  CableNumberIntoDesignation(R(), 1234);  // the thousands are dropped
  EXPECT_EQ(std::string(R().fieldText, 8), "W-01*234");
}

TEST_F(CableDataTest, ACancelledDialogLeavesTheBufferAsItWas) {
  R().coreCount = 4;
  R().spareCores = 1;
  R().zero78 = 2;
  std::strcpy(R().name, "NYM");
  const CableRecord before = R();
  // Without the resource library the dialog does not open: as cancelled.
  EXPECT_EQ(CableDataDialog(nullptr), 0);
  EXPECT_EQ(std::memcmp(&before, &R(), sizeof(CableRecord)), 0);
}

TEST_F(CableDataTest, WithoutTheCatalogueLibraryTheTypeStays) {
  TempDrive drive;  // an installation without the selection library
  R().coreCount = 7;
  std::strcpy(R().groupName, "NYM-J");
  const CableRecord before = R();
  EXPECT_EQ(CableTypeSelect(nullptr), 0);
  EXPECT_EQ(OpticalEndMaterialSelect(nullptr, 1, 1, nullptr, nullptr), 0);
  EXPECT_EQ(OpticalEndMaterialSelect(nullptr, 2, 0, nullptr, nullptr), 0);  // no such end
  EXPECT_EQ(std::memcmp(&before, &R(), sizeof(CableRecord)), 0);
  EXPECT_FALSE(CableWork().recordChanged);
}

TEST_F(CableDataTest, AnOpticalTypeFromTheCatalogueMakesTheCableOptical) {
  TempDrive drive;
  std::filesystem::create_directories(drive.Linux("TarvoWin32/Volmark"));
  std::filesystem::copy_file(FAKE_CABLE_PICKER_PATH, drive.Linux("TarvoWin32/Volmark/Catpicker.dll"));
  OpticalCableChosen() = false;
  CableWork().number = 1;  // the cable the data dialog shows
  ASSERT_EQ(CableTypeSelect(nullptr), 1);
  EXPECT_EQ(R().typeLevel1, 7);
  EXPECT_EQ(R().coreCount, 2);
  EXPECT_EQ(R().flags & 1, 1);
  EXPECT_TRUE(OpticalCableChosen());
  ASSERT_EQ(CableTypeSelect(nullptr), 1);  // the copper type
  EXPECT_EQ(R().typeLevel1, 3);
  EXPECT_EQ(R().flags & 1, 0);
  EXPECT_TRUE(OpticalCableChosen()) << "never cleared by a choice";
  OpticalCableChosen() = false;
}

TEST_F(CableDataTest, TheInformationPanelCountsPlacedAndMovedCores) {
  CableWork().number = 4;
  CableWork().displayBase = 100;
  R().coreCount = 3;
  R().length = 12;
  R().core[0].inUse = 2;
  R().core[2].inUse = 2;
  CoreNewOrder() = {0, 2, 1};
  EXPECT_EQ(CablePlacedCores(), 2);
  EXPECT_EQ(CableMovedCores(), 1);  // only core 3 of the placed ones moves
  std::vector<CableInfoLine> lines = CableInfoLines();
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0].value, "104.");
  EXPECT_EQ(lines[8].value, "12.00 m");
  EXPECT_EQ(lines[10].value, "Új berendezés"_cp.c_str());  // state 0: the library's text
  R().lengthSource = 1;
  R().measuredLength = 7.25;
  lines = CableInfoLines();
  EXPECT_EQ(lines[8].value, std::string("7.25 m [") + "mért"_cp.c_str() + "!]");
  CoreNewOrder() = {0, 1, 2};
  EXPECT_EQ(CableMovedCores(), 0);
}

// The panel's end lines show the two ends as the cable lists do: in place order, each
// with its place, whichever way round the cable was stored.
TEST_F(CableDataTest, TheInformationPanelShowsTheEndsInPlaceOrder) {
  PlaceStore& places = Places();
  const PlaceStore before = places;
  places.records.assign(3, PlaceRecord{});
  std::strcpy(places.records[0].name, "P1");
  std::strcpy(places.records[1].name, "P2");
  places.records[0].order = 1;
  places.records[1].order = 2;
  places.count = 2;
  const CableIndexEntry entry = Cables().index[3];
  Cables().index[3] = CableIndexEntry{25616, 2, 0, 1, 0, {}};  // stored from place 2 to place 1
  CableWork().number = 4;
  const std::vector<CableInfoLine> lines = CableInfoLines();
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_NE(lines[4].value.find("P1"), std::string::npos) << lines[4].value;
  EXPECT_NE(lines[5].value.find("P2"), std::string::npos) << lines[5].value;
  Cables().index[3] = entry;
  places = before;
}

// The dialog shows its cable through the cable data panel: the buffer as its caller
// loaded it, and for a number outside the cable file the empty panel with the edit
// controls disabled.
TEST_F(CableDataTest, TheDialogShowsItsCableThroughTheDataPanel) {
  TempDrive drive;
  WirographResources resources(drive);
  ASSERT_TRUE(resources.loaded());
  struct Shown {
    std::string designation, number, length;
    bool lengthEnabled = false, spareEnabled = false;
  };
  static Shown shown;
  AutomationAnswerDialog("KabelAdatBox", [](HWND dialog, const char*, void*) {
    char text[64] = "";
    AutomationGetText(dialog, 1805, text, sizeof text);
    shown.designation = text;
    AutomationGetText(dialog, 22032, text, sizeof text);
    shown.number = text;
    AutomationGetText(dialog, 1833, text, sizeof text);
    shown.length = text;
    shown.lengthEnabled = IsWindowEnabled(GetDlgItem(dialog, 1833));
    shown.spareEnabled = IsWindowEnabled(GetDlgItem(dialog, 1803));
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  for (int32_t number : {0, 1023}) {
    std::strcpy(R().fieldText, "W7");
    CableWork().number = number;
    shown = Shown{};
    EXPECT_EQ(CableDataDialog(resources.owner()), 0);
    EXPECT_EQ(shown.designation, "?") << number;
    EXPECT_EQ(shown.number, "-") << number;
    EXPECT_EQ(shown.length, "?") << number;
    EXPECT_FALSE(shown.lengthEnabled) << number;
    EXPECT_FALSE(shown.spareEnabled) << number;
  }
  CableWork().number = 3;
  CableWork().displayBase = 100;
  R().length = 12.5;
  shown = Shown{};
  EXPECT_EQ(CableDataDialog(resources.owner()), 0);
  EXPECT_EQ(shown.designation, "W7") << "the buffer, not a record read over it";
  EXPECT_EQ(shown.number, "103");
  EXPECT_EQ(shown.length, "   12.50 [m]");
  EXPECT_TRUE(shown.lengthEnabled);
  EXPECT_TRUE(shown.spareEnabled);
}

// The dialog's spin buttons are drawn by the dialog, and a pressed one repeats its step
// on the dialog's timer.
TEST_F(CableDataTest, TheDialogsSpinButtonsAreDrawnAndRepeat) {
  TempDrive drive;
  WirographResources resources(drive);
  ASSERT_TRUE(resources.loaded());
  static UINT interval;
  interval = 0;
  AutomationAnswerDialog("KabelAdatBox", [](HWND dialog, const char*, void*) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP picture = CreateCompatibleBitmap(screen, 20, 12);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, picture);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = 1803;
    item.hwndItem = GetDlgItem(dialog, 1803);
    item.hDC = dc;
    item.rcItem = {0, 0, 20, 12};
    item.itemAction = ODA_SELECT;
    item.itemState = ODS_SELECTED;
    SendMessageA(dialog, WM_DRAWITEM, 1803, reinterpret_cast<LPARAM>(&item));
    interval = AutomationTimerInterval(dialog, INCREMENT_BUTTON_TIMER);
    SelectObject(dc, old);
    DeleteObject(picture);
    DeleteDC(dc);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(CableDataDialog(resources.owner()), 0);
  EXPECT_GT(interval, 0u) << "the pressed spare button repeats";
}

}  // namespace
