// The defaults of new channels through command 13857: a stored standard chosen from the
// list, the end values typed and tied, OK keeping them in the module and its files,
// Cancel keeping nothing, and the draw button handing over to channel drawing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cablerun_frame.h"
#include "channels/channel_attrib_dialog.h"
#include "base/channel_standard.h"
#include "cablerun_commands.h"
#include "drawing_fixture.h"
#include "frame/module_globals.h"
#include "base/analysis_settings.h"
#include "base/state_files.h"
#include "stores/field_database.h"
#include "win32_automation.h"
#include "../../../modulelib/materialsedit/tests/list_row_drag.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;

class ChannelDefaultsCommandTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    AutomationReset();
    keptPlanning_ = ChannelPlanningSettingsRecord();
    keptStandards_ = ChannelStandards();
    keptProject_ = FieldProject();
    TwoStandards();
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Channels");
    fs::create_directories(Linux("Channels.All"));
  }
  void TwoStandards() {
    ChannelPlaningDefaults(ChannelPlanningSettingsRecord());
    ChannelStandardsReset();
    // Two stored standards: the list's second one is narrower than the current standard.
    ChannelStandardState& s = ChannelStandards();
    s.list = ChannelStandardList{};
    s.list.selected = -1;
    ChannelStandard wide = ChannelStandardDefault(), narrow = ChannelStandardDefault();
    wide.leftHalfWidth = wide.rightHalfWidth = 400;
    narrow.leftHalfWidth = narrow.rightHalfWidth = 120;
    ASSERT_EQ(ChannelStandardListInsert(s.list, 0, wide), 1);
    ASSERT_EQ(ChannelStandardListInsert(s.list, 1, narrow), 1);
    s.list.selected = -1;
  }
  void TearDown() override {
    AutomationReset();
    ChannelPlanningSettingsRecord() = keptPlanning_;
    ChannelStandards() = keptStandards_;
    FieldProject() = keptProject_;
    DrawingTest::TearDown();
  }
  // The dialog answered by `handler`, then the command run.
  void RunAnswering(AutomationDialogHandler handler, void* context) {
    AutomationAnswerDialog("KabelChanelAttribBox", handler, context);
    Run();
  }
  void Run() {
    const ModuleCommand* command = CableCommandOf(13857);
    ASSERT_NE(command, nullptr);
    command->feature(nullptr, 13857, 0);
    EXPECT_GE(AutomationLogFind(0, "KabelChanelAttribBox", 0), 0);
  }
  ChanelPlanningSettings keptPlanning_;
  ChannelStandardState keptStandards_;
  FieldProjectState keptProject_;
};

struct Typed {
  int end = IDOK;
  int tabs = 0, rows = 0;
  bool storeEnabled = false, secondEnabled = true, closeShown = true;
  char second[64] = "";
};

int TypeDefaults(HWND dialog, const char*, void* context) {
  auto* t = static_cast<Typed*>(context);
  t->tabs = static_cast<int>(SendMessageA(GetDlgItem(dialog, 1633), TCM_GETITEMCOUNT, 0, 0));
  t->rows = static_cast<int>(SendMessageA(GetDlgItem(dialog, 1651), LVM_GETITEMCOUNT, 0, 0));
  t->closeShown = IsWindowVisible(GetDlgItem(dialog, 7)) != FALSE;
  AutomationSelect(dialog, 1651, 1);
  t->storeEnabled = IsWindowEnabled(GetDlgItem(dialog, 2100)) != FALSE;
  AutomationClick(dialog, 313);  // the plan fill switched on
  AutomationSetText(dialog, 9035, "250");
  AutomationClick(dialog, 9041);  // both ends equal: the second takes the first
  t->secondEnabled = IsWindowEnabled(GetDlgItem(dialog, 9038)) != FALSE;
  AutomationClick(dialog, 9036);  // +5 on the first, passed to the second
  AutomationGetText(dialog, 9038, t->second, sizeof t->second);
  AutomationClick(dialog, t->end);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ChannelDefaultsCommandTest, OkKeepsTheChosenStandardAndTheEndValuesAndWritesTheirFiles) {
  Typed typed;
  AutomationAnswerDialog("KabelChanelAttribBox", TypeDefaults, &typed);
  Run();
  EXPECT_EQ(typed.tabs, 9);
  EXPECT_EQ(typed.rows, 3);  // two standards and the new-entry row
  EXPECT_FALSE(typed.closeShown);
  EXPECT_FALSE(typed.secondEnabled);
  EXPECT_STREQ(typed.second, "255.00[mm]");
  const ChannelStandardState& s = ChannelStandards();
  EXPECT_EQ(s.current.leftHalfWidth, 120);
  EXPECT_EQ(s.current.planFillOn, !ChannelStandardDefault().planFillOn);
  const ChanelPlanningSettings& planning = ChannelPlanningSettingsRecord();
  EXPECT_DOUBLE_EQ(planning.NewChanelStartElevation, 255);
  EXPECT_DOUBLE_EQ(planning.NewChanelEndElevation, 255);
  EXPECT_EQ(planning.NewChanelLevel, 1);
  EXPECT_TRUE(fs::exists(Linux("Channels.All/ChanelGrafik.Sta")));
  EXPECT_TRUE(fs::exists(Linux("Channels.All/ChanelSablon.Sta")));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(StateFileLoad(ChannelStateFilePath(kChannelStandardFile, 0), bytes));
  ChannelStandard read = ChannelStandardDefault();
  ChannelStandardFileRead(bytes, read, ChannelStandardDefault());
  EXPECT_EQ(read.leftHalfWidth, 120);
}

