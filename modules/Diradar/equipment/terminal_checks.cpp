// The strip checks the ordering passes need first.
#include "terminal_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/analysis_state.h"
#include "cp1250.h"
#include "logical/logical_page.h"
#include "plans/error_log.h"
#include "pointfiles/terminal_strip_services.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "terminal_strip_records.h"
#include "volmarkmain.h"

#include "circuitshell/junction_list.h"
#include "circuitshell/junction_records.h"
#include "pointfiles/point_files.h"
#include "stores/catalogues.h"
#include "terminal_order.h"
#include "terminal_tables.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// A location line names a cell of a circuit page.
constexpr int32_t kGridLocation = 1;

// The potential of the chain with the junction number: the first entry of the number,
// or, when it has none, the first of the entries right after it that carry the same
// number and a potential.
int32_t JunctionChainPotential(const circuitshell::JunctionPlaceRecord& record, int32_t number) {
  const int32_t count = std::clamp<int32_t>(record.count, 0, circuitshell::kJunctionEntriesMaximum);
  for (int32_t e = 0; e < count; ++e) {
    if (record.entries[e].chain != number) continue;
    for (int32_t f = e; f < count && record.entries[f].chain == number; ++f)
      if (record.entries[f].potential != -1) return record.entries[f].potential;
    return -1;
  }
  return -1;
}

}  // namespace

