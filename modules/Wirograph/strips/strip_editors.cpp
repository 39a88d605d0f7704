// The strip editors' commands and dialogs.
#include "strips/strip_editors.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "pointfiles/point_files.h"
#include "raster/base/module_run.h"
#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "plans/place_dialogs.h"
#include "segbase.h"
#include "settings/terminal_list_edit.h"
#include "settings/terminal_select.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "moduleentry/module_boxes.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "strips/strip_apply.h"
#include "strips/strip_entry_fields.h"
#include "strips/strip_plans.h"
#include "strips/strip_rows.h"
#include "strips/strip_slots.h"
#include "strips/strip_texts.h"
#include "terminals/connection_point_search.h"
#include "terminals/strip_tables.h"
#include "moduleentry/dialog_tips.h"
#include "toolbar_state.h"
#include "volmarkmain.h"

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int kTerminalList = 1652, kTypeList = 1651, kStripList = 10207;
constexpr int kPlaceText = 10504, kPanelledNote = 10206, kPanelledNote2 = 10208;
constexpr int kClearSelected = 1615, kAllToStrip = 2061, kClearStrip = 2065, kMoveSelection = 1828;
constexpr int kPlaceChange = 1616, kHelp = 2082;
constexpr int kInsertMany = 1515, kInsertOne = 1614, kReloadStrip = 10205, kSortStrip = 10215;
constexpr int kClearReplacement = 1513, kChooseReplacement = 1516, kClearReplacements = 2063;
constexpr int kKeepPositions = 1828;
constexpr int kNo = 7;
// The help topics of the editors and their sub-dialogs.
constexpr int kExchangeHelp = 115, kTargetStripHelp = 116, kRenumberHelp = 221, kSortHelp = 222,
              kEmptyInsertHelp = 223, kTypeChangeHelp = 112, kTypeChoiceHelp = 113;

ListControlDesc MakeRecord(const char* name, int columns, int title, int control) {
  static const int32_t terminals[kStripRowColumns] = {30, 90, 14, 120, 90, 110, 80, 110, 30, 110, 30};
  static const int32_t strips[3] = {170, 40, 30};
  return ListCtrlRecordMake(name, columns, title, control, columns == 3 ? strips : terminals);
}

