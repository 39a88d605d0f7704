// The module's pop-up placement under the button that opened the dialog: at the button's
// bottom-left corner, sized around the dialog's client area, and moved up when the
// button sits so low that the dialog would leave the work area; without a button the
// dialog stays where it is. The posted OK of a list's double click. The list cell editor
// of cells with several lines: typing goes into the text and the owner's item, Enter
// takes what was typed, Escape puts the text it started with back. The symbol palette's
// grid: its 16 cells, its scroll bar, and the caption, combo and row of buttons of the
// layouts the device dialogs use, the dialog sized round them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ui/shared_window_routines.h"
#include "symbols/symbol_palette.h"
#include "win32_commctrl.h"
#include "win32_user.h"

using namespace modulelib;

namespace {

class PopupPlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 10, 10, 200, 120, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    CircuitDialogOpenerSet(nullptr);
    DestroyWindow(dialog_);
    if (button_) DestroyWindow(button_);
  }
  RECT PlacedUnder(int x, int y) {
    button_ = CreateWindowExA(0, "Button", "", WS_POPUP, x, y, 80, 20, nullptr, nullptr, nullptr, nullptr);
    CircuitDialogOpenerSet(button_);
    FitCircuitDialogFrameToClient(dialog_);
    RECT r{};
    GetWindowRect(dialog_, &r);
    return r;
  }
  HWND dialog_ = nullptr;
  HWND button_ = nullptr;
};

TEST_F(PopupPlacement, GoesUnderItsButtonAndStaysInTheWorkArea) {
  RECT client{};
  GetClientRect(dialog_, &client);
  const RECT high = PlacedUnder(300, 100);
  EXPECT_EQ(high.left, 300);
  EXPECT_EQ(high.top, 120);
  EXPECT_GE(high.right - high.left, client.right);
  EXPECT_GT(high.bottom - high.top, client.bottom);
  DestroyWindow(button_);
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const RECT low = PlacedUnder(300, work.bottom - 30);
  EXPECT_EQ(low.left, 300);
  EXPECT_LE(low.bottom, work.bottom);
  EXPECT_LT(low.top, work.bottom - 10);
}

