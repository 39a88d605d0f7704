// The page connection search and the pairing of two ends of the field.
#include "connections/page_connect_pairing.h"

#include <cstdio>
#include <cstring>

#include "connections/page_connector.h"
#include "connections/page_wire.h"
#include "frame/circuit_module.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "plans/plan_pages.h"
#include "stores/field_unit.h"
#include "stores/module_messages.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "window_redraw.h"

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int kSearchCommand = 27101;
constexpr int kPagePairCommand = 27104;
constexpr int kNoSelection = 135;
constexpr int kPairedWithItself = 134;
constexpr int kPairTitle = 171;
constexpr int kPairButton = 173;
constexpr int kPartnerButton = 174;
constexpr int kShowPages = 10613;
constexpr int kShowFields = 10614;
constexpr int kShowButton = 10414;
constexpr int kClearMarks = 26018;

struct PairingState {
  HWND list = nullptr;
  ConnectionEndRef first;
  int command = 0;
};
PairingState& Pairing() {
  static PairingState state;
  return state;
}

void Stop(HWND owner, int message) { ModuleMessageBox(owner, message, "", 16, 0); }

bool SelectionValid() {
  const SelectedConnection& s = CurrentSelectedConnection();
  return s.page >= 1 && s.page <= 512 && s.column >= 0 && s.column <= 79 && s.row >= 0 && s.row <= 49;
}

ConnectionEndRef SelectedEnd() {
  const SelectedConnection& s = CurrentSelectedConnection();
  ConnectionEndRef end;
  end.page = s.page;
  end.column = s.column;
  end.row = s.row;
  end.number = s.number;
  std::snprintf(end.name, sizeof end.name, "%s", s.name);
  return end;
}

void SelectionSet(const ConnectionEndRef& end) {
  SelectedConnection& s = CurrentSelectedConnection();
  s.page = end.page;
  s.column = end.column;
  s.row = end.row;
  s.number = end.number;
  std::snprintf(s.name, sizeof s.name, "%s", end.name);
}

void EndPageMakeCurrent(int page) {
  if (page != CurrentFieldState().pageNumber) GoToPage(page);
}

void ChecksShow(HWND dialog) {
  const ConnectListOptions& options = CurrentConnectListOptions();
  CheckDlgButton(dialog, kShowPages, options.showPageConnections ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kShowFields, options.showFieldConnections ? BST_CHECKED : BST_UNCHECKED);
}

void ListOpen(HWND dialog) {
  Pairing().list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &ConnectListRecord(), kUserList);
  ChecksShow(dialog);
  AnalysePageConnections(dialog, 2);
}

void ListClose() { ListCtrlColumnWidthsSave(&Pairing().list, &ConnectListRecord(), kUserList); }

void TextSet(HWND dialog, int control, int id) {
  char text[128] = "";
  if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text) > 0) {
    if (control == 0)
      SetWindowTextA(dialog, text);
    else
      SetDlgItemTextA(dialog, control, text);
  }
}

// What the two list dialogs share: rows, their choice and the option switches. True when
// the message was theirs.
bool ListMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DRAWITEM:
      ListCtrlRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), Pairing().list, &ConnectListRecord(), 1);
      return true;
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->idFrom != static_cast<UINT_PTR>(kConnectListControl)) return false;
      if (header->code == NM_CLICK || header->code == NM_DBLCLK) {
        ConnectListRowSelect(dialog, reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
        if (header->code == NM_DBLCLK) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return true;
      }
      return false;
    }
    case WM_COMMAND: {
      ConnectListOptions& options = CurrentConnectListOptions();
      const int id = LOWORD(wParam);
      if (id != kShowPages && id != kShowFields) return false;
      int& option = id == kShowPages ? options.showPageConnections : options.showFieldConnections;
      option = !option;
      ChecksShow(dialog);
      AnalysePageConnections(dialog, 2);
      return true;
    }
    default:
      return false;
  }
}

void PartnerChosen(HWND outer) {
  PairingState& pairing = Pairing();
  const ConnectionEndRef partner = SelectedEnd();
  PageConnectEndsPair(outer, pairing.first, partner);
  WindowRedraw();
}

}  // namespace

