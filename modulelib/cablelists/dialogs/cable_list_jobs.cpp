// The cable list jobs on the module's worker thread: the processing of the list into its
// document and the collection of the list from the project, each with its log, its
// progress and its end told to the progress dialog; and the runs that start them.
#include "cable_list_jobs.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "cablelists/cable_list.h"
#include "cablelists/cable_list_collect.h"
#include "cablelists/cable_list_dialogs.h"
#include "cablelists/cable_list_editor.h"
#include "../lists/cable_list_formats.h"
#include "cable_list_option_dialogs.h"
#include "cablelists/cable_list_output.h"
#include "../lists/cable_list_place_list.h"
#include "cablelists/cable_list_settings.h"
#include "cablelists/cable_list_summaries.h"
#include "../lists/cable_list_text.h"
#include "docoutput/company_sign.h"
#include "cp1250.h"
#include "docoutput/dbase_text_convert.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "frame/xml_file.h"
#include "moduleentry/progress_dialogs.h"
#include "plandata/field_groups.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32_excel.h"

using namespace modulekit;
using namespace modulelib;

namespace cablelists {

namespace {

enum Format { kText = 0, kDbase = 1, kCsv = 2, kExcel = 3, kHtml = 4 };

constexpr int32_t kProcessLogTitle = 733;
constexpr int32_t kCollectLogTitle = 734;
constexpr int32_t kCancelledMessage = 756;
constexpr int32_t kEmptyListMessage = 757;
constexpr int32_t kExistingRowsQuestion = 753;
constexpr int32_t kNoFieldMessage = 754;
constexpr int32_t kNotCreatedString = 1615;

std::atomic<int32_t> g_busy{0};

int32_t Errors() {
  return ErrorLog().errorCount;
}

std::string ShellText(int32_t id, const char* fallback) {
  char text[256] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? std::string(text) : std::string(fallback);
}

void NotCreated(const std::string& path) {
  const std::string text = ShellText(kNotCreatedString, "A fájl nem hozható létre:"_cp.c_str()) + " " + path;
  VolmarkBoxQuestion(Worker().progressDialog, nullptr, 0, text.c_str(), 16, 0);
}

// A run broken off: the message in the log, the log finished, the dialog told.
void CancelledEnd() {
  ErrorListAddMessage(kCancelledMessage, -1, -1, -1);
  ErrorLogClose();
  DataBaseSetErrorMapping(nullptr);
  g_busy = 0;
  WorkerFinish(kWorkerEndedCommand);
}

// A run to its end: closed at once without findings, else left open with their count.
void NormalEnd(int32_t info, int32_t status, const char* infoText, const char* statusText) {
  ErrorLogClose();
  DataBaseSetErrorMapping(nullptr);
  const int32_t errors = Errors();
  if (errors < 1) {
    g_busy = 0;
    MessageBeep(MB_ICONEXCLAMATION);
    WorkerFinish(kWorkerEndedCommand);
    return;
  }
  HWND dialog = Worker().progressDialog;
  SetDlgItemTextA(dialog, kProgressInfoItem, ShellText(info, infoText).c_str());
  char count[320];
  std::snprintf(count, sizeof count, "%s  %i.", ShellText(status, statusText).c_str(), errors);
  SetDlgItemTextA(dialog, kProgressStatusItem, count);
  SetDlgItemTextA(dialog, IDCANCEL, ShellText(153, "Bezárás"_cp.c_str()).c_str());
  g_busy = 0;
  Worker().busy = 0;
}

bool LogStart(int32_t titleId, const char* fallback) {
  const std::string title = ModuleString(titleId, fallback, 256);
  if (WriteErrorLogHeader(Worker().progressDialog, -1, CableListState().logName, title.c_str()) != 0) return false;
  ErrorLogWriteStartTime();
  DataBaseSetErrorMapping(HibaNaplo);
  return true;
}

// The document being written: where it goes and where it is written first.
struct Document {
  int32_t format = kText;
  std::string path;
  std::string work;
  bool converting = false;
  bool open = false;
};

bool DocumentOpen(Document& d) {
  CableListOutputState& out = CableListOutput();
  ProgressInfoText("Kábellista feldolgozás:"_cp.c_str());
  out.file = CreateFileA(d.work.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out.file == INVALID_HANDLE_VALUE) {
    NotCreated(d.path);
    return false;
  }
  d.open = true;
  if (d.format == kExcel || d.format == kHtml) {
    CloseHandle(out.file);
    out.file = INVALID_HANDLE_VALUE;
  }
  if (d.format == kHtml) {
    if (xml::Open(d.work.c_str()) != 0) {
      NotCreated(d.path);
      WorkerKeepRunningSet(0);
      DeleteFileA(d.work.c_str());
      d.open = false;
      return false;
    }
    xml::XmlRawAttributesSet();
  }
  return true;
}

int32_t WorkbookSheets(const CableListSettings& s) {
  int32_t sheets = s.ListCables ? static_cast<int32_t>(CableListOpticalRuns(s).size()) : 0;
  return sheets + (s.SummaCables ? 1 : 0) + (s.CableEnds ? 1 : 0);
}

// One list written; the next list of an Excel or HTML run goes on the next sheet.
bool ListWritten(const Document& d, int result) {
  if (result != 0 || !WorkerKeepRunning()) return false;
  if (d.format == kExcel || d.format == kHtml) ++CableListOutput().sheet;
  return true;
}

// The lists of the run in their order: false once a writer failed or the user stopped.
bool ListsWrite(Document& d) {
  const CableListSettings& s = CableListSet();
  CableListOutputState& out = CableListOutput();
  const bool text = d.format == kText, html = d.format == kHtml, excel = d.format == kExcel;
  if (html) {
    HtmlTableWidthsCompute();
    if (!HtmlPageBegin()) {
      WorkerKeepRunningSet(0);
      return false;
    }
  }
  if (excel) {
    out.book = XlsWorkbookNew(WorkbookSheets(s) > 0 ? WorkbookSheets(s) : 1);
    out.sheet = 0;
  }
  if (s.PlaceCables && (text || html) && !ListWritten(d, PlaceCableListWrite())) return false;
  if (s.ListCables) {
    if (text || d.format == kDbase || d.format == kCsv) {
      if (d.format == kDbase) d.converting = docoutput::DbaseConvertOpen();
      out.listKind = 0;
      if (!ListWritten(d, CableListWrite())) return false;
    } else {
      for (int32_t kind : CableListOpticalRuns(s)) {
        out.listKind = kind;
        if (!ListWritten(d, CableListWrite())) return false;
      }
      out.listKind = 0;
    }
  }
  if ((s.SummaCables || s.CableEnds) && (text || excel || html)) {
    if (CableSummaryCollect() != 0 || !WorkerKeepRunning()) return false;
    if (s.SummaCables && !ListWritten(d, CableQuantityListWrite())) return false;
    if (s.CableEnds && !ListWritten(d, CableEndsListWrite())) return false;
  }
  if (html && !HtmlPageEnd()) return false;
  return true;
}

// Finishes the file, then puts it in the document's place, or drops it when the run was
// broken off.
void DocumentFinish(Document& d) {
  CableListOutputState& out = CableListOutput();
  bool saved = true;
  if (d.format == kExcel) {
    if (out.book) {
      saved = XlsWorkbookSave(out.book, d.work.c_str()) != FALSE;
      XlsWorkbookClose(out.book);
      out.book = nullptr;
    }
  } else if (d.format == kHtml) {
    if (xml::XmlDocumentOpen()) xml::Close();
  } else {
    if (d.converting) docoutput::DbaseConvertClose();
    d.converting = false;
    if (out.file != INVALID_HANDLE_VALUE) CloseHandle(out.file);
    out.file = INVALID_HANDLE_VALUE;
  }
  if (!d.open) return;
  d.open = false;
  if (!WorkerKeepRunning()) {
    DeleteFileA(d.work.c_str());
    return;
  }
  if (!saved || !MoveFileExA(d.work.c_str(), d.path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(d.work.c_str());
    NotCreated(d.path);
  }
}

void DocumentProduce() {
  CableListSettings& s = CableListSet();
  Document d;
  d.format = s.ListFormat >= kText && s.ListFormat <= kHtml ? s.ListFormat : kText;
  d.path = CableListOutputPath();
  d.work = d.path + "~";
  if (!DocumentOpen(d)) return;
  docoutput::ReadCompanySign();
  if (CableCatalogueOpen() == 0) {
    WorkerState& w = Worker();
    w.total = CableListProgressTotal(s, CableList().header.count);
    w.count = 0;
    CableListOutputState& out = CableListOutput();
    out.sheet = 0;
    out.pageNumber = 0;
    out.lineCount = 0;
    GetLocalTime(&out.madeOn);
    ListsWrite(d);
  }
  DocumentFinish(d);
  CableCatalogueClose();
}

// Message `id` of the module with the electrical shell's box over the dialog; before the
// shell's box is bound, the platform's own with the module's text.
int32_t JobMessage(HWND dialog, int32_t id, int32_t icon, int32_t type) {
  const int32_t answer = VolmarkBoxQuestion(dialog, ModuleResourceInstance(), id, "", icon, type);
  if (answer > 0) return answer;
  const std::string text = ModuleString(id, "");
  const UINT buttons = type == 3 ? MB_YESNOCANCEL : type == 1 ? MB_OKCANCEL : MB_OK;
  const UINT picture = icon == 16 ? MB_ICONSTOP : icon == 32 ? MB_ICONQUESTION : MB_ICONINFORMATION;
  return MessageBoxA(dialog, text.c_str(), "TarvoCAD VOLMARK", buttons | picture);
}

}  // namespace

std::string CableListOutputPath() {
  char name[64] = {};
  CableListFileName(name, sizeof name);
  return std::string(CableListDataFolder()) + name;
}

std::vector<int32_t> CableListOpticalRuns(const CableListSettings& s) {
  std::vector<int32_t> runs;
  if (s.OnlyOpticalCables && (s.OpticalSeparetly || s.OpticalPatchSeparetly)) {
    if (s.OpticalSeparetly) runs.push_back(2);
    if (s.OpticalPatchSeparetly) runs.push_back(3);
    return runs;
  }
  runs.push_back(1);
  if (s.OpticalSeparetly) runs.push_back(2);
  if (s.OpticalPatchSeparetly) runs.push_back(3);
  return runs;
}

int32_t CableListProgressTotal(const CableListSettings& s, int32_t cables) {
  const int32_t n = cables > 0 ? cables : 0, format = s.ListFormat;
  const bool text = format == kText, html = format == kHtml, excel = format == kExcel;
  int32_t total = 0;
  if (s.ListCables) total += text ? 2 * n : (excel || html) ? n * static_cast<int32_t>(CableListOpticalRuns(s).size()) : n;
  if (s.PlaceCables && (text || html)) total += 2 * n;
  if ((s.SummaCables || s.CableEnds) && (text || excel || html))
    total += n + (s.SummaCables ? 1 : 0) + (s.CableEnds ? 1 : 0);
  return total;
}

int32_t CableListJobBusy() { return g_busy.load() || Worker().busy.load() ? 1 : 0; }

DWORD WINAPI CableListProcessingThread(LPVOID) {
  g_busy = 1;
  if (!LogStart(kProcessLogTitle, "Kábellista feldolgozása"_cp.c_str())) {
    CancelledEnd();
    ExitThread(0);
    return 0;
  }
  if (CableList().header.count >= 1) DocumentProduce();
  if (WorkerKeepRunning())
    NormalEnd(155, 156, "A kábellista feldolgozása befejeződött."_cp.c_str(), "Hibák száma:"_cp.c_str());
  else
    CancelledEnd();
  ExitThread(0);
  return 0;
}

DWORD WINAPI CableListCollectThread(LPVOID) {
  g_busy = 1;
  if (!LogStart(kCollectLogTitle, "Kábellista generálása"_cp.c_str())) {
    CancelledEnd();
    ExitThread(0);
    return 0;
  }
  CableListCollect();
  if (WorkerKeepRunning())
    NormalEnd(151, 152, "A generálás befejeződött."_cp.c_str(), "Hibák száma:"_cp.c_str());
  else
    CancelledEnd();
  ExitThread(0);
  return 0;
}

namespace {

// The detail-progress and second log option in force while the job runs; afterwards a
// changed detail-progress option is kept in the settings record.
INT_PTR JobDialogRun(HWND dialog, const char* templateName, LPTHREAD_START_ROUTINE entry) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  ProgressOptionSet(kOptionShowTexts, settings.moduleSwitches[1]);
  ProgressOptionSet(kOptionMessageLine, settings.moduleSwitches[2]);
  Worker().savedPosition = POINT{kProgressUnset, kProgressUnset};
  const INT_PTR result = PageJobRun(dialog, templateName, entry, PageProgressDlgProc);
  const int32_t shown = ProgressOption(kOptionShowTexts);
  if (shown != settings.moduleSwitches[1]) {
    settings.moduleSwitches[1] = shown;
    settings.changed = 1;
  }
  return result;
}

}  // namespace

int CableListProcessRun(HWND dialog) {
  if (CableListJobBusy()) return 1;
  if (CableList().header.count < 1) {
    JobMessage(dialog, kEmptyListMessage, 16, 0);
    return 1;
  }
  JobDialogRun(dialog, "Feldolgozas", CableListProcessingThread);
  return Errors() > 0 ? 1 : 0;
}

int CableListGenerateRun(HWND dialog) {
  if (CableListJobBusy()) return 0;
  if (SelectedGroupFieldCount(0) < 1) {
    return JobMessage(dialog, kNoFieldMessage, 64, 1) == IDCANCEL ? 1 : 0;
  }
  if (CableList().header.count > 0) {
    const int32_t answer = JobMessage(dialog, kExistingRowsQuestion, 16, 3);
    if (answer == IDCANCEL) return 0;
    if (answer == IDNO) return 1;
  }
  CableListHeader& header = CableList().header;
  for (int f = 0; f < 255; ++f) header.fieldMarks[f] = FieldGroups().marks[f] ? 1 : 0;
  header.fieldGroup = static_cast<int8_t>(CurrentFieldGroup());
  JobDialogRun(dialog, "Generalas", CableListCollectThread);
  if (HWND editor = GetParent(dialog)) CableListButtonsEnable(editor);
  return Errors() > 0 ? 1 : 0;
}

}  // namespace cablelists
