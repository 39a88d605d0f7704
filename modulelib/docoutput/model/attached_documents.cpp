// The attached documents file of a field.
#include "docoutput/attached_documents.h"

#include <cstring>

#include "docoutput/collection_registry.h"
#include "cp1250.h"
#include "docoutput/fixed_text.h"
#include "frame/worker.h"
#include "moduleentry/module_entry.h"
#include "segbase.h"
#include "plandata/plan_data.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "volmarkmain.h"
#include "win32_file.h"

using namespace modulekit;

namespace docoutput {

namespace {

constexpr char kIdentification[] = "Document data for TarvoCAD VOLMARK V7.10";
constexpr char kRecordVersion[] = "V7.10";
constexpr int kMessageOtherKind = 93;
constexpr int kStringDocuments = 2301;

void RecordClear(AttachedDocumentRecord& record) {
  std::memset(&record, 0, sizeof record);
  std::memcpy(record.version, kRecordVersion, sizeof kRecordVersion);
}

void SelectorSet() {
  PageStoreSelector& selector = CurrentPageStoreSelector();
  selector.unit = kAttachedDocumentUnit;
  selector.level = 1;
}

}  // namespace

AttachedDocumentState& AttachedDocuments() {
  static AttachedDocumentState state;
  return state;
}

int OpenAttachedDocuments(int noCreate) {
  AttachedDocumentState& s = AttachedDocuments();
  s.count = 0;
  if (s.open) return 0;
  s.writable = 0;
  char path[kFieldPathSize];
  FieldFilePathMake("Document", ".Dat", path);
  if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
    if (noCreate) return 1;
    const int16_t sizes[5] = {1, kAttachedDocumentMaximum, 0, 0, 0};
    if (DataBaseUnitNewOpen(kAttachedDocumentUnit, path, sizes) != 0) return 1;
    if (DataBaseSetSegmens(kAttachedDocumentUnit, 0, 1, 1) != 0 ||
        DataBaseNameWrite(kAttachedDocumentUnit, 0, 1, kIdentification) != 0) {
      DataBaseUnitClose(kAttachedDocumentUnit);
      return 1;
    }
  } else if (DataBaseUnitOpen(kAttachedDocumentUnit, path, 1) != 0) {
    return 1;
  }
  s.writable = FieldProject().versionCode == kCurrentProjectVersion ? 1 : 0;
  s.open = 1;
  char name[65] = {};
  if (DataBaseNameRead(kAttachedDocumentUnit, 0, 1, name, 64) < 0) {
    CloseAttachedDocuments();
    return 1;
  }
  if (std::strcmp(name, kIdentification) == 0) {
    SelectorSet();
    return 0;
  }
  const std::string text = std::string(FieldProject().projectName) + " - :" +
                           ModuleString(kStringDocuments, "'Csatolt dokumentum'......"_cp, 256);
  VolmarkBoxQuestion(GetActiveWindow(), ModuleResourceInstance(), kMessageOtherKind, text.c_str(), 16, 0);
  CloseAttachedDocuments();
  return 1;
}

void CloseAttachedDocuments() {
  AttachedDocumentState& s = AttachedDocuments();
  if (s.open) DataBaseUnitClose(kAttachedDocumentUnit);
  s.open = 0;
  s.writable = 0;
}

void ReadAttachedDocumentIndex() {
  AttachedDocumentState& s = AttachedDocuments();
  s.count = 0;
  std::memset(s.numbers, 0, sizeof s.numbers);
  if (s.open) {
    int16_t count = 0;
    int16_t stored[kAttachedDocumentMaximum] = {};
    int length = 0;
    if (DataBaseJellemzoRead(kAttachedDocumentUnit, 0, 1, &count, 1) >= 0 && count > 0 &&
        DataBaseSegmensRead(kAttachedDocumentUnit, 0, 1, 1, stored, sizeof stored, &length) == 0) {
      const int slots = length / static_cast<int>(sizeof(int16_t));
      for (int i = 0; i < count && i < slots; ++i)
        if (stored[i] >= 1 && stored[i] <= kAttachedDocumentMaximum) s.numbers[s.count++] = stored[i];
    }
  }
  s.currentDocument = s.count > 0 ? s.numbers[0] : 1;
  CurrentPageStoreSelector().level = s.currentDocument;
}

void ReadAttachedDocument(int number) {
  AttachedDocumentState& s = AttachedDocuments();
  RecordClear(s.record);
  if (!s.open || number < 1 || number > kAttachedDocumentMaximum) return;
  int length = 0;
  if (DataBaseSegmensRead(kAttachedDocumentUnit, 1, number, 1, &s.record, sizeof s.record, &length) != 0 ||
      std::strncmp(s.record.version, kRecordVersion, sizeof kRecordVersion) != 0)
    RecordClear(s.record);
}

