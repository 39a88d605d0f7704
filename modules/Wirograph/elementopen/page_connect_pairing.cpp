// The page connection search and the pairing of two ends of the field.
#include "elementopen/page_connect_pairing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "elementopen/elementopen_commands.h"
#include "elementopen/element_open.h"
#include "elementopen/field_connect_pairing.h"
#include "raster/connections/link_jump.h"
#include "elementopen/page_connect_action.h"
#include "raster/connections/page_connector.h"
#include "raster/connections/page_wire.h"
#include "command_sequencer.h"
#include "cp1250.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "highlight.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "message_box.h"
#include "output_targets.h"
#include "raster/wires/jump_target.h"
#include "record_render.h"
#include "terminals/search_position.h"
#include "volmarkmain.h"
#include "plans/page_list_dialog.h"
#include "stores/page_lists.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_point_labels.h"
#include "work_area.h"
#include "frame/module_shell.h"
#include "raster/wires/marks.h"
#include "plans/plan_pages.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "moduleentry/module_boxes.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "window_redraw.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int kSearchCommand = IDM_WIROGRAPH_PAGE_CONNECT_SEARCH;
constexpr int kPagePairCommand = IDM_WIROGRAPH_PAGE_CONNECT_SETTINGS;
constexpr int kFieldPairCommand = 27105;
constexpr int kSearchHelp = 132, kPagePairHelp = 144, kFieldPairHelp = 145;
constexpr int kNoSelection = 135;
constexpr int kPairedWithItself = 134;
constexpr int kPairTitle = 171;
constexpr int kFieldPairTitle = 172, kFieldPartnerTitle = 160;
constexpr int kPairButton = 173;
constexpr int kPartnerButton = 174;
constexpr int kShowPages = 10613;
constexpr int kShowFields = 10614;
// The selection from a connector has one list option box, for the field connections.
constexpr int kSelectShowFields = 10613;
constexpr int kSelectShowFieldsLabel = 170;
constexpr int kShowButton = 10414;
constexpr int kClearMarks = 26018;
constexpr int kRestoreDefaults = 1006;
// Where the system record keeps the connection lists' options.
constexpr int32_t kPathsConnectListMode = 570, kPathsShowPageConnections = 574, kPathsShowFieldConnections = 578;
// The kind of the mark a shown connection gets.
constexpr int32_t kConnectionMark = 10;

// Shared by the list pairing and the pairing from a connector. The dialogs get no parameters, so
// the command and the first end must be stored here before a dialog or a pick that needs them
// starts.
struct PairingState {
  // The connection list of the dialog on top. A nested list dialog overwrites it, so the outer one
  // has to put its own handle back.
  HWND list = nullptr;
  ConnectionEndRef first;
  // The two labels of the first end's connector as they stand after the selection.
  char firstLabels[2][raster::kPointLabelChars + 1] = {};
  // Decides titles, hidden boxes and the meaning of OK in the list dialogs. Nothing here resets it
  // when a dialog closes.
  int command = 0;
};
PairingState& Pairing() {
  static PairingState state;
  return state;
}

void Stop(HWND owner, int message) { ModuleMessageBox(owner, message, "", 16, 0); }

// Tells a usable selection from an empty or stale one: pages run from 1 to 512, columns from 0 to
// 79 and rows from 0 to 49. Page 0 or column 80, for example, is refused.
bool SelectionValid() {
  const raster::SelectedConnection& s = raster::CurrentSelectedConnection();
  return s.page >= 1 && s.page <= 512 && s.column >= 0 && s.column <= 79 && s.row >= 0 && s.row <= 49;
}

// Returns a copy, so an end taken here keeps its value when a click in another list changes the
// shared selection. A name too long for the end is cut and stays terminated.
ConnectionEndRef SelectedEnd() {
  const raster::SelectedConnection& s = raster::CurrentSelectedConnection();
  ConnectionEndRef end;
  end.page = s.page;
  end.column = s.column;
  end.row = s.row;
  end.number = s.number;
  std::snprintf(end.name, sizeof end.name, "%s", s.name);
  return end;
}

// The reverse of SelectedEnd; it puts the first end back as the selection after the partner's list
// has overwritten it. The selection's listPage is left as it is.
void SelectionSet(const ConnectionEndRef& end) {
  raster::SelectedConnection& s = raster::CurrentSelectedConnection();
  s.page = end.page;
  s.column = end.column;
  s.row = end.row;
  s.number = end.number;
  std::snprintf(s.name, sizeof s.name, "%s", end.name);
}

void EndPageMakeCurrent(int page) {
  // The test spares a needless page switch, which would store the shown page and reopen the field
  // unit.
  if (page != CurrentFieldState().pageNumber) GoToPage(page);
}

void ChecksShow(HWND dialog) {
  const raster::ConnectListOptions& options = raster::CurrentConnectListOptions();
  CheckDlgButton(dialog, kShowPages, options.showPageConnections ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kShowFields, options.showFieldConnections ? BST_CHECKED : BST_UNCHECKED);
}

