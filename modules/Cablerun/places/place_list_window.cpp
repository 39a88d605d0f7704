// The mounting-place list window and the placing, moving and deleting of its places.
#include "places/place_list_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/cablerun_command_ids.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cablelists/cable_list.h"
#include "base/dialog_positions.h"
#include "base/cablerun_module_state.h"
#include "channels/active_layer.h"
#include "channels/channel_drawing.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "drawing_settings_record.h"
#include "message_box.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "highlight.h"
#include "list_control.h"
#include "base/analysis_settings.h"
#include "network/cable_end_places.h"
#include "network/cable_place_table.h"
#include "base/state_files.h"
#include "places/place_attrib_dialog.h"
#include "base/place_graphics.h"
#include "places/place_symbols.h"
#include "base/place_tables.h"
#include "point_input.h"
#include "qualified_db.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "block_commands.h"
#include "command_sequencer.h"
#include "floating_menus.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "toolbar_state.h"
#include "undo.h"
#include "plans/plan_pages.h"
#include "stores/page_lists.h"
#include "user_transform.h"
#include "work_area.h"
#include "view.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// Column widths go through this file both ways: ListCtrlColumnsCreate is given it when the window
// opens, ListCtrlColumnWidthsSave when it is destroyed.
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int kList = 2049;
// The values 1 and 2 are also IDOK and IDCANCEL, the commands a Windows dialog generates for Enter
// and Esc, so changing them changes what those keys do.
constexpr int kPlaceButton = 1, kCloseButton = 2, kDeleteButton = 1615, kHideCheck = 9007, kRebuildButton = 9008;
constexpr int kHelp = 2082, kProgress = 1670;
constexpr int kRestoreWidths = 1006;
constexpr int32_t kHelpTopic = 141;
constexpr int32_t kListButton = IDM_CABLERUN_PLACE_LIST;
constexpr int32_t kAttributesButton = 128001;
constexpr int32_t kPlaceText = 9208, kModifyText = 9209;
constexpr int32_t kMoveQuestion = 9210, kPlacePrompt = 9211, kDeleteQuestion = 9212, kDonePrompt = 114;
constexpr int32_t kQuestionIcon = 32, kYesNo = 4;
// A private message the window posts to itself from its first row paint, so that the slow
// collecting of places runs outside WM_DRAWITEM.
constexpr int32_t kFillMessage = WM_APP + 17;
constexpr int kColumns = 13;
// The order must match the cases of PlaceListCellText. RowDraw also falls back to these widths for
// a column whose current width is not above zero.
constexpr int32_t kWidths[kColumns] = {60, 110, 120, 80, 60, 60, 56, 48, 110, 120, 52, 52, 52};
// The buttons of the cable laying toolbar that the list disables while it is open.
constexpr int32_t kDisabledButtons[] = {
    IDM_CABLERUN_TECHNICAL_PLAN_LIST, IDM_CABLERUN_CABLE_LIST, IDM_CABLERUN_CABLE_WAY_ANALYSIS,
    IDM_CABLERUN_PLACE_ATTRIBUTES, IDM_CABLERUN_PLACE_TABLE, IDM_CABLERUN_ELEMENT_PICK,
    IDM_CABLERUN_PARALLEL_CABLE_WAYS, IDM_CABLERUN_CABLE_COMPARTMENTS};

// A COLORREF holds its bytes as blue, green, red from the top, so 0x7F0000 is a dark blue, not a
// red.
constexpr COLORREF kNavy = 0x7F0000, kFocusGrey = 0x7F7F7F, kSilver = 0xC0C0C0;

// The state of the single list window. It outlives the window itself: a null handle means that no
// list is open, while lastAngle stays for the next placement.
struct ListWindow {
  HWND handle = nullptr;
  HWND list = nullptr;
  ListControlDesc record = ListCtrlRecordMake("SetChanelPlaceData", kColumns, 9350, kList, kWidths);
  bool fillPending = false;
  // Both flags are worked out by PlaceListButtons for the selected row and read again by
  // PlacePopupMenu, so the menu greys the same commands as the buttons.
  bool mayDelete = false;
  bool mayPlace = false;
  bool hidden = false;        // hidden for a placement
  double lastAngle = 0;       // the angle of places not placed yet
  bool pageSwitched = false;  // the placement's take went through another page
  int32_t keptKind = 0;       // the symbol placement's kind, back after the placement
  // Sized for the built-in texts in one-byte CP1250: "Elhelyez...." has 12 characters plus the
  // terminator, "Módosít...." 11 plus the terminator. TextInto cuts longer ones.
  char placeText[13] = {};
  char modifyText[12] = {};
};
ListWindow& W() {
  static ListWindow w;
  return w;
}

ChanelPlanningSettings& Planning() { return ChannelPlanningSettingsRecord(); }
int32_t* KeptPosition() { return &Planning().dialogPositions1[2]; }
bool HideSwitch() { return Planning().placeListSwitch != 0; }

