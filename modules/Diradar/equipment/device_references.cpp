#include "device_references.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analysis_state.h"
#include "circuitshell/connection_names.h"
#include "cp1250.h"
#include "frame/worker.h"
#include "plans/error_log.h"
#include "plans/page_progress.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/letter_lists.h"
#include "work_files.h"

namespace {

constexpr int kFieldUnit = 1;
constexpr int32_t kMessageNamesTooLong = 810;
constexpr int32_t kMessageLabelsTwice = 811;
constexpr int32_t kDeviceText = 157;
constexpr int32_t kSymbolTable = 0, kBoxTable = 1;
constexpr int kTerminalsOfSymbol = 16;
constexpr size_t kHibaNaplo = 260;
// The device's point-name option byte: left out of the check, or unused terminals count.
constexpr uint8_t kLabelsUnchecked = 2, kUnusedCount = 1;

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The label a terminal is compared by: joined with its terminal group's name when it
// belongs to a named group.
std::string Label(int32_t index, int32_t table, const char* text, size_t size) {
  char group[8] = {};
  const std::string raw = Bounded(text, size);
  if (TerminalGroupNameGet(index, table, group) == 0 || !group[0]) return raw;
  char joined[16] = {};
  TerminalLabelJoin(joined, group, raw.c_str());
  return Bounded(joined, sizeof joined);
}

struct Terminal {
  int symbol;     // -1 for an extra terminal
  int index;      // terminal of the symbol, or extra terminal
  std::string label;
};

bool Used(const AparatPointEntry& e) { return e.value6[0] > 0 || e.value6[1] > 0; }

void Continue(const std::string& line) { HibaNaplo(kErrorContinuation, line.c_str()); }

void DeviceLine(const ApparatusRecord& r) {
  Continue(AnalysisText(kDeviceText, "Készülék") + " -" + Bounded(r.designation, sizeof r.designation));
}

}  // namespace

int32_t DeviceTerminalLabelDuplicates(int32_t mode, void (*report)(int32_t, const char*), int32_t apparatus) {
  const ApparatusStore& a = Apparatus();
  const ApparatusRecord& r = a.record;
  const uint8_t option = r.kept14268;
  if (option == kLabelsUnchecked) return 0;
  const bool unusedCount = option == kUnusedCount;
  std::vector<Terminal> symbols, extras;
  const int symbolCount = std::clamp<int>(r.symbolCount, 0, kApparatusSymbols);
  for (int s = 0; s < symbolCount; ++s) {
    const ApparatusSymbolRecord& symbol = a.symbols.symbol[s];
    const int n = std::clamp<int>(symbol.terminalTextCount, 0, kTerminalsOfSymbol);
    for (int t = 0; t < n; ++t)
      symbols.push_back({s, t, Label(s, kSymbolTable, symbol.terminalText[t].text, sizeof symbol.terminalText[t].text)});
  }
  // The extra terminals take part all when the device has its own box terminals;
  // otherwise the symbol terminals meet only those up to the last one in use.
  const int extraCount = std::clamp<int>(r.terminalCount, 0, kApparatusTerminals);
  const bool allExtras = r.tableBStart > 0;
  int extrasCompared = extraCount;
  if (!allExtras) {
    extrasCompared = 0;
    for (int x = 0; x < extraCount; ++x)
      if (a.terminals.point[x].placement >= 1) extrasCompared = x + 1;
  }
  for (int x = 0; x < extraCount; ++x) {
    const TerminalPointRecord& p = a.terminals.point[x];
    extras.push_back({-1, x, Label(x, kBoxTable, p.number, sizeof p.number)});
  }
  bool groupsRead = false, pointsRead = false;
  auto firstUsed = [&](const Terminal& first) {
    if (first.symbol >= 0) {
      if (!groupsRead) ReadAparatPointData(apparatus, symbolCount, 0);
      groupsRead = true;
      if (AparatPointDataLengths().groups == 0) return false;
      return Used(AparatGroups().entries[first.symbol * kAparatGroupEntries + first.index]);
    }
    if (!pointsRead) ReadAparatPointData(apparatus, 0, extraCount);
    pointsRead = true;
    if (AparatPointDataLengths().points == 0) return false;
    return Used(AparatPoints().entries[first.index]);
  };
  auto name = [](const Terminal& t) {
    char text[32];
    if (t.symbol >= 0) std::snprintf(text, sizeof text, "[%i][%i]", t.symbol + 1, t.index + 1);
    else std::snprintf(text, sizeof text, "[%i]", t.index + 1);
    return std::string(text);
  };
  // Answers whether the check ends with 1.
  auto pair = [&](const Terminal& first, const Terminal& second) {
    if (first.label != second.label) return false;
    if (mode == 1) return unusedCount || firstUsed(first);
    if (!unusedCount && !firstUsed(first)) return false;
    std::string line = name(first) + " :" + first.label + " <---> :" + second.label + " " + name(second);
    if (line.size() > kHibaNaplo) line.resize(kHibaNaplo);
    if (report) report(0, line.c_str());
    return false;
  };
  for (const Terminal& t : symbols) {
    for (const Terminal& other : symbols)
      if ((other.symbol != t.symbol || other.index != t.index) && pair(t, other)) return 1;
    for (int x = 0; x < extrasCompared; ++x)
      if (pair(t, extras[static_cast<size_t>(x)])) return 1;
  }
  if (allExtras)
    for (const Terminal& x : extras) {
      for (const Terminal& other : extras)
        if (other.index != x.index && pair(x, other)) return 1;
      for (const Terminal& t : symbols)
        if (pair(x, t)) return 1;
    }
  return 0;
}

