// Reading and writing the channel standards' state files.
#include "channels/channel_state_files.h"

#include <cstring>

#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "stores/field_database.h"
#include "volmarkmain.h"

const char kChannelStandardFile[] = "ChanelGrafik.Sta";
const char kChannelStandardListFile[] = "ChanelSablon.Sta";

namespace {

constexpr char kStandardVersion[] = "TarvoCAD Chanel Graphics State V10.0";
constexpr char kListVersion[] = "TarvoCAD Chanel Graphics Standard V10.0";
constexpr char kOldVersion[] = "TarvoCAD V8.10";
static_assert(sizeof kStandardVersion == 37 && sizeof kListVersion == 40 && sizeof kOldVersion == 15);
// A standard of the older layout; its first 1025 bytes are the fields after the version.
constexpr size_t kOldStandardSize = 1633, kOldTakenBytes = 1025, kOldTakenAt = 6;
constexpr int32_t kNotWritten = 9201, kStopIcon = 16;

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

void StandardAppend(std::vector<uint8_t>& out, const ChannelStandard& standard) {
  ChannelStandard written = standard;
  std::memcpy(written.version, "V10.0", 6);
  Append(out, &written, kChannelGraphicsSize);
  const int32_t used = ConsignUsedEntries(standard);
  Append(out, &used, sizeof used);
  if (used > 0) Append(out, standard.consign, static_cast<size_t>(kConsignHeadSize + kConsignEntrySize * used));
}

// The graphics block and the consignment tail; false when the block is cut short.
bool StandardRead(FileCursor& file, ChannelStandard& standard) {
  if (file.Read(&standard, kChannelGraphicsSize) != static_cast<size_t>(kChannelGraphicsSize)) return false;
  int32_t used = 0;
  if (!file.ReadInt(&used) || used < 0) used = 0;
  if (used > kConsignEntries) used = kConsignEntries;
  if (used == 0) return true;
  const size_t size = static_cast<size_t>(kConsignHeadSize + kConsignEntrySize * used);
  if (file.Read(standard.consign, size) != size) std::memset(standard.consign, 0, sizeof standard.consign);
  return true;
}

bool OldStandardRead(FileCursor& file, ChannelStandard& standard) {
  uint8_t old[kOldStandardSize];
  if (file.Read(old, sizeof old) != sizeof old) return false;
  std::memcpy(reinterpret_cast<uint8_t*>(&standard) + kOldTakenAt, old, kOldTakenBytes);
  return true;
}

// Count and selection as stored, brought into range: false when either is missing.
bool CountRead(FileCursor& file, ChannelStandardList& list, int32_t* result) {
  int32_t count = 0, selected = 0;
  if (!file.ReadInt(&count) || !file.ReadInt(&selected)) return false;
  *result = count > 0 ? 1 : 0;
  if (count < 0) count = 0;
  if (count > kChannelStandardSlots) count = kChannelStandardSlots;
  if (selected < -1) selected = -1;
  if (selected >= kChannelStandardSlots || selected >= count) selected = 0;
  if (count == 0) selected = -1;
  list.count = count;
  list.selected = selected;
  return true;
}

bool FileLoad(const std::string& path, std::vector<uint8_t>& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bytes.clear();
  uint8_t chunk[8192];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  CloseHandle(file);
  return true;
}

}  // namespace

int32_t ConsignUsedEntries(const ChannelStandard& standard) {
  int32_t used = 0;
  while (used < kConsignEntries) {
    int32_t key = 0;
    std::memcpy(&key, standard.consign + kConsignHeadSize + kConsignEntrySize * used + kConsignKeyOffset, sizeof key);
    if (key <= 0) break;
    ++used;
  }
  return used;
}

std::vector<uint8_t> ChannelStandardFileBytes(const ChannelStandard& standard) {
  std::vector<uint8_t> out;
  Append(out, kStandardVersion, sizeof kStandardVersion);
  StandardAppend(out, standard);
  return out;
}

std::vector<uint8_t> ChannelStandardListFileBytes(const ChannelStandardList& list) {
  ChannelStandardList written = list;
  ChannelStandardListNormalise(written);
  std::vector<uint8_t> out;
  Append(out, kListVersion, sizeof kListVersion);
  Append(out, &written.count, sizeof written.count);
  Append(out, &written.selected, sizeof written.selected);
  for (int32_t i = 0; i < written.count; ++i) StandardAppend(out, written.standard[i]);
  return out;
}

