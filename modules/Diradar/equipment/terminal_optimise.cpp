// The terminal optimisation phase and the passes between strips.
#include "terminal_optimise.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/analysis_state.h"
#include "circuitshell/junction_list.h"
#include "cp1250.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "plans/error_log.h"
#include "pointfiles/field_settings.h"
#include "pointfiles/point_files.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/unit_compress.h"
#include "terminal_order.h"
#include "terminal_tables.h"
#include "win32.h"
#include "work_files.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// A location line names a cell of a circuit page.
constexpr int32_t kGridLocation = 1;

constexpr int32_t kMessageCarriedName = 490;
constexpr int32_t kMessagePotentialConflict = 672;
// The two threes belong to different fields: kSlotTerminal is compared with head[0] of a slot,
// kCarried with wireColour of a record.
constexpr uint8_t kSlotTerminal = 3, kCarried = 3;
// Bounds one propagation: once this many visits are noted, FindCrossStripTarget finds no further
// target.
constexpr size_t kVisitsMaximum = 256;
constexpr int kCompressBytes = 0x200000;
constexpr int kCompressUnit = 11;
constexpr int kSegbaseOpenQuiet = 10;

// A strip: its place (1-based record index) and rail.
using Strip = std::pair<int32_t, int32_t>;

// Places count from 1 and the records from 0, so place 1 is records[0]. Any place outside the
// store gives null, which callers test before they read a rail.
const PlaceRecord* PlaceOf(int32_t place) {
  const PlaceStore& places = Places();
  if (place < 1 || place > places.count || place > static_cast<int32_t>(places.records.size())) return nullptr;
  return &places.records[place - 1];
}

// The rails of a place the phase visits: those whose name does not start with '.' when
// the place names its rails one by one, else all.
template <class Visit>
void ForEachStrip(bool numbered, Visit visit) {
  const PlaceStore& places = Places();
  for (int32_t p = 1; p <= places.count && WorkerKeepRunning(); ++p) {
    const PlaceRecord& record = places.records[p - 1];
    // A place with order 0 or less is passed over without a progress step. With `numbered` set,
    // places whose order is above kPlaceMaximum are left out as well.
    if (record.order <= 0 || (numbered && record.order > kPlaceMaximum)) continue;
    for (int32_t rail = 1; rail <= kPlaceRails && WorkerKeepRunning(); ++rail)
      if (record.kind < 2 || record.railName[rail - 1][0] != '.') visit(p, rail);
    PageProgressAdvance(1);
  }
}

// The length is capped at 17, so a stored name that fills its field without a closing zero is
// still read within bounds. An unknown place or rail gives an empty name.
std::string StripName(int32_t place, int32_t rail) {
  const PlaceRecord* record = PlaceOf(place);
  if (!record || rail < 1 || rail > kPlaceRails) return "";
  return std::string(record->stripName[rail - 1], strnlen(record->stripName[rail - 1], 17));
}

// Without the place mark, as the collection's status shows the place; the location lines
// put their own '+' in front.
std::string PlaceDesignation(int32_t place) {
  char sign[64] = {};
  PlaceSignText(0, place, 0, sign);
  return sign;
}

void StripStatus(int32_t place, int32_t rail, int32_t count) {
  if (!WorkerShowTexts()) return;
  char text[200];
  // Only the format is converted to code page 1250; the names are put in as they are stored.
  std::snprintf(text, sizeof text, cp1250::FromUtf8("Hely=%s, Léc=%s, Sorkapocs=%i").c_str(),
                PlaceDesignation(place).c_str(), StripName(place, rail).c_str(), count);
  ProgressStatusText(text);
}

// Sets the shared strip state for the strip about to be ordered. The rail must lie in
// 1..kPlaceRails, as it indexes railValue directly; a place that is not found gives an offset of
// 0.
void StripBegin(int32_t place, int32_t rail) {
  TerminalStripState& s = TerminalStrip();
  s.place = place;
  s.rail = rail;
  const PlaceRecord* record = PlaceOf(place);
  s.numberOffset = record ? record->railValue[rail - 1] : 0;
}

