// The database lists dialog on its template: which lists a source offers and which
// buttons a tick enables, what a busy list job leaves of its commands; and which lists
// a run makes.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "lists/catalogue_walks.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "base/list_settings.h"
#include "pages/list_unit.h"
#include "jobs/list_worker.h"
#include "dialogs/list_view_dialogs.h"
#include "dialogs/lists_dialog.h"
#include "platform_paths.h"
#include "frame/rowlister_frame.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

class ListsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(ROWLISTER_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    AutomationReset();
    ListSettings() = ListSettingsDefaults();
    RowlisterModule().source.sourceKind = kSourceWorkplace;
    ListUnit().writable = 1;
    std::memcpy(ManufacturerUnits(), kNoManufacturer, sizeof kNoManufacturer);
  }
  void TearDown() override {
    RowlisterBusy() = 0;
    RowlisterModule().source.sourceKind = kSourceWorkplace;
    ListUnit().writable = 0;
    AutomationReset();
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
  }
  // Runs the dialog with `look` called on it while it is open.
  void WithDialog(void (*look)(HWND)) {
    AutomationAnswerDialog(
        "RowlisterGeneral",
        [](HWND dialog, const char*, void* context) {
          reinterpret_cast<void (*)(HWND)>(context)(dialog);
          return AUTOMATION_DIALOG_DONE;
        },
        reinterpret_cast<void*>(look));
    OpenDatabaseListsDialog(nullptr);
  }
  static constexpr int32_t kNoManufacturer[7] = {1, 0, 0, 0, 0, 0, 0};
  HINSTANCE resources_ = nullptr;
};

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }
bool Ticked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

TEST_F(ListsDialogTest, TheQualifiedSourceWithoutAManufacturerOffersTheSymbolListsOnly) {
  RowlisterModule().source.sourceKind = kSourceQualified;
  WithDialog([](HWND d) {
    for (int id : {16301, 16304, 16307}) {
      EXPECT_TRUE(Enabled(d, id) && Ticked(d, id)) << id;
      EXPECT_TRUE(Enabled(d, id + 1) && Enabled(d, id + 2)) << id;
    }
    for (int id : {16310, 16313, 32201, 32202, 1723, 16331, 16334, 16341, 16351, 16361, 16501, 16511, 16521, 16531}) {
      EXPECT_FALSE(Enabled(d, id)) << id;
      EXPECT_FALSE(Ticked(d, id)) << id;
    }
    EXPECT_FALSE(Enabled(d, 16333));
  });
  // The choices themselves are kept.
  EXPECT_EQ(ListSettings().deviceElementList, 1);
  EXPECT_EQ(ListSettings().changed, ListSettingsDefaults().changed);
}

TEST_F(ListsDialogTest, AListUnitThatCannotBeWrittenLeavesOnlyTheDbaseLists) {
  ListUnit().writable = 0;
  WithDialog([](HWND d) {
    for (int id : {16301, 16313, 32201, 1723, 16331, 16341, 16354, 16364, 1623, 1701, 1705, 1707})
      EXPECT_FALSE(Enabled(d, id)) << id;
    for (int id : {16501, 16511, 16521, 16531}) EXPECT_TRUE(Enabled(d, id) && Ticked(d, id)) << id;
    EXPECT_TRUE(Enabled(d, 16502));
  });
}

TEST_F(ListsDialogTest, ATickSwitchesItsListsButtonsAndIsKeptAtOnce) {
  WithDialog([](HWND d) {
    AutomationClick(d, 16341);
    EXPECT_FALSE(Ticked(d, 16341));
    EXPECT_FALSE(Enabled(d, 16342));
    EXPECT_FALSE(Enabled(d, 16343));
    EXPECT_EQ(ListSettings().cableElementList, 0);
    EXPECT_EQ(ListSettings().changed, kListSettingsChanged);
    AutomationClick(d, 16341);
    EXPECT_TRUE(Enabled(d, 16342) && Enabled(d, 16343));
    // A dBASE list has no settings button: its tick switches its make button only.
    AutomationClick(d, 16511);
    EXPECT_FALSE(Enabled(d, 16512));
    // While a list job works a command changes nothing (the module's message 2 says why).
    RowlisterBusy() = 1;
    AutomationClick(d, 16331);
    EXPECT_EQ(ListSettings().deviceElementList, 1);
    RowlisterBusy() = 0;
  });
  EXPECT_EQ(ListSettings().cableElementList, 1);
  EXPECT_EQ(ListSettings().cableDbfList, 0);
}

