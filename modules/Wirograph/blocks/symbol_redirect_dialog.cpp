// The symbol redirection list of a block paste.
#include "cp1250.h"
#include "blocks/symbol_redirect_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "highlight.h"
#include "blocks/block_dialog_positions.h"
#include "blocks/block_list_dialogs.h"
#include "blocks/block_symbols.h"
#include "blocks/device_type_resolve.h"
#include "blocks/redirect_catalogue.h"
#include "devices/symbol_position.h"
#include "dialog_place.h"
#include "frame/dialog_pos.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr char kTemplate[] = "SymbolBlockControlBox";
constexpr int kList = 1651, kSwitchOff = 1615, kRedirect = 1616, kRemoveAll = 1513, kHelp = 2082;
constexpr int32_t kHelpTopic = 237;
constexpr int32_t kRowHeight = 114;
constexpr int32_t kColumns = 7;


ListControlDesc& Record() {
  static const int32_t widths[kColumns] = {90, 102, 140, 94, 90, 102, 140};
  static ListControlDesc record =
      ListCtrlRecordMake("ListBlocksSymbols", kColumns, BlockTextResource(21120), kList, widths);
  return record;
}

BlockListDialog g_List{&Record(), &BlockDialogPlaces().symbols};

BlockSymbolRecord* Symbols() { return BlockSymbolTable(); }
bool Qualified(int32_t symbol) { return symbol >= kBlockOwnSymbols; }
bool Considered(const BlockSymbolRecord& s) { return s.manualTarget > 0 && s.manualFlags >= 4; }



int32_t RowSymbol(int32_t row) {
  const int32_t data = BlockListRowData(g_List, row);
  return data < kBlockSymbols ? data : -1;
}

int32_t SelectedRow() { return BlockListSelectedRow(g_List); }
int32_t SelectedSymbol() { return RowSymbol(SelectedRow()); }

bool Changed() {
  const BlockSymbolRecord* t = Symbols();
  if (!t) return false;
  for (int32_t n = 0; n < kBlockOwnSymbols; ++n)
    if (t[n].used && (t[n].manualTarget != t[n].manualTargetKept || t[n].manualFlags != t[n].manualFlagsKept))
      return true;
  return false;
}

void ButtonsUpdate(HWND dialog) {
  const int32_t symbol = SelectedSymbol();
  const BlockSymbolRecord* t = Symbols();
  EnableWindow(GetDlgItem(dialog, kSwitchOff), symbol >= 0 && t && t[symbol].manualTarget > 0);
  EnableWindow(GetDlgItem(dialog, kRedirect), symbol < 0 || !Qualified(symbol));
  EnableWindow(GetDlgItem(dialog, IDOK), Changed());
}

void RowRedraw(HWND dialog) {
  if (const int32_t row = SelectedRow(); row >= 0) ListView_RedrawItems(g_List.list, row, row);
  ButtonsUpdate(dialog);
}

// The compatibility of a chosen symbol with the block symbol.
uint8_t ChosenFit(int32_t symbol, int32_t chosen) {
  const CatalogueSymbolEntry* entry = CatalogueSymbol(chosen);
  if (!entry || !CatalogueSymbolData(entry->dataNumber)) return 0;
  return SymbolGeometryMatch(symbol, entry->dataNumber - 1);
}

void Choose(HWND dialog, int32_t symbol, int32_t highest) {
  BlockSymbolRecord& s = Symbols()[symbol];
  // The module's chosen symbol is where the picker starts, and it keeps the choice.
  int32_t& number = SymbolPosition().symbol;
  if (!SymbolChooseDlg(dialog, &number)) return;
  if (number == s.manualTarget) {
    MessageBeep(0);
    return;
  }
  s.manualTarget = static_cast<int16_t>(number);
  s.manualFlags = 0;
  if (number >= 1 && number <= highest) s.manualFlags = ChosenFit(symbol, number);
}

void Redirect(HWND dialog) {
  const int32_t symbol = SelectedSymbol();
  if (symbol < 0) return;
  if (Qualified(symbol)) {
    MessageBeep(0);
    return;
  }
  BlockSymbolRecord& s = Symbols()[symbol];
  if (Considered(s) && (s.manualFlags & kSymbolSwitchedOff)) {
    s.manualFlags &= static_cast<uint8_t>(~kSymbolSwitchedOff);
  } else {
    Choose(dialog, symbol, kBlockOwnSymbols);
  }
  RowRedraw(dialog);
}

