// The station-bus module's form of the block placement check: the module library's
// check over the lines of the page's title block only.
#include "blocks/baylogic_block_placement.h"

#include "grafik_record.h"
#include "plans/page_memory.h"
#include "plandata/stamp.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"

using namespace modulekit;
using namespace modulelib;

namespace baylogic {

namespace {

// Plan kind whose title block is fitted to the page's sheet.
constexpr int32_t kFittedTitleBlockKind = 12;

void TitleBlockLineShift() { StampElementShift(REC_POLYLINE); }

}  // namespace

int32_t BlockPlacementCheck(int32_t graphicType, int32_t page) {
  BlockLines lines;
  lines.drawing = PageMemoryTitleBlockOf(page);
  if (lines.drawing == nullptr && Stamp().allocated) lines.drawing = &Stamp().buffer;
  lines.groupMembers = true;
  if (CurrentFieldState().pageKind == kFittedTitleBlockKind) lines.shift = TitleBlockLineShift;
  return BlockPlacementCheckOver(graphicType, lines);
}

void SymbolGroupBuild(uint8_t mirror) { SymbolBlockBuild(mirror); }

}  // namespace baylogic
