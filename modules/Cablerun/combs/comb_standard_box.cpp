// The comb standards box "KabelCombStandardBox" as a kind of the shared standards box,
// with its painted rows, and the user default box "SetRecommendedBox" of the comb dialog.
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
#include "base/dialog_positions.h"
#include "base/cablerun_module_state.h"
#include "list_control.h"
#include "base/standard_box.h"
#include "point_input.h"
#include "symbols/symbol_position_box.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kList = 1651, kHelp = 2082;
// The texts of the rows and the list's first column title.
constexpr int kNewEntryText = 9202, kFirstTitle = 22041, kCableDataTexts = 9222;
constexpr int kLabelKindTexts = 9326, kDirectionTexts = 9329, kCoverText = 9333;
constexpr int kStandardHelpTopic = 179, kRecommendedHelpTopic = 223;
constexpr int kRowLines = 6;
// The list's own row height, before the rows are made room for the pictures: the line
// height of the painted rows.
int gLineHeight = 14;
constexpr COLORREF kNavy = RGB(0, 0, 127), kSelectedPreview = RGB(216, 216, 255), kSilver = RGB(192, 192, 192);

ListControlDesc& StandardListRecord() {
  static const int32_t widths[3] = {156, 162, 221};
  static ListControlDesc record = ListCtrlRecordMake("SetCombStandardS", 3, kFirstTitle, kList, widths);
  return record;
}

// A row text of the module's strings; a string the library lacks keeps its compiled-in
// default.
std::string ModuleText(int id) {
  static const struct {
    int id;
    const char* text;
  } kDefaults[] = {
      {kCableDataTexts, "K\xE1" "bel azonos\xEDt\xF3 fel\xEDrva......"},
      {kCableDataTexts + 1, "Indul\xE1s-\xE9rkez\xE9s hely fel\xEDrva......"},
      {kCableDataTexts + 2, "Helyek mez\xF5 azonos\xEDt\xF3 fel\xEDrva......"},
      {kCableDataTexts + 3, "K\xE1" "bel t\xF6r\xE9s fel\xEDrva......"},
      {kCableDataTexts + 4, "K\xE1" "bel t\xEDpus fel\xEDrva......"},
      {kCableDataTexts + 5, "K\xE1" "bel szerkezet fel\xEDrva......"},
      {kCableDataTexts + 6, "K\xE1" "bel hossza fel\xEDrva......"},
      {kCableDataTexts + 7, "K\xE1" "bel elnevez\xE9s fel\xEDrva......"},
      {kLabelKindTexts, "Sz\xE1mozott..."},
      {kLabelKindTexts + 1, "Bet\xFBz\xF6tt..."},
      {kLabelKindTexts + 2, "Egyedi..."},
      {kDirectionTexts, "Mindig f\xFCgg\xF5leges..."},
      {kDirectionTexts + 1, "Mindig visszintes..."},
      {kDirectionTexts + 2, "Adott ir\xE1ny\xFA:...."},
      {kDirectionTexts + 3, "P\xE1rhuzamos a csatorn\xE1val..."},
      {kCoverText, "M\xF6g\xF6tte takar ..."},
  };
  char text[256] = "";
  if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text) > 0) return text;
  for (const auto& d : kDefaults)
    if (d.id == id) return d.text;
  return text;
}

const CombSettings& Current() { return CombDialog().edit; }

void TextLine(HDC dc, const RECT& cell, int line, const std::string& text) {
  RECT r{cell.left + 4, cell.top + 2 + line * gLineHeight, cell.right - 2, cell.top + 2 + (line + 1) * gLineHeight};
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

constexpr StandardBoxKind::Face kCombFace{"KabelCombStandardBox", kList, StandardListRecord, kStandardHelpTopic,
                                          /*doubleClickIsOk*/ true,  /*insertNeedsRow*/ false,
                                          /*insertSelectsStored*/ false, /*dropOnNewEntryRowMovesLast*/ true,
                                          /*emptyChoosePlaceholder*/ false, /*widthsResetCommand*/ false};

// Within the box a comb is stored only when every byte is the same; the record goes in as
// it is, and its rows show its texts, shape parts, cable data and preview.
class CombKind : public StandardListKind<CombTemplateTable, CombSettings, &CombTemplateTable::entries> {
 public:
  CombKind() : StandardListKind(kCombFace, Current, {LoadCombTemplatesState, SaveCombTemplatesState, 1}) {}
  UINT RowHeight(UINT proposed) override {
    if (proposed > 0) gLineHeight = static_cast<int>(proposed);
    return static_cast<UINT>(kRowLines * gLineHeight + 6);
  }
  bool OkEnabled(bool choose, bool) override { return choose || working.selected >= 0; }
  void Opened(HWND) override {
    const char* names[3] = {"CombSet1", "CombSet2", "CombSet3"};
    for (int k = 0; k < 3; ++k) shapes_[k] = LoadBitmapA(ModuleResourceInstance(), names[k]);
  }
  void Closed() override {
    for (HBITMAP& s : shapes_)
      if (s) DeleteObject(s), s = nullptr;
  }
  void RowPaint(const DRAWITEMSTRUCT* item, HWND list, bool choose) override;

 private:
  HBITMAP shapes_[3] = {};
};

void CombKind::RowPaint(const DRAWITEMSTRUCT* item, HWND, bool choose) {
  ListColumnWidthsGet(item, &StandardListRecord());
  const int32_t value = static_cast<int32_t>(item->itemData);
  const bool selected = item->itemState & ODS_SELECTED;
  HDC dc = item->hDC;
  const bool newEntry = value == kStandardNewEntryRow || value < 0 || value >= working.count;
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = RGB(0, 0, 0), preview = PreviewBackground();
  if (newEntry) back = kSilver, fore = RGB(255, 0, 0);
  else if (selected) back = kNavy, fore = RGB(255, 255, 255), preview = kSelectedPreview;
  StandardRowBackground(dc, item->rcItem, back);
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
    const CombSettings& r = !choose && selected ? Current() : working.entries[value];
    TextLine(dc, cells[0], 0, StandardRowName(value));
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
        Picture(dc, shapes_[k], px, cells[0].top + 2 + line * gLineHeight, 0, 32, 24);
        px += 34;
      }
    if (r.columnFlags) {
      // The comb dialog's own "Select", loaded with its other pictures.
      Picture(dc, CombSelectPicture(), cells[1].left + 2, cells[1].top + 2, 28, gLineHeight, gLineHeight);
      int l = 0;
      for (int k = 0; k < 8; ++k)
        if (r.columnFlags & (1 << k)) {
          RECT t = cells[1];
          t.left += gLineHeight + 2;
          TextLine(dc, t, l++, ModuleText(kCableDataTexts + k));
        }
    }
    const RECT p{cells[2].left + 2, cells[2].top + 2, cells[2].right - 2, cells[2].bottom - 2};
    if (p.right > p.left && p.bottom > p.top) CombPreviewDraw(dc, preview, r, p, false);
  }
  StandardRowLine(dc, item->rcItem);
}

void BoxHelp(int topic) { HtmlHelpA(GetDesktopWindow(), CablerunModule().helpFile, HH_HELP_CONTEXT, topic); }

}  // namespace

INT_PTR CALLBACK CombStandardBoxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return StandardBoxDlgProc(dialog, message, wParam, lParam);
}

int32_t CombStandardBox(HWND dialog, int32_t mode) {
  CombDialogState& s = CombDialog();
  auto box = std::make_unique<CombKind>();
  box->working = s.working;
  if (!StandardBoxRun(dialog, *box, mode == 1)) return 0;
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
