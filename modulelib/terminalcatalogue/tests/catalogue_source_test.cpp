// The module's catalogue database source over a qualified-database table the test
// fills: the source combo's items, positions and selection for each set of offered
// sources, the manufacturer databases in name order, the refused switches with their
// system messages, the data sheet's beep, the settings' source and the saved state.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "qualified_db.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

constexpr int32_t kTerminalModuleKind = 8;  // qualified kind 7
constexpr int32_t kQualifiedKind = 7;
std::vector<std::string> g_boxes;

int32_t BoxRecord(HWND, HINSTANCE, int32_t, const char* text, int32_t, int32_t) {
  g_boxes.push_back(cp1250::ToUtf8(text ? text : ""));
  return IDOK;
}

class CatalogueSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ell_->QualifiedTable = reinterpret_cast<uint8_t*>(table_.get());
    ModuleGlobalsRecord().ell = ell_.get();
    host_.EditAllowed = 7;
    ell_->ReservedWord = 7;
    terminalcatalogue::TerminalCatalogueBind(&host_, nullptr, BoxRecord);
    terminalcatalogue::CatalogueSourceBind(kTerminalModuleKind, &settingsSource_);
    terminalcatalogue::CatalogueSource() = terminalcatalogue::CatalogueSourceState{};
    g_boxes.clear();
    AutomationReset();
    dialog_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    combo_ = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 0, 0, 200, 100,
                             dialog_, reinterpret_cast<HMENU>(static_cast<intptr_t>(1111)), nullptr, nullptr);
    CreateWindowExA(0, "BUTTON", "", WS_CHILD, 0, 0, 20, 20, dialog_,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(4103)), nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(dialog_);
    terminalcatalogue::TerminalCatalogueBind(nullptr, nullptr);
    ModuleGlobalsRecord() = ModuleGlobals{};
  }
  void Manufacturer(int32_t slot, const char* name, int32_t unit = 20) {
    QualifiedDatabaseEntry& e = table_->Manufacturer[kQualifiedKind - QUALIFIED_SYMBOL_KINDS][slot];
    std::strcpy(e.Name, name);
    e.InUse = 1;
    e.Unit = unit;
  }
  QualifiedKindState& Kind() { return table_->Kind[kQualifiedKind]; }
  std::vector<LRESULT> Items() {
    std::vector<LRESULT> data;
    const LRESULT count = SendMessageA(combo_, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) data.push_back(SendMessageA(combo_, CB_GETITEMDATA, i, 0));
    return data;
  }
  LRESULT Chosen() { return SendMessageA(combo_, CB_GETCURSEL, 0, 0); }
  void Offer(uint8_t flags, int32_t selected) {
    terminalcatalogue::CatalogueSource().flags = flags;
    terminalcatalogue::CatalogueSource().selected = selected;
  }

  ApplDllVezMu host_{};
  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
  std::unique_ptr<QualifiedDatabaseTable> table_ = std::make_unique<QualifiedDatabaseTable>();
  uint8_t settingsSource_ = 2;
  HWND dialog_ = nullptr, combo_ = nullptr;
};

TEST_F(CatalogueSourceTest, TheComboOffersTheSourcesInOrderAndSelectsTheSelectedOne) {
  Offer(terminalcatalogue::kSourceProject | terminalcatalogue::kSourceCentral, terminalcatalogue::kSourceCentral);
  EXPECT_EQ(terminalcatalogue::FillCatalogueSourceCombo(dialog_), 0);
  EXPECT_EQ(Items(), (std::vector<LRESULT>{0, 1}));
  EXPECT_EQ(Chosen(), 1);
  EXPECT_TRUE(IsWindowEnabled(combo_));
  const terminalcatalogue::CatalogueSourceState& s = terminalcatalogue::CatalogueSource();
  EXPECT_EQ(s.items[1], 0);
  EXPECT_EQ(s.items[3], 1);
  EXPECT_EQ(s.items[2], 255);
  EXPECT_EQ(s.items[5], 255);
  EXPECT_EQ(s.items[6], 1);
  EXPECT_EQ(s.qualifiedKind, kQualifiedKind);

  // "All databases" never takes the selection; the general qualified item goes with 0x80.
  Offer(terminalcatalogue::kSourceAll | terminalcatalogue::kSourceWorkplace | terminalcatalogue::kSourceQualified, terminalcatalogue::kSourceAll);
  terminalcatalogue::FillCatalogueSourceCombo(dialog_);
  EXPECT_EQ(Items().size(), 3u);
  EXPECT_EQ(Chosen(), 0);
  Offer(terminalcatalogue::kSourceQualified | terminalcatalogue::kSourceAllButExcluded | terminalcatalogue::kSourceProject, terminalcatalogue::kSourceProject);
  EXPECT_EQ(terminalcatalogue::FillCatalogueSourceCombo(dialog_), 1);
  EXPECT_EQ(Items().size(), 1u);
  EXPECT_EQ(terminalcatalogue::CatalogueSource().items[4], 255);

  // Only the project: one item, the combo off.
  Offer(terminalcatalogue::kSourceProject, terminalcatalogue::kSourceProject);
  EXPECT_EQ(terminalcatalogue::FillCatalogueSourceCombo(dialog_), 1);
  EXPECT_EQ(Items().size(), 1u);
  EXPECT_FALSE(IsWindowEnabled(combo_));
}