// The list handle is stored before the connections are analysed, because ListMessage draws the
// rows through Pairing().list.
void ListOpen(HWND dialog) {
  Pairing().list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &raster::ConnectListRecord(), kUserList);
  ChecksShow(dialog);
  raster::AnalysePageConnections(dialog, 2);
}

// Has to run while the list control still exists, so the dialogs call it before EndDialog.
void ListClose() { ListCtrlColumnWidthsSave(&Pairing().list, &raster::ConnectListRecord(), kUserList); }

// Control 0 means the dialog's own title. When the string can't be loaded the existing text stays
// and false is returned, so that the caller can set a text of its own.
bool TextSet(HWND dialog, int control, int id) {
  char text[128] = "";
  if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text) <= 0) return false;
  if (control == 0)
    SetWindowTextA(dialog, text);
  else
    SetDlgItemTextA(dialog, control, text);
  return true;
}

// What the two list dialogs share: rows, their choice and the option switches. True when
// the message was theirs.
bool ListMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DRAWITEM:
      ListCtrlRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), Pairing().list, &raster::ConnectListRecord(), 1);
      return true;
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      // Notifications of other controls are passed back as not handled, so the dialog procedure
      // can look at them.
      if (header->idFrom != static_cast<UINT_PTR>(raster::kConnectListControl)) return false;
      if (header->code == NM_CLICK || header->code == NM_DBLCLK) {
        // The row may be -1, which the list control reports for a click beside the items; it is
        // passed on as it is.
        raster::ConnectListRowSelect(dialog, reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
        // Posted and not sent, so the notification is finished before OK closes the dialog and its
        // list. The row was selected just above, so OK finds it as the current selection.
        if (header->code == NM_DBLCLK) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return true;
      }
      return false;
    }
    case WM_COMMAND: {
      raster::ConnectListOptions& options = raster::CurrentConnectListOptions();
      const int id = LOWORD(wParam);
      if (id != kShowPages && id != kShowFields) return false;
      // A reference to the chosen option, so one toggle serves both boxes. The check marks are
      // then set from the options, and the list is built again because the option changes which
      // connections belong in it.
      int& option = id == kShowPages ? options.showPageConnections : options.showFieldConnections;
      option = !option;
      ChecksShow(dialog);
      raster::AnalysePageConnections(dialog, 2);
      return true;
    }
    default:
      return false;
  }
}

// Reads the partner from the shared selection, so it must run before the first end is put back
// there.
void PartnerChosen(HWND outer) {
  PairingState& pairing = Pairing();
  const ConnectionEndRef partner = SelectedEnd();
  PageConnectEndsPair(outer, pairing.first, partner);
  WindowRedraw();
}

}  // namespace

// Writes both ends in the current field. For a on page 3 and b on page 7, the first pass opens
// page 3 and points its cell to page 7, the second opens page 7 and points back to page 3. The
// page of b is therefore current at the end, and callers choose the argument order by the page
// they want to end on. Returns 0 when nothing was written, otherwise 1, whatever the record
// updates report.
int PageConnectEndsPair(HWND owner, const ConnectionEndRef& a, const ConnectionEndRef& b) {
  // Page, column and row together identify an end; number and name do not count here.
  if (a.page == b.page && a.column == b.column && a.row == b.row) {
    Stop(owner, kPairedWithItself);
    return 0;
  }
  const int field = FieldUnit().currentField;
  // Asked before the first cell is touched, so a refusal leaves both ends unchanged.
  if (!raster::PageWireWriteCheck(owner, field)) return 0;
  int report = 1;
  const ConnectionEndRef* ends[2][2] = {{&a, &b}, {&b, &a}};
  for (const auto& pair : ends) {
    const ConnectionEndRef& end = *pair[0];
    const ConnectionEndRef& partner = *pair[1];
    EndPageMakeCurrent(end.page);
    // The connector's target text goes off the page and comes back with the new target.
    set_draw_maszk(0);
    logical::LogicalCellRedraw(3, end.column, end.row);
    raster::SetPageConnectTarget(end.column, end.row, field, partner.page, partner.column, partner.row);
    set_draw_maszk(1);
    logical::LogicalCellRedraw(3, end.column, end.row);
    char device[64] = "", place[64] = "";
    int placeField = 0;
    // A failure is told once: the second end's update reports only after a sound first.
    report = raster::PageWireRecordUpdate(owner, field, report, 1, device, place, &placeField, end.page, end.column, end.row,
                                  field, partner.page, partner.column, partner.row, end.number, end.name,
                                  partner.number);
  }
  return 1;
}

void ShowSelectedConnection() {
  if (!SelectionValid()) {
    // An invalid selection is emptied, so that no remainder of it can be used later.
    raster::CurrentSelectedConnection() = raster::SelectedConnection{};
    MessageBeep(0);
    return;
  }
  const raster::SelectedConnection& selected = raster::CurrentSelectedConnection();
  // The mark calls take a column and a row but no page, so the connection's page has to be the
  // shown one first.
  EndPageMakeCurrent(selected.page);
  raster::DrawMarkLine(selected.column, selected.row, selected.column, selected.row, -2.5, -2.5, 2.5, 2.5, 1, 0, 1);
  raster::AddMarkAtRaster(kConnectionMark, selected.column, selected.row);
  WindowRedraw();
}