TEST_F(PopupPlacement, WithoutAButtonTheDialogStaysWhereItIs) {
  FitCircuitDialogFrameToClient(dialog_);
  RECT r{};
  GetWindowRect(dialog_, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(r.right, 210);
}

TEST(PostOk, PostsCommandOneToTheWindow) {
  HWND list = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  PostOkCommand(list);
  MSG message{};
  ASSERT_TRUE(PeekMessageA(&message, list, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(message.wParam, static_cast<WPARAM>(IDOK));
  DestroyWindow(list);
}

// The keys the editor gets once it has opened: its edit has the focus.
std::vector<std::pair<UINT, WPARAM>>& PendingKeys() {
  static std::vector<std::pair<UINT, WPARAM>> keys;
  return keys;
}

void CALLBACK TypeIntoEditor(HWND window, UINT, UINT_PTR id, DWORD) {
  KillTimer(window, id);
  HWND edit = GetFocus();
  for (const auto& [message, key] : PendingKeys()) PostMessageA(edit, message, key, 0);
  PendingKeys().clear();
}

class CellTextEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    owner_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    mirror_ = CreateWindowExA(0, "Edit", "", WS_CHILD, 0, 0, 100, 20, owner_, reinterpret_cast<HMENU>(kMirror),
                              nullptr, nullptr);
    list_ = CreateWindowExA(0, "SysListView32", "", WS_CHILD | LVS_REPORT, 0, 0, 280, 180, owner_, nullptr, nullptr,
                            nullptr);
    std::memset(&record_, 0, sizeof record_);
    record_.columnCount = 2;
    record_.rowCount = 1;
    record_.currentRow = 0;
    record_.currentWidths[0] = 60;
    record_.currentWidths[1] = 120;
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    char empty[] = "";
    item.pszText = empty;
    SendMessageA(list_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  void TearDown() override { DestroyWindow(owner_); }
  std::string Edited(const char* before, std::vector<std::pair<UINT, WPARAM>> keys) {
    std::strcpy(text_, before);
    PendingKeys() = std::move(keys);
    SetTimer(owner_, 1, 1, TypeIntoEditor);
    ListCellTextEdit(owner_, list_, &record_, 1, text_, 15, kMirror, 1, 0, nullptr);
    return text_;
  }
  std::string Mirror() {
    char text[32] = {};
    GetWindowTextA(mirror_, text, sizeof text);
    return text;
  }
  static constexpr int kMirror = 501;
  HWND owner_ = nullptr, mirror_ = nullptr, list_ = nullptr;
  ListControlDesc record_{};
  char text_[16] = {};
};

TEST_F(CellTextEditor, EnterTakesWhatWasTypedAndEscapePutsTheTextBack) {
  EXPECT_EQ(Edited("K1", {{WM_CHAR, 'A'}, {WM_KEYDOWN, VK_RETURN}}), "K1A");
  EXPECT_EQ(Mirror(), "K1A") << "the owner's item followed the typing";
  EXPECT_EQ(Edited("K1", {{WM_CHAR, 'B'}, {WM_KEYDOWN, VK_ESCAPE}}), "K1");
  EXPECT_EQ(Mirror(), "K1") << "Escape put the text back into the item too";
}

// A dialog with the controls the palette's layouts place; each test lays it out once.
class PaletteGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 50, 40, 300, 200, nullptr, nullptr, nullptr, nullptr);
    Child("Static", 0, kSymbolPaletteNameText, 0, 0, 100, 10);
    Child("ComboBox", CBS_DROPDOWNLIST, kSymbolPaletteNameList, 0, 0, 100, 100);
    Child("ScrollBar", SBS_VERT, 31103, 0, 0, 16, 50);
    for (int id : {IDOK, IDCANCEL, 1690, 2102, 2082}) Child("Button", BS_PUSHBUTTON, id, 0, 0, 40, 20);
    Child("Button", BS_CHECKBOX, 32103, 0, 0, 90, 16);
  }
  void TearDown() override { DestroyWindow(dialog_); }
  HWND Child(const char* cls, DWORD style, int id, int x, int y, int w, int h) {
    return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, dialog_,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  }
  RECT At(int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog_, id), &r);
    MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  bool Shown(int id) { return (GetWindowLongA(GetDlgItem(dialog_, id), GWL_STYLE) & WS_VISIBLE) != 0; }
  HWND dialog_ = nullptr;
};

void ExpectRect(const RECT& r, LONG left, LONG top, LONG width, LONG height, int id) {
  EXPECT_EQ(r.left, left) << id;
  EXPECT_EQ(r.top, top) << id;
  EXPECT_EQ(r.right - r.left, width) << id;
  EXPECT_EQ(r.bottom - r.top, height) << id;
}

TEST_F(PaletteGrid, MakesTheSixteenCellsInRowsOfFourWithTheBarBeside) {
  // One cell the template holds is moved, the others are made.
  Child("Button", BS_OWNERDRAW, 31005, 0, 0, 38, 38);
  LayoutSymbolButtonGrid(dialog_, 1, 8, 4);
  for (int i = 0; i < kSymbolPaletteCells; ++i) {
    ASSERT_NE(GetDlgItem(dialog_, 31000 + i), nullptr) << i;
    ExpectRect(At(31000 + i), 8 + 110 * (i % 4), 4 + 100 * (i / 4), 110, 100, 31000 + i);
    EXPECT_TRUE(Shown(31000 + i));
    EXPECT_EQ(SymbolPalette().cells[i].button, GetDlgItem(dialog_, 31000 + i));
    EXPECT_EQ(SymbolPalette().cells[i].rect.left, 8 + 110 * (i % 4));
  }
  ExpectRect(At(31103), 448, 4, 16, 400, 31103);
  ExpectRect(At(kSymbolPaletteNameText), 8, 408, 456, 20, kSymbolPaletteNameText);
  EXPECT_EQ(At(kSymbolPaletteNameList).left, 8);
  EXPECT_EQ(At(kSymbolPaletteNameList).top, 432);
}

