// The printing of the list pages.
#include "pages/list_print.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "docoutput/doc_print_settings.h"
#include "docoutput/page_output.h"
#include "drawing_size.h"
#include "frame/ell.h"
#include "list_control.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/segbase_guard.h"
#include "frame/worker.h"
#include "pages/list_page_store.h"
#include "base/list_settings.h"
#include "pages/list_unit.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/progress_dialogs.h"
#include "output_engine.h"
#include "output_state.h"
#include "plan_page_file.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "plans/page_progress.h"
#include "plans/plan_data_dialog.h"
#include "print_view.h"
#include "base/rowlister_module_state.h"
#include "win32_print_output.h"
#include "datasources/data_sources.h"
#include "datasources/manufacturer_choice.h"
#include "segbase.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_draw_settings.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kHelpContext = 109;
constexpr int kGroupStride = 8;
constexpr int kTitleField = 16406, kDataButton = 16407, kPagesText = 16408, kChosenText = 16409,
              kIconButton = 16410, kNoneButton = 16411, kChooseButton = 16412, kAllButton = 16413;
constexpr int kTotalIcon = 16405, kTotalPages = 29070, kTotalChosen = 29071;
constexpr int kAllGroups = 2061, kNoGroups = 2063;
constexpr int kSettingsButton = 16102, kShowPagesBox = 16103, kSingleJobBox = 16104;
constexpr int kPrinterSetup = 1011, kSourceCombo = 1111, kWriteBox = 10002;
constexpr int kPrinterItem = 2100, kCopyItem = 29030, kPrintedItem = 1651;
constexpr int32_t kQuietLoadBit = 0x10;
constexpr char kSystemTitle[] = "TarvoCAD VOLMARK V10.1";
// The module library's texts hold 4501-4506: the tooltips of the dialog are 14501-14506.
constexpr int kTipChoose = 14501, kTipAll = 14502, kTipNone = 14503, kTipData = 14504, kTipAllGroups = 14505,
              kTipNoGroups = 14506;

ToolTipList g_tips;

ListPrintState& P() { return ListPrint(); }
ListSettingsRecord& Settings() { return ListSettings(); }
FieldStateRecord& Page() { return CurrentFieldState(); }

int Group(int id, int first) {
  const int offset = id - first;
  if (offset < 0 || offset % kGroupStride != 0) return 0;
  const int group = offset / kGroupStride + 1;
  return group <= kPrintGroups ? group : 0;
}

// The page-state record on page `page` of group `group` of the list pages.
void GroupMakeCurrent(int group, int page) {
  FieldStateRecord& state = Page();
  state.subNumber = static_cast<int16_t>(group);
  state.pageKind = static_cast<uint8_t>(kListPageKind);
  if (page > 0) state.pageNumber = static_cast<int16_t>(page);
  rowlister::PageStoreSelect();
}

void GroupCountsLoad(int group) {
  GroupMakeCurrent(group, 0);
  SegbaseGuard sequence;
  rowlister::PageCountsLoad();
}

int32_t Copies() {
  const int32_t c = PrintViewOf(ModuleHost())->copies;
  return c < 1 ? 1 : c;
}

bool UnitOpen() { return ListUnit().pageDataUnit == kListUnit; }

