// The cost-code dialogs' shared frame and their confirmation box "QuestionForBarBox".
#include "costs/cost_code_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "frame/ell.h"
#include "raster/base/module_run.h"
#include "frame/list_ctrl.h"
#include "moduleentry/module_entry.h"
#include "frame/module_root.h"
#include "frame/frame_tools.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "frame/module_shell.h"

using namespace modulekit;

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kMainList = 1651, kMainGroup = 1652, kStatus = 1670, kHelp = 2082;
constexpr int32_t kSideList = 10402, kSideGroup = 10405, kPlaceList = 10201, kPlaceGroup = 10207;
constexpr int32_t kCodeCombo = 10410, kAssignSelected = 1828, kAssignAll = 2061, kResetAll = 2063;
constexpr int32_t kFilterBoxes[5] = {32101, 32102, 32103, 32120, 32121};
constexpr int32_t kPaintBoxes[5] = {32201, 32202, 32203, 32220, 32221};
constexpr int32_t kColourButtons[5] = {32301, 32302, 32303, 32320, 32321};
constexpr int32_t kFirstModeButton = 32104, kLastModeButton = 32106;
constexpr UINT kDefaultSize = 397;
constexpr int32_t kDefaultSizeText = 1536;
constexpr int32_t kColourTip = 23122;
constexpr int32_t kFieldChoiceButton = 22023, kFieldChoiceTip = 4803;  // the cable member's field choice
constexpr int32_t kRecordedText = 629, kStoppedText = 648;
constexpr UINT kLoadMessage = WM_APP + 35;
constexpr int32_t kPlaceholderRow = LIST_MODULE_PLACEHOLDER_ROW;
constexpr int32_t kMarkerTextOffset = 20;

// Kept for each member from its first opening while the module is loaded.
struct MemberDefaults {
  const CostMember* member = nullptr;
  RECT window{};
  int32_t widths[3][LIST_CONTROL_MAX_COLUMNS] = {};
};
MemberDefaults g_defaults[3];

struct FrameState {
  const CostMember* member = nullptr;
  HWND dialog = nullptr;
  HWND lists[3] = {};
  HBITMAP strip = nullptr;
  SIZE stripSize{};
  SIZE button{};
  SIZE templateSize{};
  bool ready = false;    // moves and resizes are the user's from now on
  bool loaded = false;
  bool loading = false;
  bool picking = false;  // a colour picker is open
  ToolTipList tips{};
};
FrameState g_frame;

std::string ShellText(int32_t id, const char* fallback) {
  char text[256] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? text : fallback;
}

std::string ChoiceText(int32_t code) { return CostCodeChoiceText(static_cast<uint8_t>(code)); }
std::string ModuleStringOf(int32_t id) { return ModuleString(id); }

MemberDefaults& DefaultsOf(const CostMember* member) {
  for (MemberDefaults& d : g_defaults)
    if (d.member == member || d.member == nullptr) return d;
  return g_defaults[0];
}