TEST_F(ListsDialogTest, ARunMakesTheChosenListsOrTheOneAskedFor) {
  ListSettingsRecord& s = ListSettings();
  s.deviceCostList = 0;
  EXPECT_TRUE(ListDue(kListDeviceElements, kListRunAll));
  EXPECT_FALSE(ListDue(kListDeviceCosts, kListRunAll));
  EXPECT_TRUE(ListDue(kListDeviceCosts, kListDeviceCosts));
  EXPECT_FALSE(ListDue(kListCableCosts, kListDeviceCosts));
  // The qualified source without a manufacturer: a catalogue list asked for alone still
  // runs (and finds no catalogue), the terminal cost list does not; every chosen list
  // needs its group.
  RowlisterModule().source.sourceKind = kSourceQualified;
  EXPECT_TRUE(ListDue(kListDeviceCosts, kListDeviceCosts));
  EXPECT_FALSE(ListDue(kListTerminalCosts, kListTerminalCosts));
  EXPECT_FALSE(ListDue(kListDeviceElements, kListRunAll));
  EXPECT_TRUE(ListDue(kListFrames, kListRunAll));
}

// A run asked for while one works only beeps: the running run keeps its keep-running
// word and its kind, and no second progress dialog opens. The module's busy flag and the
// worker's each count as a run working.
TEST_F(ListsDialogTest, ARunAskedForWhileOneWorksLeavesTheRunningOneAlone) {
  for (const bool moduleBusy : {true, false}) {
    AutomationLogClear();
    RowlisterBusy() = moduleBusy ? 1 : 0;
    Worker().busy = moduleBusy ? 0 : 1;
    WorkerKeepRunningSet(1);
    ListRun().kind = kListFrames;
    ListRunCommand(kListDeviceCosts);
    EXPECT_TRUE(WorkerKeepRunning()) << moduleBusy;
    EXPECT_EQ(ListRun().kind, kListFrames) << moduleBusy;
    EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, "", 0), 0) << moduleBusy;
    EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "Diradar", 0), -1) << moduleBusy;
  }
  Worker().busy = 0;
  ListRun().kind = kListRunAll;
}

std::string Text(HWND dialog, int id) {
  char text[64] = "";
  AutomationGetText(dialog, id, text, sizeof text);
  return text;
}