// A work unit of the field copied into its ".Tmp" beside it, which then takes the
// unit's place whole; a failed copy leaves the unit as it was.
void CompactFieldUnit(int unit, const char* base) {
  char inf[kFieldPathSize] = {}, tmp[kFieldPathSize] = {};
  FieldFilePathMake(base, ".Inf", inf);
  FieldFilePathMake(base, ".Tmp", tmp);
  // The 2 MiB buffer is asked for without exceptions: if there is no memory, the unit is closed
  // uncompacted and the phase goes on.
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[kCompressBytes]);
  if (!buffer) {
    DataBaseUnitCloseQuiet(unit);
    return;
  }
  HWND dialog = Worker().progressDialog;
  // Stays null without a dialog or when texts are not shown, and the compression then gets no
  // status item.
  HWND progress = dialog && WorkerShowTexts() ? GetDlgItem(dialog, kProgressStatusItem) : nullptr;
  // The compression closes the unit and its copy.
  UnitCompressBeside(unit, kCompressUnit, inf, tmp, buffer.get(), kCompressBytes, progress);
}

// True when some place still carries this element number in valueA; it decides what
// ConnectionWireUnitClean may delete.
bool ElementPresent(int32_t element) {
  for (const PlaceRecord& record : Places().records)
    if (record.valueA == element) return true;
  return false;
}

// Levels 2 and 3 of the connection wire file cleaned of what no place owns any more.
void ConnectionWireUnitClean() {
  int size = 0;
  // Two ways for a level: if it reports fewer than 255 elements it is set up anew for 255,
  // otherwise its elements are deleted one by one. On level 2 that loop takes all of them, while
  // on level 3 it spares those a place still carries.
  if (GetHiearcElems(kConnectionWiresUnit, 2, &size) == 0 && size < 255)
    SetDataNewHiearc(kConnectionWiresUnit, 2, 255);
  else
    for (int32_t element = 1; element <= 255; ++element) DataBaseDeleteElem(kConnectionWiresUnit, 2, element);
  if (GetHiearcElems(kConnectionWiresUnit, 3, &size) == 0 && size < 255)
    SetDataNewHiearc(kConnectionWiresUnit, 3, 255);
  else
    for (int32_t element = 1; element <= 255; ++element)
      if (!ElementPresent(element)) DataBaseDeleteElem(kConnectionWiresUnit, 3, element);
  // Level 1 has no set-up branch; it is cleaned directly by the same test on valueA.
  for (int32_t element = 1; element <= 255; ++element)
    if (!ElementPresent(element)) DataBaseDeleteElem(kConnectionWiresUnit, 1, element);
}

// The tables of the passes between strips, each read once and written back when changed.
// The reader and the writer work on the module's table: a strip's table is exchanged with
// it for the call, never copied, and the tables of one round are kept for the next.
struct StripTables {
  struct Entry {
    std::unique_ptr<TerminalTable> table;
    bool changed = false;
  };
  // Holds the tables in use, keyed by place and rail. A table sits behind its own pointer, so
  // loading further strips does not move those already handed out.
  std::map<Strip, Entry> tables;
  // Tables emptied of their strip by WriteBack, waiting to be filled again by Get.
  std::vector<std::unique_ptr<TerminalTable>> spare;

