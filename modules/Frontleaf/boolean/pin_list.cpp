// The Boolean pin list.
#include "boolean/pin_list.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "boolean/boolean_blocks.h"
#include "db_elem_group.h"
#include "designation.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "record_api.h"
#include "work_area.h"

using namespace modulekit;

namespace {

constexpr int32_t kScanBit = 0x10;

void Add(int32_t flags, double x, double y, const char* name, const char* text) {
  PinPoint p;
  p.flags = flags;
  p.x = x;
  p.y = y;
  if (name) std::memcpy(p.name, name, strnlen(name, sizeof p.name - 1));
  if (text) std::memcpy(p.text, text, strnlen(text, sizeof p.text - 1));
  PinList().push_back(p);
}

void ElementPins() {
  char kind[51] = {};
  DbElemNamesGet(kind, nullptr, nullptr);
  if (std::strcmp(kind, kBooleanKindName) != 0) return;
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  const double x = reference[0], y = reference[1];
  BooleanBlock b{};
  if (JellOlvAdat_Nev("Boolean", reinterpret_cast<uint8_t*>(&b), sizeof b) < 0 ||
      std::strcmp(b.version, "Boolean-V8.50") != 0)
    b = BooleanBlock{};
  if (b.ElementType == kBooleanInput) {
    InBoardBlock in{};
    const bool named = JellOlvAdat_Nev("InBoard", reinterpret_cast<uint8_t*>(&in), sizeof in) >= 0 &&
                       std::strcmp(in.version, "InBoard-V8.50") == 0;
    Add(kPinEmitting, x, y, named ? in.SignalName : nullptr, named ? in.SignalDescription : nullptr);
    return;
  }
  if (b.ElementType == kBooleanOutput) {
    Add(kPinReceiving, x, y, nullptr, nullptr);
    return;
  }
  if (b.ElementType != kBooleanGate && b.ElementType != kBooleanBox) return;
  GraphicBlock g{};
  if (JellOlvAdat_Nev("Attrib", reinterpret_cast<uint8_t*>(&g), sizeof g) < 0) return;
  const double step = 2 * g.Grid;
  const bool signal = b.ElementType == kBooleanGate && (b.Kind == 7 || b.Kind == 8);
  for (int32_t i = 0; i < std::min(b.InputCount, kBooleanMaxPins); ++i)
    Add(kPinReceiving, x, y - step * i - (signal && i > 0 ? step : 0), nullptr, nullptr);
  PinNameBlock outputs{};
  DescriptionBlock descriptions{};
  const bool named = JellOlvAdat_Nev("Output", reinterpret_cast<uint8_t*>(&outputs), sizeof outputs) >= 0 &&
                     std::strcmp(outputs.version, "Name-V8.50") == 0;
  const bool described =
      JellOlvAdat_Nev("Description", reinterpret_cast<uint8_t*>(&descriptions), sizeof descriptions) >= 0 &&
      std::strcmp(descriptions.version, "Description-V8.50") == 0;
  for (int32_t j = 0; j < std::min(b.OutputCount, kBooleanMaxPins); ++j) {
    const char* name = named ? outputs.names[j] : (j == 0 ? "Out" : nullptr);
    Add(kPinEmitting, x + frame[2], y - step * j, name, described ? descriptions.texts[j] : nullptr);
  }
}

}  // namespace

std::vector<PinPoint>& PinList() {
  static std::vector<PinPoint> list;
  return list;
}

uint8_t& WireSnapFilter() {
  static uint8_t filter = 0;
  return filter;
}

void PinListBuild() {
  PinList().clear();
  const ApplDllVezMu* host = ModuleHost();
  if (host && (host->SystemOptionBits & kScanBit)) return;
  DrawingDataAdress(1);
  rewind_record();
  while (uint8_t type = next_record(254, 1)) {
    if (type != REC_GROUP_START || GetGrafikType() != kBooleanGraphicType) continue;
    const int32_t at = get_record_adress(1002);
    record_data_read(REC_GROUP_START);
    ElementPins();
    set_record_adress(at);
  }
}

bool BooleanWiresWalk(const std::function<bool(LineAttrib& line, int32_t count, const double* points)>& visit) {
  DrawingDataAdress(1);
  rewind_record();
  auto points = std::make_unique<double[]>(2 * MAX_WORK_POINTS);
  while (uint8_t type = next_record(254, 1)) {
    if (type != REC_POLYLINE || GetGrafikType() != kBooleanWireGraphicType) continue;
    record_data_read(REC_POLYLINE);
    LineAttrib line{};
    int32_t count = 0;
    GetLine(&line, &count, points.get());
    if (visit(line, count, points.get())) return true;
  }
  return false;
}

void PinListMarkWired() {
  BooleanWiresWalk([](LineAttrib&, int32_t count, const double* points) {
    for (int32_t i = 0; i < count; ++i)
      for (PinPoint& p : PinList())
        if (std::fabs(p.x - points[2 * i]) <= 0.5 && std::fabs(p.y - points[2 * i + 1]) <= 0.5) p.flags |= kPinWired;
    return false;
  });
}

void PinMarkersDraw(int32_t) {
  const BaseState* base = ModuleBaseState();
  const uint8_t filter = WireSnapFilter();
  for (const PinPoint& p : PinList()) {
    if (base && (p.x < base->ViewRect[0] || p.x > base->ViewRect[2] || p.y < base->ViewRect[1] ||
                 p.y > base->ViewRect[3]))
      continue;
    const bool receiving = (p.flags & kPinReceiving) != 0;
    if (receiving && (filter & 0x40)) continue;
    if (!receiving && (filter & 0x80)) continue;
    const int32_t colour = (p.flags & kPinWired) || (receiving ? (filter & 0x1) : (filter & 0x2)) ? 2 : 0;
    DrawDesignationPoint(p.x, p.y, receiving ? 1 : 0, colour);
  }
}
