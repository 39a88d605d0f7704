// The single-line device list dialog.
#include "devices/device_list.h"

#include <cstring>
#include <memory>
#include <string>

#include "base_state.h"
#include "block_dialogs.h"
#include "cp1250.h"
#include "devices/device_dialog_controls.h"
#include "devices/monoline_device_modify.h"
#include "devices/device_rows.h"
#include "devices/enclosed_command.h"
#include "devices/enclosed_dialogs.h"
#include "enclosed/enclosed_frame.h"
#include "enclosed/enclosed_members.h"
#include "frame/list_ctrl.h"
#include "moduleentry/list_editors.h"
#include "frame/module_shell.h"
#include "list_control.h"
#include "base/monoline_module_state.h"
#include "numeric_fields.h"
#include "pages/page_marker.h"
#include "plans/device_edit.h"
#include "paths.h"
#include "plans/inscription_table_dialog.h"
#include "plans/linked_materials.h"
#include "qualified_db.h"
#include "symbols/symbol_place.h"
#include "plans/device_nominal.h"
#include "plans/device_signs.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "symbols/symbol_place.h"
#include "devices/symbol_choice.h"
#include "devices/symbol_refresh.h"
#include "toolbar_state.h"
#include "utilitymode/utility_mode.h"
#include "base/variants.h"
#include "view.h"
#include "volmarkmain.h"
#include "win32_user_commctrl.h"
#include "singleline/single_line_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kLetterList = 10402, kDeviceList = 10408, kCountText = 1657, kHelpButton = 2082,
              kRefreshButton = 1623, kRefreshLogButton = 1821, kShowOnPage = 10414, kStateCombo = 10410;
constexpr int kHelpList = 103;
constexpr int kListCommand = IDM_SINGLELINE_DEVICE_LIST;
constexpr INT_PTR kShowOnPageResult = 2;
constexpr int32_t kSaveQuestion = 127, kOrderQuestion = 419;
constexpr int kTypeColumn = 4, kDescriptionColumn = 5, kNominalFirstColumn = 7, kNominalLastColumn = 9,
              kStateColumn = 10;
constexpr int kTypeButton = 1635, kNominalButton = 1516, kWithoutTypeButton = 10205;
constexpr int kDataSheetButton = 4103, kLogoButton = 4104, kInscriptionButton = 10505;
constexpr int kDefaultWidthsCommand = 1006;  // not IDM_BASE_REDO: the system menu's default column widths
constexpr int kExample = 1616, kExampleFrame = 10304;
constexpr int kEnclosedMembersButton = 1308, kShowTransformed = 1501;
// The example's own view around the symbol's reference point, as the designation text's
// offsets reach.
constexpr double kExampleView[4] = {-15, -15, 15, 15};

// The current device's symbol is in the paste buffer, built as the device draws it.
bool g_exampleReady = false;
bool g_examplePainting = false;
// The current device is an enclosed device drawn as a frame on a page of the current
// kind: its example is the frame with its members, and its member list can be opened.
bool g_enclosedShown = false;

bool EnclosedDeviceCurrent() {
  const ApparatusRecord& r = Apparatus().record;
  return utilitymode::UtilityDataMode() == utilitymode::kUtilityModeBelix && SingleLineEdit().device > 0 && r.singleLineSymbol == 0 &&
         EnclosedRoleOf(r) == kEnclosedDeviceRole &&
         r.singleLinePageKind == static_cast<uint8_t>(CurrentFieldState().pageKind);
}

// The enclosed device of the current record as its example shows it: its frame, plan
// sign and the members its frame holds.
void EnclosedExampleLoad() {
  const ApparatusRecord& r = Apparatus().record;
  EnclosedEdit() = EnclosedEditState{};
  EnclosedEditFromRecord();
  EnclosedEdit().apparatus = SingleLineEdit().device;
  EnclosedOwnIdentitySet(SingleLineEdit().device, r);
  EnclosedMemberListClear();
  EnclosedMembersFromFrame(SingleLineEdit().device);
}

void EnclosedButtonShow(HWND dialog) {
  HWND button = GetDlgItem(dialog, kEnclosedMembersButton);
  if (!button) return;
  ShowWindow(button, g_enclosedShown ? SW_SHOW : SW_HIDE);
  EnableWindow(button, g_enclosedShown ? TRUE : FALSE);
  if (HWND transformed = GetDlgItem(dialog, kShowTransformed)) EnableWindow(transformed, g_enclosedShown ? FALSE : TRUE);
}

