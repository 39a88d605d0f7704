// Test support for the end-to-end tests of the fitting plans' wire lists: every wire of a
// mounting place read from the field's own files with Segbase, as the plan analysis and
// the chaining left them, independently of the fitting plan module. A wire is the pair of
// its two ends, each written as the lists write it ("-Q1:13", "-X1:5"), the pair ordered.
// The place's devices come from its placed-apparatus table, their connection points from
// the apparatus point file and the points' texts from the devices' records; the terminals
// of the place's strips from the connection-point file; and the wires the chaining laid
// from the place's chain connection list.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../../modulelib/pointfiles/include/pointfiles/point_records.h"
#include "../../modulelib/stores/include/stores/apparatus.h"
#include "../../modulelib/stores/include/stores/places.h"
#include "platform_paths.h"
#include "segbase.h"

namespace place_wires {

// A broken connection's target as the dBASE list's 18-character field keeps it.
constexpr char kBrokenTarget[] = "Kapcsolat hiba!..";

inline std::string Text(const void* bytes, size_t size) {
  const char* text = static_cast<const char*>(bytes);
  return std::string(text, strnlen(text, size));
}

using Wire = std::pair<std::string, std::string>;

struct Reader {
  std::vector<std::string> problems;
  std::set<Wire> wires;
  modulekit::PlaceRecord place{};

