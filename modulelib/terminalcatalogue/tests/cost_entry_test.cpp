// The cost entry on a catalogue element's cost record written by the test: what the
// dialog shows in edit and view mode, what OK stores (only the fields that differ) and
// writes back, the linked items and their buttons, and the remembered manufacturers.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "platform_paths.h"
#include "stores/catalogue_records.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "win32_automation.h"
#include "win32_commctrl.h"

using namespace modulekit;

namespace {

constexpr int kUnit = 20;
constexpr int kItem = 3;

// A cost record as the catalogue stores it.
CostDataRecord CostRecord(double price, double time, const char* unit, const char* maker, uint8_t update) {
  CostDataRecord r{};
  std::strcpy(r.version, "CostData_V10.0");
  std::strcpy(r.text, "Sorkapocs 2,5 mm2");
  r.values[0] = price;
  r.values[1] = time;
  std::strcpy(r.unit, unit);
  std::strcpy(r.text33, cp1250::FromUtf8(maker).c_str());
  r.flag = update;
  return r;
}

void LinkedItemSet(CostDataRecord& r, int i, double quantity, const char* code, const char* name, int32_t mark) {
  r.rowValue[i] = quantity;
  std::strcpy(r.rowCode[i], code);
  std::strcpy(r.rowText[i], cp1250::FromUtf8(name).c_str());
  r.rowNumber[i] = mark;
}

std::string Text(HWND dialog, int id) {
  char text[1024] = {};
  AutomationGetText(dialog, id, text, sizeof text);
  return text;
}

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }
bool Visible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != 0; }

// The rows of the linked items' list (the placeholder row of an empty list left out).
std::vector<std::vector<std::string>> Rows(HWND dialog) {
  HWND list = GetDlgItem(dialog, 1906);
  std::vector<std::vector<std::string>> rows;
  const int count = ListView_GetItemCount(list);
  for (int i = 0; i < count; ++i) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = i;
    ListView_GetItem(list, &item);
    if (item.lParam == LIST_MODULE_PLACEHOLDER_ROW) continue;
    std::vector<std::string> row;
    for (int c = 0; c < 4; ++c) {
      char text[300] = {};
      ListView_GetItemText(list, i, c, text, sizeof text);
      row.push_back(text);
    }
    rows.push_back(row);
  }
  return rows;
}

using Act = std::function<void(HWND)>;

int Answer(HWND dialog, const char*, void* context) {
  (*static_cast<Act*>(context))(dialog);
  return AUTOMATION_DIALOG_DONE;
}

class CostEntryTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::snprintf(host_.InstallationRoot, sizeof host_.InstallationRoot, "%s", "C:\\");
    host_.EditAllowed = 1;
    terminalcatalogue::TerminalCatalogueBind(&host_, resources_);
    terminalcatalogue::CostEntryChanged() = 0;
    AutomationReset();
    const int16_t levels[5] = {4, 16, 16, 16, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kUnit, "C:\\Data\\Katalogus.Msf", levels), 0);
  }
  void TearDown() override {
    DataBaseUnitClose(kUnit);
    AutomationReset();
    terminalcatalogue::TerminalCatalogueBind(nullptr, nullptr);
    FreeLibrary(resources_);
    SegbaseTest::TearDown();
  }
  void Store(const CostDataRecord& record, int size = sizeof(CostDataRecord)) {
    int count = 0;
    int lengths[16] = {};
    DataBaseGetSegmens(kUnit, 3, kItem, &count, lengths, 16);
    if (count < 3) {
      ASSERT_EQ(DataBaseSetSegmens(kUnit, 3, kItem, 3), 0);
    }
    ASSERT_EQ(DataBaseSegmensWrite(kUnit, 3, kItem, 3, &record, size), 0);
  }
  // The stored record, or a record without its identification when none is stored.
  CostDataRecord Stored() {
    CostDataRecord r{};
    int read = 0;
    DataBaseSegmensRead(kUnit, 3, kItem, 3, &r, sizeof r, &read);
    return r;
  }
  int StoredLength() {
    CostDataRecord r{};
    int read = 0;
    DataBaseSegmensRead(kUnit, 3, kItem, 3, &r, sizeof r, &read);
    return read;
  }
  // Opens the dialog; `act` acts on it as the user would, and ends it.
  void Open(int editable, int list, Act act) {
    opened_ = false;
    act_ = [&, act](HWND dialog) {
      opened_ = true;
      act(dialog);
    };
    AutomationAnswerDialog("KoltsegMegadasBox", Answer, &act_);
    terminalcatalogue::KoltsegMegadas(nullptr, kUnit, 3, kItem, 3, editable, list);
    ASSERT_TRUE(opened_);
  }

  ApplDllVezMu host_{};
  HINSTANCE resources_ = nullptr;
  Act act_;
  bool opened_ = false;
};

