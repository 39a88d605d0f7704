// The communication wire list, its new/modify and sort dialogs and the selection.
#include "baydevices/wire_dialogs.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "attribute_samples.h"
#include "baydevices/station_bus_run.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/combo_history.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "moduleentry/list_editors.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "plandata/technical_plan_database.h"
#include "plans/template_files.h"
#include "record_api.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "baydevices/communication_wires.h"
#include "baydevices/wire_pages.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace baydevices {

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kHistorySection[] = "KommunikWire";
constexpr char kHistoryFile[] = "Planwise.Ini";
constexpr int32_t kNameBox = 32101, kLineSample = 32102, kLineButton = 32103, kLayerCombo = 32102;
constexpr int32_t kListButton = 32101;
constexpr int32_t kHistoryAdd = 2071, kHistoryRemove = 2072, kHelpButton = 2082;
constexpr int32_t kNewButton = 1614, kDeleteButton = 1615, kModifyButton = 1616, kModifyToo = 1636;
constexpr int32_t kSortButton = 10215, kTemplateWrite = 32111, kTemplateRead = 32112;
constexpr int32_t kAscending = 32101, kDescending = 32102;
constexpr int32_t kNameUsed = 659, kWireInUse = 660;
constexpr int32_t kMenuNew = 661, kMenuModify = 662, kMenuDelete = 663;
constexpr int32_t kTemplateFilter = 665, kTemplateTitle = 666, kTemplateExists = 667;
constexpr int32_t kListHelp = 210, kNewHelp = 211, kSortHelp = 212, kDrawSelectHelp = 208, kChangeSelectHelp = 209;
constexpr int32_t kColumns = 4;
constexpr int32_t kWidths[kColumns] = {234, 280, 39, 39};
constexpr int32_t kTitles = 651;
constexpr int32_t kOtherPagesColumn = 3;
constexpr int32_t kStopIcon = 16, kQuestionIcon = 32;
constexpr int32_t kOneButton = 0, kTwoButtons = 1, kThreeButtons = 3;
constexpr int32_t kNameChars = kCommunicationWireNameSize - 1;

struct TemplateSettings {
  bool read = false;
  char name[257] = {}, nameSaved[257] = {}, path[257] = {}, pathSaved[257] = {};
};

struct DialogState {
  std::vector<uint8_t> backup;
  char nameBefore[kCommunicationWireNameSize] = {};
  int32_t nameBeforeSlot = -1;  // the wire whose name `nameBefore` holds
  LineAttrib workLine{};
  ToolTipList tips{};
  // The new/modify dialog: 0 new, 1 the focused wire; what it edits.
  int32_t newMode = 0;
  LineAttrib newLine{};
  // The sort dialog's order and the positions it started from.
  CommunicationWireOrder sortOrder{};
  CommunicationWireOrder sortStart{};
  uint8_t savedPositions[kCommunicationWireSlots] = {};
  int32_t sortDirection = 1;
  HWND sortDialog = nullptr;
  int32_t changeMode = 0;
  TemplateSettings files;
};

DialogState& State() {
  static DialogState state;
  return state;
}

CommunicationWireRecord& List() { return CommunicationWires(); }
CommunicationWireOrder& Order() { return CommunicationWireListOrder(); }
int32_t& Current() { return CommunicationWireCurrent(); }

ListControlDesc& ListRecord(int32_t which) {
  static ListControlDesc records[3] = {
      ListCtrlRecordMake("SetKommunikWireList", kColumns, kTitles, kWireListControl, kWidths),
      ListCtrlRecordMake("SetKommunikWireSort", kColumns, kTitles, kWireListControl, kWidths),
      ListCtrlRecordMake("SetKommunikWireSel", kColumns, kTitles, kWireListControl, kWidths),
  };
  return records[which];
}
enum { kListRecord, kSortRecord, kSelectRecord };

bool MayEdit() {
  const ApplDllVezMu* host = ModuleHost();
  return StationBusRun().fieldEditable != 0 && host && host->EditAllowed != 0;
}

std::string NameOf(int32_t slot) {
  if (slot < 0 || slot > kCommunicationWireSlots) return "";
  return std::string(List().slots[slot].name, strnlen(List().slots[slot].name, kNameChars));
}

int32_t Question(HWND owner, int32_t id, const std::string& text, int32_t buttons) {
  return VolmarkBoxQuestion(owner, ModuleResourceInstance(), id, text.c_str(), kQuestionIcon, buttons);
}

