// The optical connection analysis (connection analyses layer): the page collection of
// the optical elements, the resolution of core ends behind page connections, the jack
// checks at the cable ends and the trace of every fibre, with its report lines.
#include "connections/optical_connections.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/analysis_state.h"
#include "cp1250.h"
#include "equipment/wire_trace.h"
#include "frame/frame_utils.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "optical_data.h"
#include "plans/error_log.h"
#include "raster/connections/page_connector.h"
#include "raster/wires/raster_trace.h"
#include "stores/apparatus.h"
#include "stores/cable_file.h"
#include "stores/catalogue_records.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "base/analysis_fields.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr uint32_t kOccupied = 1, kWireCell = 0x10000, kOrigin = 0x20000;
constexpr int32_t kUsed = 1, kTraceEnd = 2, kPassed = 4, kPartnerFound = 8;
constexpr int32_t kSideBelow = 512, kSideAbove = 1024, kSideLeft = 2048, kSideRight = 4096;
constexpr int32_t kMessageJackCell = 650, kMessageWires = 794, kMessageNoDatabase = 795, kMessageNoJackData = 796,
                  kMessageOtherEnd = 797, kMessageBadCable = 798, kMessageTerminalLink = 799,
                  kMessageJackKind = 800, kMessageFibreKind = 801, kMessageBothTransmit = 802,
                  kMessageSameEnds = 803;
constexpr int32_t kElectricalLocation = 120, kElectricalTerminal = 164;
constexpr int32_t kFirstDetailLine = 16000;

std::string Text(const char* utf8) { return cp1250::FromUtf8(utf8); }
bool Shown() { return ProgressOption(kOptionPagesShown) != 0; }
bool Detailed() { return ProgressOption(kOptionShowTexts) != 0; }

int32_t IntAt(const uint8_t* bytes, int at) {
  int32_t v = 0;
  std::memcpy(&v, bytes + 4 * at, sizeof v);
  return v;
}
bool IsFibre(const uint8_t* fibre) { return IsOpticalFiber(IntAt(fibre, 0), IntAt(fibre, 1)) != 0; }
bool IsJack(const uint8_t* jack) { return IsOpticalJack(IntAt(jack, 0)) != 0; }
// Two fibre codes are of one kind when their kind parts are; two jack codes when their
// type and nature parts are.
bool SameFibreKind(const uint8_t* a, const uint8_t* b) { return IntAt(a, 0) == IntAt(b, 0); }
bool SameJackKind(const uint8_t* a, const uint8_t* b) { return IntAt(a, 0) == IntAt(b, 0) && IntAt(a, 1) == IntAt(b, 1); }

std::string Electrical(int32_t id, const char* fallback) {
  char text[160] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? std::string(text) : Text(fallback);
}

std::string FieldName(int32_t fieldIndex) {
  if (fieldIndex < 0 || fieldIndex > 253) return "";
  const char* name = ProjectFieldNames().designation[fieldIndex];
  return std::string(name, strnlen(name, 17));
}

OpticalLocation Here(int32_t page, int32_t column, int32_t row) {
  return OpticalLocation{FieldUnit().currentField - 1, page, column, row};
}

int32_t g_detailLine = kFirstDetailLine;
void Detail(const std::string& line) {
  if (!Detailed()) return;
  ++g_detailLine;
  HibaNaplo(kErrorPlainText, line.c_str());
}
void Under(const std::string& line) { HibaNaplo(kErrorContinuation, line.c_str()); }
void Line(bool detail, const std::string& line) { detail ? Detail(line) : Under(line); }

// A location line; the log gives it the location label, so only another label (none:
// nullptr) is written into it.
void LocationLine(bool detail, const char* label, const OpticalLocation& at) {
  char reference[40] = "";
  PageGridRefFormat(at.page, at.column, at.row, reference);
  const std::string named = label ? std::string("-") + label + ": " : std::string();
  char line[200];
  std::snprintf(line, sizeof line, "   %s=%s [%i.] %s", named.c_str(), FieldName(at.field).c_str(), at.field + 1,
                reference);
  if (detail && !Detailed()) return;
  if (detail) ++g_detailLine;
  ErrorListAddLocationPoint(line, 1, at.field + 1, at.page, at.column, at.row);
}

