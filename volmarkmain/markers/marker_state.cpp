// The field's marker state: the built-in set, loading from and saving to the field data
// unit, and the stored-kind flags that keep a stored kind from being deleted.
#include <cstring>

#include "markers_internal.h"
#include "records/records.h"
#include "segbase.h"
#include "volmarkmain.h"

namespace volmark {
namespace {

constexpr char kVersion[6] = "V9.11";
constexpr int32_t kLevel = 0;
constexpr int32_t kElement = 13;
constexpr int32_t kSegment = 1;

MarkerState g_StoredImage;
uint8_t g_StoredKindFlags[MARKER_KINDS];

struct BuiltInKind {
  const char* name;
  LineAttrib line;
  BrushAttrib brush;
};
// "Bontás", "Építés", "Rekonstrukció", "1. Provizor állapot"
const BuiltInKind kBuiltIn[] = {
    {"Bont\xe1s", {0, 18, 5}, {2, 16, 11, 0}},
    {"\xc9p\xedt\xe9s", {0, 24, 5}, {2, 24, 11, 0}},
    {"Rekonstrukci\xf3", {0, 30, 5}, {2, 28, 11, 0}},
    {"1. Provizor \xe1llapot", {0, 23, 5}, {2, 21, 12, 0}},
};

// Older field files have a shorter level 0 without the marker state's element: their
// fields have no marker state, and asking for it would only raise a manager error.
bool ElementExists(int32_t unit) {
  int size = 0;
  return GetHiearcElems(unit, kLevel, &size) == 0 && size > kElement;
}

void FlagUsedKinds(const MarkerState& record) {
  for (int32_t k = 0; k < MARKER_KINDS; ++k)
    if (record.Kinds[k].Position != 0) g_StoredKindFlags[k] |= 1;
}

}  // namespace

MarkerState& LiveMarkerState() {
  // Before the shell built `Ell` the marker functions work on a record of their own.
  static MarkerState unbuilt;
  uint8_t* live = EllRecord().MarkerState;
  return live ? *reinterpret_cast<MarkerState*>(live) : unbuilt;
}
uint8_t* StoredKindFlags() { return g_StoredKindFlags; }

MarkerStoredState MarkerStoredStateGet() {
  MarkerStoredState kept{};
  kept.image = g_StoredImage;
  std::memcpy(kept.flags, g_StoredKindFlags, sizeof kept.flags);
  return kept;
}
void MarkerStoredStateSet(const MarkerStoredState& kept) {
  g_StoredImage = kept.image;
  std::memcpy(g_StoredKindFlags, kept.flags, sizeof g_StoredKindFlags);
}

namespace {
void (*&MarkersChangedHook())() {
  static void (*changed)() = nullptr;
  return changed;
}
}  // namespace

void MarkersChangedHookSet(void (*changed)()) { MarkersChangedHook() = changed; }

void MarkersChanged() {
  if (MarkersChangedHook()) MarkersChangedHook()();
}

}  // namespace volmark

using namespace volmark;

TARVO_EXPORT void MarkerStateBuiltInDefaults(MarkerState* record) {
  std::memset(record, 0, sizeof *record);
  std::memcpy(record->Version, kVersion, sizeof kVersion);
  record->SelectedKind = -1;
  for (int32_t k = 0; k < 4; ++k) {
    MarkerDefinition& d = record->Kinds[k];
    std::strncpy(d.Name, kBuiltIn[k].name, MARKER_NAME_SIZE - 1);
    d.Position = static_cast<uint8_t>(k + 1);
    d.Flags = 3;
    d.Line = kBuiltIn[k].line;
    d.Brush = kBuiltIn[k].brush;
  }
  std::memset(g_StoredKindFlags, 0, sizeof g_StoredKindFlags);
  g_StoredKindFlags[0] = g_StoredKindFlags[1] = 1;
}

TARVO_EXPORT void LoadFieldMarkeredPlanState(int32_t unit) {
  std::memset(g_StoredKindFlags, 0, sizeof g_StoredKindFlags);
  std::memset(&g_StoredImage, 0, sizeof g_StoredImage);
  int32_t length = 0;
  // A field without a marker state is no fault: its defaults take the place.
  int32_t count = 0;
  if (ElementExists(unit) && DataBaseGetSegmens(unit, kLevel, kElement, &count, nullptr, 0) == 0 && count >= kSegment &&
      DataBaseSegmensRead(unit, kLevel, kElement, kSegment, &g_StoredImage, sizeof g_StoredImage, &length) != 0)
    length = 0;
  if (length <= 0) {
    std::memset(&g_StoredImage, 0, sizeof g_StoredImage);
    MarkerStateDefaults(&g_StoredImage);
  } else {
    FlagUsedKinds(g_StoredImage);
    if (std::memcmp(g_StoredImage.Version, kVersion, sizeof kVersion) != 0) MarkerStateDefaults(&g_StoredImage);
  }
  LiveMarkerState() = g_StoredImage;
}

TARVO_EXPORT void SaveFieldMarkeredPlanState(int32_t unit) {
  const MarkerState& live = LiveMarkerState();
  // A file without the element cannot take the state: the manager would only refuse it.
  if (std::memcmp(&live, &g_StoredImage, sizeof live) == 0 || !ElementExists(unit)) return;
  // Segbase tells the designer which file refused the write; a state that did not reach
  // the file is not taken for stored, so its kinds stay deletable and the next save
  // writes it again.
  int32_t count = 0;
  if (DataBaseGetSegmens(unit, kLevel, kElement, &count, nullptr, 0) == 0 && count < kSegment &&
      DataBaseSetSegmens(unit, kLevel, kElement, kSegment) != 0)
    return;
  int32_t used = 2;
  for (int32_t k = MARKER_KINDS - 1; k >= 2; --k)
    if (live.Kinds[k].Name[0] != 0) {
      used = k + 1;
      break;
    }
  if (DataBaseSegmensWrite(unit, kLevel, kElement, kSegment, &live,
                           static_cast<int32_t>(offsetof(MarkerState, Kinds) + sizeof(MarkerDefinition) * used)) != 0)
    return;
  std::memcpy(g_StoredImage.Version, live.Version, sizeof g_StoredImage.Version);
  FlagUsedKinds(live);
}
