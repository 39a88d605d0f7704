// The label checks of the current device: its symbol connections and box terminals,
// each named by its own text or, inside a named terminal group, by the group's name,
// the separator and its text cut to one label.
#include "circuitshell/connection_names.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "plans/symbol_data.h"
#include "stores/apparatus.h"

using namespace modulekit;
using namespace modulelib;

namespace circuitshell {

namespace {

constexpr int32_t kSymbolUnit = 4;
constexpr size_t kNameChars = 11;  // compared names are held in 12 bytes
constexpr size_t kLineLimit = 259;
constexpr int32_t kMaximumConnections = 16;

int32_t SymbolCount() { return std::clamp<int32_t>(Apparatus().record.symbolCount, 0, kApparatusSymbols); }
int32_t BoxTerminalCount() { return std::clamp<int32_t>(Apparatus().record.terminalCount, 0, kApparatusTerminals); }

int32_t ConnectionCount(int32_t symbol) {
  return std::clamp<int32_t>(Apparatus().symbols.symbol[symbol].terminalTextCount, 0, kMaximumConnections);
}

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

std::string ConnectionText(int32_t symbol, int32_t connection) {
  const ApparatusTerminalText& t = Apparatus().symbols.symbol[symbol].terminalText[connection];
  return Text(t.text, sizeof t.text);
}

std::string BoxTerminalText(int32_t terminal) {
  const TerminalPointRecord& p = Apparatus().terminals.point[terminal];
  return Text(p.number, sizeof p.number);
}

// The group name of symbol (table 0) or box terminal (table 1) `index`; empty outside a
// named group.
std::string GroupOf(int32_t index, int32_t table) {
  char name[8] = {};
  if (TerminalGroupNameGet(index, table, name) == 0) return {};
  return Text(name, 7);
}

struct Joined {
  std::string label;
  bool cut = false;
};

Joined Join(const std::string& group, const std::string& text) {
  char out[16] = {};
  const bool cut = TerminalLabelJoin(out, group.c_str(), text.c_str()) != 0;
  return {Text(out, sizeof out), cut};
}

// The name a connection is compared by, held to the compare buffer.
std::string CompareName(const std::string& group, const std::string& text) {
  const std::string name = group.empty() ? text : Join(group, text).label;
  return name.substr(0, kNameChars);
}

void Report(ConnectionNameReport report, const std::string& line) {
  if (report) report(0, line.c_str());
}

std::string Place(int32_t first, int32_t second) {
  char text[32];
  if (second < 0) std::snprintf(text, sizeof text, "[%i]", first + 1);
  else std::snprintf(text, sizeof text, "[%i][%i]", first + 1, second + 1);
  return text;
}

// "<place> :<cut label> ---> :<group><separator><full name>"
std::string CutLine(const std::string& place, const Joined& joined, const std::string& group,
                    const std::string& text) {
  std::string line = place + " :" + joined.label + " ---> :" + group;
  if (line.size() < kLineLimit) line.push_back(Apparatus().terminalSeparator);
  return line + text;
}

// Symbols without a place on a page have not yet been given the count of their symbol.
void UnplacedConnectionCounts() {
  for (int32_t s = 0; s < SymbolCount(); ++s) {
    ApparatusSymbolRecord& symbol = Apparatus().symbols.symbol[s];
    if (symbol.placed >= 1 || symbol.symbolNumber <= 0) continue;
    if (SymbolFrameRecordLoad(kSymbolUnit, symbol.symbolNumber) != 0) continue;
    symbol.terminalTextCount = CurrentSymbolData().terminalCount;
  }
}

struct NamedConnection {
  std::string name;
  std::string place;
};

std::vector<NamedConnection> SymbolConnections() {
  std::vector<NamedConnection> out;
  for (int32_t s = 0; s < SymbolCount(); ++s) {
    const std::string group = GroupOf(s, 0);
    for (int32_t c = 0; c < ConnectionCount(s); ++c)
      out.push_back({CompareName(group, ConnectionText(s, c)), Place(s, c)});
  }
  return out;
}

// All box terminals of a device with a type; otherwise those up to the last one that a
// box part shows.
int32_t BoxTerminalsConsidered() {
  const int32_t count = BoxTerminalCount();
  if (Apparatus().record.typeNumber > 0) return count;
  int32_t last = 0;
  for (int32_t t = 0; t < count; ++t)
    if (Apparatus().terminals.point[t].placement > 0) last = t + 1;
  return last;
}

std::vector<NamedConnection> BoxTerminals(int32_t count) {
  std::vector<NamedConnection> out;
  for (int32_t t = 0; t < count; ++t)
    out.push_back({CompareName(GroupOf(t, 1), BoxTerminalText(t)), Place(t, -1)});
  return out;
}

// Compares one name with a list, skipping its own entry; true at the first equal one
// when only an answer is wanted.
bool CompareWith(const NamedConnection& one, const std::vector<NamedConnection>& others, const NamedConnection* self,
                 int32_t mode, ConnectionNameReport report, bool* found) {
  for (const NamedConnection& other : others) {
    if (&other == self || other.name != one.name) continue;
    *found = true;
    if (mode != 0) return true;
    Report(report, one.place + " :" + one.name + " <---> :" + other.name + " " + other.place);
  }
  return false;
}

}  // namespace

int32_t CheckPrefixedNameLengths(int32_t mode, ConnectionNameReport report) {
  UnplacedConnectionCounts();
  bool found = false;
  for (int32_t s = 0; s < SymbolCount(); ++s) {
    const std::string group = GroupOf(s, 0);
    if (group.empty()) continue;
    for (int32_t c = 0; c < ConnectionCount(s); ++c) {
      const std::string text = ConnectionText(s, c);
      const Joined joined = Join(group, text);
      if (!joined.cut) continue;
      if (mode != 0) return 1;
      found = true;
      Report(report, CutLine(Place(s, c), joined, group, text));
    }
  }
  for (int32_t t = 0; t < BoxTerminalCount(); ++t) {
    const std::string group = GroupOf(t, 1);
    if (group.empty()) continue;
    const std::string text = BoxTerminalText(t);
    const Joined joined = Join(group, text);
    if (!joined.cut) continue;
    if (mode != 0) return 1;
    found = true;
    Report(report, CutLine(Place(t, -1), joined, group, text));
  }
  return found ? 1 : 0;
}

int32_t CheckDuplicateConnectionNames(int32_t mode, ConnectionNameReport report) {
  const std::vector<NamedConnection> symbols = SymbolConnections();
  const std::vector<NamedConnection> boxes = BoxTerminals(BoxTerminalsConsidered());
  bool found = false;
  for (const NamedConnection& one : symbols) {
    if (CompareWith(one, symbols, &one, mode, report, &found)) return 1;
    if (CompareWith(one, boxes, nullptr, mode, report, &found)) return 1;
  }
  if (Apparatus().record.typeNumber > 0) {
    for (const NamedConnection& one : boxes) {
      if (CompareWith(one, boxes, &one, mode, report, &found)) return 1;
      if (CompareWith(one, symbols, nullptr, mode, report, &found)) return 1;
    }
  }
  return found ? 1 : 0;
}

int32_t CheckDuplicateSymbolPointNames(int32_t mode, ConnectionNameReport report) {
  const std::vector<NamedConnection> symbols = SymbolConnections();
  bool found = false;
  for (const NamedConnection& one : symbols)
    if (CompareWith(one, symbols, &one, mode, report, &found)) return 1;
  return found ? 1 : 0;
}

std::string SymbolConnectionName(int32_t symbol, int32_t connection) {
  return CompareName(GroupOf(symbol, 0), ConnectionText(symbol, connection));
}

std::string BoxTerminalName(int32_t terminal) { return CompareName(GroupOf(terminal, 1), BoxTerminalText(terminal)); }

}  // namespace circuitshell