namespace {

using namespace strip_records;

constexpr int32_t kMessageJumperAlone = 627;
constexpr int32_t kMessageJumperCrossed = 628;
constexpr int32_t kMessageJumperType = 649;
constexpr int32_t kMessageNoFreeSlot = 633;
constexpr int32_t kMessageLinkPairTypes = 648;
constexpr int32_t kMessageLabelTwice = 727;
constexpr int32_t kMessageLabelOrder = 728;
constexpr int32_t kMessagePinnedNumber = 729;
constexpr uint8_t kNameModeLabel = 1, kNameModeRenumbered = 16;

std::string Shell(int32_t id, const char* utf8) {
  char text[160] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? std::string(text) : cp1250::FromUtf8(utf8);
}

void Line(const std::string& text) { HibaNaplo(kErrorContinuation, text.c_str()); }

std::string Reference(int32_t page, int32_t column, int32_t row) {
  char text[64] = {};
  logical::CrossReferenceText(page, column, row, text);
  return text;
}
std::string FirstReference(int32_t i) {
  const ConnectionPointLevel& l = Main(i);
  return Reference(l.values9[0], l.values17[0], l.values21[0]);
}
void MessageAtFirst(int32_t id, int32_t i) {
  const ConnectionPointLevel& l = Main(i);
  ErrorListAddMessage(id, l.values9[0], l.values17[0], l.values21[0]);
}
void MessageAtJumper(int32_t id, int32_t i, int k) {
  const ConnectionPointLevel& l = Main(i);
  const int occurrence = std::min<int>(l.values139[1 + k], 3);
  ErrorListAddMessage(id, JumperPage(i, k), l.values17[occurrence], l.values21[occurrence]);
}
void MessageAtLink(int32_t id, int32_t i, int k) {
  const ConnectionPointLevel& l = Main(i);
  const int occurrence = std::min<int>(l.values139[k - 1], 3);
  ErrorListAddMessage(id, LinkPage(i, k), l.values17[occurrence], l.values21[occurrence]);
}

uint8_t& RunState(int32_t i, int k) { return k == 1 ? Main(i).thirdSource : Main(i).fourthSource; }
void SetRun(int32_t i, int k, uint8_t state) {
  uint8_t& s = RunState(i, k);
  s = s == 5 ? static_cast<uint8_t>(state * 10) : state;
}

std::string StripName(int32_t place, int32_t rail) {
  const PlaceStore& places = Places();
  if (place < 1 || place > places.count || rail < 1 || rail > kPlaceRails) return "";
  const char* name = places.records[place - 1].stripName[rail - 1];
  return std::string(name, strnlen(name, sizeof places.records[0].stripName[0]));
}

std::string FieldName() {
  const int field = FieldUnit().currentField;
  if (field < 1 || field > kFieldSlots) return "";
  const char* name = ProjectFieldNames().designation[field - 1];
  return std::string(name, strnlen(name, sizeof ProjectFieldNames().designation[0]));
}

// "Sorkapocsléc: ..." and the strip's full designation.
std::string StripDesignationLine() {
  const TerminalStripState& s = TerminalStrip();
  char field[8] = {}, device[8] = {}, sign[64] = {};
  AppendFieldPrefix(field);
  AppendDevicePrefix(device);
  PlaceSignText(1, s.place, 0, sign);
  return Shell(231, "Sorkapocsléc: ...") + field + FieldName() + sign + device + StripName(s.place, s.rail);
}

std::string PositionLine(int32_t running, int32_t i) {
  char text[256];
  std::snprintf(text, sizeof text, "%4i. %s: %4i. %s %s", running, AnalysisText(474, "Sorkapocs sorszáma:...").c_str(),
                i + 1, AnalysisText(475, "Pozíciója:...").c_str(), FirstReference(i).c_str());
  return text;
}
std::string RecordLine(int32_t i) {
  char text[256];
  std::snprintf(text, sizeof text, "%s: %4i. %s %s", AnalysisText(474, "Sorkapocs sorszáma:...").c_str(), i + 1,
                AnalysisText(475, "Pozíciója:...").c_str(), FirstReference(i).c_str());
  return text;
}
std::string UniqueLabelText() { return AnalysisText(476, "Egyedi sorszám felirat:....."); }

// A label read as a number: decimal with leading blanks and a sign, up to the first
// other character; below 1 read again from the second, third and fourth character.
int32_t LabelNumber(const std::string& label) {
  for (size_t from = 0; from < 4 && from < label.size(); ++from) {
    const int32_t value = std::atoi(label.c_str() + from);
    if (value >= 1) return value;
  }
  return 0;
}

// The record of this strip a kind-3 slot reaches, -1 none.
int32_t TerminalConnects(const ConnectionReferenceGroup& s) {
  for (int32_t t = 0; t < Count(); ++t)
    if (Collected(t) && SlotReaches(s, t)) return t;
  return -1;
}

// The strip passes' fields of a kind-3 slot that reaches record `target` of this strip.
void SlotTargetFill(ConnectionReferenceGroup& s, int32_t target) {
  const TerminalStripState& strip = TerminalStrip();
  s.values[1] = static_cast<int16_t>(target + 1);
  s.text[2] = static_cast<char>(strip.rail);
  s.text[3] = static_cast<char>(strip.numberOffset & 0xFF);
  s.text[4] = static_cast<char>(Rec(target).nameMode);
  s.text[5] = static_cast<char>(Rec(target).subPoints > 1 ? 1 : 0);
  const std::string label = LevelLabel(target, 0);
  unsigned char* point = reinterpret_cast<unsigned char*>(&s) + 27;
  std::memset(point, 0, 5);
  std::memcpy(point, label.data(), std::min<size_t>(label.size(), 5));
}

bool SlotsReachEachOther(int32_t a, int32_t b) {
  for (const ConnectionReferenceGroup& s : Main(a).references)
    if (SlotReaches(s, b)) return true;
  return false;
}
// The slots of a that reach b (and, with `junctions`, those sharing b's junction) emptied.
void EmptySlotsBetween(int32_t a, int32_t b, bool junctions) {
  for (ConnectionReferenceGroup& s : Main(a).references) {
    bool shared = false;
    if (junctions && s.head[0] == kSlotJunction)
      for (const ConnectionReferenceGroup& o : Main(b).references)
        shared = shared || (o.head[0] == kSlotJunction && o.values[1] == s.values[1]);
    if (SlotReaches(s, b) || shared) s.head[0] = kSlotEmpty;
  }
}

bool SameRunMember(int32_t a, int32_t b) {
  return Inside(b) && Collected(b) && SingleLevel(b) && Rec(b).typeCode == Rec(a).typeCode &&
         Potential(b) >= 0 && Potential(b) == Potential(a);
}

ConnectionReferenceGroup* FreeSlot(int32_t i) {
  for (ConnectionReferenceGroup& s : Main(i).references)
    if (s.head[0] == kSlotEmpty) return &s;
  return nullptr;
}

// A kind-3 slot of `from` that reaches record `to` of this strip.
bool LinkSlotAdd(int32_t from, int32_t to) {
  ConnectionReferenceGroup* s = FreeSlot(from);
  if (!s) {
    MessageAtFirst(kMessageNoFreeSlot, from);
    return false;
  }
  std::memset(s, 0, sizeof *s);
  s->head[0] = kSlotTerminal;
  s->head[1] = static_cast<uint8_t>(TerminalStrip().place);
  s->values[0] = Main(to).values9[0];
  s->values[2] = -1;
  s->text[0] = static_cast<char>(Main(to).values17[0]);
  s->text[1] = static_cast<char>(Main(to).values21[0]);
  SlotTargetFill(*s, to);
  return true;
}

void JumperRuns(int k) {
  for (int32_t s = 0; s < Count(); ++s) {
    if (!Collected(s) || Jumper(s, k) <= 0) {
      RunState(s, k) = 0;
      continue;
    }
    SetRun(s, k, 1);
    int32_t e = -1;
    for (int32_t q = s + 1; q < Count(); ++q)
      if (Collected(q) && Jumper(q, k) == Jumper(s, k) && JumperPage(q, k) == JumperPage(s, k)) e = q;
    if (e < 0) {
      MessageAtJumper(kMessageJumperAlone, s, k);
      continue;
    }
    for (int32_t q = s + 1; q < e; ++q) {
      if (Collected(q) && Jumper(q, k) == Jumper(s, k) && JumperPage(q, k) == JumperPage(s, k)) {
        SetRun(q, k, 3);
        if (Rec(q).typeCode != Rec(s).typeCode) MessageAtJumper(kMessageJumperType, q, k);
      } else if (Collected(q) && Jumper(q, k) > 0 && JumperPage(q, k) == JumperPage(s, k)) {
        MessageAtJumper(kMessageJumperCrossed, q, k);
      } else {
        RunState(q, k) = 4;
      }
    }
    SetRun(e, k, 2);
    if (Rec(e).typeCode != Rec(s).typeCode) MessageAtJumper(kMessageJumperType, e, k);
    s = e;
  }
}

}  // namespace

