// The cable list in memory and its ".Kab" file: the row block's growth, the reading of
// the current and the four older versions, and the plain image written back.
#include "cablelists/cable_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/ell.h"
#include "frame/module_root.h"
#include "docfiles/list_markers.h"
#include "frame/file_beside.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/state_records.h"
#include "moduleentry/project_open.h"
#include "stores/project_data.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "volmarkmain.h"
#include "win32_system.h"

using namespace modulekit;
using namespace modulelib;

namespace cablelists {

const char kCableListSignature[] = "TarvoCAD VOLMARK V10.0 Kabellist file!";

namespace {

constexpr int32_t kUnknownListFile = 755;
constexpr int32_t kStopIcon = 16;

char g_dataFolder[261] = "TarvoWin32\\Data\\";

bool SameText(const char* field, size_t size, const char* marker) {
  const size_t n = strnlen(field, size);
  return n == std::strlen(marker) && std::memcmp(field, marker, n) == 0;
}

int32_t ProjectCurrentField() { return FieldUnit().currentField; }
bool ProjectFieldInUse(int32_t field) {
  return field >= 1 && field <= 254 && ProjectFieldTitles().flag[field - 1] == 2;
}

// A file of the list read whole into memory: the reads below never run past it.
struct ListFileBytes {
  std::vector<uint8_t> bytes;
  size_t at = 0;
  size_t Left() const { return bytes.size() - at; }
};

bool FileBytesRead(const char* path, ListFileBytes& file) {
  HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const DWORD size = GetFileSize(h, nullptr);
  bool ok = size != INVALID_FILE_SIZE;
  if (ok) {
    file.bytes.resize(size);
    DWORD done = 0;
    ok = size == 0 || (ReadFile(h, file.bytes.data(), size, &done, nullptr) && done == size);
  }
  CloseHandle(h);
  return ok;
}

// The rows an old or current file really holds after the header, a last short row
// counted: a count beyond them asks for rows that are not there.
int32_t RowsHeld(const ListFileBytes& file, size_t rowSize, int32_t count) {
  const size_t held = (file.Left() + rowSize - 1) / rowSize;
  return static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(count), held));
}

// Row i of the old rows, zero-padded when the file ends inside it.
std::vector<uint8_t> OldRow(const ListFileBytes& file, size_t rowSize, int32_t i) {
  std::vector<uint8_t> row(rowSize, 0);
  const size_t from = file.at + static_cast<size_t>(i) * rowSize;
  if (from < file.bytes.size()) std::memcpy(row.data(), file.bytes.data() + from, std::min(rowSize, file.bytes.size() - from));
  return row;
}

void BoundedFrom(char* target, size_t size, const uint8_t* old, size_t oldWidth) {
  char text[64] = {};
  std::memcpy(text, old, std::min(oldWidth, sizeof text - 1));
  BoundedStrCopy(target, text, size);
}

// Exactly `width` bytes, the rest of a shorter text zeros.
void PaddedFrom(char* target, const uint8_t* old, size_t width) {
  const size_t n = strnlen(reinterpret_cast<const char*>(old), width);
  std::memcpy(target, old, n);
  std::memset(target + n, 0, width - n);
}

