// The communication wire list and its template files.
#include "baydevices/communication_wires.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "frame/file_beside.h"
#include "text_table_sort.h"
#include "win32_file.h"

using namespace modulekit;

namespace baydevices {

namespace {

constexpr int32_t kMostSlots = kCommunicationWireSlots;

std::string NameOf(const CommunicationWireEntry& e) {
  return std::string(e.name, strnlen(e.name, kCommunicationWireNameSize - 1));
}

int32_t HighestPosition(const CommunicationWireRecord& list) {
  int32_t highest = 0;
  for (int32_t s = 0; s < kMostSlots; ++s) highest = std::max<int32_t>(highest, list.slots[s].position);
  return highest;
}

int32_t FreeSlot(const CommunicationWireRecord& list) {
  for (int32_t s = 0; s < kMostSlots; ++s)
    if (list.slots[s].position == 0) return s;
  return -1;
}

void CountCovers(CommunicationWireRecord& list, int32_t slot) {
  if (list.slotCount < slot + 1) list.slotCount = static_cast<uint16_t>(slot + 1);
}

void PositionsFromOrder(CommunicationWireRecord& list, const CommunicationWireOrder& order) {
  for (int32_t r = 0; r < order.rows; ++r)
    if (order.slot[r] >= 0) list.slots[order.slot[r]].position = static_cast<uint8_t>(r + 1);
}

class File {
 public:
  explicit File(HANDLE h) : h_(h) {}
  ~File() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  bool Open() const { return h_ != INVALID_HANDLE_VALUE; }
  bool Write(const void* data, DWORD size) {
    DWORD written = 0;
    return WriteFile(h_, data, size, &written, nullptr) && written == size;
  }
  DWORD Read(void* data, DWORD size) {
    DWORD read = 0;
    if (!ReadFile(h_, data, size, &read, nullptr)) return 0;
    return read;
  }
  void Rewind(LONG to) { SetFilePointer(h_, to, nullptr, FILE_BEGIN); }

 private:
  HANDLE h_;
};

}  // namespace

CommunicationWireRecord& CommunicationWires() {
  return *reinterpret_cast<CommunicationWireRecord*>(DeviceFunctionRecord());
}

int32_t WireSlotsInUse(const CommunicationWireRecord& list) { return std::min<int32_t>(list.slotCount, kMostSlots); }

bool WireListed(const CommunicationWireRecord& list, int32_t slot) {
  return slot >= 0 && slot < WireSlotsInUse(list) && list.slots[slot].position != 0;
}

void WireOrderBuild(const CommunicationWireRecord& list, CommunicationWireOrder& order) {
  std::fill(std::begin(order.slot), std::end(order.slot), -1);
  const int32_t slots = WireSlotsInUse(list);
  for (int32_t s = 0; s < slots; ++s) {
    const int32_t p = list.slots[s].position;
    if (p != 0 && p <= slots) order.slot[p - 1] = s;
  }
  order.rows = 0;
  for (int32_t r = 0; r < slots; ++r)
    if (order.slot[r] >= 0) ++order.rows;
}

int32_t WireNamed(const CommunicationWireRecord& list, const char* name, int32_t except) {
  const std::string wanted(name, strnlen(name, kCommunicationWireNameSize - 1));
  for (int32_t s = 0; s < WireSlotsInUse(list); ++s)
    if (s != except && list.slots[s].position != 0 && NameOf(list.slots[s]) == wanted) return s;
  return -1;
}

void WireNameSet(CommunicationWireEntry& entry, const char* name) {
  std::memset(entry.name, 0, sizeof entry.name);
  std::memcpy(entry.name, name, strnlen(name, kCommunicationWireNameSize - 1));
}

int32_t WireAppend(CommunicationWireRecord& list, const char* name, LineAttrib line) {
  const int32_t slot = FreeSlot(list);
  if (slot < 0) return -1;
  CommunicationWireEntry& e = list.slots[slot];
  const int32_t position = HighestPosition(list) + 1;
  std::memset(&e, 0, sizeof e);
  WireNameSet(e, name);
  e.line = line;
  e.position = static_cast<uint8_t>(position);
  CountCovers(list, slot);
  return slot;
}

int32_t WireDelete(CommunicationWireRecord& list, int32_t slot) {
  if (!WireListed(list, slot)) return -1;
  const int32_t place = list.slots[slot].position;
  std::memset(&list.slots[slot], 0, sizeof list.slots[slot]);
  std::memset(list.slots[slot].name, '?', kCommunicationWireNameSize - 1);
  int32_t last = -1, lastPosition = 0, taker = -1;
  for (int32_t s = 0; s < WireSlotsInUse(list); ++s) {
    uint8_t& p = list.slots[s].position;
    if (p == 0) continue;
    if (p >= place) --p;
    if (p == place) taker = s;
    if (p > lastPosition) lastPosition = p, last = s;
  }
  return taker >= 0 ? taker : last;
}

int32_t WireMoveToRow(CommunicationWireRecord& list, CommunicationWireOrder& order, int32_t slot, int32_t row) {
  int32_t from = -1;
  for (int32_t r = 0; r < order.rows; ++r)
    if (order.slot[r] == slot) from = r;
  if (from < 0 || row < 0 || row >= order.rows || row == from) return 1;
  if (from < row)
    std::rotate(order.slot + from, order.slot + from + 1, order.slot + row + 1);
  else
    std::rotate(order.slot + row, order.slot + from, order.slot + from + 1);
  PositionsFromOrder(list, order);
  return 0;
}

bool WireSortByName(CommunicationWireRecord& list, CommunicationWireOrder& order, int32_t direction) {
  const int32_t rows = order.rows;
  if (rows < 2 || (direction != 1 && direction != -1)) return false;
  std::vector<std::array<uint8_t, kCommunicationWireNameSize>> keys(static_cast<size_t>(rows));
  for (int32_t r = 0; r < rows; ++r) {
    keys[r].fill(0);
    std::memcpy(keys[r].data(), list.slots[order.slot[r]].name, kCommunicationWireNameSize - 1);
  }
  std::vector<int32_t> permutation(static_cast<size_t>(rows));
  for (int32_t r = 0; r < rows; ++r) permutation[r] = r;
  // Out of order when the later one must stand first; equal keys are never swapped.
  auto wrong = [&](int32_t a, int32_t b) {
    const int32_t c = NaturalTextCompare(keys[a].data(), keys[b].data(), kCommunicationWireNameSize);
    return c != 2 && c != direction;
  };
  // A cocktail sort: a forward pass, then a backward one, while a pass swapped.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int32_t i = 0; i + 1 < rows; ++i)
      if (wrong(permutation[i], permutation[i + 1])) std::swap(permutation[i], permutation[i + 1]), swapped = true;
    for (int32_t i = rows - 2; i >= 0; --i)
      if (wrong(permutation[i], permutation[i + 1])) std::swap(permutation[i], permutation[i + 1]), swapped = true;
  }
  bool moved = false;
  for (int32_t r = 0; r < rows; ++r) moved |= permutation[r] != r;
  if (!moved) return false;
  CommunicationWireOrder sorted = order;
  for (int32_t r = 0; r < rows; ++r) sorted.slot[r] = order.slot[permutation[r]];
  order = sorted;
  PositionsFromOrder(list, order);
  return true;
}