void IconDraw(const DRAWITEMSTRUCT* item, int state) {
  HBITMAP bitmap = LoadBitmapA(ModuleResourceInstance(), "TervLap");
  if (!bitmap) return;
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  const int side = info.bmHeight;
  const RECT& r = item->rcItem;
  FillRect(item->hDC, &r, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
  HDC memory = CreateCompatibleDC(item->hDC);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const int x = r.left + (r.right - r.left - side) / 2;
  const int y = r.top + (r.bottom - r.top - side) / 2;
  BitBlt(item->hDC, x, y, side, side, memory, state * side, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

void Number(HWND dialog, int id, int32_t value) { SetDlgItemInt(dialog, id, static_cast<UINT>(value), TRUE); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

// The counts beside an icon and the buttons that need pages; shown again with each
// drawing of the icon.
void GroupCountsShow(HWND dialog, int k) {
  const ListPageSelection& s = P().groups[k - 1];
  const int base = kGroupStride * (k - 1);
  Number(dialog, kPagesText + base, s.pageCount);
  Number(dialog, kChosenText + base, s.selectedCount);
  for (int b : {kDataButton, kNoneButton, kChooseButton, kAllButton}) Enable(dialog, b + base, s.pageCount > 0);
}

void TotalCountsShow(HWND dialog) {
  PageSelectionTotals();
  const ListSettingsRecord& s = Settings();
  Number(dialog, kTotalPages, s.listPages);
  Number(dialog, kTotalChosen, s.chosenPages);
  Enable(dialog, kAllGroups, s.listPages > 0);
  Enable(dialog, kNoGroups, s.listPages > 0);
}

void IconsRedraw(HWND dialog, int group) {
  if (group > 0) GroupCountsShow(dialog, group);
  TotalCountsShow(dialog);
  if (group > 0) InvalidateRect(GetDlgItem(dialog, kIconButton + kGroupStride * (group - 1)), nullptr, TRUE);
  InvalidateRect(GetDlgItem(dialog, kTotalIcon), nullptr, TRUE);
}

void AllIconsRedraw(HWND dialog) {
  for (int k = 1; k <= kPrintGroups; ++k) IconsRedraw(dialog, k);
}

// The plan title of each group's title block data, "-" for a group without pages.
void TitlesShow(HWND dialog) {
  const int16_t group = Page().subNumber;
  for (int k = 1; k <= kPrintGroups; ++k) {
    std::string title = "-";
    if (P().groups[k - 1].pageCount > 0) {
      GroupMakeCurrent(k, 0);
      SegbaseGuard sequence;
      LoadPlanDataList();
      title.assign(PlanData().record.planName, strnlen(PlanData().record.planName, sizeof PlanData().record.planName));
    }
    SetDlgItemTextA(dialog, kTitleField + kGroupStride * (k - 1), title.c_str());
  }
  GroupMakeCurrent(group, 0);
}

void SwitchesShow(HWND dialog) {
  CheckDlgButton(dialog, kShowPagesBox, Settings().printSwitch16103 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kSingleJobBox, Settings().printSwitch16104 ? BST_CHECKED : BST_UNCHECKED);
}

std::string SourceText(int kind) {
  const RowlisterModuleState& m = RowlisterModule();
  if (kind == kSourceQualified) return m.qualifiedName;
  return m.sourceNames[kind];
}

void SourceComboFill(HWND dialog) {
  HWND combo = GetDlgItem(dialog, kSourceCombo);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  RowlisterModuleState& m = RowlisterModule();
  const Ell* ell = ModuleEll();
  const int mode = ell ? ell->SingleLineProjectKind : 0;
  auto add = [&](const std::string& text, bool selected) {
    const LRESULT at = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (selected && at != CB_ERR) SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  };
  if (mode < 1) {
    datasources::DataHandleSettingsRead();
    const datasources::DataHandleSettings& switches = datasources::DataSources().settings;
    const int kind = m.source.sourceKind;
    if (ListProjectOpen()) add(SourceText(kSourceProject), kind == kSourceProject);
    if (switches.isWork) add(SourceText(kSourceWorkplace), kind == kSourceWorkplace);
    if (switches.isCenter) add(SourceText(kSourceCentral), kind == kSourceCentral);
    add(SourceText(kSourceQualified), kind == kSourceQualified);
    return;
  }
  std::string text = SourceText(kSourceCentral);
  if (ell->UtilityCentreFolder[0] && mode == 1) text = cp1250::FromUtf8("DUNO Központi adatbázis");
  if (ell->UtilityCentreFolder[0] && mode == 2) text = cp1250::FromUtf8("PELO Központi adatbázis");
  add(text, true);
  EnableWindow(combo, FALSE);
  datasources::DataSourceEditFlagSet(kSourceCentral, dialog);
  m.source.sourceKind = kSourceCentral;
}

void SourceChange(HWND dialog) {
  HWND combo = GetDlgItem(dialog, kSourceCombo);
  const LRESULT at = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  char text[64] = "";
  if (at != CB_ERR) SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
  RowlisterModuleState& m = RowlisterModule();
  int kind = -1;
  for (int k : {kSourceWorkplace, kSourceQualified, kSourceCentral, kSourceProject})
    if (kind < 0 && SourceText(k) == text) kind = k;
  if (kind < 0 || (kind == kSourceProject && !ListProjectOpen())) {
    MessageBeep(MB_OK);
  } else {
    // The qualified source's selections are not kept.
    if (kind != kSourceQualified) PageSelectionsSave();
    ListUnitClose();
    m.source.sourceKind = static_cast<uint8_t>(kind);
    m.source.changed = 1;
    if (kind == kSourceProject) ProjectSettingsApply(ProjectDrawSettingsBlock());
    else ProjectDrawSettingsClear();
    ListUnitOpen();
    PageSelectionsLoad();
    TitlesShow(dialog);
    SwitchesShow(dialog);
    AllIconsRedraw(dialog);
  }
  datasources::DataSourceSymbolTableLoad(m.source.sourceKind, 1);
  InvalidateRect(GetDlgItem(dialog, 4104), nullptr, TRUE);
}

void DialogInit(HWND dialog) {
  P().dialog = dialog;
  SourceComboFill(dialog);
  TitlesShow(dialog);
  SwitchesShow(dialog);
  AllIconsRedraw(dialog);
  SetModulRc(ModuleResourceInstance());
  g_tips = ToolTipList{};
  SetToolTipWindow(&g_tips, dialog, kAllGroups, kTipAllGroups, 0);
  SetToolTipWindow(&g_tips, dialog, kNoGroups, kTipNoGroups, 0);
  for (int i = 0; i < kPrintGroups; ++i) {
    const int base = kGroupStride * i;
    SetToolTipWindow(&g_tips, dialog, kDataButton + base, kTipData, 0);
    SetToolTipWindow(&g_tips, dialog, kAllButton + base, kTipAll, 0);
    SetToolTipWindow(&g_tips, dialog, kChooseButton + base, kTipChoose, 0);
    SetToolTipWindow(&g_tips, dialog, kNoneButton + base, kTipNone, 0);
  }
  SetToolTipWindow(&g_tips, dialog, 4103, 1673, 1);
  SetToolTipWindow(&g_tips, dialog, 4105, 1674, 1);
}

void AllGroupsSet(HWND dialog, int state) {
  for (ListPageSelection& s : P().groups) rowlister::PageSelectionSetAll(state, s);
  AllIconsRedraw(dialog);
}

void TitleBlockDataEdit(HWND dialog, int group) {
  const int shown = Settings().shownDrawnList;
  GroupMakeCurrent(group, 0);
  {
    SegbaseGuard sequence;
    LoadPlanDataList();
  }
  const std::string before(PlanData().record.planName, sizeof PlanData().record.planName);
  PlanDataListBox(dialog, group == shown ? 1 : 0);
  if (before != std::string(PlanData().record.planName, sizeof PlanData().record.planName)) TitlesShow(dialog);
}

INT_PTR Command(HWND dialog, int id, int notification) {
  switch (id) {
    case IDOK: ListPrintRun(); return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case kPrinterSetup: docoutput::PrinterSetupFromDialog(dialog); return TRUE;
    case kSourceCombo:
      if (notification == CBN_SELCHANGE) SourceChange(dialog);
      return TRUE;
    case kAllGroups: AllGroupsSet(dialog, kSelectionAllPages); return TRUE;
    case kNoGroups: AllGroupsSet(dialog, kSelectionNoPage); return TRUE;
    case 2082: RowlisterHelpContext(kHelpContext); return TRUE;
    case 4103: datasources::ManufacturerPropertyShow(dialog); return TRUE;
    case 4105:
      // Another maker's catalogue is another list unit: the run prints from the new one.
      if (datasources::ManufacturerTypeDialog(dialog)) {
        ListStateSave();
        ListUnitClose();
        ListUnitOpen();
        TitlesShow(dialog);
        InvalidateRect(GetDlgItem(dialog, 4104), nullptr, TRUE);
      }
      return TRUE;
    case kSettingsButton: ListPrintDialogOpen(dialog); return TRUE;
    case kShowPagesBox:
      Settings().printSwitch16103 = Settings().printSwitch16103 ? 0 : 1;
      Settings().changed = kListSettingsChanged;
      return TRUE;
    case kSingleJobBox:
      Settings().printSwitch16104 = Settings().printSwitch16104 ? 0 : 1;
      Settings().changed = kListSettingsChanged;
      return TRUE;
    default: break;
  }
  if (int k = Group(id, kDataButton)) {
    TitleBlockDataEdit(dialog, k);
    return TRUE;
  }
  if (int k = Group(id, kNoneButton)) {
    rowlister::PageSelectionSetAll(kSelectionNoPage, P().groups[k - 1]);
    IconsRedraw(dialog, k);
    return TRUE;
  }
  if (int k = Group(id, kAllButton)) {
    rowlister::PageSelectionSetAll(kSelectionAllPages, P().groups[k - 1]);
    IconsRedraw(dialog, k);
    return TRUE;
  }
  if (int k = Group(id, kIconButton)) {
    PageGroupSelectDlg(id, dialog, k);
    return TRUE;
  }
  if (int k = Group(id, kChooseButton)) {
    PageGroupSelectDlg(id, dialog, k);
    return TRUE;
  }
  return FALSE;
}

void DrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  const int id = static_cast<int>(item->CtlID);
  if (id == kTotalIcon) {
    TotalCountsShow(dialog);
    IconDraw(item, Settings().pageSelectionState);
    return;
  }
  const int k = Group(id, kIconButton);
  if (!k) return;
  GroupCountsShow(dialog, k);
  IconDraw(item, P().groups[k - 1].state);
}

// The page-state record back on the group and page the module shows.
void ShownPageRestore(int page) {
  const int group = Settings().shownDrawnList;
  GroupMakeCurrent(group, page);
  {
    SegbaseGuard sequence;
    ListPagesShow();
  }
  if (HWND main = ModuleMainWindow()) PostMessageA(main, WM_PAINT, 0, 0);
}

HWND Progress() { return Worker().progressDialog; }

std::string PageText(int group, int page) {
  const std::string lap = [] {
    char text[64] = "";
    ElSysString(101, text, sizeof text);
    return text[0] ? std::string(text) : cp1250::FromUtf8("lap...");
  }();
  char number[32];
  std::snprintf(number, sizeof number, " : %5i.", page);
  return std::string(RowlisterModule().groupNames[group - 1]) + number + lap;
}

std::string PageLabel() {
  char text[256] = "";
  if (Progress()) GetDlgItemTextA(Progress(), kTotalChosen, text, sizeof text);
  return text;
}

bool Aborted() { return OutputStateRecord.abortFlag != 0; }


// ---------------------------------------------------------------------------
// The page choice of one group

constexpr int kPageList = 1652, kGroupPages = 29070, kGroupChosen = 29071, kGroupIcon = 16454;
constexpr int kInvert = 1614;
constexpr int kGroupTitleFirst = 14187;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";

struct GroupChoice {
  ListPageSelection working{};
  int group = 0;
  std::string title;
  HWND list = nullptr;
};
GroupChoice& Choice() {
  static GroupChoice choice;
  return choice;
}

ListControlDesc& PageListRecord() {
  static ListControlDesc record = [] {
    const int32_t widths[2] = {72, 420};
    return ListCtrlRecordMake("SetPageList", 2, 4941, kPageList, widths);
  }();
  return record;
}

std::string ElectricalText(int32_t id, const char* fallback) {
  char text[64] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? std::string(text) : cp1250::FromUtf8(fallback);
}

void ChoiceCountsShow(HWND dialog) {
  const ListPageSelection& w = Choice().working;
  Number(dialog, kGroupPages, w.pageCount);
  Number(dialog, kGroupChosen, w.selectedCount);
  for (int id : {kAllGroups, kNoGroups, kInvert}) Enable(dialog, id, w.pageCount > 0);
  InvalidateRect(GetDlgItem(dialog, kGroupIcon), nullptr, TRUE);
  if (Choice().list) InvalidateRect(Choice().list, nullptr, TRUE);
}

void ChoiceRowToggle(HWND dialog, intptr_t row) {
  ListPageSelection& w = Choice().working;
  if (row < 0 || row >= w.pageCount || row == LIST_MODULE_PLACEHOLDER_ROW) {
    MessageBeep(MB_OK);
    return;
  }
  rowlister::PageSelectionToggle(w, static_cast<int>(row) + 1);
  ChoiceCountsShow(dialog);
}

void ChoiceRowDraw(const DRAWITEMSTRUCT* item) {
  const intptr_t row = static_cast<intptr_t>(item->itemData);
  const bool placeholder = row == LIST_MODULE_PLACEHOLDER_ROW;
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = GetSysColor(COLOR_WINDOWTEXT);
  if (placeholder) {
    back = 0xC0C0C0;
    fore = 0x0000FF;
  } else if (rowlister::PageSelected(Choice().working, static_cast<int>(row) + 1)) {
    back = 0x7F0000;
    fore = 0xFFFFFF;
  }
  HDC dc = item->hDC;
  RECT rect = item->rcItem;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  char text[300];
  if (placeholder) {
    std::snprintf(text, sizeof text, "%s", ElectricalText(240, "Nincsenek tervlapok...").c_str());
    DrawTextA(dc, text, -1, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  const int first = static_cast<int>(SendMessageA(item->hwndItem, LVM_GETCOLUMNWIDTH, 0, 0));
  std::snprintf(text, sizeof text, "%3i. %s", ListPageOffset() + static_cast<int>(row) + 1,
                ElectricalText(101, "lap...").c_str());
  RECT cell{rect.left + 2, rect.top, rect.left + first, rect.bottom};
  TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  std::snprintf(text, sizeof text, "%s", PageTitleOf(static_cast<int>(row) + 1, 255).c_str());
  cell.left = rect.left + first + 2;
  cell.right = rect.right;
  TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

INT_PTR CALLBACK PageGroupSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  GroupChoice& c = Choice();
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowTextA(dialog, c.title.c_str());
      HINSTANCE titles = ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance();
      c.list = ListCtrlColumnsCreate(dialog, titles, &PageListRecord(), kUserList);
      if (c.list) ListCtrlRowsReset(c.list, &PageListRecord(), c.working.pageCount, -1);
      ChoiceCountsShow(dialog);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, IDOK); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case kInvert: rowlister::PageSelectionInvert(c.working); break;
        case kAllGroups: rowlister::PageSelectionSetAll(kSelectionAllPages, c.working); break;
        case kNoGroups: rowlister::PageSelectionSetAll(kSelectionNoPage, c.working); break;
        case 2082: RowlisterHelpContext(kHelpContext); return TRUE;
        default: return FALSE;
      }
      ChoiceCountsShow(dialog);
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header || header->idFrom != static_cast<UINT_PTR>(kPageList)) return FALSE;
      ListControlDesc desc{};
      desc.controlId = kPageList;
      ListSelectNotify(dialog, kPageList, reinterpret_cast<const NMLISTVIEW*>(lParam), &desc, ChoiceRowToggle, 1);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlType == ODT_LISTVIEW) ChoiceRowDraw(item);
      else if (item->CtlID == kGroupIcon) IconDraw(item, c.working.state);
      return TRUE;
    }
    case WM_DESTROY:
      if (c.list) ListCtrlColumnWidthsSave(&c.list, &PageListRecord(), kUserList);
      c.list = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

void PageGroupSelectDlg(int, HWND window, int group) {
  GroupMakeCurrent(group, 0);
  {
    SegbaseGuard sequence;
    rowlister::PageCountsLoad();
    PageTitlesLoad();
  }
  if (group < 1 || group > kPrintGroups) return;
  GroupChoice& c = Choice();
  c.group = group;
  // The module library's texts hold ids 190 and 191: the group titles are 14188-14193.
  c.title = ModuleString(kGroupTitleFirst + group, "");
  c.working = ListPrint().groups[group - 1];
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "LapListKijelolBox", window, PageGroupSelectDlgProc, 0);
  if (result == IDOK && c.working.changed) {
    ListPrint().groups[group - 1] = c.working;
    IconsRedraw(window, group);
  }
}

