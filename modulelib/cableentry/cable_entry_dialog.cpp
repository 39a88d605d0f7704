// The cable entry dialog of a mounting place and its command: the header's switches,
// the refresh that brings the place's cables, diameters and glands up to date while the
// dialog is already shown, the five pages in a tab control, and what OK, the place
// button and Cancel keep or drop.
#include "cableentry/cable_entry_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cableentry/cable_entry_list.h"
#include "cableentry/cableentry_command_ids.h"
#include "cableentry/layout_scale.h"
#include "cp1250.h"
#include "cableentry/field_material_list.h"
#include "cableentry/field_material_updates.h"
#include "frame/dialog_pos.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "frame/previews.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "cableentry/gland_auto_select.h"
#include "cableentry/gland_table.h"
#include "highlight.h"
#include "moduleframe/module_frame.h"
#include "packed_field.h"
#include "cableentry/place_materials_dialog.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "settings/gland_box.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "dialog_place.h"
#include "list_control.h"
#include "toolbar_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace cableentry {

namespace {

enum : int {
  kPlaceButton = 6, kHeader = 32101, kPlaceText = 32102, kIpText = 32103, kGlandsOn = 32104, kTableOn = 32105,
  kPlanOn = 32106, kTab = 1651, kStatusText = 10502, kAnimation = 10503, kHelp = 2082, kTabsReady = 1652,
  kRefreshNow = 1653, kPages = 5, kFirstTabTitle = 921, kFirstTabTip = 931, kHelpTopic = 119,
  kDefaultLayout = 397, kDefaultLayoutText = 1536
};
constexpr int32_t kCommandButton = IDM_CABLEENTRY_CABLE_GLANDS;
constexpr char kSection[] = "PlaceCables";
constexpr int32_t kNotSet = -16384;
constexpr int kAnimationId = 201, kAnimationResource = 1001;

struct DialogState {
  HWND dialog = nullptr;
  HWND tab = nullptr;
  HWND page = nullptr;
  int32_t currentPage = 0;
  bool refreshPending = false;
  GlandSelectionBlock placeCopy{};
  bool firstOpening = true;
  bool settingsRead = false;
  int32_t position = 1, positionWritten = 1;   // "Pozition"
  // "Dlg.Point.X/Y", "Dlg.Size.X/Y": -16384 not set, the template's then.
  int32_t place[4] = {kNotSet, kNotSet, kNotSet, kNotSet};
  int32_t placeWritten[4] = {kNotSet, kNotSet, kNotSet, kNotSet};
  // The dialog's rectangle at its first opening in the module: its least size and the
  // rectangle the system menu's entry 397 gives back, with the lists' default widths.
  RECT initial{};
  bool initialTaken = false;
  int32_t defaultWidths[3][LIST_CONTROL_MAX_COLUMNS] = {};
  bool laying = false;  // a layout moving the dialog sizes it: no second layout then
  ToolTipList tips{};
};

// The lists whose column widths the system menu's entry 397 puts back: the cable page's,
// the plate page's views and the place's materials, by their page.
ListControlDesc* PageList(int32_t page, int32_t* slot) {
  switch (page) {
    case 0: *slot = 0; return &PlaceCableListRecord();
    case 3: *slot = 1; return &PlateViewsListRecord();
    case 4: *slot = 2; return &PlaceMaterialsListRecord();
    default: return nullptr;
  }
}
DialogState& D() {
  static DialogState state;
  return state;
}

const char* const kPageTemplates[kPages] = {"Tomszelence_I_Box", "Tomszelence_II_Box", "Tomszelence_III_Box",
                                            "Tomszelence_IV_Box", "Tomszelence_V_Box"};
DLGPROC const kPageProcs[kPages] = {PlaceCableListDlgProc, GlandSelectionDlgProc, GlandTableSettingsDlgProc,
                                    MountingPlateDlgProc, MaterialsAtPlaceDlgProc};

bool PageAllowed(int32_t page) {
  const GlandSelectionBlock& b = CableEntries().placeBlock;
  if (page == 2) return b.glandsOn && b.summaryTable;
  if (page == 3) return b.glandsOn && b.cutoutPlan;
  return true;
}

void PageSwitch(int32_t page) {
  DialogState& d = D();
  if (d.page) DestroyWindow(d.page);
  d.page = nullptr;
  d.currentPage = page;
  if (d.tab) TabCtrl_SetCurSel(d.tab, page);
  d.page = CableEntryPageCreate(d.tab, page);
  CableEntryStatusShow(d.dialog, page);
}

void HeaderShow(HWND dialog) {
  const PlaceStore& places = Places();
  char sign[64] = {};
  // A place of another field is named with its field.
  const int place = places.currentPlace;
  const bool known = place >= 1 && place <= places.count && static_cast<size_t>(place) <= places.records.size();
  const int field = known && places.records[place - 1].field != 0 ? places.records[place - 1].field : 1;
  if (!known || field == FieldUnit().currentField)
    PlaceSignText(1, place, 0, sign);
  else
    PlaceFullSignText(1, place, 0, sign);
  SetDlgItemTextA(dialog, kPlaceText, sign);
  char ip[16] = {};
  IPTextSet(CableEntries().placeIp, ip, sizeof ip);
  SetDlgItemTextA(dialog, kIpText, ip);
  const GlandSelectionBlock& b = CableEntries().placeBlock;
  CheckDlgButton(dialog, kGlandsOn, b.glandsOn ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kTableOn, b.summaryTable ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kPlanOn, b.cutoutPlan ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, kTableOn), b.glandsOn);
  EnableWindow(GetDlgItem(dialog, kPlanOn), b.glandsOn);
}