int16_t Word(const uint8_t* p) {
  int16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
double Real(const uint8_t* p) {
  double v;
  std::memcpy(&v, p, 8);
  return v;
}

void ConvertV600Row(CableListRecord& r, const uint8_t* o) {
  r.serial = Word(o);
  BoundedFrom(r.fieldText, 18, o + 2, 8);
  BoundedFrom(r.designation, 17, o + 10, 9);
  r.signCode = o[19];
  BoundedFrom(r.type, 25, o + 20, 13);
  BoundedFrom(r.construction, 28, o + 59, 16);
  BoundedFrom(r.unit, 11, o + 101, 11);
  r.costCode = o[112];
  r.length = Real(o + 113);
  r.catalogueEntry = Word(o + 121);
  if (IsOtherMaterialRow(r) || IsCommonCableRow(r) || IsErrorRow(r)) return;
  BoundedFrom(r.endA.endText, 35, o + 41, 18);
  BoundedFrom(r.endB.endText, 35, o + 83, 18);
  char field[8] = {};
  BoundedStrCopy(field, r.fieldText, sizeof field);
  BoundedStrCopy(r.endA.fieldText, field, 18);
  BoundedStrCopy(r.endB.fieldText, field, 18);
}

void ConvertV700Row(CableListRecord& r, const uint8_t* o) {
  r.origin = o[0];
  // Five words land on the serial number one after another; the last one stays.
  for (size_t at : {2, 22, 24, 26, 28}) r.serial = Word(o + at);
  BoundedFrom(r.fieldText, 18, o + 4, 18);
  BoundedFrom(r.designation, 17, o + 30, 17);
  r.signCode = o[47];
  BoundedFrom(r.type, 25, o + 48, 13);
  BoundedFrom(r.endA.fieldText, 18, o + 61, 18);
  BoundedFrom(r.endA.endText, 35, o + 79, 19);
  BoundedFrom(r.endA.description, 33, o + 98, 33);
  BoundedFrom(r.construction, 28, o + 131, 16);
  BoundedFrom(r.endB.fieldText, 18, o + 147, 18);
  BoundedFrom(r.endB.endText, 35, o + 165, 19);
  BoundedFrom(r.endB.description, 33, o + 184, 33);
  BoundedFrom(r.unit, 11, o + 217, 11);
  r.costCode = o[259];
  r.length = Real(o + 260);
  r.catalogueEntry = Word(o + 268);
}

void ConvertOldEnd(CableEnd& e, const uint8_t* o, bool v840) {
  e.cableIndex = Word(o);
  e.cableFileField = o[2];
  e.placeField = o[3];
  e.partnerField = o[4];
  e.deviceNumber = v840 ? Word(o + 5) : static_cast<int16_t>(o[5]);
  if (v840) e.rail = o[6];
  e.deviceValue1 = Word(o + 25);
  if (v840) {
    PaddedFrom(e.fieldText, o + 7, 18);
    PaddedFrom(e.placeText, o + 27, 18);
    PaddedFrom(e.endText, o + 45, 35);
    PaddedFrom(e.description, o + 80, 33);
    e.deviceValue2 = -2;
  } else {
    BoundedFrom(e.fieldText, 18, o + 7, 18);
    BoundedFrom(e.placeText, 18, o + 27, 18);
    BoundedFrom(e.endText, 35, o + 45, 35);
    BoundedFrom(e.description, 33, o + 80, 33);
  }
}

void ConvertV800Row(CableListRecord& r, const uint8_t* o, bool v840) {
  r.origin = o[0];
  r.serial = Word(o + 1);
  if (v840)
    PaddedFrom(r.fieldText, o + 3, 18);
  else
    BoundedFrom(r.fieldText, 18, o + 3, 18);
  ConvertOldEnd(r.endA, o + 21, v840);
  ConvertOldEnd(r.endB, o + 134, v840);
  r.signCode = o[247];
  if (SameText(r.fieldText, 18, kOtherMaterialMark)) {
    PaddedFrom(r.type, o + 248, 21);
    PaddedFrom(r.construction, o + 278, 21);
  } else {
    PaddedFrom(r.type, o + 248, 13);
    PaddedFrom(r.designation, o + 261, 17);
    PaddedFrom(r.construction, o + 278, 16);
    PaddedFrom(r.name, o + 294, 31);
  }
  PaddedFrom(r.unit, o + 325, 11);
  r.costCode = o[336];
  r.length = Real(o + 337);
  r.catalogueEntry = Word(o + 345);
  r.pathIndex = o[347];
  r.compartment = o[348];
  r.lengthFlags = o[349];
  r.pathLength = Real(o + 350);
  r.pathValue2 = Real(o + 358);
  r.outerDiameter = Real(o + 366);
  if (!v840) return;
  r.usedCores = o[374];
  r.cores = o[375];
  r.opticalKind = o[376];
  r.accessory1.number = Word(o + 377);
  r.accessory2.number = Word(o + 379);
  r.accessory3.number = Word(o + 381);
  r.accessory4.number = Word(o + 383);
  auto optical = [o](CableOpticalEnd& end, size_t at) {
    end.connector[0] = Word(o + at);
    end.connector[1] = Word(o + at + 2);
    end.word3 = Word(o + at + 4);
    end.word4 = Word(o + at + 6);
    end.word5 = Word(o + at + 8);
    end.word6 = Word(o + at + 10);
  };
  optical(r.opticalA, 385);
  optical(r.opticalB, 397);
  r.accessoryBits = o[409];
  r.endsReversed = o[410];
  r.routeMarks = o[411];
  r.linkKey1 = o[412];
  r.linkKey2 = o[413];
  r.linkLow = o[414];
  r.byte684 = o[415];
}

enum class OldKind { V600, V700, V800, V840 };

// The frame every conversion follows; the header is already in place.
void ConvertOldRows(ListFileBytes& file, OldKind kind) {
  CableListStore& list = CableList();
  static constexpr size_t kOldHeader[] = {270, 300, 300, 427};
  static constexpr size_t kOldRow[] = {123, 270, 422, 422};
  const size_t k = static_cast<size_t>(kind);
  if (kind != OldKind::V840) {
    std::memset(&list.header, 0, sizeof list.header);
    std::memcpy(&list.header, file.bytes.data(), std::min(kOldHeader[k], file.bytes.size()));
    file.at = std::min(kOldHeader[k], file.bytes.size());
  }
  std::memcpy(list.header.signature, kCableListSignature, sizeof list.header.signature);
  const int32_t count = list.header.count;
  list.header.count = 0;
  if (count <= 0) return;
  const int32_t rows = RowsHeld(file, kOldRow[k], count);
  for (int32_t i = 0; i < rows; ++i) {
    CableListRecord* r = CableListAppend();
    if (!r) {
      CableListMemoryFree();
      return;
    }
    const std::vector<uint8_t> old = OldRow(file, kOldRow[k], i);
    switch (kind) {
      case OldKind::V600: ConvertV600Row(*r, old.data()); break;
      case OldKind::V700: ConvertV700Row(*r, old.data()); break;
      case OldKind::V800: ConvertV800Row(*r, old.data(), false); break;
      case OldKind::V840: ConvertV800Row(*r, old.data(), true); break;
    }
  }
  list.changed = 1;
}

void ListFileRefused(const char* path) {
  CableListHeaderReset(false);
  CableListEnsureCapacity();
  CableListMessage(kUnknownListFile, path, kStopIcon);
}

}  // namespace