namespace {
}  // namespace

ListPrintState& ListPrint() {
  static ListPrintState state;
  return state;
}

bool rowlister::PageSelected(const ListPageSelection& s, int page) {
  if (page < 1 || page > kPrintSelectionPages) return false;
  return (s.bits[(page - 1) / 8] >> ((page - 1) % 8)) & 1;
}

void rowlister::PageSelectionRecount(ListPageSelection& s) {
  int32_t chosen = 0;
  for (int n = 1; n <= s.pageCount && n <= kPrintSelectionPages; ++n) chosen += PageSelected(s, n) ? 1 : 0;
  s.selectedCount = chosen;
  if (s.pageCount <= 0) s.state = kSelectionNoPagesAtAll;
  else if (chosen == 0) s.state = kSelectionNoPage;
  else if (chosen >= s.pageCount) s.state = kSelectionAllPages;
  else s.state = kSelectionSomePages;
}

void rowlister::PageSelectionToggle(ListPageSelection& s, int page) {
  if (page < 1 || page > s.pageCount || page > kPrintSelectionPages) return;
  s.bits[(page - 1) / 8] ^= static_cast<uint8_t>(1u << ((page - 1) % 8));
  s.changed = 1;
  PageSelectionRecount(s);
}

void rowlister::PageSelectionInvert(ListPageSelection& s) {
  for (int n = 1; n <= s.pageCount && n <= kPrintSelectionPages; ++n)
    s.bits[(n - 1) / 8] ^= static_cast<uint8_t>(1u << ((n - 1) % 8));
  s.changed = 1;
  PageSelectionRecount(s);
}

