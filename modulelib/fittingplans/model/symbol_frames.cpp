// The symbol frames of the current device: loaded, mirrored, measured in the paste
// buffer and widened to the 5-unit grid; the point label table numbered.
#include "symbol_frames.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "base_state.h"
#include "drawing_settings.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "paste_buffer.h"
#include "plans/device_symbol_grid.h"
#include "record_api.h"
#include "stores/apparatus.h"
#include "stores/field_database.h"
#include "stores/symbol_data_record.h"
#include "symbols/symbol_load.h"
#include "user_transform.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int16_t kMirror[9] = {2, 1, 0, 5, 4, 3, 8, 7, 6};
constexpr double kPointCircle = 0.75;

// The current device's mirror bit (bit 0 of byte 14269 of the apparatus record).
bool DeviceMirrored() {
  const ApparatusRecord& r = Apparatus().record;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&r);
  return sizeof r > 14269 && (bytes[14269] & 1) != 0;
}

void MirrorFrame(SymbolDataRecord& f) {
  f.designation[0].y = -f.designation[0].y;
  f.typeText[0].y = -f.typeText[0].y;
  if (f.designation[0].angle > 45) f.designation[0].alignment = MirroredAlignment(f.designation[0].alignment);
  for (int k = 0; k < std::clamp<int>(f.terminalCount, 0, 16); ++k) {
    f.terminal[k].point[0][1] = -f.terminal[k].point[0][1];
    f.terminal[k].label[0].y = -f.terminal[k].label[0].y;
    if (f.terminal[k].label[0].angle > 45)
      f.terminal[k].label[0].alignment = MirroredAlignment(f.terminal[k].label[0].alignment);
  }
}

// The database state record's point circle line (29), point label (41) and symbol
// designation (413) attributes, loaded with the module's data.
struct StateAttribs {
  LineAttrib circle{0, 1, 0};
  TextAttrib label{1, 0, 0, 0, 3, 1, 0, 0, 0, 0, 1.0, 2.0, 0};
  TextAttrib designation{1, 0, 0, 0, 3, 1, 0, 0, 0, 0, 1.0, 2.5, 0};
  LineAttrib body{0, 7, 0};
};
StateAttribs& Attribs() {
  static StateAttribs attribs;
  return attribs;
}

}  // namespace

void FittingDatabaseStateLoad() {
  constexpr size_t kStateBytes = 955, kCircle = 29, kLabel = 41, kDesignation = 413, kBody = 300;
  std::vector<uint8_t> state(kStateBytes, 0);
  LoadDataBaseState(FieldProject().dataDirectory, state.data());
  StateAttribs& a = Attribs();
  LineAttrib circle{};
  std::memcpy(&circle, state.data() + kCircle, sizeof circle);
  TextAttrib label{}, designation{};
  std::memcpy(&label, state.data() + kLabel, sizeof label);
  std::memcpy(&designation, state.data() + kDesignation, sizeof designation);
  a = StateAttribs{};
  if (circle.color > 0) a.circle = circle;
  if (label.height > 0) a.label = label;
  if (designation.height > 0) a.designation = designation;
  std::memcpy(&a.body, state.data() + kBody, sizeof a.body);
}

MeasuredExtent* MeasuredExtents() {
  static MeasuredExtent extents[kMeasuredSymbols];
  return extents;
}

SymbolSectionOffset* SymbolSectionOffsets() {
  static SymbolSectionOffset offsets[kMeasuredSymbols];
  return offsets;
}

PointLabelTable& PointLabels() {
  static PointLabelTable table;
  return table;
}

int32_t& FittingSymbolSizeFlag() {
  static int32_t size = 1;
  return size;
}

bool SymbolIntoPasteBuffer(int number) {
  std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[CIRCUIT_SYMBOL_MOST_BYTES]());
  if (!bytes) return false;
  const int read = std::min(CircuitSymbolLoad(kFittingSymbolUnit, number, bytes.get()), CIRCUIT_SYMBOL_MOST_BYTES);
  RecordBufferDesc* paste = GetPasteDataAdress();
  if (read <= 13 || !paste || !paste->data || !paste->position || read > paste->memoryCapacity) return false;
  std::memcpy(paste->data, bytes.get(), static_cast<size_t>(read));
  paste->position->end = read - 13;
  return true;
}

TextAttrib SymbolLabelAttrib() { return Attribs().label; }
TextAttrib SymbolDesignationAttrib() { return Attribs().designation; }
LineAttrib DeviceBodyLineAttrib() { return Attribs().body; }