  // Gives the strip's table, reading it on first use, or null for a strip that cannot exist. The
  // pointer holds until WriteBack, after which the same memory may be filled with another strip.
  TerminalTable* Get(Strip strip) {
    auto found = tables.find(strip);
    if (found != tables.end()) return found->second.table.get();
    if (!PlaceOf(strip.first) || strip.second < 1 || strip.second > kPlaceRails) return nullptr;
    Entry entry;
    if (!spare.empty()) {
      entry.table = std::move(spare.back());
      spare.pop_back();
    } else {
      entry.table = std::make_unique<TerminalTable>();
    }
    // The first exchange puts this entry's table in the module's place, the read fills it there,
    // and the second brings it back and restores the module's own table. Both are needed: without
    // the second, the entry would be left holding the module's table.
    ConnectionPointsExchange(entry.table);
    ReadFieldConnectionPoints(kConnectionPointsUnit, strip.first, strip.second);
    ConnectionPointsExchange(entry.table);
    return tables.emplace(strip, std::move(entry)).first->second.table.get();
  }
  // Call only for a strip that Get has returned; for another one this would create an entry
  // without a table, which WriteBack passes over.
  void Changed(Strip strip) { tables[strip].changed = true; }
  void WriteBack() {
    // Writes the changed strips and ends the round. Pointers taken from Get must not be used after
    // it.
    for (auto& [strip, entry] : tables) {
      if (!entry.table) continue;
      if (entry.changed) {
        ConnectionPointsExchange(entry.table);
        WriteFieldConnectionPoints(strip.first, strip.second, 0);
        ConnectionPointsExchange(entry.table);
      }
      spare.push_back(std::move(entry.table));
    }
    tables.clear();
  }
  // Also frees the spare tables, which WriteBack alone keeps for the next round.
  void Release() {
    WriteBack();
    spare.clear();
  }
};

StripTables& Tables() {
  static StripTables tables;
  return tables;
}

struct Visit {
  Strip strip;
  int32_t position;
};
// The records the current propagation has already gone on from. PropagateStripPotentials clears
// the list before each starting record.
std::vector<Visit>& Visits() {
  static std::vector<Visit> visits;
  return visits;
}
bool Visited(Strip strip, int32_t position) {
  for (const Visit& v : Visits())
    if (v.strip == strip && v.position == position) return true;
  return false;
}

// The rail is kept in a text byte; the cast keeps values above 127 from turning negative.
int32_t SlotRail(const ConnectionReferenceGroup& s) { return static_cast<uint8_t>(s.text[2]); }

// The occurrence of `record` at the slot's cell, -1 none.
int32_t OccurrenceAt(const TerminalRecord& record, const ConnectionReferenceGroup& s) {
  const ConnectionPointLevel& l = record.sub[0];
  // The cell must agree in all three parts, and a negative values9 marks an empty occurrence. With
  // values9 = {12, -1, 15, -1}, a slot with values[0] = 15 whose two text bytes equal values17[2]
  // and values21[2] gives 2.
  for (int k = 0; k < 4; ++k)
    if (l.values9[k] >= 0 && l.values9[k] == s.values[0] && l.values17[k] == static_cast<uint8_t>(s.text[0]) &&
        l.values21[k] == static_cast<uint8_t>(s.text[1]))
      return k;
  return -1;
}

// The occurrence of `record` (of `strip`) that a slot of `other` points back at, -1 none.
int32_t BackOccurrence(const TerminalRecord& other, const TerminalRecord& record, Strip strip) {
  // Goes through the slots of `other`, but the index returned counts the occurrences of `record`.
  // A slot that names the right strip and yet no cell of `record` does not count as pointing back.
  for (const ConnectionReferenceGroup& s : other.sub[0].references) {
    if (s.head[0] != kSlotTerminal || s.head[1] != strip.first || SlotRail(s) != strip.second) continue;
    const int32_t occurrence = OccurrenceAt(record, s);
    if (occurrence >= 0) return occurrence;
  }
  return -1;
}

// A potential outside 0..kBusWires-1 has no name and gives an empty text.
std::string BusWireName(int32_t potential) {
  if (potential < 0 || potential >= kBusWires) return "";
  const char* name = FieldRecords().busWires.name[potential];
  return std::string(name, strnlen(name, sizeof FieldRecords().busWires.name[0]));
}

