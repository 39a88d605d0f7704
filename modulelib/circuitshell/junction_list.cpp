// The junction list file: its open and upgrade, its compaction, and the readers that
// bring every older record form into the current entry layouts. Each older form is one
// table of moves from its entry bytes to the current entry's; counts read from the file
// are held to what the record's bytes and the caller's buffer can carry.
#include "circuitshell/junction_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "moduleentry/module_entry.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "stores/unit_compress.h"
#include "volmarkmain.h"
#include "frame/module_shell.h"

using namespace modulekit;

namespace circuitshell {

namespace {

constexpr char kIdentification[] = "JunctionList points for TarvoCAD VOLMARK V8.4";
constexpr char kIdentificationV70[] = "JunctionList points for TarvoCAD VOLMARK V7.0";
constexpr char kIdentificationV60[] = "JunctionList points for TarvoCAD VOLMARK V6.0";
constexpr int32_t kIdentificationRead = 46;
constexpr char kNewerVersion[] = "V9.01";
constexpr int32_t kWorkBytes = 346120;
constexpr int16_t kOldLevelSizes[5] = {256, 255, 255, 255, 255};
constexpr uint32_t kStopIcon = 16;

const JunctionRecordLayout kLayouts[4] = {
    {278671, 5, 0, 5, 7, 136, 2049, "V8.0"},
    {157780, 5, 0, 5, 7, 77, 2049, "V8.0"},
    {25095, 5, 0, 5, 7, 49, 512, "V8.1"},
    {346120, 0, 2, 6, 8, 169, 2048, "V8.10"},
};

enum MoveKind : uint8_t {
  kCopy,        // bytes as they are
  kSignExtend,  // an int8 into an int16
  kSubRecord,   // a 36-byte sub-record into the 40-byte form
};
struct Move {
  MoveKind kind;
  int16_t from, to, length;
};

// The 36-byte sub-record: its fields keep their places up to byte 29; the three int16
// from 30 move to 34, and bytes 30-33 of the new form stay zero.
void SubRecordConvert(const uint8_t* old, uint8_t* current) {
  std::memcpy(current, old, 2);
  std::memcpy(current + 3, old + 3, 27);
  std::memcpy(current + 34, old + 30, 6);
}

constexpr Move kPagesV70[] = {{kCopy, 0, 0, 1},   {kCopy, 9, 1, 16},   {kCopy, 25, 17, 1},  {kCopy, 26, 18, 4},
                              {kCopy, 30, 22, 1}, {kCopy, 31, 27, 16}, {kCopy, 47, 43, 1},  {kCopy, 48, 44, 4},
                              {kCopy, 52, 48, 1}, {kCopy, 53, 53, 3},  {kSubRecord, 56, 56, 36},
                              {kSubRecord, 92, 96, 36}};
constexpr Move kPagesBare[] = {{kCopy, 0, 1, 16},  {kCopy, 16, 17, 1},  {kCopy, 17, 18, 4},  {kCopy, 21, 22, 1},
                               {kCopy, 22, 27, 16}, {kCopy, 38, 43, 1},  {kCopy, 39, 44, 4},  {kCopy, 43, 48, 1},
                               {kCopy, 44, 53, 3},  {kSubRecord, 47, 56, 36}, {kSubRecord, 83, 96, 36}};
constexpr Move kLinksV70[] = {{kCopy, 0, 0, 1},  {kCopy, 9, 9, 16}, {kCopy, 25, 25, 1}, {kCopy, 26, 26, 4},
                              {kCopy, 30, 30, 1}, {kCopy, 31, 35, 1}, {kCopy, 32, 36, 1}, {kSubRecord, 33, 37, 36}};
constexpr Move kLinksBare[] = {{kCopy, 0, 9, 16}, {kCopy, 16, 25, 1}, {kCopy, 17, 26, 4}, {kCopy, 21, 30, 1},
                               {kCopy, 22, 35, 1}, {kCopy, 23, 36, 1}, {kSubRecord, 24, 37, 36}};
constexpr Move kFieldsV70[] = {{kCopy, 0, 0, 1},   {kCopy, 1, 1, 6},        {kCopy, 15, 7, 16}, {kCopy, 31, 23, 2},
                               {kCopy, 33, 25, 4}, {kCopy, 37, 29, 1},      {kSignExtend, 38, 34, 1},
                               {kCopy, 39, 36, 3}, {kCopy, 42, 39, 10}};
constexpr Move kFieldsV80[] = {{kCopy, 0, 0, 1},   {kCopy, 1, 1, 6},   {kCopy, 7, 7, 16}, {kCopy, 23, 23, 2},
                               {kCopy, 25, 25, 8}, {kCopy, 33, 33, 1}, {kSignExtend, 34, 34, 1},
                               {kCopy, 35, 36, 3}, {kCopy, 38, 39, 10}};
constexpr Move kFieldsBare[] = {{kCopy, 0, 7, 16}, {kCopy, 16, 23, 2}, {kCopy, 18, 25, 4}, {kCopy, 22, 29, 1},
                                {kSignExtend, 23, 34, 1}, {kCopy, 24, 36, 3}, {kCopy, 27, 39, 2},
                                {kCopy, 29, 41, 2}};
constexpr Move kProjectV800[] = {{kCopy, 0, 0, 1}, {kCopy, 1, 1, 1}, {kSignExtend, 2, 2, 1}, {kCopy, 3, 4, 1},
                                 {kCopy, 4, 5, 2}, {kCopy, 6, 7, 1}, {kCopy, 7, 8, 1},      {kCopy, 8, 9, 160}};
constexpr Move kProjectBare[] = {{kCopy, 0, 0, 1},        {kCopy, 1, 1, 1},          {kSignExtend, 2, 2, 1},
                                 {kCopy, 3, 4, 1},        {kCopy, 4, 5, 2},          {kCopy, 6, 7, 1},
                                 {kCopy, 7, 8, 1},        {kSubRecord, 8, 9, 36},    {kSubRecord, 44, 49, 36},
                                 {kSubRecord, 80, 89, 36}, {kSubRecord, 116, 129, 36}};

// An older form of a record kind: the version text it carries (none: the unversioned
// form, count at 0 and entries from 2), its header and entry size, and its moves.
struct OldForm {
  JunctionRecordKind kind;
  const char* version;
  int32_t countOffset;
  int32_t entriesOffset;
  int32_t entrySize;
  const Move* moves;
  size_t moveCount;
};

template <size_t N>
constexpr OldForm Form(JunctionRecordKind kind, const char* version, int32_t count, int32_t entries, int32_t size,
                       const Move (&moves)[N]) {
  return {kind, version, count, entries, size, moves, N};
}

const OldForm kOldForms[] = {
    Form(kJunctionPages, "V7.0", 5, 7, 128, kPagesV70),     Form(kJunctionPages, nullptr, 0, 2, 119, kPagesBare),
    Form(kJunctionLinks, "V7.0", 5, 7, 69, kLinksV70),      Form(kJunctionLinks, nullptr, 0, 2, 60, kLinksBare),
    Form(kJunctionFields, "V7.0", 5, 7, 52, kFieldsV70),    Form(kJunctionFields, "V8.0", 5, 7, 48, kFieldsV80),
    Form(kJunctionFields, nullptr, 0, 2, 31, kFieldsBare),  Form(kJunctionProject, "V8.00", 0, 8, 168, kProjectV800),
    Form(kJunctionProject, nullptr, 0, 2, 152, kProjectBare),
};

bool VersionIs(const JunctionRecordLayout& layout, const uint8_t* record, const char* version) {
  const size_t size = std::strlen(version) + 1;
  return size <= static_cast<size_t>(layout.versionSize) &&
         std::memcmp(record + layout.versionOffset, version, size) == 0;
}

int16_t CountAt(const uint8_t* record, int32_t offset) {
  int16_t count = 0;
  std::memcpy(&count, record + offset, sizeof count);
  return count;
}

void CountSet(uint8_t* record, int32_t offset, int32_t count) {
  const int16_t value = static_cast<int16_t>(count);
  std::memcpy(record + offset, &value, sizeof value);
}

// What the count may be: what the header says, held to the entries the record's bytes
// carry and to the entries the caller's buffer takes.
int32_t CountHeld(int32_t stated, int32_t length, int32_t entriesOffset, int32_t entrySize, int32_t most) {
  const int32_t carried = length > entriesOffset ? (length - entriesOffset) / entrySize : 0;
  return std::clamp(stated, 0, std::min(carried, most));
}

const OldForm* FormOf(JunctionRecordKind kind, const uint8_t* record) {
  const JunctionRecordLayout& layout = kLayouts[kind];
  const OldForm* bare = nullptr;
  for (const OldForm& form : kOldForms) {
    if (form.kind != kind) continue;
    if (!form.version) bare = &form;
    else if (VersionIs(layout, record, form.version)) return &form;
  }
  return bare;
}

void EntryConvert(const OldForm& form, const uint8_t* old, uint8_t* current) {
  for (size_t i = 0; i < form.moveCount; ++i) {
    const Move& m = form.moves[i];
    switch (m.kind) {
      case kCopy: std::memcpy(current + m.to, old + m.from, static_cast<size_t>(m.length)); break;
      case kSignExtend: {
        const int16_t value = static_cast<int8_t>(old[m.from]);
        std::memcpy(current + m.to, &value, sizeof value);
        break;
      }
      case kSubRecord: SubRecordConvert(old + m.from, current + m.to); break;
    }
  }
}

std::string JunctionPath(const char* name, const char* extension) {
  char folder[260] = "";
  DataDirectoryGet(2, FieldUnit().currentField, folder);
  return std::string(folder) + name + extension;
}

// The list is of the oldest form: no records.
bool g_oldFile = false;

bool OldFile() { return g_oldFile; }

// The junction element kept as the first word of a place record of the open field
// (0, which reads nothing, while the places are not loaded).
int32_t PlaceJunctionElement(int32_t index) {
  const PlaceStore& places = Places();
  if (index < 0 || index >= static_cast<int32_t>(places.records.size())) return 0;
  return places.records[static_cast<size_t>(index)].valueA;
}

int32_t FieldJunctionElement() { return PlaceJunctionElement(Places().currentIndex); }

void NewerRecord() {
  NewVersionDetectedError(ModuleMainWindow());
  SetDataBaseOnlyReadAble(kJunctionUnit);
  FieldUnit().fieldWritable = 0;
  FieldUnit().fieldOpen = 0;
}

void RecordRead(JunctionRecordKind kind, int32_t level, int32_t element, int32_t segment, uint8_t* buffer,
                int32_t* currentEntry) {
  const JunctionRecordLayout& layout = kLayouts[kind];
  if (currentEntry) *currentEntry = -1;
  if (!buffer) return;
  CountSet(buffer, layout.countOffset, 0);
  if (OldFile() || element <= 0) return;
  int length = 0;
  if (DataBaseSegmensRead(kJunctionUnit, level, element, segment, buffer, layout.bufferSize, &length) != 0 ||
      length < 1) {
    CountSet(buffer, layout.countOffset, 0);
    return;
  }
  if (JunctionRecordNormalize(kind, buffer, length) == kJunctionRecordNewer) NewerRecord();
}

int32_t OpenFailed(int32_t report) {
  if (report)
    VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kJunctionOpenFailed, "", kStopIcon, 0);
  if (Ell* ell = ModuleEll()) ell->KeepRunning = 0;
  return kJunctionOpenFailed;
}

enum ListHead { kListMissing, kListCurrent, kListV70, kListV60, kListUnknown };

// Opens the list as unit 12 and tells what its head names; a head that cannot be read or
// names no version known here leaves the unit closed.
ListHead ListHeadOpen(const std::string& path) {
  DataBaseSetNoError(10);
  const int opened = DataBaseUnitOpen(kJunctionUnit, path.c_str(), 1);
  DataBaseSetNoError(0);
  ListHead head = kListMissing;
  if (opened >= 0) {
    char name[kIdentificationRead + 1] = {};
    head = kListUnknown;
    if (DataBaseNameRead(kJunctionUnit, 0, 1, name, kIdentificationRead) == 0) {
      if (std::strcmp(name, kIdentification) == 0) head = kListCurrent;
      else if (std::strcmp(name, kIdentificationV70) == 0) head = kListV70;
      else if (std::strcmp(name, kIdentificationV60) == 0) head = kListV60;
    }
    if (head == kListUnknown) DataBaseUnitClose(kJunctionUnit);
  }
  if (head == kListV70 || head == kListV60)
    for (int32_t level = 0; level < 5; ++level) SetDataNewHiearc(kJunctionUnit, level, kOldLevelSizes[level]);
  return head;
}

// Brings the open unit 12 of an older list into the current version: its head, and for
// the oldest the records of level 3 and its side file, which that version kept apart.
bool ListUpgrade(ListHead head) {
  if (head == kListCurrent) return true;
  if (DataBaseNameWrite(kJunctionUnit, 0, 1, kIdentification) != 0) return false;
  if (head == kListV60) {
    for (int32_t element = 1; element <= 255; ++element) DataBaseDeleteElem(kJunctionUnit, 3, element);
    DeleteFileA(JunctionPath("Junction", ".Inf").c_str());
  }
  return true;
}

}  // namespace