int32_t ChannelStandardFileRead(const std::vector<uint8_t>& bytes, ChannelStandard& standard,
                                const ChannelStandard& saved) {
  FileCursor file{bytes};
  char version[sizeof kStandardVersion] = {};
  if (file.Read(version, sizeof version) == 0) return 0;
  if (std::memcmp(version, kStandardVersion, sizeof version) == 0) {
    if (StandardRead(file, standard)) return 1;
    standard = saved;
    return 0;
  }
  if (std::memcmp(version, kOldVersion, sizeof kOldVersion) == 0) {
    file.at = sizeof kOldVersion;
    ChannelStandard converted = saved;
    if (OldStandardRead(file, converted)) {
      standard = converted;
      return 1;
    }
  }
  standard = saved;
  return 0;
}

int32_t ChannelStandardListFileRead(const std::vector<uint8_t>& bytes, ChannelStandardList& list,
                                    const ChannelStandardList& saved) {
  FileCursor file{bytes};
  char version[sizeof kListVersion] = {};
  if (file.Read(version, sizeof version) != sizeof version) return 0;
  const bool current = std::memcmp(version, kListVersion, sizeof version) == 0;
  const bool old = !current && std::memcmp(version, kOldVersion, sizeof kOldVersion) == 0;
  if (!current && !old) {
    list = saved;
    return 0;
  }
  if (old) file.at = sizeof kOldVersion;
  ChannelStandardList read = saved;
  int32_t result = 0;
  if (!CountRead(file, read, &result)) {
    list = saved;
    return 0;
  }
  for (int32_t i = 0; i < read.count; ++i) {
    const bool taken = current ? StandardRead(file, read.standard[i]) : OldStandardRead(file, read.standard[i]);
    if (!taken) {
      list = saved;
      return 0;
    }
  }
  // Slots beyond the count hold nothing, as after a deletion.
  for (int32_t i = read.count; i < kChannelStandardSlots; ++i) std::memset(&read.standard[i], 0, sizeof(ChannelStandard));
  list = read;
  return result;
}

std::string ChannelStateFilePath(const char* name, int32_t userFolder) {
  if (userFolder) return std::string(ModuleInstallRoot()) + "TarvoWin32\\UserSettings\\" + name;
  const FieldProjectState& project = FieldProject();
  return std::string(project.projectFolder) + project.projectName + ".All\\" + name;
}

void ChannelStandardsLoad() {
  ChannelStandardsReset();
  ChannelStandardState& s = ChannelStandards();
  for (int32_t user = 1; user >= 0; --user) {
    std::vector<uint8_t> bytes;
    if (FileLoad(ChannelStateFilePath(kChannelStandardFile, user), bytes))
      ChannelStandardFileRead(bytes, s.current, s.currentLoaded);
    if (FileLoad(ChannelStateFilePath(kChannelStandardListFile, user), bytes))
      ChannelStandardListFileRead(bytes, s.list, s.listLoaded);
  }
  s.currentLoaded = s.current;
  s.listLoaded = s.list;
}

int32_t ChannelStandardFileWrite(HWND owner, const std::string& path, const std::vector<uint8_t>& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  const bool ok = file != INVALID_HANDLE_VALUE &&
                  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                  written == bytes.size();
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (ok) return 1;
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNotWritten, path.c_str(), kStopIcon, 0);
  return 0;
}

void ChannelStandardsSave(HWND owner) {
  ChannelStandardState& s = ChannelStandards();
  if (!ChannelStandardEqual(s.current, s.currentLoaded) &&
      ChannelStandardFileWrite(owner, ChannelStateFilePath(kChannelStandardFile, 0), ChannelStandardFileBytes(s.current)))
    s.currentLoaded = s.current;
  if (std::memcmp(&s.list, &s.listLoaded, sizeof s.list) != 0 &&
      ChannelStandardFileWrite(owner, ChannelStateFilePath(kChannelStandardListFile, 0),
                               ChannelStandardListFileBytes(s.list)))
    s.listLoaded = s.list;
}