void Help(int32_t topic) {
  HtmlHelpA(GetDesktopWindow(), StationBusRun().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

int32_t FocusedSlot() { return WireListed(List(), Current()) ? Current() : -1; }

// The order the dialog shows: the list dialog's, or the sort dialog's own copy.
CommunicationWireOrder& ShownOrder(HWND dialog) {
  return dialog && dialog == State().sortDialog ? State().sortOrder : Order();
}

void NameBeforeTake() {
  DialogState& s = State();
  std::memset(s.nameBefore, 0, sizeof s.nameBefore);
  const int32_t slot = FocusedSlot();
  s.nameBeforeSlot = slot;
  if (slot >= 0) std::memcpy(s.nameBefore, List().slots[slot].name, kNameChars);
}

void Fill(HWND dialog, int32_t which) {
  HWND list = GetDlgItem(dialog, kWireListControl);
  CommunicationWireOrder& order = which == kSortRecord ? State().sortOrder : Order();
  if (which != kSortRecord) WireOrderBuild(List(), order);
  ListCtrlItemsFill(list, &ListRecord(which), order.slot, order.rows, Current());
}

void RowDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record, const CommunicationWireOrder& order) {
  const int32_t row = static_cast<int32_t>(item->itemData);
  if (row < 0 || row >= order.rows) return;
  const int32_t slot = order.slot[row];
  if (!WireListed(List(), slot)) return;
  HDC dc = item->hDC;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool focused = (item->itemState & ODS_FOCUS) != 0;
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = RGB(0, 0, 0);
  if (selected) back = RGB(0, 0, 127), fore = RGB(255, 255, 255);
  else if (focused) back = RGB(127, 127, 127);
  const int saved = SaveDC(dc);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  const CommunicationSelection& selection = StationBusRun().selection;
  const bool elsewhereValid = selection.page == CurrentFieldState().pageNumber;
  const bool marks[2] = {CommunicationWireUsage().usedHere[slot] != 0,
                         elsewhereValid && selection.usedElsewhere[slot] != 0};
  RECT cell = item->rcItem;
  for (int32_t c = 0; c < kColumns; ++c) {
    const int32_t width = static_cast<int32_t>(SendMessageA(item->hwndItem, LVM_GETCOLUMNWIDTH, c, 0));
    cell.right = cell.left + (width > 0 ? width : record->currentWidths[c]);
    RECT inner{cell.left + 2, cell.top + 1, cell.right - 2, cell.bottom - 1};
    if (c == 0) {
      char text[kCommunicationWireNameSize] = {};
      BoundedStrCopy(text, NameOf(slot).c_str(), sizeof text);
      TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &inner,
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    } else if (c == 1) {
      LineSampleDraw(dc, inner, List().slots[slot].line, 1, 1);
    } else if (marks[c - 2]) {
      // A tick in the middle of the column.
      const int32_t x = (inner.left + inner.right) / 2, y = (inner.top + inner.bottom) / 2;
      HPEN pen = CreatePen(PS_SOLID, 2, fore);
      HGDIOBJ old = SelectObject(dc, pen);
      MoveToEx(dc, x - 4, y, nullptr);
      LineTo(dc, x - 1, y + 3);
      LineTo(dc, x + 5, y - 4);
      SelectObject(dc, old);
      DeleteObject(pen);
    }
    cell.left = cell.right;
  }
  RestoreDC(dc, saved);
}

int32_t ColumnAt(HWND list, int32_t x) {
  int32_t left = 0;
  for (int32_t c = 0; c < kColumns; ++c) {
    const int32_t width = static_cast<int32_t>(SendMessageA(list, LVM_GETCOLUMNWIDTH, c, 0));
    if (x >= left && x < left + width) return c;
    left += width;
  }
  return -1;
}

void ControlsUpdate(HWND dialog) {
  const int32_t rows = Order().rows;
  const bool may = MayEdit();
  EnableWindow(GetDlgItem(dialog, kNewButton), may && rows < kCommunicationWireSlots);
  EnableWindow(GetDlgItem(dialog, kSortButton), may && rows > 1);
  for (int32_t id : {kDeleteButton, kModifyButton, kTemplateWrite, kNameBox, kLineSample, kLineButton, kHistoryAdd,
                     kHistoryRemove})
    EnableWindow(GetDlgItem(dialog, id), may && rows > 0);
  EnableWindow(GetDlgItem(dialog, kTemplateRead), may);
  // A list that may not be stored can only be left as it was.
  EnableWindow(GetDlgItem(dialog, IDOK), may);
  const int32_t slot = FocusedSlot();
  SetDlgItemTextA(dialog, kNameBox, slot >= 0 ? NameOf(slot).c_str() : "-");
  DlgItemInvalidate(dialog, kLineSample);
}

void SamplePaint(HWND dialog, const LineAttrib* line) {
  if (line)
    DlgItemLineSample(dialog, kLineSample, *line, 1);
  else
    DlgItemAreaClear(dialog, kLineSample, 1);
}

void Refill(HWND dialog) {
  Fill(dialog, kListRecord);
  NameBeforeTake();
  ControlsUpdate(dialog);
}

// The graphic base's line attribute dialog on a line: true when accepted.
bool LineEdit(HWND dialog, LineAttrib& line) {
  PutLineAttrib(&line);
  if (!SetLineAttrib(dialog)) return false;
  GetLineAttrib(&line);
  return true;
}

void TemplateSettingsRead() {
  TemplateSettings& f = State().files;
  if (f.read) return;
  f.read = true;
  const std::string folder = TemplateFolder();
  std::snprintf(f.name, sizeof f.name, "%s", "KommunikatList.Kls");
  std::memcpy(f.nameSaved, f.name, sizeof f.nameSaved);
  std::snprintf(f.path, sizeof f.path, "%s", folder.c_str());
  std::memcpy(f.pathSaved, f.path, sizeof f.pathSaved);
  SettingTextRead("OperateWireUserList", "WireName", f.name, f.nameSaved, sizeof f.name);
  SettingTextRead("OperateWireUserList", "WirePath", f.path, f.pathSaved, sizeof f.path);
  if (!f.name[0]) std::snprintf(f.name, sizeof f.name, "%s", "KommunikatList.Kls");
  if (!f.path[0]) std::snprintf(f.path, sizeof f.path, "%s", folder.c_str());
}

void TemplateSettingsWrite() {
  TemplateSettings& f = State().files;
  SettingTextWrite("OperateWireUserList", "WireName", f.nameSaved, f.name);
  SettingTextWrite("OperateWireUserList", "WirePath", f.pathSaved, f.path);
}

// The template file chosen with the remembered name and folder: its path, or empty.
std::string TemplateChoose(HWND dialog, int32_t buttonTextId) {
  TemplateSettingsRead();
  char filter[160] = {};
  std::snprintf(filter, sizeof filter, "%s",
                "Kommunikációs vezeték sablonok (*.Kls)|*.Kls|Minden fájl (*.*)|*.*|"_cp.c_str());
  char loaded[160] = {};
  if (LoadStringA(ModuleResourceInstance(), kTemplateFilter, loaded, sizeof loaded) > 0)
    std::memcpy(filter, loaded, sizeof loaded);
  TemplateFilterPairs(filter, sizeof filter);
  char title[96] = {};
  std::snprintf(title, sizeof title, "%s", "Kommunikációs vezeték sablon állomány kijelölése:"_cp.c_str());
  LoadStringA(ModuleResourceInstance(), kTemplateTitle, title, sizeof title);
  char button[17] = {};
  std::snprintf(button, sizeof button, "%s", "Rendben");
  char text[17] = {};
  ElSysString(buttonTextId, text, sizeof text);
  if (text[0]) std::memcpy(button, text, sizeof text);
  TemplateSettings& f = State().files;
  if (!TemplateFileChoose(dialog, f.name, f.path, filter, "Kls", title, button)) return "";
  std::string path = f.path;
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path + f.name;
}

void TemplateWrite(HWND dialog) {
  const std::string path = TemplateChoose(dialog, 1831);
  if (path.empty()) return;
  if (TemplateFileExists(path.c_str()) && Question(dialog, kTemplateExists, path, 4) == IDNO) return;
  if (WireTemplateWrite(dialog, List(), path.c_str()) == 0) TemplateSettingsWrite();
}

void TemplateRead(HWND dialog) {
  const std::string path = TemplateChoose(dialog, 1830);
  if (path.empty()) return;
  const int32_t result = WireTemplateRead(List(), path.c_str());
  if (result != 0) VolmarkBoxQuestion(dialog, ModuleResourceInstance(), result, path.c_str(), kStopIcon, kOneButton);
  if (result != kWireTemplateNotOpened && result != kWireTemplateNoStamp) TemplateSettingsWrite();
  Refill(dialog);
}

void DeleteFocused(HWND dialog) {
  const int32_t slot = FocusedSlot();
  if (slot < 0) {
    MessageBeep(0);
    return;
  }
  // A wire of which the other pages could not be looked at may be drawn there: a slot
  // freed under a drawn wire would give that wire to the next new one.
  const bool known = WireMarksOfOtherPagesEnsure();
  ListCtrlRedrawVisible(GetDlgItem(dialog, kWireListControl));
  if (!known || WireUsed(slot)) {
    Question(dialog, kWireInUse, NameOf(slot), kOneButton);
    return;
  }
  const int32_t next = WireDelete(List(), slot);
  Current() = next >= 0 ? next : 0;
  Refill(dialog);
}

void NewOrModify(HWND dialog, int32_t mode) {
  if (mode == 1 && FocusedSlot() < 0) {
    MessageBeep(0);
    return;
  }
  if (mode == 0 && (!MayEdit() || Order().rows >= kCommunicationWireSlots)) {
    MessageBeep(0);
    return;
  }
  State().newMode = mode;
  if (DialogBoxParamA(ModuleResourceInstance(), "IEC_61850_Wire_List_New_Box", dialog, KommunikWireNewDlgProc, 0) == 1)
    Refill(dialog);
}

void PopupMenu(HWND dialog) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  auto text = [](int32_t id, const char* fallback, const char* key) {
    char loaded[64] = {};
    if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), loaded, sizeof loaded) <= 0)
      std::snprintf(loaded, sizeof loaded, "%s", fallback);
    std::string all = loaded;
    if (key) all += std::string("\t ") + key;
    return all;
  };
  const bool may = MayEdit();
  const int32_t rows = Order().rows;
  const UINT on = MF_STRING, off = MF_STRING | MF_GRAYED;
  AppendMenuA(menu, may && rows < kCommunicationWireSlots ? on : off, kNewButton,
              text(kMenuNew, "Új vezeték"_cp.c_str(), "/Insert").c_str());
  AppendMenuA(menu, may && rows > 0 ? on : off, kModifyButton, text(kMenuModify, "Módosítás"_cp.c_str(), nullptr).c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, may && rows > 0 ? on : off, kDeleteButton,
              text(kMenuDelete, "Törlés"_cp.c_str(), "/Delete").c_str());
  POINT at{};
  GetCursorPos(&at);
  const int32_t chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
  if (chosen == kNewButton) NewOrModify(dialog, 0);
  if (chosen == kModifyButton) NewOrModify(dialog, 1);
  if (chosen == kDeleteButton) DeleteFocused(dialog);
}

