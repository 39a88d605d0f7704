// Reading and writing the channel and place standards' state files.
#include "base/channel_state_files.h"

#include <cstring>

#include "frame/file_beside.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "stores/field_database.h"
#include "volmarkmain.h"

using namespace modulekit;

const char kChannelStandardFile[] = "ChanelGrafik.Sta";
const char kChannelStandardListFile[] = "ChanelSablon.Sta";
const char kPlaceStandardFile[] = "ChanelPlaceGrafik.Sta";
const char kPlaceStandardListFile[] = "ChanelPlaceSablon.Sta";

namespace {

constexpr char kOldVersion[] = "TarvoCAD V8.10";
constexpr size_t kListHead = 8;  // count and selection

// How one kind of standard lies in its files: a graphics block, then the consignment area.
struct StandardLayout {
  const char* version;       // of the single-standard file
  size_t versionSize;
  const char* listVersion;
  size_t listVersionSize;
  size_t graphicsSize;
  size_t recordSize;
  size_t oldSize;            // a standard of the older layout
  void (*convert)(const uint8_t* old, uint8_t* standard);
  int32_t oldResult;         // what a current standard of the older layout answers
};

// The channel's older standard: its first 1025 bytes are the fields after the version.
void ChannelFromOld(const uint8_t* old, uint8_t* standard) { std::memcpy(standard + 6, old, 1025); }

// The place's older graphics: its first 192 bytes follow the version, the label text at 7
// taken as a text of at most 4 characters.
void PlaceFromOld(const uint8_t* old, uint8_t* standard) {
  std::memcpy(standard + 6, old, 192);
  uint8_t* label = standard + 6 + 7;
  const size_t length = strnlen(reinterpret_cast<const char*>(old + 7), 4);
  std::memset(label, 0, 4);
  std::memcpy(label, old + 7, length);
}

constexpr char kChannelVersion[] = "TarvoCAD Chanel Graphics State V10.0";
constexpr char kChannelListVersion[] = "TarvoCAD Chanel Graphics Standard V10.0";
constexpr char kPlaceVersion[] = "TarvoCAD Place Graphics State V10.0";
constexpr char kPlaceListVersion[] = "TarvoCAD Place Graphics Standard V10.0";
static_assert(sizeof kChannelVersion == 37 && sizeof kChannelListVersion == 40 && sizeof kOldVersion == 15);
static_assert(sizeof kPlaceVersion == 36 && sizeof kPlaceListVersion == 39);

const StandardLayout kChannel{kChannelVersion, sizeof kChannelVersion, kChannelListVersion, sizeof kChannelListVersion,
                              kChannelGraphicsSize, sizeof(ChannelStandard), 1633, ChannelFromOld, 0};
const StandardLayout kPlace{kPlaceVersion, sizeof kPlaceVersion, kPlaceListVersion, sizeof kPlaceListVersion,
                            sizeof(PlaceGraphics), sizeof(PlaceStandard), 800, PlaceFromOld, 1};

// Reads forward through a file image; a read past its end takes what is left and says so.
struct FileCursor {
  const std::vector<uint8_t>& bytes;
  size_t at = 0;
  size_t Read(void* out, size_t size) {
    const size_t left = at < bytes.size() ? bytes.size() - at : 0;
    const size_t taken = size < left ? size : left;
    if (taken) std::memcpy(out, bytes.data() + at, taken);
    at += taken;
    return taken;
  }
  bool ReadInt(int32_t* value) { return Read(value, sizeof *value) == sizeof *value; }
};

void Append(std::vector<uint8_t>& out, const void* data, size_t size) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  out.insert(out.end(), p, p + size);
}

int32_t UsedEntries(const uint8_t* consign) {
  int32_t used = 0;
  while (used < kConsignEntries) {
    int32_t key = 0;
    std::memcpy(&key, consign + kConsignHeadSize + kConsignEntrySize * used + kConsignKeyOffset, sizeof key);
    if (key <= 0) break;
    ++used;
  }
  return used;
}

