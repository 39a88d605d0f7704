// A mounting place's own materials in their dialog, run as the materials module runs it
// (PlaceMaterialsEdit on the sample's first field, the template from the module's
// resource library): the status texts, the title, a cabinet added and changed through a
// pick put in the place of the catalogue picker's, the in-place editors following the
// arrow keys, and the tip of the cabinet buttons.
#include "cableentry/place_materials_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "cell_editor_typist.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "cableentry/field_material_list.h"
#include "frame/module_shell.h"
#include "qualified_db.h"
#include "sample_place_fixture.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "volmarkmain.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

using Handler = std::function<void(HWND)>;
int RunHandler(HWND dialog, const char*, void* context) {
  (*static_cast<Handler*>(context))(dialog);
  return AUTOMATION_DIALOG_DONE;
}

constexpr int kList = 1828, kCabinetType = 1690, kCabinetNumber = 1313, kCabinetQuantity = 29552;
constexpr int kCabinetStatus = 10410, kOtherStatus = 29556, kOtherQuantity = 1843;
constexpr int kAddCabinet = 1515, kAddOther = 1315, kChangeCabinet = 1634, kInsertCabinet = 1616;
constexpr int kDelete = 1615, kSort = 10215;
constexpr int kMakerUnit = 20;
constexpr int32_t kCubicle = 1;   // the shipped cabinet catalogue's cubicle

// The pick the tests put in the place of the catalogue picker's: the shipped cubicle.
int g_picks = 0;
int CubiclePick(HWND, int32_t* number, char* name) {
  ++g_picks;
  *number = kCubicle;
  std::strcpy(name, cp1250::FromUtf8("KF cella 750 mm").c_str());
  return 1;
}

std::string Text(HWND dialog, int id) {
  char text[96] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return cp1250::ToUtf8(text);
}

