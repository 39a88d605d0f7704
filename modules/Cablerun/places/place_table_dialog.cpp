// The mounting-place table dialog, its list page and the table elements on the pages.
#include "places/place_table_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/cablerun_command_ids.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "block_commands.h"
#include "cablelists/cable_list.h"
#include "base/dialog_positions.h"
#include "base/cablerun_module_state.h"
#include "channels/active_layer.h"
#include "base/group_redraw.h"
#include "channels/channel_drawing.h"
#include "base/group_walk.h"
#include "command_sequencer.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "dialog_place.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "highlight.h"
#include "list_control.h"
#include "message_box.h"
#include "moduleentry/example_windows.h"
#include "network/cable_end_places.h"
#include "network/cable_place_table.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "places/place_attrib_dialog.h"
#include "base/place_blocks.h"
#include "base/place_element.h"
#include "base/place_graphics.h"
#include "places/place_table_drawing.h"
#include "plans/plan_pages.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "view.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int kTab = 1651, kPreview = 1673, kProgress = 1670, kHelp = 2082, kRestoreWidths = 1006;
constexpr int kList = 1651;
constexpr int kRefreshAll = 32101, kRefreshSelected = 32102, kPlace = 32103, kDelete = 32104;
constexpr int kOwnPage = 32123, kPlacedPlaces = 32124, kEveryPlace = 32125;
constexpr int32_t kCommandButton = IDM_CABLERUN_PLACE_TABLE;
constexpr int32_t kHelpFirst = 150;
constexpr int32_t kPlacePrompt = 9211, kDonePrompt = 114, kSearchingText = 1203;
constexpr int32_t kPlaceText = 9208, kModifyText = 9209;
constexpr int32_t kLastId = 32767;
constexpr int kColumns = 5;
constexpr int32_t kWidths[kColumns] = {60, 60, 60, 83, 84};
constexpr COLORREF kNavy = RGB(0, 0, 127), kDisabled = RGB(127, 127, 127), kSilver = RGB(192, 192, 192);
constexpr COLORREF kUnplaced = RGB(220, 255, 220), kOtherPage = RGB(255, 220, 220);
constexpr COLORREF kNarrower = RGB(212, 0, 0), kWider = RGB(0, 212, 0);

ListControlDesc& ListRecord() {
  static ListControlDesc record = ListCtrlRecordMake("SetTableGrafik", kColumns, 22161, kList, kWidths);
  return record;
}

HWND g_list = nullptr;

TableEntryArray& Entries() { return TableEntries(); }
TableEntry* Selected() {
  TableEntryArray& t = Entries();
  return t.selected >= 0 && t.selected < t.count ? &t.entries[t.selected] : nullptr;
}
bool Writable() { return CablerunModule().fieldEditable != 0; }
int32_t CurrentPage() { return CurrentFieldState().pageNumber; }
bool OnCurrentPage(const TableEntry& e) { return e.placed && e.page == CurrentPage(); }

ApplDllVezMu* Host() { return ModuleHost(); }
DrawingSettings* Settings() { return Host() ? Host()->DrawingSettingsRecord : nullptr; }
double PageScale() {
  const DrawingSettings* s = Settings();
  return s && s->DrawingScale > 0 ? s->DrawingScale : 1.0;
}

std::string ModuleText(int32_t id, const char* fallback, int32_t most = 255) {
  char text[256] = "";
  if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, std::min<int32_t>(most + 1, sizeof text)) > 0)
    return text;
  return fallback;
}

void Refuse() { MessageBeep(0); }

// The paste factors set to 1 while a table is placed, kept for after.
struct PasteScale {
  double kept[2] = {1, 1};
  PasteScale() {
    if (BaseState* b = ModuleBaseState()) {
      std::memcpy(kept, b->PasteFactors, sizeof kept);
      b->PasteFactors[0] = b->PasteFactors[1] = 1.0;
    }
  }
  ~PasteScale() {
    if (BaseState* b = ModuleBaseState()) std::memcpy(b->PasteFactors, kept, sizeof kept);
  }
};

