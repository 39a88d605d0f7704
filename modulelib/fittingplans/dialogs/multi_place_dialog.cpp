// The choice of the mounting places that take part in a multi-place generation
// ("MultiSzerhelyBox"): the places in order-number order with their plan data texts,
// page counts, generation marks and page marks, marked and unmarked by keys, buttons and
// a right-button menu; the marks go back into the places, and OK starts the generation.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "fittingplans/fitting_plans.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "moduleentry/place_list.h"
#include "moduleframe/module_frame.h"
#include "plandata/plan_data.h"
#include "plans/field_group_dialogs.h"
#include "plans/page_context.h"
#include "plans/plan_data_dialog.h"
#include "stores/field_database.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int kRows = 255;
constexpr int kList = 2030;
constexpr int kHelpTopic = 107;
constexpr int kRestoreColumns = 1006;
constexpr int kNoPlace = 32000;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";

#pragma pack(push, 1)
struct [[gnu::packed]] MultiPlaceRow {
  uint8_t loaded;
  char text1[25];
  char text2[25];
  int16_t pages;
  uint8_t mark;
  uint32_t pageMarks;
};
#pragma pack(pop)

struct DialogState {
  MultiPlaceRow* rows = nullptr;
  HGLOBAL block = nullptr;
  int32_t listPlace = 0;    // the list's current place (record index + 1)
  int32_t startPlace = 0;
  char marked[12] = "";
  char page[9] = "";
  HBITMAP picture = nullptr;
  int rowHeight = 18;
  HWND list = nullptr;
  int32_t defaults[10] = {};
  bool defaultsTaken = false;
  char menuTexts[6][50] = {};
  bool menuLoaded = false;
};
DialogState& S() {
  static DialogState state;
  return state;
}

MultiPlaceSettingsOpeners& Openers() {
  static MultiPlaceSettingsOpeners openers;
  return openers;
}

// The shared place columns (field, name, description, state, kind, protection), then
// the generation's own four.
constexpr int kPlaceColumns = 6;
constexpr int kColumns = kPlaceColumns + 4;
ListControlDesc& Record() {
  static const int32_t widths[kColumns] = {50, 70, 110, 60, 50, 40, 100, 100, 50, 70};
  static ListControlDesc record = ListCtrlRecordMake("MultiPlaceList", kColumns, 13120, kList, widths);
  return record;
}

bool InUse(int index) {
  const PlaceStore& p = Places();
  return index >= 0 && index < p.count && index < kRows && p.records[static_cast<size_t>(index)].order > 0;
}
bool Active(int index) { return InUse(index) && Places().records[static_cast<size_t>(index)].planned != 0; }

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The plan data texts, pages and page marks of the place now current.
void RowFill(MultiPlaceRow& row) {
  std::memset(row.text1, 0, sizeof row.text1);
  std::memset(row.text2, 0, sizeof row.text2);
  row.pages = static_cast<int16_t>(PageList().currentCount);
  const uint8_t* record = reinterpret_cast<const uint8_t*>(&PlanData().record);
  std::memcpy(row.text1, record + 10, sizeof row.text1 - 1);
  std::memcpy(row.text2, record + 35, sizeof row.text2 - 1);
  row.pageMarks = 0;
  for (int page = 1; page <= row.pages; ++page) row.pageMarks |= static_cast<uint32_t>(PageMarkerWord(page));
  row.loaded = 1;
}

std::string PagesText(const MultiPlaceRow& row) {
  if (row.pages <= 0) return "-";
  return std::to_string(row.pages) + "." + Field(S().page, sizeof S().page);
}

