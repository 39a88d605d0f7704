#include "device_references.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/analysis_state.h"
#include "circuitshell/connection_names.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "raster/wires/raster_trace.h"
#include "wire_ends.h"
#include "wire_trace.h"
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

using namespace modulekit;
using namespace modulelib;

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

constexpr int32_t kMessageStraightToBusWire = 635;
constexpr int32_t kMessageCoreOnDevice = 636;
constexpr int32_t kMessageSlotsFull = 637;
constexpr int32_t kMessageNoConnectionCell = 650;
constexpr uint32_t kSymbolCellBit = 1u, kConnectionCellBit = 0x10000u, kSymbolOriginBit = 0x20000u;
constexpr int32_t kBoxWidthMark = 32000;
constexpr uint8_t kSlotFree = 255;

// The device whose parts are being analysed: what its traces need of its record, kept
// aside since every trace reads the devices it reaches into the same buffers.
struct AnalysedDevice {
  int32_t apparatus = 0;
  bool cablable = false;
  std::string name;
  std::unique_ptr<ApparatusStore> saved;
};

AnalysedDevice& Device() {
  static AnalysedDevice device;
  return device;
}

void ClearSlots(AparatPointEntry& e) {
  std::memset(&e, 0, sizeof e);
  for (int k = 0; k < 2; ++k) {
    e.connection[k] = static_cast<int8_t>(kSlotFree);
    e.value8[k] = e.value12[k] = e.value16[k] = -1;
  }
}

// The two texts of slot k lie column-wise across the named fields of the layout: the
// name text at 20 + 17k, the point text at 54 + 9k.
void SlotTexts(AparatPointEntry& e, int k, const char* name, const char* point) {
  unsigned char* bytes = reinterpret_cast<unsigned char*>(&e);
  char text[17] = {};
  if (name) std::memcpy(text, name, strnlen(name, 16));
  std::memcpy(bytes + 20 + 17 * k, text, 17);
  char pointText[9] = {};
  if (point) std::memcpy(pointText, point, strnlen(point, 8));
  std::memcpy(bytes + 54 + 9 * k, pointText, 9);
}

void RestoreDevice() {
  const AnalysedDevice& d = Device();
  if (d.saved) Apparatus() = *d.saved;
}

// The drawing point of a placed part's origin cell.
void OriginPoint(int32_t column, int32_t row, double* x, double* y) { GridCellToPoint(column, row, x, y); }

void CollectSymbolPointConnections(int32_t page, int32_t part, int32_t column, int32_t row) {
  double ox = 0, oy = 0;
  OriginPoint(column, row, &ox, &oy);
  const ApparatusSymbolRecord& symbol = Device().saved->symbols.symbol[part - 1];
  // The point data hold 16 entries a symbol: further points of a symbol have no entry.
  const int points = std::clamp<int>(symbol.terminalTextCount, 0, kTerminalsOfSymbol);
  for (int p = 0; p < points; ++p) {
    if (!WorkerKeepRunning()) return;
    AparatPointEntry entry;
    TracePointConnections(page, ox + symbol.terminalText[p].pointX, oy + symbol.terminalText[p].pointY, entry);
    RestoreDevice();
    AparatGroups().entries[(part - 1) * kAparatGroupEntries + p] = entry;
  }
}

void CollectBoxPointConnections(int32_t page, int32_t part, int32_t column, int32_t row) {
  double ox = 0, oy = 0;
  OriginPoint(column, row, &ox, &oy);
  const ApparatusStore& s = *Device().saved;
  const int32_t width = s.terminals.placement[part - 1].width;
  const int points = std::clamp<int>(s.record.terminalCount, 0, kApparatusTerminals);
  for (int q = 0; q < points; ++q) {
    if (!WorkerKeepRunning()) return;
    const TerminalPointRecord& point = s.terminals.point[q];
    if (point.placement != part) continue;
    int32_t x = point.x == -1 ? 0 : point.x;
    if (x == kBoxWidthMark) x = width;
    AparatPointEntry entry;
    TracePointConnections(page, ox + x, oy + point.y, entry);
    RestoreDevice();
    AparatPoints().entries[q] = entry;
  }
}

}  // namespace

