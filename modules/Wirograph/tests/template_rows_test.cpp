// The device's box terminal and symbol part rows beside a function template, painted
// into pictures and checked against their reviewed golden images: a function text equal
// to the template's is green with the template's text beside it, a differing one red,
// one whose template text is empty red on yellow while "EmptyFunctionRead" is on, an
// unmatched one plain; and the same rows as they go into a template, the box terminals
// with their box part and page, the symbol parts with where they are placed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "devices/device_edit_state.h"
#include "devices/device_parts.h"
#include "frame/list_ctrl.h"
#include "parts/symbol_part_rows.h"
#include "parts_dialog_fixture.h"
#include "row_picture.h"
#include "stores/page_lists.h"
#include "templates/template_libraries.h"
#include "templates/template_lists.h"
#include "templates/template_pages.h"

using namespace modulekit;
using namespace modulelib;

namespace {

void Terminal(TerminalPointRecord& t, int16_t box, const char* name, const char* description, const char* function) {
  std::memset(&t, 0, sizeof t);
  t.placement = box;
  std::snprintf(t.number, sizeof t.number, "%s", name);
  std::snprintf(t.label, sizeof t.label, "%s", description);
  std::snprintf(t.secondLabel, sizeof t.secondLabel, "%s", function);
}

TemplateTerminalEntry Entry(int32_t flag, const char* name, const char* text) {
  TemplateTerminalEntry e{};
  e.flag = flag;
  std::snprintf(e.name, sizeof e.name, "%s", name);
  std::snprintf(e.text, sizeof e.text, "%s", text);
  return e;
}

class BoxTemplateRows : public ::testing::Test {
 protected:
  void SetUp() override {
    PageList() = PageListState{};
    ApparatusStore& d = circuit::DeviceEdit().device;
    std::memset(&d.record, 0, sizeof d.record);
    std::memset(&d.terminals, 0, sizeof d.terminals);
    d.terminals.placement[0].state = 1;
    d.terminals.placement[0].page = 2;
    d.terminals.placement[0].column = 10;
    d.terminals.placement[0].row = 20;
    Terminal(d.terminals.point[0], 1, "X1:1", "Tap L1", "Betap");
    Terminal(d.terminals.point[1], 1, "X1:2", "Tap N", "Nulla");
    Terminal(d.terminals.point[2], 0, "X1:3", "Jel", "Jelzes");
    Terminal(d.terminals.point[3], 1, "X1:PE", "Vedofold", "");
    FunctionsTemplate().entries = {Entry(kEntryBoxMatch | kEntryFunctionEqual, "X1:1", "Betap"),
                                   Entry(kEntryBoxMatch | kEntryFunctionDiffers, "X1:2", "Nullvezeto"),
                                   Entry(kEntryBoxMatch | kEntryFunctionDiffers | kEntryTextEmpty, "X1:PE", "")};
    ASSERT_TRUE(TemplateMapsAllocate());
    TemplateMaps().box[0] = 1;
    TemplateMaps().box[1] = 2;
    TemplateMaps().box[3] = 3;
    EmptyFunctionRead() = 1;
  }
  void TearDown() override { TemplateMapsFree(); }
};

TEST_F(BoxTemplateRows, FunctionTextsAreColouredByTheirTemplateEntry) {
  const int32_t widths[4] = {60, 100, 120, 120};
  ListControlDesc record = ListCtrlRecordMake("BoxSablonFromLst", 4, 35001, 1828, widths);
  record.currentRow = 0;
  const auto paint = [](const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* r) {
    DrawBoxTerminalRow(item, list, r, 1);
  };
  ExpectRowsPicture(nullptr, record, paint, 400, 16, {ODS_SELECTED, 0, ODS_FOCUS, 0}, "box_template_function_rows.png");
}

TEST_F(BoxTemplateRows, TheRowsToSaveShowTheBoxPartAndPageOfEachTerminal) {
  const int32_t widths[5] = {60, 100, 120, 36, 84};
  ListControlDesc record = ListCtrlRecordMake("BoxSablonToLst", 5, 35011, 1828, widths);
  record.currentRow = 0;
  const auto paint = [](const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* r) {
    DrawBoxTerminalRow(item, list, r, 0);
  };
  ExpectRowsPicture(nullptr, record, paint, 400, 16, {0, 0, 0, ODS_SELECTED}, "box_template_save_rows.png");
}

class SymbolTemplateRows : public PartsDialogTest {
 protected:
  void SetUp() override {
    PartsDialogTest::SetUp();
    PageList() = PageListState{};
    circuit::DeviceEditState& e = circuit::DeviceEdit();
    e.FieldsReset();
    ApparatusStore& d = e.device;
    std::memset(&d.record, 0, sizeof d.record);
    std::memset(&d.symbols, 0, sizeof d.symbols);
    d.record.symbolCount = 2;
    ApparatusSymbolRecord parts[2]{};
    parts[0].symbolNumber = 7;
    parts[0].placed = 2;
    parts[0].page = 2;
    parts[0].column = 12;
    parts[0].row = 21;
    parts[0].terminalTextCount = 3;
    const char* names[3] = {"1", "2", "PE"};
    const char* functions[3] = {"Betap", "Vezerles", ""};
    for (int k = 0; k < 3; ++k) {
      std::strcpy(parts[0].terminalText[k].text, names[k]);
      std::strcpy(parts[0].terminalLabel[k], functions[k]);
    }
    parts[1] = parts[0];
    parts[1].placed = 0;
    std::memcpy(DeviceWorking().symbols, parts, sizeof parts);
    FunctionsTemplate().entries = {Entry(kEntrySymbolMatch | kEntryFunctionEqual, "1", "Betap"),
                                   Entry(kEntrySymbolMatch | kEntryFunctionDiffers, "2", "Leptetes"),
                                   Entry(kEntrySymbolMatch | kEntryFunctionDiffers | kEntryTextEmpty, "PE", "")};
    ASSERT_TRUE(TemplateMapsAllocate());
    for (int k = 0; k < 3; ++k) TemplateMaps().symbol[k] = k + 1;
    EmptyFunctionRead() = 1;
  }
  void TearDown() override {
    TemplateMapsFree();
    PartsDialogTest::TearDown();
  }
};

TEST_F(SymbolTemplateRows, ThePartsShowTheirPictureConnectionsAndTemplateColours) {
  const int32_t widths[4] = {90, 60, 110, 110};
  ListControlDesc record = ListCtrlRecordMake("SymbolSablonFromLst", 4, 21151, 1828, widths);
  record.currentRow = 0;
  const auto paint = [](const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* r) {
    DrawSymbolPartRow(item, list, r, 1);
  };
  ExpectRowsPicture(nullptr, record, paint, 370, SymbolRowHeight(8), {ODS_SELECTED, 0}, "template_symbol_rows.png");
}

TEST_F(SymbolTemplateRows, ThePartsToSaveShowWhereTheyArePlaced) {
  const int32_t widths[4] = {90, 90, 60, 130};
  ListControlDesc record = ListCtrlRecordMake("SymbolSablonToLst", 4, 21151, 1828, widths);
  record.currentRow = 0;
  const auto paint = [](const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* r) {
    DrawSymbolPartRow(item, list, r, 0);
  };
  ExpectRowsPicture(nullptr, record, paint, 370, SymbolRowHeight(8), {0, ODS_FOCUS}, "template_symbol_save_rows.png");
}

}  // namespace
