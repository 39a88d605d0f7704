// The main apparatus table command and its dialog "MainAparatBox": the tab pages that
// choose the group, the action, the columns, the look and the defaults of a table, and
// the preview of the table being set.
#include "singleline/main_apparatus_table.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "singleline/element_edit_state.h"
#include "floating_menus.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "moduleentry/example_windows.h"
#include "record_api.h"
#include "singleline/table_drawing.h"
#include "toolbar_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace singleline {

namespace {

constexpr int kTabs = 1651, kHelp = 2082;
constexpr int kFirstTabTitle = 800, kPageCount = 6;
constexpr int kHelpTopic = 211;
// Page A.
constexpr int kGroupList = 1611, kListButton = 1106, kHeadLineButton = 1602, kOwnOn = 12009, kOwnOff = 12010,
              kFromTemplate = 12014, kToTemplate = 12015, kInfoTitle = 32101, kInfoHead = 32102, kInfoCount = 32103,
              kInfoSize = 32104, kInfoPlace = 32105, kInfoCorner = 32106;
// Page B.
constexpr int kFirstAction = 32101;
// Page C.
constexpr int kAutoCountOn = 12009, kAutoCountOff = 12010, kCount = 12011, kCountUp = 12012, kCountDown = 12013,
              kAutoWidthOn = 12014, kAutoWidthOff = 12015;
// Page E.
constexpr int kFrameLine = 12019, kSeparatorLine = 12020, kHeadText = 12021, kRowText = 12022, kAttrText = 1828,
              kHeaderHeight = 12024, kHeaderUp = 12025, kHeaderDown = 12026, kRowHeight = 12027, kRowUp = 12028,
              kRowDown = 12029;
// Page F.
constexpr int kReset = 32101, kDelta = 32102, kDeltaUp = 32202, kDeltaDown = 32302;

constexpr int32_t kTitleText = 369, kNoDeviceText = 368;
constexpr int32_t kPlanHeadLine = 198;

const char* const kPages[kPageCount] = {"MainAparatBox_A", "MainAparatBox_B", "MainAparatBox_C",
                                         "MainAparatBox_D", "MainAparatBox_E", "MainAparatBox_F"};

struct DialogState {
  int32_t page = 0;          // kept while the module is loaded
  HWND pageWindow = nullptr;
  HWND dialog = nullptr;
  bool loaded = false;
};
DialogState g;

HINSTANCE Resources() { return ModuleResourceInstance(); }

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void Redraw(int full) { MainAparatPreview(g.dialog, kMainAparatPreviewControl, full); }

void OkEnable() {
  if (g.dialog) EnableWindow(GetDlgItem(g.dialog, IDOK), MainAparatActionAllowed(MainAparat().placeMod) ? TRUE : FALSE);
}

}  // namespace

