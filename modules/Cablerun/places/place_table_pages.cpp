// The layout pages of the mounting-place table dialog (groups and widths, columns, style,
// standards) and the table standards box.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "base/cablerun_module_state.h"
#include "base/attribute_edit.h"
#include "cp1250.h"
#include "drawing_settings.h"
#include "drawing_settings_record.h"
#include "frame/edit_values.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "list_control.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/preview_view.h"
#include "base/analysis_settings.h"
#include "base/state_files.h"
#include "places/place_standard_dialog.h"
#include "places/place_table_dialog.h"
#include "places/place_table_drawing.h"
#include "base/standard_box.h"
#include "record_api.h"
#include "spin_buttons.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kPreview = 1673;
constexpr int32_t kStandards = 16;
constexpr double kWidthMost = 900, kWidthLeast = 2;

TableDialogState& D() { return TableDialog(); }
TableGrafikRecord& Layout() { return D().current; }
double Step() { return ChannelPlanningSettingsRecord().spinSteps[0]; }
void StepSet(double value) { ChannelPlanningSettingsRecord().spinSteps[0] = value; }

void Check(HWND page, int id, bool on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND page, int id, bool on) { EnableWindow(GetDlgItem(page, id), on ? TRUE : FALSE); }

void Changed(bool refit) {
  TableStandardMatch();
  TablePreviewUpdate(D().dialog, kPreview, refit ? 1 : 0);
}

void Show(HWND page, int id, const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  SetDlgItemTextA(page, id, text);
}

// A number typed into an edit: taken into its range quietly while it is typed, so that
// the typist is not interrupted, and brought into its range and written back in its
// format when the field is left (a correction beeps). True when the value changed.
bool Typed(HWND page, WPARAM wParam, double least, double most, const char* format, double& value) {
  const int changed = EditDoubleValidate(page, wParam, least, most, &value, 32, format, 1);
  if (HIWORD(wParam) == EN_KILLFOCUS) Show(page, LOWORD(wParam), format, value);
  return changed == 1;
}

void Limit(HWND page, int id, int characters) {
  SendDlgItemMessageA(page, id, EM_LIMITTEXT, static_cast<WPARAM>(characters), 0);
}

void Stepped(HWND page, int id, double delta, double least, double most, const char* format, double& value) {
  value = std::clamp(value + delta, least, most);
  Show(page, id, format, value);
}

bool EditDone(WPARAM wParam) { return HIWORD(wParam) == EN_KILLFOCUS || HIWORD(wParam) == EN_CHANGE; }

// ---- page B: groups and widths --------------------------------------------------------

constexpr int kAutoGroups = 12009, kFixedGroups = 12010, kGroupCount = 12011, kGroupUp = 12012, kGroupDown = 12013,
              kAutoWidths = 12014, kFixedWidths = 12015;

void GroupPageFill(HWND page) {
  const TableGrafikRecord& l = Layout();
  const bool automatic = l.layoutFlags & 0x01;
  CheckRadioButton(page, kAutoGroups, kFixedGroups, automatic ? kAutoGroups : kFixedGroups);
  char text[8];
  std::snprintf(text, sizeof text, "%-i.", std::clamp<int>(l.groupCount, 1, 10));
  Limit(page, kGroupCount, 3);
  SetDlgItemTextA(page, kGroupCount, text);
  for (int id : {kGroupCount, kGroupUp, kGroupDown}) Enable(page, id, !automatic);
  CheckRadioButton(page, kAutoWidths, kFixedWidths, (l.layoutFlags & 0x02) ? kAutoWidths : kFixedWidths);
}

void GroupCountTo(HWND page, int value, bool fromField) {
  const int kept = std::clamp(value, 1, 10);
  if (fromField && kept != value) MessageBeep(0);
  Layout().groupCount = static_cast<uint8_t>(kept);
  char text[8];
  std::snprintf(text, sizeof text, "%-i.", kept);
  SetDlgItemTextA(page, kGroupCount, text);
  Changed(true);
}

