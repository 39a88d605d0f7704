// The processing and place list jobs of the materials list.
#include "list_processing.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "cp1250.h"
#include "cost_list_writers.h"
#include "docoutput/company_sign.h"
#include "frame/ell.h"
#include "frame/file_beside.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "frame/xml_file.h"
#include "../pages/list_databases.h"
#include "materialsedit/pages/list_grouping.h"
#include "materialsedit/pages/list_output.h"
#include "materialsedit/materials_editor.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/materials_list_unit.h"
#include "materialsedit/materials_work_data.h"
#include "../place_list_generation.h"
#include "materialsedit/specification/specification_lists.h"
#include "materialsedit/tableexport/table_export.h"
#include "plandata/field_groups.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "stores/unit_compress.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace materialsedit {

namespace {

constexpr int32_t kProcessLogTitle = 711;
constexpr int32_t kPlaceListsLogTitle = 710;
constexpr int32_t kCompressText = 712;
constexpr int32_t kCancelledMessage = 756;
constexpr int32_t kNotCreatedString = 1615;
constexpr int32_t kStopIcon = 16;
constexpr int32_t kFieldInUse = 2;
// The list editor's field and place lists.
constexpr int kEditorFieldList = 1651, kEditorPlaceList = 10201;
constexpr int kCompressUnit = 11;
constexpr int kListBufferBytes = 90288;
constexpr int kTerminalUnit = 9;
constexpr int kTerminalCatalogueKind = 8;
constexpr char kTerminalIdentification[] = "SwichPointDataBase for TarvoCAD VOLMARK V9.1";

std::string ShellText(int32_t id, const char* fallback) {
  char text[256] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? std::string(text) : std::string(fallback);
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

const char* LogName() {
  const char* name = MaterialsList().state.logName;
  return name[0] ? name : "AnyagListaNaplo";
}

bool LogStart(int32_t titleId, const char* fallback) {
  const std::string title = ModuleString(titleId, fallback, 256);
  if (WriteErrorLogHeader(Worker().progressDialog, -1, LogName(), title.c_str()) != 0) return false;
  ErrorLogWriteStartTime();
  DataBaseSetErrorMapping(HibaNaplo);
  return true;
}

void LogEnd() {
  ErrorLogClose();
  DataBaseSetErrorMapping(nullptr);
}

int32_t Errors() { return ErrorLog().errorCount; }

void Cancelled() {
  ErrorListAddMessage(kCancelledMessage, -1, -1, -1);
  MaterialsBusy() = 0;
  WorkerFinish(kWorkerEndedCommand);
}

// A job that logged findings stays open with their count, so that the log can be opened.
void FindingsShown(int32_t info, int32_t status, const char* infoText, const char* statusText) {
  HWND dialog = Worker().progressDialog;
  SetDlgItemTextA(dialog, kProgressInfoItem, ShellText(info, infoText).c_str());
  char count[320];
  std::snprintf(count, sizeof count, "%s  %i.", ShellText(status, statusText).c_str(), Errors());
  SetDlgItemTextA(dialog, kProgressStatusItem, count);
  SetDlgItemTextA(dialog, IDCANCEL, ShellText(153, "Bezárás"_cp.c_str()).c_str());
  MessageBeep(MB_ICONEXCLAMATION);
  MaterialsBusy() = 0;
  Worker().busy = 0;
}

// A job's end as its keep-running word and its findings have it: stopped, closed, or
// left open with the findings' count.
void JobEndShown(int32_t info, int32_t status, const char* infoText) {
  if (!WorkerKeepRunning()) {
    Cancelled();
  } else if (Errors() < 1) {
    MaterialsBusy() = 0;
    WorkerFinish(kWorkerEndedCommand);
  } else {
    FindingsShown(info, status, infoText, "Hibák száma:"_cp.c_str());
  }
}

void NotCreated(const std::string& path) {
  const std::string text = ShellText(kNotCreatedString, "A fájl nem hozható létre:"_cp.c_str()) + " " + path;
  VolmarkBoxQuestion(Worker().progressDialog, nullptr, 0, text.c_str(), kStopIcon, 0);
}

void FieldDataClose() {
  if (!FieldUnit().fieldOpen) return;
  DataBaseUnitClose(FieldUnit().unit);
  FieldUnit().fieldOpen = 0;
}

// The editor's shown multipliers taken over and the place state saved, as before every
// job; the field and place the editor shows are given back after it.
struct EditorPlace {
  int32_t field = 0;
  int32_t placeIndex = 0;
  bool kept = false;
};

EditorPlace EditorTakeOver() {
  if (HWND editor = ListJobs().editor) ReadPlaceMultiplier(editor);
  ListStateSaveIfChanged();
  if (HWND editor = ListJobs().editor) ReadFieldMultiplier(editor);
  return EditorPlace{FieldUnit().currentField, MaterialsListUnit().currentPlaceIndex, true};
}

void EditorGiveBack(const EditorPlace& kept) {
  if (kept.kept) {
    FieldDataClose();
    CurrentFieldOpen(ListJobs().editor, kept.field);
    MaterialsListUnit().currentPlaceIndex = kept.placeIndex;
    Places().currentPlace = kept.placeIndex + 1;
  }
  FieldPlacesOpenForLists(ListJobs().editor);
}

bool FieldSelected(int fieldIndex) {
  return fieldIndex >= 0 && fieldIndex < kMaterialsListFields &&
         ProjectFieldTitles().flag[fieldIndex] == kFieldInUse &&
         static_cast<int8_t>(MaterialsList().list.fieldSelected[fieldIndex]) > 0;
}

// The text list's file, written beside its name and put in its place whole when the
// list is done: a failure keeps the list written before.
std::unique_ptr<FileBeside>& TextListFile() {
  static std::unique_ptr<FileBeside> file;
  return file;
}

// The text list kinds: ".Txt" through a file handle, ".Dbf" through the dBASE member of
// the list writers, ".Html" through the XML writer and the HTML member. False when the
// list is not to be written.
bool TextListOpen(const std::string& base) {
  ListOutputState& o = ListOutput();
  o.textFile = INVALID_HANDLE_VALUE;
  o.dbfFile = INVALID_HANDLE_VALUE;
  o.textBeside = nullptr;
  o.html = 0;
  o.dbfWriter = &materialsedit::CostDbfWriter();
  o.htmlWriter = &materialsedit::CostHtmlWriter();
  const int32_t kind = MaterialsList().list.textFormat;
  if (kind == 2) {
    const std::string path = base + ".Html";
    if (xml::Open(path.c_str()) != 0) {
      NotCreated(path);
      WorkerKeepRunningSet(0);
      return false;
    }
    o.html = 1;
    xml::XmlRawAttributesSet();
    materialsedit::CostHtmlReset();
    return true;
  }
  if (kind == 1) {
    const std::string path = base + ".Dbf";
    if (!materialsedit::CostDbfOpen(path.c_str())) {
      materialsedit::CostDbfClose(nullptr);
      NotCreated(path);
      return false;
    }
    o.dbfFile = materialsedit::CostDbfHandle();
    return true;
  }
  if (kind != 0) return true;
  const std::string path = base + ".Txt";
  auto file = std::make_unique<FileBeside>(path);
  if (!file->Open()) {
    NotCreated(path);
    return false;
  }
  o.textFile = file->Handle();
  o.textBeside = file.get();
  TextListFile() = std::move(file);
  return true;
}

// A list put in its place only whole: an HTML page that stopped before its end, or a
// dBASE list without its final header, leaves the file written before.
void TextListClose() {
  ListOutputState& o = ListOutput();
  if (o.dbfFile != INVALID_HANDLE_VALUE) materialsedit::CostDbfClose(Worker().progressDialog);
  o.textFile = o.dbfFile = INVALID_HANDLE_VALUE;
  o.textBeside = nullptr;
  if (std::unique_ptr<FileBeside>& file = TextListFile()) {
    if (!file->Commit()) FileWriteFailureTell(Worker().progressDialog, file->Path(), file->Error());
    file.reset();
  }
  if (o.html && xml::XmlDocumentOpen()) {
    if (materialsedit::CostHtmlFinished()) xml::Close();
    else xml::XmlDiscard();
  }
  o.html = 0;
  o.dbfWriter = o.htmlWriter = nullptr;
}

}  // namespace

ListJobWindows& ListJobs() {
  static ListJobWindows windows;
  return windows;
}

std::string ListOutputBaseName() {
  const char* name = MaterialsList().state.listName;
  return MaterialsDataPath(name[0] ? Bounded(name, sizeof MaterialsList().state.listName).c_str() : "Anyagok", "");
}

int FieldListUnitCompress(int fieldIndex) {
  if (!FieldSelected(fieldIndex)) return 0;
  if (!WorkerKeepRunning()) return 1;
  if (CurrentFieldOpen(ListJobs().editor, fieldIndex + 1) != 0) return 0;
  // A field without its list unit has nothing to compress; its data file is closed, or
  // the next field could not open its own.
  if (OpenMaterialsListUnit(0) != 0) {
    FieldDataClose();
    return 0;
  }
  ProgressInfoText((ModuleString(kCompressText, "Tömörítés: ") + FieldDesignation(fieldIndex + 1)).c_str());
  char lis[kFieldPathSize], tmp[kFieldPathSize];
  FieldFilePathMake("Materials", ".Lis", lis);
  FieldFilePathMake("Materials", ".Tmp", tmp);
  // A work area of a list buffer's size, taken as the memory routines take it: no
  // exception on the worker, and without it the unit stays as it was.
  HGLOBAL workBlock = nullptr;
  void* work = TarvoMemLock(&workBlock, kListBufferBytes);
  HWND progress = WorkerShowTexts() ? GetDlgItem(Worker().progressDialog, kProgressStatusItem) : nullptr;
  // The compressed copy takes the unit's name in one step: a failure leaves the unit.
  if (!work || UnitCompressBeside(kMaterialsListUnit, kCompressUnit, lis, tmp, work, kListBufferBytes, progress) ==
                   UnitCompressResult::kNotCompressed) {
    // The unit stays as it was. A copy that ended early keeps its new unit open, which
    // the next field's compression needs free.
    DataBaseUnitCloseQuiet(kMaterialsListUnit);
    DataBaseUnitCloseQuiet(kCompressUnit);
  }
  TarvoMemFree(&workBlock);
  MaterialsListUnit().unitOpened = 0;
  FieldDataClose();
  return 0;
}

namespace {

// Memory that runs out on a job's worker is seen at the failing allocation itself: the
// routines below the job (the platform's files, the database manager, the ini reader)
// take a failed allocation as an ordinary failure and answer with a code, after which
// the job would go on with less than it should and end as if all were well. While a
// job runs, the process's new-handler marks the failure on the worker's thread and
// clears the keep-running word, so that the job stops at its next check as a Cancel
// does, and the allocation fails as it would have.
thread_local bool t_jobWorker = false;
thread_local bool t_memoryRanOut = false;
thread_local bool t_memoryTold = false;
thread_local int32_t t_memErrorsBefore = 0;

void JobNewHandler() {
  if (t_jobWorker) {
    t_memoryRanOut = true;
    WorkerKeepRunningSet(0);
  }
  throw std::bad_alloc();
}

// The watch over one job, on the worker's thread for the job's whole run.
class JobMemoryWatch {
 public:
  JobMemoryWatch() : previous_(std::set_new_handler(JobNewHandler)) {
    t_jobWorker = true;
    t_memoryRanOut = t_memoryTold = false;
    t_memErrorsBefore = TarvoMemErrorsShown();
  }
  ~JobMemoryWatch() {
    t_jobWorker = false;
    std::set_new_handler(previous_);
  }
  JobMemoryWatch(const JobMemoryWatch&) = delete;
  JobMemoryWatch& operator=(const JobMemoryWatch&) = delete;