namespace {

void GroupInfoShow(HWND page) {
  MainAparatData& d = MainAparat();
  if (!page || !d.groups) return;
  const int group = std::clamp(d.currentGroup, 0, kMainAparatGroups - 1);
  const MainAparatGroup& gr = d.groups[group];
  std::string format = ModuleString(kTitleText, "A(z) '%c' készülék csoport táblázat tulajdonságai: ....", 56);
  if (format.find("%c") == std::string::npos) format = "%c";
  char text[160];
  std::snprintf(text, sizeof text, format.c_str(), 'A' + group);
  SetDlgItemTextA(page, kInfoTitle, text);
  SetDlgItemTextA(page, kInfoHead, Bounded(d.work.headLine, kMainAparatHeadLineBytes).c_str());
  if (gr.apparatusCount > 0) {
    std::snprintf(text, sizeof text, " %i.", gr.apparatusCount);
    std::string shown = text;
    if (gr.page > 0) {
      std::snprintf(text, sizeof text, "  (%i.)", gr.state.apparatusCount);
      shown += text;
    }
    SetDlgItemTextA(page, kInfoCount, shown.c_str());
  } else {
    SetDlgItemTextA(page, kInfoCount, ModuleString(kNoDeviceText, "Nincs készülék....", 19).c_str());
  }
  std::snprintf(text, sizeof text, "(%7.2f - %7.2f)", d.tableWidth, d.tableHeight);
  SetDlgItemTextA(page, kInfoSize, text);
  if (gr.page > 0) {
    std::snprintf(text, sizeof text, " %i.%s, X=%7.2f, Y=%7.2f", gr.page, MainAparatPageWord().c_str(), gr.reference[0],
                  gr.reference[1]);
    SetDlgItemTextA(page, kInfoPlace, text);
    std::snprintf(text, sizeof text, "(%7.2f - %7.2f)", gr.opposite[0], gr.opposite[1]);
    SetDlgItemTextA(page, kInfoCorner, text);
  } else {
    SetDlgItemTextA(page, kInfoPlace, "Nincs elhelyezve!...");
    SetDlgItemTextA(page, kInfoCorner, "-");
  }
  CheckRadioButton(page, kOwnOn, kOwnOff, gr.ownSettings ? kOwnOn : kOwnOff);
  const BOOL templateButtons = gr.ownSettings && gr.stateInitialised ? TRUE : FALSE;
  EnableWindow(GetDlgItem(page, kFromTemplate), templateButtons);
  EnableWindow(GetDlgItem(page, kToTemplate), templateButtons);
}

void GroupListFill(HWND page) {
  MainAparatData& d = MainAparat();
  HWND list = GetDlgItem(page, kGroupList);
  if (!list || !d.groups) return;
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (int group = 0; group < kMainAparatGroups; ++group)
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(MainAparatGroupRow(group).c_str()));
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(std::clamp(d.currentGroup, 0, kMainAparatGroups - 1)), 0);
}

void ActionButtonsShow(HWND page) {
  MainAparatData& d = MainAparat();
  MainAparatGroupCount();
  for (int action = 0; action <= 6; ++action) {
    EnableWindow(GetDlgItem(page, kFirstAction + action), MainAparatActionAllowed(action) ? TRUE : FALSE);
    CheckDlgButton(page, kFirstAction + action, action == d.placeMod ? BST_CHECKED : BST_UNCHECKED);
  }
}

void ValueShow(HWND page, int id, double value, const char* format) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  SetDlgItemTextA(page, id, text);
}

void ColumnPageShow(HWND page) {
  const MainAparatTableState& w = MainAparat().work;
  CheckRadioButton(page, kAutoCountOn, kAutoCountOff, w.autoColumnCount ? kAutoCountOn : kAutoCountOff);
  CheckRadioButton(page, kAutoWidthOn, kAutoWidthOff, w.autoColumnWidth ? kAutoWidthOn : kAutoWidthOff);
  char text[16];
  std::snprintf(text, sizeof text, "%-i.", std::clamp<int>(w.columnCount, 1, 10));
  SetDlgItemTextA(page, kCount, text);
  for (int id : {kCount, kCountUp, kCountDown}) EnableWindow(GetDlgItem(page, id), w.autoColumnCount ? FALSE : TRUE);
}

void LookPageShow(HWND page) {
  const MainAparatTableState& w = MainAparat().work;
  ValueShow(page, kHeaderHeight, w.headerHeight, "%-6.2f mm");
  ValueShow(page, kRowHeight, w.dataHeight, "%-6.2f mm");
}

void DefaultsPageShow(HWND page) { ValueShow(page, kDelta, MainAparat().valueDelta, "%-5.2f"); }

// A real value of the working state stepped by the spin step within 1..200.
void RealStep(HWND page, int edit, size_t offset, double step) {
  MainAparatData& d = MainAparat();
  uint8_t* at = reinterpret_cast<uint8_t*>(&d.work) + offset;
  double value = 0;
  std::memcpy(&value, at, sizeof value);
  const double next = value + step;
  if (next < 1.0 - 1e-9 || next > 200.0 + 1e-9) {
    MessageBeep(MB_OK);
    return;
  }
  value = std::clamp(next, 1.0, 200.0);
  std::memcpy(at, &value, sizeof value);
  ValueShow(page, edit, value, "%-6.2f mm");
  Redraw(0);
}

