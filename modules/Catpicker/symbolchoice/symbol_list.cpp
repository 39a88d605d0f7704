// The symbol list "SymbolSelectList_Box": one owner-drawn report row per symbol of the
// working list, with the symbol's data in two text columns and its picture in the
// third (cabinets with views get a marker column). The row data is read the first time
// a row is drawn and kept for the run. The settings box of the kind sets the row
// height, the case of the name search and what the pictures show.
#include "symbolchoice/symbol_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "dialogs/all_sources_list.h"
#include "base_state.h"
#include "host_base_state.h"
#include "symbolchoice/cabinet_views.h"
#include "dialogs/picker_dialogs.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "highlight.h"
#include "output_targets.h"
#include "frame/list_ctrl.h"
#include "qualified_db.h"
#include "record_api.h"
#include "segbase.h"
#include "symbolchoice/symbol_groups.h"
#include "symbolchoice/symbol_modes.h"
#include "symbolchoice/catpicker_symbol_picture.h"
#include "dialogs/symbol_preview.h"
#include "symbolchoice/symbol_selection.h"
#include "symbols/symbol_load.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace catpicker {
namespace {

constexpr int kSymbolList = 1651, kNameCombo = 31102, kDataSheet = 4103;
constexpr int kModeAllRadio = 32111, kModeGroupsRadio = 32112, kModeNameRadio = 32113, kModeNumberRadio = 32114;
constexpr int kMatrixSwitch = 32115, kSettings = 32135, kHelp = 2082;
constexpr int kGroupBox = 32101, kGroupList = 32102;
constexpr int kNameBox = 32103, kNameEdit = 20108;
constexpr int kNumberLabel = 32105, kNumberEdit = 1828, kNumberUp = 1849, kNumberDown = 1850;
constexpr int kSetCase = 32101, kSetFrame = 32102, kSetDimension = 32103, kSetObsolete = 32104;
constexpr int32_t kHelpContext = 117;
constexpr UINT kResetCommand = 397;
constexpr int32_t kCircuitArgument = 4, kSingleLineArgument = 5, kLayoutArgument = 6, kCabinetArgument = 7;
constexpr int32_t kSymbolLevel = 1;
constexpr int32_t kLifeCycleSegment = 6;
constexpr int32_t kColumnWidths[4] = {84, 139, 200, 18};

SymbolListSettings g_settings;
SymbolListSettings g_keptSettings;  // as read, so that unchanged keys are not written

struct ListItem {
  SymbolPictureItem picture;
  char name[kSymbolNameSize + 1] = {};
  std::string frameName;
  int32_t frameNumber = 0;
  int32_t views = 0;
  char material[16] = {};
  int32_t lifeBits = 0;
};
std::map<int32_t, ListItem> g_items;

struct ListLayout {
  bool filling = false;
  RECT first{};
  bool groupsShown = false;
};
ListLayout g_layout;
ListControlDesc g_columns{};
ToolTipList g_tips;
HBITMAP g_setUp = nullptr;
HBITMAP g_checks = nullptr;  // the group list's check images
ListControlDesc g_groupColumns{};  // the group list's columns, under the kind's section

void QuietErrors(int, const char*) {}

const char* KindSuffix(int32_t argument) {
  switch (argument) {
    case kCircuitArgument: return "-C";
    case kSingleLineArgument: return "-S";
    case kLayoutArgument: return "-D";
    default: return "-P";
  }
}

bool NumbersEntry() { return Symbols().entry == kEntryNumbers; }
bool Cabinet() { return Symbols().kind && Symbols().kind->argument == kCabinetArgument; }

// "Hight-Y" for the two symbol entries, "Hight" for the numbers entry.
std::string Key(const char* base) { return std::string(base) + (NumbersEntry() ? "" : "-Y"); }
std::string WindowKey(const char* base, const char* axis) {
  return std::string(base) + (NumbersEntry() ? "." : "-") + axis;
}

void SettingsLoad(HWND owner) {
  const int32_t kind = Symbols().kind->catalogueKind;
  SymbolListSettings& s = g_settings;
  s = SymbolListSettings{};
  g_keptSettings = SymbolListSettings{};
  const int32_t maxX = GetSystemMetrics(SM_CXMAXTRACK), maxY = GetSystemMetrics(SM_CYMAXTRACK);
  LoadQualifiedDataBaseState_Property_Int(owner, kind, WindowKey("Point", "X").c_str(), &s.x, &g_keptSettings.x,
                                          kWindowNotSet, maxX);
  LoadQualifiedDataBaseState_Property_Int(owner, kind, WindowKey("Point", "Y").c_str(), &s.y, &g_keptSettings.y,
                                          kWindowNotSet, maxY);
  LoadQualifiedDataBaseState_Property_Int(owner, kind, WindowKey("Size", "X").c_str(), &s.cx, &g_keptSettings.cx,
                                          kWindowNotSet, maxX);
  LoadQualifiedDataBaseState_Property_Int(owner, kind, WindowKey("Size", "Y").c_str(), &s.cy, &g_keptSettings.cy,
                                          kWindowNotSet, maxY);
  if (s.cx < 0) s.cx = kWindowNotSet;
  if (s.cy < 0) s.cy = kWindowNotSet;
  LoadQualifiedDataBaseState_Property_Int(owner, kind, Key("Hight").c_str(), &s.hight, &g_keptSettings.hight,
                                          kListHightLeast, kListHightMost);
  SymbolListHightClamp(&s.hight);
  LoadQualifiedDataBaseState_Property_Int(owner, kind, Key("Frame").c_str(), &s.frame, &g_keptSettings.frame, 0, 1);
  LoadQualifiedDataBaseState_Property_Int(owner, kind, Key("Sign").c_str(), &s.sign, &g_keptSettings.sign, 0, 1);
  LoadQualifiedDataBaseState_Property_Int(owner, kind, Key("Dimension").c_str(), &s.dimension,
                                          &g_keptSettings.dimension, 0, 1);
}

void SettingsSave(HWND owner) {
  const int32_t kind = Symbols().kind->catalogueKind;
  const SymbolListSettings& s = g_settings;
  SymbolListSettings& k = g_keptSettings;
  SaveQualifiedDataBaseState_Property_Int(owner, kind, WindowKey("Point", "X").c_str(), &k.x, s.x);
  SaveQualifiedDataBaseState_Property_Int(owner, kind, WindowKey("Point", "Y").c_str(), &k.y, s.y);
  SaveQualifiedDataBaseState_Property_Int(owner, kind, WindowKey("Size", "X").c_str(), &k.cx, s.cx);
  SaveQualifiedDataBaseState_Property_Int(owner, kind, WindowKey("Size", "Y").c_str(), &k.cy, s.cy);
  SaveQualifiedDataBaseState_Property_Int(owner, kind, Key("Hight").c_str(), &k.hight, s.hight);
  SaveQualifiedDataBaseState_Property_Int(owner, kind, Key("Frame").c_str(), &k.frame, s.frame);
  SaveQualifiedDataBaseState_Property_Int(owner, kind, Key("Sign").c_str(), &k.sign, s.sign);
  SaveQualifiedDataBaseState_Property_Int(owner, kind, Key("Dimension").c_str(), &k.dimension, s.dimension);
}

int32_t IndexOf(int32_t number) {
  const SymbolRun& s = Symbols();
  for (size_t i = 0; i < s.working.size(); ++i)
    if (s.working[i].number == number && number >= 1) return static_cast<int32_t>(i);
  return -1;
}

// The row data of a symbol, read once: its drawing, its frame or place record, and for
// cabinets its views, material number and life-cycle bits.
const ListItem& ItemOf(int32_t number) {
  auto found = g_items.find(number);
  if (found != g_items.end()) return found->second;
  ListItem& item = g_items[number];
  const SymbolRun& s = Symbols();
  item.picture.number = number;
  const int32_t at = IndexOf(number);
  if (at >= 0) std::memcpy(item.name, s.working[static_cast<size_t>(at)].name, kSymbolNameSize);
  const DataBaseErrorMapping reporting = DataBaseSetErrorMapping(QuietErrors);
  if (SymbolPasteLoad(number, 0) > 0) {
    const RecordBufferDesc* paste = GetPasteDataAdress();
    if (paste && paste->data && paste->position)
      item.picture.drawing.assign(paste->data, paste->data + paste->position->end + 13);
  }
  if (s.kind->place) item.picture.place = PlaceRecord();
  if (s.kind->argument == kCircuitArgument) {
    // A number above 2048 is a symbol of the qualified circuit symbol database, which
    // holds its frame too.
    int unit = s.unit, element = number;
    const bool source = CircuitSymbolFrameSource(unit, element);
    int16_t values[1] = {0};
    if (source && DataBaseJellemzoRead(unit, kSymbolLevel, element, values, 1) >= 0) item.frameNumber = values[0];
    item.picture.hasFrame = source && CircuitSymbolFrameLoad(unit, kSymbolLevel, element, &item.picture.frame) == 1;
    char frameName[kSymbolNameSize + 1] = {};
    if (item.frameNumber > 0 && DataBaseNameRead(unit, 2, item.frameNumber, frameName, kSymbolNameSize) >= 0 &&
        frameName[0])
      item.frameName = frameName;
    else
      item.frameName = "Nincs elnevezve..."_cp.c_str();
  }
  if (s.kind->argument == kCabinetArgument) {
    CabinetViewsRecord views;
    item.views = CabinetViewsRead(s.unit, number, &views);
    CabinetMaterialRead(s.unit, number, item.material);
    uint8_t record[kLifeCycleRecordSize];
    LifeCycleRecordRead(s.unit, kSymbolLevel, number, kLifeCycleSegment, record);
    item.lifeBits = LifeCycleBits(record);
  }
  DataBaseSetErrorMapping(reporting);
  return item;
}

struct RowLine {
  std::string label, value;
  bool separator = false;
};

// A text of a run-time text table at its byte offset, or our own when the table is not
// there or holds nothing at the offset.
std::string TableText(const void* table, int32_t size, int32_t offset, const char* fallback) {
  const char* text = static_cast<const char*>(table);
  if (!text || offset < 0 || (size > 0 && offset >= size) || !text[offset]) return fallback;
  const size_t most = size > 0 ? static_cast<size_t>(size - offset) : 64;
  return std::string(text + offset, strnlen(text + offset, std::min<size_t>(most, 64)));
}
constexpr int32_t kElectricalTextBytes = 6231;
std::string ElText(int32_t offset, const char* fallback) {
  return TableText(Selection().ell ? Selection().ell->TextBlock : nullptr, kElectricalTextBytes, offset, fallback);
}
std::string BaseText(int32_t offset, const char* fallback) {
  return TableText(Selection().host ? Selection().host->BaseTextTable : nullptr, 0, offset, fallback);
}
std::string RcText(int32_t id, const char* fallback) {
  char text[128] = {};
  if (PickerResources().instance && LoadStringA(PickerResources().instance, id, text, sizeof text) > 0) return text;
  return fallback;
}

std::vector<RowLine> RowLines(int32_t number, const ListItem& item) {
  const int32_t argument = Symbols().kind->argument;
  std::vector<RowLine> lines;
  char value[96];
  lines.push_back({ElText(2367, "Név"_cp.c_str()) + ":", item.name});
  std::snprintf(value, sizeof value, "%i.", static_cast<int>(number));
  lines.push_back({BaseText(3194, "Sorszám"_cp.c_str()) + " [id]", value});
  if (argument == kCircuitArgument) {
    lines.push_back({ElText(2560, "Keret neve"), item.frameName});
    if (item.frameNumber > 1024)
      std::snprintf(value, sizeof value, "M:%i.", static_cast<int>(item.frameNumber - 1024));
    else
      std::snprintf(value, sizeof value, "%i.", static_cast<int>(item.frameNumber));
    lines.push_back({ElText(2582, "Keret sorszám"_cp.c_str()) + " [id]", value});
    lines.push_back({"", "", true});
    std::snprintf(value, sizeof value, "%i.", item.picture.hasFrame ? item.picture.frame.terminalCount : 0);
    lines.push_back({RcText(324, "Csatlakozó pont:"_cp.c_str()), value});
    lines.push_back({BaseText(1633, "Irány"_cp.c_str()) + ":", "0 " + BaseText(3059, "fok")});
    const SymbolDataRecord& f = item.picture.frame;
    const std::string surface = RcText(325, "Felület"_cp.c_str());
    std::snprintf(value, sizeof value, "X=%i[mm], Y=%i[mm]", static_cast<int>(f.x1[0]), static_cast<int>(f.y1[0]));
    lines.push_back({surface + ": [Min]", item.picture.hasFrame ? value : ""});
    std::snprintf(value, sizeof value, "X=%i[mm], Y=%i[mm]", static_cast<int>(f.x2[0]), static_cast<int>(f.y2[0]));
    lines.push_back({surface + ": [Max]", item.picture.hasFrame ? value : ""});
  } else if (argument == kLayoutArgument || argument == kCabinetArgument) {
    const PlaceSymbolRecord& p = item.picture.place;
    lines.push_back({"", "", true});
    std::snprintf(value, sizeof value, "%6.1f [mm]", static_cast<double>(p.sizeX));
    lines.push_back({"Szélesség:"_cp.c_str(), value});
    std::snprintf(value, sizeof value, "%6.1f [mm]", static_cast<double>(p.sizeY));
    lines.push_back({"Magasság:"_cp.c_str(), value});
    std::snprintf(value, sizeof value, "%6.1f [mm]", static_cast<double>(p.sizeZ));
    lines.push_back({"Mélység:"_cp.c_str(), value});
    if (argument == kLayoutArgument) lines.push_back({"", "", true});
    char rating[64] = {};
    IPTextSet(p.ipRating, rating, sizeof rating);
    lines.push_back({"IP védettség:"_cp.c_str(), rating});
    if (argument == kCabinetArgument) {
      lines.push_back({"Anyagszám:"_cp.c_str(), item.material});
      std::snprintf(value, sizeof value, "%i", static_cast<int>(item.views));
      lines.push_back({"Nézetek:"_cp.c_str(), item.views > 0 ? value : "-"});
    }
  }
  return lines;
}

int ColumnLeft(HWND list, int column) {
  int left = 0;
  for (int i = 0; i < column; ++i) left += ListView_GetColumnWidth(list, i);
  return left;
}

void TextAt(HDC dc, const std::string& text, int left, int right, int top) {
  RECT cell{left + 2, top, right - 2, top + kListLinePixels};
  DrawTextA(dc, text.c_str(), -1, &cell, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void RowDraw(const DRAWITEMSTRUCT* draw) {
  HWND list = draw->hwndItem;
  const RECT& row = draw->rcItem;
  const bool empty = draw->itemData == static_cast<ULONG_PTR>(LIST_MODULE_PLACEHOLDER_ROW);
  const int32_t number = static_cast<int32_t>(draw->itemData);
  const bool selected = draw->itemState & ODS_SELECTED, focused = draw->itemState & ODS_FOCUS;
  COLORREF back = GetSysColor(COLOR_WINDOW), text = RGB(0, 0, 0);
  ApplDllVezMu* host = Selection().host;
  COLORREF picture = HostBaseState(host)
                         ? static_cast<COLORREF>(HostBaseState(host)->PreviewBackgroundColor)
                         : RGB(255, 255, 255);
  const ListItem* item = !empty && number >= 1 && number <= kSymbolsMost ? &ItemOf(number) : nullptr;
  if (selected) {
    back = RGB(0, 120, 215);
    text = RGB(255, 255, 255);
    picture = IsWorkColorLow() ? RGB(0, 0, 40) : RGB(255, 255, 216);
  } else if (focused) {
    back = picture = RGB(167, 167, 167);
  } else if (empty) {
    back = RGB(192, 192, 192);
    text = RGB(255, 0, 0);
  } else if (item && Cabinet() && item->lifeBits != 0) {
    back = RGB(255, 212, 168);
  }
  RowPaint(draw->hDC, row, back, text);
  RECT bottom{row.left, row.bottom - 2, row.right, row.bottom};
  RowPaint(draw->hDC, bottom, RGB(164, 164, 164), text);
  const int c1 = ColumnLeft(list, 1), c2 = ColumnLeft(list, 2), c3 = ColumnLeft(list, 3);
  if (empty) {
    char text[128] = {};
    ListView_GetItemText(list, static_cast<int>(draw->itemID), 0, text, sizeof text);
    TextAt(draw->hDC, text, row.left, row.right, row.top);
    return;
  }
  if (!item) {
    TextAt(draw->hDC, "Hibás adat!!!"_cp.c_str(), row.left, row.right, row.top);
    return;
  }
  const std::vector<RowLine> lines = RowLines(number, *item);
  std::vector<bool> separators;
  for (const RowLine& line : lines) separators.push_back(line.separator);
  const std::vector<int32_t> places = SymbolListLinePlaces(separators, g_settings.hight);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (places[i] < 0 || lines[i].separator) continue;
    const int top = row.top + places[i] * kListLinePixels;
    TextAt(draw->hDC, lines[i].label, row.left + c1 * 0, c1, top);
    TextAt(draw->hDC, lines[i].value, c1, c2, top);
  }
  RECT cell{row.left + c2 + 1, row.top + 1, row.left + c3 - 1, row.bottom - 3};
  if (cell.right > cell.left && cell.bottom > cell.top) {
    SymbolPictureShow show;
    show.frame = g_settings.frame == 0;
    show.designation = g_settings.sign == 0;
    show.dimension = g_settings.dimension == 0;
    ListPictureDraw(draw->hDC, picture, cell, item->picture, show);
  }
  if (Cabinet() && item->views > 0) {
    RECT marker{row.left + c3 + 1, row.top + 1, row.left + c3 + ListView_GetColumnWidth(list, 3) - 1, row.bottom - 3};
    ViewsMarkerDraw(draw->hDC, back, marker);
  }
}

void ListFill(HWND dialog) {
  g_layout.filling = true;
  SymbolRowsFill(GetDlgItem(dialog, kSymbolList), true);
  g_layout.filling = false;
}

void NamesFill(HWND dialog) {
  g_layout.filling = true;
  SymbolNamesFill(dialog);
  g_layout.filling = false;
}

void NumberShow(HWND dialog) { SymbolNumberShow(dialog, &g_layout.filling); }

void Show(HWND dialog, int id, bool shown) { ShowWindow(GetDlgItem(dialog, id), shown ? SW_SHOW : SW_HIDE); }

// The controls of the shown mode, the symbol list refilled from its working list.
void ModeShow(HWND dialog) {
  const int32_t mode = SymbolShownMode();
  const bool name = mode == kModeName, number = mode == kModeNumber, groups = mode == kModeGroups;
  for (int id : {kGroupBox, kGroupList}) Show(dialog, id, groups);
  for (int id : {kNameBox, kNameEdit}) Show(dialog, id, name);
  for (int id : {kNumberLabel, kNumberEdit, kNumberUp, kNumberDown}) Show(dialog, id, number);
  Show(dialog, kNameCombo, !name && !groups);
  CheckRadioButton(dialog, kModeAllRadio, kModeNumberRadio,
                   name ? kModeNameRadio : (number ? kModeNumberRadio : (groups ? kModeGroupsRadio : kModeAllRadio)));
  SymbolWorkingListSet();
  if (groups) {
    g_layout.groupsShown = true;
    SymbolGroupListFill(GetDlgItem(dialog, kGroupList), Symbols().state.group);
  }
  if (name) {
    char search[kSymbolNameSize + 1] = {};
    std::memcpy(search, Symbols().state.search, strnlen(Symbols().state.search, kSymbolNameSize));
    g_layout.filling = true;
    SetDlgItemTextA(dialog, kNameEdit, search);
    g_layout.filling = false;
  }
  NamesFill(dialog);
  if (number) NumberShow(dialog);
  ListFill(dialog);
  TitleVersionShow(dialog);
}

// The list's rows after the group display changed; the group list keeps its marked rows.
void GroupsRefilter(HWND dialog) {
  CabinetViewsClose();
  NamesFill(dialog);
  ListFill(dialog);
}

SymbolGroupActions GroupActions(HWND dialog) { return {dialog, kGroupList, g_checks, GroupsRefilter}; }

void ModeChange(HWND dialog, int32_t mode) {
  SymbolRun& s = Symbols();
  CabinetViewsClose();
  if (mode == SymbolShownMode()) {
    MessageBeep(0);
    return;
  }
  s.state.mode = (s.state.mode & kModeUngrouped) | mode;
  s.state.changed = 1;
  ModeShow(dialog);
}

// The symbol chosen by name or number becomes the current row.
void SymbolShow(HWND dialog, int32_t number) {
  const int32_t at = IndexOf(number);
  if (at < 0) {
    MessageBeep(0);
    return;
  }
  Symbols().current = number;
  HWND list = GetDlgItem(dialog, kSymbolList);
  g_layout.filling = true;
  LVITEMA state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&state));
  SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(at), FALSE);
  SendDlgItemMessageA(dialog, kNameCombo, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  g_layout.filling = false;
}

