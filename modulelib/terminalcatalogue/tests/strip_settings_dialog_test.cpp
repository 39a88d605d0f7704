// The strip settings dialog "WeidMullerSetupBox" over the field's terminal types of
// three makers and the strips of place +H01 (X1, X2, ...): the rail combo following the
// maker of the type chosen, the strips' options under their scope handed back on OK and
// not on cancel, the type kept between openings, the makers' rail choice records, and
// the dialog as the user sees it against its reviewed picture.
#include "../dialogs/strip_settings_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "../../../host/tests/golden_png.h"
#include "../../../segbase/tests/segbase_fixture.h"
#include "../model/catalogue_browser.h"
#include "cost_record_fixture.h"
#include "cp1250.h"
#include "platform_paths.h"
#include "pointfiles/field_settings.h"
#include "second_process.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "../dialogs/strip_assignments.h"
#include "terminalcatalogue/strip_check.h"
#include "terminalcatalogue/strip_editor.h"
#include "terminalcatalogue/strip_editor_settings.h"
#include "terminalcatalogue/terminal_data_state.h"
#include "win32_automation.h"
#include "win32_gdi_capture.h"
#include "win32_memory_faults.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kWeidmuller = 0, kPhoenix = 1, kOther = 2;  // terminal types of the field
std::function<void(HWND)> g_user;
using Act = std::function<void(HWND)>;
terminalcatalogue::AccessoryRef Ref(int16_t item) {
  terminalcatalogue::AccessoryRef ref{};
  ref.group = 1;
  ref.type = 2;
  ref.item = item;
  return ref;
}
int RunAct(HWND dialog, const char*, void* context) {
  (*static_cast<Act*>(context))(dialog);
  return AUTOMATION_DIALOG_DONE;
}

int Settings(HWND dialog, const char*, void*) {
  if (g_user) g_user(dialog);
  return AUTOMATION_DIALOG_DONE;
}

std::string Text(HWND dialog, int id) {
  char text[128] = {};
  AutomationGetText(dialog, id, text, sizeof text);
  return text;
}
std::string ComboItem(HWND dialog, int id, int item) {
  char text[64] = {};
  SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text));
  return cp1250::ToUtf8(text);
}
int Selected(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0)); }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

class StripSettingsDialogTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    terminalcatalogue::TerminalCatalogueBind(&host_, resources_, nullptr);
    AutomationAnswerDialog("WeidMullerSetupBox", Settings, nullptr);
    g_user = nullptr;
    std::filesystem::create_directories(drive_.Linux("Data/Minta.All"));
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Minta");
    terminalcatalogue::TerminalState().current = terminalcatalogue::TerminalStateDefaults();
    terminalcatalogue::StripTables() = terminalcatalogue::StripEditorTables{};
    std::strcpy(terminalcatalogue::StripTables().makers[1].database.Name, "Weidmuller");
    std::strcpy(terminalcatalogue::StripTables().makers[3].database.Name, "Phoenix_Contact");
    terminalcatalogue::AssignmentDialog() = terminalcatalogue::AssignmentDialogState{};
    terminalcatalogue::AssignmentsSavedForget();
    // The field's terminal types, in list order Phoenix, Weidmüller, other.
    TerminalTypesRecord& types = FieldRecords().terminalTypes;
    std::memset(&types, 0, sizeof types);
    const struct {
      int type, order;
      const char* maker;
      const char* article;
    } defined[] = {{kWeidmuller, 2, "Weidmuller", "1020000000"}, {kPhoenix, 1, "Phoenix_Contact", "3044076"},
                   {kOther, 3, "", ""}};
    for (const auto& d : defined) {
      types.typeNumber[d.type] = static_cast<uint8_t>(d.order);
      types.secondNumber[d.type] = 2;
      types.catalogueId1[d.type] = 4 + d.type;
      types.catalogueId2[d.type] = d.type == kOther ? -1 : 10 + d.type;
      std::strcpy(types.article[d.type], d.article);
      std::strcpy(types.manufacturer[d.type], d.maker);
    }
    // The editor's terminal type table: each type's maker and catalogue.
    terminalcatalogue::StripTables().catalogues[kWeidmuller].maker = 1;
    terminalcatalogue::StripTables().catalogues[kPhoenix].maker = 3;
    std::strcpy(terminalcatalogue::StripTables().catalogues[kWeidmuller].database.Name, "Weidmuller");
    std::strcpy(terminalcatalogue::StripTables().catalogues[kPhoenix].database.Name, "Phoenix_Contact");
    Places() = PlaceStore{};
    PlaceRecord place{};
    place.field = 1;
    std::strcpy(place.name, "+H01");
    for (int r = 0; r < terminalcatalogue::kStripsOfPlace; ++r) std::snprintf(place.stripName[r], 17, "X%i", r + 1);
    Places().records.assign(1, place);
    Places().count = 1;
    terminalcatalogue::StripEditorPlaceData().place = 1;
    CurrentFieldSettings() = FieldSettingsRecord{};
    CurrentFieldSettings().changed = 255;
    CurrentFieldSettings().tailSource = 2;
  }
  void TearDown() override {
    for (int m = 1; m < terminalcatalogue::kStripMakers; ++m)
      if (terminalcatalogue::StripTables().makers[m].stateUnit > 16) DataBaseUnitClose(terminalcatalogue::StripTables().makers[m].stateUnit);
    terminalcatalogue::StripTables() = terminalcatalogue::StripEditorTables{};
    Places() = PlaceStore{};
    terminalcatalogue::StripEditorPlaceData() = terminalcatalogue::StripEditorPlace{};
    terminalcatalogue::TerminalCatalogueBind(nullptr, nullptr);
    FreeLibrary(resources_);
    SegbaseTest::TearDown();
  }
  ApplDllVezMu host_{};
  HINSTANCE resources_ = nullptr;
};

TEST_F(StripSettingsDialogTest, TheRailComboFollowsTheMakerOfTheTypeChosen) {
  // Only the dialog's first opening since the library was loaded starts on the first type.
  if (!InAProgramOfItsOwn()) return;
  g_user = [](HWND dialog) {
    // Opened on the first type in list order, the Phoenix Contact type.
    EXPECT_EQ(ComboItem(dialog, 1111, 1), "NS 35");
    EXPECT_EQ(Selected(dialog, 1111), 1);
    EXPECT_FALSE(Enabled(dialog, 1111));
    EXPECT_EQ(Text(dialog, 1237), "Phoenix Contact");
    AutomationSelect(dialog, 1652, 2);  // the type of another maker
    EXPECT_EQ(ComboItem(dialog, 1111, 1), "-");
    EXPECT_FALSE(Enabled(dialog, 1111));
    EXPECT_EQ(Text(dialog, 1237), "Egyéb gyártó");
    AutomationSelect(dialog, 1652, 1);  // Weidmüller
    EXPECT_EQ(ComboItem(dialog, 1111, 1), "TS 35");
    EXPECT_TRUE(Enabled(dialog, 1111));
    EXPECT_EQ(Text(dialog, 1237), "Weidmüller");
    AutomationSelect(dialog, 1111, 0);
    EXPECT_EQ(terminalcatalogue::AssignmentDialog().railKind, 0);
    EXPECT_EQ(Text(dialog, 32102), "") << "the catalogue unit of the type is not open";
    AutomationClick(dialog, IDCANCEL);
  };
  terminalcatalogue::StripSettingsOpen(nullptr);
  EXPECT_EQ(terminalcatalogue::AssignmentDialog().chosenRailKind[1], 0) << "the rail kind shown is kept for the maker";
  // The next opening shows the type shown last.
  g_user = [](HWND dialog) {
    EXPECT_EQ(Text(dialog, 1237), "Weidmüller");
    AutomationClick(dialog, IDCANCEL);
  };
  terminalcatalogue::StripSettingsOpen(nullptr);
  EXPECT_EQ(terminalcatalogue::AssignmentDialog().currentType, kWeidmuller);
  EXPECT_EQ(terminalcatalogue::AssignmentWork(), nullptr) << "the working copy lives while the dialog runs";
}

