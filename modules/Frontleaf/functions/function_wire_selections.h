// The function-wire selections of the cover page: the wire picked for a wire command
// and the point picked on it, each filled for one page. A command on another page
// finds them empty.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct [[gnu::packed]] FunctionWireSelection {
  int32_t page;  // the page the selection was made on
  uint8_t data[262];
};
static_assert(sizeof(FunctionWireSelection) == 266);
struct [[gnu::packed]] FunctionWirePointSelection {
  int32_t page;
  uint8_t data[10];
};
static_assert(sizeof(FunctionWirePointSelection) == 14);
#pragma pack(pop)

struct FunctionWireSelections {
  FunctionWireSelection wire{};
  FunctionWirePointSelection point{};
};
FunctionWireSelections& CurrentFunctionWireSelections();

// Clears each selection that was made on a page other than `currentPage`.
void FunctionWireSelectionsDrop(int32_t currentPage);