const JunctionRecordLayout& JunctionLayout(JunctionRecordKind kind) { return kLayouts[kind]; }

int32_t JunctionRecordCount(JunctionRecordKind kind, const uint8_t* record) {
  return CountAt(record, kLayouts[kind].countOffset);
}

JunctionRecordState JunctionRecordNormalize(JunctionRecordKind kind, uint8_t* record, int32_t length) {
  const JunctionRecordLayout& layout = kLayouts[kind];
  length = std::clamp(length, 0, layout.bufferSize);
  if (length >= layout.versionOffset + 5 &&
      std::memcmp(record + layout.versionOffset, kNewerVersion, sizeof kNewerVersion - 1) == 0) {
    CountSet(record, layout.countOffset, 0);
    return kJunctionRecordNewer;
  }
  if (length >= layout.entriesOffset && VersionIs(layout, record, layout.version)) {
    const int32_t count =
        CountHeld(CountAt(record, layout.countOffset), length, layout.entriesOffset, layout.entrySize, layout.most);
    CountSet(record, layout.countOffset, count);
    return kJunctionRecordCurrent;
  }
  const OldForm* form = FormOf(kind, record);
  const int32_t count = length >= form->countOffset + 2
                            ? CountHeld(CountAt(record, form->countOffset), length, form->entriesOffset,
                                        form->entrySize, layout.most)
                            : 0;
  const std::vector<uint8_t> old(record, record + form->entriesOffset + count * form->entrySize);
  std::memset(record, 0, static_cast<size_t>(layout.bufferSize));
  CountSet(record, layout.countOffset, count);
  for (int32_t i = 0; i < count; ++i)
    EntryConvert(*form, old.data() + form->entriesOffset + i * form->entrySize,
                 record + layout.entriesOffset + i * layout.entrySize);
  return kJunctionRecordConverted;
}