RECT ChildRect(HWND dialog, int32_t id) {
  RECT r{};
  HWND child = GetDlgItem(dialog, id);
  if (!child) return r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void Place(HWND dialog, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (HWND child = GetDlgItem(dialog, id)) MoveWindow(child, x, y, width > 0 ? width : 0, height > 0 ? height : 0, FALSE);
}

CostDialogPlace& SavedPlace() { return CostCodes().current.*(g_frame.member->place); }

// The bottom row of buttons, the two side groups side by side and the main list under
// them, each list filling its group.
void LayoutControls(HWND dialog) {
  RECT client{};
  GetClientRect(dialog, &client);
  const int32_t gap = GetSystemMetrics(SM_CXDLGFRAME) > 0 ? GetSystemMetrics(SM_CXDLGFRAME) : 4;
  const int32_t bw = g_frame.button.cx, bh = g_frame.button.cy;
  const int32_t y = client.bottom - gap - bh;
  const int32_t record = client.right - gap - bw, close = record - gap - bw;
  Place(dialog, IDOK, record, y, bw, bh);
  Place(dialog, IDCANCEL, close, y, bw, bh);
  Place(dialog, kHelp, gap, y, bw, bh);
  Place(dialog, kStatus, gap + bw + gap, y + 2, close - gap - (gap + bw + gap), bh - 4);

  const RECT sideGroup = ChildRect(dialog, kSideGroup), sideList = ChildRect(dialog, kSideList);
  const int32_t left = sideList.left - sideGroup.left, top = sideList.top - sideGroup.top;
  const int32_t right = sideGroup.right - sideList.right, bottom = sideGroup.bottom - sideList.bottom;
  const RECT placeGroup = ChildRect(dialog, kPlaceGroup);
  const int32_t placeWidth = client.right - gap - sideGroup.right;
  Place(dialog, kPlaceGroup, sideGroup.right, placeGroup.top, placeWidth, placeGroup.bottom - placeGroup.top);
  Place(dialog, kPlaceList, sideGroup.right + left, placeGroup.top + top, placeWidth - left - right,
        placeGroup.bottom - placeGroup.top - top - bottom);
  const int32_t mainTop = sideGroup.bottom + gap, mainHeight = y - gap - mainTop;
  const int32_t mainWidth = client.right - 2 * gap;
  Place(dialog, kMainGroup, gap, mainTop, mainWidth, mainHeight);
  Place(dialog, kMainList, gap + left, mainTop + top, mainWidth - left - right, mainHeight - top - bottom);
  InvalidateRect(dialog, nullptr, TRUE);
}

// At the saved place and size; nothing moves while one of the four is unset.
void LayoutAtSaved(HWND dialog) {
  const CostDialogPlace& p = SavedPlace();
  if (p.point[0] != kCostPlaceUnset && p.point[1] != kCostPlaceUnset && p.size[0] != kCostPlaceUnset &&
      p.size[1] != kCostPlaceUnset) {
    int32_t x = p.point[0], y = p.point[1];
    const int32_t w = p.size[0], h = p.size[1];
    const int32_t maxX = GetSystemMetrics(SM_CXMAXTRACK) - w, maxY = GetSystemMetrics(SM_CYMAXTRACK) - h;
    if (x > maxX) x = maxX;
    if (y > maxY) y = maxY;
    if (x < GetSystemMetrics(SM_XVIRTUALSCREEN)) x = GetSystemMetrics(SM_XVIRTUALSCREEN);
    if (y < GetSystemMetrics(SM_YVIRTUALSCREEN)) y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    MoveDialogBoxToPoint(&x, &y, w, h);
    MoveWindow(dialog, x, y, w, h, TRUE);
  }
  LayoutControls(dialog);
}

void DefaultSize(HWND dialog) {
  const MemberDefaults& d = DefaultsOf(g_frame.member);
  MoveWindow(dialog, d.window.left, d.window.top, d.window.right - d.window.left, d.window.bottom - d.window.top, TRUE);
  LayoutControls(dialog);
  for (int32_t i = 0; i < 3; ++i) {
    ListControlDesc* record = g_frame.member->list(i);
    if (record && g_frame.lists[i]) ListCtrlColumnWidthsSet(g_frame.lists[i], d.widths[i], record->columnCount);
  }
}

void ButtonsUpdate(HWND dialog) {
  const CostButtons b = CostButtonsCompute(CostListedRows(g_frame.lists[0], *g_frame.member),
                                           static_cast<uint8_t>(CostCodes().current.newCode));
  EnableWindow(GetDlgItem(dialog, kAssignAll), b.assignAll);
  EnableWindow(GetDlgItem(dialog, kResetAll), b.resetAll);
  EnableWindow(GetDlgItem(dialog, IDOK), b.record);
  EnableWindow(GetDlgItem(dialog, kAssignSelected), b.assignSelected);
  if (g_frame.member->summary) g_frame.member->summary(dialog);
}

void BoxesShow(HWND dialog) {
  const CostCodeValues& v = CostCodes().current;
  for (int32_t i = 0; i < kCostCodeCount; ++i) {
    CheckDlgButton(dialog, kFilterBoxes[i], v.shown[i] ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, kPaintBoxes[i], v.painted[i] ? BST_CHECKED : BST_UNCHECKED);
    EnableWindow(GetDlgItem(dialog, kPaintBoxes[i]), v.shown[i] != 0);
    EnableWindow(GetDlgItem(dialog, kColourButtons[i]), v.shown[i] && v.painted[i]);
    InvalidateRect(GetDlgItem(dialog, kColourButtons[i]), nullptr, FALSE);
  }
}

void Refill(HWND dialog) {
  if (g_frame.loaded) g_frame.member->fill(dialog, g_frame.lists[0]);
  ButtonsUpdate(dialog);
}

void Status(HWND dialog, const std::string& text) { SetDlgItemTextA(dialog, kStatus, text.c_str()); }

void Assign(HWND dialog, CostAssignment action) {
  std::vector<CostListedRow> rows = CostListedRows(g_frame.lists[0], *g_frame.member);
  if (CostAssign(rows, action, static_cast<uint8_t>(CostCodes().current.newCode)) > 0)
    ListCtrlRedrawVisible(g_frame.lists[0]);
  ButtonsUpdate(dialog);
}

void AssignSelected(HWND dialog) { Assign(dialog, kCostAssignSelected); }
void ResetSelected(HWND dialog) { Assign(dialog, kCostResetSelected); }
void SelectionChanged(HWND dialog, intptr_t) { ButtonsUpdate(dialog); }

void Load(HWND dialog) {
  if (g_frame.loaded || g_frame.loading) return;
  g_frame.loading = true;
  HCURSOR before = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  const int32_t loaded = g_frame.member->load(dialog);
  SetCursor(before);
  g_frame.loading = false;
  if (!loaded) {
    EndDialog(dialog, 0);
    return;
  }
  g_frame.loaded = true;
  Refill(dialog);
}

// --- the confirmation box ---

struct QuestionState {
  const CostMember* member = nullptr;
  CostSummary summary;
  HFONT bold = nullptr;
  int32_t lineHeight = 16;
};
QuestionState g_question;

constexpr int32_t kQuestionText = 32101, kSummary = 32102, kBack = 7;

std::string FieldText() {
  const int32_t field = FieldUnit().currentField;
  const FieldNameTable& names = ProjectFieldNames();
  const int32_t index = field >= 1 && field <= 255 ? field - 1 : 0;
  const char* name = index < kFieldSlots ? names.designation[index] : "";
  if (name[0] == '=') ++name;  // the format gives the prefix
  char text[64];
  std::snprintf(text, sizeof text, "(%i.) =%.*s", field, static_cast<int>(strnlen(name, 17)), name);
  return text;
}

void QuestionInit(HWND box) {
  const std::string format = ModuleString(g_question.member->questionText);
  char question[600];
  std::snprintf(question, sizeof question, format.empty() ? "%s" : format.c_str(), FieldText().c_str());
  SetDlgItemTextA(box, kQuestionText, question);
  LOGFONTA font{};
  if (HFONT dialogFont = reinterpret_cast<HFONT>(SendMessageA(box, WM_GETFONT, 0, 0)))
    GetObjectA(dialogFont, sizeof font, &font);
  else
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "MS Sans Serif");
  font.lfWeight = 600;
  g_question.bold = CreateFontIndirectA(&font);
  // The summary's height decides where the buttons go and how tall the box is.
  const RECT summary = ChildRect(box, kSummary);
  const int32_t height = 8 + g_question.lineHeight * static_cast<int32_t>(g_question.summary.lines.size());
  const int32_t grow = height - (summary.bottom - summary.top);
  Place(box, kSummary, summary.left, summary.top, summary.right - summary.left, height);
  for (int32_t id : {IDOK, kBack, IDCANCEL, kHelp}) {
    const RECT r = ChildRect(box, id);
    Place(box, id, r.left, r.top + grow, r.right - r.left, r.bottom - r.top);
  }
  RECT window{};
  GetWindowRect(box, &window);
  MoveWindow(box, window.left, window.top, window.right - window.left, window.bottom - window.top + grow, TRUE);
  EnableWindow(GetDlgItem(box, IDOK), g_question.summary.recordAllowed);
}

