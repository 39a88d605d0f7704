// The place list maintenance of a field.
#include "diradar_place_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/analysis_state.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kMessagePlaceElement = 806;
constexpr uint8_t kUsed = 2;
constexpr int kLevel = 1;
constexpr int kPlaceSegments = 16;
constexpr int32_t kTextPlacesNotWritten = 5527;

uint8_t g_usage[255][kPlaceUsageRails];

std::string Text(int32_t id, const char* utf8) { return AnalysisText(id, utf8); }

std::string Sign(int32_t index, int rail, int prefix) {
  char text[80] = "";
  PlaceSignText(prefix, index + 1, rail, text);
  return text;
}

std::string Description(const PlaceRecord& p) {
  const std::string d(p.description, strnlen(p.description, sizeof p.description));
  return d.empty() ? "" : " -" + d;
}

// A line of the maintenance: shown, logged and, when `counted`, one more error.
void Note(const std::string& text, bool counted) {
  ProgressStatusText(text.c_str());
  HibaNaplo(kErrorPlainText, text.c_str());
  if (counted)
    if (Ell* ell = ModuleEll()) ++ell->RunErrorCount;
}

enum class Presence { kMissing, kPresent, kUnknown };

// Whether place element `element` exists: no empty element from it on (-34) means every
// element is in use; any other failure of the lookup says nothing about the element.
Presence ElementPresence(int32_t element) {
  constexpr int kAllElementsInUse = -34;
  int found = -1;
  DataBaseSetNoError(34);
  const int result = DataBaseFirstEmpty(FieldUnit().unit, kLevel, element, &found);
  if (result == kAllElementsInUse) return Presence::kPresent;
  if (result != 0) return Presence::kUnknown;
  return found == element ? Presence::kMissing : Presence::kPresent;
}

bool ElementMissing(int32_t element) { return ElementPresence(element) == Presence::kMissing; }

bool InUse(const PlaceRecord& p) { return p.order > 0; }

int32_t HighestOrder() {
  int32_t high = 0;
  for (int i = 0; i < Places().count; ++i) high = std::max(high, Places().records[i].order);
  return high;
}

// Lowers by one every order number above `order`.
void CloseOrderGap(int32_t order) {
  for (int i = 0; i < Places().count; ++i)
    if (Places().records[i].order > order) --Places().records[i].order;
}

bool Used(const uint8_t* row, int rail) { return row[rail] == kUsed; }

void TakeOccupiedRails(int32_t e, int32_t& changed) {
  PlaceRecord& p = Places().records[e];
  const uint8_t* u = g_usage[e];
  for (int j = 0; j < kPlaceRails; ++j) {
    if (!Used(u, j + 1) || p.railName[j][0] != '.') continue;
    std::memset(p.railName[j], 0, sizeof p.railName[j]);
    p.railName[j][0] = static_cast<char>('A' + (j < 26 ? j : j % 26));
    Note("  " + Text(422, "Foglal panel=...") + Sign(e, j + 1, 1), true);
    changed = 2;
  }
}

void DeletePlace(int32_t e, int32_t& changed) {
  PlaceRecord& p = Places().records[e];
  const int field = PlaceFieldIndex(e);
  const char* fieldName = field >= 0 && field < 255 ? ProjectFieldNames().designation[field] : "";
  const std::string fieldText(fieldName, strnlen(fieldName, 17));
  if (PlaceCableFileInUse(e)) {
    HibaNaplo(kErrorPlainText, ("  " + Text(560, "A szerelési hely nem törölhető:")).c_str());
    HibaNaplo(kErrorPlainText, ("    " + Text(561, "a mező kábellistájában még vannak kábelek, amelyek ide futnak.")).c_str());
    Note("    " + Text(168, "Hely") + " =" + fieldText + "+" + Sign(e, 0, 0), true);
    return;
  }
  Note("  " + Text(421, "Törölt hely =...") + fieldText + "+" + Sign(e, 0, 0), true);
  // Its element goes with the elements no place owns, once the list without it is stored.
  p.name[0] = '#';
  const int32_t old = p.order;
  p.order = 0;
  CloseOrderGap(old);
  changed = 2;
}

}  // namespace

