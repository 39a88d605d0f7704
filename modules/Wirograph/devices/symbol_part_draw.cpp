// The drawing records and the upright previews of a device's symbol parts.
#include "devices/symbol_part_draw.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "devices/symbol_position.h"
#include "frame/geometry.h"
#include "moduleentry/preview_view.h"
#include "frame/segment_readers.h"
#include "grafik_record.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "record_buffer_layout.h"
#include "record_render.h"
#include "drawing_settings.h"
#include "stores/field_database.h"
#include "stores/page_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "symbols/symbol_graphics.h"
#include "symbols/symbol_load.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kProjectSymbolUnit = 4;
constexpr int32_t kDatabaseStateBytes = 955;
// Offsets of the database state record: the text attributes and the page reference's
// texts before and after its number.
constexpr size_t kConnectionAttrib = 41, kDesignationAttrib = 98, kReferenceAttrib = 312, kLabelAttrib = 413;
constexpr size_t kReferencePrefix = 364, kReferenceSuffix = 373, kReferenceTextRoom = 9;
// Offsets of the project settings record: the designation and connection prefix
// characters, the page reference switch, the connection dot's line and radius.
constexpr size_t kDesignationPrefix = 9, kConnectionPrefix = 10, kReferenceSwitch = 4292;
constexpr size_t kDotLine = 986, kDotRadius = 998;
constexpr int32_t kLayerTexts = 7, kLayerConnections = 6, kLayerDots = 4;
constexpr double kSmallHalf = 15.0;

template <class T>
T At(const uint8_t* block, size_t offset) {
  T value;
  std::memcpy(&value, block + offset, sizeof value);
  return value;
}

const uint8_t* Settings() { return reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()); }

std::string Cut(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// A prefix character counts only above the blank.
std::string Prefix(size_t offset) {
  const uint8_t c = Settings()[offset];
  return c > 32 ? std::string(1, static_cast<char>(c)) : std::string();
}

// A text place of a packed record: x, y and angle, read byte-wise since the field sits unaligned.
struct TextPlace {
  float x, y, angle;
};

TextPlace PlaceOf(const void* field) {
  TextPlace p;
  std::memcpy(&p, field, sizeof p);
  return p;
}

void Text(size_t attribOffset, TextPlace place, int16_t alignment, double turn, const std::string& text,
          int32_t graphicType, int32_t layer) {
  if (text.empty()) return;
  TextAttrib attrib = At<TextAttrib>(DatabaseStateRecord(), attribOffset);
  attrib.alignment = alignment;
  double x = place.x, y = place.y;
  PointRotateInPlace(x, y, 0.0, 0.0, turn);
  SetWriteLayer(layer);
  const int32_t type = SetWriteGrafikType(graphicType);
  TextRecordWrite(&attrib, x, y, place.angle - turn, 0, text.c_str());
  SetWriteGrafikType(type);
}

}  // namespace

const uint8_t* DatabaseStateRecord() {
  static std::vector<uint8_t> record;
  if (record.empty()) {
    record.assign(kDatabaseStateBytes, 0);
    LoadDataBaseState(FieldProject().dataDirectory, record.data());
  }
  return record.data();
}

ApparatusRecord*& SymbolPartDeviceSlot() {
  static ApparatusRecord* device = nullptr;
  return device;
}

uint8_t& SymbolPartDefaultVisibility() {
  static uint8_t visibility = 1;
  return visibility;
}

double SymbolPartVariantAngle(int16_t variant) {
  switch (variant) {
    case 0: return 0.0;
    case 1: return 90.0;
    case 2: return 180.0;
    default: return 270.0;
  }
}