// ---- page C: columns ------------------------------------------------------------------

constexpr uint16_t kShown[7] = {0x0001, 0x0004, 0, 0, 0x0040, 0x0100, 0x0400};
constexpr uint16_t kSeparator[7] = {0x0002, 0x0008, 0x0010, 0x0020, 0x0080, 0x0200, 0};
int ColumnCheck(int k) { return 32100 + 2 * k - 1; }
int WidthEdit(int k) { return 32100 + 2 * k; }
int WidthUp(int k) { return 32200 + 2 * k; }
int WidthDown(int k) { return 32300 + 2 * k; }
int SeparatorCheck(int k) { return 32300 + 2 * k - 1; }
bool ColumnShown(int k) { return kShown[k - 1] == 0 || (Layout().columnFlags & kShown[k - 1]); }

void ColumnRowFill(HWND page, int k) {
  const TableGrafikRecord& l = Layout();
  const bool shown = ColumnShown(k);
  const bool fixed = !(l.layoutFlags & 0x02);
  Check(page, ColumnCheck(k), shown);
  Enable(page, ColumnCheck(k), kShown[k - 1] != 0);
  Limit(page, WidthEdit(k), 10);
  Show(page, WidthEdit(k), "%.1fmm", l.columnWidths[k - 1]);
  for (int id : {WidthEdit(k), WidthUp(k), WidthDown(k)}) Enable(page, id, shown && fixed);
  const bool separable = kSeparator[k - 1] != 0;
  Enable(page, SeparatorCheck(k), separable && shown);
  Check(page, SeparatorCheck(k), separable && shown && (l.columnFlags & kSeparator[k - 1]));
}

void ColumnPageFill(HWND page) {
  for (int k = 1; k <= 7; ++k) ColumnRowFill(page, k);
}

bool ColumnPageCommand(HWND page, WPARAM wParam) {
  const int id = LOWORD(wParam);
  TableGrafikRecord& l = Layout();
  for (int k = 1; k <= 7; ++k) {
    double width = l.columnWidths[k - 1];
    if (id == ColumnCheck(k) && kShown[k - 1] != 0) {
      l.columnFlags ^= kShown[k - 1];
    } else if (id == SeparatorCheck(k) && kSeparator[k - 1] != 0) {
      l.columnFlags ^= kSeparator[k - 1];
    } else if (id == WidthEdit(k)) {
      if (!EditDone(wParam) || !Typed(page, wParam, kWidthLeast, kWidthMost, "%.1fmm", width)) return true;
      l.columnWidths[k - 1] = width;
      Changed(true);
      return true;
    } else if (id == WidthUp(k) || id == WidthDown(k)) {
      Stepped(page, WidthEdit(k), id == WidthUp(k) ? Step() : -Step(), kWidthLeast, kWidthMost, "%.1fmm", width);
      l.columnWidths[k - 1] = width;
      Changed(true);
      return true;
    } else {
      continue;
    }
    ColumnRowFill(page, k);
    Changed(true);
    return true;
  }
  return false;
}

// ---- page D: style --------------------------------------------------------------------

constexpr int kTitleHeight = 12024, kTitleUp = 12025, kTitleDown = 12026, kRowHeight = 12027, kRowUp = 12028,
              kRowDown = 12029, kFrameLine = 12019, kRowLine = 12020, kTitleText = 12021, kCellText = 12022,
              kFilled = 1513;

uint8_t g_attribGuard = 1;

void StylePageFill(HWND page) {
  const TableGrafikRecord& l = Layout();
  Limit(page, kTitleHeight, 10);
  Limit(page, kRowHeight, 10);
  Show(page, kTitleHeight, "%.1fmm", l.titleRowHeight);
  Show(page, kRowHeight, "%.1fmm", l.rowHeight);
  Check(page, kFilled, l.layoutFlags & 0x80);
}