void RowSelected(HWND dialog, intptr_t itemData) {
  const CommunicationWireOrder& order = ShownOrder(dialog);
  const int32_t row = static_cast<int32_t>(itemData);
  if (row < 0 || row >= order.rows || order.slot[row] == Current()) return;
  if (GetDlgItem(dialog, kNameBox) && GetDlgItem(dialog, kNewButton)) {
    char typed[kCommunicationWireNameSize] = {};
    GetDlgItemTextA(dialog, kNameBox, typed, sizeof typed);
    WireNameCommit(dialog, typed, kOneButton);
  }
  Current() = order.slot[row];
  if (GetDlgItem(dialog, kNewButton)) {
    NameBeforeTake();
    ControlsUpdate(dialog);
  }
}

void DeleteKey(HWND dialog) { DeleteFocused(dialog); }
void InsertKey(HWND dialog) { NewOrModify(dialog, 0); }
void RightClick(HWND dialog) { PopupMenu(dialog); }

// A double-click into the other-pages column makes those marks for this page; elsewhere
// it is the dialog's OK (the list dialog's modify).
bool DoubleClick(HWND dialog, const NMITEMACTIVATE* click) {
  HWND list = GetDlgItem(dialog, kWireListControl);
  if (ColumnAt(list, click->ptAction.x) == kOtherPagesColumn &&
      StationBusRun().selection.page != CurrentFieldState().pageNumber) {
    MarkWiresUsedOnOtherPages();
    ListCtrlRedrawVisible(list);
    return true;
  }
  return false;
}

