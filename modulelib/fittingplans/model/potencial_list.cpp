// The potential list of a field's fitting plan: every wire connection that leaves a
// terminal or a device point, filled field by field into a current entry and appended,
// then merged so that a connection seen from both of its ends is listed once.
#include "potencial_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "fittingplans/fitting_plans.h"
#include "fitting_settings.h"
#include "frame/frame_utils.h"
#include "frame/worker.h"
#include "plans/error_log.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "wire_list.h"
#include "wire_list_settings.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int kWireTypeConflict = 508, kStateConflict = 906, kProgressText = 244;
// The rail label of the plan texts that names an unnamed strip of a panel place.
constexpr int32_t kRailLabelText = 136;

struct ListState {
  std::vector<PotencialListEntry> entries;
  PotencialListEntry current{};
  int32_t collecting = 0, devicePassDone = 0, stripPassDone = 0, inDevicePass = 0, inStripPass = 0;
};
ListState& State() {
  static ListState state;
  return state;
}

bool AnyCollecting() { return State().collecting || WireList().active; }

bool Empty(const char* text) { return text[0] == 0; }
bool Local(const PotencialListEntry& e) { return Empty(e.toField) && Empty(e.toPlace); }

// The own-connection switches as the wire lists' settings keep them.
int32_t Setting(int32_t WireListSettings::*key) {
  LoadWireListSettings();
  return CurrentWireListSettings().*key;
}

std::string WireTypeName(int index) {
  const WireTypeList& list = FieldRecords().wireTypes;
  if (index < 0 || index >= list.count || index >= kWireTypesMaximum) return "?";
  return std::string(list.entry[index].name, strnlen(list.entry[index].name, sizeof list.entry[index].name));
}

void UsedFlagsSet() {
  UsedWireTypes& used = UsedWireTypeFlags();
  for (const PotencialListEntry& e : State().entries)
    if (e.wireType < 128) used.flag[e.wireType] = 1;
}

}  // namespace

UsedWireTypes& UsedWireTypeFlags() {
  static UsedWireTypes flags;
  return flags;
}

void PotencialListStart(int32_t switchOn) {
  ListState& s = State();
  s.collecting = s.devicePassDone = s.stripPassDone = s.inDevicePass = s.inStripPass = 0;
  s.entries.clear();
  if (!switchOn) return;
  char text[200] = "";
  ElSysString(kProgressText, text, sizeof text);
  ProgressInfoText(text);
  s.collecting = 1;
}

void PotencialListDevicePass() {
  ListState& s = State();
  s.inDevicePass = s.inStripPass = 0;
  if (s.collecting) s.devicePassDone = s.inDevicePass = 1;
  if (WireList().active) WireList().devicePassDone = true;
}

void PotencialListStripPass() {
  ListState& s = State();
  s.inDevicePass = s.inStripPass = 0;
  if (s.collecting) s.stripPassDone = s.inStripPass = 1;
  if (WireList().active) WireList().stripPassDone = true;
}

void PotencialListSetFrom(const char* sign, const char* point) {
  if (!AnyCollecting()) return;
  PotencialListEntry& e = State().current;
  std::memset(&e, 0, sizeof e);
  AppendDevicePrefix(e.fromSign);
  AppendTerminalStripPrefix(e.fromPoint);
  BoundedStrCat(e.fromSign, sign ? sign : "", sizeof e.fromSign);
  BoundedStrCat(e.fromPoint, point ? point : "", sizeof e.fromPoint);
}

void PotencialListSetFromTerminal(int32_t terminal, uint8_t textMode, uint8_t suffixSwitch, int32_t suffixStep,
                                  const char* terminalText) {
  if (!AnyCollecting()) return;
  PotencialListEntry& e = State().current;
  std::memset(&e, 0, sizeof e);
  AppendDevicePrefix(e.fromSign);
  AppendTerminalStripPrefix(e.fromPoint);
  const FittingGenerationState& g = FittingGeneration();
  const int rail = StripNumberingOfLayout().rail;
  if (g.places && g.currentPlace >= 1 && g.currentPlace <= g.placeCount && rail >= 1 && rail <= kPlaceRails) {
    const std::string sign = PotencialStripSign(g.places[g.currentPlace - 1], rail);
    BoundedStrCat(e.fromSign, sign.c_str(), sizeof e.fromSign);
  }
  char text[16] = "";
  if (textMode != 0) {
    std::snprintf(text, sizeof text, "%.4s", terminalText ? terminalText : "");
    if (!(textMode & 0x10)) {
      BoundedStrCat(e.fromPoint, text, sizeof e.fromPoint);
      return;
    }
  } else {
    const StripNumbering& n = StripNumberingOfLayout();
    const int offset = terminal >= 0 && terminal < kStripNumberingTerminals ? n.offset[terminal] : 0;
    int number = n.base + 1 + offset;
    number = std::clamp(number, 0, 8976);
    std::snprintf(text, sizeof text, "%i", number);
  }
  if (suffixSwitch != 0 && FittingSettingByte(kFitLevelMarkingByte) != 0) {
    const size_t at = std::strlen(text);
    const uint8_t separator = FittingSettingByte(kFitLevelSeparatorByte), base = FittingSettingByte(kFitFirstLevelLetterByte);
    std::string suffix;
    if (separator > 0) suffix += static_cast<char>(separator);
    if (base > 0) suffix += static_cast<char>(base + suffixStep);
    std::snprintf(text + at, sizeof text - at, "%s", suffix.c_str());
  }
  BoundedStrCat(e.fromPoint, text, sizeof e.fromPoint);
}

