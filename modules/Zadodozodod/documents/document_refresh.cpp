// The documentation refresh and the storing of a new version.
#include "documents/document_refresh.h"

#include <cstdio>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "base/dialog_controls.h"
#include "cp1250.h"
#include "docoutput/attached_documents.h"
#include "docfiles/plan_kinds.h"
#include "documents/document_list_dialog.h"
#include "base/document_versions.h"
#include "frame/ell.h"
#include "projects/fields.h"
#include "frame/busy_animation.h"
#include "frame/combo_history.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "moduleentry/progress_dialogs.h"
#include "moduleentry/worker_start.h"
#include "panels/dialog_panels.h"
#include "base/manager_state.h"
#include "message_box.h"
#include "plans/error_log.h"
#include "plandata/field_groups.h"
#include "plandata/plan_data.h"
#include "plandata/technical_plan_database.h"
#include "projects/project_version_copy.h"
#include "segbase.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kOptions[] = "DocumentsHandle";
constexpr char kPlanLists[] = "PlansLists";
constexpr int kStepLine = 1818;
constexpr int kCountLine = 1824;
constexpr int kStatus = 32125;
constexpr int kAnimationPlace = 1670;
constexpr int kCheckList = 32101;
constexpr int kOpenLog = 1816;
constexpr int kMessages = 1811;
constexpr int kErrors = 1812;
constexpr int kMarkNoChanges = 32122, kMarkCancelled = 32123, kMarkChanges = 32124;
constexpr int kModeGroup = 32130, kModeRename = 32131, kModeCopy = 32132;
constexpr int kShowTextsWord = 1, kShowErrorsWord = 2;
// The error list options of the project settings: echo, log, fresh log.
constexpr int kEchoSwitch = 2, kLogSwitch = 3, kFreshLogSwitch = 5;
constexpr int kFormControls[] = {32102, 32103, 32104, 32106, 32107, 32108, 32109, 32110, 32111,
                                 32112, 32113, 32122, 32123, 32124, 1617};
constexpr int kWithoutGroup = 64;
constexpr COLORREF kFormBackground = 0xDCDCDC;

const char* const kPlanTypeDefaults[8] = {"Dokumentáció jegyzék", "Áramutas tervek",  "Szekrényelrendezési tervek",
                                          "Szerelési tervek",     "Egyvonalas tervek", "Általános tervek",
                                          "Kábellista tervek",    "Anyaglista tervek"};

std::string IniPath() { return UserSettingsPath("User.ini"); }

std::string Text(int id, const char* utf8Fallback) {
  char text[512];
  ManagerString(id, text, sizeof text, cp1250::FromUtf8(utf8Fallback).c_str());
  return text;
}

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

template <size_t N>
void Put(char (&slot)[N], const std::string& text) {
  std::memset(slot, 0, N);
  std::memcpy(slot, text.data(), text.size() < N - 1 ? text.size() : N - 1);
}

// What the walk keeps between its callbacks.
struct RefreshWalk {
  int group = 0;
  int fieldHeaderWritten = 0;
  std::atomic<int> busy{0};   // set by the dialog, cleared by the worker
  int shownBefore = -1;
  HWND dialog = nullptr;
  // The version form the dialog runs over.
  HWND form = nullptr;
  HWND animation = nullptr;
  int32_t savedSwitches[3] = {};
};
RefreshWalk g_walk;

int Index(int field) { return field - 1; }

// The plan the selector has just made current, with its record and its page count.
int ListCurrentPlan(int kind, int subIndex) {
  const PageStoreSelector& selector = CurrentPageStoreSelector();
  PlanData().address = PlanDataAddress{selector.unit, selector.element, selector.level, selector.planDataSegment};
  LoadPlanDataList();
  PageCountsLoad();
  return DocumentListAddPlan(kind, subIndex);
}

