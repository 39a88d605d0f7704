// The cable file of a field: header and index, records with their cores, the
// conversions of the older layouts, and the rewriting of a file without dead space.
#include "stores/cable_file.h"

#include <sys/types.h>

#include <cstdio>
#include <cstring>
#include <vector>
#include <memory>

#include "cp1250.h"
#include "frame/module_log.h"
#include "frame/module_shell.h"
#include "platform_files.h"
#include "platform_paths.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "win32.h"
#include "win32_user.h"

namespace modulekit {

const char kCableFileHeader[] = "TarvoCAD_VOLMARK Windows XP V8.00 Kabel:";
const char kCableFileHeaderOld[] = "TarvoCAD_VOLMARK Windows'95 V6.00 Kabel:";

namespace {

constexpr char kMark[] = "##V9.3$$";
constexpr int kOpHeaderRead = 1, kOpIndexRead = 2, kOpRecordRead = 3, kOpCoreRead = 4,
              kOpIndexWrite = 5, kOpRecordWrite = 6;

// The read handle a `CableFileReadsHeld` keeps open: the file's number and the path
// folder it lies in, so that another field's file or folder opens afresh.
struct HeldRead {
  int holders = 0;
  int file = -1;
  std::string folder;
  HANDLE handle = INVALID_HANDLE_VALUE;
  void Drop() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
    file = -1;
    folder.clear();
  }
};
HeldRead& Held() {
  static HeldRead held;
  return held;
}

// The cable files lie in a field's folder. A caller that set none means the current
// field's; with no current field there is no folder, and nothing is opened, so that no
// cable file is read from or made at the drive root.
bool CableFolderKnown() {
  CableStore& s = Cables();
  if (!s.folder.empty()) return true;
  const int current = FieldUnit().currentField;
  if (current < 1 || current >= kFieldSlots) return false;
  CableFieldFolderSet(current);
  return !s.folder.empty();
}

// A file of the cable store, opened through the file calls of the system and closed
// when it goes out of scope. A read while reads are held borrows the held handle; any
// other open lets it go, as the file may change. A write open creates a missing file.
class CableFileHandle {
 public:
  CableFileHandle(int n, bool write) {
    if (!CableFolderKnown()) return;
    HeldRead& held = Held();
    const bool reading = !write && held.holders > 0;
    if (!reading) held.Drop();
    if (reading && held.handle != INVALID_HANDLE_VALUE && held.file == n && held.folder == Cables().folder) {
      handle_ = held.handle;
      borrowed_ = true;
      return;
    }
    tried_ = true;
    handle_ = CreateFileA(CableFileNameMake(n).c_str(), write ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          write ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) error_ = GetLastError();
    if (reading && handle_ != INVALID_HANDLE_VALUE) {
      held.Drop();
      held.handle = handle_;
      held.file = n;
      held.folder = Cables().folder;
      borrowed_ = true;
    }
  }
  ~CableFileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE && !borrowed_) CloseHandle(handle_);
  }
  CableFileHandle(const CableFileHandle&) = delete;
  CableFileHandle& operator=(const CableFileHandle&) = delete;
  bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }
  // An open of a file in a known folder that the system refused (not a missing folder).
  bool refused() const { return tried_ && !ok(); }
  // The system's error of the failed open or of the last failed transfer.
  DWORD error() const { return error_; }
  long Read(void* buffer, size_t size, off_t at) {
    OVERLAPPED where = At(at);
    DWORD done = 0;
    if (!ReadFile(handle_, buffer, static_cast<DWORD>(size), &done, &where)) {
      if (GetLastError() == ERROR_HANDLE_EOF) return 0;
      error_ = GetLastError();
      return -1;
    }
    return static_cast<long>(done);
  }
  long Write(const void* data, size_t size, off_t at) {
    OVERLAPPED where = At(at);
    DWORD done = 0;
    if (!WriteFile(handle_, data, static_cast<DWORD>(size), &done, &where)) {
      error_ = GetLastError();
      if (done == 0) return -1;
    }
    return static_cast<long>(done);
  }
  off_t End() {
    DWORD high = 0;
    const DWORD low = GetFileSize(handle_, &high);
    return static_cast<off_t>((static_cast<uint64_t>(high) << 32) | low);
  }

 private:
  static OVERLAPPED At(off_t at) {
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(static_cast<uint64_t>(at) & 0xffffffffu);
    where.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(at) >> 32);
    return where;
  }
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  bool borrowed_ = false;
  bool tried_ = false;
  DWORD error_ = 0;
};

