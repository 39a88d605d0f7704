// The page append dialog, its page choice and its settings.
#include "append/append_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "append/append_cable_dialog.h"
#include "append/append_cable_targets.h"
#include "append/append_cables.h"
#include "append/append_places.h"
#include "append/append_redirect.h"
#include "append/append_redirect_dialogs.h"
#include "append/append_source.h"
#include "append/append_source_project.h"
#include "append/append_summary.h"
#include "append/append_target_rows.h"
#include "append/append_texts.h"
#include "appl_dll_vez_mu.h"
#include "dialog_place.h"
#include "raster/base/module_run.h"
#include "frame/list_ctrl.h"
#include "moduleentry/module_entry.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "plandata/field_groups.h"
#include "plans/field_group_dialogs.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kSection[] = "CopyPages";
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kUnplaced = -16384;
constexpr int32_t kPlaceList = 1801, kPageList = 1801;
constexpr int32_t kKeep = 7, kHelp = 2082, kDialogTopic = 201, kPageTopic = 202, kDefaultWidths = 1006;
constexpr int32_t kUndoAll = 1513, kUndoSelected = 1615, kRedirectSelected = 1616, kPagesButton = 1823;
constexpr int32_t kProjectButton = 2018, kFieldButton = 2025;
constexpr int32_t kBusWireDialog = 10034, kTerminalDialog = 10041, kWireTypeDialog = 10550, kCableDialog = 22027;
constexpr int32_t kAfterLast = 32101, kBeforeCurrent = 32102;
constexpr int32_t kProjectTexts[] = {2001, 2003, 2004};
constexpr int32_t kNoSuchField = 4911;
constexpr int32_t kPlaceholderRow = 32000;

// The settings as read, so that only changes are written.
PageAppendSettings g_saved;
bool g_settingsRead = false;
bool g_progressRead = false;
bool g_graphicsRead = false;

// What the dialog puts back on Cancel: its position, the options and the cable dialog's
// geometry as they were when it opened.
struct DialogKept {
  int32_t dialogX, dialogY;
  PageAppendOptions options;
  int32_t cableX, cableY, cableWidth, cableHeight;
  CableSetFilter cableFilter;
};
DialogKept g_opened{};

struct DialogState {
  HWND placeList = nullptr;
  HICON arrows = nullptr, saveTemplate = nullptr;
  HBRUSH white = nullptr, face = nullptr;
  ToolTipList tips{};
};
DialogState g_dialog;

struct PageChoice {
  HBITMAP check = nullptr;
  HWND list = nullptr;
  std::vector<std::string> titles;
  std::string pageWord = "lap...", noPages = "Nincsenek tervlapok...";
  bool wordsLoaded = false;
};
PageChoice g_choice;

ListControlDesc& PlaceListRecord() {
  static const int32_t widths[3] = {90, 160, 200};
  static ListControlDesc record = ListCtrlRecordMake("SetPlaceSetList", 3, 20858, kPlaceList, widths);
  return record;
}

ListControlDesc& PageListRecord() {
  static const int32_t widths[2] = {80, 240};
  static ListControlDesc record = ListCtrlRecordMake("SetPageLists", 2, 20856, kPageList, widths);
  return record;
}

void Read(const char* key, int32_t* value, int32_t* saved, int32_t low, int32_t high) {
  SettingIntRead(kSection, key, value, saved, low, high);
}
void Write(const char* key, int32_t saved, int32_t value) { SettingIntWrite(kSection, key, saved, value); }

