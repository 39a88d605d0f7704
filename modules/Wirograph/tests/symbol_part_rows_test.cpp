// The rows of the symbol part lists painted into a picture and checked against their
// reviewed golden image: a placed part selected on its second connection line with its
// drop button and its changed label and connection name marked, a part that is not
// placed, and a position without a symbol.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "devices/device_edit_state.h"
#include "devices/device_parts.h"
#include "frame/list_ctrl.h"
#include "parts/symbol_part_rows.h"
#include "parts_dialog_fixture.h"
#include "row_picture.h"
#include "stores/page_lists.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class SymbolPartRows : public PartsDialogTest {
 protected:
  void SetUp() override {
    PartsDialogTest::SetUp();
    PageList() = PageListState{};
    circuit::DeviceEditState& e = circuit::DeviceEdit();
    e.FieldsReset();
    ApparatusStore& d = e.device;
    std::memset(&d.record, 0, sizeof d.record);
    std::memset(&d.symbols, 0, sizeof d.symbols);
    d.record.symbolCount = 3;
    ApparatusSymbolRecord& placed = d.symbols.symbol[0];
    placed.symbolNumber = 7;
    placed.placed = 2;
    placed.page = 2;
    placed.column = 12;
    placed.row = 21;
    placed.rotation = 3;
    placed.terminalTextCount = 3;
    std::strcpy(placed.freeText, "Motor");
    const char* names[3] = {"1", "2", "PE"};
    for (int k = 0; k < 3; ++k) std::strcpy(placed.terminalText[k].text, names[k]);
    std::strcpy(placed.terminalLabel[1], "Vezerles");
    d.symbols.symbol[1] = placed;
    d.symbols.symbol[1].placed = 0;
    d.symbols.symbol[1].freeText[0] = 0;
    std::memcpy(DeviceWorking().symbols, d.symbols.symbol, sizeof DeviceWorking().symbols);
    std::strcpy(DeviceWorking().symbols[0].freeText, "Szivattyu");
    std::strcpy(DeviceWorking().symbols[0].terminalText[1].text, "2a");
    e.part = -1;
  }
};

TEST_F(SymbolPartRows, ThePartsShowTheirDataConnectionsAndMarks) {
  EXPECT_EQ(SymbolRowLines(), 8);
  SymbolRows() = SymbolRowsState{1, true, 8};
  const int32_t widths[7] = {82, 110, 90, 60, 140, 12, 12};
  ListControlDesc record = ListCtrlRecordMake("SymbolFunctionsList", 7, 20861, 1663, widths);
  record.currentRow = 0;
  ExpectRowsPicture(nullptr, record, SymbolPartRowDraw, 506, SymbolRowHeight(8), {ODS_SELECTED, 0, 0},
                    "symbol_part_rows.png");
}

}  // namespace
