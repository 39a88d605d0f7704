// The terminal selection options and the shared view of the field's terminal type list.
#include "settings/terminal_select.h"

#include <cstdio>
#include <cstring>

#include "attribute_samples.h"
#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "frame/previews.h"
#include "optical_data.h"
#include "output_targets.h"
#include "paths.h"
#include "qualified_db.h"
#include "settings/terminal_list_edit.h"
#include "order_checks.h"
#include "settings/settings_box.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace settings {

namespace {

constexpr int kList = 1652;
constexpr int kRadioJunction = 10301;
constexpr int kRadioScrew = 10302;
constexpr int kRadioType = 10303;
constexpr int kPlanMark = 1511;
constexpr int kStripCombo = 10207;
constexpr int kStripLabel = 10208;
constexpr int kStateCombo = 10410;
constexpr int kFunction = 10316;
constexpr int kManufacturer = 10317;
constexpr int kTypeName = 10318;
constexpr int kArticle = 10319;
constexpr int kLogicalPreview = 10320;
constexpr int kFittingPreview = 10321;
constexpr int kExtraCount = 10322;
constexpr int kOptical = 10323;
constexpr int kSymbolCheck = 10326;
constexpr int kSymbolButtons[4] = {10327, 10328, 10329, 10330};
constexpr int32_t kSymbolWords[4] = {0x600, 0x80600, 0x40600, 0xc0600};
constexpr int32_t kSymbolPressed[4] = {0x200, 0x80200, 0x40200, 0xc0200};
constexpr int32_t kSymbolMatch = 0xc0200;
constexpr const char* kSymbolBitmaps[4][3] = {{"LogTerminalVerN", "LogTerminalVerNn", "LogTerminalVerNh"},
                                              {"LogTerminalVerR", "LogTerminalVerRr", "LogTerminalVerRh"},
                                              {"LogTerminalHorN", "LogTerminalHorNn", "LogTerminalHorNh"},
                                              {"LogTerminalHorR", "LogTerminalHorRr", "LogTerminalHorRh"}};
constexpr int kOrientationFirst = 32101;  // 32101 top/bottom, 32102 left/right
constexpr int kPositionFirst = 32103;     // 32103-32106
constexpr int kListEdit = 1616;
constexpr int kRestoreWidths = 1006;
constexpr int kHelpTopic = 179;
constexpr int kOrderWarning = 443;
constexpr int kOrderWarningTail = 442;
constexpr int kStopIcon = 16;
constexpr char kListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
// The default terminal of the settings record.
constexpr int32_t kDefaultCode = 6238;
constexpr int32_t kDefaultStrip = 6239;
constexpr int32_t kDefaultOptions = 6240;

const char* Nothing() { return "Nincs...  "; }

// An electrical text of the shell, or ours while the shell has none.
std::string ElText(int32_t id, int32_t size, const char* fallback) {
  char text[128] = "";
  ElSysString(id, text, size < static_cast<int32_t>(sizeof text) ? size : static_cast<int32_t>(sizeof text));
  return text[0] ? text : fallback;
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

struct BoxState {
  TerminalSelection edit;
  int32_t flag = 0;
  HBITMAP bitmaps[4][3] = {};
  ToolTipList tips{};
  HWND list = nullptr;
  int32_t stripWord = 0;
};
BoxState g_box;

TerminalTypesRecord& Types() { return FieldRecords().terminalTypes; }

bool SelectionIsType() { return TerminalCodeIsType(Types(), g_box.edit.code); }

int32_t CurrentEntry() {
  const int32_t current = TerminalSelect().current;
  return current >= 0 && current < kTerminalTypes ? current : 0;
}

bool CurrentSymbolPresent() { return TerminalSymbolPresent(Types().block1[CurrentEntry()]); }

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void SymbolButtonsShow(HWND dialog) {
  int32_t& word = g_box.edit.options;
  const bool isType = SelectionIsType();
  const bool present = isType && CurrentSymbolPresent();
  if (isType) word = present ? (word | kTerminalHasSymbol) : (word & ~kTerminalHasSymbol);
  Enable(dialog, kSymbolCheck, present);
  CheckDlgButton(dialog, kSymbolCheck,
                 present && (word & (kTerminalSymbolDrawn | kTerminalHasSymbol)) == (kTerminalSymbolDrawn | kTerminalHasSymbol)
                     ? BST_CHECKED
                     : BST_UNCHECKED);
  for (int b = 0; b < 4; ++b) {
    HWND button = GetDlgItem(dialog, kSymbolButtons[b]);
    if (!button) continue;
    EnableWindow(button, present ? TRUE : FALSE);
    const bool pressed = present && (word & kSymbolMatch) == kSymbolPressed[b];
    HBITMAP image = !isType ? nullptr : !present ? g_box.bitmaps[b][2] : pressed ? g_box.bitmaps[b][0] : g_box.bitmaps[b][1];
    SendMessageA(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image));
    SendMessageA(button, BM_SETSTATE, pressed ? 1 : 0, 0);
  }
}

void PlacementShow(HWND dialog) {
  const int32_t word = g_box.edit.options;
  const bool sideways = (word & kTerminalSideways) != 0;
  CheckRadioButton(dialog, kOrientationFirst, kOrientationFirst + 1, kOrientationFirst + (sideways ? 1 : 0));
  CheckRadioButton(dialog, kPositionFirst, kPositionFirst + 3, kPositionFirst + TerminalMarkPosition(word));
  char text[64] = "";
  const int first = sideways ? 201 : 199;
  const char* fallbacks[4] = {"Felül....."_cp.c_str(), "Alul.....", "Balra.....", "Jobbra....."};
  for (int i = 0; i < 2; ++i) {
    if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(first + i), text, sizeof text) <= 0)
      std::snprintf(text, sizeof text, "%s", fallbacks[(sideways ? 2 : 0) + i]);
    SetDlgItemTextA(dialog, kPositionFirst + 1 + 2 * i, text);
  }
}

