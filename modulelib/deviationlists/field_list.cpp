// The project field list report and its files.
#include "deviationlists/field_list.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "docoutput/fixed_text.h"
#include "docoutput/dbase_file.h"
#include "docoutput/dbase_text_convert.h"
#include "docoutput/doc_output_state.h"
#include "docfiles/plan_kinds.h"
#include "moduleentry/module_entry.h"
#include "frame/file_beside.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "paths.h"
#include "plandata/plan_data.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32_file.h"

using namespace modulekit;

namespace deviationlists {

namespace {

constexpr int kLineMaximum = 260;
constexpr int kTextColumn = 22;
constexpr int kMessageNotCreated = 821;


// A text of the electrical string table, or its built-in form while the table has none.
std::string ElText(int id, const char* fallback) {
  char text[256] = {};
  ElSysString(id, text, sizeof text);
  return text[0] ? text : fallback;
}

struct ReportTexts {
  std::string fieldSection, placeSection, plannedNoPlace, placedNotListed, shownNoPlace, project, designer,
      stampPattern, shown, planned, panel, smallPanel;
};

const ReportTexts& Texts() {
  static const ReportTexts texts = {
      ElText(212, "Létesítmény mező lista:......"_cp),
      ElText(213, "Mező szereléshely lista:......"_cp),
      ElText(214, "Azon 'Tervezett' mezők, amelyek egyik szereléshelyhez sem rendeltek:.........."_cp),
      ElText(215, "Azon mezők, amelyek valamely szereléshelyhez rendeltek, de nincsenek a mező listán megadva:.........."_cp),
      ElText(217, "Azon 'Megjelenített' mezők, amelyek egyik szereléshelyhez sem rendeltek:.........."_cp),
      // The shell's string 88 is the product's subject line, not this label.
      "Létesítmény:......"_cp.c_str(),
      ElText(216, "Tervező:...."_cp),
      ElText(224, "(Pecsét a %i. mezőben)......"_cp),
      // The shared script keeps its own state names under 25-27.
      "Megjelenített."_cp.c_str(),
      "Tervezett...",
      "Paneles..",
      "Kispaneles...."};
  return texts;
}

std::string StateName(int state) {
  if (state == 2) return Texts().planned;
  if (state == 1) return Texts().shown;
  return "";
}

std::string PanelName(int kind) {
  if (kind == 2 || kind == 3) return Texts().panel;
  if (kind == 4 || kind == 5) return Texts().smallPanel;
  return "";
}

// One line of columns: tabs between columns, or blanks up to each column's start.
class Line {
 public:
  explicit Line(int space) : space_(space) {}
  void Column(int width, const std::string& text) {
    if (space_ == 1) {
      if (columns_ > 0) text_ += '\t';
    } else if (static_cast<int>(text_.size()) < start_) {
      text_.append(static_cast<size_t>(start_ - static_cast<int>(text_.size())), ' ');
    }
    text_ += text;
    start_ += width;
    ++columns_;
    if (text_.size() > kLineMaximum) text_.resize(kLineMaximum);
  }
  const std::string& text() const { return text_; }