struct EditorUi {
  HWND terminals = nullptr, strips = nullptr, types = nullptr, choice = nullptr;
  HWND editor = nullptr;
  int currentRow = -1;
  bool openedFromEditor = false;
  int chosenTarget = 0;
  bool keepOption = false;
  bool typeListChanged = false;
  bool dragging = false;
  int16_t reselect[kStripSlots] = {};
  uint8_t moveSelection[kStripSlots] = {};
  int16_t moveSlots[kStripSlots] = {};
  ListControlDesc exchangeTerminals = MakeRecord("TermLecChange", 11, 20921, kTerminalList);
  ListControlDesc exchangeStrips = MakeRecord("PanelTermLec", 3, 20941, kStripList);
  ListControlDesc choiceStrips = MakeRecord("ChangeTermBar", 3, 20941, kTerminalList);
  ListControlDesc renumberTerminals = MakeRecord("TermMoveSor", 11, 20951, kTerminalList);
  ListControlDesc renumberStrips = MakeRecord("TermMoveLec", 3, 20941, kStripList);
  ListControlDesc typeTerminals = MakeRecord("TermTypeChange", 11, 20971, kTerminalList);
  ListControlDesc typeRows = MakeRecord("TermTypeSet", 11, 20985, kTypeList);
  ListControlDesc typeStrips = MakeRecord("PanelTermSet", 3, 20941, kStripList);
  ListControlDesc typeChoice = MakeRecord("TerminalList", 11, 20985, kTerminalList);
  ListControlDesc sortTerminals = MakeRecord("TermMoveSort", 11, 20951, kTerminalList);
  HWND sort = nullptr;
  // The editor's tool tips and those of the sub-dialog open over it.
  ToolTipList tips{}, subTips{};
};
EditorUi& Ui() {
  static EditorUi ui;
  return ui;
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

const PlaceRecord* CurrentPlace() { return CurrentPlaceRecord(); }
bool Panelled() {
  const PlaceRecord* place = CurrentPlace();
  return place && (place->kind == 2 || place->kind == 4);
}


bool RowSelected(HWND list, int row) {
  return list && (SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

int TableCount() {
  const ConnectionPointTable* table = StripTable(StripEditor().currentStrip);
  return table ? table->count : 0;
}

void StripsReset(HWND list, ListControlDesc* record) {
  ListCtrlRowsReset(list, record, kStripsPerPlace, StripEditor().currentStrip);
}

bool OldLayout() { return ConnectionPointsOldLayout(); }

template <typename Record>
void MarksShow(HWND dialog, const Record& r) {
  ShowStripChangeMarks(dialog, r.marks[kStripEdited], r.marks[kStripTypeChanged], r.marks[kStripMoved],
                       r.marks[kStripRenumbered], OldLayout());
}

// The strip choice or a sub-dialog beside the editor's focused terminal row.
void PlaceBesideRow(HWND dialog) {
  EditorUi& ui = Ui();
  if (!ui.openedFromEditor || !ui.terminals) return;
  RECT row{};
  const int focused = ui.currentRow >= 0 ? ui.currentRow : 0;
  row.left = LVIR_BOUNDS;
  SendMessageA(ui.terminals, LVM_GETITEMRECT, static_cast<WPARAM>(focused), reinterpret_cast<LPARAM>(&row));
  POINT at = {row.right, (row.top + row.bottom) / 2};
  ClientToScreen(ui.terminals, &at);
  RECT box{};
  GetWindowRect(dialog, &box);
  const int height = box.bottom - box.top;
  RECT area{};
  GetWindowRect(ModuleMainWindow() ? ModuleMainWindow() : GetParent(dialog), &area);
  int x = at.x, y = at.y - height / 2;
  if (x + (box.right - box.left) > area.right) x = area.right - (box.right - box.left);
  if (y + height > area.bottom) y = area.bottom - height;
  if (x < area.left) x = area.left;
  if (y < area.top) y = area.top;
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// ---------------------------------------------------------------- the question

struct Question {
  int title;
  int help;
  int labels[4];
  int (*count)(int*, int*, int*, int*);
  int total = 0, counts[4] = {};
};
Question& CurrentQuestion() {
  static Question question{};
  return question;
}

int SummaryDraw(HDC dc, const RECT* area, int total, const int counts[4]) {
  const Question& q = CurrentQuestion();
  int y = 4;
  auto line = [&](const std::string& text, COLORREF colour) {
    if (dc) {
      RECT r = {area->left + 40, area->top + y, area->right - 4, area->top + y + 14};
      SetTextColor(dc, colour);
      std::vector<char> buffer(text.begin(), text.end());
      buffer.push_back(0);
      DrawTextA(dc, buffer.data(), -1, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    }
    y += 16;
  };
  // An icon at the left of the next line.
  auto icon = [&](const char* name) {
    if (!dc) return;
    if (HICON shown = LoadIconA(ModuleResourceInstance(), name)) DrawIcon(dc, area->left + 4, area->top + y, shown);
  };
  auto with = [](const std::string& text, int n) {
    char shown[200];
    std::snprintf(shown, sizeof shown, "%s %i", text.c_str(), n);
    return std::string(shown);
  };
  if (total > 0) {
    line(total == 1 ? ModuleStringOr(616, "Ütközés van a tervezett változások között!"_cp.c_str(), 80)
                      : ModuleStringOr(617, "Ütközések vannak a tervezett változások között!"_cp.c_str(), 80),
         RGB(255, 0, 0));
    int numbered = 0;
    static const char* const kFallback[4] = {"Sín ütközés:"_cp, "Áthidalás ütközés:"_cp, "Hely ütközés:"_cp, ""};
    for (int i = 0; i < 3; ++i) {
      if (counts[i] <= 0) continue;
      const std::string label = q.labels[i] > 0 ? ModuleStringOr(q.labels[i], kFallback[i], 64) : kFallback[i];
      char number[16];
      std::snprintf(number, sizeof number, "%i.-", ++numbered);
      line(with(std::string(number) + label, counts[i]), RGB(0, 0, 0));
    }
    if (numbered > 1) line(with(ModuleStringOr(626, "Összesen:"_cp.c_str(), 64), total), RGB(0, 0, 0));
  }
  if (counts[3] > 0) {
    line(with(ModuleStringOr(627, "Módosított tételek:"_cp.c_str(), 64), counts[3]), RGB(0, 0, 255));
    icon("IconQuest");
    line(ModuleStringOr(615, "Rögzíti a módosításokat?"_cp.c_str(), 80), RGB(0, 0, 0));
    line(ModuleStringOr(628, "Igen: rögzítés, Nem: vissza a szerkesztéshez, Mégse: kilépés rögzítés nélkül"_cp.c_str(),
                        100),
         RGB(0, 0, 255));
  } else {
    icon("IconStop");
    line(total <= 1 ? ModuleStringOr(621, "Nincs rögzíthető változás!"_cp.c_str(), 80)
                      : ModuleStringOr(622, "A változások az ütközések miatt nem rögzíthetők!"_cp.c_str(), 80),
         RGB(255, 0, 0));
  }
  (void)q;
  return y + 4;
}

HFONT& QuestionFont() {
  static HFONT font = nullptr;
  return font;
}

INT_PTR CALLBACK QuestionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Question& q = CurrentQuestion();
  switch (message) {
    case WM_INITDIALOG: {
      // The place as the designations write it, with the settings' place prefix.
      char sign[64] = "";
      if (CurrentPlace()) PlaceSignText(1, Places().currentPlace, 0, sign);
      const std::string name = sign;
      static const char* const kTitles[3] = {"A(z) %s szerelési hely sorkapocsléceinek cseréje"_cp,
                                             "A(z) %s szerelési hely sorkapcsainak számozása"_cp,
                                             "A(z) %s szerelési hely sorkapcsainak típuscseréje"_cp};
      const int which = q.title == 614 ? 0 : q.title == 654 ? 1 : 2;
      const std::string format = ModuleStringOr(q.title, (std::string(kTitles[which]) + "").c_str(), 200);
      char text[256];
      std::snprintf(text, sizeof text, format.c_str(), name.c_str());
      SetDlgItemTextA(dialog, 32101, text);
      SetWindowTextA(dialog, "Sorkapocsléc változások"_cp.c_str());
      QuestionFont() = CreateFontA(6, 6, 0, 0, 600, 0, 0, 0, 238, 0, 0, 0, 0, "MS Sans Serif");
      const int height = ChangeSummaryPaint(dialog, QuestionFont(), 0, q.total, q.counts[0], q.counts[1],
                                            q.counts[2], q.counts[3]);
      FitListDialogHeight(dialog, height, 0);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlID != 32102) return FALSE;
      ChangeSummaryPaint(dialog, QuestionFont(), 1, q.total, q.counts[0], q.counts[1], q.counts[2], q.counts[3]);
      return TRUE;
    }
    case WM_DESTROY:
      if (QuestionFont()) DeleteObject(QuestionFont());
      QuestionFont() = nullptr;
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, IDOK); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case kNo: EndDialog(dialog, kNo); return TRUE;
        case kHelp: CircuitHelpTopicShow(q.help); return TRUE;
      }
      return FALSE;
    case WM_HELP: CircuitHelpTopicShow(q.help); return TRUE;
    default: return FALSE;
  }
}

INT_PTR Ask(HWND editor, int title, int help, std::initializer_list<int> labels, int (*count)(int*, int*, int*, int*)) {
  Question& q = CurrentQuestion();
  q = Question{};
  q.title = title;
  q.help = help;
  int i = 0;
  for (int label : labels) q.labels[i++] = label;
  q.total = count(&q.counts[0], &q.counts[1], &q.counts[2], &q.counts[3]);
  return DialogBoxParamA(ModuleResourceInstance(), "QuestionForBarBox", editor, QuestionProc, 0);
}

// Leaves the editor on OK: 1 ends it (with its code in *end), 0 keeps it open.
template <typename Apply, typename Reload>
bool LeaveWithQuestion(HWND dialog, bool pending, INT_PTR (*ask)(HWND), Apply apply, Reload reload, INT_PTR* end) {
  if (!pending) {
    *end = 0;
    return true;
  }
  const INT_PTR answer = ask(dialog);
  if (answer == kNo) return false;
  if (answer == IDCANCEL) {
    *end = 1;
    return true;
  }
  apply(dialog);
  reload(dialog);
  return false;
}

// The mounting place change of an editor: the pending changes go to the old place
// (Yes), are dropped (No) or the change is given up (Cancel).
template <typename Apply, typename Reload>
void PlaceChange(HWND dialog, bool pending, INT_PTR (*ask)(HWND), Apply apply, Reload reload) {
  PlaceStore& places = Places();
  const int old = places.currentPlace;
  const int16_t oldState = CurrentFieldState().placeNumber;
  if (SelectMountingPlaceBox(dialog) == 0) return;
  if (pending) {
    const int now = places.currentPlace;
    const int16_t nowState = CurrentFieldState().placeNumber;
    const INT_PTR answer = ask(dialog);
    if (answer == IDCANCEL) {
      places.currentPlace = old;
      CurrentFieldState().placeNumber = oldState;
      return;
    }
    if (answer == IDOK) {
      places.currentPlace = old;
      apply(dialog);
      places.currentPlace = now;
      CurrentFieldState().placeNumber = nowState;
    }
  }
  reload(dialog);
  SetDlgItemTextA(dialog, kStripProgressText, "");
}

// ---------------------------------------------------------------- exchange

void UpdateExchangeSelectionButtons(HWND dialog) {
  const StripEditorState& editor = StripEditor();
  if (!editor.exchange || Panelled()) return;
  const StripExchangeRecord& r = editor.exchange[editor.currentStrip];
  bool selectedTarget = false, selected = false;
  for (int i = 0; i < r.table.count; ++i) {
    if (!StripSlotUsed(r.table.entries[i]) || !RowSelected(Ui().terminals, i)) continue;
    selected = true;
    if (r.targetStrip[i] && r.targetStrip[i] != editor.currentStrip + 1) selectedTarget = true;
  }
  Enable(dialog, kClearSelected, selectedTarget);
  Enable(dialog, kMoveSelection, selected);
}

void UpdateExchangeButtons(HWND dialog) {
  const StripEditorState& editor = StripEditor();
  if (!editor.exchange || Panelled()) return;
  const StripExchangeRecord& r = editor.exchange[editor.currentStrip];
  bool hasTarget = false;
  for (int i = 0; i < r.table.count; ++i)
    if (r.targetStrip[i] && r.targetStrip[i] != editor.currentStrip + 1) hasTarget = true;
  Enable(dialog, kAllToStrip, r.table.count > 0);
  Enable(dialog, kClearStrip, hasTarget);
  Enable(dialog, IDOK, ExchangePending() && !OldLayout());
  MarksShow(dialog, r);
  UpdateExchangeSelectionButtons(dialog);
}

void ExchangePanelledPlaceLock(HWND dialog) {
  const bool locked = Panelled();
  if (locked) {
    for (int id : {kMoveSelection, kAllToStrip, kClearStrip, kClearSelected, static_cast<int>(IDOK), kTerminalList})
      Enable(dialog, id, false);
    ShowWindow(GetDlgItem(dialog, kStripMarksNote), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, kStripMarksHint), SW_HIDE);
  } else {
    Enable(dialog, kTerminalList, true);
  }
  ShowWindow(GetDlgItem(dialog, kPanelledNote), locked ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dialog, kPanelledNote2), locked ? SW_SHOW : SW_HIDE);
}

void ExchangeEditorReload(HWND dialog) {
  EditorUi& ui = Ui();
  PlaceTitleShow(dialog);
  LoadStripsForExchange();
  PlanStripExchange();
  StripsReset(ui.strips, &ui.exchangeStrips);
  StripListRefresh(ui.terminals, &ui.exchangeTerminals);
  ui.currentRow = -1;
  UpdateExchangeButtons(dialog);
  ExchangePanelledPlaceLock(dialog);
}

void ExchangeReplan(HWND dialog) {
  PlanStripExchange();
  ListRedrawVisible(Ui().terminals);
  ListRedrawVisible(Ui().strips);
  UpdateExchangeButtons(dialog);
}

// The target for the terminals picked: false when the choice was cancelled.
bool TargetStripChoose(HWND dialog) {
  EditorUi& ui = Ui();
  ui.chosenTarget = StripEditor().currentStrip + 1;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SorkapocsLecCsere", dialog, TargetStripDlgProc, 0);
  if (result == 0 || ui.chosenTarget < 0) return false;
  if (ui.chosenTarget == StripEditor().currentStrip + 1) ui.chosenTarget = 0;
  return true;
}

void TargetsSet(HWND dialog, bool selectedOnly) {
  StripExchangeRecord& r = StripEditor().exchange[StripEditor().currentStrip];
  EditorUi& ui = Ui();
  for (int i = 0; i < r.loadedCount; ++i) {
    if (!StripSlotUsed(r.table.entries[i]) || (selectedOnly && !RowSelected(ui.terminals, i))) continue;
    r.targetStrip[i] = static_cast<uint8_t>(ui.chosenTarget);
    r.keepPosition[i] = StripTerminalFixed(r.table.entries[i]) && ui.keepOption ? 1 : 0;
  }
  ExchangeReplan(dialog);
}

