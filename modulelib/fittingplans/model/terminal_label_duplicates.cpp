// Two terminals of the current device under one label: the fitting plan knows a
// terminal by its label, so a label used twice is asked about before the device's
// terminals are drawn or edited, or reported pair by pair.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "circuitshell/connection_names.h"
#include "fittingplans/fitting_symbols.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "stores/apparatus.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr uint8_t kLeftOut = 2, kUnusedCount = 1;

struct Terminal {
  int symbol;     // -1: an extra terminal
  int index;
  std::string label;
};

// A terminal is in use by the entry's two use bytes, one per side, not by its wiring.
bool Used(const Terminal& t) {
  const AparatPointEntry& p = t.symbol >= 0 ? AparatGroups().entries[t.symbol * kAparatGroupEntries + t.index]
                                            : AparatPoints().entries[t.index];
  return p.value6[0] > 0 || p.value6[1] > 0;
}

std::string Place(const Terminal& t) {
  char text[32];
  if (t.symbol >= 0) std::snprintf(text, sizeof text, "[%i][%i]", t.symbol + 1, t.index + 1);
  else std::snprintf(text, sizeof text, "[%i]", t.index + 1);
  return text;
}

}  // namespace

int32_t DeviceTerminalLabelDuplicates(int32_t mode, void (*report)(int32_t, const char*), int32_t deviceType) {
  const ApparatusStore& a = Apparatus();
  const uint8_t option = a.record.optionByte;
  if (option & kLeftOut) return 0;
  std::vector<Terminal> symbols, extras;
  for (int s = 0; s < std::min<int>(a.record.symbolCount, kApparatusSymbols); ++s)
    for (int t = 0; t < std::min<int>(a.symbols.symbol[s].terminalTextCount, 16); ++t)
      symbols.push_back({s, t, circuitshell::SymbolConnectionName(s, t)});
  const int extraCount = std::min<int>(a.record.terminalCount, kApparatusTerminals);
  const bool allExtras = a.record.typeNumber > 0;
  int considered = extraCount;
  if (!allExtras) {
    considered = 0;
    for (int x = 0; x < extraCount; ++x)
      if (a.terminals.point[x].placement >= 1) considered = x + 1;
  }
  for (int x = 0; x < considered; ++x) extras.push_back({-1, x, circuitshell::BoxTerminalName(x)});
  bool symbolsRead = false, extrasRead = false;
  auto pair = [&](const Terminal& one, const Terminal& other) {
    if (one.label != other.label) return false;
    if (one.symbol >= 0 && !symbolsRead) {
      ReadAparatPointData(deviceType, std::max<int>(std::min<int>(a.record.symbolCount, kAparatGroupsMaximum), 1), 0);
      symbolsRead = true;
    }
    if (one.symbol < 0 && !extrasRead) {
      ReadAparatPointData(deviceType, 0, std::max(std::min(extraCount, kAparatPointsMaximum), 1));
      extrasRead = true;
    }
    const bool counts = (option & kUnusedCount) || Used(one);
    if (mode == 1) return counts;
    if (!counts || !report) return false;
    const std::string line = Place(one) + " :" + one.label + " <---> :" + other.label + " " + Place(other);
    char text[261];
    std::snprintf(text, sizeof text, "%s", line.c_str());
    report(0, text);
    return false;
  };
  for (const Terminal& one : symbols) {
    for (const Terminal& other : symbols)
      if ((other.symbol != one.symbol || other.index != one.index) && pair(one, other)) return 1;
    for (const Terminal& other : extras)
      if (pair(one, other)) return 1;
  }
  if (allExtras)
    for (const Terminal& one : extras) {
      for (const Terminal& other : extras)
        if (other.index != one.index && pair(one, other)) return 1;
      for (const Terminal& other : symbols)
        if (pair(one, other)) return 1;
    }
  return 0;
}

}  // namespace fittingplans