TEST_F(CatalogueSourceTest, ManufacturerDatabasesAreListedInNameOrderAndFilteredByTheKindsChoice) {
  Manufacturer(0, "A 10");
  Manufacturer(1, "B");
  Manufacturer(2, "A 9");
  Kind().SelectedSlot = 1;
  Kind().NotedSlot = 0;
  int32_t count = 0;
  terminalcatalogue::QualifiedNamesSortedIndex(kQualifiedKind - QUALIFIED_SYMBOL_KINDS, &count);
  ASSERT_EQ(count, 3);
  const terminalcatalogue::CatalogueSourceState& s = terminalcatalogue::CatalogueSource();
  EXPECT_EQ((std::vector<int32_t>(s.sortIndex, s.sortIndex + 3)), (std::vector<int32_t>{2, 0, 1}));
  EXPECT_EQ(terminalcatalogue::QualifiedNameIndex("A 9"), 2);  // the names stand at their slots
  EXPECT_EQ(terminalcatalogue::QualifiedNameIndex("C"), 0);

  // Project item at 0, manufacturer items from 1: data 1 + slot, in name order; the
  // kind's selected database (slot 1) is the chosen item.
  Offer(terminalcatalogue::kSourceProject | terminalcatalogue::kSourceManufacturers, terminalcatalogue::kSourceManufacturers);
  EXPECT_EQ(terminalcatalogue::FillCatalogueSourceCombo(dialog_), 0);
  EXPECT_EQ(Items(), (std::vector<LRESULT>{0, 3, 1, 2}));
  EXPECT_EQ(Chosen(), 3);
  EXPECT_EQ(s.items[5], 1);
  EXPECT_EQ(s.items[6], 2);
  EXPECT_EQ(terminalcatalogue::QualifiedNameIndex("A 10"), 1);  // now in listed order
  EXPECT_EQ(terminalcatalogue::QualifiedNameIndex("B"), 2);

  Offer(terminalcatalogue::kSourceManufacturers | terminalcatalogue::kSourceSelectedOnly, terminalcatalogue::kSourceManufacturers);
  EXPECT_EQ(terminalcatalogue::FillCatalogueSourceCombo(dialog_), 1);
  EXPECT_EQ(Items(), (std::vector<LRESULT>{1}));
  Offer(terminalcatalogue::kSourceManufacturers | terminalcatalogue::kSourceAllButExcluded, terminalcatalogue::kSourceProject);
  terminalcatalogue::FillCatalogueSourceCombo(dialog_);
  EXPECT_EQ(Items(), (std::vector<LRESULT>{2, 1}));  // "A 10" (slot 0) excluded
  EXPECT_EQ(Chosen(), 0);
}