bool CommonMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, int32_t which, INT_PTR* result) {
  *result = TRUE;
  switch (message) {
    case WM_DRAWITEM:
      if (static_cast<int32_t>(wParam) != kWireListControl) return false;
      RowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &ListRecord(which), ShownOrder(dialog));
      return true;
    case WM_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight += 2;
      return true;
    // Only the list dialog has tooltips.
    case WM_SETCURSOR:
      if (which != kListRecord) return false;
      CallToolTipWindow(&State().tips, dialog, wParam, lParam);
      *result = FALSE;
      return true;
    case WM_TIMER:
      if (which != kListRecord || wParam != TOOLTIP_TIMER) return false;
      CallTimerToolTipWindow(&State().tips, dialog);
      return true;
    default: return false;
  }
}

// The dialogs open one inside the other, so that each keeps its own list window.
void ListOpen(HWND dialog, int32_t which) {
  SetDlgSysMenu(dialog);
  ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &ListRecord(which), kUserList);
  Fill(dialog, which);
}

void ListClose(HWND dialog, int32_t which) {
  HWND list = GetDlgItem(dialog, kWireListControl);
  ListCtrlColumnWidthsSave(&list, &ListRecord(which), kUserList);
}

BOOL RowDrop(HWND dialog, int32_t which, int32_t drop) {
  CommunicationWireOrder& order = which == kSortRecord ? State().sortOrder : Order();
  if (drop >= 0 && WireMoveToRow(List(), order, Current(), drop) == 0) {
    Fill(dialog, which);
    if (which == kSortRecord) {
      bool differs = false;
      for (int32_t r = 0; r < order.rows; ++r) differs |= order.slot[r] != State().sortStart.slot[r];
      EnableWindow(GetDlgItem(dialog, IDOK), differs);
    }
  }
  return TRUE;
}