// The layout (kind 3) and fitting (kind 4) plans of the places in order-number order;
// both of a place, in the order given, in the combined mode.
void PlacesCollect(int first, bool both) {
  PlaceStore& places = Places();
  for (int o = 0; o < kPlaceMaximum && KeepRunning(); ++o) {
    const int index = places.order[o];
    if (index < 0 || index >= places.count) continue;
    const PlaceRecord& place = places.records[static_cast<size_t>(index)];
    if (place.order <= 0 || place.planned == 0) continue;
    for (int k = 0; k < (both ? 2 : 1) && KeepRunning(); ++k) {
      const int kind = k == 0 ? first : 7 - first;
      if ((kind == 3 ? SelectLayoutPlanPages(index + 1) : SelectFittingPlanPages(index + 1)) != 0)
        ListCurrentPlan(kind, index);
    }
  }
}

int SortPosition(int collector) {
  const DocumentOptions& o = DocumentSettings();
  for (int p = 0; p < 8; ++p)
    if (o.planTypeSort[p] == collector) return p;
  return 8;
}

void Collect(int collector, int position) {
  const DocumentOptions& o = DocumentSettings();
  switch (collector) {
    case 0: SelectPlanRegisterPages(); ListCurrentPlan(1, -1); break;
    case 1:
      for (int kind = 2; kind <= (ExtendedCircuitOption() ? 4 : 2) && KeepRunning(); ++kind) {
        SelectCircuitPlanPages(kind);
        ListCurrentPlan(2, -1);
      }
      break;
    case 2: case 3:
      // Combined: each of the two runs only at the earlier of their positions.
      if (o.combined && position != (SortPosition(2) < SortPosition(3) ? SortPosition(2) : SortPosition(3))) break;
      PlacesCollect(collector == 2 ? 3 : 4, o.combined != 0);
      break;
    case 4: SelectSingleLinePlanPages(); ListCurrentPlan(5, -1); break;
    case 5: {
      const TechnicalPlanState& plans = TechnicalPlans();
      for (int i = 0; plans.databaseOpen && i < plans.count && i < kTechnicalPlanMaximum && KeepRunning(); ++i) {
        SelectGeneralPlanPages(plans.numbers[i]);
        ListCurrentPlan(6, i + 1);
      }
      break;
    }
    case 6: SelectCablePlanPages(); ListCurrentPlan(7, -1); break;
    case 7: SelectMaterialListPlanPages(); ListCurrentPlan(8, -1); break;
    default: break;   // a position without a collector
  }
}

// One attached document as the refresh lists it.
struct AttachedListed {
  int number = 0;
  std::string kindName;
  int group = 0;
  int pages = 0;
  PlanDataRecord plan{};
  bool listed = false;
};

void AttachedDocumentMakeCurrent(const AttachedListed& d) {
  CurrentPageStoreSelector().level = d.number;
  PlanData().address = PlanDataAddress{docoutput::kAttachedDocumentUnit, d.number, 1, 2};
  PlanData().record = d.plan;
  PageList().currentCount = d.pages;
}

bool AttachedDocumentListable(const AttachedListed& d, int group) {
  return !d.listed && d.group == group && d.pages > 0 && d.plan.drawingNumber[0] != '?' && d.plan.drawingNumber[0] != 0;
}

}  // namespace

void ListAttachedDocuments(int group) {
  const PageStoreSelector kept = CurrentPageStoreSelector();
  const PlanDataAddress keptPlan = PlanData().address;
  const int keptCount = PageList().currentCount;
  docoutput::AttachedDocumentState& s = docoutput::AttachedDocuments();
  const bool wasOpen = s.open != 0;
  if (docoutput::OpenAttachedDocuments(1) != 0) return;
  docoutput::ReadAttachedDocumentIndex();
  std::vector<AttachedListed> documents;
  documents.reserve(static_cast<size_t>(s.count));
  std::string unnamed(1, '\'');
  unnamed += Text(2301, "'Csatolt dokumentum'......");
  unnamed += "''";
  for (int i = 0; i < s.count && i < docoutput::kAttachedDocumentMaximum && KeepRunning(); ++i) {
    AttachedListed d;
    d.number = s.numbers[i];
    CurrentPageStoreSelector().level = d.number;
    PlanData().address = PlanDataAddress{docoutput::kAttachedDocumentUnit, d.number, 1, 2};
    LoadPlanDataList();
    docoutput::ReadAttachedDocument(d.number);
    d.plan = PlanData().record;
    d.kindName = Field(s.record.groupingKey, sizeof s.record.groupingKey);
    if (d.kindName.empty()) d.kindName = unnamed;
    d.group = s.record.registerGroup;
    d.pages = s.record.pageCount;
    documents.push_back(std::move(d));
  }
  // Each kind's documents follow its first one, in index order.
  for (size_t i = 0; i < documents.size() && KeepRunning(); ++i) {
    if (!AttachedDocumentListable(documents[i], group)) continue;
    const int kind = FindOrAddPlanKind(documents[i].kindName.c_str());
    for (size_t j = i; j < documents.size() && KeepRunning(); ++j) {
      if (j != i && (documents[j].kindName != documents[i].kindName || !AttachedDocumentListable(documents[j], group)))
        continue;
      AttachedDocumentMakeCurrent(documents[j]);
      DocumentListAddPlan(kind, group + 1);
      documents[j].listed = true;
    }
  }
  if (!wasOpen) docoutput::CloseAttachedDocuments();
  CurrentPageStoreSelector() = kept;
  PlanData().address = keptPlan;
  PageList().currentCount = keptCount;
}