void MoveSelectionToStrip(HWND dialog) {
  const StripEditorState& editor = StripEditor();
  const StripExchangeRecord& r = editor.exchange[editor.currentStrip];
  EditorUi& ui = Ui();
  ui.keepOption = false;
  bool any = false;
  for (int i = 0; i < r.loadedCount; ++i) {
    if (!StripSlotUsed(r.table.entries[i]) || !RowSelected(ui.terminals, i)) continue;
    any = true;
    if (StripTerminalFixed(r.table.entries[i])) ui.keepOption = true;
  }
  if (!any) {
    MessageBeep(0);
    return;
  }
  ui.openedFromEditor = true;
  if (TargetStripChoose(dialog)) TargetsSet(dialog, true);
}

void MoveAllTerminalsToStrip(HWND dialog) {
  const StripEditorState& editor = StripEditor();
  const StripExchangeRecord& r = editor.exchange[editor.currentStrip];
  if (r.table.count <= 0) return;
  EditorUi& ui = Ui();
  ui.keepOption = false;
  for (int i = 0; i < r.loadedCount; ++i)
    if (StripSlotUsed(r.table.entries[i]) && StripTerminalFixed(r.table.entries[i])) ui.keepOption = true;
  ui.openedFromEditor = false;
  if (TargetStripChoose(dialog)) TargetsSet(dialog, false);
}

void ClearStripTargets(HWND dialog) {
  StripExchangeRecord& r = StripEditor().exchange[StripEditor().currentStrip];
  std::memset(r.targetStrip, 0, sizeof r.targetStrip);
  std::memset(r.keepPosition, 0, sizeof r.keepPosition);
  ExchangeReplan(dialog);
}

void ClearSelectedTargets(HWND dialog) {
  StripExchangeRecord& r = StripEditor().exchange[StripEditor().currentStrip];
  bool any = false;
  for (int i = 0; i < r.table.count; ++i) {
    if (!StripSlotUsed(r.table.entries[i]) || !RowSelected(Ui().terminals, i) || !r.targetStrip[i]) continue;
    r.targetStrip[i] = 0;
    r.keepPosition[i] = 0;
    any = true;
  }
  if (!any) {
    MessageBeep(0);
    return;
  }
  ExchangeReplan(dialog);
}

// A terminal row focused in an editor's list: false (a row beyond the table beeps) when
// nothing changes.
bool RowFocusTake(intptr_t row) {
  if (row < 0 || row >= TableCount()) {
    MessageBeep(0);
    return false;
  }
  if (row == Ui().currentRow) return false;
  Ui().currentRow = static_cast<int>(row);
  return true;
}

// A strip chosen in an editor's strip list becomes current with its table in the
// terminal list; false when nothing changes.
bool StripTake(intptr_t strip, ListControlDesc* terminals) {
  if (strip < 0 || strip >= kStripsPerPlace) {
    MessageBeep(0);
    return false;
  }
  if (strip == StripEditor().currentStrip) return false;
  StripListChoose(Ui().terminals, terminals, static_cast<int>(strip));
  Ui().currentRow = -1;
  return true;
}

void ExchangeRowFocus(HWND dialog, intptr_t row) {
  if (RowFocusTake(row)) UpdateExchangeButtons(dialog);
}

void ExchangeStripChosen(HWND dialog, intptr_t strip) {
  if (!StripTake(strip, &Ui().exchangeTerminals)) return;
  UpdateExchangeButtons(dialog);
  ExchangePanelledPlaceLock(dialog);
}

void MoveSelectionCallback(HWND dialog) { MoveSelectionToStrip(dialog); }
void ClearSelectedCallback(HWND dialog) { ClearSelectedTargets(dialog); }

// The row painters read the row from the item; the placeholder row of an empty list
// carries 32000.
template <typename Painter>
void Paint(LPARAM lParam, const ListControlDesc* record, Painter painter) {
  const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  if (!item || item->CtlType != ODT_LISTVIEW || static_cast<int>(item->CtlID) != record->controlId) return;
  const int row = static_cast<int>(item->itemData);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool focused = (item->itemState & ODS_FOCUS) != 0;
  StripRowPaint(item, record, row == LIST_MODULE_PLACEHOLDER_ROW ? StripPlaceholderRow() : painter(row, selected, focused));
}

void ListsCreate(HWND dialog, std::initializer_list<std::pair<HWND*, ListControlDesc*>> lists) {
  for (auto [list, record] : lists) *list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), record, kUserList);
}
void ListsSave(std::initializer_list<std::pair<HWND*, ListControlDesc*>> lists) {
  for (auto [list, record] : lists) ListCtrlColumnWidthsSave(list, record, kUserList);
}

using EditorLists = std::initializer_list<std::pair<HWND*, ListControlDesc*>>;

constexpr int kRestoreColumns = 1006;

// What every editor dialog and sub-dialog sets up besides its lists: the system menu's
// entry that restores the default columns, and its tool tips (control, text).
void DialogExtrasOpen(HWND dialog, ToolTipList& tips, std::initializer_list<std::pair<int, int>> texts) {
  SetDlgSysMenu(dialog);
  SetModulRc(ModuleResourceInstance());
  tips = ToolTipList{};
  for (auto [control, text] : texts) SetToolTipWindow(&tips, dialog, control, text, 0);
}

// The tool tips' share of a message and the column restore; true when nothing more is
// to be done with the message.
bool DialogExtrasMessage(HWND dialog, ToolTipList& tips, UINT message, WPARAM wParam, LPARAM lParam,
                         EditorLists lists) {
  if (message == WM_SYSCOMMAND && (wParam & 0xFFFF) == kRestoreColumns) {
    for (auto [list, record] : lists) ListCtrlColumnWidthsSet(*list, record->storedWidths, record->columnCount);
    return true;
  }
  return message != WM_INITDIALOG && DialogToolTipMessage(&tips, dialog, message, wParam, lParam);
}

// What the three editors do alike: OK with the question, Cancel, the place change and
// help; true when the command was one of them.
bool EditorFrameCommand(HWND dialog, int id, int helpTopic, bool (*pending)(), INT_PTR (*ask)(HWND),
                        int (*apply)(HWND), void (*reload)(HWND), EditorLists lists) {
  switch (id) {
    case IDOK: {
      INT_PTR end = 0;
      if (LeaveWithQuestion(dialog, pending(), ask, apply, reload, &end)) {
        ListsSave(lists);
        EndDialog(dialog, end);
      }
      return true;
    }
    case IDCANCEL:
      ListsSave(lists);
      EndDialog(dialog, 0);
      return true;
    case kPlaceChange:
      PlaceChange(dialog, pending(), ask, apply, reload);
      return true;
    case kHelp:
      CircuitHelpTopicShow(helpTopic);
      return true;
  }
  return false;
}

// ---------------------------------------------------------------- renumbering

void RenumberRowsRefresh() {
  EditorUi& ui = Ui();
  ListRedrawVisible(ui.strips);
  StripListRefresh(ui.terminals, &ui.renumberTerminals);
}

void RenumberRowsSelect(HWND list, ListControlDesc* record, int rows) {
  EditorUi& ui = Ui();
  for (int row = rows - 1; row >= 0; --row) {
    bool named = false;
    for (int k = 0; k < kStripSlots && ui.reselect[k] >= 0; ++k)
      if (ui.reselect[k] == row) named = true;
    ListCtrlSelectRow(list, record, row, named ? 1 : 0);
    if (named) record->currentRow = row;
  }
  ListCtrlSelectionShow(list, record);
}

void UpdateRenumberSelectionButtons(HWND dialog) {
  StripEditorState& editor = StripEditor();
  if (!editor.renumber) return;
  StripRenumberRecord& r = editor.renumber[editor.currentStrip];
  std::memset(r.flag, 0, sizeof r.flag);
  bool pairComplete = false, movable = false, emptySelected = false;
  for (int i = 0; i < r.table.count; ++i) {
    if (!RowSelected(Ui().terminals, i)) continue;
    const ConnectionPointEntry& e = r.table.entries[i];
    if (!StripSlotUsed(e)) emptySelected = true;
    for (int side = 0; side < 2; ++side) {
      const int j = StripJumper(e, side);
      if (j <= 0) {
        if (side == 1) pairComplete = movable = true;
        continue;
      }
      if (i > 0 && StripJumper(r.table.entries[i - 1], side) == j && r.flag[i - 1]) {
        r.flag[i - 1] = 0;
        pairComplete = true;
      } else {
        r.flag[i] = 1;
        if (i + 1 < r.table.count && StripJumper(r.table.entries[i + 1], side) == j) movable = true;
      }
    }
  }
  Enable(dialog, kClearSelected, emptySelected);
  Enable(dialog, kSortStrip, pairComplete);
  Enable(dialog, kInsertOne, movable && r.table.count < kStripSlots);
  Enable(dialog, kInsertMany, movable && r.table.count < kStripSlots);
  ListRedrawVisible(Ui().terminals);
}

