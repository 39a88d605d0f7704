// The graphic settings and text view dialogs.
#include "dialogs/list_view_dialogs.h"

#include <string>

#include "datasources/manufacturer_choice.h"
#include "frame/module_shell.h"
#include "pages/rowlister_list_pages.h"
#include "base/list_settings.h"
#include "dialogs/list_source_choice.h"
#include "pages/list_unit.h"
#include "moduleentry/dialog_tips.h"
#include "plans/error_log.h"
#include "base/rowlister_module_state.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kSourceCombo = 1111, kKindCombo = 16001, kElementList = 16002, kCostList = 1220;
constexpr int kDrawnKinds = 6, kTextKinds = 5;
constexpr int32_t kGraphicHelp = 108, kTextHelp = 110;

struct ViewDialog {
  int kinds;
  int firstName;  // the kind texts among the module's group names (strings 301-310)
  int32_t help;
};
constexpr ViewDialog kGraphic{kDrawnKinds, 0, kGraphicHelp};
constexpr ViewDialog kText{kTextKinds, 5, kTextHelp};

// The cost and element list of each text list kind; the cabinets have no element list.
struct TextListFiles {
  const char* cost;
  const char* element;
};
constexpr TextListFiles kTextListFiles[kTextKinds] = {{"KeszulekKoltseg", "KeszulekElem"},
                                                      {"KabelKoltseg", "KabelElem"},
                                                      {"SorkapocsKoltseg", "SorkapocsElem"},
                                                      {"EgyebKoltseg", "EgyebElem"},
                                                      {"SzekrenyKoltseg", nullptr}};

ToolTipList g_tips;

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void Init(HWND dialog, const ViewDialog& view, int storedKind) {
  // The qualified entry's text is the module's own again before it is offered.
  RowlisterModuleState& m = RowlisterModule();
  ModuleStringCopy(501, m.qualifiedName, sizeof m.qualifiedName, "Qualified/Manufacturer...");
  ListSourceComboFill(dialog, false);
  HWND combo = GetDlgItem(dialog, kKindCombo);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (int k = 0; k < view.kinds; ++k)
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m.groupNames[view.firstName + k]));
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(storedKind - 1), 0);
  SetModulRc(ModuleResourceInstance());
  g_tips = ToolTipList{};
  SetToolTipWindow(&g_tips, dialog, 4103, 1673, 1);
  SetToolTipWindow(&g_tips, dialog, 4105, 1674, 1);
  ListSourceShow(dialog);
}

void SourceChange(HWND dialog) {
  ListSourceChange(dialog, nullptr);
  ListSourceSymbolTableSelect();
  ListSourceShow(dialog);
}

int Selection(HWND dialog) {
  return static_cast<int>(SendDlgItemMessageA(dialog, kKindCombo, CB_GETCURSEL, 0, 0));
}

// The window shows page 1 of the drawn list chosen, the page it showed stored first.
void DrawnKindChange(HWND dialog) {
  const int index = Selection(dialog);
  if (index < 0 || index >= kDrawnKinds) {
    MessageBeep(MB_OK);
    return;
  }
  FieldStateRecord& page = CurrentFieldState();
  rowlister::PageNumberRegister(page.pageNumber);
  ProjectServices().stampFileSave(page.pageKind, page.pageNumber, 1);
  ListSettingsRecord& s = ListSettings();
  s.shownPage = 1;
  s.shownDrawnList = static_cast<uint8_t>(index + 1);
  s.changed = kListSettingsChanged;
  page.subNumber = static_cast<int16_t>(index + 1);
  page.pageNumber = 1;
  page.pageKind = static_cast<uint8_t>(kListPageKind);
  ListPagesShow();
}

void TextKindChange(HWND dialog) {
  const int index = Selection(dialog);
  if (index < 0 || index >= kTextKinds) {
    MessageBeep(MB_OK);
    return;
  }
  ListSettingsRecord& s = ListSettings();
  s.shownTextList = static_cast<uint8_t>(index + 1);
  s.changed = kListSettingsChanged;
  Enable(dialog, kElementList, index != kTextKinds - 1);
}

void TextListOpen(HWND dialog, bool element) {
  const int kind = ListSettings().shownTextList;
  if (kind < 1 || kind > kTextKinds) return;
  const char* name = element ? kTextListFiles[kind - 1].element : kTextListFiles[kind - 1].cost;
  if (!name) return;
  const std::string path = ListFolder(ListUnit().dataFolder) + "\\" + name + ".txt";
  OpenLogInEditor(dialog, 0, kLogKindFullPathBare, path.c_str());
}

// What both dialogs answer alike; false for the rest.
bool CommonCommand(HWND dialog, int id, int notification, const ViewDialog& view) {
  switch (id) {
    case kSourceCombo:
      if (notification == CBN_SELCHANGE) SourceChange(dialog);
      return true;
    case 4103: datasources::ManufacturerPropertyShow(dialog); return true;
    case 4105:
      if (datasources::ManufacturerTypeDialog(dialog)) {
        ListStateSave();
        ListUnitClose();
        ListUnitOpen();
        ListSourceShow(dialog);
      }
      return true;
    case 2082: RowlisterHelpContext(view.help); return true;
    case IDOK: EndDialog(dialog, 1); return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    default: return false;
  }
}

bool LogoDraw(WPARAM wParam, LPARAM lParam) {
  if (wParam != 4104) return false;
  datasources::ManufacturerLogoButtonDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), datasources::Manufacturer().row, 4104);
  return true;
}

}  // namespace

INT_PTR CALLBACK GraphicSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g_tips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG: Init(dialog, kGraphic, ListSettings().shownDrawnList); return TRUE;
    case WM_HELP: RowlisterHelpContext(kGraphicHelp); return TRUE;
    case WM_DRAWITEM: return LogoDraw(wParam, lParam) ? TRUE : FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), notification = HIWORD(wParam);
      if (id == kKindCombo) {
        if (notification == CBN_SELCHANGE) DrawnKindChange(dialog);
        return FALSE;
      }
      return CommonCommand(dialog, id, notification, kGraphic) && id == IDOK ? TRUE : FALSE;
    }
    default: return FALSE;
  }
}

INT_PTR CALLBACK TextViewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g_tips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog, kText, ListSettings().shownTextList);
      Enable(dialog, kElementList, ListSettings().shownTextList != kTextKinds);
      return TRUE;
    case WM_HELP: RowlisterHelpContext(kTextHelp); return TRUE;
    case WM_DRAWITEM: return LogoDraw(wParam, lParam) ? TRUE : FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), notification = HIWORD(wParam);
      switch (id) {
        case kKindCombo:
          if (notification == CBN_SELCHANGE) TextKindChange(dialog);
          return FALSE;
        case kCostList: TextListOpen(dialog, false); return FALSE;
        case kElementList: TextListOpen(dialog, true); return FALSE;
        default: return CommonCommand(dialog, id, notification, kText) && id == IDOK ? TRUE : FALSE;
      }
    }
    default: return FALSE;
  }
}

INT_PTR OpenGraphicSettingsDialog(HWND owner) {
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "RowlisterGrafSet", owner, GraphicSettingsDlgProc, 0);
  UpdatePageToolbarButtons();
  return result;
}

INT_PTR OpenTextViewDialog(HWND owner) {
  return DialogBoxParamA(ModuleResourceInstance(), "RowlisterTextWiew", owner, TextViewDlgProc, 0);
}
