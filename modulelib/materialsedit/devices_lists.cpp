// The hand-made lists loaded into and saved from the item table, in the field's
// materials list unit or in the data folder's list files.
#include "materialsedit/devices_lists.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "materialsedit/devices_list_edit.h"
#include "frame/ell.h"
#include "frame/file_beside.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "docfiles/list_markers.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/materials_list_unit.h"
#include "materialsedit/materials_work_data.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "terminal_v910_exports.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace materialsedit {

namespace {

constexpr int kFieldInUse = 2;
constexpr int kListLevel = 1;
constexpr int kListSegments = 4;
constexpr int32_t kUnknownListMessage = 702;
constexpr int32_t kStopIcon = 16;
constexpr int32_t kTerminalTable = 1, kAccessoryTable = 2;
constexpr int16_t kAccessoryOrigin = 2;
constexpr size_t kOldBlockBytes = sizeof(DevicesListItemOld) * kListItemSlots;
static_assert(kOldBlockBytes == 52839);

MaterialsWorkData& W() { return MaterialsWork(); }

// Cleared to an empty list under the current header text.
void HeaderReset() {
  DevicesListHeader& h = DevicesListStore().header;
  std::memset(&h, 0, sizeof h);
  std::memcpy(h.text, kDevicesListText, sizeof kDevicesListText);
  W().itemCount = 0;
}

// An empty list in the table: nothing changed, nothing appended, no current item.
void ListClear() {
  MaterialsWorkData& w = W();
  w.itemsModified = 0;
  DevicesListStore().nextEntry = 0;
  DevicesListEdit().current = 0;
  HeaderReset();
  if (w.items) std::memset(w.items, 0, sizeof(DevicesListItem) * kListItemSlots);
}

bool HeaderIs(const DevicesListHeader& h, const char (&text)[43]) { return std::memcmp(h.text, text, sizeof text) == 0; }

int32_t CountTaken(int32_t count) { return count < 1 ? 0 : count > kListItemMost ? kListItemMost : count; }

bool FieldListed() {
  const int field = FieldUnit().currentField;
  return field >= 1 && field <= kListStatePlaces && ProjectFieldTitles().flag[field - 1] == kFieldInUse;
}

bool ProjectWritable() {
  const Ell* ell = ModuleEll();
  return ell && ell->ProjectWritable != 0;
}

// The lists element of the current place, 0 when it has none.
int32_t CurrentPlaceElement() {
  const int32_t index = MaterialsListUnit().currentPlaceIndex;
  const PlaceStore& places = Places();
  if (index < 0 || index >= places.count || index >= static_cast<int32_t>(places.records.size())) return 0;
  return places.records[static_cast<size_t>(index)].valueA;
}

bool MarkIs(const char (&designation)[17], const char* mark) {
  return std::string(designation, strnlen(designation, sizeof designation)) == mark;
}

enum class Taken { kWhole, kRefused, kNoBlock };

// The list's items after its header, from whatever `readInto` reads: refused for a
// header of neither layout or items that are not all there; the older items through a
// work block of their own.
template <class ReadInto>
Taken ItemsTake(const ReadInto& readInto) {
  DevicesListHeader& h = DevicesListStore().header;
  MaterialsWorkData& w = W();
  const int32_t count = CountTaken(h.count);
  if (HeaderIs(h, kDevicesListText)) {
    h.count = count;
    if (count == 0) return Taken::kWhole;
    if (readInto(w.items, static_cast<size_t>(count) * sizeof(DevicesListItem)) !=
        static_cast<size_t>(count) * sizeof(DevicesListItem))
      return Taken::kRefused;
    w.itemCount = count;
    return Taken::kWhole;
  }
  if (!HeaderIs(h, kDevicesListOldText)) return Taken::kRefused;
  if (count == 0) {
    HeaderReset();
    return Taken::kWhole;
  }
  HGLOBAL handle = nullptr;
  auto* block = static_cast<DevicesListItemOld*>(TarvoMemLock(&handle, kOldBlockBytes));
  if (!block) return Taken::kNoBlock;
  const size_t wanted = static_cast<size_t>(count) * sizeof(DevicesListItemOld);
  const bool whole = readInto(block, wanted) == wanted;
  if (whole) {
    w.itemCount = count;
    DevicesListConvertV6(block);
  }
  GlobalUnlock(handle);
  GlobalFree(handle);
  return whole ? Taken::kWhole : Taken::kRefused;
}

}  // namespace