TEST_F(StripSettingsDialogTest, TheStripsOptionsFollowTheirScopeAndOnlyOkHandsThemBack) {
  FieldSettingsRecord& stored = CurrentFieldSettings();
  stored.tailSource = 0;
  stored.tail[0][0] = 1;  // option A of strip X1
  const FieldSettingsRecord before = stored;
  // With scope 2 one strip is edited; cancel keeps the stored block.
  g_user = [](HWND dialog) {
    EXPECT_FALSE(Enabled(dialog, 1651)) << "one set of options for every strip";
    AutomationClick(dialog, 32123);
    EXPECT_TRUE(Enabled(dialog, 1651));
    EXPECT_EQ(ComboItem(dialog, 1651, 2).rfind(" 2.:  X2", 0), 0u) << ComboItem(dialog, 1651, 2);
    AutomationSelect(dialog, 1651, 6);
    EXPECT_EQ(Text(dialog, 32111), "A: potenciálcsoportok");
    EXPECT_EQ(IsDlgButtonChecked(dialog, 32111), BST_CHECKED) << "all strips took the flags of the one shown";
    AutomationClick(dialog, 32113);
    EXPECT_TRUE(Enabled(dialog, IDOK));
    AutomationClick(dialog, IDCANCEL);
  };
  terminalcatalogue::StripSettingsOpen(nullptr);
  EXPECT_EQ(std::memcmp(&stored, &before, sizeof stored), 0);
  g_user = [](HWND dialog) {
    AutomationClick(dialog, 32123);
    AutomationSelect(dialog, 1651, 6);
    AutomationClick(dialog, 32113);
    AutomationClick(dialog, IDOK);
  };
  terminalcatalogue::StripSettingsOpen(nullptr);
  EXPECT_EQ(stored.changed, 2);
  EXPECT_EQ(stored.tailSource, 2);
  EXPECT_EQ(stored.tailValue, 5) << "strip 6 shown last";
  EXPECT_EQ(stored.tail[2][5], 1);
  EXPECT_EQ(stored.tail[2][4], 0) << "only the strip chosen";
  EXPECT_EQ(stored.tail[0][5], 1);
  // Back to one scope for all: OK gives every strip the options of the one shown last.
  g_user = [](HWND dialog) {
    AutomationClick(dialog, 32122);
    EXPECT_FALSE(Enabled(dialog, 1651));
    EXPECT_EQ(Selected(dialog, 1651), 0);
    EXPECT_EQ(ComboItem(dialog, 1651, 0), "Minden léc.........");
    AutomationClick(dialog, IDOK);
  };
  terminalcatalogue::StripSettingsOpen(nullptr);
  EXPECT_EQ(stored.tailSource, 1);
  EXPECT_EQ(stored.tailValue, terminalcatalogue::kAllStrips);
  for (int s = 0; s < terminalcatalogue::kStripsOfPlace; ++s) EXPECT_EQ(stored.tail[0][s], 1) << s;
}

