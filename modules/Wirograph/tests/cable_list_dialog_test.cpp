// The cable list editor "KabelListaModBox" on a project of two fields, driven as a user
// does: an edited length confirmed in the summary and saved, Cancel leaving the files
// untouched, No after a core order change keeping the dialog and its edits, the spare
// step on two selected cables, the end assignment of the end shown first when the
// list holds the cables of one place, a cell editor going on in the next row, and core
// rows dragged into a new order (the drop on the edit table as a table of cases).
#include "cablelist/cable_list_dialog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "cable_list_fixture.h"
#include "cablelist/cable_changes.h"
#include "cablelist/cable_comparison.h"
#include "cablelist/cable_group_change.h"
#include "cablelist/cable_list_edits.h"
#include "cablelist/cable_list_selection.h"
#include "list_row_drag.h"
#include "../../../host/tests/golden_png.h"
#include "win32_gdi_capture.h"
#include "stores/page_lists.h"
#include "wirograph_resources.h"

using namespace modulekit;

namespace {

using namespace circuit;

void Pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

class CableListDialogTest : public CableListFixture {
 protected:
  void SetUp() override {
    CableListFixture::SetUp();
    resources_ = std::make_unique<WirographResources>(drive_);
    ASSERT_TRUE(resources_->loaded());
    Places().currentPlace = 1;
  }
  void TearDown() override {
    resources_.reset();
    CableListFixture::TearDown();
  }
  // Runs the editor with `act` on it once its table is loaded; the dialog's result.
  int32_t Run(std::function<void(HWND)> act) {
    act_ = std::move(act);
    AutomationAnswerDialog("KabelListaModBox", [](HWND dialog, const char*, void* self) {
      Pump();
      static_cast<CableListDialogTest*>(self)->act_(dialog);
      return AUTOMATION_DIALOG_DONE;
    }, this);
    return CableListEditCommand();
  }
  static void Answer(const char* dialog, int button) {
    static int answer;
    answer = button;
    AutomationAnswerDialog(dialog, [](HWND box, const char*, void*) {
      AutomationClick(box, answer);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
  }
  static int Rows(HWND dialog) {
    return static_cast<int>(SendDlgItemMessageA(dialog, kCableList, LVM_GETITEMCOUNT, 0, 0));
  }
  static void SelectAlso(HWND dialog, int row) {
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED;
    item.state = LVIS_SELECTED;
    SendDlgItemMessageA(dialog, kCableList, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
  std::unique_ptr<WirographResources> resources_;
  std::function<void(HWND)> act_;
};

const std::vector<CableSpec> kCables = {{1, 1, 3, "W1", 4, 4, 0}, {1, 1, 2, "W2", 8, 8, 3}, {2, 2, 2, "X1"}};

TEST_F(CableListDialogTest, AnEditedLengthIsConfirmedInTheSummaryAndSaved) {
  Write(kCables);
  Answer("QuestionForBarBox", IDOK);
  const int32_t result = Run([](HWND dialog) {
    EXPECT_EQ(Rows(dialog), 5) << "two headers and three cables";
    ASSERT_NE(CableCurrentEntry(), nullptr);
    EXPECT_STREQ(CableCurrentEntry()->current.fieldText, "W1") << "the first cable is the current one";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK))) << "nothing changed yet";
    AutomationSetText(dialog, kLengthEdit, "25.5");
    EXPECT_EQ(CableCurrentEntry()->current.length, 25.5);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
    AutomationSetText(dialog, kLengthEdit, "100000.5");  // out of range: not taken
    EXPECT_EQ(CableCurrentEntry()->current.length, 25.5);
    AutomationSetText(dialog, kLengthEdit, "25.5");
    AutomationClick(dialog, IDOK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "QuestionForBarBox", 0), 0);
  Folder(1);
  CableFileRead(1);
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  EXPECT_EQ(Cables().record.length, 25.5);
  EXPECT_TRUE(CableEdits().entries.empty()) << "the table lives only with the dialog";
}

TEST_F(CableListDialogTest, CancelAsksNothingAndLeavesTheFiles) {
  Write(kCables);
  const std::string before = FileOf(1);
  const int32_t result = Run([](HWND dialog) {
    AutomationSetText(dialog, kDesignationEdit, "W1-new");
    EXPECT_STREQ(CableCurrentEntry()->current.fieldText, "W1-new");
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_EQ(result, 0);
  EXPECT_LT(AutomationLogFind(AUTOMATION_DIALOG, "QuestionFor", 0), 0);
  EXPECT_EQ(FileOf(1), before);
}

TEST_F(CableListDialogTest, NoAfterACoreOrderChangeKeepsTheDialogAndCancelDropsIt) {
  Write(kCables);
  const std::string before = FileOf(1);
  Answer("QuestionForKabelErBox", 7);
  const int32_t result = Run([](HWND dialog) {
    CableEditEntry* e = CableCurrentEntry();
    ASSERT_NE(e, nullptr);
    std::swap(e->coreOrder[0], e->coreOrder[1]);
    CableChangesDetect(dialog);
    AutomationClick(dialog, IDOK);
    EXPECT_TRUE(IsWindow(dialog)) << "No keeps the dialog";
    EXPECT_NE(CableCurrentEntry()->changeFlags & kCoreOrderChangedBit, 0u) << "and the edit";
    Answer("QuestionForKabelErBox", IDCANCEL);
    AutomationClick(dialog, IDOK);
  });
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(CableListDialog().walkRequested);
  EXPECT_EQ(FileOf(1), before);
}

// The new core order of a cable whose marks lie on a page that cannot be read is not
// saved (the page's marks would name other cores); the cable's other edits are.
TEST_F(CableListDialogTest, ACoreOrderIsNotSavedWhenAPageOfTheCablesMarksCannotBeRead) {
  Write(kCables);
  Folder(1);
  CableFileRead(1);
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  Cables().record.core[0].page = 2;  // core 1 is drawn on page 2
  std::strcpy(Cables().record.core[0].designation, "a");
  std::strcpy(Cables().record.core[1].designation, "b");
  ASSERT_EQ(CableRecordWrite(0, 2), 2);
  ASSERT_EQ(CableFileCreate(), 2);
  PageList().currentCount = 5;
  Answer("QuestionForKabelErBox", IDOK);
  // The page read fails here: the test has no plan with circuit pages.
  AutomationAnswerDialog("KabelErGeneralasBox", [](HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; },
                         nullptr);
  const int32_t result = Run([](HWND dialog) {
    CableEditEntry* e = CableCurrentEntry();
    ASSERT_NE(e, nullptr);
    std::swap(e->coreOrder[0], e->coreOrder[1]);
    AutomationSetText(dialog, kLengthEdit, "30");
    CableChangesDetect(dialog);
    AutomationClick(dialog, IDOK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "KabelErGeneralasBox", 0), 0) << "the walk ran";
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "nem olvasható", 0), 0);
  Folder(1);
  CableFileRead(1);
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  EXPECT_EQ(Cables().record.length, 30) << "the other edit is saved";
  EXPECT_EQ(Cables().record.core[0].designation[0], 'a') << "the old order";
  EXPECT_EQ(Cables().record.core[0].page, 2);
  EXPECT_EQ(Cables().record.core[1].designation[0], 'b');
}

TEST_F(CableListDialogTest, TwoSelectedCablesTakeTheSpareStepEachWithinItsCores) {
  Write(kCables);
  Answer("QuestionForBarBox", IDOK);
  Run([](HWND dialog) {
    // Rows: 0 header, 1 W1 (4 cores, no spare), 2 W2 (8 cores, 3 spares).
    SelectAlso(dialog, 2);
    EXPECT_TRUE(CableListDialog().multi);
    char text[32] = "";
    GetDlgItemTextA(dialog, kDesignationEdit, text, sizeof text);
    EXPECT_STREQ(text, "*");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kDesignationEdit)));
    AutomationClick(dialog, kSpareDown);
    AutomationClick(dialog, IDOK);
  });
  Folder(1);
  CableFileRead(1);
  ASSERT_EQ(CableRecordRead(0, 0), 2);
  EXPECT_EQ(Cables().record.spareCores, 0);
  ASSERT_EQ(CableRecordRead(1, 0), 2);
  EXPECT_EQ(Cables().record.spareCores, 2);
}

TEST_F(CableListDialogTest, AStateChosenInThePopupMenuGoesToEverySelectedCable) {
  Write(kCables);
  Run([](HWND dialog) {
    SelectAlso(dialog, 2);
    AutomationAnswerPopupMenu(32214);
    CableListPopupMenu(dialog);
    Pump();
    EXPECT_EQ(CableEdits().entries[1].current.zero78, 3);
    EXPECT_EQ(CableEdits().entries[2].current.zero78, 3);
    EXPECT_EQ(CableEdits().entries[4].current.zero78, 0) << "an unselected cable keeps its state";
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_GE(AutomationLogFind(AUTOMATION_MENU, "Bontandó", 0), 0) << "the menu showed the state chosen";
}

// The picker gives an optical type its optical record with the fibre and wavelength codes
// first: the cables that take it are optical, and a copper type picked after it makes
// them copper again; one cable alone takes it the same way.
TEST_F(CableListDialogTest, AnOpticalTypeFromThePickerMakesTheSelectedCablesOptical) {
  Write(kCables);
  std::filesystem::copy_file(FAKE_CABLE_PICKER_PATH, drive_.Linux("TarvoWin32/Volmark/Catpicker.dll"));
  Run([](HWND dialog) {
    SelectAlso(dialog, 2);
    ASSERT_TRUE(CableListDialog().multi);
    AutomationClick(dialog, kTypeButton);
    for (int entry : {1, 2}) {
      const CableRecord& r = CableEdits().entries[static_cast<size_t>(entry)].current;
      EXPECT_EQ(r.typeLevel1, 7) << entry;
      EXPECT_EQ(r.flags & 1, 1) << "optical, entry " << entry;
    }
    AutomationClick(dialog, kTypeButton);  // the optical type preselected: copper now
    for (int entry : {1, 2}) EXPECT_EQ(CableEdits().entries[static_cast<size_t>(entry)].current.flags & 1, 0) << entry;

    AutomationSelect(dialog, kCableList, 1);
    ASSERT_FALSE(CableListDialog().multi);
    AutomationClick(dialog, kTypeButton);
    EXPECT_EQ(CableEdits().entries[1].current.flags & 1, 1) << "one cable alone";
    EXPECT_EQ(CableEdits().entries[2].current.flags & 1, 0);
    AutomationClick(dialog, IDCANCEL);
  });
}

TEST_F(CableListDialogTest, TheComparisonWindowShowsTheValuesAsReadAndTheEditedOnesInRed) {
  Write(kCables);
  Run([](HWND dialog) {
    AutomationSetText(dialog, kDesignationEdit, "W1-K");
    AutomationSetText(dialog, kLengthEdit, "33");
    AutomationClick(dialog, kSpareUp);
    const int32_t index = CableListDialog().current;
    CableComparisonOpen(dialog, index);
    Pump();
    HWND window = CableListDialog().comparison;
    ASSERT_NE(window, nullptr);
    EXPECT_NE(CableEdits().entries[static_cast<size_t>(index)].changeFlags & kComparisonOpenBit, 0u);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("cable_list_comparison_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(GdiSaveWindowPng(window, file.string().c_str()));
    ExpectGoldenPng(file, "cable_list_comparison.png");
    std::filesystem::remove(file);
    SendMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(CableListDialog().comparison, nullptr);
    EXPECT_EQ(CableEdits().entries[static_cast<size_t>(index)].changeFlags & kComparisonOpenBit, 0u);
    AutomationClick(dialog, IDCANCEL);
  });
}

TEST_F(CableListDialogTest, TheGroupChangeRewritesTheDesignationsItIsAppliedTo) {
  Write(kCables);
  AutomationAnswerDialog("SetKabelGroupDlg", [](HWND group, const char*, void*) {
    AutomationSetText(group, 32101, "W*");
    AutomationSetText(group, 32102, "K");
    char preview[32] = "";
    GetDlgItemTextA(group, 32105, preview, sizeof preview);
    EXPECT_STREQ(preview, "K1") << "the current cable's new designation";
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(group, 32109))) << "others would change too";
    // This cable, then the next one the step moved to.
    AutomationClick(group, 32110);
    GetDlgItemTextA(group, 32104, preview, sizeof preview);
    EXPECT_STREQ(preview, "W2");
    AutomationClick(group, 32110);
    AutomationClick(group, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  Run([](HWND dialog) {
    AutomationClick(dialog, kGroupButton);
    EXPECT_STREQ(CableEdits().entries[1].current.fieldText, "K1");
    EXPECT_STREQ(CableEdits().entries[2].current.fieldText, "K2");
    EXPECT_STREQ(CableEdits().entries[4].current.fieldText, "X1") << "the old pattern does not match";
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "SetKabelGroupDlg", 0), 0);
  EXPECT_STREQ(CableGroupPatterns().NewIndent, "K") << "kept for the next run";
}

// A new pattern without a fixed character rewrites nothing: both apply buttons are
// disabled and the preview shows the designation unchanged.
TEST_F(CableListDialogTest, ANewPatternOfStarsDisablesBothApplyButtons) {
  Write(kCables);
  struct Seen {
    bool applyAll = true, applyThis = true;
    std::string preview;
  } seen;
  AutomationAnswerDialog("SetKabelGroupDlg", [](HWND group, const char*, void* context) {
    Seen& out = *static_cast<Seen*>(context);
    AutomationSetText(group, 32101, "");
    AutomationSetText(group, 32102, "***");
    out.applyAll = IsWindowEnabled(GetDlgItem(group, 32109)) != FALSE;
    out.applyThis = IsWindowEnabled(GetDlgItem(group, 32110)) != FALSE;
    char text[32] = "";
    GetDlgItemTextA(group, 32105, text, sizeof text);
    out.preview = text;
    AutomationClick(group, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  Run([](HWND dialog) {
    AutomationClick(dialog, kGroupButton);
    EXPECT_STREQ(CableEdits().entries[1].current.fieldText, "W1");
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_FALSE(seen.applyAll);
  EXPECT_FALSE(seen.applyThis);
  EXPECT_EQ(seen.preview, "W1");
}

TEST_F(CableListDialogTest, ThePlaceFilterShowsTheEndAtThePlaceFirst) {
  Write(kCables);
  Places().currentPlace = 3;  // place P
  Run([](HWND dialog) {
    AutomationClick(dialog, kPlaceMode0 + 1);
    EXPECT_EQ(Rows(dialog), 3) << "the fields' headers and the one cable that touches place 3";
    CableEditEntry* e = CableCurrentEntry();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->secondPlace, 3);
    EXPECT_EQ(e->endsSwapped, 0);
    AutomationClick(dialog, kEndAButton);
    EXPECT_EQ(e->current.end2Defined, 1) << "the end at place 3 is end B";
    EXPECT_EQ(e->current.end1Defined, 0);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kEndAButton), static_cast<UINT>(BST_CHECKED));
    AutomationClick(dialog, IDCANCEL);
  });
}

// A cable of six cores of which the first four are placed: what a drop of core rows
// does to its planned order and whether the order then counts as changed.
TEST(CableEditCoreDrop, MovesTheSelectedRowsToTheDropRowAndMarksTheOrderChanged) {
  struct Case {
    const char* what;
    std::vector<int32_t> selected;
    int32_t drop, current;
    std::vector<int32_t> order, received;
    bool changed, beep;
  };
  const std::vector<int32_t> unchanged = {0, 1, 2, 3, -1, -1};
  const Case cases[] = {
      {"down", {0}, 2, 0, {1, 2, 0, 3, -1, -1}, {2}, true, false},
      {"up", {3}, 1, 3, {0, 3, 1, 2, -1, -1}, {1}, true, false},
      {"two rows keep their order", {1, 2}, 5, 1, {0, 3, -1, -1, 1, 2}, {4, 5}, true, false},
      {"two rows up", {2, 3}, 0, 3, {2, 3, 0, 1, -1, -1}, {0, 1}, true, false},
      {"onto itself", {2}, 2, 2, unchanged, {}, false, false},
      {"outside the rows", {1}, -1, 1, unchanged, {}, false, false},
      {"beyond the cores", {1}, 6, 1, unchanged, {}, false, true},
      {"an unplaced core among unplaced ones", {4}, 5, 4, unchanged, {5}, false, false},
  };
  for (const Case& c : cases) {
    AutomationReset();
    CableEditTable& table = CableEdits();
    table = CableEditTable{};
    table.loaded = true;
    table.entries.resize(1);
    CableEditEntry& e = table.entries[0];
    e.entryState = kEntryCable;
    e.current.coreCount = 6;
    for (int k = 0; k < 4; ++k) e.current.core[k].inUse = 1;
    e.asRead = e.current;
    CableCoreOrderReset(e);
    int32_t work[kCableCoresMaximum];
    std::copy(std::begin(e.coreOrder), std::end(e.coreOrder), work);
    EXPECT_EQ(CableEditCoreDrop(e, work, c.selected, c.drop, c.current), c.received) << c.what;
    EXPECT_EQ(std::vector<int32_t>(e.coreOrder, e.coreOrder + 6), c.order) << c.what;
    EXPECT_EQ(std::vector<int32_t>(work, work + 6), c.order) << c.what << ": the core list shows the order kept";
    CableChangesDetect(nullptr);
    EXPECT_EQ((e.changeFlags & kCoreOrderChangedBit) != 0, c.changed) << c.what;
    EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0) >= 0, c.beep) << c.what;
    EXPECT_EQ(e.current.core[0].inUse, 1) << c.what << ": the cores themselves wait for the save";
  }
  CableEditTableFree();
}

// The pixels of the arrow place in a core row's last column (where a row that receives
// another core shows the arrow before the core's old number) that differ from the row's
// background, with the row painted by the dialog into a picture.
int CoreRowArrowPixels(HWND dialog, int row) {
  HWND list = GetDlgItem(dialog, kCoreList);
  int columns = 0, left = 0;
  while (SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(columns), 0) > 0) ++columns;
  for (int c = 0; c + 1 < columns; ++c) left += static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, c, 0));
  constexpr int kHeight = 16;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP picture = CreateCompatibleBitmap(screen, left + 80, kHeight);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, picture);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_LISTVIEW;
  item.CtlID = static_cast<UINT>(kCoreList);
  item.itemID = static_cast<UINT>(row);
  item.hwndItem = list;
  item.hDC = dc;
  item.rcItem = {0, 0, left + 80, kHeight};
  SendMessageA(dialog, WM_DRAWITEM, static_cast<WPARAM>(kCoreList), reinterpret_cast<LPARAM>(&item));
  const COLORREF background = GetPixel(dc, left + 1, 1);
  int inked = 0;
  for (int x = left + 2; x < left + 20; ++x)
    for (int y = 0; y < kHeight; ++y) inked += GetPixel(dc, x, y) != background;
  SelectObject(dc, old);
  DeleteObject(picture);
  DeleteDC(dc);
  return inked;
}

TEST_F(CableListDialogTest, ADraggedCoreRowTakesItsNewPlaceOnlyWithOneCableSelected) {
  Write(kCables);
  Run([](HWND dialog) {
    CableEditEntry* e = CableCurrentEntry();
    ASSERT_NE(e, nullptr);
    ListRowDrag(dialog, kCoreList, 0, 2);
    EXPECT_EQ(std::vector<int32_t>(e->coreOrder, e->coreOrder + 4), (std::vector<int32_t>{1, 2, 0, 3}));
    EXPECT_NE(e->changeFlags & kCoreOrderChangedBit, 0u);
    EXPECT_EQ(CableListDialog().coreRow, 2) << "the drop row is the current core row";
    EXPECT_GT(CoreRowArrowPixels(dialog, 0), 0) << "row 1 receives core 2: the arrow before its old number";
    EXPECT_EQ(CoreRowArrowPixels(dialog, 3), 0) << "row 4 keeps its core";
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
    EXPECT_EQ(GetCapture(), nullptr) << "the drag ended with the button";
    // Two rows dragged down land above and on the drop row, both selected.
    ListRowDrag(dialog, kCoreList, 0, 3, 1);
    EXPECT_EQ(std::vector<int32_t>(e->coreOrder, e->coreOrder + 4), (std::vector<int32_t>{0, 3, 1, 2}));
    EXPECT_EQ(ListRowsSelected(dialog, kCoreList), (std::vector<int>{2, 3}));
    EXPECT_EQ(CableListDialog().coreRow, 3);
    // With a second cable selected the rows are not dragged.
    SelectAlso(dialog, 2);
    ASSERT_TRUE(CableListDialog().multi);
    ListRowDrag(dialog, kCoreList, 3, 0);
    EXPECT_EQ(std::vector<int32_t>(e->coreOrder, e->coreOrder + 4), (std::vector<int32_t>{0, 3, 1, 2}));
    AutomationClick(dialog, IDCANCEL);
  });
}

struct CellStep {
  const char* typed;  // null: nothing typed
  WPARAM key;         // the key that leaves the editor
};
const std::vector<CellStep>* g_steps = nullptr;
size_t g_step = 0;

// Acts as the user in each cell editor in turn, once its own loop runs.
void CALLBACK CellType(HWND window, UINT, UINT_PTR id, DWORD) {
  KillTimer(window, id);
  HWND focus = GetFocus();
  const CellStep& step = (*g_steps)[g_step++];
  if (step.typed) AutomationSetText(GetParent(focus), GetDlgCtrlID(focus), step.typed);
  PostMessageA(focus, WM_KEYDOWN, step.key, 0);
  if (g_step < g_steps->size()) SetTimer(window, id, 10, CellType);
}

TEST_F(CableListDialogTest, ANameCellLeftWithAnArrowKeyGoesOnInTheNextRow) {
  Write(kCables);
  const std::vector<CellStep> steps = {{"Elso", VK_DOWN}, {"Masodik", VK_UP}, {nullptr, VK_ESCAPE}};
  g_steps = &steps;
  g_step = 0;
  Run([](HWND dialog) {
    // Rows: 0 header, 1 W1, 2 W2, 3 the second field's header.
    AutomationSelect(dialog, kCableList, 1);
    SetTimer(dialog, 91, 10, CellType);
    NMITEMACTIVATE click{};
    click.hdr = {GetDlgItem(dialog, kCableList), static_cast<UINT_PTR>(kCableList), static_cast<UINT>(NM_DBLCLK)};
    click.iItem = 1;
    click.iSubItem = 9;
    SendMessageA(dialog, WM_NOTIFY, kCableList, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(g_step, 3u) << "three editors were opened";
    EXPECT_STREQ(CableEdits().entries[1].current.name, "Elso");
    EXPECT_STREQ(CableEdits().entries[2].current.name, "Masodik") << "the second row's name, typed after Down";
    EXPECT_EQ(CableListDialog().current, 1) << "Up came back to the first cable";
    AutomationClick(dialog, IDCANCEL);
  });
}

}  // namespace