void PotencialListClearTo() {
  if (!AnyCollecting()) return;
  PotencialListEntry& e = State().current;
  std::memset(e.toField, 0, sizeof e.toField);
  std::memset(e.toPlace, 0, sizeof e.toPlace);
  std::memset(e.toSign, 0, sizeof e.toSign);
  std::memset(e.toPoint, 0, sizeof e.toPoint);
}

void PotencialListSetToField(int32_t field) {
  if (!State().collecting) return;
  PotencialListEntry& e = State().current;
  std::memset(e.toField, 0, sizeof e.toField);
  AppendFieldPrefix(e.toField);
  std::string name = FittingFieldName(field);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  BoundedStrCat(e.toField, name.c_str(), sizeof e.toField);
}

void PotencialListSetToPlace(int32_t place) {
  if (!State().collecting) return;
  PotencialListEntry& e = State().current;
  char sign[64] = "";
  PlaceSignText(1, place, 0, sign);
  std::memset(e.toPlace, 0, sizeof e.toPlace);
  BoundedStrCat(e.toPlace, sign, sizeof e.toPlace);
}

void PotencialListSetToPlaceText(const char* placeText, const char* railText) {
  if (!State().collecting) return;
  PotencialListEntry& e = State().current;
  std::memset(e.toPlace, 0, sizeof e.toPlace);
  BoundedStrCat(e.toPlace, placeText ? placeText : "", sizeof e.toPlace);
  if (railText && *railText) {
    BoundedStrCat(e.toPlace, ".", sizeof e.toPlace);
    BoundedStrCat(e.toPlace, railText, sizeof e.toPlace);
  }
}

void PotencialListAdd(int32_t prefix, const char* toSign, const char* toPoint, uint8_t wireType, uint8_t state) {
  ListState& s = State();
  if (!s.collecting) return;
  PotencialListEntry& e = s.current;
  std::memset(e.toSign, 0, sizeof e.toSign);
  std::memset(e.toPoint, 0, sizeof e.toPoint);
  if (prefix) {
    AppendDevicePrefix(e.toSign);
    AppendTerminalStripPrefix(e.toPoint);
  }
  BoundedStrCat(e.toSign, toSign ? toSign : "", sizeof e.toSign);
  BoundedStrCat(e.toPoint, toPoint ? toPoint : "", sizeof e.toPoint);
  e.wireType = wireType;
  e.state = state;
  if (Local(e) && std::memcmp(e.fromSign, e.toSign, sizeof e.fromSign) == 0) {
    if (s.inDevicePass && Setting(&WireListSettings::sajatKeszulek) == 1) return;
    if (s.inStripPass && Setting(&WireListSettings::sajatSorkapocs) == 1) return;
  }
  s.entries.push_back(e);
}

PotencialListPasses PotencialListPassState() {
  const ListState& s = State();
  return {s.collecting != 0, s.devicePassDone != 0, s.stripPassDone != 0};
}

void PotencialListClose() {
  ListState& s = State();
  PotencialListMerge();
  s.devicePassDone = s.stripPassDone = s.inDevicePass = s.inStripPass = 0;
}

namespace {

// The ends of a local connection as a key: its own (from-sign, to-sign, from-point,
// to-point), or those of the entry that lists it from the other end.
std::string EndsKey(const PotencialListEntry& e, bool fromTheOtherEnd) {
  auto text = [](const char* field, size_t size) { return std::string(field, strnlen(field, size)); };
  const std::string fromSign = text(e.fromSign, sizeof e.fromSign), toSign = text(e.toSign, sizeof e.toSign);
  const std::string fromPoint = text(e.fromPoint, sizeof e.fromPoint), toPoint = text(e.toPoint, sizeof e.toPoint);
  std::string key = fromTheOtherEnd ? toSign : fromSign;
  key += '\0';
  key += fromTheOtherEnd ? fromSign : toSign;
  key += '\0';
  key += fromTheOtherEnd ? toPoint : fromPoint;
  key += '\0';
  key += fromTheOtherEnd ? fromPoint : toPoint;
  return key;
}

// The unpaired local entries of one key in list order, and how far the merge has passed
// over them (an entry before the one being merged, or paired, is never a partner again).
struct EntriesOfEnds {
  std::vector<size_t> at;
  size_t next = 0;
};

}  // namespace