void UpdateRenumberButtons(HWND dialog) {
  StripEditorState& editor = StripEditor();
  if (!editor.renumber) return;
  const StripRenumberRecord& r = editor.renumber[editor.currentStrip];
  Enable(dialog, kReloadStrip, RenumberStripPending(r));
  Enable(dialog, IDOK, RenumberPending() && !OldLayout());
  MarksShow(dialog, r);
  UpdateRenumberSelectionButtons(dialog);
}

void AfterSlotEdit(HWND dialog) {
  EditorUi& ui = Ui();
  ui.currentRow = -1;
  RenumberRowsRefresh();
  RenumberRowsSelect(ui.terminals, &ui.renumberTerminals, TableCount());
  UpdateRenumberButtons(dialog);
}

void ReselectClear() {
  for (int16_t& row : Ui().reselect) row = -1;
}

StripRenumberRecord& CurrentRenumber() { return StripEditor().renumber[StripEditor().currentStrip]; }

void RemoveSelectedEmptySlots(HWND dialog) {
  ReselectClear();
  StripRenumberRecord& r = CurrentRenumber();
  std::vector<int> marked;
  for (int i = 0; i < r.table.count; ++i) {
    if (!RowSelected(Ui().terminals, i)) continue;
    if (StripSlotUsed(r.table.entries[i])) MessageBeep(0);
    else marked.push_back(i);
  }
  if (marked.empty()) return;
  Ui().reselect[0] = static_cast<int16_t>(marked.front());
  int removed = 0;
  for (int slot : marked)
    if (EmptySlotRemove(r, slot - removed)) ++removed;
  AfterSlotEdit(dialog);
}

void InsertEmptySlotBeforeSelected(HWND dialog) {
  ReselectClear();
  StripRenumberRecord& r = CurrentRenumber();
  std::vector<int> rows;
  for (int i = 0; i < r.table.count; ++i)
    if (RowSelected(Ui().terminals, i)) rows.push_back(i);
  // Each slot goes in front of its own terminal: the rows move down by what went in before.
  int inserted = 0, k = 0;
  for (int row : rows) {
    const int at = row + inserted;
    if (r.table.count >= kStripSlots || !EmptySlotInsert(r, at)) {
      MessageBeep(0);
      continue;
    }
    Ui().reselect[k++] = static_cast<int16_t>(at);
    ++inserted;
  }
  if (inserted) AfterSlotEdit(dialog);
}

void InsertEmptySlots(HWND dialog) {
  if (DialogBoxParamA(ModuleResourceInstance(), "Empty_Insert_Box", dialog, EmptyInsertDlgProc, 0) != IDOK) return;
  const int n = StripInsertCount();
  StripRenumberRecord& r = CurrentRenumber();
  int at = -1;
  for (int i = 0; i < r.table.count && at < 0; ++i)
    if (RowSelected(Ui().terminals, i) && r.table.count + n <= kStripSlots && !SlotBridgedToPrevious(r.table, i)) at = i;
  if (at < 0) {
    MessageBeep(0);
    return;
  }
  ReselectClear();
  for (int k = 0; k < n; ++k) {
    EmptySlotInsert(r, at + k);
    Ui().reselect[k] = static_cast<int16_t>(at + k);
  }
  AfterSlotEdit(dialog);
}

void RenumberRowDoubleClick(HWND dialog) {
  StripRenumberRecord& r = CurrentRenumber();
  for (int i = 0; i < r.table.count; ++i) {
    if (!RowSelected(Ui().terminals, i)) continue;
    if (!StripSlotUsed(r.table.entries[i])) {
      EmptySlotRemove(r, i);
    } else if (i == 0 || !SlotBridgedToPrevious(r.table, i)) {
      if (!EmptySlotInsert(r, i)) MessageBeep(0);
    } else {
      MessageBeep(0);
      continue;
    }
    RenumberRowsRefresh();
    UpdateRenumberButtons(dialog);
    return;
  }
}

void RenumberRowFocus(HWND dialog, intptr_t row) {
  if (RowFocusTake(row)) UpdateRenumberButtons(dialog);
}

void RenumberStripChosen(HWND dialog, intptr_t strip) {
  if (StripTake(strip, &Ui().renumberTerminals)) UpdateRenumberButtons(dialog);
}

void RenumberEditorReload(HWND dialog) {
  EditorUi& ui = Ui();
  PlaceTitleShow(dialog);
  LoadStripsForRenumbering();
  StripsReset(ui.strips, &ui.renumberStrips);
  StripListRefresh(ui.terminals, &ui.renumberTerminals);
  ui.currentRow = -1;
  UpdateRenumberButtons(dialog);
}

// The rows dropped by a drag: the selection moved to the drop row.
void RenumberDrop(HWND dialog, int drop) {
  UpdateRenumberSelectionButtons(dialog);
  const int first = CollectMoveSelection(Ui().terminals, TableCount());
  if (!StripRowsMove(CurrentRenumber(), drop, first, Ui().moveSelection, nullptr, Ui().reselect)) return;
  ListRedrawVisible(Ui().strips);
  AfterSlotEdit(dialog);
}

// ---------------------------------------------------------------- type change

void TypeOrderBuild() {
  TerminalListColumnOrderBuild();
  TerminalTypeChoiceState& choice = TerminalTypeChoice();
  bool listed = false;
  for (int t : choice.order) listed = listed || t == choice.currentType;
  if (!listed) choice.currentType = choice.order.empty() ? -1 : choice.order.front();
  choice.currentCode = choice.currentType + 2;
}

int TypeRowOf(int type) {
  const std::vector<int>& order = TerminalTypeChoice().order;
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] == type) return static_cast<int>(i);
  return -1;
}

void FillTypeList(HWND list, ListControlDesc* record) {
  const int row = TypeRowOf(TerminalTypeChoice().currentType);
  ListCtrlRowsReset(list, record, static_cast<int32_t>(TerminalTypeChoice().order.size()), row < 0 ? 0 : row);
}

StripTypeChangeRecord& CurrentTypeChange() { return StripEditor().typeChange[StripEditor().currentStrip]; }

void UpdateTypeChangeSelectionButtons(HWND dialog) {
  if (!StripEditor().typeChange) return;
  const StripTypeChangeRecord& r = CurrentTypeChange();
  bool newTyped = false, selected = false;
  for (int i = 0; i < r.table.count; ++i) {
    if (!StripSlotUsed(r.table.entries[i]) || !RowSelected(Ui().terminals, i)) continue;
    selected = true;
    if (r.newType[i] >= 2) newTyped = true;
  }
  Enable(dialog, kClearSelected, newTyped);
  Enable(dialog, kMoveSelection, selected);
}

void UpdateTypeChangeButtons(HWND dialog) {
  if (!StripEditor().typeChange) return;
  const StripTypeChangeRecord& r = CurrentTypeChange();
  const bool listed = !TerminalTypeChoice().order.empty();
  const int t = TerminalTypeChoice().currentType;
  bool anyReplacement = false;
  for (int type : TerminalTypeChoice().order) anyReplacement = anyReplacement || r.replacementType[type] > 1;
  Enable(dialog, kTypeList, r.table.count > 0 && listed);
  Enable(dialog, kClearStrip, r.newTypesPending != 0);
  Enable(dialog, kChooseReplacement, listed && t >= 0 && t < 30 && r.typePresent[t]);
  Enable(dialog, kClearReplacement, listed && t >= 0 && t < 30 && r.replacementType[t] > 1);
  Enable(dialog, kClearReplacements, anyReplacement);
  Enable(dialog, IDOK, TypeChangePending() && !OldLayout());
  UpdateTypeChangeSelectionButtons(dialog);
  MarksShow(dialog, r);
}

void RepaintTerminalRows(bool all) {
  EditorUi& ui = Ui();
  if (!StripEditor().typeChange || !ui.terminals) return;
  StripTypeChangeRecord& r = CurrentTypeChange();
  for (int i = 0; i < r.table.count; ++i) {
    if (!all && !(r.state[i] & kTypeRepaint)) continue;
    SendMessageA(ui.terminals, LVM_REDRAWITEMS, static_cast<WPARAM>(i), i);
    r.state[i] &= static_cast<uint8_t>(~kTypeRepaint);
  }
}

