// The page and field connection analysis of a field (connection analyses layer).
#include "page_connections.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/analysis_state.h"
#include "cable_analysis.h"
#include "cp1250.h"
#include "equipment/wire_ends.h"
#include "equipment/wire_trace.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "page_wire_file.h"
#include "base/analysis_run.h"
#include "plans/error_log.h"
#include "raster/connections/page_connector.h"
#include "raster/wires/raster_point_labels.h"
#include "segbase.h"
#include "stores/cable_end_text.h"
#include "stores/cable_file.h"
#include "stores/designations.h"
#include "stores/field_page_offsets.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// The field data file's element of the number map (level 0).
constexpr int kNumberMapElement = 11;
constexpr uint32_t kOccupied = 1u;

std::string Text(const char* utf8) { return cp1250::FromUtf8(utf8); }

PageConnectionTable& Table() { return CurrentPageConnectionTable(); }
int32_t CurrentField() { return FieldUnit().currentField; }

void Copy(char* to, size_t size, const char* from) {
  std::memset(to, 0, size);
  if (from) std::memcpy(to, from, strnlen(from, size - 1));
}

std::string Label(const PageWireRecord& r) {
  return std::string(r.ConnectionName, strnlen(r.ConnectionName, sizeof r.ConnectionName));
}
bool TargetHere(const PageWireRecord& r) { return r.PartnerField == CurrentField(); }
bool TargetHereOrNone(const PageWireRecord& r) { return r.PartnerField == 0 || TargetHere(r); }
bool At(const PageWireRecord& s, int32_t page, int32_t column, int32_t row) {
  return s.Page == page && s.Column == column && s.Row == row;
}
bool AtTarget(const PageWireRecord& s, const PageWireRecord& r) {
  return At(s, r.PartnerPage, r.PartnerColumn, r.PartnerRow);
}
void TargetTo(PageWireRecord& r, const PageWireRecord& s) {
  r.PartnerField = static_cast<uint8_t>(CurrentField());
  r.PartnerPage = static_cast<int16_t>(s.Page);
  r.PartnerColumn = s.Column;
  r.PartnerRow = s.Row;
}
void Changed(PageWireRecord& r) { r.working = 1; }

// A page of `field` (0: this one) as the designer's page numbering shows it: after the
// field's pages of the earlier plan kinds, as the message's own location line counts.
std::string Reference(int32_t field, int32_t page, int32_t column, int32_t row) {
  char text[40] = {};
  if (page <= 0) return "?" "?/?" "?";
  const int32_t offset =
      field == 0 || field == CurrentField() ? PageList().firstPage : FieldPageNumberOffsetOf(field);
  PageGridRefFormat(page + offset, column, row, text);
  return text;
}
std::string Position(const PageWireRecord& r) { return Reference(0, r.Page, r.Column, r.Row); }
std::string TargetText(const PageWireRecord& r) {
  return Reference(r.PartnerField, r.PartnerPage, r.PartnerColumn, r.PartnerRow);
}

void Message(int32_t id, const PageWireRecord& r) { ErrorListAddMessage(id, r.Page, r.Column, r.Row); }
void LocatedAt(const std::string& line, int32_t page, int32_t column, int32_t row) {
  if (page > 0)
    ErrorListAddLocationPoint(line.c_str(), 1, CurrentField(), page, column, row);
  else
    HibaNaplo(kErrorContinuation, line.c_str());
}
void LocatedAtRecord(const std::string& line, const PageWireRecord& r) { LocatedAt(line, r.Page, r.Column, r.Row); }
void LocatedAtTarget(const std::string& line, const PageWireRecord& r) {
  LocatedAt(line, r.PartnerPage, r.PartnerColumn, r.PartnerRow);
}

std::string Numbers(const char* format, const std::string& text, const std::string& where, int32_t a, int32_t b) {
  char line[256];
  std::snprintf(line, sizeof line, format, text.c_str(), where.c_str(), a, b);
  return line;
}
// "%s %s [%i -> %i]" with a module text, a place and a record's numbers.
std::string NumberLine(int32_t id, const char* fallback, const std::string& where, const PageWireRecord& r) {
  return Numbers("%s %s [%i -> %i]", AnalysisText(id, fallback), where, r.Number, r.PartnerNumber);
}
std::string LabelLine(const PageWireRecord& r) { return AnalysisText(468, "Lapkapcsolat felirat.....:") + " " + Label(r); }

