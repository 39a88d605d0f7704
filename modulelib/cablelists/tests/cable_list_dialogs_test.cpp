// The routines of the cable list dialogs: the base names and the list files of the file
// dialog, the colours of the editor's rows and its captions of other material.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cablelists/cable_list.h"
#include "cablelists/cable_list_dialogs.h"
#include "cp1250.h"
#include "temp_drive.h"
#include "win32_automation.h"

namespace {

namespace fs = std::filesystem;

TEST(CableListDialogs, ABaseNameIsTheFileNameBeforeItsLastDotAtMostSixteenLong) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {{"C:\\Data\\Kabel.regi.Kab", "Kabel.regi"},
               {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP"},
               {"C:\\Data\\", "C:\\Data\\"},
               {"Kabelok", "Kabelok"},
               {"C:\\Data\\.Kab", ""}};
  for (const auto& c : cases) {
    char path[64];
    std::strcpy(path, c.path);
    cablelists::KabFileBaseName(path);
    EXPECT_STREQ(path, c.name) << c.path;
  }
}

class KabFileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    fs::create_directories(drive_.Linux("TarvoWin32/Data"));
    for (const char* name : {"Kabelok.Kab", "Kabelok.Txt", "Masik.Kab", "Vedett.Kab", "Jegyzet.Txt"})
      std::ofstream(drive_.Linux(std::string("TarvoWin32/Data/") + name)) << "x";
    chmod(drive_.Linux("TarvoWin32/Data/Vedett.Kab").c_str(), 0444);
    std::strcpy(cablelists::CableListState().listName, "Masik");
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExA(0, "Edit", "", WS_CHILD, 0, 0, 100, 20, dialog_, reinterpret_cast<HMENU>(cablelists::kKabNameEdit), nullptr,
                    nullptr);
    CreateWindowExA(0, "ListBox", "", WS_CHILD | LBS_SORT, 0, 30, 100, 100, dialog_,
                    reinterpret_cast<HMENU>(cablelists::kKabFileList), nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(dialog_);
    cablelists::CableListState() = cablelists::CableListStateRecord{};
  }
  std::vector<std::string> Listed() {
    HWND list = GetDlgItem(dialog_, cablelists::kKabFileList);
    std::vector<std::string> names;
    const LRESULT n = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      char text[64] = {};
      SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      names.push_back(text);
    }
    return names;
  }
  TempDrive drive_;
  HWND dialog_ = nullptr;
};

TEST_F(KabFileDialogTest, TheListShowsTheWritableListFilesWithTheCurrentOneChosen) {
  cablelists::KabFileListFill(dialog_, "*.Kab");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Kabelok.Kab", "Masik.Kab"}));
  char name[32] = {};
  GetDlgItemTextA(dialog_, cablelists::kKabNameEdit, name, sizeof name);
  EXPECT_STREQ(name, "Masik");
  EXPECT_EQ(SendMessageA(GetDlgItem(dialog_, cablelists::kKabFileList), LB_GETCURSEL, 0, 0), 1);
}

TEST_F(KabFileDialogTest, DeletingTakesTheTypedNamesFilesOfBothExtensions) {
  SetDlgItemTextA(dialog_, cablelists::kKabNameEdit, "Kabelok");
  cablelists::KabFilesDelete(dialog_, "*.Kab", "", ".Kab");
  EXPECT_TRUE(fs::exists(drive_.Linux("TarvoWin32/Data/Kabelok.Kab")));
  EXPECT_TRUE(Listed().empty());   // nothing deleted, nothing refilled
  cablelists::KabFilesDelete(dialog_, "*.Kab", ".Txt", ".Kab");
  EXPECT_FALSE(fs::exists(drive_.Linux("TarvoWin32/Data/Kabelok.Kab")));
  EXPECT_FALSE(fs::exists(drive_.Linux("TarvoWin32/Data/Kabelok.Txt")));
  EXPECT_TRUE(fs::exists(drive_.Linux("TarvoWin32/Data/Jegyzet.Txt")));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Masik.Kab"}));
  // A typed folder is dropped: only the data folder's file of that name goes.
  std::ofstream(drive_.Linux("TarvoWin32/Masik.Kab")) << "x";
  SetDlgItemTextA(dialog_, cablelists::kKabNameEdit, "..\\Masik");
  cablelists::KabFilesDelete(dialog_, "*.Kab", ".Kab", "");
  EXPECT_TRUE(fs::exists(drive_.Linux("TarvoWin32/Masik.Kab")));
  EXPECT_FALSE(fs::exists(drive_.Linux("TarvoWin32/Data/Masik.Kab")));
}