PlaceEntryArray& Table() { return PlaceTable(); }
// Null when nothing is selected (-1) or the index is out of range. The pointer leads into the
// table's own array, so fetch it again after the table has been refilled.
PlaceEntry* Selected() {
  PlaceEntryArray& t = Table();
  return t.selected >= 0 && t.selected < t.count ? &t.entries[t.selected] : nullptr;
}
// Page 0 stands for a place not on the drawing; EntryUnplace relies on this when it clears an
// entry.
bool Placed(const PlaceEntry& e) { return e.page > 0; }
bool HasSymbol(const PlaceEntry& e) { return e.data.data.symbolShown > 0; }
bool WriteAccess() { return CablerunModule().fieldEditable != 0; }
int32_t CurrentPage() { return CurrentFieldState().pageNumber; }

void Enable(int id, bool on) {
  if (HWND control = GetDlgItem(W().handle, id)) EnableWindow(control, on ? TRUE : FALSE);
}

// A text of the module's string table, or the built-in one when the table has none.
std::string ModuleText(int32_t id, const char* fallback) {
  char text[256] = "";
  if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text) > 0) return text;
  return fallback;
}

// The record fields may fill their whole array without a terminator, so the length is bounded by N
// instead of being left to strlen.
template <size_t N>
std::string Fixed(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

void HelpShow() { HtmlHelpA(GetDesktopWindow(), CablerunModule().helpFile, HH_HELP_CONTEXT, kHelpTopic); }

// Copies at most N - 1 characters and terminates the result: a 20-character text put into a
// 13-byte field keeps its first 12.
template <size_t N>
void TextInto(char (&to)[N], const char* text) {
  const size_t n = strnlen(text, N - 1);
  std::memcpy(to, text, n);
  to[n] = '\0';
}

// The button's two texts, the string table's over the defaults.
void TextsLoad() {
  ListWindow& w = W();
  TextInto(w.placeText, "Elhelyez....");
  TextInto(w.modifyText, "Módosít...."_cp.c_str());
  char loaded[16] = "";
  // The limit passed is the size of the target field, not of the buffer, so a loaded text is
  // already cut to 12 characters and a terminator.
  if (LoadStringA(ModuleResourceInstance(), kPlaceText, loaded, sizeof w.placeText) > 0) TextInto(w.placeText, loaded);
  if (LoadStringA(ModuleResourceInstance(), kModifyText, loaded, sizeof w.modifyText) > 0) TextInto(w.modifyText, loaded);
}

// The text of the place in the questions: "=A+B (3.lap..: X=... - Y=...)".
std::string PlaceQuestionText(const PlaceEntry& e) {
  char tail[160];
  std::snprintf(tail, sizeof tail, " (%i.%s: X=%10.0f - Y=%10.0f)", e.page, CablerunModule().pageText, e.x, e.y);
  // Installation "A" and location "B" on page 3 at 1200, 800 begin with "A B (3." and the page
  // text; the coordinates are rounded to whole numbers and padded to ten places.
  return Fixed(e.data.data.installation) + " " + Fixed(e.data.data.location) + tail;
}

// With the ask-before-save setting at zero the answer is yes without a question, so callers must
// not count on the user having seen one. The main window owns the box when the list is closed.
bool Confirmed(int32_t question, const PlaceEntry& e) {
  if (SystemPathsWord(kPathsAskBeforeSave) == 0) return true;
  const std::string text = PlaceQuestionText(e);
  const HWND owner = W().handle ? W().handle : ModuleMainWindow();
  return VolmarkBoxQuestion(owner, ModuleResourceInstance(), question, text.c_str(), kQuestionIcon, kYesNo) == IDYES;
}

void RowsRebuild() {
  ListWindow& w = W();
  if (!w.list) return;
  ListCtrlRowsReset(w.list, &w.record, Table().count, Table().selected);
}

// ---- the rows ------------------------------------------------------------------------

void RowDraw(const DRAWITEMSTRUCT* item) {
  ListWindow& w = W();
  ListColumnWidthsGet(item, &w.record);
  HDC dc = item->hDC;
  const int32_t entry = static_cast<int32_t>(item->itemData);
  // The item data is an index into the place table. A row outside the table gets its background
  // only, and the function leaves before reading an entry.
  const bool real = entry >= 0 && entry < Table().count;
  const bool selected = item->itemState & ODS_SELECTED;
  const bool focused = item->itemState & ODS_FOCUS;
  const bool disabled = !IsWindowEnabled(w.handle);
  COLORREF back = real ? PlaceListRowColour(entry) : GetSysColor(COLOR_WINDOW);
  COLORREF fore = RGB(0, 0, 0);
  // The order decides: a disabled window greys even the selected row, and selection wins over
  // focus. Only the selected row of an enabled window gets white text.
  if (disabled) back = kSilver;
  else if (selected) back = kNavy, fore = RGB(255, 255, 255);
  else if (focused) back = kFocusGrey;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  if (!real) return;
  const PlaceEntry& e = Table().entries[entry];
  int left = item->rcItem.left;
  for (int c = 0; c < kColumns; ++c) {
    const int width = w.record.currentWidths[c] > 0 ? w.record.currentWidths[c] : kWidths[c];
    RECT cell{left + 2, item->rcItem.top, left + width - 2, item->rcItem.bottom};
    left += width;
    char text[128];
    PlaceListCellText(entry, c, text, sizeof text);
    COLORREF colour = fore;
    // Columns 10 to 12 hold the sizes. A size below 1 is shown in red when the entry has a symbol;
    // without a symbol the cell is just "-" and keeps the row's colour.
    if (c >= 10 && HasSymbol(e)) {
      const double size = c == 10 ? e.data.data.sizeX : c == 11 ? e.data.data.sizeY : e.data.data.sizeZ;
      if (size < 1) colour = RGB(255, 0, 0);
    }
    SetTextColor(dc, colour);
    // Columns 4 to 7 and 10 to 12 hold numbers and are aligned right, the others left.
    const UINT format = DT_SINGLELINE | DT_VCENTER | (c >= 4 && c != 8 && c != 9 ? DT_RIGHT : DT_LEFT);
    TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &cell, format);
    if (c == 3 && (e.data.graphics.standardLink & 0x80)) {
      // Bit 0x80 marks a linked standard and the low five bits hold its number, counted from 1. So
      // 0x83 gives 3 and the letter C, while 0x80 gives 0 and a dash. The letter shares the page
      // cell, drawn at its right edge.
      const int n = e.data.graphics.standardLink & 0x1F;
      char letter[8];
      std::snprintf(letter, sizeof letter, "(%c) ", n > 0 ? static_cast<char>('A' + n - 1) : '-');
      TextDrawFitted(dc, letter, static_cast<int32_t>(std::strlen(letter)), sizeof letter, &cell,
                     DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
  }
}

// ---- the list's events ---------------------------------------------------------------

int32_t CursorColumn() {
  // The column is taken from where the cursor is now, since the double-click callback gets no
  // column. The hit test expects client coordinates of the list and answers -1 when the cursor is
  // over no cell.
  LVHITTESTINFO hit{};
  GetCursorPos(&hit.pt);
  ScreenToClient(W().list, &hit.pt);
  if (SendMessageA(W().list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)) < 0) return -1;
  return hit.iSubItem;
}

void RowSelected(HWND window, intptr_t value) {
  PlaceEntryArray& t = Table();
  if (value < 0 || value >= t.count) {
    MessageBeep(0);
    return;
  }
  // The selection is stored first because PlaceListButtons repaints the list and sets the controls
  // from the row it is given.
  t.selected = static_cast<int32_t>(value);
  PlaceListButtons(window, 1, t.selected);
}

void DeleteKey(HWND) { PlaceDeleteFromDrawing(); }

// The selected place's attribute dialog on `page`, the list disabled while it is open.
void EditSelectedAttributes(HWND window, int32_t page) {
  // A page of -1 leaves the page remembered from the last run; the double click uses this, while
  // the menu commands pass 0 to 4.
  if (page >= 0) PlaceEdit().page = page;
  PressedToolBar(kAttributesButton);
  PlaceListButtons(window, 0, Table().selected);
  EditPlaceAttributes(window);
  EnabledToolBarAll();
  PlaceListButtons(window, 1, Table().selected);
  PlaceListRowRedraw(Table().selected);
}

void RowDoubleClicked(HWND window) {
  if (!Selected()) return;
  // The column picks the action: 0 to 2 open the attributes, 3 to 7 start the placement, and the
  // remaining columns, as well as a miss (-1), go to the choice of a symbol.
  const int32_t column = CursorColumn();
  if (column >= 0 && column <= 2) {
    EditSelectedAttributes(window, -1);
  } else if (column >= 3 && column <= 7) {
    PlacePlaceCommand();
  } else {
    SelectPlaceSymbolForEntry();
  }
}

void RightClicked(HWND window) { PlacePopupMenu(window); }

// Every placed place written again from its data on all pages.
void RebuildAll(HWND window) {
  WaitCursorBegin();
  // The second argument tells the two uses apart: 1 here to write the places anew, 0 in
  // PlaceListFill, which only gathers them.
  CollectPlacesOfAllPages(window, 1);
  WaitCursorEnd();
  ListCtrlRedrawVisible(W().list);
}

// ---- the window ----------------------------------------------------------------------

void Initialise(HWND window) {
  ListWindow& w = W();
  // Must come first: Enable looks controls up through this handle, and WM_MOVE stores a position
  // only when the handle is the moved window. Moves that arrive before this point leave the kept
  // position alone.
  w.handle = window;
  CablerunModule().placeListWindow = window;
  SetDlgSysMenu(window);
  DialogPlaceKept(window, KeptPosition());
  CheckDlgButton(window, kHideCheck, HideSwitch() ? BST_CHECKED : BST_UNCHECKED);
  w.list = ListCtrlColumnsCreate(window, ModuleResourceInstance(), &w.record, kUserList);
  Table().selected = -1;
  // Without a row the place, delete, hide and rebuild controls are all disabled until the user
  // selects an entry.
  PlaceListButtons(window, 1, -1);
  ListCtrlRowsReset(w.list, &w.record, 0, -1);
  w.fillPending = true;
  // Switched on for as long as the list is open; the close button and WM_CLOSE both set it back to
  // 0 before closing.
  WorkerKeepRunningSet(1);
  SetDlgItemTextA(window, kProgress, "-");
}

void Destroyed(HWND window) {
  ListWindow& w = W();
  // WM_DESTROY reaches the dialog before its child windows are destroyed, so the list control
  // still exists here and its widths can be read.
  ListCtrlColumnWidthsSave(&w.list, &w.record, kUserList);
  (void)window;
  w.handle = nullptr;
  CablerunModule().placeListWindow = nullptr;
}

void Command(HWND window, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case kPlaceButton: PlacePlaceCommand(); return;
    case kCloseButton:
      WorkerKeepRunningSet(0);
      PlacesListWindowClose();
      return;
    case kDeleteButton: PlaceDeleteFromDrawing(); return;
    case kHideCheck:
      // The stored switch is flipped first and the check box then set from it, so the box shows
      // the setting whatever the control did by itself on the click.
      Planning().placeListSwitch = HideSwitch() ? 0 : 1;
      CheckDlgButton(window, kHideCheck, HideSwitch() ? BST_CHECKED : BST_UNCHECKED);
      return;
    case kRebuildButton: RebuildAll(window); return;
    case kHelp: HelpShow(); return;
    // The pop-up menu's commands.
    case 32101:
    case 32102:
    case 32103:
    case 32104:
    case 32105:
      // The five menu commands map to the dialog's pages in order: 32101 opens page 0, 32105 page
      // 4. PlacePopupMenu builds its ids from the same base.
      EditSelectedAttributes(window, LOWORD(wParam) - 32101);
      return;
    case 32106: SelectPlaceSymbolForEntry(); return;
    default: return;
  }
}