void rowlister::PageSelectionSetAll(int state, ListPageSelection& s) {
  if (state == kSelectionAllPages) {
    std::memset(s.bits, 255, sizeof s.bits);
    s.selectedCount = s.pageCount;
  } else {
    std::memset(s.bits, 0, sizeof s.bits);
    s.selectedCount = 0;
  }
  s.state = static_cast<uint8_t>(s.pageCount == 0 ? kSelectionNoPagesAtAll : state);
  s.changed = 1;
}

void rowlister::PageSelectionResize(ListPageSelection& s, int32_t count) {
  const bool whole = s.state == kSelectionAllPages;
  s.pageCount = std::clamp<int32_t>(count, 0, kListPageLast);
  if (whole) {
    PageSelectionSetAll(kSelectionAllPages, s);
    return;
  }
  // The pages beyond the count are no longer chosen.
  for (int n = s.pageCount + 1; n <= kPrintSelectionPages; ++n)
    s.bits[(n - 1) / 8] &= static_cast<uint8_t>(~(1u << ((n - 1) % 8)));
  PageSelectionRecount(s);
}

void PageSelectionTotals() {
  int32_t pages = 0, chosen = 0;
  for (const ListPageSelection& s : ListPrint().groups) {
    pages += s.pageCount;
    chosen += s.selectedCount;
  }
  ListSettingsRecord& settings = ListSettings();
  if (settings.listPages != pages || settings.chosenPages != chosen) {
    settings.listPages = pages;
    settings.chosenPages = chosen;
    settings.changed = kListSettingsChanged;
  }
  uint8_t state = kSelectionNoPagesAtAll;
  if (pages > 0) state = chosen == 0 ? kSelectionNoPage : (chosen >= pages ? kSelectionAllPages : kSelectionSomePages);
  settings.pageSelectionState = state;
}