TEST_F(ChannelDefaultsCommandTest, CancelKeepsNothing) {
  const ChannelStandard before = ChannelStandards().current;
  Typed typed;
  typed.end = IDCANCEL;
  AutomationAnswerDialog("KabelChanelAttribBox", TypeDefaults, &typed);
  Run();
  EXPECT_TRUE(ChannelStandardEqual(ChannelStandards().current, before));
  EXPECT_DOUBLE_EQ(ChannelPlanningSettingsRecord().NewChanelStartElevation, 0);
  EXPECT_EQ(ChannelDialog().followUp, 1);
  EXPECT_FALSE(fs::exists(Linux("Channels.All/ChanelGrafik.Sta")));
}

}  // namespace

namespace {

// A row's plan view: a channel wider than the cell shows its cut edge along the cell's edge.
using ChannelPlanPreview = DrawingTest;

TEST_F(ChannelPlanPreview, AHalfWidthBeyondTheCellShowsACutEdgeAcrossIt) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 93, 40);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT cell{0, 0, 93, 40};
  const COLORREF background = RGB(0, 0, 0);
  const double world = 93 * 2000.0 / 36;
  // Pixels off the background in the cell's outer rows, where a cut edge lies.
  const auto edgeRowsInked = [&](int32_t half) {
    ChannelStandard s = ChannelStandardDefault();
    s.planFillOn = 0;
    s.leftHalfWidth = s.rightHalfWidth = half;
    ChannelPlanPreviewDraw(dc, background, cell, world, s, false);
    int inked = 0;
    for (int x = 0; x < 93; ++x)
      for (int y : {0, 1, 38, 39}) inked += GetPixel(dc, x, y) != background;
    return inked;
  };
  EXPECT_EQ(edgeRowsInked(200), 0);
  // A dashed line from one end of the cell to the other, not only along the channel's run.
  EXPECT_GT(edgeRowsInked(5000), 30);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

}  // namespace

namespace {

// The user's own default: stored from one run of the dialog, loaded back in the next.
int StoreOwnDefault(HWND dialog, const char*, void*) {
  AutomationSelect(dialog, 1651, 1);
  AutomationClick(dialog, 1625);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}
int LoadOwnDefault(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 1625);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}
int Press(HWND box, const char*, void* id) {
  AutomationClick(box, *static_cast<int*>(id));
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ChannelDefaultsCommandTest, TheUsersOwnDefaultIsStoredAndLoadedBack) {
  fs::create_directories(Linux("../TarvoWin32/UserSettings"));
  int save = 32102;
  AutomationAnswerDialog("SetRecommendedChanelBox", Press, &save);
  AutomationAnswerDialog("KabelChanelAttribBox", StoreOwnDefault, nullptr);
  Run();
  EXPECT_TRUE(fs::exists(Linux("../TarvoWin32/UserSettings/ChanelGrafik.Sta")));
  EXPECT_EQ(ChannelStandards().current.leftHalfWidth, ChannelStandardDefault().leftHalfWidth);  // Cancel
  AutomationReset();
  int load = 32103;
  AutomationAnswerDialog("SetRecommendedChanelBox", Press, &load);
  AutomationAnswerDialog("KabelChanelAttribBox", LoadOwnDefault, nullptr);
  Run();
  EXPECT_EQ(ChannelStandards().current.leftHalfWidth, 120);
}

}  // namespace