// The table element built in the paste buffer from a layout: its records, header, id and
// layout block; its size given back.
void TableElementBuild(const TableGrafikRecord& layout, int32_t page, int32_t id, double size[2]) {
  DrawingDataAdress(0);
  grafik_layers_clear();
  if (const DrawingSettings* s = Settings()) SetActiveWriteLayer(s->ActiveLayer);
  ListMountingPlaces(false, false, layout, page, PageScale(), size);
  const double width = size[0], height = -size[1];
  DbElemHeaderReset();
  const double frame[4] = {0, -height, width, 0};
  DbElemFrameSet(frame, nullptr);
  const double corners[8] = {0, 0, 0, -height, width, -height, width, 0};
  DbElemCornersSet(corners);
  DbElemNamesSet(kTableElementName, "", "");
  uint8_t code[9] = {};
  std::memcpy(code, &id, sizeof id);
  DbElemCodeBytesSet(code);
  uint8_t block[kTableBlockSize] = {};
  std::memcpy(block, kTableBlockVersion, sizeof kTableBlockVersion);
  std::memcpy(block + sizeof kTableBlockVersion, &layout, sizeof layout);
  JellDataAppend(kTableBlockName, block, sizeof block);
  RecordsToDbElem(kPlaceTableGroupType);
}

// The paste buffer placed into the drawing with its origin at the point.
void PastePlacedAt(double x, double y, bool screen) {
  PasteScale scale;
  DrawingDataAdress(0);
  const double angle = 0;
  SetTranszform(0, &x, &y, &angle);
  set_draw_maszk(1);
  if (!screen) SetScreenDrawFlag(0);
  if (screen) ScreenON();
  PastePlaceDraw(1, 20, 1);
  if (screen) ScreenOFF();
  SetWriteGrafikType(0);
  if (screen && Host() && Host()->VirtualDisplayOn) {
    VirtON();
    DrawingDataAdress(0);
    PastePlaceDraw(1, 1, 0);
  }
  DrawingDataAdress(1);
  SetScreenDrawFlag(1);
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
}

void GroupRedrawAt(int32_t address, bool highlighted) {
  if (highlighted && Host()) SetOldColor(Host()->ModificationColor);
  GroupRedraw(address, 1, 0);
  if (highlighted) SetDrawLight();
}

// The edited table drawn again in its normal colours.
void EditedTableNormal() {
  TableDialogState& d = TableDialog();
  if (d.editingId > 0 && TableElementFind(d.editingId) == 1) GroupRedrawAt(get_record_adress(1002), false);
}

// The entry's page made current (the current one written back), and back.
struct PageVisit {
  int32_t start = 0;
  bool switched = false;
  bool reached = true;  // false when the current page could not be written and left
  explicit PageVisit(int32_t page) : start(CurrentPage()) {
    if (page == start) return;
    reached = SwitchToPlanPage(page);
    if (!reached) return;
    ProjectServices().setPageToolbarButtons();
    switched = true;
  }
  ~PageVisit() {
    if (!switched) return;
    SwitchToPlanPage(start);
    ProjectServices().setPageToolbarButtons();
  }
};

void EditingFollowsSelection() {
  TableDialogState& d = TableDialog();
  const TableEntry* e = Selected();
  if (e && OnCurrentPage(*e)) {
    d.editingId = e->id;
    TableHighlight(1);
  } else {
    d.editingId = 0;
  }
}

// ---- the list page --------------------------------------------------------------------

std::string SizeText(double width, double height, double scale) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f x %.0f [mm]", width * scale, -height * scale);
  return text;
}