void StandardAppend(std::vector<uint8_t>& out, const uint8_t* standard, const StandardLayout& l) {
  const size_t at = out.size();
  Append(out, standard, l.graphicsSize);
  std::memcpy(out.data() + at, "V10.0", 6);
  const uint8_t* consign = standard + l.graphicsSize;
  const int32_t used = UsedEntries(consign);
  Append(out, &used, sizeof used);
  if (used > 0) Append(out, consign, static_cast<size_t>(kConsignHeadSize + kConsignEntrySize * used));
}

// The graphics block and the consignment tail; false when the block is cut short.
bool StandardRead(FileCursor& file, uint8_t* standard, const StandardLayout& l) {
  if (file.Read(standard, l.graphicsSize) != l.graphicsSize) return false;
  int32_t used = 0;
  if (!file.ReadInt(&used) || used < 0) used = 0;
  if (used > kConsignEntries) used = kConsignEntries;
  if (used == 0) return true;
  uint8_t* consign = standard + l.graphicsSize;
  const size_t size = static_cast<size_t>(kConsignHeadSize + kConsignEntrySize * used);
  if (file.Read(consign, size) != size) std::memset(consign, 0, kConsignAreaSize);
  return true;
}

bool OldStandardRead(FileCursor& file, uint8_t* standard, const StandardLayout& l) {
  std::vector<uint8_t> old(l.oldSize);
  if (file.Read(old.data(), old.size()) != old.size()) return false;
  l.convert(old.data(), standard);
  return true;
}

// Count and selection as stored, brought into range: false when either is missing.
bool CountRead(FileCursor& file, uint8_t* list, int32_t* result) {
  int32_t count = 0, selected = 0;
  if (!file.ReadInt(&count) || !file.ReadInt(&selected)) return false;
  *result = count > 0 ? 1 : 0;
  if (count < 0) count = 0;
  if (count > kChannelStandardSlots) count = kChannelStandardSlots;
  if (selected < -1) selected = -1;
  if (selected >= kChannelStandardSlots || selected >= count) selected = 0;
  if (count == 0) selected = -1;
  std::memcpy(list, &count, 4);
  std::memcpy(list + 4, &selected, 4);
  return true;
}

std::vector<uint8_t> FileBytes(const uint8_t* standard, const StandardLayout& l) {
  std::vector<uint8_t> out;
  Append(out, l.version, l.versionSize);
  StandardAppend(out, standard, l);
  return out;
}

// The list's head (count into 0..16, the selection into -1..count-1), then its first
// count standards.
std::vector<uint8_t> ListBytes(const uint8_t* list, const StandardLayout& l) {
  int32_t count = 0, selected = 0;
  std::memcpy(&count, list, 4);
  std::memcpy(&selected, list + 4, 4);
  if (count < 0) count = 0;
  if (count > kChannelStandardSlots) count = kChannelStandardSlots;
  if (selected >= count) selected = count - 1;
  if (selected < -1) selected = -1;
  std::vector<uint8_t> out;
  Append(out, l.listVersion, l.listVersionSize);
  Append(out, &count, 4);
  Append(out, &selected, 4);
  for (int32_t i = 0; i < count; ++i) StandardAppend(out, list + kListHead + l.recordSize * i, l);
  return out;
}

int32_t FileRead(const std::vector<uint8_t>& bytes, uint8_t* standard, const uint8_t* saved, const StandardLayout& l) {
  FileCursor file{bytes};
  std::vector<char> version(l.versionSize);
  if (file.Read(version.data(), version.size()) == 0) return 0;
  if (std::memcmp(version.data(), l.version, l.versionSize) == 0) {
    if (StandardRead(file, standard, l)) return 1;
    std::memcpy(standard, saved, l.recordSize);
    return 0;
  }
  std::memcpy(standard, saved, l.recordSize);
  if (std::memcmp(version.data(), kOldVersion, sizeof kOldVersion) != 0) return 0;
  file.at = sizeof kOldVersion;
  return OldStandardRead(file, standard, l) ? l.oldResult : (std::memcpy(standard, saved, l.recordSize), 0);
}