bool StylePageCommand(HWND page, WPARAM wParam) {
  const int id = LOWORD(wParam);
  TableGrafikRecord& l = Layout();
  switch (id) {
    case kTitleHeight:
    case kRowHeight: {
      double value = id == kTitleHeight ? l.titleRowHeight : l.rowHeight;
      if (!EditDone(wParam) || !Typed(page, wParam, kWidthLeast, kWidthMost, "%.1fmm", value)) return true;
      if (id == kTitleHeight) l.titleRowHeight = value;
      else l.rowHeight = value;
      break;
    }
    case kTitleUp:
    case kTitleDown: {
      double value = l.titleRowHeight;
      Stepped(page, kTitleHeight, id == kTitleUp ? Step() : -Step(), kWidthLeast, kWidthMost, "%.1fmm", value);
      l.titleRowHeight = value;
      break;
    }
    case kRowUp:
    case kRowDown: {
      double value = l.rowHeight;
      Stepped(page, kRowHeight, id == kRowUp ? Step() : -Step(), kWidthLeast, kWidthMost, "%.1fmm", value);
      l.rowHeight = value;
      break;
    }
    case kFrameLine:
    case kRowLine: {
      LineAttrib line = id == kFrameLine ? l.frameLine : l.rowLine;
      if (LineAttribEdit(&line, page, &g_attribGuard, id) != 1) return true;
      (id == kFrameLine ? l.frameLine : l.rowLine) = line;
      break;
    }
    case kTitleText:
    case kCellText: {
      TextAttrib text = id == kTitleText ? l.titleText : l.cellText;
      if (EditTextAttribByBox(&text, page, &g_attribGuard, id) != 1) return true;
      text.alignment = id == kTitleText ? 4 : 3;
      (id == kTitleText ? l.titleText : l.cellText) = text;
      break;
    }
    case kFilled:
      l.layoutFlags ^= 0x80;
      Check(page, kFilled, l.layoutFlags & 0x80);
      break;
    default: return false;
  }
  Changed(false);
  return true;
}

// ---- page E: standards and defaults ---------------------------------------------------

constexpr int kStepEdit = 32102, kStepUp = 32202, kStepDown = 32302, kUnlinked = 4004, kLinked = 4005,
              kLinkLetter = 2100, kChoose = 4006, kStore = 4007, kBuiltIn = 32101, kSaveDefault = 32103,
              kLoadDefault = 32104;

ToolTipList g_tips{};

// Where the current layout stands among the dialog's standards, -1 nowhere.
int32_t StandardAt() {
  const TableTemplateTable& list = D().standards;
  const int32_t count = std::clamp(list.count, 0, kStandards);
  for (int32_t i = 0; i < count; ++i) {
    TableGrafikRecord stored = list.entries[i];
    stored.standardLink = Layout().standardLink;
    if (std::memcmp(&stored, &Layout(), sizeof stored) == 0) return i;
  }
  return -1;
}

void StandardPageFill(HWND page) {
  TableTemplateTable& list = D().standards;
  for (TableGrafikRecord& stored : list.entries) stored.standardLink = 0;
  Limit(page, kStepEdit, 6);
  Show(page, kStepEdit, "%-.2f", Step());
  const uint8_t link = Layout().standardLink;
  CheckRadioButton(page, kUnlinked, kLinked, (link & 0x80) ? kLinked : kUnlinked);
  char letter[4] = "-";
  if ((link & 0x80) && (link & 0x1F)) letter[0] = static_cast<char>(64 + (link & 0x1F));
  SetDlgItemTextA(page, kLinkLetter, letter);
  const bool stored = StandardAt() >= 0;
  Enable(page, kStore, !stored);
  Enable(page, kLinked, stored);
}