void TableListRowPaint(const DRAWITEMSTRUCT* item) {
  ListColumnWidthsGet(item, &ListRecord());
  HDC dc = item->hDC;
  const int32_t value = static_cast<int32_t>(item->itemData);
  const bool real = value >= 0 && value < Entries().count;
  const bool selected = item->itemState & ODS_SELECTED;
  const bool disabled = item->itemState & ODS_DISABLED;
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = RGB(0, 0, 0);
  if (!real) {
    back = kSilver, fore = RGB(255, 0, 0);
  } else if (selected) {
    back = kNavy, fore = RGB(255, 255, 255);
  } else if (disabled) {
    back = kDisabled;
  } else if (!IsWindowEnabled(g_list)) {
    back = kSilver;
  } else {
    const TableEntry& e = Entries().entries[value];
    back = !e.placed ? kUnplaced : e.page == CurrentPage() ? GetSysColor(COLOR_WINDOW) : kOtherPage;
  }
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  if (!real) {
    // The list control's own row of an empty list shows the text it was given.
    char caption[128] = "";
    ListView_GetItemText(item->hwndItem, item->itemID, 0, caption, sizeof caption);
    RECT cell{item->rcItem.left + 2, item->rcItem.top, item->rcItem.right - 2, item->rcItem.bottom};
    TextDrawFitted(dc, caption, static_cast<int32_t>(std::strlen(caption)), sizeof caption, &cell,
                   DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    return;
  }
  TableEntryMeasure(value);
  const TableEntry& e = Entries().entries[value];
  const ListControlDesc& r = ListRecord();
  int left = item->rcItem.left;
  for (int c = 0; c < kColumns; ++c) {
    const int width = r.currentWidths[c] > 0 ? r.currentWidths[c] : kWidths[c];
    RECT cell{left + 2, item->rcItem.top, left + width - 2, item->rcItem.bottom};
    left += width;
    char text[96] = "";
    COLORREF colour = fore;
    switch (c) {
      case 0: std::snprintf(text, sizeof text, "%i.%s", e.page, CablerunModule().pageText); break;
      case 1:
      case 2:
        if (e.placed) std::snprintf(text, sizeof text, "%.0f", c == 1 ? e.x : e.y);
        else std::snprintf(text, sizeof text, "-");
        break;
      case 3: std::snprintf(text, sizeof text, "%s", SizeText(e.neededWidth, e.neededHeight, e.pageScale).c_str()); break;
      case 4:
        if (!e.placed) break;
        std::snprintf(text, sizeof text, "%s", SizeText(e.drawnWidth, e.drawnHeight, e.pageScale).c_str());
        {
          const double tolerance = 1e-6;
          if (e.drawnWidth < e.neededWidth - tolerance || -e.drawnHeight < -e.neededHeight - tolerance) colour = kNarrower;
          else if (e.drawnWidth > e.neededWidth + tolerance || -e.drawnHeight > -e.neededHeight + tolerance) colour = kWider;
        }
        break;
      default: break;
    }
    SetTextColor(dc, colour);
    TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &cell,
                   DT_SINGLELINE | DT_VCENTER | (c == 0 ? DT_LEFT : DT_RIGHT));
    if (c == 0 && (e.layout.standardLink & 0x80)) {
      const int n = e.layout.standardLink & 0x1F;
      char letter[8];
      std::snprintf(letter, sizeof letter, "(%c) ", n > 0 ? static_cast<char>(64 + n) : '-');
      TextDrawFitted(dc, letter, static_cast<int32_t>(std::strlen(letter)), sizeof letter, &cell,
                     DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
  }
}

void RadioShow(HWND page) {
  const uint8_t listed = TableDialog().current.layoutFlags & 0x0C;
  CheckRadioButton(page, kOwnPage, kEveryPlace, listed & 0x08 ? kEveryPlace : listed & 0x04 ? kPlacedPlaces : kOwnPage);
}

void DragCursorsFollow() {
  const Ell* ell = ModuleEll();
  if (!ell) return;
  const TableEntry* e = Selected();
  ListDragCursorsSet(e && e->placed ? ell->CursorDel : ell->CursorNot, ell->CursorNot, ell->CursorSort);
}

void RowSelected(HWND, intptr_t value) { TableSelectionChange(g_list, static_cast<int32_t>(value)); }
void DeleteKey(HWND) { TableDeleteFromDrawing(); }
void PlaceKey(HWND) {
  if (Writable() && TableDialog().dialog) PostMessageA(TableDialog().dialog, WM_COMMAND, IDOK, 0);
}
void RightClick(HWND page) { TableListPopupMenu(page); }

INT_PTR CALLBACK TableListPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  TableDialogState& d = TableDialog();
  switch (message) {
    case WM_INITDIALOG:
      g_list = ListCtrlColumnsCreate(page, ModuleResourceInstance(), &ListRecord(), kUserList);
      ListCtrlRowsReset(g_list, &ListRecord(), Entries().count, Entries().selected);
      RadioShow(page);
      DragCursorsFollow();
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == static_cast<UINT>(kList)) TableListRowPaint(item);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom != static_cast<UINT_PTR>(kList)) return FALSE;
      ListControlNotify(page, kList, n, &ListRecord(), RowSelected, DeleteKey, PlaceKey, PlaceKey, RightClick,
                        Writable() ? 1 : 0);
      return TRUE;
    }
    case WM_MOUSEMOVE:
      ListDragTrack(wParam, lParam, 1);
      return FALSE;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      const int32_t drop = ListDragEnd(lParam);
      // A row let go outside the list takes its table off the drawing.
      if (drop < 0) {
        RECT list{};
        GetWindowRect(g_list, &list);
        POINT at{};
        GetCursorPos(&at);
        if (at.x < list.left || at.x >= list.right || at.y < list.top || at.y >= list.bottom) TableDeleteFromDrawing();
      }
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kRefreshAll: TableRefreshAll(); return TRUE;
        case kRefreshSelected: TableRefreshSelected(); return TRUE;
        case kPlace: PlaceKey(page); return TRUE;
        case kDelete: TableDeleteFromDrawing(); return TRUE;
        case kOwnPage:
        case kPlacedPlaces:
        case kEveryPlace: {
          uint8_t& flags = d.current.layoutFlags;
          flags = static_cast<uint8_t>((flags & ~0x0C) | (LOWORD(wParam) == kPlacedPlaces ? 0x04 : LOWORD(wParam) == kEveryPlace ? 0x08 : 0));
          TableStandardMatch();
          TablePreviewUpdate(d.dialog, kPreview, 1);
          TableAttribSpread();
          ListCtrlRedrawVisible(g_list);
          return TRUE;
        }
        default: return FALSE;
      }
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&g_list, &ListRecord(), kUserList);
      g_list = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