void FibreLines(bool detail, const uint8_t* fibre) {
  char nature[64] = "", size[64] = "", wave[64] = "";
  GetOpticalFiberText(IntAt(fibre, 0), IntAt(fibre, 1), 0, 0, nature, sizeof nature, size, sizeof size, wave, sizeof wave);
  char line[240];
  std::snprintf(line, sizeof line, "   -%s:%s, %s[%s], %s[nm]", AnalysisText(2064, "Optikai szál").c_str(), nature, size,
                Text("µm").c_str(), wave);
  Line(detail, line);
}

void JackLine(bool detail, const uint8_t* jack) {
  char type[64] = "", nature[64] = "";
  GetOpticalJackTypeText(IntAt(jack, 0), 0, 0, type, sizeof type, nature, sizeof nature);
  char line[200];
  std::snprintf(line, sizeof line, "   -%s:%s, %s", AnalysisText(2063, "Optikai csatlakozó").c_str(), type, nature);
  Line(detail, line);
}

void ReportCore(bool detail, const OpticalCoreEntry& core, int end) {
  const OpticalLists& l = Optics();
  const OpticalCableEntry& c = l.cables[static_cast<size_t>(core.cableIndex)];
  char line[300];
  std::snprintf(line, sizeof line, "-%s: [=%s] %i: %s, %s: %i", Text("Kábel").c_str(), FieldName(c.field).c_str(),
                c.cable, c.name, Text("Ér").c_str(), core.core + 1);
  Line(detail, line);
  std::snprintf(line, sizeof line, "   -%s: %s", Text("Honnan").c_str(), c.from);
  Line(detail, line);
  std::snprintf(line, sizeof line, "   -%s:   %s", Text("Hová").c_str(), c.to);
  Line(detail, line);
  FibreLines(detail, c.fibre);
  JackLine(detail, c.jack[end]);
  LocationLine(detail, nullptr, core.end[end]);
}

void ReportPoint(bool detail, const OpticalPointEntry& p, int32_t label) {
  const OpticalLists& l = Optics();
  const OpticalDeviceEntry* d = p.deviceIndex >= 0 ? &l.devices[static_cast<size_t>(p.deviceIndex)] : nullptr;
  char line[240];
  std::snprintf(line, sizeof line, "-%s: %s-%s:%s", Text("Készülék").c_str(), d ? d->designation : "",
                d ? d->comment : "", p.name);
  Line(detail, line);
  FibreLines(detail, p.fibre);
  JackLine(detail, p.jack);
  LocationLine(detail, label == kElectricalLocation ? nullptr : AnalysisText(label, "Helye").c_str(), p.at);
}

void ReportTerminal(bool detail, const OpticalTerminalEntry& t, const OpticalLocation& at) {
  char line[200];
  std::snprintf(line, sizeof line, "%s: [=%s] %s", Electrical(kElectricalTerminal, "Sorkapocs").c_str(),
                FieldName(t.field).c_str(), t.name);
  Line(detail, line);
  JackLine(detail, t.jack);
  LocationLine(detail, nullptr, at);
}

void Message(int32_t id, const OpticalLocation& at) { ErrorListAddMessage(id, at.page, at.column, at.row); }

// ---- collection ----------------------------------------------------------------

int32_t FindOrAddDeviceEntry(int32_t device) {
  OpticalLists& l = Optics();
  const int32_t field = FieldUnit().currentField - 1;
  for (size_t i = 0; i < l.devices.size(); ++i)
    if (l.devices[i].field == field && l.devices[i].device == device) return static_cast<int32_t>(i);
  OpticalDeviceEntry e;
  e.field = field;
  e.device = device;
  const ApparatusRecord& a = Apparatus().record;
  std::memcpy(e.designation, a.designation, sizeof e.designation - 1);
  std::memcpy(e.typeText, a.typeText, sizeof e.typeText - 1);
  std::memcpy(e.comment, a.comment, sizeof e.comment - 1);
  l.devices.push_back(e);
  return static_cast<int32_t>(l.devices.size() - 1);
}