bool StandardPageCommand(HWND page, WPARAM wParam) {
  const int id = LOWORD(wParam);
  TableGrafikRecord& l = Layout();
  switch (id) {
    case kStepEdit: {
      if (!EditDone(wParam)) return true;
      double step = Step();
      if (Typed(page, wParam, 0.5, 100, "%-.2f", step)) StepSet(step);
      return true;
    }
    case kStepUp:
    case kStepDown: {
      double step = Step();
      Stepped(page, kStepEdit, id == kStepUp ? 0.5 : -0.5, 0.5, 100, "%-.2f", step);
      StepSet(step);
      return true;
    }
    case kUnlinked: l.standardLink = 0; break;
    case kLinked:
      if (StandardAt() < 0) {
        MessageBeep(0);
        break;
      }
      l.standardLink |= 0x80;
      break;
    case kChoose: TableStandardBox(page, 1); return true;
    case kStore: TableStandardBox(page, 0); return true;
    case kBuiltIn:
      TableGrafikDefaults(l);
      StepSet(0.5);
      break;
    case kSaveDefault: SaveTableSettingsState(l, page, 0, 1); return true;
    case kLoadDefault:
      TableGrafikDefaults(l);
      LoadTableSettingsState(l, 1);
      break;
    default: return false;
  }
  Changed(true);
  StandardPageFill(page);
  return true;
}

// ---- the pages' procedures ------------------------------------------------------------

template <typename Fill, typename Command>
INT_PTR PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam, Fill fill, Command command) {
  switch (message) {
    case WM_INITDIALOG: fill(page); return TRUE;
    case WM_COMMAND: return command(page, wParam) ? TRUE : FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // The up buttons have even ids beneath 32300 (and the style page's own).
      const int id = static_cast<int>(item->CtlID);
      const bool up = id == kGroupUp || id == kTitleUp || id == kRowUp || id == kStepUp || (id > 32200 && id < 32300);
      CheckIncrementButton(item, up ? 1 : 2, page);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, page);
      return TRUE;
    case WM_DESTROY: KillTimer(page, INCREMENT_BUTTON_TIMER); return FALSE;
    default: return FALSE;
  }
}

bool GroupPageCommand(HWND page, WPARAM wParam) {
  TableGrafikRecord& l = Layout();
  switch (LOWORD(wParam)) {
    case kAutoGroups: l.layoutFlags |= 0x01; break;
    case kFixedGroups: l.layoutFlags &= static_cast<uint8_t>(~0x01); break;
    case kAutoWidths: l.layoutFlags |= 0x02; break;
    case kFixedWidths: l.layoutFlags &= static_cast<uint8_t>(~0x02); break;
    case kGroupCount: {
      if (!EditDone(wParam)) return true;
      char text[8] = "";
      GetDlgItemTextA(page, kGroupCount, text, sizeof text);
      if (!text[0]) return true;
      if (HIWORD(wParam) == EN_KILLFOCUS || std::atoi(text) < 1 || std::atoi(text) > 10)
        GroupCountTo(page, std::atoi(text), true);
      else {
        l.groupCount = static_cast<uint8_t>(std::atoi(text));
        Changed(true);
      }
      return true;
    }
    case kGroupUp:
    case kGroupDown: GroupCountTo(page, l.groupCount + (LOWORD(wParam) == kGroupUp ? 1 : -1), false); return true;
    default: return false;
  }
  GroupPageFill(page);
  Changed(true);
  return true;
}

// ---- the standards box ----------------------------------------------------------------

constexpr int kBoxList = 1651;
constexpr int32_t kBoxWidths[2] = {56, 334};
constexpr COLORREF kNavy = RGB(0, 0, 127), kDisabledGrey = RGB(167, 167, 167), kSilver = RGB(192, 192, 192);

ListControlDesc& BoxRecord() {
  static ListControlDesc record = ListCtrlRecordMake("SetTableStandardS", 2, 22061, kBoxList, kBoxWidths);
  return record;
}