// ---- the dialog ------------------------------------------------------------------------

void HelpShow() {
  HtmlHelpA(GetDesktopWindow(), CablerunModule().helpFile, HH_HELP_CONTEXT,
            static_cast<DWORD_PTR>(kHelpFirst + TableDialog().tab));
}

void ViewReset(BoxExampleRedrawProc) {
  const TableDialogState& d = TableDialog();
  BoxExampleState& b = BoxExample();
  b.view[0] = 0, b.view[1] = d.built[1], b.view[2] = d.built[0], b.view[3] = 0;
}

// Everything the list shows, collected at the dialog's first paint.
void CollectAll(HWND dialog) {
  TableDialogState& d = TableDialog();
  WaitCursorBegin();
  TableEntriesFree();
  PlaceTableFree();
  CollectPlacesOfAllPages(dialog, 0);
  LoadCablePlaceTable();
  cablelists::CableListMemoryFree();
  CollectDevicesAndPlaces();
  SortCablePlaceTable();
  NumberPlaceLabels();
  Entries().selected = Entries().count > 0 ? 0 : -1;
  TableSelectCurrentPage();
  TablePlaceButtonText(dialog);
  DrawingDataAdress(0);
  WaitCursorEnd();
  d.collected = true;
  if (d.page) DestroyWindow(d.page);
  d.page = PlaceTablePageCreate(GetDlgItem(dialog, kTab), d.tab);
  if (d.tab == 0) EditingFollowsSelection();
}

void DialogInit(HWND dialog) {
  TableDialogState& d = TableDialog();
  d.dialog = dialog;
  d.page = nullptr;
  d.editingId = 0;
  d.collected = false;
  Entries().selected = 0;
  WorkerKeepRunningSet(1);
  DrawingDataAdress(0);
  Sort_grafik_layers_clear();
  HWND tab = TabItemsInsert(dialog, ModuleResourceInstance(), kTab, 5, 8830);
  if (d.tab < 0 || d.tab > 4) d.tab = 0;
  SendMessageA(tab, TCM_SETCURSEL, static_cast<WPARAM>(d.tab), 0);
  if (d.positionKept) DialogPlaceKept(dialog, d.keptPosition);
  BoxExampleWindowCreate(dialog, kPreview, nullptr, ViewReset);
}

}  // namespace

TableDialogState& TableDialog() {
  static TableDialogState state;
  return state;
}