void ColumnsCreate(HWND dialog) {
  const SymbolRun& s = Symbols();
  const std::string section = SymbolListSection("SymbolSelected", s.kind->argument, NumbersEntry());
  g_columns = ListCtrlRecordMake(section.c_str(), Cabinet() ? 4 : 3, 20780, kSymbolList, kColumnWidths);
  ListCtrlColumnsCreate(dialog, PickerResources().instance, &g_columns, kUserListIni);
}

// The controls placed in the client area: the list fills what the strips leave.
void Layout(HWND dialog) {
  RECT client;
  GetClientRect(dialog, &client);
  const int width = client.right, height = client.bottom;
  const int h = 22;
  MoveWindow(GetDlgItem(dialog, 1110), 0, 0, width, 38, TRUE);
  MoveWindow(GetDlgItem(dialog, 1111), 114, 9, std::max(60, width - 114 - 40), 200, TRUE);
  MoveWindow(GetDlgItem(dialog, kDataSheet), width - 32, 8, 26, h, TRUE);
  MoveWindow(GetDlgItem(dialog, 32110), 0, 42, width, 38, TRUE);
  MoveWindow(GetDlgItem(dialog, kMatrixSwitch), width - 32, 54, 26, h - 2, TRUE);
  const int32_t mode = SymbolShownMode();
  const int below = mode == kModeGroups ? 160 : (mode == kModeName ? 2 * h + 16 : h + 8);
  const int listBottom = height - below - h - 12;
  MoveWindow(GetDlgItem(dialog, 1652), 0, 84, width, std::max(40, listBottom - 84), TRUE);
  MoveWindow(GetDlgItem(dialog, kSymbolList), 8, 100, width - 16, std::max(20, listBottom - 108), TRUE);
  const int top = listBottom + 4;
  MoveWindow(GetDlgItem(dialog, kGroupBox), 0, top, width, below - 4, TRUE);
  MoveWindow(GetDlgItem(dialog, kGroupList), 8, top + 16, width - 16, below - 26, TRUE);
  MoveWindow(GetDlgItem(dialog, kNameBox), 0, top, width, below - 4, TRUE);
  MoveWindow(GetDlgItem(dialog, kNameEdit), 8, top + 18, width / 2, h, TRUE);
  MoveWindow(GetDlgItem(dialog, kNumberLabel), 8, top + 4, 70, h, TRUE);
  MoveWindow(GetDlgItem(dialog, kNumberEdit), 80, top, 60, h, TRUE);
  MoveWindow(GetDlgItem(dialog, kNumberUp), 144, top, h, h, TRUE);
  MoveWindow(GetDlgItem(dialog, kNumberDown), 144 + h + 2, top, h, h, TRUE);
  MoveWindow(GetDlgItem(dialog, kNameCombo), mode == kModeNumber ? 200 : 8, top, mode == kModeNumber ? width - 208 : width - 16,
             200, TRUE);
  const int buttons = height - h - 6;
  MoveWindow(GetDlgItem(dialog, kHelp), 8, buttons, 70, h, TRUE);
  MoveWindow(GetDlgItem(dialog, kSettings), 84, buttons, h + 4, h, TRUE);
  MoveWindow(GetDlgItem(dialog, IDCANCEL), width - 2 * 86, buttons, 80, h, TRUE);
  MoveWindow(GetDlgItem(dialog, IDOK), width - 86, buttons, 80, h, TRUE);
}