// The device's symbol read into the paste buffer and built with its mirror bits; the
// example shows it.
void ExampleLoad(HWND dialog) {
  const SingleLineEditState& e = SingleLineEdit();
  g_exampleReady = false;
  if (e.device > 0 && e.symbol > 0) g_exampleReady = SingleLineEditSymbolBuild();
  if (HWND example = GetDlgItem(dialog, kExample)) InvalidateRect(example, nullptr, TRUE);
}

// The example painted in its own view; the drawing's view comes back after it.
void ExamplePaintNow(HWND dialog) {
  BaseState* state = ModuleBaseState();
  if (!state || g_examplePainting) return;
  g_examplePainting = true;
  auto kept = std::make_unique<BaseState>(*state);
  std::memcpy(state->PasteFrame, kExampleView, sizeof kExampleView);
  if (g_enclosedShown)
    EnclosedPreviewExisting(dialog, kExample);
  else
    ExamplePaint(dialog, kExample, g_exampleReady ? 0 : -1);
  *state = *kept;
  ViewSet();
  g_examplePainting = false;
}
constexpr int32_t kManufacturerKind = 5;

ManufacturerReference DeviceManufacturer() {
  ManufacturerReference reference{};
  std::memcpy(&reference, DeviceEdit().manufacturer, sizeof reference);
  return reference;
}

// The dialog's rows over the current letter's number list.
struct DeviceListState {
  int currentRow = -1;
  int rowEntry[kSignEntries];   // the number-list entry of each row, -1 none
  int rows = 0;
  int letterIndex = -1;         // in the sign code list
  bool orderChanged = false;
};
DeviceListState g_list;
// The letter the list opened on last, kept from one opening to the next.
char g_rememberedLetter[4] = "";

int Unit() { return FieldUnit().unit; }

int32_t CurrentGroup() {
  const LetterListStore& lists = LetterLists();
  return g_list.letterIndex >= 0 && g_list.letterIndex < lists.codeCount ? lists.codes[g_list.letterIndex].group : -1;
}

void CellSet(HWND list, int row, int column, const char* text) {
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text);
  SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void RowChoose(HWND dialog, HWND list, int row) {
  ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_EnsureVisible(list, row, FALSE);
  if (g_list.currentRow != row) SingleLineDeviceListRowSelect(dialog, row);
}

// The letter's rows shown again, the row of `device` (or the first) current.
void ListRefill(HWND dialog, int32_t device) {
  HWND list = GetDlgItem(dialog, kDeviceList);
  SingleLineDeviceListFill(dialog, list);
  int row = 0;
  for (int r = 0; r < g_list.rows; ++r)
    if (LetterLists().numbers[g_list.rowEntry[r]].apparatus == device) row = r;
  if (g_list.rows > 0) {
    RowChoose(dialog, list, row);
  } else {
    SingleLineEdit() = SingleLineEditState{};
    SingleLineListEditState(dialog);
  }
}

// The current letter's number list read again.
void LetterRead() {
  const int32_t group = CurrentGroup();
  if (group > 0 && SignNumbersRead(Unit(), group) >= 0) return;
  LetterLists().numberCount = 0;
}

// The number list's order, written when a drag changed it.
void OrderWrite() {
  if (g_list.orderChanged && CurrentGroup() > 0) SignNumbersWrite(Unit(), CurrentGroup());
  g_list.orderChanged = false;
}

void LettersFill(HWND dialog) {
  HWND letters = GetDlgItem(dialog, kLetterList);
  SendMessageA(letters, CB_RESETCONTENT, 0, 0);
  const LetterListStore& lists = LetterLists();
  g_list.letterIndex = -1;
  for (int i = 0; i < lists.codeCount; ++i) {
    const std::string code(lists.codes[i].code, strnlen(lists.codes[i].code, sizeof lists.codes[i].code));
    SendMessageA(letters, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(code.c_str()));
    if (code == g_rememberedLetter) g_list.letterIndex = i;
  }
  if (g_list.letterIndex < 0 && lists.codeCount > 0) g_list.letterIndex = 0;
  SendMessageA(letters, CB_SETCURSEL, static_cast<WPARAM>(g_list.letterIndex), 0);
}

