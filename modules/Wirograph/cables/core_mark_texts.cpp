// The texts of the core marks and their refresh after a stored mark.
#include "cables/core_mark_texts.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cables/cable_data.h"
#include "cables/core_marks.h"
#include "cables/core_sign_settings.h"
#include "frame/frame_utils.h"
#include "grafik_record.h"
#include "logical_page.h"
#include "record_api.h"
#include "stores/cable_file.h"
#include "stores/field_unit.h"
#include "wires/cable_mark_texts.h"
#include "work_area.h"

namespace circuit {

namespace {

constexpr uint32_t kTextBits = (0xFFu << 8) | (0xFFFu << 17);
constexpr uint32_t kCoreSignBit = 1u << 20;
constexpr int32_t kDesignationText = 0x1, kNumberText = 0x2, kCoreNameText = 0x4, kCoreNumberText = 0x8;

void TextBitsClear(int32_t column, int32_t row) {
  if (int32_t* word = LogicalWordRef(2, column, row)) {
    *word = static_cast<int32_t>(static_cast<uint32_t>(*word) & ~kTextBits);
    LogicalPageMarkChanged();
  }
}

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

int32_t CableFileOf(int32_t cableField) { return cableField > 0 ? cableField : FieldUnit().currentField; }

int32_t DisplayNumber(int32_t cableField, int32_t cable) {
  const CableMarkLabelSettings& s = CableMarkLabels();
  const int32_t first = s.firstCableNumber ? s.firstCableNumber(CableFileOf(cableField)) : 1;
  return (first >= 1 ? first : 1) + cable - 1;
}

int32_t Write(const TextAttrib& attrib, double x, double y, const std::string& text, int32_t type) {
  if (text.empty()) return 0;
  const double position[2] = {x, y};
  DrawingDataAdress(1);
  SetWriteGrafikType(type);
  SetText(&attrib, static_cast<int32_t>(text.size() < 127 ? text.size() : 127), position, text.c_str());
  const int32_t written = record_write(REC_TEXT) > 0 ? 1 : 0;
  SetWriteGrafikType(0);
  return written;
}

bool SameMark(int32_t column, int32_t row, int32_t cableField, int32_t cable) {
  if (!CellIsCoreMark(column, row)) return false;
  const CoreMarkCell cell = CoreMarkCellRead(column, row);
  return cell.cable == cable && cell.cableField == cableField;
}

void MarkRedrawIf(int32_t column, int32_t row, int32_t cableField, int32_t cable) {
  if (SameMark(column, row, cableField, cable)) CoreMarkTextsRedraw(column, row);
}

}  // namespace

int32_t CoreMarkTextWord() { return CableMarkLabels().word; }

int32_t CoreMarkTextsDraw(int32_t column, int32_t row, int32_t cableField, int32_t cable, int32_t core, int32_t) {
  const int32_t word = CoreMarkTextWord();
  if (cable < 1 || !(word & kCoreMarkTextsAny) || !CellIsCoreMark(column, row)) return 0;
  const CoreMarkCell cell = CoreMarkCellRead(column, row);
  if ((word & kCoreMarkTextsSignedOnly) && !cell.coreSign) return 0;
  const CableStore& cables = Cables();
  const CableWorkingSet& work = CableWork();
  const bool buffered = work.number == cable && work.cableField == CableFileOf(cableField) &&
                        cables.currentFile == CableFileOf(cableField) && cables.index[cable - 1].offset > 0;
  const CableRecord& record = cables.record;
  const CableMarkLabelSettings& s = CableMarkLabels();
  const int32_t other = CableFileOf(cableField) != FieldUnit().currentField ? 1 : 0;

  // The cable by its designation and/or its number, the core by its name ("%i." when
  // it has none) and/or its number.
  const std::string number = std::to_string(DisplayNumber(cableField, cable)) + ".";
  const std::string designation = buffered ? Field(record.fieldText, sizeof record.fieldText) : "";
  std::string cableText;
  if (word & kDesignationText) cableText = designation.empty() ? number : designation;
  if ((word & kNumberText) && cableText != number) cableText += (cableText.empty() ? "" : " ") + number;
  std::string coreText;
  if (core >= 1) {
    const std::string coreNumber = std::to_string(core) + ".";
    const std::string name = buffered && core <= record.coreCount
                                 ? Field(record.core[core - 1].designation, sizeof record.core[core - 1].designation)
                                 : "";
    if (word & kCoreNameText) coreText = name.empty() ? coreNumber : name;
    if ((word & kCoreNumberText) && coreText != coreNumber) coreText += (coreText.empty() ? "" : " ") + coreNumber;
  }
  std::string typeText;
  if ((word & kCoreMarkTextsType) && buffered)
    typeText = Field(record.groupName, sizeof record.groupName) + " " + Field(record.typeName, sizeof record.typeName);
  if (typeText == " ") typeText.clear();

  double x = 0, y = 0;
  GridCellToPoint(column, row, &x, &y);
  TextAttrib cableAttrib = s.designation[other], coreAttrib = s.core[other];
  for (TextAttrib* a : {&cableAttrib, &coreAttrib})
    if (a->height <= 0) a->height = 2.5, a->width = 1.5, a->color = a->color ? a->color : 1;
  const bool beside = CoreSignLayoutAt(cell.direction, column, row) == kDirectionLayout0;
  const double step = coreAttrib.height * 1.4;
  const double d = s.distance;
  const int32_t type = CoreMarkTextType(cableField, cable, core);
  int32_t written = 0;
  // Beside a wire that runs down the texts stand to the right one below the other;
  // along a wire that runs across they stand above it side by side.
  if (beside) {
    written += Write(cableAttrib, x + d, y + step, cableText, type);
    written += Write(coreAttrib, x + d, y, coreText, type);
    written += Write(coreAttrib, x + d, y - step, typeText, type);
  } else {
    const double along = s.designationAlong + static_cast<double>(cableText.size() + 1) * cableAttrib.width;
    written += Write(cableAttrib, x, y + d, cableText, type);
    written += Write(coreAttrib, x + along, y + d, coreText, type);
    written += Write(coreAttrib, x, y + d + step, typeText, type);
  }
  return written;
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
    for (int32_t r = 0; r < kLogicalRows; ++r)
      for (int32_t c = 0; c < kLogicalColumns; ++c)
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
  const bool down = (LogicalWord(2, column, row) & 1) != 0;
  const int32_t now = direction == 2 ? (down ? 0 : 1) : direction;
  const int32_t before = previousDirection == 2 ? (down ? 0 : 1) : previousDirection;
  if (now == 0 || before == 0)
    for (int32_t c = 0; c < kLogicalColumns; ++c) MarkRedrawIf(c, row, cableField, cable);
  if (now == 1)
    for (int32_t r = 0; r < kLogicalRows; ++r)
      if (!(r == row && before == 0)) MarkRedrawIf(column, r, cableField, cable);
}

}  // namespace circuit