void SymbolFrameTake(const SymbolDataRecord& f, ApparatusSymbolRecord& s) {
  s.terminalTextCount = std::clamp<int16_t>(f.terminalCount, 0, 16);
  s.frame[0] = f.x1[0];
  s.frame[1] = f.y1[0];
  s.frame[2] = f.x2[0];
  s.frame[3] = f.y2[0];
  s.designation[0] = f.designation[0].x;
  s.designation[1] = f.designation[0].y;
  s.designation[2] = f.designation[0].angle;
  s.designationAlignment = f.designation[0].alignment;
  s.freeTextPosition[0] = f.typeText[0].x;
  s.freeTextPosition[1] = f.typeText[0].y;
  s.freeTextPosition[2] = f.typeText[0].angle;
  s.freeTextAlignment = f.typeText[0].alignment;
  for (int k = 0; k < 16; ++k) {
    ApparatusTerminalText& t = s.terminalText[k];
    t.pointX = f.terminal[k].point[0][0];
    t.pointY = f.terminal[k].point[0][1];
    t.textX = f.terminal[k].label[0].x;
    t.textY = f.terminal[k].label[0].y;
    t.textAngle = f.terminal[k].label[0].angle;
    t.alignment = f.terminal[k].label[0].alignment;
  }
}

int16_t MirroredAlignment(int16_t code) { return code >= 0 && code <= 8 ? kMirror[code] : code; }

void DrawSymbolFrameTexts(const SymbolDataRecord& frame, int32_t index, int32_t) {
  if (index < 0 || index >= kApparatusSymbols) return;
  const ApparatusSymbolRecord& s = Apparatus().symbols.symbol[index];
  // The designation stands at the frame's designation place (the type text places of
  // the layout), not at the symbol placement values at its head.
  const SymbolTextPlace& place = frame.typeText[0];
  TextAttrib designation = Attribs().designation;
  designation.alignment = place.alignment;
  char text[33] = {};
  std::memcpy(text, s.freeText, sizeof s.freeText);
  TextRecordWrite(&designation, place.x, place.y, place.angle, 0, text);
  const LineAttrib circle = Attribs().circle;
  // A symbol record of a terminal group shows its points under the group's name.
  char group[16] = {};
  const bool grouped = TerminalGroupNameGet(index, 0, group) > 0 && group[0] != 0;
  for (int k = 0; k < std::clamp<int>(frame.terminalCount, 0, 16); ++k) {
    TextAttrib label = Attribs().label;
    label.alignment = frame.terminal[k].label[0].alignment;
    char name[16] = {};
    std::memcpy(name, s.terminalText[k].text, sizeof s.terminalText[k].text);
    if (grouped) {
      char joined[16] = {};
      TerminalLabelJoin(joined, group, name);
      std::memcpy(name, joined, sizeof name);
    }
    TextRecordWrite(&label, frame.terminal[k].label[0].x, frame.terminal[k].label[0].y,
                    frame.terminal[k].label[0].angle, 0, name);
    ArcRecordWrite(&circle, frame.terminal[k].point[0][0], frame.terminal[k].point[0][1], kPointCircle);
  }
}

void MeasureSymbolFrame(double& minimum, double& maximum, const SymbolDataRecord& frame, int32_t index,
                        int32_t variant) {
  const int32_t layer = GetWriteLayer();
  // The point circles go through the user transformation: the symbol is measured about
  // its own origin, whatever placement an earlier drawing left, and that placement is
  // handed back to it afterwards.
  BaseState* state = ModuleBaseState();
  const UserTransform placement = state ? state->Transform : UserTransform{};
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  DrawingDataAdress(0);
  Sort_grafik_layers_clear();
  SymbolIntoPasteBuffer(Apparatus().symbols.symbol[index].symbolNumber);
  DrawSymbolFrameTexts(frame, index, variant);
  double low[2] = {0, 0};
  double high[2] = {0, 0};
  if (RajzHatarKeres(low, high, nullptr, 10) > 0) {
    minimum = low[0];
    maximum = high[0];
  }
  SetWriteLayer(layer);
  DrawingDataAdress(1);
  if (state) state->Transform = placement;
}