namespace {

void FieldPlansCollect(int field) {
  const FieldNameTable& names = ProjectFieldNames();
  char prefix[40] = "";
  AppendFieldPrefix(prefix);
  char step[160];
  std::snprintf(step, sizeof step, "%i.  %s%s %s", field, prefix, Field(names.designation[Index(field)], 17).c_str(),
                Field(ProjectFieldTitles().title[Index(field)], 37).c_str());
  SetDlgItemTextA(g_walk.dialog, kStepLine, step);
  if (PlacesRead(0, 0) == 2) PlaceOrderIndexBuild();
  else Places().count = 0;
  // The documents placed before the plans come before the first kind, or right after
  // the plan register when that is first.
  const bool registerFirst = DocumentSettings().planTypeSort[0] == 0;
  if (!registerFirst) ListAttachedDocuments(0);
  for (int position = 0; position < 8 && KeepRunning(); ++position) {
    Collect(DocumentSettings().planTypeSort[position], position);
    if (position == 0 && registerFirst && KeepRunning()) ListAttachedDocuments(0);
  }
  if (KeepRunning()) ListAttachedDocuments(1);
}

int RefreshFieldGroup(int groupIndex) {
  if (!KeepRunning() || !Manager().titlesReady) return 1;
  g_walk.group = groupIndex + 1;
  DocumentListEntry entry{};
  entry.kind = kDocumentKindGroupHeader;
  entry.group = static_cast<uint8_t>(groupIndex + 1 > 255 ? 255 : groupIndex + 1);
  if (groupIndex < kFieldGroupCount) {
    const FieldGroupRecord group = FieldGroupGet(groupIndex);
    char mark[40] = "";
    AppendFieldMarkChar(mark);
    Put(entry.designation, mark + Field(group.name, sizeof group.name));
    Put(entry.title4, Field(group.description, sizeof group.description));
  } else {
    Put(entry.title4, groupIndex == kWithoutGroup ? "Mezők, amelyek nincsenek mezőcsoporthoz rendelve!!!"_cp.c_str()
                                                   : "Mezőcsoport hiba!!!"_cp.c_str());
  }
  if (DocumentListAppend(entry) != 0) return 1;
  return KeepRunning() ? 0 : 1;
}

int RefreshField(int fieldIndex) {
  const int field = fieldIndex + 1;
  if (ProjectFieldTitles().flag[fieldIndex] != 2) return 0;
  if (!KeepRunning()) return 1;
  if (TechnicalPlans().databaseOpen) CloseTechnicalPlanDatabase();
  if (FieldIsOpen()) FieldClose(nullptr, 0);
  CurrentFieldSet(field);
  FieldHeaderRead(kProjectUnit);
  if (ReadFieldDataHeader(nullptr, field) != 0) return 1;
  // A field without general plans has no plan database of its own and is walked past;
  // one that is there but cannot be opened ends the walk, what was listed so far being
  // compared all the same.
  if (GetFileAttributesA(TechnicalPlanDatabasePath(".Dat").c_str()) != INVALID_FILE_ATTRIBUTES) {
    if (OpenTechnicalPlanDatabase(nullptr, 0, 0) != 0) return 1;
    ReadTechnicalPlanIndex(0);
  }
  g_walk.fieldHeaderWritten = 0;
  FieldPlansCollect(field);
  return KeepRunning() ? 0 : 1;
}

void ListStart() {
  DocumentState& s = Documents();
  const DocumentOptions& o = DocumentSettings();
  DocumentList& list = s.list();
  std::memset(&list, 0, 8);
  std::memcpy(list.version, "V8.41", 5);
  const DocumentVersionHeader previous = s.header;
  s.kinds = PlanKindTable{};
  std::memcpy(s.kinds.version, "V8.24", 5);
  s.header = DocumentVersionHeader{};
  std::memcpy(s.header.version, "V8.24", 5);
  s.header.combinedFitting = o.combined ? 1 : 0;
  if (const Ell* ell = ModuleEll()) {
    Put(s.header.userName, Field(ell->Identification.UserName, 26));
    Put(s.header.installation, Field(ell->Identification.FurtherText, 37));
  } else {
    Put(s.header.userName, Field(previous.userName, sizeof previous.userName));
  }
  SYSTEMTIME now{};
  GetSystemTime(&now);
  std::memcpy(s.header.refreshTime, &now, sizeof s.header.refreshTime);
  Put(s.header.date, o.date);
  Put(s.header.sortName, o.sortName);
  for (int k = 0; k < 8; ++k) Put(s.kinds.names[k], o.planTypeName[k]);
  Put(s.kinds.names[8], o.fittingPlans);
  s.kinds.count = 9;
  g_walk.group = 0;
}

void ErrorListLine(int id, const char* fallback, int value) {
  char line[256];
  std::snprintf(line, sizeof line, "%s: %i.", Text(id, fallback).c_str(), value);
  ErrorLogAppendText(line);
}

std::string VersionNumberText(int n) {
  char number[8];
  DocumentVersionNumber(n, number, sizeof number);
  return std::string(number) + ".";
}

void FormShow(HWND dialog, bool show) {
  for (int id : kFormControls) ShowWindow(GetDlgItem(dialog, id), show ? SW_SHOW : SW_HIDE);
}

// The version's form after the walk, and the status of its outcome.
void RefreshDone(HWND dialog, int changes) {
  DocumentState& s = Documents();
  const bool remake = s.modify != 0;
  SetDlgItemTextA(dialog, kStepLine, Text(514, "A dokumentáció lista elkészült.").c_str());
  char count[128];
  std::snprintf(count, sizeof count, "%s: %i.", Text(515, "Hibák").c_str(),
                static_cast<int32_t>(ErrorLog().errorCount));
  SetDlgItemTextA(dialog, kCountLine, count);
  EnableWindow(GetDlgItem(dialog, kCheckList), TRUE);
  for (int id : {32120, 32121, kMessages, kErrors}) ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
  FormShow(dialog, true);
  for (int id : {kMarkNoChanges, kMarkCancelled, kMarkChanges}) ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
  if (!remake)
    for (int id : {kModeGroup, kModeRename, kModeCopy}) EnableWindow(GetDlgItem(dialog, id), TRUE);
  SetDlgItemTextA(dialog, 32102, VersionNumberText(remake ? s.versionCount : s.versionCount + 1).c_str());
  SetDlgItemTextA(dialog, 32104, Field(s.header.date, 20).c_str());
  SetDlgItemTextA(dialog, 1617, Field(s.header.sortName, 72).c_str());
  SetDlgItemTextA(dialog, 32108, s.description);
  SetDlgItemTextA(dialog, 32112, Field(s.header.userName, 26).c_str());
  SetDlgItemTextA(dialog, 32113, Field(s.header.installation, 37).c_str());
  std::string status = Text(520, "A dokumentáció lista összevetése az előző változattal:") + "\n";
  status += changes ? Text(521, "a listában új vagy módosult tervek vannak.") : Text(524, "a listában nincs változás.");
  status += '\n';
  status += Text(522, "Az OK gombbal");
  status += ' ';
  status += remake ? Text(527, "az utolsó változat újra elkészül:") + "\n'" + Text(518, "Újrakészítés") + "' "
                   : Text(523, "új változat készül:") + "\n'" + Text(517, "Elkészítés") + "' ";
  status += Text(525, "gomb: a változat tárolása; Mégse: kilépés a változat elkészítése nélkül.");
  SetDlgItemTextA(dialog, kStatus, status.c_str());
  ShowWindow(GetDlgItem(dialog, changes ? kMarkChanges : kMarkNoChanges), SW_SHOW);
}

void RefreshCancelled(HWND dialog) {
  const std::string text = Text(519, "A dokumentáció lista készítése félbeszakadt!");
  ErrorLogAppendText(text.c_str());
  SetDlgItemTextA(dialog, kStatus, text.c_str());
  ShowWindow(GetDlgItem(dialog, kMarkCancelled), SW_SHOW);
}

// A Segbase error of the walk is one of the run's errors: the count the form shows is the
// electrical record's, shared with whatever else the run reported.
void ErrorCounted(int, const char* text) {
  ++ErrorLog().errorCount;
  HibaNaplo(kErrorPlainText, text);
}

int32_t Switch(int index) { return CurrentProjectSettings().moduleSwitches[index]; }
void SwitchSet(int index, int32_t value) { CurrentProjectSettings().moduleSwitches[index] = value; }

void OptionsIntoRecords() {
  const DocumentOptions& o = DocumentSettings();
  if (Ell* ell = ModuleEll()) {
    ell->ModuleScreenWords[kShowTextsWord] = o.messages;
    ell->ModuleScreenWords[kShowErrorsWord] = o.errors;
  }
  const int switches[3] = {kEchoSwitch, kLogSwitch, kFreshLogSwitch};
  const int values[3] = {o.errors, o.writeErrorMap, o.newErrorMap};
  for (int i = 0; i < 3; ++i) {
    g_walk.savedSwitches[i] = Switch(switches[i]);
    SwitchSet(switches[i], values[i]);
  }
}

void OptionsFromRecords() {
  DocumentOptions& o = DocumentSettings();
  if (const Ell* ell = ModuleEll()) {
    o.messages = ell->ModuleScreenWords[kShowTextsWord] ? 1 : 0;
    o.errors = ell->ModuleScreenWords[kShowErrorsWord] ? 1 : 0;
  }
  const int switches[3] = {kEchoSwitch, kLogSwitch, kFreshLogSwitch};
  for (int i = 0; i < 3; ++i) SwitchSet(switches[i], g_walk.savedSwitches[i]);
}

}  // namespace

