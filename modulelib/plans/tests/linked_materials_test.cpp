// The materials linked to a device: new, inserted, modified, deleted and moved rows keep
// the table's leading rows in use and the rest zeroed; the entry box stores what the
// user typed only on OK and with a real code and quantity.
#include "plans/linked_materials.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "moduleentry/module_entry.h"
#include "platform_paths.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"
#include "win32_automation.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

void Row(ApparatusMaterialTable& t, int r, const char* code, double quantity, int32_t element = 0) {
  t.quantity[r] = quantity;
  std::strcpy(t.code[r], code);
  std::strcpy(t.name[r], (std::string("Név ") + code).c_str());
  t.element[r] = element;
}

std::vector<std::string> Codes() {
  const ApparatusMaterialTable& t = MaterialEdit().table;
  std::vector<std::string> codes;
  for (int r = 0; r < MaterialRowCount(t); ++r) codes.emplace_back(t.code[r]);
  return codes;
}

bool TailZeroed() {
  const ApparatusMaterialTable& t = MaterialEdit().table;
  const auto* bytes = reinterpret_cast<const uint8_t*>(&t);
  for (int r = MaterialRowCount(t); r < kMaterialRows; ++r) {
    if (t.quantity[r] != 0 || t.code[r][0] || t.name[r][0] || t.element[r] || t.manufacturer[r][0]) return false;
  }
  (void)bytes;
  return true;
}

class LinkedMaterialsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MaterialEdit() = MaterialEditor{};
    Row(MaterialEdit().table, 0, "K1", 1);
    Row(MaterialEdit().table, 1, "K2", 2);
    Row(MaterialEdit().table, 2, "K3", 3);
  }
  int Enter(int row, const char* code, double quantity) {
    if (MaterialEntryPrepare(row) != 0) return 1;
    std::strcpy(MaterialEdit().code, code);
    MaterialEdit().quantity = quantity;
    return MaterialEntryCommit(row);
  }
};

TEST_F(LinkedMaterialsTest, TheTableLiesInTheDeviceRecord) {
  auto record = std::make_unique<ApparatusRecord>();
  std::memset(record.get(), 0, sizeof(ApparatusRecord));
  record->extraValue[1] = 4.5;
  std::strcpy(record->extraShort[1], "CIMKE-12");
  record->extraNumber[1] = 77;
  ApparatusMaterialTable table{};
  MaterialTableGet(*record, &table);
  EXPECT_EQ(table.quantity[1], 4.5);
  EXPECT_STREQ(table.code[1], "CIMKE-12");
  EXPECT_EQ(table.element[1], 77);
  table.manufacturer[11][0] = 'G';
  MaterialTableSet(*record, table);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(record.get())[13282 - 33], 'G');
  // A row whose quantity is 0 ends the table, whatever follows it.
  table = ApparatusMaterialTable{};
  Row(table, 0, "A", 1);
  Row(table, 1, "B", 1);
  Row(table, 3, "D", 1);
  EXPECT_EQ(MaterialRowCount(table), 2);
}

TEST_F(LinkedMaterialsTest, NewInsertAndModify) {
  // A new row that keeps "?" as its code is not stored.
  EXPECT_EQ(Enter(-1, "?", 1), 1);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"K1", "K2", "K3"}));
  EXPECT_EQ(Enter(-1, "K4", 0), 1);
  EXPECT_EQ(Enter(-1, "K4", 1), 0);
  EXPECT_EQ(MaterialEdit().current, 3);
  // Inserted at row 0: the others move to 1..
  MaterialEdit().current = 0;
  EXPECT_EQ(Enter(-2, "K0", 1), 0);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"K0", "K1", "K2", "K3", "K4"}));
  EXPECT_EQ(MaterialEdit().current, 0);

  // Another manufacturer alone is no change of the row.
  ASSERT_EQ(MaterialEntryPrepare(1), 0);
  MaterialEdit().manufacturer[0] = 'X';
  MaterialEdit().element = 9;
  EXPECT_EQ(MaterialEntryCommit(1), 1);
  EXPECT_EQ(MaterialEdit().table.element[1], 0);
  ASSERT_EQ(MaterialEntryPrepare(1), 0);
  MaterialEdit().quantity = 2.5;
  EXPECT_EQ(MaterialEntryCommit(1), 0);
  EXPECT_EQ(MaterialEdit().table.quantity[1], 2.5);
  EXPECT_EQ(MaterialEntryPrepare(12), 1);

  // A full table takes no more rows.
  for (int i = 5; i < kMaterialRows; ++i)
    EXPECT_EQ(Enter(-1, std::string(1, 'N').append(std::to_string(i)).c_str(), 1), 0);
  EXPECT_EQ(MaterialEntryPrepare(-1), 1);
  EXPECT_EQ(MaterialEntryPrepare(-2), 1);
  EXPECT_EQ(MaterialRowCount(MaterialEdit().table), kMaterialRows);
}

