// The wire type selection, the wire type list editor and its sort dialogs.
#include "wirecommands/wire_type_dialogs.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "attribute_dialogs.h"
#include "attribute_samples.h"
#include "base_state.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "moduleentry/list_editors.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "stores/field_records.h"
#include "symbol_dialogs.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "wirecommands/drawn_wire_commands.h"
#include "raster/wires/drawn_wires.h"
#include "raster/wires/wire_type_list.h"
#include "raster/wires/wire_type_usage.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// Per-user settings file for the column widths of the wire type list: ListOpen passes it when the
// columns are created, ListClose when the widths are saved.
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kNameEdit = 32101, kLineSample = 32102, kSymbolSample = 32103, kShortNameEdit = 32104;
constexpr int32_t kTextSample = 32105, kModeCombo = 32106, kEditorButton = 32107, kLayerCombo = 32108;
constexpr int32_t kFinishButton = 32109, kLayerLabel = 32208;
// Control numbers are unique only within one dialog template. 32107 is the editor button in the
// selection dialog but the save template button in the list editor, and 32108 is the layer combo
// there and the load button here, so a handler must use the constant that belongs to its own
// dialog.
constexpr int32_t kSaveTemplate = 32107, kLoadTemplate = 32108;
constexpr int32_t kCopyButton = 1614, kDeleteButton = 1615, kHelpButton = 2082, kSortButton = 10215;
constexpr int32_t kAscending = 32101, kDescending = 32102;
constexpr int32_t kRestoreWidths = 1006;
constexpr int32_t kEditorHelp = 400;
constexpr int32_t kColumns = 6;
// Pixel widths in the order of the Column enum, 506 together. WidthsRestore puts them back and
// WireTypeListRecord starts from them, so a new column needs its place here, in the enum and in
// kColumns.
constexpr int32_t kDefaultWidths[kColumns] = {170, 70, 50, 64, 76, 76};
// Byte offsets of the symbol and text attributes inside a WireTypeEntry. The symbol has 93 - 57 =
// 36 bytes before the text begins; a SymbolAttrib larger than that would overwrite the start of
// the text attribute when SymbolEdit stores it.
constexpr int32_t kSymbolAt = 57, kTextAt = 93;
enum Column { kNameColumn, kLineColumn, kSymbolColumn, kShortNameColumn, kTextColumn, kModeColumn };

// State shared by the selection dialog, the list editor, the sort dialog and the direction dialog.
// A row on the screen is an index into order, which gives the slot of the entry in the wire type
// list; listed is the number of valid rows. Whatever adds, removes or moves a type has to rebuild
// order before a row is turned into a slot again, which is why the handlers call Refill or
// OrderBuild afterwards.
struct DialogState {
  int32_t helpTopic = 0;
  int32_t hideFinish = 0, hideLayer = 0;
  int32_t order[raster::kWireTypeEditorSlots] = {};
  int32_t listed = 0;
  HWND list = nullptr;
  ToolTipList tips{};
  // 1 for ascending, -1 for descending. It outlives the dialogs, so the direction box opens with
  // the last accepted choice.
  int32_t sortDirection = 1;
  // The row a selection change has just made current: the click that made it does not
  // open an editor, only a click on the row that was already current does.
  int32_t freshRow = -1;
  // The number of each entry as it was when the sort dialog opened, kept for its Cancel.
  uint8_t savedOrders[kWireTypesMaximum] = {};
};

DialogState& State() {
  static DialogState state;
  return state;
}

// The buffers bound the texts: the symbol text is cut to 10 characters, the other three to 11.
// Callers keep pointers into this one static object, which stays in place for the life of the
// module.
struct Texts {
  bool loaded = false;
  char symbol[11] = {}, shortName[12] = {}, none[12] = {}, base[12] = {};
};

// The mode texts and the base type's mark: the defaults, replaced once from the string
// tables of the electrical library and of the module.
const Texts& ModeTexts() {
  static Texts t;
  if (t.loaded) return t;
  BoundedStrCopy(t.symbol, "Szimbol...", sizeof t.symbol);
  BoundedStrCopy(t.shortName, "Rövidnév..."_cp, sizeof t.shortName);
  BoundedStrCopy(t.none, "Egyiksem...", sizeof t.none);
  BoundedStrCopy(t.base, " -> Alap...", sizeof t.base);
  char loaded[64] = {};
  ElSysString(234, loaded, sizeof t.symbol);
  // An empty answer leaves the built-in default standing.
  if (loaded[0]) BoundedStrCopy(t.symbol, loaded, sizeof t.symbol);
  const struct {
    int32_t id;
    char* text;
    size_t size;
  } own[] = {{22110, t.shortName, sizeof t.shortName}, {22111, t.none, sizeof t.none}, {22112, t.base, sizeof t.base}};
  // The buffer still holds the symbol text from the call above, so a text is taken over only when
  // LoadStringA reports a length above 0; otherwise a missing string would show the wrong mode
  // name.
  for (const auto& o : own)
    if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(o.id), loaded, sizeof loaded) > 0)
      BoundedStrCopy(o.text, loaded, o.size);
  t.loaded = true;
  return t;
}