void SwitchOff(HWND dialog) {
  const int32_t symbol = SelectedSymbol();
  if (symbol < 0) return;
  if (Qualified(symbol)) {
    MessageBeep(0);
    return;
  }
  BlockSymbolRecord& s = Symbols()[symbol];
  if (s.manualTarget > 0) {
    if (!Considered(s) || (s.manualFlags & kSymbolSwitchedOff)) {
      s.manualTarget = 0;
    } else {
      s.manualFlags |= kSymbolSwitchedOff;
    }
  }
  RowRedraw(dialog);
}

// The column under a point of the list (client coordinates).

void DoubleClick(HWND dialog, int32_t x) {
  const int32_t symbol = SelectedSymbol();
  if (symbol < 0) return;
  if (Qualified(symbol)) {
    MessageBeep(0);
    return;
  }
  BlockSymbolRecord& s = Symbols()[symbol];
  if (s.manualTarget > 0) {
    if (Considered(s) && BlockListColumnAt(g_List, x) == 3) {
      s.manualFlags ^= kSymbolSwitchedOff;
    } else {
      s.manualTarget = 0;
    }
  } else {
    Choose(dialog, symbol, kBlockSymbols);
  }
  RowRedraw(dialog);
}

void RemoveAll(HWND dialog) {
  BlockSymbolRecord* t = Symbols();
  for (int32_t n = 0; n < kBlockOwnSymbols; ++n)
    if (t[n].used) t[n].manualTarget = 0;
  ListCtrlRedrawVisible(g_List.list);
  ButtonsUpdate(dialog);
}

void PopupMenu(HWND dialog) {
  const int32_t symbol = SelectedSymbol();
  const BlockSymbolRecord* t = Symbols();
  bool anyManual = false;
  for (int32_t n = 0; n < kBlockOwnSymbols && !anyManual; ++n) anyManual = t[n].used && t[n].manualTarget > 0;
  const std::string redirect = BlockDialogText(21104, "Szimbólum átirányítása......."_cp) + "\t /Insert";
  BlockListPopupMenu(dialog, redirect, !(symbol >= 0 && Qualified(symbol)), symbol >= 0 && t[symbol].manualTarget > 0,
                     anyManual);
}

void Ok(HWND dialog) {
  WaitCursorBegin();
  BlockSymbolRecord* t = Symbols();
  auto& symbols = RedirectCache().symbols;
  for (int32_t n = 0; n < kBlockOwnSymbols; ++n) {
    if (!t[n].used || t[n].manualTarget == t[n].manualTargetKept) continue;
    if (static_cast<size_t>(n) < symbols.size()) symbols[static_cast<size_t>(n)].redirect = t[n].manualTarget;
  }
  BlockDevicesRedirectApply();
  WaitCursorEnd();
  EndDialog(dialog, IDOK);
}

void Cancel(HWND dialog) {
  BlockSymbolRecord* t = Symbols();
  for (int32_t n = 0; n < kBlockOwnSymbols; ++n) {
    if (!t[n].used) continue;
    t[n].manualTarget = t[n].manualTargetKept;
    t[n].manualFlags = t[n].manualFlagsKept;
  }
  EndDialog(dialog, IDCANCEL);
}

void Init(HWND dialog) {
  ListControlDesc& record = Record();
  BlockListDialogInit(g_List, dialog);
  const BlockSymbolRecord* t = Symbols();
  int32_t rows = 0;
  for (int32_t n = 0; n < kBlockSymbols; ++n)
    if (t[n].used) ListCtrlRowAppend(g_List.list, &record, n), ++rows;
  ListCtrlSelectRow(g_List.list, &record, 0, 1);
  ListCtrlSelectionShow(g_List.list, &record);
  ButtonsUpdate(dialog);
}

void Notify(HWND dialog, const NMHDR* n) {
  static const BlockListNotifyActions actions{ButtonsUpdate, DoubleClick, PopupMenu, Redirect, SwitchOff};
  BlockListNotify(dialog, n, kList, actions);
}

// Painting -------------------------------------------------------------------------