void TypeChangeReplan() {
  PlanTypeChange();
  ListRedrawVisible(Ui().strips);
}

// The type chosen in "SorkapocsTypeMod" (its index), -1 when cancelled.
int TypeChoose(HWND dialog, bool besideRow) {
  EditorUi& ui = Ui();
  ui.openedFromEditor = besideRow;
  ui.typeListChanged = false;
  const int before = TerminalTypeChoice().currentType;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "SorkapocsTypeMod", dialog, TerminalTypeListDlgProc, 0);
  const int chosen = result == 1 ? TerminalTypeChoice().currentType : -1;
  TerminalTypeChoice().currentType = before;
  return chosen;
}

void AfterTypeListEdit(HWND dialog) {
  EditorUi& ui = Ui();
  if (ui.typeListChanged) {
    StripListRefresh(ui.terminals, &ui.typeTerminals);
    TypeOrderBuild();
    FillTypeList(ui.types, &ui.typeRows);
  } else {
    ListRedrawVisible(ui.types);
    RepaintTerminalRows(false);
  }
  (void)dialog;
}

void SetNewTypeForSelected(HWND dialog) {
  StripTypeChangeRecord& r = CurrentTypeChange();
  EditorUi& ui = Ui();
  const int remembered = TerminalTypeChoice().currentType;
  if (ui.currentRow >= 0 && ui.currentRow < r.table.count && StripSlotUsed(r.table.entries[ui.currentRow]))
    TerminalTypeChoice().currentType = ConnectionPointTypeIndex(r.table.entries[ui.currentRow]);
  bool any = false;
  for (int i = 0; i < r.table.count; ++i)
    if (StripSlotUsed(r.table.entries[i]) && RowSelected(ui.terminals, i)) any = true;
  if (!any) {
    MessageBeep(0);
    TerminalTypeChoice().currentType = remembered;
    return;
  }
  const int chosen = TypeChoose(dialog, true);
  TerminalTypeChoice().currentType = remembered;
  if (chosen < 0) return;
  for (int i = 0; i < r.table.count; ++i) {
    if (!StripSlotUsed(r.table.entries[i]) || !RowSelected(ui.terminals, i)) continue;
    r.newType[i] = chosen + 2 == r.table.entries[i].typeCode ? 0 : static_cast<uint8_t>(chosen + 2);
    r.state[i] |= kTypeRepaint;
  }
  TypeChangeReplan();
  AfterTypeListEdit(dialog);
  UpdateTypeChangeButtons(dialog);
}

void ClearSelectedNewTypes(HWND dialog) {
  StripTypeChangeRecord& r = CurrentTypeChange();
  bool any = false;
  for (int i = 0; i < r.table.count; ++i) {
    if (!StripSlotUsed(r.table.entries[i]) || !RowSelected(Ui().terminals, i)) continue;
    any = true;
    r.newType[i] = 0;
    r.state[i] |= kTypeRepaint;
  }
  if (!any) {
    MessageBeep(0);
    return;
  }
  TypeChangeReplan();
  RepaintTerminalRows(false);
  (void)dialog;
}

void ClearAllNewTypes() {
  StripTypeChangeRecord& r = CurrentTypeChange();
  if (r.table.count <= 0) return;
  std::memset(r.newType, 0, sizeof r.newType);
  TypeChangeReplan();
  RepaintTerminalRows(true);
}

void ClearSelectedTypeReplacement(HWND dialog) {
  StripTypeChangeRecord& r = CurrentTypeChange();
  const int t = TerminalTypeChoice().currentType;
  if (t < 0 || t >= 30 || !r.replacementType[t]) {
    MessageBeep(0);
    return;
  }
  r.replacementType[t] = 0;
  TypeChangeReplan();
  ListRedrawVisible(Ui().types);
  RepaintTerminalRows(true);
  (void)dialog;
}

void ClearAllTypeReplacements() {
  std::memset(CurrentTypeChange().replacementType, 0, sizeof CurrentTypeChange().replacementType);
  TypeChangeReplan();
  ListRedrawVisible(Ui().types);
  RepaintTerminalRows(true);
}

INT_PTR ChooseTypeReplacement(HWND dialog) {
  const int t = TerminalTypeChoice().currentType;
  if (t < 0 || t >= 30) {
    MessageBeep(0);
    return 0;
  }
  const int chosen = TypeChoose(dialog, false);
  if (chosen < 0) return 0;
  CurrentTypeChange().replacementType[t] = chosen == t ? 0 : static_cast<uint8_t>(chosen + 2);
  TypeChangeReplan();
  AfterTypeListEdit(dialog);
  UpdateTypeChangeButtons(dialog);
  return 1;
}

void EditReplacementOfPresentType(HWND dialog) {
  const int t = TerminalTypeChoice().currentType;
  if (t < 0 || t >= 30 || !CurrentTypeChange().typePresent[t]) {
    MessageBeep(0);
    return;
  }
  ChooseTypeReplacement(dialog);
}

void TypeListRowChosen(HWND dialog, intptr_t row) {
  if (row < 0 || row >= static_cast<intptr_t>(TerminalTypeChoice().order.size())) {
    MessageBeep(0);
    return;
  }
  const int type = TerminalTypeChoice().order[static_cast<size_t>(row)];
  if (type == TerminalTypeChoice().currentType) return;
  TerminalTypeChoice().currentType = type;
  TerminalTypeChoice().currentCode = type + 2;
  UpdateTypeChangeButtons(dialog);
}

void TypeChangeStripChosen(HWND dialog, intptr_t strip) {
  if (!StripTake(strip, &Ui().typeTerminals)) return;
  FillTypeList(Ui().types, &Ui().typeRows);
  UpdateTypeChangeButtons(dialog);
}

void TypeChangeRowFocus(HWND dialog, intptr_t row) {
  if (RowFocusTake(row)) UpdateTypeChangeButtons(dialog);
}

void TypeEditorReload(HWND dialog) {
  EditorUi& ui = Ui();
  PlaceTitleShow(dialog);
  LoadStripsForTypeChange();
  for (int s = 0; s < kStripsPerPlace; ++s) PlanTypeChange(StripEditor().typeChange[s]);
  TypeOrderBuild();
  StripsReset(ui.strips, &ui.typeStrips);
  StripListRefresh(ui.terminals, &ui.typeTerminals);
  FillTypeList(ui.types, &ui.typeRows);
  ui.currentRow = -1;
  UpdateTypeChangeButtons(dialog);
}

void SetNewTypeCallback(HWND dialog) { SetNewTypeForSelected(dialog); }
void ClearNewTypesCallback(HWND dialog) {
  ClearSelectedNewTypes(dialog);
  UpdateTypeChangeButtons(dialog);
}
void ClearReplacementCallback(HWND dialog) {
  ClearSelectedTypeReplacement(dialog);
  UpdateTypeChangeButtons(dialog);
}
void EditReplacementCallback(HWND dialog) { EditReplacementOfPresentType(dialog); }
void RemoveEmptyCallback(HWND dialog) { RemoveSelectedEmptySlots(dialog); }
void InsertOneCallback(HWND dialog) { InsertEmptySlotBeforeSelected(dialog); }
void RenumberDoubleClickCallback(HWND dialog) { RenumberRowDoubleClick(dialog); }

// ---------------------------------------------------------------- command start

struct EditorRun {
  int command;
  StripEditorKind kind;
  const char* dialog;
  DLGPROC procedure;
};

void EditorCommand(const EditorRun& run) {
  PressedToolBar(run.command);
  if (!StripConnectionFilesOpen()) {
    EnabledToolBarAll();
    return;
  }
  StripPlaceFromPage();
  int32_t saved = 0;
  if (run.kind == StripEditorKind::Renumbering)
    SettingIntRead("TerminalNumber", "InsertNumber", &StripInsertCount(), &saved, 1, 1022);
  if (StripEditorAllocate(run.kind)) {
    Ui() = EditorUi{};
    DialogBoxParamA(ModuleResourceInstance(), run.dialog, ModuleMainWindow(), run.procedure, 0);
    if (run.kind == StripEditorKind::Renumbering)
      SettingIntWrite("TerminalNumber", "InsertNumber", saved, StripInsertCount());
  }
  StripEditorFree();
  StripGlyphsFree();
  StripConnectionFilesClose();
  EnabledToolBarAll();
}

}  // namespace