// The wires that leave a jack cell: a cable core mark counts with its cable checked, a
// potential mark or no wire does not, any other end counts and is reported.
int32_t CountJackWires(int32_t page, int32_t column, int32_t row) {
  static const int32_t kDirections[] = {1, 2, 4, 8, -1, -2, -4, -8};
  int32_t count = 0;
  for (int32_t d : kDirections) {
    if (!CellLinksToward(column, row, d)) continue;
    int32_t first = 0, second = 0, fourth = 0;
    char name[17] = {}, point[9] = {};
    const int32_t kind = TraceWireFromCell(column, row, d, &first, &second, name, point, page, &fourth, 0);
    if (kind == kTraceNothing || kind == kTraceBusWire) continue;
    ++count;
    if (kind == kTraceCableCore) {
      const WireTraceResult& r = CurrentWireTrace();
      CableStoreKept kept;
      const int32_t cableField = r.fourth > 0 ? r.fourth : FieldUnit().currentField;
      if (CableFileRead(cableField) != 2 || CableRecordRead(r.second, -1) != 2)
        ErrorListAddMessage(kMessageBadCable, page, r.kindColumn >= 0 ? r.kindColumn : column, r.kindRow >= 0 ? r.kindRow : row);
    } else if (kind != kTraceDevicePoint) {
      ErrorListAddMessage(kMessageOtherEnd, page, column, row);
    }
  }
  return count;
}

void CheckJackWire(int32_t page, int32_t column, int32_t row, const char* deviceName) {
  const uint32_t flags = static_cast<uint32_t>(logical::LogicalWord(1, column, row));
  if (!(flags & kWireCell)) {
    ErrorListAddMessage(kMessageJackCell, page, column, row);
    Under(AnalysisText(157, "Készülék") + " " + deviceName);
    return;
  }
  if (CountJackWires(page, column, row) > 1) ErrorListAddMessage(kMessageWires, page, column, row);
}

void AddOpticalPoint(int32_t page, int32_t column, int32_t row, int32_t deviceIndex, int32_t device, const char* name,
                     const char* group, const uint8_t* fibre, const uint8_t* jack, int32_t side, int32_t portFlags) {
  if (!logical::LogicalCellInside(column, row)) return;
  OpticalPointEntry p;
  p.flags = side;
  p.deviceIndex = deviceIndex;
  p.device = device;
  if (group && group[0]) std::snprintf(p.name, sizeof p.name, "%.7s:%.8s", group, name);
  else std::snprintf(p.name, sizeof p.name, "%.18s", name);
  std::snprintf(p.group, sizeof p.group, "%.7s", group ? group : "");
  std::memcpy(p.fibre, fibre, sizeof p.fibre);
  std::memcpy(p.jack, jack, sizeof p.jack);
  char rx[3] = "";
  p.endType = static_cast<uint8_t>(RxTxKindOfText(portFlags, name, rx));
  p.at = Here(page, column, row);
  p.cellFlags = logical::LogicalWord(1, column, row);
  Optics().points.push_back(p);
  CheckJackWire(page, column, row, Optics().devices[static_cast<size_t>(deviceIndex)].designation);
}

int32_t BoxPointSide(const TerminalPointRecord& point) {
  if (point.x == 32000) return kSideRight;
  if (point.x == -1) return kSideLeft;
  return point.y > 0 ? kSideBelow : kSideAbove;
}

int32_t SymbolPointSide(const ApparatusSymbolRecord& symbol, double x, double y) {
  if (std::fabs(y - symbol.frame[1]) <= 1) return kSideAbove;
  if (std::fabs(y - symbol.frame[3]) <= 1) return kSideBelow;
  if (std::fabs(x - symbol.frame[0]) <= 1) return kSideLeft;
  if (std::fabs(x - symbol.frame[2]) <= 1) return kSideRight;
  return 0;
}