INT_PTR CALLBACK PlaceListDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ListWindow& w = W();
  switch (message) {
    case WM_INITDIALOG: Initialise(window); return TRUE;
    case WM_COMMAND: Command(window, wParam); return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom != static_cast<UINT_PTR>(kList)) return FALSE;
      ListControlNotify(window, kList, n, &w.record, RowSelected, DeleteKey, nullptr, RowDoubleClicked, RightClicked, 0);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID != static_cast<UINT>(kList)) return FALSE;
      // The rows are filled once, when the list first shows; the work runs after the paint.
      if (w.fillPending) {
        // Cleared before the message is posted, because more rows are painted before it is handled
        // and each would otherwise post another fill.
        w.fillPending = false;
        PostMessageA(window, kFillMessage, 0, 0);
      }
      RowDraw(item);
      return TRUE;
    }
    case kFillMessage: PlaceListFill(); return TRUE;
    case WM_MOVE:
      if (w.handle == window) DialogPositionKeep(window, KeptPosition());
      return FALSE;
    case WM_HELP: HelpShow(); return TRUE;
    case WM_SYSCOMMAND:
      // The usual mask 0xFFF0 for system commands would not work here: 1006 is 0x3EE, and losing
      // its low four bits would turn it into 992.
      if ((wParam & 0xFFFF) != static_cast<WPARAM>(kRestoreWidths)) return FALSE;
      ListCtrlColumnWidthsSet(w.list, w.record.storedWidths, w.record.columnCount);
      return TRUE;
    case WM_CLOSE:
      WorkerKeepRunningSet(0);
      PlacesListWindowClose();
      return TRUE;
    case WM_DESTROY: Destroyed(window); return FALSE;
    default: return FALSE;
  }
}