void HelpShow(int32_t topic) {
  HtmlHelpA(GetDesktopWindow(), raster::CircuitRun().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

POINT MainClientOrigin() {
  POINT origin{0, 0};
  if (HWND main = ModuleMainWindow()) ClientToScreen(main, &origin);
  return origin;
}

void OptionsShow(HWND dialog) {
  const PageAppendOptions& o = PageAppend().options;
  CheckRadioButton(dialog, kAfterLast, kBeforeCurrent, o.insertMode ? kBeforeCurrent : kAfterLast);
  const std::pair<int32_t, int32_t> boxes[] = {{32103, o.keepDesignation}, {32104, o.numberPerPlace},
                                               {32105, o.clearCableFixed}, {32106, o.clearCableBreak},
                                               {32107, o.clearCableCore},  {32108, o.clearTerminalFixed},
                                               {32109, o.clearPriority}};
  for (auto [id, value] : boxes) CheckDlgButton(dialog, id, value ? BST_CHECKED : BST_UNCHECKED);
}

int32_t* OptionOf(int32_t control) {
  PageAppendOptions& o = PageAppend().options;
  switch (control) {
    case 32103: return &o.keepDesignation;
    case 32104: return &o.numberPerPlace;
    case 32105: return &o.clearCableFixed;
    case 32106: return &o.clearCableBreak;
    case 32107: return &o.clearCableCore;
    case 32108: return &o.clearTerminalFixed;
    case 32109: return &o.clearPriority;
  }
  return nullptr;
}

void PlaceListRefill() {
  PageAppendState& s = PageAppend();
  AppendUsedListsBuild();
  AppendUsedListFill(g_dialog.placeList, &PlaceListRecord(), s.places.list, s.places.selected);
  if (g_dialog.placeList) AppendPanelRefresh(GetParent(g_dialog.placeList), AppendKind::Place);
}

// After a change of the source or of its pages: the flag, the scan, the lists, texts.
void SourceRefresh(HWND dialog, bool withFieldTexts) {
  AppendCurrentPageOnlyCheck();
  AppendUsageScan(dialog);
  PlaceListRefill();
  AppendPageChoiceShow(dialog);
  AppendProjectTextsShow(dialog);
  if (withFieldTexts) AppendSourceFieldShow(dialog);
  for (int32_t id : kProjectTexts) InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE);
}

void PlaceRowChanged(HWND dialog, const NMLISTVIEW* change) {
  if (!(change->uNewState & LVIS_SELECTED)) return;
  PageAppendState& s = PageAppend();
  if (change->iItem < 0 || change->iItem >= static_cast<int32_t>(s.places.list.size())) {
    MessageBeep(0);
    return;
  }
  if (s.places.list[change->iItem] == s.places.selected) return;
  s.places.selected = s.places.list[change->iItem];
  AppendPanelRefresh(dialog, AppendKind::Place);
}

void PlacesChanged() {
  if (!g_dialog.placeList) return;
  AppendPanelRefresh(GetParent(g_dialog.placeList), AppendKind::Place);
  InvalidateRect(g_dialog.placeList, nullptr, TRUE);
}

// After a redirection dialog: its kind's redirections and matches may have changed.
void AfterRedirectDialog(HWND dialog, void (*box)(HWND)) {
  box(dialog);
  PlaceListRefill();
  InvalidateRect(dialog, nullptr, TRUE);
}

void FieldButton(HWND dialog) {
  PageAppendState& s = PageAppend();
  FieldUnitState& unit = FieldUnit();
  const int32_t target = unit.currentField;
  const FieldNameTable names = ProjectFieldNames();
  const FieldTitleTable titles = ProjectFieldTitles();
  if (s.otherProject && !s.sourceFieldNames.empty()) {
    ProjectFieldNames() = s.sourceFieldNames.front();
    ProjectFieldTitles() = s.sourceFieldTitles.front();
  }
  unit.currentField = s.sourceField ? s.sourceField : target;
  const int32_t field = FieldSelectDlg(dialog, 0, 0, unit.currentField);
  const bool exists = field >= 1 && field < kFieldSlots && ProjectFieldTitles().flag[field - 1] == 2;
  unit.currentField = target;
  ProjectFieldNames() = names;
  ProjectFieldTitles() = titles;
  if (field < 1) return;
  if (!exists) {
    VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kNoSuchField, "", 16, 0);
    return;
  }
  if (!s.otherProject && field == s.sourceField) return;
  if (AppendSourceFieldSet(dialog, field) == 0) SourceRefresh(dialog, true);
}