void CollectDeviceOptics(int32_t page, int32_t column, int32_t row) {
  const uint32_t content = static_cast<uint32_t>(logical::LogicalWord(3, column, row));
  const int32_t part = logical::CellContentPart(content);
  const int32_t device = logical::CellContentElement(content);
  if (Shown()) logical::LogicalCellRedraw(1, column, row);
  const bool box = (content & 0x400000u) != 0;
  if (ApparatusRecordRead(FieldUnit().unit, device, box ? 0 : 1, box ? 1 : 0) < 0) return;
  const ApparatusStore& a = Apparatus();
  if (Detailed()) {
    char status[200];
    std::snprintf(status, sizeof status, "%s=%.16s, %s=%.36s, %s=%.30s.", Text("Készülék").c_str(), a.record.designation,
                  Text("Típus").c_str(), a.record.typeText, Text("Adat").c_str(), a.record.comment);
    ProgressStatusText(status);
  }
  const int32_t index = FindOrAddDeviceEntry(device);
  double ox = 0, oy = 0;
  GridCellToPoint(column, row, &ox, &oy);
  auto cellOf = [&](double dx, double dy, int32_t& c, int32_t& r) { PointToGridCell(ox + dx, oy + dy, &c, &r); };
  if (box) {
    const int count = std::clamp<int>(a.record.terminalCount, 0, kApparatusTerminals);
    for (int q = 0; q < count; ++q) {
      const TerminalPointRecord& point = a.terminals.point[q];
      if (point.placement != part || !IsJack(point.connector)) continue;
      const double x = point.x == 32000 && part >= 1 ? a.terminals.placement[part - 1].width : point.x == -1 ? 0 : point.x;
      int32_t c = 0, r = 0;
      cellOf(x, point.y, c, r);
      char name[10] = {};
      std::memcpy(name, point.number, sizeof point.number);
      char group[8] = {};
      TerminalGroupNameGet(q, 1, group);
      AddOpticalPoint(page, c, r, index, device, name, group, point.fibre, point.connector, BoxPointSide(point),
                      point.portDirection);
    }
    return;
  }
  if (part < 1 || part > kApparatusSymbols) return;
  const ApparatusSymbolRecord& symbol = a.symbols.symbol[part - 1];
  if (!IsJack(symbol.connector)) return;
  const int count = std::clamp<int>(symbol.terminalTextCount, 0, 16);
  for (int p = 0; p < count; ++p) {
    const ApparatusTerminalText& t = symbol.terminalText[p];
    int32_t c = 0, r = 0;
    cellOf(t.pointX, t.pointY, c, r);
    char name[10] = {};
    std::memcpy(name, t.text, sizeof t.text);
    AddOpticalPoint(page, c, r, index, device, name, "", symbol.fibre, symbol.connector,
                    SymbolPointSide(symbol, t.pointX, t.pointY), symbol.portDirection[p][0]);
  }
}

// The far end of the wire that leaves the cell in the direction; a page connection
// there is followed to its partner on the far page.
OpticalLocation WireEnd(int32_t page, int32_t column, int32_t row, int32_t direction, uint8_t& behind) {
  int32_t c = column, r = row;
  raster::RasterFollowLine(&c, &r, direction);
  if (Shown()) raster::RasterLineToDrawing(1, 0, column, row, direction);
  behind = 0;
  const uint32_t flags = static_cast<uint32_t>(logical::LogicalWord(1, c, r));
  if ((flags & kOccupied) && logical::CellContentPart(static_cast<uint32_t>(logical::LogicalWord(3, c, r))) == logical::kKindPageConnector) {
    const raster::PageConnectTarget t = raster::PageConnectTargetOf(c, r);
    if (t.page > 0) {
      behind = 1;
      const int32_t field = t.field > 0 ? t.field : FieldUnit().currentField;
      return OpticalLocation{field - 1, t.page, t.column, t.row};
    }
  }
  return Here(page, c, r);
}

int32_t OtherLink(int32_t column, int32_t row, int32_t first) {
  static const int32_t kDirections[] = {1, 2, 4, 8, -1, -2, -4, -8};
  for (int32_t d : kDirections)
    if (d != first && CellLinksToward(column, row, d)) return d;
  return 0;
}