 private:
  std::new_handler previous_;
};

bool MemoryHasRunOut() { return t_memoryRanOut; }

// Memory that runs out on a worker shows the memory message once and stops the job as
// the user's Cancel does. A block the memory routines could not have was told by them.
void MemoryTold() {
  t_memoryRanOut = true;
  WorkerKeepRunningSet(0);
  if (t_memoryTold || TarvoMemErrorsShown() != t_memErrorsBefore) return;
  t_memoryTold = true;
  TarvoMemError(1);
}

// The same inside the job's steps, where the field's data file is closed too, so that
// the job's end can reopen the editor's field.
void MemoryRanOut() {
  if (FieldUnit().fieldOpen) {
    DataBaseUnitCloseQuiet(FieldUnit().unit);
    FieldUnit().fieldOpen = 0;
  }
  MemoryTold();
}

// Steps of the processing job between its log's start and end.
void ProcessListWrite(EditorPlace& kept) {
  kept = EditorTakeOver();
  docoutput::ReadCompanySign();
  const std::string base = ListOutputBaseName();
  const MaterialsListFile& list = MaterialsList().list;
  bool written = true;
  if (list.spreadsheetOutput) {
    // The export's steps: its collection, the item kinds and the totals.
    Worker().count = 0;
    Worker().total = 12 + SelectedGroupFieldCount(0) + (CablesTakePart() ? 2 : 0) + (list.deviceListUsed ? 1 : 0) +
                     (list.otherListUsed ? 1 : 0);
    materialsedit::TableExportRun run;
    run.owner = Worker().progressDialog;
    materialsedit::WriteMaterialsListByFormat(run, base.c_str());
  } else if ((written = TextListOpen(base))) {
    ListOutputOptionsTake(list);
    RunMaterialsList();
    TextListClose();
  }
  // A list that memory cut short is no list to compress the units after.
  if (written && !MemoryHasRunOut()) ForEachFieldInSelectedGroups(FieldListUnitCompress, 0);
}

// The processing job's end: its log closed, the editor's field given back, and the
// dialog closed or left open with the findings' count. Memory that ran out while the
// log was closed stops the job all the same.
void ProcessJobEnd(bool logged, const EditorPlace& kept) {
  if (logged) {
    LogEnd();
    EditorGiveBack(kept);
  }
  if (MemoryHasRunOut()) MemoryTold();
  if (!logged) Cancelled();
  else JobEndShown(155, 156, "A feldolgozás befejeződött."_cp.c_str());
  ShowListOutputPath(ListJobs().options, 1);
}

// The list units a step that memory cut short may have left open, which the next job
// could not open again.
void ListUnitsClose() {
  DataBaseUnitCloseQuiet(kMaterialsListUnit);
  DataBaseUnitCloseQuiet(kCompressUnit);
  MaterialsListUnit().unitOpened = 0;
}

// A job whose end itself ran out of memory still closes its dialog as a stopped one.
void StoppedJobClosed() {
  MaterialsBusy() = 0;
  WorkerFinish(kWorkerEndedCommand);
}

}  // namespace

DWORD WINAPI MaterialListProcessWorker(LPVOID) {
  const JobMemoryWatch watch;
  MaterialsBusy() = 1;
  bool logged = false;
  EditorPlace kept;
  // No exception leaves the worker: the list written so far is closed and the job ends
  // as a stopped one.
  try {
    logged = LogStart(kProcessLogTitle, "Anyaglista feldolgozása"_cp.c_str());
    if (logged) ProcessListWrite(kept);
  } catch (const std::bad_alloc&) {
    TextListClose();
    ListUnitsClose();
    MemoryRanOut();
    if (!logged) LogEnd();
  }
  if (MemoryHasRunOut()) MemoryRanOut();
  try {
    ProcessJobEnd(logged, kept);
  } catch (const std::bad_alloc&) {
    ListUnitsClose();
    MemoryTold();
    StoppedJobClosed();
  }
  // The end's own steps may have taken a failed allocation as an ordinary failure.
  if (MemoryHasRunOut()) MemoryTold();
  return 0;
}

int FieldPlaceListsBuild(int fieldIndex) {
  if (!FieldSelected(fieldIndex)) return 0;
  if (!WorkerKeepRunning()) return 1;
  const int field = fieldIndex + 1;
  CostListLabelsLoad();
  FieldLogLines(field);
  const FieldTitleTable& titles = ProjectFieldTitles();
  char prefix[8] = "";
  AppendFieldPrefix(prefix);
  char info[160];
  std::snprintf(info, sizeof info, "%i.  %s%s  -  :%s", field, prefix, FieldDesignation(field),
                Bounded(titles.title[fieldIndex], sizeof titles.title[fieldIndex]).c_str());
  ProgressInfoText(info);
  if (CurrentFieldOpen(ListJobs().editor, field) != 0) return 1;
  // The list unit and the places prepared for the editor belong to the field before.
  MaterialsListUnitState& lists = MaterialsListUnit();
  if (lists.unitOpened) DataBaseUnitCloseQuiet(kMaterialsListUnit);
  lists.unitOpened = 0;
  lists.placeCount = 0;
  PlacesRead(0, 0);
  PlaceOrderIndexBuild();
  TerminalTypesRead();
  const int result = FieldPlaceListsGenerate();
  FieldDataClose();
  return result ? 1 : 0;
}

DWORD WINAPI PlaceListsWorker(LPVOID) {
  MaterialsBusy() = 1;
  if (!LogStart(kPlaceListsLogTitle, "Szerelési helyek listáinak generálása"_cp.c_str())) {
    Cancelled();
    return 0;
  }
  EditorPlace kept;
  if (PlaceListWorkBlocksLock()) {
    kept = EditorTakeOver();
    const std::string folder = ListCatalogueFolder();
    if (MsfDataBaseOpen(kTerminalUnit, folder.c_str(), kTerminalCatalogueKind, "Sorkapoc", kTerminalIdentification, 0) >= 0) {
      // No exception leaves the worker: memory that runs out between the fields' lists
      // stops the job with the memory message, as it does inside them.
      try {
        ForEachFieldInSelectedGroups(FieldPlaceListsBuild, 0);
      } catch (const std::bad_alloc&) {
        MemoryRanOut();
      }
      DataBaseUnitCloseQuiet(kTerminalUnit);
    }
  }
  LogEnd();
  PlaceListWorkBlocksFree();
  EditorGiveBack(kept);
  if (HWND editor = ListJobs().editor)
    for (int list : {kEditorFieldList, kEditorPlaceList}) InvalidateRect(GetDlgItem(editor, list), nullptr, TRUE);
  JobEndShown(151, 152, "A generálás befejeződött."_cp.c_str());
  return 0;
}

}  // namespace materialsedit