TEST(CableListDialogs, RowsArePaintedByTheirOrigin) {
  cablelists::CableListMemoryFree();
  const struct {
    uint8_t origin;
    const char* field;
    COLORREF background, text;
  } cases[] = {{0, "=E01", RGB(214, 255, 214), RGB(0, 0, 0)},
               {0, cablelists::OtherMaterialMarker(), RGB(214, 214, 255), RGB(0, 0, 0)},
               {2, "=E01", RGB(255, 230, 216), RGB(0, 0, 0)},
               {1, cablelists::ErrorRowMarker(), GetSysColor(COLOR_WINDOW), RGB(255, 0, 0)}};
  for (const auto& c : cases) {
    cablelists::CableListRecord* r = cablelists::CableListAppend();
    r->origin = c.origin;
    std::strcpy(r->fieldText, c.field);
  }
  for (int i = 0; i < 4; ++i) {
    const cablelists::CableRowColours colours = cablelists::CableListRowColours(i, false, false, false);
    EXPECT_EQ(colours.background, cases[i].background) << i;
    EXPECT_EQ(colours.text, cases[i].text) << i;
  }
  EXPECT_EQ(cablelists::CableListRowColours(0, true, false, true).background, RGB(0, 0, 127));
  EXPECT_EQ(cablelists::CableListRowColours(0, true, false, false).background, RGB(0, 0, 196));
  EXPECT_EQ(cablelists::CableListRowColours(LIST_MODULE_PLACEHOLDER_ROW, false, false, false).text, RGB(255, 0, 0));
  cablelists::CableListMemoryFree();
}

// A row painted through the list's owner-draw item: its background, and the length of a
// path in force in green.
TEST(CableListDialogs, AnOwnerDrawnRowIsFilledWithItsOriginsColour) {
  cablelists::CableListMemoryFree();
  cablelists::CableListRecord* r = cablelists::CableListAppend();
  r->origin = 2;
  std::strcpy(r->fieldText, "=E01");
  r->lengthFlags = 1;
  r->pathLength = 8888.88;
  HWND list = CreateWindowExA(0, "SysListView32", "", WS_POPUP | LVS_REPORT, 0, 0, 800, 200, nullptr,
                              reinterpret_cast<HMENU>(1624), nullptr, nullptr);
  for (int c = 0; c < cablelists::kCableListColumns; ++c) {
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = c == cablelists::kCableListColumns - 1 ? 200 : 40;
    SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
  }
  ListControlDesc d{};
  d.controlId = 1624;
  d.columnCount = cablelists::kCableListColumns;
  d.currentRow = -1;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 700, 20);
  HGDIOBJ old = SelectObject(dc, bitmap);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_LISTVIEW;
  item.CtlID = 1624;
  item.itemID = 0;
  item.hwndItem = list;
  item.hDC = dc;
  item.rcItem = RECT{0, 0, 680, 20};
  cablelists::CableListRowDraw(&item, &d);
  EXPECT_EQ(GetPixel(dc, 2, 1), RGB(255, 230, 216));
  EXPECT_EQ(d.currentWidths[cablelists::kCableListColumns - 1], 200);
  bool green = false;
  for (int x = 480; x < 680 && !green; ++x)
    for (int y = 0; y < 20 && !green; ++y) green = GetPixel(dc, x, y) == RGB(0, 128, 0);
  EXPECT_TRUE(green);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  DestroyWindow(list);
  cablelists::CableListMemoryFree();
}

TEST(CableListDialogs, TheCaptionsSwitchToOtherMaterialAndBackOnlyWhenTheModeChanges) {
  HWND list = CreateWindowExA(0, "SysListView32", "", WS_POPUP | LVS_REPORT, 0, 0, 400, 200, nullptr, nullptr,
                              nullptr, nullptr);
  const char* titles[cablelists::kCableListColumns] = {"Sor", "Mező", "Sorszám", "Azonosító", "Honnan", "Hová", "Törés",
                                           "Gyártó", "Típus", "Szerkezet", "Név", "Állapot", "Hossz"};
  std::vector<std::string> cp;
  for (const char* t : titles) cp.push_back(cp1250::FromUtf8(t));
  for (int c = 0; c < cablelists::kCableListColumns; ++c) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 30;
    column.pszText = cp[static_cast<size_t>(c)].data();
    SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
  }
  auto caption = [list](int column) {
    char text[32] = {};
    LVCOLUMNA c{};
    c.mask = LVCF_TEXT;
    c.pszText = text;
    c.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c));
    return cp1250::ToUtf8(text);
  };
  cablelists::CableListColumnTitles(list, nullptr, 1, 0);
  EXPECT_EQ(caption(1), "Egyéb...");
  EXPECT_EQ(caption(3), "Azonosító");
  EXPECT_EQ(caption(4), "Csoport...");
  EXPECT_EQ(caption(5), " ");
  EXPECT_EQ(caption(12), "Mennyiség...");
  // The same mode again without force leaves a caption changed meanwhile alone.
  LVCOLUMNA c{};
  c.mask = LVCF_TEXT;
  c.pszText = const_cast<char*>("x");
  SendMessageA(list, LVM_SETCOLUMNA, 5, reinterpret_cast<LPARAM>(&c));
  cablelists::CableListColumnTitles(list, nullptr, 1, 0);
  EXPECT_EQ(caption(5), "x");
  cablelists::CableListColumnTitles(list, nullptr, 0, 0);
  EXPECT_EQ(caption(1), "Mező");
  EXPECT_EQ(caption(12), "Hossz");
  DestroyWindow(list);
}

}  // namespace