HWND PlaceTablePageCreate(HWND tabControl, int32_t page) {
  static const struct {
    const char* name;
    DLGPROC proc;
  } kPages[] = {{"HelyTablaBox_A", TableListPageDlgProc},
                {"HelyTablaBox_B", TableGroupPageDlgProc},
                {"HelyTablaBox_C", TableColumnPageDlgProc},
                {"HelyTablaBox_D", TableStylePageDlgProc},
                {"HelyTablaBox_E", TableStandardPageDlgProc}};
  if (page < 0 || page > 4 || !TableDialog().collected) return nullptr;
  HWND window = CreateDialogParamA(ModuleResourceInstance(), kPages[page].name, tabControl, kPages[page].proc, 0);
  TabPagePlace(tabControl, window);
  return window;
}

INT_PTR CALLBACK PlaceTableDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  TableDialogState& d = TableDialog();
  switch (message) {
    case WM_INITDIALOG: DialogInit(dialog); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID != static_cast<UINT>(kPreview)) return FALSE;
      if (!d.collected) CollectAll(dialog);
      TablePreviewUpdate(dialog, kPreview, 1);
      return TRUE;
    }
    case WM_NOTIFY:
      TabNotifyHandle(&d.page, ModuleResourceInstance(), kTab, reinterpret_cast<const NMHDR*>(lParam), &d.tab,
                      PlaceTablePageCreate, 8835);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, CablerunModule().fieldEditable); return TRUE;
        case IDCANCEL:
          WorkerKeepRunningSet(0);
          EndDialog(dialog, 0);
          return TRUE;
        case kHelp: HelpShow(); return TRUE;
        default: return FALSE;
      }
    case WM_HELP: HelpShow(); return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != static_cast<WPARAM>(kRestoreWidths) || d.tab != 0) return FALSE;
      ListCtrlColumnWidthsSet(g_list, ListRecord().storedWidths, ListRecord().columnCount);
      return TRUE;
    case WM_MOUSEMOVE: SetFocus(dialog); return FALSE;
    case WM_MOVE:
      if (d.dialog == dialog) {
        DialogPositionKeep(dialog, d.keptPosition);
        d.positionKept = true;
      }
      return FALSE;
    case WM_DESTROY:
      BoxExampleWindowClose();
      DrawingDataAdress(1);
      if (d.page) DestroyWindow(d.page);
      d.page = nullptr;
      d.dialog = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

int32_t FreeTableId() {
  const TableEntryArray& t = Entries();
  for (int32_t id = 1; id < kLastId; ++id) {
    bool used = false;
    for (int32_t i = 0; i < t.count && !used; ++i) used = t.entries[i].id == id;
    if (!used) return id;
  }
  return kLastId;
}

void TableEntryMeasure(int32_t entry) {
  TableEntryArray& t = Entries();
  if (entry < 0 || entry >= t.count) return;
  TableEntry& e = t.entries[entry];
  double size[2];
  ListMountingPlaces(true, false, e.layout, e.page, e.pageScale > 0 ? e.pageScale : PageScale(), size);
  e.neededWidth = size[0];
  e.neededHeight = size[1];
}

void TableListRefresh() {
  if (g_list) ListCtrlRowsReset(g_list, &ListRecord(), Entries().count, Entries().selected);
}