namespace {
// Kept in a static, so the dialog's position and tool tips outlast a single message; the two names
// are the keys of its saved coordinates.
struct SearchDialogState {
  SearchDialogPosition place{"PageConnectSearch.Point.X", "PageConnectSearch.Point.Y"};
  ToolTipList tips{};
};
SearchDialogState& SearchDialog() {
  static SearchDialogState state;
  return state;
}
}  // namespace

// The list's own messages go to ListMessage first, and this procedure sees only what that left
// over. The search stays open while connections are shown with the show button; OK closes it and
// leaves the showing to PageConnectSearchStart.
INT_PTR CALLBACK PageConnectSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (ListMessage(dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      SearchPositionRestore(SearchDialog().place, dialog);
      SetDlgSysMenu(dialog);
      ListOpen(dialog);
      SetToolTipWindow(&SearchDialog().tips, dialog, kShowButton, 4825, 0);
      SetToolTipWindow(&SearchDialog().tips, dialog, kClearMarks, 4801, 0);
      return TRUE;
    case WM_MOVE:
      // Follows the window as it moves, so the last position is known when WM_DESTROY saves it.
      // FALSE leaves the default handling in place.
      SearchPositionFollow(SearchDialog().place, dialog);
      return FALSE;
    case WM_SETCURSOR:
      CallToolTipWindow(&SearchDialog().tips, dialog, wParam, lParam);
      return FALSE;
    case WM_TIMER:
      // Timers other than the tool tip's are left to the default handling.
      if (wParam != TOOLTIP_TIMER) return FALSE;
      CallTimerToolTipWindow(&SearchDialog().tips, dialog);
      return TRUE;
    case WM_SYSCOMMAND:
      if (wParam != static_cast<WPARAM>(kRestoreDefaults)) return FALSE;
      SearchPositionDefault(SearchDialog().place, dialog);
      ListCtrlColumnWidthsSet(Pairing().list, raster::ConnectListDefaultWidths(), raster::ConnectListRecord().columnCount);
      return TRUE;
    case WM_DESTROY:
      DestroyToolTipWindow(&SearchDialog().tips, dialog);
      SearchPositionSave(SearchDialog().place);
      return FALSE;
    case WM_HELP:
      LogicalHelpShow(dialog, kSearchHelp);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kShowButton:
          ShowSelectedConnection();
          return TRUE;
        case kClearMarks:
          raster::ClearMarksAndRedraw(1);
          return TRUE;
        case IDOK:
        case IDCANCEL:
          // The column widths are saved on cancel as well; just the result tells the two apart.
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
  raster::ClearMarksAndRedraw(0);
  // Loaded before the dialog opens, because ListOpen sets the check boxes and fills the list from
  // these options. They go back to the system record after OK only, so a cancelled search leaves
  // the stored options alone.
  ConnectOptionsFromSystem(true, true, false);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "LapKapcsolatKeresBox", ModuleMainWindow(),
                                         PageConnectSearchDlgProc, 0);
  if (result == 1) {
    ConnectOptionsToSystem(true, true, false);
    ShowSelectedConnection();
  }
  EnabledToolBarAll();
}

void ConnectOptionsFromSystem(bool pages, bool fields, bool mode) {
  raster::ConnectListOptions& options = raster::CurrentConnectListOptions();
  if (pages) options.showPageConnections = SystemPathsWord(kPathsShowPageConnections) ? 1 : 0;
  if (fields) options.showFieldConnections = SystemPathsWord(kPathsShowFieldConnections) ? 1 : 0;
  // Forces a stored value into the three modes: 5 becomes 2 and -1 becomes 0. SelectionListsShow
  // adds the mode to a control id, so a value outside that range would name a wrong radio button.
  if (mode) ConnectListMode() = std::clamp(SystemPathsWord(kPathsConnectListMode), 0, 2);
}

void ConnectOptionsToSystem(bool pages, bool fields, bool mode) {
  const raster::ConnectListOptions& options = raster::CurrentConnectListOptions();
  // Writes a word only when it differs, which avoids changing the system record for nothing.
  const auto store = [](int32_t offset, int32_t value) {
    if (SystemPathsWord(offset) != value) SystemPathsWordSet(offset, value);
  };
  if (pages) store(kPathsShowPageConnections, options.showPageConnections);
  if (fields) store(kPathsShowFieldConnections, options.showFieldConnections);
  if (mode) store(kPathsConnectListMode, ConnectListMode());
}