uint8_t (&PlaceUsageTable())[255][kPlaceUsageRails] { return g_usage; }

void PlaceUsageTableClear() { std::memset(g_usage, 0xFF, sizeof g_usage); }

void RailLetterCode(int32_t j, char* out) {
  if (j < 26) std::snprintf(out, 4, "%c", 'A' + j);
  else if (j < 52) std::snprintf(out, 4, "A%c", 'A' + (j - 26));
  else std::snprintf(out, 4, "B%c", 'A' + (j - 52));
}

void CheckPlaceElements(int32_t& changed) {
  PlaceOrderIndexBuild();
  PlaceStore& store = Places();
  const int unit = FieldUnit().unit;
  bool headed = false;
  auto heading = [&headed] {
    if (headed) return;
    headed = true;
    HibaNaplo(kErrorPlainText, ("  " + Text(526, "Szerelési helyek adatbázis elemei:") + ":").c_str());
  };
  int32_t failedAt = -1;
  for (int32_t k = 0; k < kPlaceMaximum && failedAt < 0; ++k) {
    const int32_t e = store.order[k];
    if (e < 0) continue;
    const PlaceRecord& p = store.records[e];
    if (!ElementMissing(p.valueA)) continue;
    heading();
    char line[200];
    std::snprintf(line, sizeof line, "    %s: (%i): %s%s", Text(527, "Hiányzó elem").c_str(), p.valueA,
                  Sign(e, 0, 0).c_str(), Description(p).c_str());
    ProgressStatusText(line);
    HibaNaplo(kErrorPlainText, line);
    ErrorListAddMessage(kMessagePlaceElement, -1, -1, -1);
    if (DataBaseSetSegmens(unit, kLevel, p.valueA, kPlaceSegments) != 0) failedAt = k;
  }
  for (int32_t k = failedAt < 0 ? 0 : failedAt + 1; k < kPlaceMaximum; ++k) {
    const int32_t b = store.order[k];
    if (b < 0) continue;
    for (int32_t c = 0; c < store.count; ++c) {
      PlaceRecord& pc = store.records[c];
      const PlaceRecord& pb = store.records[b];
      if (c == b || !InUse(pc) || pc.valueA != pb.valueA) continue;
      // The first place in order keeps the element; a later one gets a new one.
      if (pc.order < pb.order) continue;
      heading();
      char line[200];
      std::snprintf(line, sizeof line, "    %s: (%i): %s", Text(527, "Hiányzó elem").c_str(), pb.valueA, Sign(b, 0, 0).c_str());
      HibaNaplo(kErrorPlainText, line);
      std::snprintf(line, sizeof line, "        %s: (%i): %s%s", Text(528, "Azonos elemű hely").c_str(), pc.valueA,
                    Sign(c, 0, 0).c_str(), Description(pc).c_str());
      HibaNaplo(kErrorPlainText, line);
      int found = -1;
      if (DataBaseFirstEmpty(unit, kLevel, 1, &found) != 0 || found < 1 || found > 255 ||
          DataBaseSetSegmens(unit, kLevel, found, kPlaceSegments) != 0)
        continue;
      pc.valueA = found;
      changed = 2;
      std::snprintf(line, sizeof line, "        %s: %s  --->%i", Text(529, "Új elem").c_str(), Sign(c, 0, 0).c_str(), found);
      HibaNaplo(kErrorPlainText, line);
      ErrorListAddMessage(kMessagePlaceElement, -1, -1, -1);
    }
  }
}

