// The documentation panel.
#include "zozazevaro_main_dialog.h"

#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "docoutput/doc_job.h"
#include "docoutput/doc_print_settings.h"
#include "deviations/deviation_window.h"
#include "docoutput/dxf_pages.h"
#include "docoutput/plan_register.h"
#include "docoutput/plan_type_sort.h"
#include "docoutput/project_clear_dialog.h"
#include "frame/frame_utils.h"
#include "deviationlists/field_list_dialog.h"
#include "docoutput/field_selection.h"
#include "moduleentry/module_entry.h"
#include "functionlist/function_list_settings.h"
#include "textsearch/page_text_search.h"
#include "base/project_work.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr UINT kModuleEnd = 21004;
constexpr UINT kFinished = 21002;
constexpr int32_t kMessageJobRunning = 902;
constexpr int32_t kCurrentFormat = 39;

// The buttons enabled once the project is open.
constexpr int kProjectButtons[] = {29001, 29003, 29004, 23003, 29005, 1010, 32101, 32102, 32103, 32104, 32108};

template <size_t N>
void TextFrom(void (*source)(int32_t, char*, int32_t), int32_t id, char (&buffer)[N]) {
  source(id, buffer, static_cast<int32_t>(N));
}

void ScopeSet(HWND dialog, int32_t scope) {
  if (uint8_t* settings = ModuleSettingsRecord()) {
    std::memcpy(settings + docoutput::kScopeWordOffset, &scope, 4);
    settings[0] = 1;
  }
  CheckRadioButton(dialog, 23001, 23003, 23001 + scope);
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void PrintChecksShow(HWND dialog) {
  const docoutput::PrintStateRecord& print = docoutput::DocumentProject().print;
  CheckDlgButton(dialog, 29005, print.screenOutput ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 29006, print.singleJob ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 32107, print.singleJob && print.jobPerField ? BST_CHECKED : BST_UNCHECKED);
  Enable(dialog, 32107, print.singleJob != 0);
}

bool PageOpenOfCurrentKind() {
  const FieldStateRecord& state = CurrentFieldState();
  if (state.pageKind == 12) return state.subNumber > 0 && state.pageNumber > 0;
  return state.pageNumber > 0;
}

bool TranslationSwitchOn() {
  const ApplDllVezMu* host = ModuleHost();
  return host && host->TranslationSettingsRecord &&
         *reinterpret_cast<const int32_t*>(host->TranslationSettingsRecord) != 0;
}

void InitDialog(HWND dialog) {
  ModuleFrame().mainDialog = dialog;
  if (DocumentProjectOpen(dialog) != 0) return;
  for (int id : kProjectButtons) Enable(dialog, id, true);
  Enable(dialog, 32105, IsDiffrent(4) != 0);
  Enable(dialog, 32106, TranslationSwitchOn());
  if (docoutput::DocumentProject().currentField > 0) {
    Enable(dialog, 23002, true);
    Enable(dialog, 23001, PageOpenOfCurrentKind());
  }
  const int32_t scope = docoutput::DocumentationScopeWord();
  CheckRadioButton(dialog, 23001, 23003, 23001 + (scope < 0 || scope > 2 ? 0 : scope));
  PrintChecksShow(dialog);
  SetModuleToolbarDisabled(1);
  const Ell* ell = ModuleEll();
  if (!ell || ell->ProjectDataVersion != kCurrentFormat) {
    Enable(dialog, 32104, false);
    Enable(dialog, 32106, false);
  }
}

void PrintFlagToggle(HWND dialog, int id) {
  docoutput::PrintStateRecord& print = docoutput::DocumentProject().print;
  if (id == 29005) print.screenOutput = !print.screenOutput;
  else if (id == 29006) print.singleJob = !print.singleJob;
  else if (print.singleJob) print.jobPerField = !print.jobPerField;
  else return;
  print.changed = 1;
  PrintChecksShow(dialog);
}

void Command(HWND dialog, int id) {
  HWND main = ModuleHost() ? ModuleHost()->MainWindowHandle : nullptr;
  switch (id) {
    case IDOK:
    case IDCANCEL:
      EndDialog(dialog, 1);
      PostMessageA(main, WM_COMMAND, kModuleEnd, 0);
      SetPlansWiewCommand(kFinished);
      return;
    case 21004:
      EndDialog(dialog, 0);
      PostMessageA(main, WM_COMMAND, kModuleEnd, 0);
      return;
    case 21005: ModuleHelpShow(); return;
    case 21006: BoxAbout(dialog, ModuleResourceInstance(), 1, kZozazevaroVersion); return;
    case 23001:
    case 23002:
    case 23003: ScopeSet(dialog, id - 23001); return;
    case 29005:
    case 29006:
    case 32107: PrintFlagToggle(dialog, id); return;
    case 29003: docoutput::PageSelectionOpen(dialog); return;
    case 1011: docoutput::PrinterSetupFromDialog(dialog); return;
    case 29002: docoutput::ShowDocPrintDialog(dialog); return;
    case 32103: docoutput::PlanTypeSortCommand(dialog); return;
    case 1010: docoutput::DocPrintCommand(); return;
    case 29004: docoutput::PrintListCommand(dialog); return;
    case 32101: docoutput::DxfExportCommand(dialog); return;
    case 32102: deviationlists::FieldListDlgShow(dialog); return;
    case 32105: OpenDeviationRegisterWindow(dialog); return;
    case 32104: docoutput::ProjectClearBoxOpen(dialog); return;
    case 29001: docoutput::ShowPlanRegisterDialog(dialog); return;
    case 32106: TextSearchStart(dialog); return;
    case 32108: ShowFunctionListExportDialog(dialog); return;
    default: break;
  }
}

}  // namespace

int32_t DocumentModuleTexts() {
  logical::DocumentModuleTextTable& t = logical::DocumentModuleTextsGet();
  TextFrom(PlanString, 124, t.fieldWord);
  TextFrom(PlanString, 163, t.commonPlans);
  TextFrom(ElSysString, 146, t.shown);
  TextFrom(ElSysString, 147, t.panel);
  TextFrom(ElSysString, 148, t.smallPanel);
  TextFrom(ElSysString, 121, t.none);
  TextFrom(ElSysString, 122, t.unnamed);
  TextFrom(ElSysString, 101, t.page);
  TextFrom(ElSysString, 200, t.planned);
  SetProjectPagesProhibid(1);
  docoutput::DocumentProject().started = 1;
  return 0;
}

void ZozazevaroTemplateName(char* buffer) {
  std::strcpy(buffer, IsDiffrent(4) ? "ApplDialogBoxExt" : "ApplDialogBox");
}

extern "C" TARVO_EXPORT INT_PTR CALLBACK ApplDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(dialog);
      return TRUE;
    case WM_HELP:
      ModuleHelpShow();
      return TRUE;
    case WM_COMMAND:
      if (docoutput::DocumentProject().jobFlag) {
        VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kMessageJobRunning, "", 16, 0);
        return TRUE;
      }
      Command(dialog, LOWORD(wParam));
      return TRUE;
    default: break;
  }
  return FALSE;
}

namespace {
void DocumentEnd() {
  docoutput::DocumentProject().started = 0;
  DocumentProjectClose();
}
}  // namespace

const ModuleFrameTable& ZozazevaroFrameTable() {
  static const ModuleFrameTable table = {32102,        "\\TarvoWin32\\Volmark\\Zozazevaro",
                                         "Dokument",   ZozazevaroTemplateName,
                                         DocumentModuleTexts, DocumentEnd,
                                         ApplDlgProc,  kZozazevaroVersion};
  return table;
}