WireTypeList& List() { return FieldRecords().wireTypes; }

// A slot counts as listed when it lies below both the editor's slot limit and the list's count and
// its number is not 0. A number of 0 marks an entry that is not in use, so the count alone does
// not decide.
bool Listed(int32_t slot) {
  return slot >= 0 && slot < raster::kWireTypeEditorSlots && slot < List().count && List().entry[slot].number != 0;
}

// The current type's slot, or -1 when the stored value no longer points at a listed entry, for
// instance after a deletion. The editing functions test for -1 before they touch the list.
int32_t CurrentSlot() {
  const int32_t slot = FieldRecords().currentWireType;
  return Listed(slot) ? slot : -1;
}

// The graphic base's current symbol attribute, which its symbol attribute dialog edits.
SymbolAttrib* CurrentSymbolAttrib() {
  return ModuleBaseState() ? &ModuleBaseState()->SymbolAttribSetting : nullptr;
}

// Without a module record the project counts as read-only.
bool MayEdit() { return ModuleEll() && ModuleEll()->ProjectWritable != 0; }

// The attributes are copied out with memcpy because the entry holds them as raw bytes, two of them
// at the odd offsets 57 and 93, where reading through a typed pointer could be misaligned. The
// callers get a copy; a change has to be copied back into the entry.
LineAttrib LineOf(const WireTypeEntry& e) {
  LineAttrib line{};
  std::memcpy(&line, e.lineAttribute, sizeof line);
  return line;
}
SymbolAttrib SymbolOf(const WireTypeEntry& e) {
  SymbolAttrib symbol{};
  std::memcpy(&symbol, reinterpret_cast<const uint8_t*>(&e) + kSymbolAt, sizeof symbol);
  return symbol;
}
TextAttrib TextOf(const WireTypeEntry& e) {
  TextAttrib text{};
  std::memcpy(&text, reinterpret_cast<const uint8_t*>(&e) + kTextAt, sizeof text);
  return text;
}
// The length is limited to 32, so a name that fills its field without a closing zero is still read
// within bounds.
std::string NameOf(const WireTypeEntry& e) { return std::string(e.name, strnlen(e.name, 32)); }
std::string ShortNameOf(const WireTypeEntry& e) {
  return std::string(e.crossText, strnlen(e.crossText, raster::kWireTypeShortNameSize - 1));
}
// The mode is a single byte of the entry, 0 none, 1 symbol, 2 short name. It is returned by
// reference so that ModeTake can write it in place.
uint8_t& MarkingOf(WireTypeEntry& e) { return reinterpret_cast<uint8_t*>(&e)[raster::kWireTypeMarking]; }

// The index is rebuilt before the display order is asked for. This changes State().order and
// listed but not the control, so rows already shown must be filled again, as Refill does.
void OrderBuild() {
  WireTypesIndexBuild();
  DialogState& s = State();
  s.listed = raster::WireTypeDisplayOrder(s.order, raster::kWireTypeEditorSlots);
}

void Refill(HWND dialog) {
  OrderBuild();
  WireTypeListFill(GetDlgItem(dialog, kWireTypeListControl), &WireTypeListRecord(), FieldRecords().currentWireType);
}

// Two marks are set: the editor's own, which decides on closing whether to ask, write or read back
// the list, and the one in the field records.
void ListChanged() {
  raster::WireTypeEditor().changed = 1;
  FieldRecords().wireTypesChanged = 1;
}

// LVM_REDRAWITEMS takes a first and a last row, here the same one. This is enough when the
// contents of a type change but its place does not; a changed order needs Refill.
void RowRedraw(HWND dialog) {
  const int32_t row = WireTypeListRecord().currentRow;
  if (row >= 0) SendDlgItemMessageA(dialog, kWireTypeListControl, LVM_REDRAWITEMS, row, row);
}

// Draws straight onto the three sample controls and is called from WM_PAINT. Without a current
// type the areas are cleared, so no sample of a deleted type remains.
void SamplesPaint(HWND dialog) {
  const int32_t slot = CurrentSlot();
  if (slot < 0) {
    DlgItemAreaClear(dialog, kLineSample, 1);
    DlgItemAreaClear(dialog, kSymbolSample, 1);
    DlgItemAreaClear(dialog, kTextSample, 1);
    return;
  }
  const WireTypeEntry& e = List().entry[slot];
  DlgItemLineSample(dialog, kLineSample, LineOf(e), 1);
  DlgItemSymbolSample(dialog, kSymbolSample, SymbolOf(e), 1);
  DlgItemTextSample(dialog, kTextSample, TextOf(e), ShortNameOf(e).c_str(), 1);
}

void SamplesInvalidate(HWND dialog) {
  for (int32_t id : {kLineSample, kSymbolSample, kTextSample}) DlgItemInvalidate(dialog, id);
}