void ProjectButton(HWND dialog) {
  int32_t field = 0;
  if (!AppendSourceProjectSelect(dialog, &field)) return;
  AppendProjectTextsShow(dialog);
  PageAppendState& s = PageAppend();
  s.snapshotsLoaded = 0;
  if (AppendSourceFieldSet(dialog, field) == 0) SourceRefresh(dialog, true);
}

void PagesButton(HWND dialog) {
  if (AppendPageSelect(dialog) != 0) return;
  if (PageAppend().otherProject) AppendMatchAll(false, true);
  SourceRefresh(dialog, false);
}

void DialogPlace(HWND dialog) {
  const PageAppendSettings& set = AppendSettings();
  if (set.dialogX == kUnplaced || set.dialogY == kUnplaced) return;
  const POINT origin = MainClientOrigin();
  RECT frame{};
  GetWindowRect(dialog, &frame);
  int32_t x = origin.x + set.dialogX, y = origin.y + set.dialogY;
  MoveDialogBoxToPoint(&x, &y, frame.right - frame.left, frame.bottom - frame.top);
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void DialogInit(HWND dialog) {
  SetDlgSysMenu(dialog);
  const PageAppendSettings& set = AppendSettings();
  g_opened = {set.dialogX,  set.dialogY,     PageAppend().options, set.cableX,
              set.cableY,   set.cableWidth,  set.cableHeight,      AppendCableFilter()};
  for (int32_t id : {kFieldButton, kPagesButton, kRedirectSelected, kProjectButton})
    SendDlgItemMessageA(dialog, id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(g_dialog.arrows));
  if (g_dialog.saveTemplate)
    SendDlgItemMessageA(dialog, kUndoSelected, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(g_dialog.saveTemplate));
  g_dialog.white = CreateSolidBrush(RGB(255, 255, 255));
  g_dialog.face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  AppendProjectTextsShow(dialog);
  g_dialog.placeList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &PlaceListRecord(), kUserList);
  PlaceListRefill();
  OptionsShow(dialog);
  AppendSourceFieldShow(dialog);
  AppendCurrentPageOnlyCheck();
  AppendPageChoiceShow(dialog);
  SetModulRc(ModuleResourceInstance());
  const std::pair<int32_t, int32_t> tips[] = {
      {kFieldButton, 4901}, {kPagesButton, 4902}, {kRedirectSelected, 4903}, {kUndoSelected, 4920}, {kProjectButton, 4938}};
  for (auto [control, text] : tips) SetToolTipWindow(&g_dialog.tips, dialog, control, text, 0);
  DialogPlace(dialog);
}

void DialogMoved(HWND dialog) {
  // The place a dialog's frame is given while it is made, before its controls, is not
  // one to keep.
  if (!GetWindow(dialog, GW_CHILD)) return;
  RECT frame{};
  GetWindowRect(dialog, &frame);
  const POINT origin = MainClientOrigin();
  AppendSettings().dialogX = frame.left - origin.x;
  AppendSettings().dialogY = frame.top - origin.y;
}

void DialogDestroy(HWND dialog) {
  DestroyToolTipWindow(&g_dialog.tips, dialog);
  ListCtrlColumnWidthsSave(&g_dialog.placeList, &PlaceListRecord(), kUserList);
  for (HBRUSH* brush : {&g_dialog.white, &g_dialog.face}) {
    if (*brush) DeleteObject(*brush);
    *brush = nullptr;
  }
}

void KeepAndWrite() {
  PageAppendKept() = PageAppend();
  AppendSettingsWrite();
}

void CancelDialog(HWND dialog) {
  PageAppendState& s = PageAppend();
  if (s.snapshotsLoaded) AppendSourceDataFree();
  PageAppendSettings& set = AppendSettings();
  set.dialogX = g_opened.dialogX;
  set.dialogY = g_opened.dialogY;
  s.options = g_opened.options;
  set.cableX = g_opened.cableX;
  set.cableY = g_opened.cableY;
  set.cableWidth = g_opened.cableWidth;
  set.cableHeight = g_opened.cableHeight;
  AppendCableFilter() = g_opened.cableFilter;
  EndDialog(dialog, IDCANCEL);
}