DevicesListBuffer& DevicesListStore() {
  static DevicesListBuffer buffer;
  return buffer;
}

void PlaceDevicesListLoad(int kind) {
  ListClear();
  MaterialsWorkData& w = W();
  if (!w.items || !FieldListed() || OpenMaterialsListUnit(0) != 0) return;
  const int32_t element = CurrentPlaceElement();
  const int headerSegment = kind == 0 ? 1 : 3;
  DevicesListHeader& h = DevicesListStore().header;
  int read = 0;
  if (element >= 1 &&
      DataBaseSegmensRead(kMaterialsListUnit, kListLevel, element, headerSegment, &h, sizeof h, &read) == 0 &&
      read == static_cast<int>(sizeof h)) {
    auto readInto = [&](void* into, size_t wanted) -> size_t {
      int got = 0;
      if (DataBaseSegmensRead(kMaterialsListUnit, kListLevel, element, headerSegment + 1, into,
                              static_cast<int>(wanted), &got) != 0)
        return 0;
      return static_cast<size_t>(got);
    };
    const Taken taken = ItemsTake(readInto);
    if (taken != Taken::kWhole) ListClear();
    if (taken == Taken::kNoBlock) MessageBeep(0);
  } else {
    ListClear();
  }
  DataBaseUnitCloseQuiet(kMaterialsListUnit);
  MaterialsListUnit().unitOpened = 0;
}

void PlaceDevicesListSave(int kind) {
  MaterialsWorkData& w = W();
  MaterialsListUnitState& u = MaterialsListUnit();
  const int32_t index = u.currentPlaceIndex;
  if (!ProjectWritable() || !w.items || index < 0 || index >= kListStatePlaces) return;
  const bool stillKept = kind == 0 ? u.state.deviceCount[index] != 0 || u.state.terminalCount[index] != 0
                                   : u.state.terminalCount[index] != 0;
  if (!w.itemsModified && !(w.itemCount == 0 && stillKept)) return;
  w.itemsModified = 0;
  if (!FieldListed() || OpenMaterialsListUnit(1) != 0) return;
  const int32_t element = CurrentPlaceElement();
  int segments = 0, lengths[kListSegments] = {};
  const bool room = element >= 1 &&
                    DataBaseGetSegmens(kMaterialsListUnit, kListLevel, element, &segments, lengths, kListSegments) == 0 &&
                    (segments >= kListSegments ||
                     DataBaseSetSegmens(kMaterialsListUnit, kListLevel, element, kListSegments) == 0);
  if (room) {
    DevicesListHeader& h = DevicesListStore().header;
    std::memcpy(h.text, kDevicesListText, sizeof kDevicesListText);
    h.count = w.itemCount;
    const int headerSegment = kind == 0 ? 1 : 3;
    DataBaseSegmensWrite(kMaterialsListUnit, kListLevel, element, headerSegment, &h, sizeof h);
    DataBaseSegmensWrite(kMaterialsListUnit, kListLevel, element, headerSegment + 1, w.items,
                         static_cast<int>(w.itemCount * sizeof(DevicesListItem)));
    const int32_t kept = kind == 0 ? u.state.deviceCount[index] : u.state.terminalCount[index];
    if (kept != w.itemCount) {
      if (kind == 0) u.state.deviceCount[index] = w.itemCount;
      else u.state.terminalCount[index] = w.itemCount;
      u.stateChanged = 1;
    }
    FieldItemCountUpdate();
  }
  DataBaseUnitCloseQuiet(kMaterialsListUnit);
  u.unitOpened = 0;
}