void StateComboFill(HWND dialog) {
  HWND combo = GetDlgItem(dialog, kStateCombo);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (int s = 0; s < 5; ++s)
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(TerminalStateName(s).c_str()));
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(TerminalChangeState(g_box.edit.options)), 0);
}

void AllShow(HWND dialog) {
  TerminalTypeFieldsShow(dialog, g_box.list, 0, -1, &TerminalSelectListRecord());
  SymbolButtonsShow(dialog);
  PlacementShow(dialog);
}

void TakeEntry(HWND dialog, int32_t entry) {
  TerminalSelect().current = entry;
  g_box.edit.code = kTerminalTypeFirst + entry;
  AllShow(dialog);
}

// The place shown in a row of the list: the places in use follow one another.
int32_t PlaceOfRow(int32_t row) {
  const TerminalSelectState& s = TerminalSelect();
  for (int32_t place = 0, r = 0; place < kTerminalTypes; ++place) {
    if (s.order[place] < 0) continue;
    if (r++ == row) return place;
  }
  return -1;
}

void RowChosen(HWND dialog, int32_t row) {
  const TerminalSelectState& s = TerminalSelect();
  const int32_t place = PlaceOfRow(row);
  if (place < 0) {
    MessageBeep(MB_OK);
    return;
  }
  if (s.order[place] != s.current || !SelectionIsType()) TakeEntry(dialog, s.order[place]);
}

void InitDialog(HWND dialog) {
  SetDlgSysMenu(dialog);
  for (int b = 0; b < 4; ++b)
    for (int k = 0; k < 3; ++k) {
      g_box.bitmaps[b][k] = LoadBitmapA(ModuleResourceInstance(), kSymbolBitmaps[b][k]);
      if (g_box.bitmaps[b][k]) SetBmpBackColor(dialog, g_box.bitmaps[b][k]);
    }
  StateComboFill(dialog);
  TerminalTypeOrderBuild();
  g_box.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &TerminalSelectListRecord(), kListIni);
  TerminalListFill(g_box.list, &TerminalSelectListRecord(), 0);
  AllShow(dialog);
  g_box.tips = ToolTipList{};
  SetToolTipWindow(&g_box.tips, dialog, kListEdit, 4612, 0);
  SetToolTipWindow(&g_box.tips, dialog, kSymbolCheck, 4660, 0);
}

void Close(HWND dialog, INT_PTR result) {
  ListCtrlColumnWidthsSave(&g_box.list, &TerminalSelectListRecord(), kListIni);
  DestroyToolTipWindow(&g_box.tips, dialog);
  for (auto& row : g_box.bitmaps)
    for (HBITMAP& b : row) {
      if (b) DeleteObject(b);
      b = nullptr;
    }
  EndDialog(dialog, result);
}