void CollectOpticalCable(int32_t page, int32_t column, int32_t row) {
  int32_t fourth = logical::LogicalWord(4, column, row);
  const int32_t cable = logical::LogicalCellCableIndex(&fourth);
  const int32_t core = logical::LogicalCellCoreNumber(column, row);
  if (cable == 0 || core == 0) return;
  int32_t cableField = static_cast<int32_t>((static_cast<uint32_t>(fourth) >> 25) & 0x7F);
  if (static_cast<uint32_t>(logical::LogicalWord(2, column, row)) & raster::kConnectorFieldHighBit) cableField += 128;
  if (cableField == 0) cableField = FieldUnit().currentField;
  OpticalCableEntry entry;
  {
    CableStoreKept kept;
    if (CableFileRead(cableField) != 2 || CableRecordRead(cable, 2) != 2) return;
    const CableRecord& r = Cables().record;
    entry.field = cableField - 1;
    entry.cable = cable;
    std::memcpy(entry.name, r.name, sizeof entry.name - 1);
    std::memcpy(entry.from, r.end1Device, sizeof entry.from - 1);
    std::memcpy(entry.to, r.end2Device, sizeof entry.to - 1);
    std::memcpy(entry.fibre, r.optical, 8);
    for (int e = 0; e < 2; ++e) std::memcpy(entry.jack[e], r.end[e].value12, sizeof entry.jack[e]);
    if (IsJack(entry.jack[0]) || IsJack(entry.jack[1])) entry.flags |= 2;
  }
  const int32_t first = raster::RasterFirstLink(column, row);
  if (first == 0) return;
  const int32_t second = OtherLink(column, row, first);
  OpticalCoreEntry c;
  c.core = core - 1;
  c.end[0] = WireEnd(page, column, row, first, c.behind[0]);
  c.end[1] = second ? WireEnd(page, column, row, second, c.behind[1]) : Here(page, column, row);
  OpticalLists& l = Optics();
  int32_t index = -1;
  for (size_t i = 0; i < l.cables.size(); ++i)
    if (l.cables[i].field == entry.field && l.cables[i].cable == cable) index = static_cast<int32_t>(i);
  if (index < 0) {
    l.cables.push_back(entry);
    index = static_cast<int32_t>(l.cables.size() - 1);
  }
  c.cableIndex = index;
  l.cores.push_back(c);
}

void CollectOpticalJoint(int32_t page, int32_t column, int32_t row) {
  const int32_t first = raster::RasterFirstLink(column, row);
  if (first == 0) return;
  OpticalJointEntry j;
  j.a = Here(page, column, row);
  uint8_t behind = 0;
  j.b = WireEnd(page, column, row, first, behind);
  Optics().joints.push_back(j);
}