 private:
  int space_;
  int start_ = 0;
  int columns_ = 0;
  std::string text_;
};

std::string DateText(const FieldListPlanDate& plan) {
  if (!plan.exists) return " ";
  std::string text = "  -   " + plan.date;
  if (!plan.revisionCode.empty()) text += " /" + plan.revisionCode + " " + plan.revisionDate;
  return text;
}

std::string FieldLine(const FieldListData& data, const FieldListField& f, const FieldListOptions& o) {
  Line line(o.Space);
  const bool common = f.number == kCommonPart;
  const bool planned = f.state == 2;
  if (o.FieldNumber) line.Column(4, common ? "-" : std::to_string(f.number) + ".");
  line.Column(18, data.fieldPrefix + f.designation);
  if (o.FieldName_1) line.Column(38, f.name1);
  if (o.FieldName_2) line.Column(38, f.name2);
  if (o.FieldState) line.Column(17, StateName(f.state));
  if (o.FieldDesigner) line.Column(32, planned ? f.designer : "");
  if (o.FieldKabel) {
    char cable[16];
    std::snprintf(cable, sizeof cable, "[%4i]", f.firstCable);
    line.Column(7, common ? " " : cable);
  }
  if (o.FieldLogPlan) line.Column(21, planned ? DateText(f.circuit) : "");
  if (o.FieldZiradad) {
    char stamp[128] = "";
    if (planned && f.stampField > 0) std::snprintf(stamp, sizeof stamp, Texts().stampPattern.c_str(), f.stampField);
    line.Column(0, stamp);
  }
  return line.text();
}

const FieldListField* FieldOf(const FieldListData& data, int number) {
  if (number < 1 || number > static_cast<int>(data.fields.size())) return nullptr;
  return &data.fields[static_cast<size_t>(number - 1)];
}

bool FieldExists(const FieldListData& data, int number) {
  const FieldListField* f = FieldOf(data, number);
  return f && f->state != 0;
}

std::string PlaceLine(const FieldListData& data, const FieldListPlace& p, const FieldListOptions& o) {
  Line line(o.Space);
  line.Column(4, "");
  if (o.PlaceField) {
    const FieldListField* own = FieldOf(data, p.field);
    std::string text = data.fieldPrefix + (own ? own->designation : "");
    if (!FieldExists(data, p.field)) text += "-!!!";
    line.Column(18, text);
  }
  line.Column(38, data.placePrefix + p.name);
  if (o.PlaceName) line.Column(38, p.longName);
  if (o.PlaceState) line.Column(17, p.planned ? Texts().planned : Texts().shown);
  if (o.PlacePanel) {
    const std::string panel = PanelName(p.kind);
    line.Column(32, panel.empty() ? " " : panel);
  }
  if (p.planned && (o.PlaceElrePlan || o.fittingPlan)) {
    if (o.PlacePanel && o.PlaceState && o.FieldKabel) line.Column(7, "");
    if (o.PlaceElrePlan) line.Column(21, DateText(p.layout));
    if (o.fittingPlan) line.Column(21, DateText(p.fitting));
  }
  return line.text();
}

// The fields listed in the field section: the common part when it has a state, then the
// planned fields, and the shown ones too when they are asked for.
bool Listed(const FieldListField& f, const FieldListOptions& o) {
  if (f.number == kCommonPart) return f.state != 0;
  return f.state == 2 || (f.state == 1 && o.FieldWiewd);
}

std::vector<bool> Referenced(const FieldListData& data) {
  std::vector<bool> referenced(data.fields.size() + 1, false);
  for (const FieldListField& f : data.fields)
    for (const FieldListPlace& p : f.places)
      if (p.field >= 1 && p.field <= static_cast<int>(data.fields.size())) referenced[static_cast<size_t>(p.field)] = true;
  return referenced;
}

FieldListPlanDate SelectedPlanDate() {
  const PageStoreSelector& selector = CurrentPageStoreSelector();
  if (selector.element == 0) return {};
  PlanData().address = PlanDataAddress{selector.unit, selector.element, selector.level, selector.planDataSegment};
  LoadPlanDataList();
  const PlanDataRecord& record = PlanData().record;
  FieldListPlanDate plan;
  plan.exists = true;
  plan.date = docoutput::FixedText(record.date);
  if (record.revisionCount >= 1 && record.revisionCount <= kPlanRevisionMaximum) {
    const PlanRevisionEntry& current = record.revisions[record.revisionCount - 1];
    plan.revisionCode = docoutput::FixedText(current.mark);
    plan.revisionDate = docoutput::FixedText(current.date);
  }
  return plan;
}

void PlacesCollect(FieldListField& f) {
  PlaceStore& store = Places();
  if (PlacesRead(store.currentPlace, store.selectionMark) != 2) return;
  PlaceOrderIndexBuild();
  for (int order = 0; order < kPlaceMaximum; ++order) {
    const int index = store.order[order];
    if (index < 0 || index >= static_cast<int>(store.records.size())) continue;
    const PlaceRecord& record = store.records[static_cast<size_t>(index)];
    FieldListPlace p;
    p.field = record.field == 0 ? 1 : record.field;
    p.name = docoutput::FixedText(record.name);
    p.longName = docoutput::FixedText(record.description);
    p.planned = record.planned != 0;
    p.kind = record.kind;
    if (p.planned) {
      SelectLayoutPlanPages(index + 1);
      p.layout = SelectedPlanDate();
      SelectFittingPlanPages(index + 1);
      p.fitting = SelectedPlanDate();
    }
    f.places.push_back(p);
  }
}

// The field unit holds one field at a time.
bool FieldSwitch(HWND owner, int field) {
  docoutput::FieldUnitClose();
  return CurrentFieldOpen(owner, field) == 0;
}

std::string Prefix(void (*append)(char*)) {
  char text[4] = "";
  append(text);
  return text;
}

}  // namespace

FieldListOptions& FieldListOpt() {
  static FieldListOptions options;
  return options;
}

FieldListData FieldListCollect(HWND owner) {
  FieldListData data;
  const ProjectHeaderRecord& header = ProjectHeader();
  data.projectName = docoutput::FixedText(header.designation);
  data.title1 = docoutput::FixedText(header.title);
  data.title2 = docoutput::FixedText(header.text84);
  data.designer = docoutput::FixedText(header.text126);
  data.fieldPrefix = Prefix(AppendFieldPrefix);
  data.placePrefix = Prefix(AppendPlacePrefix);
  const FieldNameTable& names = ProjectFieldNames();
  const FieldTitleTable& titles = ProjectFieldTitles();
  // What the user stands on comes back when the list is made.
  const int current = FieldUnit().currentField;
  const bool wasOpen = FieldUnit().fieldOpen != 0;
  const PageStoreSelector selector = CurrentPageStoreSelector();
  const FieldStateRecord fieldState = CurrentFieldState();
  const PlanDataAddress address = PlanData().address;
  for (int n = 1; n <= kFieldSlots; ++n) {
    const size_t i = static_cast<size_t>(n - 1);
    FieldListField f;
    f.number = n;
    f.state = titles.flag[i];
    f.designation = docoutput::FixedText(names.designation[i]);
    f.name1 = docoutput::FixedText(titles.title[i]);
    f.name2 = docoutput::FixedText(titles.title2[i]);
    f.designer = docoutput::FixedText(titles.text3[i]);
    f.firstCable = names.indent[i];
    f.stampField = names.titleBlockField[i];
    if (f.state == 2 && FieldSwitch(owner, n)) {
      f.opened = true;
      SelectCircuitPlanPages(2);
      f.circuit = SelectedPlanDate();
      if (n < kCommonPart) PlacesCollect(f);
    }
    data.fields.push_back(std::move(f));
  }
  if (current >= 1 && current <= kCommonPart && wasOpen) {
    FieldSwitch(owner, current);
  } else {
    docoutput::FieldUnitClose();
    FieldUnit().currentField = current;
  }
  CurrentPageStoreSelector() = selector;
  CurrentFieldState() = fieldState;
  PlanData().address = address;
  LoadPlanDataList();
  if (wasOpen) PlacesRead(Places().currentPlace, Places().selectionMark);
  return data;
}

void FieldListLines(const FieldListData& data, const FieldListOptions& o,
                    const std::function<void(const std::string&)>& emit, const std::function<bool()>& keepGoing) {
  bool stopped = false;
  auto line = [&](const std::string& text) {
    if (stopped || (keepGoing && !keepGoing())) {
      stopped = true;
      return;
    }
    emit(text);
  };
  auto labelled = [&](const std::string& label, const std::string& text) {
    std::string out = label;
    if (out.size() < kTextColumn) out.append(kTextColumn - out.size(), ' ');
    line(out + text);
  };
  const ReportTexts& t = Texts();
  if (o.ProjetIndent) labelled(t.project, data.projectName);
  if (o.ProjetName) {
    labelled("", data.title1);
    labelled("", data.title2);
  }
  if (o.ProjetDesigner) labelled(t.designer, data.designer);
  auto section = [&](const std::string& title) {
    if (o.HeadLine) {
      line("");
      line(title);
    }
    line("");
  };
  auto common = [&]() -> const FieldListField* { return FieldOf(data, kCommonPart); };
  if (o.FieldList) {
    section(t.fieldSection);
    std::vector<const FieldListField*> order;
    if (common()) order.push_back(common());
    for (const FieldListField& f : data.fields)
      if (f.number != kCommonPart) order.push_back(&f);
    for (const FieldListField* f : order)
      if (Listed(*f, o)) line(FieldLine(data, *f, o));
  }
  if (o.PlaceList) {
    if (o.HeadLine) {
      line("");
      line(t.placeSection);
    }
    for (const FieldListField& f : data.fields) {
      if (!f.opened || f.number == kCommonPart) continue;
      line("");
      line(FieldLine(data, f, o));
      for (const FieldListPlace& p : f.places) line(PlaceLine(data, p, o));
    }
  }
  const std::vector<bool> referenced = Referenced(data);
  auto unreferenced = [&](int flag, const std::string& title, auto wanted) {
    if (!flag) return;
    section(title);
    for (const FieldListField& f : data.fields)
      if (wanted(f)) line(FieldLine(data, f, o));
  };
  auto isReferenced = [&](const FieldListField& f) { return referenced[static_cast<size_t>(f.number)]; };
  unreferenced(o.NoUsedFieldList, t.plannedNoPlace,
               [&](const FieldListField& f) { return f.state == 2 && f.number != kCommonPart && !isReferenced(f); });
  unreferenced(o.NoUsedFieldNoList, t.shownNoPlace,
               [&](const FieldListField& f) { return f.state == 1 && f.number != kCommonPart && !isReferenced(f); });
  unreferenced(o.UsedNosetFieldList, t.placedNotListed,
               [&](const FieldListField& f) { return f.state == 0 && isReferenced(f); });
}

const std::vector<docoutput::DbaseField>& ProjectFieldListFields() {
  static const std::vector<docoutput::DbaseField> fields = {
      {"SORSZAM", 6},    {"MEZO", 17},      {"RIZEZER1", 37},  {"RIZEZER2", 37},   {"LETTERVEZO", 31},
      {"MEZONEV1", 37},  {"MEZONEV2", 37},  {"MEZOTERVEZ", 31}, {"STATUSZ", 16},   {"KABELKEZDO", 6},
      {"RAJZDATUM", 16}, {"VALTOZAS", 5},   {"VALTOZDATE", 16}, {"PECSETMEZO", 31}, {"LEZARO", 2}};
  return fields;
}

const std::vector<docoutput::DbaseField>& FieldPlaceListFields() {
  static const std::vector<docoutput::DbaseField> fields = {
      {"SORSZAM", 6},     {"MEZO", 17},       {"MEZONEV1", 37},   {"MEZONEV2", 37},   {"HELYMEZO", 17},
      {"HELY", 17},       {"HELYNEVE", 33},   {"PANELES", 16},    {"STATUSZ", 16},    {"ELRENDATUM", 16},
      {"ELRENDVALT", 5},  {"ELREVALTDT", 16}, {"SZEREDATUM", 16}, {"SZERELVALT", 5},  {"SZERVALTDT", 16},
      {"LEZARO", 2}};
  return fields;
}

namespace {

std::string Number(const FieldListField& f) { return f.number == kCommonPart ? "-" : std::to_string(f.number); }
std::string Revision(const FieldListPlanDate& plan) {
  return plan.revisionCode.empty() ? "" : "/" + plan.revisionCode;
}

}  // namespace

std::vector<std::vector<std::string>> ProjectFieldListRecords(const FieldListData& data) {
  std::vector<std::vector<std::string>> records;
  std::vector<const FieldListField*> order;
  if (const FieldListField* c = FieldOf(data, kCommonPart)) order.push_back(c);
  for (const FieldListField& f : data.fields)
    if (f.number != kCommonPart) order.push_back(&f);
  for (const FieldListField* f : order)
    if (f->state == 1 || f->state == 2) records.push_back(WriteProjectFieldListRecord(data, *f));
  return records;
}

std::vector<std::string> WriteProjectFieldListRecord(const FieldListData& data, const FieldListField& f) {
  const bool planned = f.state == 2;
  const bool common = f.number == kCommonPart;
  char stamp[128] = "";
  if (planned && f.stampField > 0) std::snprintf(stamp, sizeof stamp, Texts().stampPattern.c_str(), f.stampField);
  const FieldListPlanDate none;
  const FieldListPlanDate& plan = planned ? f.circuit : none;
  return {Number(f), data.fieldPrefix + f.designation, data.title1, data.title2, data.designer,
          f.name1, f.name2, planned ? f.designer : "", StateName(f.state),
          common ? "" : std::to_string(f.firstCable), plan.date, Revision(plan), plan.revisionDate,
          stamp, ""};
}

std::vector<std::vector<std::string>> FieldPlaceListRecords(const FieldListData& data) {
  std::vector<std::vector<std::string>> records;
  for (const FieldListField& f : data.fields) {
    if (!f.opened || f.number == kCommonPart) continue;
    for (const FieldListPlace& p : f.places) records.push_back(WriteFieldPlaceRecord(data, f, p));
  }
  return records;
}

std::vector<std::string> WriteFieldPlaceRecord(const FieldListData& data, const FieldListField& f,
                                               const FieldListPlace& p) {
  const FieldListField* own = FieldOf(data, p.field);
  const FieldListPlanDate none;
  const FieldListPlanDate& layout = p.planned ? p.layout : none;
  const FieldListPlanDate& fitting = p.planned ? p.fitting : none;
  return {Number(f), data.fieldPrefix + f.designation, f.name1, f.name2,
          data.fieldPrefix + (own ? own->designation : ""), p.name, p.longName, PanelName(p.kind),
          p.planned ? Texts().planned : Texts().shown, layout.date, Revision(layout),
          layout.revisionDate, fitting.date, Revision(fitting), fitting.revisionDate, ""};
}

// ---- The outputs and their worker ----

namespace {

// The box's thread writes `box` and `thread` only while no worker runs; the worker reads
// the box, which stays open until the worker's thread has ended.
struct Generation {
  std::atomic<int32_t> running{0};
  std::atomic<int32_t> cancel{0};
  int mode = 10;
  std::atomic<HWND> box{nullptr};
  HWND parent = nullptr;       // the window that started the generation
  HANDLE thread = nullptr;
  FileBeside* file = nullptr;  // the text list while it is written
};
Generation& Gen() {
  static Generation g;
  return g;
}

std::string AllFolder() {
  const FieldProjectState& project = FieldProject();
  return std::string(project.projectFolder) + project.projectName + ".All\\";
}

HWND Owner() {
  HWND box = Gen().box;
  return box ? box : Gen().parent;
}

void NotCreated(const std::string& path) {
  VolmarkBoxQuestion(Owner(), ModuleResourceInstance(), kMessageNotCreated, path.c_str(), 16, 0);
}

void Progress(const FieldListField& f) {
  HWND box = Gen().box;
  if (!box) return;
  char text[128];
  std::snprintf(text, sizeof text, "%s %s%s :%s", f.number == kCommonPart ? "-" : std::to_string(f.number).c_str(),
                Prefix(AppendFieldPrefix).c_str(), f.designation.c_str(), f.name1.c_str());
  SetDlgItemTextA(box, 32101, text);
}

// The dBase texts go through the code page conversion the designer chose, as every
// dBase list of the system does.
void Convert(bool converting, std::vector<std::string>& values) {
  if (!converting) return;
  for (std::string& v : values) {
    std::vector<char> text(v.begin(), v.end());
    text.push_back(0);
    docoutput::DbaseConvertText(text.data());
    v = text.data();
  }
}

int WriteText() {
  const std::string path = FieldListTextPath();
  // Written beside the list and put in its place whole: a stop or a failed write keeps
  // the list made before.
  FileBeside file(path);
  if (!file.Open()) {
    NotCreated(path);
    return 1;
  }
  Gen().file = &file;
  BuildFieldPlaceList(0, Gen().box);
  Gen().file = nullptr;
  if (Gen().cancel != 0) return 0;
  if (file.Commit()) return 0;
  FileWriteFailureTell(Owner(), path, file.Error());
  return 1;
}

int WriteDbase(int mode) {
  const FieldListOptions& o = FieldListOpt();
  const bool projectList = mode == 2 || (mode == 1 && o.ProjectListDBASE);
  const bool placeList = mode == 3 || (mode == 1 && o.FieldListDBASE);
  docoutput::DbaseWriter fieldFile(ProjectFieldListFields());
  docoutput::DbaseWriter placeFile(FieldPlaceListFields());
  const std::string fieldPath = FieldListDbasePath(o.ProjectListDBASEName);
  const std::string placePath = FieldListDbasePath(o.FieldListDBASEName);
  if (projectList && !docoutput::WriteDbfHeader(fieldFile, -1, fieldPath.c_str())) return NotCreated(fieldPath), 1;
  if (placeList && !docoutput::WriteDbfHeader(placeFile, -1, placePath.c_str())) return NotCreated(placePath), 1;
  const bool converting = docoutput::DbaseConvertOpen();
  const FieldListData data = FieldListCollect(Gen().box);
  // Each file replaces its old one only when all of it was written.
  int result = 0;
  const auto finish = [&](docoutput::DbaseWriter& file, const std::string& path) {
    if (docoutput::WriteDbfHeader(file, 2, nullptr)) return;
    FileWriteFailureTell(Owner(), path, file.Error());
    result = 1;
  };
  if (projectList) {
    for (std::vector<std::string> r : ProjectFieldListRecords(data)) {
      Convert(converting, r);
      fieldFile.Append(r);
    }
    finish(fieldFile, fieldPath);
  }
  if (placeList) {
    for (std::vector<std::string> r : FieldPlaceListRecords(data)) {
      Convert(converting, r);
      placeFile.Append(r);
    }
    finish(placeFile, placePath);
  }
  if (converting) docoutput::DbaseConvertClose();
  return result;
}

DWORD WINAPI GenerationThread(LPVOID) {
  WriteProjectFieldListFile(Gen().mode);
  Gen().cancel = 1;
  PostMessageA(Gen().box, WM_COMMAND, kWorkerEndedCommand, 0);
  return 0;
}

// The box goes only once its worker's thread has ended: the worker writes into the box
// and runs the module's code up to its last instruction, and the module may be closed as
// soon as the box is gone.
void WorkerGone() {
  Generation& g = Gen();
  if (g.thread) {
    WorkerThreadWait(g.thread);
    CloseHandle(g.thread);
    g.thread = nullptr;
  }
  g.box = nullptr;
  g.running = 0;
}

void GenerationEnd(HWND box, INT_PTR result) {
  WorkerGone();
  EndDialog(box, result);
}

INT_PTR CALLBACK GenerationBox(HWND box, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      Gen().box = box;
      Gen().cancel = 0;
      Gen().running = 1;
      PostMessageA(box, WM_COMMAND, kWorkerStartCommand, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kWorkerStartCommand: {
          HANDLE thread = CreateThread(nullptr, 0, GenerationThread, nullptr, CREATE_SUSPENDED, nullptr);
          if (!thread) {
            MessageBeep(0);
            GenerationEnd(box, 0);
            return TRUE;
          }
          Gen().thread = thread;
          SetThreadPriority(thread, THREAD_PRIORITY_BELOW_NORMAL);
          ResumeThread(thread);
          return TRUE;
        }
        case kWorkerEndedCommand:
          GenerationEnd(box, 1);
          return TRUE;
        case IDOK:
        case IDCANCEL:
          // A running worker stops at its next line and ends the box by its end command.
          Gen().cancel = 1;
          if (!Gen().thread) GenerationEnd(box, 0);
          return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY:
      // Closed from outside while the worker runs: it stops at its next line.
      Gen().cancel = 1;
      WorkerGone();
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

std::string FieldListTextPath() {
  return AllFolder() + FieldListOpt().ProjectListTxtName + ".Txt";
}

std::string FieldListDbasePath(const char* name) { return AllFolder() + name + ".Dbf"; }

void BuildFieldPlaceList(int target, HWND window) {
  const FieldListData data = FieldListCollect(window);
  if (target == 1) {
    std::string text;
    FieldListLines(data, FieldListOpt(), [&](const std::string& line) { text += line + "\r\n"; });
    SetWindowTextA(window, text.c_str());
    SendMessageA(window, EM_SETSEL, 0, 0);
    SendMessageA(window, EM_SCROLLCARET, 0, 0);
    return;
  }
  for (const FieldListField& f : data.fields)
    if (f.state != 0) Progress(f);
  FieldListLines(
      data, FieldListOpt(),
      [&](const std::string& line) {
        if (Gen().file) Gen().file->Write("\r\n" + line);
      },
      [] { return Gen().cancel == 0; });
}

int WriteProjectFieldListFile(int mode) { return mode == 10 ? WriteText() : WriteDbase(mode); }

bool FieldListGenerationRunning() { return Gen().running != 0; }

void ShowProjectListGenDialog(int mode, HWND parent) {
  if (Gen().running) {
    MessageBeep(0);
    return;
  }
  Gen().mode = mode;
  Gen().parent = parent;
  DialogBoxParamA(ModuleResourceInstance(), "ProjectListGenBox", parent, GenerationBox, 0);
}

}  // namespace deviationlists