// The record of a number in the table, -1 none (other than `self`).
int32_t RecordOfNumber(int32_t number, int32_t self) {
  const PageConnectionTable& t = Table();
  for (int32_t i = 0; i < t.count; ++i)
    if (i != self && t.records[i].Number == number) return i;
  return -1;
}

// What the other end of the cable core wired to a connector reaches.
void CoreOtherEnd(char* out27, int32_t markColumn, int32_t markRow, int32_t page) {
  std::memset(out27, 0, 27);
  const int32_t core = AnalyzeCables(page, 0, markColumn, markRow, 0);
  if (core < 0) return;
  const CableCore& c = Cables().record.core[core];
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&c);
  std::string text;
  auto device = [&](int end) {
    return "-" + std::string(reinterpret_cast<const char*>(bytes + (end == 0 ? 48 : 65)),
                             strnlen(reinterpret_cast<const char*>(bytes + (end == 0 ? 48 : 65)), 16)) +
           ":" +
           std::string(reinterpret_cast<const char*>(bytes + (end == 0 ? 82 : 91)),
                       strnlen(reinterpret_cast<const char*>(bytes + (end == 0 ? 82 : 91)), 8));
  };
  auto potential = [&](int end) {
    const int index = bytes[end == 0 ? 82 : 91];
    const char* name = FieldRecords().busWires.name[index < kBusWires ? index : 0];
    return std::string(name, strnlen(name, 11));
  };
  auto terminal = [&](int end) {
    char strip[18] = {}, label[10] = {};
    const char* name = reinterpret_cast<const char*>(bytes + (end == 0 ? 48 : 65));
    const int32_t value = end == 0 ? c.end1Kind : c.end2Kind;
    raster::TerminalDesignationText(strip, label, Places().currentPlace, value, static_cast<uint8_t>(name[2]), 0, 0,
                            reinterpret_cast<const char*>(bytes + (end == 0 ? 82 : 91)));
    return "-" + std::string(strip) + ":" + std::string(label);
  };
  const int16_t k1 = c.end1Kind, k2 = c.end2Kind;
  if (k1 == -3 && k2 == -5) text = device(0);
  else if (k2 == -3 && k1 == -5) text = device(1);
  else if (k1 == -4 && k2 == -5) text = potential(0);
  else if (k2 == -4 && k1 == -5) text = potential(1);
  else if (k1 > 0 && k2 == -5) text = terminal(0);
  else if (k2 > 0 && k1 == -5) text = terminal(1);
  Copy(out27, 27, text.c_str());
}

}  // namespace

int32_t ResetPageConnections(int32_t, int32_t) {
  ProgressInfoText(Text("Lapkapcsolat alaphelyzet........").c_str());
  Table().count = 0;
  return 0;
}

int32_t AnalyzePageConnectionsOfPage(int32_t page, int32_t) {
  ProgressInfoText(Text("Lap és mező kapcsolat elemzés........").c_str());
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      if (!WorkerKeepRunning()) return 0;
      const uint32_t flags = static_cast<uint32_t>(logical::LogicalWord(1, column, row));
      if ((flags & kOccupied) && logical::CellContentPart(static_cast<uint32_t>(logical::LogicalWord(3, column, row))) == logical::kKindPageConnector)
        CollectPageConnection(page, 0, column, row);
    }
  PageProgressAdvance(1);
  return 0;
}