void PageSelectionsLoad() {
  ListPrintState& p = ListPrint();
  std::memset(p.groups, 0, sizeof p.groups);
  const int16_t group = CurrentFieldState().subNumber;
  for (int k = 1; k <= kPrintGroups; ++k) {
    GroupCountsLoad(k);
    ListPageSelection& s = p.groups[k - 1];
    if (UnitOpen()) {
      SegbaseGuard sequence;
      ListPageSelection stored{};
      int32_t read = 0;
      if (DataBaseSegmensRead(kListUnit, 1, k, kListSelectionSegment, &stored, sizeof stored, &read) == 0 &&
          read == static_cast<int32_t>(sizeof stored))
        s = stored;
    }
    s.changed = 0;
    rowlister::PageSelectionResize(s, ListPageCount());
    // Fitting the record to the count is no change of the user's.
    s.changed = 0;
  }
  GroupMakeCurrent(group, 0);
  PageSelectionTotals();
}

void PageSelectionsSave() {
  if (!UnitOpen()) return;
  SegbaseGuard sequence;
  for (int k = 1; k <= kPrintGroups; ++k) {
    ListPageSelection& s = ListPrint().groups[k - 1];
    if (!s.changed) continue;
    ListPageSelection stored = s;
    stored.changed = 0;
    if (DataBaseSegmensWrite(kListUnit, 1, k, kListSelectionSegment, &stored, sizeof stored) == 0) s.changed = 0;
  }
}