void CableListMessage(int32_t id, const char* argument, int32_t icon) {
  // The cable lists' own library holds the messages whose numbers a module's table gives
  // other texts (the materials module's 755 is its list name); the rest are the module's.
  char format[512] = "";
  HINSTANCE instance = CableListResources();
  if (LoadStringA(instance, static_cast<UINT>(id), format, sizeof format) <= 0) {
    instance = ModuleResourceInstance();
    if (LoadStringA(instance, static_cast<UINT>(id), format, sizeof format) <= 0) std::strcpy(format, "%s");
  }
  if (HWND main = ModuleMainWindow()) {
    VolmarkBoxQuestion(main, instance, id, argument, icon, 0);
    return;
  }
  // Before the shell's box is bound the platform's own shows the text.
  char text[1024];
  std::snprintf(text, sizeof text, format, argument ? argument : "");
  MessageBoxA(nullptr, text, "TarvoCAD VOLMARK", MB_OK | (icon == kStopIcon ? MB_ICONSTOP : MB_ICONINFORMATION));
}

CableListStore& CableList() {
  static CableListStore list;
  return list;
}

const char* OtherMaterialMarker() { return kOtherMaterialMark; }
const char* CommonCableMarker() { return kCommonMark; }
const char* ErrorRowMarker() { return kFaultyRowMark; }

bool IsOtherMaterialRow(const CableListRecord& row) { return SameText(row.fieldText, 18, OtherMaterialMarker()); }
bool IsCommonCableRow(const CableListRecord& row) { return SameText(row.fieldText, 18, CommonCableMarker()); }
bool IsErrorRow(const CableListRecord& row) { return SameText(row.fieldText, 18, ErrorRowMarker()); }