void CollectPageConnection(int32_t page, int32_t rowBase, int32_t column, int32_t row) {
  int32_t kind = -1, a = -1, b = -1, placeByte = 0, wireType = 0;
  char nameA[17] = {}, nameB[9] = {};
  for (int32_t direction : {1, 2, -1, -2}) {
    a = b = -1;
    placeByte = 0;
    std::memset(nameA, 0, sizeof nameA);
    std::memset(nameB, 0, sizeof nameB);
    kind = TraceWireFromCell(column, row, direction, &a, &b, nameA, nameB, page, &placeByte, 1);
    if (kind != -1) break;
  }
  if (kind == -1) {
    RestartWireEndSearch();
    kind = NextWireEndConnection(column, row, &a, &b, nameA, nameB, page, &placeByte, &wireType);
    if (kind == -1) return;
  }
  const WireTraceResult trace = CurrentWireTrace();
  char otherEnd[27] = {};
  if (kind == kTraceCableCore && logical::LogicalCellInside(trace.kindColumn, trace.kindRow))
    CoreOtherEnd(otherEnd, trace.kindColumn, trace.kindRow, page);
  char label[64] = {};
  double dx = 0, dy = 0;
  int32_t layer = 0;
  raster::FindNearestTextAtRaster(column, row, label, &dx, &dy, &layer, nullptr, 0, 0, 0);
  label[63] = 0;
  const raster::PageConnectTarget target = raster::PageConnectTargetOf(column, row);
  const uint32_t content = static_cast<uint32_t>(logical::LogicalWord(3, column, row));
  const uint32_t link = static_cast<uint32_t>(logical::LogicalWord(2, column, row));
  int32_t rail = 0;
  const int32_t place = logical::LogicalCellPlaceNumber(trace.stopColumn >= 0 ? trace.stopColumn : column,
                                               trace.stopRow >= 0 ? trace.stopRow : row, nullptr, &rail);
  BuildPageWireRecord(page, column, row, target.field, target.page, target.column, target.row, kind, a, b, nameA,
                      nameB, placeByte, otherEnd, wireType, trace.device, trace.symbol, trace.terminal,
                      trace.targetPlace > 0 ? trace.targetPlace : place, rail, logical::CellContentElement(content), label,
                      static_cast<int32_t>((link >> 17) & 0xFFF));
  (void)rowBase;
}

