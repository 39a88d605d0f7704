// The symbol redirection list of a block paste over the module's resources: a manual
// redirection switched off, then removed, kept in the catalogue on OK and put back on
// Cancel; a qualified symbol offers none; the rows painted against their golden image.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cp1250.h"
#include "blocks/block_symbols.h"
#include "blocks/redirect_catalogue.h"
#include "blocks/symbol_redirect_dialog.h"
#include "frame/list_ctrl.h"
#include "row_picture.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "wirograph_resources.h"

using namespace modulekit;

using namespace circuit;

namespace {

SymbolDataRecord Geometry(int points) {
  SymbolDataRecord d{};
  d.terminalCount = static_cast<int16_t>(points);
  for (int v = 0; v < 4; ++v) {
    d.x1[v] = -5, d.y1[v] = -10, d.x2[v] = 5, d.y2[v] = 10;
    for (int j = 0; j < points; ++j) d.terminal[j].point[v][0] = -5 + 10 * j, d.terminal[j].point[v][1] = 10 - 20 * j;
  }
  return d;
}

class SymbolRedirectDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(resources_.loaded());
    ASSERT_TRUE(BlockSymbolTableAllocate());
    RedirectCatalogue& c = RedirectCache();
    c = RedirectCatalogue{};
    c.loaded = true;
    c.symbols.resize(kCatalogueSymbols);
    c.symbolDatas.resize(kCatalogueOwnSymbolDatas);
    Catalogue(9, "Relé"_cp, 9, Geometry(2));
    Catalogue(12, "Relé nagy"_cp, 12, Geometry(3));
    // Block symbol 1 redirected by hand to 12 (frames agree), 2 found itself, 3000 qualified.
    Block(1, "Relé régi"_cp, Geometry(2), 12, 4, 9, 14);
    Block(2, "Relé"_cp, Geometry(2), 0, 0, 9, 14 | 0x30);
    Block(3000, "Minősített"_cp, Geometry(2), 0, 0, 3000, 0x80);
  }
  void TearDown() override {
    AutomationAnswerDialog("SymbolBlockControlBox", nullptr, nullptr);
    BlockSymbolTableFree();
    RedirectCache() = RedirectCatalogue{};
  }
  static void Catalogue(int n, const char* name, int data, const SymbolDataRecord& geometry) {
    CatalogueSymbolEntry& s = RedirectCache().symbols[static_cast<size_t>(n - 1)];
    s.exists = 1;
    std::snprintf(s.name, sizeof s.name, "%s", name);
    s.dataNumber = static_cast<int16_t>(data);
    CatalogueSymbolDataEntry& d = RedirectCache().symbolDatas[static_cast<size_t>(data - 1)];
    d.exists = 1;
    std::snprintf(d.name, sizeof d.name, "%s", name);
    d.data = geometry;
  }
  static void Block(int n, const char* name, const SymbolDataRecord& geometry, int16_t manual, uint8_t manualFlags,
                    int16_t automatic, uint8_t automaticFlags) {
    BlockSymbolRecord& s = BlockSymbolTable()[n - 1];
    s.used = 1;
    s.variant[0] = 1;
    std::snprintf(s.name, sizeof s.name, "%s", name);
    std::snprintf(s.dataName, sizeof s.dataName, "%s", name);
    s.dataPresence = 1;
    s.data = geometry;
    s.manualTarget = manual;
    s.manualFlags = manualFlags;
    s.automaticTarget = automatic;
    s.automaticFlags = automaticFlags;
  }
  TempDrive drive_;
  WirographResources resources_{drive_};
};

struct Steps {
  std::vector<int> clicks;  // 0: the redirect button's state is read
  std::vector<bool> redirectEnabled;
  int row = 0;
};

int RunSteps(HWND dialog, const char*, void* context) {
  auto* steps = static_cast<Steps*>(context);
  HWND list = GetDlgItem(dialog, 1651);
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(steps->row), reinterpret_cast<LPARAM>(&item));
  for (int id : steps->clicks) {
    if (id == 0) {
      steps->redirectEnabled.push_back(IsWindowEnabled(GetDlgItem(dialog, 1616)) != 0);
      continue;
    }
    AutomationClick(dialog, id);
  }
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(SymbolRedirectDialogTest, SwitchedOffThenRemovedAndKeptOnOk) {
  Steps steps{{1615, 1615, IDOK}, {}, 0};
  AutomationAnswerDialog("SymbolBlockControlBox", RunSteps, &steps);
  EXPECT_EQ(ShowSymbolBlockControlBox(resources_.owner()), 0);
  const BlockSymbolRecord& s = BlockSymbolTable()[0];
  EXPECT_EQ(s.manualTarget, 0) << "the second Delete removes the switched-off redirection";
  EXPECT_EQ(RedirectCache().symbols[0].redirect, 0);
  EXPECT_EQ(BlockSymbolNumberRedirect(1), 9) << "the automatic target takes over";
}

TEST_F(SymbolRedirectDialogTest, CancelPutsTheRedirectionsBack) {
  Steps steps{{1615, 1513, IDCANCEL}, {}, 0};
  AutomationAnswerDialog("SymbolBlockControlBox", RunSteps, &steps);
  EXPECT_EQ(ShowSymbolBlockControlBox(resources_.owner()), 1);
  const BlockSymbolRecord& s = BlockSymbolTable()[0];
  EXPECT_EQ(s.manualTarget, 12);
  EXPECT_EQ(s.manualFlags, 4);
  EXPECT_EQ(RedirectCache().symbols[0].redirect, 0) << "nothing reached the catalogue";
}

TEST_F(SymbolRedirectDialogTest, AQualifiedSymbolOffersNoRedirection) {
  Steps steps{{0, IDCANCEL}, {}, 2};
  AutomationAnswerDialog("SymbolBlockControlBox", RunSteps, &steps);
  ShowSymbolBlockControlBox(resources_.owner());
  EXPECT_EQ(steps.redirectEnabled, (std::vector<bool>{false}));
}

TEST_F(SymbolRedirectDialogTest, RowsShowTheBlockSymbolAndItsTarget) {
  // Rows 0-2 stand for block symbols 1-3: the manual target, the automatic one, and a
  // symbol without any.
  Block(3, "Ismeretlen", Geometry(4), 0, 0, 0, 0);
  const int32_t widths[7] = {90, 102, 140, 94, 90, 102, 140};
  ListControlDesc record = ListCtrlRecordMake("ListBlocksSymbols", 7, 37020, 1651, widths);
  for (int c = 0; c < 7; ++c) record.currentWidths[c] = widths[c];
  ExpectRowsPicture(nullptr, record, [](const DRAWITEMSTRUCT* item, HWND, ListControlDesc* r) {
    FillSymbolRedirectList(item, r);
  }, 758, 114, {ODS_SELECTED, 0, 0}, "symbol_redirect_rows.png");
}

}  // namespace