int32_t JunctionListOpen(int32_t create, int32_t report) {
  g_oldFile = false;
  const std::string path = JunctionPath("JunctionList", ".Inf");
  const ListHead head = ListHeadOpen(path);
  if (head == kListMissing) {
    if (!create) return 0;
    if (DataBaseUnitNewOpen(kJunctionUnit, path.c_str(), kOldLevelSizes) < 0 ||
        DataBaseNameWrite(kJunctionUnit, 0, 1, kIdentification) != 0)
      return OpenFailed(report);
    return -1;
  }
  if (head == kListUnknown) return OpenFailed(report);
  if (head == kListCurrent) return -1;
  if (head == kListV60) g_oldFile = true;
  // An older file that may not be written is read as it stands.
  if (!create || !ProjectState().projectWritable || !IsDataBaseWrite(kJunctionUnit)) return -1;
  JunctionListCompress(1);
  if (!ListUpgrade(head)) {
    DataBaseUnitClose(kJunctionUnit);
    return OpenFailed(report);
  }
  return -1;
}

int32_t JunctionListRenew(int32_t report) {
  const std::string renewed = JunctionPath("JunctionList", ".New");
  DataBaseUnitCloseQuiet(kJunctionUnit);
  // Whatever an earlier run left there (a kill) is made again.
  DeleteFileA(renewed.c_str());
  g_oldFile = false;
  // What the list keeps for other runs (the fitting plans' chains) is carried into the new
  // one by a copy, which an older list enters in the current version; a list that cannot
  // be read whole, or whose head is unknown, is rebuilt empty: the run goes on.
  const ListHead head = ListHeadOpen(JunctionPath("JunctionList", ".Inf"));
  if (head != kListMissing && head != kListUnknown) {
    std::vector<uint8_t> work(kWorkBytes);
    if (DataBaseCompress(kJunctionUnit, 11, renewed.c_str(), work.data(), kWorkBytes, nullptr) == 0 &&
        DataBaseUnitOpen(kJunctionUnit, renewed.c_str(), 1) == 0 && ListUpgrade(head))
      return -1;
    DataBaseUnitCloseQuiet(11);
    DataBaseUnitCloseQuiet(kJunctionUnit);
    DeleteFileA(renewed.c_str());
  }
  if (DataBaseUnitNewOpen(kJunctionUnit, renewed.c_str(), kOldLevelSizes) < 0 ||
      DataBaseNameWrite(kJunctionUnit, 0, 1, kIdentification) != 0) {
    DataBaseUnitCloseQuiet(kJunctionUnit);
    DeleteFileA(renewed.c_str());
    return OpenFailed(report);
  }
  return -1;
}

