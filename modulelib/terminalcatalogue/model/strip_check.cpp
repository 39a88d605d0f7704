// The strip check's passes over the current strip: group elements, device rows,
// separators, the rail, the terminal types' use, part ends, end brackets, end plates,
// separators again, the cuts into rail lengths; then the accessory slots. Passes that
// rebuild the list copy what stays, with its accessory row, into work buffers and
// copy them back at their end.
#include "terminalcatalogue/strip_check.h"
#include "strip_rows_access.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "volmarkmain.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "plans/error_log.h"
#include "pointfiles/point_records.h"
#include "segbase.h"
#include "stores/project_state.h"
#include "stores/project_database.h"
#include "strip_content_texts.h"
#include "terminalcatalogue/strip_editor_settings.h"
#include "terminalcatalogue/strip_list_build.h"
#include "terminalcatalogue/strip_settings_save.h"
#include "terminal_catalogue_state.h"

using namespace modulekit;
using namespace modulelib;

namespace terminalcatalogue {

namespace {

using striprows::Copy;
using striprows::Count;
using striprows::Row;
using striprows::Rows;

constexpr int32_t kFindingLimit = 500;
constexpr int32_t kLogTitle = 1351, kLogPlace = 1352, kLogStrip = 1353;
constexpr int32_t kRailLine = 1369, kRailRowsLine = 1370;
constexpr int32_t kTextMost = 1024;
constexpr double kWidthMost = 999.9;

// Rail state bits of the accessory head.
enum : uint8_t { kRailItemSet = 1, kRailListMissing = 2, kRailKindSet = 4, kRailLooked = 8, kRailChecked = 16 };

const char* const kDisplayNames[kStripMakers] = {"Egyéb gyártó"_cp, "Weidmüller"_cp, "WAGO",         "Phoenix Contact",
                                                  "Next",            "????? 5 ????",  "????? 6 ????", "????? 7 ????"};
constexpr int32_t kOtherMakerText = 1617, kDisplayNameSize = 21;
char* OtherMakerName() {
  static char name[kDisplayNameSize] = {};
  return name;
}
constexpr int32_t kProjectUnitsLast = 8;
// A catalogue's database name: 24 characters, not always ended.
constexpr size_t kCatalogueName = sizeof(ManufacturerReference::Name);

StripAccessoryRecord& Accessories() { return *CurrentStrip().accessories; }
const TerminalStateValues& Settings() { return TerminalState().current; }

// The list a pass has loaded: reread only when its unit or element changes.
struct PassList {
  int32_t unit = -1;
  int32_t element = 0;
  bool loaded = false;
};
PassList& Remembered() {
  static PassList list;
  return list;
}

std::string Resource(int32_t id) {
  char text[kTextMost] = {};
  LoadStringA(terminalcatalogue::Globals().resources, static_cast<UINT>(id), text, sizeof text);
  return text;
}

void FindingText(int32_t code, const std::string& text) { HibaNaplo(code, text.c_str()); }


bool IsKind(int32_t index, char kind) { return index >= 0 && index < Count() && Rows().rows[index].kind == kind; }

// The work buffers of a pass that rebuilds the list.
struct WorkLists {
  std::unique_ptr<connectionplace::TerminalStripRowList> rows;
  std::unique_ptr<StripAccessoryRecord> accessories;
};
WorkLists& Work() {
  static WorkLists work;
  return work;
}

// A rebuilt list: the rows that stay and the rows made, then copied back whole. A row is
// made only while the strip, with the rows still to be kept, stays within its limit, so
// the list never grows past what the work buffer holds.
class Rebuild {
 public:
  Rebuild() : rows_(*Work().rows), accessories_(*Work().accessories), source_(Count()) { rows_.count = 0; }
  int32_t count() const { return rows_.count; }
  connectionplace::TerminalStripRow& last() { return rows_.rows[rows_.count - 1]; }
  connectionplace::TerminalStripRowList& list() { return rows_; }
  void Keep(int32_t from) {
    if (rows_.count >= connectionplace::kStripRowListMost) {
      overflowed_ = true;
      return;
    }
    rows_.rows[rows_.count] = Rows().rows[from];
    std::memcpy(accessories_.rows[rows_.count], Accessories().rows[from], sizeof accessories_.rows[0]);
    ++rows_.count;
    next_ = from + 1;
  }
  // The source row `from` is left out of the list.
  void Drop(int32_t from) { next_ = from + 1; }
  // A cleared row behind the others, or null when the strip cannot grow.
  connectionplace::TerminalStripRow* Make() {
    if (StripPartLimitReached(rows_.count + (source_ - next_))) return nullptr;
    connectionplace::TerminalStripRow& row = rows_.rows[rows_.count];
    row = connectionplace::TerminalStripRow{};
    std::memset(accessories_.rows[rows_.count], 0, sizeof accessories_.rows[0]);
    ++rows_.count;
    return &row;
  }
  // The editor's list takes the rebuilt one, unless a row could not be kept.
  void Finish() {
    if (overflowed_) return;
    const int32_t count = rows_.count;
    std::memcpy(Rows().rows, rows_.rows, static_cast<size_t>(count) * sizeof(connectionplace::TerminalStripRow));
    std::memcpy(Accessories().rows, accessories_.rows, static_cast<size_t>(count) * sizeof accessories_.rows[0]);
    Rows().count = count;
  }