namespace {

struct Stored {
  int rowsBefore = 0, rowsAfter = 0;
  int stayed = -1;
};

// In the store box: the new-entry row takes the edit standard, another row then cannot
// take the selection away from it.
int StoreBox(HWND box, const char*, void* context) {
  auto* s = static_cast<Stored*>(context);
  s->rowsBefore = static_cast<int>(SendMessageA(GetDlgItem(box, 1651), LVM_GETITEMCOUNT, 0, 0));
  AutomationSelect(box, 1651, 2);  // the new-entry row
  AutomationSelect(box, 1651, 0);  // refused
  s->stayed = ChannelStandards().store.selected;
  s->rowsAfter = static_cast<int>(SendMessageA(GetDlgItem(box, 1651), LVM_GETITEMCOUNT, 0, 0));
  AutomationClick(box, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int StoreWidened(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 313);  // a look that no stored standard has
  AutomationClick(dialog, 2100);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ChannelDefaultsCommandTest, TheStoreBoxAppendsTheEditStandardAndKeepsItSelected) {
  Stored stored;
  AutomationAnswerDialog("KabelChanelStandardBox", StoreBox, &stored);
  AutomationAnswerDialog("KabelChanelAttribBox", StoreWidened, nullptr);
  Run();
  EXPECT_EQ(stored.rowsBefore, 3);
  EXPECT_EQ(stored.rowsAfter, 4);
  EXPECT_EQ(stored.stayed, 2);
  const ChannelStandardList& list = ChannelStandards().list;
  ASSERT_EQ(list.count, 3);
  EXPECT_TRUE(ChannelStandardEqual(list.standard[2], ChannelStandards().current));
  EXPECT_EQ(list.selected, 2);
}

}  // namespace

namespace {

// The kind pictures: each standard row shows the picture of its kind's section page, and
// each tab the picture of its page, ANDed onto the tab (the selected one on its colour).
struct KindPictures {
  int rowsChecked = 0, rowPixelsWrong = 0, rowPixelsDark = 0;
  int tabsChecked = 0, tabPixelsBeyond = 0, tabPixelsDark = 0, selectedFacePixels = 0, selectedFaceWrong = 0;
};

int LookAtKindPictures(HWND dialog, const char*, void* context) {
  auto* k = static_cast<KindPictures*>(context);
  HBITMAP strip = LoadBitmapA(ModuleResourceInstance(), "Chanel");
  HDC screen = GetDC(nullptr);
  HDC stripDc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(stripDc, strip);
  BITMAP info{};
  GetObjectA(strip, sizeof info, &info);
  auto dark = [](COLORREF c) { return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128; };
  HWND list = GetDlgItem(dialog, 1651);
  UpdateWindow(list);
  HDC dc = GetDC(list);
  const ChannelStandardList& standards = ChannelStandards().working;
  for (int32_t row = 0; row < standards.count; ++row) {
    RECT r{};
    r.left = LVIR_BOUNDS;
    if (!SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r))) continue;
    const int32_t page = ChannelStandardPage(standards.standard[row]);
    const int left = r.left + 26 + 26;  // after the two half widths' columns
    for (int y = 0; y < info.bmHeight && r.top + 2 + y < r.bottom; ++y)
      for (int x = 0; x < 40; ++x) {
        const COLORREF want = GetPixel(stripDc, 40 * page + x, y);
        k->rowPixelsWrong += GetPixel(dc, left + x, r.top + 2 + y) != want;
        k->rowPixelsDark += dark(want);
      }
    ++k->rowsChecked;
  }
  ReleaseDC(list, dc);
  HWND tabs = GetDlgItem(dialog, 1633);
  UpdateWindow(tabs);
  dc = GetDC(tabs);
  const int selected = static_cast<int>(SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
  const int count = static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
  for (int tab = 0; tab < count; ++tab) {
    RECT r{};
    if (!SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&r))) continue;
    if (tab == selected) r.top -= 2;
    const int top = r.top + 2;  // inside the tab's frame, one pixel below its top
    for (int y = 0; y < info.bmHeight && top + y < r.bottom - 1; ++y)
      for (int x = 0; x < 40 && r.left + 1 + x < r.right - 1; ++x) {
        const COLORREF picture = GetPixel(stripDc, 40 * tab + x, y), shown = GetPixel(dc, r.left + 1 + x, top + y);
        k->tabPixelsBeyond += (shown & ~picture & 0xFFFFFF) != 0;
        k->tabPixelsDark += dark(picture) && dark(shown);
        if (tab == selected && picture == RGB(255, 255, 255)) {
          ++k->selectedFacePixels;
          k->selectedFaceWrong += shown != 0xF0C8C8;
        }
      }
    ++k->tabsChecked;
  }
  ReleaseDC(tabs, dc);
  SelectObject(stripDc, old);
  DeleteDC(stripDc);
  ReleaseDC(nullptr, screen);
  DeleteObject(strip);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ChannelDefaultsCommandTest, TheStandardRowsAndTheTabsShowTheKindPictures) {
  // The list's second standard a tray of three, so that the rows show two kinds.
  ChannelStandard& tray = ChannelStandards().list.standard[1];
  tray.kind = 8;
  tray.extraCompartments = 2;
  ASSERT_EQ(ChannelStandardPage(tray), 6);
  KindPictures k;
  AutomationAnswerDialog("KabelChanelAttribBox", LookAtKindPictures, &k);
  Run();
  EXPECT_EQ(k.rowsChecked, 2);
  EXPECT_GT(k.rowPixelsDark, 40) << "the pictures have walls to see";
  EXPECT_EQ(k.rowPixelsWrong, 0);
  EXPECT_EQ(k.tabsChecked, 9);
  EXPECT_GT(k.tabPixelsDark, 9 * 20) << "every tab shows its picture";
  EXPECT_EQ(k.tabPixelsBeyond, 0) << "the picture is ANDed onto the tab";
  EXPECT_GT(k.selectedFacePixels, 100);
  EXPECT_EQ(k.selectedFaceWrong, 0) << "the selected tab on its own colour";
}

}  // namespace