int PageConnectEndsPair(HWND owner, const ConnectionEndRef& a, const ConnectionEndRef& b) {
  if (a.page == b.page && a.column == b.column && a.row == b.row) {
    Stop(owner, kPairedWithItself);
    return 0;
  }
  const int field = FieldUnit().currentField;
  int report = 1;
  const ConnectionEndRef* ends[2][2] = {{&a, &b}, {&b, &a}};
  for (const auto& pair : ends) {
    const ConnectionEndRef& end = *pair[0];
    const ConnectionEndRef& partner = *pair[1];
    EndPageMakeCurrent(end.page);
    SetPageConnectTarget(end.column, end.row, field, partner.page, partner.column, partner.row);
    char device[64] = "", place[64] = "";
    int placeField = 0;
    // A failure is told once: the second end's update reports only after a sound first.
    report = PageWireRecordUpdate(owner, field, report, 1, device, place, &placeField, end.page, end.column, end.row,
                                  field, partner.page, partner.column, partner.row, end.number, end.name,
                                  partner.number);
  }
  return 1;
}

void ShowSelectedConnection() {
  if (!SelectionValid()) {
    CurrentSelectedConnection() = SelectedConnection{};
    MessageBeep(0);
    return;
  }
  EndPageMakeCurrent(CurrentSelectedConnection().page);
  WindowRedraw();
}

INT_PTR CALLBACK PageConnectSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (ListMessage(dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      ListOpen(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kShowButton:
          ShowSelectedConnection();
          return TRUE;
        case kClearMarks:
          WindowRedraw();
          return TRUE;
        case IDOK:
        case IDCANCEL:
          ListClose();
          EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
          return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

void PageConnectSearchStart() {
  PressedToolBar(kSearchCommand);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "LapKapcsolatKeresBox", CircuitMainWindow(),
                                         PageConnectSearchDlgProc, 0);
  if (result == 1) ShowSelectedConnection();
  EnabledToolBarAll();
}

namespace {

void ListDialogEnd(HWND dialog, INT_PTR result) {
  ListClose();
  EndDialog(dialog, result);
}

// The two pairing dialogs differ in their OK button's text and what OK does.
INT_PTR PairDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, int button,
                          void (*accept)(HWND)) {
  if (ListMessage(dialog, message, wParam, lParam)) return TRUE;
  if (message == WM_INITDIALOG) {
    TextSet(dialog, 0, kPairTitle);
    TextSet(dialog, IDOK, button);
    ShowWindow(GetDlgItem(dialog, kShowPages), SW_HIDE);
    ListOpen(dialog);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  if (LOWORD(wParam) == IDOK) {
    accept(dialog);
    return TRUE;
  }
  if (LOWORD(wParam) == IDCANCEL) {
    ListDialogEnd(dialog, 0);
    return TRUE;
  }
  return FALSE;
}

void PartnerAccept(HWND dialog) {
  if (!SelectionValid()) {
    Stop(dialog, kNoSelection);
    return;
  }
  ListDialogEnd(dialog, 1);
}

}  // namespace

INT_PTR CALLBACK ConnectPartnerDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return PairDialogMessage(dialog, message, wParam, lParam, kPartnerButton, PartnerAccept);
}

namespace {

void PageConnectAssignSelected(HWND dialog) {
  PairingState& pairing = Pairing();
  if (!SelectionValid()) {
    CurrentSelectedConnection() = SelectedConnection{};
    if (pairing.command == kPagePairCommand)
      Stop(dialog, kNoSelection);
    else
      MessageBeep(0);
    return;
  }
  pairing.first = SelectedEnd();
  const ConnectListOptions saved = CurrentConnectListOptions();
  HWND outerList = pairing.list;
  const INT_PTR chosen =
      DialogBoxParamA(ModuleResourceInstance(), "LapKapcsolatMegadBox", dialog, ConnectPartnerDlgProc, 0);
  pairing.list = outerList;
  if (chosen != 1) {
    CurrentConnectListOptions() = saved;
  } else {
    PartnerChosen(dialog);
  }
  SelectionSet(pairing.first);
  ChecksShow(dialog);
  AnalysePageConnections(dialog, 2);
}

}  // namespace

INT_PTR CALLBACK ConnectAssignDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return PairDialogMessage(dialog, message, wParam, lParam, kPairButton, PageConnectAssignSelected);
}

void ConnectAssignStart(int command) {
  if (command != kPagePairCommand) {
    MessageBeep(0);
    return;
  }
  PairingState& pairing = Pairing();
  pairing.command = command;
  PressedToolBar(command);
  CurrentConnectListOptions().showPageConnections = 1;
  DialogBoxParamA(ModuleResourceInstance(), "LapKapcsolatMegadBox", CircuitMainWindow(), ConnectAssignDlgProc, 0);
  EnabledToolBarAll();
}