void Clear(void* record, size_t from, size_t to) {
  std::memset(static_cast<uint8_t*>(record) + from, 0, to - from + 1);
}

bool EntryHasEnds(int index) {
  if (index < 0 || index >= kCableIndexEntries) return false;
  const CableIndexEntry& e = Cables().index[index];
  return e.place1 > 0 && e.place2 > 0;
}

// Cores of an older record start this many bytes after the record.
size_t ConvertRecord(CableRecord& r, size_t read) {
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&r);
  if (std::memcmp(r.mark, kMark, sizeof kMark) == 0) return kCableRecordFixed;
  Cables().converted = 1;
  if (std::memcmp(r.mark, "##V9.0$$", 9) == 0) {
    CableRecordConvertV90(r);
    return 700;
  }
  if (std::memcmp(r.mark, "##V7.0$$", 9) != 0) {
    // The oldest layout begins with the field text.
    char text[17] = {};
    for (size_t i = 0; i < 16 && i < read && bytes[i] != 0; ++i) text[i] = static_cast<char>(bytes[i]);
    Clear(bytes, 131, 147);
    std::memcpy(r.fieldText, text, sizeof text);
  }
  Clear(bytes, 0, 7);
  std::memcpy(r.mark, kMark, sizeof kMark);
  Clear(bytes, 181, 783);
  CableRecordConvertV90(r);
  Clear(bytes, 784, 788);
  Clear(bytes, 875, 1002);
  return 195;
}

}  // namespace

CableStore& Cables() {
  static CableStore store;
  return store;
}

void CableFieldFolderSet(int32_t field) {
  char folder[MAX_PATH] = "";
  DataDirectoryGet(2, field, folder);
  std::string path = folder;
  if (!path.empty() && path.back() == '\\') path.pop_back();
  Cables().folder = path;
  Cables().folderField = field;
}

std::string CableFileNameMake(int n) {
  char ending[16];
  std::snprintf(ending, sizeof ending, ".%i", n);
  return Cables().folder + "\\Kabelok" + ending;
}

int CableRecordConvertedGet() { return Cables().converted; }

namespace {

// The report of a failed transfer or open of the current cable file: the file, the
// cable, the bytes wanted and moved, and with a system error the reason. In an analysis
// it joins the error list; otherwise it goes to the system log and a box, until the
// designer cancels the boxes of this file.
void CableFileErrorTell(int operation, int direction, int index, int expected, int done, DWORD error) {
  CableStore& s = Cables();
  char caption[16];
  std::snprintf(caption, sizeof caption, "[%i]: ", 4000 + operation);
  std::string text = direction ? "Hiba a kábelfájl olvasásakor"_cp : "Hiba a kábelfájl írásakor"_cp;
  text += ": " + CableFileNameMake(s.currentFile);
  char tail[64];
  if (index >= 0) {
    std::snprintf(tail, sizeof tail, " %s %i.", "kábel"_cp.c_str(), index + 1);
    text += tail;
  }
  std::snprintf(tail, sizeof tail, " [%i - %i]", expected, done < 0 ? 0 : done);
  text += tail;
  if (error != 0) {
    char why[160];
    PlatformWriteFailureReason(error, why, sizeof why);
    text += std::string("\n") + why;
  }
  if (s.analysisMode) {
    ModuleErrorListAdd(4000 - direction, text.c_str());
    return;
  }
  ModuleSystemLog(caption, text.c_str());
  if (s.boxesStopped) return;
  if (MessageBoxA(nullptr, text.c_str(), caption, MB_OKCANCEL | MB_ICONSTOP) == IDCANCEL)
    s.boxesStopped = 1;
}

}  // namespace

