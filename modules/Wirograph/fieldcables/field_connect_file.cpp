// The field connect cables file: read in any of its three versions, written in the newest.
#include "fieldcables/field_connect_file.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "cablesearch/cable_mark_search.h"
#include "fieldcables/field_connect_tree.h"
#include "frame/file_beside.h"
#include "frame/module_shell.h"
#include "frame/ell.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr int kMessageNoFile = 22526;
constexpr int kMessageCreate = 22528;
constexpr int kMessageDamaged = 22530;
constexpr int kStartCableLists = 32112;
constexpr size_t kListGrowth = 1024;

FieldConnectCableList g_list;

// A text of the old width into a wider field: cut inside the old width, the rest zero.
void TextWiden(char* out, size_t outSize, const char* in, size_t inSize) {
  std::memset(out, 0, outSize);
  size_t length = strnlen(in, inSize);
  if (length >= outSize) length = outSize - 1;
  std::memcpy(out, in, length);
}

// The message of a write failure with the file's path.
void FileMessage(HWND window, int id, const std::string& path) {
  char text[256] = "";
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text);
  const std::string message = std::string(text) + "\nFile: " + path;
  VolmarkBoxQuestion(window ? window : ModuleMainWindow(), nullptr, 0, message.c_str(), MB_ICONHAND, 0);
}

void KeepRunningClear() {
  if (Ell* ell = ModuleEll()) ell->KeepRunning = 0;
}
bool KeepRunning() {
  const Ell* ell = ModuleEll();
  return !ell || ell->KeepRunning != 0;
}

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (ok()) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  DWORD Read(void* buffer, DWORD size) {
    DWORD got = 0;
    if (!ReadFile(handle_, buffer, size, &got, nullptr)) return 0;
    return got;
  }
  bool Write(const void* buffer, DWORD size) {
    DWORD done = 0;
    return WriteFile(handle_, buffer, size, &done, nullptr) && done == size;
  }

 private:
  HANDLE handle_;
};

bool PlaceNameIs(const PlaceRecord& place, int field, const char* name) {
  const int placeField = place.field == 0 ? 1 : place.field;
  return placeField == field && strncmp(place.name, name, sizeof place.name) == 0;
}

}  // namespace

FieldConnectCableList& FieldConnectCables() { return g_list; }

void FieldConnectCablesFree() {
  g_list.rows.clear();
  g_list.rows.shrink_to_fit();
  g_list.loaded = false;
}

std::string FieldConnectCablesPath() {
  char folder[MAX_PATH] = "";
  DataDirectoryGet(2, FieldUnit().currentField, folder);
  return std::string(folder) + "Kabelok.000";
}

void ReadFieldConnectCablesV900(const uint8_t* bytes, FieldConnectCableEntry& out) {
  FieldConnectCableEntryV900 in;
  std::memcpy(&in, bytes, sizeof in);
  std::memset(&out, 0, sizeof out);
  std::memcpy(&out, &in, 119);
  FieldConnectCableData& d = out.data;
  TextWiden(d.TypeName, sizeof d.TypeName, in.TypeName, sizeof in.TypeName);
  TextWiden(d.Construction, sizeof d.Construction, in.Construction, sizeof in.Construction);
  d.CoreCount = in.CoreCount;
  d.SpareCores = in.SpareCores;
  d.State = in.State;
  d.NumberMark = in.NumberMark;
  d.Length = in.Length;
  TextWiden(d.Name, sizeof d.Name, in.Name, sizeof in.Name);
  TextWiden(d.Designation, sizeof d.Designation, in.Designation, sizeof in.Designation);
  d.LengthSource = in.LengthSource;
  d.MeasuredLength = in.MeasuredLength;
  std::memcpy(d.Record173, in.Record173, sizeof d.Record173);
  d.Flags = in.Flags;
  std::memcpy(d.OpticalData, in.OpticalData, sizeof d.OpticalData);
  std::memcpy(d.OpticalEnds + 0, in.OpticalCodesA, sizeof in.OpticalCodesA);
  std::memcpy(d.OpticalEnds + 80, in.MaterialA1, 4);
  std::memcpy(d.OpticalEnds + 205, in.MaterialA2, 4);
  std::memcpy(d.OpticalEnds + 274, in.OpticalCodesB, sizeof in.OpticalCodesB);
  std::memcpy(d.OpticalEnds + 354, in.MaterialB1, 4);
  std::memcpy(d.OpticalEnds + 479, in.MaterialB2, 4);
}