void MarkAttachedDocumentFilesUsed(void (*mark)(const char* path, const char* label)) {
  AttachedDocumentState& s = AttachedDocuments();
  const bool wasOpen = s.open != 0;
  if (OpenAttachedDocuments(1) != 0) return;
  ReadAttachedDocumentIndex();
  const std::string label = ModuleString(kStringDocuments, "'Csatolt dokumentum'......"_cp, 256);
  const FieldProjectState& project = FieldProject();
  for (int i = 0; i < s.count; ++i) {
    ReadAttachedDocument(s.numbers[i]);
    if (!s.record.filePresent) continue;
    const std::string path = std::string(project.projectFolder) + project.projectName + ".All\\" +
                             FixedText(s.record.folder, sizeof s.record.folder) +
                             FixedText(s.record.fileName, sizeof s.record.fileName);
    if (mark) mark(path.c_str(), label.c_str());
  }
  if (!wasOpen) CloseAttachedDocuments();
}

std::vector<int> AttachedDocumentNumbers(std::vector<AttachedDocumentEntry>& documents, int group, int first,
                                         int* next) {
  std::vector<int> numbers(documents.size(), 0);
  int number = first;
  for (size_t i = 0; i < documents.size(); ++i) {
    AttachedDocumentEntry& opener = documents[i];
    if (opener.registerGroup != group || opener.pageCount <= 0 || opener.registered) continue;
    opener.registered = true;
    numbers[i] = number;
    for (size_t j = i + 1; j < documents.size(); ++j) {
      AttachedDocumentEntry& later = documents[j];
      if (later.registerGroup != group || later.registered || later.groupingKey != opener.groupingKey) continue;
      if (later.pageCount <= 0 && (later.planName.empty() || later.planName[0] == '?')) continue;
      later.registered = true;
      numbers[j] = number;
    }
    ++number;
  }
  if (next) *next = number;
  return numbers;
}

void RegisterAttachedDocuments(int group) {
  AttachedDocumentState& s = AttachedDocuments();
  const PageStoreSelector kept = CurrentPageStoreSelector();
  const PlanDataAddress keptPlan = PlanData().address;
  const bool wasOpen = s.open != 0;
  if (OpenAttachedDocuments(1) != 0) return;
  ReadAttachedDocumentIndex();
  // The list: each document with its title data (the second segment of its element,
  // beside its record) and its record.
  struct Listed {
    AttachedDocumentEntry entry;
    PlanDataRecord plan;
  };
  std::vector<Listed> listed;
  listed.reserve(static_cast<size_t>(s.count));
  for (int i = 0; i < s.count; ++i) {
    const int number = s.numbers[i];
    CurrentPageStoreSelector().level = number;
    PlanData().address = PlanDataAddress{kAttachedDocumentUnit, number, 1, 2};
    LoadPlanDataList();
    ReadAttachedDocument(number);
    Listed l{};
    l.plan = PlanData().record;
    l.entry.registerGroup = s.record.registerGroup;
    l.entry.pageCount = s.record.pageCount;
    l.entry.groupingKey = FixedText(s.record.groupingKey, sizeof s.record.groupingKey);
    l.entry.planName = FixedText(l.plan.drawingNumber, sizeof l.plan.drawingNumber);
    listed.push_back(std::move(l));
  }
  if (WorkerKeepRunning()) {
    std::vector<AttachedDocumentEntry> entries;
    entries.reserve(listed.size());
    for (const Listed& l : listed) entries.push_back(l.entry);
    int next = 0;
    const std::vector<int> numbers = AttachedDocumentNumbers(entries, group, group == 0 ? 10 : s.nextNumber, &next);
    const int field = FieldUnit().currentField;
    for (size_t i = 0; i < listed.size() && WorkerKeepRunning(); ++i) {
      if (numbers[i] == 0) continue;
      RegisterPageSource source;
      source.plan = &listed[i].plan;
      source.pageCount = listed[i].entry.pageCount;
      RegisterPageEntryAppend(field, numbers[i], 0, source, 0, false, false, false,
                              listed[i].entry.groupingKey.c_str());
    }
    if (group == 0) s.nextNumber = next;
  }
  if (!wasOpen) CloseAttachedDocuments();
  CurrentPageStoreSelector() = kept;
  PlanData().address = keptPlan;
}

}  // namespace docoutput