void CableFileErrorReport(int success, int operation, int direction, int index, int expected,
                          int done) {
  CableFileErrorTell(operation, direction, index, expected, done, success ? 0 : GetLastError());
}

namespace {

// The index entries a cable file of this header holds: the current kind's, the
// Windows'95 kind's, or 0 for a header of no known kind.
int CableHeaderEntries(const char* header) {
  if (std::memcmp(header, kCableFileHeaderOld, sizeof kCableFileHeaderOld) == 0) return kCableIndexOldEntries;
  if (std::memcmp(header, kCableFileHeader, sizeof kCableFileHeader) == 0) return kCableIndexRead;
  return 0;
}

}  // namespace

int CableFileCableCount(int n) {
  CableFileHandle file(n, false);
  if (!file.ok()) return -1;
  char header[kCableHeaderBytes] = {};
  if (file.Read(header, sizeof header, 0) != kCableHeaderBytes) return 0;
  const int entries = CableHeaderEntries(header);
  if (entries == 0) return 0;
  std::vector<CableIndexEntry> index(static_cast<size_t>(entries));
  const long want = static_cast<long>(sizeof(CableIndexEntry) * index.size());
  if (file.Read(index.data(), static_cast<size_t>(want), kCableHeaderBytes) != want) return 0;
  int count = 0;
  for (const CableIndexEntry& e : index) count += e.offset > 0;
  return count;
}

bool CableFileListsCables(int n) { return CableFileCableCount(n) > 0; }

CableFileReadsHeld::CableFileReadsHeld() { ++Held().holders; }
CableFileReadsHeld::~CableFileReadsHeld() {
  if (--Held().holders == 0) Held().Drop();
}

int CableFileRead(int n) {
  Held().Drop();  // the file may have been replaced since its records were last read
  CableStore& s = Cables();
  s.currentFile = n;
  s.boxesStopped = 0;
  s.oldKind = 0;
  s.converted = 0;
  std::memset(s.index, 0, sizeof s.index);
  CableFileHandle file(n, false);
  if (!file.ok()) {
    CableFileCreate();
    return -1;
  }
  char header[kCableHeaderBytes] = {};
  const long got = file.Read(header, sizeof header, 0);
  if (got != kCableHeaderBytes) {
    CableFileErrorTell(kOpHeaderRead, 1, -1, kCableHeaderBytes, static_cast<int>(got), file.error());
    return -1;
  }
  const int entries = CableHeaderEntries(header);
  if (entries == 0) return -1;
  s.oldKind = entries == kCableIndexOldEntries ? 1 : 0;
  const size_t want = sizeof(CableIndexEntry) * entries;
  const long read = file.Read(s.index, want, kCableHeaderBytes);
  if (read != static_cast<long>(want))
    CableFileErrorTell(kOpIndexRead, 1, -1, static_cast<int>(want), static_cast<int>(read), file.error());
  return 2;
}

int CableFileCreate() {
  CableStore& s = Cables();
  // An old-kind file takes the current index only once rewritten in the current kind.
  if (s.oldKind && s.currentFile != 0 && CableFileCompact(s.currentFile) != 0) return -1;
  CableFileHandle file(s.currentFile, true);
  uint8_t block[kCableHeaderBytes + sizeof s.index] = {};
  std::memcpy(block, kCableFileHeader, sizeof kCableFileHeader);
  std::memcpy(block + kCableHeaderBytes, s.index, sizeof s.index);
  if (!file.ok()) {
    if (file.refused()) CableFileErrorTell(kOpIndexWrite, 0, -1, sizeof block, 0, file.error());
    return -1;
  }
  const long written = file.Write(block, sizeof block, 0);
  FieldUnit().projectChanged = 1;
  if (written != static_cast<long>(sizeof block)) {
    CableFileErrorTell(kOpIndexWrite, 0, -1, sizeof block, static_cast<int>(written), file.error());
    return -1;
  }
  return 2;
}

