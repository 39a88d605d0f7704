// The form of a new documentation version or of the last one made again.
#include "documents/document_made_form.h"

#include <cstring>
#include <string>

#include "cp1250.h"
#include "dialog_place.h"
#include "documents/document_list_dialog.h"
#include "documents/document_refresh.h"
#include "base/document_versions.h"
#include "frame/ell.h"
#include "moduleframe/module_frame.h"
#include "frame/combo_history.h"
#include "frame/module_shell.h"
#include "base/manager_state.h"
#include "plans/error_log.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kFormHelpTopic = 122;

constexpr int kNumber = 32102;
constexpr int kDate = 32104;
constexpr int kToday = 32105;
constexpr int kDescription = 32108;
constexpr int kMake = 32109;
constexpr int kUser = 32112;
constexpr int kInstallation = 32113;
constexpr int kSortName = 1617;
constexpr int kMessages = 1811, kErrors = 1812, kWriteLog = 1813, kNewLog = 1814, kLogName = 1815, kOpenLog = 1816;
constexpr int kErrorSummary = 11801, kErrorSumBox = 11803;
constexpr char kSortNameHistory[] = "DocumentSortName";
constexpr char kSortNameFile[] = "DokumentHandle.Ini";
constexpr char kErrorListKey[] = "Dokumentum-List_Summ";

DocumentOptions g_remembered;

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void OptionsShow(HWND dialog) {
  const DocumentOptions& o = DocumentSettings();
  CheckDlgButton(dialog, kMessages, o.messages ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kErrors, o.errors ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kWriteLog, o.writeErrorMap ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kNewLog, o.newErrorMap ? BST_CHECKED : BST_UNCHECKED);
}

void FormInit(HWND dialog) {
  DocumentState& s = Documents();
  DocumentOptions& o = DocumentSettings();
  DialogBoxKozepre(GetParent(dialog), dialog);
  LoadDocumentOptions();
  LoadErrorListOptions(dialog, kErrorListKey);
  EnableErrorListOptions(dialog);
  SendDlgItemMessageA(dialog, kDate, EM_LIMITTEXT, 19, 0);
  SendDlgItemMessageA(dialog, kDescription, EM_LIMITTEXT, 4095, 0);
  SendDlgItemMessageA(dialog, kSortName, CB_LIMITTEXT, 71, 0);
  SendDlgItemMessageA(dialog, kLogName, EM_LIMITTEXT, 20, 0);
  ComboHistoryLoad(dialog, kSortName, kSortNameHistory, kSortNameFile);
  char number[8];
  if (s.modify) {
    char remake[128] = "";
    ManagerString(518, remake, sizeof remake, "Újrakészítés"_cp.c_str());
    SetWindowTextA(dialog, (std::string(remake) + ":").c_str());
    SetDlgItemTextA(dialog, kMake, remake);
    DocumentVersionNumber(s.versionCount, number, sizeof number);
    SetDlgItemTextA(dialog, kDate, Field(s.header.date, 20).c_str());
    SetDlgItemTextA(dialog, kSortName, Field(s.header.sortName, 72).c_str());
    SetDlgItemTextA(dialog, kDescription, s.description);
  } else {
    DocumentVersionNumber(s.versionCount + 1, number, sizeof number);
    SetDlgItemTextA(dialog, kDate, DocumentToday().c_str());
    SetDlgItemTextA(dialog, kSortName, "");
    SetDlgItemTextA(dialog, kDescription, "");
  }
  SetDlgItemTextA(dialog, kNumber, (std::string(number) + ".").c_str());
  OptionsShow(dialog);
  SetDlgItemTextA(dialog, kLogName, o.errorMap);
  DocumentLogButtonEnable(dialog);
  if (const Ell* ell = ModuleEll()) {
    SetDlgItemTextA(dialog, kUser, Field(ell->Identification.UserName, 26).c_str());
    SetDlgItemTextA(dialog, kInstallation, Field(ell->Identification.FurtherText, 37).c_str());
  }
  g_remembered = o;
}