void SummaryDraw(const DRAWITEMSTRUCT* item) {
  HDC dc = item->hDC;
  RECT r = item->rcItem;
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &r, face);
  DeleteObject(face);
  SetBkMode(dc, TRANSPARENT);
  const Ell* ell = ModuleEll();
  const HINSTANCE icons = ell ? ell->ResourceInstance : nullptr;
  if (HICON hand = LoadIconA(icons, "IconHand")) DrawIcon(dc, r.left + 4, r.top + 4, hand);
  HGDIOBJ normal = GetCurrentObject(dc, OBJ_FONT);
  const int32_t left = r.left + 44, right = r.right - 6;
  int32_t y = r.top + 4;
  for (const CostSummaryLine& line : g_question.summary.lines) {
    RECT band{left, y, right, y + g_question.lineHeight};
    y += g_question.lineHeight;
    COLORREF colour = RGB(0, 0, 0);
    UINT format = DT_LEFT | DT_SINGLELINE | DT_VCENTER;
    SelectObject(dc, normal);
    switch (line.look) {
      case kSummaryRule: {
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, left, band.top + g_question.lineHeight / 2, nullptr);
        LineTo(dc, right, band.top + g_question.lineHeight / 2);
        SelectObject(dc, old);
        DeleteObject(pen);
        continue;
      }
      case kSummaryBold: SelectObject(dc, g_question.bold); break;
      case kSummaryRed: colour = RGB(255, 0, 0); break;
      case kSummaryIndented: band.left += 16; break;
      case kSummaryBlue: colour = RGB(0, 0, 255); break;
      case kSummaryCentredBlue: colour = RGB(0, 0, 255); format = DT_CENTER | DT_SINGLELINE | DT_VCENTER; break;
      case kSummaryQuestion:
      case kSummaryStop: {
        if (HICON icon = LoadIconA(icons, line.look == kSummaryStop ? "IconStop" : "IconQuest"))
          DrawIcon(dc, r.left + 4, band.top - 8, icon);
        if (line.look == kSummaryStop) colour = RGB(255, 0, 0);
        format = DT_CENTER | DT_SINGLELINE | DT_VCENTER;
        break;
      }
      case kSummaryNormal: break;
    }
    SetTextColor(dc, colour);
    DrawTextA(dc, line.text.c_str(), -1, &band, format);
    if (!line.count.empty()) DrawTextA(dc, line.count.c_str(), -1, &band, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
  }
  SelectObject(dc, normal);
}