namespace {

// The help topic of the pairing dialogs: of the command while its list is open, of the
// partner's choice while that is.
int& PairingHelpTopic() {
  static int topic = kPagePairHelp;
  return topic;
}

void ListDialogEnd(HWND dialog, INT_PTR result) {
  ListClose();
  EndDialog(dialog, result);
}

// The two pairing dialogs differ in their OK button's text and what OK does.
// The field pairing's titles: the text, then the current field's designation and its
// header's two descriptions.
void FieldPairTitleSet(HWND dialog, int id, const char* fallback) {
  char title[64] = "";
  // Without the string the caller's fallback serves as the title, cut to 63 characters if need be.
  if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), title, sizeof title) <= 0)
    std::snprintf(title, sizeof title, "%s", fallback);
  // The header has to be read before CurrentFieldHeader is used, otherwise the descriptions could
  // belong to another field.
  FieldHeaderRead(FieldUnit().unit);
  const FieldHeaderRecord& header = CurrentFieldHeader();
  char text[256];
  // The precisions take at most 37 and 41 characters of the two descriptions, and snprintf cuts
  // whatever would still exceed the buffer.
  std::snprintf(text, sizeof text, "%s%s - %.37s; %.41s", title, FieldDesignation(FieldUnit().currentField),
                header.title, header.title2);
  SetWindowTextA(dialog, text);
}

}  // namespace

void PartnerFieldTitleSet(HWND dialog, int id, const char* fallback) { FieldPairTitleSet(dialog, id, fallback); }

namespace {

// The common procedure of the first and the partner list. The caller supplies the string for the
// OK button and what OK does; the button string also tells which of the two lists this is.
// ListMessage goes first, so the option boxes and the rows never reach the code below it.
INT_PTR PairDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, int button,
                          void (*accept)(HWND)) {
  if (ListMessage(dialog, message, wParam, lParam)) return TRUE;
  if (message == WM_INITDIALOG) {
    if (Pairing().command != kFieldPairCommand)
      TextSet(dialog, 0, kPairTitle);
    else if (button == kPartnerButton)
      FieldPairTitleSet(dialog, kFieldPartnerTitle, "Csatlakozó mezőkapcsolat kijelölése: Mező: "_cp);
    else
      FieldPairTitleSet(dialog, kFieldPairTitle, "Mezőkapcsolat összerendelése: Mező:"_cp);
    TextSet(dialog, IDOK, button);
    // Page pairing lists page connections always; field pairing field connections.
    ShowWindow(GetDlgItem(dialog, Pairing().command == kFieldPairCommand ? kShowFields : kShowPages), SW_HIDE);
    SetDlgSysMenu(dialog);
    // Both lists edit the designation options the pairing took when it started (the
    // field pairing takes them again when it enters the partner field).
    DesignationOptionBoxesShow(dialog);
    // Last of the steps, since it fills the list from options that ConnectAssignStart has already
    // set.
    ListOpen(dialog);
    return TRUE;
  }
  if (message == WM_SYSCOMMAND) {
    if (wParam != static_cast<WPARAM>(kRestoreDefaults)) return FALSE;
    ListCtrlColumnWidthsSet(Pairing().list, raster::ConnectListDefaultWidths(), raster::ConnectListRecord().columnCount);
    return TRUE;
  }
  if (message == WM_HELP) {
    LogicalHelpShow(dialog, PairingHelpTopic());
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  // Other controls make DesignationOptionCommand return false, so OK and cancel fall through to
  // the tests below.
  if (HIWORD(wParam) == BN_CLICKED && DesignationOptionCommand(dialog, LOWORD(wParam))) return TRUE;
  if (LOWORD(wParam) == IDOK) {
    // The accept function decides whether the dialog closes; with an unusable selection it can
    // report and leave the list open.
    accept(dialog);
    return TRUE;
  }
  if (LOWORD(wParam) == IDCANCEL) {
    ListDialogEnd(dialog, 0);
    return TRUE;
  }
  return FALSE;
}

// Closes with 1 only when a usable connection is selected. Callers can therefore read the
// selection after a result of 1 without checking it again.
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

// Takes the selected row as the first end, opens a second list over this one for the partner, and
// writes the pair. The two lists share selection, options and list handle, so all three are saved
// or put back around the inner dialog. The outer list stays open, ready for the next pair.
void PageConnectAssignSelected(HWND dialog) {
  PairingState& pairing = Pairing();
  if (!SelectionValid()) {
    raster::CurrentSelectedConnection() = raster::SelectedConnection{};
    if (pairing.command == kPagePairCommand)
      Stop(dialog, kNoSelection);
    else
      MessageBeep(0);
    return;
  }
  // Must be taken before the inner list opens, since a click there overwrites the shared
  // selection.
  pairing.first = SelectedEnd();
  // The inner list toggles the same options. A cancelled choice gets these values back, while
  // after a chosen partner the inner list's options stay in force.
  const raster::ConnectListOptions saved = raster::CurrentConnectListOptions();
  HWND outerList = pairing.list;
  PairingHelpTopic() = kPagePairHelp;
  const INT_PTR chosen =
      DialogBoxParamA(ModuleResourceInstance(), "LapKapcsolatMegadBox", dialog, ConnectPartnerDlgProc, 0);
  // The inner dialog has replaced this handle with its own list, which is gone by now; drawing the
  // outer rows needs the old one.
  pairing.list = outerList;
  if (chosen != 1) {
    raster::CurrentConnectListOptions() = saved;
  } else {
    // The designations the partner list chose are the ones both ends are written with;
    // the project keeps its own.
    PageConnectOptionsLend();
    PartnerChosen(dialog);
    PageConnectOptionsReturn();
  }
  // Brings the first end back as the selection, and the list is then analysed again so that it
  // shows the new targets.
  SelectionSet(pairing.first);
  ChecksShow(dialog);
  raster::AnalysePageConnections(dialog, 2);
}

}  // namespace