COLORREF Background(const DRAWITEMSTRUCT* item, int32_t symbol) {
  if (item->itemState & ODS_SELECTED) return 0x7F0000;
  if (item->itemState & ODS_FOCUS) return 0xA7A7A7;
  int32_t target = symbol + 1, mark = 0;
  uint8_t flags = 0;
  EffectiveBlockSymbol(symbol + 1, &target, &flags, &mark);
  if (Qualified(symbol)) return 0xE2FFE2;
  if (flags & kSymbolFits) return 0xD8FFD8;
  if ((flags & 6) == 6) return 0x4080FF;
  if (flags & 4) return 0x8080FF;
  return 0x4040FF;
}

std::string Number(int32_t n, int32_t own) {
  char text[24];
  if (n <= own) std::snprintf(text, sizeof text, "%i.", n);
  else std::snprintf(text, sizeof text, "M:%i.", n - own);
  return text;
}

// The frame's corner of the variant: its minimum, or with `maximum` its maximum.
std::string Frame(const SymbolDataRecord& d, int v, bool maximum) {
  char text[64];
  std::snprintf(text, sizeof text, "X=%i[mm], Y=%i[mm]", static_cast<int>(maximum ? d.x2[v] : d.x1[v]),
                static_cast<int>(maximum ? d.y2[v] : d.y1[v]));
  return text;
}

int FirstVariant(const BlockSymbolRecord& s) {
  for (int v = 0; v < 4; ++v)
    if (s.variant[v]) return v;
  return 0;
}

std::vector<std::string> BlockLines(const BlockSymbolRecord& s, int32_t number) {
  std::string variants;
  static const char* kAngles[4] = {"0", "90", "180", "270"};
  for (int v = 0; v < 4; ++v)
    if (s.variant[v]) variants += (variants.empty() ? "" : ", ") + std::string(kAngles[v]);
  char points[16];
  std::snprintf(points, sizeof points, "%i.", s.data.terminalCount);
  const int v = FirstVariant(s);
  return {std::string(s.name, strnlen(s.name, sizeof s.name)), Number(number, kBlockOwnSymbols),
          std::string(s.dataName, strnlen(s.dataName, sizeof s.dataName)),
          s.dataPresence > 0 ? Number(s.dataPresence, kCatalogueOwnSymbolDatas) : "???", points,
          variants.empty() ? "???" : variants, Frame(s.data, v, false), Frame(s.data, v, true)};
}

std::vector<std::string> ChosenLines(int32_t chosen, int v) {
  const CatalogueSymbolEntry* entry = CatalogueSymbol(chosen);
  const CatalogueSymbolDataEntry* data = entry ? CatalogueSymbolData(entry->dataNumber) : nullptr;
  if (!entry || !data) return {"???", "???", "???", "???", "???", "", "???", "???"};
  char points[16];
  std::snprintf(points, sizeof points, "%i.", data->data.terminalCount);
  return {std::string(entry->name, strnlen(entry->name, sizeof entry->name)), Number(chosen, kBlockOwnSymbols),
          std::string(data->name, strnlen(data->name, sizeof data->name)),
          Number(entry->dataNumber, kCatalogueOwnSymbolDatas), points, "", Frame(data->data, v, false),
          Frame(data->data, v, true)};
}

std::vector<std::string> Labels() {
  return {ElectricalText(375, "Szimbólum:"_cp), std::string("Szám:"_cp), ElectricalText(383, "Adatrekord:"), ElectricalText(384, "Adatszám:"_cp),
          BlockDialogText(21102, "Csatlakozó pont:................"_cp), std::string("Változatok:"_cp), BlockDialogText(21103, "Felület........"_cp) + " [Min]", BlockDialogText(21103, "Felület........"_cp) + " [Max]"};
}

std::string Compatibility(uint8_t flags) {
  if (flags & kSymbolFits) return "-" + BlockDialogText(21115, "Keret........");
  std::string text;
  if (flags & 4) text += BlockDialogText(21103, "Felület........"_cp);
  if (flags & 2) text += (text.empty() ? "" : ", ") + BlockDialogText(21116, "Pont szám........"_cp);
  return "-" + text;
}

// The state icons of the "Select" strip.
constexpr int32_t kIconApplied = 2, kIconSwitchedOff = 3, kIconInEffect = 4, kIconRefused = 5;