void SymbolButton(HWND dialog, int index) {
  int32_t& word = g_box.edit.options;
  if (word & kTerminalHasSymbol) word = (word & ~kTerminalSymbolBits) | kSymbolWords[index];
  SymbolButtonsShow(dialog);
}

bool Command(HWND dialog, int id, int notification) {
  int32_t& word = g_box.edit.options;
  switch (id) {
    case IDOK: Close(dialog, IDOK); return true;
    case IDCANCEL: Close(dialog, 0); return true;
    case kRadioJunction:
    case kRadioScrew:
      g_box.edit.code = id == kRadioJunction ? kTerminalJunction : kTerminalScrew;
      AllShow(dialog);
      return true;
    case kRadioType: TakeEntry(dialog, CurrentEntry()); return true;
    case kPlanMark:
      word ^= kTerminalPlanMark;
      AllShow(dialog);
      return true;
    case kStripCombo: {
      if (notification != CBN_SELCHANGE) return false;
      const LRESULT line = SendDlgItemMessageA(dialog, kStripCombo, CB_GETCURSEL, 0, 0);
      if (line < 0 || line >= kTerminalStrips) {
        MessageBeep(MB_OK);
        return true;
      }
      g_box.edit.strip = static_cast<int32_t>(line);
      return true;
    }
    case kStateCombo: {
      if (notification != CBN_SELCHANGE) return false;
      const LRESULT state = SendDlgItemMessageA(dialog, kStateCombo, CB_GETCURSEL, 0, 0);
      if (state < 0 || state > 4) {
        MessageBeep(MB_OK);
        return true;
      }
      word = (word & ~0xe0) | (static_cast<int32_t>(state) << 5);
      return true;
    }
    case kOrientationFirst:
    case kOrientationFirst + 1:
      word = (word & ~kTerminalSideways) | (id == kOrientationFirst ? 0 : kTerminalSideways);
      PlacementShow(dialog);
      return true;
    case kPositionFirst:
    case kPositionFirst + 1:
    case kPositionFirst + 2:
    case kPositionFirst + 3:
      word = (word & ~0x1c) | ((id - kPositionFirst) << 2);
      PlacementShow(dialog);
      return true;
    case kSymbolCheck:
      if (word & kTerminalHasSymbol) word ^= kTerminalSymbolDrawn;
      SymbolButtonsShow(dialog);
      return true;
    case kListEdit:
      if (TerminalListEditBox(dialog, 1)) {
        TerminalTypeOrderBuild();
        TerminalListFill(g_box.list, &TerminalSelectListRecord(), 0);
        AllShow(dialog);
      }
      return true;
    default:
      for (int b = 0; b < 4; ++b)
        if (id == kSymbolButtons[b]) {
          SymbolButton(dialog, b);
          return true;
        }
      return false;
  }
}