bool ListDiffersFromBackup() {
  const std::vector<uint8_t>& backup = State().backup;
  const uint8_t* now = reinterpret_cast<const uint8_t*>(&List());
  return backup.size() == sizeof(CommunicationWireRecord) && std::memcmp(backup.data(), now, backup.size()) != 0;
}

void ListOk(HWND dialog) {
  char typed[kCommunicationWireNameSize] = {};
  GetDlgItemTextA(dialog, kNameBox, typed, sizeof typed);
  const int32_t answer = FocusedSlot() >= 0 ? WireNameCommit(dialog, typed, kThreeButtons) : 0;
  if (answer == 0) return static_cast<void>(EndDialog(dialog, IDOK));
  if (answer == IDNO) return;
  if (answer == IDYES) return static_cast<void>(EndDialog(dialog, ListDiffersFromBackup() ? IDOK : IDCANCEL));
  EndDialog(dialog, IDCANCEL);
}

// The name box writes through to the focused wire as the user types.
void NameTyped(HWND dialog, int32_t code) {
  if (code != CBN_EDITCHANGE && code != CBN_SELCHANGE) return;
  const int32_t slot = FocusedSlot();
  if (slot < 0 || slot != State().nameBeforeSlot) return;
  char typed[kCommunicationWireNameSize] = {};
  if (code == CBN_SELCHANGE) {
    const LRESULT i = SendDlgItemMessageA(dialog, kNameBox, CB_GETCURSEL, 0, 0);
    if (i < 0) return;
    SendDlgItemMessageA(dialog, kNameBox, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(typed));
  } else {
    GetDlgItemTextA(dialog, kNameBox, typed, sizeof typed);
  }
  typed[kNameChars] = '\0';
  WireNameSet(List().slots[slot], typed);
  ListCtrlRedrawVisible(GetDlgItem(dialog, kWireListControl));
}

void HistoryButton(HWND dialog, int32_t id) {
  int changed = 0;
  if (id == kHistoryAdd)
    ComboHistoryWrite(dialog, kNameBox, kHistorySection, kHistoryFile, kCommunicationWireNameSize, &changed);
  else
    ComboHistoryRemoveText(dialog, kNameBox, kHistorySection, kHistoryFile, kCommunicationWireNameSize, &changed);
}

void NameBoxOpen(HWND dialog) {
  ComboHistoryLoad(dialog, kNameBox, kHistorySection, kHistoryFile);
  SendDlgItemMessageA(dialog, kNameBox, CB_LIMITTEXT, kNameChars, 0);
}

// The new/modify dialog: OK only while the name or the line differs from the wire's.
void NewOkEnable(HWND dialog) {
  char typed[kCommunicationWireNameSize] = {};
  GetDlgItemTextA(dialog, kNameBox, typed, sizeof typed);
  const int32_t slot = FocusedSlot();
  const std::string name = slot >= 0 ? NameOf(slot) : "";
  LineAttrib line = slot >= 0 ? List().slots[slot].line : State().workLine;
  const LineAttrib edited = State().newLine;
  const bool differs = name != typed || std::memcmp(&line, &edited, sizeof line) != 0;
  EnableWindow(GetDlgItem(dialog, IDOK), differs);
}

void NewOk(HWND dialog) {
  DialogState& s = State();
  char typed[kCommunicationWireNameSize] = {};
  GetDlgItemTextA(dialog, kNameBox, typed, sizeof typed);
  typed[kNameChars] = '\0';
  if (s.newMode == 0) {
    if (!typed[0]) return static_cast<void>(MessageBeep(0));
    if (WireNamed(List(), typed, -1) >= 0) return static_cast<void>(Question(dialog, kNameUsed, typed, kOneButton));
    const int32_t slot = WireAppend(List(), typed, s.newLine);
    if (slot < 0) {
      MessageBeep(0);
      EndDialog(dialog, IDCANCEL);
      return;
    }
    Current() = slot;
    WireOrderBuild(List(), Order());
    EndDialog(dialog, IDOK);
    return;
  }
  const int32_t slot = FocusedSlot();
  if (slot < 0) return static_cast<void>(EndDialog(dialog, IDCANCEL));
  CommunicationWireEntry& e = List().slots[slot];
  const LineAttrib line = e.line;
  const bool lineChanged = std::memcmp(&line, &s.newLine, sizeof line) != 0;
  if (NameOf(slot) == typed && !lineChanged) return static_cast<void>(EndDialog(dialog, IDCANCEL));
  if (!typed[0]) return static_cast<void>(MessageBeep(0));
  if (WireNamed(List(), typed, slot) >= 0) {
    if (Question(dialog, kNameUsed, typed, kTwoButtons) == IDCANCEL) return;
    EndDialog(dialog, IDCANCEL);
    return;
  }
  WireNameSet(e, typed);
  e.line = s.newLine;
  EndDialog(dialog, IDOK);
}