std::vector<BlockListLine> StateLines(const BlockSymbolRecord& s, int32_t symbol, bool chosen) {
  if (Qualified(symbol)) return {{std::string("Önmaga --->"_cp)}, {std::string("[Önmaga]"_cp)}};
  std::vector<BlockListLine> lines;
  lines.push_back(chosen ? BlockListLine{BlockDialogText(21106, "Átirányítás --->........"_cp), kIconInEffect}
                         : BlockListLine{});
  if (s.automaticFlags >= 4) {
    lines.push_back({"[" + ElectricalText(414, "Automatikus") + "]"});
    std::string reason;
    if (s.automaticFlags & 0x20) reason += "[id]";
    if (s.automaticFlags & 0x10) reason += (reason.empty() ? "" : ", ") + ElectricalText(334, "Név"_cp);
    lines.push_back({"-" + reason});
    lines.push_back({Compatibility(s.automaticFlags)});
  }
  if (s.manualTarget > 0) {
    const CatalogueSymbolEntry* entry = CatalogueSymbol(s.manualTarget);
    char line[96];
    std::snprintf(line, sizeof line, "%s: %s [%i]", ElectricalText(334, "Név"_cp).c_str(),
                  entry ? std::string(entry->name, strnlen(entry->name, sizeof entry->name)).c_str() : "???",
                  s.manualTarget);
    // A target whose frames differ is not taken; one switched off waits.
    const int32_t icon = (s.manualFlags & kSymbolSwitchedOff) ? kIconSwitchedOff
                         : s.manualFlags >= 4                 ? kIconApplied
                                                              : kIconRefused;
    lines.push_back({"[" + BlockDialogText(21113, "Kézi........"_cp) + "]", icon});
    lines.push_back({line});
    lines.push_back({Compatibility(s.manualFlags)});
  }
  return lines;
}


}  // namespace

namespace {

// The variant's frame filled and its connection points marked, under the drawing.
struct SymbolFrameUnderlay {
  RECT frame;
  COLORREF fill, edge;
  std::vector<POINT> points;
};

void FrameUnderlayPaint(HDC dc, const void* context) {
  const auto* u = static_cast<const SymbolFrameUnderlay*>(context);
  HBRUSH fill = CreateSolidBrush(u->fill);
  HPEN edge = CreatePen(PS_SOLID, 1, u->edge);
  HGDIOBJ oldBrush = SelectObject(dc, fill), oldPen = SelectObject(dc, edge);
  Rectangle(dc, u->frame.left, u->frame.top, u->frame.right, u->frame.bottom);
  HPEN mark = CreatePen(PS_SOLID, 1, 0x000000);
  SelectObject(dc, mark);
  for (const POINT& p : u->points) Rectangle(dc, p.x - 2, p.y - 2, p.x + 3, p.y + 3);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(fill);
  DeleteObject(edge);
  DeleteObject(mark);
}

}  // namespace

void SymbolPreviewDraw(HDC dc, const RECT& cell, int32_t symbol, int32_t variant, int32_t target, int32_t chosen) {
  const BlockSymbolRecord* t = Symbols();
  if (!t || symbol < 0 || symbol >= kBlockSymbols) return;
  const SymbolDataRecord* data = &t[symbol].data;
  int32_t number = symbol + 1;
  if (target) {
    const CatalogueSymbolEntry* entry = CatalogueSymbol(chosen);
    const CatalogueSymbolDataEntry* d = entry ? CatalogueSymbolData(entry->dataNumber) : nullptr;
    if (!d) return;
    data = &d->data;
    number = chosen;
  }
  const int v = variant & 3;
  const double x1 = std::min(-15.0, static_cast<double>(data->x1[v])), x2 = std::max(15.0, static_cast<double>(data->x2[v]));
  const double y1 = std::min(-15.0, static_cast<double>(data->y1[v])), y2 = std::max(15.0, static_cast<double>(data->y2[v]));
  const RECT inner{cell.left + 2, cell.top + 2, cell.right - 2, cell.bottom - 2};
  const int32_t w = inner.right - inner.left, h = inner.bottom - inner.top;
  if (w <= 0 || h <= 0) return;
  const double scale = std::min(w / (x2 - x1), h / (y2 - y1));
  const double cx = (inner.left + inner.right) / 2.0, cy = (inner.top + inner.bottom) / 2.0;
  auto px = [&](double x) { return static_cast<int>(cx + (x - (x1 + x2) / 2) * scale); };
  auto py = [&](double y) { return static_cast<int>(cy - (y - (y1 + y2) / 2) * scale); };
  const bool dark = IsWorkColorLow() != 0;
  SymbolFrameUnderlay under;
  under.frame = RECT{px(data->x1[v]), py(data->y2[v]), px(data->x2[v]) + 1, py(data->y1[v]) + 1};
  under.fill = target ? (dark ? 0x8C8C8C : 0x82FFFF) : (dark ? 0x646464 : 0xAAFFFF);
  under.edge = target ? (dark ? 0xB4B4B4 : 0x8E8E8E) : (dark ? 0x8C8C8C : 0xC0C0C0);
  const int points = std::clamp<int>(data->terminalCount, 0, 16);
  for (int j = 0; j < points; ++j) under.points.push_back({px(data->terminal[j].point[v][0]), py(data->terminal[j].point[v][1])});
  // The symbol's drawing as the catalogue holds it, turned to the variant, over its frame.
  ApparatusRecord record{};
  ApparatusSymbolRecord drawn{};
  drawn.symbolNumber = static_cast<int16_t>(number);
  drawn.rotation = static_cast<int16_t>(v);
  const double world[4] = {x1, y1, x2, y2};
  const COLORREF background = ModuleBaseState() ? ModuleBaseState()->BackgroundColor : 0xFFFFFF;
  BlockListSymbolPaint(dc, inner, record, drawn, world, background, FrameUnderlayPaint, &under);
  if (!ModuleBaseState()) FrameUnderlayPaint(dc, &under);
}