void PlaceTableCommand(HWND window) {
  ProcessClear();
  PressedToolBar(kCommandButton);
  TableDialogState& d = TableDialog();
  d.current = DefaultTableGrafik();
  d.standards = TableTemplates();
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "HelyTablaBox", window, PlaceTableDlgProc, 0);
  DefaultTableGrafik() = d.current;
  TableTemplates() = d.standards;
  SaveTableSablonStateOnce(window);
  SaveTableGrafikStateOnce(window);
  DrawingDataAdress(1);
  if (result == 0) {
    EditedTableNormal();
    PlaceTableFree();
    TableEntriesFree();
    d.editingId = 0;
    EnabledToolBarAll();
    return;
  }
  // The table being edited keeps its id and starts from its point; a new one takes the
  // smallest free id.
  int32_t id = FreeTableId();
  double start[2] = {0, 0};
  bool fromPoint = false;
  if (d.editingId > 0) {
    id = d.editingId;
    for (int32_t i = 0; i < Entries().count; ++i)
      if (Entries().entries[i].id == id) start[0] = Entries().entries[i].x, start[1] = Entries().entries[i].y, fromPoint = true;
  }
  double size[2];
  TableElementBuild(d.current, CurrentPage(), id, size);
  d.built[0] = size[0], d.built[1] = size[1];
  const int32_t editing = d.editingId;
  PlaceTableFree();
  TableEntriesFree();
  d.editingId = editing;
  DrawingDataAdress(1);
  ProcessClear();
  SetBlokkRubberSize(0, size[1], size[0], 0);
  ProcessItem(Point, rubber_paste, kPlacePrompt, ModuleResourceInstance(), 1);
  ProcessItem(TablePlaceStep, nullptr, 0, nullptr, 0);
  ProcessParam(10);
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  if (fromPoint) SetRubPoint(start);
  // The moved table stays highlighted over every redraw, and is drawn normally again
  // when the command ends, however it ends.
  if (ApplDllVezMu* host = Host()) {
    host->CommandRedrawHook = TableHighlight;
    host->CommandClearedHook = [] {
      if (ApplDllVezMu* h = ModuleHost()) h->CommandRedrawHook = nullptr, h->CommandClearedHook = nullptr;
      TableHighlight(0);
    };
  }
  CommandProcessing();
}

int32_t TablePlaceStep() {
  TableDialogState& d = TableDialog();
  double given[8] = {};
  const uint8_t status = GetPoint(given);
  if (ApplDllVezMu* host = Host()) host->CommandRedrawHook = nullptr, host->CommandClearedHook = nullptr;
  ProcessClear();
  MessageLine(kDonePrompt, ModuleResourceInstance());
  if (status != 1) {
    EditedTableNormal();
    d.editingId = 0;
    EnabledToolBarAll();
    return 0;
  }
  if (AskActiveLayer(nullptr, kCommandButton) != 0) {
    EditedTableNormal();
    d.editingId = 0;
    EnabledToolBarAll();
    return 0;
  }
  CommandTypeChange();
  if (d.editingId > 0 && TableElementFind(d.editingId) == 1) DeleteElementGroup(1);
  PastePlacedAt(given[0], given[1], true);
  d.editingId = 0;
  EnabledToolBarAll();
  return 0;
}

int32_t TableElementFind(int32_t id) {
  return CableGroupsWalk([&](int32_t address, int32_t type) {
           if (type != kPlaceTableGroupType) return false;
           char name[50] = {}, code1[9] = {}, code2[9] = {};
           DbElemNamesGet(name, code1, code2);
           int32_t own = 0;
           std::memcpy(&own, code2, sizeof own);
           if (std::strcmp(name, kTableElementName) != 0 || own != id) return false;
           DrawingDataAdress(1);
           set_record_adress(address);
           return true;
         })
             ? 1
             : 0;
}

void DeleteElementGroup(int32_t erase) {
  const int32_t address = get_record_adress(1002);
  if (!erase) SetScreenDrawFlag(0);
  DrawnGroupDelete(address);
  if (!erase) SetScreenDrawFlag(1);
}

void TableElementWrite(int32_t entry, const TableGrafikRecord& layout, int32_t shownPage) {
  if (!Writable()) return Refuse();
  TableEntryArray& t = Entries();
  if (entry < 0 || entry >= t.count) return;
  TableEntry& e = t.entries[entry];
  const bool shown = CurrentPage() == shownPage;
  if (TableElementFind(e.id) == 1) DeleteElementGroup(shown ? 1 : 0);
  double size[2];
  TableElementBuild(layout, CurrentPage(), e.id, size);
  PastePlacedAt(e.x, e.y, shown);
  e.drawnWidth = e.neededWidth = size[0];
  e.drawnHeight = e.neededHeight = size[1];
  if (g_list) SendMessageA(g_list, LVM_REDRAWITEMS, static_cast<WPARAM>(entry), static_cast<LPARAM>(entry));
}