// A letter chosen in 10402: the changed order is kept, dropped or the change refused
// (question 419), the row's edits committed with their question, then the letter's rows.
void LetterChange(HWND dialog) {
  const int chosen = static_cast<int>(SendDlgItemMessageA(dialog, kLetterList, CB_GETCURSEL, 0, 0));
  if (chosen < 0 || chosen >= LetterLists().codeCount) {
    MessageBeep(MB_OK);
    return;
  }
  if (chosen == g_list.letterIndex) return;
  if (g_list.orderChanged) {
    int answer = IDYES;
    if (DeviceQuestionSwitches().confirm)
      answer = VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kOrderQuestion, "", 32, 3);
    if (answer == IDCANCEL) {
      SendDlgItemMessageA(dialog, kLetterList, CB_SETCURSEL, static_cast<WPARAM>(g_list.letterIndex), 0);
      return;
    }
    if (answer == IDYES) OrderWrite();
    g_list.orderChanged = false;
  }
  StoreSingleLineDeviceEdits(dialog, 1);
  g_list.letterIndex = chosen;
  g_list.currentRow = -1;
  LetterRead();
  ListRefill(dialog, 0);
}

// A dragged row let go over another row of the list takes that row's place in the
// number list; over a row of its own or outside the rows nothing moves.
void RowDrop(HWND dialog, int target) {
  const int from = g_list.currentRow;
  if (target < 0 || from < 0 || target == from) return;
  if (target >= g_list.rows) {
    MessageBeep(MB_OK);
    return;
  }
  StoreSingleLineDeviceEdits(dialog, 1);
  LetterListStore& lists = LetterLists();
  const int32_t device = lists.numbers[g_list.rowEntry[from]].apparatus;
  // Positions count from 1; the list's last slot, beyond its 256 entries, holds the
  // moving entry meanwhile.
  ArrayItemMove(reinterpret_cast<uint8_t*>(lists.numbers), sizeof(SignNumberEntry), g_list.rowEntry[from] + 1,
                g_list.rowEntry[target] + 1, kSignEntries - 1);
  g_list.orderChanged = true;
  g_list.currentRow = -1;
  ListRefill(dialog, device);
}

bool RowDragAllowed() {
  const ApplDllVezMu* host = ModuleHost();
  return host != nullptr && host->EditAllowed != 0 && g_list.rows > 1;
}

// The type and nominal data chosen in the dialog, into the record in memory (the row
// shows them; the store compares them with the stored record).
void TypeIntoRecord(ApparatusRecord& r) {
  const DeviceEditState& d = DeviceEdit();
  RecordTextSet(r.typeText, d.typeText);
  RecordTextSet(r.nominal, d.nominal);
  r.typeNumber = static_cast<int16_t>(d.typeNumber);
  r.secondNumber = static_cast<int16_t>(d.construct);
  std::memcpy(r.manufacturer, d.manufacturer, sizeof r.manufacturer);
}

// The current row written again from the record in memory.
void CurrentRowShow(HWND dialog) {
  if (g_list.currentRow < 0 || SingleLineEdit().device <= 0) return;
  ApparatusRecord& r = Apparatus().record;
  TypeIntoRecord(r);
  r.state = SingleLineEdit().state;
  RecordTextSet(r.comment, SingleLineEdit().description);
  SingleLineDeviceListRowShow(GetDlgItem(dialog, kDeviceList), g_list.currentRow, SingleLineEdit().device);
}

bool Editing() {
  const ApplDllVezMu* host = ModuleHost();
  return host != nullptr && host->EditAllowed != 0 && SingleLineEdit().device > 0;
}

// The list as the cell editors see it: the current row and the columns' widths.
ListControlDesc CellRecord(HWND list) {
  ListControlDesc record{};
  record.columnCount = kSingleLineListColumns;
  record.currentRow = g_list.currentRow;
  record.rowCount = g_list.rows;
  for (int c = 0; c < kSingleLineListColumns; ++c) record.currentWidths[c] = ListView_GetColumnWidth(list, c);
  return record;
}