namespace {

// Which buttons the dialog offers for new channels, with and without write access to the
// field; a press on a refused one does not hand over to drawing or picking.
struct Access {
  bool drawEnabled = true, pickEnabled = true, closeShown = true;
  int pressed = 0;
};

int LookAtAccess(HWND dialog, const char*, void* context) {
  auto* a = static_cast<Access*>(context);
  a->drawEnabled = IsWindowEnabled(GetDlgItem(dialog, 13858)) != FALSE;
  a->pickEnabled = IsWindowEnabled(GetDlgItem(dialog, 13861)) != FALSE;
  a->closeShown = IsWindowVisible(GetDlgItem(dialog, 7)) != FALSE;
  SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(a->pressed), 0);
  // A refused press leaves the dialog open for the designer to cancel.
  if (!a->drawEnabled) AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ChannelDefaultsCommandTest, DrawingAndPickingNeedTheFieldOpenForWriting) {
  const int32_t kept = CablerunModule().fieldEditable;
  struct Case {
    int32_t editable;
    int pressed;
    bool offered;
  };
  for (const Case c : {Case{0, 13858, false}, Case{0, 13861, false}, Case{1, 13861, true}}) {
    AutomationReset();
    CablerunModule().fieldEditable = c.editable;
    Access a;
    a.pressed = c.pressed;
    AutomationAnswerDialog("KabelChanelAttribBox", LookAtAccess, &a);
    ChannelDialog().followUp = 0;
    Run();
    SCOPED_TRACE(c.editable);
    EXPECT_EQ(a.drawEnabled, c.offered);
    EXPECT_EQ(a.pickEnabled, c.offered);
    EXPECT_FALSE(a.closeShown);
    EXPECT_EQ(ChannelDialog().followUp, c.offered ? c.pressed : 1);
  }
  CablerunModule().fieldEditable = kept;
}

