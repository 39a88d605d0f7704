// The terminal manufacturers of a place's strips: the manufacturer-data flag, the
// dominant manufacturer of a rail with its picture, and the separators' bridge marks.
#include "terminalcatalogue/terminal_makers.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "stores/field_records.h"
#include "terminalcatalogue/strip_check.h"
#include "terminalcatalogue/strip_editor.h"
#include "terminalcatalogue/strip_list_model.h"
#include "connectionplace/terminal_strip_list.h"
#include "terminalcatalogue/strip_list_build.h"
#include "terminalcatalogue/terminal_strip_rows.h"

using namespace modulekit;
using namespace modulelib;

namespace terminalcatalogue {

namespace {

constexpr const char* kMakerBitmaps[] = {"EmptyBMP", "WeidmullerBMP", "WagoBMP", "PhoenixBMP"};
constexpr uint8_t kBridgeThrough = 0x20;
constexpr int kIconByte = 4;  // of the icon columns: byte 121 of the row

HBITMAP& Slot(int32_t slot) {
  static HBITMAP slots[kTerminalMakerSlots] = {};
  return slots[slot];
}

int32_t RowCount(const connectionplace::TerminalStripRowList& list) { return std::clamp(list.count, 0, connectionplace::kStripRowListMost); }

}  // namespace

int32_t TerminalTypeMakersUsed() {
  // The tables the units are then opened over are built from the field's types as they
  // are now, not as the strip editor last saw them.
  TerminalTypeMakersBuild();
  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  const StripEditorTables& tables = StripTables();
  for (int32_t t = 0; t < kTerminalTypes && t < kStripCatalogues; ++t) {
    if (!TerminalTypeInUse(types, t)) continue;
    const int32_t maker = tables.catalogues[t].maker;
    if (maker >= 1 && maker < kTerminalMakerSlots) return 1;
  }
  return 0;
}

int32_t RailDominantMaker(const connectionplace::TerminalStripRowList& list) {
  int32_t counts[kTerminalMakerSlots] = {};
  for (int32_t r = 0; r < RowCount(list); ++r) {
    const connectionplace::TerminalStripRow& row = list.rows[r];
    if (row.kind == connectionplace::kRowTerminal && row.makerNumber < kTerminalMakerSlots) ++counts[row.makerNumber];
  }
  int32_t best = 0;
  for (int32_t m = 1; m < kTerminalMakerSlots; ++m)
    if (counts[m] > counts[best]) best = m;
  return best;
}

void MakerBitmapsLoad(HINSTANCE resources) {
  MakerBitmapsFree();
  for (int32_t slot = 0; slot < static_cast<int32_t>(std::size(kMakerBitmaps)); ++slot)
    Slot(slot) = LoadBitmapA(resources, kMakerBitmaps[slot]);
}

void MakerBitmapsFree() {
  for (int32_t slot = 0; slot < kTerminalMakerSlots && Slot(slot); ++slot) DeleteObject(Slot(slot));
  for (int32_t slot = 0; slot < kTerminalMakerSlots; ++slot) Slot(slot) = nullptr;
}

HBITMAP MakerBitmap(int32_t slot) { return slot >= 0 && slot < kTerminalMakerSlots ? Slot(slot) : nullptr; }

void RailMakerBitmapShow(HWND dialog, int32_t button, const connectionplace::TerminalStripRowList& list) {
  SendDlgItemMessageA(dialog, button, BM_SETIMAGE, IMAGE_BITMAP,
                      reinterpret_cast<LPARAM>(MakerBitmap(RailDominantMaker(list))));
}

void SeparatorBridgeMarksSet(const ConnectionPointTable& terminals, connectionplace::TerminalStripRowList& list) {
  const int32_t terminalCount = std::clamp<int32_t>(terminals.count, 0, kConnectionPointsBuffer);
  const int32_t rows = RowCount(list);
  for (int32_t k = 1; k < rows - 1; ++k) {
    const connectionplace::TerminalStripRow& row = list.rows[k];
    if (row.kind != connectionplace::kRowTerminal || row.number < 0 || row.number >= terminalCount) continue;
    if (terminals.entries[row.number].inUse <= 0) continue;
    connectionplace::TerminalStripRow& before = list.rows[k - 1];
    if (before.kind == connectionplace::kRowSeparator && TerminalJoinedToPrevious(terminals, row.number))
      before.iconColumns[kIconByte] |= kBridgeThrough;
  }
}

}  // namespace terminalcatalogue