// A typed real value taken when it lies within 1..200; otherwise a beep and the value shown.
void RealTyped(HWND page, int edit, size_t offset) {
  MainAparatData& d = MainAparat();
  char text[32] = {};
  GetDlgItemTextA(page, edit, text, sizeof text);
  const double typed = std::atof(text);
  uint8_t* at = reinterpret_cast<uint8_t*>(&d.work) + offset;
  double value = 0;
  std::memcpy(&value, at, sizeof value);
  if (typed < 1.0 || typed > 200.0) {
    MessageBeep(MB_OK);
    ValueShow(page, edit, value, "%-6.2f mm");
    return;
  }
  if (typed == value) return;
  std::memcpy(at, &typed, sizeof typed);
  Redraw(0);
}

void LineEdit(HWND page, size_t offset) {
  BaseState* s = ModuleBaseState();
  if (!s) return;
  uint8_t* at = reinterpret_cast<uint8_t*>(&MainAparat().work) + offset;
  std::memcpy(&s->LineAttribSetting, at, sizeof(LineAttrib));
  if (SetLineAttrib(page) == IDOK) {
    std::memcpy(at, &s->LineAttribSetting, sizeof(LineAttrib));
    Redraw(0);
  }
}

void TextEdit(HWND page, size_t offset, int32_t position) {
  BaseState* s = ModuleBaseState();
  if (!s) return;
  uint8_t* at = reinterpret_cast<uint8_t*>(&MainAparat().work) + offset;
  std::memcpy(&s->TextAttribSetting, at, sizeof(TextAttrib));
  if (SetTextAttrib(page) == IDOK) {
    TextAttrib chosen = s->TextAttribSetting;
    chosen.alignment = position;
    std::memcpy(at, &chosen, sizeof chosen);
    Redraw(0);
  }
}

void GroupChosen(HWND page, int group) {
  MainAparatData& d = MainAparat();
  if (group < 0 || group >= kMainAparatGroups) {
    MessageBeep(MB_OK);
    return;
  }
  d.currentGroup = group;
  MainAparatStateSelect(group);
  OkEnable();
  Redraw(1);
  GroupInfoShow(page);
}

INT_PTR GroupPageCommand(HWND page, int id, int code) {
  MainAparatData& d = MainAparat();
  if (!d.groups) return FALSE;
  const int group = std::clamp(d.currentGroup, 0, kMainAparatGroups - 1);
  MainAparatGroup& gr = d.groups[group];
  switch (id) {
    case kGroupList:
      if (code == LBN_SELCHANGE)
        GroupChosen(page, static_cast<int>(SendDlgItemMessageA(page, kGroupList, LB_GETCURSEL, 0, 0)));
      return TRUE;
    case kListButton:
      if (MainAparatListDialog(page) == 1) OkEnable();
      MainAparatStateSelect(group);
      Redraw(1);
      GroupListFill(page);
      GroupInfoShow(page);
      return TRUE;
    case kHeadLineButton:
      if (GroupNameEdit(page, GetDlgItem(page, kHeadLineButton)) == 1) {
        Redraw(0);
        GroupListFill(page);
        GroupInfoShow(page);
      }
      return TRUE;
    case kOwnOn:
    case kOwnOff:
      gr.ownSettings = id == kOwnOn ? 1 : 0;
      MainAparatStateSelect(group);
      Redraw(1);
      GroupListFill(page);
      GroupInfoShow(page);
      return TRUE;
    case kFromTemplate: {
      if (!gr.ownSettings || !gr.stateInitialised) return TRUE;
      const int16_t count = d.work.apparatusCount;
      d.work = d.templ;
      d.work.apparatusCount = count;
      std::memset(d.work.headLine, 0, sizeof d.work.headLine);
      std::memcpy(d.work.headLine, d.headLines[group], strnlen(d.headLines[group], kMainAparatHeadLineBytes));
      Redraw(1);
      GroupInfoShow(page);
      return TRUE;
    }
    case kToTemplate:
      if (gr.ownSettings && gr.stateInitialised) d.templ = d.work;
      return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK GroupPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      GroupListFill(page);
      GroupInfoShow(page);
      return TRUE;
    case WM_COMMAND: return GroupPageCommand(page, LOWORD(wParam), HIWORD(wParam));
  }
  return FALSE;
}