std::string Reference(const TerminalRecord& r, int32_t occurrence) {
  const ConnectionPointLevel& l = r.sub[0];
  // A caller may hand in -1 for an occurrence that was not found; it is then shown as occurrence
  // 0.
  const int k = std::clamp(occurrence, 0, 3);
  char text[64] = {};
  logical::CrossReferenceText(l.values9[k], l.values17[k], l.values21[k], text);
  return text;
}

void PotentialSideLine(const char* utf8, Strip strip, int32_t position, const TerminalRecord& r, int32_t occurrence) {
  const PlaceRecord* record = PlaceOf(strip.first);
  // The number shown is the rail's offset plus the 1-based position: offset 100 and position 4
  // give 105.
  const int32_t offset = record ? record->railValue[strip.second - 1] : 0;
  char text[300];
  std::snprintf(text, sizeof text, "%s: +%s-%s:%i -> %s", cp1250::FromUtf8(utf8).c_str(),
                PlaceDesignation(strip.first).c_str(), StripName(strip.first, strip.second).c_str(),
                offset + position + 1, Reference(r, occurrence).c_str());
  const ConnectionPointLevel& l = r.sub[0];
  const int k = std::clamp(occurrence, 0, 3);
  ErrorListAddLocationPoint(text, kGridLocation, FieldUnit().currentField, l.values9[k], l.values17[k],
                            l.values21[k]);
}

// Declared ahead because it and CarryPotential call each other: each record that takes a potential
// becomes the next one to carry it on.
void PropagateFromTerminal(Strip strip, int32_t position, int32_t potential);

// The potential of record `position` of `strip` carried to one target.
void CarryPotential(Strip strip, int32_t position, int32_t potential, int32_t own, Strip target, int32_t targetPosition,
                    int32_t targetOccurrence) {
  TerminalTable* from = Tables().Get(strip);
  TerminalTable* to = Tables().Get(target);
  if (!from || !to || potential < 0) return;
  TerminalRecord& record = from->entries[position];
  TerminalRecord& reached = to->entries[targetPosition];
  // Three cases, shown for a potential of 7. A target at -1 takes 7 and the walk goes on from it;
  // a target already at 7 ends the walk there; a target at 9 keeps its value and the conflict is
  // reported. Carrying and reporting each depend on their own setting.
  const int32_t theirs = reached.sub[0].potential;
  if (theirs < 0 && potential < 255 && SettingsWord(kTerminalPotentialCarryWord) != 0) {
    // Filling the target also helps the recursion to end, since a record with a potential is not
    // filled again. The strip must be marked changed or WriteBack would drop the new value.
    reached.sub[0].potential = static_cast<int16_t>(potential);
    reached.wireColour = kCarried;
    Tables().Changed(target);
    if (Visited(target, targetPosition)) return;
    // The source is noted, not the target, so that the walk from the target does not turn back to
    // where it came from.
    Visits().push_back({strip, position});
    PropagateFromTerminal(target, targetPosition, potential);
    return;
  }
  // Also reached when the target is empty but carrying is off or the potential is 255 or more; the
  // test on `theirs` then lets nothing be reported.
  if (theirs >= 0 && theirs != potential && SettingsWord(kTerminalPotentialConflictsWord) != 0) {
    const ConnectionPointLevel& l = record.sub[0];
    const int k = std::clamp(own, 0, 3);
    ErrorListAddMessage(kMessagePotentialConflict, l.values9[k], l.values17[k], l.values21[k]);
    // The continuation line and the two side lines belong to the message just added, so they must
    // follow it directly.
    HibaNaplo(kErrorContinuation, (BusWireName(potential) + " - " + BusWireName(theirs)).c_str());
    PotentialSideLine("    Első  sorkapocshely", strip, position, record, own);
    PotentialSideLine("Következő sorkapocshely", target, targetPosition, reached, targetOccurrence);
  }
}