// OK in the first list. Page pairing is done here and keeps the list open. For field pairing, 0
// from FieldConnectChooseField means the list is still to be used, so it is refreshed; otherwise
// it is left alone.
void PairingOkDispatch(HWND dialog) {
  if (Pairing().command == kPagePairCommand) {
    PageConnectAssignSelected(dialog);
  } else if (Pairing().command == kFieldPairCommand) {
    // The partner field takes the options from the project settings: the choice made in
    // this list goes there first.
    FieldConnectOptionsGiveBack();
    if (FieldConnectChooseField(dialog) == 0) {
      ChecksShow(dialog);
      raster::AnalysePageConnections(dialog, 2);
    }
  } else {
    MessageBeep(0);
  }
}

INT_PTR CALLBACK ConnectAssignDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return PairDialogMessage(dialog, message, wParam, lParam, kPairButton, PairingOkDispatch);
}

// Runs the first list for page or field pairing. The command, the help topic and all options are
// set before the dialog opens, because its WM_INITDIALOG reads them. Any other command beeps and
// changes nothing.
void ConnectAssignStart(int command) {
  if (command != kPagePairCommand && command != kFieldPairCommand) {
    MessageBeep(0);
    return;
  }
  PairingState& pairing = Pairing();
  pairing.command = command;
  PairingHelpTopic() = command == kPagePairCommand ? kPagePairHelp : kFieldPairHelp;
  PressedToolBar(command);
  FieldConnectOptionsTake();
  raster::ConnectListOptions& options = raster::CurrentConnectListOptions();
  // The other kind's option as the system record keeps it; this dialog does not write
  // it back.
  if (command == kPagePairCommand) {
    ConnectOptionsFromSystem(false, true, false);
    // Forced on, because the matching check box is hidden and the user could not turn it on in the
    // dialog.
    options.showPageConnections = 1;
  } else {
    ConnectOptionsFromSystem(true, false, false);
    options.showFieldConnections = 1;
  }
  DialogBoxParamA(ModuleResourceInstance(), "LapKapcsolatMegadBox", ModuleMainWindow(), ConnectAssignDlgProc, 0);
  EnabledToolBarAll();
}

namespace {

constexpr int kPickPrompt = 408;
constexpr int kStepFlags = 11;
constexpr int kNotAConnector = 409;
constexpr int kPageMode = 10600;
constexpr int kListMode = 10601;
constexpr int kPairMode = 10602;
constexpr int kPreviousPage = 13004;
constexpr int kNextPage = 13005;
constexpr int kNoListSelection = 133;

constexpr int kSelectHelp = 142;
constexpr int kPickButton = 12001;
constexpr int kPromptReset = 114;

// State of the page selection and of the pick that can follow it. It outlives the dialog, since
// the chosen page and the open display are needed after the dialog has closed.
struct SelectionDialogState {
  HWND pageList = nullptr;
  // The page shown, or the one of the last selected row; PageConnectPairStart opens it when the
  // partner is to be picked.
  int chosenPage = 0;
  // A virtual display opened for browsing the pages, closed on every way out.
  bool virtualDisplay = false;
  ToolTipList tips{};
};
SelectionDialogState& SelectionDialog() {
  static SelectionDialogState state;
  return state;
}

// A static record, so that creating the list, drawing its rows and saving its widths all work on
// the same one.
ListControlDesc& PageConnectListRecord() {
  static const int32_t widths[2] = {82, 791};
  static ListControlDesc record = ListCtrlRecordMake("SetPageConnectList", 2, 21001, kPageListControl, widths);
  return record;
}


// The end of a connector cell of the loaded page: its number and the name beside it.
ConnectionEndRef ConnectorEnd(int column, int row) {
  ConnectionEndRef end;
  // The page is the one shown, not an argument, so the end's page must be made current before this
  // is called.
  end.page = CurrentFieldState().pageNumber;
  end.column = column;
  end.row = row;
  end.number = logical::LogicalCellElementNumber(column, row);
  raster::FindNearestTextAtRaster(column, row, end.name, nullptr, nullptr, nullptr, nullptr, 0, 0, 3);
  return end;
}

// Switches between the two lists according to the mode: 0 shows the pages, 1 and 2 the
// connections. It is called again after a page step, so that the lists follow the page now shown.
void SelectionListsShow(HWND dialog) {
  const int mode = ConnectListMode();
  // The three radio buttons have consecutive ids in the order of the modes, so mode 2 checks
  // 10602.
  CheckRadioButton(dialog, kPageMode, kPairMode, kPageMode + mode);
  ShowWindow(GetDlgItem(dialog, kPageListControl), mode == 0 ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dialog, raster::kConnectListControl), mode == 0 ? SW_HIDE : SW_SHOW);
  if (mode == 0) {
    const int count = PageList().currentCount;
    const int current = CurrentFieldState().pageNumber;
    SelectionDialog().chosenPage = current;
    raster::CurrentSelectedConnection().listPage = current;
    // Pages count from 1 and rows from 0, so page 5 selects row 4.
    ListCtrlRowsReset(SelectionDialog().pageList, &PageConnectListRecord(), count, current - 1);
  } else {
    raster::AnalysePageConnections(dialog, mode);
  }
  // Paging makes no sense in mode 2, where the partner is taken from the list and not from a page.
  EnableWindow(GetDlgItem(dialog, kPreviousPage), mode != 2);
  EnableWindow(GetDlgItem(dialog, kNextPage), mode != 2);
}