int ReadDevicesListFile(const char* name, const char* extension) {
  const std::string path = MaterialsDataPath(name, extension);
  ListClear();
  if (!W().items) return 0;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // A list file that memory kept from opening is no missing list: taken as empty, a job
  // would go on and write its lists without these items as if all were well.
  if (file == INVALID_HANDLE_VALUE) {
    if (MemoryRanOutInCall()) throw std::bad_alloc();
    return 0;
  }
  bool memoryRanOut = false;
  auto readInto = [&](void* into, size_t wanted) -> size_t {
    DWORD got = 0;
    if (ReadFile(file, into, static_cast<DWORD>(wanted), &got, nullptr)) return got;
    memoryRanOut = memoryRanOut || MemoryRanOutInCall();
    return 0;
  };
  DevicesListHeader& h = DevicesListStore().header;
  const Taken taken = readInto(&h, sizeof h) == sizeof h ? ItemsTake(readInto) : Taken::kRefused;
  CloseHandle(file);
  if (taken == Taken::kWhole) return 1;
  ListClear();
  if (memoryRanOut) throw std::bad_alloc();
  if (taken == Taken::kNoBlock) return 0;
  // A header of neither layout, or a list whose items are not all there.
  const ApplDllVezMu* host = ModuleHost();
  VolmarkBoxQuestion(host ? host->MainWindowHandle : nullptr, ModuleResourceInstance(), kUnknownListMessage, name,
                     kStopIcon, 0);
  return 0;
}

void WriteDevicesListFile(const char* name, const char* extension) {
  MaterialsWorkData& w = W();
  if (!w.itemsModified || !ProjectWritable() || !w.items) return;
  DevicesListHeader& h = DevicesListStore().header;
  std::memcpy(h.text, kDevicesListText, sizeof kDevicesListText);
  h.count = w.itemCount;
  const ApplDllVezMu* host = ModuleHost();
  FileBesideWriteTold(host ? host->MainWindowHandle : nullptr, MaterialsDataPath(name, extension), &h, sizeof h,
                      w.items, w.itemCount > 0 ? static_cast<size_t>(w.itemCount) * sizeof(DevicesListItem) : 0);
}

void DevicesListConvertV6(const DevicesListItemOld* block) {
  MaterialsWorkData& w = W();
  std::memset(w.items, 0, sizeof(DevicesListItem) * kListItemSlots);
  const uint8_t* base = reinterpret_cast<const uint8_t*>(block);
  for (int32_t i = 0; i < w.itemCount; ++i) {
    const DevicesListItemOld& old = block[i];
    const uint8_t* at = base + static_cast<size_t>(i) * sizeof(DevicesListItemOld);
    DevicesListItem& item = w.items[i];
    item.origin = old.origin;
    item.status = old.status;
    item.quantity = old.quantity;
    item.number1 = old.number1;
    item.number2 = old.number2;
    std::memcpy(item.kindMark, old.kindMark, sizeof item.kindMark);
    std::memcpy(item.unit, old.unit, sizeof item.unit);
    std::memcpy(item.type, old.type, sizeof old.type);
    const bool terminal = MarkIs(old.kindMark, kTerminalItemMark);
    if (terminal || MarkIs(old.kindMark, kOtherMaterialMark)) {
      // A marker item's second text runs on over the third: 21 bytes of it are taken.
      std::memcpy(item.data2, at + offsetof(DevicesListItemOld, data2), sizeof item.data2);
    } else {
      std::memcpy(item.data1, old.data1, sizeof old.data1);
      std::memcpy(item.data2, old.data2, sizeof old.data2);
      std::memcpy(item.data3, old.data3, sizeof old.data3);
    }
    if (!terminal) continue;
    int32_t type = item.number1, code = item.number2;
    ManufacturerReference maker{};
    // The lookup names a terminal it does not know "<Ismeretlen>": the list keeps the
    // texts the designer gave it instead, with the numbers the lookup left.
    char typeText[sizeof item.type], codeText[sizeof item.data2];
    std::memcpy(typeText, item.type, sizeof typeText);
    std::memcpy(codeText, item.data2, sizeof codeText);
    if (GetTerminalManufacturerFrom_V910(&type, &code, item.type, item.data2, &maker,
                                         item.origin == kAccessoryOrigin ? kAccessoryTable : kTerminalTable) == 0) {
      std::memcpy(item.type, typeText, sizeof typeText);
      std::memcpy(item.data2, codeText, sizeof codeText);
    }
    item.maker = maker;
    if (std::strncmp(maker.Name, "Weidmuller", sizeof maker.Name) == 0 && strnlen(item.data2, sizeof item.data2) < 10)
      std::strncat(item.data2, "0000", sizeof item.data2 - 1 - strnlen(item.data2, sizeof item.data2));
    item.number1 = static_cast<int16_t>(type);
    item.number2 = static_cast<int16_t>(code);
  }
  std::memcpy(DevicesListStore().header.text, kDevicesListText, sizeof kDevicesListText);
}

}  // namespace materialsedit