void DocumentLogButtonEnable(HWND dialog) {
  const DocumentOptions& o = DocumentSettings();
  EnableWindow(GetDlgItem(dialog, kOpenLog), o.writeErrorMap && ErrorLogExists(kDocumentLogKind, o.errorMap) ? TRUE : FALSE);
}

DocumentOptions& DocumentSettings() {
  static DocumentOptions options;
  return options;
}

namespace {

// Reads (read 1) or writes the DocumentsHandle options.
void DocumentsHandleExchange(const char* file, int read) {
  DocumentOptions& o = DocumentSettings();
  const struct {
    const char* key;
    int* value;
  } kWords[] = {{"Messages", &o.messages},           {"Errors", &o.errors},
                {"WriteErrorMap", &o.writeErrorMap}, {"NewErrorMap", &o.newErrorMap},
                {"NewVersionMode", &o.newVersionMode}};
  for (const auto& w : kWords) IniIntExchange(file, kOptions, w.key, 1, w.value, 0, 1, read);
  IniTextExchange(file, kOptions, "ErrorMap", Text(535, "DokumentációHiba").c_str(), o.errorMap, 21, read);
}

}  // namespace

void LoadDocumentOptions() {
  DocumentOptions& o = DocumentSettings();
  if (o.loaded) return;
  const std::string ini = IniPath();
  const char* file = ini.c_str();
  DocumentsHandleExchange(file, 1);
  char key[32];
  for (int k = 0; k < 8; ++k) {
    std::snprintf(key, sizeof key, "PlanTypeName%i", k + 1);
    IniTextExchange(file, kPlanLists, key, Text(228 + k, kPlanTypeDefaults[k]).c_str(), o.planTypeName[k], 72, 1);
    std::snprintf(key, sizeof key, "PlanTypeSort%i", k + 1);
    int32_t sort = k;
    IniIntExchange(file, kPlanLists, key, k, &sort, 0, 8, 1);
    o.planTypeSort[k] = sort;
  }
  IniTextExchange(file, kPlanLists, "FittingPlans", Text(227, "Szekrényelrendezési és szerelési tervlapok").c_str(),
                  o.fittingPlans, 72, 1);
  int32_t combined = 1;
  IniIntExchange(file, kPlanLists, "DuvezidoSzerel", 1, &combined, 0, 1, 1);
  o.combined = combined;
  o.loaded = 1;
}

