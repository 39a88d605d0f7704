// What every selection dialog of the picker does alike, whatever its family.
#include "dialogs/picker_dialogs.h"
#include "cp1250.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace catpicker {
namespace {

constexpr int kSourceItemHeight = 20;

HBRUSH TextBrush(HWND dialog) {
  static HBRUSH brushes[2] = {};
  static COLORREF colours[2] = {};
  const COLORREF colour = SourceTextColour(dialog);
  const int at = colour == RGB(0xD0, 0xD0, 0xD0) ? 0 : 1;
  if (!brushes[at] || colours[at] != colour) {
    if (brushes[at]) DeleteObject(brushes[at]);
    brushes[at] = CreateSolidBrush(colour);
    colours[at] = colour;
  }
  return brushes[at];
}

}  // namespace

void RowPaint(HDC dc, const RECT& rect, COLORREF back, COLORREF fore) {
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
}

void SelectionRowColours(UINT itemState, bool flagged, COLORREF* back, COLORREF* fore) {
  if (itemState & ODS_SELECTED) {
    *back = RGB(0x00, 0x78, 0xD7);
    *fore = RGB(0xFF, 0xFF, 0xFF);
  } else if (itemState & (ODS_FOCUS | ODS_DISABLED)) {
    *back = RGB(0xC0, 0xC0, 0xC0);
  } else if (flagged) {
    *back = RGB(0xFF, 0xD4, 0xA8);
  }
}

int32_t SelectedListEntry(HWND dialog, int id, int32_t count) {
  const LRESULT at = SendDlgItemMessageA(dialog, id, LB_GETCURSEL, 0, 0);
  if (at == LB_ERR) return -1;
  const LRESULT index = SendDlgItemMessageA(dialog, id, LB_GETITEMDATA, static_cast<WPARAM>(at), 0);
  return index >= 0 && index < count ? static_cast<int32_t>(index) : -1;
}

RECT SelectionRowDraw(const DRAWITEMSTRUCT* item, bool pastEntries, const std::string& text, bool flagged,
                      const char* noneTextUtf8) {
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = RGB(0, 0, 0);
  std::string shown = text;
  if (pastEntries) {
    back = RGB(0xC0, 0xC0, 0xC0);
    fore = RGB(0xFF, 0, 0);
    shown = cp1250::FromUtf8(noneTextUtf8);
  } else {
    SelectionRowColours(item->itemState, flagged, &back, &fore);
  }
  RECT rect = item->rcItem;
  RowPaint(item->hDC, rect, back, fore);
  rect.left += 2;
  DrawTextA(item->hDC, shown.c_str(), -1, &rect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  return rect;
}

bool SelectionTreeMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, std::initializer_list<int> lists,
                          void (*choose)(HWND dialog, int id), void (*draw)(const DRAWITEMSTRUCT* item)) {
  constexpr UINT kItemHeight = 13;
  if (message == WM_MEASUREITEM) {
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kItemHeight;
    return true;
  }
  if (message == WM_DRAWITEM) {
    draw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return true;
  }
  if (message != WM_COMMAND) return false;
  const int id = LOWORD(wParam);
  bool listed = false;
  for (int list : lists) listed = listed || list == id;
  if (!listed) return false;
  if (HIWORD(wParam) == LBN_SELCHANGE) choose(dialog, id);
  if (HIWORD(wParam) == LBN_DBLCLK) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  return true;
}

void AboutShow(HWND dialog) { BoxAbout(dialog, PickerResources().instance, 0, "V10.1.231123"); }

void CostDataShow(HWND dialog, int32_t level, int32_t element, int32_t list) {
  const SelectionState& g = Selection();
  if (element < 1 || g.run.unit < 1) {
    MessageBeep(0);
    return;
  }
  terminalcatalogue::TerminalCatalogueBind(g.host, PickerResources().instance, Shell().question);
  terminalcatalogue::KoltsegMegadas(dialog, g.run.unit, level, element, 3, 0, list);
}