void KeyPress(HWND dialog, WORD key) {
  NMLVKEYDOWN down{};
  down.hdr = {GetDlgItem(dialog, 1651), 1651, static_cast<UINT>(LVN_KEYDOWN)};
  down.wVKey = key;
  SendMessageA(dialog, WM_NOTIFY, 1651, reinterpret_cast<LPARAM>(&down));
}

// The Insert key appends the edit standard only from the new-entry row.
int InsertFromRows(HWND dialog, const char*, void* context) {
  auto* counts = static_cast<int*>(context);
  AutomationSelect(dialog, 1651, 0);
  AutomationClick(dialog, 313);  // a look no stored standard has, no row selected
  KeyPress(dialog, VK_INSERT);  // refused
  counts[0] = ChannelStandards().working.count;
  AutomationSelect(dialog, 1651, 2);  // the new-entry row
  KeyPress(dialog, VK_INSERT);
  counts[1] = ChannelStandards().working.count;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ChannelDefaultsCommandTest, TheInsertKeyAppendsOnlyFromTheNewEntryRow) {
  int counts[2] = {-1, -1};
  RunAnswering(InsertFromRows, counts);
  EXPECT_EQ(counts[0], 2);
  EXPECT_EQ(counts[1], 3);
}

// A row dragged by the designer's mouse onto row `to` (-1: let go outside the rows),
// then OK.
struct Dragged {
  int from, to;
};