void BoxHelp(int32_t topic) {
  HtmlHelpA(GetDesktopWindow(), raster::CircuitRun().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

INT_PTR CALLBACK QuestionProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: QuestionInit(box); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID != static_cast<UINT>(kSummary)) return FALSE;
      SummaryDraw(item);
      return TRUE;
    }
    case WM_HELP: BoxHelp(g_question.member->boxHelpTopic); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(box, IDOK); return TRUE;
        case kBack: EndDialog(box, kBack); return TRUE;
        case IDCANCEL: EndDialog(box, IDCANCEL); return TRUE;
        case kHelp: BoxHelp(g_question.member->boxHelpTopic); return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY:
      if (g_question.bold) DeleteObject(g_question.bold);
      g_question.bold = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

// Record: the counts in the confirmation box, then the member's writer.
void Record(HWND dialog) {
  const CostMember& member = *g_frame.member;
  g_question = QuestionState{};
  g_question.member = &member;
  g_question.summary = CostSummaryBuild(member.statistics(CostListedRows(g_frame.lists[0], member)), ModuleStringOf, ChoiceText);
  const INT_PTR answer = DialogBoxParamA(ModuleResourceInstance(), "QuestionForBarBox", dialog, QuestionProc, 0);
  if (answer == kBack) return;
  if (answer != IDOK) {
    EndDialog(dialog, 0);
    return;
  }
  bool stopped = false;
  HCURSOR before = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  const int32_t count = member.write(dialog, &stopped);
  SetCursor(before);
  char text[300];
  std::snprintf(text, sizeof text, "%s %i", ModuleString(stopped ? kStoppedText : kRecordedText).c_str(), count);
  Status(dialog, text);
  ListCtrlRedrawVisible(g_frame.lists[0]);
  ButtonsUpdate(dialog);
}

