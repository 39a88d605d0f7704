// The attached document list: loading the field's documents with their title block
// data, the edits of the dialog, and the list put in place whole on OK.
#include "attached_document_list.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cp1250.h"
#include "docoutput/fixed_text.h"
#include "frame/file_beside.h"
#include "frame/module_shell.h"
#include "plandata/plan_data.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/page_lists.h"
#include "volmarkmain.h"
#include "win32.h"
#include "win32_file.h"
#include "win32_registry.h"
#include "win32_shell_icons.h"

using namespace modulekit;

namespace {

constexpr char kRecordVersion[] = "V7.10";
constexpr int kStringMissing = 2305;
constexpr int kStringNoAssociation = 2306;
constexpr int kMessageMissingFile = 2310;
constexpr int kWarningIcon = 48;

void TextCopy(char* out, size_t size, const std::string& text) {
  std::memset(out, 0, size);
  std::memcpy(out, text.data(), std::min(text.size(), size - 1));
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(cp1250::ToUpper(static_cast<unsigned char>(c)));
  return text;
}

std::string DatabasePath(const char* extension) {
  char path[kFieldPathSize];
  FieldFilePathMake("Document", extension, path);
  return path;
}

// The element's title block data, the plan data functions pointed at it.
void PlanDataPoint(int element) {
  CurrentPageStoreSelector().unit = docoutput::kAttachedDocumentUnit;
  CurrentPageStoreSelector().level = element;
  PlanData().address = PlanDataAddress{docoutput::kAttachedDocumentUnit, element, 1, 2};
}


std::string RegistryDefault(const std::string& key) {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return "";
  char value[256] = "";
  DWORD size = sizeof value - 1;
  DWORD type = 0;
  const LSTATUS status = RegQueryValueExA(handle, "", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(handle);
  if (status != ERROR_SUCCESS) return "";
  value[std::min<DWORD>(size, sizeof value - 1)] = '\0';
  return value;
}

bool ElementUsed(int element) {
  int count = 0;
  int lengths[2] = {};
  return DataBaseGetSegmens(docoutput::kAttachedDocumentUnit, 1, element, &count, lengths, 2) == 0 && count > 0;
}

// Removes every element the list does not name.
int UnlistedElementsDelete(const int16_t* numbers, int count) {
  int failed = 0;
  for (int element = 1; element <= docoutput::kAttachedDocumentMaximum; ++element) {
    if (std::find(numbers, numbers + count, element) != numbers + count) continue;
    if (ElementUsed(element) && DataBaseDeleteElem(docoutput::kAttachedDocumentUnit, 1, element) != 0) failed = 1;
  }
  return failed;
}

}  // namespace

DocumentListState& DocumentList() {
  static DocumentListState state;
  return state;
}

void DocumentTitleTextsTake(DocumentEntry& entry, const PlanDataRecord& plan) {
  entry.planNumber = docoutput::FixedText(plan.drawingNumber, sizeof plan.drawingNumber);
  entry.drawingCode = docoutput::FixedText(plan.drawingCode, sizeof plan.drawingCode);
  entry.date = docoutput::FixedText(plan.date, sizeof plan.date);
  entry.texts[0] = docoutput::FixedText(plan.planName, sizeof plan.planName);
  entry.texts[1] = docoutput::FixedText(plan.planKind, sizeof plan.planKind);
  entry.texts[2] = docoutput::FixedText(plan.planType, sizeof plan.planType);
}

std::string DocumentProjectFolder() {
  const FieldProjectState& project = FieldProject();
  std::string root = project.projectFolder;
  if (!root.empty() && root[0] == '\\') {
    char drive[MAX_PATH] = "";
    if (GetCurrentDirectoryA(sizeof drive, drive) >= 2 && drive[1] == ':') root = std::string(drive, 2) + root;
  }
  return root + project.projectName + ".All\\";
}

std::string DocumentDatabaseFile() { return DatabasePath(".Dat"); }

std::string DocumentFullPath(const DocumentEntry& entry) {
  return (entry.relative ? DocumentList().projectFolder : std::string()) + entry.folder + entry.fileName;
}

void DocumentIconsRelease(DocumentEntry& entry) {
  if (entry.ownIcons) {
    if (entry.largeIcon) DestroyIcon(entry.largeIcon);
    if (entry.smallIcon && entry.smallIcon != entry.largeIcon) DestroyIcon(entry.smallIcon);
  }
  entry.largeIcon = entry.smallIcon = nullptr;
  entry.ownIcons = 0;
}

namespace {

void ModuleIconsSet(DocumentEntry& entry, HICON icon) {
  DocumentIconsRelease(entry);
  entry.largeIcon = entry.smallIcon = icon;
}

// The icons that the class's DefaultIcon names: "%1" alone is the file's own icon,
// otherwise the text after the last comma is the icon's index in the file before it.
void ClassIconsTake(DocumentEntry& entry, const std::string& identifier) {
  const std::string value = RegistryDefault("Software\\Classes\\" + identifier + "\\DefaultIcon");
  if (value.empty()) return;
  std::string file = value;
  int index = 0;
  if (value == "%1") {
    file = DocumentFullPath(entry);
  } else if (const size_t comma = value.rfind(','); comma != std::string::npos) {
    file = value.substr(0, comma);
    index = std::atoi(value.c_str() + comma + 1);
  }
  if (file.size() >= 2 && file.front() == '"' && file.back() == '"') file = file.substr(1, file.size() - 2);
  HICON large = nullptr, small = nullptr;
  if (ExtractIconExA(file.c_str(), index, &large, &small, 1) == 0 || (!large && !small)) return;
  DocumentIconsRelease(entry);
  // One icon alone stands in both sizes.
  entry.largeIcon = large ? large : small;
  entry.smallIcon = small ? small : large;
  entry.ownIcons = 1;
}

}  // namespace

void GetDocumentIcon(DocumentEntry& entry) {
  const DocumentListState& s = DocumentList();
  ModuleIconsSet(entry, s.noIndent);
  entry.registered = 0;
  entry.size = 0;
  entry.written = FILETIME{};
  entry.description = ModuleString(kStringNoAssociation, "Nem társított fájl !!!..."_cp);
  // The extension: the last '.' among the last 12 characters of the name.
  const std::string& name = entry.fileName;
  const size_t from = name.size() > 12 ? name.size() - 12 : 0;
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot >= from) {
    const std::string identifier = RegistryDefault("Software\\Classes\\" + name.substr(dot));
    if (!identifier.empty()) {
      ClassIconsTake(entry, identifier);
      const std::string description = RegistryDefault("Software\\Classes\\" + identifier);
      entry.description = description.empty() ? identifier : description;
      entry.registered = 1;
    }
  }
  const std::string path = DocumentFullPath(entry);
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    ModuleIconsSet(entry, s.noExist);
    entry.description = ModuleString(kStringMissing, "A fájl nem található!!!..."_cp);
    return;
  }
  GetFileTime(file, nullptr, nullptr, &entry.written);
  entry.size = static_cast<int32_t>(GetFileSize(file, nullptr));
  CloseHandle(file);
}