void SaveDocumentOptions() {
  const std::string ini = IniPath();
  DocumentsHandleExchange(ini.c_str(), 0);
}

int DocumentListAddPlan(int kind, int subIndex) {
  const int pages = PageList().currentCount;
  const PlanDataRecord& plan = PlanData().record;
  if (pages <= 0 || plan.drawingNumber[0] == '?' || plan.drawingNumber[0] == 0) return 0;
  const int field = CurrentField();
  if (field < 1 || field > kCommonPart) return 0;
  if (!g_walk.fieldHeaderWritten) {
    DocumentListEntry header{};
    header.kind = kDocumentKindFieldHeader;
    header.field = static_cast<uint8_t>(field);
    header.group = static_cast<uint8_t>(g_walk.group);
    char prefix[40] = "";
    AppendFieldPrefix(prefix);
    Put(header.designation, prefix + Field(ProjectFieldNames().designation[Index(field)], 17));
    Put(header.title4, Field(ProjectFieldTitles().title[Index(field)], 37));
    Put(header.title5, Field(ProjectFieldTitles().title2[Index(field)], 37));
    if (DocumentListAppend(header) != 0) return 1;
    g_walk.fieldHeaderWritten = 1;
  }
  DocumentListEntry entry{};
  entry.group = static_cast<uint8_t>(g_walk.group);
  entry.field = static_cast<uint8_t>(field);
  entry.kind = static_cast<uint8_t>(kind);
  if (subIndex >= 0) {
    if ((kind == 3 || kind == 4) && subIndex < kPlaceMaximum && subIndex < Places().count) {
      const PlaceRecord& place = Places().records[static_cast<size_t>(subIndex)];
      const int placeField = place.field == 0 ? 1 : place.field;
      entry.subIndex = static_cast<uint8_t>(subIndex + 1);
      entry.placeField = static_cast<uint8_t>(placeField);
      std::string designation;
      if (placeField != field && placeField >= 1 && placeField <= kCommonPart) {
        char prefix[40] = "";
        AppendFieldPrefix(prefix);
        designation = prefix + Field(ProjectFieldNames().designation[Index(placeField)], 17);
      }
      char placePrefix[40] = "";
      AppendPlacePrefix(placePrefix);
      Put(entry.designation, designation + placePrefix + Field(place.name, sizeof place.name));
      Put(entry.placeDescription, Field(place.description, sizeof place.description));
    } else if (kind == 6 || kind > 9) {
      entry.subIndex = static_cast<uint8_t>(subIndex);
    }
  }
  Put(entry.title1, Field(plan.drawingNumber, sizeof plan.drawingNumber));
  Put(entry.title2, Field(plan.drawingCode, sizeof plan.drawingCode));
  Put(entry.title3, Field(plan.date, sizeof plan.date));
  Put(entry.title4, Field(plan.planName, sizeof plan.planName));
  Put(entry.title5, Field(plan.planKind, sizeof plan.planKind));
  Put(entry.title6, Field(plan.planType, sizeof plan.planType));
  entry.pages = static_cast<int16_t>(pages);
  const int revisions = plan.revisionCount;
  if (revisions > 0) {
    const PlanRevisionEntry& last = plan.revisions[(revisions > kPlanRevisionMaximum ? kPlanRevisionMaximum : revisions) - 1];
    std::memcpy(entry.changeMark, last.mark, sizeof entry.changeMark);
    Put(entry.changeDescription, Field(last.content, sizeof last.content));
    Put(entry.changeDate, Field(last.date, sizeof last.date));
  }
  if (DocumentListAppend(entry) != 0) return 1;
  // The walk's progress is the plans it listed.
  PageProgressAdvance(1);
  return 0;
}