  std::string StripEnd(int rail, int number) const {
    if (rail < 1 || rail > modulekit::kPlaceRails) return "?rail " + std::to_string(rail);
    return "-" + Text(place.stripName[rail - 1], 17) + ":" + std::to_string(number + place.railValue[rail - 1]);
  }
  void Add(const std::string& from, const std::string& to) { wires.insert(std::minmax(from, to)); }
  // One connection of a device point's side or a terminal's slot: its kind, the target
  // text and point (17 and 9 bytes) and, for a strip terminal, its rail byte and number.
  void Connection(const std::string& from, int kind, const uint8_t* target, const uint8_t* point, int number) {
    switch (kind) {
      case 2:
      case 6:
      case 7: Add(from, "-" + Text(target, 17) + ":" + Text(point, 9)); return;
      case 3: Add(from, StripEnd(target[2] == 0 ? 1 : target[2], number)); return;
      case 64: Add(from, kBrokenTarget); return;
      default: problems.push_back(from + ": a connection of kind " + std::to_string(kind) + " this reader does not follow");
    }
  }
};

// A segment of a unit into `buffer`; its length, 0 when it is not there.
inline int SegmentRead(int unit, int level, int element, int segment, void* buffer, int size) {
  int length = 0;
  if (DataBaseSegmensRead(unit, level, element, segment, buffer, size, &length) != 0) return 0;
  return length;
}

// The wires of the field's first mounting place (the sample's +J01), with what the reader
// could not follow in `problems`.
inline Reader PlaceWires(const std::filesystem::path& root, const std::string& field = "MEZO__1") {
  Reader r;
  EXPECT_TRUE(PlatformSetDriveRoot(root.c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  const std::string folder = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\" + field + "\\";
  constexpr int kField = 41, kPlaced = 42, kPoints = 43, kStrips = 44, kChains = 45;
  const std::pair<int, const char*> files[] = {{kField, "Mezo.Dat"},        {kPlaced, "PlaceAparat.Inf"},
                                               {kPoints, "Aparat.Inf"},     {kStrips, "Conection.Inf"},
                                               {kChains, "JunctionList.Inf"}};
  for (const auto& [unit, name] : files)
    if (DataBaseUnitOpen(unit, (folder + name).c_str(), 0) < 0) r.problems.push_back(std::string(name) + " does not open");
  if (r.problems.empty() && SegmentRead(kField, 0, 2, 2, &r.place, sizeof r.place) != sizeof r.place)
    r.problems.push_back("the first place's record is not of the current layout");
  const int element = r.place.valueA;

  // The devices and their points: the symbols' points (16 a symbol) and the terminal list.
  auto placed = std::make_unique<modulelib::PlaceAparatTable>();
  if (r.problems.empty()) SegmentRead(kPlaced, 1, element, 1, placed.get(), sizeof *placed);
  auto record = std::make_unique<modulekit::ApparatusRecord>();
  auto symbols = std::make_unique<modulekit::ApparatusSymbolBlock>();
  auto terminals = std::make_unique<modulekit::ApparatusTerminalBlock>();
  auto groups = std::make_unique<modulelib::AparatGroupTable>();
  auto points = std::make_unique<modulelib::AparatPointTable>();
  for (int k = 1; k < std::clamp<int>(placed->count, 0, modulelib::kPlaceAparatsMaximum); ++k) {
    modulelib::PlaceAparatEntry entry;
    std::memcpy(&entry, &placed->entries[k], sizeof entry);
    if (entry.deviceNumber <= 0) continue;
    std::memset(record.get(), 0, sizeof *record);
    SegmentRead(kField, 3, entry.deviceNumber, 1, record.get(), sizeof *record);
    const std::string device = "-" + Text(record->designation, 17);
    if (Text(record->version, 6) != "V10.0" || record->groupType[0] > 0) {
      r.problems.push_back(device + ": a record of an older layout or with terminal groups");
      continue;
    }
    auto sides = [&](const std::string& from, const modulelib::AparatPointEntry& e) {
      const auto* bytes = reinterpret_cast<const uint8_t*>(&e);
      for (int s = 0; s < 2; ++s) {
        if (e.connection[s] < 0) continue;
        int16_t number = 0;
        std::memcpy(&number, bytes + 12 + 2 * s, sizeof number);
        r.Connection(from, e.connection[s], bytes + 20 + 17 * s, bytes + 54 + 9 * s, number);
      }
    };
    const int symbolCount = std::clamp<int>(record->symbolCount, 0, modulekit::kApparatusSymbols);
    if (symbolCount > 0 && SegmentRead(kPoints, 3, entry.deviceNumber, 1, groups.get(), sizeof *groups) > 0) {
      SegmentRead(kField, 3, entry.deviceNumber, 2, symbols.get(), sizeof *symbols);
      for (int i = 0; i < symbolCount; ++i) {
        modulekit::ApparatusSymbolRecord symbol;
        std::memcpy(&symbol, &symbols->symbol[i], sizeof symbol);
        if (symbol.symbolNumber == -1) continue;
        for (int q = 0; q < std::clamp<int>(symbol.terminalTextCount, 0, modulelib::kAparatGroupEntries); ++q) {
          modulelib::AparatPointEntry e;
          std::memcpy(&e, &groups->entries[i * modulelib::kAparatGroupEntries + q], sizeof e);
          sides(device + ":" + Text(symbol.terminalText[q].text, 9), e);
        }
      }
    }
    const int terminalCount = std::clamp<int>(record->terminalCount, 0, modulekit::kApparatusTerminals);
    if (terminalCount > 0 && SegmentRead(kPoints, 3, entry.deviceNumber, 2, points.get(), sizeof *points) > 0) {
      SegmentRead(kField, 3, entry.deviceNumber, 3, terminals.get(), sizeof *terminals);
      for (int t = 0; t < terminalCount; ++t) {
        modulelib::AparatPointEntry e;
        std::memcpy(&e, &points->entries[t], sizeof e);
        sides(device + ":" + Text(terminals->point[t].number, 9), e);
      }
    }
  }

  // The strips' terminals: the four slots of each terminal's first level.
  auto strip = std::make_unique<modulelib::ConnectionPointTable>();
  for (int rail = 1; rail <= modulekit::kPlaceRails && r.problems.empty(); ++rail) {
    if (SegmentRead(kStrips, 1, element, rail, strip.get(), sizeof *strip) < 8) continue;
    for (int i = 0; i < std::clamp<int>(strip->count, 0, modulelib::kConnectionPointsStored); ++i) {
      const auto* entry = reinterpret_cast<const uint8_t*>(&strip->entries[i]);
      if (static_cast<int8_t>(entry[0]) <= 0) continue;
      const std::string from = r.StripEnd(rail, i + 1);
      for (int slot = 0; slot < 4; ++slot) {
        const uint8_t* s = entry + 14 + 143 + 36 * slot;
        if (s[0] == 255) continue;
        int16_t number = 0;
        std::memcpy(&number, s + 6, sizeof number);
        r.Connection(from, s[0], s + 10, s + 27, number);
      }
    }
  }

  // The chained wires: two ends a wire, a device point or a strip terminal.
  std::vector<uint8_t> chains(7 + 80 * 8192);
  const int chained = r.problems.empty() ? SegmentRead(kChains, 2, element, 1, chains.data(), static_cast<int>(chains.size())) : 0;
  int16_t count = 0;
  if (chained >= 7) std::memcpy(&count, chains.data() + 5, sizeof count);
  for (int i = 0; i < count && 7 + 80 * (i + 1) <= chained; ++i) {
    std::string ends[2];
    for (int k = 0; k < 2; ++k) {
      const uint8_t* d = chains.data() + 7 + 80 * i + 40 * k;
      int16_t position = 0;
      std::memcpy(&position, d + 6, sizeof position);
      if (d[0] == 2) ends[k] = "-" + Text(d + 8, 17) + ":" + Text(d + 25, 9);
      else if (d[0] == 3 && d[1] == 1) ends[k] = r.StripEnd(d[8 + 2] == 0 ? 1 : d[8 + 2], position);
      else r.problems.push_back("a chained wire's end of kind " + std::to_string(d[0]) + " this reader does not follow");
    }
    if (!ends[0].empty() && !ends[1].empty()) r.Add(ends[0], ends[1]);
  }
  for (const auto& [unit, name] : files) DataBaseUnitClose(unit);
  EXPECT_EQ(DataBaseStop(), 0);
  return r;
}

}  // namespace place_wires