TEST_F(CatalogueSourceTest, ASwitchToAMissingDatabaseIsRefusedWithTheSystemsMessageAndClearsTheWritableWords) {
  terminalcatalogue::CatalogueSource().qualifiedKind = kQualifiedKind;
  Manufacturer(0, "Gyarto", 0);
  struct Case {
    int32_t slot;
    const char* message;
  } cases[] = {{48, "[1001]"}, {5, "[1002]"}, {0, nullptr}};  // slot 0 cannot be opened
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    g_boxes.clear();
    host_.EditAllowed = ell_->ReservedWord = 1;
    EXPECT_EQ(terminalcatalogue::SelectQualifiedManufacturerDatabase(dialog_, c.slot, 1), 1);
    EXPECT_EQ(host_.EditAllowed, 0);
    EXPECT_EQ(ell_->ReservedWord, 0);
    if (!c.message) {
      EXPECT_TRUE(g_boxes.empty());
      continue;
    }
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find(c.message), std::string::npos) << g_boxes[0];
    EXPECT_NE(g_boxes[0].find("Minősített gyártói adatbázis"), std::string::npos);
  }
  EXPECT_EQ(Kind().Qualified, 0);
}

TEST_F(CatalogueSourceTest, TheDataSheetButtonFollowsTheSelectedSourceAndAMissingSheetBeeps) {
  Offer(terminalcatalogue::kSourceProject | terminalcatalogue::kSourceManufacturers, terminalcatalogue::kSourceProject);
  terminalcatalogue::EnableQualifiedSheetButton(dialog_);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog_, 4103)));
  terminalcatalogue::CatalogueSource().selected = terminalcatalogue::kSourceManufacturers;
  terminalcatalogue::EnableQualifiedSheetButton(dialog_);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog_, 4103)));
  // Selected, but the kind has no active database chosen.
  terminalcatalogue::ShowQualifiedDataSheet(dialog_, kQualifiedKind, 4103);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
}

TEST_F(CatalogueSourceTest, TheSettingsNameTheSourceAndTheSavedStateComesBack) {
  struct Case {
    uint8_t setting;
    uint8_t flags;
    int32_t number;
  } cases[] = {{0, terminalcatalogue::kSourceWorkplace, 1}, {1, terminalcatalogue::kSourceCentral, 2}, {3, terminalcatalogue::kSourceManufacturers, 4},
               {2, terminalcatalogue::kSourceProject, 0},   {9, terminalcatalogue::kSourceProject, 0}};
  for (const Case& c : cases) {
    settingsSource_ = c.setting;
    terminalcatalogue::CatalogueSourceFromSettings();
    EXPECT_EQ(terminalcatalogue::CatalogueSource().flags, c.flags) << int(c.setting);
    EXPECT_EQ(terminalcatalogue::CatalogueSource().selected, c.flags) << int(c.setting);
    EXPECT_EQ(terminalcatalogue::CatalogueSource().sourceNumber, c.number) << int(c.setting);
  }

  // The terminal module keeps no kind state; the host's writable word comes back.
  Offer(terminalcatalogue::kSourceProject | terminalcatalogue::kSourceCentral, terminalcatalogue::kSourceCentral);
  terminalcatalogue::FillCatalogueSourceCombo(dialog_);
  std::strcpy(terminalcatalogue::CatalogueSource().statePath, "C:\\Adat\\Gyarto-Sorkapoc.Sta");
  host_.EditAllowed = 1;
  terminalcatalogue::SaveRestoreCatalogueSource(1);
  EXPECT_EQ(terminalcatalogue::CatalogueSource().items[1], 255);
  EXPECT_EQ(terminalcatalogue::CatalogueSource().sourceNumber, -1);
  Offer(terminalcatalogue::kSourceAll, terminalcatalogue::kSourceAll);
  std::strcpy(terminalcatalogue::CatalogueSource().statePath, "x");
  host_.EditAllowed = 0;
  terminalcatalogue::SaveRestoreCatalogueSource(0);
  EXPECT_EQ(terminalcatalogue::CatalogueSource().flags, terminalcatalogue::kSourceProject | terminalcatalogue::kSourceCentral);
  EXPECT_EQ(terminalcatalogue::CatalogueSource().selected, terminalcatalogue::kSourceCentral);
  EXPECT_EQ(terminalcatalogue::CatalogueSource().items[3], 1);
  EXPECT_EQ(terminalcatalogue::CatalogueSource().sourceNumber, 0);
  EXPECT_STREQ(terminalcatalogue::CatalogueSource().statePath, "C:\\Adat\\Gyarto-Sorkapoc.Sta");
  EXPECT_EQ(host_.EditAllowed, 1);

  char name[32] = {};
  terminalcatalogue::ProjectSourceName(name, sizeof name);
  EXPECT_EQ(cp1250::ToUtf8(name), "<Létesítmény>");
}

}  // namespace