void CommonDialogInit(HWND dialog, const CommonDialog& common) {
  const SelectionState& g = Selection();
  SetModulRc(PickerResources().instance);
  if (common.tips) {
    SetToolTipWindow(common.tips, dialog, kIdManufacturerSheet, 1673, 0);
    SetToolTipWindow(common.tips, dialog, kIdSettings, 1676, 0);
  }
  if (g.ell && g.ell->ResourceInstance)
    if (HBITMAP bitmap = LoadBitmapA(g.ell->ResourceInstance, "SetUpTool"))
      SendDlgItemMessageA(dialog, kIdSettings, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
  const int32_t kind = common.family->kind;
  SourceComboFill(dialog, kind);
  SelectionRadiosInit(dialog, kind, g.run.presetItem);
  if (!common.hasListVariant) EnableWindow(GetDlgItem(dialog, kIdListMode), FALSE);
  ManufacturerButtonEnable(dialog);
}

bool CommonDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, const CommonDialog& common,
                         INT_PTR* result) {
  *result = TRUE;
  switch (message) {
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (!item || item->CtlID != static_cast<UINT>(kIdSourceCombo)) return false;
      item->itemHeight = kSourceItemHeight;
      return true;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlID != static_cast<UINT>(kIdSourceCombo)) return false;
      SourceComboItemDraw(item);
      return true;
    }
    case WM_CTLCOLORSTATIC: {
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
      if (id != kIdSourceText && id != kIdSourceLabel) return false;
      SetBkColor(reinterpret_cast<HDC>(wParam), SourceTextColour(dialog));
      *result = reinterpret_cast<INT_PTR>(TextBrush(dialog));
      return true;
    }
    case WM_SETCURSOR:
      if (common.tips) CallToolTipWindow(common.tips, dialog, wParam, lParam);
      return false;
    case WM_MOUSEACTIVATE:
      if (common.tips) CloseToolTipWindow(common.tips, dialog);
      return false;
    case WM_TIMER:
      if (wParam != TOOLTIP_TIMER || !common.tips) return false;
      CallTimerToolTipWindow(common.tips, dialog);
      return true;
    case WM_DESTROY:
      if (common.tips) DestroyToolTipWindow(common.tips, dialog);
      return false;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      const FamilySource& family = *common.family;
      if (id == kIdSourceCombo) {
        if (code == CBN_SELCHANGE) SourceChange(dialog, family);
        return true;
      }
      if (id == kIdAbout) {
        AboutShow(dialog);
        return true;
      }
      if (id == kIdManufacturerSheet) {
        ManufacturerPropertyShow(dialog, family.kind);
        return true;
      }
      if (id == kIdTreeMode || id == kIdListMode) {
        if (code == BN_CLICKED) SelectionModeSwitch(id, dialog, family.kind);
        return true;
      }
      if (id == kIdPresetLast || id == kIdPresetMarked) {
        if (code != BN_CLICKED) return true;
        if (id == kIdPresetLast)
          PresetLastSelected(dialog, family);
        else
          PresetMarkedItem(dialog, family);
        ManufacturerButtonEnable(dialog);
        return true;
      }
      return false;
    }
  }
  return false;
}

void TitleVersionShow(HWND dialog) {
  DataVersionKind() = Selection().run.format;
  WindowTitleVersionAppend(dialog);
}

int32_t SelectionModeSwitch(int32_t radioId, HWND dialog, int32_t kind) {
  QualifiedKindState* state = KindState(kind);
  const int32_t mode = radioId == kIdListMode ? 1 : 0;
  if (!state || state->Select == mode) return 0;
  state->Select = mode;
  EndDialog(dialog, 0);
  return 1;
}

void SelectionRadiosInit(HWND dialog, int32_t kind, int32_t item) {
  const QualifiedKindState* state = KindState(kind);
  const bool list = state && state->Select == 1;
  CheckRadioButton(dialog, kIdTreeMode, kIdListMode, list ? kIdListMode : kIdTreeMode);
  const bool fixed = (Selection().run.flags & kFlagSourceFixed) != 0;
  EnableWindow(GetDlgItem(dialog, kIdPresetMarked), item > 0 && !fixed);
  EnableWindow(GetDlgItem(dialog, kIdPresetGroup), !fixed);
  EnableWindow(GetDlgItem(dialog, kIdPresetLast), !fixed);
  CheckRadioButton(dialog, kIdPresetLast, kIdPresetMarked, Selection().run.startFromMarked ? kIdPresetMarked : kIdPresetLast);
}

int32_t ObsoleteItemQuestion(HWND dialog, int32_t kind, int32_t statusA, int32_t statusB) {
  const int32_t bits = (statusA | statusB) & 7;
  const QualifiedKindState* state = KindState(kind);
  if ((state && state->LifeWay) || bits == 0) return 1;
  std::string text = "A kiválasztott elem már nem ajánlott újbóli betervezésre!";
  if (bits & 4) text += "\n- Az elem már elavult!";
  if (bits & 2) text += "\n- Az elemet már nem gyártják, nem forgalmazzák!";
  if (bits & 1) text += "\n- Az elem újbóli betervezésre nem ajánlott!";
  text += "\nEnnek ellenére mégis kiválasztja?";
  std::string message = cp1250::FromUtf8(text);
  if (message.size() > 259) message.resize(259);
  return Shell().question(dialog, nullptr, 0, message.c_str(), 16, 3);
}

}  // namespace catpicker