int32_t WireTemplateWrite(HWND owner, const CommunicationWireRecord& list, const char* path) {
  // Written beside its place and put there whole: a write that fails keeps the old file.
  FileBeside file(path);
  CommunicationWireOrder order{};
  WireOrderBuild(list, order);
  bool written = file.Open() && file.Write(kCommunicationWireStamp, sizeof kCommunicationWireStamp);
  for (int32_t r = 0; r < order.rows && written; ++r)
    written = file.Write(&list.slots[order.slot[r]], sizeof(CommunicationWireEntry));
  if (written && file.Commit()) return 0;
  FileWriteFailureTell(owner, path, file.Error());
  return kWireTemplateNotOpened;
}

int32_t WireTemplateRead(CommunicationWireRecord& list, const char* path) {
  File file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Open()) return kWireTemplateNotOpened;
  char stamp[sizeof kCommunicationWireStamp] = {};
  if (file.Read(stamp, sizeof stamp) != sizeof stamp || std::memcmp(stamp, kCommunicationWireStamp, sizeof stamp) != 0)
    return kWireTemplateNoStamp;
  CommunicationWireEntry record{};
  // Wires the list already has take the file's attributes and keep their place.
  while (file.Read(&record, sizeof record) == sizeof record) {
    record.name[kCommunicationWireNameSize - 1] = '\0';
    const int32_t slot = WireNamed(list, record.name, -1);
    if (slot < 0) continue;
    const uint8_t position = list.slots[slot].position;
    list.slots[slot] = record;
    list.slots[slot].position = position;
  }
  file.Rewind(sizeof kCommunicationWireStamp);
  CommunicationWireOrder order{};
  WireOrderBuild(list, order);
  int32_t position = order.rows;
  while (file.Read(&record, sizeof record) == sizeof record) {
    record.name[kCommunicationWireNameSize - 1] = '\0';
    if (!record.name[0] || WireNamed(list, record.name, -1) >= 0) continue;
    const int32_t slot = FreeSlot(list);
    if (slot < 0) return kWireTemplateFull;
    list.slots[slot] = record;
    list.slots[slot].position = static_cast<uint8_t>(++position);
    CountCovers(list, slot);
  }
  return 0;
}

CommunicationWireMarks& CommunicationWireUsage() {
  static CommunicationWireMarks marks{};
  return marks;
}

CommunicationWireOrder& CommunicationWireListOrder() {
  static CommunicationWireOrder order{};
  return order;
}

int32_t& CommunicationWireCurrent() {
  static int32_t current = 0;
  return current;
}

int32_t DeviceFunctionOrderIndex() {
  const CommunicationWireRecord& list = CommunicationWires();
  CommunicationWireOrder& order = CommunicationWireListOrder();
  WireOrderBuild(list, order);
  int32_t& current = CommunicationWireCurrent();
  for (int32_t r = 0; r < order.rows; ++r)
    if (order.slot[r] == current) return r;
  current = 0;
  return order.rows;
}

}  // namespace baydevices