// A click in the current row's description or state cell edits it there; Enter, Down
// and Up take the edit and go on in the same column of the next or previous row.
void CellClick(HWND dialog, int row, int column) {
  HWND list = GetDlgItem(dialog, kDeviceList);
  if (row == g_list.currentRow && Editing() && column == kTypeColumn) {
    PostMessageA(dialog, WM_COMMAND, kTypeButton, 0);
    return;
  }
  if (row == g_list.currentRow && Editing() && column >= kNominalFirstColumn && column <= kNominalLastColumn) {
    PostMessageA(dialog, WM_COMMAND, kNominalButton, 0);
    return;
  }
  while (row == g_list.currentRow && Editing() && (column == kDescriptionColumn || column == kStateColumn)) {
    SingleLineEditState& e = SingleLineEdit();
    ListControlDesc record = CellRecord(list);
    int32_t move = 0;
    if (column == kDescriptionColumn) {
      char text[32] = "";
      RecordTextSet(text, e.description);
      ListCtrlTextEditorRun(dialog, list, &record, column, text, 31, kSingleLineDescriptionCombo, 1, nullptr, &move);
      RecordTextSet(e.description, text);
      SetDlgItemTextA(dialog, kSingleLineDescriptionCombo, e.description);
      CellSet(list, row, column, e.description);
    } else {
      std::string texts[5];
      for (int st = 0; st < 5; ++st) texts[st] = cp1250::FromUtf8(EquipmentStateText(st));
      const uint8_t chosen = ListCtrlComboEditorRun(dialog, list, &record, column, e.state, texts[0].c_str(),
                                                    texts[1].c_str(), texts[2].c_str(), texts[3].c_str(),
                                                    texts[4].c_str(), &move);
      if (chosen <= 4) {
        e.state = chosen;
        SendDlgItemMessageA(dialog, kStateCombo, CB_SETCURSEL, chosen, 0);
        CellSet(list, row, column, cp1250::FromUtf8(EquipmentStateListText(chosen)).c_str());
      }
    }
    const int next = move == VK_DOWN ? row + 1 : move == VK_UP ? row - 1 : -1;
    if (next < 0 || next >= g_list.rows) return;
    RowChoose(dialog, list, next);
    row = next;
  }
}

void ControlsEnable(HWND dialog) {
  const ApplDllVezMu* host = ModuleHost();
  const bool editing = Editing();
  for (int id : {kStateCombo, kSingleLineDescriptionCombo, 2071, 2072})
    if (HWND item = GetDlgItem(dialog, id)) EnableWindow(item, editing ? TRUE : FALSE);
  // What names the device's type stays while any of it is placed.
  const bool typeFree = editing && !SingleLineDeviceLocked();
  if (HWND type = GetDlgItem(dialog, kTypeButton)) EnableWindow(type, typeFree ? TRUE : FALSE);
  if (HWND nominal = GetDlgItem(dialog, kNominalButton))
    EnableWindow(nominal, typeFree && DeviceEdit().typeNumber > 0 ? TRUE : FALSE);
  SingleLineTypeShow(dialog);
  if (!typeFree)
    if (HWND without = GetDlgItem(dialog, kWithoutTypeButton)) EnableWindow(without, FALSE);
  if (HWND inscription = GetDlgItem(dialog, kInscriptionButton)) EnableWindow(inscription, editing ? TRUE : FALSE);
  if (HWND frame = GetDlgItem(dialog, kExampleFrame)) EnableWindow(frame, editing ? TRUE : FALSE);
  if (HWND sheet = GetDlgItem(dialog, kDataSheetButton))
    EnableWindow(sheet, SingleLineEdit().device > 0 && DeviceEdit().manufacturer[0] != 0 ? TRUE : FALSE);
  if (HWND logo = GetDlgItem(dialog, kLogoButton)) InvalidateRect(logo, nullptr, TRUE);
  if (HWND refresh = GetDlgItem(dialog, kRefreshButton))
    EnableWindow(refresh, host != nullptr && host->EditAllowed != 0 ? TRUE : FALSE);
}

void Init(HWND dialog) {
  g_list = DeviceListState{};
  for (int& e : g_list.rowEntry) e = -1;
  SetDlgSysMenu(dialog);
  SingleLineSharedControlsShow(dialog);
  SingleLineDeviceListColumnsCreate(GetDlgItem(dialog, kDeviceList));
  // The list opens on the letter it showed last, else on the letter last worked on.
  if (g_rememberedLetter[0] == 0) RecordTextSet(g_rememberedLetter, DeviceEdit().signCode);
  SignCodesRead(Unit());
  LettersFill(dialog);
  LetterRead();
  ListRefill(dialog, 0);
  // The history buttons' tips are the device dialogs' own.
  SingleLineDialogTipsInstall(dialog, false);
  SingleLineDialogCentre(dialog);
}