int32_t BuildPageWireRecord(int32_t page, int32_t column, int32_t row, int32_t targetField, int32_t targetPage,
                            int32_t targetColumn, int32_t targetRow, int32_t kind, int32_t valueA, int32_t valueB,
                            const char* nameA, const char* nameB, int32_t placeByte, const char* otherEnd,
                            int32_t wireType, int32_t device, int32_t symbol, int32_t terminal, int32_t place,
                            int32_t rail, int32_t number, const char* label, int32_t joinedNumber) {
  PageConnectionTable& table = Table();
  if (table.count >= kPageConnectionCapacity) {
    ErrorListAddMessage(705, page, column, row);
    return 1;
  }
  PageWireRecord r;
  std::memset(&r, 0, sizeof r);
  r.Page = static_cast<uint16_t>(page);
  r.Column = static_cast<uint8_t>(column);
  r.Row = static_cast<uint8_t>(row);
  r.PartnerField = static_cast<uint8_t>(targetField);
  r.PartnerPage = static_cast<int16_t>(targetPage);
  r.PartnerColumn = static_cast<uint8_t>(targetColumn);
  r.PartnerRow = static_cast<uint8_t>(targetRow);
  r.State = static_cast<int16_t>(kind);
  r.ValueA = static_cast<int16_t>(valueA);
  r.ValueB = static_cast<int16_t>(valueB);
  r.PlaceByte = static_cast<int16_t>(placeByte);
  const bool deviceKind = kind == kTraceDevicePoint;
  r.DeviceNumber = static_cast<int16_t>(deviceKind ? device : -1);
  r.SymbolIndex = static_cast<int16_t>(deviceKind ? symbol : -1);
  r.TerminalIndex = static_cast<int16_t>(deviceKind ? terminal : -1);
  const PlaceStore& places = Places();
  if (place < 1 || place > places.count || place > static_cast<int32_t>(places.records.size())) {
    place = 1;
    r.PlaceField = static_cast<int16_t>(CurrentField());
  } else {
    r.PlaceField = static_cast<int16_t>(places.records[place - 1].field == 0 ? 1 : places.records[place - 1].field);
  }
  r.PlaceNumber = static_cast<int16_t>(place);
  if (rail < 0 || rail > 62) rail = 0;
  r.RailNumber = static_cast<int16_t>(rail);
  if (place <= static_cast<int32_t>(places.records.size()) && !places.records.empty()) {
    const PlaceRecord& p = places.records[place - 1];
    r.PlaceElement = static_cast<uint16_t>(p.valueA);
    Copy(r.PlaceName, sizeof r.PlaceName + 1, p.name);
    if (rail > 0) Copy(r.RailName, sizeof r.RailName + 1, p.railName[rail - 1]);
  }
  Copy(r.Element.NameA, sizeof r.Element.NameA, nameA);
  std::memcpy(r.Element.NameB, nameB ? nameB : "", nameB ? sizeof r.Element.NameB : 1);
  if (kind == 3) r.FieldPart = static_cast<uint8_t>(nameA ? nameA[2] : 0);
  char textA[17] = {}, textB[17] = {};
  if (kind == kTraceCableCore) {
    const int32_t breakNumber = static_cast<uint8_t>(nameB[0]), core = static_cast<uint8_t>(nameB[1]);
    const std::string cable = Text("Kábel......");
    if (breakNumber > 0) {
      char letters[8] = {};
      NumberToLetterCode(breakNumber, 0, letters, sizeof letters);
      std::snprintf(textA, sizeof textA, "%s: (%s)", cable.c_str(), letters);
    } else {
      std::snprintf(textA, sizeof textA, "%s: (?)", cable.c_str());
    }
    const int32_t field = placeByte >= 1 && placeByte <= 254 ? placeByte : CurrentField();
    std::string b = valueB > 0 ? std::to_string(ProjectFieldNames().indent[field - 1] + valueB - 1) + "/" : "?/";
    b += core > 0 ? std::to_string(core) : "?";
    Copy(textB, sizeof textB, b.c_str());
    Copy(r.Wire.OtherEnd, sizeof r.Wire.OtherEnd, otherEnd);
  } else if (kind == 3) {
    char strip[18] = {}, label10[10] = {};
    raster::TerminalDesignationText(strip, label10, place, valueB, rail, 0, 0, nameB);
    Copy(textA, sizeof textA, strip);
    Copy(textB, sizeof textB, label10);
  } else if (kind == 8) {
    const int index = valueA >= 0 && valueA < kBusWires ? valueA : 0;
    Copy(textA, 12, FieldRecords().busWires.name[index]);
  } else {
    Copy(textA, sizeof textA, nameA);
    Copy(textB, 10, nameB);
  }
  std::memcpy(r.DeviceText, textA, sizeof r.DeviceText);
  std::memcpy(r.Element.TextB, textB, sizeof r.Element.TextB);
  if (kind == 9 && valueA >= 1 && valueA <= 255 && nameA && static_cast<uint8_t>(nameA[0]) != 0) {
    // A page-connection marker on the follower's stop.
    r.Wire.OtherEnd[0] = nameA[0];
    ErrorListAddMessage(770, page, column, row);
  }
  r.Wire.WireType = static_cast<uint8_t>(wireType);
  if (wireType > 0) {
    const WireTypeList& types = FieldRecords().wireTypes;
    for (int32_t i = 0; i < types.count && i < static_cast<int32_t>(sizeof types.entry / sizeof types.entry[0]); ++i)
      if (types.entry[i].number == wireType)
        Copy(r.Wire.WireTypeName, sizeof r.Wire.WireTypeName, types.entry[i].name);
  }
  r.Number = static_cast<uint16_t>(number);
  r.PartnerNumber = static_cast<uint16_t>(joinedNumber);
  Copy(r.ConnectionName, sizeof r.ConnectionName, label);
  table.records[table.count++] = r;
  return 0;
}

int32_t FinishPageConnections(int32_t, int32_t) {
  FieldRecordStore& records = FieldRecords();
  // The map is made anew from the numbers this run gives: only they mark it changed.
  NumberMapReset(records.numberMap);
  records.numberMapChanged = 0;
  NumberPageConnections();
  LinkPageConnections();
  if (!WorkerKeepRunning()) return 0;
  AppendPageConnectionWorkLines();
  WritePageWireFile();
  if (records.numberMapChanged) {
    NumberMapWrite();
  } else {
    // No number given: a stored map would keep numbers no connection holds any more.
    DataBaseDeleteElem(FieldUnit().unit, 0, kNumberMapElement);
  }
  return 0;
}

int32_t WritePageWireStep(int32_t, int32_t) {
  ProgressInfoText(Text("PageWire írása").c_str());
  WritePageWireFile();
  return 0;
}

