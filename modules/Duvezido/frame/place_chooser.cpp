// The mounting place chooser of the cabinet layout: the place list painted by the module
// library's place row painter with the layout plan's data beside it, each place's data
// read once from its pages with the current place's page data put back, and the switch
// to the chosen place's first layout page.
#include "frame/place_chooser.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/duvezido_command_ids.h"
#include "cp1250.h"
#include "docfiles/plan_kinds.h"
#include "frame/duvezido_frame.h"
#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "list_control.h"
#include "moduleentry/list_editors.h"
#include "moduleentry/place_list.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "plans/plan_pages.h"
#include "view.h"
#include "window_redraw.h"
#include "dialog_place.h"
#include "plans/technical_plan_pages.h"
#include "frame/module_root.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kSection[] = "PlaceChooseDlg";
constexpr int32_t kCommand = IDM_DUVEZIDO_PLACE_SELECT, kList = 10201, kFrame = 1652, kHelpButton = 2082,
                  kHelpTopic = 100;
constexpr int32_t kFirstField = 13101, kPlanNumberField = 13107, kPlanCodeField = 13108, kPagesField = 13109,
                  kMarkersField = 13110;
constexpr int32_t kNoPlace = 58, kShownOnly = 65, kPageWordText = 101, kDefaultLayout = 397, kDefaultLayoutText = 1536;
constexpr int32_t kStopIcon = 16, kDifferenceDisplay = 4;
constexpr int kColumns = 10, kOwnColumnsFrom = 6;
constexpr int32_t kWidths[kColumns] = {64, 68, 150, 70, 53, 60, 90, 90, 60, 90};

struct Chooser {
  int chosen = 1;
  std::vector<PlaceChooserEntry> entries;  // empty outside the dialog's time
  ListControlDesc list = ListCtrlRecordMake("SetApparatPlaceList", kColumns, 20101, kList, kWidths);
  int32_t defaultWidths[kColumns] = {};
  bool defaultsTaken = false;
  HWND listWindow = nullptr;
  ListColumnEdits fields{};
  RECT opening{};
  DialogPosRecord posWritten{}, pos{}, sizeWritten{}, size{};
  char pageWord[9] = "";  // the page word: at most 8 characters
};
Chooser& C() {
  static Chooser chooser;
  return chooser;
}

std::string Text(const char* bytes, size_t size) { return std::string(bytes, strnlen(bytes, size)); }

std::string PagesText(int pages) {
  if (pages <= 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%i.%s", pages, C().pageWord);
  return text;
}

void HelpShow(HWND dialog) {
  HtmlHelpA(dialog, LayoutModule().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(kHelpTopic));
}

void LayoutRestore(HWND dialog) {
  const Chooser& c = C();
  DialogRestoreLayoutEx(dialog, kHelpButton, -1, kFrame, kList, c.pos.x, c.pos.y, c.size.width, c.size.height);
}

// The last field under the columns takes what the list's width leaves it.
void FieldRowFit() {
  Chooser& c = C();
  if (!c.listWindow) return;
  RECT client{};
  GetClientRect(c.listWindow, &client);
  int32_t rest = client.right - client.left;
  for (int column = 0; column < kColumns - 1; ++column) rest -= c.list.currentWidths[column] & 0xFFFF;
  c.list.currentWidths[kColumns - 1] = rest > 0 ? rest : 0;
  ListCtrlEditsPlace(c.listWindow, &c.list, &c.fields);
}

bool ChosenPlanned() {
  const PlaceStore& places = Places();
  const int index = C().chosen - 1;
  return index >= 0 && static_cast<size_t>(index) < places.records.size() &&
         places.records[static_cast<size_t>(index)].planned != 0;
}

void PostOk(HWND dialog) { ListPostOk(dialog); }

void DefaultLayoutRestore(HWND dialog) {
  Chooser& c = C();
  c.pos = {c.opening.left, c.opening.top, c.opening.right - c.opening.left, c.opening.bottom - c.opening.top};
  c.size = c.pos;
  LayoutRestore(dialog);
  const std::string ini = std::string(ModuleInstallRoot()) + kUserListIni;
  WritePrivateProfileStringA(c.list.name, nullptr, nullptr, ini.c_str());
  for (int column = 0; column < kColumns; ++column) {
    if (c.list.currentWidths[column] == c.defaultWidths[column]) continue;
    c.list.currentWidths[column] = c.list.storedWidths[column] = c.defaultWidths[column];
    if (c.listWindow) SendMessageA(c.listWindow, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), c.defaultWidths[column]);
  }
  // The template's size applies at the next opening.
  c.size = {DIALOG_POS_UNSET, DIALOG_POS_UNSET, DIALOG_POS_UNSET, DIALOG_POS_UNSET};
  int32_t corner[2] = {};
  WindowTopLeftGet(dialog, corner);
  c.pos.x = corner[0];
  c.pos.y = corner[1];
  FieldRowFit();
}