// The target of a kind-3 slot in another strip: its position, the occurrence at the
// slot's cell and the occurrence of the record it points back at; false none.
bool FindCrossStripTarget(Strip strip, int32_t position, const ConnectionReferenceGroup& s, Strip* target,
                          int32_t* targetPosition, int32_t* targetOccurrence, int32_t* own) {
  // Outputs are meant to be read only when the result is true, as some are set before the later
  // tests fail.
  if (!WorkerKeepRunning() || Visits().size() >= kVisitsMaximum || s.head[0] != kSlotTerminal) return false;
  *target = {s.head[1], SlotRail(s)};
  *targetPosition = s.values[1] - 1;
  // Only the record itself is ruled out here; a slot leading to another position of the same strip
  // is followed.
  if (*target == strip && *targetPosition == position) return false;
  if (Visited(*target, *targetPosition)) return false;
  TerminalTable* table = Tables().Get(*target);
  TerminalTable* mine = Tables().Get(strip);
  // The position comes from the slot's stored 1-based number, so 5 means entries[4]. It is checked
  // against the table's count before use.
  if (!table || !mine || *targetPosition < 0 || *targetPosition >= table->count) return false;
  const TerminalRecord& reached = table->entries[*targetPosition];
  if (reached.inUse <= 0) return false;
  *targetOccurrence = OccurrenceAt(reached, s);
  // When the reached record does not point back, occurrence 0 stands in, so a conflict still has a
  // cell to be reported at.
  const int32_t back = BackOccurrence(reached, mine->entries[position], strip);
  *own = back >= 0 ? back : 0;
  return true;
}

// Carries a potential to the neighbours that sub[0].kind ties together: 1 opens a group, 2
// continues it and 3 closes it. For kinds 1, 2, 3, 1 a start at index 0 reaches 1 and 2 and stops
// at index 3; a start at index 1 reaches 2 forwards and 0 backwards. Any other kind carries
// nothing.
void CarryPotentialInGroup(Strip strip, int32_t position, int32_t potential) {
  TerminalTable* table = Tables().Get(strip);
  if (!table) return;
  auto group = [&](int32_t i) { return static_cast<uint8_t>(table->entries[i].sub[0].kind); };
  // Neighbours in a group are not joined by a slot, so occurrence 0 is given for both sides.
  auto carry = [&](int32_t i) {
    if (!Visited(strip, i)) CarryPotential(strip, position, potential, 0, strip, i, 0);
  };
  const uint8_t mine = group(position);
  if (mine == 1 || mine == 2)
    for (int32_t i = position + 1; i < table->count && (group(i) == 2 || group(i) == 3); ++i) carry(i);
  if (mine == 3 || mine == 2)
    for (int32_t i = position - 1; i >= 0 && (group(i) == 2 || group(i) == 1); --i) carry(i);
}

// Goes on from one record: first along its four slots, then through its group.
void PropagateFromTerminal(Strip strip, int32_t position, int32_t potential) {
  TerminalTable* table = Tables().Get(strip);
  if (!table) return;
  // The slots are copied: the carry may load tables that move nothing here, but reads
  // of the same strip go through the same buffer.
  ConnectionReferenceGroup slots[4];
  std::memcpy(slots, table->entries[position].sub[0].references, sizeof slots);
  for (const ConnectionReferenceGroup& s : slots) {
    Strip target{};
    int32_t targetPosition = -1, targetOccurrence = -1, own = 0;
    if (FindCrossStripTarget(strip, position, s, &target, &targetPosition, &targetOccurrence, &own))
      CarryPotential(strip, position, potential, own, target, targetPosition, targetOccurrence);
  }
  CarryPotentialInGroup(strip, position, potential);
}

}  // namespace