void CheckJumperRuns1() { JumperRuns(1); }
void CheckJumperRuns2() { JumperRuns(2); }

void ReportTerminalBlocks(int32_t renumber) {
  for (int32_t i = 0; i < Count(); ++i)
    if (Collected(i) && !LevelLabel(i, 0).empty()) Rec(i).nameMode = kNameModeLabel;
  // Equal labels: every record against its own levels and all later records.
  std::vector<bool> reported(static_cast<size_t>(Count()), false);
  for (int32_t p = 0; p + 1 < Count(); ++p) {
    if (!Collected(p) || reported[p] || LevelLabel(p, 0).empty()) continue;
    int32_t running = 1;
    const int levels = std::clamp<int>(Rec(p).subPoints, 1, 4);
    for (int l = 0; l < levels; ++l) {
      if (Rec(p).sub[l].values9[0] < 0) continue;
      const std::string label = LevelLabel(p, l);
      if (label.empty()) continue;
      for (int32_t q = p; q < Count(); ++q) {
        if (!Collected(q) || (q != p && reported[q])) continue;
        const int qLevels = std::clamp<int>(Rec(q).subPoints, 1, 4);
        for (int m = 0; m < qLevels; ++m) {
          if ((q == p && m == l) || LevelLabel(q, m) != label) continue;
          if (running == 1) {
            ErrorListAddMessage(kMessageLabelTwice, Main(p).values9[0], Main(p).values17[0], Main(p).values21[0]);
            Line(UniqueLabelText() + " " + label);
            Line(StripDesignationLine());
            Line(PositionLine(running, p));
          }
          Line(PositionLine(++running, q));
          reported[q] = true;
        }
      }
    }
    reported[p] = true;
  }
  if (!(SettingsByte(kTerminalNumberOptionByte) & 1) || Count() < 2) return;
  bool anyLabel = false;
  for (int32_t i = 0; i + 1 < Count() && !anyLabel; ++i) anyLabel = Collected(i) && !LevelLabel(i, 0).empty();
  if (!anyLabel) return;
  int32_t last = 0;
  for (int32_t i = 0; i < Count(); ++i) {
    TerminalRecord& r = Rec(i);
    const std::string label = LevelLabel(i, 0);
    if (!label.empty()) {
      const int32_t number = LabelNumber(label);
      if (number >= 1 && number < last) {
        MessageAtFirst(kMessageLabelOrder, i);
        Line(AnalysisText(484, "A sorkapocs sorszámok sorrendje hibás."));
        Line(UniqueLabelText() + " " + label);
        Line(AnalysisText(477, "Sorszám:") + std::to_string(number) + ".");
        Line(AnalysisText(478, "Előző sorszám:") + std::to_string(last) + ".");
        Line(RecordLine(i));
      } else {
        last = number;
      }
      continue;
    }
    if (Pinned(i) && !renumber && r.nameMode == 0) {
      last = i + 1;
      continue;
    }
    int32_t next = last + 1;
    // The place is compared counting from 0, so a terminal standing where its number would
    // fall is still given the number and its shift code.
    if ((FreeFlag(i) || renumber) && r.nameMode == 0 && i != next) {
      const bool pair = !renumber && Link(i, 1) > 0 &&
                        ((Inside(i - 1) && Link(i - 1, 1) == Link(i, 1) && Pinned(i - 1) && LevelLabel(i - 1, 0).empty() &&
                          Rec(i - 1).nameMode == 0 && Main(i - 1).values9[0] == Main(i).values9[0]) ||
                         (Inside(i + 1) && Link(i + 1, 1) == Link(i, 1) && Pinned(i + 1) &&
                          LevelLabel(i + 1, 0).empty() && Rec(i + 1).nameMode == 0 &&
                          Main(i + 1).values9[0] == Main(i).values9[0]));
      if (pair) {
        last = i + 1;
        continue;
      }
      if (!renumber)
        for (int guard = 0; guard < kRecordsMaximum; ++guard) {
          const int32_t at = next - 1;
          if (!Inside(at) || !Pinned(at) || at == i) break;
          MessageAtFirst(kMessagePinnedNumber, i);
          Line(AnalysisText(485, "A sorszám egy rögzített sorkapocs helye."));
          Line(RecordLine(i));
          Line(UniqueLabelText() + " " + std::to_string(next) + ".");
          Line(AnalysisText(486, "Rögzített sorkapocs:") + std::to_string(at + 1) + ". " + FirstReference(at));
          ++next;
        }
      r.nameMode = kNameModeRenumbered;
      r.value5 = static_cast<int16_t>(next);
      char text[16];
      std::snprintf(text, sizeof text, "%i", next);
      const int levels = std::clamp<int>(r.subPoints, 1, 4);
      for (int l = 0; l < levels; ++l) LevelLabelSet(i, l, text);
    }
    last = next;
  }
}