INT_PTR ColourStatic(HWND dialog, HDC dc, HWND control) {
  const int32_t id = GetDlgCtrlID(control);
  if (id != 2001 && id != 2003 && id != 2004) return FALSE;
  (void)dialog;
  const PageAppendState& s = PageAppend();
  if (!s.otherProject) {
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<INT_PTR>(g_dialog.face);
  }
  const bool trouble = s.statistics.devicesNotCopyable > 0 || s.statistics.projectSymbolElements > 0;
  SetTextColor(dc, trouble ? RGB(255, 0, 0) : RGB(12, 196, 60));
  SetBkColor(dc, RGB(255, 255, 255));
  return reinterpret_cast<INT_PTR>(g_dialog.white);
}

bool DialogCommand(HWND dialog, int32_t id) {
  PageAppendState& s = PageAppend();
  switch (id) {
    case IDOK: {
      const int32_t answer = PageAppendConfirm(dialog);
      if (answer == 7) return true;
      if (answer == 2) {
        EndDialog(dialog, IDCANCEL);
        return true;
      }
      KeepAndWrite();
      EndDialog(dialog, IDOK);
      return true;
    }
    case IDCANCEL: CancelDialog(dialog); return true;
    case kKeep:
      KeepAndWrite();
      EndDialog(dialog, kKeep);
      return true;
    case kUndoAll: AppendRedirectUndoAll(AppendKind::Place); PlacesChanged(); return true;
    case kUndoSelected:
      AppendRedirectUndoSelected(AppendKind::Place);
      PlacesChanged();
      return true;
    case kRedirectSelected:
      AppendRedirectChoose(dialog, AppendKind::Place);
      PlacesChanged();
      return true;
    case kBusWireDialog: AfterRedirectDialog(dialog, BusWireRedirectBox); return true;
    case kTerminalDialog: AfterRedirectDialog(dialog, TerminalRedirectBox); return true;
    case kWireTypeDialog: AfterRedirectDialog(dialog, WireRedirectBox); return true;
    case kCableDialog: ShowCableCopySetBox(dialog); return true;
    case kPagesButton: PagesButton(dialog); return true;
    case kProjectButton: ProjectButton(dialog); return true;
    case kFieldButton: FieldButton(dialog); return true;
    case kAfterLast: s.options.insertMode = 0; return true;
    case kBeforeCurrent: s.options.insertMode = 1; return true;
    case kHelp: HelpShow(kDialogTopic); return true;
  }
  if (int32_t* option = OptionOf(id)) {
    *option ^= 1;
    return true;
  }
  return false;
}

std::string PageTitle(int32_t row) {
  return row >= 0 && row < static_cast<int32_t>(g_choice.titles.size()) ? g_choice.titles[row] : std::string();
}

// The titles of the source's pages as the page list of the source unit holds them.
void SourceTitlesTake() {
  const PageListState& list = PageList();
  g_choice.titles.assign(kAppendPages, std::string());
  for (int32_t i = 0; i < kAppendPages; ++i) {
    const int32_t start = list.titleStart[i];
    if (start < 0 || start >= list.titleLength) continue;
    int32_t end = start;
    while (end < list.titleLength && end - start < 255 && list.titles[end] != '\n' && list.titles[end] != '\r' &&
           list.titles[end] != 0)
      ++end;
    g_choice.titles[i].assign(list.titles.data() + start, static_cast<size_t>(end - start));
  }
}

}  // namespace

PageAppendSettings& AppendSettings() {
  static PageAppendSettings settings;
  return settings;
}

void AppendSettingsReset() {
  AppendSettings() = PageAppendSettings{};
  g_saved = PageAppendSettings{};
  g_settingsRead = g_progressRead = g_graphicsRead = false;
  PageAppendKept() = PageAppendState{};
}