// Brings the position numbers in this strip's slots up to date, since ordering can move the
// records they lead to. A match is found by cell and by pointing back, and neither test reads the
// stored number, so strips can be resolved in any order.
void ResolveCrossStripSlots(int32_t place, int32_t rail) {
  const Strip strip{place, rail};
  TerminalTable* table = Tables().Get(strip);
  if (!table) return;
  for (int32_t i = 0; i < table->count; ++i) {
    for (ConnectionReferenceGroup& s : table->entries[i].sub[0].references) {
      if (s.head[0] != kSlotTerminal) continue;
      const Strip target{s.head[1], SlotRail(s)};
      // Slots that lead within the strip keep their number here.
      if (target == strip) continue;
      TerminalTable* other = Tables().Get(target);
      table = Tables().Get(strip);
      if (!other || !table) continue;
      for (int32_t t = 0; t < other->count; ++t) {
        const TerminalRecord& reached = other->entries[t];
        // Both directions must agree: the reached record has the slot's cell, and one of its own
        // slots leads back to a cell of this record.
        if (reached.inUse <= 0 || OccurrenceAt(reached, s) < 0) continue;
        if (BackOccurrence(reached, table->entries[i], strip) < 0) continue;
        // A slot holding 3 whose record now stands at index 5 gets 6. An unchanged number does not
        // mark the strip, so it causes no write, and a slot without a match keeps its old number.
        if (s.values[1] != t + 1) {
          s.values[1] = static_cast<int16_t>(t + 1);
          Tables().Changed(strip);
        }
        break;
      }
    }
  }
}

void PropagateStripPotentials(int32_t place, int32_t rail) {
  const Strip strip{place, rail};
  TerminalTable* table = Tables().Get(strip);
  if (!table || table->count == 0) return;
  for (int32_t i = 0; i < table->count && WorkerKeepRunning(); ++i) {
    table = Tables().Get(strip);
    const TerminalRecord& r = table->entries[i];
    // Only records with a potential of their own start a walk. A carried one was already followed
    // further when CarryPotential filled it.
    if (r.inUse <= 0 || r.sub[0].potential < 0 || r.wireColour == kCarried) continue;
    // Each start gets an empty list, so the limit on visits counts for one walk and not for the
    // strip.
    Visits().clear();
    PropagateFromTerminal(strip, i, r.sub[0].potential);
  }
  if (TerminalPotentialCheck()) ReportCarriedPotentialNames(place, rail);
}

// Lists the records that have a name text of their own although their potential was carried to
// them, so the two can be compared.
void ReportCarriedPotentialNames(int32_t place, int32_t rail) {
  TerminalTable* table = Tables().Get({place, rail});
  if (!table) return;
  for (int32_t i = 0; i < table->count; ++i) {
    const TerminalRecord& r = table->entries[i];
    const ConnectionPointLevel& l = r.sub[0];
    if (r.inUse <= 0 || r.wireColour != kCarried || !l.text[0]) continue;
    ErrorListAddMessage(kMessageCarriedName, l.values9[0], l.values17[0], l.values21[0]);
    // The message itself takes occurrence 0; the other filled occurrences follow as continuation
    // lines.
    for (int k = 1; k < 4; ++k)
      if (l.values9[k] >= 0) HibaNaplo(kErrorContinuation, ("       " + Reference(r, k)).c_str());
    ReportTerminalLocation(place, rail, i + 1, r);
    const std::string name(l.text, strnlen(l.text, sizeof l.text));
    HibaNaplo(kErrorContinuation,
              ("    " + AnalysisText(491, "Potenciál:") + " " + BusWireName(l.potential)).c_str());
    HibaNaplo(kErrorContinuation, ("    " + AnalysisText(492, "Név:") + " " + name).c_str());
  }
}

// Runs two full rounds over the strips. Slot numbers must be settled in the first round, because
// the second follows them from strip to strip.
void CrossStripPass() {
  // Each strip's tables go back before the next: only the strips one wire reaches are
  // held at a time.
  ForEachStrip(true, [](int32_t place, int32_t rail) {
    TerminalTable* table = Tables().Get({place, rail});
    StripStatus(place, rail, table ? table->count : 0);
    ResolveCrossStripSlots(place, rail);
    Tables().WriteBack();
  });
  // With both settings off nothing would be carried or compared, so the second round is left out,
  // and with it the report of carried names.
  if (SettingsWord(kTerminalPotentialConflictsWord) == 0 && SettingsWord(kTerminalPotentialCarryWord) == 0) {
    Tables().Release();
    return;
  }
  ForEachStrip(true, [](int32_t place, int32_t rail) {
    TerminalTable* table = Tables().Get({place, rail});
    StripStatus(place, rail, table ? table->count : 0);
    PropagateStripPotentials(place, rail);
    Tables().WriteBack();
  });
  Tables().Release();
}