void Notify(HWND dialog, const NMHDR* header) {
  if (header->idFrom != static_cast<UINT_PTR>(kDeviceList)) return;
  if (header->code == LVN_ITEMCHANGED) {
    const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(header);
    if ((change->uNewState & LVIS_SELECTED) == 0 || (change->uOldState & LVIS_SELECTED) != 0) return;
    SingleLineDeviceListRowSelect(dialog, change->iItem);
  } else if (header->code == NM_CLICK) {
    const NMITEMACTIVATE* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
    CellClick(dialog, click->iItem, click->iSubItem);
  } else if (header->code == LVN_BEGINDRAG) {
    if (RowDragAllowed()) ListDragBegin(dialog, GetDlgItem(dialog, kDeviceList));
  }
}

bool Command(HWND dialog, int id, int code) {
  HWND list = GetDlgItem(dialog, kDeviceList);
  SingleLineEditState& e = SingleLineEdit();
  switch (id) {
    case IDOK: {
      const LetterListStore& lists = LetterLists();
      if (g_list.letterIndex >= 0 && g_list.letterIndex < lists.codeCount)
        RecordTextSet(g_rememberedLetter, std::string(lists.codes[g_list.letterIndex].code,
                                                      strnlen(lists.codes[g_list.letterIndex].code, 4)).c_str());
      StoreSingleLineDeviceEdits(dialog, 0);
      OrderWrite();
      EndDialog(dialog, 1);
      return true;
    }
    case IDCANCEL:
      EndDialog(dialog, 0);
      return true;
    case kShowOnPage:
      if (e.device <= 0 || Apparatus().record.singleLinePage < 1) {
        MessageBeep(MB_OK);
        return true;
      }
      OrderWrite();
      StoreSingleLineDeviceEdits(dialog, 0);
      EndDialog(dialog, kShowOnPageResult);
      return true;
    case kLetterList:
      if (code == CBN_SELCHANGE) LetterChange(dialog);
      return true;
    case kHelpButton:
      SingleLineDialogHelp(dialog, kHelpList);
      return true;
    case kRefreshButton: {
      OrderWrite();
      StoreSingleLineDeviceEdits(dialog, 1);
      const int32_t device = e.device;
      if (SingleLineSymbolRefresh(dialog)) {
        SignCodesRead(Unit());
        LettersFill(dialog);
        LetterRead();
        g_list.currentRow = -1;
        ListRefill(dialog, device);
      }
      return true;
    }
    case kRefreshLogButton:
      SingleLineSymbolRefreshLogShow(dialog);
      return true;
    case kEnclosedMembersButton:
      if (!g_enclosedShown) {
        MessageBeep(MB_OK);
        return true;
      }
      // The members as the frame now holds them, from the enclosed device's record as
      // stored; OK writes their memberships.
      if (ApparatusRecordRead(Unit(), e.device, 0, 0) < 0) {
        MessageBeep(MB_OK);
        return true;
      }
      EnclosedMemberListClear();
      EnclosedListApply(dialog, e.device);
      SingleLineListEditState(dialog);
      return true;
    case kDataSheetButton:
      if (e.device <= 0 || DeviceEdit().manufacturer[0] == 0) {
        MessageBeep(MB_OK);
        return true;
      }
      GetQualifiedDataBase_Property(dialog, DeviceManufacturer(), kManufacturerKind, kDataSheetButton);
      return true;
    case kInscriptionButton:
      if (!Editing()) {
        MessageBeep(MB_OK);
        return true;
      }
      SingleLineInscriptionTableOpen(dialog);
      return true;
    case kSingleLineDescriptionCombo:
      if (code == CBN_EDITCHANGE || code == CBN_SELCHANGE) {
        std::string text = SingleLineItemText(dialog, kSingleLineDescriptionCombo, 30);
        if (code == CBN_SELCHANGE) {
          const LRESULT at = SendDlgItemMessageA(dialog, kSingleLineDescriptionCombo, CB_GETCURSEL, 0, 0);
          char chosen[64] = "";
          if (at >= 0) SendDlgItemMessageA(dialog, kSingleLineDescriptionCombo, CB_GETLBTEXT, at,
                                           reinterpret_cast<LPARAM>(chosen));
          text.assign(chosen, strnlen(chosen, 30));
        }
        RecordTextSet(e.description, text.c_str());
        if (g_list.currentRow >= 0) CellSet(list, g_list.currentRow, kDescriptionColumn, e.description);
      }
      return true;
    case kNominalButton:
      if (!Editing() || SingleLineDeviceLocked() || DeviceEdit().typeNumber <= 0) {
        MessageBeep(MB_OK);
        return true;
      }
      if (SelectDeviceNominalData(dialog)) {
        SingleLineTypeShow(dialog);
        CurrentRowShow(dialog);
      }
      return true;
    case kTypeButton:
    case kWithoutTypeButton:
      if (!Editing() || SingleLineDeviceLocked()) {
        MessageBeep(MB_OK);
        return true;
      }
      [[fallthrough]];
    default: {
      bool changed = false;
      if (!SingleLineSharedCommand(dialog, id, code, changed)) return false;
      if (id == kStateCombo && changed && g_list.currentRow >= 0)
        CellSet(list, g_list.currentRow, kStateColumn, cp1250::FromUtf8(EquipmentStateListText(e.state)).c_str());
      if ((id == kTypeButton || id == kWithoutTypeButton) && changed) {
        CurrentRowShow(dialog);
        ControlsEnable(dialog);
      }
      return true;
    }
  }
}

}  // namespace

