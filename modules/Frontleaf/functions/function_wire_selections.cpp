// The cover page's function-wire selections and their drop when the page changes.
#include "functions/function_wire_selections.h"

#include <cstring>

FunctionWireSelections& CurrentFunctionWireSelections() {
  static FunctionWireSelections selections;
  return selections;
}

void FunctionWireSelectionsDrop(int32_t currentPage) {
  FunctionWireSelections& s = CurrentFunctionWireSelections();
  if (s.wire.page != currentPage) std::memset(&s.wire, 0, sizeof s.wire);
  if (s.point.page != currentPage) std::memset(&s.point, 0, sizeof s.point);
}