void ReadFieldConnectCablesV840(const uint8_t* bytes, FieldConnectCableEntry& out) {
  uint8_t widened[kFieldConnectEntrySizeV900] = {};
  std::memcpy(widened, bytes, kFieldConnectEntrySizeV840);
  ReadFieldConnectCablesV900(widened, out);
}

bool CablePlaceMatch(HWND window, std::vector<CableSearchRecord>& rows) {
  const PlaceStore& places = Places();
  const int count = std::min<int>(places.count, static_cast<int>(places.records.size()));
  auto find = [&](const FieldConnectCableEnd& end) {
    for (int i = 0; i < count; ++i) {
      const PlaceRecord& place = places.records[static_cast<size_t>(i)];
      if (place.order > 0 && PlaceNameIs(place, end.PlaceField, end.PlaceName)) return i + 1;
    }
    return -1;
  };
  for (CableSearchRecord& row : rows) {
    if (row.Kind != kSearchRowCable) continue;
    if (EscapePressedCheck(window)) return false;
    row.EndAPlace = find(row.data.EndA);
    row.EndBPlace = find(row.data.EndB);
  }
  return true;
}

void FieldConnectSearchFieldSettle(FieldConnectCableList& list, int firstListed, int inForceAtFirst, bool old) {
  if (list.searchField <= 0 && firstListed > 0) list.searchField = firstListed;
  for (const CableSearchRecord& row : list.rows)
    if (row.Kind == kSearchRowCable && row.DrawingField + 1 == list.searchField) return;
  list.searchField = !old && inForceAtFirst > 0 ? inForceAtFirst : FieldUnit().currentField;
}

void FieldConnectSearchFieldShow(HWND window, int field) {
  if (!window) return;
  char text[64] = "";
  AppendFieldPrefix(text);
  if (field >= 1 && field <= kFieldSlots) {
    const size_t used = std::strlen(text);
    std::snprintf(text + used, sizeof text - used, "%.17s", ProjectFieldNames().designation[field - 1]);
  }
  SetDlgItemTextA(window, 10202, text);
}

int ReadFieldConnectCables(HWND window) {
  FieldConnectCableList& list = g_list;
  list.rows.clear();
  list.loaded = true;
  try {
    list.rows.reserve(kListGrowth);
  } catch (const std::bad_alloc&) {
    return 1;
  }
  const std::string path = FieldConnectCablesPath();
  FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok()) {
    if (VolmarkBoxQuestion(window, ModuleResourceInstance(), kMessageNoFile, "", MB_ICONHAND, MB_YESNO) == IDYES)
      PostMessageA(ModuleMainWindow(), WM_COMMAND, kStartCableLists, 0);
    return 0;
  }
  // A damaged or foreign file is told and refused: nothing more of it is listed.
  auto damaged = [&] {
    VolmarkBoxQuestion(window, ModuleResourceInstance(), kMessageDamaged, path.c_str(), MB_ICONHAND, MB_OK);
    return 0;
  };
  char id[kFieldConnectIdSize] = {};
  if (file.Read(id, sizeof id) != sizeof id) return damaged();
  int entrySize = 0;
  if (std::memcmp(id, kFieldConnectIdV100, sizeof id) == 0)
    entrySize = kFieldConnectEntrySize;
  else if (std::memcmp(id, kFieldConnectIdV900, sizeof id) == 0)
    entrySize = kFieldConnectEntrySizeV900;
  else if (std::memcmp(id, kFieldConnectIdV840, sizeof id) == 0)
    entrySize = kFieldConnectEntrySizeV840;
  else
    return damaged();
  const bool old = entrySize != kFieldConnectEntrySize;
  int32_t count = 0;
  if (file.Read(&count, sizeof count) != sizeof count || count < 0) return damaged();
  if (count == 0) {
    FieldConnectSearchFieldSettle(list, 0, 0, true);
    FieldConnectSearchFieldShow(window, list.searchField);
    return 0;
  }
  // A count that the file cannot hold is refused before anything is allocated for it.
  const DWORD fileSize = GetFileSize(file.get(), nullptr);
  if (fileSize == INVALID_FILE_SIZE ||
      static_cast<uint64_t>(count) * static_cast<uint64_t>(entrySize) > fileSize - kFieldConnectHeaderSize)
    return damaged();
  std::vector<uint8_t> entries;
  try {
    entries.resize(static_cast<size_t>(count) * static_cast<size_t>(entrySize));
  } catch (const std::bad_alloc&) {
    return 1;
  }
  if (file.Read(entries.data(), static_cast<DWORD>(entries.size())) != entries.size()) return damaged();

  int previousField = -1;
  int firstListed = 0;
  int inForceAtFirst = 0;
  bool complete = true;
  bool shortCores = false;
  for (int32_t i = 0; i < count; ++i) {
    if (EscapePressedCheck(window)) {
      complete = false;
      break;
    }
    const uint8_t* bytes = entries.data() + static_cast<size_t>(i) * static_cast<size_t>(entrySize);
    FieldConnectCableEntry entry;
    if (entrySize == kFieldConnectEntrySize)
      std::memcpy(&entry, bytes, sizeof entry);
    else if (entrySize == kFieldConnectEntrySizeV900)
      ReadFieldConnectCablesV900(bytes, entry);
    else
      ReadFieldConnectCablesV840(bytes, entry);
    try {
      if (list.rows.size() + 2 >= list.rows.capacity()) list.rows.reserve(list.rows.capacity() + kListGrowth);
      if (entry.DrawingField != previousField) {
        if (firstListed == 0) {
          firstListed = entry.DrawingField + 1;
          if (list.searchField <= 0) list.searchField = firstListed;
          inForceAtFirst = list.searchField;
        }
        CableSearchRecord heading{};
        heading.Kind = kSearchRowHeading;
        heading.DrawingField = entry.DrawingField;
        list.rows.push_back(heading);
        previousField = entry.DrawingField;
      }
      CableSearchRecord row{};
      row.Kind = kSearchRowCable;
      row.CableField = entry.CableField;
      row.DrawingField = entry.DrawingField;
      row.CableNumber = entry.CableNumber;
      row.EndAPlace = row.EndBPlace = -1;
      row.data = entry.data;
      if (row.data.CoreCount > kFieldConnectCores) row.data.CoreCount = kFieldConnectCores;
      const DWORD coreBytes = static_cast<DWORD>(row.data.CoreCount) * sizeof(CableSearchCore);
      if (entry.CoreBlockOffset < kFieldConnectHeaderSize ||
          SetFilePointer(file.get(), entry.CoreBlockOffset, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
          file.Read(row.cores, coreBytes) != coreBytes) {
        complete = false;
        shortCores = true;
        break;
      }
      list.rows.push_back(row);
    } catch (const std::bad_alloc&) {
      complete = false;
      break;
    }
  }
  if (complete) CablePlaceMatch(window, list.rows);
  list.rows.shrink_to_fit();
  if (shortCores) damaged();
  FieldConnectSearchFieldSettle(list, firstListed, inForceAtFirst, old);
  FieldConnectSearchFieldShow(window, list.searchField);
  return 0;
}