TEST_F(StripSettingsDialogTest, TheMakersRailChoicesAreWrittenWhereTheyChangedAndReadBack) {
  terminalcatalogue::StripTables().railChoice[2] = terminalcatalogue::RailChoiceRecord{1, 11, 12, 1};  // WAGO, no file yet
  terminalcatalogue::StripTables().railChoice[1] = terminalcatalogue::RailChoiceRecord{0, 3, 4, 0};    // unchanged
  terminalcatalogue::StripTables().railChoice[4] = terminalcatalogue::RailChoiceRecord{1, 5, 6, 1};    // beyond the makers with rail records
  EXPECT_EQ(terminalcatalogue::RailChoiceRecordsWrite(), 0);
  EXPECT_TRUE(std::filesystem::exists(Linux("Minta.All/WAGO-Terminal.Term")));
  EXPECT_FALSE(std::filesystem::exists(Linux("Minta.All/Weidmuller-Terminal.Term")));
  EXPECT_FALSE(std::filesystem::exists(Linux("Minta.All/Next-Terminal.Term"))) << "only makers 1-3 keep rail choices";
  EXPECT_EQ(terminalcatalogue::StripTables().railChoice[2].changed, 0);
  terminalcatalogue::StripTables().railChoice[2] = terminalcatalogue::RailChoiceRecord{};
  EXPECT_EQ(terminalcatalogue::RailChoiceRecordsRead(), 1);
  EXPECT_EQ(terminalcatalogue::StripTables().railChoice[2].rail35, 12);
  EXPECT_EQ(terminalcatalogue::StripTables().railChoice[2].kind, 1);
  // A file that cannot be read any more reports the failure.
  DataBaseUnitClose(terminalcatalogue::StripTables().makers[2].stateUnit);
  AutomationAnswerMessageBox("", IDOK);
  EXPECT_EQ(terminalcatalogue::RailChoiceRecordsRead(), 0);
  terminalcatalogue::StripTables().makers[2].stateUnit = -1;
}

// A maker file that cannot be made keeps its record changed and names itself; the
// makers after it are still written.
TEST_F(StripSettingsDialogTest, ARailChoiceThatCannotBeWrittenStaysChangedAndNamesItsFile) {
  std::filesystem::create_directories(Linux("Minta.All/Weidmuller-Terminal.Term"));  // a folder in its place
  terminalcatalogue::StripTables().railChoice[1] = terminalcatalogue::RailChoiceRecord{1, 3, 4, 1};
  terminalcatalogue::StripTables().railChoice[2] = terminalcatalogue::RailChoiceRecord{1, 11, 12, 1};
  std::string failed;
  EXPECT_EQ(terminalcatalogue::RailChoiceRecordsWrite(&failed), 1);
  EXPECT_EQ(failed, terminalcatalogue::ManufacturerFileName(1));
  EXPECT_EQ(terminalcatalogue::StripTables().railChoice[1].changed, 1) << "tried again at the next close";
  EXPECT_EQ(terminalcatalogue::StripTables().railChoice[2].changed, 0);
  EXPECT_TRUE(std::filesystem::exists(Linux("Minta.All/WAGO-Terminal.Term")));
  terminalcatalogue::StripTables().makers[2].stateUnit = -1;
}

