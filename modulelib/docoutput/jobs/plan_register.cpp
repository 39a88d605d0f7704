// The plan register: settings, dialog and the walk that decides its rows.
#include "docoutput/plan_register.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "docoutput/collection_registry.h"
#include "docoutput/company_sign.h"
#include "cp1250.h"
#include "docoutput/dbase_text_convert.h"
#include "docfiles/plan_kinds.h"
#include "docfiles/selected_pages.h"
#include "docoutput/field_selection.h"
#include "docoutput/fixed_text.h"
#include "frame/file_beside.h"
#include "frame/module_shell.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/progress_dialogs.h"
#include "frame/worker.h"
#include "frame/edit_values.h"
#include "../dialogs/plan_number_dialog.h"
#include "plan_register_files.h"
#include "plan_register_html.h"
#include "frame/user_settings.h"
#include "frame/xml_file.h"
#include "docoutput/doc_output_state.h"
#include "drawing_settings_record.h"
#include "plandata/field_groups.h"
#include "moduleframe/module_frame.h"
#include "plandata/plan_data.h"
#include "plandata/technical_plan_database.h"
#include "docoutput/register_field_selection.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "volmarkmain.h"
#include "win32_file.h"
#include "win32_gdi_shell.h"

using namespace modulekit;
using namespace modulelib;