void CollectOpticalTerminal(int32_t page, int32_t column, int32_t row) {
  const int32_t type = logical::LogicalCellTerminalType(column, row);
  const FieldRecordStore& records = FieldRecords();
  if (type < 2 || type - 2 >= kTerminalTypes) return;
  const uint8_t* jack = records.terminalTypes.values12[type - 2];
  if (!IsJack(jack)) return;
  const OpticalLocation here = Here(page, column, row);
  auto linked = [](int32_t c, int32_t r) {
    return logical::LogicalCellInside(c, r) && (static_cast<uint32_t>(logical::LogicalWord(2, c, r)) & 0x10) != 0;
  };
  if (linked(column, row) || linked(column - 1, row)) Message(kMessageTerminalLink, here);
  OpticalTerminalEntry key;
  key.field = here.field;
  key.place = logical::LogicalTerminalR1Number(column, row);
  key.part = logical::LogicalTerminalKind(column, row);
  key.number = logical::LogicalTerminalS1Number(column, row);
  key.level = logical::LogicalTerminalS2Number(column, row);
  std::snprintf(key.name, sizeof key.name, "%i", key.number);
  std::memcpy(key.jack, jack, sizeof key.jack);
  OpticalLists& l = Optics();
  OpticalTerminalEntry* t = nullptr;
  for (OpticalTerminalEntry& e : l.terminals)
    if (e.field == key.field && e.place == key.place && e.part == key.part && e.number == key.number && e.level == key.level)
      t = &e;
  if (!t) {
    l.terminals.push_back(key);
    t = &l.terminals.back();
  }
  int32_t pc = 0, pr = 0;
  const bool doubled = logical::IsLogicalTerminalDouble(column, row) && logical::LogicalCellPartner(column, row, &pc, &pr) && logical::LogicalCellInside(pc, pr);
  if (doubled) {
    if (linked(pc, pr) || linked(pc - 1, pr)) Message(kMessageTerminalLink, here);
    const int32_t a = CountJackWires(page, column, row), b = CountJackWires(page, pc, pr);
    if (a > 1 || b > 1) Message(kMessageWires, here);
    for (int half = 0; half < 2 && t->count < 4; ++half) {
      OpticalTerminalPlace& p = t->places[t->count++];
      p.at = half == 0 ? here : Here(page, pc, pr);
      p.kind = 2 + half;
      p.wires[0] = half == 0 ? a : b;
      p.wires[1] = half == 0 ? b : a;
    }
  } else {
    const int32_t n = CountJackWires(page, column, row);
    if (n > 2) Message(kMessageWires, here);
    if (t->count < 4) {
      OpticalTerminalPlace& p = t->places[t->count++];
      p.at = here;
      p.kind = 1;
      p.wires[0] = n;
    }
  }
  int32_t s = 0, sideA = 0, sideB = 0;
  for (int i = 0; i < t->count; ++i) {
    const OpticalTerminalPlace& p = t->places[i];
    if (p.kind == 1) s += p.wires[0];
    else if (p.kind == 2) sideA += p.wires[0];
    else sideB += p.wires[0];
  }
  if (s <= 2 && sideA <= 1 && sideB <= 1 && !((sideA == 1 || sideB == 1) && s == 1)) return;
  Message(kMessageWires, here);
  ErrorListAddLocationPoint(t->name, 1, here.field + 1, here.page, here.column, here.row);
  for (int i = 0; i < t->count; ++i) {
    const OpticalTerminalPlace& p = t->places[i];
    char line[160];
    std::snprintf(line, sizeof line, "%s: %s", Text(i == 0 ? "    Első  sorkapocshely" : "Következő sorkapocshely").c_str(), t->name);
    ErrorListAddLocationPoint(line, 1, p.at.field + 1, p.at.page, p.at.column, p.at.row);
  }
}

void Advance(int32_t flag, int32_t steps) {
  if (flag) ProgressAdvance(steps);
  else PageProgressAdvance(steps);
}

// ---- the analysis ----------------------------------------------------------------

void CheckCableEndJack(const OpticalLocation& at, const uint8_t* jack, bool fibreEnd, void (*report)(const void*),
                       const void* owner) {
  const OpticalLists& l = Optics();
  for (const OpticalCoreEntry& core : l.cores)
    for (int e = 0; e < 2; ++e) {
      if (!SameLocation(core.end[e], at)) continue;
      const OpticalCableEntry& c = l.cables[static_cast<size_t>(core.cableIndex)];
      if (c.flags & 2) {
        if (SameJackKind(c.jack[e], jack)) continue;
        Message(kMessageJackKind, at);
        report(owner);
        ReportCore(false, core, e);
      } else if (fibreEnd) {
        Message(kMessageNoJackData, at);
        report(owner);
      }
    }
}

void PointReport(const void* p) { ReportPoint(false, *static_cast<const OpticalPointEntry*>(p), kElectricalLocation); }
struct TerminalAt {
  const OpticalTerminalEntry* terminal;
  const OpticalLocation* at;
};
void TerminalReport(const void* p) {
  const TerminalAt* t = static_cast<const TerminalAt*>(p);
  ReportTerminal(false, *t->terminal, *t->at);
}

// A jack where a fibre ends; the other jacks pass the fibre on through their device.
bool FibreEndPoint(const OpticalPointEntry& p) { return IsFibre(p.fibre); }

void TraceFrom(const OpticalPointEntry& start, OpticalLocation at, int depth);