// ---- placing -------------------------------------------------------------------------

ApplDllVezMu* Host() { return ModuleHost(); }

// The entry's element removed from its own page: on another page without drawing on the
// screen (the page switched to and back, the view kept), on the current one with it.
// False when the element's page could not be reached or left (a page that could not be
// written): the entry then stays as it was.
bool RemoveDrawnElement(int32_t index) {
  PlaceEntry& e = Table().entries[index];
  const int32_t start = CurrentPage();
  if (e.page == start) {
    // An element that is not found is not a failure: nothing is deleted and the result is still
    // true, so the caller goes on to clear the entry. After a find, record 1002 gives the address
    // to delete.
    if (FindPlaceElement(index) == 1) DrawnGroupDelete(get_record_adress(1002));
    return true;
  }
  double view[4];
  SaveViewWindow(view);
  if (!SwitchToPlanPage(e.page)) return false;
  // Set only once the other page has really been reached. The callers read it afterwards to bring
  // the page buttons up to date.
  W().pageSwitched = true;
  SetScreenDrawFlag(0);
  if (FindPlaceElement(index) == 1) DrawnGroupDelete(get_record_adress(1002));
  SetScreenDrawFlag(1);
  // The view is restored even when the way back fails; the result then tells the caller to leave
  // the entry unchanged.
  const bool back = SwitchToPlanPage(start);
  RestoreViewWindow(view);
  return back;
}