int DocumentRefreshRun(HWND dialog) {
  g_walk.dialog = dialog;
  ErrorLog().errorCount = 0;
  const int current = CurrentField();
  const DocumentOptions& o = DocumentSettings();
  std::string starting(1, '\n');
  starting += Text(511, "A dokumentáció lista készítése...");
  SetDlgItemTextA(dialog, kStatus, starting.c_str());
  Worker().count = 0;
  Worker().total = 0;
  if (WriteErrorLogHeader(dialog, kDocumentLogKind, o.errorMap, Text(512, "Dokumentáció változat lista").c_str()) != 0) {
    RefreshCancelled(dialog);
    return -1;
  }
  ErrorLogWriteStartTime();
  DataBaseErrorMapping before = DataBaseSetErrorMapping(ErrorCounted);
  ErrorLogAppendText("");
  int changes = 0;
  if (KeepRunning()) {
    SetDlgItemTextA(dialog, kStepLine, Text(513, "A mezők terveinek kigyűjtése...").c_str());
    ListStart();
    ForEachFieldGroupAndField(RefreshFieldGroup, RefreshField, 0, 1);
    if (TechnicalPlans().databaseOpen) CloseTechnicalPlanDatabase();
    if (FieldIsOpen()) FieldClose(nullptr, 0);
    changes = CompareWithPreviousVersion();
  }
  DataBaseSetErrorMapping(before);
  const bool finished = KeepRunning();
  if (finished) ErrorListLine(516, "A listázott tervek száma", Worker().count);
  else RefreshCancelled(dialog);
  ErrorLogClose();
  CurrentFieldSet(current);
  FieldHeaderRead(kProjectUnit);
  return finished ? changes : -1;
}

