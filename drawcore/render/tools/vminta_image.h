// The line patterns the base ships in "\TarvoWin32\Vminta.bin": the plain dash
// families of technical drawings and the conductor styles of electrical plans (cable
// with its core count, protective, neutral and PEN conductor, earthing, overhead line).
// VmintaImage() lays them out byte for byte; vminta_gen writes the file from it and a
// test keeps the shipped file equal to it.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "cp1250.h"
#include "line_pattern_file.h"

namespace vminta {

struct Point {
  double qx, qy;
};

struct Symbol {
  double penWidth, width, height, position;
  std::vector<Point> points;           // ends with the symbol end marker
};

struct Pattern {
  std::string name;                    // CP1250
  std::vector<LinePatternElement> elements;
  std::vector<Symbol> symbols;         // at most 4 are drawn
};

constexpr double kEnd = LINE_PATTERN_POLYLINE_END;
constexpr double kStop = LINE_PATTERN_SYMBOL_END;
// Print width of the patterns' lines.
constexpr double kNominalWidth = 0.25;

// Elements laid end to end from pattern position 0: pairs of dash and gap.
inline std::vector<LinePatternElement> Dashes(std::initializer_list<Point> dashGap) {
  std::vector<LinePatternElement> out;
  double at = 0;
  for (const Point& p : dashGap) {
    out.push_back({at, p.qx, p.qy, p.qx + p.qy});
    at += p.qx + p.qy;
  }
  return out;
}

// A circle of radius r about (cx, cy) as a closed 12-gon, in the symbol frame.
inline std::vector<Point> Ring(double cx, double cy, double r) {
  static const double c[13][2] = {{1, 0},       {0.866, 0.5},   {0.5, 0.866},   {0, 1},
                                  {-0.5, 0.866}, {-0.866, 0.5}, {-1, 0},        {-0.866, -0.5},
                                  {-0.5, -0.866}, {0, -1},      {0.5, -0.866},  {0.866, -0.5},
                                  {1, 0}};
  std::vector<Point> out;
  for (const auto& p : c) out.push_back({cx + r * p[0], cy + r * p[1]});
  return out;
}

inline std::vector<Point> Join(std::initializer_list<std::vector<Point>> polylines) {
  std::vector<Point> out;
  for (const auto& line : polylines) {
    if (!out.empty()) out.push_back({kEnd, 0});
    out.insert(out.end(), line.begin(), line.end());
  }
  out.push_back({kStop, 0});
  return out;
}

// Protective conductor mark: a stroke to the left of the line ending in a cross bar.
inline std::vector<Point> ProtectiveMark() {
  return Join({{{0, 0}, {0, 1}}, {{-1, 1}, {1, 1}}});
}
// Neutral conductor mark: a stroke ending in a small ring.
inline std::vector<Point> NeutralMark() {
  std::vector<Point> ring = Ring(0, 0.7, 0.3);
  return Join({{{0, 0}, {0, 0.4}}, ring});
}

inline std::vector<Pattern> Patterns() {
  const auto solid = Dashes({{15, 0}});
  return {
      {"Szaggatott vonal"_cp.c_str(), Dashes({{6, 3}}), {}},
      {"Pontvonal"_cp.c_str(), Dashes({{0.4, 1.6}}), {}},
      {"Pont-vonal"_cp.c_str(), Dashes({{10, 2}, {0.4, 2}}), {}},
      {"Két pont-vonal"_cp.c_str(), Dashes({{10, 2}, {0.4, 2}, {0.4, 2}}), {}},
      {"Tengelyvonal"_cp.c_str(), Dashes({{20, 2.5}, {3, 2.5}}), {}},
      {"Fantomvonal"_cp.c_str(), Dashes({{20, 2.5}, {3, 2.5}, {3, 2.5}}), {}},
      {"Takart él (sűrű szaggatott)"_cp.c_str(), Dashes({{3, 1.5}}), {}},
      {"Hosszú szaggatott vonal"_cp.c_str(), Dashes({{16, 4}}), {}},
      {"Kábel"_cp.c_str(), Dashes({{20, 0}}), {{0.25, 1.5, 3, 10, Join({{{-1, -1}, {1, 1}}})}}},
      {"Kábel, háromerű"_cp.c_str(),
       Dashes({{20, 0}}),
       {{0.25, 3, 3, 10,
         Join({{{-1, -1}, {-0.33, 1}}, {{-0.33, -1}, {0.33, 1}}, {{0.33, -1}, {1, 1}}})}}},
      {"Védővezető (PE)"_cp.c_str(), solid, {{0.25, 2, 3, 7.5, ProtectiveMark()}}},
      {"Nullavezető (N)"_cp.c_str(), solid, {{0.25, 3, 3, 7.5, NeutralMark()}}},
      {"PEN vezető"_cp.c_str(),
       solid,
       {{0.25, 2, 3, 5, ProtectiveMark()}, {0.25, 3, 3, 10, NeutralMark()}}},
      // Earthing conductor: the earth sign sits in the gap, pointing along the line.
      {"Földelővezető"_cp.c_str(),
       Dashes({{20, 6}}),
       {{0.25, 4, 4, 23,
         Join({{{-1, 0}, {-0.6, 0}}, {{-0.6, -1}, {-0.6, 1}}, {{0, -0.6}, {0, 0.6}},
               {{0.6, -0.25}, {0.6, 0.25}}})}}},
      {"Légvezeték"_cp.c_str(), Dashes({{25, 0}}), {{0.25, 1.5, 1.5, 12.5, Join({Ring(0, 0, 1)})}}},
      {"Földkábel"_cp.c_str(),
       Dashes({{12, 3}}),
       {{0.25, 2, 2, 13.5, Join({{{-1, -1}, {1, 1}}, {{-1, 1}, {1, -1}}})}}},
  };
}

inline void Put(std::vector<uint8_t>& out, size_t at, const void* p, size_t n) {
  if (out.size() < at + n) out.resize(at + n);
  std::memcpy(out.data() + at, p, n);
}

inline std::vector<uint8_t> VmintaImage() {
  const std::vector<Pattern> patterns = Patterns();
  std::vector<uint8_t> out(LINE_PATTERN_RECORDS_AT + sizeof(LinePatternRecord) * patterns.size());
  const int16_t count = static_cast<int16_t>(patterns.size());
  Put(out, 0, &count, sizeof count);
  for (size_t i = 0; i < patterns.size(); ++i) {
    const Pattern& p = patterns[i];
    LinePatternRecord r{};
    std::strncpy(r.name, p.name.c_str(), sizeof r.name - 1);
    r.nominalWidth = kNominalWidth;
    r.elementCount = static_cast<uint16_t>(p.elements.size());
    r.elementTableOffset = static_cast<int32_t>(out.size());
    Put(out, out.size(), p.elements.data(), p.elements.size() * sizeof(LinePatternElement));
    for (size_t k = 0; k < p.symbols.size() && k < 5; ++k) {
      const Symbol& s = p.symbols[k];
      r.symbols[k] = {s.penWidth, s.width, s.height, s.position, static_cast<int32_t>(out.size())};
      for (const Point& q : s.points) {
        const double pair[2] = {q.qx, q.qy};
        Put(out, out.size(), pair, sizeof pair);
      }
    }
    Put(out, LINE_PATTERN_RECORDS_AT + sizeof(LinePatternRecord) * i, &r, sizeof r);
  }
  // The reader leaves the last two bytes of the file alone.
  out.resize(out.size() + 2, 0);
  return out;
}

}  // namespace vminta