int32_t StorePointConnection(AparatPointEntry& entry, int32_t kind, int32_t* slotCount, int32_t column, int32_t row,
                             int32_t first, int32_t second, const char* name, const char* point, int32_t page,
                             int32_t fourth, int32_t wireType) {
  if (kind == -1 || kind == 4) return 0;
  if (kind == kTraceBusWire) return ErrorListAddMessage(kMessageStraightToBusWire, page, column, row), 1;
  if (kind == kTraceCableCore && !Device().cablable)
    return ErrorListAddMessage(kMessageCoreOnDevice, page, column, row), 1;
  if (*slotCount >= 2) return ErrorListAddMessage(kMessageSlotsFull, page, column, row), 1;
  const WireTraceResult& trace = CurrentWireTrace();
  const int k = (*slotCount)++;
  entry.connection[k] = static_cast<int8_t>(kind);
  entry.value2[k] = static_cast<uint8_t>(fourth);
  entry.value4[k] = static_cast<uint8_t>(trace.targetField);
  entry.value6[k] = static_cast<uint8_t>(wireType);
  entry.value8[k] = static_cast<int16_t>(first);
  entry.value12[k] = static_cast<int16_t>(second);
  entry.value16[k] = static_cast<int16_t>(trace.third);
  SlotTexts(entry, k, name, point);
  return 0;
}

void TracePointConnections(int32_t page, double x, double y, AparatPointEntry& entry) {
  ClearSlots(entry);
  int32_t column = 0, row = 0;
  PointToGridCell(x, y, &column, &row);
  if (!logical::LogicalCellInside(column, row) ||
      !(static_cast<uint32_t>(logical::LogicalWord(1, column, row)) & kConnectionCellBit)) {
    if (ProgressOption(kOptionPagesShown)) logical::LogicalPointMarkDraw(1, 0, x, y);
    ErrorListAddMessage(kMessageNoConnectionCell, page, column, row);
    Continue(AnalysisText(kDeviceText, "Készülék") + " " + Device().name);
    return;
  }
  int32_t used = 0;
  for (int32_t direction : {1, 2, 4, 8, -1, -2, -4, -8}) {
    int32_t first = -1, second = -1, fourth = -1;
    char name[17] = {}, point[9] = {};
    const int32_t kind = TraceWireFromCell(column, row, direction, &first, &second, name, point, page, &fourth, 1);
    if (StorePointConnection(entry, kind, &used, column, row, first, second, name, point, page, fourth, 0)) return;
  }
  RestartWireEndSearch();
  for (;;) {
    int32_t first = -1, second = -1, fourth = -1, wireType = 0;
    char name[17] = {}, point[9] = {};
    const int32_t kind = NextWireEndConnection(column, row, &first, &second, name, point, page, &fourth, &wireType);
    if (kind == -1) return;
    if (StorePointConnection(entry, kind, &used, column, row, first, second, name, point, page, fourth, wireType))
      return;
  }
}