void LabelUpperLevels() {
  for (int32_t i = 0; i < Count(); ++i) {
    TerminalRecord& r = Rec(i);
    if (!Collected(i) || r.nameMode <= 0) continue;
    const int levels = std::clamp<int>(r.subPoints, 1, 4);
    for (int l = 1; l < levels; ++l) {
      if (r.sub[l].values9[0] < 0 || !LevelLabel(i, l).empty()) continue;
      if (r.nameMode & 1) {
        const std::string text = std::to_string(i + TerminalStrip().numberOffset + 1);
        LevelLabelSet(i, l, text.c_str());
      } else {
        LevelLabelSet(i, l, LevelLabel(i, 0).c_str());
      }
    }
  }
}

void ResolveStripSlots() {
  for (int32_t i = 0; i < Count(); ++i)
    for (ConnectionReferenceGroup& s : Main(i).references) {
      if (s.head[0] != kSlotTerminal) continue;
      const int32_t target = TerminalConnects(s);
      if (target >= 0) SlotTargetFill(s, target);
    }
  for (int32_t i = 0; i < Count(); ++i)
    if (static_cast<uint8_t>(Rec(i).inUse) == 255) TerminalRecordEmpty(Rec(i));
}

void MarkConnectedGroups() {
  for (int32_t c = 0; c < Count(); ++c) {
    if (!Collected(c)) continue;
    // The records of c's type reached from c through slots, transitively.
    std::vector<bool> member(static_cast<size_t>(Count()), false);
    std::vector<int32_t> open{c};
    member[c] = true;
    while (!open.empty()) {
      const int32_t at = open.back();
      open.pop_back();
      for (const ConnectionReferenceGroup& s : Main(at).references) {
        if (s.head[0] != kSlotTerminal) continue;
        const int32_t t = TerminalConnects(s);
        if (t >= 0 && !member[t] && Rec(t).typeCode == Rec(c).typeCode) {
          member[t] = true;
          open.push_back(t);
        }
      }
    }
    for (int32_t i = 0; i < Count(); ++i) {
      if (!member[i]) continue;
      int32_t end = i;
      while (Inside(end + 1) && member[end + 1]) ++end;
      if (end > i) {
        for (int32_t m = i; m <= end; ++m) {
          const uint8_t was = GroupPosition(m);
          if (m == i) SetGroupPosition(m, was == kLast ? kInner : kFirst);
          else if (m == end) SetGroupPosition(m, was == kFirst ? kInner : kLast);
          else SetGroupPosition(m, kInner);
        }
        for (int32_t a = i; a <= end; ++a)
          for (int32_t b = i; b <= end; ++b)
            if (a != b) EmptySlotsBetween(a, b, false);
      }
      i = end;
    }
  }
}

