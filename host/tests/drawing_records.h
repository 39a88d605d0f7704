// Test support: the element records of a saved drawing file, read from its
// "<Grafik_Data>" section, so that end-to-end tests check what a command wrote.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "grafik_record.h"

struct SavedRecord {
  uint8_t type = 0;
  bool live = false;
  uint8_t layer = 0;
  int32_t graphicType = 0;
  std::vector<uint8_t> payload;  // behind the header and the stamp block

  // The points of a polyline record.
  std::vector<std::pair<double, double>> Points() const {
    std::vector<std::pair<double, double>> points;
    if (payload.size() < sizeof(PolylinePayloadHead)) return points;
    const size_t count = payload[0];
    for (size_t k = 0; k < count; ++k) {
      const size_t at = sizeof(PolylinePayloadHead) + k * 16;
      if (at + 16 > payload.size()) break;
      double xy[2];
      std::memcpy(xy, payload.data() + at, 16);
      points.emplace_back(xy[0], xy[1]);
    }
    return points;
  }
};

inline std::vector<SavedRecord> SavedRecords(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<SavedRecord> records;
  const size_t tag = bytes.find(std::string("<Grafik_Data>\0", 14));
  if (tag == std::string::npos) return records;
  int32_t length = 0;
  std::memcpy(&length, bytes.data() + tag + 14, 4);
  size_t at = tag + 14 + 4 + 6;
  const size_t end = std::min(bytes.size(), at + static_cast<size_t>(length));
  while (at + sizeof(GrafikRecord) <= end) {
    GrafikRecord head;
    std::memcpy(&head, bytes.data() + at, sizeof head);
    if (head.type == REC_TERMINATOR || head.length < GRAFIK_RECORD_OVERHEAD ||
        at + static_cast<size_t>(head.length) > end)
      break;
    SavedRecord r;
    r.type = head.type;
    r.live = head.live == 1;
    r.layer = head.layer;
    r.graphicType = head.grafikType;
    const size_t from = at + sizeof(GrafikRecord) + static_cast<size_t>(head.stampSize);
    const size_t to = at + static_cast<size_t>(head.length) - 2;
    if (from <= to) r.payload.assign(bytes.begin() + from, bytes.begin() + to);
    records.push_back(std::move(r));
    at += static_cast<size_t>(head.length);
  }
  return records;
}

// The layers of a saved drawing's "<Layers_Data>" section, in the order of the layer
// table: each with its state and name (code page 1250).
struct SavedLayer {
  int16_t state = 0;
  std::string name;
};
inline std::vector<SavedLayer> SavedLayers(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<SavedLayer> layers;
  constexpr size_t kEntry = 58, kName = 32;
  const size_t tag = bytes.find(std::string("<Layers_Data>\0", 14));
  const size_t body = tag + 14 + 4 + 6;
  if (tag == std::string::npos || body + 4 > bytes.size()) return layers;
  int32_t count = 0;
  std::memcpy(&count, bytes.data() + body, 4);
  for (int32_t k = 0; k < count && body + 4 + (k + 1) * kEntry <= bytes.size(); ++k) {
    const char* e = bytes.data() + body + 4 + k * kEntry;
    SavedLayer layer;
    std::memcpy(&layer.state, e, 2);
    layer.name.assign(e + 2, strnlen(e + 2, kName));
    layers.push_back(layer);
  }
  return layers;
}
