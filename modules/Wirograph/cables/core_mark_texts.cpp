// The texts of the core marks and their refresh after a stored mark.
#include "cables/core_mark_texts.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "cables/cable_data.h"
#include "cables/core_marks.h"
#include "cables/core_sign_settings.h"
#include "frame/frame_utils.h"
#include "grafik_record.h"
#include "logical/logical_page.h"
#include "record_api.h"
#include "stores/cable_file.h"
#include "stores/field_unit.h"
#include "raster/wires/cable_mark_texts.h"
#include "work_area.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr uint32_t kTextBits = (0xFFu << 8) | (0xFFFu << 17);

void TextBitsClear(int32_t column, int32_t row) {
  if (int32_t* word = logical::LogicalWordRef(2, column, row)) {
    *word = static_cast<int32_t>(static_cast<uint32_t>(*word) & ~kTextBits);
    logical::LogicalPageMarkChanged();
  }
}

int32_t CableFileOf(int32_t cableField) { return cableField > 0 ? cableField : FieldUnit().currentField; }

bool SameMark(int32_t column, int32_t row, int32_t cableField, int32_t cable) {
  if (!CellIsCoreMark(column, row)) return false;
  const CoreMarkCell cell = CoreMarkCellRead(column, row);
  return cell.cable == cable && cell.cableField == cableField;
}

void MarkRedrawIf(int32_t column, int32_t row, int32_t cableField, int32_t cable) {
  if (SameMark(column, row, cableField, cable)) CoreMarkTextsRedraw(column, row);
}

}  // namespace

int32_t CoreMarkTextWord() { return raster::CableMarkLabelWord(); }

int32_t CoreMarkTextsDraw(int32_t column, int32_t row, int32_t cableField, int32_t cable, int32_t core, int32_t) {
  if (cable < 1 || cable > kCableIndexEntries || !CellIsCoreMark(column, row)) return 0;
  // The texts are laid out from the current cable record. When another cable is current,
  // the mark's cable is read into it from the loaded cable file for the layout (a cable
  // that file does not hold gives no cable texts), and the record being worked on is
  // given back afterwards.
  CableStore& cables = Cables();
  const CableWorkingSet& work = CableWork();
  const int32_t file = CableFileOf(cableField);
  if (work.number == cable && work.cableField == file) return raster::CableMarkTexts(column, row, cableField, cable, core, 0);
  auto kept = std::make_unique<CableRecord>(cables.record);
  const int converted = cables.converted;
  const bool held = cables.currentFile == file && cables.index[cable - 1].offset > 0;
  if (!held || CableRecordRead(cable - 1, 2) != 2) std::memset(&cables.record, 0, sizeof cables.record);
  const int32_t result = raster::CableMarkTexts(column, row, cableField, cable, core, 0);
  cables.record = *kept;
  cables.converted = converted;
  return result;
}

void CoreMarkTextsRedraw(int32_t column, int32_t row) {
  if (!CellIsCoreMark(column, row)) return;
  const CoreMarkCell cell = CoreMarkCellRead(column, row);
  if (cell.cable < 1) return;
  CoreMarkTextsDelete(cell.cableField, cell.cable, cell.core > 0 ? cell.core : 0, true);
  TextBitsClear(column, row);
  CoreMarkTextsDraw(column, row, cell.cableField, cell.cable, cell.core, 0);
}

void CoreMarkTextsRefresh(int32_t column, int32_t row, int32_t cableField, int32_t cable, int32_t core,
                          int32_t direction, int32_t previousDirection, int32_t oldMark, int32_t coreSign) {
  const int32_t word = CoreMarkTextWord();
  if (!(word & kCoreMarkTextsAny) || cable < 1) return;
  const int32_t bits = CableWork().changeBits;
  const bool designationChanged = bits & kCableDesignationChanged;
  const bool typeChanged = bits & kCableTypeChanged;
  const bool local = coreSign == 0 && !designationChanged &&
                     (!typeChanged || !(word & kCoreMarkTextsType) || oldMark);
  if (!local) {
    CoreMarkTextsDelete(cableField, cable, 0, true);
    for (int32_t r = 0; r < logical::kLogicalRows; ++r)
      for (int32_t c = 0; c < logical::kLogicalColumns; ++c)
        if (SameMark(c, r, cableField, cable)) {
          TextBitsClear(c, r);
          const CoreMarkCell cell = CoreMarkCellRead(c, r);
          CoreMarkTextsDraw(c, r, cableField, cable, cell.core, 0);
        }
    return;
  }
  if ((word & kCoreMarkTextsPlaced) && !oldMark) {
    CoreMarkTextsDelete(cableField, cable, core, true);
    TextBitsClear(column, row);
    CoreMarkTextsDraw(column, row, cableField, cable, core, 0);
    return;
  }
  // Marks of one cable standing in a row or a column share their label line.
  const bool down = (logical::LogicalWord(2, column, row) & 1) != 0;
  const int32_t now = direction == 2 ? (down ? 0 : 1) : direction;
  const int32_t before = previousDirection == 2 ? (down ? 0 : 1) : previousDirection;
  if (now == 0 || before == 0)
    for (int32_t c = 0; c < logical::kLogicalColumns; ++c) MarkRedrawIf(c, row, cableField, cable);
  if (now == 1)
    for (int32_t r = 0; r < logical::kLogicalRows; ++r)
      if (!(r == row && before == 0)) MarkRedrawIf(column, r, cableField, cable);
}

}  // namespace circuit
