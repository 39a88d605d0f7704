// The automatic matching and the redirections of the page append.
#include "append/append_redirect.h"

#include <algorithm>
#include <cstring>

#include "append/append_state.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "win32.h"

using namespace modulekit;

namespace {

int32_t TargetCount(AppendKind kind) {
  switch (kind) {
    case AppendKind::Place: return Places().count;
    case AppendKind::BusWire: return kBusWires;
    case AppendKind::TerminalType: return kTerminalTypes;
    default: return std::min<int32_t>(FieldRecords().wireTypes.count, 128);
  }
}

void Matched(AppendKind kind) {
  switch (kind) {
    case AppendKind::Place: AppendPlacesMatch(false, true); break;
    case AppendKind::BusWire: AppendBusWiresMatch(false, true); break;
    case AppendKind::TerminalType: AppendTerminalTypesMatch(false, true); break;
    default: AppendWireTypesMatch(false, true); break;
  }
}

void Clear(AppendResolution& r, bool clear, bool match) {
  if (clear) {
    std::fill(r.used.begin(), r.used.end(), 0);
    std::fill(r.redirect.begin(), r.redirect.end(), 0);
  }
  if (match) std::fill(r.match.begin(), r.match.end(), 0);
}

bool SameText(const char* a, const char* b, size_t size) { return std::strncmp(a, b, size) == 0; }

// Indexes with a positive order, sorted by it (ties in index order), kept when used.
template <typename Order>
void ListByOrder(AppendResolution& r, int32_t count, Order order) {
  r.list.clear();
  for (int32_t i = 0; i < count; ++i)
    if (order(i) > 0 && r.used[i]) r.list.push_back(i);
  std::stable_sort(r.list.begin(), r.list.end(), [&](int32_t a, int32_t b) { return order(a) < order(b); });
  if (std::find(r.list.begin(), r.list.end(), r.selected) == r.list.end())
    r.selected = r.list.empty() ? -1 : r.list.front();
}

}  // namespace

AppendResolution& AppendResolutionOf(AppendKind kind) {
  PageAppendState& s = PageAppend();
  switch (kind) {
    case AppendKind::Place: return s.places;
    case AppendKind::BusWire: return s.busWires;
    case AppendKind::TerminalType: return s.terminalTypes;
    default: return s.wireTypes;
  }
}

const char* PlaceIdentifier(const char* name) {
  const char* plus = std::strchr(name, '+');
  return plus ? plus + 1 : name;
}

void AppendPlacesMatch(bool clear, bool match) {
  PageAppendState& s = PageAppend();
  Clear(s.places, clear, match);
  if (!match || AppendSourceIsTarget()) return;
  const PlaceStore& target = Places();
  for (int32_t i = 0; i < s.sourcePlaceCount && i < kPlaceMaximum; ++i) {
    char source[18] = {};
    std::memcpy(source, s.sourcePlaces[i].name, 17);
    for (int32_t t = 0; t < target.count; ++t) {
      char name[18] = {};
      std::memcpy(name, target.records[t].name, 17);
      if (std::strcmp(PlaceIdentifier(source), PlaceIdentifier(name)) == 0) {
        s.places.match[i] = t + 1;
        break;
      }
    }
  }
}

void AppendBusWiresMatch(bool clear, bool match) {
  PageAppendState& s = PageAppend();
  Clear(s.busWires, clear, match);
  if (match) std::fill(std::begin(s.groupMatch), std::end(s.groupMatch), 0);
  if (!match || AppendSourceIsTarget()) return;
  const BusWireRecord& source = s.sourceBusWires;
  const BusWireRecord& target = FieldRecords().busWires;
  for (int32_t i = 0; i < kBusWires; ++i) {
    if (!source.order[i]) continue;
    for (int32_t t = 0; t < kBusWires; ++t)
      if (target.order[t] && SameText(source.name[i], target.name[t], 10)) {
        s.busWires.match[i] = t + 1;
        break;
      }
  }
  for (int32_t g = 0; g < kBusWireGroups; ++g) {
    if (!source.groupOrder[g]) continue;
    for (int32_t t = 0; t < kBusWireGroups; ++t)
      if (target.groupOrder[t] && SameText(source.groupName[g], target.groupName[t], 32)) {
        s.groupMatch[g] = t + 1;
        break;
      }
  }
}

void AppendTerminalTypesMatch(bool clear, bool match) {
  PageAppendState& s = PageAppend();
  Clear(s.terminalTypes, clear, match);
  if (!match || AppendSourceIsTarget()) return;
  const TerminalTypesRecord& source = s.sourceTerminalTypes;
  const TerminalTypesRecord& target = FieldRecords().terminalTypes;
  for (int32_t i = 0; i < kTerminalTypes; ++i) {
    if (source.typeNumber[i] < 1) continue;
    auto first = [&](auto fits) {
      for (int32_t t = 0; t < kTerminalTypes; ++t)
        if (target.typeNumber[t] >= 1 && target.secondNumber[t] == source.secondNumber[i] && fits(t)) return t + 1;
      return 0;
    };
    int32_t found = 0;
    // A type of the other project's own catalogue cannot be found by its ids here: it
    // takes a typeless type of its kind.
    if (s.otherProject && source.catalogueId1[i] > 0 && source.manufacturer[i][0] == 0)
      found = first([&](int32_t t) { return target.catalogueId1[t] == -1; });
    if (!found)
      found = first([&](int32_t t) {
        return target.catalogueId1[t] == source.catalogueId1[i] && target.catalogueId2[t] == source.catalogueId2[i];
      });
    s.terminalTypes.match[i] = found;
  }
}