// A layer the drawing settings show or name.
bool LayerUsable(int32_t layer) {
  const ApplDllVezMu* host = ModuleHost();
  if (layer < 1 || layer > LAYER_COUNT || !host || !host->DrawingSettingsRecord) return false;
  const LayerTable& layers = host->DrawingSettingsRecord->Layers;
  return layers.States[layer - 1] != 0 || layers.Names[layer - 1][0] != 0;
}

int32_t CurrentLayer() {
  const ApplDllVezMu* host = ModuleHost();
  const int32_t layer = host && host->DrawingSettingsRecord ? host->DrawingSettingsRecord->ActiveLayer : 1;
  return layer >= 1 && layer <= LAYER_COUNT ? layer : 1;
}

}  // namespace

int32_t& CommunicationWireLayer() {
  static int32_t layer = 0;
  return layer;
}

int32_t WireNameCommit(HWND dialog, const char* typed, int32_t buttons) {
  const int32_t slot = FocusedSlot();
  DialogState& s = State();
  // Only the name box of the wire it was filled for is taken.
  if (slot < 0 || slot != s.nameBeforeSlot) return 0;
  CommunicationWireEntry& e = List().slots[slot];
  WireNameSet(e, s.nameBefore);
  char text[kCommunicationWireNameSize] = {};
  BoundedStrCopy(text, typed, kCommunicationWireNameSize);
  if (!text[0] || std::strcmp(text, s.nameBefore) == 0) return 0;
  if (WireNamed(List(), text, slot) >= 0) {
    const int32_t answer = Question(dialog, kNameUsed, text, buttons);
    ListCtrlRedrawVisible(GetDlgItem(dialog, kWireListControl));
    return answer;
  }
  WireNameSet(e, text);
  std::memcpy(s.nameBefore, e.name, sizeof s.nameBefore);
  return 0;
}