void Progress(HWND dialog, const char* utf8) {
  SetDlgItemTextA(dialog, kStatusText, cp1250::FromUtf8(utf8).c_str());
}

void TabsEnable() {
  DialogState& d = D();
  TabItemEnable(d.tab, 2, PageAllowed(2));
  TabItemEnable(d.tab, 3, PageAllowed(3));
}

void TabsMake(HWND dialog) {
  DialogState& d = D();
  d.tab = TabItemsInsert(dialog, ModuleResourceInstance(), kTab, kPages, kFirstTabTitle);
  TabsEnable();
  ShowWindow(GetDlgItem(dialog, kAnimation), SW_HIDE);
  if (d.tab) ShowWindow(d.tab, SW_SHOW);
  PageSwitch(PageAllowed(d.currentPage) ? d.currentPage : 0);
  RECT r{};
  GetWindowRect(dialog, &r);
  d.laying = true;
  CableEntryDialogLayout(dialog, r.left, r.top, r.right - r.left, r.bottom - r.top, d.page, 1);
  d.laying = false;
}

// A switch of the header toggled: the pages it opens or closes follow it.
void SwitchToggled(HWND dialog, int control) {
  DialogState& d = D();
  GlandSelectionBlock& b = CableEntries().placeBlock;
  // The block lies packed: its switch words are reached through their bytes.
  void* word = control == kGlandsOn ? &b.glandsOn : control == kTableOn ? &b.summaryTable : &b.cutoutPlan;
  PackedStore<int32_t>(word, PackedLoad<int32_t>(word) ? 0 : 1);
  HeaderShow(dialog);
  TabsEnable();
  if (control == kGlandsOn) {
    PlaceGlandMaterialsUpdate(dialog);
    PageSwitch(d.currentPage == 1 ? 0 : 1);
    return;
  }
  const int32_t own = control == kTableOn ? 2 : 3, other = control == kTableOn ? 3 : 2;
  const bool otherOn = control == kTableOn ? b.cutoutPlan != 0 : b.summaryTable != 0;
  int32_t next = 1;
  if (PackedLoad<int32_t>(word)) next = d.currentPage == own ? 1 : own;
  else if (d.currentPage == own) next = otherOn && b.glandsOn ? other : 1;
  else if (d.currentPage == 1) next = 0;
  PageSwitch(next);
}


// A list of the place that the field's database would not take, told by the place's
// designation and the database file; what the file held stays there.
void PlaceListNotStoredTell(HWND owner, int32_t place, const char* listUtf8) {
  char sign[96] = "", path[kFieldPathSize] = "";
  PlaceFullSignText(1, place, 0, sign);
  FieldFilePathMake("Mezo", ".Dat", path);
  const std::string text = cp1250::FromUtf8("A(z) ") + sign + cp1250::FromUtf8(" szerelési hely ") +
                           cp1250::FromUtf8(listUtf8) + cp1250::FromUtf8(" nem írható a mező adatbázisába:") + "\n" +
                           path + "\n" + cp1250::FromUtf8("A fájlban a régi adatok maradtak.");
  MessageBoxA(owner, text.c_str(), "TarvoCAD VOLMARK", MB_OK | MB_ICONSTOP);
}

// The general rule of the user's settings, then of the project's own settings file.
void GeneralRuleRead() {
  CableEntryState& s = CableEntries();
  settings::GlandSettingsLoad();
  GlandSelectionBlockDefault(s.generalBlock, s.placeIp, settings::Gland().ip);
  GlandSelectionRecordFromSettings(settings::Gland().current, s.generalBlock.record);
  s.generalCopy = s.generalBlock;
}

// The plate settings the next place starts from, stored in the database state record
// of the installation's data folder when they changed: the current ones while the place
// has none of its own. What belongs to one placement (the own-settings word, the sizes
// and margins with their locks) stays as the record holds it. A record the file would
// not take stays marked changed, is tried again at the next OK and is told by the shell.
void PlateTemplateStore() {
  constexpr size_t kTemplateAt = 497;
  GlandTableState& t = GlandTable();
  std::vector<uint8_t>& state = t.databaseState;
  if (state.size() < kTemplateAt + sizeof(PlateCutoutAttrib)) return;
  int32_t own = 0;
  std::memcpy(&own, t.plate.unused6 + (14 - 6), sizeof own);
  if (own == 0) {
    t.plateTemplate = t.plate;
    t.plateTemplate.locks = 0;
  }
  uint8_t model[sizeof(PlateCutoutAttrib)];
  std::memcpy(model, &t.plateTemplate, sizeof model);
  const uint8_t* stored = state.data() + kTemplateAt;
  for (const size_t at : {size_t{6}, size_t{10}, size_t{14}}) std::memcpy(model + at, stored + at, 4);
  std::memcpy(model + 334, stored + 334, 386 - 334);
  if (std::memcmp(model, stored, sizeof model) == 0 && state[0] == 255) return;
  std::memcpy(state.data() + kTemplateAt, model, sizeof model);
  state[0] = 1;
  const std::string path = DatabaseStateFolder() + "Segbase.Ini";
  SaveDataState(path.c_str(), state.data(), static_cast<int32_t>(state.size()));
}