INT_PTR Notify(HWND dialog, const NMHDR* n) {
  if (!n || static_cast<int>(n->idFrom) != kList) return FALSE;
  switch (n->code) {
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
      if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
        RowChosen(dialog, static_cast<int32_t>(change->iItem));
      return TRUE;
    }
    case NM_DBLCLK: PostMessageA(dialog, WM_COMMAND, IDOK, 0); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

int32_t TerminalMarkPosition(int32_t options) { return (options >> 2) & 0x3; }
int32_t TerminalChangeState(int32_t options) {
  const int32_t state = (options >> 5) & 0x7;
  return state <= 4 ? state : 0;
}

int32_t TerminalOptionsRebuild(int32_t options) {
  return (((options >> 5) & 0x7) << 5) | (((options >> 2) & 0x7) << 2) | (options & kTerminalSideways) |
         (options & kTerminalSymbolBits) | (options & kTerminalPlanMark);
}

bool operator==(const TerminalSelection& a, const TerminalSelection& b) {
  return a.code == b.code && a.strip == b.strip && a.options == b.options;
}

TerminalSelectState& TerminalSelect() {
  static TerminalSelectState state = [] {
    TerminalSelectState s;
    for (int32_t& place : s.order) place = -1;
    return s;
  }();
  return state;
}

int32_t TerminalTypeOrderBuild() {
  TerminalSelectState& s = TerminalSelect();
  const TerminalTypesRecord& types = Types();
  for (int32_t& place : s.order) place = -1;
  for (int32_t i = 0; i < kTerminalTypes; ++i) {
    const int32_t n = static_cast<int8_t>(types.typeNumber[i]);
    if (n >= 1 && n <= kTerminalTypes) s.order[n - 1] = i;
  }
  int32_t count = 0;
  for (int32_t entry : s.order) count += entry >= 0;
  s.inUse = count;
  return count;
}

bool TerminalEntryInUse(const TerminalTypesRecord& types, int32_t entry) {
  if (entry < 0 || entry >= kTerminalTypes) return false;
  const int32_t n = static_cast<int8_t>(types.typeNumber[entry]);
  return n >= 1 && n <= kTerminalTypes;
}

bool TerminalCodeIsType(const TerminalTypesRecord& types, int32_t code) {
  return code >= kTerminalTypeFirst && TerminalEntryInUse(types, code - kTerminalTypeFirst);
}

void TerminalSelectCurrent(int32_t start) {
  TerminalSelectState& s = TerminalSelect();
  const TerminalTypesRecord& types = Types();
  if (TerminalEntryInUse(types, s.current)) return;
  if (s.current < 0 && start <= 0) start = 1;
  for (int32_t i = 0; i < kTerminalTypes; ++i)
    if (static_cast<int8_t>(types.typeNumber[i]) == start && start >= 1) {
      s.current = i;
      return;
    }
  s.current = 0;
}

std::string TerminalFunctionName(int32_t functionCode) {
  // The shell's names of the functions, which every terminal list shows, in a 20-byte
  // buffer as the field data readers load them; the same names while the shell has none.
  static const int32_t kIds[5] = {1281, 1282, 1283, 1284, 1285};
  static const char* const kNames[5] = {"Átmenő kapocs"_cp.c_str(), "Földelő kapocs"_cp.c_str(),
                                        "Biztosítós kapocs"_cp.c_str(), "Szakaszolós kapocs"_cp.c_str(),
                                        "Optikai csatlakozó"_cp.c_str()};
  if (functionCode < 2 || functionCode > 6) return "?????";
  return ElText(kIds[functionCode - 2], 20, kNames[functionCode - 2]);
}

std::string TerminalTypeNameText(const TerminalTypesRecord& types, int32_t entry) {
  if (entry < 0 || entry >= kTerminalTypes || types.catalogueId1[entry] <= 0) return "Nincs tipusa";
  return Bounded(types.name[entry], sizeof types.name[entry]);
}

std::string TerminalArticleText(const TerminalTypesRecord& types, int32_t entry) {
  if (entry < 0 || entry >= kTerminalTypes || types.catalogueId1[entry] <= 0 || types.catalogueId2[entry] <= 0)
    return Nothing();
  return Bounded(types.article[entry], sizeof types.article[entry]);
}

std::string TerminalManufacturerText(const TerminalTypesRecord& types, int32_t entry) {
  if (entry < 0 || entry >= kTerminalTypes || types.catalogueId1[entry] <= 0) return "-";
  ManufacturerReference reference{};
  std::memcpy(&reference, types.manufacturer[entry], sizeof reference);
  char text[64] = "";
  GetManufacturerNameText(reference, 2, text, sizeof text);
  return text[0] ? text : "-";
}

std::string TerminalStateName(int32_t state) {
  static const int32_t kIds[5] = {254, 140, 141, 255, 519};
  static const char* const kFallbacks[5] = {"Új...."_cp.c_str(), "Meglévő..."_cp.c_str(), "Felhasznált..."_cp.c_str(),
                                            "Bontandó...."_cp.c_str(), "Cserélendő........"_cp.c_str()};
  if (state < 0 || state > 4) state = 0;
  return ElText(kIds[state], 20, kFallbacks[state]);
}

std::string TerminalStripText(int32_t strip) {
  char text[48];
  std::snprintf(text, sizeof text, "%-2i.%s", static_cast<int>(strip + 1), ElText(180, 10, "léc.."_cp.c_str()).c_str());
  return text;
}

bool TerminalSymbolPresent(const uint8_t* attribute) {
  StyleRecord style;
  std::memcpy(&style, attribute, sizeof style);
  return style.kind >= 0 && style.kind <= 5 && style.index >= 0 && style.index <= 35 && style.size[0] >= 5 &&
         style.size[1] >= 5;
}

std::string TerminalLevelWord() {
  // Text 1604 of the electrical text block, the word after a level count.
  constexpr size_t kLevelWordAt = 5911, kLevelWordLength = 16;
  const Ell* ell = ModuleEll();
  if (ell && ell->TextBlock) {
    const char* word = reinterpret_cast<const char*>(ell->TextBlock + kLevelWordAt);
    std::string text(word, strnlen(word, kLevelWordLength));
    if (!text.empty()) return text;
  }
  return "szint";
}

std::string TerminalExtraCountText(const TerminalTypesRecord& types, int32_t entry) {
  if (entry < 0 || entry >= kTerminalTypes || types.values9[entry][0] <= 1) return {};
  return std::to_string(types.values9[entry][0]) + " - " + TerminalLevelWord();
}

std::string TerminalOpticalText(const TerminalTypesRecord& types, int32_t entry) {
  if (entry < 0 || entry >= kTerminalTypes) return {};
  // The connector code's first word holds its type and nature.
  int32_t words[3] = {};
  std::memcpy(words, types.values12[entry], sizeof words);
  if (!IsOpticalJack(words[0])) return {};
  char type[260] = "", nature[260] = "";
  // Without the optical tables there are no texts to join.
  if (!GetOpticalJackTypeText(words[0], words[1], words[2], type, sizeof type, nature, sizeof nature)) return {};
  return std::string(type) + "/" + nature;
}

ListControlDesc& TerminalSelectListRecord() {
  static const int32_t widths[8] = {58, 127, 127, 102, 54, 60, 50, 81};
  static ListControlDesc record = ListCtrlRecordMake("TerminalList", 8, 20451, kList, widths);
  return record;
}

void TerminalListFill(HWND list, ListControlDesc* record, int32_t mode) {
  if (!record) return;
  if (list) SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  const TerminalSelectState& s = TerminalSelect();
  const TerminalTypesRecord& types = Types();
  int32_t selected = -1;
  int32_t row = 0;
  for (int32_t place = 0; place < kTerminalTypes; ++place) {
    const int32_t e = s.order[place];
    if (e < 0) continue;
    std::string texts[8] = {TerminalFunctionName(types.secondNumber[e]), TerminalManufacturerText(types, e),
                            TerminalTypeNameText(types, e), TerminalArticleText(types, e),
                            TerminalSymbolPresent(types.block1[e]) ? "+" : "", TerminalSymbolPresent(types.block2[e]) ? "+" : "",
                            "", ""};
    texts[6] = TerminalExtraCountText(types, e);
    texts[7] = TerminalOpticalText(types, e);
    if (list) ListRowTextsInsert(list, row, place, texts, 8);
    if (e == s.current && (mode > 0 || SelectionIsType())) selected = row;
    ++row;
  }
  record->rowCount = s.inUse;
  record->currentRow = selected;
  if (list && selected >= 0) ListRowFocus(list, selected);
}

void TerminalSymbolPreviewDraw(HWND dialog, int control) { TerminalSymbolSampleDraw(dialog, control, CurrentEntry()); }

void TerminalSymbolSampleDraw(HWND dialog, int control, int32_t e) {
  const TerminalTypesRecord& types = Types();
  const bool inUse = TerminalEntryInUse(types, e);
  const uint8_t* symbol = !inUse ? nullptr : control == kLogicalPreview ? types.block1[e] : types.block2[e];
  const bool shown =
      (control == kLogicalPreview || control == kFittingPreview) && symbol && TerminalSymbolPresent(symbol);
  if (!shown) {
    DlgItemAreaClear(dialog, control, 0);
    return;
  }
  SymbolAttrib attrib;
  std::memcpy(&attrib, symbol, sizeof attrib);
  DlgItemSymbolSample(dialog, control, attrib, 0);
}

void TerminalListRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record) {
  if (!item || !record || !list || static_cast<int32_t>(item->CtlID) != record->controlId) return;
  HDC dc = item->hDC;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool focused = (item->itemState & ODS_FOCUS) != 0;
  const COLORREF back = selected ? RGB(0, 0, 0x7f) : focused ? RGB(0x7f, 0x7f, 0x7f) : GetSysColor(COLOR_WINDOW);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, selected ? RGB(0xff, 0xff, 0xff) : RGB(0, 0, 0));
  const int32_t place = static_cast<int32_t>(item->itemData);
  const int32_t e = place >= 0 && place < kTerminalTypes ? TerminalSelect().order[place] : -1;
  const TerminalTypesRecord& types = Types();
  int left = item->rcItem.left;
  for (int column = 0; column < 8; ++column) {
    const int width = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0));
    RECT cell{left, item->rcItem.top, left + width, item->rcItem.bottom};
    left += width;
    if (width <= 0) continue;
    if (column == 4 || column == 5) {
      // The logical and the fitting symbol themselves, scaled into the cell.
      const uint8_t* symbol = e < 0 ? nullptr : column == 4 ? types.block1[e] : types.block2[e];
      if (symbol && TerminalSymbolPresent(symbol)) {
        SymbolAttrib attrib;
        std::memcpy(&attrib, symbol, sizeof attrib);
        RECT inner{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
        PreviewSymbolIntoRect(dc, inner, attrib, 0.0);
      }
      continue;
    }
    char text[260] = "";
    LVITEMA sub{};
    sub.iSubItem = column;
    sub.pszText = text;
    sub.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETITEMTEXTA, item->itemID, reinterpret_cast<LPARAM>(&sub));
    RECT inner{cell.left + 2, cell.top, cell.right - 2, cell.bottom};
    TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &inner,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
}