int32_t ListRead(const std::vector<uint8_t>& bytes, uint8_t* list, const uint8_t* saved, const StandardLayout& l) {
  const size_t size = kListHead + l.recordSize * kChannelStandardSlots;
  FileCursor file{bytes};
  std::vector<char> version(l.listVersionSize);
  if (file.Read(version.data(), version.size()) != version.size()) return 0;
  const bool current = std::memcmp(version.data(), l.listVersion, l.listVersionSize) == 0;
  const bool old = !current && std::memcmp(version.data(), kOldVersion, sizeof kOldVersion) == 0;
  if (!current && !old) {
    std::memcpy(list, saved, size);
    return 0;
  }
  if (old) file.at = sizeof kOldVersion;
  std::vector<uint8_t> read(saved, saved + size);
  int32_t result = 0;
  if (!CountRead(file, read.data(), &result)) {
    std::memcpy(list, saved, size);
    return 0;
  }
  int32_t count = 0;
  std::memcpy(&count, read.data(), 4);
  for (int32_t i = 0; i < count; ++i) {
    uint8_t* slot = read.data() + kListHead + l.recordSize * i;
    if (!(current ? StandardRead(file, slot, l) : OldStandardRead(file, slot, l))) {
      std::memcpy(list, saved, size);
      return 0;
    }
  }
  // Slots beyond the count hold nothing, as after a deletion.
  std::memset(read.data() + kListHead + l.recordSize * count, 0, l.recordSize * (kChannelStandardSlots - count));
  std::memcpy(list, read.data(), size);
  return result;
}

template <typename T>
const uint8_t* Bytes(const T& record) {
  return reinterpret_cast<const uint8_t*>(&record);
}
template <typename T>
uint8_t* Bytes(T& record) {
  return reinterpret_cast<uint8_t*>(&record);
}

}  // namespace

int32_t ConsignUsedEntries(const ChannelStandard& standard) { return UsedEntries(standard.consign); }

std::vector<uint8_t> ChannelStandardFileBytes(const ChannelStandard& standard) {
  return FileBytes(Bytes(standard), kChannel);
}

std::vector<uint8_t> ChannelStandardListFileBytes(const ChannelStandardList& list) {
  return ListBytes(Bytes(list), kChannel);
}

std::vector<uint8_t> PlaceStandardFileBytes(const PlaceStandard& standard) { return FileBytes(Bytes(standard), kPlace); }

std::vector<uint8_t> PlaceStandardListFileBytes(const PlaceStandardList& list) {
  static_assert(offsetof(PlaceStandardList, standards) == kListHead);
  return ListBytes(Bytes(list), kPlace);
}

int32_t ChannelStandardFileRead(const std::vector<uint8_t>& bytes, ChannelStandard& standard,
                                const ChannelStandard& saved) {
  return FileRead(bytes, Bytes(standard), Bytes(saved), kChannel);
}

int32_t ChannelStandardListFileRead(const std::vector<uint8_t>& bytes, ChannelStandardList& list,
                                    const ChannelStandardList& saved) {
  return ListRead(bytes, Bytes(list), Bytes(saved), kChannel);
}

int32_t PlaceStandardFileRead(const std::vector<uint8_t>& bytes, PlaceStandard& standard, const PlaceStandard& saved) {
  return FileRead(bytes, Bytes(standard), Bytes(saved), kPlace);
}

int32_t PlaceStandardListFileRead(const std::vector<uint8_t>& bytes, PlaceStandardList& list,
                                  const PlaceStandardList& saved) {
  return ListRead(bytes, Bytes(list), Bytes(saved), kPlace);
}

std::string ChannelStateFilePath(const char* name, int32_t userFolder) {
  if (userFolder) return std::string(ModuleInstallRoot()) + "TarvoWin32\\UserSettings\\" + name;
  const FieldProjectState& project = FieldProject();
  return std::string(project.projectFolder) + project.projectName + ".All\\" + name;
}

bool StateFileLoad(const std::string& path, std::vector<uint8_t>& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bytes.clear();
  uint8_t chunk[8192];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  CloseHandle(file);
  return true;
}

int32_t ChannelStandardFileWrite(HWND owner, const std::string& path, const std::vector<uint8_t>& bytes) {
  // Put in place whole: a failed write is told and keeps the standards saved before.
  return FileBesideWriteTold(owner, path, bytes.data(), bytes.size()) ? 1 : 0;
}