void ListPagePrintCommand(HWND owner) {
  const int page = CurrentFieldState().pageNumber;
  PageSaveWithProgress(page, 1);
  PageSelectionsLoad();
  DialogBoxParamA(ModuleResourceInstance(), "ListaNyomtatSet", owner, ListPrintDlgProc, 0);
  PageSelectionsSave();
  GroupCountsLoad(ListSettings().shownDrawnList);
}

INT_PTR CALLBACK ListPrintDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g_tips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG: DialogInit(dialog); return TRUE;
    case WM_HELP: RowlisterHelpContext(kHelpContext); return TRUE;
    case WM_DRAWITEM:
      if (wParam == 4104) datasources::ManufacturerLogoButtonDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), datasources::Manufacturer().row, 4104);
      else DrawItem(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_DESTROY: P().dialog = nullptr; return FALSE;
    default: return FALSE;
  }
}

void ListPrintRun() {
  if (RowlisterBusy() != 0 || Worker().busy) {
    MessageBeep(MB_OK);
    return;
  }
  ListSettingsRecord& s = ListSettings();
  Worker().savedPosition = POINT{s.printDialogX, s.printDialogY};
  Worker().moved = 0;
  WorkerKeepRunningSet(1);
  HWND owner = P().dialog ? P().dialog : ModuleMainWindow();
  if (P().dialog) ShowWindow(P().dialog, SW_HIDE);
  PageJobRun(owner, "NyomtatasBox", ListPrintThread, PageProgressDlgProc);
  if (P().dialog) ShowWindow(P().dialog, SW_SHOW);
  if (Worker().moved) {
    s.printDialogX = Worker().savedPosition.x;
    s.printDialogY = Worker().savedPosition.y;
    s.changed = kListSettingsChanged;
  }
}

