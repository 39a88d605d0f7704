// The grid checks of a page.
#include "grid_checks.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "check_selection.h"
#include "cp1250.h"
#include "frame/worker.h"
#include "logical_page.h"
#include "plans/error_log.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/field_records.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kMessageLoneSymbol = 751;
constexpr int32_t kMessageTerminalType = 752;
constexpr int32_t kMessageBusWire = 753;
constexpr int kProjectSymbols = 4;
constexpr int32_t kQualifiedBase = 2048;
constexpr uint32_t kOccupied = 1u, kStopMark = 0x10000u, kOrigin = 0x20000u;
constexpr uint32_t kVertical = 1u, kHorizontal = 2u, kRunOn = 16u;

std::string SymbolLabel() {
  char text[64] = "";
  ElSysString(375, text, sizeof text);
  return text[0] ? text : cp1250::FromUtf8("Név");
}

void LoneSymbol(int32_t page, int32_t column, int32_t row, int32_t symbol) {
  ErrorListAddMessage(kMessageLoneSymbol, page, column, row);
  const bool qualified = symbol > kQualifiedBase;
  const int unit = qualified ? UnitNumber_From_SymbolNumber(kProjectSymbols, symbol, 0) : kProjectSymbols;
  const int32_t number = qualified ? symbol - kQualifiedBase : symbol;
  char name[40] = "";
  if (DataBaseNameRead(unit, 1, number, name, 37) != 0) name[0] = 0;
  name[36] = 0;
  char line[200];
  if (qualified)
    std::snprintf(line, sizeof line, cp1250::FromUtf8("   -%s: [Minősített szimbólum] '%s' (%i.)").c_str(),
                  SymbolLabel().c_str(), name, number);
  else
    std::snprintf(line, sizeof line, "   -%s: '%s' (%i.)", SymbolLabel().c_str(), name, number);
  HibaNaplo(kErrorContinuation, line);
}

bool TerminalTypeUnusable(int32_t code) {
  const int32_t i = code - 2;
  if (i < 0 || i >= kTerminalTypes) return true;
  const TerminalTypesRecord& t = FieldRecords().terminalTypes;
  return t.typeNumber[i] == 0 || t.secondNumber[i] < 2;
}

}  // namespace

void CheckPageGrid(int32_t page) {
  const bool symbols = CheckOn(kCheckSymbolCells), terminals = CheckOn(kCheckTerminalCells),
             busWires = CheckOn(kCheckBusWireCells);
  const BusWireRecord& wires = FieldRecords().busWires;
  int32_t remembered = -1;
  for (int32_t row = 0; row < kLogicalRows && WorkerKeepRunning(); ++row)
    for (int32_t column = 0; column < kLogicalColumns; ++column) {
      const uint32_t flags = static_cast<uint32_t>(LogicalWord(1, column, row));
      const uint32_t content = static_cast<uint32_t>(LogicalWord(3, column, row));
      if (symbols && (flags & kOccupied) && (flags & kOrigin)) {
        const int32_t part = static_cast<int32_t>((content >> 1) & 0xFF);
        const int32_t element = static_cast<int32_t>((content >> 9) & 0xFFF);
        if (part == 0 && element != 0) LoneSymbol(page, column, row, element);
      }
      if (terminals && (flags & kStopMark) && !(flags & kOccupied)) {
        const int32_t code = LogicalCellTerminalType(column, row);
        int32_t partnerColumn = 0, partnerRow = 0;
        const bool single = !LogicalCellPartner(column, row, &partnerColumn, &partnerRow) ||
                            IsLogicalTerminalDouble(column, row);
        if (code >= 2 && single && TerminalTypeUnusable(code))
          ErrorListAddMessage(kMessageTerminalType, page, column, row);
      }
      if (busWires) {
        const uint32_t links = static_cast<uint32_t>(LogicalWord(2, column, row));
        const bool horizontal = (links & kHorizontal) != 0;
        if ((horizontal || (links & kVertical)) && (links & kRunOn)) {
          const int32_t index = static_cast<int32_t>((links >> 8) & 0xFF) - 1;
          if (index != remembered) {
            remembered = index;
            if (index >= 0 && index < kBusWires && wires.order[index] == 0)
              ErrorListAddMessage(kMessageBusWire, page, column, row);
          }
        } else if (horizontal) {
          remembered = -1;
        }
      }
    }
  for (uint32_t bit : {kCheckSymbolCells, kCheckBusWireCells, kCheckTerminalCells})
    if (CheckOn(bit)) PageProgressAdvance(1);
}