// The order of the entries is the meaning of the mode byte: index 0 none, 1 symbol, 2 short name.
// ModeTake stores the combo's index unchanged, so the texts must not be reordered or sorted. The
// refill also selects entry 0, so the current type's mode has to be set again afterwards.
void ModeComboFill(HWND dialog) {
  const Texts& t = ModeTexts();
  HWND combo = GetDlgItem(dialog, kModeCombo);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (const char* text : {t.none, t.symbol, t.shortName})
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
}

void WidthsRestore(HWND dialog) {
  ListCtrlColumnWidthsSet(GetDlgItem(dialog, kWireTypeListControl), kDefaultWidths, kColumns);
}

// The column under x of a click in the list's client coordinates.
int32_t ColumnAt(HWND list, int32_t x) {
  int32_t left = 0;
  for (int32_t c = 0; c < kColumns; ++c) {
    const int32_t width = static_cast<int32_t>(SendMessageA(list, LVM_GETCOLUMNWIDTH, c, 0));
    if (x >= left && x < left + width) return c;
    left += width;
  }
  return -1;
}

// An attribute of the current type changed: the list is marked, its row and the
// controls shown again.
void AttributeChanged(HWND dialog) {
  ListChanged();
  RowRedraw(dialog);
  WireTypeControlsUpdate(dialog, 1);
}

// The graphic base's attribute dialog run on one attribute of the current type: the
// base's current attribute is set to the type's first and read back when accepted.
void LineEdit(HWND dialog) {
  const int32_t slot = CurrentSlot();
  if (slot < 0) return;
  WireTypeEntry& e = List().entry[slot];
  const LineAttrib line = LineOf(e);
  PutLineAttrib(&line);
  // Set before the dialog runs, because PutLineAttrib has already replaced the base's current
  // attribute. Even after a cancelled dialog WireTypeListDlg must put the old one back.
  raster::WireTypeEditor().lineTouched = 1;
  if (!SetLineAttrib(dialog)) return;
  LineAttrib chosen{};
  GetLineAttrib(&chosen);
  std::memcpy(e.lineAttribute, &chosen, sizeof chosen);
  AttributeChanged(dialog);
}

// Works like LineEdit, but the symbol dialog edits the base's record in place, so the type's
// symbol is written through the pointer and read back from it. Without a base state nothing
// happens.
void SymbolEdit(HWND dialog) {
  const int32_t slot = CurrentSlot();
  if (slot < 0) return;
  WireTypeEntry& e = List().entry[slot];
  SymbolAttrib* current = CurrentSymbolAttrib();
  if (!current) return;
  *current = SymbolOf(e);
  raster::WireTypeEditor().symbolTouched = 1;
  if (!SetAttribSimbol(dialog)) return;
  const SymbolAttrib symbol = *current;
  std::memcpy(reinterpret_cast<uint8_t*>(&e) + kSymbolAt, &symbol, sizeof symbol);
  AttributeChanged(dialog);
}

void TextEdit(HWND dialog) {
  const int32_t slot = CurrentSlot();
  if (slot < 0) return;
  WireTypeEntry& e = List().entry[slot];
  const TextAttrib text = TextOf(e);
  PutTextAttrib(&text);
  raster::WireTypeEditor().textTouched = 1;
  if (!SetTextAttrib(dialog)) return;
  TextAttrib chosen{};
  GetTextAttrib(&chosen);
  std::memcpy(reinterpret_cast<uint8_t*>(&e) + kTextAt, &chosen, sizeof chosen);
  AttributeChanged(dialog);
}

// The name (32 characters) or the short name (8) from its edit, stored when it differs.
void NameTake(HWND dialog, bool shortName) {
  const int32_t slot = CurrentSlot();
  if (slot < 0) return;
  WireTypeEntry& e = List().entry[slot];
  char text[34] = {};
  // The sizes include the closing zero: 33 gives up to 32 characters, 9 gives up to 8.
  GetDlgItemTextA(dialog, shortName ? kShortNameEdit : kNameEdit, text, shortName ? 9 : 33);
  char* field = shortName ? e.crossText : e.name;
  const size_t size = shortName ? raster::kWireTypeShortNameSize : 33;
  // Leaving an edit without a change ends here, so merely moving the focus through the dialog does
  // not mark the list as changed.
  if (std::strncmp(field, text, size) == 0) return;
  // The whole field is zeroed first, so a shorter text leaves no tail of the longer one in the
  // stored entry: after "Copper" becomes "Cu" the remaining bytes are 0.
  std::memset(field, 0, size);
  BoundedStrCopy(field, text, size);
  if (shortName) raster::WireTypeEditor().symbolTouched = 1;
  ListChanged();
  RowRedraw(dialog);
  SamplesInvalidate(dialog);
}