void PotencialListMerge() {
  ListState& s = State();
  UsedWireTypes& used = UsedWireTypeFlags();
  used.valid = 1;
  std::memset(used.flag, 0, sizeof used.flag);
  std::vector<PotencialListEntry>& list = s.entries;
  std::vector<PotencialListEntry> result;
  // An entry pairs with the first unpaired local entry at or after it that lists the same
  // connection from the other end; the entries are found by their ends, not by a walk
  // over the rest of the list for each one.
  std::unordered_map<std::string, EntriesOfEnds> byEnds;
  for (size_t k = 0; k < list.size(); ++k)
    if (!list[k].paired && Local(list[k])) byEnds[EndsKey(list[k], false)].at.push_back(k);
  for (size_t i = 0; i < list.size(); ++i) {
    PotencialListEntry& a = list[i];
    if (a.paired || !Local(a)) continue;
    if (!WorkerKeepRunning()) return;
    const auto partners = byEnds.find(EndsKey(a, true));
    if (partners == byEnds.end()) continue;
    EntriesOfEnds& of = partners->second;
    while (of.next < of.at.size() && (of.at[of.next] < i || list[of.at[of.next]].paired)) ++of.next;
    if (of.next == of.at.size()) continue;
    PotencialListEntry& b = list[of.at[of.next]];
    if (a.wireType != b.wireType) {
      ErrorListAddMessage(kWireTypeConflict, -1, -1, -1);
      char line[300];
      std::snprintf(line, sizeof line, "%s%s [%s]* <---> [%s] %s%s", a.fromSign, a.fromPoint,
                    WireTypeName(a.wireType).c_str(), WireTypeName(b.wireType).c_str(), a.toSign, a.toPoint);
      HibaNaplo(kErrorContinuation, line);
    }
    const uint8_t x = a.state, y = b.state;
    if ((x == 3 && y == 0) || (x == 0 && y == 3)) {
      ErrorListAddMessage(kStateConflict, -1, -1, -1);
      char line[300];
      std::snprintf(line, sizeof line, "   %s%s <---> %s%s", a.fromSign, a.fromPoint, b.fromSign, b.fromPoint);
      HibaNaplo(kErrorContinuation, line);
      a.state = b.state = 0;
    } else if (x == 0 || y == 0) {
      a.state = b.state = 0;
    } else if (x == 3 || y == 3) {
      a.state = b.state = 3;
    } else if (x == 2 || y == 2) {
      a.state = b.state = 0;
    }
    a.paired = b.paired = 1;
    result.push_back(a);
  }
  for (PotencialListEntry& e : list) {
    if (e.paired) continue;
    e.paired = 1;
    result.push_back(e);
  }
  list = std::move(result);
  UsedFlagsSet();
}

void PotencialListEnd() {
  ListState& s = State();
  if (!s.collecting) return;
  UsedWireTypes& used = UsedWireTypeFlags();
  used.valid = 1;
  std::memset(used.flag, 0, sizeof used.flag);
  UsedFlagsSet();
  s.collecting = 0;
  s.entries.clear();
}

int32_t PotencialListEntryGet(int32_t n, PotencialListEntry* out) {
  const ListState& s = State();
  if (n < 0 || n >= static_cast<int32_t>(s.entries.size()) || !out) return 1;
  *out = s.entries[static_cast<size_t>(n)];
  return 0;
}

int32_t PotencialListCount() { return static_cast<int32_t>(State().entries.size()); }

int32_t PotencialListCollecting() { return State().collecting; }

void PotencialListCollectingSet(int32_t on) { State().collecting = on ? 1 : 0; }

void PotencialListFill(const std::vector<PotencialListEntry>& entries) { State().entries = entries; }

const PotencialListEntry& PotencialListCurrentEntry() { return State().current; }

bool& ForeignCablesDrawnForPlan() {
  static bool drawn = false;
  return drawn;
}

StripNumbering& StripNumberingOfLayout() {
  static StripNumbering numbering;
  return numbering;
}

std::string PotencialStripSign(const PlaceRecord& place, int32_t rail) {
  if (rail < 1 || rail > kPlaceRails) return std::string();
  const char* strip = place.stripName[rail - 1];
  if (strip[0] != '?') return std::string(strip, strnlen(strip, 17));
  if (place.kind < 2 || place.kind > 5) return std::string();
  // The rail label of the plan texts, "Panel:..." until they are read.
  char label[10] = "Panel:...";
  PlanString(kRailLabelText, label, sizeof label);
  return std::string(label, strnlen(label, sizeof label)) + static_cast<char>(64 + rail);
}

}  // namespace fittingplans