int DocumentListLoad() {
  DocumentListState& s = DocumentList();
  s = DocumentListState{};
  if (docoutput::OpenAttachedDocuments(0) != 0) return 1;
  docoutput::AttachedDocumentState& db = docoutput::AttachedDocuments();
  s.writable = db.writable;
  s.projectFolder = DocumentProjectFolder();
  s.noExist = LoadIconA(ModuleResourceInstance(), "NoExist");
  s.noIndent = LoadIconA(ModuleResourceInstance(), "NoIndent");
  docoutput::ReadAttachedDocumentIndex();
  const std::vector<int16_t> numbers(db.numbers, db.numbers + db.count);
  for (const int16_t number : numbers) {
    DocumentEntry entry;
    entry.element = number;
    PlanDataPoint(number);
    LoadPlanDataList();
    DocumentTitleTextsTake(entry, PlanData().record);
    docoutput::ReadAttachedDocument(number);
    const docoutput::AttachedDocumentRecord& r = db.record;
    entry.fileName = docoutput::FixedText(r.fileName, sizeof r.fileName);
    entry.folder = docoutput::FixedText(r.folder, sizeof r.folder);
    entry.title = docoutput::FixedText(r.groupingKey, sizeof r.groupingKey);
    entry.placement = std::clamp<int16_t>(r.registerGroup, 0, 2);
    entry.pageCount = std::clamp<int16_t>(r.pageCount, 0, 9999);
    entry.relative = r.filePresent;
    GetDocumentIcon(entry);
    s.entries.push_back(std::move(entry));
  }
  return 0;
}

void DocumentRecordWrite() {
  DocumentListState& s = DocumentList();
  if (!s.writable || !s.recordChanged || s.current < 0 || s.current >= static_cast<int>(s.entries.size())) return;
  const DocumentEntry& e = s.entries[static_cast<size_t>(s.current)];
  docoutput::AttachedDocumentRecord record{};
  std::memcpy(record.version, kRecordVersion, sizeof kRecordVersion);
  TextCopy(record.fileName, sizeof record.fileName, e.fileName);
  TextCopy(record.folder, sizeof record.folder, e.folder);
  TextCopy(record.groupingKey, sizeof record.groupingKey, e.title);
  record.registerGroup = e.placement;
  record.pageCount = e.pageCount;
  record.filePresent = e.relative;
  if (DataBaseSegmensWrite(docoutput::kAttachedDocumentUnit, 1, e.element, 1, &record, sizeof record) != 0)
    FileWriteFailureTell(GetActiveWindow(), DatabasePath(".Dat"), ERROR_WRITE_FAULT);
  s.recordChanged = 0;
}