void RowHeightApply(HWND dialog) {
  // The list measures its rows when it is laid out anew.
  HWND list = GetDlgItem(dialog, kSymbolList);
  RECT rect;
  GetWindowRect(list, &rect);
  SetWindowPos(list, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top + 1, SWP_NOMOVE | SWP_NOZORDER);
  SetWindowPos(list, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top, SWP_NOMOVE | SWP_NOZORDER);
  ListFill(dialog);
}

void Init(HWND dialog) {
  const SelectionState& g = Selection();
  SymbolRun& s = Symbols();
  SetModulRc(PickerResources().instance);
  SourceComboFill(dialog, s.kind->catalogueKind);
  char title[129] = {};
  if (PickerResources().instance && LoadStringA(PickerResources().instance, 104, title, sizeof title) > 0) SetWindowTextA(dialog, title);
  SetNewHwnd(dialog);
  if (HMENU menu = GetSystemMenu(dialog, FALSE)) {
    char text[128] = {};
    ElSysString(1536, text, sizeof text);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, kResetCommand, text);
  }
  g_tips = ToolTipList{};
  SetToolTipWindow(&g_tips, dialog, kDataSheet, 1673, 0);
  SetToolTipWindow(&g_tips, dialog, kMatrixSwitch, 331, 0);
  SetToolTipWindow(&g_tips, dialog, kSettings, 1676, 0);
  g_setUp = g.ell && g.ell->ResourceInstance ? LoadBitmapA(g.ell->ResourceInstance, "SetUpTool") : nullptr;
  if (g_setUp) {
    SetBmpBackColor(GetDlgItem(dialog, kSettings), g_setUp);
    SendDlgItemMessageA(dialog, kSettings, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(g_setUp));
  }
  GetWindowRect(dialog, &g_layout.first);
  if (g_settings.x != kWindowNotSet && g_settings.y != kWindowNotSet) {
    int32_t placement[4] = {g_settings.x, g_settings.y,
                            g_settings.cx != kWindowNotSet ? g_settings.cx : g_layout.first.right - g_layout.first.left,
                            g_settings.cy != kWindowNotSet ? g_settings.cy : g_layout.first.bottom - g_layout.first.top};
    MoveDialogBoxToPoint_EX(placement);
    SetWindowPos(dialog, nullptr, placement[0], placement[1], placement[2], placement[3],
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ColumnsCreate(dialog);
  const std::string groupSection = std::string("SzimbolGroup") + KindSuffix(s.kind->argument);
  if (groupSection != g_groupColumns.name) g_groupColumns = SymbolGroupListRecord(groupSection.c_str());
  g_checks = PickerResources().instance ? LoadBitmapA(PickerResources().instance, "Select") : nullptr;
  if (SymbolGroupListCreate(dialog, PickerResources().instance, &g_groupColumns) == nullptr) Show(dialog, kGroupList, false);
  SendDlgItemMessageA(dialog, kNameEdit, EM_LIMITTEXT, kSymbolNameSize - 1, 0);
  SendDlgItemMessageA(dialog, kNumberEdit, EM_LIMITTEXT, 4, 0);
  const int32_t state = Selection().run.state;
  EnableWindow(GetDlgItem(dialog, kDataSheet), state != kStateProject && state != kStateWorkplace &&
                                                   state != kStateCentral);
  if (!(s.state.mode & (kModeAll | kModeName | kModeNumber | kModeGroups)))
    s.state.mode = (s.state.mode & kModeUngrouped) | kModeAll;
  Layout(dialog);
  ModeShow(dialog);
}

void Reset(HWND dialog) {
  const RECT& r = g_layout.first;
  SetWindowPos(dialog, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  g_settings.hight = kListHightDefault;
  g_settings.x = g_settings.y = g_settings.cx = g_settings.cy = kWindowNotSet;
  HWND list = GetDlgItem(dialog, kSymbolList);
  for (int i = 0; i < g_columns.columnCount; ++i) ListView_SetColumnWidth(list, i, kColumnWidths[i]);
  if (SymbolShownMode() == kModeGroups) SymbolGroupListWidthsDefault(GetDlgItem(dialog, kGroupList));
  Layout(dialog);
  RowHeightApply(dialog);
}

void Settings(HWND dialog) {
  const SymbolListSettings before = g_settings;
  const QualifiedKindState* kind = KindState(Symbols().kind->catalogueKind);
  const int32_t caseBefore = kind ? kind->ABCabc : 0;
  if (SymbolListSettingsBox(dialog) != 1) return;
  if (kind && kind->ABCabc != caseBefore) ModeShow(dialog);
  if (g_settings.hight != before.hight) RowHeightApply(dialog);
  if (g_settings.frame != before.frame || g_settings.sign != before.sign || g_settings.dimension != before.dimension)
    InvalidateRect(GetDlgItem(dialog, kSymbolList), nullptr, TRUE);
}

// The views of a cabinet row beside it, when the caller wants a view or the cursor is
// over the row's views marker.
void ViewsOffer(HWND dialog, int row) {
  const SymbolRun& s = Symbols();
  if (s.current < 1 || ItemOf(s.current).views < 1) return;
  HWND list = GetDlgItem(dialog, kSymbolList);
  RECT rect{};
  rect.left = LVIR_BOUNDS;
  if (!SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect))) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(list, &cursor);
  const int marker = ColumnLeft(list, 3);
  const bool overMarker = cursor.x >= marker && cursor.y >= rect.top && cursor.y < rect.bottom;
  if (!s.viewRequired && !overMarker) return;
  MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  CabinetViewsPopup(dialog, rect);
}