void CheckDeviceNameLengths() {
  LetterListStore& lists = LetterLists();
  SignCodesRead(kFieldUnit);
  const std::vector<SignCodeEntry> codes(lists.codes, lists.codes + std::clamp<int>(lists.codeCount, 0, kSignEntries));
  for (const SignCodeEntry& code : codes) {
    if (!WorkerKeepRunning()) return;
    SignNumbersRead(kFieldUnit, code.group);
    const std::vector<SignNumberEntry> numbers(lists.numbers,
                                               lists.numbers + std::clamp<int>(lists.numberCount, 0, kSignEntries));
    for (const SignNumberEntry& entry : numbers) {
      if (!WorkerKeepRunning()) return;
      if (entry.apparatus <= 0 || ApparatusRecordRead(kFieldUnit, entry.apparatus, 1, 1) < 0) continue;
      const ApparatusRecord& r = Apparatus().record;
      if (r.groupType[0] > 0) {
        if (WorkerShowTexts()) {
          char sign[64] = "";
          PlaceSignText(1, r.place, r.rail, sign);
          const std::string line = cp1250::FromUtf8("Készülék......") + ": +" + sign + " - " +
                                   Bounded(r.designation, sizeof r.designation);
          ProgressInfoText(line.c_str());
        }
        if (CheckPrefixedNameLengths(1, nullptr)) {
          ErrorListAddMessage(kMessageNamesTooLong, -1, 0, 0);
          DeviceLine(r);
          CheckPrefixedNameLengths(0, HibaNaplo);
        }
      }
      if (DeviceTerminalLabelDuplicates(1, nullptr, entry.apparatus)) {
        ErrorListAddMessage(kMessageLabelsTwice, -1, 0, 0);
        DeviceLine(Apparatus().record);
        DeviceTerminalLabelDuplicates(0, HibaNaplo, entry.apparatus);
      }
    }
  }
}

int32_t FinishDeviceReferences(int32_t, int32_t) {
  CheckDeviceNameLengths();
  DataBaseUnitCloseQuiet(kAparatWorkUnit);
  return 0;
}