void SymbolPartRecordDraw(ApparatusSymbolRecord record, int32_t part) {
  const ApparatusRecord& device = SymbolPartDeviceSlot() ? *SymbolPartDeviceSlot() : Apparatus().record;
  const int32_t layer = GetWriteLayer();
  const double turn = SymbolPartVariantAngle(record.rotation);
  if (record.designationMark >= 1) {
    const std::string prefix = Prefix(kDesignationPrefix);
    Text(kDesignationAttrib, PlaceOf(record.designation), record.designationAlignment, turn,
         prefix + Cut(device.designation, sizeof device.designation), prefix.empty() ? 17 : 18, kLayerTexts);
  }
  const int32_t page = device.referenceNumber;
  if (At<int32_t>(Settings(), kReferenceSwitch) != 0 && record.pageNumberMark == 0 && page > 0) {
    const uint8_t* state = DatabaseStateRecord();
    char text[64];
    std::snprintf(text, sizeof text, "%s%i%s",
                  Cut(reinterpret_cast<const char*>(state + kReferencePrefix), kReferenceTextRoom).c_str(),
                  page + PageList().counts[0] + PageList().counts[1],
                  Cut(reinterpret_cast<const char*>(state + kReferenceSuffix), kReferenceTextRoom).c_str());
    Text(kReferenceAttrib, PlaceOf(record.pageNumberText), record.pageNumberAlignment, turn, text, 0, kLayerTexts);
  }
  Text(kLabelAttrib, PlaceOf(record.freeTextPosition), record.freeTextAlignment, turn, Cut(record.freeText, sizeof record.freeText),
       32, kLayerTexts);
  const int32_t connections = std::clamp<int32_t>(record.terminalTextCount, 0, 16);
  const std::string prefix = Prefix(kConnectionPrefix);
  char group[8] = {};
  const bool grouped = TerminalGroupNameGet(part, 0, group) != 0;
  for (int32_t k = 0; k < connections; ++k) {
    const ApparatusTerminalText& t = record.terminalText[k];
    std::string label = Cut(t.text, sizeof t.text);
    if (grouped) {
      char joined[64] = {};
      TerminalLabelJoin(joined, group, label.c_str());
      label = Cut(joined, sizeof joined);
    }
    const TextPlace place{t.textX, t.textY, t.textAngle};
    Text(kConnectionAttrib, place, t.alignment, turn, prefix + label, prefix.empty() ? 9 : 10, kLayerConnections);
  }
  // The function texts of the connections, where the part's label layout shows them.
  SetWriteLayer(kLayerConnections);
  TerminalLabelsDraw(record, turn);
  const LineAttrib line = At<LineAttrib>(Settings(), kDotLine);
  const double radius = At<double>(Settings(), kDotRadius);
  const BrushAttrib brush{3, 0, 0, 0};
  SetWriteLayer(kLayerDots);
  for (int32_t k = 0; k < connections; ++k) {
    double x = record.terminalText[k].pointX, y = record.terminalText[k].pointY;
    TerminalOpticalMarksDraw(record, k, x, y, turn);
    SetWriteLayer(kLayerDots);
    if (radius <= 0) continue;
    PointRotateInPlace(x, y, 0.0, 0.0, turn);
    const double arc[8] = {x - radius, y - radius, x + radius, y + radius, x + radius, y, x + radius, y};
    SetBrush(&brush);
    SetArc(&line, arc);
    record_write(REC_FILLED_ARC);
    SetArc(&line, arc);
    record_write(REC_ARC);
  }
  // The type block, when the label block asks for it: the label block carries the box
  // layout settings the part is shown with (the symbol picture dialog puts the current
  // ones into it), as it does on the page.
  NominalTextBlock block;
  static_assert(sizeof block == sizeof record.nominalText);
  std::memcpy(&block, record.nominalText, sizeof block);
  if (block.flags & kNominalDraw) {
    const int rotation = record.rotation >= 0 && record.rotation <= 2 ? record.rotation : 3;
    NominalTextsDraw(block, record.frame[0], record.frame[1], record.frame[2], record.frame[3], rotation);
  }
  SetWriteLayer(layer);
}

double SymbolPartPreviewBuild(ApparatusSymbolRecord record, int32_t part, double lower[2], double upper[2]) {
  RecordBufferDesc* buffer = DrawingDataAdressExt(nullptr, 0);
  if (buffer && buffer->data && buffer->position) {
    std::vector<uint8_t> drawing(CIRCUIT_SYMBOL_MOST_BYTES);
    const int length = CircuitSymbolLoad(kProjectSymbolUnit, record.symbolNumber, drawing.data());
    if (length > GRAFIK_RECORD_OVERHEAD && length <= buffer->memoryLimit) {
      std::memcpy(buffer->data, drawing.data(), static_cast<size_t>(length));
      buffer->position->end = length - GRAFIK_RECORD_OVERHEAD;
      buffer->position->current = 0;
      buffer->position->changed = 1;
      rewind_record();
    }
  }
  if (record.placed <= 0) record.designationMark = static_cast<int8_t>(SymbolPartDefaultVisibility());
  SymbolPartRecordDraw(record, part);
  double low[2] = {lower[0], lower[1]}, high[2] = {upper[0], upper[1]};
  if (RajzHatarKeres(low, high, nullptr, 10) != 0) {
    const int32_t kind = record.rotation >= 1 && record.rotation <= 3 ? record.rotation : 0;
    double ax = 0, ay = 0, bx = 0, by = 0;
    QuarterTurnRotate(kind, low[0], low[1], &ax, &ay);
    QuarterTurnRotate(kind, high[0], high[1], &bx, &by);
    lower[0] = std::min(ax, bx);
    lower[1] = std::min(ay, by);
    upper[0] = std::max(ax, bx);
    upper[1] = std::max(ay, by);
  }
  if (lower[0] > -kSmallHalf && lower[1] > -kSmallHalf && upper[0] < kSmallHalf && upper[1] < kSmallHalf) {
    lower[0] = lower[1] = -kSmallHalf;
    upper[0] = upper[1] = kSmallHalf;
  }
  lower[0] = std::min<double>(lower[0], record.frame[0]);
  lower[1] = std::min<double>(lower[1], record.frame[1]);
  upper[0] = std::max<double>(upper[0], record.frame[2]);
  upper[1] = std::max<double>(upper[1], record.frame[3]);
  return record.rotation == 1 ? -90.0 : record.rotation == 2 ? -180.0 : record.rotation == 3 ? -270.0 : 0.0;
}

void SymbolPartPreviewPaint(HDC dc, COLORREF background, const RECT& rect, ApparatusSymbolRecord record,
                            int32_t part) {
  double lower[2] = {-kSmallHalf, -kSmallHalf}, upper[2] = {kSmallHalf, kSmallHalf};
  double angle = 0.0;
  if (record.symbolNumber >= 1) angle = SymbolPartPreviewBuild(record, part, lower, upper);
  else Sort_grafik_layers_clear();
  const double world[4] = {lower[0], lower[1], upper[0], upper[1]};
  PreviewViewKept kept;
  if (!PreviewViewSet(dc, background, rect, world, 1.0, &kept)) return;
  set_draw_maszk(1);
  const double zero = 0.0;
  SetTranszform(0, &zero, &zero, &angle);
  PasteRedraw(1, 2, 252);
  SetTranszform(0, &zero, &zero, &zero);
  PreviewViewRestore(kept);
}