void CableSignText(int32_t code, char* out, size_t size) {
  if (size == 0) return;
  out[0] = 0;
  if (code >= 1) NumberToLetterCode(code - 1, 1, out, size);
}

char* CableListDataFolder() { return g_dataFolder; }

void CableListDataFolderFromProject() {
  std::string folder = FieldProject().dataDirectory;
  if (folder.empty()) folder = SystemPathsDataFolder();
  if (!folder.empty()) std::snprintf(g_dataFolder, sizeof g_dataFolder, "%s", folder.c_str());
}

CableListContext& CableListContextGet() {
  static CableListContext context;
  return context;
}
int32_t CableListCurrentField() {
  const CableListContext& c = CableListContextGet();
  return c.currentField ? c.currentField() : ProjectCurrentField();
}
bool CableListFieldInUse(int32_t field) {
  const CableListContext& c = CableListContextGet();
  return c.fieldInUse ? c.fieldInUse(field) : ProjectFieldInUse(field);
}

int CableListEnsureCapacity() {
  CableListStore& list = CableList();
  const int32_t n = std::max<int32_t>(list.header.count, 0);
  if (list.rows && n < list.capacity) return 0;
  // Eight rows more for a short list, half as many again for a long one: a list built
  // row by row is then copied a bounded number of times over, not once per eight rows.
  const int32_t growth = std::max<int32_t>(8, n / 2);
  const size_t bytes = static_cast<size_t>(n + growth + 1) * kCableListRecordSize;
  if (!list.rows) {
    HGLOBAL handle = nullptr;
    auto* rows = static_cast<CableListRecord*>(TarvoMemLock(&handle, bytes));
    if (!rows) return 1;
    list.handle = handle;
    list.rows = rows;
    list.capacity = n + growth;
    return 0;
  }
  // The block grows where it lies when the heap has room behind it, else the allocator
  // moves it (a large one by remapping its pages): a fresh block and a copy at every
  // growth would fault in the whole list again each time. The growth comes zeroed; the
  // old block's rows past the count are cleared, as a new block would have them.
  const size_t held = GlobalSize(list.handle);
  HGLOBAL grown = GlobalReAlloc(list.handle, bytes, GMEM_MOVEABLE | GMEM_ZEROINIT);
  if (!grown) {
    TarvoMemError(1);
    return 1;
  }
  auto* rows = static_cast<CableListRecord*>(GlobalLock(grown));
  const size_t used = static_cast<size_t>(n) * kCableListRecordSize;
  if (held > used) std::memset(reinterpret_cast<uint8_t*>(rows) + used, 0, std::min(held, bytes) - used);
  list.handle = grown;
  list.rows = rows;
  list.capacity = n + growth;
  return 0;
}

CableListRecord* CableListAppend() {
  if (CableListEnsureCapacity() != 0) return nullptr;
  CableListStore& list = CableList();
  CableListRecord* row = &list.rows[list.header.count];
  std::memset(row, 0, sizeof *row);
  ++list.header.count;
  return row;
}

void CableListMemoryFree() {
  CableListStore& list = CableList();
  if (list.handle) TarvoMemFree(&list.handle);
  list.handle = nullptr;
  list.rows = nullptr;
  list.capacity = 0;
  list.header.count = 0;
}

void CableListHeaderReset(bool markCurrentField) {
  CableListHeader& h = CableList().header;
  std::memset(&h, 0, sizeof h);
  std::memcpy(h.signature, kCableListSignature, sizeof h.signature);
  const int32_t field = CableListCurrentField();
  if (markCurrentField && field >= 1 && field <= 255 && CableListFieldInUse(field)) h.fieldMarks[field - 1] = 1;
}