int SingleLineDeviceListFill(HWND dialog, HWND list) {
  ListView_DeleteAllItems(list);
  for (int& e : g_list.rowEntry) e = -1;
  g_list.rows = 0;
  g_list.currentRow = -1;
  const LetterListStore& lists = LetterLists();
  for (int i = 0; i < lists.numberCount && g_list.rows < kSignEntries; ++i) {
    const int32_t device = lists.numbers[i].apparatus;
    if (device <= 0 || ApparatusRecordRead(Unit(), device, 0, 0) < 0) continue;
    SingleLineDeviceListRowShow(list, g_list.rows, device);
    g_list.rowEntry[g_list.rows++] = i;
  }
  char count[32];
  wsprintfA(count, "%d", g_list.rows);
  SetDlgItemTextA(dialog, kCountText, count);
  return g_list.rows;
}

int StoreSingleLineDeviceEdits(HWND dialog, int ask) {
  const SingleLineEditState& e = SingleLineEdit();
  if (e.device <= 0 || ApparatusRecordRead(Unit(), e.device, 0, 0) < 0) return 0;
  ApparatusRecord& r = Apparatus().record;
  char description[31] = {};
  std::memcpy(description, e.description, strnlen(e.description, sizeof description - 1));
  const DeviceEditState& d = DeviceEdit();
  // Field by field as the texts end: what lies behind a stored text's end is no change.
  const bool differs = r.state != e.state || std::strncmp(r.comment, description, sizeof r.comment) != 0 ||
                       std::strncmp(r.typeText, d.typeText, sizeof r.typeText) != 0 ||
                       std::strncmp(r.nominal, d.nominal, sizeof r.nominal) != 0 || r.typeNumber != d.typeNumber ||
                       r.secondNumber != d.construct ||
                       std::memcmp(r.manufacturer, d.manufacturer, sizeof r.manufacturer) != 0 ||
                       SingleLineDeviceBlocksDiffer(r);
  if (!differs) return 0;
  if (ask && DeviceQuestionSwitches().confirm) {
    char designation[24];
    wsprintfA(designation, "%c%.16s", DeviceEdit().devicePrefix, r.designation);
    if (VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kSaveQuestion, designation, 32, 4) != IDYES) return 0;
  }
  r.state = e.state;
  std::memcpy(r.comment, description, sizeof r.comment);
  TypeIntoRecord(r);
  SingleLineDeviceBlocksStore(r);
  return ApparatusRecordWrite(Unit(), e.device, 1, 0, 0) == 0 ? 1 : 0;
}

void SingleLineDeviceListRowSelect(HWND dialog, int row) {
  HWND list = GetDlgItem(dialog, kDeviceList);
  if (row < 0 || row >= g_list.rows || g_list.rowEntry[row] < 0) {
    MessageBeep(MB_OK);
    return;
  }
  if (row == g_list.currentRow) return;
  // The row left: its edits kept or dropped, then shown as its record now stands.
  const int previous = g_list.currentRow;
  if (previous >= 0 && previous < g_list.rows) {
    StoreSingleLineDeviceEdits(dialog, 1);
    const int32_t device = LetterLists().numbers[g_list.rowEntry[previous]].apparatus;
    if (ApparatusRecordRead(Unit(), device, 0, 0) >= 0) SingleLineDeviceListRowShow(list, previous, device);
  }
  g_list.currentRow = row;
  const int32_t device = LetterLists().numbers[g_list.rowEntry[row]].apparatus;
  DeviceEdit().entryIndex = g_list.rowEntry[row];
  if (ApparatusRecordRead(Unit(), device, 0, 0) < 0) {
    SingleLineEdit() = SingleLineEditState{};
    Apparatus().record = ApparatusRecord{};
  } else {
    SingleLineEdit().device = device;
  }
  SingleLineListEditState(dialog);
}

