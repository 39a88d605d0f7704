// The data catalogue dialog of a logical node as the module runs it: the rows are as high
// as the glyph strip and draw their boxes, tree lines and check cells from it (laid over
// the highlight cell on the highlighted row), the highlighted editable data object shows
// the drop-down button at the end of its description, the empty list's row is red on
// grey, and a double click edits the description in column 1 (the history combo in its
// last 13 pixels), switches the entry in column 0 and does nothing in the other columns.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <strings.h>
#include <vector>

#include "frame/module_root.h"
#include "list_control.h"
#include "logicalnodes/lnode_catalogue.h"
#include "platform_paths.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "win32_commctrl.h"
#include "win32_gdi.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

using namespace modulekit;

namespace {

constexpr int kList = 1651;

logicalnodes::LNodeCatalogueNode Ptoc() { return {7, "PTOC", "PTOC_K", "Túláramvédelem"}; }

class LNodeCatalogueDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Template/Baylogic"));
    ModuleInstallRootSet("C:\\");
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(FRONTLEAF_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    logicalnodes::LNodeCatalogueClear();
    AutomationReset();
  }
  void TearDown() override {
    AutomationAnswerDialog("DataAttributsForlNodeBox", nullptr, nullptr);
    AutomationReset();
    logicalnodes::LNodeCatalogueClear();
    if (resources_) FreeLibrary(resources_);
  }
  // The dialog run in add mode with `inside` called on the open box.
  void Run(std::function<void(HWND)> inside, const std::vector<logicalnodes::LNodeExistingData>& data = {}) {
    inside_ = std::move(inside);
    AutomationAnswerDialog("DataAttributsForlNodeBox", [](HWND box, const char*, void* context) {
      (*static_cast<std::function<void(HWND)>*>(context))(box);
      AutomationClick(box, IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    }, &inside_);
    logicalnodes::LNodeCatalogueRun(nullptr, Ptoc(), 0, data, {}, {}, resources_, "");
  }
  // The list row showing catalogue row `i`.
  static int ListRowOf(HWND list, int32_t i) {
    const int n = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    const std::vector<int32_t> listed = logicalnodes::LNodeCatalogueListed();
    for (int k = 0; k < n && k < static_cast<int>(listed.size()); ++k)
      if (listed[static_cast<size_t>(k)] == i) return k;
    return -1;
  }
  static int32_t FirstRow(uint8_t kind, uint32_t chosen) {
    const auto& rows = logicalnodes::LNodeCatalogue().rows;
    for (size_t i = 0; i < rows.size(); ++i) {
      const uint32_t state = kind == logicalnodes::kCatalogueAttribute ? rows[i].attributeState : rows[i].objectState;
      if (rows[i].kind == kind && (state & logicalnodes::kEntryChosen) == chosen) return static_cast<int32_t>(i);
    }
    return -1;
  }
  // Row `item` drawn by the dialog into a bitmap of the row's size.
  struct Drawn {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    ~Drawn() {
      SelectObject(dc, old);
      DeleteObject(bitmap);
      DeleteDC(dc);
    }
  };
  static void Draw(HWND box, Drawn& d, int item, ULONG_PTR data, UINT state, int width, int height) {
    HDC screen = GetDC(nullptr);
    d.dc = CreateCompatibleDC(screen);
    d.bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    d.old = SelectObject(d.dc, d.bitmap);
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_LISTVIEW;
    draw.CtlID = kList;
    draw.itemID = static_cast<UINT>(item);
    draw.itemState = state;
    draw.hwndItem = GetDlgItem(box, kList);
    draw.hDC = d.dc;
    draw.rcItem = {0, 0, width, height};
    draw.itemData = data;
    SendMessageA(box, WM_DRAWITEM, kList, reinterpret_cast<LPARAM>(&draw));
  }
  // The double click (or another click notification) of the list at (x, y) of its client
  // area.
  static void DoubleClick(HWND box, int x, int y, int code = NM_DBLCLK) {
    HWND list = GetDlgItem(box, kList);
    POINT p{x, y};
    ClientToScreen(list, &p);
    SetCursorPos(p.x, p.y);
    NMHDR click{list, static_cast<UINT_PTR>(kList), static_cast<UINT>(code)};
    SendMessageA(box, WM_NOTIFY, kList, reinterpret_cast<LPARAM>(&click));
  }
  // The first listed data object, chosen or not as asked.
  static int32_t FirstListedObject(bool chosen) {
    for (const int32_t i : logicalnodes::LNodeCatalogueListed()) {
      const logicalnodes::LNodeCatalogueRow& r = logicalnodes::LNodeCatalogue().rows[static_cast<size_t>(i)];
      if (r.kind == logicalnodes::kCatalogueDataObject && ((r.objectState & logicalnodes::kEntryChosen) != 0) == chosen) return i;
    }
    return -1;
  }

  TempDrive drive_;
  HMODULE resources_ = nullptr;
  std::function<void(HWND)> inside_;
};

TEST_F(LNodeCatalogueDialog, TheRowsDrawTheStripsCellsAtItsHeight) {
  HBITMAP strip = LoadBitmapA(resources_, "IEClNODEMap");
  ASSERT_NE(strip, nullptr) << "the module's resources carry the glyph strip";
  BITMAP size{};
  ASSERT_NE(GetObjectA(strip, sizeof size, &size), 0);
  const int h = size.bmHeight;
  EXPECT_EQ(size.bmWidth, 18 * h) << "eighteen square cells";
  HDC screen = GetDC(nullptr);
  HDC source = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HGDIOBJ kept = SelectObject(source, strip);
  // Whether cell `glyph` lies at (x, 0) of the drawing, pixel by pixel; `over` the cell
  // it was laid over with AND (-1 none).
  auto cellAt = [&](HDC dc, int x, int glyph, int over) {
    for (int py = 0; py < h; ++py)
      for (int px = 0; px < h; ++px) {
        COLORREF want = GetPixel(source, glyph * h + px, py);
        if (over >= 0) want &= GetPixel(source, over * h + px, py);
        if (GetPixel(dc, x + px, py) != want) return false;
      }
    return true;
  };
  bool seen = false;
  Run([&](HWND box) {
    seen = true;
    HWND list = GetDlgItem(box, kList);
    RECT r{};
    ASSERT_TRUE(ListView_GetItemRect(list, 0, &r, LVIR_BOUNDS));
    EXPECT_EQ(r.bottom - r.top, h) << "the row height is the strip's";
    const int width = r.right - r.left;
    const int step = h + 3;
    // The header: cell 1 three pixels in.
    {
      Drawn d;
      Draw(box, d, 0, 0, 0, width, h);
      EXPECT_TRUE(cellAt(d.dc, 3, 1, -1)) << "the header's icon";
    }
    // A chosen data object: its box, check cell 13 and icon at their steps.
    const int32_t object = FirstRow(logicalnodes::kCatalogueDataObject, logicalnodes::kEntryChosen);
    ASSERT_GE(object, 0);
    const logicalnodes::LNodeCatalogueRow& o = logicalnodes::LNodeCatalogue().rows[static_cast<size_t>(object)];
    const int item = ListRowOf(list, object);
    ASSERT_GE(item, 0);
    const int box0 = (o.tree & logicalnodes::kRowObjectNotLast) ? ((o.tree & logicalnodes::kRowOpen) ? 5 : 6) : ((o.tree & logicalnodes::kRowOpen) ? 7 : 8);
    {
      Drawn d;
      Draw(box, d, item, static_cast<ULONG_PTR>(object), 0, width, h);
      if (o.tree & logicalnodes::kRowGroupNotLast) {
        EXPECT_TRUE(cellAt(d.dc, 3, 9, -1)) << "the group's tree line";
      }
      EXPECT_TRUE(cellAt(d.dc, 3 + step, box0, -1)) << "the box";
      EXPECT_TRUE(cellAt(d.dc, 3 + 2 * step, 13, -1)) << "chosen";
      EXPECT_TRUE(cellAt(d.dc, 3 + 3 * step, 2, -1)) << "the data object's icon";
    }
    {
      Drawn d;
      Draw(box, d, item, static_cast<ULONG_PTR>(object), ODS_SELECTED | ODS_FOCUS, width, h);
      EXPECT_TRUE(cellAt(d.dc, 3 + 2 * step, 13, 17)) << "over the highlight cell";
      // The drop-down button fills the last 13 pixels of column 1.
      const int end = ListView_GetColumnWidth(list, 0) + ListView_GetColumnWidth(list, 1);
      EXPECT_EQ(GetPixel(d.dc, end - 7, h / 2 - 4), GetSysColor(COLOR_BTNFACE)) << "the button's face";
      EXPECT_EQ(GetPixel(d.dc, end - 7, h / 2), RGB(0, 0, 0)) << "its arrow";
      EXPECT_EQ(GetPixel(d.dc, end - 16, h / 2 - 4), RGB(0, 0, 0xC0)) << "the row's ground before it";
    }
    // An attribute of that data object: its branch and its check cell at the fifth step.
    for (size_t a = static_cast<size_t>(object) + 1; a < logicalnodes::LNodeCatalogue().rows.size(); ++a) {
      const logicalnodes::LNodeCatalogueRow& t = logicalnodes::LNodeCatalogue().rows[a];
      if (t.kind == logicalnodes::kCatalogueDataObject) break;
      const int at = ListRowOf(list, static_cast<int32_t>(a));
      if (t.kind != logicalnodes::kCatalogueAttribute || at < 0) continue;
      Drawn d;
      Draw(box, d, at, a, 0, width, h);
      EXPECT_TRUE(cellAt(d.dc, 3 + 3 * step, (t.tree & logicalnodes::kRowAttributeNotLast) ? 10 : 11, -1)) << t.attributeName;
      const int check = (t.attributeState & logicalnodes::kEntryChosen) ? 13 : 12;
      EXPECT_TRUE(cellAt(d.dc, 3 + 4 * step, check, -1)) << t.attributeName;
      EXPECT_TRUE(cellAt(d.dc, 3 + 5 * step, 4, -1)) << t.attributeName;
      break;
    }
    // The empty list's row: red on grey.
    {
      Drawn d;
      Draw(box, d, 0, LIST_MODULE_PLACEHOLDER_ROW, 0, width, h);
      EXPECT_EQ(GetPixel(d.dc, 1, 1), RGB(0xC0, 0xC0, 0xC0));
      EXPECT_EQ(GetPixel(d.dc, width - 2, h - 2), RGB(0xC0, 0xC0, 0xC0));
    }
  });
  EXPECT_TRUE(seen);
  SelectObject(source, kept);
  DeleteDC(source);
  DeleteObject(strip);
}

// The history combo over the cell, where a timer takes its entry `g_pickEntry`.
int g_pickEntry = -1;
bool g_editorShown = false;
void CALLBACK ActInEditor(HWND window, UINT, UINT_PTR id, DWORD) {
  KillTimer(window, id);
  HWND focus = GetFocus();
  if (!focus) return;
  char kind[32] = {};
  GetClassNameA(focus, kind, sizeof kind);
  if (strcasecmp(kind, "combobox") != 0) {
    PostMessageA(focus, WM_KEYDOWN, VK_ESCAPE, 0);  // another editor: left unchanged
    return;
  }
  g_editorShown = true;
  // An entry the combo does not hold closes it unchanged.
  if (!AutomationSelect(GetParent(focus), GetDlgCtrlID(focus), g_pickEntry))
    PostMessageA(focus, WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST_F(LNodeCatalogueDialog, ADoubleClickActsByItsColumn) {
  // The history of the first listed unchosen data object in the type's template, longer
  // than the four entries a plain cell combo holds.
  logicalnodes::LNodeCataloguePrepare(Ptoc());
  const int32_t object = FirstListedObject(false);
  ASSERT_GE(object, 0);
  const std::string name = logicalnodes::LNodeCatalogue().rows[static_cast<size_t>(object)].name;
  std::ofstream(drive_.Linux("TarvoWin32/Template/Baylogic/PTOC_K.Ini"), std::ios::binary)
      << "[" << name << "]\r\n";
  for (int n = 0; n < 6; ++n)
    std::ofstream(drive_.Linux("TarvoWin32/Template/Baylogic/PTOC_K.Ini"), std::ios::binary | std::ios::app)
        << "Descriptions" << n << "=Leiras " << n + 1 << "\r\n";
  struct Seen {
    bool afterOtherColumns = false, afterColumn0 = false;
    std::string picked;
  } seen;
  Run([&](HWND box) {
    HWND list = GetDlgItem(box, kList);
    logicalnodes::LNodeCatalogueRow& o = logicalnodes::LNodeCatalogue().rows[static_cast<size_t>(object)];
    const int item = ListRowOf(list, object);
    ASSERT_GE(item, 0);
    RECT r{};
    ListView_GetItemRect(list, item, &r, LVIR_BOUNDS);
    const int w0 = ListView_GetColumnWidth(list, 0), w1 = ListView_GetColumnWidth(list, 1),
              w2 = ListView_GetColumnWidth(list, 2);
    const int y = (r.top + r.bottom) / 2;
    DoubleClick(box, w0 + w1 + w2 / 2, y);
    seen.afterOtherColumns = (o.objectState & logicalnodes::kEntryChosen) != 0;
    DoubleClick(box, w0 + w1 + w2 + 10, y);
    seen.afterOtherColumns |= (o.objectState & logicalnodes::kEntryChosen) != 0;
    DoubleClick(box, w0 - 10, y);
    seen.afterColumn0 = (o.objectState & logicalnodes::kEntryChosen) != 0;
    // The last 13 pixels of column 1: the history combo, its last entry (the sixth) taken.
    g_pickEntry = 5;
    g_editorShown = false;
    SetTimer(box, 83, 10, ActInEditor);
    DoubleClick(box, w0 + w1 - 5, y);
    seen.picked = o.text;
  });
  EXPECT_FALSE(seen.afterOtherColumns) << "columns 2 and 3 switch nothing";
  EXPECT_TRUE(seen.afterColumn0) << "column 0 switches the entry";
  EXPECT_TRUE(g_editorShown) << "the history combo opened";
  EXPECT_EQ(seen.picked, "Leiras 6");
}

// The description command of the menu is offered on every data-object row, a present one
// too; on the other rows it is greyed.
TEST_F(LNodeCatalogueDialog, TheMenusDescriptionCommandIsOfferedOnDataObjectRows) {
  logicalnodes::LNodeCataloguePrepare(Ptoc());
  const int32_t object = FirstListedObject(false);
  ASSERT_GE(object, 0);
  logicalnodes::LNodeExistingData present;
  present.id = 1;
  present.name = logicalnodes::LNodeCatalogue().rows[static_cast<size_t>(object)].name;
  present.nodeId = Ptoc().id;
  std::vector<std::pair<std::string, INT_PTR>> chosen;
  Run([&](HWND box) {
    HWND list = GetDlgItem(box, kList);
    ASSERT_NE(logicalnodes::LNodeCatalogue().rows[static_cast<size_t>(object)].objectState & logicalnodes::kEntryPresent, 0u);
    const int w0 = ListView_GetColumnWidth(list, 0), w1 = ListView_GetColumnWidth(list, 1),
              w2 = ListView_GetColumnWidth(list, 2);
    ASSERT_NE(logicalnodes::LNodeCatalogue().rows[static_cast<size_t>(logicalnodes::LNodeCatalogueListed()[0])].kind, logicalnodes::kCatalogueDataObject);
    for (const int item : {ListRowOf(list, object), 0}) {
      RECT r{};
      ListView_GetItemRect(list, item, &r, LVIR_BOUNDS);
      AutomationLogClear();
      AutomationAnswerPopupMenu(32112);
      DoubleClick(box, w0 + w1 + w2 / 2, (r.top + r.bottom) / 2, NM_RCLICK);
      AutomationEvent menu{};
      const int at = AutomationLogFind(AUTOMATION_MENU, "", 0);
      if (at >= 0 && AutomationLogGet(at, &menu)) chosen.emplace_back(menu.text ? menu.text : "", menu.result);
      else chosen.emplace_back("-", 0);
    }
  }, {present});
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_EQ(chosen[0].second, 32112) << "the present data object: " << chosen[0].first;
  EXPECT_EQ(chosen[1].second, 0) << "the group row: greyed";
}

}  // namespace