// A new start of the module over the makers' state files a former run left: the editor
// opens them, the settings dialog shows and keeps what they hold, and the module's end
// closes them.
TEST_F(StripSettingsDialogTest, TheEditorStartsFromTheMakersStateFilesOnDiskAndTheModulesEndClosesThem) {
  {
    const int unit = terminalcatalogue::TerminalDataStateOpen("Weidmuller", 1);
    ASSERT_GT(unit, 16);
    ASSERT_EQ(terminalcatalogue::RailChoiceWrite(unit, terminalcatalogue::RailChoiceRecord{0, 11, 12, 0}), 0);  // TS 32
    terminalcatalogue::TerminalAccessoryRecord stored{};
    stored.singles[terminalcatalogue::kEndPlateSingle] = Ref(3);
    terminalcatalogue::AccessoryRecordWrite(unit, 10 + kWeidmuller, 3, &stored, sizeof stored);
    for (int16_t rail : {11, 12}) {  // the rails' own records
      terminalcatalogue::RailAccessoryRecord record{};
      record.rail = Ref(1);
      record.rail.type = rail;
      terminalcatalogue::AccessoryRecordWrite(unit, rail, 2, &record, sizeof record);
    }
    DataBaseUnitClose(unit);
  }
  terminalcatalogue::StripTables() = terminalcatalogue::StripEditorTables{};
  terminalcatalogue::AssignmentDialog() = terminalcatalogue::AssignmentDialogState{};
  terminalcatalogue::AssignmentsSavedForget();
  AutomationAnswerMessageBox("", IDOK);
  g_user = [](HWND dialog) {
    AutomationSelect(dialog, 1652, 1);  // Weidmüller
    EXPECT_EQ(terminalcatalogue::AssignmentSaved().types[kWeidmuller].singles[terminalcatalogue::kEndPlateSingle].item, 3);
    // A separator picked for the type, as the browser hands it over, and the rail.
    terminalcatalogue::AssignmentWork()->types[kWeidmuller].singles[terminalcatalogue::kSeparatorSingle] = Ref(5);
    AutomationSelect(dialog, 1111, 1);
    EXPECT_TRUE(Enabled(dialog, IDOK));
    AutomationClick(dialog, IDOK);
  };
  Act editor = [](HWND dialog) {
    const terminalcatalogue::StripEditorTables& tables = terminalcatalogue::StripTables();
    EXPECT_GT(tables.makers[1].stateUnit, 16) << "opened as the editor starts";
    EXPECT_EQ(tables.catalogues[kWeidmuller].stateUnit, tables.makers[1].stateUnit);
    EXPECT_EQ(tables.makers[3].stateUnit, -1) << "a maker without a file gets none made";
    EXPECT_EQ(tables.railChoice[1].rail35, 12);
    EXPECT_EQ(tables.railChoice[1].kind, 0);
    EXPECT_EQ(tables.railChoice[3].kind, 1) << "a maker without a record starts on its second rail";
    EXPECT_EQ(terminalcatalogue::CatalogueBrowser().manufacturerNumber, 3) << "the browser opened from the editor has function lists";
    AutomationClick(dialog, 1616);
    AutomationClick(dialog, IDCANCEL);
  };
  AutomationAnswerDialog("WeidmullerMainBox", RunAct, &editor);
  terminalcatalogue::CatalogueBrowser().manufacturerNumber = 0;
  terminalcatalogue::TerminalStripEditor(nullptr, 1, 0);
  const int open = terminalcatalogue::StripTables().makers[1].stateUnit;
  terminalcatalogue::TerminalTypeUnitsClose();
  EXPECT_EQ(terminalcatalogue::StripTables().makers[1].stateUnit, -1);
  EXPECT_EQ(terminalcatalogue::StripTables().catalogues[kWeidmuller].stateUnit, -1);
  EXPECT_EQ(GetFirstFreeUnit(), open) << "the unit was closed";
  const int unit = terminalcatalogue::TerminalDataStateOpen("Weidmuller", 0);
  ASSERT_GT(unit, 16);
  terminalcatalogue::TerminalAccessoryRecord read{};
  EXPECT_EQ(terminalcatalogue::AccessoryRecordRead(unit, 10 + kWeidmuller, 3, &read, sizeof read), 1);
  EXPECT_EQ(read.singles[terminalcatalogue::kSeparatorSingle].item, 5);
  EXPECT_EQ(read.singles[terminalcatalogue::kEndPlateSingle].item, 3) << "the stored end plate survives the separator's write";
  terminalcatalogue::RailChoiceRecord rails{};
  EXPECT_EQ(terminalcatalogue::RailChoiceRead(unit, &rails), 1);
  EXPECT_EQ(rails.rail35, 12);
  EXPECT_EQ(rails.kind, 1);
  DataBaseUnitClose(unit);
}