void Close(HWND dialog) {
  g_frame.member->close(dialog);
  CostCodeSettingsWrite();
  EndDialog(dialog, 1);
}

void ColourPick(HWND dialog, int32_t index) {
  if (g_frame.picking) return;
  g_frame.picking = true;
  HWND button = GetDlgItem(dialog, kColourButtons[index]);
  InvalidateRect(button, nullptr, FALSE);
  int32_t colour = CostCodes().current.colours[index];
  if (SetColor(dialog, &colour, 0) == 0) {
    CostCodes().current.colours[index] = colour & 0xFFFFFF;
    ListCtrlRedrawVisible(g_frame.lists[0]);
  }
  g_frame.picking = false;
  InvalidateRect(button, nullptr, FALSE);
  SetFocus(button);
}

void Command(HWND dialog, int32_t id, int32_t code) {
  CostCodeValues& v = CostCodes().current;
  for (int32_t i = 0; i < kCostCodeCount; ++i) {
    if (id == kFilterBoxes[i]) {
      v.shown[i] = v.shown[i] ? 0 : 1;
      BoxesShow(dialog);
      Refill(dialog);
      return;
    }
    if (id == kPaintBoxes[i]) {
      v.painted[i] = v.painted[i] ? 0 : 1;
      BoxesShow(dialog);
      ListCtrlRedrawVisible(g_frame.lists[0]);
      return;
    }
    if (id == kColourButtons[i]) {
      if (code == BN_CLICKED) ColourPick(dialog, i);
      return;
    }
  }
  if (g_frame.member->command && g_frame.member->command(dialog, id, code)) {
    ButtonsUpdate(dialog);
    return;
  }
  if (id >= kFirstModeButton && id <= kLastModeButton) {
    *g_frame.member->mode = id - kFirstModeButton;
    g_frame.member->modeShow(dialog);
    Refill(dialog);
    return;
  }
  switch (id) {
    case IDOK: Record(dialog); return;
    case IDCANCEL: Close(dialog); return;
    case kHelp: BoxHelp(g_frame.member->helpTopic); return;
    case kAssignSelected: Assign(dialog, kCostAssignSelected); return;
    case kAssignAll: Assign(dialog, kCostAssignAll); return;
    case kResetAll: Assign(dialog, kCostResetAll); return;
    case kCodeCombo: {
      if (code != CBN_SELCHANGE) return;
      const int32_t index = static_cast<int32_t>(SendDlgItemMessageA(dialog, kCodeCombo, CB_GETCURSEL, 0, 0));
      if (index < 0 || index >= kCostCodeCount) {
        MessageBeep(0);
        return;
      }
      if (index != v.newCode) {
        v.newCode = index;
        ButtonsUpdate(dialog);
      }
      return;
    }
    default: return;
  }
}