void TableRefreshAll() {
  if (!Writable()) return Refuse();
  TableDialogState& d = TableDialog();
  ExampleViewLeave();
  DrawingDataAdress(1);
  {
    const LayerDisplayOff layerDisplay;
    const int32_t start = CurrentPage();
    const int32_t count = PageList().currentCount;
    TableEntryArray& t = Entries();
    if (count == 1 && start == 1) {
      CommandTypeChange();
      for (int32_t i = 0; i < t.count; ++i)
        if (t.entries[i].placed && t.entries[i].page == 1) TableElementWrite(i, t.entries[i].layout, start);
    } else {
      double view[4];
      SaveViewWindow(view);
      SavePageDrawing(start);
      static std::string searching = ModuleText(kSearchingText, "lapon keres.....", 17);
      for (int32_t page = 1; page <= count; ++page) {
        char progress[40];
        std::snprintf(progress, sizeof progress, "%i. %s", CurrentPage() + PageList().firstPage, searching.c_str());
        SetDlgItemTextA(d.dialog, kProgress, progress);
        bool any = false;
        for (int32_t i = 0; i < t.count && !any; ++i) any = t.entries[i].placed && t.entries[i].page == page;
        if (!any) continue;
        if (!SwitchToPlanPage(page)) break;
        RestoreViewWindow(view);
        for (int32_t i = 0; i < t.count; ++i)
          if (t.entries[i].placed && t.entries[i].page == page) TableElementWrite(i, t.entries[i].layout, start);
        SavePageDrawing(page);
      }
      if (CurrentPage() != start) SwitchToPlanPage(start);
      RestoreViewWindow(view);
    }
    EditingFollowsSelection();
    SetDlgItemTextA(d.dialog, kProgress, "-");
  }
  ExampleViewEnter();
  DrawingDataAdress(0);
}

void TableRefreshSelected() {
  TableEntry* e = Selected();
  if (!Writable() || !e || !e->placed) return Refuse();
  ExampleViewLeave();
  DrawingDataAdress(1);
  const int32_t start = CurrentPage();
  {
    PageVisit visit(e->page);
    if (visit.reached) TableElementWrite(Entries().selected, TableDialog().current, start);
  }
  EditingFollowsSelection();
  ExampleViewEnter();
  DrawingDataAdress(0);
}

void TableDeleteFromDrawing() {
  TableEntry* e = Selected();
  if (!Writable() || !e || !e->placed) return Refuse();
  ExampleViewLeave();
  DrawingDataAdress(1);
  const int32_t start = CurrentPage();
  const int32_t page = e->page;
  bool reached = false;
  {
    PageVisit visit(page);
    reached = visit.reached;
    if (reached) {
      CommandTypeChange();
      if (TableElementFind(e->id) == 1) DeleteElementGroup(page == start ? 1 : 0);
    }
  }
  ExampleViewEnter();
  DrawingDataAdress(0);
  if (!reached) return;
  TableDialog().editingId = 0;
  TableEntryArray& t = Entries();
  bool another = false;
  for (int32_t i = 0; i < t.count; ++i)
    if (i != t.selected && t.entries[i].placed && t.entries[i].page == page) another = true;
  if (another) {
    std::memmove(static_cast<void*>(&t.entries[t.selected]), &t.entries[t.selected + 1],
                 sizeof(TableEntry) * static_cast<size_t>(t.count - t.selected - 1));
    --t.count;
    TableSelectCurrentPage();
    TableListRefresh();
  } else {
    e->placed = 0;
    e->x = e->y = 0;
    e->drawnWidth = e->drawnHeight = 0;
    if (g_list) SendMessageA(g_list, LVM_REDRAWITEMS, static_cast<WPARAM>(t.selected), static_cast<LPARAM>(t.selected));
  }
  TablePlaceButtonText(TableDialog().dialog);
}

void TableHighlight(int32_t flag) {
  const TableDialogState& d = TableDialog();
  if (d.editingId <= 0) return;
  if (TableElementFind(d.editingId) != 1) return;
  GroupRedrawAt(get_record_adress(1002), flag == 1);
  if (d.dialog) DrawingDataAdress(0);
}

