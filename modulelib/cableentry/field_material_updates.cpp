// The place's gland and cabinet entries kept in step with the cable entries and the
// cabinet layout.
#include "cableentry/field_material_updates.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "cableentry/cable_entry_list.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "pointfiles/point_records.h"
#include "stores/places.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace cableentry {

namespace {

constexpr int32_t kStopIcon = 16;
constexpr double kNoKey = -1.0;
constexpr double kKeyFloor = -0.02;
constexpr double kSameDiameter = 0.01;
constexpr char kUnit[] = "db";
constexpr char kNoMaterialNumber[] = "-";

// A block of the list's size for the old entries while the list is rebuilt.
class ScratchList {
 public:
  ScratchList() : list_(static_cast<FieldMaterialList*>(TarvoMemLock(&block_, sizeof(FieldMaterialList)))) {}
  ~ScratchList() { TarvoMemFree(&block_); }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;
  FieldMaterialList* get() const { return list_; }

 private:
  HGLOBAL block_ = nullptr;
  FieldMaterialList* list_;
};

// A text field copied from another of its own width (or a wider one), always ended.
void TextCopy(char* to, size_t width, const char* from, size_t fromWidth) {
  std::memset(to, 0, width);
  std::memcpy(to, from, strnlen(from, std::min(width - 1, fromWidth)));
}
template <size_t N, size_t M> void TextCopy(char (&to)[N], const char (&from)[M]) { TextCopy(to, N, from, M); }
template <size_t N> void TextPut(char (&to)[N], const char* text) { TextCopy(to, N, text, N); }

// One entry appended; false, with nothing appended, when the list is full.
bool Append(FieldMaterialList& list, const FieldMaterialEntry& entry) {
  if (list.count >= kFieldMaterialMost) return false;
  list.entries[list.count] = entry;
  list.count = static_cast<uint16_t>(list.count + 1);
  return true;
}

const FieldMaterialEntry* FirstOfSource(const FieldMaterialList& list, uint8_t source) {
  for (int i = 0; i < list.count; ++i)
    if (list.entries[i].source == source) return &list.entries[i];
  return nullptr;
}

bool HasCatalogueNumbers(const FieldMaterialEntry& e) {
  const int32_t group = e.groupNumber, item = e.itemNumber;
  return group > 0 && item > 0;
}

// The list rebuilt from `head` (the entries that go first, null ones skipped) and then
// the old entries that `keep` takes, in their order; the list full ends it with the
// overflow message. The list is marked changed.
template <typename Keep>
void Rebuild(HWND owner, const std::vector<const FieldMaterialEntry*>& head, const FieldMaterialList& old, Keep keep) {
  FieldMaterialListState& s = FieldMaterials();
  FieldMaterialList& list = *s.list;
  list.count = 0;
  s.changed = 1;
  for (const FieldMaterialEntry* e : head)
    if (e && !Append(list, *e)) return TooManyMaterialsMessage(owner);
  for (int i = 0; i < old.count; ++i)
    if (keep(old.entries[i]) && !Append(list, old.entries[i])) return TooManyMaterialsMessage(owner);
}

bool GlandIdentified(const CableEntry& e) {
  const int32_t group = e.glandGroup, item = e.glandItem;
  return group >= 1 && item >= 1;
}

// The cabinet of the layout table, as the material list compares it: its type number,
// its manufacturer database name when it has one, and its status.
struct CabinetSnapshot {
  uint8_t bytes[38] = {};
};

CabinetSnapshot CabinetSnapshotTake() {
  CabinetSnapshot snapshot;
  const PlaceAparatEntry& cabinet = PlaceAparats().entries[0];
  const int32_t type = cabinet.typeElement;
  std::memcpy(&snapshot.bytes[0], &type, sizeof type);
  if (cabinet.manufacturer[0] != '\0') std::memcpy(&snapshot.bytes[4], cabinet.manufacturer, QUALIFIED_NAME_SIZE);
  snapshot.bytes[37] = cabinet.state;
  return snapshot;
}

CabinetSnapshot& KeptCabinet() {
  static CabinetSnapshot kept;
  return kept;
}

}  // namespace