void MaintainPlaceList() {
  Note(Text(425, "Szerelésihely lista karbantartása:..."), false);
  int32_t changed = -1;
  CheckPlaceElements(changed);
  PlaceStore& store = Places();
  for (int32_t e = 0; e < store.count; ++e) {
    PlaceRecord& p = store.records[e];
    if (!InUse(p)) continue;
    const uint8_t* u = g_usage[e];
    if (p.kind == 0) {
      bool anyRail = false;
      for (int rail = 1; rail <= kPlaceRails; ++rail) {
        if (!Used(u, rail)) continue;
        anyRail = true;
        Note(Sign(e, rail, 1) + " -" + Text(438, "A sín nélküli szerelési hely sínjén elemek állnak!"), true);
      }
      if (!anyRail && !Used(u, 0)) DeletePlace(e, changed);
      continue;
    }
    TakeOccupiedRails(e, changed);
    for (int j = 0; j < kPlaceRails; ++j) {
      if (Used(u, j + 1) || p.railName[j][0] == '.') continue;
      const std::string sign = Sign(e, j + 1, 1);
      std::memset(p.railName[j], 0, sizeof p.railName[j]);
      char code[4] = "";
      RailLetterCode(j, code);
      std::snprintf(p.railName[j], sizeof p.railName[j], "./%s", code);
      Note("  " + Text(420, "Törölt panel=...") + sign, true);
      changed = 2;
    }
    if (!Used(u, 0)) {
      bool allFree = true;
      for (int j = 0; j < kPlaceRails; ++j) allFree = allFree && p.railName[j][0] == '.';
      if (allFree) DeletePlace(e, changed);
    } else {
      Note(Sign(e, 0, 1) + " -" + Text(438, "A sín nélküli szerelési hely sínjén elemek állnak!"), true);
    }
  }
  for (int32_t e = 0; e < store.count; ++e)
    if (store.records[e].order <= 0 && store.records[e].kind != 0) TakeOccupiedRails(e, changed);
  for (int32_t e = 0; e < store.count; ++e) {
    PlaceRecord& p = store.records[e];
    if (p.order > 0 || !Used(g_usage[e], 0)) continue;
    Note("  " + Text(423, "Foglal hely =...") + Sign(e, 0, 0), true);
    // Order numbers end at 255: a place that would pass it stays out of use.
    const int32_t next = HighestOrder() + 1;
    if (next <= kPlaceMaximum) p.order = next;
    changed = 2;
  }
  // Gaps in the order numbers close up, with the slots as they stood before.
  int32_t slot[kPlaceMaximum];
  for (int32_t& s : slot) s = -1;
  int32_t inUse = 0;
  for (int32_t e = 0; e < store.count; ++e) {
    const int32_t n = store.records[e].order;
    if (n <= 0) continue;
    ++inUse;
    if (n <= kPlaceMaximum) slot[n - 1] = e;
  }
  for (int32_t k = 0; k < inUse && k < kPlaceMaximum; ++k) {
    if (slot[k] != -1) continue;
    Note("  " + Text(424, "Hely átsorszámozás:"), true);
    CloseOrderGap(k + 1);
    changed = 2;
  }
  bool seen[kPlaceMaximum + 1] = {};
  for (int32_t e = 0; e < store.count; ++e) {
    PlaceRecord& p = store.records[e];
    if (p.order <= 0 || p.order > kPlaceMaximum) continue;
    if (!seen[p.order]) {
      seen[p.order] = true;
      continue;
    }
    const int32_t next = HighestOrder() + 1;
    if (next <= kPlaceMaximum) {
      p.order = next;
      seen[next] = true;
    }
    changed = 2;
  }
  // The list is stored before any element goes: a list that could not be written still
  // names the elements of the places it holds.
  if (changed == 2 && PlacesWrite(-1) != 0) {
    Note("  " + Text(kTextPlacesNotWritten, "A szerelési helyek listája nem írható vissza a mező adatbázisába: "
                                            "a helyek és elemeik a régiek maradtak."),
         true);
    PageProgressAdvance(1);
    return;
  }
  bool owned[256] = {};
  for (int32_t e = 0; e < store.count; ++e)
    if (store.records[e].order > 0 && store.records[e].valueA >= 1 && store.records[e].valueA <= 255)
      owned[store.records[e].valueA] = true;
  int elements = 0;
  if (GetHiearcElems(FieldUnit().unit, kLevel, &elements) != 0 || elements > 254) elements = 255;
  if (elements > 0) {
    for (int l = 1; l <= 255; ++l)
      if (!owned[l] && ElementPresence(l) == Presence::kPresent) DataBaseDeleteElem(FieldUnit().unit, kLevel, l);
  }
  PageProgressAdvance(1);
}