void TablePreviewUpdate(HWND, int32_t controlId, int32_t fit) {
  if (controlId != kPreview) return;
  TableDialogState& d = TableDialog();
  Sort_grafik_layers_clear();
  if (!Entries().entries) return;
  const TableEntry* e = Selected();
  DrawingDataAdress(0);
  grafik_layers_clear();
  if (const DrawingSettings* s = Settings()) SetActiveWriteLayer(s->ActiveLayer);
  double size[2];
  ListMountingPlaces(false, false, d.current, e ? e->page : CurrentPage(), PageScale(), size);
  const BoxExampleState& b = BoxExample();
  const bool follows = (b.view[0] == 0 && b.view[2] == size[0]) || (b.view[1] == size[1] && b.view[3] == 0);
  d.built[0] = size[0], d.built[1] = size[1];
  if (fit == 1 || follows) ViewReset(nullptr);
  if (b.window) PostMessageA(b.window, WM_PAINT, 0, 0);
}

void TableSelectCurrentPage() {
  TableEntryArray& t = Entries();
  for (int32_t i = 0; i < t.count; ++i)
    if (t.entries[i].page == CurrentPage()) {
      t.selected = i;
      TableDialog().current = t.entries[i].layout;
      return;
    }
}

void TableAttribSpread() {
  TableEntryArray& t = Entries();
  for (int32_t i = 0; i < t.count; ++i) {
    if (t.entries[i].placed && i != t.selected) continue;
    t.entries[i].layout = TableDialog().current;
    if (g_list) SendMessageA(g_list, LVM_REDRAWITEMS, static_cast<WPARAM>(i), static_cast<LPARAM>(i));
  }
}

void TableSelectionChange(HWND list, int32_t row) {
  TableEntryArray& t = Entries();
  TableDialogState& d = TableDialog();
  if (row < 0 || row >= t.count) return Refuse();
  if (TableEntry* old = Selected()) old->layout = d.current;
  DrawingDataAdress(1);
  EditedTableNormal();
  t.selected = row;
  d.current = t.entries[row].layout;
  for (int32_t i = 0; i < t.count; ++i)
    if (i != row && !t.entries[i].placed && !(t.entries[i].layout.standardLink & 0x80)) t.entries[i].layout = d.current;
  if (HWND page = d.page) RadioShow(page);
  TablePreviewUpdate(d.dialog, kPreview, 1);
  TablePlaceButtonText(d.dialog);
  DrawingDataAdress(1);
  EditingFollowsSelection();
  DrawingDataAdress(0);
  DragCursorsFollow();
  if (list) ListCtrlRedrawVisible(list);
}

void TableListPopupMenu(HWND owner) {
  const TableEntryArray& t = Entries();
  const TableEntry* e = Selected();
  bool anyPlaced = false;
  for (int32_t i = 0; i < t.count && !anyPlaced; ++i) anyPlaced = t.entries[i].placed;
  const bool write = Writable();
  const bool here = e && OnCurrentPage(*e);
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const auto item = [&](UINT id, bool enabled, const std::string& text, const char* key) {
    const std::string shown = enabled && key ? text + "\t " + key : text;
    AppendMenuA(menu, MF_STRING | (enabled ? 0 : MF_GRAYED), id, shown.c_str());
  };
  item(kRefreshAll, anyPlaced && write, ModuleText(9305, "Összes frissítése..."_cp.c_str(), 20), nullptr);
  item(kRefreshSelected, e && e->placed && write, ModuleText(9306, "Kijelölt frissítése..."_cp.c_str(), 22), nullptr);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  item(kPlace, !here && write, ModuleText(9301, "Elhelyezés a rajzon..."_cp.c_str(), 22), " /Insert");
  item(kPlace, here && write, ModuleText(9302, "Elhelyezés módosítása..."_cp.c_str(), 24), " /Insert");
  const std::string remove = ModuleText(9303, "Törlés a rajzról..."_cp.c_str(), 19) + "\t  /Delete";
  AppendMenuA(menu, MF_STRING | (e && e->placed && write ? 0 : MF_GRAYED), kDelete, remove.c_str());
  POINT at{};
  GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr);
  DestroyMenu(menu);
}

void TablePlaceButtonText(HWND dialog) {
  if (!dialog) return;
  const TableEntry* e = Selected();
  const bool here = e && OnCurrentPage(*e);
  const std::string text = here ? ModuleText(kModifyText, "Módosít...."_cp.c_str(), 11) : ModuleText(kPlaceText, "Elhelyez....", 12);
  SetDlgItemTextA(dialog, IDOK, text.c_str());
  EnableWindow(GetDlgItem(dialog, IDOK), Writable() ? TRUE : FALSE);
}