int PlaceOfRow(int row) {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!S().list || !SendMessageA(S().list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return -1;
  if (item.lParam == kNoPlace) return -1;
  const int position = static_cast<int>(item.lParam);
  return position >= 0 && position < kPlaceMaximum ? Places().order[position] : -1;
}

bool AnyActive(bool marked) {
  for (int i = 0; i < std::min(Places().count, kRows); ++i)
    if (Active(i) && (S().rows[i].mark != 0) == marked) return true;
  return false;
}

void RowsFill() {
  HWND list = S().list;
  if (!list) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  const PlaceStore& p = Places();
  int row = 0;
  for (int position = 0; position < kPlaceMaximum; ++position) {
    const int index = p.order[position];
    if (!InUse(index)) continue;
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    item.iItem = row;
    char name[18] = "";
    std::memcpy(name, p.records[static_cast<size_t>(index)].name, 17);
    item.pszText = name;
    item.lParam = position;
    if (index + 1 == S().listPlace) item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    ++row;
  }
}

// What the fitting generation adds right of the shared place columns: the plan data
// texts, the page count, the generation mark's check box and the page marks' status.
void RowCells(HDC dc, RECT* rest, int32_t index) {
  if (!rest || !InUse(index) || !Active(index)) return;
  MultiPlaceRow& row = S().rows[index];
  if (!row.loaded) MultiPlaceRowLoad(index);
  const int32_t* widths = Record().currentWidths;
  int x = rest->left;
  char texts[2][40] = {};
  std::memcpy(texts[0], row.text1, 24);
  std::memcpy(texts[1], row.text2, 24);
  for (int c = 0; c < 2; ++c) {
    RECT cell{x + 2, rest->top, x + widths[kPlaceColumns + c] - 2, rest->bottom};
    TextDrawFitted(dc, texts[c], static_cast<int32_t>(std::strlen(texts[c])), sizeof texts[c], &cell,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    x += widths[kPlaceColumns + c];
  }
  const std::string pages = PagesText(row);
  RECT pageCell{x + 2, rest->top, x + widths[kPlaceColumns + 2] - 2, rest->bottom};
  DrawTextA(dc, pages.c_str(), -1, &pageCell, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  x += widths[kPlaceColumns + 2];
  const int box = rest->bottom - rest->top;
  RECT check{x + 2, rest->top, x + 2 + box, rest->bottom};
  FieldMarkIconDraw(dc, &check, index, row.mark);
  if (row.pageMarks) {
    RECT status{check.right + 4, rest->top, rest->right, rest->bottom};
    MarkedListStatusDraw(dc, &status, static_cast<int32_t>(row.pageMarks), 0);
  }
}

void RowDraw(const DRAWITEMSTRUCT* item) {
  const PlaceStore& p = Places();
  PanelListRowDraw(item, &Record(), p.records.data(), p.order, std::min(p.count, kRows), RowCells, 0);
}

// Shell texts of the page marks.
std::string ShellText(int id) {
  char text[64] = "";
  ElSysString(id, text, sizeof text);
  return text;
}

void InfoShow(HWND dialog) {
  const int index = S().listPlace - 1;
  const bool active = Active(index);
  for (int id : {1622, 1108, 10301, 10305}) EnableWindow(GetDlgItem(dialog, id), active ? TRUE : FALSE);
  if (index >= 0 && index < kRows) {
    MultiPlaceRow& row = S().rows[index];
    if (!row.loaded && InUse(index)) MultiPlaceRowLoad(index);
    SetDlgItemTextA(dialog, 13107, Field(row.text1, sizeof row.text1).c_str());
    SetDlgItemTextA(dialog, 13108, Field(row.text2, sizeof row.text2).c_str());
    SetDlgItemTextA(dialog, 13109, PagesText(row).c_str());
    SetDlgItemTextA(dialog, 13110, row.mark && active ? S().marked : "-");
    std::string marks;
    if (row.pageMarks & 0x5) marks = "'" + ShellText(1609) + "'";
    if (row.pageMarks & 0xA) marks += (marks.empty() ? "" : ", ") + std::string("'") + ShellText(1610) + "'";
    if (!marks.empty()) marks += " " + ShellText(1613);
    SetDlgItemTextA(dialog, 13111, marks.c_str());
  }
  EnableWindow(GetDlgItem(dialog, 2063), AnyActive(true) ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog, 2061), AnyActive(false) ? TRUE : FALSE);
  PanelInfoShow(dialog);
}

bool Highlighted(int row) {
  return (SendMessageA(S().list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

void MenuTextsLoad() {
  DialogState& s = S();
  if (s.menuLoaded) return;
  s.menuLoaded = true;
  const struct {
    int id, size;
    const char* text;
    bool host;
  } texts[6] = {{208, 16, "Dupla..........", true},
                {284, 24, "Kijelölés..............", false},
                {285, 40, "Kijelölés megszüntetése", false},
                {286, 40, "Kijelölés megfordítása", false},
                {287, 34, "Mind kijelölése..................", false},
                {289, 50, "Minden kijelölés megszüntetése...................", false}};
  for (int i = 0; i < 6; ++i) {
    std::snprintf(s.menuTexts[i], static_cast<size_t>(texts[i].size), "%s", cp1250::FromUtf8(texts[i].text).c_str());
    char loaded[64] = "";
    const ApplDllVezMu* host = ModuleHost();
    const HINSTANCE library = texts[i].host ? (host ? host->BaseResourceInstance : nullptr) : ModuleResourceInstance();
    if (LoadStringA(library, static_cast<UINT>(texts[i].id), loaded, texts[i].size) > 0)
      std::snprintf(s.menuTexts[i], static_cast<size_t>(texts[i].size), "%s", loaded);
  }
}

void PopupMenu(HWND dialog) {
  MenuTextsLoad();
  DialogState& s = S();
  bool unmarkedHighlighted = false, markedHighlighted = false, activeHighlighted = false;
  const int rows = static_cast<int>(SendMessageA(s.list, LVM_GETITEMCOUNT, 0, 0));
  for (int r = 0; r < rows; ++r) {
    const int index = PlaceOfRow(r);
    if (!Highlighted(r) || !Active(index)) continue;
    activeHighlighted = true;
    (s.rows[index].mark ? markedHighlighted : unmarkedHighlighted) = true;
  }
  HMENU menu = CreatePopupMenu();
  auto item = [&](UINT id, const std::string& text, bool enabled) {
    AppendMenuA(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), id, text.c_str());
  };
  item(32101, std::string(s.menuTexts[1]) + " /Insert", unmarkedHighlighted);
  item(32102, std::string(s.menuTexts[2]) + " /Delete", markedHighlighted);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  item(32103, std::string(s.menuTexts[3]) + " /" + s.menuTexts[0], activeHighlighted);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  item(32104, s.menuTexts[4], AnyActive(false));
  item(32105, s.menuTexts[5], AnyActive(true));
  POINT at{};
  GetCursorPos(&at);
  const int choice = static_cast<int>(TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, dialog, nullptr));
  DestroyMenu(menu);
  if (choice > 0) SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(choice), 0);
}

// A command that works on the list's current place makes it the module's current place first.
void CurrentPlaceTake() { SelectFittingPlace(S().listPlace, 1); }

bool Command(HWND dialog, int id) {
  DialogState& s = S();
  const bool many = SendMessageA(s.list, LVM_GETSELECTEDCOUNT, 0, 0) > 1;
  switch (id) {
    case IDOK:
      if (Active(s.listPlace - 1)) EndDialog(dialog, 1);
      else VolmarkBoxQuestion(dialog, ModuleResourceInstance(), 65, "", MB_ICONHAND, 0);
      return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case 1108:
    case 1622: {
      void (*open)(HWND) = id == 1108 ? Openers().terminalSettings : Openers().deviceSettings;
      CurrentPlaceTake();
      if (open) open(dialog);
      else MessageBeep(MB_OK);
      return true;
    }
    case 10301: CurrentPlaceTake(); JunctionPointBox(dialog); return true;
    case 10305: {
      CurrentPlaceTake();
      if (PlanDataListBox(dialog, s.listPlace == s.startPlace ? 1 : 0) > 0) {
        MultiPlaceRowLoad(s.listPlace - 1);
        ListCtrlRedrawVisible(s.list);
        InfoShow(dialog);
      }
      return true;
    }
    case 2061: MultiPlaceMarkRows(dialog, many ? 0 : 1, 1, 1); return true;
    case 2063: MultiPlaceMarkRows(dialog, many ? 0 : 1, 0, 1); return true;
    case 10504: MultiPlaceMarkRows(dialog, many ? 0 : 1, -1, 1); return true;
    case 32101: MultiPlaceMarkRows(dialog, 0, 1, 0); return true;
    case 32102: MultiPlaceMarkRows(dialog, 0, 0, 0); return true;
    case 32103: MultiPlaceMarkRows(dialog, 1, -1, 1); return true;
    case 32104: MultiPlaceMarkRows(dialog, 1, 1, 1); return true;
    case 32105: MultiPlaceMarkRows(dialog, 1, 0, 1); return true;
    case 2082: ModuleHelpTopicShow(dialog, kHelpTopic); return true;
    default: return false;
  }
}

bool Notify(HWND dialog, const NMHDR* n) {
  if (!n || n->idFrom != static_cast<UINT_PTR>(kList)) return false;
  switch (n->code) {
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
      if (!(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED)) return true;
      const int index = PlaceOfRow(change->iItem);
      if (index < 0) {
        MessageBeep(MB_OK);
        return true;
      }
      S().listPlace = index + 1;
      PlaceOrderIndexBuild();
      InfoShow(dialog);
      return true;
    }
    case LVN_KEYDOWN: {
      const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(n);
      if (key->wVKey == VK_INSERT) MultiPlaceMarkRows(dialog, 0, 1, 0);
      else if (key->wVKey == VK_DELETE) MultiPlaceMarkRows(dialog, 0, 0, 0);
      return true;
    }
    case NM_DBLCLK: {
      const int index = S().listPlace - 1;
      if (!Active(index)) {
        MessageBeep(MB_OK);
        return true;
      }
      S().rows[index].mark = S().rows[index].mark ? 0 : 1;
      ListCtrlRedrawVisible(S().list);
      InfoShow(dialog);
      return true;
    }
    case NM_RCLICK: PopupMenu(dialog); return true;
    default: return false;
  }
}

}  // namespace