void RowSelect(HWND dialog, int row) {
  ListView_SetItemState(GetDlgItem(dialog, kList), row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// A key pressed in the list.
void ListKey(HWND dialog, WORD key) { SendDlgItemMessageA(dialog, kList, WM_KEYDOWN, key, 0); }

class PlaceMaterialsPage : public SamplePlaceTest {
 protected:
  void SetUp() override {
    SamplePlaceTest::SetUp();
    fs::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    fs::create_directories(drive_.Linux("TarvoWin32/Data"));
    fs::copy_file(MATERIALS_RC, drive_.Linux("TarvoWin32/Volmark/MaterialsRc.dll"));
    resources_ = LoadLibraryA("C:\\TarvoWin32\\Volmark\\MaterialsRc.dll");
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    keptTable_ = GetEllRecord()->QualifiedTable;
    std::memset(table_.get(), 0, sizeof *table_);
    GetEllRecord()->QualifiedTable = reinterpret_cast<uint8_t*>(table_.get());
    ASSERT_EQ(cableentry::FieldMaterialListAlloc(), 0);
    g_picks = 0;
  }
  void TearDown() override {
    cableentry::CabinetSymbolPickSet(nullptr);
    AutomationAnswerDialog("Tomszelence_V_Box", nullptr, nullptr);
    cableentry::FieldMaterialListFree();
    GetEllRecord()->QualifiedTable = keptTable_;
    ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
    SamplePlaceTest::TearDown();
  }

  // The place's stored list: one row per quantity, other materials of status 0.
  static void Seed(const std::vector<double>& quantities) {
    cableentry::FieldMaterialList& list = *cableentry::FieldMaterials().list;
    std::memset(&list, 0, sizeof list);
    for (double q : quantities) {
      cableentry::FieldMaterialEntry& e = list.entries[list.count];
      e.kind = 5;
      e.source = cableentry::kMaterialHandOther;
      e.quantity = q;
      std::strcpy(e.unit, "db");
      std::snprintf(e.materialName, sizeof e.materialName, "ANYAG-%i", list.count);
      e.itemNumber = ++list.count;
    }
    cableentry::FieldMaterialListWrite(1);
  }
  // The dialog run over place 1; the list as stored afterwards.
  cableentry::FieldMaterialList Run(Handler handler) {
    Handler run = std::move(handler);
    AutomationAnswerDialog("Tomszelence_V_Box", RunHandler, &run);
    cableentry::PlaceMaterialsEdit(nullptr, 1, nullptr);
    cableentry::FieldMaterialListRead(1);
    return *cableentry::FieldMaterials().list;
  }
  // The shipped cabinet catalogue, the system's own, into the test's installation.
  void CatalogueInstall() {
    const std::string installed = drive_.Linux("TarvoWin32/Data/Szekreny.Msf");
    if (!fs::exists(installed)) fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Szekreny.Msf", installed);
  }
  // A manufacturer's cabinet database, kind 4, selected and open, its cubicle with a
  // material number of its own.
  void MakerSelect(const char* number) {
    fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Szekreny.Msf", Linux("Gyarto.Msf"));
    ASSERT_EQ(DataBaseUnitOpen(kMakerUnit, Path("Gyarto.Msf").c_str(), 1), 0);
    char text[15] = {};
    std::memcpy(text, number, std::strlen(number));
    ASSERT_EQ(DataBaseSegmensWrite(kMakerUnit, 1, kCubicle, 4, text, sizeof text), 0);
    QualifiedDatabaseEntry& e = table_->Manufacturer[4 - QUALIFIED_SYMBOL_KINDS][0];
    std::strcpy(e.Name, "Gyarto");
    e.InUse = 1;
    e.Unit = kMakerUnit;
    table_->Kind[4].Qualified = 1;
    table_->Kind[4].SelectedSlot = 0;
  }

  std::unique_ptr<QualifiedDatabaseTable> table_ = std::make_unique<QualifiedDatabaseTable>();
  uint8_t* keptTable_ = nullptr;
  HMODULE resources_ = nullptr;
};

// Both status combos offer the page's five texts; the title names the place after the
// place label, the page's own where no shell's table is loaded, as in a test program.
TEST_F(PlaceMaterialsPage, TheStatusCombosOfferTheFiveTextsAndTheTitleNamesThePlace) {
  Seed({2});
  std::vector<std::vector<std::string>> offered;
  std::string title;
  Run([&](HWND dialog) {
    for (int combo : {kCabinetStatus, kOtherStatus}) {
      std::vector<std::string> texts;
      const LRESULT count = SendDlgItemMessageA(dialog, combo, CB_GETCOUNT, 0, 0);
      for (LRESULT i = 0; i < count; ++i) {
        char text[32] = "";
        SendDlgItemMessageA(dialog, combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        texts.push_back(cp1250::ToUtf8(text));
      }
      offered.push_back(texts);
    }
    char text[160] = "";
    GetWindowTextA(dialog, text, sizeof text);
    title = cp1250::ToUtf8(text);
    AutomationClick(dialog, IDCANCEL);
  });
  const std::vector<std::string> five{"Új....", "Meglévő.......", "Felhasznált.......", "Bontandó........",
                                      "Cserélendő........"};
  EXPECT_EQ(offered, (std::vector<std::vector<std::string>>{five, five}));
  EXPECT_EQ(title.rfind("Szerelésihely:...... ", 0), 0u) << title;
  EXPECT_NE(title.find("P1 anyagok kezelése:"), std::string::npos) << title;
}

// The page of the cable entry dialog and the materials module's own dialog keep the
// widths of their lists apart: "MaterialsListE" and "MaterialsList".
TEST_F(PlaceMaterialsPage, ThePageAndTheDialogKeepTheirColumnWidthsUnderTheirOwnNames) {
  Seed({2});
  fs::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
  const std::string ini = drive_.Linux("TarvoWin32/UserSettings/UserList.ini");
  const auto stored = [&ini] {
    std::ifstream in(ini, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  cableentry::FieldMaterialListRead(1);
  HWND page = CreateDialogParamA(resources_, "Tomszelence_V_Box", nullptr, cableentry::MaterialsAtPlaceDlgProc, 0);
  ASSERT_NE(page, nullptr);
  ListView_SetColumnWidth(GetDlgItem(page, kList), 0, 77);
  DestroyWindow(page);
  const std::string afterPage = stored();
  EXPECT_NE(afterPage.find("MaterialsListE"), std::string::npos) << afterPage;
  Run([](HWND dialog) { AutomationClick(dialog, IDCANCEL); });
  const std::string afterDialog = stored();
  size_t plain = 0, at = 0;
  while ((at = afterDialog.find("MaterialsList", at)) != std::string::npos) {
    if (afterDialog.compare(at, 14, "MaterialsListE") != 0 && afterDialog.compare(at, 17, "MaterialsListSort") != 0)
      ++plain;
    at += 13;
  }
  EXPECT_GT(plain, 0u) << afterDialog;
}

// A picked cabinet becomes a whole entry: its name, the symbol as group and item, one
// piece "db", status new, and its material number from the selected manufacturer's
// cabinet database, else from the system's own one, else "?". Changing it takes a new
// pick's name, numbers and material number and keeps quantity, status, source and unit.
TEST_F(PlaceMaterialsPage, APickedCabinetIsEnteredWithItsMaterialNumber) {
  cableentry::CabinetSymbolPickSet(CubiclePick);
  const struct Case {
    const char* why;
    bool catalogue;
    const char* maker;   // the selected manufacturer's number, null for none selected
    const char* number;
    const char* makerName;
  } cases[] = {
      {"no catalogue to read: unknown", false, nullptr, "?", ""},
      {"the system's own cabinet catalogue", true, nullptr, "KFC-750-2000", ""},
      {"the selected manufacturer's catalogue", true, "GY-SZ-0001", "GY-SZ-0001", "Gyarto"},
  };
  for (const Case& c : cases) {
    if (c.catalogue) CatalogueInstall();
    if (c.maker) MakerSelect(c.maker);
    Seed({2});
    std::string shownType, shownNumber;
    int rows = 0;
    const cableentry::FieldMaterialList stored = Run([&](HWND dialog) {
      AutomationClick(dialog, kAddCabinet);
      rows = ListView_GetItemCount(GetDlgItem(dialog, kList));
      shownType = Text(dialog, kCabinetType);
      shownNumber = Text(dialog, kCabinetNumber);
      AutomationClick(dialog, IDOK);
    });
    EXPECT_EQ(rows, 2) << c.why;
    EXPECT_EQ(shownType, "KF cella 750 mm") << c.why;
    EXPECT_EQ(shownNumber, c.number) << c.why;
    ASSERT_EQ(stored.count, 2) << c.why;
    const cableentry::FieldMaterialEntry& e = stored.entries[1];
    EXPECT_EQ(e.kind, 1) << c.why;
    EXPECT_EQ(e.source, cableentry::kMaterialHandCabinet) << c.why;
    EXPECT_STREQ(e.groupName, cp1250::FromUtf8("KF cella 750 mm").c_str()) << c.why;
    EXPECT_EQ(e.groupNumber, kCubicle) << c.why;
    EXPECT_EQ(e.itemNumber, kCubicle) << c.why;
    EXPECT_DOUBLE_EQ(e.quantity, 1.0) << c.why;
    EXPECT_STREQ(e.unit, "db") << c.why;
    EXPECT_EQ(e.status, 0) << c.why;
    EXPECT_EQ(std::string(e.materialNumber, strnlen(e.materialNumber, sizeof e.materialNumber)), c.number) << c.why;
    EXPECT_EQ(std::string(e.maker.Name, strnlen(e.maker.Name, sizeof e.maker.Name)), c.makerName) << c.why;
  }
  // The system's own catalogue was closed again: its unit opens anew.
  ASSERT_EQ(DataBaseUnitOpen(7, "C:\\TarvoWin32\\Data\\Szekreny.Msf", 0), 0);
  DataBaseUnitClose(7);

  // The stored cabinet changed: another pick over a row of 3 pieces, status 2, from the layout.
  cableentry::FieldMaterialList& list = *cableentry::FieldMaterials().list;
  cableentry::FieldMaterialEntry& cabinet = list.entries[1];
  cabinet.quantity = 3;
  cabinet.status = 2;
  cabinet.source = cableentry::kMaterialLayoutCabinet;
  std::strcpy(cabinet.unit, "klt");
  std::strcpy(cabinet.groupName, "REGI");
  cabinet.groupNumber = cabinet.itemNumber = 9;
  std::strcpy(cabinet.materialNumber, "R-9");
  cableentry::FieldMaterialListWrite(1);
  g_picks = 0;
  const cableentry::FieldMaterialList changed = Run([&](HWND dialog) {
    RowSelect(dialog, 1);
    AutomationClick(dialog, kChangeCabinet);
    AutomationClick(dialog, IDOK);
  });
  EXPECT_EQ(g_picks, 1);
  ASSERT_EQ(changed.count, 2);
  const cableentry::FieldMaterialEntry& e = changed.entries[1];
  EXPECT_STREQ(e.groupName, cp1250::FromUtf8("KF cella 750 mm").c_str());
  EXPECT_EQ(e.groupNumber, kCubicle);
  EXPECT_EQ(e.itemNumber, kCubicle);
  EXPECT_EQ(std::string(e.materialNumber, strnlen(e.materialNumber, sizeof e.materialNumber)), "GY-SZ-0001");
  EXPECT_DOUBLE_EQ(e.quantity, 3);
  EXPECT_EQ(e.status, 2);
  EXPECT_EQ(e.source, cableentry::kMaterialLayoutCabinet);
  EXPECT_STREQ(e.unit, "klt");
  DataBaseUnitClose(kMakerUnit);
}


// The row operations: where a deleted row leaves the selection, where an inserted cabinet
// lands, the Delete button's question against the key's none, a project open for reading
// only and a full list. A test program has no shell's message box, so every question
// ends without a Yes (the button's delete stays undone) and the full list's message is
// seen by what it stops: the pick.
TEST_F(PlaceMaterialsPage, TheRowOperationsKeepTheSelectionAndTheirGuards) {
  cableentry::CabinetSymbolPickSet(CubiclePick);
  CatalogueInstall();
  const std::vector<double> two{1, 2}, five{1, 2, 3, 4, 5};
  const std::vector<double> full(cableentry::kFieldMaterialMost, 1.0);
  auto key = [](WORD k) { return [k](HWND d) { ListKey(d, k); }; };
  auto click = [](int id) { return [id](HWND d) { AutomationClick(d, id); }; };
  auto command = [](int id) { return [id](HWND d) { SendMessageA(d, WM_COMMAND, static_cast<WPARAM>(id), 0); }; };
  const struct Case {
    const char* why;
    const std::vector<double>* seeded;
    int cabinetRow;   // the seeded row made a cabinet, -1 none
    bool writable;
    int selected;
    std::function<void(HWND)> act;
    std::vector<int32_t> items;   // item numbers afterwards, 0 for a cabinet; empty: the full list as seeded
    int selectedAfter;
    bool beeped;
    int picks;
  } cases[] = {
      {"the Delete key on the last of two rows", &two, -1, true, 1, key(VK_DELETE), {1}, 0, false, 0},
      {"the Delete key on the first of two rows", &two, -1, true, 0, key(VK_DELETE), {2}, 0, false, 0},
      {"the Delete button asks first", &two, -1, true, 0, click(kDelete), {1, 2}, 0, false, 0},
      {"a cabinet inserted after row 2 of five", &five, -1, true, 2, command(kInsertCabinet), {1, 2, 3, 0, 4, 5}, 3,
       false, 1},
      {"the Insert key on a cabinet row: a cabinet after it", &five, 2, true, 2, key(VK_INSERT), {1, 2, 0, 0, 4, 5}, 3,
       false, 1},
      {"read-only: add a cabinet", &two, -1, false, 0, click(kAddCabinet), {1, 2}, 0, true, 0},
      {"read-only: add another material", &two, -1, false, 0, click(kAddOther), {1, 2}, 0, true, 0},
      {"read-only: the Delete key", &two, -1, false, 0, key(VK_DELETE), {1, 2}, 0, true, 0},
      {"read-only: the Delete command", &two, -1, false, 0, command(kDelete), {1, 2}, 0, true, 0},
      {"read-only: the Insert key", &two, 0, false, 1, key(VK_INSERT), {0, 2}, 1, true, 0},
      {"read-only: sort", &two, -1, false, 0, click(kSort), {1, 2}, 0, true, 0},
      {"read-only: a double click on a cell", &two, -1, false, 0, [](HWND d) { ListCellDoubleClick(d, kList, 0, 3); },
       {1, 2}, 0, true, 0},
      {"full: add a cabinet", &full, -1, true, 0, click(kAddCabinet), {}, 0, false, 0},
      {"full: insert a cabinet", &full, -1, true, 5, command(kInsertCabinet), {}, 5, false, 0},
      {"full: the Insert key on a cabinet row", &full, 5, true, 5, key(VK_INSERT), {}, 5, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Seed(*c.seeded);
    if (c.cabinetRow >= 0) {
      cableentry::FieldMaterials().list->entries[c.cabinetRow].kind = 1;
      cableentry::FieldMaterials().list->entries[c.cabinetRow].source = cableentry::kMaterialHandCabinet;
      cableentry::FieldMaterialListWrite(1);
    }
    ModuleEll()->ProjectWritable = c.writable ? 1 : 0;
    g_picks = 0;
    int selectedAfter = -1;
    bool beeped = false;
    int32_t changed = -1;
    const cableentry::FieldMaterialList stored = Run([&](HWND dialog) {
      RowSelect(dialog, c.selected);
      AutomationLogClear();
      c.act(dialog);
      beeped = AutomationLogFind(AUTOMATION_BEEP, nullptr, 0) >= 0;
      selectedAfter = static_cast<int>(ListView_GetNextItem(GetDlgItem(dialog, kList), -1, LVNI_SELECTED));
      changed = cableentry::FieldMaterials().changed;
      AutomationClick(dialog, IDOK);
    });
    ModuleEll()->ProjectWritable = 1;
    std::vector<int32_t> items;
    for (int i = 0; i < stored.count; ++i) items.push_back(stored.entries[i].kind == 1 ? 0 : stored.entries[i].itemNumber);
    if (c.items.empty()) {
      EXPECT_EQ(stored.count, cableentry::kFieldMaterialMost) << "the full list takes nothing more";
      EXPECT_EQ(stored.entries[cableentry::kFieldMaterialMost - 1].itemNumber, cableentry::kFieldMaterialMost);
    } else {
      EXPECT_EQ(items, c.items);
    }
    EXPECT_EQ(changed, c.picks > 0 || stored.count < static_cast<int>(c.seeded->size()) ? 1 : 0);
    EXPECT_EQ(selectedAfter, c.selectedAfter);
    EXPECT_EQ(beeped, c.beeped);
    EXPECT_EQ(g_picks, c.picks);
  }
}

// The key that ends an in-place editor carries it to the next row; the editor ended any
// other way stays closed, and choosing a row afterwards opens none.
TEST_F(PlaceMaterialsPage, TheInPlaceEditorsFollowTheArrowKeysToTheNextRow) {
  const struct Case {
    const char* why;
    int column;
    std::vector<CellEditorTypist::Step> steps;
    std::vector<int> openedOn;
    std::vector<int> statuses;
    std::vector<double> quantities;
  } cases[] = {
      {"status: Down, entry 3 and Enter, Escape", 6, {{"", -1, VK_DOWN}, {"", 3, VK_RETURN}, {"", -1, VK_ESCAPE}},
       {0, 1, 2}, {0, 3, 0}, {2, 2, 2}},
      {"status: entry 1 and Down, Up, Escape", 6, {{"", 1, VK_DOWN}, {"", -1, VK_UP}, {"", -1, VK_ESCAPE}},
       {0, 1, 0}, {1, 0, 0}, {2, 2, 2}},
      {"quantity: 5 and Down, 7 and Enter, Escape", 7, {{"5", -1, VK_DOWN}, {"7", -1, VK_RETURN}, {"", -1, VK_ESCAPE}},
       {0, 1, 2}, {0, 0, 0}, {5, 7, 2}},
  };
  for (const Case& c : cases) {
    Seed({2, 2, 2});
    CellEditorTypist typist;
    typist.steps = c.steps;
    std::vector<int> afterwards;
    const cableentry::FieldMaterialList stored = Run([&](HWND dialog) {
      HWND list = GetDlgItem(dialog, kList);
      typist.row = [list] { return static_cast<int>(ListView_GetNextItem(list, -1, LVNI_SELECTED)); };
      RowSelect(dialog, 0);
      CellEditorTypistRun(dialog, typist, [&] { ListCellDoubleClick(dialog, kList, 0, c.column); });
      RowSelect(dialog, 1);
      CellEditorMessagesPump();
      afterwards.push_back(CellEditorPopup() != nullptr);
      AutomationClick(dialog, IDOK);
    });
    EXPECT_EQ(typist.openedOn, c.openedOn) << c.why;
    EXPECT_EQ(afterwards, std::vector<int>{0}) << c.why;
    ASSERT_EQ(stored.count, 3) << c.why;
    std::vector<int> statuses;
    std::vector<double> quantities;
    for (int i = 0; i < 3; ++i) {
      statuses.push_back(stored.entries[i].status);
      quantities.push_back(stored.entries[i].quantity);
    }
    EXPECT_EQ(statuses, c.statuses) << c.why;
    EXPECT_EQ(quantities, c.quantities) << c.why;
  }
}

// Escape in the quantity editor leaves the quantity as it was: a row standing at the least
// quantity gets no beep, which only a quantity left at 1 or below earns.
TEST_F(PlaceMaterialsPage, EscapeInTheQuantityEditorLeavesWithoutABeep) {
  Seed({1});
  CellEditorTypist typist;
  typist.steps = {{"", -1, VK_ESCAPE}};
  AutomationLogClear();
  const cableentry::FieldMaterialList stored = Run([&](HWND dialog) {
    HWND list = GetDlgItem(dialog, kList);
    typist.row = [list] { return static_cast<int>(ListView_GetNextItem(list, -1, LVNI_SELECTED)); };
    RowSelect(dialog, 0);
    CellEditorTypistRun(dialog, typist, [&] { ListCellDoubleClick(dialog, kList, 0, 7); });
    AutomationClick(dialog, IDOK);
  });
  EXPECT_EQ(typist.openedOn, std::vector<int>{0});
  EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), -1);
  ASSERT_EQ(stored.count, 1);
  EXPECT_DOUBLE_EQ(stored.entries[0].quantity, 1.0);
}

// The cabinet buttons' tip is the cabinet pick's, not the module library's text of the
// same number: the tip window is as wide as that text.
TEST_F(PlaceMaterialsPage, TheCabinetButtonsTipNamesTheCabinetPick) {
  const int32_t tipsWere = GetToolTipState();
  SetToolTipState(1);
  Seed({2});
  std::vector<int> widths;
  int wanted = 0, other = 0;
  Run([&](HWND dialog) {
    for (int id : {kAddCabinet, kChangeCabinet}) {
      SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
      SendMessageA(dialog, WM_TIMER, TOOLTIP_TIMER, 0);
      HWND tip = FindWindowA("TarvoToolTipWnd", nullptr);
      ASSERT_NE(tip, nullptr);
      RECT r{};
      GetWindowRect(tip, &r);
      widths.push_back(r.right - r.left);
      HDC dc = GetDC(tip);
      auto measured = [&](const char* utf8) {
        const std::string text = cp1250::FromUtf8(utf8);
        RECT size{};
        DrawTextA(dc, text.c_str(), -1, &size, DT_CALCRECT);
        return static_cast<int>(size.right - size.left) + 8;
      };
      wanted = measured("Szekrény választása a szekrénytörzsből");
      other = measured("Minden indítás egy lapot másol.");
      ReleaseDC(tip, dc);
      SendMessageA(dialog, WM_MOUSEACTIVATE, 0, 0);
    }
    AutomationClick(dialog, IDCANCEL);
  });
  SetToolTipState(tipsWere);
  ASSERT_NE(wanted, other);
  EXPECT_EQ(widths, (std::vector<int>{wanted, wanted}));
}

// A list the field's database does not take (here: the place's element is not in it):
// the designer is told which file, the dialog comes back with the change made, and OK
// once the database takes it stores it.
TEST_F(PlaceMaterialsPage, AListThatCouldNotBeStoredComesBackWithItsChangesAndNamesTheFile) {
  Seed({1, 2});
  ModuleEll()->ProjectWritable = 1;
  char path[kFieldPathSize] = "";
  FieldFilePathMake("Mezo", ".Dat", path);
  const int32_t kept = Places().records[0].valueA;
  auto element = [](int32_t value) { Places().records[0].valueA = value; };
  int runs = 0;
  std::vector<int> rowsShown;
  bool namedTheFile = false;
  const cableentry::FieldMaterialList stored = Run([&](HWND dialog) {
    ++runs;
    rowsShown.push_back(ListView_GetItemCount(GetDlgItem(dialog, kList)));
    if (runs == 1) {
      RowSelect(dialog, 1);
      ListKey(dialog, VK_DELETE);
      element(999);
      AutomationLogClear();
    } else if (runs == 2) {
      namedTheFile = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "anyaglistája nem írható", 0) >= 0 &&
                     AutomationLogFind(AUTOMATION_MESSAGE_BOX, cp1250::ToUtf8(path).c_str(), 0) >= 0;
      element(kept);
    }
    AutomationClick(dialog, runs <= 2 ? IDOK : IDCANCEL);
  });
  element(kept);
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(namedTheFile);
  EXPECT_EQ(rowsShown, (std::vector<int>{2, 1})) << "the dialog comes back with the row deleted";
  ASSERT_EQ(stored.count, 1);
  EXPECT_EQ(stored.entries[0].itemNumber, 1);
}

}  // namespace