void DialogInit(HWND dialog) {
  Chooser& c = C();
  DialogPosRead(kSection, &c.posWritten, &c.pos);
  DialogSizeRead(kSection, &c.sizeWritten, &c.size);
  GetWindowRect(dialog, &c.opening);
  LayoutRestore(dialog);
  if (HMENU menu = GetSystemMenu(dialog, FALSE)) {
    const std::string text = ModuleString(kDefaultLayoutText, "Eredeti méret és oszlopszélességek"_cp);
    InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING, kDefaultLayout, text.c_str());
    InsertMenuA(menu, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  }
  if (!c.defaultsTaken) {
    std::memcpy(c.defaultWidths, c.list.storedWidths, sizeof c.defaultWidths);
    c.defaultsTaken = true;
  }
  ListCtrlButtonBarInit(dialog, &c.list, &c.fields, kFirstField, 1);
  c.listWindow = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &c.list, kUserListIni);
  FieldRowFit();
  const PlaceStore& places = Places();
  ListCtrlItemsFill(c.listWindow, &c.list, places.order, places.inUse, c.chosen - 1);
  PlaceChooseInfoShow(dialog);
}

}  // namespace

int& PlaceChooserChosen() { return C().chosen; }

void FieldPlaceSelect(int32_t place) {
  SelectLayoutPlanPages(place < 0 ? 0 : place);
  PageCountsLoad();
  StampPlanReferencesRead();
  PageTitlesLoad();
}

const PlaceChooserEntry* PlacePlanInfoCache(int32_t placeIndex) {
  Chooser& c = C();
  if (placeIndex < 0) placeIndex = 0;
  if (static_cast<size_t>(placeIndex) >= c.entries.size()) return nullptr;
  PlaceChooserEntry& e = c.entries[static_cast<size_t>(placeIndex)];
  if (e.filled) return &e;
  // Reading another place's pages moves every page global; all of them are put back.
  const PageListState pages = PageList();
  const PlanDataState plan = PlanData();
  const CurrentPlaceSelection selection = CurrentPlace();
  const int16_t placeNumber = CurrentFieldState().placeNumber;
  FieldPlaceSelect(placeIndex + 1);
  const PageListState& read = PageList();
  e.pages = static_cast<int16_t>(read.total);
  std::memset(e.planNumber, 0, sizeof e.planNumber);
  std::memset(e.planCode, 0, sizeof e.planCode);
  std::memcpy(e.planNumber, PlanData().record.drawingNumber, sizeof e.planNumber - 1);
  std::memcpy(e.planCode, PlanData().record.drawingCode, sizeof e.planCode - 1);
  e.markers = 0;
  for (int page = 0; page < read.counts[read.kindIndex]; ++page) e.markers |= PageDifferenceFlagsOf(page);
  e.filled = 1;
  PageList() = pages;
  PlanData() = plan;
  CurrentPlace() = selection;
  CurrentFieldState().placeNumber = placeNumber;
  return &e;
}

void PlaceChooseRowDraw(HDC dc, RECT* rect, int32_t placeIndex) {
  const PlaceStore& places = Places();
  if (!rect || placeIndex < 0 || static_cast<size_t>(placeIndex) >= places.records.size()) return;
  if (!places.records[static_cast<size_t>(placeIndex)].planned) return;
  const PlaceChooserEntry* e = PlacePlanInfoCache(placeIndex);
  if (!e) return;
  const ListControlDesc& d = C().list;
  RECT cell = *rect;
  for (int column = kOwnColumnsFrom; column < kColumns && column < d.columnCount; ++column) {
    cell.right = cell.left + (d.currentWidths[column] & 0xFFFF);
    std::string text;
    UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    switch (column) {
      case 6: text = Text(e->planNumber, sizeof e->planNumber); break;
      case 7: text = Text(e->planCode, sizeof e->planCode); break;
      case 8:
        text = PagesText(e->pages);
        format = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
        break;
      default:
        if (e->markers != 0) MarkedListStatusDraw(dc, &cell, e->markers, 1);
        break;
    }
    if (!text.empty()) TextDrawFitted(dc, text.data(), static_cast<int32_t>(text.size()), static_cast<int32_t>(text.size() + 1), &cell, format);
    cell.left = cell.right;
  }
}

void PlaceChooseInfoShow(HWND dialog) {
  Chooser& c = C();
  const PlaceChooserEntry* e = PlacePlanInfoCache(c.chosen - 1);
  PlaceChooserEntry none{};
  if (!e) e = &none;
  SetDlgItemTextA(dialog, kPlanNumberField, Text(e->planNumber, sizeof e->planNumber).c_str());
  SetDlgItemTextA(dialog, kPlanCodeField, Text(e->planCode, sizeof e->planCode).c_str());
  SetDlgItemTextA(dialog, kPagesField, PagesText(e->pages).c_str());
  SetDlgItemTextA(dialog, kMarkersField, e->markers & 0xF ? MarkedListStatusText(e->markers).c_str() : "");
  // The panel information tells of the current place: it is the chosen one meanwhile.
  PlaceStore& places = Places();
  const int32_t current = places.currentPlace;
  places.currentPlace = c.chosen;
  PanelInfoShow(dialog);
  places.currentPlace = current;
}