void EntryUnplace(PlaceEntry& e) {
  e.page = 0;
  e.x = e.y = e.angle = 0;
}

// Shows the window only if the placement hid it, then enables it again and updates the row. With
// the list closed the handle is null and both calls do nothing.
void WindowBack() {
  ListWindow& w = W();
  if (w.hidden && w.handle) {
    ShowWindow(w.handle, SW_SHOW);
    w.hidden = false;
  }
  PlaceListButtons(w.handle, 1, Table().selected);
  PlaceListRowRedraw(Table().selected);
}

// The attributes button of the placement box: the entry edited, its element built anew in
// the paste buffer and the angle taken over.
void PlacingAttributes(HWND box) {
  // Reached through SymbolPlace().placeAttributes while the placement box is open. The order
  // matters: the edit may change the standard link, the linked standard is then applied, and only
  // after that is the element written from the result.
  PlaceEntry* e = Selected();
  if (!e) return;
  EditPlaceAttributes(box);
  ApplyLinkedPlaceStandard(Table().selected);
  WritePlaceElementData(e->data, e->data.graphics);
  SymbolPlace().angle = e->angle;
}

// Takes back what PlacePlaceCommand and RubberStart set up: the attributes callback, the symbol
// kind, the distances of the box and the rotated transformation. Every way out that ends the
// placement has to pass through here.
void PlacingEnd() {
  SymbolPlaceState& s = SymbolPlace();
  s.placeAttributes = nullptr;
  s.kind = W().keptKind;
  s.beside[0] = s.beside[1] = 15;
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
}

// Queues one round of the placement: a point input with the rubber frame, then PlacePositionStep.
// It runs again each time the box asks for a new point, so it starts by clearing the queue and
// reads the angle afresh from SymbolPlace.
void RubberStart() {
  ProcessClear();
  if (BaseState* state = ModuleBaseState()) {
    double frame[4];
    std::memcpy(frame, state->PasteFrame, sizeof frame);
    SetBlokkRubberSize(frame[0], frame[1], frame[2], frame[3]);
  }
  ProcessItem(Point, rubber_paste, kPlacePrompt, ModuleResourceInstance(), 1);
  ProcessItem(PlacePositionStep, nullptr, 0, nullptr, 0);
  const double origin = 0;
  const double angle = SymbolPlace().angle;
  SetTranszform(0, &origin, &origin, &angle);
  ProcessParam(10);
  // The place stays highlighted over every redraw and is drawn normally at the end.
  if (ApplDllVezMu* host = Host()) {
    host->CommandRedrawHook = PlaceHighlight;
    // When the command is cleared without reaching PlacePositionStep, this removes both hooks
    // first and then draws the place normally, so no later redraw highlights it again.
    host->CommandClearedHook = [] {
      if (ApplDllVezMu* h = ModuleHost()) h->CommandRedrawHook = nullptr, h->CommandClearedHook = nullptr;
      PlaceHighlight(0);
    };
  }
  CommandProcessing();
}

}  // namespace

HWND PlaceListWindow() { return W().handle; }

// Does nothing while a list is open; PlacesListWindowCreate has no such check of its own.
void PlacesListWindowOpen(HWND main) {
  if (W().handle) return;
  PlacesListWindowCreate(main);
}

void PlacesListWindowCreate(HWND main) {
  // The texts and the emptied table must be ready before the dialog is created, as WM_INITDIALOG
  // runs inside CreateDialogParamA and already sets the button text from them.
  TextsLoad();
  PlaceTableFree();
  PressedToolBar(kListButton);
  for (int32_t id : kDisabledButtons) DisabledVOLMARKToolBar(id, 1);
  HWND window = CreateDialogParamA(ModuleResourceInstance(), "SzerHelyekListaBox", main, PlaceListDlgProc, 0);
  // Without a window there will be no close to undo the toolbar changes, so they are taken back
  // here.
  if (!window) {
    for (int32_t id : kDisabledButtons) DisabledVOLMARKToolBar(id, 0);
    EnabledToolBarAll();
    MessageBeep(0);
    return;
  }
  ShowWindow(window, SW_SHOWNORMAL);
}

void PlacesListWindowClose() {
  ListWindow& w = W();
  PlaceTableFree();
  TableEntriesFree();
  // DestroyWindow runs Destroyed before it returns, and that still needs w.list to save the
  // widths; the list pointer is therefore cleared only afterwards.
  if (w.handle && IsWindow(w.handle)) DestroyWindow(w.handle);
  w.handle = nullptr;
  w.list = nullptr;
  CablerunModule().placeListWindow = nullptr;
  if (HWND main = ModuleMainWindow()) SetForegroundWindow(main);
  for (int32_t id : kDisabledButtons) DisabledVOLMARKToolBar(id, 0);
  EnabledToolBarAll();
  UpdateCableToolbarState();
}