DWORD WINAPI DocumentRefreshThread(LPVOID) {
  HWND dialog = g_walk.dialog;
  g_walk.busy = 1;
  const int changes = DocumentRefreshRun(dialog);
  BusyAnimationStop(g_walk.animation, dialog, kAnimationPlace);
  g_walk.animation = nullptr;
  if (changes >= 0) RefreshDone(dialog, changes);
  DocumentLogButtonEnable(dialog);
  // The walk is over: Cancel now only leaves, under the graphic base's word for it.
  char close[32];
  HostStringCopy(174, close, sizeof close, "Elvetés"_cp.c_str());
  SetDlgItemTextA(dialog, IDCANCEL, close);
  // OK stores the version only once the worker is done.
  g_walk.busy = 0;
  if (changes >= 0) EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
  return 0;
}

INT_PTR CALLBACK DocumentReadyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DocumentState& s = Documents();
  DocumentOptions& o = DocumentSettings();
  switch (message) {
    case WM_INITDIALOG: {
      KeepRunningSet(1);
      SetNewHwnd(dialog);
      g_walk.dialog = dialog;
      const bool remake = s.modify != 0;
      SetDlgItemTextA(dialog, IDOK, Text(remake ? 518 : 517, remake ? "Újrakészítés" : "Elkészítés").c_str());
      if (remake) SetWindowTextA(dialog, (Text(518, "Újrakészítés") + ":").c_str());
      CheckRadioButton(dialog, kModeRename, kModeCopy, o.newVersionMode ? kModeCopy : kModeRename);
      for (int id : {kModeGroup, kModeRename, kModeCopy, IDOK, kCheckList}) EnableWindow(GetDlgItem(dialog, id), FALSE);
      CheckDlgButton(dialog, kMessages, o.messages ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dialog, kErrors, o.errors ? BST_CHECKED : BST_UNCHECKED);
      g_walk.busy = 1;
      FormShow(dialog, false);
      g_walk.animation = BusyAnimationShow(dialog, kAnimationPlace);
      JobErrorNoteOpen(Switch(kEchoSwitch) != 0);
      PostMessageA(dialog, WM_COMMAND, kWorkerStartCommand, 0);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kWorkerStartCommand:
          Worker().entry = DocumentRefreshThread;
          if (LoadSaveThreadStart() != 0) g_walk.busy = 0;
          return TRUE;
        case kWorkerEndedCommand: PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); return TRUE;
        case kMessages: case kErrors: {
          int& word = LOWORD(wParam) == kMessages ? o.messages : o.errors;
          word = word ? 0 : 1;
          // The version form under the dialog shows the same choice.
          for (HWND shown : {dialog, g_walk.form})
            if (shown) CheckDlgButton(shown, LOWORD(wParam), word ? BST_CHECKED : BST_UNCHECKED);
          if (Ell* ell = ModuleEll()) ell->ModuleScreenWords[LOWORD(wParam) == kMessages ? kShowTextsWord : kShowErrorsWord] = word;
          if (LOWORD(wParam) == kErrors) {
            // The user's choice stays in the project settings when the dialog gives the
            // error list options back.
            SwitchSet(kEchoSwitch, word);
            g_walk.savedSwitches[0] = word;
            SettingsChanged();
          }
          return TRUE;
        }
        case kOpenLog: OpenLogInEditor(dialog, 0, kDocumentLogKind, o.errorMap); return TRUE;
        case kCheckList: ShowCheckDocumentListDlg(dialog); return TRUE;
        case kModeRename: if (!s.modify) o.newVersionMode = 0; return TRUE;
        case kModeCopy: if (!s.modify) o.newVersionMode = 1; return TRUE;
        case IDOK:
          KeepRunningSet(0);
          if (g_walk.busy) return TRUE;
          if (StoreDocumentVersion(dialog) == 0) EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          KeepRunningSet(0);
          if (g_walk.busy) return TRUE;
          LoadDocumentVersion(g_walk.shownBefore);
          EndDialog(dialog, 0);
          return TRUE;
        default: return FALSE;
      }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      // The version's texts stand on grey.
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
      if (id != 32108 && id != 1617 && id != 32112 && id != 32104 && id != 32102) return FALSE;
      static HBRUSH grey = CreateSolidBrush(kFormBackground);
      SetBkColor(reinterpret_cast<HDC>(wParam), kFormBackground);
      return reinterpret_cast<INT_PTR>(grey);
    }
    case WM_DESTROY:
      if (g_walk.form) DocumentLogButtonEnable(g_walk.form);
      WorkerThreadRelease();
      BusyAnimationStop(g_walk.animation, dialog, kAnimationPlace);
      g_walk.animation = nullptr;
      JobErrorNoteClose();
      return FALSE;
    default: return FALSE;
  }
}