void WriteFieldConnectCables(HWND window) {
  int first = 0;
  const int count = FieldConnectTreeWalk(window, -1, &first);
  if (!KeepRunning()) return;
  const std::string path = FieldConnectCablesPath();
  // Written beside the file and put in its place whole: a stop, a kill or a failed write
  // keeps the file written before.
  FileBeside file(path);
  if (!file.Open()) {
    FileMessage(window, kMessageCreate, path);
    return;
  }
  const auto failed = [&] {
    FileWriteFailureTell(window ? window : ModuleMainWindow(), path, file.Error());
    KeepRunningClear();
  };
  const int32_t n = count;
  if (!file.Write(kFieldConnectIdV100, kFieldConnectIdSize) || !file.Write(&n, sizeof n)) return failed();
  if (n > 0) {
    std::vector<FieldConnectCableEntry> entries;
    entries.reserve(static_cast<size_t>(n));
    FieldConnectTreeWalk(window, 2, &first, nullptr, &entries);
    if (static_cast<int>(entries.size()) != n) return;
    const DWORD entryBytes = static_cast<DWORD>(entries.size() * sizeof(FieldConnectCableEntry));
    if (!file.Write(entries.data(), entryBytes)) return failed();
    int32_t offset = kFieldConnectHeaderSize + static_cast<int32_t>(entryBytes);
    for (FieldConnectCableEntry& entry : entries) {
      if (EscapePressedCheck(window) || !KeepRunning()) return;
      const FieldConnectTreeCable* cable =
          FieldConnectTreeCableAt(entry.DrawingField + 1, entry.CableField + 1, entry.CableNumber);
      if (!cable) return;
      entry.CoreBlockOffset = offset;
      const DWORD coreBytes = static_cast<DWORD>(entry.data.CoreCount) * sizeof(CableSearchCore);
      if (!file.Write(cable->record.cores, coreBytes)) return failed();
      offset += static_cast<int32_t>(coreBytes);
    }
    // The entries again, now with their core blocks' offsets.
    if (SetFilePointer(file.Handle(), kFieldConnectHeaderSize, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
        !file.Write(entries.data(), entryBytes))
      return failed();
  }
  if (!file.Commit()) failed();
}

}  // namespace circuit