void PlaceListItemChosen(HWND dialog, intptr_t row) {
  const PlaceStore& places = Places();
  if (row < 0 || row >= places.inUse) {
    MessageBeep(0);
    return;
  }
  C().chosen = places.order[row] + 1;
  if (dialog) PlaceChooseInfoShow(dialog);
}

INT_PTR CALLBACK PlaceChooseDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Chooser& c = C();
  switch (message) {
    case WM_INITDIALOG: DialogInit(dialog); return TRUE;
    case WM_SIZE: {
      // No smaller than at its opening: the larger of the window's size and that one.
      int32_t least[2] = {};
      WindowMinSizeCalcRect(dialog, c.opening.left, c.opening.top, c.opening.right, c.opening.bottom, least);
      c.size.width = least[0];
      c.size.height = least[1];
      LayoutRestore(dialog);
      FieldRowFit();
      return TRUE;
    }
    case WM_GETMINMAXINFO: SetSizeableDlgMaxSize(dialog, reinterpret_cast<MINMAXINFO*>(lParam)); return TRUE;
    case WM_DRAWITEM: {
      const PlaceStore& places = Places();
      PanelListRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &c.list, places.records.data(), places.order,
                       places.inUse, PlaceChooseRowDraw, kPlaceRowMarked);
      return TRUE;
    }
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (ListCtrlEditsPlace(c.listWindow, &c.list, &c.fields)) PlaceChooseInfoShow(dialog);
      if (n->idFrom != static_cast<UINT_PTR>(kList)) return FALSE;
      ListControlNotify(dialog, kList, n, &c.list, PlaceListItemChosen, nullptr, nullptr, PostOk, nullptr, 0);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          // A place that is only shown here cannot be worked on.
          if (ChosenPlanned()) EndDialog(dialog, 1);
          else VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kShownOnly, "", kStopIcon, 0);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelpButton: HelpShow(dialog); return TRUE;
        default: return FALSE;
      }
    case WM_HELP: HelpShow(dialog); return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != static_cast<WPARAM>(kDefaultLayout)) return FALSE;
      DefaultLayoutRestore(dialog);
      return TRUE;
    case WM_MOVE: {
      int32_t corner[2] = {};
      WindowTopLeftGet(dialog, corner);
      c.pos.x = corner[0];
      c.pos.y = corner[1];
      return FALSE;
    }
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&c.listWindow, &c.list, kUserListIni);
      DialogPosWrite(kSection, &c.posWritten, &c.pos);
      DialogSizeWrite(kSection, &c.sizeWritten, &c.size);
      c.posWritten = c.pos;
      c.sizeWritten = c.size;
      return FALSE;
    default: return FALSE;
  }
}

int ApparatPlaceChoose() {
  Chooser& c = C();
  const int16_t before = CurrentFieldState().placeNumber;
  c.chosen = before >= 1 ? before : 1;
  c.entries.assign(kPlaceMaximum, PlaceChooserEntry{});
  std::snprintf(c.pageWord, sizeof c.pageWord, "%s", static_cast<const char*>("lap....."_cp));
  LoadStringA(ModuleResourceInstance(), kPageWordText, c.pageWord, sizeof c.pageWord);
  PlaceOrderIndexBuild();
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "SzerhelyKivBox", ModuleMainWindow(), PlaceChooseDlgProc, 0);
  FieldPlaceSelect(before);
  c.entries.clear();
  if (result != 1) return 0;
  if (Places().inUse < 1 || c.chosen < 1 || c.chosen > kPlaceMaximum) {
    VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kNoPlace, "", kStopIcon, 0);
    return 0;
  }
  // The module's current place follows only once the pages have switched to it.
  return 1;
}

int ApparatPlaceChooseCommand() {
  PageListState& pages = PageList();
  const int countBefore = pages.counts[pages.kindIndex];
  PressedToolBar(-kCommand);
  int result = 1;
  FieldStateRecord& state = CurrentFieldState();
  const int16_t current = state.placeNumber;
  // The page shown so far is stored first; a page that cannot be kept keeps the place.
  // A place without pages shows none, and is left all the same.
  if (ApparatPlaceChoose() && PageJumpLeave(1)) {
    const int chosen = C().chosen;
    result = chosen == current ? 1 : 0;
    state.pageNumber = 1;
    state.changed = 1;
    PlaceStore& places = Places();
    places.currentPlace = chosen;
    places.currentIndex = chosen - 1;
    FieldPlaceSelect(chosen);
    StampFileLoad(state.pageKind, 1, 1);
    if (IsDiffrent(kDifferenceDisplay)) DifferencePagesScan();
    PageTitlesLoad();
    CurrentPageSet(1);
    if (pages.counts[pages.kindIndex] == countBefore) ApplPageToolSet(-3, 0, 0);
    ViewSet();
    SetSrollButtom();
    WindowRedraw();
  }
  SetPageToolbarButtons();
  EnabledToolBarExact(kCommand);
  return result;
}