int ChangeSummaryPaint(HWND dialog, HFONT font, int paint, int total, int count1, int count2, int count3,
                       int count4) {
  const int counts[4] = {count1, count2, count3, count4};
  HWND control = GetDlgItem(dialog, 32102);
  RECT area{};
  if (control) GetClientRect(control, &area);
  HDC dc = paint && control ? GetDC(control) : nullptr;
  if (dc) {
    SetBkMode(dc, TRANSPARENT);
    if (font) SelectObject(dc, font);
    HICON hand = LoadIconA(ModuleResourceInstance(), "IconHand");
    if (hand) DrawIcon(dc, 4, 4, hand);
  }
  const int height = SummaryDraw(dc, &area, total, counts);
  if (dc) ReleaseDC(control, dc);
  if (count4 <= 0) Enable(dialog, IDOK, false);
  return height;
}

void FitListDialogHeight(HWND dialog, int listHeight, int extraRow) {
  HWND list = GetDlgItem(dialog, 32102);
  HWND ok = GetDlgItem(dialog, IDOK);
  if (!list || !ok) return;
  RECT listRect{}, okRect{}, box{};
  GetWindowRect(list, &listRect);
  GetWindowRect(ok, &okRect);
  GetWindowRect(dialog, &box);
  POINT origin = {listRect.left, listRect.top};
  ScreenToClient(dialog, &origin);
  const int width = listRect.right - listRect.left;
  const int buttonWidth = okRect.right - okRect.left, buttonHeight = okRect.bottom - okRect.top;
  SetWindowPos(list, nullptr, 0, 0, width, listHeight, SWP_NOMOVE | SWP_NOZORDER);
  int y = origin.y + listHeight + 6;
  if (extraRow) {
    if (HWND row = GetDlgItem(dialog, 1810)) SetWindowPos(row, nullptr, origin.x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    y += buttonHeight + 4;
  }
  int x = origin.x;
  for (int id : {kHelp, static_cast<int>(IDOK), kNo, static_cast<int>(IDCANCEL)}) {
    HWND button = GetDlgItem(dialog, id);
    if (!button) continue;
    SetWindowPos(button, nullptr, x, y, buttonWidth, buttonHeight, SWP_NOZORDER);
    x += buttonWidth + 6;
  }
  RECT client{};
  GetClientRect(dialog, &client);
  const int frame = (box.bottom - box.top) - (client.bottom - client.top);
  const int height = y + buttonHeight + 8 + frame;
  RECT area{};
  HWND main = ModuleMainWindow();
  if (main) GetWindowRect(main, &area);
  const int boxWidth = box.right - box.left;
  const int left = main ? area.left + ((area.right - area.left) - boxWidth) / 2 : box.left;
  const int top = main ? area.top + ((area.bottom - area.top) - height) / 2 : box.top;
  SetWindowPos(dialog, nullptr, left, top, boxWidth, height, SWP_NOZORDER);
}

HCURSOR& DragCursor(bool ok) {
  static HCURSOR cursors[2] = {};
  return cursors[ok ? 0 : 1];
}

void LoadDragCursors() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  DragCursor(true) = LoadCursorA(ModuleResourceInstance(), "OkCursor");
  DragCursor(false) = LoadCursorA(ModuleResourceInstance(), "BadCursor");
}

int CollectMoveSelection(HWND list, int rowCount) {
  EditorUi& ui = Ui();
  std::memset(ui.moveSelection, 0, sizeof ui.moveSelection);
  int16_t* slots = ui.moveSlots;
  for (int i = 0; i < kStripSlots; ++i) slots[i] = -1;
  const StripRenumberRecord* r = StripEditor().renumber ? &CurrentRenumber() : nullptr;
  int first = -1;
  for (int j = 0; j < rowCount && j < kStripSlots; ++j) {
    if (!RowSelected(list, j)) continue;
    if (r && r->flag[j]) {
      MessageBeep(0);
      continue;
    }
    ui.moveSelection[j] = 1;
    slots[j] = static_cast<int16_t>(j);
    if (first < 0) first = j;
  }
  return first;
}

int SelectionHasEmptySlot() {
  if (!StripEditor().renumber) return 0;
  const StripRenumberRecord& r = CurrentRenumber();
  for (int i = 0; i < r.table.count; ++i)
    if (RowSelected(Ui().terminals, i) && !StripSlotUsed(r.table.entries[i])) return 1;
  return 0;
}

void ListDoubleClickConfirm(HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDOK, 0); }

void SortRowChosen(HWND dialog, intptr_t row) {
  StripEditorState& editor = StripEditor();
  if (!editor.renumber) return;
  StripRenumberRecord& scratch = editor.renumber[kStripsPerPlace];
  EditorUi& ui = Ui();
  if (row < 0 || row >= scratch.loadedCount || row >= scratch.table.count) {
    MessageBeep(0);
    return;
  }
  int first = -1;
  for (int i = 0; i < scratch.table.count && first < 0; ++i)
    if (ui.moveSelection[i]) first = i;
  if (row == first) return;
  if (!StripRowsMove(scratch, static_cast<int>(row), first, ui.moveSelection, nullptr, ui.reselect)) return;
  // The moved rows are the selection to move on with.
  std::memset(ui.moveSelection, 0, sizeof ui.moveSelection);
  for (int k = 0; k < kStripSlots && ui.reselect[k] >= 0; ++k) ui.moveSelection[ui.reselect[k]] = 1;
  ListRedrawVisible(GetDlgItem(dialog, kTerminalList));
}

INT_PTR CALLBACK StripSortDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  EditorUi& ui = Ui();
  if (DialogExtrasMessage(dialog, ui.subTips, message, wParam, lParam, {{&ui.sort, &ui.sortTerminals}})) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      DialogExtrasOpen(dialog, ui.subTips, {});
      ui.sort = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &ui.sortTerminals, kUserList);
      ListCtrlRowsReset(ui.sort, &ui.sortTerminals, StripEditor().renumber[kStripsPerPlace].table.count, 0);
      return TRUE;
    case WM_DRAWITEM:
      Paint(lParam, &ui.sortTerminals, [](int row, bool, bool f) {
        const bool moving = row >= 0 && row < kStripSlots && Ui().moveSelection[row];
        return RenumberTerminalRow(kStripsPerPlace, row, moving, f);
      });
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int>(n->idFrom) != kTerminalList) return FALSE;
      // The list's own selection never changes: a row picked is where the rows go.
      if (n->code == LVN_ITEMCHANGING) {
        const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
          SortRowChosen(dialog, change->iItem);
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, IDOK); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelp: CircuitHelpTopicShow(kSortHelp); return TRUE;
      }
      return FALSE;
    case WM_HELP: CircuitHelpTopicShow(kSortHelp); return TRUE;
    default: return FALSE;
  }
}

void StripSortDlg(HWND owner) {
  StripEditorState& editor = StripEditor();
  if (!editor.renumber) return;
  EditorUi& ui = Ui();
  StripRenumberRecord& current = editor.renumber[editor.currentStrip];
  StripRenumberRecord& scratch = editor.renumber[kStripsPerPlace];
  std::memcpy(static_cast<void*>(&scratch), &current, sizeof scratch);
  scratch.pending = 0;
  CollectMoveSelection(ui.terminals, current.table.count);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SorkapocsLecSortBox", owner, StripSortDlgProc, 0);
  ListCtrlColumnWidthsSave(&ui.sort, &ui.sortTerminals, kUserList);
  SetFocus(ui.terminals);
  if (result != IDOK) return;
  const int32_t pending = current.pending;
  std::memcpy(static_cast<void*>(&current), &scratch, sizeof current);
  current.pending = pending;
  AfterSlotEdit(owner);
}

int32_t& StripInsertCount() {
  static int32_t count = 0;
  return count;
}

INT_PTR AskExchangeChanges(HWND editor) { return Ask(editor, 614, 117, {618, 619, 620, 625}, CountExchangeChanges); }
INT_PTR AskRenumberChanges(HWND editor) { return Ask(editor, 654, 224, {-1, -1, -1, -1}, CountRenumberChanges); }
INT_PTR AskTypeChanges(HWND editor) { return Ask(editor, 613, 114, {634, 635, 636, 637}, CountTypeChanges); }

void StripExchangeCommandStart() {
  EditorCommand({16004, StripEditorKind::Exchange, "SorkapocsLecCsereBox", StripExchangeDlgProc});
}
void StripRenumberCommandStart() {
  EditorCommand({16005, StripEditorKind::Renumbering, "SorkapocsLecSorszamBox", StripRenumberDlgProc});
}
void StripTypeChangeCommandStart() {
  EditorCommand({16001, StripEditorKind::TypeChange, "SorkapocsLecTipusBox", TypeChangeDlgProc});
}