INT_PTR CALLBACK ActionPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      ActionButtonsShow(page);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id < kFirstAction || id > kFirstAction + 6) return FALSE;
      MainAparat().placeMod = id - kFirstAction;
      ActionButtonsShow(page);
      OkEnable();
      return TRUE;
    }
  }
  return FALSE;
}

INT_PTR CALLBACK ColumnPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  MainAparatTableState& w = MainAparat().work;
  switch (message) {
    case WM_INITDIALOG:
      ColumnPageShow(page);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kAutoCountOn:
        case kAutoCountOff: w.autoColumnCount = LOWORD(wParam) == kAutoCountOn ? 1 : 0; break;
        case kAutoWidthOn:
        case kAutoWidthOff: w.autoColumnWidth = LOWORD(wParam) == kAutoWidthOn ? 1 : 0; break;
        case kCountUp:
        case kCountDown: {
          const int next = std::clamp<int>(w.columnCount, 1, 10) + (LOWORD(wParam) == kCountUp ? 1 : -1);
          if (next < 1 || next > 10) {
            MessageBeep(MB_OK);
            return TRUE;
          }
          w.columnCount = next;
          break;
        }
        case kCount: {
          if (HIWORD(wParam) != EN_KILLFOCUS) return TRUE;
          char text[8] = {};
          GetDlgItemTextA(page, kCount, text, sizeof text);
          const int typed = std::atoi(text);
          if (typed < 1 || typed > 10) MessageBeep(MB_OK);
          w.columnCount = std::clamp(typed, 1, 10);
          break;
        }
        default: return FALSE;
      }
      ColumnPageShow(page);
      Redraw(1);
      return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK LookPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  const double step = MainAparat().valueDelta;
  switch (message) {
    case WM_INITDIALOG:
      LookPageShow(page);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kHeaderUp: RealStep(page, kHeaderHeight, offsetof(MainAparatTableState, headerHeight), step); return TRUE;
        case kHeaderDown: RealStep(page, kHeaderHeight, offsetof(MainAparatTableState, headerHeight), -step); return TRUE;
        case kRowUp: RealStep(page, kRowHeight, offsetof(MainAparatTableState, dataHeight), step); return TRUE;
        case kRowDown: RealStep(page, kRowHeight, offsetof(MainAparatTableState, dataHeight), -step); return TRUE;
        case kHeaderHeight:
          if (HIWORD(wParam) == EN_KILLFOCUS) RealTyped(page, kHeaderHeight, offsetof(MainAparatTableState, headerHeight));
          return TRUE;
        case kRowHeight:
          if (HIWORD(wParam) == EN_KILLFOCUS) RealTyped(page, kRowHeight, offsetof(MainAparatTableState, dataHeight));
          return TRUE;
        case kFrameLine: LineEdit(page, offsetof(MainAparatTableState, frameLine)); return TRUE;
        case kSeparatorLine: LineEdit(page, offsetof(MainAparatTableState, separatorLine)); return TRUE;
        case kHeadText: TextEdit(page, offsetof(MainAparatTableState, headerText), 4); return TRUE;
        case kRowText: TextEdit(page, offsetof(MainAparatTableState, dataText), 3); return TRUE;
        case kAttrText: TextEdit(page, offsetof(MainAparatTableState, attrText), 3); return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

void DefaultsReset() {
  MainAparatData& d = MainAparat();
  d.valueDelta = 0.5;
  d.pointX = 76;
  d.pointY = 82;
  d.isListNoText = 0;
  d.isListColor = 1;
  d.noTextColor = 11984127;
  MainAparatBuiltInState(d.work);
  char head[kMainAparatHeadLineBytes] = {};
  PlanString(kPlanHeadLine, head, kMainAparatHeadLineBytes);
  if (head[0]) {
    std::memset(d.work.headLine, 0, sizeof d.work.headLine);
    std::memcpy(d.work.headLine, head, strnlen(head, kMainAparatHeadLineBytes - 1));
  }
  d.templ = d.work;
  if (d.groups && !d.groups[0].ownSettings) {
    std::memset(d.headLines[0], 0, kMainAparatHeadLineBytes);
    std::memcpy(d.headLines[0], d.work.headLine, strnlen(d.work.headLine, kMainAparatHeadLineBytes));
  }
  const int group = std::clamp(d.currentGroup, 0, kMainAparatGroups - 1);
  std::memset(d.work.headLine, 0, sizeof d.work.headLine);
  std::memcpy(d.work.headLine, d.headLines[group], strnlen(d.headLines[group], kMainAparatHeadLineBytes));
}

void DeltaRead(HWND page) {
  char text[16] = {};
  GetDlgItemTextA(page, kDelta, text, sizeof text);
  if (text[0]) MainAparat().valueDelta = std::clamp(std::atof(text), 0.05, 100.0);
}

INT_PTR CALLBACK DefaultsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  MainAparatData& d = MainAparat();
  switch (message) {
    case WM_INITDIALOG:
      SendDlgItemMessageA(page, kDelta, EM_LIMITTEXT, 6, 0);
      DefaultsPageShow(page);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kDeltaUp:
        case kDeltaDown: {
          const double next = d.valueDelta + (LOWORD(wParam) == kDeltaUp ? 0.5 : -0.5);
          if (next < 0.05 - 1e-9 || next > 100.0 + 1e-9) {
            MessageBeep(MB_OK);
            return TRUE;
          }
          d.valueDelta = std::clamp(next, 0.05, 100.0);
          DefaultsPageShow(page);
          return TRUE;
        }
        case kReset:
          DefaultsReset();
          DefaultsPageShow(page);
          Redraw(1);
          return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      DeltaRead(page);
      return FALSE;
  }
  return FALSE;
}

