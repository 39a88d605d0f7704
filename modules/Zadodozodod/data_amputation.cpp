/*
 * Marks the catalogue elements that the project's device and cable lists name, then deletes from
 * the cable catalogue what was left unmarked. The two marking functions fill one AmputationMarks,
 * which PurgeCableDatabase only reads, so marking has to be finished before DataAmputationCables
 * is called. The purge walks from the type list at level 0 through each type's construct list at
 * level 1 to the constructs at level 2. DataAmputationCables wraps that walk in a side copy of the
 * file, which goes back into place when the purge fails.
 */
#include "data_amputation.h"

#include <cstring>

#include "frame/name_lists.h"
#include "frame/worker.h"
#include "list_files.h"
#include "merge/catalogue_rebuild.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "volmarkmain.h"
#include "win32.h"

namespace {

constexpr int kCableUnit = 8;
constexpr int kCableKind = 7;
constexpr char kCableBase[] = "Kabelek";
constexpr char kCableIdentification[] = "KabelDataBase for TarvoCAD VOLMARK V9.3";
constexpr char kTypeTag[] = "CableType_V10.0";
// Counts the closing zero too: 15 characters and the zero make 16, and the entries begin right
// behind it.
constexpr int kTypeTagLength = 16;
constexpr char kConstructTag[] = "CableConstruct_V10.0";
constexpr int kConstructTagLength = 21;
constexpr int kCableEntry = 31;
constexpr int kCableListMost = 128;
constexpr int kStatusControl = 1824;

int16_t Int16At(const uint8_t* at) {
  int16_t value;
  std::memcpy(&value, at, 2);
  return value;
}

// Comparing one byte more than the length of `other` takes in its closing zero, so a category that
// merely begins with `other` does not match.
bool IsOther(const uint8_t* category, const char* other) {
  return std::strncmp(reinterpret_cast<const char*>(category), other, std::strlen(other) + 1) == 0;
}

// The files of the folder with the ending, plain or archived ones only.
std::vector<std::string> FilesOf(const std::string& folder, const char* ending) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*." + ending).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
    names.push_back(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

// A list of the catalogue with its tag in front, as the list routines read and write it.
struct TaggedList {
  int tagLength = 0;
  int count = 0;
  std::vector<uint8_t> bytes;
  // An entry holds its element number in bytes 0 and 1 and its text from byte 2. Behind a tag of
  // 16 bytes, entry 2 starts at 16 + 2 * 31 = 78.
  uint8_t* Entry(int i) { return bytes.data() + tagLength + static_cast<size_t>(i) * kCableEntry; }
  // Later entries move up into the place of entry i; the last one is cleared.
  void Remove(int i) {
    std::memmove(Entry(i), Entry(i + 1), static_cast<size_t>(count - 1 - i) * kCableEntry);
    --count;
    std::memset(Entry(count), 0, kCableEntry);
  }
};

int ListRead(int unit, int level, int element, const char* tag, int tagLength, TaggedList& list) {
  list.tagLength = tagLength;
  list.count = 0;
  list.bytes.assign(static_cast<size_t>(tagLength + (kCableListMost + 1) * kCableEntry), 0);
  return DataNameListBE_Version(unit, level, static_cast<int>(list.bytes.size()), kCableEntry, kCableListMost,
                                list.bytes.data(), element, &list.count, tag, tagLength);
}

int ListWrite(int unit, int level, int element, const char* tag, TaggedList& list) {
  return DataNameListKI_Version(unit, level, kCableEntry, list.bytes.data(), element, list.count, tag, list.tagLength);
}

std::string EntryText(uint8_t* entry) {
  const char* text = reinterpret_cast<const char*>(entry + 2);
  return std::string(text, strnlen(text, kCableEntry - 2));
}

// The cable state file after a purge: the first remaining type, or none.
void CableStateReset(const std::string& folder, int firstType, const std::string& name) {
  // Bytes not set below stay zero: the name takes at most bytes 5 to 28, so byte 29 ends it before
  // the text at 30.
  uint8_t state[55] = {};
  state[0] = 2;
  const int16_t type = static_cast<int16_t>(firstType > 0 ? firstType : -1);
  const int16_t none = -1;
  std::memcpy(state + 1, &type, 2);
  std::memcpy(state + 3, &none, 2);
  const std::string shown = firstType > 0 ? name : "Nincs elnevezve.....";
  std::memcpy(state + 5, shown.data(), std::min<size_t>(shown.size(), 24));
  std::memcpy(state + 30, "(48x?.?mm2)", 11);
  SaveDataState((folder + kCableBase + ".Sta").c_str(), state, sizeof state);
}

}  // namespace

void AmputationMark(std::vector<int16_t>& table, int element) {
  // An element number of 0 or beyond the table is passed over; a table of 8193 flags takes 1 to
  // 8192.
  if (element >= 1 && element < static_cast<int>(table.size())) table[static_cast<size_t>(element)] = 1;
}

void MarkDeviceListFiles(const std::string& folder, const char* other, AmputationMarks& marks) {
  for (const char* ending : {"Kes", "Mis"}) {
    for (const std::string& file : FilesOf(folder, ending)) {
      // A stop leaves the marks incomplete. The purge asks the same question before each construct
      // it deletes, so while the stop stands nothing is deleted on the strength of half-filled
      // marks.
      if (!WorkerKeepRunning()) return;
      std::vector<uint8_t> entries;
      // The reader takes the name and the ending apart, so the last four characters are cut off:
      // "A1.Kes" becomes "A1".
      const std::string name = folder + file.substr(0, file.size() - 4);
      const int count = ReadDevicesListFile(name.c_str(), ending, &entries);
      for (int i = 0; i < count; ++i) {
        const uint8_t* entry = entries.data() + static_cast<size_t>(i) * kDeviceListEntrySize;
        if (entry[kListEntryDeleted]) continue;
        const int element = Int16At(entry + kListEntryElement);
        AmputationMark(IsOther(entry + kListEntryCategory, other) ? marks.materials : marks.nominals, element);
      }
    }
  }
}

void MarkCableListFiles(const std::string& folder, const char* other, AmputationMarks& marks) {
  for (const std::string& file : FilesOf(folder, "Kab")) {
    if (!WorkerKeepRunning()) return;
    std::vector<uint8_t> records;
    const int count = KabFileOpenRead((folder + file).c_str(), &records);
    for (int i = 0; i < count; ++i) {
      const uint8_t* record = records.data() + static_cast<size_t>(i) * kCableListRecordSize;
      if (record[kCableListDeleted]) continue;
      const int element = Int16At(record + kCableListElement);
      AmputationMark(IsOther(record + kCableListCategory, other) ? marks.materials : marks.constructs, element);
    }
  }
}

// Neither walk advances its index after a removal, since the next entry has moved into the freed
// place. With constructs 5, 9, 12 and only 9 marked, 5 goes, 9 is kept at index 0 and 12 goes from
// index 1.
int PurgeCableDatabase(int unit, const AmputationMarks& marks, const char* deleted, std::vector<std::string>* log) {
  TaggedList types;
  if (ListRead(unit, 0, 1, kTypeTag, kTypeTagLength, types) < 0) return -1;
  int removed = 0;
  bool typesChanged = false;
  bool failed = false;
  for (int t = 0; t < types.count && !failed;) {
    // A type still unwalked when the user stops keeps what it has.
    if (!WorkerKeepRunning()) break;
    const int type = Int16At(types.Entry(t));
    TaggedList constructs;
    if (ListRead(unit, 1, type, kConstructTag, kConstructTagLength, constructs) < 0) return -1;
    bool changed = false;
    for (int c = 0; c < constructs.count;) {
      if (!WorkerKeepRunning()) break;
      const int construct = Int16At(constructs.Entry(c));
      // A number outside the table counts as not marked. One below 1 has no element to delete, so
      // just its entry leaves the list.
      if (construct >= 1 && construct < static_cast<int>(marks.constructs.size()) &&
          marks.constructs[static_cast<size_t>(construct)]) {
        ++c;
        continue;
      }
      if (construct >= 1 && DataBaseDeleteElem(unit, 2, construct) < 0) {
        failed = true;
        break;
      }
      if (log) log->push_back(EntryText(types.Entry(t)) + " - " + EntryText(constructs.Entry(c)) + " " + deleted);
      constructs.Remove(c);
      changed = true;
      ++removed;
    }
    // The shortened list is written even after a stop, so that it names no deleted element.
    if (changed && ListWrite(unit, 1, type, kConstructTag, constructs) < 0) return -1;
    if (failed) return -1;
    // Holds also for a type whose list was empty from the start. After a stop an emptied type
    // stays in the type list, with its empty construct list.
    if (constructs.count == 0 && WorkerKeepRunning()) {
      if (DataBaseDeleteElem(unit, 1, type) < 0) failed = true;
      else {
        types.Remove(t);
        typesChanged = true;
        continue;
      }
    }
    ++t;
  }
  if (typesChanged && ListWrite(unit, 0, 1, kTypeTag, types) < 0) return -1;
  return failed ? -1 : removed;
}

int DataAmputationCables(const std::string& folder, const AmputationMarks& marks, const char* deleted,
                         std::vector<std::string>* log) {
  const std::string msf = folder + kCableBase + ".Msf";
  const std::string aside = msf + ".Amp";
  // The copy is taken while no unit holds the file.
  if (GetFileAttributesA(msf.c_str()) == INVALID_FILE_ATTRIBUTES) return 0;
  if (!CopyFileA(msf.c_str(), aside.c_str(), FALSE)) return -1;
  if (MsfDataBaseOpen(kCableUnit, folder.c_str(), kCableKind, kCableBase, kCableIdentification, 1) < 0) {
    DeleteFileA(aside.c_str());
    return 0;
  }
  const int removed = PurgeCableDatabase(kCableUnit, marks, deleted, log);
  if (removed < 0) {
    // The unit has to let go of the file before the side copy can replace it.
    DataBaseUnitCloseQuiet(kCableUnit);
    MoveFileExA(aside.c_str(), msf.c_str(), MOVEFILE_REPLACE_EXISTING);
    return -1;
  }
  // The purge worked on a list of its own, so the types are read again; a count of 0 becomes type
  // -1 in the state file.
  TaggedList types;
  ListRead(kCableUnit, 0, 1, kTypeTag, kTypeTagLength, types);
  CableStateReset(folder, types.count > 0 ? Int16At(types.Entry(0)) : -1,
                  types.count > 0 ? EntryText(types.Entry(0)) : std::string());
  if (removed > 0) CatalogueDatabaseCompact(Worker().progressDialog, kCableUnit, folder.c_str(), kCableBase, kStatusControl);
  else DataBaseUnitCloseQuiet(kCableUnit);
  DeleteFileA(aside.c_str());
  return removed;
}