void AppendSettingsRead() {
  if (g_settingsRead) return;
  g_settingsRead = true;
  PageAppendSettings& set = AppendSettings();
  PageAppendOptions& o = set.options;
  PageAppendOptions& so = g_saved.options;
  Read("TervjelMarad", &o.keepDesignation, &so.keepDesignation, 0, 1);
  Read("TervjelHelyek", &o.numberPerPlace, &so.numberPerPlace, 0, 1);
  Read("AppendMod", &o.insertMode, &so.insertMode, 0, 1);
  Read("SorPrioritas", &o.clearPriority, &so.clearPriority, 0, 1);
  Read("SorRogzites", &o.clearTerminalFixed, &so.clearTerminalFixed, 0, 1);
  Read("KabelRogzites", &o.clearCableFixed, &so.clearCableFixed, 0, 1);
  Read("KabelTores", &o.clearCableBreak, &so.clearCableBreak, 0, 1);
  Read("KabelEr", &o.clearCableCore, &so.clearCableCore, 0, 1);
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int32_t width = GetSystemMetrics(SM_CXMAXTRACK), height = GetSystemMetrics(SM_CYMAXTRACK);
  Read("DlgPoint-X", &set.dialogX, &g_saved.dialogX, std::min(left, kUnplaced), width);
  Read("DlgPoint-Y", &set.dialogY, &g_saved.dialogY, std::min(top, kUnplaced), height);
  Read("Kab-Point.X", &set.cableX, &g_saved.cableX, std::min(left, kUnplaced), width);
  Read("Kab-Point.Y", &set.cableY, &g_saved.cableY, std::min(top, kUnplaced), height);
  Read("Kab-Size.X", &set.cableWidth, &g_saved.cableWidth, kUnplaced, width);
  Read("Kab-Size.Y", &set.cableHeight, &g_saved.cableHeight, kUnplaced, height);
  PageAppendKept().options = o;
}

void AppendSettingsWrite() {
  PageAppendSettings& set = AppendSettings();
  set.options = PageAppendKept().options;
  const PageAppendOptions& o = set.options;
  PageAppendOptions& so = g_saved.options;
  const std::pair<const char*, std::pair<int32_t*, int32_t>> values[] = {
      {"TervjelMarad", {&so.keepDesignation, o.keepDesignation}},
      {"TervjelHelyek", {&so.numberPerPlace, o.numberPerPlace}},
      {"AppendMod", {&so.insertMode, o.insertMode}},
      {"SorPrioritas", {&so.clearPriority, o.clearPriority}},
      {"SorRogzites", {&so.clearTerminalFixed, o.clearTerminalFixed}},
      {"KabelRogzites", {&so.clearCableFixed, o.clearCableFixed}},
      {"KabelTores", {&so.clearCableBreak, o.clearCableBreak}},
      {"KabelEr", {&so.clearCableCore, o.clearCableCore}},
      {"DlgPoint-X", {&g_saved.dialogX, set.dialogX}},
      {"DlgPoint-Y", {&g_saved.dialogY, set.dialogY}},
      {"Kab-Point.X", {&g_saved.cableX, set.cableX}},
      {"Kab-Point.Y", {&g_saved.cableY, set.cableY}},
      {"Kab-Size.X", {&g_saved.cableWidth, set.cableWidth}},
      {"Kab-Size.Y", {&g_saved.cableHeight, set.cableHeight}},
  };
  for (const auto& [key, value] : values) {
    Write(key, *value.first, value.second);
    *value.first = value.second;
  }
}

void AppendProgressSettingsRead() {
  PageAppendSettings& set = AppendSettings();
  if (!g_graphicsRead) {
    g_graphicsRead = true;
    Read("Grafika", &set.graphics, &g_saved.graphics, 0, 1);
  }
  if (g_progressRead) return;
  g_progressRead = true;
  Read("Uzenet", &set.messages, &g_saved.messages, 0, 1);
  const int32_t width = GetSystemMetrics(SM_CXMAXTRACK), height = GetSystemMetrics(SM_CYMAXTRACK);
  Read("MadePoint-X", &set.progressX, &g_saved.progressX, kUnplaced, width);
  Read("MadePoint-Y", &set.progressY, &g_saved.progressY, kUnplaced, height);
}