namespace {

// The field name a new cable takes: of the cable file's field (1..255), else of the
// current field, else the project's name; 17 characters at most.
void DefaultCableFieldName(char* out, size_t size) {
  std::memset(out, 0, size);
  const FieldNameTable& names = ProjectFieldNames();
  const int file = Cables().currentFile, current = FieldUnit().currentField;
  const int field = file >= 1 && file <= kFieldSlots ? file : current;
  const char* name = field >= 1 && field <= kFieldSlots ? names.designation[field - 1] : FieldProject().projectName;
  std::memcpy(out, name, strnlen(name, size - 1));
}

}  // namespace

namespace {

void (*&DefaultsCheck())(int32_t) {
  static void (*check)(int32_t) = nullptr;
  return check;
}

}  // namespace

void CableRecordDefaultsCheckSet(void (*check)(int32_t force)) { DefaultsCheck() = check; }

void CableRecordDefaults() {
  if (DefaultsCheck()) DefaultsCheck()(1);
  CableRecord& r = Cables().record;
  std::memset(&r, 0, sizeof r);
  std::memcpy(r.mark, kMark, sizeof kMark);
  std::memcpy(r.coreLayout, "V8.00", 6);
  // The project's default cable type.
  const ProjectSettingsRecord& p = CurrentProjectSettings();
  r.coreCount = p.cableCores;
  r.spareCores = p.cableSecondCount;
  r.typeLevel1 = static_cast<int16_t>(p.cableLevel1);
  r.typeLevel2 = static_cast<int16_t>(p.cableLevel2);
  std::memcpy(r.groupName, p.cableGroup, strnlen(p.cableGroup, sizeof p.cableGroup));
  std::memcpy(r.typeName, p.cableType, strnlen(p.cableType, sizeof p.cableType));
  // The maker block: name, catalogue block and flag, 33 bytes in both records.
  constexpr size_t kMakerBlock = offsetof(CableRecord, catalogueFlag) + 1 - offsetof(CableRecord, catalogueManufacturer);
  static_assert(kMakerBlock ==
                offsetof(ProjectSettingsRecord, cableCatalogueFlag) + 1 - offsetof(ProjectSettingsRecord, cableManufacturer));
  std::memcpy(reinterpret_cast<uint8_t*>(&r) + offsetof(CableRecord, catalogueManufacturer),
              reinterpret_cast<const uint8_t*>(&p) + offsetof(ProjectSettingsRecord, cableManufacturer), kMakerBlock);
  for (int i = 0; i < kCableCoresMaximum; ++i)
    std::memcpy(r.core[i].designation, p.coreDesignations + 16 * i, sizeof r.core[i].designation);
  static_assert(sizeof p.cableOptical ==
                sizeof r.optical + sizeof r.opticalValue + sizeof r.opticalValue2);
  std::memcpy(reinterpret_cast<uint8_t*>(&r) + offsetof(CableRecord, optical), p.cableOptical,
              sizeof p.cableOptical);
  DefaultCableFieldName(r.fieldText, sizeof r.fieldText);
  r.markChar = r.fieldText[5] == '*' ? '*' : ' ';
  // The fibre and wavelength codes lead the optical data; codes of none are not optical,
  // so the shell is asked only about set ones.
  int32_t fiber = 0, wave = 0;
  std::memcpy(&fiber, p.cableOptical, sizeof fiber);
  std::memcpy(&wave, p.cableOptical + 4, sizeof wave);
  if ((fiber != 0 || wave != 0) && ShellServiceCall(&ShellServices::isThisCableOptical, "IsThisCableOptical", fiber, wave))
    r.flags |= 1;
}

