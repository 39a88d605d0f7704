// The file dialog hooks of the box connection-point and device function templates. The
// hook is the child dialog of the library's template inside the file dialog; the file
// dialog itself is its parent, asked for the folder and the file.
#include "templates/template_dialogs.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/frame_tools.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "moduleentry/module_boxes.h"
#include "stores/record_text.h"
#include "templates/box_templates.h"
#include "templates/function_templates.h"
#include "templates/template_libraries.h"
#include "templates/template_lists.h"
#include "templates/template_pages.h"
#include "win32_user_commdlg.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kDescription = 10204;
constexpr int kEmptySwitch = 32110;
constexpr int kHelpButton = 2082;
constexpr int32_t kEmptyList = 686, kReplaceQuestion = 983;
constexpr int32_t kStopIcon = 16;
constexpr COLORREF kYellow = RGB(248, 240, 200);
constexpr COLORREF kRed = RGB(255, 0, 0);

// What tells the four hooks apart.
struct HookKind {
  bool functions;
  bool load;
  const char* title;
  int32_t helpTopic;
};

constexpr int kTabs = 1651, kFirstBoxTab = 21041, kFirstFunctionTab = 21161;

// The page shown in a hook's tab control and the tab last chosen.
struct BoxPages {
  HWND page = nullptr;
  int32_t tab = 0;
};
BoxPages& Pages(bool functions) {
  static BoxPages box, function;
  return functions ? function : box;
}

// The page of the current tab made again, so that it shows the list just read.
void PageRecreate(HWND dialog, bool functions) {
  HWND tabs = GetDlgItem(dialog, kTabs);
  if (!tabs) return;
  BoxPages& p = Pages(functions);
  if (p.page && IsWindow(p.page)) DestroyWindow(p.page);
  p.page = functions ? FunctionTemplatePageCreate(tabs, p.tab) : BoxTemplatePageCreate(tabs, p.tab);
}

HBRUSH& Brush() {
  static HBRUSH brush = nullptr;
  return brush;
}

TemplateLibrary& LibraryOf(const HookKind& kind) {
  return kind.functions ? DeviceFunctionsLibrary() : BoxConnectsLibrary();
}
TemplateList& ListOf(const HookKind& kind) { return kind.functions ? FunctionsTemplate() : BoxConnectsTemplate(); }

void Counts(const HookKind& kind, HWND dialog) {
  if (kind.functions)
    FunctionTemplateCounts(dialog);
  else
    BoxTemplateCounts(dialog);
}

int32_t Load(const HookKind& kind, HWND dialog, int32_t withMessages) {
  return kind.functions ? FunctionTemplateLoad(dialog, withMessages) : BoxTemplateLoad(dialog, withMessages);
}

void TitleSet(const HookKind& kind, HWND dialog) {
  const TemplateLibrary& library = LibraryOf(kind);
  const std::string title = std::string(kind.title) + " -" + library.path + library.file;
  SetWindowTextA(GetParent(dialog), title.c_str());
}