void Typed(HWND dialog, int id, const char* text) {
  AutomationSetText(dialog, id, text);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The cabinet cost list's settings button edits its own two fields: a number out of
// range beeps and takes the nearer limit, the buttons at a limit are disabled, OK keeps
// the values and marks the settings changed; OK without a change marks nothing.
TEST_F(ListsDialogTest, TheLineSettingsOfATextListEditItsOwnFieldsWithinTheirLimits) {
  AutomationAnswerDialog(
      "ListaSorSet",
      [](HWND d, const char*, void*) {
        EXPECT_EQ(Text(d, 1851), "80 sor..");
        EXPECT_TRUE(Ticked(d, 1854));
        AutomationLogClear();
        Typed(d, 1851, "5");
        EXPECT_EQ(Text(d, 1851), "10 sor..");
        EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, "", 0), 0);
        EXPECT_FALSE(Enabled(d, 1852));
        EXPECT_TRUE(Enabled(d, 1853));
        Typed(d, 1851, "300");
        EXPECT_EQ(Text(d, 1851), "256 sor..");
        EXPECT_FALSE(Enabled(d, 1853));
        AutomationClick(d, 1852);
        EXPECT_EQ(Text(d, 1851), "255 sor..");
        AutomationClick(d, 1854);
        AutomationClick(d, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  WithDialog([](HWND d) { AutomationClick(d, 32301); });
  EXPECT_EQ(ListSettings().cabinetCostLines, 255);
  EXPECT_EQ(ListSettings().cabinetCostFormFeed, 0);
  EXPECT_EQ(ListSettings().linesPerPage[0], 80) << "the other lists keep theirs";
  EXPECT_EQ(ListSettings().changed, kListSettingsChanged);

  ListSettings().changed = kListSettingsUnchanged;
  AutomationAnswerDialog(
      "ListaSorSet",
      [](HWND d, const char*, void*) {
        EXPECT_EQ(Text(d, 1851), "80 sor..");
        AutomationClick(d, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  WithDialog([](HWND d) { AutomationClick(d, 16342); });
  EXPECT_EQ(ListSettings().changed, kListSettingsUnchanged);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "ListaSorSet", 0), 0);
}

// The frame list's settings follow the grid at every change: every rotation and text
// on leaves one cell a row in 410 mm, without rotations four, without texts eight; OK
// keeps the block and marks the settings changed. The circuit symbol dialog's Cancel
// keeps nothing, and its frame name switch disables the name's size controls.
TEST_F(ListsDialogTest, TheSymbolListSettingsOfferTheCellsThatFitAndKeepTheirBlockOnOK) {
  AutomationAnswerDialog(
      "KeretBeallit",
      [](HWND d, const char*, void*) {
        EXPECT_EQ(Text(d, 16016), "[ 1 - 1]");
        for (int id : {16207, 16208, 16209}) AutomationClick(d, id);
        EXPECT_EQ(Text(d, 16016), "[ 1 - 4]");
        for (int id : {16014, 16015, 32000}) AutomationClick(d, id);
        EXPECT_EQ(Text(d, 16016), "[ 1 - 8]");
        EXPECT_EQ(SendDlgItemMessageA(d, 1851, CB_GETCOUNT, 0, 0), 8);
        AutomationSelect(d, 1851, 5);
        AutomationClick(d, 16013);
        EXPECT_EQ(Text(d, 16011), "6");
        AutomationClick(d, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  WithDialog([](HWND d) { AutomationClick(d, 16302); });
  const ListSettingsRecord& s = ListSettings();
  EXPECT_EQ(s.frameCellsPerRow, 6);
  EXPECT_EQ(s.frameTextSize, 6);
  EXPECT_EQ(s.frameRotated90 + s.frameRotated180 + s.frameRotated270 + s.frameIdentifierTexts, 0);
  EXPECT_EQ(s.changed, kListSettingsChanged);

  ListSettings() = ListSettingsDefaults();
  AutomationAnswerDialog(
      "SzimbolBeallit",
      [](HWND d, const char*, void*) {
        EXPECT_TRUE(Enabled(d, 16023));
        AutomationClick(d, 16021);
        for (int id : {16023, 16024, 16025}) EXPECT_FALSE(Enabled(d, id)) << id;
        AutomationClick(d, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  WithDialog([](HWND d) { AutomationClick(d, 16305); });
  EXPECT_EQ(ListSettings().circuitFrameNameText, 1);
  EXPECT_EQ(ListSettings().changed, kListSettingsUnchanged);
}

// The cabinet list's cell block: the 22 scales offered once however often the controls
// are shown again, the range of the scaled width up to the cabinets' 2400 mm; a typed
// 2401 is questioned and not stored (without the shell's box the dialog stays open and
// is cancelled); a typed 2400 passes and OK keeps the block. The layout dialog's dimension switch
// disables the distances.
TEST_F(ListsDialogTest, ThePictureCellSettingsHoldTheirSizesWithinTheListsLimits) {
  AutomationAnswerDialog(
      "SzekrenyBeallit",
      [](HWND d, const char*, void*) {
        EXPECT_EQ(SendDlgItemMessageA(d, 32014, CB_GETCOUNT, 0, 0), 22);
        EXPECT_EQ(SendDlgItemMessageA(d, 32014, CB_GETCURSEL, 0, 0), 5) << "M=1:10";
        AutomationClick(d, 16310);
        AutomationClick(d, 16310);
        EXPECT_EQ(SendDlgItemMessageA(d, 32014, CB_GETCOUNT, 0, 0), 22);
        EXPECT_NE(Text(d, 16056).find("[100-2400.0]"), std::string::npos) << Text(d, 16056);
        EXPECT_EQ(Text(d, 16044), "1400.0[mm]");
        AutomationSetText(d, 16044, "2401.0[mm]");
        AutomationClick(d, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  WithDialog([](HWND d) { AutomationClick(d, 16314); });
  EXPECT_EQ(ListSettings().cabinetSizes.largestWidth, 1400);
  EXPECT_EQ(ListSettings().changed, kListSettingsUnchanged);

  AutomationAnswerDialog(
      "SzekrenyBeallit",
      [](HWND d, const char*, void*) {
        AutomationSetText(d, 16044, "2400.0[mm]");
        AutomationSelect(d, 32014, 4);
        AutomationClick(d, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  WithDialog([](HWND d) { AutomationClick(d, 16314); });
  EXPECT_EQ(ListSettings().cabinetSizes.largestWidth, 2400);
  EXPECT_EQ(ListSettings().cabinetSizes.scale, 0.2);
  EXPECT_EQ(ListSettings().changed, kListSettingsChanged);

  AutomationAnswerDialog(
      "DuvezidoBeallit",
      [](HWND d, const char*, void*) {
        EXPECT_TRUE(Enabled(d, 16037));
        AutomationClick(d, 16034);
        EXPECT_FALSE(Enabled(d, 16037));
        EXPECT_FALSE(Enabled(d, 16042));
        // The fixed cell size: 10-210, the scales hidden.
        AutomationClick(d, 16310);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, 32014)));
        EXPECT_EQ(Text(d, 16044), " 40.0[mm]");
        AutomationClick(d, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  WithDialog([](HWND d) { AutomationClick(d, 16311); });
  EXPECT_EQ(ListSettings().layoutOptions.dimensionLines, 0);
  EXPECT_EQ(ListSettings().layoutOptions.scaled, 0);
}

// The device list's settings: a part switched off disables its controls and keeps their
// values; the pictures' identifier is 16206; a first dimension distance of 25 is
// questioned and not stored; OK keeps the cell's switches and the pictures' block.
TEST_F(ListsDialogTest, TheDeviceListSettingsSwitchTheirPartsAndKeepTheBlockOnOK) {
  AutomationAnswerDialog(
      "KeszulekBeallit",
      [](HWND d, const char*, void*) {
        EXPECT_TRUE(Enabled(d, 16011));
        AutomationClick(d, 1102);
        for (int id : {16064, 16014, 16021, 16026, 1663, 16011, 16023}) EXPECT_FALSE(Enabled(d, id)) << id;
        AutomationClick(d, 1102);
        EXPECT_TRUE(Enabled(d, 16011));
        AutomationClick(d, 1104);
        for (int id : {32014, 16044, 16037, 16206}) EXPECT_FALSE(Enabled(d, id)) << id;
        AutomationClick(d, 1104);
        AutomationSetText(d, 16037, "25.0[mm]");
        AutomationClick(d, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  WithDialog([](HWND d) { AutomationClick(d, 16317); });
  EXPECT_EQ(ListSettings().pictureSizes.firstDimension, 5);
  EXPECT_EQ(ListSettings().changed, kListSettingsUnchanged);

  AutomationAnswerDialog(
      "KeszulekBeallit",
      [](HWND d, const char*, void*) {
        AutomationClick(d, 16063);
        AutomationClick(d, 16206);
        AutomationClick(d, 16069);
        AutomationClick(d, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  WithDialog([](HWND d) { AutomationClick(d, 16317); });
  const ListSettingsRecord& s = ListSettings();
  EXPECT_EQ(s.oneDevicePerPage, 0);
  EXPECT_EQ(s.pictureOptions.identifierText, 0);
  EXPECT_EQ(s.functionFirstNumber, 1) << "16014 of this dialog is not the pictures' identifier";
  EXPECT_EQ(s.symbolNameSize, 6);
  EXPECT_EQ(s.reserved447, 20);
  EXPECT_EQ(s.changed, kListSettingsChanged);
}

// The text view offers the five text list kinds; the cabinets have a cost list only, so
// their element list button is disabled; the kind chosen is kept in the settings.
TEST_F(ListsDialogTest, TheTextViewKeepsTheKindChosenAndTheCabinetsHaveNoElementList) {
  AutomationAnswerDialog(
      "RowlisterTextWiew",
      [](HWND d, const char*, void*) {
        EXPECT_EQ(SendDlgItemMessageA(d, 16001, CB_GETCOUNT, 0, 0), 5);
        EXPECT_TRUE(Enabled(d, 16002));
        AutomationSelect(d, 16001, 4);
        EXPECT_FALSE(Enabled(d, 16002));
        EXPECT_TRUE(Enabled(d, 1220));
        AutomationClick(d, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  EXPECT_EQ(OpenTextViewDialog(nullptr), 1);
  EXPECT_EQ(ListSettings().shownTextList, 5);
  EXPECT_EQ(ListSettings().changed, kListSettingsChanged);
}

// The conversion button's tooltip is the module's own text, not the shared library's
// text of the same number.
TEST_F(ListsDialogTest, TheConversionButtonsTooltipSpeaksOfTheDbaseConversion) {
  char text[256] = "";
  ASSERT_GT(LoadStringA(resources_, 12001, text, sizeof text), 0);
  EXPECT_NE(std::string(text).find("dBASE"), std::string::npos) << text;
}

}  // namespace