// The rows of the device data dialog (1) and of the new device dialog (6): the push
// buttons share the grid's width in the given order, a check box keeps its own, the
// layout's hidden buttons are hidden, and the dialog takes the size round it all.
TEST_F(PaletteGrid, LaysTheRowOfEachLayoutUnderTheComboAndSizesTheDialogRoundIt) {
  struct Case {
    int layout;
    std::vector<int> row;
    std::vector<int> hidden;
  };
  const Case cases[] = {
      {1, {1690, IDCANCEL, IDOK}, {2082, 2102}},
      {6, {1690, IDCANCEL, 2102, IDOK, 2082, 32103}, {}},
      {3, {IDCANCEL, IDOK}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    TearDown();
    SetUp();
    LayoutSymbolButtonGrid(dialog_, c.layout, 8, 4);
    LONG x = 8, pushWidth = -1;
    for (int id : c.row) {
      const RECT r = At(id);
      EXPECT_EQ(r.left, x) << id;
      EXPECT_GE(r.top, 460) << id;
      EXPECT_LE(r.bottom, 486) << id;
      if (id == 32103) {
        EXPECT_EQ(r.right - r.left, 90) << "the check box keeps its width";
      } else {
        if (pushWidth < 0) pushWidth = r.right - r.left;
        EXPECT_EQ(r.right - r.left, pushWidth) << id;
      }
      x = r.right + 4;
    }
    EXPECT_LE(x - 4, 464) << "the row stays under the grid and its bar";
    EXPECT_GE(x - 4, 460);
    for (int id : c.hidden) EXPECT_FALSE(Shown(id)) << id;
    RECT client{};
    GetClientRect(dialog_, &client);
    EXPECT_EQ(client.bottom, 486 + 6);
    EXPECT_GE(client.right, 464 + 6);
  }
}

TEST_F(PaletteGrid, AFrameRoundItsCheckLeadsTheRowAndLayoutTwoPutsOkAndCancelBeside) {
  Child("Button", BS_GROUPBOX, 32101, 0, 0, 10, 10);
  Child("Button", BS_CHECKBOX, 10408, 0, 0, 60, 16);
  LayoutSymbolButtonGrid(dialog_, 1, 8, 4);
  ExpectRect(At(32101), 8, 460, 72, 26, 32101);
  ExpectRect(At(10408), 14, 465, 60, 16, 10408);
  EXPECT_EQ(At(1690).left, 84);

  TearDown();
  SetUp();
  LayoutSymbolButtonGrid(dialog_, 2, 8, 4);
  const RECT caption = At(kSymbolPaletteNameText), cancel = At(IDCANCEL);
  const RECT combo = At(kSymbolPaletteNameList), ok = At(IDOK);
  EXPECT_EQ(cancel.top, caption.top);
  EXPECT_EQ(cancel.left, caption.right + 4);
  EXPECT_EQ(ok.top, combo.top);
  EXPECT_EQ(ok.right, 8 + 456);
}

TEST_F(PaletteGrid, LayoutZeroPutsTheListBesideTheBarAndKeepsTheDialogsSize) {
  // Layout 0's name list is a list box.
  DestroyWindow(GetDlgItem(dialog_, kSymbolPaletteNameList));
  Child("ListBox", 0, kSymbolPaletteNameList, 0, 0, 100, 100);
  SetWindowPos(dialog_, nullptr, 0, 0, 900, 500, SWP_NOMOVE | SWP_NOZORDER);
  LayoutSymbolButtonGrid(dialog_, 0, 8, 4);
  ExpectRect(At(kSymbolPaletteNameList), 468, 4, 900 - 468 - 4, 400, kSymbolPaletteNameList);
  EXPECT_EQ(At(kSymbolPaletteNameText).top, 408);
  RECT client{};
  GetClientRect(dialog_, &client);
  EXPECT_EQ(client.right, 900);
  EXPECT_EQ(client.bottom, 500);
}

}  // namespace