// The core that leaves the location takes the trace on to its other end.
bool FollowCoreFrom(const OpticalPointEntry& start, OpticalLocation& at) {
  OpticalLists& l = Optics();
  for (OpticalCoreEntry& core : l.cores) {
    if (core.flags & kUsed) continue;
    for (int e = 0; e < 2; ++e) {
      if (!SameLocation(core.end[e], at)) continue;
      core.flags |= kUsed;
      const OpticalCableEntry& c = l.cables[static_cast<size_t>(core.cableIndex)];
      if (!SameFibreKind(c.fibre, start.fibre)) {
        Message(kMessageFibreKind, at);
        ReportPoint(false, start, kElectricalLocation);
        ReportCore(false, core, e);
      }
      ReportCore(true, core, 1 - e);
      at = core.end[1 - e];
      return true;
    }
  }
  return false;
}

void CheckTraceEnds(const OpticalPointEntry& a, const OpticalPointEntry& b) {
  if (!SameFibreKind(a.fibre, b.fibre)) {
    Message(kMessageFibreKind, b.at);
    ReportPoint(false, a, kElectricalLocation);
    ReportPoint(false, b, kElectricalLocation);
  }
  if (a.endType == b.endType) {
    Message(a.endType == 2 ? kMessageBothTransmit : kMessageSameEnds, b.at);
    ReportPoint(false, a, kElectricalLocation);
    ReportPoint(false, b, kElectricalLocation);
  }
}

void TraceFrom(const OpticalPointEntry& start, OpticalLocation at, int depth) {
  OpticalLists& l = Optics();
  // A trace never runs longer than the elements there are to pass.
  for (size_t guard = 0; guard <= l.cores.size() + l.points.size() + 4 * l.terminals.size() && depth < 64; ++guard) {
    if (!WorkerKeepRunning()) return;
    if (!FollowCoreFrom(start, at)) return;
    bool ended = false;
    for (OpticalPointEntry& p : l.points) {
      if ((p.flags & kUsed) || !FibreEndPoint(p) || !SameLocation(p.at, at)) continue;
      CheckTraceEnds(start, p);
      p.flags |= kUsed | kTraceEnd;
      ReportPoint(true, p, kElectricalLocation);
      Detail("<---------------------");
      Detail("");
      ended = true;
      break;
    }
    if (ended) return;
    bool passed = false;
    for (OpticalTerminalEntry& t : l.terminals) {
      for (int i = 0; i < t.count && !passed; ++i) {
        OpticalTerminalPlace& p = t.places[i];
        if ((p.flags & 1) || !SameLocation(p.at, at)) continue;
        p.flags |= 1;
        ReportTerminal(true, t, p.at);
        for (int j = 0; j < t.count; ++j) {
          OpticalTerminalPlace& q = t.places[j];
          if (j == i || (q.flags & 2)) continue;
          q.flags |= 2;
          TraceFrom(start, q.at, depth + 1);
        }
        passed = true;
      }
      if (passed) break;
    }
    if (passed) return;
    OpticalPointEntry* through = nullptr;
    for (OpticalPointEntry& p : l.points)
      if (!(p.flags & kUsed) && !FibreEndPoint(p) && SameLocation(p.at, at)) {
        through = &p;
        break;
      }
    if (!through) return;
    through->flags |= kUsed | kPassed;
    const int32_t side = through->flags & (kSideBelow | kSideAbove | kSideLeft | kSideRight);
    const int32_t opposite = side == kSideBelow ? kSideAbove : side == kSideAbove ? kSideBelow
                             : side == kSideLeft ? kSideRight : side == kSideRight ? kSideLeft : 0;
    OpticalPointEntry* partner = nullptr;
    for (OpticalPointEntry& p : l.points) {
      if (&p == through || p.device != through->device || p.at.field != through->at.field || p.at.page != through->at.page ||
          std::strcmp(p.group, through->group) != 0 || !(p.flags & opposite))
        continue;
      const bool vertical = opposite == kSideBelow || opposite == kSideAbove;
      if (vertical ? p.at.column == through->at.column : p.at.row == through->at.row) {
        partner = &p;
        break;
      }
    }
    if (!partner) return;
    partner->flags |= kUsed | kPartnerFound;
    ReportPoint(true, *through, 516);
    ReportPoint(true, *partner, 516);
    at = partner->at;
  }
}

}  // namespace