int ReadKabFile(const char* path) {
  CableListStore& list = CableList();
  CableListMemoryFree();
  CableListHeaderReset(true);
  list.changed = 0;
  list.currentRow = 0;
  ListFileBytes file;
  if (!FileBytesRead(path, file)) {
    CableListEnsureCapacity();
    return 0;
  }
  // The version text decides; a file shorter than its version's header is no list.
  const size_t held = std::min(file.bytes.size(), kCableListHeaderSize);
  if (held) std::memcpy(&list.header, file.bytes.data(), held);
  std::memset(reinterpret_cast<uint8_t*>(&list.header) + held, 0, kCableListHeaderSize - held);
  file.at = held;
  const char* const kOld[] = {"TarvoCAD VOLMARK V8.40 Kabellist file!", "TarvoCAD VOLMARK V8.00 Kabellist file!",
                              "TarvoCAD VOLMARK V7.00 Kabellist file!", "TarvoCAD VOLMARK V6.00 Kabellist file!"};
  const OldKind kKinds[] = {OldKind::V840, OldKind::V800, OldKind::V700, OldKind::V600};
  const size_t kOldHeaders[] = {427, 300, 300, 270};
  const char* signature = list.header.signature;
  if (held == kCableListHeaderSize && SameText(signature, sizeof list.header.signature, kCableListSignature)) {
    const int32_t count = list.header.count;
    const int32_t rows = count > 0 ? RowsHeld(file, kCableListRecordSize, count) : 0;
    list.header.count = rows;
    if (CableListEnsureCapacity() != 0) {
      CableListHeaderReset(true);
      return 0;
    }
    for (int32_t i = 0; i < rows; ++i) {
      const std::vector<uint8_t> row = OldRow(file, kCableListRecordSize, i);
      std::memcpy(&list.rows[i], row.data(), kCableListRecordSize);
    }
    return 1;
  }
  for (size_t k = 0; k < 4; ++k)
    if (file.bytes.size() >= kOldHeaders[k] && SameText(signature, sizeof list.header.signature, kOld[k])) {
      ConvertOldRows(file, kKinds[k]);
      CableListEnsureCapacity();
      return 1;
    }
  ListFileRefused(path);
  return 0;
}

std::string KabFilePath(const char* name) { return std::string(CableListDataFolder()) + name + ".Kab"; }

int LoadKabFile(const char* name) { return ReadKabFile(KabFilePath(name).c_str()); }

// The image is written beside the file and put in its place only when whole, so a
// failed write never leaves a half list behind.
int WriteKabFile(const char* path) {
  const CableListStore& list = CableList();
  const int32_t count = list.rows ? std::max<int32_t>(list.header.count, 0) : 0;
  const DWORD bytes = static_cast<DWORD>(static_cast<size_t>(count) * kCableListRecordSize);
  return FileReplaceBeside(path, &list.header, kCableListHeaderSize, count > 0 ? list.rows : nullptr, bytes) ? 1 : 0;
}

int WriteKabFileTold(HWND owner, const char* path) {
  const CableListStore& list = CableList();
  const int32_t count = list.rows ? std::max<int32_t>(list.header.count, 0) : 0;
  const size_t bytes = static_cast<size_t>(count) * kCableListRecordSize;
  return FileBesideWriteTold(owner, path, &list.header, kCableListHeaderSize, count > 0 ? list.rows : nullptr, bytes)
             ? 1
             : 0;
}

int SaveKabFile(const char* name) {
  if (!CableList().changed) return 0;
  return WriteKabFile(KabFilePath(name).c_str());
}

CableListStateRecord& CableListState() {
  static CableListStateRecord state{};
  return state;
}

void CableListStateDefaults() {
  CableListStateRecord& s = CableListState();
  std::memset(&s, 0, sizeof s);
  // Without a state file a regeneration keeps what was typed into the editor.
  s.keepEditorRows = 1;
  ModuleStringCopy(905, s.listName, sizeof s.listName, "Kabelok");
  ModuleStringCopy(904, s.logName, sizeof s.logName, "KabelListaNaplo");
}

std::string CableEndPlaceText(const std::string& field, const std::string& end) {
  return end.compare(0, field.size(), field) == 0 ? end : field + end;
}

std::string CableEndPlaceText(const CableEnd& end) {
  return CableEndPlaceText(std::string(end.fieldText, strnlen(end.fieldText, sizeof end.fieldText)),
                           std::string(end.endText, strnlen(end.endText, sizeof end.endText)));
}

}  // namespace cablelists