void AppendWireTypesMatch(bool clear, bool match) {
  PageAppendState& s = PageAppend();
  Clear(s.wireTypes, clear, match);
  if (!match || AppendSourceIsTarget()) return;
  const WireTypeList& source = s.sourceWireTypes;
  const WireTypeList& target = FieldRecords().wireTypes;
  for (int32_t i = 0; i < std::min<int32_t>(source.count, 128); ++i) {
    if (!source.entry[i].number) continue;
    for (int32_t t = 0; t < std::min<int32_t>(target.count, 128); ++t)
      if (target.entry[t].number && SameText(source.entry[i].name, target.entry[t].name, 33)) {
        s.wireTypes.match[i] = t + 1;
        break;
      }
  }
}

void AppendMatchAll(bool clear, bool match) {
  AppendPlacesMatch(clear, match);
  AppendBusWiresMatch(clear, match);
  AppendTerminalTypesMatch(clear, match);
  AppendWireTypesMatch(clear, match);
}

void AppendUsedListsBuild() {
  PageAppendState& s = PageAppend();
  const bool same = AppendSourceIsTarget();
  ListByOrder(s.places, std::min<int32_t>(s.sourcePlaceCount, kPlaceMaximum),
              [&](int32_t i) { return s.sourcePlaces[i].order; });
  // Circuit wires: with groups in use, the unused wires are taken out of the working
  // copy, the wires behind them in their group moving up.
  BusWireRecord& wires = same ? FieldRecords().busWires : s.sourceBusWires;
  if (!same) wires = s.sourceBusWiresRead;
  bool grouped = false;
  for (uint8_t order : wires.groupOrder) grouped |= order > 0;
  if (grouped)
    for (int32_t i = 0; i < kBusWires; ++i) {
      if (!wires.order[i] || s.busWires.used[i]) continue;
      const uint8_t group = wires.group[i], order = wires.order[i];
      wires.group[i] = 0;
      wires.order[i] = 0;
      std::memset(wires.name[i], 0, sizeof wires.name[i]);
      wires.name[i][0] = '?';
      for (int32_t j = 0; j < kBusWires; ++j)
        if (wires.order[j] && wires.group[j] == group && wires.order[j] >= order) --wires.order[j];
    }
  auto groupRank = [&](int32_t i) {
    const int32_t g = wires.group[i];
    return g >= 1 && g <= kBusWireGroups && wires.groupOrder[g - 1] ? wires.groupOrder[g - 1] : 1000;
  };
  ListByOrder(s.busWires, kBusWires, [&](int32_t i) { return wires.order[i] ? groupRank(i) * 256 + wires.order[i] : 0; });
  const TerminalTypesRecord& types = same ? FieldRecords().terminalTypes : s.sourceTerminalTypes;
  ListByOrder(s.terminalTypes, kTerminalTypes, [&](int32_t i) { return static_cast<int32_t>(types.typeNumber[i]); });
  const WireTypeList& wireTypes = same ? FieldRecords().wireTypes : s.sourceWireTypes;
  ListByOrder(s.wireTypes, std::min<int32_t>(wireTypes.count, 128),
              [&](int32_t i) { return static_cast<int32_t>(wireTypes.entry[i].number); });
}

int32_t AppendRedirectSet(AppendKind kind, int32_t index, int32_t target) {
  AppendResolution& r = AppendResolutionOf(kind);
  if (index < 0 || index >= static_cast<int32_t>(r.redirect.size()) || target < 0 || target >= TargetCount(kind)) {
    MessageBeep(0);
    return 1;
  }
  if (AppendSourceIsTarget()) {
    r.redirect[index] = target == index ? 0 : target + 1;
    return 0;
  }
  r.redirect[index] = target + 1 == r.match[index] ? 0 : target + 1;
  Matched(kind);
  return 0;
}

int32_t AppendRedirectUndo(AppendKind kind, int32_t index) {
  AppendResolution& r = AppendResolutionOf(kind);
  if (index < 0 || index >= static_cast<int32_t>(r.redirect.size()) || !r.redirect[index]) {
    MessageBeep(0);
    return 1;
  }
  r.redirect[index] = 0;
  return 0;
}

void AppendRedirectUndoAll(AppendKind kind) {
  AppendResolution& r = AppendResolutionOf(kind);
  for (int32_t i : r.list) r.redirect[i] = 0;
}