// The dialog sized no smaller than at its first opening and arranged for its size.
void DialogSized(HWND dialog) {
  DialogState& d = D();
  if (d.laying) return;
  RECT r{};
  GetWindowRect(dialog, &r);
  int32_t least[2] = {};
  WindowMinSizeCalcRect(dialog, d.initial.left, d.initial.top, d.initial.right, d.initial.bottom, least);
  d.place[2] = least[0];
  d.place[3] = least[1];
  d.laying = true;
  CableEntryDialogLayout(dialog, r.left, r.top, least[0], least[1], d.page, d.tab ? 1 : 0);
  d.laying = false;
}

// The system menu's entry 397: the first opening's rectangle and the current page's
// list with its default column widths; the stored position and size are forgotten, so
// that the template's apply at the next opening.
void DefaultLayoutRestore(HWND dialog) {
  DialogState& d = D();
  const RECT r = d.initial;
  d.laying = true;
  CableEntryDialogLayout(dialog, r.left, r.top, r.right - r.left, r.bottom - r.top, d.page, d.tab ? 1 : 0);
  d.laying = false;
  int32_t slot = 0;
  if (const ListControlDesc* list = PageList(d.currentPage, &slot); list && d.page)
    ListCtrlColumnWidthsSet(GetDlgItem(d.page, list->controlId), d.defaultWidths[slot], list->columnCount);
  for (int32_t& value : d.place) value = kNotSet;
}

// At the first opening: the dialog's rectangle and the lists' default widths.
void FirstOpeningTake(HWND dialog) {
  DialogState& d = D();
  if (d.initialTaken) return;
  GetWindowRect(dialog, &d.initial);
  for (int32_t page : {0, 3, 4}) {
    int32_t slot = 0;
    const ListControlDesc* list = PageList(page, &slot);
    // The record lies packed: its widths are copied out whole.
    std::memcpy(d.defaultWidths[slot], reinterpret_cast<const uint8_t*>(list) + offsetof(ListControlDesc, storedWidths),
                sizeof d.defaultWidths[slot]);
  }
  d.initialTaken = true;
}

// The host's current line and text attributes, which the pages' attribute dialogs
// change, kept over the dialog and given back after it.
struct HostAttributesKept {
  HostAttributesKept() {
    state = ModuleBaseState();
    if (!state) return;
    line = state->LineAttribSetting;
    text = state->TextAttribSetting;
  }
  ~HostAttributesKept() {
    if (!state) return;
    state->LineAttribSetting = line;
    state->TextAttribSetting = text;
  }
  BaseState* state = nullptr;
  LineAttrib line{};
  TextAttrib text{};
};

// The dialog run modal with the host's attributes kept, Segbase's message window given
// back after it, and the "Select" strip of the table parts' state pictures held for it.
INT_PTR CableEntryDialogRun(HWND owner) {
  const HostAttributesKept attributes;
  const HWND database = GetDatabaseHwnd();
  const bool stripOwn = ModuleImageStripLoad(ModuleResourceInstance(), "Select");
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "Tomszelence_Box", owner, PlaceCableDlgProc, 0);
  if (stripOwn) ModuleImageStripRelease();
  SetNewHwnd(database);
  return result;
}

// The highlight of a table or a plan standing on the current page cleared.
void PlacedHighlightClear() {
  const GlandTableState& t = GlandTable();
  if ((t.tablePlaced && t.tablePage == t.loadPage) || (t.planPlaced && t.planPage == t.loadPage))
    SetHighLightElemAdress(0);
}

}  // namespace

void PlaceCablesSettingsRead() {
  DialogState& d = D();
  if (d.settingsRead) return;
  int32_t saved = d.position;
  SettingIntRead(kSection, "Pozition", &d.position, &saved, 0, 1);
  d.positionWritten = saved;
  const char* const keys[4] = {"Dlg.Point.X", "Dlg.Point.Y", "Dlg.Size.X", "Dlg.Size.Y"};
  const int32_t most = std::max(GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
  const int32_t screenOrigin[2] = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)};
  for (int i = 0; i < 4; ++i) {
    SettingIntRead(kSection, keys[i], &d.place[i], &d.placeWritten[i], kNotSet, std::max(most, 1));
    // A position left of or above the screens, or a size too small to show the dialog,
    // reads as not set.
    if (i < 2 && d.place[i] < screenOrigin[i]) d.place[i] = kNotSet;
    if (i >= 2 && d.place[i] < 101) d.place[i] = kNotSet;
  }
  d.settingsRead = true;
}

void PlaceCablesSettingsWrite() {
  DialogState& d = D();
  SettingIntWrite(kSection, "Pozition", d.positionWritten, d.position);
  d.positionWritten = d.position;
  const char* const keys[4] = {"Dlg.Point.X", "Dlg.Point.Y", "Dlg.Size.X", "Dlg.Size.Y"};
  for (int i = 0; i < 4; ++i) {
    SettingIntWrite(kSection, keys[i], d.placeWritten[i], d.place[i]);
    d.placeWritten[i] = d.place[i];
  }
  // The IP threshold the selection page edits ("Ip.Solid", "Ip.Liquid").
  settings::PlaceCablesIpWrite();
}

void TabItemEnable(HWND tab, int32_t page, bool enabled) {
  if (!tab) return;
  TCITEMA item{};
  item.mask = TCIF_PARAM;
  item.lParam = enabled ? 0 : 1;
  SendMessageA(tab, TCM_SETITEMA, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(&item));
  InvalidateRect(tab, nullptr, TRUE);
}