void AppendProgressSettingsWrite() {
  const PageAppendSettings& set = AppendSettings();
  const std::pair<const char*, std::pair<int32_t*, int32_t>> values[] = {
      {"Grafika", {&g_saved.graphics, set.graphics}},
      {"Uzenet", {&g_saved.messages, set.messages}},
      {"MadePoint-X", {&g_saved.progressX, set.progressX}},
      {"MadePoint-Y", {&g_saved.progressY, set.progressY}},
  };
  for (const auto& [key, value] : values) {
    Write(key, *value.first, value.second);
    *value.first = value.second;
  }
}

PageAppendState& PageAppendKept() {
  static PageAppendState kept;
  return kept;
}

int32_t PageAppendConfirm(HWND dialog) {
  PageAppendSettings& set = AppendSettings();
  AppendProgressSettingsRead();
  if (AppendCables().built)
    BuildTargetPlaceList(dialog, 1);
  else
    CableWorkListRebuild(dialog);
  AppendLimitCheck();
  const int32_t graphics = set.graphics;
  const int32_t answer = AppendConfirmationRun(dialog, &set.graphics);
  if (set.graphics != graphics) {
    Write("Grafika", g_saved.graphics, set.graphics);
    g_saved.graphics = set.graphics;
  }
  return answer;
}

int32_t AppendPageSelect(HWND dialog) {
  PageAppendState& s = PageAppend();
  if (!s.sourceField) {
    MessageBeep(0);
    return 1;
  }
  const bool own = AppendSourceIsTarget();
  if (own) {
    PageTitlesLoad();
    SourceTitlesTake();
  } else {
    if (CheckFieldDataVersion(dialog, s.sourceField) != 0) return 1;
    const int32_t unit = PageList().unit;
    PageList().unit = kAppendSourceUnit;
    PageTitlesLoad();
    SourceTitlesTake();
    PageList().unit = unit;
    AppendSourceUnitClose();
    PageTitlesLoad();
  }
  g_choice.check = LoadBitmapA(ModuleResourceInstance(), "Check");
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "CLapKijelolBox", dialog, PageSelectDlgProc, 0);
  if (g_choice.check) DeleteObject(g_choice.check);
  g_choice.check = nullptr;
  return result == IDOK ? 0 : 1;
}

void PageSelectionStore(HWND dialog) {
  HWND list = GetDlgItem(dialog, kPageList);
  PageAppendState& s = PageAppend();
  const int32_t rows = std::min<int32_t>(ListView_GetItemCount(list), kAppendPages);
  for (int32_t i = 0; i < rows; ++i) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = i;
    SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    if (item.lParam == kPlaceholderRow) continue;
    s.pageSelection[i] = ListView_GetItemState(list, i, LVIS_SELECTED) ? 1 : 0;
  }
}

std::string PageSelectRowNumber(int32_t row) {
  char text[64];
  std::snprintf(text, sizeof text, "%3i. %s", PageAppend().sourcePageOffset + row + 1, g_choice.pageWord.c_str());
  return text;
}

void PageSelectRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record) {
  if (!item || !record || item->CtlType != ODT_LISTVIEW || static_cast<int32_t>(item->CtlID) != record->controlId)
    return;
  if (!g_choice.wordsLoaded) {
    g_choice.wordsLoaded = true;
    char text[64];
    ElSysString(101, text, sizeof text);
    if (text[0]) g_choice.pageWord = text;
    ElSysString(240, text, sizeof text);
    if (text[0]) g_choice.noPages = text;
  }
  ListColumnWidthsGet(item, record);
  HDC dc = item->hDC;
  RECT row = item->rcItem;
  const bool placeholder = item->itemData == static_cast<ULONG_PTR>(kPlaceholderRow);
  const bool selected = !placeholder && ListView_GetItemState(list, static_cast<int>(item->itemID), LVIS_SELECTED);
  const COLORREF back = selected ? RGB(0, 0, 127) : placeholder ? RGB(192, 192, 192) : GetSysColor(COLOR_WINDOW);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &row, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, selected ? RGB(255, 255, 255) : placeholder ? RGB(255, 0, 0) : RGB(0, 0, 0));
  if (placeholder) {
    DrawTextA(dc, g_choice.noPages.c_str(), -1, &row, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    return;
  }
  int32_t x = row.left;
  if (selected && g_choice.check) {
    BITMAP strip{};
    GetObjectA(g_choice.check, sizeof strip, &strip);
    const int32_t side = strip.bmHeight;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, g_choice.check);
    BitBlt(dc, x, row.top, side, std::min<int32_t>(side, row.bottom - row.top), memory, 4 * side, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    x += side;
  }
  const int32_t page = static_cast<int32_t>(item->itemData);
  char text[300];
  RECT first{x + 2, row.top, row.left + record->currentWidths[0], row.bottom};
  DrawTextA(dc, PageSelectRowNumber(page).c_str(), -1, &first, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  std::snprintf(text, sizeof text, "%s", PageTitle(page).c_str());
  RECT second{row.left + record->currentWidths[0] + 2, row.top, row.right, row.bottom};
  TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &second,
                 DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

INT_PTR CALLBACK PageSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgSysMenu(dialog);
      g_choice.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &PageListRecord(), kUserList);
      AppendPageListFill(dialog, g_choice.list, &PageListRecord());
      return TRUE;
    case WM_DRAWITEM:
      PageSelectRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), g_choice.list, &PageListRecord());
      return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom == static_cast<UINT_PTR>(kPageList) && n->code == NM_DBLCLK)
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      return TRUE;
    }
    case WM_HELP: HelpShow(kPageTopic); return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != kDefaultWidths) return FALSE;
      ListCtrlColumnWidthsSet(g_choice.list, PageListRecord().storedWidths, 2);
      return TRUE;
    case WM_DESTROY: ListCtrlColumnWidthsSave(&g_choice.list, &PageListRecord(), kUserList); return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          PageSelectionStore(dialog);
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case kHelp: HelpShow(kPageTopic); return TRUE;
        default: AppendPageListSelect(g_choice.list, LOWORD(wParam)); return TRUE;
      }
  }
  return FALSE;
}

INT_PTR CALLBACK PageCopyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: DialogInit(dialog); return TRUE;
    case WM_MOVE: DialogMoved(dialog); return FALSE;
    case WM_DRAWITEM:
      PlaceListRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), g_dialog.placeList, &PlaceListRecord());
      return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom != static_cast<UINT_PTR>(kPlaceList)) return FALSE;
      if (n->code == LVN_ITEMCHANGED) PlaceRowChanged(dialog, reinterpret_cast<const NMLISTVIEW*>(n));
      if (n->code == NM_DBLCLK) PostMessageA(dialog, WM_COMMAND, kRedirectSelected, 0);
      if (n->code == NM_RCLICK) AppendRedirectMenu(dialog, AppendKind::Place);
      if (n->code == LVN_KEYDOWN) {
        const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(n);
        if (key->wVKey == VK_DELETE) PostMessageA(dialog, WM_COMMAND, kUndoSelected, 0);
        if (key->wVKey == VK_INSERT) PostMessageA(dialog, WM_COMMAND, kRedirectSelected, 0);
      }
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
      return ColourStatic(dialog, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_SETCURSOR: CallToolTipWindow(&g_dialog.tips, dialog, wParam, lParam); return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&g_dialog.tips, dialog); return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&g_dialog.tips, dialog);
      return TRUE;
    case WM_HELP: HelpShow(kDialogTopic); return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != kDefaultWidths) return FALSE;
      ListCtrlColumnWidthsSet(g_dialog.placeList, PlaceListRecord().storedWidths, 3);
      return TRUE;
    case WM_DESTROY: DialogDestroy(dialog); return FALSE;
    case WM_COMMAND: return DialogCommand(dialog, LOWORD(wParam)) ? TRUE : FALSE;
  }
  return FALSE;
}

int32_t PageAppendDialogRun(HWND owner) {
  g_dialog.arrows = LoadIconA(ModuleResourceInstance(), "ArrowsIco");
  ApplDllVezMu* host = ModuleHost();
  g_dialog.saveTemplate = LoadIconA(host ? host->BaseResourceInstance : nullptr, "SaveSablonIco");
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "PlanPartsAppendBox", owner, PageCopyDlgProc, 0);
  return result == IDOK ? IDOK : result == kKeep ? kKeep : IDCANCEL;
}
