// Writes the installation's symbol table file QvSymbl.dat: the base's thirteen default
// symbols, further marker symbols in set 0 and point symbols of electrical drawings in
// set 1 (connection dot, terminal, earths, test point, lamp, fuse, ...).
//
// Usage: symbol_table_gen <output file>
#include <cmath>
#include <cstdio>

#include "symbol_table.h"

namespace {

constexpr int M = 10000;

int Round(double v) { return static_cast<int>(std::lround(v)); }

void Polygon(SymbolTableBuilder& b, int corners, double radius, double startDegrees, bool filled) {
  int xy[2 * 13] = {};
  for (int i = 0; i <= corners; ++i) {
    const double a = (startDegrees + 360.0 * i / corners) * M_PI / 180.0;
    xy[2 * i] = Round(radius * std::cos(a));
    xy[2 * i + 1] = Round(radius * std::sin(a));
  }
  b.Points(xy, corners + 1, filled);
}

void Earth(SymbolTableBuilder& b) {
  b.Line({0, M, 0, 0});
  b.Line({-M, 0, M, 0});
  b.Line({-6000, -4000, 6000, -4000});
  b.Line({-2500, -8000, 2500, -8000});
}

void MarkerSymbols(SymbolTableBuilder& b) {
  b.Begin(0, 14), b.Circle(0, 0, M, true), b.End();
  b.Begin(0, 15), b.Circle(0, 0, M), b.Circle(0, 0, 2500, true), b.End();
  b.Begin(0, 16), Polygon(b, 3, M, 90, false), b.End();
  b.Begin(0, 17), Polygon(b, 3, M, 90, true), b.End();
  b.Begin(0, 18), Polygon(b, 4, M, 0, false), b.End();
  b.Begin(0, 19), Polygon(b, 4, M, 0, true), b.End();
  b.Begin(0, 20), b.Line({M, M, -M, M, -M, -M, M, -M, M, M}, true), b.End();
  b.Begin(0, 21);
  for (int k = 0; k < 3; ++k) {
    const double a = (90.0 + 60.0 * k) * M_PI / 180.0;
    const int x = Round(M * std::cos(a)), y = Round(M * std::sin(a));
    b.Line({x, y, -x, -y});
  }
  b.End();
  b.Begin(0, 22), b.Circle(0, 0, M), b.Line({0, M, 0, -M}), b.Line({-M, 0, M, 0}), b.End();
  const int d = Round(M / std::sqrt(2.0));
  b.Begin(0, 23), b.Circle(0, 0, M), b.Line({-d, -d, d, d}), b.Line({-d, d, d, -d}), b.End();
  b.Begin(0, 24), Polygon(b, 6, M, 0, false), b.End();
  // An arrow pointing to the insertion point from the left.
  b.Begin(0, 25), b.Line({-M, 0, -3000, 0}), b.Line({0, 0, -4000, 2500, -4000, -2500, 0, 0}, true),
      b.End();
}

void ElectricalSymbols(SymbolTableBuilder& b) {
  b.Begin(1, 1), b.Circle(0, 0, 4000, true), b.End();                 // connection dot
  b.Begin(1, 2), b.Circle(0, 0, 5000), b.End();                       // terminal
  b.Begin(1, 3), Earth(b), b.End();                                   // earth
  b.Begin(1, 4), Earth(b), b.Circle(0, -1500, 8500), b.End();         // protective earth
  b.Begin(1, 5);                                                      // frame earth
  b.Line({0, M, 0, 0});
  b.Line({-M, 0, M, 0});
  for (int x = -M; x <= 6000; x += 8000) b.Line({x + 4000, 0, x, -6000});
  b.End();
  b.Begin(1, 6), b.Line({-M, 0, M, 0}), b.Line({0, 0, 0, -M}), b.Circle(0, 0, 2500, true), b.End();
  b.Begin(1, 7), b.Circle(0, 0, 6000), b.Line({0, M, 0, -M}), b.Line({-M, 0, M, 0}), b.End();
  const int d = Round(M / std::sqrt(2.0));
  b.Begin(1, 8), b.Circle(0, 0, M), b.Line({-d, -d, d, d}), b.Line({-d, d, d, -d}), b.End();
  b.Begin(1, 9), b.Line({-M, 4000, M, 4000, M, -4000, -M, -4000, -M, 4000}),
      b.Line({-M, 0, M, 0}), b.End();                                 // fuse
  b.Begin(1, 10), b.Line({0, 0, -6000, M, 6000, M, 0, 0}, true), b.End();   // measuring point
  b.Begin(1, 11), b.Line({-M, 0, M, 0}), b.Line({-3000, -6000, 3000, 6000}), b.End();  // cut
  b.Begin(1, 12), b.Line({-M, M, M, M}), b.Line({0, M, 0, -M}), b.End();    // T junction
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: symbol_table_gen <output file>\n");
    return 2;
  }
  static BaseSymbolTable table;
  SymbolTableDefaultFill(&table);
  SymbolTableBuilder b(&table, false);
  MarkerSymbols(b);
  ElectricalSymbols(b);
  FILE* out = std::fopen(argv[1], "wb");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  const bool ok = std::fwrite(&table, sizeof table, 1, out) == 1;
  return std::fclose(out) == 0 && ok ? 0 : 1;
}