// The flag keeps the display from being opened twice, so repeated page steps need a single close.
void VirtualDisplayOpen() {
  if (SelectionDialog().virtualDisplay) return;
  CreateNewVirtualDisplay();
  SelectionDialog().virtualDisplay = true;
}

// Does nothing without an open display, so every way out can call it without asking.
void VirtualDisplayClose() {
  if (!SelectionDialog().virtualDisplay) return;
  CloseNewVirtualDisplay(1);
  SelectionDialog().virtualDisplay = false;
}

// Back on the first end's page with the browsing display closed.
void FirstEndReturn() {
  EndPageMakeCurrent(Pairing().first.page);
  VirtualDisplayClose();
}

// After the selection the first end's connector is drawn again and its labels and name
// are read as they stand now; on another page than the one shown they wait for it.
void FirstEndLabelsRead() {
  PairingState& pairing = Pairing();
  if (pairing.first.page != CurrentFieldState().pageNumber) return;
  const ConnectionEndRef& first = pairing.first;
  set_draw_maszk(1);
  logical::LogicalCellRedraw(3, first.column, first.row);
  raster::RasterPointLabels(first.column, first.row, pairing.firstLabels[0], pairing.firstLabels[1], 0, 0, 0, 0, 3);
  // Read again after the redraw, since number and name may have changed since the end was first
  // taken.
  pairing.first = ConnectorEnd(first.column, first.row);
}

void FirstEndMark() {
  const ConnectionEndRef& first = Pairing().first;
  raster::AddMarkAtRaster(kConnectionMark, first.column, first.row);
}

void PairPickStart() {
  // The pick runs as the connector pairing command; a list pairing run earlier in the
  // session leaves its command id behind, which is not this one.
  raster::RasterPickStart(ConnectionCommandId::kPageConnectPickFirst, PageConnectPairPick, nullptr, kPickPrompt, kStepFlags, 0);
}

}  // namespace

// Handles the pick of the partner. A broken-off pick returns to the first end's page and ends the
// command, a cell that is no connector asks the user, the first end itself is refused and picked
// anew, and a real partner is written. Only the last case lets the original command go on through
// PairingCommandRestart.
int32_t PageConnectPairPick() {
  int column = 0, row = 0;
  const uint8_t status = raster::RasterPickRead(&column, &row);
  PairingState& pairing = Pairing();
  MessageLine(kPromptReset, ModuleResourceInstance());
  if (status != 1) {
    FirstEndReturn();
    EnabledToolBarAll();
    return 0;
  }
  // The pick of the partner moved the entered point; the command that resumes starts
  // from the first end's view point again.
  raster::LastEnteredPointSet(raster::CurrentPickedConnector().viewX, raster::CurrentPickedConnector().viewY);
  if (!raster::IsPageConnectorCell(column, row)) {
    const int answer =
        ModuleMessageBox(ModuleMainWindow(), kNotAConnector, "", MB_ICONQUESTION, MB_YESNOCANCEL);
    if (answer == IDYES) {
      // Yes goes back to the page selection, no repeats the pick on the shown page, and cancel
      // gives up the pairing.
      PageConnectPairStart(0);
    } else if (answer == IDNO) {
      PairPickStart();
    } else {
      FirstEndReturn();
      EnabledToolBarAll();
    }
    return 0;
  }
  const ConnectionEndRef partner = ConnectorEnd(column, row);
  if (partner.page == pairing.first.page && partner.column == pairing.first.column &&
      partner.row == pairing.first.row) {
    // Marks the first end, so the user sees which connector the message is about before picking
    // again.
    FirstEndMark();
    raster::HighlightMarks(1);
    Stop(ModuleMainWindow(), kPairedWithItself);
    PairPickStart();
    return 0;
  }
  // The partner is written on its own page first; the first end's page is current after.
  PageConnectEndsPair(ModuleMainWindow(), partner, pairing.first);
  // Closed after both ends are written; the first end's page is current by then, so the main
  // display goes on with it.
  VirtualDisplayClose();
  WindowRedraw();
  PairingCommandRestart();
  return 0;
}

