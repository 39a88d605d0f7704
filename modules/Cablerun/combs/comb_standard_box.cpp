// The comb standards box "KabelCombStandardBox" with its painted rows, and the user
// default box "SetRecommendedBox" of the comb dialog.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "combs/comb_attrib_dialog.h"
#include "combs/comb_element.h"
#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_globals.h"
#include "cablerun_frame.h"
#include "list_control.h"
#include "places/place_attrib_dialog.h"
#include "places/standard_lists.h"
#include "point_input.h"
#include "symbols/symbol_position_box.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"

namespace {

constexpr int kList = 1651;
constexpr int kSaveList = 32101, kLoadList = 32102, kHelp = 2082;
constexpr int kNewEntryText = 9202;
constexpr int kFirstTitle = 22041;
constexpr int kCableDataTexts = 9222;
constexpr int kLabelKindTexts = 9326, kDirectionTexts = 9329, kCoverText = 9333;
constexpr int kStandardHelpTopic = 179, kRecommendedHelpTopic = 223;
constexpr int32_t kNewEntryRow = 32000;
constexpr int kLineHeight = 14, kRowLines = 6;
constexpr COLORREF kNavy = RGB(0, 0, 127), kSelectedPreview = RGB(216, 216, 255), kSilver = RGB(192, 192, 192),
                   kRowLine = RGB(128, 128, 128);

ListControlDesc& StandardListRecord() {
  static const int32_t widths[3] = {156, 162, 221};
  static ListControlDesc record = ListCtrlRecordMake("SetCombStandardS", 3, kFirstTitle, kList, widths);
  return record;
}

std::string ModuleText(int id) {
  char text[256] = "";
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text);
  return text;
}

struct StandardBox {
  int32_t mode = 1;
  CombTemplateTable working{};
  HWND list = nullptr;
  bool dragging = false;
  bool filling = false;
  HBITMAP shapes[3] = {};
  HBITMAP select = nullptr;
};
StandardBox* g_box = nullptr;

// The list operations over the packed comb list, its count and index taken out and put
// back.
template <typename Operation>
int32_t OnSlots(CombTemplateTable& t, Operation operation) {
  int32_t count = t.count, selected = t.selected;
  const int32_t result = operation(StandardSlots<CombSettings>{count, selected, t.entries});
  t.count = count;
  t.selected = selected;
  return result;
}
void SlotsNormalise(CombTemplateTable& t) {
  OnSlots(t, [](StandardSlots<CombSettings> s) {
    StandardSlotsNormalise(s);
    return 0;
  });
}
int32_t SlotsInsert(CombTemplateTable& t, int32_t at, const CombSettings& entry, int32_t stored) {
  return OnSlots(t, [&](StandardSlots<CombSettings> s) { return StandardSlotsInsert(s, at, entry, stored); });
}
int32_t SlotsDelete(CombTemplateTable& t, int32_t index) {
  return OnSlots(t, [&](StandardSlots<CombSettings> s) { return StandardSlotsDelete(s, index); });
}
int32_t SlotsMove(CombTemplateTable& t, int32_t from, int32_t to) {
  return OnSlots(t, [&](StandardSlots<CombSettings> s) { return StandardSlotsMove(s, from, to); });
}
const CombSettings& Current() { return CombDialog().edit; }

// Within the box a record is stored only when every byte is the same.
int32_t StoredAt(const StandardBox& b) {
  for (int32_t i = 0; i < std::clamp(b.working.count, 0, 16); ++i)
    if (std::memcmp(&b.working.entries[i], &Current(), sizeof(CombSettings)) == 0) return i;
  return -1;
}

bool NewEntryRowShown(const StandardBox& b) { return b.mode == 0 && b.working.count < 16 && StoredAt(b) < 0; }

void RowsFill(HWND dialog, StandardBox& b) {
  b.filling = true;
  SlotsNormalise(b.working);
  SendMessageA(b.list, LVM_DELETEALLITEMS, 0, 0);
  ListControlDesc& record = StandardListRecord();
  for (int32_t i = 0; i < b.working.count; ++i) ListCtrlRowAppend(b.list, &record, i);
  if (NewEntryRowShown(b)) ListCtrlRowAppend(b.list, &record, kNewEntryRow);
  if (b.working.selected >= 0) ListRowFocus(b.list, b.working.selected);
  b.filling = false;
  EnableWindow(GetDlgItem(dialog, IDOK), b.mode == 1 || b.working.selected >= 0 ? TRUE : FALSE);
}