void PartnerLost(PageWireRecord& r) {
  char line[160];
  std::snprintf(line, sizeof line, AnalysisText(466, "Száma: %i, párja: %i: a pár nem található.").c_str(), r.Number,
                r.PartnerNumber);
  HibaNaplo(kErrorContinuation, line);
  r.PartnerNumber = 0;
  Changed(r);
}

void NumberPageConnections() {
  PageConnectionTable& t = Table();
  NumberMapRecord& map = FieldRecords().numberMap;
  for (int32_t i = 0; i < t.count; ++i) {
    PageWireRecord& r = t.records[i];
    if (r.Number > 4095) {
      Message(703, r);
      r.Number = 0;
      Changed(r);
    }
  }
  for (int32_t i = 0; i < t.count; ++i) {
    PageWireRecord& r = t.records[i];
    if (r.Number == 0) continue;
    // The map keeps number n in bit n - 1, as the free number search hands them out.
    if (NumberBitTest(map, r.Number - 1)) {
      Message(704, r);
      r.Number = 0;
      Changed(r);
      continue;
    }
    NumberBitSet(map, r.Number - 1);
  }
  for (int32_t i = 0; i < t.count; ++i) {
    PageWireRecord& r = t.records[i];
    if (r.Number != 0) continue;
    const int number = FreeNumberAllocate(map);
    if (number == 0 || number > 4095) {
      ErrorListAddMessage(705, -1, -1, -1);
      continue;
    }
    r.Number = static_cast<uint16_t>(number);
    Changed(r);
  }
}