// The form's texts become the version's; the refresh runs, and its OK has stored the
// version.
void Make(HWND dialog) {
  DocumentOptions& o = DocumentSettings();
  DocumentState& s = Documents();
  char date[20] = "", sortName[72] = "";
  static char description[4096];
  GetDlgItemTextA(dialog, kDate, date, sizeof date);
  GetDlgItemTextA(dialog, kSortName, sortName, sizeof sortName);
  GetDlgItemTextA(dialog, kDescription, description, sizeof description);
  if (DocumentFormCheck(dialog, description, sortName, date)) return;
  std::memcpy(o.date, date, sizeof o.date);
  std::memcpy(o.sortName, sortName, sizeof o.sortName);
  std::memcpy(s.description, description, sizeof s.description);
  if (ShowDocumentReadyDlg(dialog) != IDOK) return;
  s.shownVersion = -1;
  DocumentListTreeRefill(GetParent(dialog));
  SaveDocumentOptions();
  EndDialog(dialog, IDOK);
}

BOOL FormCommand(HWND dialog, int id, int code) {
  DocumentOptions& o = DocumentSettings();
  switch (id) {
    case 2071: case 2072: {
      int changed = 0;
      if (id == 2071) ComboHistoryWrite(dialog, kSortName, kSortNameHistory, kSortNameFile, 72, &changed);
      else ComboHistoryRemoveText(dialog, kSortName, kSortNameHistory, kSortNameFile, 72, &changed);
      return TRUE;
    }
    case kMessages: o.messages = !o.messages; return TRUE;
    case kErrors: o.errors = !o.errors; return TRUE;
    case kNewLog: o.newErrorMap = !o.newErrorMap; return TRUE;
    case kWriteLog:
      o.writeErrorMap = !o.writeErrorMap;
      EnableErrorListOptions(dialog);
      DocumentLogButtonEnable(dialog);
      return TRUE;
    case kLogName:
      if (code == EN_CHANGE) {
        char name[21] = "";
        GetDlgItemTextA(dialog, kLogName, name, sizeof name);
        if (name[0]) std::memcpy(o.errorMap, name, sizeof o.errorMap);
        DocumentLogButtonEnable(dialog);
      }
      return TRUE;
    case kOpenLog: OpenLogInEditor(dialog, 0, kDocumentLogKind, o.errorMap); return TRUE;
    case kErrorSummary: ToggleErrorSummary(dialog); return TRUE;
    case kErrorSumBox: OpenErrorSumBox(dialog); return TRUE;
    case kDate:
      if (code == EN_CHANGE) {
        char date[20] = "";
        GetDlgItemTextA(dialog, kDate, date, sizeof date);
        EnableWindow(GetDlgItem(dialog, kToday), DocumentToday() != date ? TRUE : FALSE);
      }
      return TRUE;
    case kToday: SetDlgItemTextA(dialog, kDate, DocumentToday().c_str()); return TRUE;
    case kMake: Make(dialog); return TRUE;
    case IDOK:
      SaveErrorListOptions();
      SaveDocumentOptions();
      EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL: {
      // The options and the log name in force when the form opened.
      const DocumentOptions kept = o;
      o = g_remembered;
      std::memcpy(o.date, kept.date, sizeof o.date);
      std::memcpy(o.sortName, kept.sortName, sizeof o.sortName);
      EndDialog(dialog, 0);
      return TRUE;
    }
    case 2082: ModuleHelpTopicShow(dialog, kFormHelpTopic); return TRUE;
    default: return FALSE;
  }
}

void FormRun(HWND owner, int remake) {
  Documents().modify = remake;
  DialogBoxParamA(ModuleResourceInstance(), "DokumentMadeBox", owner, DocumentMadeDlgProc, 0);
  Documents().modify = 0;
}

}  // namespace

INT_PTR CALLBACK DocumentMadeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: FormInit(dialog); return TRUE;
    case WM_COMMAND: return FormCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_HELP: ModuleHelpTopicShow(dialog, kFormHelpTopic); return TRUE;
    default: return FALSE;
  }
}

void ShowDocumentMadeDlg(HWND owner) { FormRun(owner, 0); }

void ShowDocumentRemakeDlg(HWND owner) { FormRun(owner, 1); }