INT_PTR CALLBACK StripExchangeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  EditorUi& ui = Ui();
  if (DialogExtrasMessage(dialog, ui.tips, message, wParam, lParam, {{&ui.terminals, &ui.exchangeTerminals}, {&ui.strips, &ui.exchangeStrips}})) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      ui.editor = dialog;
      DialogExtrasOpen(dialog, ui.tips, {{kPlaceChange, 4601}});
      ListsCreate(dialog, {{&ui.terminals, &ui.exchangeTerminals}, {&ui.strips, &ui.exchangeStrips}});
      ExchangeEditorReload(dialog);
      return TRUE;
    case WM_DRAWITEM:
      Paint(lParam, &ui.exchangeTerminals, [](int row, bool s, bool f) { return ExchangeTerminalRow(row, s, f); });
      Paint(lParam, &ui.exchangeStrips, [](int row, bool s, bool) { return ExchangeStripRow(row, s, false); });
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n) return FALSE;
      if (static_cast<int>(n->idFrom) == kTerminalList) {
        if (n->code == LVN_ITEMCHANGED) UpdateExchangeSelectionButtons(dialog);
        ListControlNotify(dialog, kTerminalList, n, &ui.exchangeTerminals, ExchangeRowFocus, ClearSelectedCallback,
                          MoveSelectionCallback, MoveSelectionCallback, nullptr, 0);
      } else if (static_cast<int>(n->idFrom) == kStripList) {
        ListControlNotify(dialog, kStripList, n, &ui.exchangeStrips, ExchangeStripChosen, nullptr, nullptr, nullptr,
                          nullptr, 0);
      }
      return TRUE;
    }
    case WM_COMMAND:
      if (EditorFrameCommand(dialog, LOWORD(wParam), kExchangeHelp, ExchangePending, AskExchangeChanges, ApplyStripExchange,
                             ExchangeEditorReload, {{&ui.terminals, &ui.exchangeTerminals}, {&ui.strips, &ui.exchangeStrips}}))
        return TRUE;
      switch (LOWORD(wParam)) {
        case kClearSelected: ClearSelectedTargets(dialog); return TRUE;
        case kAllToStrip: MoveAllTerminalsToStrip(dialog); return TRUE;
        case kClearStrip: ClearStripTargets(dialog); return TRUE;
        case kMoveSelection: MoveSelectionToStrip(dialog); return TRUE;
      }
      return FALSE;
    case WM_HELP: CircuitHelpTopicShow(kExchangeHelp); return TRUE;
    default: return FALSE;
  }
}

void TargetStripChosen(HWND dialog, intptr_t strip) {
  if (strip < 0 || strip >= kStripsPerPlace) {
    MessageBeep(0);
    return;
  }
  Ui().chosenTarget = static_cast<int>(strip) + 1;
  Enable(dialog, IDOK, Ui().chosenTarget != StripEditor().currentStrip + 1);
}

INT_PTR CALLBACK TargetStripDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  EditorUi& ui = Ui();
  if (DialogExtrasMessage(dialog, ui.subTips, message, wParam, lParam, {{&ui.choice, &ui.choiceStrips}})) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      DialogExtrasOpen(dialog, ui.subTips, {});
      PlaceBesideRow(dialog);
      ui.choice = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &ui.choiceStrips, kUserList);
      ListCtrlRowsReset(ui.choice, &ui.choiceStrips, kStripsPerPlace, StripEditor().currentStrip);
      Enable(dialog, kKeepPositions, ui.keepOption);
      ui.keepOption = false;
      CheckDlgButton(dialog, kKeepPositions, BST_UNCHECKED);
      Enable(dialog, IDOK, false);
      return TRUE;
    case WM_DRAWITEM:
      Paint(lParam, &ui.choiceStrips,
            [](int row, bool s, bool) { return ExchangeStripRow(row, s, row == StripEditor().currentStrip); });
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int>(n->idFrom) != kTerminalList) return FALSE;
      if (n->code == NM_DBLCLK) {
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
      }
      ListControlNotify(dialog, kTerminalList, n, &ui.choiceStrips, TargetStripChosen, nullptr, nullptr, nullptr,
                        nullptr, 0);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kKeepPositions:
          ui.keepOption = !ui.keepOption;
          CheckDlgButton(dialog, kKeepPositions, ui.keepOption ? BST_CHECKED : BST_UNCHECKED);
          return TRUE;
        case IDOK:
          ListCtrlColumnWidthsSave(&ui.choice, &ui.choiceStrips, kUserList);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          ListCtrlColumnWidthsSave(&ui.choice, &ui.choiceStrips, kUserList);
          EndDialog(dialog, 0);
          return TRUE;
        case kHelp: CircuitHelpTopicShow(kTargetStripHelp); return TRUE;
      }
      return FALSE;
    case WM_HELP: CircuitHelpTopicShow(kTargetStripHelp); return TRUE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK StripRenumberDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  EditorUi& ui = Ui();
  if (DialogExtrasMessage(dialog, ui.tips, message, wParam, lParam, {{&ui.terminals, &ui.renumberTerminals}, {&ui.strips, &ui.renumberStrips}})) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      ui.editor = dialog;
      DialogExtrasOpen(dialog, ui.tips, {{kPlaceChange, 4601}});
      ListsCreate(dialog, {{&ui.terminals, &ui.renumberTerminals}, {&ui.strips, &ui.renumberStrips}});
      RenumberEditorReload(dialog);
      return TRUE;
    case WM_DRAWITEM:
      Paint(lParam, &ui.renumberTerminals,
            [](int row, bool s, bool f) { return RenumberTerminalRow(StripEditor().currentStrip, row, s, f); });
      Paint(lParam, &ui.renumberStrips, [](int row, bool s, bool) { return RenumberStripRow(row, s); });
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n) return FALSE;
      if (static_cast<int>(n->idFrom) == kTerminalList) {
        if (n->code == LVN_ITEMCHANGED) UpdateRenumberSelectionButtons(dialog);
        const bool allowed = ModuleHost() && ModuleHost()->EditAllowed && TableCount() > 1;
        if (ListControlNotify(dialog, kTerminalList, n, &ui.renumberTerminals, RenumberRowFocus, RemoveEmptyCallback,
                              InsertOneCallback, RenumberDoubleClickCallback, nullptr, allowed ? 1 : 0))
          ui.dragging = true;
      } else if (static_cast<int>(n->idFrom) == kStripList) {
        ListControlNotify(dialog, kStripList, n, &ui.renumberStrips, RenumberStripChosen, nullptr, nullptr, nullptr,
                          nullptr, 0);
      }
      return TRUE;
    }
    case WM_MOUSEMOVE:
      if (ui.dragging) ListDragTrack(wParam, lParam, SelectionHasEmptySlot());
      return FALSE;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      if (!ui.dragging) return FALSE;
      ui.dragging = false;
      const int drop = ListDragEnd(lParam);
      if (drop < 0) RemoveSelectedEmptySlots(dialog);
      else RenumberDrop(dialog, drop);
      return FALSE;
    }
    case WM_COMMAND:
      if (EditorFrameCommand(dialog, LOWORD(wParam), kRenumberHelp, RenumberPending, AskRenumberChanges, TerminalRenumberPages,
                             RenumberEditorReload, {{&ui.terminals, &ui.renumberTerminals}, {&ui.strips, &ui.renumberStrips}}))
        return TRUE;
      switch (LOWORD(wParam)) {
        case kInsertMany: InsertEmptySlots(dialog); return TRUE;
        case kInsertOne: InsertEmptySlotBeforeSelected(dialog); return TRUE;
        case kClearSelected: RemoveSelectedEmptySlots(dialog); return TRUE;
        case kSortStrip: StripSortDlg(dialog); return TRUE;
        case kReloadStrip:
          LoadStripForRenumbering(StripEditor().currentStrip);
          AfterSlotEdit(dialog);
          return TRUE;
      }
      return FALSE;
    case WM_HELP: CircuitHelpTopicShow(kRenumberHelp); return TRUE;
    default: return FALSE;
  }
}

namespace {

int FreePositions() { return kStripSlots - TableCount(); }

void EmptyInsertShow(HWND dialog, int count) {
  const int free = FreePositions();
  Enable(dialog, 32210, count < free);
  Enable(dialog, 32310, count > 1);
  char text[32];
  std::snprintf(text, sizeof text, "%i %s", count, StripPieceWord().c_str());
  SetDlgItemTextA(dialog, 32111, text);
  std::snprintf(text, sizeof text, "%i", count);
  SetDlgItemTextA(dialog, 32110, text);
}

int Clamped(int count) {
  const int free = FreePositions();
  if (count > free) {
    MessageBeep(0);
    return free;
  }
  if (count < 1) {
    MessageBeep(0);
    return 1;
  }
  return count;
}

int ShownCount(HWND dialog) {
  char text[16] = "";
  GetDlgItemTextA(dialog, 32110, text, sizeof text);
  return std::atoi(text);
}

}  // namespace