void AnalyzeDeviceCell(int32_t page, int32_t, int32_t column, int32_t row) {
  if (!(static_cast<uint32_t>(logical::LogicalWord(1, column, row)) & kSymbolOriginBit)) return;
  const uint32_t content = static_cast<uint32_t>(logical::LogicalWord(3, column, row));
  const int32_t part = logical::CellContentPart(content);
  const int32_t apparatus = logical::CellContentElement(content);
  const bool box = (content & raster::kContentBox) != 0;
  if (part < 1 || part > kApparatusSymbols || apparatus < 1) return;
  if (ProgressOption(kOptionPagesShown)) logical::LogicalCellRedraw(1, column, row);
  if (ApparatusRecordRead(kFieldUnit, apparatus, box ? 0 : 1, box ? 1 : 0) < 0) return;
  AnalysedDevice& d = Device();
  const ApparatusRecord& r = Apparatus().record;
  d.apparatus = apparatus;
  d.cablable = r.cablable > 0;
  d.name = Bounded(r.designation, sizeof r.designation);
  if (WorkerShowTexts()) {
    char status[320];
    std::snprintf(status, sizeof status, "%s=%s, %s=%s, %s=%s.", cp1250::FromUtf8("Készülék......").c_str(),
                  d.name.c_str(), cp1250::FromUtf8("Típus......").c_str(), Bounded(r.typeText, sizeof r.typeText).c_str(),
                  cp1250::FromUtf8("Adat......").c_str(), Bounded(r.nominal, sizeof r.nominal).c_str());
    ProgressStatusText(status);
  }
  if (!d.saved) d.saved = std::make_unique<ApparatusStore>();
  *d.saved = Apparatus();
  const int32_t symbols = box ? 0 : r.symbolCount;
  const int32_t boxPoints = box ? r.terminalCount : 0;
  ReadAparatPointData(apparatus, symbols, boxPoints);
  // A device past the limits of the point data gets none.
  const AparatPointLengths lengths = AparatPointDataLengths();
  if (box ? lengths.points == 0 : lengths.groups == 0) return;
  if (box) {
    CollectBoxPointConnections(page, part, column, row);
  } else {
    if (part > symbols) return;
    CollectSymbolPointConnections(page, part, column, row);
  }
  WriteAparatPoints(apparatus, symbols, boxPoints);
}

int32_t AnalyzePageDeviceReferences(int32_t page, int32_t) {
  ProgressInfoText(cp1250::FromUtf8("Készülék referencia elemzés.......").c_str());
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      if (!WorkerKeepRunning()) return 0;
      if (static_cast<uint32_t>(logical::LogicalWord(1, column, row)) & kSymbolCellBit)
        AnalyzeDeviceCell(page, row * logical::kLogicalColumns, column, row);
    }
  PageProgressAdvance(10);
  return 0;
}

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

void ForEachFieldDevice(void (*visit)(int32_t apparatus), void (*codeDone)()) {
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
      if (entry.apparatus > 0) visit(entry.apparatus);
    }
    if (codeDone) codeDone();
  }
}

void CheckDeviceNameLengths() {
  ForEachFieldDevice([](int32_t apparatus) {
    if (ApparatusRecordRead(kFieldUnit, apparatus, 1, 1) < 0) return;
    const ApparatusRecord& r = Apparatus().record;
    if (r.groupType[0] > 0) {
      if (WorkerShowTexts()) {
        char sign[64] = "";
        PlaceSignText(0, r.place, r.rail, sign);
        const std::string line = cp1250::FromUtf8("Készülék......") + ": +" + sign + " - " +
                                 Bounded(r.designation, sizeof r.designation);
        ProgressInfoText(line.c_str());
      }
      if (circuitshell::CheckPrefixedNameLengths(1, nullptr)) {
        ErrorListAddMessage(kMessageNamesTooLong, -1, 0, 0);
        DeviceLine(r);
        circuitshell::CheckPrefixedNameLengths(0, HibaNaplo);
      }
    }
    if (DeviceTerminalLabelDuplicates(1, nullptr, apparatus)) {
      ErrorListAddMessage(kMessageLabelsTwice, -1, 0, 0);
      DeviceLine(Apparatus().record);
      DeviceTerminalLabelDuplicates(0, HibaNaplo, apparatus);
    }
  });
}

int32_t FinishDeviceReferences(int32_t, int32_t) {
  CheckDeviceNameLengths();
  DataBaseUnitCloseQuiet(kAparatWorkUnit);
  return 0;
}
