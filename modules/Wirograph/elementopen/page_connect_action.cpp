// The page connector's action dialog, its leave mark and the commands that pick it.
#include "elementopen/page_connect_action.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "command_sequencer.h"
#include "raster/connections/connect_names.h"
#include "elementopen/element_open.h"
#include "raster/connections/link_jump.h"
#include "elementopen/field_connect_pairing.h"
#include "elementopen/page_connect_pairing.h"
#include "raster/connections/page_connector.h"
#include "raster/connections/page_wire.h"
#include "designation.h"
#include "selection_lists.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "stores/field_unit.h"
#include "moduleentry/module_boxes.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "symbols/symbol_position_box.h"
#include "toolbar_state.h"
#include "win32_user.h"
#include "window_redraw.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_point_labels.h"
#include "work_area.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;

namespace {

constexpr int kOpenCommand = 10111;
// Also the start value of ActionCommand(). PageConnectActionPick pairs under this command and sets
// a leave mark under any other.
constexpr int kPairCommand = IDM_WIROGRAPH_PAGE_CONNECT_PLACE;
constexpr int kPrompt = 408;
constexpr int kStepFlags = 11;

// Controls of "LapKapcsolatBox".
constexpr int kName = 1656;
constexpr int kPairByPick = 1823;
constexpr int kJump = 1828;
constexpr int kLeaveMark = 10202;
constexpr int kClearTarget = 10411;
// Controls of "LapMezoElhagyBox".
constexpr int kFieldList = 2025;
constexpr int kFirstLabel = 1656;
constexpr int kSecondLabel = 10202;
constexpr int kOpenField = 22023;

// The values double as the results of the action dialog. A real action must stay above 0, because
// PageConnectAction treats 0 (cancelled) and -1 (dialog not created) alike as nothing chosen.
enum Action { kNoAction = -1, kPair = 1, kMark = 2, kClear = 4, kPairPick = 5, kJumpTo = 6, kNamed = 7 };

// What the two dialogs and their callers share. Neither dialog gets an lParam, so the caller fills
// this state before DialogBoxParamA and reads the outcome from it afterwards.
struct ActionState {
  int action = kNoAction;
  bool hasTarget = false;
  POINT anchorAfter{}, anchorBefore{};
  char first[raster::kPointLabelChars + 1] = "";
  char second[raster::kPointLabelChars + 1] = "";
  // The labels written with the last confirmed leave mark; LeaveMarkSet offers them when the
  // connector brings no label of its own.
  char lastFirst[raster::kPointLabelChars + 1] = "";
  char lastSecond[raster::kPointLabelChars + 1] = "";
  int proposedField = 0;
  int markState = 0;  // 2 while the dialog sets a mark, 3 when the partner is picked there
};
ActionState& Action() {
  static ActionState state;
  return state;
}

// Unsigned, so that the bit tests on the cell words work on plain bit patterns.
uint32_t Word(int plane, int column, int row) { return static_cast<uint32_t>(logical::LogicalWord(plane, column, row)); }

bool IsConnector(int column, int row) { return raster::IsPageConnectorCell(column, row); }

// Both buffers are emptied first, so a connector without the labels bit in plane 2 yields two
// empty strings and the callers need no check of their own.
void LabelsRead(int column, int row, char* first, char* second) {
  first[0] = second[0] = '\0';
  if (Word(2, column, row) & raster::kConnectorLabelsBit) raster::RasterPointLabels(column, row, first, second, 0, 0, 0, 0, 3);
}

// Must run before the action dialog is created: DialogBesideConnector reads the two anchors while
// WM_INITDIALOG is handled.
void AnchorsCompute(int column, int row) {
  ActionState& state = Action();
  raster::ConnectorDialogAnchors(column, row, &state.anchorAfter, &state.anchorBefore);
}

// Moves a dialog beside the picked connector and the mouse cursor onto its OK button.
void DialogBesideConnector(HWND dialog) {
  HWND main = ModuleMainWindow();
  RECT client{}, frame{};
  GetClientRect(main, &client);
  GetWindowRect(dialog, &frame);
  const ActionState& state = Action();
  const POINT at = raster::ConnectorDialogPlace(client, state.anchorAfter, state.anchorBefore,
                                        SIZE{frame.right - frame.left, frame.bottom - frame.top});
  POINT screen = at;
  // The place was worked out in the client coordinates of the main window, while a dialog is
  // positioned in screen coordinates.
  ClientToScreen(main, &screen);
  SetWindowPos(dialog, nullptr, screen.x, screen.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT ok{};
  if (HWND button = GetDlgItem(dialog, IDOK); button && GetWindowRect(button, &ok))
    SetCursorPos((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
}

void EnableItem(HWND dialog, int id, bool on) {
  if (HWND item = GetDlgItem(dialog, id)) EnableWindow(item, on ? TRUE : FALSE);
}

int32_t PageConnectOpenPick();
int32_t PageConnectActionPick();

void PickStart(int command, CommandStepProc step) { raster::RasterPickStart(command, step, nullptr, kPrompt, kStepFlags, 0); }

// Status 1 alone counts as a picked cell; on any other the callers end their command and release
// the toolbar.
bool PickedCell(int* column, int* row) { return raster::RasterPickRead(column, row) == 1; }

// One step of the open command, which keeps itself alive: after a beep or a finished action it
// starts the next pick. When PageConnectAction returns 0, the user cancelled or another pick is
// running, so no new one may be started here. The continuation 1 lets PairingCommandRestart resume
// this command once a partner was picked.
int32_t PageConnectOpenPick() {
  int column = 0, row = 0;
  if (!PickedCell(&column, &row)) {
    EnabledToolBarAll();
    return 0;
  }
  if (!IsConnector(column, row)) {
    MessageBeep(0);
  } else if (PageConnectAction(column, row, 1, 1) == 0) {
    return 0;
  }
  PageConnectOpenStart();
  return 0;
}

int& ActionCommand() {
  static int command = kPairCommand;
  return command;
}

// The pick step of the pair and leave-mark commands. A non-zero result means the pick of the
// partner is now running, so this step must not start its own. With 0 the work is finished or was
// cancelled, and the command goes on with the next connector.
int32_t PageConnectActionPick() {
  int column = 0, row = 0;
  if (!PickedCell(&column, &row)) {
    EnabledToolBarAll();
    return 0;
  }
  if (IsConnector(column, row)) {
    // Has to come before the start functions, which take page, column and row from the current
    // picked connector and not from arguments. The continuation -1 makes PairingCommandRestart
    // fall to its default branch, which starts this command again.
    raster::PickedConnectorRead(column, row);
    raster::CurrentPickedConnector().continuation = -1;
    char first[raster::kPointLabelChars + 1], second[raster::kPointLabelChars + 1];
    LabelsRead(column, row, first, second);
    const int started = ActionCommand() == kPairCommand ? PageConnectPairStart(0) : LeaveMarkSet(first, second);
    if (started != 0) {
      EnabledToolBarAll();
      return 0;
    }
  } else {
    MessageBeep(0);
  }
  PageConnectActionStart(ActionCommand());
  return 0;
}

// The connector's record without a partner; a connector the analysis has not seen yet
// gets its record.
void RecordPartnerClear(int column, int row) {
  const raster::PickedConnector& picked = raster::CurrentPickedConnector();
  char name[65] = "";
  raster::FindNearestTextAtRaster(column, row, name, nullptr, nullptr, nullptr, nullptr, 0, 0, 3);
  char device[64] = "", place[64] = "";
  int placeField = 0;
  // The zeros stand where PageConnectEndsPair passes the partner's field, page, column, row and
  // number, so the record keeps its own end but names no far end. The device and place buffers are
  // not used afterwards.
  raster::PageWireRecordUpdate(ModuleMainWindow(), FieldUnit().currentField, 1, 1, device, place, &placeField,
                       picked.page, column, row, 0, 0, 0, 0, picked.number, name, 0);
}

}  // namespace

void PageConnectOpenStart() { PickStart(kOpenCommand, PageConnectOpenPick); }

int PageConnectActionCommand() { return ActionCommand(); }

// The command is stored before the pick starts, because the pick step and a later
// PairingCommandRestart read it back to know what to do.
void PageConnectActionStart(int command) {
  ActionCommand() = command;
  PickStart(command, PageConnectActionPick);
}

// Does no connector work itself except the name edit: a choice is turned into an action code and
// closes the dialog, and PageConnectAction carries it out once the dialog is gone.
INT_PTR CALLBACK PageConnectActionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  ActionState& state = Action();
  switch (message) {
    case WM_INITDIALOG:
      // Jumping and clearing need a far end, so both stay disabled while the connector has none.
      EnableItem(dialog, kJump, state.hasTarget);
      EnableItem(dialog, kClearTarget, state.hasTarget);
      DialogBesideConnector(dialog);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      int action = kNoAction;
      switch (id) {
        case IDOK: action = kPair; break;
        case kPairByPick: action = kPairPick; break;
        case kLeaveMark: action = kMark; break;
        case kClearTarget: action = kClear; break;
        case kJump: action = kJumpTo; break;
        case kName: {
          const raster::PickedConnector& picked = raster::CurrentPickedConnector();
          // A result of 0 from the name edit keeps this dialog open; otherwise it closes with
          // kNamed, for which a redraw is all that remains.
          if (raster::ConnectNameEdit(dialog, picked.column, picked.row) == 0) return TRUE;
          action = kNamed;
          break;
        }
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        default:
          return FALSE;
      }
      state.action = action;
      EndDialog(dialog, action);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// Collects everything the dialog shows, runs it and carries out the choice. The order matters:
// anchors, labels and hasTarget have to be ready before the dialog opens, and the picked connector
// must be read before the pairing or the leave mark uses it.
int PageConnectAction(int column, int row, int continuation, int highlight) {
  if (!IsConnector(column, row)) {
    MessageBeep(0);
    return 1;
  }
  ActionState& state = Action();
  AnchorsCompute(column, row);
  LabelsRead(column, row, state.first, state.second);
  raster::PickedConnectorRead(column, row);
  // A target exists when the low seven bits of the plane 4 word are not all zero or the field bit
  // in plane 2 is set. A word of 0x80, for example, masks to 0 and counts as no target unless that
  // bit is set.
  state.hasTarget = (Word(4, column, row) & 0x7Fu) != 0 || (Word(2, column, row) & raster::kConnectorFieldHighBit) != 0;
  state.action = kNoAction;
  raster::CurrentJumpTarget().lastJump = 0;
  const INT_PTR chosen =
      DialogBoxParamA(ModuleResourceInstance(), "LapKapcsolatBox", ModuleMainWindow(), PageConnectActionDlgProc, 0);
  if (chosen <= 0) {
    if (highlight) {
      WindowRedraw();
      EnabledToolBarAll();
    }
    return 0;
  }
  raster::PickedConnector& picked = raster::CurrentPickedConnector();
  picked.continuation = continuation;
  switch (chosen) {
    case kPair: {
      // Keeps the connector's view point for PageConnectPairPick, which makes it the last entered
      // point again after the partner's pick has moved that point.
      GridCellToPoint(column, row, &picked.viewX, &picked.viewY);
      DesignationElemListaReset();
      if (PageConnectPairStart(0) != 0) return 0;
      break;
    }
    case kMark:
      DesignationElemListaReset();
      if (LeaveMarkSet(state.first, state.second) != 0) return 0;
      break;
    case kClear: {
      char first[raster::kPointLabelChars + 1], second[raster::kPointLabelChars + 1];
      // Runs before the target is cleared, while the cell still holds its old state. The partner
      // in the record is cleared next and the window is redrawn last; the label texts read here
      // are dropped.
      raster::RasterPointLabels(column, row, first, second, 0, 1, 1, 0, 3);
      raster::PageConnectTargetClear(column, row);
      RecordPartnerClear(column, row);
      WindowRedraw();
      break;
    }
    case kPairPick:
      if (PageConnectPairStart(1) != 0) return 0;
      break;
    case kJumpTo:
      DesignationElemListaReset();
      // Fills the jump target from this connector, so it has to precede JumpToConnectionTarget,
      // which takes no arguments.
      raster::PageConnectTargetPrepare(column, row);
      raster::CurrentJumpTarget().command = 0;
      JumpToConnectionTarget();
      break;
    case kNamed:
      WindowRedraw();
      break;
    default:
      break;
  }
  return 1;
}

namespace {

// 1: the partner is picked on a page of the field; 2: it was chosen in its list.
void OpenFieldChosen(HWND dialog) {
  // A result of 0 leaves the dialog open for another field. Otherwise it ends with 3, which
  // LeaveMarkSet does not take for OK, so no leave mark is written and markState decides what
  // follows.
  const int opened = FieldConnectOpenField(dialog, Action().proposedField);
  if (opened != 0) {
    Action().markState = opened == 1 ? 3 : 4;
    EndDialog(dialog, 3);
  }
}

}  // namespace

INT_PTR CALLBACK LeaveMarkDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  ActionState& state = Action();
  switch (message) {
    case WM_INITDIALOG:
      // The limit matches the label buffers, which have one more byte for the terminating zero.
      SendDlgItemMessageA(dialog, kFirstLabel, EM_LIMITTEXT, raster::kPointLabelChars, 0);
      SendDlgItemMessageA(dialog, kSecondLabel, EM_LIMITTEXT, raster::kPointLabelChars, 0);
      SetDlgItemTextA(dialog, kFirstLabel, state.first);
      SetDlgItemTextA(dialog, kSecondLabel, state.second);
      FieldChoiceListFill(dialog, kFieldList, state.proposedField);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kFieldList:
          // FieldChoiceListSelected gives 0 without a selected row; the field proposed so far then
          // stays.
          if (HIWORD(wParam) == LBN_SELCHANGE) if (const int field = FieldChoiceListSelected(dialog, kFieldList)) state.proposedField = field;
          if (HIWORD(wParam) == LBN_DBLCLK) {
            if (const int field = FieldChoiceListSelected(dialog, kFieldList)) state.proposedField = field;
            OpenFieldChosen(dialog);
          }
          return TRUE;
        case kOpenField:
          OpenFieldChosen(dialog);
          return TRUE;
        case IDOK:
          GetDlgItemTextA(dialog, kFirstLabel, state.first, sizeof state.first);
          GetDlgItemTextA(dialog, kSecondLabel, state.second, sizeof state.second);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

// Works on the current picked connector. The dialog can end in four ways: OK writes the mark,
// cancel just redraws, markState 3 starts the pick of the partner, and markState 4 means the
// partner was already chosen in the list. The caller must not start another pick when 1 is
// returned.
int LeaveMarkSet(const char* first, const char* second) {
  ActionState& state = Action();
  const raster::PickedConnector& picked = raster::CurrentPickedConnector();
  const int column = picked.column, row = picked.row;
  const uint32_t number = Word(4, column, row);
  const bool fieldSet = (number & 0x7Fu) != 0 || (Word(2, column, row) & raster::kConnectorFieldHighBit) != 0;
  // A connector that already points somewhere proposes that field again, one without a target the
  // current field.
  state.proposedField = fieldSet ? raster::PageConnectTargetOf(column, row).field : FieldUnit().currentField;
  state.markState = 2;
  BoundedStrCopy(state.first, first && first[0] ? first : state.lastFirst, sizeof state.first);
  BoundedStrCopy(state.second, second && second[0] ? second : state.lastSecond, sizeof state.second);
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "LapMezoElhagyBox", ModuleMainWindow(), LeaveMarkDlgProc, 0);
  if (state.markState == 3) {
    FieldConnectPickStart();
    return 1;
  }
  if (state.markState == 4) return 0;
  if (result == 1) {
    char old1[raster::kPointLabelChars + 1], old2[raster::kPointLabelChars + 1];
    // The old labels are handled before LeaveMarkWrite changes the cell, and the new ones are
    // written after it, so that they belong to the new mark.
    raster::RasterPointLabels(column, row, old1, old2, 0, 1, 1, 0, 3);
    raster::LeaveMarkWrite(column, row, state.proposedField);
    raster::RasterPointLabels(column, row, state.first, state.second, 1, 0, 1, 0, 3);
    // Remembered after OK only, so a cancelled dialog does not change what the next connector is
    // offered.
    BoundedStrCopy(state.lastFirst, state.first, sizeof state.lastFirst);
    BoundedStrCopy(state.lastSecond, state.second, sizeof state.lastSecond);
  }
  WindowRedraw();
  return 0;
}