INT_PTR CALLBACK EmptyInsertDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      const int free = FreePositions();
      for (int n = 5; n <= 100 && n <= free; n += 5) {
        char text[8];
        std::snprintf(text, sizeof text, "%i", n);
        SendDlgItemMessageA(dialog, 32110, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
      }
      for (int id = 32101; id <= 32106; ++id) Enable(dialog, id, 5 * (id - 32100) <= free);
      int count = StripInsertCount() > 0 ? StripInsertCount() : 1;
      if (count > free) count = free;
      EmptyInsertShow(dialog, count);
      if (HWND owner = GetParent(dialog)) WindowCenterOver(owner, dialog, FALSE);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id >= 32101 && id <= 32106) {
        EmptyInsertShow(dialog, Clamped(5 * (id - 32100)));
        return TRUE;
      }
      switch (id) {
        case 32210: EmptyInsertShow(dialog, Clamped(ShownCount(dialog) + 1)); return TRUE;
        case 32310: EmptyInsertShow(dialog, Clamped(ShownCount(dialog) - 1)); return TRUE;
        case 32110:
          if (HIWORD(wParam) == CBN_KILLFOCUS) EmptyInsertShow(dialog, Clamped(ShownCount(dialog)));
          return TRUE;
        case IDOK: {
          int count = ShownCount(dialog);
          const int free = FreePositions();
          if (count > 0 && count > free) {
            char text[16];
            std::snprintf(text, sizeof text, "%i", free);
            const int answer = ModuleMessageBox(dialog, 653, text, 32, MB_YESNOCANCEL);
            if (answer == IDNO) return TRUE;
            if (answer == IDCANCEL) {
              EndDialog(dialog, 0);
              return TRUE;
            }
            count = free;
          }
          if (count <= 0) {
            if (ModuleMessageBox(dialog, 652, "", 48, MB_OKCANCEL) == IDCANCEL) EndDialog(dialog, 0);
            return TRUE;
          }
          StripInsertCount() = count;
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelp: CircuitHelpTopicShow(kEmptyInsertHelp); return TRUE;
      }
      return FALSE;
    }
    case WM_HELP: CircuitHelpTopicShow(kEmptyInsertHelp); return TRUE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK TypeChangeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  EditorUi& ui = Ui();
  if (DialogExtrasMessage(dialog, ui.tips, message, wParam, lParam, {{&ui.terminals, &ui.typeTerminals}, {&ui.types, &ui.typeRows}, {&ui.strips, &ui.typeStrips}})) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      DialogExtrasOpen(dialog, ui.tips, {{kPlaceChange, 4601}, {kMoveSelection, 4643}, {kChooseReplacement, 4644}});
      ui.editor = dialog;
      ListsCreate(dialog, {{&ui.terminals, &ui.typeTerminals}, {&ui.types, &ui.typeRows}, {&ui.strips, &ui.typeStrips}});
      TypeEditorReload(dialog);
      return TRUE;
    case WM_DRAWITEM:
      Paint(lParam, &ui.typeTerminals, [](int row, bool s, bool f) { return TypeChangeTerminalRow(row, s, f); });
      Paint(lParam, &ui.typeStrips, [](int row, bool s, bool) { return TypeChangeStripRow(row, s); });
      Paint(lParam, &ui.typeRows, [](int row, bool s, bool) {
        const std::vector<int>& order = TerminalTypeChoice().order;
        return row >= 0 && row < static_cast<int>(order.size()) ? TypeListRow(order[static_cast<size_t>(row)], s)
                                                                : StripPlaceholderRow();
      });
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n) return FALSE;
      const int id = static_cast<int>(n->idFrom);
      if (id == kTerminalList) {
        if (n->code == LVN_ITEMCHANGED) UpdateTypeChangeSelectionButtons(dialog);
        ListControlNotify(dialog, id, n, &ui.typeTerminals, TypeChangeRowFocus, ClearNewTypesCallback,
                          SetNewTypeCallback, SetNewTypeCallback, nullptr, 0);
      } else if (id == kTypeList) {
        ListControlNotify(dialog, id, n, &ui.typeRows, TypeListRowChosen, ClearReplacementCallback,
                          EditReplacementCallback, EditReplacementCallback, nullptr, 0);
      } else if (id == kStripList) {
        ListControlNotify(dialog, id, n, &ui.typeStrips, TypeChangeStripChosen, nullptr, nullptr, nullptr, nullptr, 0);
      }
      return TRUE;
    }
    case WM_COMMAND:
      if (EditorFrameCommand(dialog, LOWORD(wParam), kTypeChangeHelp, TypeChangePending, AskTypeChanges, ApplyTypeChange,
                             TypeEditorReload,
                             {{&ui.terminals, &ui.typeTerminals}, {&ui.types, &ui.typeRows}, {&ui.strips, &ui.typeStrips}}))
        return TRUE;
      switch (LOWORD(wParam)) {
        case kClearReplacement: ClearSelectedTypeReplacement(dialog); break;
        case kClearSelected: ClearSelectedNewTypes(dialog); break;
        case kMoveSelection: SetNewTypeForSelected(dialog); return TRUE;
        case kClearReplacements: ClearAllTypeReplacements(); break;
        case kClearStrip: ClearAllNewTypes(); break;
        case kChooseReplacement: ChooseTypeReplacement(dialog); return TRUE;
      }
      UpdateTypeChangeButtons(dialog);
      return TRUE;
    case WM_HELP: CircuitHelpTopicShow(kTypeChangeHelp); return TRUE;
    default: return FALSE;
  }
}

void TerminalTypeListRowChosen(HWND, intptr_t row) {
  TerminalTypeChoiceState& choice = TerminalTypeChoice();
  if (row < 0 || row >= static_cast<intptr_t>(choice.order.size())) {
    MessageBeep(0);
    return;
  }
  choice.currentType = choice.order[static_cast<size_t>(row)];
  choice.currentCode = choice.currentType + 2;
}

namespace {

// The field's type list edited from the type choice: the choice shows what the editor
// left, and the strip editor that opened it refills its own type list.
void TypeChoiceListEdit(HWND dialog) {
  EditorUi& ui = Ui();
  TerminalTypeChoiceState& choice = TerminalTypeChoice();
  TerminalSelect().current = choice.currentType >= 0 ? choice.currentType : 0;
  if (TerminalListEditBox(dialog, 1) != IDOK || !TerminalListChanged()) return;
  ui.typeListChanged = true;
  TypeOrderBuild();
  FillTerminalTypeRows(ui.choice, &ui.typeChoice, 2, 0);
}

}  // namespace

INT_PTR CALLBACK TerminalTypeListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  EditorUi& ui = Ui();
  if (DialogExtrasMessage(dialog, ui.subTips, message, wParam, lParam, {{&ui.choice, &ui.typeChoice}})) return TRUE;
  switch (message) {
    case WM_INITDIALOG: {
      DialogExtrasOpen(dialog, ui.subTips, {{kPlaceChange, 4612}});
      PlaceBesideRow(dialog);
      TypeOrderBuild();
      ui.choice = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &ui.typeChoice, kUserList);
      FillTerminalTypeRows(ui.choice, &ui.typeChoice, 2, 0);
      return TRUE;
    }
    case WM_DRAWITEM:
      Paint(lParam, &ui.typeChoice, [](int row, bool s, bool) {
        const std::vector<int>& order = TerminalTypeChoice().order;
        return row >= 0 && row < static_cast<int>(order.size())
                   ? TerminalTypeRow(order[static_cast<size_t>(row)], 2, 0, s)
                   : StripPlaceholderRow();
      });
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int>(n->idFrom) != kTerminalList) return FALSE;
      if (n->code == NM_DBLCLK) {
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
      }
      ListControlNotify(dialog, kTerminalList, n, &ui.typeChoice, TerminalTypeListRowChosen, nullptr, nullptr,
                        nullptr, nullptr, 0);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          ListCtrlColumnWidthsSave(&ui.choice, &ui.typeChoice, kUserList);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          ListCtrlColumnWidthsSave(&ui.choice, &ui.typeChoice, kUserList);
          EndDialog(dialog, 0);
          return TRUE;
        case kHelp: CircuitHelpTopicShow(kTypeChoiceHelp); return TRUE;
        case kPlaceChange: TypeChoiceListEdit(dialog); return TRUE;
      }
      return FALSE;
    case WM_HELP: CircuitHelpTopicShow(kTypeChoiceHelp); return TRUE;
    default: return FALSE;
  }
}