void CableRecordConvertV90(CableRecord& r) {
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&r);
  std::memcpy(r.mark, kMark, sizeof kMark);
  // The old end blocks (168 bytes each at 236) are rebuilt in the 274-byte form.
  uint8_t old[2][168];
  std::memcpy(old, bytes + 236, sizeof old);
  std::memset(r.end, 0, sizeof r.end);
  for (int e = 0; e < 2; ++e) {
    std::memcpy(r.end[e].value0, old[e], 12);
    std::memcpy(r.end[e].value12, old[e] + 12, 12);
    for (int c = 0; c < 2; ++c) {
      const uint8_t* o = old[e] + 24 + 72 * c;
      CableConnection& n = r.end[e].connection[c];
      std::memcpy(n.text15, o, 15);
      std::memcpy(n.text21, o + 15, 21);
      n.value = static_cast<int32_t>(o[36] | (o[37] << 8) | (o[38] << 16) |
                                     (static_cast<uint32_t>(o[39]) << 24));
      std::memcpy(n.text32, o + 40, 32);
    }
  }
  Clear(bytes, 789, 874);
  char group[14] = {};
  char type[17] = {};
  for (int i = 0; i < 13 && bytes[9 + i] != 0; ++i) group[i] = static_cast<char>(bytes[9 + i]);
  for (int i = 0; i < 16 && bytes[22 + i] != 0; ++i) type[i] = static_cast<char>(bytes[22 + i]);
  std::memcpy(r.groupName, group, sizeof group);
  std::memcpy(r.typeName, type, sizeof type);
  Clear(bytes, 9, 37);
}

void CableCoresConvert(int count, CableCore* cores) {
  for (int i = 0; i < count && i < kCableCoresMaximum; ++i) {
    uint8_t old[100];
    std::memcpy(old, &cores[i], sizeof old);
    uint8_t* n = reinterpret_cast<uint8_t*>(&cores[i]);
    std::memset(n, 0, 100);
    std::memcpy(n, old, 9);
    std::memcpy(n + 10, old + 10, 8);
    std::memcpy(n + 24, old + 24, 8);
    std::memcpy(n + 48, old + 56, 17);
    std::memcpy(n + 65, old + 73, 17);
    std::memcpy(n + 82, old + 90, 4);
    n[86] = old[94];
    std::memcpy(n + 91, old + 95, 4);
    n[95] = old[99];
    cores[i].end1Device[16] = cores[i].end2Device[16] = 0;
  }
}

int CableRecordRead(int index, int mode) {
  CableStore& s = Cables();
  s.converted = 0;
  CableRecordDefaults();
  if (!EntryHasEnds(index) || s.index[index].offset <= 0) return -1;
  CableFileHandle file(s.currentFile, false);
  if (!file.ok()) return -1;
  CableRecord& r = s.record;
  std::memset(&r, 0, sizeof r);
  const off_t at = s.index[index].offset;
  const long got = file.Read(&r, kCableRecordFixed, at);
  const bool older = std::memcmp(r.mark, "##V7.0$$", 9) == 0 || std::memcmp(r.mark, "##V9.0$$", 9) == 0;
  if (got < 0 || (got != static_cast<long>(kCableRecordFixed) && !older)) {
    CableFileErrorTell(kOpRecordRead, 1, index, kCableRecordFixed, static_cast<int>(got), file.error());
    CableRecordDefaults();
    return -1;
  }
  const size_t coresAt = ConvertRecord(r, static_cast<size_t>(got));
  r.end1Device[16] = r.end2Device[16] = r.fieldText[16] = 0;
  if (mode != 2) {
    r.coreCount = r.coreCount > kCableCoresMaximum ? kCableCoresMaximum : r.coreCount;
    return 2;
  }
  if (std::memcmp(r.coreLayout, "V9.01", 6) == 0) {
    // Cores of a newer program: this field is not written again in this run.
    ModuleSystemLog("Cable cores of a newer program version: the field is read-only",
                    CableFileNameMake(s.currentFile).c_str());
    FieldUnit().fieldWritable = 0;
    return -1;
  }
  if (r.coreCount > kCableCoresMaximum) r.coreCount = kCableCoresMaximum;
  const bool currentCores = std::memcmp(r.coreLayout, "V8.00", 6) == 0;
  const size_t want = sizeof(CableCore) * r.coreCount;
  const long cores = file.Read(r.core, want, at + static_cast<off_t>(coresAt));
  if (cores != static_cast<long>(want)) {
    if (cores < 0 || currentCores || index != kCableIndexOldEntries)
      CableFileErrorTell(kOpCoreRead, 1, index, static_cast<int>(want), static_cast<int>(cores), file.error());
    // Only the cores read whole are kept.
    const long whole = cores < 0 ? 0 : cores / static_cast<long>(sizeof(CableCore));
    std::memset(&r.core[whole], 0, sizeof(CableCore) * (kCableCoresMaximum - whole));
    r.coreCount = static_cast<uint8_t>(whole);
  }
  if (!currentCores) CableCoresConvert(r.coreCount, r.core);
  return 2;
}