void LinkPageConnections() {
  PageConnectionTable& t = Table();
  PageWireRecord* rec = t.records;
  const int32_t n = t.count;
  // 1: join by position.
  for (int32_t i = 0; i < n; ++i) {
    PageWireRecord& r = rec[i];
    if (!TargetHere(r) || r.PartnerPage <= 0 || r.PartnerNumber != 0) continue;
    for (int32_t j = 0; j < n; ++j)
      if (j != i && rec[j].Number != r.Number && AtTarget(rec[j], r)) {
        r.PartnerNumber = rec[j].Number;
        Changed(r);
        break;
      }
  }
  // 2: a label on three or more connections.
  std::vector<bool> seen(static_cast<size_t>(n), false);
  for (int32_t i = 0; i < n; ++i) {
    if (seen[i] || !TargetHereOrNone(rec[i]) || Label(rec[i]).empty()) continue;
    std::vector<int32_t> group{i};
    for (int32_t j = i + 1; j < n; ++j)
      if (TargetHereOrNone(rec[j]) && Label(rec[j]) == Label(rec[i])) group.push_back(j);
    for (int32_t j : group) seen[j] = true;
    if (group.size() < 3) continue;
    ErrorListAddMessage(720, -1, -1, -1);
    HibaNaplo(kErrorContinuation, LabelLine(rec[i]).c_str());
    for (size_t k = 0; k < group.size(); ++k) {
      PageWireRecord& r = rec[group[k]];
      if (k >= 2) {
        const size_t length = strnlen(r.ConnectionName, sizeof r.ConnectionName);
        r.ConnectionName[length >= 63 ? 62 : length] = '*';
        Changed(r);
      }
      LocatedAtRecord(Position(r) + " " + Label(r), r);
    }
  }
  // 3: join by label.
  for (int32_t i = 0; i < n; ++i) {
    PageWireRecord& r = rec[i];
    if (!TargetHereOrNone(r) || Label(r).empty()) continue;
    int32_t found = -1;
    for (int32_t j = 0; j < n && found < 0; ++j)
      if (j != i && TargetHereOrNone(rec[j]) && Label(rec[j]) == Label(r)) found = j;
    if (found < 0) continue;
    PageWireRecord& s = rec[found];
    auto join = [](PageWireRecord& from, PageWireRecord& to) {
      if (TargetHere(from) && from.PartnerPage > 0 && (from.PartnerNumber != to.Number || !AtTarget(to, from))) {
        if (from.PartnerNumber != to.Number) {
          Message(721, from);
          HibaNaplo(kErrorContinuation, LabelLine(from).c_str());
          LocatedAtTarget(AnalysisText(469, "Célja......:") + " " + TargetText(from), from);
          LocatedAtRecord(AnalysisText(470, "Felirat szerinti párja......:") + " " + Position(to), to);
        }
      }
      if (!(TargetHere(from) && AtTarget(to, from) && from.PartnerNumber == to.Number)) {
        TargetTo(from, to);
        from.PartnerNumber = to.Number;
        Changed(from);
      }
    };
    join(r, s);
    join(s, r);
  }
  // 4: neither target nor field.
  for (int32_t i = 0; i < n; ++i) {
    const PageWireRecord& r = rec[i];
    if (r.PartnerField != 0 || r.PartnerPage != 0) continue;
    Message(713, r);
    if (!Label(r).empty()) HibaNaplo(kErrorContinuation, LabelLine(r).c_str());
  }
  // 5: the joins of the connections with a target in this field.
  for (int32_t i = 0; i < n; ++i) {
    PageWireRecord& r = rec[i];
    if (!TargetHere(r) || r.PartnerPage <= 0) continue;
    const std::string where = TargetText(r);
    if (r.PartnerNumber == 0) {
      Message(710, r);
      LocatedAtTarget(NumberLine(458, "Célja......:", where, r), r);
      continue;
    }
    const int32_t j = RecordOfNumber(r.PartnerNumber, i);
    if (j < 0) {
      Message(715, r);
      PartnerLost(r);
      continue;
    }
    PageWireRecord& s = rec[j];
    if (!AtTarget(s, r)) {
      Message(714, r);
      char line[200];
      std::snprintf(line, sizeof line, AnalysisText(465, "Célja: %s, párja itt áll: %s.").c_str(), where.c_str(),
                    Position(s).c_str());
      LocatedAtTarget(line, r);
      LocatedAtRecord(Position(s), s);
      TargetTo(r, s);
      Changed(r);
    }
    if (s.PartnerNumber != r.Number) {
      Message(708, r);
      LocatedAtTarget(NumberLine(458, "Célja......:", TargetText(r), r), r);
      if (s.PartnerField != 0 && !TargetHere(s)) {
        HibaNaplo(kErrorContinuation, AnalysisText(718, "A pár más mezőbe mutat:").c_str());
        char line[200];
        std::snprintf(line, sizeof line, "%s (%3i:=%s) %s [%i -> %i]", AnalysisText(460, "Párja mutat......:").c_str(),
                      s.PartnerField, CableFieldName(s.PartnerField).c_str(), TargetText(s).c_str(), s.Number,
                      s.PartnerNumber);
        ErrorListAddLocationPoint(line, 1, s.PartnerField, s.PartnerPage, s.PartnerColumn, s.PartnerRow);
      } else {
        LocatedAtTarget(NumberLine(460, "Párja mutat......:", TargetText(s), s), s);
      }
    }
    bool reported = false;
    for (int32_t k = 0; k < n; ++k) {
      const PageWireRecord& x = rec[k];
      if (k == i || k == j || x.PartnerNumber != r.Number || !TargetHereOrNone(x)) continue;
      if (!reported) {
        Message(706, r);
        LocatedAtTarget(NumberLine(458, "Célja......:", TargetText(r), r), r);
        reported = true;
      }
      LocatedAtRecord(NumberLine(459, "Hozzá kapcsolódik......:", Position(x), x), x);
    }
  }
  // 6: a joined pair with two labels.
  for (int32_t i = 0; i < n; ++i) {
    const PageWireRecord& r = rec[i];
    if (!TargetHere(r) || r.PartnerPage <= 0 || r.PartnerNumber == 0) continue;
    const int32_t j = RecordOfNumber(r.PartnerNumber, i);
    if (j < 0 || !AtTarget(rec[j], r) || Label(rec[j]) == Label(r)) continue;
    const PageWireRecord& s = rec[j];
    if (j < i && TargetHere(s) && s.PartnerNumber == r.Number && AtTarget(r, s)) continue;  // reported from s
    ErrorListAddMessage(724, -1, -1, -1);
    for (const PageWireRecord* x : {&r, &s}) {
      char number[24];
      std::snprintf(number, sizeof number, " [%i]", x->Number);
      LocatedAtRecord(AnalysisText(468, "Lapkapcsolat felirat.....:") + " " + Position(*x) + " " + Label(*x) +
                          "; --->" + number,
                      *x);
    }
  }
}