namespace docoutput {

namespace {

constexpr int kCommonNumber = 255;
constexpr int kMinLines = 10, kMaxLines = 256;
constexpr int32_t kMessageNoSelectedField = 22001;
// Controls of "RajzjegyzekBox".
constexpr int kLines = 1851, kLineLess = 1852, kLineMore = 1853, kFieldPage = 1854;
constexpr int kName = 29012, kFormFeed = 29009, kFieldFolder = 29014, kProjectFolder = 29015, kOpenFile = 29019;
constexpr int kScopeFirst = 23001, kFieldSelect = 2025, kGenerate = 1651;
constexpr int kAllPages = 32101, kSelectedOnly = 32102, kPageSelect = 32103, kOutputFirst = 32104, kPath = 32107;
constexpr int kConvertButton = 1516, kConvertText = 1617, kConvertCheck = 1515, kPlanNumbers = 29401, kHelp = 2082;
constexpr int kFieldItem = 29016, kLineItem = 29017;

template <typename T>
T Word(const uint8_t* s, size_t at) {
  T v{};
  std::memcpy(&v, s + at, sizeof v);
  return v;
}
template <typename T>
void WordSet(uint8_t* s, size_t at, T v) {
  std::memcpy(s + at, &v, sizeof v);
}

// The register's texts: the built-in ones, each replaced once in the module's lifetime
// by its text of the plan string table (the kind names with the registry's).
PlanRegisterTexts& RegisterTexts() {
  static PlanRegisterTexts texts = [] {
    PlanRegisterTexts t = PlanRegisterDefaultTexts();
    const auto take = [](std::string& text, int id, size_t size) {
      std::vector<char> buffer(size, 0);
      std::snprintf(buffer.data(), size, "%s", text.c_str());
      PlanString(id, buffer.data(), static_cast<int32_t>(size));
      text = buffer.data();
    };
    take(t.pageWord, 5, 6);
    take(t.title, 125, 21);
    take(t.projectLabel, 126, 21);
    take(t.fieldLabel, 127, 21);
    take(t.madeLabel, 27, 12);
    take(t.fieldWord, 124, 7);
    take(t.commonPlans, 163, 28);
    RegisterKindTextsLoad();
    return t;
  }();
  return texts;
}

struct Run {
  PlanRegisterSettings settings;
  HWND progress = nullptr;
  std::unique_ptr<PlanRegisterText> text;
  std::unique_ptr<DbaseWriter> dbase;
  std::unique_ptr<FileBeside> file;
  bool convert = false;
  PlanRegisterRow row;    // the field's and the current plan's data
  int kind = 0;
  int fieldNumber = 0;
  bool headingDone = false;
};
Run* g_run = nullptr;

struct DialogState {
  HWND dialog = nullptr;
  PlanRegisterSettings working;
  bool changed = false;
};
DialogState g_dialog;
int g_busy = 0;

bool Stopped() { return !WorkerKeepRunning(); }

void Item(int id, const std::string& text) {
  if (g_run && g_run->progress) SetDlgItemTextA(g_run->progress, id, text.c_str());
}

// Places the current store's plan data and page count into the row.
void PlanOfStore(Run& r) {
  const PageStoreSelector& selector = CurrentPageStoreSelector();
  PlanData().address = PlanDataAddress{selector.unit, selector.element, selector.level, selector.planDataSegment};
  LoadPlanDataList();
  const PlanDataRecord& plan = PlanData().record;
  PlanRegisterRow& row = r.row;
  row.planNumber = FixedText(plan.drawingNumber);
  row.planCode = FixedText(plan.drawingCode);
  row.planDate = FixedText(plan.date);
  row.planType = FixedText(plan.planType);
  row.planKind = FixedText(plan.planKind);
  row.planName = FixedText(plan.planName);
  row.changeNumber = plan.revisionCount;
  row.changeMark = row.changeDate = row.changeText = "";
  if (plan.revisionCount >= 1 && plan.revisionCount <= kPlanRevisionMaximum) {
    const PlanRevisionEntry& e = plan.revisions[plan.revisionCount - 1];
    row.changeMark = FixedText(e.mark);
    row.changeDate = FixedText(e.date);
    row.changeText = FixedText(e.content);
  } else {
    row.changeNumber = 0;
  }
  row.pageCount = PageList().currentCount;
}

void KindHeading(Run& r) {
  if (r.headingDone) return;
  r.headingDone = true;
  if (r.text) r.text->KindHeading(r.row.kindName);
}

void PlanRow(Run& r, bool withPlace) {
  KindHeading(r);
  if (r.text) r.text->RegisterPlanRow(r.row, withPlace);
  if (r.dbase) RegisterDbfRecordWrite(withPlace ? 2 : 0);
}

// Makes the page current; the page loads with its differences shown where the project
// marks them.
void PageMakeCurrent(int page) {
  ApplDllVezMu* host = ModuleHost();
  const bool difference = host && IsDiffrent(4) != 0;
  if (difference) host->ModuleOptionBits |= 0x80;
  CurrentPageSet(page);
  if (difference) host->ModuleOptionBits &= ~0x80;
}

// Makes the page current and takes its scale and, when asked, its size.
void PageData(Run& r, int page, bool size) {
  ApplDllVezMu* host = ModuleHost();
  PageMakeCurrent(page);
  r.row.scale = host && host->DrawingSettingsRecord ? FixedText(host->DrawingSettingsRecord->ScaleText) : "";
  r.row.size.clear();
  if (size) {
    char text[14] = "";
    WriteDrawigSizeText(text, sizeof text);
    r.row.size = FixedText(text);
  }
}

// Whether the kind's selection lists it in selected-pages mode.
bool Listed(const Run& r, const PageSelectionSet* selection) {
  if (!(r.settings.selectedPages & 1) || !selection) return true;
  if (selection->state == kSelectionAll) return true;
  return selection->state == kSelectionSome && IsPageSelected(0, *selection);
}

bool PageListed(const Run& r, const PageSelectionSet* selection, int page) {
  return !(r.settings.selectedPages & 1) || !selection || selection->state != kSelectionSome ||
         IsPageSelected(page - 1, *selection);
}

// Steps every kind shares: the store made current, its plan and pages loaded.
bool KindBegin(Run& r, int kind) {
  PageCountsLoad();
  r.kind = kind;
  r.row.kindName = RegisterKindLabel(kind);
  r.row.scale.clear();
  r.row.size.clear();
  r.row.placeSign = r.row.placeName = r.row.placeDescription = "";
  r.headingDone = false;
  if (PageList().currentCount <= 0) return false;
  PlanOfStore(r);
  return true;
}

void SimpleKind(Run& r, void (*select)(), int kind, const PageSelectionSet& selection) {
  select();
  if (KindBegin(r, kind) && Listed(r, &selection)) PlanRow(r, false);
}

void CircuitKind(Run& r) {
  SelectCircuitPlanPages(2);
  if (!KindBegin(r, 1) || !Listed(r, &SelectedPages().circuit[1])) return;
  if (!CircuitPlanListed(PageList().currentCount, PlanData().record)) return;
  PlanRow(r, false);
}

// The rest of a plan's pages as page rows: each page is made current, and a page the
// selection leaves out gives no row.
void PageRows(Run& r, const PageSelectionSet* selection, bool size) {
  const int count = PageList().currentCount;
  for (int p = 2; p <= count && p <= kPageMaximum && !Stopped(); ++p) {
    if (!PageListed(r, selection, p)) {
      PageMakeCurrent(p);
      continue;
    }
    PageData(r, p, size);
    if (r.text) r.text->RegisterPageRow(r.row, p);
  }
}

// The page loaders know that the register walks a plan's pages while it is set.
struct PageWalk {
  PageWalk() { PageWalkFlag() = 1; }
  ~PageWalk() { PageWalkFlag() = 0; }
  PageWalk(const PageWalk&) = delete;
  PageWalk& operator=(const PageWalk&) = delete;
};

void PlaceKinds(Run& r) {
  PlaceStore& places = Places();
  if (PlacesRead(places.currentPlace, places.selectionMark) != 2) return;
  PlaceOrderIndexBuild();
  for (int kind = 2; kind <= 3 && !Stopped(); ++kind) {
    bool headed = false;
    for (int o = 0; o < kPlaceMaximum && !Stopped(); ++o) {
      const int index = places.order[o];
      if (index < 0 || index >= static_cast<int>(places.records.size())) continue;
      const PlaceRecord place = places.records[static_cast<size_t>(index)];
      if (place.order <= 0 || place.planned == 0) continue;
      if (kind == 2) SelectLayoutPlanPages(index + 1);
      else SelectFittingPlanPages(index + 1);
      if (!KindBegin(r, kind)) continue;
      const PageSelectionSet& selection = kind == 2 ? SelectedPages().layout[index] : SelectedPages().fitting[index];
      if (!Listed(r, &selection)) continue;
      r.headingDone = headed;
      headed = true;
      char sign[64] = "";
      PlaceSignText(1, index + 1, 0, sign);
      r.row.placeSign = sign;
      r.row.placeName = FixedText(place.name);
      r.row.placeDescription = FixedText(place.description);
      PageWalk walk;
      if (kind == 2) PageData(r, 1, false);
      PlanRow(r, true);
      if (kind == 2) PageRows(r, &selection, false);
    }
  }
}

void SingleLineKind(Run& r) {
  SelectSingleLinePlanPages();
  if (!KindBegin(r, 4) || !Listed(r, &SelectedPages().singleLine)) return;
  if (r.fieldNumber != kCommonNumber) {
    PlanRow(r, false);
    return;
  }
  PageData(r, 1, true);
  PlanRow(r, false);
  PageRows(r, &SelectedPages().singleLine, true);
}

void GeneralKind(Run& r) {
  const TechnicalPlanState plans = TechnicalPlans();
  bool previousListed = false, headed = false;
  for (int i = 0; i < plans.count && i < kTechnicalPlanMaximum && !Stopped(); ++i) {
    const int number = plans.numbers[i];
    SelectGeneralPlanPages(number);
    if (!KindBegin(r, 5)) continue;
    // The selections follow the plans' order in the index, not their numbers.
    const PageSelectionSet* selection = i < kSelectionGeneralPlans ? &SelectedPages().general[i] : nullptr;
    if (r.settings.selectedPages & 1 && selection) {
      // A plan with some pages selected but not its first follows the plan before it,
      // and passes the mark on unchanged: a run of them after a listed plan is listed.
      const bool all = selection->state == kSelectionAll;
      const bool some = selection->state == kSelectionSome;
      const bool first = some && IsPageSelected(0, *selection);
      const bool listed = all || first || (some && previousListed);
      if (all || first) previousListed = true;
      else if (!some) previousListed = false;
      if (!listed) continue;
    }
    r.headingDone = headed;
    headed = true;
    PageWalk walk;
    PageData(r, 1, true);
    PlanRow(r, false);
    PageRows(r, selection, true);
  }
}

void CollectField(Run& r, int number) {
  FieldUnitClose();
  if (CurrentFieldOpen(r.progress, number) != 0) return;
  const int index = number - 1;
  r.fieldNumber = number;
  FieldHeaderRead(0);
  const FieldHeaderRecord& header = CurrentFieldHeader();
  r.row.fieldCode = FixedText(header.designation);
  r.row.field1 = FixedText(header.title);
  r.row.field2 = FixedText(header.title2);
  char line[128];
  std::snprintf(line, sizeof line, "%i.  %s%s %s", number, RegisterTexts().designationPrefix.c_str(),
                r.row.fieldCode.c_str(), r.row.field1.c_str());
  Item(kFieldItem, line);
  Item(kLineItem, "");
  const bool selectedOnly = r.settings.selectedPages & 1;
  // A field without general drawings has no technical plan database: that leaves out
  // only its general drawings, never the selected pages of its other plans.
  bool technical = false;
  if (selectedOnly) {
    technical = OpenTechnicalPlanDatabase(nullptr, 0, 0) == 0;
    if (technical) ReadTechnicalPlanIndex(0);
    SelectedPages().fieldIndex = index;
    SelectedPagesLoad(true);
  }
  if (r.text) r.text->RegisterTxtFieldHeading(r.row, number);
  SimpleKind(r, SelectPlanRegisterPages, 0, SelectedPages().planRegister);
  if (!Stopped()) CircuitKind(r);
  if (!Stopped()) PlaceKinds(r);
  if (!Stopped()) SingleLineKind(r);
  if (Stopped()) {
    CloseTechnicalPlanDatabase();
    return;
  }
  if (!selectedOnly) {
    technical = OpenTechnicalPlanDatabase(nullptr, 0, 0) == 0;
    if (technical) ReadTechnicalPlanIndex(0);
  }
  if (technical) GeneralKind(r);
  if (!Stopped()) SimpleKind(r, SelectCablePlanPages, 6, SelectedPages().cablePlan);
  if (!Stopped()) SimpleKind(r, SelectMaterialListPlanPages, 7, SelectedPages().materialList);
  CloseTechnicalPlanDatabase();
}

int WalkField(int fieldIndex) {
  if (Stopped()) return 1;
  const bool selected = g_run->settings.scope == 2 || IsRegisterFieldSelected(fieldIndex);
  if (fieldIndex >= 0 && fieldIndex < kFieldSlots && FieldState(fieldIndex) == 2 && selected)
    CollectField(*g_run, fieldIndex + 1);
  return Stopped() ? 1 : 0;
}

// A failed write is kept by the file and told once the run ends.
void Sink(const std::string& bytes) {
  if (g_run && g_run->file) g_run->file->Write(bytes);
}

PlanRegisterTexts Texts() {
  PlanRegisterTexts t = RegisterTexts();
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char date[64] = "";
  DateString(date, now, 4);
  t.today = date;
  t.companyName = CompanySignText(CompanySign().name);
  t.companyLine1 = CompanySignText(CompanySign().line1);
  t.companyLine2 = CompanySignText(CompanySign().line2);
  return t;
}

std::string SafeName(const char* name) {
  std::string out = FixedText(name, kRegisterNameSize - 1);
  for (char& c : out)
    if (c == '\\' || c == '/' || c == ':') c = '_';
  if (out.find("..") != std::string::npos || out.empty()) out = "Rajzjegyzek";
  return out;
}

}  // namespace

PlanRegisterSettings PlanRegisterSettingsRead() {
  PlanRegisterSettings s;
  const uint8_t* r = ModuleSettingsRecord();
  if (!r) return s;
  s.scope = Word<int32_t>(r, kRegisterScopeOffset);
  if (s.scope < 0 || s.scope > 2) s.scope = 0;
  s.formFeed = Word<int32_t>(r, kRegisterFormFeedOffset) ? 1 : 0;
  s.output = Word<int32_t>(r, kRegisterOutputOffset);
  if (s.output < 1 || s.output > 3) s.output = 1;
  std::memcpy(s.name, r + kRegisterNameOffset, kRegisterNameSize - 1);
  s.fieldFolder = Word<int32_t>(r, kRegisterFolderOffset) ? 1 : 0;
  s.lines = Word<int32_t>(r, kRegisterLinesOffset);
  if (s.lines < kMinLines) s.lines = kMinLines;
  if (s.lines > kMaxLines) s.lines = kMaxLines;
  s.fieldPage = Word<int32_t>(r, kRegisterFieldPageOffset) ? 1 : 0;
  s.selectedPages = r[kRegisterSelectedPagesOffset] & 1;
  return s;
}

void PlanRegisterSettingsStore(const PlanRegisterSettings& s) {
  uint8_t* r = ModuleSettingsRecord();
  if (!r) return;
  WordSet(r, kRegisterScopeOffset, s.scope);
  WordSet(r, kRegisterFormFeedOffset, s.formFeed);
  WordSet(r, kRegisterOutputOffset, s.output);
  std::memset(r + kRegisterNameOffset, 0, kRegisterNameSize);
  std::memcpy(r + kRegisterNameOffset, s.name, strnlen(s.name, kRegisterNameSize - 1));
  WordSet(r, kRegisterFolderOffset, s.fieldFolder);
  WordSet(r, kRegisterLinesOffset, s.lines);
  WordSet(r, kRegisterFieldPageOffset, s.fieldPage);
  r[kRegisterSelectedPagesOffset] = static_cast<uint8_t>((r[kRegisterSelectedPagesOffset] & ~1u) | (s.selectedPages & 1));
  r[0] = 1;
}

std::string PlanRegisterPath(const PlanRegisterSettings& s) {
  static const char* const kEndings[4] = {".Txt", ".Txt", ".Dbf", ".Html"};
  const std::string name = SafeName(s.name);
  const char* ending = kEndings[s.output >= 1 && s.output <= 3 ? s.output : 1];
  if (s.fieldFolder == 1 && FieldUnit().currentField > 0) {
    char path[kFieldPathSize] = "";
    FieldFilePathMake(name.c_str(), ending, path);
    return path;
  }
  const FieldProjectState& project = FieldProject();
  return std::string(project.projectFolder) + project.projectName + ".All\\" + name + ending;
}

namespace {

// The scope and the selected-pages byte of the last run: a run with others collects
// the registry afresh.
struct LastRun {
  int32_t scope = -1;
  uint8_t selectedPages = 0xff;
};
LastRun g_last;

// The HTML form's preparation: the settings of the user's file and then of the
// project's own file, read once in the module's lifetime; the registry's volume breaks.
void HtmlPrepare() {
  static int once = 0;
  BuildPlanRegister(once);
  const FieldProjectState& project = FieldProject();
  const std::string projectFile = std::string(project.projectFolder) + project.projectName + ".All\\UserSettings.ini";
  SettingsFileSet(projectFile.c_str());
  BuildPlanRegister(once);
  SettingsDefaultFile();
  once = 1;
  ReadCollectionRegistrySettings(projectFile.c_str());
  RegisterKindTextsLoad();
  RegisterHtmlRunStart();
}

// Puts the register's file in its place (a stopped run's too, closed well-formed) when
// every write succeeded, else keeps the old one; the system error of the failure, 0
// when the file is in place.
DWORD RegisterFileFinish(Run& run) {
  if (run.file && !run.file->Commit()) return run.file->Error();
  if (run.dbase && !RegisterDbfHeaderWrite(2)) return run.dbase->Error() ? run.dbase->Error() : ERROR_WRITE_FAULT;
  if (run.settings.output == 3) {
    if (const DWORD failed = xml::XmlWriteError()) {
      xml::XmlDiscard();
      return failed;
    }
    if (xml::Close() != 0) return xml::XmlWriteError() ? xml::XmlWriteError() : ERROR_WRITE_FAULT;
  }
  return 0;
}

void HtmlWrite() {
  HtmlPrepare();
  if (WritePlanRegisterHtml()) RegisterHtmlBody();
  if (WorkerKeepRunning()) RegisterHtmlFooter();
}

}  // namespace

int PlanRegisterWrite(const PlanRegisterSettings& s, HWND progress) {
  Run run;
  run.settings = s;
  run.progress = progress;
  g_run = &run;
  const std::string path = PlanRegisterPath(s);
  ReadCompanySign();
  ProjectHeaderRead(0);
  // The field prefix of the designations, while the settings say the prefixes are used.
  RegisterTexts().designationPrefix.clear();
  if (const uint8_t* settings = ModuleSettingsRecord(); settings && settings[8] > ' ')
    RegisterTexts().designationPrefix = std::string(1, static_cast<char>(settings[7]));
  bool created = false;
  if (s.output == 2) {
    run.dbase = std::make_unique<DbaseWriter>(PlanRegisterDbaseFields());
    created = RegisterDbfHeaderWrite(-1);
  } else if (s.output == 3) {
    created = xml::Open(path.c_str()) == 0;
    if (created) xml::XmlRawAttributesSet();
  } else {
    run.file = std::make_unique<FileBeside>(path);
    created = run.file->Open();
  }
  if (!created) {
    const DWORD error = run.file ? run.file->Error() : run.dbase ? run.dbase->Error() : xml::XmlWriteError();
    g_run = nullptr;
    FileWriteFailureTell(progress, path, error ? error : ERROR_CANNOT_MAKE);
    return 1;
  }
  if (s.output == 2) run.convert = DbaseConvertOpen();
  const ProjectHeaderRecord& header = ProjectHeader();
  run.row.project1 = FixedText(header.title);
  run.row.project2 = FixedText(header.text84);
  if (s.output == 1) {
    run.text = std::make_unique<PlanRegisterText>(Sink, Texts(), s.lines, s.formFeed != 0, s.fieldPage != 0);
    run.text->progress = [](int page, int line) {
      char text[64];
      std::snprintf(text, sizeof text, "%i. %s /(%i)", page, RegisterTexts().pageWord.c_str(), line);
      Item(kLineItem, text);
    };
    run.text->RegisterTxtPageHeader();
  }
  // The run's scope and page mode stand in the settings record while it runs, where the
  // registry reads them; a change from the last run collects the registry afresh.
  uint8_t* record = ModuleSettingsRecord();
  int32_t savedScope = 0;
  uint8_t savedPages = 0;
  if (record) {
    std::memcpy(&savedScope, record + kRegisterScopeOffset, sizeof savedScope);
    savedPages = record[kRegisterSelectedPagesOffset];
    const uint8_t runPages = static_cast<uint8_t>((savedPages & ~1u) | (s.selectedPages & 1));
    if (g_last.scope != s.scope || g_last.selectedPages != (s.selectedPages & 1) || savedScope != s.scope ||
        (savedPages & 1) != (s.selectedPages & 1))
      RegisterCollectionInvalidate();
    std::memcpy(record + kRegisterScopeOffset, &s.scope, sizeof s.scope);
    record[kRegisterSelectedPagesOffset] = runPages;
  }
  const int current = FieldUnit().currentField;
  if (s.output == 3) {
    HtmlWrite();
  } else {
    if (ApplDllVezMu* host = ModuleHost()) host->SystemOptionBits |= 0x10;
    if (s.scope == 0) {
      if (current > 0) CollectField(run, current);
    } else {
      FieldGroupTableBuild();
      ForEachFieldInSelectedGroups(WalkField, 0);
    }
    if (ApplDllVezMu* host = ModuleHost()) host->SystemOptionBits &= ~0x10;
  }
  g_last.scope = s.scope;
  g_last.selectedPages = s.selectedPages & 1;
  if (record) {
    std::memcpy(record + kRegisterScopeOffset, &savedScope, sizeof savedScope);
    record[kRegisterSelectedPagesOffset] = savedPages;
  }
  if (run.text) run.text->RegisterTxtPageFooter();
  const DWORD error = RegisterFileFinish(run);
  if (run.convert) DbaseConvertClose();
  FieldUnitClose();
  if (current > 0) CurrentFieldOpen(progress, current);
  g_run = nullptr;
  if (error == 0) return 0;
  FileWriteFailureTell(progress, path, error);
  return 1;
}

bool RegisterDbfHeaderWrite(int mode) {
  if (!g_run || !g_run->dbase) return false;
  if (mode == -1) return g_run->dbase->Create(PlanRegisterPath(g_run->settings).c_str());
  if (mode == 2) return g_run->dbase->Finish();
  return true;
}

void RegisterDbfRecordWrite(int withPlace) {
  if (!g_run || !g_run->dbase) return;
  g_run->dbase->Append(PlanRegisterDbaseValues(
      g_run->row, withPlace != 0,
      g_run->convert ? std::function<void(char*)>(DbaseConvertText) : std::function<void(char*)>()));
}

DWORD WINAPI PlanRegisterListThread(LPVOID) {
  g_busy = 1;
  const int result = PlanRegisterWrite(g_dialog.working, Worker().progressDialog);
  if (HWND progress = Worker().progressDialog) {
    // A finished register names the file it went into, as a print names its PDF.
    const std::string done = std::string("A tervjegyzék elkészült: "_cp) + PlanRegisterPath(g_dialog.working);
    SetDlgItemTextA(progress, kProgressInfoItem,
                    !WorkerKeepRunning() ? "A tervjegyzék készítése félbeszakadt."_cp
                    : result != 0        ? "A tervjegyzék nem készült el: a fájlja nem írható."_cp
                                         : done.c_str());
    EnableWindow(GetDlgItem(progress, IDOK), TRUE);
  }
  g_busy = 0;
  Worker().busy = 0;
  if (HWND progress = Worker().progressDialog) PostMessageA(progress, WM_COMMAND, kWorkerEndedCommand, 0);
  return 0;
}

namespace {

// The progress dialog, closed by its button once the run has ended.
INT_PTR CALLBACK RegisterProgressProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    if (!Worker().busy) EndDialog(dialog, IDOK);
    return TRUE;
  }
  return PageProgressDlgProc(dialog, message, wParam, lParam);
}

}  // namespace