DWORD WINAPI ListPrintThread(LPVOID) {
  RowlisterBusy() = 1;
  const int page = CurrentFieldState().pageNumber;
  ApplDllVezMu* host = ModuleHost();
  SetOutputHostRecord(host);
  // The list pages' fills go to the device as their polygons stand.
  OutputStateRecord.filledPolygon = FilledPolygonDraw;
  P().printed = 0;
  if (OpenPrintDevice() == 0) {
    if (HWND d = Progress()) {
      SetDlgItemTextA(d, kPrinterItem, OutputStateRecord.printerName);
      Number(d, kTotalPages, ListSettings().chosenPages);
    }
    Worker().count = 0;
    Worker().total = Copies() * ListSettings().chosenPages;
    ListPagesPrint();
  }
  if (OutputStateRecord.dc) DeleteDC(OutputStateRecord.dc);
  OutputStateRecord.dc = nullptr;
  if (host) host->PrintDlg.hDC = nullptr;
  ShownPageRestore(page);
  RowlisterBusy() = 0;
  WorkerFinish(kWorkerEndedCommand);
  return 0;
}

namespace {

// The document bears the program's title; its PDF is named after the project and the
// database lists it holds (the window title's word without its ":...").
std::string ListsFileTitle() {
  char word[64] = "";
  ElSysString(107, word, sizeof word);
  std::string lists = word[0] ? std::string(word) : std::string("Adatbázislista:..."_cp);
  lists = lists.substr(0, lists.find(':'));
  const Ell* ell = ModuleEll();
  const char* project = ell && ell->SystemPaths
                            ? reinterpret_cast<const char*>(ell->SystemPaths + kSystemPathsProjectName)
                            : "";
  return std::string(project, strnlen(project, 33)) + " " + lists;
}

}  // namespace