void RowPreview(HDC dc, const RECT& rect, const TableGrafikRecord& layout, COLORREF background) {
  DrawingDataAdress(0);
  grafik_layers_clear();
  const ApplDllVezMu* host = ModuleHost();
  const double scale = host && host->DrawingSettingsRecord && host->DrawingSettingsRecord->DrawingScale > 0
                           ? host->DrawingSettingsRecord->DrawingScale
                           : 1.0;
  double size[2];
  ListMountingPlaces(false, true, layout, CurrentFieldState().pageNumber, scale, size);
  double lower[2] = {-200, -200}, upper[2] = {200, 200};
  RajzHatarKeres(lower, upper, nullptr, 10);
  const double world[4] = {lower[0] - 250, lower[1] - 250, upper[0] + 250, upper[1] + 250};
  PreviewPasteBufferDraw(dc, background, rect, world);
}

const TableGrafikRecord& Edited() { return Layout(); }

constexpr StandardBoxKind::Face kTableFace{"KabelTableStandardBox", kBoxList, BoxRecord, /*helpTopic*/ 159,
                                           /*doubleClickIsOk*/ true,  /*insertNeedsRow*/ false,
                                           /*insertSelectsStored*/ true, /*dropOnNewEntryRowMovesLast*/ true,
                                           /*emptyChoosePlaceholder*/ true, /*widthsResetCommand*/ true};

// Within the box a layout is stored only when all its bytes are equal, its link too; OK
// in store mode waits for a row chosen or the list changed.
class TableKind : public StandardListKind<TableTemplateTable, TableGrafikRecord, &TableTemplateTable::entries> {
 public:
  TableKind() : StandardListKind(kTableFace, Edited, {LoadTableTemplatesState, SaveTableTemplatesState, 1}) {}
  UINT RowHeight(UINT proposed) override { return 8 * std::max(proposed, 14u) + 2; }
  bool OkEnabled(bool choose, bool touched) override { return choose || touched; }
  void Opened(HWND) override {
    if (const Ell* ell = ModuleEll()) ListDragCursorsSet(ell->CursorDel, ell->CursorNot, ell->CursorSort);
  }
  void RowPaint(const DRAWITEMSTRUCT* item, HWND list, bool choose) override;
};

void TableKind::RowPaint(const DRAWITEMSTRUCT* item, HWND list, bool choose) {
  ListColumnWidthsGet(item, &BoxRecord());
  HDC dc = item->hDC;
  const int32_t value = static_cast<int32_t>(item->itemData);
  const bool extra = value == kStandardNewEntryRow;
  const bool selected = item->itemState & ODS_SELECTED;
  const bool disabled = item->itemState & ODS_DISABLED;
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = RGB(0, 0, 0), previewBack = RGB(255, 255, 255);
  if (const ApplDllVezMu* host = ModuleHost(); host && host->DrawingSettingsRecord)
    previewBack = static_cast<COLORREF>(host->DrawingSettingsRecord->Colors[0] & 0xFFFFFF);
  if (extra && choose && working.count == 0) {
    ListCtrlRowDraw(item, list, &BoxRecord(), 1);  // the empty list's own row
    return;
  }
  if (extra) back = kSilver, fore = RGB(255, 0, 0);
  else if (selected) back = kNavy, fore = RGB(255, 255, 255), previewBack = RGB(216, 216, 255);
  else if (disabled) back = previewBack = kDisabledGrey;
  StandardRowBackground(dc, item->rcItem, back);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  const int first = BoxRecord().currentWidths[0] > 0 ? BoxRecord().currentWidths[0] : kBoxWidths[0];
  RECT text = item->rcItem;
  text.left += 4;
  text.right = item->rcItem.left + first;
  std::string label;
  if (extra) {
    char loaded[64] = "";
    LoadStringA(ModuleResourceInstance(), 9202, loaded, sizeof loaded);
    label = loaded;
  } else {
    label = StandardRowName(value);
  }
  DrawTextA(dc, label.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (!extra && value >= 0 && value < working.count) {
    RECT preview = item->rcItem;
    preview.left += first + 2;
    preview.top += 1;
    preview.bottom -= 3;
    const bool current = !choose && value == working.selected;
    if (preview.right > preview.left) RowPreview(dc, preview, current ? Layout() : working.entries[value], previewBack);
  }
  StandardRowLine(dc, item->rcItem);
}

// The standards page's own list through the slot operations.
void Normalise(TableTemplateTable& t) {
  int32_t count = t.count, selected = t.selected;
  StandardSlotsNormalise(StandardSlots<TableGrafikRecord>{count, selected, t.entries});
  t.count = count;
  t.selected = selected;
}

}  // namespace