MultiPlaceSettingsOpeners& MultiPlaceSettingsOpenersSet() { return Openers(); }

void MultiPlaceRowLoad(int32_t index) {
  if (!S().rows || index < 0 || index >= kRows || !InUse(index)) return;
  SelectFittingPlace(index + 1, 1);
  RowFill(S().rows[index]);
}

void MultiPlaceMarkRows(HWND dialog, int32_t all, int32_t mark, int32_t force) {
  DialogState& s = S();
  if (!s.list) return;
  const int rows = static_cast<int>(SendMessageA(s.list, LVM_GETITEMCOUNT, 0, 0));
  for (int r = 0; r < rows; ++r) {
    if (!all && !Highlighted(r)) continue;
    const int index = PlaceOfRow(r);
    if (!Active(index)) continue;
    uint8_t& m = s.rows[index].mark;
    m = static_cast<uint8_t>(mark < 0 ? !m : mark);
  }
  (void)force;
  ListCtrlRedrawVisible(s.list);
  InfoShow(dialog);
}

INT_PTR CALLBACK MultiPlaceListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState& s = S();
  switch (message) {
    case WM_INITDIALOG: {
      ListControlDesc& record = Record();
      if (!s.defaultsTaken) {
        std::memcpy(s.defaults, record.storedWidths, sizeof s.defaults);
        s.defaultsTaken = true;
      }
      SetDlgSysMenu(dialog);
      s.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &record, kUserList);
      RowsFill();
      InfoShow(dialog);
      return TRUE;
    }
    case WM_DESTROY:
      if (s.list) ListCtrlColumnWidthsSave(&s.list, &Record(), kUserList);
      s.list = nullptr;
      return FALSE;
    case WM_MEASUREITEM:
      if (auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)) item->itemHeight = static_cast<UINT>(s.rowHeight);
      return TRUE;
    case WM_DRAWITEM: RowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_HELP: ModuleHelpTopicShow(dialog, kHelpTopic); return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kRestoreColumns || wParam == static_cast<WPARAM>(kRestoreColumns)) {
        if (s.list) ListCtrlColumnWidthsSet(s.list, s.defaults, kColumns);
        return TRUE;
      }
      return FALSE;
    case WM_NOTIFY: return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam)) ? TRUE : FALSE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