// The makers not named yet show their own display name and badge, not the other maker's.
TEST_F(StripSettingsDialogTest, TheUnnamedMakersShowTheirOwnNameAndLogo) {
  g_user = [](HWND dialog) {
    const struct {
      int maker;
      const char* name;
      COLORREF mark;
    } cases[] = {{5, "????? 5 ????", RGB(128, 0, 160)}, {6, "????? 6 ????", RGB(0, 140, 150)},
                 {7, "????? 7 ????", RGB(130, 80, 20)}};
    for (const auto& c : cases) {
      terminalcatalogue::AssignmentDialog().types[kOther].maker = c.maker;
      terminalcatalogue::SettingsMakerSwitch(dialog, kOther, 1);
      EXPECT_EQ(Text(dialog, 1237), c.name);
      auto logo = reinterpret_cast<HBITMAP>(SendDlgItemMessageA(dialog, 1828, STM_GETIMAGE, IMAGE_BITMAP, 0));
      ASSERT_NE(logo, nullptr);
      HDC dc = CreateCompatibleDC(nullptr);
      HGDIOBJ kept = SelectObject(dc, logo);
      EXPECT_EQ(GetPixel(dc, 28, 6), c.mark) << "the top of the maker's digit";
      SelectObject(dc, kept);
      DeleteDC(dc);
    }
    AutomationClick(dialog, IDCANCEL);
  };
  terminalcatalogue::StripSettingsOpen(nullptr);
}

// Without memory for its working copy the dialog does not open, and says why.
TEST_F(StripSettingsDialogTest, ADialogWithoutMemoryForItsWorkingCopyDoesNotOpen) {
  bool opened = false;
  g_user = [&](HWND dialog) {
    opened = true;
    AutomationClick(dialog, IDCANCEL);
  };
  AutomationAnswerMessageBox("", IDOK);
  AutomationLogClear();
  MemoryAllocationFailAfter(0);
  terminalcatalogue::StripSettingsOpen(nullptr);
  MemoryAllocationFailAfter(-1);
  EXPECT_FALSE(opened);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Memory Allocation Error", 0), 0);
  EXPECT_EQ(terminalcatalogue::AssignmentWork(), nullptr);
  terminalcatalogue::StripSettingsOpen(nullptr);
  EXPECT_TRUE(opened) << "it opens once there is memory";
}

TEST_F(StripSettingsDialogTest, TheDialogAsTheUserSeesIt) {
  g_user = [](HWND dialog) {
    AutomationSelect(dialog, 1652, 1);
    AutomationSelect(dialog, 1111, 1);
    AutomationClick(dialog, 32123);
    AutomationSelect(dialog, 1651, 2);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    const std::filesystem::path picture =
        std::filesystem::temp_directory_path() / ("strip_settings_dialog_" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(GdiSaveWindowPng(dialog, picture.string().c_str()));
    ExpectGoldenPng(picture, "strip_settings_dialog.png");
    std::filesystem::remove(picture);
    AutomationClick(dialog, IDCANCEL);
  };
  terminalcatalogue::StripSettingsOpen(nullptr);
}

// The cost button of the type shown opens the cost entry on the type's catalogue item:
// the stored price shows and a typed one is stored in the item's cost record.
TEST_F(StripSettingsDialogTest, TheTypesCostButtonShowsAndStoresItsItemsCostRecord) {
  constexpr int kCatalogue = 21, kItem = 10 + kWeidmuller;
  const int16_t levels[5] = {4, 16, 16, 16, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(kCatalogue, "C:\\Data\\Weidmuller.Msf", levels), 0);
  terminalcatalogue::StripTables().catalogues[kWeidmuller].catalogueUnit = kCatalogue;
  host_.EditAllowed = 1;
  terminalcatalogue::CostEntryChanged() = 0;
  CostRecordStore(kCatalogue, 3, kItem);
  CostEntrySeen& seen = CostEntryAnswerWith("30");
  g_user = [](HWND dialog) {
    AutomationSelect(dialog, 1652, 1);  // Weidmüller
    AutomationClick(dialog, 1220);
    AutomationClick(dialog, IDCANCEL);
  };
  terminalcatalogue::StripSettingsOpen(nullptr);
  ExpectPriceTaken(seen, kCatalogue, 3, kItem, 30.0);
  DataBaseUnitClose(kCatalogue);
}

}  // namespace
