// The in-place editors of the module list control: a text typed and confirmed with Enter
// moves down except on the last row; Esc brings the old text back; the editable combo
// takes a typed text or a chosen entry of its ini list and says whether the text changed.
#include "moduleentry/list_editors.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "temp_drive.h"
#include "win32_automation.h"
#include "win32_ini.h"

using namespace modulekit;
using namespace modulelib;

namespace {

const char* g_typed = "";
WPARAM g_key = VK_RETURN;
int g_choose = -1;

// Acts as the user once the editor's own loop runs: types into the editor and presses
// the key.
void CALLBACK TypeAndPress(HWND window, UINT, UINT_PTR id, DWORD) {
  KillTimer(window, id);
  HWND focus = GetFocus();
  if (g_choose >= 0) {
    AutomationSelect(GetParent(focus), GetDlgCtrlID(focus), g_choose);
    return;
  }
  if (g_typed[0]) AutomationSetText(GetParent(focus), GetDlgCtrlID(focus), g_typed);
  PostMessageA(focus, WM_KEYDOWN, g_key, 0);
}

class ListEditorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                              nullptr);
    list_ = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, 0, 0,
                            380, 280, dialog_, reinterpret_cast<HMENU>(1500), nullptr, nullptr);
    std::strcpy(record_.name, "Teszt");
    record_.columnCount = 2;
    record_.controlId = 1500;
    record_.storedWidths[0] = record_.storedWidths[1] = 100;
    record_.currentWidths[0] = record_.currentWidths[1] = 100;
    for (int i = 0; i < 2; ++i) {
      LVCOLUMNA column{};
      column.mask = LVCF_WIDTH;
      column.cx = 100;
      SendMessageA(list_, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    ListCtrlRowsReset(list_, &record_, 3, 1);
    CreateWindowExA(0, "Edit", "", WS_CHILD, 0, 0, 100, 20, dialog_, reinterpret_cast<HMENU>(4000), nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(dialog_);
    g_choose = -1;
  }
  int32_t ComboEdit(const char* typed, WPARAM key, int choose = -1) {
    g_typed = typed;
    g_key = key;
    g_choose = choose;
    SetTimer(dialog_, 78, 10, TypeAndPress);
    return ListCtrlComboTextEditorRun(dialog_, list_, 10, 10, 80, 30, text_, sizeof text_, "Anyag", "Modul",
                                      "C:\\Lista.ini", 0, 3, &move_);
  }
  TempDrive drive_;
  void Edit(const char* typed, WPARAM key) {
    g_typed = typed;
    g_key = key;
    SetTimer(dialog_, 77, 10, TypeAndPress);
    ListCtrlTextEditorRun(dialog_, list_, &record_, 1, text_, sizeof text_, 4000, 0, nullptr, &move_);
  }
  HWND dialog_ = nullptr, list_ = nullptr;
  ListControlDesc record_{};
  char text_[16] = "regi";
  int32_t move_ = -1;
};

TEST_F(ListEditorsTest, EnterTakesTheTextAndMovesDownExceptOnTheLastRow) {
  Edit("uj szoveg", VK_RETURN);
  EXPECT_STREQ(text_, "uj szoveg");
  char item[16] = {};
  GetDlgItemTextA(dialog_, 4000, item, sizeof item);
  EXPECT_STREQ(item, "uj szoveg") << "the owner's item follows the text";
  EXPECT_EQ(move_, 40);
  record_.currentRow = 2;
  Edit("utolso", VK_DOWN);
  EXPECT_STREQ(text_, "utolso");
  EXPECT_EQ(move_, 0) << "no move code on the last row";
  Edit("fel", VK_UP);
  EXPECT_EQ(move_, 38);
}

TEST_F(ListEditorsTest, EscapeBringsTheOldTextBack) {
  Edit("eldobott", VK_ESCAPE);
  EXPECT_STREQ(text_, "regi");
  char item[16] = {};
  GetDlgItemTextA(dialog_, 4000, item, sizeof item);
  EXPECT_STREQ(item, "regi");
  EXPECT_EQ(move_, 0);
  EXPECT_EQ(record_.currentRow, 1) << "the record comes back unchanged";
}

TEST_F(ListEditorsTest, TheComboEditorTakesATypedTextOrAChosenEntry) {
  WritePrivateProfileStringA("Anyag", "Modul0", "Rez", "C:\\Lista.ini");
  WritePrivateProfileStringA("Anyag", "Modul1", "Aluminium", "C:\\Lista.ini");
  EXPECT_EQ(ComboEdit("acel", VK_RETURN), 1);
  EXPECT_STREQ(text_, "acel");
  EXPECT_EQ(move_, 40);
  EXPECT_EQ(ComboEdit("acel", VK_RETURN), 0) << "the same text is no change";
  EXPECT_EQ(ComboEdit("", VK_RETURN, 0), 1);
  EXPECT_STREQ(text_, "Aluminium") << "the sorted list's first entry, taken at once";
  EXPECT_EQ(move_, 0);
  EXPECT_EQ(ComboEdit("eldobott", VK_ESCAPE), 0);
  EXPECT_STREQ(text_, "Aluminium");
}

TEST_F(ListEditorsTest, TheListEditorGivesTheEntryChosen) {
  auto run = [this](WPARAM key, int choose, uint8_t selected) {
    g_typed = "";
    g_key = key;
    g_choose = choose;
    SetTimer(dialog_, 79, 10, TypeAndPress);
    return ListCtrlComboEditorRun(dialog_, list_, &record_, 1, selected, "egy", "ketto", nullptr, "negy", "ot",
                                  &move_);
  };
  EXPECT_EQ(run(VK_RETURN, 3, 0), 3) << "the fifth entry, the null one left out";
  EXPECT_EQ(run(VK_RETURN, -1, 2), 2);
  EXPECT_EQ(move_, 40);
  EXPECT_EQ(run(VK_ESCAPE, -1, 1), 255);
  EXPECT_EQ(move_, 0);
}

}  // namespace

namespace {

TEST_F(ListEditorsTest, TheChoiceEditorTakesOnlyAListedEntry) {
  WritePrivateProfileStringA("Anyag", "Modul0", "Rez", "C:\\Lista.ini");
  WritePrivateProfileStringA("Anyag", "Modul1", "Aluminium", "C:\\Lista.ini");
  auto run = [this](const char* typed, int choose, WPARAM key, int32_t row, int32_t keysMove) {
    g_typed = typed;
    g_key = key;
    g_choose = choose;
    SetTimer(dialog_, 80, 10, TypeAndPress);
    return ListCtrlComboChoiceEditorRun(dialog_, list_, 10, 10, 80, 20, text_, sizeof text_, "Anyag", "Modul",
                                        "C:\\Lista.ini", row, 3, keysMove, &move_);
  };
  EXPECT_EQ(run("acel", -1, VK_RETURN, 0, 1), 0) << "typed text is no entry";
  EXPECT_STREQ(text_, "regi");
  EXPECT_EQ(run("", 1, VK_RETURN, 0, 1), 1);
  EXPECT_STREQ(text_, "Rez");
  EXPECT_EQ(run("", 1, VK_RETURN, 0, 1), 0) << "the entry the cell already has is no change";
  // Enter on the last row takes the choice but tells of no move; without key moves the
  // keys only close the editor.
  g_choose = -1;
  EXPECT_EQ(run("", -1, VK_DOWN, 2, 1), 0);
  EXPECT_EQ(move_, 0);
  EXPECT_EQ(run("", -1, VK_DOWN, 0, 0), 0);
  EXPECT_EQ(move_, 0);
}

}  // namespace