void SingleLineListEditState(HWND dialog) {
  const ApparatusRecord& r = Apparatus().record;
  const int32_t device = SingleLineEdit().device;
  if (device > 0) {
    SingleLinePlacementData placing{};
    placing.x = r.singleLineX;
    placing.y = r.singleLineY;
    placing.angle = r.singleLineAngle;
    placing.device = device;
    placing.symbol = r.singleLineSymbol;
    placing.kind = kSymbolSingleLine;
    SingleLineEditStateLoad(placing);
    SingleLineDeviceBlocksLoad(Apparatus().record);
  } else {
    SingleLineEdit() = SingleLineEditState{};
    Apparatus().record = ApparatusRecord{};
  }
  const SingleLineEditState& e = SingleLineEdit();
  SendDlgItemMessageA(dialog, kStateCombo, CB_SETCURSEL, e.state, 0);
  SetDlgItemTextA(dialog, kSingleLineDescriptionCombo, e.description);
  SingleLinePositionShow(dialog, e.angle);
  g_enclosedShown = EnclosedDeviceCurrent();
  if (g_enclosedShown) EnclosedExampleLoad();
  ExampleLoad(dialog);
  ControlsEnable(dialog);
  EnclosedButtonShow(dialog);
}

INT_PTR CALLBACK SingleLineDeviceListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (SingleLineDialogTipMessage(dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog);
      return TRUE;
    case WM_NOTIFY:
      Notify(dialog, reinterpret_cast<const NMHDR*>(lParam));
      return TRUE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 0, &drop)) return FALSE;
      RowDrop(dialog, drop);
      return TRUE;
    }
    case WM_COMMAND:
      return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) != kDefaultWidthsCommand) return FALSE;
      SingleLineDeviceListWidthsDefault(GetDlgItem(dialog, kDeviceList));
      return TRUE;
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item != nullptr && item->CtlID == static_cast<UINT>(kExample)) {
        ExamplePaintNow(dialog);
        return TRUE;
      }
      if (item == nullptr || item->CtlID != static_cast<UINT>(kLogoButton)) return FALSE;
      DrawManufacturerLogoButton(dialog, kLogoButton, DeviceManufacturer(), kManufacturerKind, DeviceEdit().typeNumber);
      return TRUE;
    }
    case WM_HELP:
      return Command(dialog, kHelpButton, 0) ? TRUE : FALSE;
    case WM_DESTROY:
      SingleLineDeviceListWidthsKeep(GetDlgItem(dialog, kDeviceList));
      return FALSE;
    default: return FALSE;
  }
}

bool SingleLineSymbolDatabaseAvailable() {
  const SymbolDatabase* database = SymbolDatabaseOf(kSymbolSingleLine);
  char folder[MAX_PATH];
  InsertDriveName("\\TarvoWin32\\Data\\", folder, sizeof folder);
  if (!database || MsfDataBaseOpen(kSingleLineSymbolUnit, folder, database->kindCode, database->base,
                                   database->identification, 0) < 0)
    return false;
  // Each read of a symbol opens the database for itself: it is not kept open here.
  DataBaseUnitClose(kSingleLineSymbolUnit);
  return true;
}

void SingleLineDeviceListBox() {
  const ApplDllVezMu* host = ModuleHost();
  // The list shows and refreshes the devices' symbols: without their database it does
  // not open.
  if (!SingleLineSymbolDatabaseAvailable()) return;
  const char* name = SingleLineDialogTemplate(SingleLineDialog::kDeviceList, SingleLineVariantNow());
  SingleLineEdit() = SingleLineEditState{};
  PressedToolBar(kListCommand);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), name, host ? host->MainWindowHandle : nullptr,
                                         SingleLineDeviceListDlgProc, 0);
  if (result == kShowOnPageResult) SingleLineDeviceShowOnPage();
  EnabledToolBarAll();
}