 private:
  connectionplace::TerminalStripRowList& rows_;
  StripAccessoryRecord& accessories_;
  int32_t source_;
  int32_t next_ = 0;  // the first source row neither kept nor left out yet
  bool overflowed_ = false;
};

// The terminal before `index` of a list continues into the next row.
bool TerminalBeforeContinues(const connectionplace::TerminalStripRowList& list, int32_t index, int32_t* terminal) {
  return ConnectionContinues(list, index, terminal) != 0;
}


// The end plate or separator of the terminal at `terminal` into a row: the item found in
// the loaded list (true), else the row marked as missing.
bool AccessoryRowFill(connectionplace::TerminalStripRow& row, int32_t terminal, int32_t single, bool height) {
  const int32_t entry = ItemListFind(Rows(), terminal, single, RowCatalogueUnit(Row(terminal)));
  if (entry < 0) return false;
  StripRowFromEntry(row, FunctionItemList()[entry], height);
  row.maker = Row(terminal).maker;
  return true;
}

// -- the passes ---------------------------------------------------------------------

void GroupElementsPass() {
  const int32_t unit = StripTables().currentUnit;
  if (unit <= kNoListsUnit) return;
  for (int32_t r = 0; r < Count(); ++r) {
    connectionplace::TerminalStripRow& row = Rows().rows[r];
    if (row.kind != connectionplace::kRowTerminal || row.type <= 0) continue;
    int16_t group = 0;
    int read = 0;
    if (DataBaseSegmensRead(unit, 2, row.type, 2, &group, sizeof group, &read) == 0 && read == sizeof group &&
        group > 0)
      row.group = group;
  }
}

// The row at `from` of `strip` moved to `to`, its accessory row with it.
void RowMove(StripUnderCheck& strip, int32_t from, int32_t to) {
  connectionplace::TerminalStripRowList& rows = *strip.rows;
  StripAccessoryRecord& accessories = *strip.accessories;
  connectionplace::TerminalStripRow moved = rows.rows[from];
  AccessoryPart slots[kAccessorySlots];
  std::memcpy(slots, accessories.rows[from], sizeof slots);
  const int32_t step = to > from ? 1 : -1;
  for (int32_t r = from; r != to; r += step) {
    rows.rows[r] = rows.rows[r + step];
    std::memcpy(accessories.rows[r], accessories.rows[r + step], sizeof slots);
  }
  rows.rows[to] = moved;
  std::memcpy(accessories.rows[to], slots, sizeof slots);
}

// A device row moved goes behind the strip's last terminal or device row; the moved ones
// gather there from `moved` on and are not looked at again, else two devices behind a
// bridged last terminal would change places for ever.
void DeviceRowsPass() {
  int32_t moved = Count();
  for (int32_t r = 1; r < Count() - 1 && r < moved;) {
    connectionplace::TerminalStripRow& row = Rows().rows[r];
    int32_t terminal = -1;
    if (row.kind != connectionplace::kRowDevice || !ConnectionContinues(Rows(), r, &terminal)) {
      ++r;
      continue;
    }
    row.flags |= connectionplace::kRowMade | connectionplace::kRowError | connectionplace::kRowChanged;
    StripFinding(1102, Row(terminal).designation, row.designation);
    int32_t last = Count() - 1;
    while (last > r && Row(last).kind != connectionplace::kRowTerminal && Row(last).kind != connectionplace::kRowDevice) --last;
    if (last <= r) {
      ++r;  // already the last: it cannot go further
      continue;
    }
    RowMove(CurrentStrip(), r, last);
    moved = std::min(moved - 1, last);
  }
}

// Separators and part ends divide the strip between two terminals: one at either end
// of the strip, one beside another of its kind, or one after a terminal that continues
// into the next row is dropped with its finding. A kept separator takes the status of
// its nearest terminal.
void DividerRowsPass(char kind, int32_t continuedFinding, bool takesStatus) {
  Rebuild work;
  const int32_t count = Count();
  for (int32_t r = 0; r < count; ++r) {
    if (Row(r).kind != kind) {
      work.Keep(r);
      continue;
    }
    if (r == 0 || r == count - 1 || Row(r + 1).kind == kind) {
      StripFinding(1101, r + 1);
      continue;
    }
    int32_t terminal = -1;
    if (TerminalBeforeContinues(work.list(), work.count(), &terminal)) {
      StripFinding(continuedFinding, work.list().rows[terminal].designation);
      continue;
    }
    work.Keep(r);
    if (takesStatus) work.last().status = NearestTerminalStatus(Rows(), r, 2);
  }
  work.Finish();
}

void SeparatorRowsPass() { DividerRowsPass(connectionplace::kRowSeparator, 1104, true); }

void RailPass() {
  StripAccessoryHead& head = Accessories().head;
  if (Count() == 0) {
    std::memset(&head, 0, sizeof head);
    return;
  }
  int32_t ts32 = 0, ts35 = 0, counted = 0;
  // Each terminal type's rail kind; only the makers' catalogues count, but a terminal of
  // any maker or kind may stand on the other rail.
  constexpr uint8_t kNoType = 255;
  std::vector<uint8_t> rails(static_cast<size_t>(Count()), kNoType);
  for (int32_t r = 0; r < Count(); ++r) {
    const connectionplace::TerminalStripRow& row = Row(r);
    if (row.kind != connectionplace::kRowTerminal || row.type <= 0) continue;
    TypeDataRecord type{};
    TypeDataRead(RowCatalogueUnit(row), row.type, &type);
    rails[static_cast<size_t>(r)] = type.rail;
    bool known = false;
    for (int32_t m = 1; m < kStripMakers; ++m)
      if (*ManufacturerFileName(m) && std::strncmp(row.maker.Name, ManufacturerFileName(m), kCatalogueName) == 0)
        known = true;
    if (!known) continue;
    ++counted;
    if (type.rail == 1) ++ts32;
    if (type.rail == 2) ++ts35;
  }
  if (counted == 0) ++ts35;
  int32_t kind = 0;
  if (ts32 > 0 && ts35 > 0) {
    StripFinding(1117, ts32, ts35);
    kind = ts32 <= ts35 ? 2 : 1;
    FindingText(kErrorContinuation, Resource(kRailLine) + " -" + (kind == 1 ? "TS 32" : "TS 35"));
    FindingText(kErrorContinuation, Resource(kRailRowsLine));
    for (int32_t r = 0; r < Count(); ++r) {
      const uint8_t rail = rails[static_cast<size_t>(r)];
      if (rail == kNoType || rail == kind) continue;
      connectionplace::TerminalStripRow& row = Rows().rows[r];
      row.flags |= connectionplace::kRowChanged | connectionplace::kRowError;
      char line[kTextMost];
      std::snprintf(line, sizeof line, "  %s,  %s", row.designation, row.typeText);
      FindingText(kErrorContinuation, line);
    }
  } else if (ts32 > 0) {
    kind = 1;
  } else if (ts35 > 0) {
    kind = 2;
  } else {
    StripFinding(1118);
    std::memset(&head, 0, sizeof head);
    return;
  }
  head.rail = static_cast<uint8_t>(kind);
  head.railState |= kRailKindSet;
  const int32_t maker = StripTables().currentMaker;
  const int32_t unit = StripTables().currentUnit;
  if (!StripListLoad(unit, kRailList, 3, 1119, StripMakerDisplayName(maker))) {
    if (unit > kNoListsUnit && !FunctionItemList()) {
      head.railState |= kRailListMissing;
      return;
    }
  }
  if ((head.railState & kRailItemSet) && !(head.railState & kRailLooked) && head.railItem.item > 0) {
    if (ItemFitsRail(head.railItem.item, kind)) return;
    char name[65] = {};
    if (unit <= kNoListsUnit || DataBaseNameRead(unit, 3, head.railItem.item, name, 64) != 0 || !*name)
      Copy(name, sizeof name, kNoItemText);
    StripFinding(1125, head.railItem.typeName, name);
  }
  const FunctionItemEntry* list = FunctionItemList();
  const int32_t entries = list ? FunctionListLoaded()->count : 0;
  int32_t found = -1;
  const RailChoiceRecord& choice = StripTables().railChoice[maker >= 0 && maker < kStripMakers ? maker : 0];
  const int16_t railElement = kind == 1 ? choice.rail32 : choice.rail35;
  if (railElement > 0) {
    RailAccessoryRecord rail{};
    AccessoryRecordRead(StripTables().makers[maker].stateUnit, railElement, 2, &rail, sizeof rail);
    for (int32_t e = 0; e < entries && found < 0; ++e)
      if (list[e].terminalType == kind && list[e].item.type == rail.rail.type && list[e].item.item == rail.rail.item)
        found = e;
    if (found < 0) StripFinding(1126);
  }
  for (int32_t e = 0; e < entries && found < 0; ++e)
    if (list[e].terminalType == kind) found = e;
  if (found >= 0) {
    const ItemRefGroup& item = list[found].item;
    head.railItem.group = item.group;
    Copy(head.railItem.typeName, sizeof head.railItem.typeName, item.typeName);
    head.railItem.type = item.type;
    head.railItem.item = item.item;
    std::memset(head.railMaker, 0, sizeof head.railMaker);
    if (*ManufacturerFileName(maker))
      std::memcpy(head.railMaker, &StripTables().makers[maker].database, sizeof head.railMaker);
    head.railState |= kRailItemSet;
  } else {
    StripFinding(1120);
    std::memset(&head.railItem, 0, sizeof head.railItem);
    std::memset(head.railMaker, 0, sizeof head.railMaker);
  }
  head.railState |= kRailChecked | kRailLooked;
}

void TypeUsePass() {
  const ApplDllVezMu* host = terminalcatalogue::Globals().host;
  if (host && (host->SystemOptionBits & kOptionRussianPotential)) return;
  const TerminalStateValues& s = Settings();
  for (int32_t r = 0; r < Count(); ++r) {
    connectionplace::TerminalStripRow& row = Rows().rows[r];
    if (row.kind != connectionplace::kRowTerminal || row.type <= 0) continue;
    TypeDataRecord type{};
    TypeDataRead(RowCatalogueUnit(row), row.type, &type);
    const bool breakable = type.functions & 0x02, shortable = type.functions & 0x04;
    const bool bridged = row.bridge1 != 0 || row.bridge2 != 0;
    auto report = [&](int32_t id) {
      row.flags |= connectionplace::kRowChanged | connectionplace::kRowError;
      StripFinding(id, row.designation, row.typeText);
    };
    if (row.function == 3 || row.function == 4) {
      if (!breakable && s.errTypeBonto) report(1134);
      if (row.function == 4) {
        if (!shortable && s.errTypeRovid) report(1137);
        if (!bridged && s.errTypeRovidNo) report(1138);
      }
    } else {
      if (breakable && s.errNormalTypeBonto) report(1135);
      if (shortable && s.errNormalTypeRovid) report(1136);
      if (bridged && s.errNormalRovid) report(1139);
    }
  }
}

void PartEndsPass() { DividerRowsPass(connectionplace::kRowPartEnd, 1103, false); }

bool PartKind(char kind) { return kind == connectionplace::kRowPartEnd || kind == connectionplace::kRowEmptyPart; }

void EndBracketsPass() {
  EndBracketLookup();
  Rebuild work;
  const int32_t count = Count();
  if (count == 0) return;
  const uint8_t railKind = Accessories().head.rail;
  bool stopped = false;
  auto bracket = [&](uint8_t status) {
    if (stopped) return;
    if (!work.Make()) {
      stopped = true;
      return;
    }
    EndBracketRowMake(&work.list(), work.count() - 1, 0, status);
  };
  if (Row(0).kind == connectionplace::kRowEndBracket) {
    Rows().rows[0].status = NearestTerminalStatus(Rows(), 0, 1);
  } else {
    bracket(NearestTerminalStatus(Rows(), 0, 1));
  }
  for (int32_t r = 0; r < count; ++r) {
    connectionplace::TerminalStripRow& row = Rows().rows[r];
    if (PartKind(row.kind) && !stopped) {
      const char before = work.count() > 0 ? work.last().kind : 0;
      if (before == connectionplace::kRowEndBracket) {
        work.last().status = NearestTerminalStatus(Rows(), r, 2);
      } else if (work.count() > 0 && !PartKind(before)) {
        bracket(NearestTerminalStatus(Rows(), r, 2));
      }
      work.Keep(r);
      if (r == 0 || r == count - 1) continue;
      const char next = Row(r + 1).kind;
      if (next == connectionplace::kRowEndBracket) {
        Rows().rows[r + 1].status = NearestTerminalStatus(Rows(), r + 1, 1);
      } else if (!PartKind(next)) {
        const bool thinEmpty = row.kind == connectionplace::kRowEmptyPart && row.width <= 0.05 && Row(r - 1).kind != connectionplace::kRowPartEnd;
        if (!thinEmpty) bracket(NearestTerminalStatus(Rows(), r, 1));
      }
      continue;
    }
    if (row.kind == connectionplace::kRowEndBracket) {
      if (ItemFitsRail(row.item, railKind)) {
        row.status = NearestTerminalStatus(Rows(), r, 2);
      } else {
        if (!(row.flags & connectionplace::kRowCatalogue)) StripFinding(1124, row.typeText, row.articleText);
        work.Keep(r);
        EndBracketRowMake(&work.list(), work.count() - 1, 0, NearestTerminalStatus(Rows(), -1, 1));
        continue;
      }
    }
    work.Keep(r);
  }
  if (work.count() > 0 && work.last().kind == connectionplace::kRowEndBracket) {
    work.last().status = NearestTerminalStatus(Rows(), count, 2);
  } else {
    bracket(NearestTerminalStatus(Rows(), count, 2));
  }
  work.Finish();
}

// The end plate of the terminal `previous` into a row; false when none was found.
bool EndPlateFill(connectionplace::TerminalStripRow& row, int32_t previous) {
  if (!AccessoryRowFill(row, previous, kEndPlateSingle, true)) return false;
  row.flags = connectionplace::kRowMade | connectionplace::kRowCatalogue | connectionplace::kRowChanged;
  row.status = Row(previous).status;
  row.kind = connectionplace::kRowEndPlate;
  return true;
}

// An end plate row standing behind its terminal takes the plate's catalogue item; its
// key, marking, wires and icons stay.
void EndPlateRefresh(connectionplace::TerminalStripRow& row, const connectionplace::TerminalStripRow& plate) {
  row.maker = plate.maker;
  std::memcpy(row.typeText, plate.typeText, sizeof row.typeText);
  std::memcpy(row.articleText, plate.articleText, sizeof row.articleText);
  row.group = plate.group;
  row.type = plate.type;
  row.item = plate.item;
  row.width = plate.width;
  row.height = plate.height;
  row.flags = plate.flags;
  row.status = plate.status;
  row.kind = plate.kind;
}

void EndPlatesPass() {
  const uint8_t* options = CurrentStrip().options;
  Rebuild work;
  const int32_t count = Count();
  if (count > 0) work.Keep(0);
  bool stopped = false;
  for (int32_t r = 1; r < count; ++r) {
    const connectionplace::TerminalStripRow& row = Row(r);
    const connectionplace::TerminalStripRow& previous = Row(r - 1);
    const bool terminalBefore = previous.kind == connectionplace::kRowTerminal;
    if (!terminalBefore && row.kind == connectionplace::kRowEndPlate) {
      work.Drop(r);
      continue;
    }
    const bool wanted = (row.kind == connectionplace::kRowEndBracket && options[kOptionE]) ||
                        (row.kind == connectionplace::kRowDevice && options[kOptionF]) ||
                        (options[kOptionD] && row.kind == connectionplace::kRowTerminal && terminalBefore &&
                         std::strncmp(row.typeText, previous.typeText, sizeof row.typeText) != 0);
    if (terminalBefore && (wanted || row.kind == connectionplace::kRowEndPlate) && !stopped) {
      StripListLoad(RowCatalogueUnit(previous), kEndPlateList, 2, 1111, previous.maker.Name);
      connectionplace::TerminalStripRow plate{};
      bool made = EndPlateFill(plate, r - 1);
      if (!made && Settings().errTypeVegLap) {
        plate = connectionplace::TerminalStripRow{};
        StripRowWithoutItem(plate, 2.0);
        plate.flags = connectionplace::kRowMade | connectionplace::kRowChanged | connectionplace::kRowError;
        plate.status = previous.status;
        plate.kind = connectionplace::kRowEndPlate;
        StripFinding(1112, previous.designation, previous.typeText);
        made = true;
      }
      if (row.kind == connectionplace::kRowEndPlate) {
        work.Keep(r);
        if (made) EndPlateRefresh(work.last(), plate);
        continue;
      }
      if (made) {
        connectionplace::TerminalStripRow* added = work.Make();
        if (added) {
          *added = plate;
        } else {
          stopped = true;
        }
      }
    }
    work.Keep(r);
  }
  work.Finish();
}

bool SharesBridgeMark(int32_t point) {
  const StripConnectionPoints& p = CurrentStrip().points;
  const StripConnectionPoint& self = p.points[point];
  for (int32_t other : {point - 1, point + 1}) {
    if (other < 0 || other >= p.count) continue;
    for (int32_t a = 0; a < 2; ++a)
      for (int32_t b = 0; b < 2; ++b)
        if (self.bridgeMark[a] != 255 && self.bridgeMark[a] == p.points[other].bridgeMark[b] &&
            self.bridgeNumber[a] == p.points[other].bridgeNumber[b])
          return true;
  }
  return false;
}

bool RunStartsAt(const StripConnectionPoint& p) {
  const bool joinsBack = BusbarCodeJoinsBack(p.busbarCode[0]) || BusbarCodeJoinsBack(p.busbarCode[1]);
  const bool busStart = p.busbarCode[0] == 1 || p.busbarCode[0] == 10 || p.busbarCode[1] == 1 || p.busbarCode[1] == 10;
  return (p.connectionKind == 1 && !joinsBack) || (busStart && p.connectionKind != 2 && p.connectionKind != 3);
}

bool RunEndedAt(const StripConnectionPoint& q) {
  auto goesOn = [](uint8_t c) { return c == 1 || c == 3 || c == 4 || c == 10 || c == 30; };
  const bool busEnd = q.busbarCode[0] == 2 || q.busbarCode[0] == 20 || q.busbarCode[1] == 2 || q.busbarCode[1] == 20;
  return (q.connectionKind == 3 && !goesOn(q.busbarCode[0]) && !goesOn(q.busbarCode[1])) ||
         (busEnd && q.connectionKind != 1 && q.connectionKind != 2);
}

// The separator of the terminal at `terminal` into a new or remade row.
bool SeparatorFill(connectionplace::TerminalStripRow& row, int32_t terminal) {
  StripListLoad(RowCatalogueUnit(Row(terminal)), kSeparatorList, 2, 1113, Row(terminal).maker.Name);
  return AccessoryRowFill(row, terminal, kSeparatorSingle, false);
}

void SeparatorsPass() {
  const uint8_t* options = CurrentStrip().options;
  const StripConnectionPoints& points = CurrentStrip().points;
  Rebuild work;
  const int32_t count = Count();
  int32_t lastGroup = 0;
  bool seen = false, stopped = false;
  for (int32_t r = 0; r < count; ++r) {
    const connectionplace::TerminalStripRow& row = Row(r);
    const bool terminalBefore = r > 0 && Row(r - 1).kind == connectionplace::kRowTerminal;
    if (row.kind == connectionplace::kRowSeparator && terminalBefore && row.item <= 0) {
      work.Keep(r);
      connectionplace::TerminalStripRow& remade = work.last();
      const uint8_t flags = remade.flags, status = remade.status;
      if (SeparatorFill(remade, r - 1)) {
        remade.flags = flags | connectionplace::kRowCatalogue | connectionplace::kRowChanged;
        remade.status = Row(r - 1).status;
      } else {
        StripRowWithoutItem(remade, 1.5);
        remade.flags = flags | connectionplace::kRowChanged | connectionplace::kRowError;
        remade.status = status;
        StripFinding(1114, Row(r - 1).designation, Row(r - 1).typeText);
      }
      continue;
    }
    const int32_t point = row.number;
    if (row.kind != connectionplace::kRowTerminal || point < 0 || point >= points.count) {
      work.Keep(r);
      continue;
    }
    const StripConnectionPoint& p = points.points[point];
    bool wanted = false, ruleOneDecided = false;
    if (options[kOptionA] && seen) {
      const bool differs = (p.potentialGroup < 0) != (lastGroup < 0) ||
                           (p.potentialGroup >= 0 && p.potentialGroup != lastGroup);
      if (differs) {
        if (SharesBridgeMark(point)) {
          ruleOneDecided = true;
        } else if (terminalBefore) {
          wanted = ruleOneDecided = true;
        }
      }
    }
    if (options[kOptionB] && !ruleOneDecided && terminalBefore) {
      const connectionplace::TerminalStripRow& before = Row(r - 1);
      const bool bridged = (before.bridge1 == connectionplace::kBridgeToNext && row.bridge1 == connectionplace::kBridgeToPrevious) ||
                           (before.bridge2 == connectionplace::kBridgeToNext && row.bridge2 == connectionplace::kBridgeToPrevious);
      const bool ended = point > 0 && RunEndedAt(points.points[point - 1]);
      if (!bridged && (RunStartsAt(p) || ended)) wanted = true;
    }
    seen = true;
    lastGroup = p.potentialGroup;
    if (wanted && !stopped) {
      connectionplace::TerminalStripRow separator{};
      bool made = SeparatorFill(separator, r - 1);
      if (made) {
        separator.flags = connectionplace::kRowMade | connectionplace::kRowCatalogue | connectionplace::kRowChanged;
      } else if (Settings().errTypeValasz) {
        separator = connectionplace::TerminalStripRow{};
        StripRowWithoutItem(separator, 1.5);
        separator.flags = connectionplace::kRowMade | connectionplace::kRowChanged | connectionplace::kRowError;
        StripFinding(1114, Row(r - 1).designation, Row(r - 1).typeText);
        made = true;
      }
      if (made) {
        separator.status = Row(r - 1).status;
        separator.kind = connectionplace::kRowSeparator;
        connectionplace::TerminalStripRow* added = work.Make();
        if (added) {
          *added = separator;
        } else {
          stopped = true;
        }
      }
    }
    work.Keep(r);
  }
  work.Finish();
}

// Removes the part ends an earlier check made, with their automatic end brackets and
// the automatic end plate in front of the first.
void MadePartEndsRemove() {
  auto made = [](int32_t index, char kind) { return IsKind(index, kind) && (Row(index).flags & connectionplace::kRowMade); };
  for (int32_t r = 0; r < Count();) {
    if (!made(r, connectionplace::kRowPartEnd)) {
      ++r;
      continue;
    }
    int32_t first = r, last = r;
    if (made(last + 1, connectionplace::kRowEndBracket)) ++last;
    if (made(first - 1, connectionplace::kRowEndBracket)) {
      --first;
      if (made(first - 1, connectionplace::kRowEndPlate)) --first;
    }
    for (int32_t i = last; i >= first; --i) StripRowRemove(CurrentStrip(), i);
    r = first;
  }
}

void LengthPass() {
  MadePartEndsRemove();
  const double railLength = Settings().terminalLong;
  const double bracketWidth = StripEndBracket().found ? StripEndBracket().entry.width : 8.0;
  double sum = 0.0;
  int32_t breakPoint = 0;
  for (int32_t r = 0; r < Count(); ++r) {
    const connectionplace::TerminalStripRow row = Row(r);
    if (row.kind == connectionplace::kRowPartEnd) {
      sum = 0.0;
      breakPoint = 0;
      continue;
    }
    if (r > 0 && (row.kind == connectionplace::kRowDevice || (row.kind == connectionplace::kRowTerminal && !RowContinuesNext(Row(r - 1)))))
      breakPoint = r;
    double plateWidth = 2.0;
    int32_t plate = -1;
    if (row.kind == connectionplace::kRowTerminal) {
      const int32_t unit = RowCatalogueUnit(row);
      if (StripListLoad(unit, kEndPlateList, 2, 1111, row.maker.Name)) plate = ItemListFind(Rows(), r, kEndPlateSingle, unit);
      if (plate >= 0) plateWidth = FunctionItemList()[plate].width;
    }
    if (r > 0 && Row(r - 1).kind == connectionplace::kRowEndPlate) plateWidth = 0.0;
    if (row.width > 0.0 && row.width < kWidthMost) sum += row.width;
    const double needed = sum + plateWidth + (row.kind == connectionplace::kRowEndBracket ? 0.0 : bracketWidth);
    if (needed <= railLength || sum <= 0.0 || breakPoint <= 0) continue;
    if (StripPartLimitReached(Count() + 3)) return;
    int32_t at = breakPoint;
    if (plate >= 0) {
      const FunctionItemEntry entry = FunctionItemList()[plate];
      connectionplace::TerminalStripRow& before = Rows().rows[at - 1];
      if (before.kind == connectionplace::kRowSeparator && (before.flags & connectionplace::kRowMade)) {
        StripRowFromEntry(before, entry, true);
        before.kind = connectionplace::kRowEndPlate;
        before.flags = connectionplace::kRowMade | connectionplace::kRowCatalogue | connectionplace::kRowChanged;
        before.status = NearestTerminalStatus(Rows(), at - 1, 2);
      } else if (CurrentStrip().options[kOptionE] && StripRowInsert(CurrentStrip(), at)) {
        connectionplace::TerminalStripRow& added = Rows().rows[at];
        StripRowFromEntry(added, entry, true);
        added.maker = Row(at - 1).maker;
        added.kind = connectionplace::kRowEndPlate;
        added.flags = connectionplace::kRowMade | connectionplace::kRowCatalogue | connectionplace::kRowChanged;
        added.status = NearestTerminalStatus(Rows(), at, 2);
        ++at;
      }
    }
    const uint8_t before = NearestTerminalStatus(Rows(), at, 2);
    const uint8_t after = NearestTerminalStatus(Rows(), at - 1, 1);
    if (!StripRowInsert(CurrentStrip(), at)) return;
    EndBracketRowMake(&Rows(), at, 0, before);
    if (!StripRowInsert(CurrentStrip(), at + 1)) return;
    Rows().rows[at + 1].kind = connectionplace::kRowPartEnd;
    Rows().rows[at + 1].flags = connectionplace::kRowMade | connectionplace::kRowChanged;
    if (!StripRowInsert(CurrentStrip(), at + 2)) return;
    EndBracketRowMake(&Rows(), at + 2, 0, after);
    // The walk goes on behind the row that was the break point.
    r = at + 3;
    sum = 0.0;
    breakPoint = 0;
  }
}

}  // namespace

void StripRowFromEntry(connectionplace::TerminalStripRow& row, const FunctionItemEntry& entry, bool height) {
  Copy(row.typeText, sizeof row.typeText, entry.item.typeName);
  Copy(row.articleText, sizeof row.articleText, entry.item.itemName);
  row.group = entry.item.group;
  row.type = entry.item.type;
  row.item = entry.item.item;
  row.width = entry.width;
  if (height) row.height = entry.height;
}

void StripRowWithoutItem(connectionplace::TerminalStripRow& row, double width) {
  Copy(row.typeText, sizeof row.typeText, kNoItemText);
  row.width = width;
  row.height = 40.0;
}

StripEditorTables& StripTables() {
  static StripEditorTables tables;
  return tables;
}

StripUnderCheck& CurrentStrip() {
  static StripUnderCheck strip;
  return strip;
}

EndBracketRecord& StripEndBracket() {
  static EndBracketRecord record;
  return record;
}

const char* StripMakerDisplayName(int32_t maker) {
  if (maker == 0 && OtherMakerName()[0]) return OtherMakerName();
  return maker >= 0 && maker < kStripMakers ? kDisplayNames[maker] : "";
}

void StripOtherMakerNameLoad() {
  char text[kDisplayNameSize] = {};
  ElSysString(kOtherMakerText, text, sizeof text);
  std::memcpy(OtherMakerName(), text, sizeof text);
}

int32_t CatalogueTableIndex(const connectionplace::TerminalStripRow& row) {
  if (!row.maker.Name[0]) return kNoCatalogueEntry;
  for (int32_t i = 0; i < kStripCatalogues; ++i)
    if (std::strncmp(StripTables().catalogues[i].database.Name, row.maker.Name, kCatalogueName) == 0) return i;
  return kNoCatalogueEntry;
}

namespace {

const StripMakerEntry& CurrentMakerEntry() {
  const int32_t maker = StripTables().currentMaker;
  return StripTables().makers[maker >= 0 && maker < kStripMakers ? maker : 0];
}

}  // namespace

int32_t RowCatalogueUnit(const connectionplace::TerminalStripRow& row) {
  const int32_t index = CatalogueTableIndex(row);
  if (index < kStripCatalogues && StripTables().catalogues[index].catalogueUnit > kProjectUnitsLast)
    return StripTables().catalogues[index].catalogueUnit;
  return std::max(CurrentMakerEntry().catalogueUnit, kNoListsUnit);
}

int32_t RowStateUnit(const connectionplace::TerminalStripRow& row) {
  const int32_t index = CatalogueTableIndex(row);
  if (index < kStripCatalogues && StripTables().catalogues[index].stateUnit > 0)
    return StripTables().catalogues[index].stateUnit;
  return CurrentMakerEntry().stateUnit;
}

void StripFinding(int32_t id, ...) {
  const std::string format = Resource(id);
  char text[kTextMost] = {};
  va_list arguments;
  va_start(arguments, id);
  std::vsnprintf(text, sizeof text, format.c_str(), arguments);
  va_end(arguments);
  FindingText(id, text);
}

bool StripRowInsert(StripUnderCheck& strip, int32_t at) {
  connectionplace::TerminalStripRowList& rows = *strip.rows;
  const int32_t count = StripRowCount(rows);
  if (count >= connectionplace::kStripRowListMost || at < 0 || at > count) return false;
  rows.rows[count] = connectionplace::TerminalStripRow{};
  std::memset(strip.accessories->rows[count], 0, sizeof strip.accessories->rows[0]);
  rows.count = count + 1;
  if (at < count) RowMove(strip, count, at);
  return true;
}

void StripRowRemove(StripUnderCheck& strip, int32_t at) {
  connectionplace::TerminalStripRowList& rows = *strip.rows;
  const int32_t count = StripRowCount(rows);
  if (at < 0 || at >= count) return;
  RowMove(strip, at, count - 1);
  rows.rows[count - 1] = connectionplace::TerminalStripRow{};
  std::memset(strip.accessories->rows[count - 1], 0, sizeof strip.accessories->rows[0]);
  rows.count = count - 1;
}

int32_t StripPartLimitReached(int32_t count) {
  if (count + 1 < connectionplace::kStripRowLimit) return 0;
  StripFinding(kFindingLimit);
  return 1;
}

int32_t ConnectionContinues(const connectionplace::TerminalStripRowList& rows, int32_t row, int32_t* terminal) {
  *terminal = -1;
  for (int32_t r = std::min(row, rows.count) - 1; r >= 0; --r) {
    if (rows.rows[r].kind == connectionplace::kRowDevice) return 0;
    if (rows.rows[r].kind != connectionplace::kRowTerminal) continue;
    *terminal = r;
    return RowContinuesNext(rows.rows[r]) ? 1 : 0;
  }
  return 0;
}

int32_t ItemFitsRail(int32_t item, int32_t railKind) {
  const int32_t unit = StripTables().currentUnit;
  if (item <= 0 || unit <= kNoListsUnit || (railKind != 1 && railKind != 2)) return 0;
  NominalDataRecord nominal{};
  if (NominalDataRead(unit, item, reinterpret_cast<uint8_t*>(&nominal)) != 0) return 0;
  std::vector<AssignedTerminalEntry> assigned(kAssignedTerminalsSize / kAssignedTerminalSize);
  const int32_t count = std::clamp(nominal.assignedCount, 0, static_cast<int32_t>(assigned.size()));
  if (AssignedTerminalsRead(unit, item, count, assigned.data()) != 0) return 0;
  const uint8_t bit = railKind == 1 ? 0x01 : 0x02;
  for (int32_t i = 0; i < count; ++i)
    if (assigned[static_cast<size_t>(i)].rails & bit) return 1;
  return 0;
}

bool StripListLoad(int32_t unit, int32_t element, int32_t kind, int32_t missing, const char* name) {
  PassList& list = Remembered();
  if (list.unit == unit && list.element == element) return list.loaded;
  list.unit = unit;
  list.element = element;
  list.loaded = false;
  FunctionListRelease();
  if (unit <= kNoListsUnit) return false;
  if (FunctionListRead(unit, element) != kind) {
    FunctionListRelease();
    if (missing != 0)
      FindingText(missing, Resource(missing) + static_cast<const char*>(" -Adatbázis:"_cp) +
                               std::string(name, strnlen(name, kCatalogueName)));
    return false;
  }
  list.loaded = true;
  return true;
}

void StripListForget() {
  Remembered() = PassList{};
  FunctionListRelease();
}

int32_t ItemListFind(const connectionplace::TerminalStripRowList& rows, int32_t rowIndex, int32_t single, int32_t unit) {
  const FunctionItemEntry* list = FunctionItemList();
  if (!list || rowIndex < 0 || rowIndex >= StripRowCount(rows)) return -1;
  const int32_t entries = FunctionListLoaded()->count;
  const connectionplace::TerminalStripRow& row = rows.rows[rowIndex];
  if (row.item > 0) {
    TerminalAccessoryRecord assigned{};
    AccessoryRecordRead(RowStateUnit(row), row.item, 3, &assigned, sizeof assigned);
    const AccessoryRef& ref = assigned.singles[single];
    if (AccessoryRefSet(ref)) {
      for (int32_t e = 0; e < entries; ++e)
        if (list[e].terminalType == row.type && list[e].item.type == ref.type && list[e].item.item == ref.item)
          return e;
      StripFinding(1128 + single, row.designation, row.typeText, row.articleText);
    }
  }
  TerminalDataRecord data{};
  TerminalDataRead(unit, row.item, reinterpret_cast<uint8_t*>(&data));
  int32_t first = -1;
  for (int32_t e = 0; e < entries; ++e) {
    if (list[e].terminalType != row.type) continue;
    if (first < 0) first = e;
    if (std::strncmp(list[e].colour, data.colour, sizeof data.colour) == 0 &&
        std::strncmp(list[e].material, data.material, sizeof data.material) == 0)
      return e;
  }
  return first;
}

void EndBracketLookup() {
  EndBracketRecord& record = StripEndBracket();
  record = EndBracketRecord{};
  const int32_t maker = StripTables().currentMaker;
  if (!StripListLoad(StripTables().currentUnit, kEndBracketList, 3, 1121, StripMakerDisplayName(maker))) return;
  const FunctionItemEntry* list = FunctionItemList();
  const int32_t entries = FunctionListLoaded()->count;
  const int32_t kind = Accessories().head.rail;
  int32_t found = -1;
  const RailChoiceRecord& choice = StripTables().railChoice[maker >= 0 && maker < kStripMakers ? maker : 0];
  const int16_t railElement = kind == 1 ? choice.rail32 : kind == 2 ? choice.rail35 : 0;
  if (railElement > 0) {
    RailAccessoryRecord rail{};
    AccessoryRecordRead(StripTables().makers[maker].stateUnit, railElement, 2, &rail, sizeof rail);
    for (int32_t e = 0; e < entries && found < 0; ++e)
      if (list[e].terminalType == kind && list[e].item.type == rail.accessory.type &&
          list[e].item.item == rail.accessory.item)
        found = e;
    if (found < 0) StripFinding(1127);
  }
  for (int32_t e = 0; e < entries && found < 0; ++e)
    if (list[e].terminalType == kind) found = e;
  if (found < 0) return;
  record.entry = list[found];
  record.found = 1;
}

void EndBracketRowMake(connectionplace::TerminalStripRowList* list, int32_t index, int32_t append, uint8_t status) {
  if (append) {
    if (list->count < 0 || StripPartLimitReached(list->count)) return;
    index = list->count;
    list->rows[index] = connectionplace::TerminalStripRow{};
    if (list == CurrentStrip().rows) {
      std::memset(Accessories().rows[index], 0, sizeof Accessories().rows[0]);
    } else {
      std::memset(Work().accessories->rows[index], 0, sizeof Accessories().rows[0]);
    }
  }
  connectionplace::TerminalStripRow& row = list->rows[index];
  const EndBracketRecord& record = StripEndBracket();
  if (record.found) {
    row.maker = CurrentMakerEntry().database;
    StripRowFromEntry(row, record.entry, true);
    row.flags = connectionplace::kRowCatalogue;
    row.status = status;
  } else {
    std::memset(&row.maker, 0, sizeof row.maker);
    StripRowWithoutItem(row, 8.0);
    row.group = row.type = row.item = 0;
    std::memset(row.articleText, 0, sizeof row.articleText);
    row.flags = connectionplace::kRowError;
    row.status = status;
    StripFinding(1122);
  }
  row.flags |= connectionplace::kRowMade | connectionplace::kRowChanged;
  row.kind = connectionplace::kRowEndBracket;
  if (append) ++list->count;
}

void StripLengthUpdate() {
  double sum = 0.0;
  for (int32_t r = 0; r < Count(); ++r) {
    const connectionplace::TerminalStripRow& row = Row(r);
    if (row.width >= 0.0 && row.width < kWidthMost) sum += row.width;
    if (row.kind == connectionplace::kRowPartEnd) sum += 10.0;
  }
  Accessories().head.length = sum / 10.0;
}

void TerminalStripCheck(HWND owner, int32_t strip, int32_t rebuild) {
  StripUnderCheck& current = CurrentStrip();
  if (!current.rows || !current.accessories) return;
  StripOptionsLoad(strip);
  const TerminalStateValues& s = Settings();
  HINSTANCE resources = terminalcatalogue::Globals().resources;
  ErrorListSetSummary(s.errSzumma, resources);
  // The log's message and write switches are the check's for its run only.
  struct LogSwitches {
    ProjectSettingsRecord& settings;
    const int32_t sign = settings.moduleSwitches[2], write = settings.moduleSwitches[3];
    ~LogSwitches() {
      settings.moduleSwitches[2] = sign;
      settings.moduleSwitches[3] = write;
    }
  } switches{CurrentProjectSettings()};
  switches.settings.moduleSwitches[2] = s.errSign;
  switches.settings.moduleSwitches[3] = s.errMapWrite;
  const int32_t before = RunErrorCounter();
  if (WriteErrorLogHeader(owner, current.field, current.logBaseName, Resource(kLogTitle).c_str()) != 0) return;
  ErrorLogHeaderLine((Resource(kLogPlace) + "=" + current.fieldName + "+" + current.placeName + "  -" +
                      current.placeText).c_str());
  char stripLine[kTextMost];
  std::snprintf(stripLine, sizeof stripLine, "%s-%s -(%i.)", Resource(kLogStrip).c_str(), current.stripName,
                strip + 1);
  ErrorLogHeaderLine(stripLine);
  ErrorLogHeaderLine("");
  ErrorLogWriteStartTime();

  WorkLists& work = Work();
  work.rows.reset(new (std::nothrow) connectionplace::TerminalStripRowList);
  work.accessories.reset(new (std::nothrow) StripAccessoryRecord);
  if (!work.rows || !work.accessories) {
    work = WorkLists{};
    ErrorLogClose();
    return;
  }
  if (rebuild) {
    std::memset(current.accessories, 0, sizeof *current.accessories);
    Copy(current.accessories->head.version, sizeof current.accessories->head.version, kStripAccessoryVersion);
    // A rail without connection points is rebuilt from its devices alone.
    static const std::unique_ptr<ConnectionPointTable> kNoTerminals(new (std::nothrow) ConnectionPointTable());
    const ConnectionPointTable* terminals = StripContent().points ? StripContent().points : kNoTerminals.get();
    if (terminals) BuildTerminalStripList(owner, strip, current.rows, *terminals, 1);
  }
  StripTables().currentMaker = StripMajorityMakerGet(Rows());
  StripTables().currentUnit = CurrentMakerEntry().catalogueUnit;

  using Pass = void (*)();
  const Pass passes[] = {GroupElementsPass,  DeviceRowsPass,       SeparatorRowsPass, RailPass,
                         TypeUsePass,        PartEndsPass,         EndBracketsPass,   EndPlatesPass,
                         SeparatorsPass,     LengthPass,           StripBridgesPlace, StripLamellasPlace,
                         StripBusbarsPlace,  StripFittedSeparatorsPlace};
  for (Pass pass : passes) {
    StripListForget();
    pass();
  }
  StripListForget();
  work = WorkLists{};
  TerminalStripRowsLayout(current.rows);
  StripLengthUpdate();
  const int32_t found = ErrorLogClose();
  RunErrorCounter counter;
  counter = before + found;
  StripTables().currentUnit = -1;
}

}  // namespace terminalcatalogue