void MultiPlaceGenerationDlg(HWND owner) {
  DialogState& s = S();
  s.rows = static_cast<MultiPlaceRow*>(TarvoMemLock(&s.block, sizeof(MultiPlaceRow) * kRows));
  if (!s.rows) return;
  std::memset(s.rows, 0, sizeof(MultiPlaceRow) * kRows);
  PlaceStore& places = Places();
  for (int i = 0; i < std::min(places.count, kRows); ++i)
    if (Active(i)) s.rows[i].mark = places.records[static_cast<size_t>(i)].PlaceGenerationMark;
  PageNumberRegister(CurrentFieldState().pageNumber);
  s.startPlace = s.listPlace = FittingGeneration().currentPlace;
  if (s.startPlace >= 1 && s.startPlace <= kRows) RowFill(s.rows[s.startPlace - 1]);
  std::snprintf(s.marked, sizeof s.marked, "%s", cp1250::FromUtf8("Kijelölt...").c_str());
  ElSysString(196, s.marked, sizeof s.marked);
  std::snprintf(s.page, sizeof s.page, "lap.....");
  ElSysString(101, s.page, sizeof s.page);
  PlaceOrderIndexBuild();
  s.picture = LoadBitmapA(ModuleResourceInstance(), "TervLap");
  BITMAP b{};
  if (s.picture && GetObjectA(s.picture, sizeof b, &b) > 0 && b.bmHeight > 0) s.rowHeight = b.bmHeight;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "MultiSzerhelyBox", owner, MultiPlaceListDlgProc, 0);
  bool changed = false;
  for (int i = 0; i < std::min(places.count, kRows); ++i) {
    PlaceRecord& place = places.records[static_cast<size_t>(i)];
    if (place.order <= 0 || place.PlaceGenerationMark == s.rows[i].mark) continue;
    place.PlaceGenerationMark = s.rows[i].mark;
    changed = true;
  }
  // The marks stay with the places in memory either way, so that the generation the
  // designer chose still runs with them; only the stored copy is behind.
  if (changed && PlacesWrite(-1) != 0) {
    char path[kFieldPathSize] = "";
    FieldFilePathMake("Mezo", ".Dat", path);
    const std::string text =
        cp1250::FromUtf8("A szerelési helyek generálási jelölései nem írhatók a mező adatbázisába:") + "\n" +
        path + "\n" + cp1250::FromUtf8("A kijelölés erre a munkára érvényes marad, de a fájlban nem tárolódott.");
    MessageBoxA(owner, text.c_str(), "TarvoCAD VOLMARK", MB_OK | MB_ICONSTOP);
  }
  if (result == 1) MultiGenerationStart(owner);
  else if (FittingGeneration().currentPlace != s.startPlace) SelectFittingPlace(s.startPlace, 1);
  if (s.picture) DeleteObject(s.picture);
  s.picture = nullptr;
  TarvoMemFree(&s.block);
  s.rows = nullptr;
}

}  // namespace fittingplans