int DocumentFreeElement() {
  const DocumentListState& s = DocumentList();
  for (int element = 1; element <= docoutput::kAttachedDocumentMaximum; ++element)
    if (std::none_of(s.entries.begin(), s.entries.end(), [&](const DocumentEntry& e) { return e.element == element; }))
      return element;
  return 0;
}

void DocumentPathStore(DocumentEntry& entry, const std::string& fullPath) {
  const size_t slash = fullPath.find_last_of('\\');
  const std::string folder = slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1);
  entry.fileName = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
  const std::string& project = DocumentList().projectFolder;
  entry.relative = project.size() >= 2 && folder.size() >= project.size() &&
                   Upper(folder.substr(0, project.size())) == Upper(project);
  entry.folder = entry.relative ? folder.substr(project.size()) : folder;
}

int DocumentAddFile(const std::string& fullPath) {
  DocumentListState& s = DocumentList();
  const int element = DocumentFreeElement();
  if (!s.writable || element == 0) return 1;
  DocumentRecordWrite();
  // A document whose element or title block record cannot be written is not added: its
  // element goes again, and the designer learns which file refused it.
  const auto refused = [&] {
    DataBaseDeleteElem(docoutput::kAttachedDocumentUnit, 1, element);
    FileWriteFailureTell(GetActiveWindow(), DatabasePath(".Dat"), ERROR_WRITE_FAULT);
    return 1;
  };
  if (DataBaseSetSegmens(docoutput::kAttachedDocumentUnit, 1, element, 2) != 0) return refused();
  DocumentEntry entry;
  entry.element = static_cast<int16_t>(element);
  DocumentPathStore(entry, fullPath);
  GetDocumentIcon(entry);
  PlanDataPoint(element);
  ClearPlanDataList();
  if (SavePlanDataList() != 0) {
    DocumentIconsRelease(entry);
    return refused();
  }
  const int at = s.entries.empty() ? 0 : std::clamp(s.current, 0, static_cast<int>(s.entries.size()));
  s.entries.insert(s.entries.begin() + at, std::move(entry));
  s.current = at;
  s.recordChanged = 1;
  DocumentRecordWrite();
  s.listChanged = 1;
  s.added = 1;
  return 0;
}

int DocumentRemoveCurrent() {
  DocumentListState& s = DocumentList();
  if (s.entries.empty() || !s.writable) return 1;
  s.current = std::clamp(s.current, 0, static_cast<int>(s.entries.size()) - 1);
  DocumentIconsRelease(s.entries[static_cast<size_t>(s.current)]);
  s.entries.erase(s.entries.begin() + s.current);
  s.current = std::min(s.current, std::max(0, static_cast<int>(s.entries.size()) - 1));
  s.recordChanged = 0;
  s.listChanged = 1;
  s.deleted = 1;
  return 0;
}

void DocumentMove(int from, int to) {
  DocumentListState& s = DocumentList();
  const int n = static_cast<int>(s.entries.size());
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
  DocumentEntry moved = std::move(s.entries[static_cast<size_t>(from)]);
  s.entries.erase(s.entries.begin() + from);
  s.entries.insert(s.entries.begin() + to, std::move(moved));
  s.current = to;
  s.listChanged = 1;
}

std::string DocumentSortText(const DocumentEntry& e, int key) {
  switch (key) {
    case 0: return e.title;
    case 1:
      return ModuleString(e.placement == kDocumentPlacementBefore  ? 2307
                          : e.placement == kDocumentPlacementAfter ? 2308
                                                                   : 2313);
    case 2: return e.planNumber;
    case 3: return e.drawingCode;
    case 4: return e.date;
    case 5: case 6: case 7: return e.texts[key - 5];
    default: return "";
  }
}

void DocumentSortByKey(int key, bool ascending) {
  DocumentListState& s = DocumentList();
  std::stable_sort(s.entries.begin(), s.entries.end(), [&](const DocumentEntry& a, const DocumentEntry& b) {
    const int order = std::strcmp(DocumentSortText(a, key).c_str(), DocumentSortText(b, key).c_str());
    return ascending ? order < 0 : order > 0;
  });
  s.current = 0;
  s.listChanged = 1;
}