bool SameLocation(const OpticalLocation& a, const OpticalLocation& b) {
  return a.field == b.field && a.page == b.page && a.column == b.column && a.row == b.row;
}

OpticalLists& Optics() {
  static OpticalLists lists;
  return lists;
}

void ClearOpticalLists() { Optics() = OpticalLists{}; }

int32_t OpticalReportStart(int32_t flag) {
  ClearOpticalLists();
  Advance(flag, 5);
  return WorkerKeepRunning() ? 0 : 1;
}

int32_t CollectPageOptics(int32_t page) {
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      if (!WorkerKeepRunning()) return 1;
      const uint32_t flags = static_cast<uint32_t>(logical::LogicalWord(1, column, row));
      const int32_t code = logical::CellContentPart(static_cast<uint32_t>(logical::LogicalWord(3, column, row)));
      if ((flags & kOccupied) && (flags & kOrigin)) {
        if (code <= 248) CollectDeviceOptics(page, column, row);
        else if (code == logical::kKindCableMark2) CollectOpticalCable(page, column, row);
        else if (code == logical::kKindPageConnector) CollectOpticalJoint(page, column, row);
      } else if ((flags & kWireCell) && !(flags & kOccupied)) {
        CollectOpticalTerminal(page, column, row);
      }
    }
  PageProgressAdvance(5);
  return 0;
}

void ResolveCoreEndsThroughJoints() {
  OpticalLists& l = Optics();
  for (OpticalCoreEntry& core : l.cores)
    for (int e = 0; e < 2; ++e) {
      if (!core.behind[e]) continue;
      for (bool moved = true; moved;) {
        moved = false;
        for (OpticalJointEntry& j : l.joints) {
          if (j.flags & kUsed) continue;
          if (SameLocation(j.a, core.end[e])) core.end[e] = j.b;
          else if (SameLocation(j.b, core.end[e])) core.end[e] = j.a;
          else continue;
          j.flags |= kUsed;
          core.behind[e] = 0;
          moved = true;
          break;
        }
      }
    }
}

void CheckCableEndsJacks() {
  const OpticalLists& l = Optics();
  for (const OpticalPointEntry& p : l.points) CheckCableEndJack(p.at, p.jack, IsFibre(p.fibre), PointReport, &p);
  for (const OpticalTerminalEntry& t : l.terminals)
    for (int i = 0; i < t.count; ++i) {
      const TerminalAt owner{&t, &t.places[i].at};
      CheckCableEndJack(t.places[i].at, t.jack, false, TerminalReport, &owner);
    }
}

void TraceOpticalFibres() {
  g_detailLine = kFirstDetailLine;
  OpticalLists& l = Optics();
  for (size_t i = 0; i < l.points.size(); ++i) {
    if (!WorkerKeepRunning()) return;
    OpticalPointEntry& p = l.points[i];
    if ((p.flags & kUsed) || !FibreEndPoint(p)) continue;
    p.flags |= kUsed;
    Detail("--------------------->");
    ReportPoint(true, p, kElectricalLocation);
    const OpticalPointEntry start = p;
    TraceFrom(start, start.at, 0);
  }
}

int32_t AnalyzeOpticalConnections(int32_t flag) {
  const std::string heading = AnalysisText(2062, "Optikai kapcsolatok elemzése.");
  ProgressInfoText(heading.c_str());
  HibaNaplo(kErrorPlainText, heading.c_str());
  if (LoadOpticalDataBase(nullptr) == 0) {
    ErrorListAddMessage(kMessageNoDatabase, 0, 0, 0);
    return 0;
  }
  ResolveCoreEndsThroughJoints();
  Advance(flag, 2);
  if (!WorkerKeepRunning()) return 1;
  CheckCableEndsJacks();
  Advance(flag, 3);
  if (!WorkerKeepRunning()) return 1;
  TraceOpticalFibres();
  Advance(flag, 5);
  return WorkerKeepRunning() ? 0 : 1;
}

int32_t OpticalReportEnd(int32_t flag) {
  ClearOpticalLists();
  Advance(flag, 5);
  return WorkerKeepRunning() ? 0 : 1;
}