// The column contents page: each check box one switch of the working state.
struct ColumnSwitch {
  int control;
  size_t offset;
};
constexpr ColumnSwitch kSwitches[] = {
    {32101, offsetof(MainAparatTableState, placeIs)},       {32104, offsetof(MainAparatTableState, placeSeparator)},
    {32109, offsetof(MainAparatTableState, fieldNameMod)},  {32113, offsetof(MainAparatTableState, signSeparator)},
    {32114, offsetof(MainAparatTableState, nameIs)},        {32117, offsetof(MainAparatTableState, nameSeparator)},
    {32121, offsetof(MainAparatTableState, typeSeparator)}, {32122, offsetof(MainAparatTableState, textIs)},
    {32125, offsetof(MainAparatTableState, textSeparator)}, {32126, offsetof(MainAparatTableState, attrIs)},
    {32129, offsetof(MainAparatTableState, attrSeparator)}, {32130, offsetof(MainAparatTableState, dataIs)},
    {32133, offsetof(MainAparatTableState, dataSeparator)}, {32134, offsetof(MainAparatTableState, dataOneColumn)},
};
// The width rows: edit, and the spin buttons at +100 and +200.
struct ColumnWidth {
  int edit;
  size_t offset;
};
constexpr ColumnWidth kWidths[] = {
    {32103, offsetof(MainAparatTableState, placeWidth)}, {32112, offsetof(MainAparatTableState, signWidth)},
    {32116, offsetof(MainAparatTableState, nameWidth)},  {32120, offsetof(MainAparatTableState, typeWidth)},
    {32124, offsetof(MainAparatTableState, textWidth)},  {32128, offsetof(MainAparatTableState, attrWidth)},
    {32132, offsetof(MainAparatTableState, dataWidth)},
};