void TooManyMaterialsMessage(HWND owner) {
  if (!owner) return;
  VolmarkBoxQuestion(owner, nullptr, 0, "Túl sok anyag van a szereléshelyhez rendelve!\nNem lehet mindet elhelyezni a listán!"_cp.c_str(),
                     kStopIcon, 0);
}

void GlandMaterialEntryAppend(FieldMaterialList* target, int entry, double quantity) {
  const CableEntryList* entries = CableEntries().list;
  if (!target || !entries || entry < 0 || entry >= entries->count || entry >= kCableEntrySlots) return;
  if (target->count >= kFieldMaterialMost) {
    MessageBeep(0);
    return;
  }
  const CableEntry& c = entries->entries[entry];
  FieldMaterialEntry e{};
  e.kind = 5;
  e.source = kMaterialGland;
  e.quantity = quantity;
  TextPut(e.unit, kUnit);
  TextCopy(e.materialNumber, c.glandMaterialNumber);
  TextCopy(e.groupName, c.glandGroupName);
  TextCopy(e.materialName, c.glandName);
  e.status = c.glandStatus;
  e.groupNumber = c.glandGroup;
  e.itemNumber = c.glandItem;
  if (c.glandDatabase.Name[0] != '\0') std::memcpy(e.maker.Name, c.glandDatabase.Name, sizeof e.maker.Name);
  Append(*target, e);
}

void GlandMaterialsCollect(HWND owner, FieldMaterialList* target) {
  const CableEntryState& s = CableEntries();
  if (!target || !s.list || s.placeBlock.glandsOn == 0) return;
  const int count = std::min<int>(s.list->count, kCableEntrySlots);
  std::vector<double> keys(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const CableEntry& e = s.list->entries[i];
    const int32_t flags = e.flags;
    const bool none = (flags & (kCableEntryNoGland | kCableEntryGlandNotNeeded)) != 0 || !GlandIdentified(e);
    keys[static_cast<size_t>(i)] = none ? kNoKey : e.cutoutDiameter;
  }
  for (;;) {
    int winner = -1;
    for (int i = 0; i < count; ++i)
      if (keys[static_cast<size_t>(i)] > kKeyFloor && (winner < 0 || keys[static_cast<size_t>(i)] > keys[static_cast<size_t>(winner)]))
        winner = i;
    if (winner < 0) return;
    const CableEntry& w = s.list->entries[winner];
    const double largest = keys[static_cast<size_t>(winner)];
    int members = 0;
    for (int i = 0; i < count; ++i) {
      const CableEntry& e = s.list->entries[i];
      double& key = keys[static_cast<size_t>(i)];
      if (key <= kKeyFloor || std::fabs(key - largest) >= kSameDiameter) continue;
      if (e.glandGroup != w.glandGroup || e.glandItem != w.glandItem || e.glandStatus != w.glandStatus) continue;
      key = kNoKey;
      ++members;
    }
    if (target->count > kFieldMaterialMost - 1) return TooManyMaterialsMessage(owner);
    GlandMaterialEntryAppend(target, winner, members);
  }
}

void GlandMaterialsMerge(HWND owner, const FieldMaterialList* glands) {
  FieldMaterialListState& s = FieldMaterials();
  if (!s.list || !glands) return;
  const int added = std::min<int>(glands->count, kFieldMaterialSlots);
  if (s.list->count == 0) {
    s.changed = 1;
    for (int i = 0; i < added; ++i)
      if (!Append(*s.list, glands->entries[i])) return TooManyMaterialsMessage(owner);
    return;
  }
  ScratchList old;
  if (!old.get()) return;
  std::memcpy(old.get(), s.list, sizeof(FieldMaterialList));
  std::vector<const FieldMaterialEntry*> head{FirstOfSource(*old.get(), kMaterialLayoutCabinet),
                                              FirstOfSource(*old.get(), kMaterialCustomCabinet)};
  for (int i = 0; i < added; ++i) head.push_back(&glands->entries[i]);
  Rebuild(owner, head, *old.get(), [](const FieldMaterialEntry& e) {
    return e.source != kMaterialLayoutCabinet && e.source != kMaterialCustomCabinet && e.source != kMaterialGland;
  });
}