void FitDeviceSymbolFrames(int32_t mirror) {
  ApparatusStore& a = Apparatus();
  MeasuredExtent* extents = MeasuredExtents();
  std::fill(extents, extents + kMeasuredSymbols, MeasuredExtent{});
  if (a.record.typeNumber <= 0) {
    int symbols = 0;
    for (int i = 0; i < std::clamp<int>(a.record.symbolCount, 0, kApparatusSymbols); ++i)
      if (a.symbols.symbol[i].symbolNumber >= 1) symbols = i + 1;
    int terminals = 0;
    for (int i = 0; i < std::clamp<int>(a.record.terminalCount, 0, kApparatusTerminals); ++i)
      if (a.terminals.point[i].placement >= 1) terminals = i + 1;
    a.record.symbolCount = static_cast<int16_t>(symbols);
    a.record.terminalCount = static_cast<int16_t>(terminals);
  }
  const int count = std::clamp<int>(a.record.symbolCount, 0, kMeasuredSymbols);
  const int32_t size = FittingSymbolSizeFlag();
  for (int i = 0; i < count; ++i) {
    ApparatusSymbolRecord& s = a.symbols.symbol[i];
    if (s.symbolNumber <= 0) continue;
    SymbolFrameRecordLoad(kFittingSymbolUnit, s.symbolNumber);
    SymbolDataRecord frame = CurrentSymbolData();
    if (mirror && DeviceMirrored()) MirrorFrame(frame);
    SymbolFrameTake(frame, s);
    MeasuredExtent& e = extents[i];
    if (size == 0 && s.terminalTextCount < 2) {
      e.minimum = s.frame[0];
      e.maximum = s.frame[2];
      MeasureSymbolFrame(e.minimum, e.maximum, frame, i, 0);
      if (std::trunc((e.minimum - s.frame[0]) / 5) < 0) s.frame[0] = static_cast<float>(5 * i);
      if (s.frame[0] > e.minimum) s.frame[0] -= 5;
      if (std::trunc((e.maximum - s.frame[2]) / 5) > 0) s.frame[2] += static_cast<float>(5 * i);
      if (s.frame[2] < e.maximum) s.frame[2] += 5;
    } else if (size == 1) {
      e.minimum = s.frame[0];
      e.maximum = s.frame[2];
      MeasureSymbolFrame(e.minimum, e.maximum, frame, i, 0);
    }
  }
  if (size != 1) return;
  for (int i = 0; i < count; ++i) {
    ApparatusSymbolRecord& s = a.symbols.symbol[i];
    if (s.symbolNumber <= 0) continue;
    MeasuredExtent& e = extents[i];
    if (i == 0)
      while (s.frame[0] > e.minimum) s.frame[0] -= 5;
    if (s.terminalTextCount == 0 && s.symbolNumber > 2047 && i < count - 1 && a.symbols.symbol[i + 1].symbolNumber > 0) {
      ApparatusSymbolRecord& next = a.symbols.symbol[i + 1];
      MeasuredExtent& n = extents[i + 1];
      e.maximum = std::trunc(e.maximum / 5) * 5;
      s.frame[2] = static_cast<float>(e.maximum);
      e.minimum = 0;
      const bool measuredNegative = n.minimum < 0;
      const bool frameNegative = next.frame[0] < 0;
      if (measuredNegative) n.minimum = std::min(n.minimum + 5, 0.0);
      if (frameNegative) next.frame[0] = std::min(next.frame[0] + 5.0f, 0.0f);
      if (measuredNegative && frameNegative) {
        if (i > 0) {
          s.frame[0] -= 5;
          e.minimum -= 5;
        }
        s.frame[2] -= 5;
        e.maximum -= 5;
        next.frame[0] -= 5;
        n.minimum -= 5;
      }
    }
    if (i > 0) {
      ApparatusSymbolRecord& before = a.symbols.symbol[i - 1];
      const MeasuredExtent& b = extents[i - 1];
      while ((b.maximum - before.frame[2]) - (e.minimum - s.frame[0]) > 0.01) before.frame[2] += 5;
    }
    if (i == count - 1)
      while (s.frame[2] < e.maximum) s.frame[2] += 5;
  }
}

void NumberSymbolPoints() {
  const ApparatusStore& a = Apparatus();
  PointLabelTable& t = PointLabels();
  const int count = std::clamp<int>(a.record.symbolCount, 0, kPointLabelRecords);
  t.count = static_cast<int16_t>(count);
  int running = 1;
  for (int i = 0; i < count; ++i) {
    PointLabelEntry& e = t.entry[i];
    for (int k = 0; k < 16; ++k) {
      char text[16];
      std::snprintf(text, sizeof text, "%-3i", running++);
      std::memset(e.slot[k].label, 0, sizeof e.slot[k].label);
      std::memcpy(e.slot[k].label, text, std::min<size_t>(std::strlen(text), sizeof e.slot[k].label));
    }
    e.symbolNumber = i < kApparatusSymbols ? a.symbols.symbol[i].symbolNumber : 0;
  }
}

}  // namespace fittingplans