int32_t Switch(size_t offset) {
  int32_t v = 0;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&MainAparat().work) + offset, sizeof v);
  return v;
}

void ContentsPageShow(HWND page) {
  const MainAparatTableState& w = MainAparat().work;
  for (const ColumnSwitch& s : kSwitches) CheckDlgButton(page, s.control, Switch(s.offset) ? BST_CHECKED : BST_UNCHECKED);
  CheckRadioButton(page, 32106, 32108, 32106 + std::clamp<int>(w.fieldNameIs, 0, 2));
  for (int id : {32110, 32118}) {
    CheckDlgButton(page, id, BST_CHECKED);
    EnableWindow(GetDlgItem(page, id), FALSE);
  }
  for (int id = 32102; id <= 32108; ++id) EnableWindow(GetDlgItem(page, id), w.placeIs ? TRUE : FALSE);
  EnableWindow(GetDlgItem(page, 32109), w.placeIs && w.dataIs && w.dataOneColumn ? TRUE : FALSE);
  EnableWindow(GetDlgItem(page, 32126), w.dataIs ? TRUE : FALSE);
  for (int id : {32132, 32133, 32134}) EnableWindow(GetDlgItem(page, id), w.dataIs ? TRUE : FALSE);
  const bool shown[] = {w.placeIs != 0, true, w.nameIs != 0, true, w.textIs != 0, w.attrIs && w.dataIs, w.dataIs != 0};
  for (size_t i = 0; i < std::size(kWidths); ++i) {
    double value = 0;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(&w) + kWidths[i].offset, sizeof value);
    ValueShow(page, kWidths[i].edit, value, "%-6.2f mm");
    const BOOL on = shown[i] && !w.autoColumnWidth ? TRUE : FALSE;
    for (int id : {kWidths[i].edit, kWidths[i].edit + 100, kWidths[i].edit + 200}) EnableWindow(GetDlgItem(page, id), on);
  }
}

INT_PTR CALLBACK ContentsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      ContentsPageShow(page);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      MainAparatTableState& w = MainAparat().work;
      for (const ColumnSwitch& s : kSwitches)
        if (s.control == id) {
          const int32_t value = IsDlgButtonChecked(page, id) == BST_CHECKED ? 1 : 0;
          std::memcpy(reinterpret_cast<uint8_t*>(&w) + s.offset, &value, sizeof value);
          ContentsPageShow(page);
          Redraw(0);
          return TRUE;
        }
      if (id >= 32106 && id <= 32108) {
        w.fieldNameIs = id - 32106;
        ContentsPageShow(page);
        Redraw(0);
        return TRUE;
      }
      for (const ColumnWidth& c : kWidths) {
        if (id == c.edit && HIWORD(wParam) == EN_KILLFOCUS) RealTyped(page, c.edit, c.offset);
        if (id == c.edit + 100) RealStep(page, c.edit, c.offset, MainAparat().valueDelta);
        if (id == c.edit + 200) RealStep(page, c.edit, c.offset, -MainAparat().valueDelta);
        if (id == c.edit || id == c.edit + 100 || id == c.edit + 200) return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

HWND PageCreate(HWND tabs, int32_t selection) {
  if (selection < 0 || selection >= kPageCount) selection = 0;
  const DLGPROC procs[kPageCount] = {GroupPageProc, ActionPageProc, ColumnPageProc, ContentsPageProc, LookPageProc,
                                     DefaultsPageProc};
  // The page lies inside the tab control, as its child.
  HWND page = CreateDialogParamA(Resources(), kPages[selection], tabs, procs[selection], 0);
  if (page) TabPagePlace(tabs, page);
  return page;
}

// The dialog at its remembered place beside the drawing window, or at the top left
// of the screens when that place is off them.
void DialogPlace(HWND dialog) {
  const MainAparatData& d = MainAparat();
  DialogPlaceInDrawing(dialog, d.pointX, d.pointY, POINT{76, 82});
}

void PositionRemember(HWND dialog) {
  const POINT at = DialogPointInDrawing(dialog);
  MainAparat().pointX = at.x;
  MainAparat().pointY = at.y;
}

// The heavy loading of the dialog, once the preview is first painted.
void FirstLoad(HWND dialog) {
  MainAparatData& d = MainAparat();
  g.loaded = true;
  MainAparatTablesScan(dialog);
  DrawingDataAdress(0);
  if (MainAparatListBuild(dialog) != 0) {
    EndDialog(dialog, 0);
    return;
  }
  MainAparatGroupCount();
  MainAparatStateSelect(std::clamp(d.currentGroup, 0, kMainAparatGroups - 1));
  Redraw(1);
  if (g.page == 0) {
    GroupListFill(g.pageWindow);
    GroupInfoShow(g.pageWindow);
  }
  if (g.page == 1) ActionButtonsShow(g.pageWindow);
  OkEnable();
}

}  // namespace