// Called with enable 0 before a dialog, question or placement and with 1 after it. It switches the
// whole window and derives every button from the row; a row of -1 or out of range counts as no
// entry.
void PlaceListButtons(HWND window, int32_t enable, int32_t row) {
  ListWindow& w = W();
  if (!window) return;
  EnableWindow(window, enable ? TRUE : FALSE);
  const PlaceEntryArray& t = Table();
  const PlaceEntry* entry = row >= 0 && row < t.count ? &t.entries[row] : nullptr;
  // The button names what it would do with the row, also while nothing may be changed.
  SetDlgItemTextA(window, kPlaceButton, entry && Placed(*entry) ? w.modifyText : w.placeText);
  // Without write access no entry counts as chosen, so the buttons stay disabled although the
  // window itself is usable.
  const bool chosen = enable && entry && WriteAccess();
  const PlaceEntry* e = chosen ? entry : nullptr;
  w.mayDelete = e && Placed(*e);
  w.mayPlace = e && HasSymbol(*e);
  Enable(kDeleteButton, w.mayDelete);
  Enable(kPlaceButton, w.mayPlace);
  Enable(kHideCheck, chosen);
  bool anyPlaced = false;
  for (int32_t i = 0; i < t.count && !anyPlaced; ++i) anyPlaced = Placed(t.entries[i]);
  Enable(kRebuildButton, chosen && anyPlaced);
  // RowDraw paints the rows silver while the window is disabled, so each switch needs a repaint.
  if (w.list) ListCtrlRedrawVisible(w.list);
}

void PlaceListRowRedraw(int32_t row) {
  ListWindow& w = W();
  if (w.list && row >= 0) SendMessageA(w.list, LVM_REDRAWITEMS, static_cast<WPARAM>(row), static_cast<LPARAM>(row));
}

void PlacePopupMenu(HWND window) {
  const PlaceEntry* e = Selected();
  if (!e) return;
  ListWindow& w = W();
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  static const char* const kPages[5] = {"Megjelenítés..."_cp, "Magassági adat..."_cp, "Szekrény..."_cp,
                                         "Forgatás..."_cp, "Tulajdonság..."_cp};
  const std::string properties = ModuleText(9300, "Tulajdonság:..."_cp);
  for (int i = 0; i < 5; ++i) {
    // Only the first line carries the heading before the tab; the others get blanks there, which
    // puts the five page names into one column.
    const std::string entry = (i == 0 ? properties : std::string("  ")) + "\t " + ModuleText(8800 + i, kPages[i]);
    AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(32101 + i), entry.c_str());
  }
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  // The ids are those of the buttons, so Command handles menu and button alike. The temporary
  // string behind c_str() lives until the AppendMenuA call is finished.
  AppendMenuA(menu, MF_STRING | (w.mayPlace ? 0 : MF_GRAYED), kPlaceButton,
              Placed(*e) ? ModuleText(9302, "Elhelyezés módosítása..."_cp).c_str()
                         : ModuleText(9301, "Elhelyezés a rajzon..."_cp).c_str());
  const std::string remove = ModuleText(9303, "Törlés a rajzról..."_cp) + "\t  /Delete";
  AppendMenuA(menu, MF_STRING | (w.mayDelete ? 0 : MF_GRAYED), kDeleteButton, remove.c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING, 32106, ModuleText(9304, "Szekrény választás..."_cp).c_str());
  POINT at{};
  GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
  DestroyMenu(menu);
}

void PlaceListFill() {
  ListWindow& w = W();
  if (!w.handle) return;
  WaitCursorBegin();
  // The table is built from scratch: places found on the pages first, then the stored table, then
  // devices and places. Sorting comes before the labels are numbered, and the selection is dropped
  // because an old index would no longer name the same entry.
  PlaceTableFree();
  CollectPlacesOfAllPages(w.handle, 0);
  LoadCablePlaceTable();
  CollectDevicesAndPlaces();
  cablelists::CableListMemoryFree();
  SortCablePlaceTable();
  NumberPlaceLabels();
  PlaceEntryArray& t = Table();
  t.selected = -1;
  RowsRebuild();
  PlaceListButtons(w.handle, 1, t.selected);
  WaitCursorEnd();
}