void RowDraw(const DRAWITEMSTRUCT* item) {
  const CostMember& member = *g_frame.member;
  ListControlDesc* record = member.list(0);
  ListColumnWidthsGet(item, record);
  const LPARAM data = static_cast<LPARAM>(item->itemData);
  CostItem* cost = data == kPlaceholderRow ? nullptr : member.itemOf(data);
  CostRowKind kind = kCostRowLoaded;
  if (!cost || cost->load != kCostItemLoaded) kind = kCostRowFaulty;
  else if (item->itemState & ODS_SELECTED) kind = kCostRowSelected;
  else if (item->itemState & ODS_FOCUS) kind = kCostRowFocused;
  const CostRowColours colours = CostCodeRowColours(kind, cost ? cost->storedCode : 0, GetSysColor(COLOR_WINDOW));
  HDC dc = item->hDC;
  HBRUSH brush = CreateSolidBrush(colours.background);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colours.text);
  int32_t widths[LIST_CONTROL_MAX_COLUMNS] = {};
  const int32_t columns = record->columnCount < LIST_CONTROL_MAX_COLUMNS ? record->columnCount : LIST_CONTROL_MAX_COLUMNS;
  for (int32_t i = 0; i < columns; ++i) widths[i] = record->currentWidths[i];
  if (cost && cost->load == kCostItemLoaded && columns >= 2) {
    const RECT first{item->rcItem.left, item->rcItem.top, item->rcItem.left + widths[0], item->rcItem.bottom};
    const RECT second{first.right, first.top, first.right + widths[1], first.bottom};
    CostCodeCellsDraw(dc, *cost, first, second, member.deviceTexts, !colours.markersCombined);
  }
  member.rowCells(dc, data, item->rcItem, widths, columns);
}