void TerminalTypeFieldsShow(HWND dialog, HWND list, int32_t mode, int32_t place, ListControlDesc* record) {
  const TerminalTypesRecord& types = Types();
  const int32_t e = CurrentEntry();
  const bool inUse = TerminalEntryInUse(types, e);
  const bool isType = mode == 0 ? SelectionIsType() : inUse;
  SetDlgItemTextA(dialog, kFunction,
                  inUse && isType ? TerminalFunctionName(types.secondNumber[e]).c_str() : Nothing());
  if (mode == 0) {
    const int radio = g_box.edit.code == kTerminalJunction ? kRadioJunction
                      : g_box.edit.code == kTerminalScrew  ? kRadioScrew
                                                           : kRadioType;
    CheckRadioButton(dialog, kRadioJunction, kRadioType, radio);
    const bool mark = (g_box.edit.options & kTerminalPlanMark) != 0;
    CheckDlgButton(dialog, kPlanMark, isType && mark ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemTextA(dialog, kPlanMark,
                    !isType ? ElText(183, 30, "Tervjel nincs.").c_str()
                    : mark  ? ElText(181, 30, "Tervjel megjelenik!").c_str()
                            : ElText(182, 30, "Tervjel nem jelenik meg!").c_str());
    HWND strips = GetDlgItem(dialog, kStripCombo);
    SendMessageA(strips, CB_RESETCONTENT, 0, 0);
    for (int32_t k = 0; k < kTerminalStrips; ++k) {
      std::string line = isType ? TerminalStripText(k) : "-";
      (void)place;
      SendMessageA(strips, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    SendMessageA(strips, CB_SETCURSEL, static_cast<WPARAM>(g_box.edit.strip), 0);
  }
  SetDlgItemTextA(dialog, kManufacturer, isType ? TerminalManufacturerText(types, e).c_str() : "-");
  SetDlgItemTextA(dialog, kTypeName, isType ? TerminalTypeNameText(types, e).c_str() : "");
  SetDlgItemTextA(dialog, kArticle, isType ? TerminalArticleText(types, e).c_str() : "");
  for (int id : {kPlanMark, kStripLabel, kStripCombo}) Enable(dialog, id, isType);
  for (int id = kOrientationFirst; id <= kOrientationFirst + 6; ++id) Enable(dialog, id, isType);
  InvalidateRect(GetDlgItem(dialog, kLogicalPreview), nullptr, TRUE);
  InvalidateRect(GetDlgItem(dialog, kFittingPreview), nullptr, TRUE);
  const std::string extra = isType ? TerminalExtraCountText(types, e) : std::string();
  SetDlgItemTextA(dialog, kExtraCount, extra.empty() ? "-" : extra.c_str());
  const std::string optical = isType ? TerminalOpticalText(types, e) : std::string();
  SetDlgItemTextA(dialog, kOptical, optical.empty() ? "-" : optical.c_str());
  if (list && record && (isType || mode > 0)) {
    const TerminalSelectState& s = TerminalSelect();
    for (int32_t place = 0, row = 0; place < kTerminalTypes; ++place) {
      if (s.order[place] < 0) continue;
      if (s.order[place] == e) {
        record->currentRow = row;
        ListRowFocus(list, row);
      }
      ++row;
    }
  }
}

INT_PTR TerminalSelectSettingsBox(HWND owner, int32_t flag) {
  ProjectSettingsRecord& record = CurrentProjectSettings();
  TerminalSelectState& s = TerminalSelect();
  TerminalSelection start = s.working;
  if (flag == 0) {
    start.code = SettingsFieldGet<int8_t>(record, kDefaultCode);
    start.strip = SettingsFieldGet<int8_t>(record, kDefaultStrip);
    start.options = SettingsFieldGet<int32_t>(record, kDefaultOptions);
  }
  if (start.strip < 0 || start.strip >= kTerminalStrips) start.strip = 0;
  g_box = BoxState{};
  g_box.flag = flag;
  g_box.edit = start;
  s.current = start.code >= kTerminalTypeFirst ? start.code - kTerminalTypeFirst : 0;
  TerminalTypeOrderBuild();
  if (TerminalListOrderCheck() == 1) {
    char first[160] = "", second[160] = "";
    LoadStringA(ModuleResourceInstance(), kOrderWarning, first, sizeof first);
    LoadStringA(ModuleResourceInstance(), kOrderWarningTail, second, sizeof second);
    const std::string text = std::string(first) + "\n" + second;
    VolmarkBoxQuestion(owner, nullptr, -1, text.c_str(), kStopIcon, 0);
  }
  if (!TerminalEntryInUse(Types(), s.current)) s.current = 0;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SorkapocsValasztBox", owner, SorkapocsValasztDlg, 0);
  if (result != IDOK) return 0;
  TerminalSelection chosen = g_box.edit;
  chosen.options = TerminalOptionsRebuild(chosen.options);
  if (flag != 0) {
    s.working = chosen;
    return result;
  }
  const TerminalSelection stored{SettingsFieldGet<int8_t>(record, kDefaultCode),
                                 SettingsFieldGet<int8_t>(record, kDefaultStrip),
                                 SettingsFieldGet<int32_t>(record, kDefaultOptions)};
  if (!(stored == chosen)) {
    SettingsFieldSet<int8_t>(record, kDefaultCode, static_cast<int8_t>(chosen.code));
    SettingsFieldSet<int8_t>(record, kDefaultStrip, static_cast<int8_t>(chosen.strip));
    SettingsFieldSet<int32_t>(record, kDefaultOptions, chosen.options);
    SettingsRecordMark(record);
  }
  return result;
}

INT_PTR CALLBACK SorkapocsValasztDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_NOTIFY: return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && static_cast<int>(item->CtlID) == kList) {
        TerminalListRowDraw(item, g_box.list, &TerminalSelectListRecord());
        return TRUE;
      }
      if (item && (static_cast<int>(item->CtlID) == kLogicalPreview || static_cast<int>(item->CtlID) == kFittingPreview)) {
        if (SelectionIsType()) TerminalSymbolPreviewDraw(dialog, static_cast<int>(item->CtlID));
        else DlgItemAreaClear(dialog, static_cast<int>(item->CtlID), 0);
      }
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kRestoreWidths || wParam == static_cast<WPARAM>(kRestoreWidths)) {
        ListCtrlColumnWidthsSet(g_box.list, TerminalSelectListRecord().storedWidths, 8);
        return TRUE;
      }
      return FALSE;
    case WM_HELP: {
      char help[260] = "";
      SetSystemHelpName("Logical", help, sizeof help);
      HtmlHelpA(GetDesktopWindow(), help, HH_HELP_CONTEXT, kHelpTopic);
      return TRUE;
    }
    case WM_SETCURSOR: CallToolTipWindow(&g_box.tips, dialog, wParam, lParam); return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&g_box.tips, dialog);
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace settings