bool DocumentRefreshBusy() { return g_walk.busy != 0; }

INT_PTR ShowDocumentReadyDlg(HWND owner) {
  if (g_walk.busy || ProjectCopy().busy) {
    MessageBeep(0);
    return 0;
  }
  g_walk.shownBefore = Documents().shownVersion;
  g_walk.form = owner;
  OptionsIntoRecords();
  const INT_PTR answer = DialogBoxParamA(ModuleResourceInstance(),
                                         Documents().modify ? "DokumentRefreshRedyBox" : "DokumentRedyBox", owner,
                                         DocumentReadyDlgProc, 0);
  OptionsFromRecords();
  g_walk.form = nullptr;
  if (Manager().dialog) SetNewHwnd(Manager().dialog);
  KeepRunningSet(1);
  return answer;
}

int StoreDocumentVersion(HWND dialog) {
  DocumentState& s = Documents();
  int result = 0;
  if (!s.modify) {
    const int prepared = DocumentSettings().newVersionMode == 1 ? ShowProjectCopyDlg(dialog) : RenameProjectForVersion(dialog);
    if (prepared != 0) result = 1;
    else {
      char let[kFieldPathSize];
      ProjectFilePathMake(FieldProject().projectName, ".Let", let);
      if (DataBaseUnitOpen(kProjectUnit, let, 1) != 0) result = 1;
    }
  }
  if (result == 0) result = StoreDocumentVersionElement();
  EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
  return result;
}