void ColourButtonDraw(const DRAWITEMSTRUCT* item, int32_t index) {
  const bool enabled = IsWindowEnabled(item->hwndItem) != 0;
  const RECT& r = item->rcItem;
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(item->hDC, &r, face);
  DeleteObject(face);
  // A pressed swatch sits one pixel lower right while its picker is open.
  const int32_t shift = g_frame.picking ? 1 : 0;
  HPEN pen = CreatePen(PS_SOLID, 1, enabled ? RGB(0, 0, 0) : RGB(128, 128, 128));
  HBRUSH brush = CreateSolidBrush(enabled ? static_cast<COLORREF>(CostCodes().current.colours[index]) : GetSysColor(COLOR_BTNFACE));
  HGDIOBJ oldPen = SelectObject(item->hDC, pen), oldBrush = SelectObject(item->hDC, brush);
  Rectangle(item->hDC, r.left + 1 + shift, r.top + 1 + shift, r.right - 1 + shift, r.bottom - 1 + shift);
  SelectObject(item->hDC, oldPen);
  SelectObject(item->hDC, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

BOOL DrawItem(const DRAWITEMSTRUCT* item) {
  const int32_t id = static_cast<int32_t>(item->CtlID);
  if (id == kMainList) {
    if (!g_frame.loaded && !g_frame.loading) PostMessageA(g_frame.dialog, kLoadMessage, 0, 0);
    RowDraw(item);
    return TRUE;
  }
  if (id == kSideList || id == kPlaceList) {
    g_frame.member->sideDraw(item);
    return TRUE;
  }
  for (int32_t i = 0; i < kCostCodeCount; ++i)
    if (id == kColourButtons[i]) {
      ColourButtonDraw(item, i);
      return TRUE;
    }
  return FALSE;
}

BOOL Notify(HWND dialog, const NMHDR* n) {
  if (n->idFrom == static_cast<UINT_PTR>(kMainList)) {
    ListControlNotify(dialog, kMainList, n, g_frame.member->list(0), SelectionChanged, ResetSelected, AssignSelected,
                      AssignSelected, nullptr, 0);
    if (n->code == LVN_ITEMCHANGED) ButtonsUpdate(dialog);
    return TRUE;
  }
  if (g_frame.member->sideNotify(dialog, n)) ButtonsUpdate(dialog);
  return FALSE;
}

void Init(HWND dialog) {
  const CostMember& member = *g_frame.member;
  g_frame.dialog = dialog;
  CostCodeSettingsRead();
  RECT window{};
  GetWindowRect(dialog, &window);
  g_frame.templateSize = {window.right - window.left, window.bottom - window.top};
  if (HMENU system = GetSystemMenu(dialog, FALSE)) {
    InsertMenuA(system, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    InsertMenuA(system, 0, MF_BYPOSITION | MF_STRING, kDefaultSize,
                ShellText(kDefaultSizeText, "Alapméret"_cp).c_str());
  }
  const RECT record = ChildRect(dialog, IDOK);
  g_frame.button = {record.right - record.left, record.bottom - record.top};
  member.prepare(dialog);
  for (int32_t i = 0; i < 3; ++i)
    if (ListControlDesc* list = member.list(i))
      g_frame.lists[i] = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), list, kUserList);
  MemberDefaults& defaults = DefaultsOf(&member);
  if (defaults.member == nullptr) {
    defaults.member = &member;
    defaults.window = window;
    for (int32_t i = 0; i < 3; ++i)
      if (ListControlDesc* list = member.list(i))
        std::memcpy(defaults.widths[i], list->currentWidths, sizeof defaults.widths[i]);
  }
  LayoutAtSaved(dialog);
  member.sideListsFill(dialog);
  BoxesShow(dialog);
  CheckRadioButton(dialog, kFirstModeButton, kLastModeButton, kFirstModeButton + *member.mode);
  member.modeShow(dialog);
  for (int32_t code = 0; code < kCostCodeCount; ++code)
    SendDlgItemMessageA(dialog, kCodeCombo, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(CostCodeChoiceText(static_cast<uint8_t>(code))));
  SendDlgItemMessageA(dialog, kCodeCombo, CB_SETCURSEL, static_cast<WPARAM>(CostCodes().current.newCode), 0);
  ListCtrlRowsReset(g_frame.lists[0], member.list(0), 0, -1);
  ListCtrlSelectionShow(g_frame.lists[0], member.list(0));
  SetModulRc(ModuleResourceInstance());
  for (int32_t i = 0; i < 4; ++i) SetToolTipWindow(&g_frame.tips, dialog, kColourButtons[i], kColourTip, 0);
  if (GetDlgItem(dialog, kFieldChoiceButton)) SetToolTipWindow(&g_frame.tips, dialog, kFieldChoiceButton, kFieldChoiceTip, 0);
  ButtonsUpdate(dialog);
  g_frame.ready = true;
}

void Destroy(HWND dialog) {
  DestroyToolTipWindow(&g_frame.tips, dialog);
  for (int32_t i = 0; i < 3; ++i)
    if (ListControlDesc* list = g_frame.member->list(i)) ListCtrlColumnWidthsSave(&g_frame.lists[i], list, kUserList);
  g_frame.member->release();
}

void Moved(HWND dialog) {
  if (!g_frame.ready) return;
  RECT window{};
  GetWindowRect(dialog, &window);
  SavedPlace().point[0] = window.left;
  SavedPlace().point[1] = window.top;
}

void Resized(HWND dialog) {
  if (!g_frame.ready) return;
  RECT window{};
  GetWindowRect(dialog, &window);
  const SIZE size = CostDialogSizeAtLeast({window.right - window.left, window.bottom - window.top}, g_frame.templateSize);
  SavedPlace().size[0] = size.cx;
  SavedPlace().size[1] = size.cy;
  LayoutControls(dialog);
}

INT_PTR CALLBACK CostCodeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_DRAWITEM: return DrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (measure->CtlID == static_cast<UINT>(kMainList) && g_frame.stripSize.cy > 0)
        measure->itemHeight = static_cast<UINT>(g_frame.stripSize.cy);
      return TRUE;
    }
    case WM_NOTIFY: return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_COMMAND: Command(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != kDefaultSize) return FALSE;
      DefaultSize(dialog);
      return TRUE;
    case WM_MOVE: Moved(dialog); return FALSE;
    case WM_SIZE: Resized(dialog); return FALSE;
    case WM_HELP: BoxHelp(g_frame.member->helpTopic); return TRUE;
    case WM_SETCURSOR: CallToolTipWindow(&g_frame.tips, dialog, wParam, lParam); return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&g_frame.tips, dialog); return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&g_frame.tips, dialog);
      return FALSE;
    case WM_DESTROY: Destroy(dialog); return FALSE;
    default:
      if (message == kLoadMessage) {
        Load(dialog);
        return TRUE;
      }
      return FALSE;
  }
}

}  // namespace