void LinkPotentialRuns() {
  for (int32_t i = 0; i < Count(); ++i) {
    if (!Collected(i) || Potential(i) < 0) continue;
    int32_t end = i;
    while (Inside(end + 1) && Collected(end + 1) && Rec(end + 1).typeCode == Rec(i).typeCode &&
           Potential(end + 1) == Potential(i))
      ++end;
    if (!Inside(end + 1)) break;
    int32_t later = -1;
    bool linked = false;
    for (int32_t q = end + 1; q < Count(); ++q) {
      if (!Collected(q) || Potential(q) != Potential(i)) continue;
      if (later < 0) later = q;
      for (const ConnectionReferenceGroup& s : Main(q).references)
        if (s.head[0] == kSlotTerminal && s.head[1] == TerminalStrip().place &&
            static_cast<uint8_t>(s.text[2]) == TerminalStrip().rail && s.values[1] >= i + 1 && s.values[1] <= end + 1)
          linked = true;
    }
    if (later >= 0 && !linked) {
      LinkSlotAdd(end, later);
      LinkSlotAdd(later, end);
    }
    i = end;  // the record that ended the run starts the next
  }
}

void MarkPotentialGroups() {
  for (int32_t i = 0; i < Count(); ++i) {
    if (!Collected(i) || !SingleLevel(i) || Potential(i) < 0 || GroupPosition(i) != kAlone) continue;
    const bool before = SameRunMember(i, i - 1), after = SameRunMember(i, i + 1);
    if (before && after) {
      SetGroupPosition(i, kInner);
      if (GroupPosition(i + 1) == kFirst) SetGroupPosition(i + 1, kInner);
      if (GroupPosition(i - 1) == kLast) SetGroupPosition(i - 1, kInner);
    } else if (after) {
      SetGroupPosition(i, kFirst);
    } else if (before) {
      SetGroupPosition(i, kLast);
    }
  }
  for (int32_t i = 0; Inside(i + 1); ++i) {
    const int32_t j = i + 1;
    if (!Collected(i) || !Collected(j) || !SingleLevel(i) || !SingleLevel(j) || Rec(i).typeCode != Rec(j).typeCode)
      continue;
    if (SameRunMember(i, j)) continue;
    const bool wired = (SlotsReachEachOther(i, j) && SlotsReachEachOther(j, i)) || SharedJunction(i, j);
    if (!wired) continue;
    EmptySlotsBetween(i, j, true);
    EmptySlotsBetween(j, i, true);
    if (GroupPosition(i) == kAlone) SetGroupPosition(i, kFirst);
    else if (GroupPosition(i) == kLast) SetGroupPosition(i, kInner);
    if (GroupPosition(j) == kAlone) SetGroupPosition(j, kLast);
    else if (GroupPosition(j) == kFirst) SetGroupPosition(j, kInner);
  }
  for (int32_t i = 0; i < Count(); ++i)
    for (ConnectionReferenceGroup& s : Main(i).references)
      if (s.head[0] == kSlotJunction) s.head[0] = kSlotEmpty;
  if (Count() > 0 && GroupPosition(Count() - 1) == kFirst) SetGroupPosition(Count() - 1, kAlone);
}