void FillSymbolRedirectList(const DRAWITEMSTRUCT* item, ListControlDesc* record) {
  if (!item || !record || item->CtlID != static_cast<UINT>(kList)) return;
  const int32_t symbol = static_cast<int32_t>(item->itemData);
  const BlockSymbolRecord* t = Symbols();
  if (!t || symbol < 0 || symbol >= kBlockSymbols) return;
  const BlockSymbolRecord& s = t[symbol];
  HDC dc = item->hDC;
  const COLORREF back = Background(item, symbol);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, (item->itemState & ODS_SELECTED) ? 0xFFFFFF : 0x000000);
  int32_t target = symbol + 1, mark = 0;
  uint8_t flags = 0;
  const bool chosen = EffectiveBlockSymbol(symbol + 1, &target, &flags, &mark);
  const int v = FirstVariant(s);
  RECT cell = item->rcItem;
  cell.right = cell.left;
  for (int32_t c = 0; c < kColumns; ++c) {
    cell.left = cell.right;
    const int32_t width = g_List.list ? ListView_GetColumnWidth(g_List.list, c) : record->currentWidths[c] & 0xFFFF;
    cell.right = cell.left + width;
    switch (c) {
      case 0:
      case 4: BlockListCellLines(dc, cell, Labels()); break;
      case 1: BlockListCellLines(dc, cell, BlockLines(s, symbol + 1)); break;
      case 2: SymbolPreviewDraw(dc, cell, symbol, v, 0, 0); break;
      case 3: BlockListCellLines(dc, cell, StateLines(s, symbol, chosen), g_List.select); break;
      // Nothing chosen: the block's own number names another symbol in this project, so
      // the row shows that none was found instead of that one.
      case 5: BlockListCellLines(dc, cell, ChosenLines(chosen ? target : 0, v)); break;
      default: SymbolPreviewDraw(dc, cell, symbol, v, 1, chosen ? target : 0); break;
    }
  }
  BlockListRowSeparator(item);
}

INT_PTR CALLBACK BlockSymbolListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static const BlockListActions actions{Init,  Notify,    [](const DRAWITEMSTRUCT* item) { FillSymbolRedirectList(item, &Record()); },
                                        Ok,    Cancel,    Redirect,
                                        SwitchOff, RemoveAll, kRowHeight, kHelpTopic};
  return BlockListDialogProc(g_List, actions, dialog, message, wParam, lParam);
}

int32_t ShowSymbolBlockControlBox(HWND parent) {
  BlockSymbolRecord* t = Symbols();
  if (!t) return 0;
  bool any = false;
  for (int32_t n = 0; n < kBlockSymbols; ++n) {
    if (!t[n].used) continue;
    any = true;
    t[n].manualTargetKept = t[n].manualTarget;
    t[n].manualFlagsKept = t[n].manualFlags;
  }
  if (!any) return 0;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), kTemplate, parent, BlockSymbolListDlgProc, 0);
  return result == IDOK ? 0 : 1;
}

}  // namespace circuit