void CabinetMaterialEntrySet(HWND owner, FieldMaterialEntry entry) {
  FieldMaterialListState& s = FieldMaterials();
  if (!s.list) return;
  if (s.list->count == 0) {
    s.list->entries[0] = entry;
    s.list->count = 1;
    s.changed = 1;
    return;
  }
  ScratchList old;
  if (!old.get()) return;
  std::memcpy(old.get(), s.list, sizeof(FieldMaterialList));
  const FieldMaterialEntry* fresh = HasCatalogueNumbers(entry) ? &entry : nullptr;
  std::vector<const FieldMaterialEntry*> head;
  if (entry.source == kMaterialLayoutCabinet)
    head = {fresh, FirstOfSource(*old.get(), kMaterialCustomCabinet)};
  else if (entry.source == kMaterialCustomCabinet)
    head = {FirstOfSource(*old.get(), kMaterialLayoutCabinet), fresh};
  Rebuild(owner, head, *old.get(), [](const FieldMaterialEntry& e) {
    return e.source != kMaterialLayoutCabinet && e.source != kMaterialCustomCabinet;
  });
}

void CabinetMaterialEntryBuild(HWND owner, int source) {
  if (!FieldMaterials().list) return;
  PlaceAparatEntry& cabinet = PlaceAparats().entries[0];
  FieldMaterialEntry e{};
  e.layoutPage = cabinet.page;
  e.layoutX = cabinet.x;
  e.layoutY = cabinet.y;
  e.kind = 1;
  e.source = static_cast<uint8_t>(source);
  e.quantity = 1.0;
  TextPut(e.unit, kUnit);
  e.status = cabinet.state;
  e.groupNumber = cabinet.typeElement;
  e.itemNumber = cabinet.symbolNumber;
  if (cabinet.manufacturer[0] != '\0') std::memcpy(e.maker.Name, cabinet.manufacturer, sizeof e.maker.Name);
  TextCopy(e.groupName, sizeof e.groupName, cabinet.text267, sizeof cabinet.text267);
  // The cabinet's material number is its nominal text's first 15 characters; the record
  // itself is given "-" when it has none, as the lists show a cabinet without one.
  if (cabinet.nominalText[0] == '\0') TextPut(cabinet.nominalText, kNoMaterialNumber);
  TextCopy(e.materialNumber, sizeof e.materialNumber, cabinet.nominalText, sizeof cabinet.nominalText);
  CabinetMaterialEntrySet(owner, e);
}

void PlaceGlandMaterialsUpdate(HWND owner) {
  FieldMaterialListState& s = FieldMaterials();
  const CableEntryList* entries = CableEntries().list;
  const int cables = entries ? entries->count : 0;
  const int materials = s.list ? s.list->count : 0;
  if (cables == 0 && materials == 0) return;
  ScratchList glands;
  if (!glands.get()) return;
  GlandMaterialsCollect(owner, glands.get());
  GlandMaterialsMerge(owner, glands.get());
  s.changed = 1;
}

int CabinetMaterialRefresh(HWND owner, int snapshot, int kind) {
  if (snapshot) {
    KeptCabinet() = CabinetSnapshotTake();
    return 0;
  }
  if (std::memcmp(CabinetSnapshotTake().bytes, KeptCabinet().bytes, sizeof(CabinetSnapshot::bytes)) == 0) return 0;
  const int32_t place = Places().currentPlace;
  if (place != FieldMaterials().loadedPlace) FieldMaterialListRead(place);
  CabinetMaterialEntryBuild(owner, kind == 2 ? kMaterialCustomCabinet : kMaterialLayoutCabinet);
  if (FieldMaterials().changed) FieldMaterialListWrite(place);
  return 0;
}

int CabinetMaterialSync(HWND window, int flag, int kind) { return CabinetMaterialRefresh(window, flag, kind); }

int CabinetChangeFollow(HWND window, int flag, int kind) { return CabinetMaterialRefresh(window, flag, kind); }

}  // namespace cableentry
