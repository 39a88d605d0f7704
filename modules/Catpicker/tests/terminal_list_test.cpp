// The list of all terminals: the rows a catalogue gives with their rail and code texts,
// the filters, a walk stopped half-way, and a pick through "ListaWeidmullerData_Box"
// whose rows a worker loads, answered as a user would.
#include "list_dialog_fixture.h"
#include "tab_page_layout.h"
#include "terminal_catalogue_writer.h"

#include "dialogs/catpicker_binding.h"
#include "terminals/terminal_list.h"
#include "win32_automation.h"

using namespace modulekit;

using namespace catpicker_test;

namespace {

struct Seen {
  std::vector<std::string> rows;
  int pick = -1;
  std::string material, rail;
  bool okEnabled = false;
  bool railSteps = false;  // switch the rail filter on, then choose "TS 35"
  std::vector<std::string> railRows, comboRows;
  std::vector<std::string> functions;  // the function rows of the picked type
  std::string online;                  // the caption of the online catalogue button
  int fieldOffset = -1000, fieldGap = -1;  // the source field against the list, the next one against it
  std::vector<bool> levelControls, jackControls;  // 2104, 32128, 32130; 2102, 2103, 32131, 32133, 32134
  std::vector<std::string> layoutFaults;   // of the page in its tab control
};
Seen g_seen;

void TypeWrite(int16_t type, const char* name, uint8_t maker, uint8_t rail, uint8_t functions, uint8_t levels,
               uint8_t life, int32_t jack = 0) {
  TerminalElement(kOwnUnit, 2, type, name, 3);
  const int16_t kind = 1;
  ASSERT_EQ(DataBaseSegmensWrite(kOwnUnit, 2, type, 2, &kind, 2), 0);
  TerminalTypeData data{};
  std::memcpy(data.nominalCurrent, "32", 2);
  const float x = 5.2f;
  std::memcpy(&data.size[0], &x, 4);
  data.maker = maker;
  data.rail = rail;
  data.functions = functions;
  data.levels[0] = levels;
  data.lifeCycle = life;
  std::memcpy(data.jack, &jack, sizeof jack);
  ASSERT_EQ(DataBaseSegmensWrite(kOwnUnit, 2, type, 3, &data, sizeof data), 0);
}

// Kind "UK": "UK 5" (TS 35, breakable and lamella, two levels, code 3004362 in grey),
// "UK 10" (maker 3 on rail 2, an optical connector, no codes) and "uk 2" (TS 32, no longer recommended, no
// codes); kind "ST" without types.
void CatalogueWrite() {
  const int16_t levels[5] = {2, 8, 16, 128, 0};
  Catalogues().requestKind = kCatalogueSwitchingPoints;
  ASSERT_EQ(MsfDataBaseCreate(kOwnUnit, "C:\\Kozponti\\", "Sorkapoc", levels, kTerminalIdentification), 0);
  TerminalList(kOwnUnit, 0, 1, false, {{1, "UK"}, {2, "ST"}});
  TerminalElement(kOwnUnit, 1, 1, "UK", 1);
  TerminalElement(kOwnUnit, 1, 2, "ST", 1);
  TerminalList(kOwnUnit, 1, 1, false, {{10, "UK 5"}, {11, "UK 10"}, {12, "uk 2"}});
  TypeWrite(10, "UK 5", 0, 2, 0x02 | 0x08, 2, 0);
  TypeWrite(11, "UK 10", 3, 2, 0, 0, 0, 0x00010001);
  TypeWrite(12, "uk 2", 0, 1, 0, 0, 1);
  TerminalList(kOwnUnit, 2, 10, true, {{100, "3004362"}});
  TerminalElement(kOwnUnit, 3, 100, "3004362", 4);
  char material[15] = {};
  std::memcpy(material, "PHX-3004362", 11);
  ASSERT_EQ(DataBaseSegmensWrite(kOwnUnit, 3, 100, 1, material, sizeof material), 0);
  uint8_t code[kTerminalCodeDataSize] = {};
  std::memcpy(code, "szurke", 6);
  std::memcpy(code + 24, "PA", 2);
  const std::string supplement = cp1250::FromUtf8("jelölhető");
  std::memcpy(code + 48, supplement.data(), supplement.size());
  ASSERT_EQ(DataBaseSegmensWrite(kOwnUnit, 3, 100, 4, code, sizeof code), 0);
}

class TerminalListTest : public ListDialogTest {
 protected:
  void SetUp() override {
    g_seen = Seen{};
    ListSetUp("ListaWeidmullerData_Box", [](HWND dialog, const char*, void*) {
      ListLoadWait(TerminalListLoading);
      g_seen.rows = ListRowsRead(dialog, 4);
      HWND page = ListPageOf(dialog);
      // The busy animation plays over the page while rows load.
      g_seen.layoutFaults = TabPageLayoutFaults(dialog, 1651, page, 694, 280, {1842});
      {
        // The fields above the columns of the page stand where the columns are.
        RECT list{}, source{}, kind{};
        GetWindowRect(GetDlgItem(page, 1402), &list);
        GetWindowRect(GetDlgItem(page, 10401), &source);
        GetWindowRect(GetDlgItem(page, 10402), &kind);
        g_seen.fieldOffset = source.left - list.left;
        g_seen.fieldGap = kind.left - source.left;
      }
      if (g_seen.railSteps) {
        AutomationClick(page, 32104);
        ListLoadWait(TerminalListLoading);
        g_seen.railRows = ListRowsRead(dialog, 4);
        EXPECT_TRUE(AutomationSelect(page, 10404, 2));
        ListLoadWait(TerminalListLoading);
        g_seen.comboRows = ListRowsRead(dialog, 4);
      }
      if (g_seen.pick >= 0) {
        EXPECT_TRUE(AutomationSelect(page, 1402, g_seen.pick));
        char text[32] = {};
        AutomationGetText(page, 1221, text, sizeof text);
        g_seen.material = text;
        g_seen.okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != 0;
        for (int id : {2104, 32128, 32130}) g_seen.levelControls.push_back(IsWindowEnabled(GetDlgItem(page, id)) != 0);
        for (int id : {2102, 2103, 32131, 32133, 32134})
          g_seen.jackControls.push_back(IsWindowEnabled(GetDlgItem(page, id)) != 0);
        const LRESULT count = SendDlgItemMessageA(page, 1651, LB_GETCOUNT, 0, 0);
        // The owner-drawn rows carry the function (1-4, 0 an empty row) they draw.
        for (LRESULT i = 0; i < count; ++i)
          g_seen.functions.push_back(
              std::to_string(SendDlgItemMessageA(page, 1651, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
        char caption[128] = {};
        AutomationGetText(page, 32126, caption, sizeof caption);
        g_seen.online = caption;
      }
      AutomationClick(dialog, g_seen.okEnabled ? IDOK : IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    });
  }
  int32_t Select(TerminalResult* result) {
    EXPECT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
    records_.table->Kind[kKindTerminals].Select = 1;
    return TerminalSelect(nullptr, -1, -1, kFlagCentral, nullptr, result);
  }
};

TEST_F(TerminalListTest, CatalogueGivesOneRowPerCodeAndPerChildlessKindAndTypeThroughTheFilters) {
  CatalogueWrite();
  std::vector<TerminalListItem> rows;
  ASSERT_TRUE(TerminalListBuild(kOwnUnit, &rows));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].code, 100);
  EXPECT_STREQ(rows[0].material, "PHX-3004362");
  EXPECT_EQ(TerminalRowCells(rows[0]), 14);
  EXPECT_EQ(rows[1].code, -1);
  EXPECT_EQ(TerminalRowCells(rows[1]), 10) << "a type without codes stops after the Z column";
  EXPECT_EQ(rows[3].type, -1);
  EXPECT_EQ(TerminalRowCells(rows[3]), 2) << "a kind without types shows the source and the kind";

  // The rail column by maker and rail, a breakable type marked; the code's texts.
  EXPECT_EQ(TerminalRowText(rows[0], 3), "TS 35-");
  EXPECT_EQ(TerminalRowText(rows[1], 3), "NS 35");
  EXPECT_EQ(TerminalRowText(rows[2], 3), "TS 32");
  EXPECT_EQ(TerminalRowText(rows[0], 7), "  5.20");
  EXPECT_EQ(TerminalRowText(rows[0], 11), "szurke");
  EXPECT_EQ(cp1250::ToUtf8(TerminalRowText(rows[0], 13).c_str()), "jelölhető");
  EXPECT_EQ(TerminalRowText(rows[0], 14), "-?");
  TerminalTypeData maker3{};
  maker3.maker = 3;
  maker3.rail = 1;
  EXPECT_EQ(TerminalRailText(maker3), "-");

  struct Case {
    const char* what;
    TerminalListFilters filters;
    bool exact;
    std::vector<bool> passes;
  };
  auto with = [](auto set) {
    TerminalListFilters f;
    set(f);
    return f;
  };
  const Case cases[] = {
      {"none", {}, false, {true, true, true, true}},
      {"rail TS 35 keeps NS 35", with([](auto& f) { f.rail = 2; }), false, {true, true, false, false}},
      {"breakable", with([](auto& f) { f.breakable = true; }), false, {true, false, false, false}},
      {"lamella and multi-level", with([](auto& f) { f.lamella = f.multiLevel = true; }), false,
       {true, false, false, false}},
      {"optical", with([](auto& f) { f.optical = true; }), false, {false, true, false, false}},
      {"type text, case ignored", with([](auto& f) { f.typeOn = true; std::strcpy(f.type, "uk"); }), false,
       {true, true, true, false}},
      {"type text, case told", with([](auto& f) { f.typeOn = true; std::strcpy(f.type, "uk"); }), true,
       {false, false, true, false}},
      {"code text hides rows without code", with([](auto& f) { f.codeOn = true; std::strcpy(f.code, "300"); }),
       false, {true, false, false, false}},
      {"switched on without text", with([](auto& f) { f.typeOn = f.codeOn = true; }), false,
       {true, true, true, true}},
  };
  for (const Case& c : cases)
    for (size_t i = 0; i < rows.size(); ++i)
      EXPECT_EQ(TerminalRowPasses(rows[i], c.filters, c.exact), c.passes[i]) << c.what << " row " << i;
}

TEST_F(TerminalListTest, AWalkStoppedByTheKeepRunningWordReportsItself) {
  CatalogueWrite();
  ASSERT_EQ(Bind(records_.host.get(), records_.ell.get()), 1);
  records_.ell->KeepRunning = 0;
  std::vector<TerminalListItem> rows;
  EXPECT_FALSE(TerminalListBuild(kOwnUnit, &rows));
  records_.ell->KeepRunning = 1;
  EXPECT_TRUE(TerminalListBuild(kOwnUnit, &rows));
  EXPECT_EQ(rows.size(), 4u);
}

TEST_F(TerminalListTest, APickedCodeRowIsTakenWithItsStateFileAndATypeRowTakesNothing) {
  CatalogueWrite();
  DataBaseUnitClose(kOwnUnit);
  g_seen.pick = 0;
  TerminalResult result;
  ASSERT_EQ(Select(&result), 1);
  ASSERT_EQ(g_seen.rows.size(), 4u);
  EXPECT_EQ(g_seen.rows[0], "<Központi>|UK|UK 5|TS 35-");
  EXPECT_EQ(g_seen.rows[3], "<Központi>|ST||");
  EXPECT_EQ(g_seen.material, "PHX-3004362");
  EXPECT_EQ(result.type, 10);
  EXPECT_EQ(result.code, 100);
  EXPECT_STREQ(result.codeName, "3004362");
  EXPECT_EQ(result.levels[0], 2) << "the type data of the row go back with it";
  TerminalSelectionRecord state{};
  ASSERT_EQ(LoadDataState("C:\\Kozponti\\Sorkapoc.Sta", &state, sizeof state), 1);
  EXPECT_EQ(+state.code, 100);
  EXPECT_EQ(g_seen.levelControls, std::vector<bool>(3, true)) << "a type of two levels";
  EXPECT_EQ(g_seen.jackControls, std::vector<bool>(5, false)) << "a type without an optical connector";
  DataBaseUnitCloseQuiet(kOwnUnit);

  // A type without codes cannot be confirmed: the dialog is left with "Eldob".
  g_seen = Seen{};
  g_seen.pick = 1;
  EXPECT_EQ(Select(&result), 0);
  EXPECT_FALSE(g_seen.okEnabled);
  EXPECT_EQ(result.type, -1);
  EXPECT_EQ(g_seen.levelControls, std::vector<bool>(3, false)) << "a type of one level";
  EXPECT_EQ(g_seen.jackControls, std::vector<bool>(5, true)) << "a type with an optical connector";
}

TEST_F(TerminalListTest, TheRailFilterAndItsComboNarrowTheRowsAndAPickedTypeShowsItsFunctions) {
  CatalogueWrite();
  DataBaseUnitClose(kOwnUnit);
  g_seen.railSteps = true;
  g_seen.pick = 0;
  TerminalResult result;
  ASSERT_EQ(Select(&result), 1);
  EXPECT_EQ(g_seen.railRows, (std::vector<std::string>{"<Központi>|UK|uk 2|TS 32"}));
  EXPECT_EQ(g_seen.comboRows, (std::vector<std::string>{"<Központi>|UK|UK 5|TS 35-", "<Központi>|UK|UK 10|NS 35"}));
  EXPECT_EQ(g_seen.functions, (std::vector<std::string>{"1", "3", "0", "0"})) << "breakable, lamella, two empty";
  EXPECT_EQ(g_seen.online, " Az 'OnLine' gyártói adatlap megtekintése:") << "an own catalogue has no online page";
  EXPECT_GE(g_seen.fieldOffset, 0);
  EXPECT_LE(g_seen.fieldOffset, 4) << "inside the list's frame";
  EXPECT_EQ(g_seen.fieldGap, 140) << "the width of the source column";
  EXPECT_TRUE(g_seen.layoutFaults.empty()) << ::testing::PrintToString(g_seen.layoutFaults);
  EXPECT_EQ(result.code, 100);
}

}  // namespace