void CheckLinkPairTypes() {
  for (int32_t i = 0; Inside(i + 1); ++i)
    for (int k = 1; k <= 2; ++k) {
      if (Link(i, k) <= 0 || Link(i, k) != Link(i + 1, k) || LinkPage(i, k) != LinkPage(i + 1, k)) continue;
      if (Rec(i).typeCode == Rec(i + 1).typeCode) continue;
      MessageAtLink(kMessageLinkPairTypes, i, k);
      MessageAtLink(kMessageLinkPairTypes, i + 1, k);
    }
}

void CheckGroupOrientation(int32_t place, int32_t rail, int32_t startOffset, int32_t message, int32_t useGroupMarks) {
  std::vector<int32_t> twoCell;
  bool inside = false;
  auto close = [&]() {
    int basic = 0, reversed = 0;
    for (int32_t m : twoCell) ((Main(m).marker & 8) ? reversed : basic)++;
    if (basic == 0 || reversed == 0) return;
    ErrorListAddMessage(message, -1, 0, 0);
    char field[8] = {}, sign[64] = {};
    AppendFieldPrefix(field);
    PlaceSignText(1, place, 0, sign);
    for (int32_t m : twoCell) {
      char position[64];
      std::snprintf(position, sizeof position, "-%s:%-5i:", StripName(place, rail).c_str(), m + startOffset + 1);
      const std::string side = (Main(m).marker & 8) ? cp1250::FromUtf8("Fordított") : cp1250::FromUtf8("Alap");
      const std::string line = std::string(field) + FieldName() + sign + position + FirstReference(m) + " - " + side;
      const ConnectionPointLevel& l = Main(m);
      ErrorListAddLocationPoint(line.c_str(), kGridLocation, FieldUnit().currentField, l.values9[0], l.values17[0],
                                l.values21[0]);
    }
  };
  // The groups are those of the strip editing's own check; a group still open at the
  // table's end is not told.
  const TerminalTable& table = Table();
  for (int32_t i = 0; i < Count(); ++i) {
    if (!Collected(i)) continue;
    if (inside) {
      if (TerminalGroupContinues(table, i, useGroupMarks)) {
        if (Main(i).marker & 1) twoCell.push_back(i);
        continue;
      }
      close();
      inside = false;
    }
    if (TerminalGroupStarts(table, i, useGroupMarks)) {
      inside = true;
      twoCell.clear();
      if (Main(i).marker & 1) twoCell.push_back(i);
    }
  }
}

void TakeJunctionPotentials() {

  TerminalTable& table = ConnectionPoints();
  const int32_t place = TerminalStrip().place;
  bool opened = false, failed = false;
  std::unique_ptr<circuitshell::JunctionPlaceRecord> record;
  for (int32_t i = 0; i < table.count && !failed; ++i) {
    TerminalRecord& r = table.entries[i];
    if (r.inUse <= 0) continue;
    const int levels = std::clamp<int>(r.subPoints, 1, 4);
    for (int l = 0; l < levels && !failed; ++l) {
      ConnectionPointLevel& level = r.sub[l];
      for (const ConnectionReferenceGroup& slot : level.references) {
        if (level.potential >= 0) break;
        if (slot.head[0] != kSlotJunction || slot.head[1] != place) continue;
        if (!opened) {
          opened = true;
          if (circuitshell::JunctionListOpen(0, 0) != -1) {
            failed = true;
            break;
          }
        }
        if (!record) {
          record = std::make_unique<circuitshell::JunctionPlaceRecord>();
          int32_t current = -1;
          circuitshell::JunctionProjectListRead(place - 1, reinterpret_cast<uint8_t*>(record.get()), &current);
        }
        const int32_t potential = JunctionChainPotential(*record, slot.values[1]);
        if (potential >= 0) level.potential = static_cast<int16_t>(potential);
      }
    }
  }
  if (opened && !failed) DataBaseUnitCloseQuiet(circuitshell::kJunctionUnit);
}

void TrimEmptyTail() {
  TerminalTable& table = ConnectionPoints();
  while (table.count > 0 && static_cast<uint8_t>(table.entries[table.count - 1].inUse) == 255) --table.count;
}