INT_PTR CALLBACK SetKommunikWireListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState& s = State();
  if (INT_PTR handled = 0; CommonMessage(dialog, message, wParam, lParam, kListRecord, &handled)) return handled;
  switch (message) {
    case WM_INITDIALOG:
      NameBoxOpen(dialog);
      GetLineAttrib(&s.workLine);
      ListOpen(dialog, kListRecord);
      NameBeforeTake();
      ControlsUpdate(dialog);
      SetToolTipWindow(&s.tips, dialog, kHistoryAdd, 15001, 0);
      SetToolTipWindow(&s.tips, dialog, kHistoryRemove, 15002, 0);
      SetToolTipWindow(&s.tips, dialog, kTemplateWrite, 656, 0);
      SetToolTipWindow(&s.tips, dialog, kTemplateRead, 657, 0);
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(dialog, &paint);
      EndPaint(dialog, &paint);
      const int32_t slot = FocusedSlot();
      const LineAttrib line = slot >= 0 ? List().slots[slot].line : LineAttrib{};
      SamplePaint(dialog, slot >= 0 ? &line : nullptr);
      return TRUE;
    }
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom != static_cast<UINT_PTR>(kWireListControl)) return FALSE;
      if (n->code == NM_DBLCLK) {
        if (!DoubleClick(dialog, reinterpret_cast<const NMITEMACTIVATE*>(n))) NewOrModify(dialog, 1);
        return TRUE;
      }
      ListControlNotify(dialog, kWireListControl, n, &ListRecord(kListRecord), RowSelected, DeleteKey, InsertKey,
                        nullptr, RightClick, MayEdit() && Order().rows > 0 ? 1 : 0);
      return TRUE;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 0, &drop)) return FALSE;
      return RowDrop(dialog, kListRecord, drop);
    }
    case WM_HELP: Help(kListHelp); return TRUE;
    case WM_DESTROY:
      ListClose(dialog, kListRecord);
      DestroyToolTipWindow(&s.tips, dialog);
      PutLineAttrib(&s.workLine);
      return FALSE;
    case WM_COMMAND: break;
    default: return FALSE;
  }
  const int32_t id = LOWORD(wParam), code = HIWORD(wParam);
  switch (id) {
    case IDOK: ListOk(dialog); return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case kNewButton: NewOrModify(dialog, 0); return TRUE;
    case kModifyButton:
    case kModifyToo: NewOrModify(dialog, 1); return TRUE;
    case kDeleteButton: DeleteFocused(dialog); return TRUE;
    case kSortButton:
      if (DialogBoxParamA(ModuleResourceInstance(), "IEC_61850_Wire_List_Sort_Box", dialog, SetKommunikWireSortDlgProc,
                          0) == IDOK)
        Refill(dialog);
      return TRUE;
    case kTemplateWrite: TemplateWrite(dialog); return TRUE;
    case kTemplateRead: TemplateRead(dialog); return TRUE;
    case kHistoryAdd:
    case kHistoryRemove: HistoryButton(dialog, id); return TRUE;
    case kNameBox: NameTyped(dialog, code); return TRUE;
    case kLineSample:
    case kLineButton: {
      // A click only: the sample also tells of being enabled and disabled.
      if (code != BN_CLICKED) return TRUE;
      const int32_t slot = FocusedSlot();
      if (slot < 0) return TRUE;
      LineAttrib line = List().slots[slot].line;
      if (LineEdit(dialog, line)) List().slots[slot].line = line;
      DlgItemInvalidate(dialog, kLineSample);
      ListCtrlRedrawVisible(GetDlgItem(dialog, kWireListControl));
      return TRUE;
    }
    case kHelpButton: Help(kListHelp); return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK KommunikWireNewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DialogState& s = State();
  switch (message) {
    case WM_INITDIALOG: {
      NameBoxOpen(dialog);
      const int32_t slot = FocusedSlot();
      SetDlgItemTextA(dialog, kNameBox, slot >= 0 ? NameOf(slot).c_str() : "");
      s.newLine = slot >= 0 ? List().slots[slot].line : s.workLine;
      NewOkEnable(dialog);
      return TRUE;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(dialog, &paint);
      EndPaint(dialog, &paint);
      SamplePaint(dialog, &s.newLine);
      return TRUE;
    }
    case WM_HELP: Help(kNewHelp); return TRUE;
    case WM_COMMAND: break;
    default: return FALSE;
  }
  const int32_t id = LOWORD(wParam), code = HIWORD(wParam);
  switch (id) {
    case IDOK: NewOk(dialog); return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case kNameBox:
      if (code == CBN_EDITCHANGE || code == CBN_SELCHANGE || code == EN_CHANGE) {
        if (code == CBN_SELCHANGE) {
          char chosen[kCommunicationWireNameSize] = {};
          const LRESULT i = SendDlgItemMessageA(dialog, kNameBox, CB_GETCURSEL, 0, 0);
          if (i >= 0)
            SendDlgItemMessageA(dialog, kNameBox, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(chosen));
          SetDlgItemTextA(dialog, kNameBox, chosen);
        }
        NewOkEnable(dialog);
      }
      return TRUE;
    case kLineSample:
    case kLineButton:
      if (code != BN_CLICKED) return TRUE;
      LineEdit(dialog, s.newLine);
      DlgItemInvalidate(dialog, kLineSample);
      NewOkEnable(dialog);
      return TRUE;
    case kHistoryAdd:
    case kHistoryRemove: HistoryButton(dialog, id); return TRUE;
    case kHelpButton: Help(kNewHelp); return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK SetKommunikWireSortDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState& s = State();
  if (INT_PTR handled = 0; CommonMessage(dialog, message, wParam, lParam, kSortRecord, &handled)) return handled;
  switch (message) {
    case WM_INITDIALOG:
      s.sortDialog = dialog;
      for (int32_t slot = 0; slot < kCommunicationWireSlots; ++slot) s.savedPositions[slot] = List().slots[slot].position;
      WireOrderBuild(List(), s.sortOrder);
      s.sortStart = s.sortOrder;
      ListOpen(dialog, kSortRecord);
      EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom != static_cast<UINT_PTR>(kWireListControl)) return FALSE;
      if (n->code == NM_DBLCLK) {
        if (!DoubleClick(dialog, reinterpret_cast<const NMITEMACTIVATE*>(n)) && IsWindowEnabled(GetDlgItem(dialog, IDOK)))
          PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
      }
      ListControlNotify(dialog, kWireListControl, n, &ListRecord(kSortRecord), RowSelected, nullptr, nullptr, nullptr,
                        nullptr, s.sortOrder.rows > 1 ? 1 : 0);
      return TRUE;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 0, &drop)) return FALSE;
      return RowDrop(dialog, kSortRecord, drop);
    }
    case WM_HELP: Help(kSortHelp); return TRUE;
    case WM_DESTROY:
      s.sortDialog = nullptr;
      ListClose(dialog, kSortRecord);
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kSortButton:
          if (DialogBoxParamA(ModuleResourceInstance(), "DirectionSortABCBox", dialog, KommunikWireDirectionDlgProc, 0) ==
                  IDOK &&
              WireSortByName(List(), s.sortOrder, s.sortDirection)) {
            Fill(dialog, kSortRecord);
            bool differs = false;
            for (int32_t r = 0; r < s.sortOrder.rows; ++r) differs |= s.sortOrder.slot[r] != s.sortStart.slot[r];
            EnableWindow(GetDlgItem(dialog, IDOK), differs);
          }
          return TRUE;
        case IDOK: EndDialog(dialog, IDOK); return TRUE;
        case IDCANCEL:
          for (int32_t slot = 0; slot < kCommunicationWireSlots; ++slot) List().slots[slot].position = s.savedPositions[slot];
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case kHelpButton: Help(kSortHelp); return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK KommunikWireDirectionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CheckRadioButton(dialog, kAscending, kDescending, State().sortDirection < 0 ? kDescending : kAscending);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          State().sortDirection = IsDlgButtonChecked(dialog, kDescending) == BST_CHECKED ? -1 : 1;
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK SetKommunikWireSelDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState& s = State();
  if (INT_PTR handled = 0; CommonMessage(dialog, message, wParam, lParam, kSelectRecord, &handled)) return handled;
  switch (message) {
    case WM_INITDIALOG: {
      ListOpen(dialog, kSelectRecord);
      FillLayerCombo(dialog, kLayerCombo);
      const int32_t* layers = LayerComboIndex();
      for (int32_t i = 0; i < LAYER_COMBO_ENTRIES && layers[i]; ++i)
        if (layers[i] == CommunicationWireLayer()) SendDlgItemMessageA(dialog, kLayerCombo, CB_SETCURSEL, i, 0);
      if (!s.changeMode) ShowWindow(GetDlgItem(dialog, kWireSelectEnd), SW_HIDE);
      EnableWindow(GetDlgItem(dialog, IDOK), Order().rows > 0);
      return TRUE;
    }
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom != static_cast<UINT_PTR>(kWireListControl)) return FALSE;
      if (n->code == NM_DBLCLK) {
        if (!DoubleClick(dialog, reinterpret_cast<const NMITEMACTIVATE*>(n)) && Order().rows > 0)
          PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
      }
      ListControlNotify(dialog, kWireListControl, n, &ListRecord(kSelectRecord), RowSelected, nullptr, nullptr, nullptr,
                        nullptr, 0);
      return TRUE;
    }
    case WM_HELP: Help(s.changeMode ? kChangeSelectHelp : kDrawSelectHelp); return TRUE;
    case WM_DESTROY: ListClose(dialog, kSelectRecord); return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          if (Order().rows == 0) return TRUE;
          // A wire must be chosen: without a row of its own the first one is.
          if (!WireListed(List(), Current())) Current() = Order().slot[0];
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case kWireSelectEnd: EndDialog(dialog, kWireSelectEnd); return TRUE;
        case kListButton:
          CommunicationWireListBox(dialog, 0);
          Fill(dialog, kSelectRecord);
          EnableWindow(GetDlgItem(dialog, IDOK), Order().rows > 0);
          return TRUE;
        case kLayerCombo:
          if (HIWORD(wParam) == CBN_SELCHANGE) {
            const LRESULT i = SendDlgItemMessageA(dialog, kLayerCombo, CB_GETCURSEL, 0, 0);
            if (i >= 0 && i < LAYER_COMBO_ENTRIES && LayerComboIndex()[i]) CommunicationWireLayer() = LayerComboIndex()[i];
          }
          return TRUE;
        case kHelpButton: Help(s.changeMode ? kChangeSelectHelp : kDrawSelectHelp); return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