// Handed out by reference, so a caller can also replace the stored first end.
ConnectionEndRef& PairingFirstEnd() { return Pairing().first; }

int PairingCommand() { return Pairing().command; }

ConnectionEndRef SelectedConnectionEnd() { return SelectedEnd(); }

bool SelectedConnectionValid() { return SelectionValid(); }

ConnectionEndRef ConnectorEndAt(int column, int row) { return ConnectorEnd(column, row); }

int PageConnectChosenPage() { return SelectionDialog().chosenPage; }

// 0 chooses a page, 1 a page by one of its connections, 2 the partner itself from the list.
// PageConnectPairStart goes on to a pick after 0 and 1, and pairs at once after 2.
int& ConnectListMode() {
  static int mode = 0;
  return mode;
}

// Chooses where the partner is sought. The procedure only records the mode, the page and the
// selected connection; paging and closing the extra display are the only changes to the view, and
// PageConnectPairStart acts on the result.
INT_PTR CALLBACK PageConnectSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  SelectionDialogState& state = SelectionDialog();
  switch (message) {
    case WM_INITDIALOG:
      // The designation boxes 10610, 10611 and 10616 are not offered here; a pairing inside the
      // field starts with these options cleared.
      for (int hidden : {10610, 10611, 10615, 10616}) ShowWindow(GetDlgItem(dialog, hidden), SW_HIDE);
      state.pageList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &PageConnectListRecord(), kUserList);
      Pairing().list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &raster::ConnectListRecord(), kUserList);
      if (!TextSet(dialog, kSelectShowFields, kSelectShowFieldsLabel))
        SetDlgItemTextA(dialog, kSelectShowFields, "Mezőkapcsolatok is megjelennek..."_cp.c_str());
      SetToolTipWindow(&state.tips, dialog, kPreviousPage, 15004, 0);
      SetToolTipWindow(&state.tips, dialog, kNextPage, 15005, 0);
      SetToolTipWindow(&state.tips, dialog, kPickButton, 4634, 0);
      CheckDlgButton(dialog, kSelectShowFields,
                     raster::CurrentConnectListOptions().showFieldConnections ? BST_CHECKED : BST_UNCHECKED);
      SelectionListsShow(dialog);
      return TRUE;
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // Both lists draw their own rows and are told apart by control id, as each has its own
      // record.
      if (item->CtlID == static_cast<UINT>(kPageListControl))
        DrawPageListRow(item, &PageConnectListRecord(), nullptr, 0);
      else
        ListCtrlRowDraw(item, Pairing().list, &raster::ConnectListRecord(), 1);
      return TRUE;
    }
    case WM_SETCURSOR:
      CallToolTipWindow(&state.tips, dialog, wParam, lParam);
      return FALSE;
    case WM_TIMER:
      if (wParam != TOOLTIP_TIMER) return FALSE;
      CallTimerToolTipWindow(&state.tips, dialog);
      return TRUE;
    case WM_DESTROY:
      DestroyToolTipWindow(&state.tips, dialog);
      return FALSE;
    case WM_HELP:
      LogicalHelpShow(dialog, kSelectHelp);
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->code != NM_CLICK && header->code != NM_DBLCLK) return FALSE;
      const int row = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem;
      if (header->idFrom == static_cast<UINT_PTR>(kPageListControl)) {
        // A click that hits no page row gives no positive page, and the earlier choice stays.
        if (const int page = raster::PageListRowSelect(row); page > 0) state.chosenPage = page;
      } else if (header->idFrom == static_cast<UINT_PTR>(raster::kConnectListControl)) {
        raster::ConnectListRowSelect(dialog, row);
        // A connection also brings its page along, so in mode 1 OK opens the page on which that
        // connection lies.
        if (raster::CurrentSelectedConnection().page > 0) state.chosenPage = raster::CurrentSelectedConnection().page;
      } else {
        return FALSE;
      }
      if (header->code == NM_DBLCLK) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kPageMode:
        case kListMode:
        case kPairMode:
          ConnectListMode() = LOWORD(wParam) - kPageMode;
          // In mode 2 the partner comes from the list, so the display opened for paging is no
          // longer needed.
          if (ConnectListMode() == 2) VirtualDisplayClose();
          SelectionListsShow(dialog);
          return TRUE;
        case kSelectShowFields: {
          int& option = raster::CurrentConnectListOptions().showFieldConnections;
          option = !option;
          CheckDlgButton(dialog, kSelectShowFields, option ? BST_CHECKED : BST_UNCHECKED);
          // In mode 0 the connection list is hidden; the new option takes effect when
          // SelectionListsShow fills it after a change of mode.
          if (ConnectListMode() != 0) raster::AnalysePageConnections(dialog, ConnectListMode());
          return TRUE;
        }
        case kPreviousPage:
        case kNextPage:
          // The display is opened before the page step, so that browsing does not disturb the view
          // of the first end's page.
          if (ConnectListMode() != 2) VirtualDisplayOpen();
          StepPage(LOWORD(wParam) == kNextPage ? 1 : 0);
          WindowRedraw();
          SelectionListsShow(dialog);
          return TRUE;
        case IDOK:
        case 12001:
        case IDCANCEL:
          ListCtrlColumnWidthsSave(&state.pageList, &PageConnectListRecord(), kUserList);
          ListClose();
          // OK and the pick button 12001 both end with 1; the mode, not the button, decides
          // whether a pick or the list pairing follows.
          EndDialog(dialog, LOWORD(wParam) == IDCANCEL ? 0 : 1);
          return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