void ModeTake(HWND dialog, int32_t selection) {
  const int32_t slot = CurrentSlot();
  if (slot < 0) return;
  if (selection < 0 || selection > 2) {
    MessageBeep(0);
    return;
  }
  uint8_t& mode = MarkingOf(List().entry[slot]);
  // Choosing the same mode again does not mark the list as changed.
  if (mode == selection) return;
  mode = static_cast<uint8_t>(selection);
  AttributeChanged(dialog);
}

// The in-place editors over a cell of the current row.
void CellClick(HWND dialog, const NMITEMACTIVATE* click) {
  HWND list = GetDlgItem(dialog, kWireTypeListControl);
  ListControlDesc& record = WireTypeListRecord();
  const bool fresh = click->iItem == State().freshRow;
  // Cleared on each click, so the mark swallows one click at most. With row 3 current, a click on
  // row 5 makes RowSelected note 5 and the click is ignored; the next click on row 5 opens the
  // editor of its cell.
  State().freshRow = -1;
  if (fresh || click->iItem < 0 || click->iItem != record.currentRow || !MayEdit()) return;
  const int32_t slot = CurrentSlot();
  if (slot < 0) return;
  WireTypeEntry& e = List().entry[slot];
  int32_t move = 0;
  switch (ColumnAt(list, click->ptAction.x)) {
    case kNameColumn:
    case kShortNameColumn: {
      const bool shortName = ColumnAt(list, click->ptAction.x) == kShortNameColumn;
      char text[34] = {};
      BoundedStrCopy(text, (shortName ? ShortNameOf(e) : NameOf(e)).c_str(), sizeof text);
      ListCtrlTextEditorRun(dialog, list, &record, shortName ? kShortNameColumn : kNameColumn, text,
                            shortName ? 9 : 33, shortName ? kShortNameEdit : kNameEdit, 1, nullptr, &move);
      // NameTake reads its text from the edit control of the dialog, so the result of the in-place
      // editor goes there first. A text that was not altered then stops at NameTake's comparison.
      SetDlgItemTextA(dialog, shortName ? kShortNameEdit : kNameEdit, text);
      NameTake(dialog, shortName);
      return;
    }
    case kLineColumn: return LineEdit(dialog);
    case kSymbolColumn: return SymbolEdit(dialog);
    case kTextColumn: return TextEdit(dialog);
    case kModeColumn: {
      const Texts& t = ModeTexts();
      const uint8_t chosen =
          ListCtrlComboEditorRun(dialog, list, &record, kModeColumn, MarkingOf(e), t.none, t.symbol, t.shortName,
                                 nullptr, nullptr, &move);
      // 255 stands apart from the modes 0 to 2 and is not passed on; ModeTake would answer it with
      // a beep.
      if (chosen != 255) ModeTake(dialog, chosen);
      return;
    }
    default: return;
  }
}

// The item data of a list row is its row number, which is translated through the display order.
// Setting freshRow here is what keeps the click that selected the row from opening an editor in
// CellClick.
void RowSelected(HWND dialog, intptr_t itemData) {
  const int32_t slot = WireTypeRowSlot(static_cast<int32_t>(itemData));
  if (slot < 0) return;
  FieldRecords().currentWireType = slot;
  State().freshRow = static_cast<int32_t>(itemData);
  // This callback serves several dialogs. The presence of the copy button tells whether the mode
  // control is a combo and there are buttons to enable, as in the list editor.
  WireTypeControlsUpdate(dialog, GetDlgItem(dialog, kCopyButton) != nullptr);
}

void CopyAtEnd(HWND dialog) {
  if (!MayEdit()) return;
  raster::WireTypeCopy(dialog, 0);
  Refill(dialog);
  WireTypeControlsUpdate(dialog, 1);
}

// Differs from CopyAtEnd in the last argument of WireTypeCopy. The list is filled again whether or
// not a copy was made, since the current slot may have moved.
void CopyAfterCurrent(HWND dialog) {
  if (!MayEdit()) return;
  raster::WireTypeCopy(dialog, 1);
  Refill(dialog);
  WireTypeControlsUpdate(dialog, 1);
}

void DeleteCurrent(HWND dialog) {
  if (!MayEdit()) return;
  raster::WireTypeDelete(dialog);
  Refill(dialog);
  WireTypeControlsUpdate(dialog, 1);
}

void Help(int32_t topic) { LogicalHelpShow(GetDesktopWindow(), topic); }

// A drop of 0 or more is the target row, and the list is refilled only when WireTypeMove reports
// 0. A negative drop deletes the current type in the list editor; the sort dialog passes false, so
// there it changes nothing.
BOOL RowDrop(HWND dialog, int32_t drop, bool deleteOutside) {
  if (drop >= 0) {
    if (raster::WireTypeMove(drop) == 0) Refill(dialog);
  } else if (deleteOutside) {
    DeleteCurrent(dialog);
  }
  return TRUE;
}