// The folder and the file the file dialog shows: true when the file changed.
bool ChoiceTake(const HookKind& kind, HWND dialog, bool reduceName) {
  TemplateLibrary& library = LibraryOf(kind);
  char folder[260] = {};
  char shown[260] = {};
  SendMessageA(GetParent(dialog), CDM_GETFOLDERPATH, sizeof folder, reinterpret_cast<LPARAM>(folder));
  SendMessageA(GetParent(dialog), CDM_GETSPEC, sizeof shown, reinterpret_cast<LPARAM>(shown));
  std::string path = folder;
  if (!path.empty() && path.back() != '\\') path += '\\';
  std::string name = shown;
  if (const size_t slash = name.find_last_of('\\'); slash != std::string::npos) name = name.substr(slash + 1);
  if (reduceName) {
    if (const size_t dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
    if (!name.empty()) name += ".Csv";
  }
  const bool changed = name != library.file || path != library.path;
  if (!path.empty() && path.size() < sizeof library.path) RecordTextSet(library.path, path.c_str());
  if (name.size() < sizeof library.file) RecordTextSet(library.file, name.c_str());
  return changed;
}

void ShowAll(const HookKind& kind, HWND dialog) {
  SetDlgItemTextA(dialog, kDescription, ListOf(kind).description);
  Counts(kind, dialog);
  PageRecreate(dialog, kind.functions);
}

bool FileExists(const TemplateLibrary& library) {
  char name[520];
  TemplateLibraryFullName(library, name, sizeof name);
  return name[0] && GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES;
}

// OK of the save dialog: an empty list or a refused replacement keep it open.
bool SaveRefused(const HookKind& kind, HWND dialog) {
  if (ListOf(kind).entries.empty()) {
    ModuleMessageBox(dialog, kEmptyList, nullptr, kStopIcon, 0);
    return true;
  }
  char name[520];
  TemplateLibraryFullName(LibraryOf(kind), name, sizeof name);
  if (FileExists(LibraryOf(kind)) && ModuleMessageBox(dialog, kReplaceQuestion, name, kStopIcon, 4) != IDYES)
    return true;
  return (kind.functions ? FunctionTemplateSave(dialog) : BoxTemplateSave(dialog)) != 0;
}

UINT_PTR Notify(const HookKind& kind, HWND dialog, const NMHDR* header) {
  if (static_cast<int>(header->idFrom) == kTabs) {
    BoxPages& p = Pages(kind.functions);
    return TabNotifyHandle(&p.page, ModuleResourceInstance(), kTabs, header, &p.tab,
                           kind.functions ? FunctionTemplatePageCreate : BoxTemplatePageCreate, 0)
               ? 1
               : 0;
  }
  switch (header->code) {
    case CDN_FOLDERCHANGE:
      ChoiceTake(kind, dialog, false);
      TitleSet(kind, dialog);
      if (kind.load) {
        Load(kind, dialog, 0);
        ShowAll(kind, dialog);
      }
      return 0;
    case CDN_SELCHANGE:
      if (ChoiceTake(kind, dialog, false)) {
        TitleSet(kind, dialog);
        if (kind.load) {
          Load(kind, dialog, 0);
          ShowAll(kind, dialog);
        }
      }
      return 0;
    case CDN_FILEOK: {
      ChoiceTake(kind, dialog, true);
      TitleSet(kind, dialog);
      bool refused = false;
      if (kind.load) {
        refused = Load(kind, dialog, 1) == 1;
        ShowAll(kind, dialog);
      } else {
        refused = SaveRefused(kind, dialog);
      }
      SetWindowLongPtrA(dialog, DWLP_MSGRESULT, refused ? 1 : 0);
      return refused ? 1 : 0;
    }
    default:
      return 0;
  }
}

UINT_PTR HookProc(const HookKind& kind, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      if (!Brush()) Brush() = CreateSolidBrush(kYellow);
      SendMessageA(GetParent(dialog), CDM_SETCONTROLTEXT, IDOK,
                   reinterpret_cast<LPARAM>(kind.load ? "Betöltés"_cp.c_str() : "Tárolás"_cp.c_str()));
      if (!kind.load) SendDlgItemMessageA(dialog, kDescription, EM_LIMITTEXT, kTemplateDescriptionSize - 1, 0);
      Pages(kind.functions).page = nullptr;
      TabItemsInsert(dialog, ModuleResourceInstance(), kTabs, kind.functions ? 3 : 2,
                     kind.functions ? kFirstFunctionTab : kFirstBoxTab);
      TabCtrl_SetCurSel(GetDlgItem(dialog, kTabs), Pages(kind.functions).tab);
      if (kind.functions)
        CheckDlgButton(dialog, kEmptySwitch,
                       (kind.load ? EmptyFunctionRead() : EmptyFunctionWrite()) ? BST_CHECKED : BST_UNCHECKED);
      ShowAll(kind, dialog);
      return TRUE;
    case WM_NOTIFY:
      return Notify(kind, dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_COMMAND:
      if (LOWORD(wParam) == kHelpButton) {
        LogicalHelpShow(GetDesktopWindow(), kind.helpTopic);
        return TRUE;
      }
      if (LOWORD(wParam) == kEmptySwitch && kind.functions) {
        int32_t& on = kind.load ? EmptyFunctionRead() : EmptyFunctionWrite();
        on = on ? 0 : 1;
        CheckDlgButton(dialog, kEmptySwitch, on ? BST_CHECKED : BST_UNCHECKED);
        if (kind.load)
          Load(kind, dialog, 0);
        else
          FunctionTemplateFromDevice();
        ShowAll(kind, dialog);
        return TRUE;
      }
      return FALSE;
    case WM_HELP:
      LogicalHelpShow(GetDesktopWindow(), kind.helpTopic);
      return TRUE;
    case WM_DESTROY:
      if (Pages(kind.functions).page && IsWindow(Pages(kind.functions).page)) DestroyWindow(Pages(kind.functions).page);
      Pages(kind.functions).page = nullptr;
      return FALSE;
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
      if (id != kDescription && (id < 32101 || id > 32109)) return FALSE;
      const TemplateList& list = ListOf(kind);
      bool red = false;
      if (id == kDescription) red = list.errorShown;
      if (!kind.functions) {
        if (id == 32106 || id == 32107) red = red || list.entries.empty();
        if (id == 32108 || id == 32109) red = red || TemplateCompareWarning() != 0;
      } else {
        if (id == 32106) red = red || list.entries.empty();
        if (id == 32107) red = red || TemplateCompareWarning() != 0;
        if (!kind.load && id == 32104) red = list.entries.empty();
      }
      SetTextColor(dc, red ? kRed : RGB(0, 0, 0));
      SetBkColor(dc, kYellow);
      return reinterpret_cast<UINT_PTR>(Brush());
    }
    default:
      return FALSE;
  }
}

const HookKind kBoxLoad{false, true, "Doboz készülék kapocspontok betöltése:"_cp, 277};
const HookKind kBoxSave{false, false, "Doboz készülék kapocspontok mentése:"_cp, 276};
const HookKind kFunctionLoad{true, true, "Készülék funkcióleírások betöltése:"_cp, 271};
const HookKind kFunctionSave{true, false, "Készülék funkcióleírások mentése:"_cp, 270};

}  // namespace

UINT_PTR CALLBACK LoadBoxConnectTemplateCsv(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return HookProc(kBoxLoad, dialog, message, wParam, lParam);
}

UINT_PTR CALLBACK SaveBoxConnectTemplateCsv(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return HookProc(kBoxSave, dialog, message, wParam, lParam);
}

UINT_PTR CALLBACK LoadDeviceFunctionsCsv(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return HookProc(kFunctionLoad, dialog, message, wParam, lParam);
}

UINT_PTR CALLBACK SaveDeviceFunctionsCsv(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return HookProc(kFunctionSave, dialog, message, wParam, lParam);
}

int32_t& TemplatePartRowTerminals() {
  static int32_t rows = 8;
  return rows;
}