int DocumentListCommit(HWND owner, HWND progress) {
  DocumentListState& s = DocumentList();
  DocumentRecordWrite();
  if (!s.writable || !docoutput::AttachedDocuments().open) return 0;
  const std::string database = DatabasePath(".Dat");
  const std::string work = DatabasePath(".Wrk");
  const std::string temporary = DatabasePath(".Tmp");
  const auto failed = [&](DWORD error) {
    DataBaseUnitClose(docoutput::kAttachedDocumentUnit);
    docoutput::AttachedDocuments().open = 0;
    DeleteFileA(work.c_str());
    DeleteFileA(temporary.c_str());
    docoutput::OpenAttachedDocuments(1);
    FileWriteFailureTell(owner, database, error ? error : ERROR_WRITE_FAULT);
    return 1;
  };
  DeleteFileA(work.c_str());
  DeleteFileA(temporary.c_str());
  std::vector<uint8_t> buffer(kPlanDataSize);
  const int workUnit = GetFirstFreeUnit();
  if (workUnit <= 0) return failed(ERROR_TOO_MANY_OPEN_FILES);
  // The old database stays untouched until the compact copy with the new list is whole:
  // a working copy gets the list and loses the unlisted documents, and its compaction
  // takes the database's place by one rename.
  if (DataBaseCompress(docoutput::kAttachedDocumentUnit, workUnit, work.c_str(), buffer.data(),
                       static_cast<int>(buffer.size()), progress) != 0)
    return failed(GetLastError());
  docoutput::AttachedDocuments().open = 0;  // the compression closed it
  if (DataBaseUnitOpen(docoutput::kAttachedDocumentUnit, work.c_str(), 1) != 0) return failed(GetLastError());
  std::vector<int16_t> numbers;
  for (const DocumentEntry& e : s.entries) numbers.push_back(e.element);
  const int16_t count = static_cast<int16_t>(numbers.size());
  const int16_t none = 0;
  int bad = DataBaseJellemzoWrite(docoutput::kAttachedDocumentUnit, 0, 1, &count, 1) != 0;
  bad |= DataBaseSegmensWrite(docoutput::kAttachedDocumentUnit, 0, 1, 1, numbers.empty() ? &none : numbers.data(),
                              static_cast<int>(std::max<size_t>(1, numbers.size()) * sizeof(int16_t))) != 0;
  bad |= UnlistedElementsDelete(numbers.data(), count);
  if (bad) return failed(ERROR_WRITE_FAULT);
  if (DataBaseCompress(docoutput::kAttachedDocumentUnit, workUnit, temporary.c_str(), buffer.data(),
                       static_cast<int>(buffer.size()), progress) != 0)
    return failed(GetLastError());
  DeleteFileA(work.c_str());
  if (!MoveFileExA(temporary.c_str(), database.c_str(), MOVEFILE_REPLACE_EXISTING)) return failed(GetLastError());
  s.listChanged = 0;
  s.added = s.deleted = 0;
  if (docoutput::OpenAttachedDocuments(1) != 0) {
    // The list is written, but the field goes on without its document database.
    const std::string text =
        std::string("A csatolt dokumentumok listája elkészült, de az adatbázisa nem nyitható meg újra:"_cp) + "\n" +
        database;
    MessageBoxA(owner, text.c_str(), "TarvoCAD VOLMARK", MB_OK | MB_ICONSTOP);
    return 1;
  }
  return 0;
}

void DocumentDatabaseTidy() {
  DocumentListState& s = DocumentList();
  if (!s.writable || !docoutput::AttachedDocuments().open || !(s.added || s.deleted)) return;
  docoutput::ReadAttachedDocumentIndex();
  const docoutput::AttachedDocumentState& db = docoutput::AttachedDocuments();
  UnlistedElementsDelete(db.numbers, db.count);
}

void DocumentListClose() {
  docoutput::AttachedDocumentState& db = docoutput::AttachedDocuments();
  bool empty = false;
  if (db.open) {
    docoutput::ReadAttachedDocumentIndex();
    empty = db.count == 0 && db.writable;
  }
  docoutput::CloseAttachedDocuments();
  if (empty) DeleteFileA(DatabasePath(".Dat").c_str());
  for (DocumentEntry& entry : DocumentList().entries) DocumentIconsRelease(entry);
  DocumentList().entries.clear();
}

void OpenAttachedDocument(HWND owner) {
  const DocumentListState& s = DocumentList();
  if (s.current < 0 || s.current >= static_cast<int>(s.entries.size())) {
    MessageBeep(0);
    return;
  }
  const DocumentEntry& e = s.entries[static_cast<size_t>(s.current)];
  const std::string path = DocumentFullPath(e);
  if (e.size <= 0) {
    VolmarkBoxQuestion(owner, ModuleResourceInstance(), kMessageMissingFile, path.c_str(), kWarningIcon, 0);
    return;
  }
  const std::string folder = (e.relative ? s.projectFolder : std::string()) + e.folder;
  ShellExecuteA(owner, "open", path.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL);
}