void StartPlanRegisterGeneration(HWND dialog) {
  if (g_busy || Worker().busy) {
    MessageBeep(0);
    return;
  }
  const PlanRegisterSettings& s = g_dialog.working;
  if (s.scope == 1) {
    WorkerKeepRunningSet(1);
    SelectedFieldCount() = 0;
    FieldGroupTableBuild();
    ForEachFieldInSelectedGroups(SelectedFieldCountCallback, 0);
    if (SelectedFieldCount() == 0) {
      VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kMessageNoSelectedField, "", MB_ICONINFORMATION, 0);
      return;
    }
  }
  PageJobRun(dialog, s.output == 3 ? "HTMLRegistryGenBox" : "RajzjegyzekGenBox", PlanRegisterListThread,
             RegisterProgressProc);
}

namespace {

bool ProjectOpen() { return ModuleSettingsRecord() != nullptr && FieldProject().projectName[0] != 0; }

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

// The unit that follows the line count, the shell's text.
const char* LinesUnit() {
  static char unit[16] = "sor";
  static bool loaded = false;
  if (!loaded) {
    loaded = true;
    ElSysString(154, unit, sizeof unit);
  }
  return unit;
}

void LinesShow(HWND dialog) {
  PlanRegisterSettings& s = g_dialog.working;
  DlgIntValueClamp(dialog, kLines, kLineMore, kLineLess, kMinLines, kMaxLines, &s.lines, LinesUnit(), 0,
                   s.output == 1 && ProjectOpen());
}

void PathShow(HWND dialog) {
  const std::string path = PlanRegisterPath(g_dialog.working);
  SetDlgItemTextA(dialog, kPath, path.c_str());
  Enable(dialog, kOpenFile, GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES);
}

void ControlState(HWND dialog) {
  const PlanRegisterSettings& s = g_dialog.working;
  const bool open = ProjectOpen();
  const bool current = FieldUnit().currentField > 0;
  CheckRadioButton(dialog, kScopeFirst, kScopeFirst + 2, kScopeFirst + s.scope);
  Enable(dialog, kScopeFirst, current);
  Enable(dialog, kFieldSelect, s.scope == 1 && open);
  Enable(dialog, kGenerate, open && (current || s.scope != 0));
  CheckRadioButton(dialog, kAllPages, kSelectedOnly, s.selectedPages & 1 ? kSelectedOnly : kAllPages);
  Enable(dialog, kPageSelect, (s.selectedPages & 1) && open);
  CheckRadioButton(dialog, kOutputFirst, kOutputFirst + 2, kOutputFirst + s.output - 1);
  const bool text = s.output == 1 && open;
  for (int id : {32204, kFormFeed, kLines, kFieldPage}) Enable(dialog, id, text);
  for (int id : {kConvertButton, 32205}) Enable(dialog, id, s.output == 2 && open);
  Check(dialog, kFormFeed, s.formFeed != 0);
  Check(dialog, kFieldPage, s.fieldPage != 0);
  CheckRadioButton(dialog, kFieldFolder, kProjectFolder, s.fieldFolder == 1 ? kFieldFolder : kProjectFolder);
  Enable(dialog, IDOK, open);
  LinesShow(dialog);
  PathShow(dialog);
}

void Changed(HWND dialog) {
  g_dialog.changed = true;
  ControlState(dialog);
}


void OpenOutput(HWND dialog) {
  const std::string path = PlanRegisterPath(g_dialog.working);
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  ShellExecuteA(dialog, "open", path.c_str(), nullptr, FieldProject().dataDirectory, SW_SHOWNORMAL);
}

void PageSelection(HWND dialog) {
  uint8_t* r = ModuleSettingsRecord();
  if (!r) return;
  const int32_t saved = Word<int32_t>(r, 3770);
  WordSet<int32_t>(r, 3770, g_dialog.working.scope == 0 ? 1 : 2);
  PageSelectionOpen(dialog);
  WordSet<int32_t>(r, 3770, saved);
}

bool Command(HWND dialog, int id, int code) {
  PlanRegisterSettings& s = g_dialog.working;
  switch (id) {
    case kScopeFirst: case kScopeFirst + 1: case kScopeFirst + 2: s.scope = id - kScopeFirst; Changed(dialog); return true;
    case kAllPages: case kSelectedOnly: s.selectedPages = id == kSelectedOnly; Changed(dialog); return true;
    case kOutputFirst: case kOutputFirst + 1: case kOutputFirst + 2: s.output = id - kOutputFirst + 1; Changed(dialog); return true;
    case kFormFeed: s.formFeed = !s.formFeed; Changed(dialog); return true;
    case kFieldPage: s.fieldPage = !s.fieldPage; Changed(dialog); return true;
    case kFieldFolder: case kProjectFolder: s.fieldFolder = id == kFieldFolder; Changed(dialog); return true;
    case kLineLess:
    case kLineMore: {
      const int32_t value = EditIntStep(dialog, kLines, id == kLineMore ? 1 : -1, kMinLines, kMaxLines, LinesUnit());
      if (value != s.lines) g_dialog.changed = true;
      s.lines = value;
      LinesShow(dialog);
      return true;
    }
    case kLines:
      if (EditIntValidate(dialog, MAKEWPARAM(kLines, code), kMinLines, kMaxLines, &s.lines, LinesUnit()) != 0)
        g_dialog.changed = true;
      if (code == EN_KILLFOCUS) LinesShow(dialog);
      return true;
    case kName:
      if (code == EN_CHANGE) {
        char text[kRegisterNameSize] = "";
        GetDlgItemTextA(dialog, kName, text, sizeof text);
        if (std::strcmp(text, s.name) != 0) {
          std::memcpy(s.name, text, sizeof text);
          g_dialog.changed = true;
          PathShow(dialog);
        }
      }
      return true;
    case kConvertButton: {
      int32_t changed = 0;
      ShowDbaseTextConvertDialog(dialog, &changed, kConvertButton);
      ShowDbaseTextConvertState(dialog, kConvertText, kConvertCheck);
      return true;
    }
    // What the fields, their pages and their plan numbers are may change under these:
    // the registry collects afresh for the next register.
    case kFieldSelect: RegisterFieldSelectDialog(dialog); RegisterCollectionInvalidate(); return true;
    case kPageSelect: PageSelection(dialog); RegisterCollectionInvalidate(); return true;
    case kPlanNumbers:
      ShowPlanNumberDialog(dialog, 1);
      return true;
    case kOpenFile: OpenOutput(dialog); return true;
    case kHelp: HtmlHelpA(dialog, ModuleFrame().helpFile, HH_HELP_CONTEXT, 200); return true;
    case kGenerate:
      StartPlanRegisterGeneration(dialog);
      PathShow(dialog);
      return true;
    case IDOK: EndDialog(dialog, 1); return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    default: return false;
  }
}

ToolTipList g_registerTips{};

INT_PTR CALLBACK PlanRegisterDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_registerTips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      g_dialog.dialog = dialog;
      g_registerTips = ToolTipList{};
      SetToolTipWindow(&g_registerTips, dialog, kConvertButton, 12001, 0);
      SetToolTipWindow(&g_registerTips, dialog, kPlanNumbers, 1127, 0);
      SendDlgItemMessageA(dialog, kLines, EM_LIMITTEXT, 8, 0);
      SendDlgItemMessageA(dialog, kName, EM_LIMITTEXT, kRegisterNameSize - 1, 0);
      SetDlgItemTextA(dialog, kName, g_dialog.working.name);
      ShowDbaseTextConvertState(dialog, kConvertText, kConvertCheck);
      ControlState(dialog);
      g_dialog.changed = false;
      return TRUE;
    case WM_HELP: HtmlHelpA(dialog, ModuleFrame().helpFile, HH_HELP_CONTEXT, 200); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

}  // namespace

int ShowPlanRegisterDialog(HWND owner) {
  RegisterTexts();
  g_dialog = DialogState{};
  g_dialog.working = PlanRegisterSettingsRead();
  DbaseTextConvertSettingsRead();
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "RajzjegyzekBox", owner, PlanRegisterDlgProc, 0);
  DbaseTextConvertSettingsWrite();
  g_dialog.dialog = nullptr;
  if (result != 0 && g_dialog.changed) PlanRegisterSettingsStore(g_dialog.working);
  return result == 1 ? 1 : 0;
}

}  // namespace docoutput