void PlaceListCellText(int32_t entry, int32_t column, char* text, int32_t size) {
  // The text is made empty before any check, so the caller gets a valid string for a bad entry or
  // column too; the buffer must have room for at least one character.
  text[0] = '\0';
  const PlaceEntryArray& t = Table();
  if (entry < 0 || entry >= t.count || size < 2) return;
  const PlaceEntry& e = t.entries[entry];
  const PlaceData& d = e.data.data;
  const PlaceGraphics& g = e.data.graphics;
  const bool placed = Placed(e), symbol = HasSymbol(e);
  const auto put = [&](const std::string& s) { std::snprintf(text, static_cast<size_t>(size), "%s", s.c_str()); };
  const auto number = [&](double v) { std::snprintf(text, static_cast<size_t>(size), "%.0f", v); };
  switch (column) {
    case 0: put(Fixed(d.installation)); return;
    case 1: {
      std::string s = Fixed(d.location);
      if (g.labelFlags & kLabelBadge) {
        char label[sizeof g.labelText + 1] = "";
        // The label may use its full length without a terminator; the buffer is one byte longer
        // and zeroed, so the copy always ends.
        std::memcpy(label, g.labelText, strnlen(g.labelText, sizeof g.labelText));
        s += std::string(" (") + label + ")";
      }
      put(s);
      return;
    }
    case 2: put(Fixed(d.description)); return;
    case 3:
      if (!placed) put("-");
      else std::snprintf(text, static_cast<size_t>(size), "%i.%s", e.page, CablerunModule().pageText);
      return;
    case 4:
    case 5:
      if (!placed) put("-");
      else number(column == 4 ? e.x : e.y);
      return;
    case 6: number(d.mountingHeight); return;
    // Unlike page and position, the angle is shown for unplaced entries too; there it is 0 once
    // EntryUnplace has run.
    case 7: number(AngleToDisplay(e.angle)); return;
    case 8: {
      if (!symbol) {
        put("?");
        return;
      }
      ManufacturerReference r{};
      // The reference is kept as raw bytes in the record, so it is copied into a properly typed
      // object instead of being read through a cast pointer.
      std::memcpy(&r, d.makerShown, sizeof r);
      char maker[64] = "";
      GetManufacturerNameText(r, d.symbolShown, maker, sizeof maker);
      put(maker);
      return;
    }
    case 9: {
      if (!symbol) {
        put("?");
        return;
      }
      // A star after the symbol name says that the shown symbol or its maker is not the planned
      // one.
      const bool differs = d.symbolShown != d.symbolPlanned ||
                           std::memcmp(d.makerShown, d.makerPlanned, sizeof d.makerShown) != 0;
      put(Fixed(d.symbolName) + (differs ? "*" : ""));
      return;
    }
    case 10:
    case 11:
    case 12:
      if (!symbol) put("-");
      else number(column == 10 ? d.sizeX : column == 11 ? d.sizeY : d.sizeZ);
      return;
    default: return;
  }
}

uint32_t PlaceListRowColour(int32_t entry) {
  const PlaceEntryArray& t = Table();
  if (entry < 0 || entry >= t.count) return GetSysColor(COLOR_WINDOW);
  // The first matching flag decides: device, then free, then cabinet. The duplicate shades all
  // have 0xFF as their low byte, which is full red in a COLORREF, so duplicates look reddish in
  // every group.
  const uint8_t flags = t.entries[entry].data.data.flags;
  const bool duplicate = flags & kPlaceDuplicate;
  if (flags & kPlaceDevice) return duplicate ? 0xF0E1FF : 0xFFDCDC;
  if (flags & kPlaceFree) return duplicate ? 0xE1E1FF : 0xDCDCDC;
  if (flags & kPlaceCabinet) return duplicate ? 0xF0F0FF : GetSysColor(COLOR_WINDOW);
  return duplicate ? 0xE1F0FF : 0xDCFFDC;
}

void PlaceHighlight(int32_t on) {
  const PlaceEntry* e = Selected();
  // Does nothing for a place on another page, which makes it harmless as a redraw hook. A value of
  // 1 draws in the modification colour, 0 draws the element again normally and so removes the
  // highlight.
  if (!e || !Placed(*e) || e->page != CurrentPage()) return;
  if (FindPlaceElement(Table().selected) != 1) return;
  const int32_t address = get_record_adress(1002);
  const ApplDllVezMu* host = Host();
  if (on == 1 && host) SetOldColor(host->ModificationColor);
  record_adress_wiew(address);
  if (on == 1) SetDrawLight();
}

