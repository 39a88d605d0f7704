// A device's symbol built in the paste buffer: the circuit symbol, its designation,
// page-number and free texts, terminal texts and labels, optical marks, terminal dots
// and nominal-data texts, turned by the symbol's rotation.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "frame/geometry.h"
#include "frame/segment_readers.h"
#include "packed_field.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "symbols/symbol_graphics.h"
#include "symbols/symbol_load.h"
#include "work_area.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kSymbolUnit = 4, kDotLayer = 4, kTerminalLayer = 6, kTextLayer = 7;
constexpr int kSymbolSegmentBase = 4, kFieldLevel = 3;
constexpr size_t kDotLine = 986, kDotRadius = 998, kPageNumberSwitch = 4292;

// A text of the symbol at its stored place, turned with the symbol. The place (x, y,
// angle) is often a field of the packed symbol record, so its floats are copied out.
void TurnedText(TextAttrib attrib, int16_t alignment, const void* place, double angle, int maximum,
                const std::string& text) {
  const auto* bytes = static_cast<const unsigned char*>(place);
  double x = PackedLoad<float>(bytes), y = PackedLoad<float>(bytes + sizeof(float));
  const double turn = PackedLoad<float>(bytes + 2 * sizeof(float));
  PointRotateInPlace(x, y, 0, 0, angle);
  attrib.alignment = alignment;
  TextRecordWrite(&attrib, x, y, turn - angle, maximum, text.c_str());
}

// The circuit symbol read into the paste buffer, never past its memory.
void SymbolLoad(RecordBufferDesc* paste, int number) {
  // Whatever the paste buffer held before must not end up in the stored symbol, even when
  // no circuit symbol is read.
  grafik_layers_clear();
  std::unique_ptr<uint8_t[]> buffer(new uint8_t[CIRCUIT_SYMBOL_MOST_BYTES]());
  const int read = std::min(CircuitSymbolLoad(kSymbolUnit, number, buffer.get()), CIRCUIT_SYMBOL_MOST_BYTES);
  if (read <= 13 || !paste || !paste->data || !paste->position || read > paste->memoryCapacity) return;
  std::memcpy(paste->data, buffer.get(), static_cast<size_t>(read));
  paste->position->end = read - 13;
}

}  // namespace

RecordBufferDesc* ApparatusSymbolDraw(int32_t apparatus, int32_t index) {
  if (index < 0 || index >= kApparatusSymbols) return nullptr;
  ApparatusStore& store = Apparatus();
  const ApparatusSymbolRecord r = store.symbols.symbol[index];
  const int32_t keptLayer = GetWriteLayer();
  DrawingDataAdress(0);
  RecordBufferDesc* paste = GetPasteDataAdress();
  SymbolLoad(paste, r.symbolNumber);
  const double angle = r.rotation >= 0 && r.rotation <= 2 ? 90.0 * r.rotation : 270.0;
  const SymbolTextSettings& texts = SymbolTexts();
  SetWriteLayer(kTextLayer);
  if (r.designationMark > 0) {
    const char prefix = SymbolPrefix(2);
    const std::string text =
        (prefix ? std::string(1, prefix) : std::string()).append(SymbolFieldText(store.record.designation));
    TurnedText(texts.designation, r.designationAlignment, r.designation, angle, prefix ? 18 : 17, text);
  }
  if (SymbolSettingsGet<int32_t>(kPageNumberSwitch) != 0 && r.pageNumberMark == 0 && store.record.referenceNumber > 0) {
    PageCountsLoad();
    char text[96];
    std::snprintf(text, sizeof text, "%s%i%s", texts.pageNumberPrefix,
                  store.record.referenceNumber + PageList().counts[0] + PageList().counts[1], texts.pageNumberSuffix);
    TurnedText(texts.pageNumber, r.pageNumberAlignment, r.pageNumberText, angle, 0, text);
  }
  if (r.freeText[0]) TurnedText(texts.freeText, r.freeTextAlignment, r.freeTextPosition, angle, 32, SymbolFieldText(r.freeText));
  SetWriteLayer(kTerminalLayer);
  char group[64] = {};
  const bool grouped = TerminalGroupNameGet(index, 0, group) > 0 && group[0];
  const char terminalPrefix = SymbolPrefix(3);
  const int count = std::clamp<int>(r.terminalTextCount, 0, 16);
  for (int j = 0; j < count; ++j) {
    const ApparatusTerminalText& item = r.terminalText[j];
    std::string text = SymbolFieldText(item.text);
    if (grouped) {
      char joined[128] = {};
      TerminalLabelJoin(joined, group, text.c_str());
      text = joined;
    }
    if (terminalPrefix) text.insert(text.begin(), terminalPrefix);
    const float place[3] = {item.textX, item.textY, item.textAngle};
    TurnedText(texts.terminal, item.alignment, place, angle, terminalPrefix ? 10 : 9, text);
  }
  TerminalLabelsDraw(r, angle);
  SetWriteLayer(kDotLayer);
  const LineAttrib dotLine = SymbolSettingsGet<LineAttrib>(kDotLine);
  const double radius = SymbolSettingsGet<double>(kDotRadius);
  for (int j = 0; j < count; ++j) {
    const ApparatusTerminalText& item = r.terminalText[j];
    TerminalOpticalMarksDraw(r, j, item.pointX, item.pointY, angle);
    double x = item.pointX, y = item.pointY;
    PointRotateInPlace(x, y, 0, 0, angle);
    const double arc[8] = {x - radius, y - radius, x + radius, y + radius, x + radius, y, x + radius, y};
    SetArc(&dotLine, arc);
    BrushAttrib fill{};
    fill.kind = 3;
    SetBrush(&fill);
    record_write(REC_FILLED_ARC);
    record_write(REC_ARC);
  }
  NominalTextBlock block;
  std::memcpy(&block, r.nominalText, sizeof block);
  const int rotation = r.rotation >= 0 && r.rotation <= 2 ? r.rotation : 3;
  if (block.flags & kNominalDraw) NominalTextsDraw(block, r.frame[0], r.frame[1], r.frame[2], r.frame[3], rotation);
  if (apparatus > 0 && paste && paste->data && paste->position) {
    const int32_t used = std::min(paste->position->end + 13, paste->memoryCapacity);
    DataBaseSegmensWrite(FieldUnit().unit, kFieldLevel, apparatus, index + kSymbolSegmentBase, paste->data, used);
  }
  SetWriteLayer(keptLayer);
  DrawingDataAdress(1);
  return paste;
}

}  // namespace modulelib
