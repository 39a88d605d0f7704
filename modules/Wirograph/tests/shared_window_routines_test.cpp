// The module's pop-up placement under the button that opened the dialog: at the button's
// bottom-left corner, sized around the dialog's client area, and moved up when the
// button sits so low that the dialog would leave the work area; without a button the
// dialog stays where it is. The posted OK of a list's double click. The list cell editor
// of cells with several lines: typing goes into the text and the owner's item, Enter
// takes what was typed, Escape puts the text it started with back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/shared_window_routines.h"
#include "win32_commctrl.h"
#include "win32_user.h"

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

}  // namespace