int CableRecordWrite(int index, int mode) {
  CableStore& s = Cables();
  if (!EntryHasEnds(index)) return -1;
  CableRecord& r = s.record;
  if (r.coreCount > kCableCoresMaximum) r.coreCount = kCableCoresMaximum;
  const size_t size = kCableRecordFixed + (mode == 2 ? sizeof(CableCore) * r.coreCount : 0);
  if (s.oldKind) {
    auto keep = std::make_unique<CableRecord>(r);
    const int compacted = CableFileCompact(s.currentFile);
    r = *keep;
    if (compacted != 0) return -1;
  }
  CableFileHandle file(s.currentFile, true);
  if (!file.ok()) {
    if (file.refused()) CableFileErrorTell(kOpRecordWrite, 0, index, static_cast<int>(size), 0, file.error());
    return -1;
  }
  CableIndexEntry& entry = s.index[index];
  bool append = s.converted || entry.offset <= 0;
  if (!append && mode == 2) {
    // A record that grew would run over the record behind it: it moves to the end.
    CableRecord stored{};
    if (file.Read(&stored, kCableRecordFixed, entry.offset) != static_cast<long>(kCableRecordFixed) ||
        r.coreCount > stored.coreCount)
      append = true;
  }
  const int32_t stored = entry.offset;
  off_t at = entry.offset;
  if (append) {
    at = file.End();
    if (at < static_cast<off_t>(kCableHeaderBytes + sizeof s.index))
      at = kCableHeaderBytes + sizeof s.index;
    entry.offset = static_cast<int32_t>(at);
  }
  std::memcpy(r.mark, kMark, sizeof kMark);
  std::memset(r.coreLayout, 0, sizeof r.coreLayout);
  std::memcpy(r.coreLayout, "V8.00", 6);
  const long written = file.Write(&r, size, at);
  FieldUnit().projectChanged = 1;
  if (written != static_cast<long>(size)) {
    CableFileErrorTell(kOpRecordWrite, 0, index, static_cast<int>(size), static_cast<int>(written), file.error());
    entry.offset = stored;  // the index never points at a record cut short
    return -1;
  }
  s.converted = 0;
  return 2;
}

int CableFileCompact(int n) {
  CableStore& s = Cables();
  const std::string scratch = PlatformMapPathStr(CableFileNameMake(0).c_str());
  std::remove(scratch.c_str());
  // A rewrite that fails leaves file n and the index in memory as they were, and no
  // scratch file behind.
  auto kept = std::make_unique<CableIndexEntry[]>(kCableIndexEntries);
  std::memcpy(kept.get(), s.index, sizeof s.index);
  const int keptKind = s.oldKind;
  auto failed = [&] {
    std::remove(scratch.c_str());
    std::memcpy(s.index, kept.get(), sizeof s.index);
    s.oldKind = keptKind;
    s.currentFile = n;
    return 1;
  };
  // The index of file n is the one in memory; file 0 is built beside it.
  s.oldKind = 0;
  s.currentFile = 0;
  if (CableFileCreate() != 2) return failed();
  for (int i = 0; i < kCableIndexRead; ++i) {
    s.currentFile = n;
    if (CableRecordRead(i, 2) != 2) {
      s.index[i].offset = 0;  // never an offset into the file being replaced
      continue;
    }
    s.index[i].offset = 0;
    s.currentFile = 0;
    s.converted = 0;
    if (CableRecordWrite(i, 2) != 2) return failed();
  }
  s.currentFile = 0;
  if (CableFileCreate() != 2) return failed();
  // The rewritten file takes the old one's place in one step: the old file stays
  // whole until the new one is complete.
  s.currentFile = n;
  if (!MoveFileExA(CableFileNameMake(0).c_str(), CableFileNameMake(n).c_str(), MOVEFILE_REPLACE_EXISTING)) {
    CableFileErrorTell(kOpIndexWrite, 0, -1, 0, 0, GetLastError());
    return failed();
  }
  return 0;
}