TEST_F(CostEntryTest, OkStoresOnlyTheFieldsThatDifferAndWritesBackOnlyAChangedRecord) {
  // The shown price is what OK reads back: 12.5 stays as it is, 12.499 becomes 12.5.
  struct Case {
    double price;
    bool written;
  } cases[] = {{12.5, false}, {12.499, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    terminalcatalogue::CostEntryChanged() = 0;
    Store(CostRecord(c.price, 1.25, "db", "Gyártó Kft.", 0));
    Open(1, 1, [](HWND dialog) {
      EXPECT_EQ(Text(dialog, 1221).rfind("12.50", 0), 0u) << Text(dialog, 1221);
      EXPECT_EQ(Text(dialog, 1900).rfind("1.25", 0), 0u);
      EXPECT_EQ(Text(dialog, 1220), "Sorkapocs 2,5 mm2");
      EXPECT_EQ(Text(dialog, 1901), "db");
      EXPECT_EQ(Text(dialog, 1902), "Gyártó Kft.");
      EXPECT_EQ(Text(dialog, 1903).rfind("F= ", 0), 0u);
      for (int id : {1220, 1221, 1900, 1901, 1902, 1903, 2071, 2072}) EXPECT_TRUE(Enabled(dialog, id)) << id;
      AutomationClick(dialog, IDOK);
    });
    EXPECT_EQ(terminalcatalogue::CostEntryChanged(), c.written ? 1 : 0);
    EXPECT_EQ(Stored().values[0], c.written ? 12.5 : c.price);
  }

  // Typed fields: the manufacturer cut to 32 characters, a time without a number gives
  // 0, the update code from the first character of the chosen text.
  terminalcatalogue::CostEntryChanged() = 0;
  Store(CostRecord(3, 2, "db", "", 0));
  Open(1, 1, [](HWND dialog) {
    AutomationSetText(dialog, 1902, "Nagyon hosszú nevű forgalmazó és társai Kft.");
    AutomationSetText(dialog, 1900, "sok óra");
    AutomationSetText(dialog, 1901, "m");
    AutomationSelect(dialog, 1903, 2);
    AutomationClick(dialog, IDOK);
  });
  const CostDataRecord r = Stored();
  EXPECT_EQ(cp1250::ToUtf8(r.text33), "Nagyon hosszú nevű forgalmazó és");
  EXPECT_EQ(std::strlen(r.text33), 32u);
  EXPECT_EQ(r.values[1], 0.0);
  EXPECT_EQ(r.values[0], 3.0);
  EXPECT_STREQ(r.unit, "m");
  EXPECT_EQ(r.flag, 2);
}

TEST_F(CostEntryTest, CancelAndAModuleWithoutChangesWriteNothingWhileAnEarlierChangeIsWrittenByOk) {
  Store(CostRecord(5, 1, "db", "", 1));
  Open(1, 1, [](HWND dialog) {
    AutomationSetText(dialog, 1221, "99 Ft");
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_EQ(Stored().values[0], 5.0);
  EXPECT_EQ(terminalcatalogue::CostEntryChanged(), 0);

  // An unchanged OK writes only when the module's flag was set by an earlier stored
  // change: the short record stored by the test then comes back whole.
  for (int changed : {0, 1}) {
    SCOPED_TRACE(changed);
    Store(CostRecord(5, 1, "db", "", 1), 1700);
    terminalcatalogue::CostEntryChanged() = changed;
    Open(1, 1, [](HWND dialog) { AutomationClick(dialog, IDOK); });
    EXPECT_EQ(StoredLength(), changed ? 2116 : 1700);
    EXPECT_EQ(Stored().values[0], 5.0);
  }
}

TEST_F(CostEntryTest, AReadOnlyDatabaseMakesTheCallAViewThatWritesNothing) {
  Store(CostRecord(5, 1, "db", "", 1));
  host_.EditAllowed = 0;
  terminalcatalogue::CostEntryChanged() = 1;
  Open(1, 1, [](HWND dialog) {
    char title[128] = {};
    GetWindowTextA(dialog, title, sizeof title);
    EXPECT_EQ(cp1250::ToUtf8(title), "Költség/anyagkiírási adatok:");
    EXPECT_EQ(Text(dialog, IDOK), "Kilépés");
    for (int id : {static_cast<int>(IDCANCEL), 1315, 1316, 1318, 2071, 2072}) EXPECT_FALSE(Visible(dialog, id)) << id;
    for (int id : {1220, 1221, 1900, 1901, 1902, 1903}) EXPECT_FALSE(Enabled(dialog, id)) << id;
    EXPECT_TRUE(Visible(dialog, 1906));
    AutomationSetText(dialog, 1221, "99");
    AutomationClick(dialog, IDOK);
  });
  EXPECT_EQ(Stored().values[0], 5.0);
}

TEST_F(CostEntryTest, LinkedItemsEndAtTheFirstEmptyQuantityAndSetTheListButtons) {
  CostDataRecord r = CostRecord(1, 1, "db", "", 1);
  LinkedItemSet(r, 0, 2, "A-100", "Véglap", 1);
  LinkedItemSet(r, 1, 0.5, "A-200", "Hídlemez", 0);
  LinkedItemSet(r, 3, 4, "A-400", "Nem látszik", 0);  // after the empty third entry
  Store(r);
  Open(1, 1, [](HWND dialog) {
    const auto rows = Rows(dialog);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][1], "A-100");
    EXPECT_EQ(cp1250::ToUtf8(rows[0][2]), "Véglap");
    EXPECT_EQ(rows[0][3], "   2.00*");
    EXPECT_EQ(rows[1][3], "   0.50");
    EXPECT_TRUE(Enabled(dialog, 1315));
    EXPECT_TRUE(Enabled(dialog, 1316));
    EXPECT_TRUE(Enabled(dialog, 1318));
    AutomationClick(dialog, IDCANCEL);
  });

  struct Case {
    int items;
    bool add, change;
  } cases[] = {{0, true, false}, {12, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    CostDataRecord full = CostRecord(1, 1, "db", "", 1);
    if (c.items == 0) LinkedItemSet(full, 1, 3, "B-1", "Nem látszik", 0);  // the first quantity is 0
    for (int i = 0; i < c.items; ++i) LinkedItemSet(full, i, i + 1, "C", "Tétel", 0);
    Store(full);
    Open(1, 1, [&c](HWND dialog) {
      EXPECT_EQ(Rows(dialog).size(), static_cast<size_t>(c.items));
      EXPECT_EQ(Enabled(dialog, 1315), c.add);
      EXPECT_EQ(Enabled(dialog, 1316), c.change);
      EXPECT_EQ(Enabled(dialog, 1318), c.change);
      AutomationClick(dialog, IDCANCEL);
    });
  }

  // Without the list flag the list part is hidden and the dialog ends below the cost
  // fields, OK and Cancel inside it.
  Open(1, 0, [](HWND dialog) {
    for (int id : {1906, 1905, 1315, 1316, 1318}) EXPECT_FALSE(Visible(dialog, id)) << id;
    RECT frame{}, group{}, ok{};
    GetWindowRect(dialog, &frame);
    GetWindowRect(GetDlgItem(dialog, 1904), &group);
    GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
    EXPECT_LT(frame.bottom - frame.top, 2 * (group.bottom - frame.top));
    EXPECT_GT(ok.top, group.bottom - 2 * GetSystemMetrics(SM_CXFRAME));
    EXPECT_LE(ok.bottom, frame.bottom);
    EXPECT_TRUE(Visible(dialog, IDCANCEL));
    AutomationClick(dialog, IDCANCEL);
  });
}

TEST_F(CostEntryTest, ARecordThatCannotBeReadOpensAsAFreshRecord) {
  Open(1, 1, [](HWND dialog) {
    EXPECT_EQ(Text(dialog, 1221).rfind("0.00", 0), 0u);
    EXPECT_EQ(Text(dialog, 1903).rfind("B= ", 0), 0u);
    EXPECT_TRUE(Rows(dialog).empty());
    AutomationClick(dialog, IDOK);
  });
  // Nothing was typed, so nothing was stored and nothing written.
  EXPECT_EQ(Stored().version[0], 0);
}

TEST_F(CostEntryTest, TheManufacturerButtonsRememberAndForgetTheTypedNameInKoltsegIni) {
  const std::string ini = drive_.Linux("TarvoWin32/UserSettings/Koltseg.ini");
  std::ofstream(ini) << cp1250::FromUtf8("[Quantity]\nModul0=db\nModul1=m\n[Manufacturer]\nModul0=Alfa\nModul1=Béta\n");
  Store(CostRecord(1, 1, "db", "", 1));
  Open(1, 1, [](HWND dialog) {
    EXPECT_EQ(SendDlgItemMessageA(dialog, 1901, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendDlgItemMessageA(dialog, 1902, CB_GETCOUNT, 0, 0), 2);
    AutomationSetText(dialog, 1902, "Gamma");
    AutomationClick(dialog, 2071);
    EXPECT_EQ(SendDlgItemMessageA(dialog, 1902, CB_GETCOUNT, 0, 0), 3);
    AutomationSetText(dialog, 1902, "Alfa");
    AutomationClick(dialog, 2072);
    EXPECT_EQ(SendDlgItemMessageA(dialog, 1902, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(Text(dialog, 1902), "Alfa");
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_EQ(terminalcatalogue::CostEntryChanged(), 0);
  char values[3][32] = {};
  const std::string windows = "C:\\TarvoWin32\\UserSettings\\Koltseg.ini";
  for (int i = 0; i < 3; ++i)
    GetPrivateProfileStringA("Manufacturer", ("Modul" + std::to_string(i)).c_str(), "", values[i], 32,
                             windows.c_str());
  EXPECT_EQ(cp1250::ToUtf8(values[0]), "Béta");
  EXPECT_STREQ(values[1], "Gamma");
  EXPECT_STREQ(values[2], "");
}

}  // namespace

namespace {

TEST_F(CostEntryTest, TheRussianEditionOpensItsOwnTemplateWithTheSecondPrice) {
  CostDataRecord r = CostRecord(1, 1, "db", "", 1);
  r.value = 7.5;
  Store(r);
  host_.SystemOptionBits = 0x10000;
  bool opened = false;
  Act act = [&opened](HWND dialog) {
    opened = true;
    EXPECT_EQ(Text(dialog, 1910), "7.50");
    EXPECT_TRUE(Enabled(dialog, 1910));
    EXPECT_EQ(SendDlgItemMessageA(dialog, 1910, EM_GETLIMITTEXT, 0, 0), 10);
    AutomationSetText(dialog, 1910, "12.25");
    AutomationClick(dialog, IDOK);
  };
  AutomationAnswerDialog("KoltsegMegadasBoxRus", Answer, &act);
  terminalcatalogue::KoltsegMegadas(nullptr, kUnit, 3, kItem, 3, 1, 1);
  ASSERT_TRUE(opened);
  EXPECT_EQ(Stored().value, 12.25);
}

}  // namespace
