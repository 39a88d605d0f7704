// The label position mirror and the placing layer's name and number.
#include "templates/part_label_sync.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "stores/record_text.h"

using namespace modulekit;

namespace {

constexpr size_t kAngleAt = 73, kPositionAt = 77, kFlagsAt = 79;

// The position across the part: left and right (direction 1) or top and bottom (2).
int16_t Swapped(int16_t p, int32_t direction) {
  if (direction == 1) {
    if (p <= 8) return static_cast<int16_t>(p / 3 * 3 + (2 - p % 3));
    if (p >= 9 && p <= 11) return static_cast<int16_t>(20 - p);
    if (p >= 18 && p <= 20) return static_cast<int16_t>(38 - p);
    if (p >= 12 && p <= 14) return static_cast<int16_t>(p + 3);
    if (p >= 15 && p <= 17) return static_cast<int16_t>(p - 3);
    return p;
  }
  if (p <= 8) return static_cast<int16_t>((2 - p / 3) * 3 + p % 3);
  if (p >= 9 && p <= 11) return static_cast<int16_t>(p + 9);
  if (p >= 18 && p <= 20) return static_cast<int16_t>(p - 9);
  if (p >= 12 && p <= 14) return static_cast<int16_t>(26 - p);
  if (p >= 15 && p <= 17) return static_cast<int16_t>(32 - p);
  return p;
}

}  // namespace

int16_t PartLabelPosition(const circuit::PartLabelBlock& label) {
  int16_t v = 0;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&label) + kPositionAt, sizeof v);
  return v;
}

void PartLabelPositionSet(circuit::PartLabelBlock& label, int16_t position) {
  std::memcpy(reinterpret_cast<uint8_t*>(&label) + kPositionAt, &position, sizeof position);
}

float PartLabelAngle(const circuit::PartLabelBlock& label) {
  float v = 0;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&label) + kAngleAt, sizeof v);
  return v;
}

void PartLabelAngleSet(circuit::PartLabelBlock& label, float angle) {
  std::memcpy(reinterpret_cast<uint8_t*>(&label) + kAngleAt, &angle, sizeof angle);
}

uint8_t PartLabelFlags(const circuit::PartLabelBlock& label) {
  return reinterpret_cast<const uint8_t*>(&label)[kFlagsAt];
}

void PartLabelFlagsSet(circuit::PartLabelBlock& label, uint8_t flags) {
  reinterpret_cast<uint8_t*>(&label)[kFlagsAt] = flags;
}

int16_t MirroredLabelPosition(int16_t position, int32_t direction) {
  if (position < 0 || position > 20) return position;
  switch (direction) {
    case 1:
      return Swapped(position, 1);
    case 2:
      return Swapped(position, 2);
    case 3:
      return Swapped(Swapped(position, 1), 2);
    default:
      return position;
  }
}

void MirrorLabelPosition(int32_t direction) {
  circuit::PartLabelBlock& label = circuit::DeviceEdit().label;
  PartLabelPositionSet(label, MirroredLabelPosition(PartLabelPosition(label), direction));
}

PlacingLayer& MultiPartLayer() {
  static PlacingLayer layer;
  return layer;
}

void LayerByNameSync(int32_t mode) {
  PlacingLayer& layer = MultiPartLayer();
  ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* drawing = host ? host->DrawingSettingsRecord : nullptr;
  if (!drawing) return;
  const LayerTable& table = drawing->Layers;
  const auto used = [&](int32_t n) { return n >= 1 && n <= LAYER_COUNT && table.States[n - 1] == 1; };
  if (mode == 0 && used(layer.number)) {
    RecordTextCopyChars(layer.name, sizeof layer.name, table.Names[layer.number - 1], LAYER_NAME_SIZE);
    return;
  }
  if (layer.name[0]) {
    for (int32_t n = 1; n <= LAYER_COUNT; ++n) {
      char name[LAYER_NAME_SIZE + 1] = {};
      RecordTextCopyChars(name, sizeof name, table.Names[n - 1], LAYER_NAME_SIZE);
      if (used(n) && std::strcmp(name, layer.name) == 0) layer.number = n;
    }
    return;
  }
  if (!used(layer.number)) layer.number = drawing->ActiveLayer;
}