INT_PTR CommunicationWireListBox(HWND parent, int32_t resetMarks) {
  DialogState& s = State();
  const uint8_t* record = reinterpret_cast<const uint8_t*>(&List());
  s.backup.assign(record, record + sizeof(CommunicationWireRecord));
  std::memset(s.nameBefore, 0, sizeof s.nameBefore);
  s.nameBeforeSlot = -1;
  if (resetMarks) MarkWiresUsedHere();
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "IEC_61850_Wire_List_Box", parent, SetKommunikWireListDlgProc, 0);
  if (result == IDOK) {
    WriteDeviceFunctionRecord(kPlanDatabaseUnit, 0, 1, 3);
    CommunicationWireRecord before{};
    std::memcpy(&before, s.backup.data(), sizeof before);
    RefreshWireAttributesOnPages(before);
  } else {
    std::memcpy(&List(), s.backup.data(), s.backup.size());
  }
  s.backup.clear();
  DeviceFunctionOrderIndex();
  return result;
}

INT_PTR CommunicationWireSelect(HWND parent, int32_t changeMode) {
  DialogState& s = State();
  s.changeMode = changeMode;
  int32_t& layer = CommunicationWireLayer();
  if (!changeMode && !LayerUsable(layer)) layer = CurrentLayer();
  std::memset(CommunicationWireUsage().usedHere, 0, sizeof CommunicationWireUsage().usedHere);
  MarkWiresUsedHere();
  DeviceFunctionOrderIndex();
  PressedToolBar(14611);
  return DialogBoxParamA(ModuleResourceInstance(), "IEC_61850_Wire_Select_Box", parent, SetKommunikWireSelDlgProc, 0);
}

}  // namespace baydevices