std::string CostShellText(int32_t id, const char* fallback) { return ShellText(id, fallback); }

bool CostEscapePressed() {
  MSG message;
  if (PeekMessageA(&message, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) && message.wParam == VK_ESCAPE) {
    PeekMessageA(&message, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE);
    return true;
  }
  return false;
}

void CostCellDraw(HDC dc, const std::string& value, int32_t left, int32_t width, const RECT& row) {
  if (value.empty() || width <= 0) return;
  char text[300];
  std::snprintf(text, sizeof text, "%s", value.c_str());
  RECT band{left + 2, row.top, left + width - 1, row.bottom};
  TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &band,
                 DT_LEFT | DT_SINGLELINE | DT_VCENTER);
}

void CostListClear(HWND list, ListControlDesc* record) {
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  record->currentRow = -1;
}

void CostStatusSet(const std::string& text) {
  if (g_frame.dialog) Status(g_frame.dialog, text);
}

std::vector<CostListedRow> CostListedRows(HWND list, const CostMember& member) {
  std::vector<CostListedRow> rows;
  if (!list) return rows;
  const int32_t count = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int32_t row = 0; row < count; ++row) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (!ListView_GetItem(list, &item) || item.lParam == kPlaceholderRow) continue;
    CostItem* cost = member.itemOf(item.lParam);
    if (!cost) continue;
    const bool selected = (SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED) != 0;
    rows.push_back({cost, selected});
  }
  return rows;
}

void CostCodeCellsDraw(HDC dc, const CostItem& item, const RECT& first, const RECT& second, bool deviceTexts,
                       bool markersCopied) {
  auto text = [dc](const char* value, RECT band) {
    char cell[64];
    std::snprintf(cell, sizeof cell, "%s", value);
    band.left += 2;
    TextDrawFitted(dc, cell, static_cast<int32_t>(std::strlen(cell)), sizeof cell, &band,
                   DT_LEFT | DT_SINGLELINE | DT_VCENTER);
  };
  if (item.storedCode != kCostNew) text(CostCodeShortText(item.storedCode, false), first);
  if (!CostItemChanged(item)) return;
  if (g_frame.strip) {
    HDC strip = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(strip, g_frame.strip);
    const int32_t height = second.bottom - second.top;
    BitBlt(dc, second.left, second.top, kCostMarkerWidth, height, strip, CostCodeMarkerX(item.newCode), 0,
           markersCopied ? SRCCOPY : SRCAND);
    SelectObject(strip, old);
    DeleteDC(strip);
  }
  RECT band = second;
  band.left += kMarkerTextOffset - 2;
  text(CostCodeShortText(item.newCode, deviceTexts), band);
}

INT_PTR CostCodeDialogRun(const CostMember& member, int32_t command) {
  PressedToolBar(command);
  g_frame = FrameState{};
  g_frame.member = &member;
  g_frame.strip = LoadBitmapA(ModuleResourceInstance(), "SorLec");
  if (g_frame.strip) {
    BITMAP info{};
    GetObjectA(g_frame.strip, sizeof info, &info);
    g_frame.stripSize = {info.bmWidth, info.bmHeight};
  }
  const ApplDllVezMu* host = ModuleHost();
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), member.templateName,
                                         host ? host->MainWindowHandle : nullptr, CostCodeDlgProc, 0);
  if (g_frame.strip) DeleteObject(g_frame.strip);
  g_frame = FrameState{};
  EnabledToolBarAll();
  return result;
}