BOOL ListNotify(HWND dialog, const NMHDR* n, bool editor) {
  if (n->idFrom != static_cast<UINT_PTR>(kWireTypeListControl)) return FALSE;
  if (editor && n->code == NM_CLICK) {
    CellClick(dialog, reinterpret_cast<const NMITEMACTIVATE*>(n));
    return TRUE;
  }
  // Rows may be dragged only in a writable project and when there are at least two of them.
  const bool drag = MayEdit() && State().listed > 1;
  ListControlNotify(dialog, kWireTypeListControl, n, &WireTypeListRecord(), RowSelected,
                    editor ? DeleteCurrent : nullptr, editor ? CopyAfterCurrent : nullptr, nullptr, nullptr,
                    drag ? 1 : 0);
  return TRUE;
}

// The order is built before the columns and rows, because the rows are drawn through
// WireTypeRowSlot, which depends on it.
void ListOpen(HWND dialog) {
  SetDlgSysMenu(dialog);
  OrderBuild();
  State().list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &WireTypeListRecord(), kUserList);
  WireTypeListFill(State().list, &WireTypeListRecord(), FieldRecords().currentWireType);
}

void ListClose() { ListCtrlColumnWidthsSave(&State().list, &WireTypeListRecord(), kUserList); }

// The layer combo on the wire layer, or hidden with its label.
void LayerComboInit(HWND dialog) {
  if (State().hideLayer) {
    ShowWindow(GetDlgItem(dialog, kLayerCombo), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, kLayerLabel), SW_HIDE);
    return;
  }
  FillLayerCombo(dialog, kLayerCombo);
  const int32_t* layers = LayerComboIndex();
  // The layer table ends at its first 0 or at LAYER_COMBO_ENTRIES, and its index is also the index
  // in the combo. LayerTake relies on the same pairing in the other direction.
  for (int32_t i = 0; i < LAYER_COMBO_ENTRIES && layers[i]; ++i)
    if (layers[i] == raster::DrawnWires().wireLayer) SendDlgItemMessageA(dialog, kLayerCombo, CB_SETCURSEL, i, 0);
}

void LayerTake(HWND dialog) {
  const LRESULT i = SendDlgItemMessageA(dialog, kLayerCombo, CB_GETCURSEL, 0, 0);
  if (i < 0 || i >= LAYER_COMBO_ENTRIES || !LayerComboIndex()[i]) return;
  // The layer takes effect at once, before OK. WireTypeSelect remembers the earlier layer and puts
  // it back unless the dialog is accepted.
  raster::DrawnWires().wireLayer = LayerComboIndex()[i];
}

// What the three list dialogs answer alike: the samples painted, the rows drawn a
// little taller than the text, the tooltips. True when the message was one of them.
bool ListDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) {
  DialogState& s = State();
  *result = TRUE;
  switch (message) {
    case WM_PAINT: {
      if (!GetDlgItem(dialog, kLineSample)) return false;
      PAINTSTRUCT paint;
      // BeginPaint and EndPaint draw nothing here but validate the window; without them Windows
      // would keep sending WM_PAINT. The samples are drawn afterwards, outside the paint's
      // clipping.
      BeginPaint(dialog, &paint);
      EndPaint(dialog, &paint);
      SamplesPaint(dialog);
      return true;
    }
    case WM_DRAWITEM:
      if (static_cast<int32_t>(wParam) != kWireTypeListControl) return false;
      WireTypeRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &WireTypeListRecord());
      return true;
    case WM_MEASUREITEM:
      // The two extra pixels are the ones WireTypeRowDraw leaves free, one above and one below the
      // cell's contents: a measured height of 16 becomes 18, and 16 remain for the text.
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight += 2;
      return true;
    case WM_SETCURSOR:
      CallToolTipWindow(&s.tips, dialog, wParam, lParam);
      *result = FALSE;
      return true;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&s.tips, dialog);
      return true;
    default: return false;
  }
}

}  // namespace

// One record for the three list dialogs: they share the column widths and the current row, and
// RowRedraw and CellClick read the row from here.
ListControlDesc& WireTypeListRecord() {
  static ListControlDesc record = ListCtrlRecordMake("SetWireList", kColumns, 22131, kWireTypeListControl, kDefaultWidths);
  return record;
}

// Mode 0 and unknown values give an empty text, so such a row shows nothing in the mode column.
// The controls show the "none" text for mode 0 themselves.
const char* WireTypeMarkingText(int32_t mode) {
  if (mode == 1) return ModeTexts().symbol;
  if (mode == 2) return ModeTexts().shortName;
  return "";
}

int32_t WireTypeRowSlot(int32_t row) {
  const DialogState& s = State();
  return row >= 0 && row < s.listed ? s.order[row] : -1;
}

// Asks for the display order again before filling, so the rows and State().order agree even when
// the caller did not call OrderBuild.
void WireTypeListFill(HWND list, ListControlDesc* record, int32_t currentSlot) {
  if (!list) return;
  DialogState& s = State();
  s.listed = raster::WireTypeDisplayOrder(s.order, raster::kWireTypeEditorSlots);
  ListCtrlItemsFill(list, record, s.order, s.listed, currentSlot);
}

void WireTypeRowDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record) {
  if (!item || !record) return;
  const int32_t slot = WireTypeRowSlot(static_cast<int32_t>(item->itemData));
  if (slot < 0 || !Listed(slot)) return;
  const WireTypeEntry& e = List().entry[slot];
  HDC dc = item->hDC;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool focused = (item->itemState & ODS_FOCUS) != 0;
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = RGB(0, 0, 0);
  // Selection takes precedence over focus: a row with both is drawn dark blue with white text.
  if (selected) back = RGB(0, 0, 127), fore = RGB(255, 255, 255);
  else if (focused) back = RGB(127, 127, 127);
  const int saved = SaveDC(dc);
  HRGN clip = CreateRectRgnIndirect(&item->rcItem);
  SelectClipRgn(dc, clip);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  RECT cell = item->rcItem;
  HWND list = item->hwndItem;
  for (int32_t c = 0; c < kColumns; ++c) {
    // The control's live widths are used so that the cells follow a column being resized; the
    // record's widths serve when there is no window.
    const int32_t width = list ? static_cast<int32_t>(SendMessageA(list, LVM_GETCOLUMNWIDTH, c, 0))
                               : record->currentWidths[c];
    cell.right = cell.left + width;
    RECT inner{cell.left + 2, cell.top + 1, cell.right - 2, cell.bottom - 1};
    std::string text;
    switch (c) {
      case kNameColumn:
        text = NameOf(e);
        // The base type gets its mark instead of the star; other types get the star when their
        // usage count is above kWireUsageListed. A name of 32 characters with a mark of 11 makes
        // 43, which fits the 64 byte buffer below.
        if (e.flag) text += ModeTexts().base;
        else if (raster::WireUsageOf(slot, 0) > raster::kWireUsageListed) text += " *";
        break;
      case kLineColumn: LineSampleDraw(dc, inner, LineOf(e), 1, 1); break;
      case kSymbolColumn: SymbolSampleDraw(dc, inner, SymbolOf(e), 1, 1, 0); break;
      case kShortNameColumn: text = ShortNameOf(e); break;
      case kTextColumn: TextSampleDraw(dc, inner, TextOf(e), ShortNameOf(e).c_str(), 1, 1); break;
      case kModeColumn: text = WireTypeMarkingText(e.crossText[raster::kWireTypeMarking - raster::kWireTypeShortName]); break;
    }
    if (!text.empty()) {
      char buffer[64] = {};
      BoundedStrCopy(buffer, text.c_str(), sizeof buffer);
      // Set again for each text cell, so that it does not depend on the colour a sample drawn in
      // an earlier column left in the device context.
      SetTextColor(dc, fore);
      TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &inner,
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    cell.left = cell.right;
  }
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
  RestoreDC(dc, saved);
}

// Shows the current type in the controls around the list, or empties them when there is none.
// withButtons is 1 for the list editor; the selection dialog passes 0 and has the mode written as
// text instead of selected in a combo.
void WireTypeControlsUpdate(HWND dialog, int32_t withButtons) {
  const int32_t slot = CurrentSlot();
  const WireTypeEntry* e = slot >= 0 ? &List().entry[slot] : nullptr;
  SetDlgItemTextA(dialog, kNameEdit, e ? NameOf(*e).c_str() : "");
  SetDlgItemTextA(dialog, kShortNameEdit, e ? ShortNameOf(*e).c_str() : "");
  const int32_t mode = e ? e->crossText[raster::kWireTypeMarking - raster::kWireTypeShortName] : 0;
  if (withButtons) {
    SendDlgItemMessageA(dialog, kModeCombo, CB_SETCURSEL, mode >= 0 && mode <= 2 ? mode : 0, 0);
    const bool may = MayEdit();
    const int32_t listed = State().listed;
    // Copying stops when the editor's slots are full. Deleting needs a second type to remain and
    // is refused for the base type, which carries the flag.
    EnableWindow(GetDlgItem(dialog, kCopyButton), may && listed < raster::kWireTypeEditorSlots);
    EnableWindow(GetDlgItem(dialog, kSortButton), may && listed > 1);
    EnableWindow(GetDlgItem(dialog, kDeleteButton), may && listed > 1 && e && !e->flag);
  } else {
    SetDlgItemTextA(dialog, kModeCombo, mode == 0 ? ModeTexts().none : WireTypeMarkingText(mode));
  }
  SamplesInvalidate(dialog);
}

INT_PTR CALLBACK SetAramWireBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState& s = State();
  if (INT_PTR handled = 0; ListDialogMessage(dialog, message, wParam, lParam, &handled)) return handled;
  switch (message) {
    case WM_INITDIALOG:
      ListOpen(dialog);
      LayerComboInit(dialog);
      if (s.hideFinish) ShowWindow(GetDlgItem(dialog, kFinishButton), SW_HIDE);
      SetToolTipWindow(&s.tips, dialog, kEditorButton, 4635, 0);
      WireTypeControlsUpdate(dialog, 0);
      return TRUE;
    case WM_NOTIFY: return ListNotify(dialog, reinterpret_cast<const NMHDR*>(lParam), false);
    case WM_HELP: Help(s.helpTopic); return TRUE;
    case WM_SYSCOMMAND:
      if (wParam != static_cast<WPARAM>(kRestoreWidths)) return FALSE;
      WidthsRestore(dialog);
      return TRUE;
    case WM_DESTROY:
      ListClose();
      DestroyToolTipWindow(&s.tips, dialog);
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        // Three results leave this dialog: 1 accepted, 0 cancelled and -1 for the finish button.
        // WireTypeSelect passes them on in the same sense.
        case kFinishButton: EndDialog(dialog, -1); return TRUE;
        case kEditorButton:
          WireTypeListDlg(dialog);
          // The editor works on the same list and may have added, removed or reordered types, so
          // the order and the rows are rebuilt before a row is used again.
          Refill(dialog);
          WireTypeControlsUpdate(dialog, 0);
          return TRUE;
        case kLayerCombo:
          if (HIWORD(wParam) == CBN_SELCHANGE) LayerTake(dialog);
          return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK AramWireListBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState& s = State();
  if (INT_PTR handled = 0; ListDialogMessage(dialog, message, wParam, lParam, &handled)) return handled;
  switch (message) {
    case WM_INITDIALOG:
      ModeComboFill(dialog);
      SendDlgItemMessageA(dialog, kNameEdit, EM_LIMITTEXT, 32, 0);
      SendDlgItemMessageA(dialog, kShortNameEdit, EM_LIMITTEXT, 8, 0);
      EnableWindow(GetDlgItem(dialog, kModeCombo), MayEdit());
      ListOpen(dialog);
      SetToolTipWindow(&s.tips, dialog, kSaveTemplate, 22201, 0);
      SetToolTipWindow(&s.tips, dialog, kLoadTemplate, 22202, 0);
      WireTypeControlsUpdate(dialog, 1);
      return TRUE;
    case WM_NOTIFY: return ListNotify(dialog, reinterpret_cast<const NMHDR*>(lParam), true);
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 1, &drop)) return FALSE;
      return RowDrop(dialog, drop, true);
    }
    case WM_HELP: Help(kEditorHelp); return TRUE;
    case WM_SYSCOMMAND:
      if (wParam != static_cast<WPARAM>(kRestoreWidths)) return FALSE;
      WidthsRestore(dialog);
      return TRUE;
    case WM_DESTROY:
      ListClose();
      DestroyToolTipWindow(&s.tips, dialog);
      return FALSE;
    case WM_COMMAND: break;
    default: return FALSE;
  }
  const int32_t id = LOWORD(wParam), code = HIWORD(wParam);
  switch (id) {
    case IDOK:
      // The question comes only after a change. Cancel keeps the editor open, Yes asks for the
      // drawn wires to be regenerated, and any other answer closes with the changes kept but
      // without that. Writing the list is left to WireTypeListDlg.
      if (raster::WireTypeEditor().changed) {
        const int32_t answer = raster::WireChangesQuestion(dialog);
        if (answer == IDCANCEL) return TRUE;
        if (answer == IDYES) raster::WireTypeEditor().regenerateOnClose = 1;
      }
      EndDialog(dialog, 1);
      return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case kCopyButton: CopyAtEnd(dialog); return TRUE;
    case kDeleteButton: DeleteCurrent(dialog); return TRUE;
    case kHelpButton: Help(kEditorHelp); return TRUE;
    case kSortButton:
      DialogBoxParamA(ModuleResourceInstance(), "AramWireListSortBox", dialog, AramWireListSortBox, 0);
      Refill(dialog);
      WireTypeControlsUpdate(dialog, 1);
      return TRUE;
    case kNameEdit:
      // The names are taken when the edit loses the focus, not on each keystroke.
      if (code == EN_KILLFOCUS) NameTake(dialog, false);
      return TRUE;
    case kShortNameEdit:
      if (code == EN_KILLFOCUS) NameTake(dialog, true);
      return TRUE;
    case kLineSample: LineEdit(dialog); return TRUE;
    case kSymbolSample: SymbolEdit(dialog); return TRUE;
    case kTextSample: TextEdit(dialog); return TRUE;
    case kModeCombo:
      if (code == CBN_SELCHANGE)
        ModeTake(dialog, static_cast<int32_t>(SendDlgItemMessageA(dialog, kModeCombo, CB_GETCURSEL, 0, 0)));
      return TRUE;
    case kSaveTemplate: raster::WriteWireListTemplate(dialog); return TRUE;
    case kLoadTemplate:
      raster::ReadWireListTemplate(dialog);
      Refill(dialog);
      // Filling the combo leaves its first entry selected, so the controls are updated after it to
      // show the current type's real mode.
      ModeComboFill(dialog);
      WireTypeControlsUpdate(dialog, 1);
      return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK AramWireListSortBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState& s = State();
  if (INT_PTR handled = 0; ListDialogMessage(dialog, message, wParam, lParam, &handled)) return handled;
  switch (message) {
    case WM_INITDIALOG:
      // Drags and the sort by name change the numbers in the list at once, so they are saved here
      // for Cancel.
      for (int32_t slot = 0; slot < kWireTypesMaximum; ++slot) s.savedOrders[slot] = List().entry[slot].number;
      ListOpen(dialog);
      return TRUE;
    case WM_NOTIFY: return ListNotify(dialog, reinterpret_cast<const NMHDR*>(lParam), false);
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 0, &drop)) return FALSE;
      return RowDrop(dialog, drop, false);
    }
    case WM_DESTROY: ListClose(); return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kSortButton:
          if (DialogBoxParamA(ModuleResourceInstance(), "DirectionSortABCBox", dialog, DirectionSortABCBox, 0) == 1) {
            raster::WireTypeSortByName(s.sortDirection);
            Refill(dialog);
          }
          return TRUE;
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL:
          // The numbers decide the order, so putting them back undoes the moves; the order is then
          // rebuilt to match.
          for (int32_t slot = 0; slot < kWireTypesMaximum; ++slot) List().entry[slot].number = s.savedOrders[slot];
          OrderBuild();
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK DirectionSortABCBox(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CheckRadioButton(dialog, kAscending, kDescending, State().sortDirection < 0 ? kDescending : kAscending);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          State().sortDirection = IsDlgButtonChecked(dialog, kDescending) == BST_CHECKED ? -1 : 1;
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

// Returns 1 when a type was accepted, 0 when the user cancelled or the usage table could not be
// set up, and -1 for the finish button.
int32_t WireTypeSelect(HWND owner, int32_t helpTopic, int32_t hideFinish, int32_t hideLayer) {
  if (raster::WireUsageTableAlloc()) return 0;
  raster::BaseWireTypeFromSettings();
  WireLayerResolve(0);
  DialogState& s = State();
  s.helpTopic = helpTopic;
  s.hideFinish = hideFinish;
  s.hideLayer = hideLayer;
  // The dialog works on the list's current type; the drawing commands keep theirs.
  FieldRecordStore& store = FieldRecords();
  const int32_t keptLayer = raster::DrawnWires().wireLayer;
  // A drawing type that is no longer listed falls back to slot 0, both here and when the choice is
  // taken over.
  store.currentWireType = Listed(raster::DrawnWires().currentType) ? raster::DrawnWires().currentType : 0;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SetAramWireBox", owner, SetAramWireBox, 0);
  raster::WireUsageTableFree();
  if (result == 1) {
    raster::DrawnWires().currentType = Listed(store.currentWireType) ? store.currentWireType : 0;
    return 1;
  }
  raster::DrawnWires().wireLayer = keptLayer;
  return result < 0 ? -1 : 0;
}

void WireTypeListDlg(HWND owner) {
  if (raster::WireUsageTableAlloc()) return;
  raster::WireUsageInit();
  raster::WireTypeEditorState& editor = raster::WireTypeEditor();
  // The editor state is shared and keeps its values between runs. Without this reset the changed
  // and touched marks of the previous session would write or restore things again.
  editor = raster::WireTypeEditorState{};
  LineAttrib line{};
  TextAttrib text{};
  SymbolAttrib symbol{};
  // The attribute dialogs work on the graphic base's current attributes, which also belong to the
  // user's drawing. They are saved here and put back after the dialog where they were touched,
  // whatever the result.
  GetLineAttrib(&line);
  GetTextAttrib(&text);
  GetSymbolAttrib(&symbol);
  raster::BaseWireTypeFromSettings();
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "AramWireListBox", owner, AramWireListBox, 0);
  if (editor.lineTouched) PutLineAttrib(&line);
  if (editor.textTouched) PutTextAttrib(&text);
  if (editor.symbolTouched && CurrentSymbolAttrib()) *CurrentSymbolAttrib() = symbol;
  if (result == 1) {
    if (editor.regenerateOnClose) {
      // The changed wires are written again on every page of the field.
      raster::WireCheckRegenerate() = 1;
      raster::WireCheckRun();
      raster::WireCheckRegenerate() = 0;
    }
    // The list is written only when accepted, and after the wires have been regenerated. The base
    // type is then carried back to the settings it was taken from before the dialog.
    if (editor.changed) {
      WireTypesWrite();
      raster::BaseWireTypeToSettings();
    }
  } else if (editor.changed) {
    // The edits went straight into the shared list, so cancelling discards them by reading the
    // stored list again.
    WireTypesRead();
  }
  // Needed on both paths: after a read the slots and numbers may differ from those the rows were
  // built from.
  OrderBuild();
  raster::WireUsageTableFree();
}
