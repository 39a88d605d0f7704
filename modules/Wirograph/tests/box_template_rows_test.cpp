// The device's box terminal rows beside a function template, painted into a picture and
// checked against its reviewed golden image: a function text equal to the template's is
// green with the template's text beside it, a differing one red, one whose template text
// is empty red on yellow while "EmptyFunctionRead" is on, an unmatched terminal plain;
// and the same rows as they go into a template, with their box part and page.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "devices/device_edit_state.h"
#include "frame/list_ctrl.h"
#include "row_picture.h"
#include "stores/page_lists.h"
#include "templates/template_libraries.h"
#include "templates/template_lists.h"
#include "templates/template_pages.h"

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

}  // namespace