// Orders every visited strip by itself, then runs the passes that need several strips, then
// compacts the work units. The result is 0 whether the phase finished or was stopped, so it does
// not tell the two apart.
int32_t OptimizeTerminalBlocks(int32_t, int32_t) {
  ProgressInfoText(AnalysisText(403, "Sorkapocs optimalizál........").c_str());
  SelectTerminalTable(-1, -1);
  TerminalTableForget();
  CreatePageWorkFiles(0, 0);
  DataBaseSetNoError(kSegbaseOpenQuiet);
  // Only -1 counts as opened. Otherwise the phase still orders the terminals and leaves out each
  // step on the wire file.
  const bool wires = OpenConnectionWireFile(kConnectionWiresUnit) == -1;
  const PlaceStore& places = Places();
  for (int32_t p = 1; p <= places.count; ++p) {
    // On a stop the units are closed here, and neither the cross-strip pass nor the compacting
    // takes place.
    if (!WorkerKeepRunning()) {
      DataBaseUnitCloseQuiet(circuitshell::kJunctionUnit);
      DataBaseUnitCloseQuiet(kConnectionPointsUnit);
      if (wires) DataBaseUnitCloseQuiet(kConnectionWiresUnit);
      return 0;
    }
    const PlaceRecord& record = places.records[p - 1];
    // A place that is not in the order keeps no wires: they are deleted by its index, and its
    // level 3 element by valueA when it has one.
    if (record.order <= 0) {
      if (wires) {
        DeleteFieldConnectionWires(p);
        if (record.valueA >= 1) DataBaseDeleteElem(kConnectionWiresUnit, 3, record.valueA);
      }
      PageProgressAdvance(1);
      continue;
    }
    if (wires) LoadFieldSettingsRecord(p);
    for (int32_t rail = 1; rail <= kPlaceRails && WorkerKeepRunning(); ++rail) {
      if (record.kind >= 2 && record.railName[rail - 1][0] == '.') continue;
      ReadFieldConnectionPoints(kConnectionPointsUnit, p, rail);
      TerminalTable& table = ConnectionPoints();
      if (table.count > 0) {
        StripStatus(p, rail, table.count);
        // The strip state is set before the ordering, the fixed flags are backed up while the
        // records still stand as read, and the lap records are added only after ordering. The
        // write comes last so that it stores the finished table.
        StripBegin(p, rail);
        TerminalFixedFlagsBackupTake();
        OrderTerminalStrip();
        AppendTerminalLapRecords();
        WriteFieldConnectionPoints(p, rail, 1);
      }
      // Done for empty strips too, after the strip's connection points have been written.
      if (wires) {
        ReadFieldConnectionWires(kConnectionWiresUnit, p, rail, 0);
        WriteFieldConnectionWires(p, rail);
      }
    }
    PageProgressAdvance(1);
  }
  DataBaseUnitCloseQuiet(circuitshell::kJunctionUnit);
  // Must wait until all strips are ordered and written, as it stores positions of one strip in the
  // slots of another.
  CrossStripPass();
  // What runs after the analysis (a generation among them) opens both files itself.
  CompactFieldUnit(kConnectionPointsUnit, "Conection");
  DataBaseUnitCloseQuiet(kConnectionPointsUnit);
  TerminalTableForget();
  if (wires) {
    // Cleaning comes before compacting, so that the copy is made from the cleaned unit.
    ConnectionWireUnitClean();
    CompactFieldUnit(kConnectionWiresUnit, "ConectPoint");
    DataBaseUnitCloseQuiet(kConnectionWiresUnit);
  }
  return 0;
}