TEST_F(LinkedMaterialsTest, DeleteAndMove) {
  MaterialEdit().current = 2;
  MaterialRowDelete();
  EXPECT_EQ(Codes(), (std::vector<std::string>{"K1", "K2"}));
  EXPECT_EQ(MaterialEdit().current, 1);
  EXPECT_TRUE(TailZeroed());

  MaterialEdit().table = ApparatusMaterialTable{};
  Row(MaterialEdit().table, 0, "E", 1);
  MaterialEdit().current = 0;
  MaterialRowDelete();
  EXPECT_TRUE(Codes().empty());
  EXPECT_EQ(MaterialEdit().current, 0);
  EXPECT_TRUE(TailZeroed());

  SetUp();
  Row(MaterialEdit().table, 3, "K4", 4, 12);
  MaterialEdit().current = 0;
  MaterialRowMove(nullptr, 2);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"K2", "K3", "K1", "K4"}));
  EXPECT_EQ(MaterialEdit().current, 0);
  MaterialEdit().current = 3;
  MaterialRowMove(nullptr, 0);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"K4", "K2", "K3", "K1"}));
  EXPECT_EQ(MaterialEdit().table.element[0], 12);
  EXPECT_EQ(MaterialEdit().table.quantity[0], 4);
  MaterialRowMove(nullptr, 4);   // beyond the rows in use: nothing moves
  EXPECT_EQ(Codes(), (std::vector<std::string>{"K4", "K2", "K3", "K1"}));
}

TEST_F(LinkedMaterialsTest, TheListShowsTheRowsInUse) {
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  HWND list = CreateWindowExA(0, "SysListView32", "", WS_CHILD | LVS_REPORT, 0, 0, 380, 200, dialog,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(kMaterialListId)), nullptr, nullptr);
  HWND button = CreateWindowExA(0, "Button", "", WS_CHILD, 0, 0, 10, 10, dialog,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(1318)), nullptr, nullptr);
  for (int c = 0; c < 4; ++c) {
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = 60;
    SendMessageA(list, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&column));
  }
  MaterialEdit().table.element[1] = 5;
  Row(MaterialEdit().table, 4, "K5", 1);   // behind the row of quantity 0
  MaterialListFill(dialog, 1);
  ASSERT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 3);
  char text[64] = {};
  LVITEMA item{};
  item.iSubItem = 3;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(list, LVM_GETITEMTEXTA, 1, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, "2.00 *");
  SendMessageA(list, LVM_GETITEMTEXTA, 2, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, "3.00  ");
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMSTATE, 1, LVIS_SELECTED), LVIS_SELECTED);
  EXPECT_TRUE(IsWindowEnabled(button));
  MaterialEdit().table = ApparatusMaterialTable{};
  MaterialListFill(dialog, 0);
  EXPECT_FALSE(IsWindowEnabled(button));
  DestroyWindow(dialog);
}

TEST(LinkedMaterialQuantityTest, PlusAndMinusStopAtOne) {
  EXPECT_EQ(MaterialQuantityStep(1.0, 2), 1.0);
  EXPECT_EQ(MaterialQuantityStep(0.5, 2), 1.0);
  EXPECT_EQ(MaterialQuantityStep(3.25, 2), 2.25);
  EXPECT_EQ(MaterialQuantityStep(0.5, 1), 1.0);
  EXPECT_EQ(MaterialQuantityStep(2.0, 1), 3.0);
}

int EntryAnswer(HWND box, const char*, void* context) {
  char text[32] = {};
  AutomationGetText(box, 1907, text, sizeof text);
  EXPECT_STREQ(text, "1.00");
  AutomationGetText(box, 1221, text, sizeof text);
  EXPECT_STREQ(text, "?");
  AutomationSetText(box, 1221, "SORKAPOCS-JEL");
  AutomationSetText(box, 1315, "Sorkapocs jelölőcímke");
  AutomationClick(box, 1908);
  AutomationClick(box, context ? IDOK : IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(LinkedMaterialsTest, TheEntryBoxStoresOnOkOnly) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
  HINSTANCE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  ModuleResourceInstance() = resources;
  // While no project is open every code is accepted.
  Catalogues().dataLocationMode = 3;
  AutomationAnswerDialog("KapcsoltMegadasBox", EntryAnswer, nullptr);
  EXPECT_EQ(MaterialRowEdit(nullptr, -1), 1);
  EXPECT_EQ(MaterialRowCount(MaterialEdit().table), 3);
  int ok = 1;
  AutomationAnswerDialog("KapcsoltMegadasBox", EntryAnswer, &ok);
  EXPECT_EQ(MaterialRowEdit(nullptr, -1), 0);
  const ApparatusMaterialTable& t = MaterialEdit().table;
  ASSERT_EQ(MaterialRowCount(t), 4);
  EXPECT_STREQ(t.code[3], "SORKAPOCS-JEL");
  EXPECT_STREQ(t.name[3], "Sorkapocs jelölőcímke"_cp);
  EXPECT_EQ(t.quantity[3], 2.0);
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
}

}  // namespace