int32_t RowValue(const StandardBox& b, int32_t row) {
  return row < 0 ? -1 : static_cast<int32_t>(ListRowData(b.list, row));
}

void TextLine(HDC dc, const RECT& cell, int line, const std::string& text) {
  RECT r{cell.left + 4, cell.top + 2 + line * kLineHeight, cell.right - 2, cell.top + 2 + (line + 1) * kLineHeight};
  DrawTextA(dc, text.c_str(), -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void Picture(HDC dc, HBITMAP bitmap, int x, int y, int sourceX, int w, int h) {
  if (!bitmap) return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(dc, x, y, w, h, memory, sourceX, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

std::string DirectionText(const CombSettings& r) {
  switch (r.directionFlags & ~0x04) {
    case 0x08: return ModuleText(kDirectionTexts);
    case 0x10: return ModuleText(kDirectionTexts + 1);
    case 0x20: {
      char angle[48];
      std::snprintf(angle, sizeof angle, "%7.1f%s", r.angle, AngleUnitText());
      return ModuleText(kDirectionTexts + 2) + angle;
    }
    default: return ModuleText(kDirectionTexts + 3);
  }
}

void RowPaint(const DRAWITEMSTRUCT* item, StandardBox& b) {
  ListColumnWidthsGet(item, &StandardListRecord());
  const int32_t value = static_cast<int32_t>(item->itemData);
  const bool selected = item->itemState & ODS_SELECTED;
  HDC dc = item->hDC;
  const bool newEntry = value == kNewEntryRow || value < 0 || value >= b.working.count;
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = RGB(0, 0, 0), preview = PreviewBackground();
  if (newEntry) back = kSilver, fore = RGB(255, 0, 0);
  else if (selected) back = kNavy, fore = RGB(255, 255, 255), preview = kSelectedPreview;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  const ListControlDesc& record = StandardListRecord();
  RECT cells[3];
  int x = item->rcItem.left;
  for (int c = 0; c < 3; ++c) {
    cells[c] = RECT{x, item->rcItem.top, x + record.currentWidths[c], item->rcItem.bottom - 2};
    x += record.currentWidths[c];
  }
  if (newEntry) {
    TextLine(dc, cells[0], 0, ModuleText(kNewEntryText));
  } else {
    // In store mode the row that takes the record shows it already.
    const CombSettings& r = b.mode == 0 && selected ? Current() : b.working.entries[value];
    char title[16] = "";
    ElSysString(29, title, 12);
    TextLine(dc, cells[0], 0, std::string(title[0] ? title : "Sablon:...") + "  " + static_cast<char>('A' + value));
    CombSettings labelled = r;
    CombCodeText(CombDialog().channelPart, labelled);
    const int kind = (r.codeStyle & 1) ? 0 : (r.codeStyle & 2) ? 1 : 2;
    TextLine(dc, cells[0], 1,
             ModuleText(kLabelKindTexts + kind) + ": " + std::string(labelled.code, strnlen(labelled.code, 5)));
    TextLine(dc, cells[0], 2, DirectionText(r));
    int line = 3;
    if (r.layoutFlags & 0x80) TextLine(dc, cells[0], line++, ModuleText(kCoverText));
    int px = cells[0].left + 4;
    for (int k = 0; k < 3; ++k)
      if (r.layoutFlags & (1 << k)) {
        Picture(dc, b.shapes[k], px, cells[0].top + 2 + line * kLineHeight, 0, 32, 24);
        px += 34;
      }
    if (r.columnFlags) {
      Picture(dc, b.select, cells[1].left + 2, cells[1].top + 2, 28, kLineHeight, kLineHeight);
      int l = 0;
      for (int k = 0; k < 8; ++k)
        if (r.columnFlags & (1 << k)) {
          RECT t = cells[1];
          t.left += kLineHeight + 2;
          TextLine(dc, t, l++, ModuleText(kCableDataTexts + k));
        }
    }
    const RECT p{cells[2].left + 2, cells[2].top + 2, cells[2].right - 2, cells[2].bottom - 2};
    if (p.right > p.left && p.bottom > p.top) CombPreviewDraw(dc, preview, r, p, false);
  }
  HPEN pen = CreatePen(PS_SOLID, 2, kRowLine);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, item->rcItem.left, item->rcItem.bottom - 1, nullptr);
  LineTo(dc, item->rcItem.right, item->rcItem.bottom - 1);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void RowChosen(HWND dialog, StandardBox& b, int32_t row) {
  const int32_t value = RowValue(b, row);
  if (value < 0) return;
  if (b.mode == 1) {
    if (value == kNewEntryRow) { MessageBeep(0); return; }
    b.working.selected = value;
    return;
  }
  const int32_t stored = StoredAt(b);
  if (stored >= 0) {
    if (value != stored) MessageBeep(0);
    b.working.selected = stored;
    return RowsFill(dialog, b);
  }
  if (value == kNewEntryRow) {
    if (!SlotsInsert(b.working, b.working.count, Current(), -1)) MessageBeep(0);
    return RowsFill(dialog, b);
  }
  b.working.selected = value;
  EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
  ListCtrlRedrawVisible(b.list);
}

void KeyPressed(HWND dialog, StandardBox& b, WORD key) {
  const int32_t row = static_cast<int32_t>(SendMessageA(b.list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  const int32_t value = RowValue(b, row);
  if (key == VK_DELETE) {
    if (value < 0 || value == kNewEntryRow || !SlotsDelete(b.working, value)) {
      MessageBeep(0);
      return;
    }
  } else if (key == VK_INSERT && b.mode == 0) {
    const int32_t at = value < 0 || value == kNewEntryRow ? 0 : value;
    const int32_t stored = StoredAt(b);
    if (stored >= 0 || !SlotsInsert(b.working, at, Current(), stored)) MessageBeep(0);
  } else {
    return;
  }
  RowsFill(dialog, b);
}

void DragEnded(HWND dialog, StandardBox& b, int32_t dropRow) {
  const int32_t from = b.working.selected;
  if (from < 0 || from >= b.working.count) return;
  if (dropRow < 0) {
    SlotsDelete(b.working, from);
  } else {
    int32_t to = RowValue(b, dropRow);
    if (to == kNewEntryRow) to = b.working.count - 1;
    if (to < 0 || !SlotsMove(b.working, from, to)) { MessageBeep(0); return; }
  }
  RowsFill(dialog, b);
}

INT_PTR Notify(HWND dialog, StandardBox& b, const NMHDR* n) {
  if (!n || static_cast<int>(n->idFrom) != kList) return FALSE;
  switch (n->code) {
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
      if (b.filling || !(change->uNewState & LVIS_SELECTED)) return FALSE;
      RowChosen(dialog, b, change->iItem);
      return TRUE;
    }
    case LVN_KEYDOWN: KeyPressed(dialog, b, reinterpret_cast<const NMLVKEYDOWN*>(n)->wVKey); return TRUE;
    case NM_DBLCLK: PostMessageA(dialog, WM_COMMAND, IDOK, 0); return TRUE;
    case LVN_BEGINDRAG: {
      const int32_t value = RowValue(b, reinterpret_cast<const NMLISTVIEW*>(n)->iItem);
      if (value < 0 || value == kNewEntryRow) return FALSE;
      b.working.selected = value;
      b.dragging = true;
      ListDragBegin(dialog, b.list);
      return TRUE;
    }
    default: return FALSE;
  }
}

void BoxHelp(int topic) { HtmlHelpA(GetDesktopWindow(), CablerunModule().helpFile, HH_HELP_CONTEXT, topic); }

}  // namespace

INT_PTR CALLBACK CombStandardBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  StandardBox* b = g_box;
  if (!b) return FALSE;
  switch (message) {
    case WM_INITDIALOG: {
      b->list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &StandardListRecord(), kUserListIni);
      const char* shapes[3] = {"CombSet1", "CombSet2", "CombSet3"};
      for (int k = 0; k < 3; ++k) b->shapes[k] = LoadBitmapA(ModuleResourceInstance(), shapes[k]);
      b->select = LoadBitmapA(ModuleResourceInstance(), "Select");
      if (b->mode == 0) {
        const int32_t stored = StoredAt(*b);
        if (stored >= 0) b->working.selected = stored;
      }
      RowsFill(dialog, *b);
      return TRUE;
    }
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (measure && static_cast<int>(measure->CtlID) == kList) measure->itemHeight = kRowLines * kLineHeight + 6;
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && static_cast<int>(item->CtlID) == kList) RowPaint(item, *b);
      return TRUE;
    }
    case WM_NOTIFY: return Notify(dialog, *b, reinterpret_cast<const NMHDR*>(lParam));
    case WM_MOUSEMOVE:
      if (b->dragging) ListDragTrack(wParam, lParam, 1);
      return FALSE;
    case WM_LBUTTONUP:
      if (!b->dragging) return FALSE;
      b->dragging = false;
      DragEnded(dialog, *b, ListDragEnd(lParam));
      return TRUE;
    case WM_HELP: BoxHelp(kStandardHelpTopic); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kSaveList: SaveCombTemplatesState(b->working, dialog, 0, 1); return TRUE;
        case kLoadList:
          LoadCombTemplatesState(b->working, 1);
          RowsFill(dialog, *b);
          return TRUE;
        case kHelp: BoxHelp(kStandardHelpTopic); return TRUE;
        case IDOK:
        case IDCANCEL:
          ListCtrlColumnWidthsSave(&b->list, &StandardListRecord(), kUserListIni);
          for (HBITMAP& s : b->shapes)
            if (s) DeleteObject(s), s = nullptr;
          if (b->select) DeleteObject(b->select), b->select = nullptr;
          EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

int32_t CombStandardBox(HWND dialog, int32_t mode) {
  CombDialogState& s = CombDialog();
  auto box = std::make_unique<StandardBox>();
  box->mode = mode;
  box->working = s.working;
  g_box = box.get();
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "KabelCombStandardBox", dialog, CombStandardBoxDlgProc, 0);
  g_box = nullptr;
  if (result != 1) return 0;
  CombTemplateTable& w = box->working;
  if (mode == 1) {
    const uint8_t link = s.edit.styleByte;
    const int16_t number = s.edit.fixedNumber;
    if (w.selected >= 0 && w.selected < w.count && w.selected < 16) s.edit = w.entries[w.selected];
    s.edit.styleByte = link;
    s.edit.fixedNumber = number;
  } else if (w.selected >= 0 && w.selected < 16) {
    w.entries[w.selected] = s.edit;
    w.entries[w.selected].styleByte = 0;
    w.entries[w.selected].fixedNumber = 0;
    w.entries[w.selected].directionFlags &= static_cast<uint8_t>(~0x04);
    w.count = std::max(w.count, w.selected + 1);
  }
  s.working = w;
  return 1;
}

INT_PTR CALLBACK CombRecommendedDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  CombDialogState& s = CombDialog();
  HWND comb = GetParent(dialog);
  switch (message) {
    case WM_INITDIALOG: DialogBoxGombMellette(dialog, 0, 4); return TRUE;
    case WM_HELP: BoxHelp(kRecommendedHelpTopic); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case 32101:
          CombSettingsDefaults(s.edit);
          CombAttribFill(comb);
          InvalidateRect(GetDlgItem(comb, 1670), nullptr, FALSE);
          EndDialog(dialog, 1);
          return TRUE;
        case 32102:
          SaveCombSettingsState(s.edit, dialog, 0, 1);
          EndDialog(dialog, 1);
          return TRUE;
        case 32103:
          CombSettingsDefaults(s.edit);
          LoadCombSettingsState(s.edit, 1);
          CombAttribFill(comb);
          InvalidateRect(GetDlgItem(comb, 1670), nullptr, FALSE);
          EndDialog(dialog, 1);
          return TRUE;
        case kHelp: BoxHelp(kRecommendedHelpTopic); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}