void JunctionListCompress(int32_t reopen) {
  const std::string file = JunctionPath("JunctionList", ".Inf");
  const std::string temporary = JunctionPath("JunctionList", ".Tmp");
  std::vector<uint8_t> work(kWorkBytes);
  const UnitCompressResult result =
      UnitCompressBeside(kJunctionUnit, 11, file.c_str(), temporary.c_str(), work.data(), kWorkBytes, nullptr);
  if (result == UnitCompressResult::kNotCompressed) return;
  // The compressed copy is whole: it replaced the list in one step, and the unit a new
  // analysis wrote beside it is done with.
  if (result == UnitCompressResult::kReplaced) DeleteFileA(JunctionPath("JunctionList", ".New").c_str());
  if (reopen) DataBaseUnitOpen(kJunctionUnit, file.c_str(), 1);
}

void JunctionPageListRead(int32_t pageIndex, int32_t secondKind, uint8_t* buffer, int32_t* currentEntry) {
  RecordRead(kJunctionPages, secondKind ? 3 : 1, FieldJunctionElement(), pageIndex + 2,
             buffer, currentEntry);
}

void JunctionPageLinksRead(int32_t pageIndex, int32_t secondKind, uint8_t* buffer, int32_t* currentEntry) {
  RecordRead(kJunctionLinks, secondKind ? 4 : 2, FieldJunctionElement(), pageIndex + 2,
             buffer, currentEntry);
}

void JunctionFieldListRead(int32_t secondKind, uint8_t* buffer, int32_t* currentEntry) {
  RecordRead(kJunctionFields, secondKind ? 3 : 1, FieldJunctionElement(), 1, buffer,
             currentEntry);
}

void JunctionProjectListRead(int32_t field, uint8_t* buffer, int32_t* currentEntry) {
  if (buffer) std::memset(buffer, 0, static_cast<size_t>(kLayouts[kJunctionProject].bufferSize));
  const int32_t element = PlaceJunctionElement(field);
  RecordRead(kJunctionProject, 0, element > 0 ? element + 1 : 0, 1, buffer, currentEntry);
}

int32_t JunctionFieldMode() {
  const int32_t element = FieldJunctionElement();
  int16_t mode = 0;
  if (element < 1 || DataBaseJellemzoRead(kJunctionUnit, 1, element, &mode, 1) < 0) return 0;
  return mode;
}

}  // namespace circuitshell