int CableEndsGet(int index, int* place1, int* rail1, int* place2, int* rail2, int placeCount,
                 int (*placeOrder)(int place)) {
  int p1 = *place1, r1 = *rail1, p2 = *place2, r2 = *rail2;
  if (index >= 0 && index < kCableIndexEntries) {
    const CableIndexEntry& e = Cables().index[index];
    p1 = e.place1; r1 = e.rail1; p2 = e.place2; r2 = e.rail2;
  }
  auto fix = [placeCount](int& place, int& rail) {
    if (place > placeCount) { place = 1; rail = 0; }
    if (place < 1) place = 1;
    if (rail < 0) rail = 0;
  };
  fix(p1, r1);
  fix(p2, r2);
  int swapped = 0;
  if (placeOrder && placeOrder(p2) < placeOrder(p1)) {
    std::swap(p1, p2);
    std::swap(r1, r2);
    swapped = 1;
  }
  *place1 = p1; *rail1 = r1; *place2 = p2; *rail2 = r2;
  return swapped;
}

namespace {

void EndSignFromCores(int end) {
  CableStore& s = Cables();
  CableRecord& r = s.record;
  // The record is packed: its fields are reached by name, never through a reference.
  char device[17] = {};
  int16_t value = 0;
  uint8_t state = 0;
  const uint8_t defined = end == 1 ? r.end1Defined : r.end2Defined;
  if (defined) {
    const int count = r.coreCount > kCableCoresMaximum ? kCableCoresMaximum : r.coreCount;
    for (int i = 0; i < count; ++i) {
      const CableCore& c = r.core[i];
      if (!c.inUse || (end == 1 ? c.end1Kind : c.end2Kind) != -3) continue;
      const char* coreDevice = end == 1 ? c.end1Device : c.end2Device;
      s.cableChanged = 1;
      if (device[0] == 0) {
        std::memcpy(device, coreDevice, 16);
        value = end == 1 ? c.end1Value : c.end2Value;
        state = 1;
      } else if (std::strncmp(device, coreDevice, 16) != 0) {
        state = 2;
      }
    }
  }
  if (end == 1) {
    std::memcpy(r.end1Device, device, 17);
    r.end1Value = value;
    r.end1State = state;
  } else {
    std::memcpy(r.end2Device, device, 17);
    r.end2Value = value;
    r.end2State = state;
  }
}

}  // namespace

void CableEnd1SignFromCores() { EndSignFromCores(1); }
void CableEnd2SignFromCores() { EndSignFromCores(2); }

void CableOpticalFlagsUpdate(int index, int flag) {
  CableRecord& r = Cables().record;
  const bool optical = (r.flags & 1) != 0;
  if (index < 0 || flag == 0 || !optical) {
    r.flags = 0;
    return;
  }
  r.flags |= 1;
  if (r.coreCount <= 2) {
    const CableIndexEntry& e = Cables().index[index < kCableIndexEntries ? index : 0];
    if (e.place1 == e.place2 || (r.flags & 2)) {
      r.flags |= 2;
      if (r.coreCount < 2) r.flags &= static_cast<uint8_t>(~8);
      return;
    }
  }
  r.flags &= static_cast<uint8_t>(~(2 | 4 | 8));
}

CableStoreKept::~CableStoreKept() {
  Cables().folder = folder_;
  Cables().folderField = folderField_;
  if (file_ > 0 && GetFileAttributesA(CableFileNameMake(file_).c_str()) != INVALID_FILE_ATTRIBUTES)
    CableFileRead(file_);
}

}  // namespace modulekit