int DragThenOk(HWND dialog, const char*, void* context) {
  const auto* d = static_cast<Dragged*>(context);
  AutomationSelect(dialog, 1651, d->from);
  RowDragTo(dialog, 1651, d->from, d->to);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// On the main list the moved standard becomes the edit standard; in the store box the
// standard being stored stays the edit standard and takes the slot left selected.
TEST_F(ChannelDefaultsCommandTest, ADraggedRowMovesOnARowAndIsDeletedOutsideTheRows) {
  struct Case {
    bool storeBox;
    Dragged drag;
    int32_t count, firstHalfWidth, currentHalfWidth;
  };
  const int32_t edit = ChannelStandardDefault().leftHalfWidth;
  for (const Case c : {Case{false, {0, 1}, 2, 120, 400}, Case{false, {0, -1}, 1, 120, 120},
                       Case{true, {1, 0}, 2, edit, edit}, Case{true, {0, -1}, 1, edit, edit}}) {
    AutomationReset();
    TwoStandards();
    Dragged drag = c.drag;
    if (c.storeBox) {
      AutomationAnswerDialog("KabelChanelStandardBox", DragThenOk, &drag);
      AutomationAnswerDialog("KabelChanelAttribBox", StoreWidened, nullptr);
    } else {
      AutomationAnswerDialog("KabelChanelAttribBox", DragThenOk, &drag);
    }
    Run();
    SCOPED_TRACE(c.storeBox ? "store box" : "main list");
    const ChannelStandardList& list = ChannelStandards().list;
    ASSERT_EQ(list.count, c.count);
    EXPECT_EQ(list.standard[0].leftHalfWidth, c.firstHalfWidth);
    EXPECT_EQ(ChannelStandards().current.leftHalfWidth, c.currentHalfWidth);
    if (c.storeBox) {
      EXPECT_TRUE(ChannelStandardEqual(list.standard[0], ChannelStandards().current));
    }
  }
}

// Once the edit standard is appended in the store box, a drag from another row beeps and
// moves nothing: OK stores the edit standard behind the two that were there.
int AppendThenDragAnother(HWND box, const char*, void* context) {
  AutomationSelect(box, 1651, 2);  // the new-entry row takes the edit standard
  AutomationLogClear();
  RowDragTo(box, 1651, 0, 1);
  *static_cast<bool*>(context) = AutomationLogFind(AUTOMATION_BEEP, nullptr, 0) >= 0;
  AutomationClick(box, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ChannelDefaultsCommandTest, TheStoreBoxRefusesADragAwayFromTheAppendedEditStandard) {
  bool beeped = false;
  AutomationAnswerDialog("KabelChanelStandardBox", AppendThenDragAnother, &beeped);
  AutomationAnswerDialog("KabelChanelAttribBox", StoreWidened, nullptr);
  Run();
  EXPECT_TRUE(beeped);
  const ChannelStandardList& list = ChannelStandards().list;
  ASSERT_EQ(list.count, 3);
  EXPECT_EQ(list.standard[0].leftHalfWidth, 400);
  EXPECT_EQ(list.standard[1].leftHalfWidth, 120);
  EXPECT_TRUE(ChannelStandardEqual(list.standard[2], ChannelStandards().current));
  EXPECT_EQ(list.selected, 2);
  EXPECT_NE(ChannelStandards().current.planFillOn, ChannelStandardDefault().planFillOn)
      << "the edit standard of the dialog is the one kept";
}

// The system menu's command puts the columns back to their first widths; the selected
// row's plan view is on its own light colour.
struct Columns {
  int widened = 0, reset = -1;
  COLORREF selectedPreview = 0;
};

int LookAtColumns(HWND dialog, const char*, void* context) {
  auto* c = static_cast<Columns*>(context);
  HWND list = GetDlgItem(dialog, 1651);
  SendMessageA(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(80, 0));
  c->widened = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
  SendMessageA(dialog, WM_SYSCOMMAND, 1006, 0);
  c->reset = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
  AutomationSelect(dialog, 1651, 0);
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  RECT row{};
  row.left = LVIR_BOUNDS;
  SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  HDC dc = GetDC(list);
  c->selectedPreview = GetPixel(dc, row.left + 26 + 26 + 42 + 1, row.top + 2);
  ReleaseDC(list, dc);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ChannelDefaultsCommandTest, TheSystemMenuResetsTheColumnsAndTheSelectedRowsPreviewIsLight) {
  Columns c;
  RunAnswering(LookAtColumns, &c);
  EXPECT_EQ(c.widened, 80);
  EXPECT_EQ(c.reset, 26);
  EXPECT_EQ(c.selectedPreview, static_cast<COLORREF>(0xFFD8D8));
}

}  // namespace

namespace {

// The plan look's two buttons carry the module's line and fill pictures, and both
// standard lists title their columns with the module's own strings.
struct Looked {
  bool lineIcon = false, fillIcon = false;
  std::vector<std::string> titles, storeTitles;
};

std::vector<std::string> ColumnTitles(HWND dialog) {
  std::vector<std::string> titles;
  for (int column = 0; column < 4; ++column) {
    char text[64] = "";
    LVCOLUMNA c{};
    c.mask = LVCF_TEXT;
    c.pszText = text;
    c.cchTextMax = sizeof text;
    SendDlgItemMessageA(dialog, 1651, LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c));
    titles.push_back(text);
  }
  return titles;
}

int LookAtStoreBox(HWND box, const char*, void* context) {
  static_cast<Looked*>(context)->storeTitles = ColumnTitles(box);
  AutomationClick(box, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

int LookAtDialog(HWND dialog, const char*, void* context) {
  auto* l = static_cast<Looked*>(context);
  l->lineIcon = SendDlgItemMessageA(dialog, 301, BM_GETIMAGE, IMAGE_ICON, 0) != 0;
  l->fillIcon = SendDlgItemMessageA(dialog, 312, BM_GETIMAGE, IMAGE_ICON, 0) != 0;
  l->titles = ColumnTitles(dialog);
  AutomationClick(dialog, 2100);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ChannelDefaultsCommandTest, ThePlanLookButtonsShowTheirPicturesAndTheListsTheirColumnTitles) {
  Looked looked;
  AutomationAnswerDialog("KabelChanelStandardBox", LookAtStoreBox, &looked);
  AutomationAnswerDialog("KabelChanelAttribBox", LookAtDialog, &looked);
  Run();
  EXPECT_TRUE(looked.lineIcon);
  EXPECT_TRUE(looked.fillIcon);
  ASSERT_EQ(looked.titles.size(), 4u);
  ASSERT_EQ(looked.storeTitles.size(), 4u);
  for (int column = 0; column < 4; ++column) {
    char title[64] = "";
    LoadStringA(ModuleResourceInstance(), static_cast<UINT>(22001 + column), title, sizeof title);
    EXPECT_STRNE(title, "") << 22001 + column;
    EXPECT_EQ(looked.titles[static_cast<size_t>(column)], title) << column;
    EXPECT_EQ(looked.storeTitles[static_cast<size_t>(column)], title) << column;
  }
}

}  // namespace