INT_PTR CALLBACK MainAparatDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      g.dialog = dialog;
      g.loaded = false;
      HWND tabs = TabItemsInsert(dialog, Resources(), kTabs, kPageCount, kFirstTabTitle);
      if (g.page < 0 || g.page >= kPageCount) g.page = 0;
      SendMessageA(tabs, TCM_SETCURSEL, static_cast<WPARAM>(g.page), 0);
      g.pageWindow = PageCreate(tabs, g.page);
      DialogPlace(dialog);
      // The preview lies over its placeholder frame.
      if (HWND preview = BoxExampleWindowCreate(dialog, kMainAparatPreviewControl, nullptr, nullptr))
        SetWindowPos(preview, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
      // The list is read once the dialog stands on the screen.
      PostMessageA(dialog, WM_COMMAND, kMainAparatPreviewControl, 0);
      return TRUE;
    }
    case WM_NOTIFY:
      return TabNotifyHandle(&g.pageWindow, Resources(), kTabs, reinterpret_cast<const NMHDR*>(lParam), &g.page,
                             PageCreate, 0)
                 ? TRUE
                 : FALSE;
    case WM_MOVE:
      PositionRemember(dialog);
      return FALSE;
    case WM_HELP:
      SingleLineElementHelp(dialog, kHelpTopic + g.page);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kMainAparatPreviewControl:
          if (!g.loaded && !MainAparat().list) FirstLoad(dialog);
          return TRUE;
        case kHelp:
          SingleLineElementHelp(dialog, kHelpTopic + g.page);
          return TRUE;
        case IDOK:
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      if (g.pageWindow) DestroyWindow(g.pageWindow);
      g.pageWindow = nullptr;
      BoxExampleWindowClose();
      g.dialog = nullptr;
      return FALSE;
  }
  return FALSE;
}

void MainAparatTableCommand() {
  MainAparatData& d = MainAparat();
  DestroyRunningCommand();
  if (MainAparatGroupsAlloc() != 0) return;
  PressedToolBar(kMainAparatCommand);
  d.workOwner = -1;
  MainAparatSettingsRead();
  BaseState* s = ModuleBaseState();
  LineAttrib line{};
  TextAttrib text{};
  if (s) {
    line = s->LineAttribSetting;
    text = s->TextAttribSetting;
  }
  DrawingDataAdress(0);
  const INT_PTR result = DialogBoxParamA(Resources(), "MainAparatBox", ModuleMainWindow(), MainAparatDlgProc, 0);
  DrawingDataAdress(1);
  if (s) {
    s->LineAttribSetting = line;
    s->TextAttribSetting = text;
  }
  MainAparatModSettingsWrite();
  if (result == 1) {
    MainAparatSettingsWrite();
    MainAparatGroupCount();
    MainAparatTableUpdate();
    MainAparatTableRun();
    return;
  }
  MainAparatListFree();
  MainAparatGroupsFree();
  EnabledToolBarAll();
}

}  // namespace singleline