void ListPagesPrint() {
  const bool single = ListSettings().printSwitch16104 != 0;
  const bool show = ListSettings().printSwitch16103 != 0;
  OutputStateRecord.abortFlag = 0;
  if (single) {
    PrintJobFileTitle(OutputStateRecord.dc, ListsFileTitle().c_str());
    docoutput::PrintReaderTitle(OutputStateRecord.dc, ListsFileTitle());
  }
  if (single && !docoutput::PrintDocumentStart(Progress(), kSystemTitle)) {
    OutputStateRecord.abortFlag = 1;
    return;
  }
  ApplDllVezMu* host = ModuleHost();
  for (int k = 1; k <= kPrintGroups && !Aborted(); ++k) {
    const ListPageSelection s = P().groups[k - 1];
    if (s.pageCount <= 0 || s.selectedCount <= 0) continue;
    GroupMakeCurrent(k, 0);
    {
      SegbaseGuard sequence;
      LoadPlanDataList();
      rowlister::PageCountsLoad();
    }
    bool stop = false;
    for (int n = 1; n <= s.pageCount && !stop; ++n) {
      if (!rowlister::PageSelected(s, n)) continue;
      if (!WorkerKeepRunning()) {
        stop = true;
        break;
      }
      GroupMakeCurrent(k, n);
      {
        SegbaseGuard sequence;
        ProjectServices().stampFileLoad(kListPageKind, n, 1);
        ListTitleText();
        if (!show && host) host->SystemOptionBits |= kQuietLoadBit;
        CurrentPageSet(n);
        if (host) host->SystemOptionBits &= ~kQuietLoadBit;
      }
      SetDrawingSize();
      ViewSet();
      if (HWND d = Progress()) SetDlgItemTextA(d, kTotalChosen, PageText(k, n).c_str());
      ListPagePrintCopies();
      if (Aborted()) stop = true;
    }
    if (!WorkerKeepRunning()) break;
  }
  if (single && !Aborted()) docoutput::PrintDocumentEnd();
}

void ListPagePrintCopies() {
  char format[160] = "";
  ElSysString(110, format, sizeof format);
  const std::string copyFormat = format[0] ? std::string(format) : cp1250::FromUtf8("A(z) %i-ik példány nyomtatása folyamatban....");
  const bool single = ListSettings().printSwitch16104 != 0;
  if (ListSettings().printSwitch16103 != 0) FastWindowRedraw();
  HWND d = Progress();
  char number[32];
  for (int c = 1; c <= Copies(); ++c) {
    if (!WorkerKeepRunning()) {
      std::snprintf(number, sizeof number, "%i.", P().printed);
      if (d) SetDlgItemTextA(d, kPrintedItem, number);
      return;
    }
    char text[256];
    std::snprintf(text, sizeof text, copyFormat.c_str(), c);
    if (d) SetDlgItemTextA(d, kCopyItem, text);
    const std::string title = std::string(kSystemTitle) + ": " + PageLabel();
    if (single) docoutput::PrintPage();
    else {
      PrintJobFileTitle(OutputStateRecord.dc, PageLabel().c_str());
      docoutput::PrintReaderTitle(OutputStateRecord.dc, PageLabel());
      docoutput::PrintPageDocument(d, title.c_str());
    }
    PageProgressAdvance(1);
    if (Aborted()) return;
  }
  ++P().printed;
  std::snprintf(number, sizeof number, "%i.", P().printed);
  if (d) SetDlgItemTextA(d, kPrintedItem, number);
}

void ListPrintDialogOpen(HWND owner) {
  docoutput::DocPrintDialogRun(owner, [](HWND) {
    // Page 1's title block is read as a plain list page: without a page record of its
    // own the example shows the sheet the list pages share.
    Stamp().perPageSettings = 0;
    SegbaseGuard sequence;
    ProjectServices().stampFileLoad(CurrentFieldState().pageKind, 1, 1);
  });
}