void TableStandardMatch() {
  TableTemplateTable& list = D().standards;
  Normalise(list);
  list.selected = StandardAt();
  uint8_t& link = Layout().standardLink;
  if (link & 0x80) link = static_cast<uint8_t>((link & 0xE0) | ((list.selected + 1) & 0x1F));
  else link = 0;
}

void ApplyLinkedTableStandard(TableEntry& entry, const TableTemplateTable& list) {
  const uint8_t link = entry.layout.standardLink;
  const int n = link & 0x1F;
  // A count read from a file is not trusted beyond the sixteen slots.
  if (!(link & 0x80) || n < 1 || n > std::min<int32_t>(list.count, 16)) return;
  entry.layout = list.entries[n - 1];
  entry.layout.standardLink = link;
}

INT_PTR CALLBACK TableGroupPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return PageProc(page, message, wParam, lParam, GroupPageFill, GroupPageCommand);
}

INT_PTR CALLBACK TableColumnPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return PageProc(page, message, wParam, lParam, ColumnPageFill, ColumnPageCommand);
}

INT_PTR CALLBACK TableStylePageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return PageProc(page, message, wParam, lParam, StylePageFill, StylePageCommand);
}

INT_PTR CALLBACK TableStandardPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    for (const auto& [id, icon] : {std::pair{kChoose, "SaveSablonIco"}, std::pair{kStore, "LoadSablonIco"}})
      if (HICON picture = LoadIconA(ModuleResourceInstance(), icon))
        SendDlgItemMessageA(page, id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(picture));
    g_tips = ToolTipList{};
    SetToolTipWindow(&g_tips, page, kChoose, 9307, 0);
    SetToolTipWindow(&g_tips, page, kStore, 9308, 0);
  }
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g_tips, page, message, wParam, lParam)) return TRUE;
  if (message == WM_DESTROY) DestroyToolTipWindow(&g_tips, page);
  return PageProc(page, message, wParam, lParam, StandardPageFill, StandardPageCommand);
}

int32_t TableStandardBox(HWND page, int32_t mode) {
  TableDialogState& d = D();
  const uint8_t link = Layout().standardLink;
  auto box = std::make_unique<TableKind>();
  box->working = d.standards;
  if (!StandardBoxRun(page, *box, mode == 1)) return 0;
  if (mode == 1) {
    d.standards = box->working;
    if (box->working.selected >= 0 && box->working.selected < kStandards)
      Layout() = d.standards.entries[box->working.selected];
    d.standards.selected = box->working.selected;
    Layout().standardLink = link;
  } else {
    if (box->working.selected >= 0) box->working.entries[box->working.selected] = Layout();
    d.standards = box->working;
  }
  TableEntryArray& entries = TableEntries();
  for (int32_t i = 0; i < entries.count; ++i) ApplyLinkedTableStandard(entries.entries[i], d.standards);
  StandardPageFill(page);
  Changed(true);
  return 1;
}

INT_PTR CALLBACK TableStandardBoxDlgProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  return StandardBoxDlgProc(box, message, wParam, lParam);
}