const FamilySource& NoFamily() {
  static const FamilySource family{kKindCircuitSymbols, 0, "", "", nullptr, nullptr, nullptr, nullptr};
  return family;
}
const CommonDialog& Common() {
  static const CommonDialog common{&NoFamily(), &g_tips, false};
  return common;
}

INT_PTR CALLBACK ListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  SymbolRun& s = Symbols();
  INT_PTR result = FALSE;
  // The source line and the tooltips as in every selection dialog.
  if (message != WM_INITDIALOG && message != WM_COMMAND &&
      CommonDialogMessage(dialog, message, wParam, lParam, Common(), &result))
    return result;
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog);
      return TRUE;
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      BITMAP bitmap{};
      if (item && item->CtlID == static_cast<UINT>(kGroupList)) {
        if (g_checks && GetObjectA(g_checks, sizeof bitmap, &bitmap)) item->itemHeight = bitmap.bmHeight;
        return TRUE;
      }
      if (!item || item->CtlID != static_cast<UINT>(kSymbolList)) return FALSE;
      item->itemHeight = static_cast<UINT>(g_settings.hight * kListLinePixels + 2);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!draw) return FALSE;
      if (draw->CtlID == static_cast<UINT>(kSymbolList)) {
        RowDraw(draw);
        return TRUE;
      }
      if (draw->CtlID == static_cast<UINT>(kGroupList)) {
        SymbolGroupListDraw(draw, s.state, SymbolGroupsLocked(), g_checks);
        return TRUE;
      }
      break;
    }
    case WM_SIZE:
    case WM_MOVE: {
      // The size and place the frame is given while it is made, before its controls, are
      // not the user's.
      if (!GetWindow(dialog, GW_CHILD)) return TRUE;
      if (message == WM_SIZE) Layout(dialog);
      RECT window;
      GetWindowRect(dialog, &window);
      g_settings.x = window.left;
      g_settings.y = window.top;
      g_settings.cx = window.right - window.left;
      g_settings.cy = window.bottom - window.top;
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if (wParam != kResetCommand) return FALSE;
      Reset(dialog);
      return TRUE;
    case WM_DESTROY: {
      HWND list = GetDlgItem(dialog, kSymbolList);
      if (list) ListCtrlColumnWidthsSave(&list, &g_columns, kUserListIni);
      if (g_layout.groupsShown) SymbolGroupCurrentKeep();
      if (g_layout.groupsShown) SymbolGroupListClose(GetDlgItem(dialog, kGroupList), &g_groupColumns);
      if (g_checks) DeleteObject(g_checks);
      g_checks = nullptr;
      KillTimer(dialog, 32000);
      CabinetViewsClose();
      if (g_setUp) DeleteObject(g_setUp);
      g_setUp = nullptr;
      return FALSE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header) return FALSE;
      if (header->idFrom == static_cast<UINT_PTR>(kGroupList)) return SymbolGroupListNotify(GroupActions(dialog), header);
      if (header->idFrom != static_cast<UINT_PTR>(kSymbolList)) return FALSE;
      if (header->code == NM_DBLCLK) {
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
      }
      if (header->code != LVN_ITEMCHANGED || g_layout.filling) return FALSE;
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
      if (!(change->uNewState & LVIS_SELECTED) || change->iItem < 0) return FALSE;
      const int32_t number = change->iItem < static_cast<int>(s.working.size())
                                 ? s.working[static_cast<size_t>(change->iItem)].number
                                 : 0;
      if (number < 1 || number > kSymbolsMost) {
        MessageBeep(0);
        return TRUE;
      }
      if (number != s.current) {
        CabinetViewsClose();
        s.view = 0;
      }
      s.current = number;
      g_layout.filling = true;
      SendDlgItemMessageA(dialog, kNameCombo, CB_SETCURSEL, static_cast<WPARAM>(change->iItem), 0);
      g_layout.filling = false;
      if (SymbolShownMode() == kModeNumber) NumberShow(dialog);
      if (Cabinet()) ViewsOffer(dialog, change->iItem);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if (SymbolGroupListCommand(GroupActions(dialog), id)) return TRUE;
      switch (id) {
        case kIdSourceCombo:
          if (code == CBN_SELCHANGE) CabinetViewsClose();
          if (code == CBN_SELCHANGE && SymbolSourceChange(dialog)) {
            g_items.clear();
            ModeShow(dialog);
          }
          return TRUE;
        case kModeAllRadio:
        case kModeGroupsRadio:
        case kModeNameRadio:
        case kModeNumberRadio:
          if (code == BN_CLICKED) {
            ModeChange(dialog, id == kModeNameRadio     ? kModeName
                               : id == kModeNumberRadio ? kModeNumber
                               : id == kModeGroupsRadio ? kModeGroups
                                                        : kModeAll);
            Layout(dialog);
          }
          return TRUE;
        case kNameEdit:
          if (code == EN_CHANGE && !g_layout.filling && SymbolShownMode() == kModeName && SymbolSearchTake(dialog))
            ModeShow(dialog);
          return TRUE;
        case kNumberEdit:
          if (code == EN_CHANGE && !g_layout.filling) {
            char text[8] = {};
            GetDlgItemTextA(dialog, kNumberEdit, text, 5);
            const int32_t number = LeadingNumber(text);
            if (number >= 1 && IndexOf(number) >= 0) SymbolShow(dialog, number);
          }
          return TRUE;
        case kNumberUp:
        case kNumberDown:
          if (code == BN_CLICKED) SymbolNumberSpin(dialog, id == kNumberUp);
          return TRUE;
        case kNameCombo:
          if (code == CBN_SELCHANGE && !g_layout.filling) {
            const int32_t number = SymbolNameComboPick(dialog);
            if (number < 1) return TRUE;
            SymbolShow(dialog, number);
            if (SymbolShownMode() == kModeNumber) NumberShow(dialog);
          }
          return TRUE;
        case kDataSheet:
          if (s.kind->argument == kCircuitArgument || s.kind->argument == kSingleLineArgument)
            GetQualifiedSymbols_Property(dialog, s.kind->catalogueKind, kDataSheet);
          else
            ManufacturerPropertyShow(dialog, s.kind->catalogueKind);
          return TRUE;
        case kSettings:
          if (code == BN_CLICKED) Settings(dialog);
          return TRUE;
        case kMatrixSwitch:
          if (code == BN_CLICKED) {
            if (QualifiedKindState* kind = KindState(s.kind->catalogueKind)) kind->Select = 0;
            EndDialog(dialog, 0);
          }
          return TRUE;
        case kHelp:
          HtmlHelpA(dialog, PickerResources().help, HH_HELP_CONTEXT, kHelpContext);
          return TRUE;
        case IDOK:
          if (!SymbolConfirm(dialog) && s.current < 1) EndDialog(dialog, 0);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

const char* SettingsTemplate(int32_t argument) {
  switch (argument) {
    case kCircuitArgument: return "SymbolSelectSet_Circiut_Box";
    case kSingleLineArgument: return "SymbolSelectSet_Box";
    case kLayoutArgument: return "SymbolSelectSet_Duvezido_Box";
    default: return "SymbolSelectSet_Szekreny_Box";
  }
}

struct SettingsEdit {
  int32_t caseOn = 0, frame = 0, sign = 0, dimension = 0, obsoleteOff = 0;
};
SettingsEdit g_edit;

void HightShow(HWND box, int32_t hight) {
  char text[8];
  std::snprintf(text, sizeof text, "%i", static_cast<int>(hight));
  SetDlgItemTextA(box, kNumberEdit, text);
  EnableWindow(GetDlgItem(box, kNumberDown), hight > kListHightLeast);
  EnableWindow(GetDlgItem(box, kNumberUp), hight < kListHightMost);
}
int32_t HightRead(HWND box) {
  char text[8] = {};
  GetDlgItemTextA(box, kNumberEdit, text, 5);
  return LeadingNumber(text);
}

INT_PTR CALLBACK SettingsProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
  const int32_t argument = Symbols().kind->argument;
  switch (message) {
    case WM_INITDIALOG: {
      const QualifiedKindState* kind = KindState(Symbols().kind->catalogueKind);
      g_edit.caseOn = !kind || kind->ABCabc == 0;
      g_edit.obsoleteOff = kind ? kind->LifeWay : 0;
      g_edit.frame = g_settings.frame;
      g_edit.sign = g_settings.sign;
      g_edit.dimension = g_settings.dimension;
      CheckDlgButton(box, kSetCase, g_edit.caseOn ? BST_CHECKED : BST_UNCHECKED);
      if (argument == kCircuitArgument) CheckDlgButton(box, kSetFrame, g_edit.frame == 0 ? BST_CHECKED : BST_UNCHECKED);
      if (argument == kLayoutArgument || argument == kCabinetArgument) {
        CheckDlgButton(box, kSetFrame, g_edit.sign == 0 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(box, kSetDimension, g_edit.dimension == 0 ? BST_CHECKED : BST_UNCHECKED);
      }
      if (argument == kCabinetArgument) CheckDlgButton(box, kSetObsolete, g_edit.obsoleteOff ? BST_CHECKED : BST_UNCHECKED);
      SendDlgItemMessageA(box, kNumberEdit, EM_LIMITTEXT, 4, 0);
      HightShow(box, g_settings.hight);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      switch (id) {
        case kNumberUp:
        case kNumberDown: {
          const int32_t hight = HightRead(box) + (id == kNumberUp ? 1 : -1);
          if (hight < kListHightLeast || hight > kListHightMost) {
            MessageBeep(0);
            return TRUE;
          }
          HightShow(box, hight);
          return TRUE;
        }
        case kNumberEdit:
          if (code == EN_KILLFOCUS) {
            int32_t hight = HightRead(box);
            if (!SymbolListHightClamp(&hight)) {
              MessageBeep(0);
              HightShow(box, hight);
            }
          }
          return TRUE;
        case IDOK: {
          int32_t hight = HightRead(box);
          SymbolListHightClamp(&hight);
          g_settings.hight = hight;
          const bool caseOn = IsDlgButtonChecked(box, kSetCase) == BST_CHECKED;
          if (argument == kCircuitArgument) g_settings.frame = IsDlgButtonChecked(box, kSetFrame) == BST_CHECKED ? 0 : 1;
          if (argument == kLayoutArgument || argument == kCabinetArgument) {
            g_settings.sign = IsDlgButtonChecked(box, kSetFrame) == BST_CHECKED ? 0 : 1;
            g_settings.dimension = IsDlgButtonChecked(box, kSetDimension) == BST_CHECKED ? 0 : 1;
          }
          g_edit.caseOn = caseOn;
          g_edit.obsoleteOff = IsDlgButtonChecked(box, kSetObsolete) == BST_CHECKED;
          if (QualifiedKindState* kind = KindState(Symbols().kind->catalogueKind)) {
            kind->ABCabc = g_edit.caseOn ? 0 : 1;
            if (argument == kCabinetArgument) kind->LifeWay = g_edit.obsoleteOff;
          }
          EndDialog(box, 1);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(box, 0);
          return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

}  // namespace

SymbolListSettings& ListSettings() { return g_settings; }

std::string SymbolListSection(const char* base, int32_t argument, bool numbersEntry) {
  return std::string(base) + KindSuffix(argument) + (numbersEntry ? "" : "-S");
}

std::vector<int32_t> SymbolListLinePlaces(const std::vector<bool>& separators, int32_t hight) {
  std::vector<int32_t> places(separators.size(), -1);
  const int32_t first = hight > 11 ? (hight - 10) / 2 : 0;
  int32_t slot = first;
  for (size_t i = 0; i < separators.size(); ++i) {
    if (separators[i]) {
      int32_t rest = 0;
      for (size_t j = i + 1; j < separators.size(); ++j) rest += separators[j] ? 0 : 1;
      if (slot + 1 + rest > hight) continue;
    }
    if (slot >= hight) break;
    places[i] = slot++;
  }
  return places;
}

bool SymbolListHightClamp(int32_t* hight) {
  const int32_t kept = std::clamp(*hight, kListHightLeast, kListHightMost);
  const bool inside = kept == *hight;
  *hight = kept;
  return inside;
}

int32_t SymbolListRun(HWND owner) {
  SettingsLoad(owner);
  g_items.clear();
  g_layout = ListLayout{};
  const INT_PTR result = DialogBoxParamA(PickerResources().instance, "SymbolSelectList_Box", owner, ListDlgProc, 0);
  SettingsSave(owner);
  g_items.clear();
  return result == 1 ? 1 : 0;
}

int32_t SymbolListSettingsBox(HWND owner) {
  if (!Symbols().kind) return 0;
  return DialogBoxParamA(PickerResources().instance, SettingsTemplate(Symbols().kind->argument), owner, SettingsProc, 0) == 1 ? 1
                                                                                                                : 0;
}

}  // namespace catpicker