void PlacePlaceCommand() {
  PlaceEntry* e = Selected();
  ListWindow& w = W();
  if (!e || !HasSymbol(*e)) {
    MessageBeep(0);
    return;
  }
  // The list stays disabled from here until the placement ends in PlacePositionStep, so the
  // selection the later steps rely on cannot be changed by a click in it. Only a refused question
  // enables it at once.
  PlaceListButtons(w.handle, 0, Table().selected);
  PlaceHighlight(1);
  double angle = w.lastAngle;
  double start[2] = {0, 0};
  bool fromPoint = false;
  if (Placed(*e)) {
    if (!Confirmed(kMoveQuestion, *e)) {
      PlaceHighlight(0);
      PlaceListButtons(w.handle, 1, Table().selected);
      return;
    }
    // The old position serves as the starting point only on the current page, since coordinates of
    // another page mean nothing here. The old angle is taken over in both cases.
    if (e->page == CurrentPage()) {
      start[0] = e->x;
      start[1] = e->y;
      fromPoint = true;
    }
    angle = e->angle;
    w.lastAngle = angle;
  }
  if (HideSwitch() && w.handle) {
    ShowWindow(w.handle, SW_HIDE);
    w.hidden = true;
    if (HWND main = ModuleMainWindow()) {
      InvalidateRect(main, nullptr, TRUE);
      UpdateWindow(main);
    }
  }
  w.pageSwitched = false;
  ApplyLinkedPlaceStandard(Table().selected);
  WritePlaceElementData(e->data, e->data.graphics);
  // A command still running is ended before the shared SymbolPlace state is filled and its kind
  // remembered for PlacingEnd.
  DestroyRunningCommand();
  SymbolPlaceState& s = SymbolPlace();
  w.keptKind = s.kind;
  s.kind = kSymbolPlace;
  s.coverPageMode = 0;
  s.angle = angle;
  s.placeAttributes = PlacingAttributes;
  // The box opens beside the place's frame, two paper millimetres off it.
  const ApplDllVezMu* host = Host();
  // A missing or non-positive scale counts as 1, which also avoids a division by zero below.
  const double scale = host && host->DrawingSettingsRecord && host->DrawingSettingsRecord->DrawingScale > 0
                           ? host->DrawingSettingsRecord->DrawingScale
                           : 1.0;
  // Half the size plus two paper millimetres in drawing units: a width of 400 at scale 0.1 gives
  // 200 + 20 = 220.
  s.beside[0] = e->data.data.sizeX / 2 + 2 / scale;
  s.beside[1] = e->data.data.sizeY / 2 + 2 / scale;
  if (fromPoint) SetRubPoint(start);
  RubberStart();
}

int32_t PlacePositionStep() {
  ListWindow& w = W();
  PlaceEntry* e = Selected();
  SymbolPlaceState& s = SymbolPlace();
  double given[8] = {};
  const uint8_t status = GetPoint(given);
  // The hooks go before ProcessClear, so clearing the queue cannot run the one that removes the
  // highlight; the place stays lit while the box is open.
  if (ApplDllVezMu* host = Host()) host->CommandRedrawHook = nullptr, host->CommandClearedHook = nullptr;
  ProcessClear();
  bool taken = false;
  if (status == 1 && e) {
    s.point[0] = given[0];
    s.point[1] = given[1];
    SymbolPasteDrawAtPoint();
    int32_t result = 0;
    // The box opens only when the layer question returns 0; otherwise the result stays 0 and the
    // placement is dropped. From the box, 1 asks for another point and 2 accepts this one.
    if (AskActiveLayer(nullptr, kListButton) == 0) result = SymbolPlacementBox();
    if (result == 1) {
      RubberStart();
      // The placement goes on, so neither PlacingEnd nor WindowBack runs yet.
      return 0;
    }
    if (result == 2) {
      CommandTypeChange();
      const int32_t index = Table().selected;
      // The old element goes before the new one is written. If its page cannot be reached or left,
      // the entry keeps its old place and the placement ends here.
      if (Placed(*e) && !RemoveDrawnElement(index)) {
        PlaceHighlight(0);
        PlacingEnd();
        WindowBack();
        return 0;
      }
      EntryUnplace(*e);
      ApplyLinkedPlaceStandard(index);
      // The element is written with the angle relative to the active transformation, the entry
      // keeps the full one: with 90 set and a transformation of 30, the element gets 60 and the
      // table 90.
      const double angle = s.angle - ActiveTransformAngle();
      WritePlaceElementAt(&e->data, s.point[0], s.point[1], angle);
      e->page = static_cast<int16_t>(CurrentPage());
      e->x = s.point[0];
      e->y = s.point[1];
      e->angle = s.angle;
      w.lastAngle = s.angle;
      e->state |= kPlaceFoundOnDrawing;
      taken = true;
    } else {
      WindowRedraw();
    }
  }
  // After a successful take the old element is gone and there is no highlight to remove.
  if (!taken) PlaceHighlight(0);
  if (w.pageSwitched) ProjectServices().setPageToolbarButtons();
  PlacingEnd();
  WindowBack();
  MessageLine(kDonePrompt, ModuleResourceInstance());
  return 0;
}

void PlaceDeleteFromDrawing() {
  PlaceEntry* e = Selected();
  ListWindow& w = W();
  if (!e || !HasSymbol(*e) || !Placed(*e)) {
    MessageBeep(0);
    return;
  }
  PlaceListButtons(w.handle, 0, Table().selected);
  PlaceHighlight(1);
  if (!Confirmed(kDeleteQuestion, *e)) {
    PlaceHighlight(0);
    PlaceListButtons(w.handle, 1, Table().selected);
    return;
  }
  CommandTypeChange();
  w.pageSwitched = false;
  const bool removed = RemoveDrawnElement(Table().selected);
  if (w.pageSwitched) ProjectServices().setPageToolbarButtons();
  if (!removed) {
    PlaceListButtons(w.handle, 1, Table().selected);
    return;
  }
  // Only after the removal, which needs the entry's page to find the element. The buttons are then
  // worked out again: delete is disabled and the place button returns to its placing text.
  EntryUnplace(*e);
  PlaceListButtons(w.handle, 1, Table().selected);
  PlaceListRowRedraw(Table().selected);
}