void CableEntryTabPaint(const DRAWITEMSTRUCT* item) {
  if (!item) return;
  char title[64] = {};
  TCITEMA tab{};
  tab.mask = TCIF_TEXT | TCIF_PARAM;
  tab.pszText = title;
  tab.cchTextMax = sizeof title;
  SendMessageA(item->hwndItem, TCM_GETITEMA, item->itemID, reinterpret_cast<LPARAM>(&tab));
  COLORREF back = GetSysColor(COLOR_BTNFACE);
  if (item->itemState & ODS_SELECTED) back = 0xE8D8CA;
  else if (item->itemState & ODS_FOCUS) back = 0x7F7F7F;
  HBRUSH brush = CreateSolidBrush(back);
  RECT r = item->rcItem;
  FillRect(item->hDC, &r, brush);
  DeleteObject(brush);
  SetBkMode(item->hDC, TRANSPARENT);
  SetTextColor(item->hDC, tab.lParam ? 0xA0A0A0 : 0);
  DrawTextA(item->hDC, title, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

HWND ProgressAnimationCreate(HWND dialog, int32_t item) {
  HWND over = GetDlgItem(dialog, item);
  if (!over) return nullptr;
  RECT r{};
  GetWindowRect(over, &r);
  POINT corner{r.left, r.top};
  ScreenToClient(dialog, &corner);
  const int inset = 2 * GetSystemMetrics(SM_CXDLGFRAME);
  HWND animation = CreateWindowExA(0, "SysAnimate32", "", WS_CHILD | WS_VISIBLE | ACS_CENTER | ACS_TRANSPARENT,
                                   corner.x + inset, corner.y + inset, r.right - r.left - 2 * inset,
                                   r.bottom - r.top - 2 * inset, dialog,
                                   reinterpret_cast<HMENU>(static_cast<intptr_t>(kAnimationId)), nullptr, nullptr);
  if (animation) {
    SendMessageA(animation, ACM_OPENA, reinterpret_cast<WPARAM>(ModuleResourceInstance()),
                 static_cast<LPARAM>(kAnimationResource));
    SendMessageA(animation, ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(0, 0xFFFF));
  }
  return animation;
}

void DialogItemShift(HWND dialog, int32_t item, int32_t x, int32_t y, int32_t left, int32_t top) {
  HWND control = GetDlgItem(dialog, item);
  if (!control) return;
  RECT r{};
  GetWindowRect(control, &r);
  POINT corner{r.left, r.top};
  ScreenToClient(dialog, &corner);
  SetWindowPos(control, nullptr, corner.x + x - left, corner.y + y - top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

namespace {

// The page laid out last and the size it was laid out for (at first the template's).
struct PageLaidOut {
  HWND page = nullptr;
  int32_t number = -1;
  int32_t width = 0, height = 0;
};
PageLaidOut g_laidOut;

// The controls of each page that take up what the page gains: the rest keeps its place,
// or follows the right or the bottom edge when it lies right of or below them.
constexpr int kPageFillers[kPages][2] = {{kTab, 1828}, {kTab, 0}, {1670, 1673}, {1670, 1673}, {1828, kTab}};
constexpr int32_t kMaterialsPage = 4;
// The materials page's column right of its list: the selected row's details with their
// texts and the list's buttons, which follow the right edge as one.
constexpr int kMaterialsColumn[] = {3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009, 3010, 3011, 3012, 3013,
                                    1690, 1634, 1313, 29552, 29528, 29529, 10410, 4102, 4104, 4105, 4103,
                                    1302, 1836, 1308, 1221, 1843, 1844, 1845, 29556, 4107, 4109, 4110, 4108,
                                    1515, 1315, 1615, 10205, 10215};

RECT ChildRect(HWND page, HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  POINT corner{r.left, r.top}, far{r.right, r.bottom};
  ScreenToClient(page, &corner);
  ScreenToClient(page, &far);
  return RECT{corner.x, corner.y, far.x, far.y};
}

// The size of page `number` as it stands (for a page just made, the template's),
// from which its layouts go on.
void PageSizeTake(HWND page, int32_t number) {
  RECT r{};
  GetClientRect(page, &r);
  g_laidOut = PageLaidOut{page, number, r.right, r.bottom};
}

// The page fitted into the tab control's display area and laid out for it.
void PageFit(HWND tab, HWND page) {
  if (!tab || !page) return;
  RECT area{};
  GetClientRect(tab, &area);
  TabCtrl_AdjustRect(tab, FALSE, &area);
  SetWindowPos(page, nullptr, area.left, area.top, std::max<int>(20, area.right - area.left),
               std::max<int>(20, area.bottom - area.top), SWP_NOZORDER);
  ShowWindow(page, SW_SHOW);
  RECT shown{};
  GetClientRect(page, &shown);
  CableEntryPageLayout(page, shown.right, shown.bottom);
}

// The plate page's size and margin controls above the preview go towards the edges as the
// page widens: in each row the first group (a size or margin picture, or a placement
// radio, with what stands right of it) stays, the last follows the right edge and those
// between take a share of the widening by where they stand.
void PlateControlsSpread(HWND page, int32_t dx) {
  static constexpr int kAnchors[] = {1665, 1666, 20010, 20011, 20012, 20013, 4002, 4003};
  const RECT preview = ChildRect(page, GetDlgItem(page, 1673));
  std::vector<RECT> anchors;
  for (int id : kAnchors)
    if (HWND control = GetDlgItem(page, id)) anchors.push_back(ChildRect(page, control));
  const auto sameRow = [](const RECT& a, const RECT& b) { return a.top < b.bottom && b.top < a.bottom; };
  std::vector<std::pair<HWND, int>> moves;
  for (HWND control = GetWindow(page, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
    const RECT r = ChildRect(page, control);
    if (r.bottom > preview.top || GetDlgCtrlID(control) == 1670) continue;
    // The group the control belongs to: the nearest anchor left of it in its row; the
    // row's last anchor gives the whole widening.
    const RECT* own = nullptr;
    int first = INT32_MAX, last = INT32_MIN;
    for (const RECT& a : anchors) {
      if (!sameRow(a, r)) continue;
      first = std::min<int>(first, a.left);
      last = std::max<int>(last, a.left);
      if (a.left <= r.left && (!own || a.left > own->left)) own = &a;
    }
    if (!own || last <= first) continue;
    moves.emplace_back(control, static_cast<int>(static_cast<int64_t>(dx) * (own->left - first) / (last - first)));
  }
  for (const auto& [control, shift] : moves) {
    const RECT r = ChildRect(page, control);
    SetWindowPos(control, nullptr, r.left + shift, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
}

}  // namespace

void CableEntryPageLayout(HWND page, int32_t width, int32_t height) {
  if (!page) return;
  if (g_laidOut.page != page) PageSizeTake(page, D().page == page ? D().currentPage : -1);
  const int32_t number = g_laidOut.number;
  const int32_t dx = width - g_laidOut.width, dy = height - g_laidOut.height;
  g_laidOut.width = width;
  g_laidOut.height = height;
  if (number < 0 || number >= kPages || (dx == 0 && dy == 0)) return;
  const int* fillers = kPageFillers[number];
  // What the fillers covered before: the items beyond it follow the edges.
  // An item beyond either of them (below the preview inside its group, say) follows
  // the edges, so the growing filler never covers it.
  RECT covered[2]{};
  int fillerCount = 0;
  for (int i = 0; i < 2; ++i) {
    HWND control = fillers[i] ? GetDlgItem(page, fillers[i]) : nullptr;
    if (control) covered[fillerCount++] = ChildRect(page, control);
  }
  if (fillerCount == 0) return;
  for (HWND control = GetWindow(page, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
    const int id = GetDlgCtrlID(control);
    const RECT r = ChildRect(page, control);
    if (id != 0 && (id == fillers[0] || id == fillers[1])) {
      SetWindowPos(control, nullptr, 0, 0, std::max<int>(20, r.right - r.left + dx),
                   std::max<int>(20, r.bottom - r.top + dy), SWP_NOMOVE | SWP_NOZORDER);
      continue;
    }
    if (number == kMaterialsPage) continue;
    bool right = false, below = false;
    for (int i = 0; i < fillerCount; ++i) {
      right = right || r.left >= covered[i].right;
      below = below || r.top >= covered[i].bottom;
    }
    const int x = right ? r.left + dx : r.left;
    const int y = below ? r.top + dy : r.top;
    if (x != r.left || y != r.top) SetWindowPos(control, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  if (number == 3 && dx != 0) PlateControlsSpread(page, dx);
  // The materials page's column keeps its distance from the list's group: each item
  // moves from the group's old right edge to its new one.
  if (number == kMaterialsPage && dx != 0) {
    int32_t groupRight = 0;
    for (int i = 0; i < fillerCount; ++i) groupRight = std::max<int32_t>(groupRight, covered[i].right);
    for (int id : kMaterialsColumn) DialogItemShift(page, id, groupRight + dx, 0, groupRight, 0);
  }
  // The cable page's four buttons share the width under the list, a quarter each.
  if (number == 0) {
    const RECT group = ChildRect(page, GetDlgItem(page, kTab));
    const int quarter = (group.right - group.left) / 4;
    for (int k = 0; k < 4; ++k) {
      HWND button = GetDlgItem(page, 32101 + k);
      if (!button) continue;
      const RECT r = ChildRect(page, button);
      SetWindowPos(button, nullptr, group.left + k * quarter, r.top, std::max(20, quarter - 2), r.bottom - r.top,
                   SWP_NOZORDER);
    }
  }
}

void CableEntryDialogLayout(HWND dialog, int32_t x, int32_t y, int32_t width, int32_t height, HWND page,
                            int32_t withPage) {
  if (width == kNotSet || height == kNotSet || width <= 0 || height <= 0) return;
  RECT now{};
  GetWindowRect(dialog, &now);
  // An unset position is the dialog's own; the screens keep the dialog on them.
  int32_t placement[4] = {x == kNotSet ? now.left : x, y == kNotSet ? now.top : y, width, height};
  MoveDialogBoxToPoint_EX(placement);
  MoveWindow(dialog, placement[0], placement[1], placement[2], placement[3], TRUE);
  RECT client{};
  GetClientRect(dialog, &client);
  const int frame = GetSystemMetrics(SM_CXDLGFRAME);
  RECT button{};
  GetWindowRect(GetDlgItem(dialog, kPlaceButton), &button);
  const int bw = button.right - button.left, bh = button.bottom - button.top;
  const int by = client.bottom - frame - bh;
  int bx = client.right - frame - bw;
  for (int item : {int{IDCANCEL}, int{IDOK}, int{kPlaceButton}}) {
    SetWindowPos(GetDlgItem(dialog, item), nullptr, bx, by, bw, bh, SWP_NOZORDER);
    bx -= bw + frame;
  }
  // Help at the left, the status icon after it and the status text up to the buttons,
  // both raised by 10 pixels over the button row.
  RECT help{}, icon{};
  GetWindowRect(GetDlgItem(dialog, kHelp), &help);
  GetWindowRect(GetDlgItem(dialog, kStatusIconItem), &icon);
  const int hw = help.right - help.left, iw = icon.right - icon.left, ih = icon.bottom - icon.top;
  SetWindowPos(GetDlgItem(dialog, kHelp), nullptr, frame, by, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  const int ix = frame + hw + frame;
  SetWindowPos(GetDlgItem(dialog, kStatusIconItem), nullptr, ix, by + bh - ih, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  const int tx = ix + iw + frame;
  SetWindowPos(GetDlgItem(dialog, kStatusText), nullptr, tx, by - 10, std::max(20, bx + bw - tx), bh + 10,
               SWP_NOZORDER);
  // The header group spans the top.
  RECT header{};
  GetWindowRect(GetDlgItem(dialog, kHeader), &header);
  POINT top{header.left, header.bottom};
  ScreenToClient(dialog, &top);
  POINT headerCorner{header.left, header.top};
  ScreenToClient(dialog, &headerCorner);
  SetWindowPos(GetDlgItem(dialog, kHeader), nullptr, 0, 0, std::max<int>(20, client.right - headerCorner.x - frame),
               header.bottom - header.top, SWP_NOMOVE | SWP_NOZORDER);
  const int areaTop = top.y + frame, areaHeight = std::max(20, by - 10 - areaTop);
  const int areaWidth = std::max(20, static_cast<int>(client.right) - 2 * frame);
  HWND area = GetDlgItem(dialog, withPage ? kTab : kAnimation);
  SetWindowPos(area, nullptr, frame, areaTop, areaWidth, areaHeight, SWP_NOZORDER);
  if (withPage && page) PageFit(GetDlgItem(dialog, kTab), page);
}

HWND CableEntryPageCreate(HWND tab, int32_t page) {
  if (!tab || page < 0 || page >= kPages) return nullptr;
  HWND window = CreateDialogParamA(ModuleResourceInstance(), kPageTemplates[page], tab, kPageProcs[page], 0);
  if (!window) return nullptr;
  PageSizeTake(window, page);
  PageFit(tab, window);
  return window;
}

void CableEntryRefresh(HWND dialog) {
  CableEntryState& s = CableEntries();
  GlandTableState& t = GlandTable();
  if (HWND animation = ProgressAnimationCreate(dialog, kAnimation)) {
    SendMessageA(animation, ACM_STOP, 0, 0);
    ShowWindow(animation, SW_HIDE);
    DestroyWindow(animation);
  }
  WorkerKeepRunningSet(1);
  const int32_t place = Places().currentPlace;
  if (place != s.loadedPlace) {
    Progress(dialog, "A szereléshelyre érkező kábelek betöltése folyik.");
    CableEntryListRead(place);
    PlaceCablesCollect(place);
    Progress(dialog, "A kábelekhez rendelt tömszelencék ellenőrzése folyik.");
    // A list the rebuild left as it was stored has nothing new to read or choose.
    if (WorkerKeepRunning() && s.changed) CableDiametersRefresh(dialog);
    if (WorkerKeepRunning() && s.changed) GlandAutoAssignPending();
  }
  Progress(dialog, "A tömszelence összesítő és lemez kivágási terv grafikus adatainak frissítése folyik.");
  GlandTableRowsBuild();
  PlateCutoutHolesBuild();
  t.placeByPointing = D().position;
  PlacedObjectsLoad(dialog);
  PlateSizesFromCabinet();
  Progress(dialog, "A szereléshely anyagainak betöltése és frissítése folyik.");
  PostMessageA(dialog, WM_COMMAND, kTabsReady, 0);
}

std::string CableEntryStatusText() {
  const CableEntryList* list = CableEntries().list;
  const int32_t count = list ? list->count : 0;
  int32_t notNeeded = 0, missing = 0, faulty = 0, higher = 0, own = 0;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t f = list->entries[i].flags;
    if (f & kCableEntryGlandNotNeeded) {
      ++notNeeded;
      continue;
    }
    if (f & kCableEntryNoGland) ++missing;
    if (f & kCableEntryFaulty) ++faulty;
    if (f & kCableEntryIpHigher) ++higher;
    if (f & kCableEntryUserChoice) ++own;
  }
  char text[512];
  std::snprintf(text, sizeof text, "Szereléshelyre érkező kábelek száma: %i"_cp.c_str(), count);
  std::string line = text;
  if (notNeeded + missing + faulty + higher + own == 0) return line;
  line += "\nEbből a tömszelence hozzárendelés:"_cp.c_str();
  const struct {
    int32_t value;
    const char* format;
  } parts[] = {{missing, " -Nincs megadva: %i"},
               {faulty, " -Hibás: %i"},
               {higher, " -Nagyobb IP: %i"},
               {own, " -Felhasználó egyedi kiválasztás: %i"},
               {notNeeded, " -Nem kell tömszelence: %i"}};
  for (const auto& p : parts) {
    if (p.value <= 0) continue;
    std::snprintf(text, sizeof text, cp1250::FromUtf8(p.format).c_str(), p.value);
    line += text;
  }
  return line;
}

void CableEntryStatusShow(HWND dialog, int32_t page) {
  if (!dialog) return;
  std::string text;
  int32_t icon = 4;
  bool placeButton = false;
  // The status icon's tooltip: the module's text of the page, or the electrical string
  // of the placed object's state.
  int32_t tip = 1538;
  uint8_t tipSource = 1;
  auto state = [&](int32_t id) {
    icon = id == 1538 ? 4 : id == 1537 ? 1 : id == 1540 ? 2 : 3;
    char buffer[256] = {};
    ElSysString(id, buffer, sizeof buffer);
    text = buffer;
    placeButton = true;
    tip = id;
  };
  auto own = [&](int32_t id) {
    tip = id;
    tipSource = 0;
  };
  switch (page) {
    case 0:
      text = CableEntryStatusText();
      own(911);
      break;
    case 1:
      text = "Tömszelence kiválasztás beállítása"_cp.c_str();
      icon = 1;
      own(912);
      break;
    case 2: state(GlandTableStateTextId()); break;
    case 3: state(PlateCutoutStateTextId()); break;
    case 4:
      text = "Szereléshely anyagainak megadása"_cp.c_str();
      icon = 1;
      own(913);
      break;
    default: state(1538); break;
  }
  SetToolTipWindowTextKind(&D().tips, GetDlgItem(dialog, kStatusIconItem), tip, tipSource);
  SetDlgItemTextA(dialog, kStatusText, text.c_str());
  EnableWindow(GetDlgItem(dialog, kPlaceButton), placeButton);
  StatusIconDraw(dialog, icon);
}

INT_PTR CALLBACK PlaceCableDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState& d = D();
  switch (message) {
    case WM_INITDIALOG:
      d.dialog = dialog;
      d.tab = nullptr;
      d.page = nullptr;
      d.refreshPending = true;
      SetNewHwnd(dialog);
      FirstOpeningTake(dialog);
      if (HMENU menu = GetSystemMenu(dialog, FALSE)) {
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING, kDefaultLayout,
                    ModuleString(kDefaultLayoutText, "Eredeti méret és oszlopszélességek"_cp).c_str());
      }
      if (d.place[2] != kNotSet && d.place[3] != kNotSet) {
        RECT now{};
        GetWindowRect(dialog, &now);
        const int32_t x = d.place[0] == kNotSet ? now.left : d.place[0];
        const int32_t y = d.place[1] == kNotSet ? now.top : d.place[1];
        d.laying = true;
        CableEntryDialogLayout(dialog, x, y, d.place[2], d.place[3], nullptr, 0);
        d.laying = false;
      }
      ShowWindow(GetDlgItem(dialog, kTab), SW_HIDE);
      HeaderShow(dialog);
      d.tips = ToolTipList{};
      SetModulRc(ModuleResourceInstance());
      SetToolTipWindow(&d.tips, dialog, kStatusIconItem, 1538, 1);
      PostMessageA(dialog, WM_COMMAND, kRefreshNow, 0);
      return TRUE;
    case WM_SETCURSOR:
      CallToolTipWindow(&d.tips, dialog, wParam, lParam);
      return FALSE;
    case WM_MOUSEACTIVATE:
      CloseToolTipWindow(&d.tips, dialog);
      return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&d.tips, dialog);
      return FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && item->CtlID == static_cast<UINT>(kStatusIconItem)) {
        CableEntryStatusShow(dialog, d.currentPage);
        return TRUE;
      }
      if (item && item->CtlID == static_cast<UINT>(kTab)) {
        CableEntryTabPaint(item);
        return TRUE;
      }
      return FALSE;
    }
    case WM_MOVE: {
      RECT r{};
      GetWindowRect(dialog, &r);
      d.place[0] = r.left;
      d.place[1] = r.top;
      return FALSE;
    }
    case WM_SIZE:
      DialogSized(dialog);
      return FALSE;
    case WM_GETMINMAXINFO:
      SetSizeableDlgMaxSize(dialog, reinterpret_cast<MINMAXINFO*>(lParam));
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != static_cast<WPARAM>(kDefaultLayout)) return FALSE;
      DefaultLayoutRestore(dialog);
      return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n) return FALSE;
      // The tabs' tooltip names the tab it asks about, not the tab control.
      if (n->code == TTN_NEEDTEXTA)
        return TabNotifyHandle(&d.page, ModuleResourceInstance(), kTab, n, &d.currentPage, CableEntryPageCreate,
                               kFirstTabTip) != 0;
      if (n->idFrom != static_cast<UINT_PTR>(kTab) || n->code != TCN_SELCHANGE) return FALSE;
      if (!PageAllowed(TabCtrl_GetCurSel(d.tab))) {
        MessageBeep(0);
        TabCtrl_SetCurSel(d.tab, d.currentPage);
        return TRUE;
      }
      TabNotifyHandle(&d.page, ModuleResourceInstance(), kTab, n, &d.currentPage, CableEntryPageCreate, kFirstTabTip);
      CableEntryStatusShow(dialog, d.currentPage);
      return TRUE;
    }
    case WM_HELP:
      ModuleHelpTopicShow(dialog, kHelpTopic + d.currentPage);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kRefreshNow:
          if (d.refreshPending) {
            d.refreshPending = false;
            CableEntryRefresh(dialog);
          }
          return TRUE;
        case kTabsReady:
          TabsMake(dialog);
          return TRUE;
        case kGlandsOn:
        case kTableOn:
        case kPlanOn:
          SwitchToggled(dialog, LOWORD(wParam));
          return TRUE;
        case IDOK:
        case IDCANCEL:
        case kPlaceButton:
          if (d.page) DestroyWindow(d.page);
          d.page = nullptr;
          EndDialog(dialog, LOWORD(wParam) == IDCANCEL ? 0 : LOWORD(wParam));
          return TRUE;
        case kHelp:
          ModuleHelpTopicShow(dialog, kHelpTopic + d.currentPage);
          return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      DestroyToolTipWindow(&d.tips, dialog);
      if (d.page) DestroyWindow(d.page);
      d.page = nullptr;
      d.dialog = nullptr;
      return FALSE;
  }
  return FALSE;
}

void CableEntryCommand(HWND owner) {
  DialogState& d = D();
  CableEntryState& s = CableEntries();
  GlandTableState& t = GlandTable();
  PressedToolBar(kCommandButton);
  SetHighLightElemAdress(0);
  CableEntryStateRelease(0);
  if (OpenPlaceAparatsFile(1) > 0) {
    EnabledToolBarAll();
    return;
  }
  if (CableEntryListAlloc() != 0 || FieldMaterialListAlloc() != 0 || GlandTableRowsAlloc() != 0) {
    CableEntryStateRelease(1);
    EnabledToolBarAll();
    return;
  }
  const PlaceStore& places = Places();
  const int32_t place = places.currentPlace;
  ReadFieldPlaceAparats(place, 0, 1);
  CabinetRecordKeep();
  CabinetViewPlacementSet(0, 0, 0, 0);
  s.placeIp = place >= 1 && place <= static_cast<int32_t>(places.records.size()) ? places.records[place - 1].protection : 0;
  PlaceCablesSettingsRead();
  if (d.firstOpening) {
    GeneralRuleRead();
    GlandTableTemplateRead();
    PlateTemplateInit();
    d.firstOpening = false;
  }
  t.placed = t.current;
  t.placedPlate = t.plate;
  const LayoutPageLimits limits = LayoutPageLimitsGet();
  t.firstHeight = limits.firstHeight;
  t.nextHeight = limits.nextHeight;
  t.availableWidth = limits.widthMost;
  // No build scale yet: the scale of an earlier placement does not carry over.
  t.tableScale = -1;
  if (place != s.blockPlace) {
    s.placeBlock = s.generalBlock;
    GlandSelectionBlockRead(place, s.placeBlock);
    if (!s.placeBlock.glandsOn) s.placeBlock.record = s.generalBlock.record;
  }
  d.placeCopy = s.placeBlock;
  if (place != FieldMaterials().loadedPlace) FieldMaterialListRead(place);

  const INT_PTR result = CableEntryDialogRun(owner);
  PlaceCablesSettingsWrite();
  if (result == IDOK || result == kPlaceButton) {
    if (std::memcmp(&s.placeBlock, &d.placeCopy, sizeof s.placeBlock) != 0) {
      if (GlandSelectionBlockWrite(place, s.placeBlock) == 0) d.placeCopy = s.placeBlock;
      else PlaceListNotStoredTell(owner, place, "tömszelence kiválasztási szabálya");
    }
    if (std::memcmp(&s.generalBlock, &s.generalCopy, sizeof s.generalBlock) != 0) {
      GlandSelectionRecordToSettings(s.generalBlock.record, settings::Gland().current);
      settings::GlandSettingsProjectWrite();
      settings::Gland().stored = settings::Gland().current;
      s.generalCopy = s.generalBlock;
    }
    if (s.changed && CableEntryListWrite(place) != 0) {
      s.changed = 1;
      PlaceListNotStoredTell(owner, place, "kábelbevezetési listája");
    }
    if (FieldMaterials().changed && FieldMaterialListWrite(place) != 0) {
      FieldMaterials().changed = 1;
      PlaceListNotStoredTell(owner, place, "anyaglistája");
    }
    GlandTableSettingsWrite();
    PlateTemplateStore();
    if (result == kPlaceButton) {
      int32_t started = 0;
      if (d.currentPage == 2) started = GlandTablePlaceCommand();
      else if (d.currentPage == 3) started = PlateCutoutPlaceCommand();
      else MessageBeep(0);
      if (started) return;
    } else {
      const GlandSelectionBlock& b = s.placeBlock;
      int32_t mask = 0;
      if (t.tablePlaced && (!b.glandsOn || !b.summaryTable)) mask |= 1;
      if (t.planPlaced && (!b.glandsOn || !b.cutoutPlan)) mask |= 2;
      PlacedHighlightClear();
      if (mask) {
        // Nothing of the command draws over the groups while they go.
        SetHighLightElemAdress(0);
        if (ApplDllVezMu* host = ModuleHost()) host->CommandRedrawHook = nullptr;
        PlacedGroupsDeleteOnPages(mask);
      }
      // A plan taken off the plate leaves no placement in the cabinet's view to be stored.
      if (mask & 2) CabinetViewPlacementSet(0, 0, 0, 0);
    }
  } else {
    PlacedHighlightClear();
    s.placeBlock = d.placeCopy;
    s.generalBlock = s.generalCopy;
    t.current = t.templateSettings;
    t.plate = t.plateTemplate;
  }
  CableEntryStateRelease(1);
  EnabledToolBarAll();
}

}  // namespace cableentry