// Starts the pairing from the picked connector. With direct 0 the user first chooses a page or a
// connection; otherwise the pick starts at once on the shown page. Returns 1 when the partner's
// pick is running, and 0 when the selection was cancelled or the list pairing has ended, so that
// the caller may start its own next pick.
int PageConnectPairStart(int direct) {
  PairingState& pairing = Pairing();
  const raster::PickedConnector& picked = raster::CurrentPickedConnector();
  PageTitlesLoad();
  SetDrawLight();
  // ConnectorEnd reads the shown page, so the connector's page must be current first. This matters
  // when PageConnectPairPick calls again from a page opened for browsing.
  EndPageMakeCurrent(picked.page);
  pairing.first = ConnectorEnd(picked.column, picked.row);
  SelectionDialogState& selection = SelectionDialog();
  if (direct == 0) {
    // Nothing chosen in an earlier run stays: the page list starts on the current page,
    // the ends' designations are chosen anew.
    selection.chosenPage = CurrentFieldState().pageNumber;
    DesignationOptionsClear();
    raster::CurrentConnectListOptions().showPageConnections = 1;
    ConnectOptionsFromSystem(false, true, true);
    const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "MezoLapKijelolBox", ModuleMainWindow(),
                                           PageConnectSelectDlgProc, 0);
    // Stored after cancel too, so the list mode and the field option are kept for the next
    // selection.
    ConnectOptionsToSystem(false, true, true);
    FirstEndLabelsRead();
    if (result != 1) {
      FirstEndReturn();
      WindowRedraw();
      return 0;
    }
    if (ConnectListMode() == 2) {
      PageConnectAssignFromList(ModuleMainWindow());
      // 0 although a pair may have been written: no pick is running, and the caller itself goes on
      // with its command.
      return 0;
    }
    int page = selection.chosenPage;
    // A choice beyond the last plan page is replaced by the last page of the page list.
    if (page > kPlanPageLast) page = PageList().currentCount;
    // The page may already be shown, for example after browsing to it; then no switch is needed.
    if (page >= 1 && page != CurrentFieldState().pageNumber) {
      // The chosen page is drawn in the display of its own, so that the way back finds
      // the first end's page where it was; the page switch stores the shown page and
      // closes and reopens the field unit.
      VirtualDisplayOpen();
      EndPageMakeCurrent(page);
    }
    WindowRedraw();
  }
  // The mark goes onto the shown page, so it is set only while that is the first end's page; on
  // another page it would mark an unrelated cell.
  if (direct != 0 || pairing.first.page == CurrentFieldState().pageNumber) {
    FirstEndMark();
    if (direct == 0) raster::HighlightMarks(1);
  }
  PairPickStart();
  return 1;
}

// Pairs the first end with the connection selected in the list. It does not restart the command as
// PageConnectPairPick does, since PageConnectPairStart returns 0 here and its callers start the
// next pick themselves.
void PageConnectAssignFromList(HWND owner) {
  PairingState& pairing = Pairing();
  if (!SelectionValid()) {
    Stop(owner, kNoListSelection);
    FirstEndReturn();
    return;
  }
  const ConnectionEndRef partner = SelectedEnd();
  if (partner.page == pairing.first.page && partner.column == pairing.first.column &&
      partner.row == pairing.first.row) {
    // The first end's page is brought back before the message, so the user reads it with that page
    // current.
    FirstEndReturn();
    Stop(owner, kPairedWithItself);
    return;
  }
  // The partner goes first, so that the second pass leaves the first end's page current.
  PageConnectEndsPair(owner, partner, pairing.first);
  VirtualDisplayClose();
  WindowRedraw();
}

// Resumes the command that led to the pairing, by the continuation stored with the picked
// connector: 0 opens elements, 1 opens connectors, 2 starts nothing. The -1 set by
// PageConnectActionPick takes the default branch and repeats the pair or leave-mark command that
// was running.
void PairingCommandRestart() {
  switch (raster::CurrentPickedConnector().continuation) {
    case 0: ElementOpenStart(); break;
    case 1: PageConnectOpenStart(); break;
    case 2: break;
    default: PageConnectActionStart(PageConnectActionCommand()); break;
  }
}
