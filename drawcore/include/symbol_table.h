// `BaseSymbolTable`: the base's point symbols (6 sets of 36) as stroke data in units of
// 1/20000 of the symbol's size, and its file "\TarvoWin32\QvSymbl.dat" (a raw image).
// The builder below makes the default table and the installation's file alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "tarvo_export.h"

#pragma pack(push, 1)
struct [[gnu::packed]] BaseSymbolTable {
  int16_t FirstFree;                  // first free index of the stroke data
  int16_t Start[216];                 // symbol n (1-36) of set s at [s x 36 + n - 1]; -1 none
  int16_t Strokes[5000];
};
#pragma pack(pop)
static_assert(sizeof(BaseSymbolTable) == 10434);
static_assert(offsetof(BaseSymbolTable, Start) == 2);
static_assert(offsetof(BaseSymbolTable, Strokes) == 434);

#define SYMBOL_CIRCLE 18000
#define SYMBOL_CIRCLE_FILLED 18001
#define SYMBOL_ARC 19000
#define SYMBOL_ARC_FILLED 19001
#define SYMBOL_POLYLINE 20000
#define SYMBOL_POLYGON_FILLED 21000
#define SYMBOL_END 32000

// Appends symbols stroke by stroke; a symbol that would not fit is not started.
class SymbolTableBuilder {
 public:
  // A fresh builder empties the table; otherwise it appends after the symbols in it.
  explicit SymbolTableBuilder(BaseSymbolTable* table, bool fresh = true) : t_(table) {
    if (!fresh) return;
    std::memset(t_, 0, sizeof *t_);
    for (size_t i = 0; i < std::size(t_->Start); ++i) t_->Start[i] = -1;
  }
  // Starts symbol n (1-36) of set s (0-5); false when there is no room.
  bool Begin(int set, int number) {
    if (set < 0 || set > 5 || number < 1 || number > 36 || t_->FirstFree >= 4990) return false;
    t_->Start[set * 36 + number - 1] = t_->FirstFree;
    return true;
  }
  void Circle(int x, int y, int r, bool filled = false) {
    Put({filled ? SYMBOL_CIRCLE_FILLED : SYMBOL_CIRCLE, x, y, r});
  }
  void Arc(int cx, int cy, int r, int sx, int sy, int ex, int ey) {
    Put({SYMBOL_ARC, cx, cy, r, sx, sy, ex, ey});
  }
  void Line(std::initializer_list<int> xy, bool filled = false) {
    Put({(filled ? SYMBOL_POLYGON_FILLED : SYMBOL_POLYLINE) + static_cast<int>(xy.size() / 2)});
    Put(xy);
  }
  void Points(const int* xy, int count, bool filled = false) {
    Put({(filled ? SYMBOL_POLYGON_FILLED : SYMBOL_POLYLINE) + count});
    for (int i = 0; i < 2 * count; ++i) Put({xy[i]});
  }
  void End() { Put({SYMBOL_END}); }
  BaseSymbolTable* table() { return t_; }

 private:
  void Put(std::initializer_list<int> values) {
    for (int v : values)
      if (t_->FirstFree < 5000) t_->Strokes[t_->FirstFree++] = static_cast<int16_t>(v);
  }
  BaseSymbolTable* t_;
};

// The thirteen symbols of set 0 that the base has without a file.
inline void SymbolTableDefaultFill(BaseSymbolTable* table) {
  SymbolTableBuilder b(table);
  const int M = 10000;
  b.Begin(0, 1), b.Circle(0, 0, M), b.End();
  b.Begin(0, 2), b.Line({-M, -M, M, M}), b.End();
  b.Begin(0, 3), b.Line({-M, -1500, 0, 0, -M, 1500}), b.End();
  b.Begin(0, 4), b.Line({-M, 0, M, 0}), b.End();
  b.Begin(0, 5), b.Line({-M, M, M, -M}), b.End();
  b.Begin(0, 6), b.Line({0, M, 0, -M}), b.End();
  b.Begin(0, 7), b.Line({0, M, 0, -M}), b.Line({-M, 0, M, 0}), b.End();
  b.Begin(0, 8), b.Line({M, M, -M, -M}), b.Line({M, -M, -M, M}), b.End();
  b.Begin(0, 9), b.Line({M, M, -M, M, -M, -M, M, -M, M, M}), b.End();
  b.Begin(0, 10), b.Arc(0, 0, M, M, 0, 0, M), b.End();
  b.Begin(0, 11), b.Arc(0, 0, M, M, 0, -M, 0), b.End();
  b.Begin(0, 12), b.Arc(0, 0, M, M, 0, 0, -M), b.End();
  b.Begin(0, 13), b.Line({0, 1500, -M, 0, 0, -1500}), b.Line({-M, 0, M, 0}), b.End();
}

// Remembers the path as the table's file and reads the table from it: 0, or 1 after
// box 25 when the file cannot be opened (the table stays as it was).
TARVO_EXPORT int32_t LoadTarvoSimbolTable(const char* path);
// Writes the table to the remembered file; a file that cannot be created is skipped.
TARVO_EXPORT void SaveTarvoSimbolTable(void);
