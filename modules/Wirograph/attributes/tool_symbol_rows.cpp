// The device symbol window's rows and the picture of a symbol in them.
#include "attributes/tool_symbol_rows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "attributes/raster_elements.h"
#include "attributes/tool_windows.h"
#include "base_state.h"
#include "cp1250.h"
#include "drawing_settings.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "moduleentry/preview_view.h"
#include "highlight.h"
#include "optical_data.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "stores/catalogue_records.h"
#include "stores/designations.h"
#include "stores/page_lists.h"
#include "symbols/symbol_graphics.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kLines = 8;
constexpr int32_t kLineStep = 14;
constexpr COLORREF kRed = 0x0000ff, kBlack = 0, kLine = 0xa4a4a4;
constexpr double kSmallHalf = 15.0;

std::string Electrical(int32_t id) {
  char text[128] = "";
  ElSysString(id, text, sizeof text);
  return text;
}

std::string BaseText(int32_t id) {
  char text[128] = "";
  const ApplDllVezMu* host = ModuleHost();
  if (host && host->BaseResourceInstance) LoadStringA(host->BaseResourceInstance, static_cast<UINT>(id), text, sizeof text);
  return text;
}

void Copy(char* out, size_t size, const std::string& text) { std::snprintf(out, size, "%s", text.c_str()); }

int32_t FibreCode(const ApparatusSymbolRecord& s, int32_t* wave) {
  int32_t code = 0;
  int16_t w = 0;
  std::memcpy(&code, s.fibre + 8, sizeof code);
  std::memcpy(&w, s.fibre + 12, sizeof w);
  *wave = w;
  return code;
}

int32_t JackCode(const ApparatusSymbolRecord& s) {
  int32_t code = 0;
  std::memcpy(&code, s.connector + 8, sizeof code);
  return code;
}

// One text line of a column: line n spans top + 1 + 14 n to 14 more.
void LineDraw(HDC dc, const RECT& row, int32_t left, int32_t right, int32_t line, const std::string& text,
              UINT align = DT_LEFT) {
  if (text.empty()) return;
  RECT r{left + 2, row.top + 1 + kLineStep * line, right, row.top + 1 + kLineStep * (line + 1)};
  char buffer[260];
  std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
  TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &r,
                 align | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace

int32_t ToolSymbolRowCount(const ApparatusStore& device) {
  const int32_t count = std::clamp<int32_t>(device.record.symbolCount, 0, kApparatusSymbols);
  if (device.record.typeNumber > 0) return count;
  int32_t last = 0;
  for (int32_t i = 0; i < kApparatusSymbols; ++i)
    if (device.symbols.symbol[i].symbolNumber > 0) last = i + 1;
  return last;
}

ToolSymbolRowLook ToolSymbolRowColours(bool selected, bool focused, bool placed, bool picked, bool darkDrawing,
                                       COLORREF toolColour, COLORREF drawingBackground) {
  if (selected) return {0x7f0000, 0xffffff, static_cast<COLORREF>(darkDrawing ? 0x280000 : 0xd8ffff)};
  if (focused) return {0xa7a7a7, kBlack, 0xa7a7a7};
  if (!placed) return {0xffffff, kBlack, static_cast<COLORREF>(darkDrawing ? 0x282828 : 0xd8d8d8)};
  return {picked ? static_cast<COLORREF>(0xc0c0c0) : toolColour, kBlack, drawingBackground};
}

ToolSymbolRowTexts ToolSymbolRowTextsOf(const ApparatusStore& device, int32_t index) {
  ToolSymbolRowTexts t;
  if (index < 0 || index >= kApparatusSymbols) return t;
  const ApparatusSymbolRecord& s = device.symbols.symbol[index];
  t.empty = s.symbolNumber <= 0;
  t.placed = s.placed > 0;
  t.terminals = t.empty ? 0 : std::clamp<int32_t>(s.terminalTextCount, 0, kLines);
  if (t.empty) {
    t.lines = 4;
    Copy(t.caption[3], sizeof t.caption[3], Electrical(403));
    return t;
  }
  Copy(t.caption[0], 64, Electrical(471));
  Copy(t.caption[1], 64, Electrical(375) + ":");
  Copy(t.caption[2], 64, BaseText(389));
  Copy(t.caption[3], 64, Electrical(382));
  Copy(t.caption[4], 64, Electrical(384));
  Copy(t.value[0], 64, std::string(s.freeText, strnlen(s.freeText, sizeof s.freeText)));
  Copy(t.value[1], 64, std::string(s.terminalList, strnlen(s.terminalList, sizeof s.terminalList)));
  std::snprintf(t.value[2], 64, "%i.", s.symbolNumber);
  const char* frameName = DeviceSymbolFrameName(index);
  Copy(t.value[3], 64, std::string(frameName, strnlen(frameName, 36)));
  std::snprintf(t.value[4], 64, "%i.", DeviceSymbolFrameElement(index));
  if (t.placed) {
    Copy(t.caption[5], 64, Electrical(448));
    Copy(t.caption[6], 64, Electrical(447));
    Copy(t.caption[7], 64, Electrical(449));
    std::snprintf(t.value[5], 64, "%i", s.page + PageList().firstPage);
    RasterPositionText(s.column, s.row, 16, t.value[6], t.value[7]);
    t.lines = 8;
  } else {
    Copy(t.caption[6], 64, Electrical(446));
    Copy(t.value[6], 64, Electrical(470));
    t.lines = 7;
  }
  return t;
}

void SymbolPreviewWorld(const double lower[2], const double upper[2], double world[4]) {
  const bool small = lower[0] > -kSmallHalf && lower[1] > -kSmallHalf && upper[0] < kSmallHalf && upper[1] < kSmallHalf;
  world[0] = small ? -kSmallHalf : lower[0];
  world[1] = small ? -kSmallHalf : lower[1];
  world[2] = small ? kSmallHalf : upper[0];
  world[3] = small ? kSmallHalf : upper[1];
}

void SymbolPreviewDraw(HDC dc, COLORREF background, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  DrawingDataAdress(0);
  double lower[2] = {-kSmallHalf, -kSmallHalf}, upper[2] = {kSmallHalf, kSmallHalf};
  RajzHatarKeres(lower, upper, nullptr, 10);
  double world[4];
  SymbolPreviewWorld(lower, upper, world);
  const RECT rect{left, top, right, bottom};
  PreviewPasteBufferDraw(dc, background, rect, world);
}

void DeviceSymbolRowDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record) {
  if (!item || !record || item->CtlType != ODT_LISTVIEW || static_cast<int32_t>(item->CtlID) != record->controlId) return;
  ListColumnWidthsGet(item, record);
  ToolWindowState& w = ToolWindows();
  const ApparatusStore& device = Apparatus();
  const int32_t index = static_cast<int32_t>(item->itemData);
  if (index < 0 || index >= kApparatusSymbols) return;
  const ApparatusSymbolRecord& s = device.symbols.symbol[index];
  const ApplDllVezMu* host = ModuleHost();
  const BaseState* base = ModuleBaseState();
  const ToolSymbolRowLook look =
      ToolSymbolRowColours((item->itemState & ODS_SELECTED) != 0, (item->itemState & ODS_FOCUS) != 0, s.placed != 0,
                           index + 1 == ToolListState().ToolShownSymbolEntry, IsWorkColorLow() != 0, host ? host->FindToolBrush : 0xffffff,
                           base ? base->BackgroundColor : 0);
  HDC dc = item->hDC;
  const RECT row = item->rcItem;
  HBRUSH fill = CreateSolidBrush(look.background);
  FillRect(dc, &row, fill);
  DeleteObject(fill);
  HPEN pen = CreatePen(PS_SOLID, 2, kLine);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  MoveToEx(dc, row.left, row.bottom - 1, nullptr);
  LineTo(dc, row.right, row.bottom - 1);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  SetBkColor(dc, kLine);
  SetTextColor(dc, look.text);
  SetBkMode(dc, TRANSPARENT);
  int32_t edge[LIST_CONTROL_MAX_COLUMNS + 1] = {row.left};
  for (int32_t c = 0; c < record->columnCount && c < LIST_CONTROL_MAX_COLUMNS; ++c)
    edge[c + 1] = edge[c] + record->currentWidths[c];
  auto column = [&](int32_t c, int32_t line, const std::string& text, UINT align = DT_LEFT) {
    if (c < record->columnCount) LineDraw(dc, row, edge[c], edge[c + 1], line, text, align);
  };
  const ToolSymbolRowTexts texts = ToolSymbolRowTextsOf(device, index);
  for (int32_t k = 0; k < texts.terminals; ++k) {
    char label[64] = "";
    AppendTerminalStripPrefix(label);
    std::string name(s.terminalText[k].text, strnlen(s.terminalText[k].text, sizeof s.terminalText[k].text));
    char group[64] = "";
    if (TerminalGroupNameGet(index, 0, group) > 0) {
      char joined[64] = "";
      TerminalLabelJoin(joined, group, name.c_str());
      name = std::string(joined, strnlen(joined, 8));
    }
    column(0, k, std::string(label) + name);
  }
  if (texts.empty) {
    SetTextColor(dc, kRed);
    column(1, 3, texts.caption[3]);
    return;
  }
  for (int32_t l = 0; l < texts.lines; ++l) {
    column(1, l, texts.caption[l]);
    if (!texts.placed && l == 6) SetTextColor(dc, kRed);
    column(2, l, texts.value[l]);
  }
  SetTextColor(dc, look.text);
  if (record->columnCount > 3) {
    w.drawingBuffer = 1;
    DrawingDataAdress(0);
    ApparatusSymbolDraw(0, index);
    SymbolPreviewDraw(dc, look.picture, edge[3], row.top + 1, edge[4], row.bottom);
    w.drawingBuffer = 0;
    SetBkColor(dc, kLine);
    SetTextColor(dc, look.text);
  }
  for (int32_t k = 0; k < texts.terminals; ++k)
    column(4, k, std::string(s.terminalLabel[k], strnlen(s.terminalLabel[k], sizeof s.terminalLabel[k])));
  if (!ToolListState().ToolOpticalFlags[0] && !ToolListState().ToolOpticalFlags[1]) return;
  int32_t wave = 0;
  const int32_t fibreCode = FibreCode(s, &wave);
  const bool fibre = IsOpticalFiber(fibreCode, wave) != 0;
  const int32_t jackCode = JackCode(s);
  const bool jack = IsOpticalJack(jackCode) != 0;
  if (!fibre && !jack) return;
  constexpr int32_t kFourth = 3;
  if (fibre) {
    char nature[64] = "", size[64] = "", waveText[64] = "";
    GetOpticalFiberText(fibreCode, wave, 0, 0, nature, sizeof nature, size, sizeof size, waveText, sizeof waveText);
    column(5, kFourth, nature);
    column(6, kFourth, size);
    column(7, kFourth, "µm"_cp.c_str(), DT_CENTER);
    column(8, kFourth, waveText);
    column(9, kFourth, "nm", DT_CENTER);
    for (int32_t k = 0; k < texts.terminals && record->columnCount > 10; ++k) {
      char port[4] = "";
      const std::string name(s.terminalText[k].text, strnlen(s.terminalText[k].text, sizeof s.terminalText[k].text));
      RxTxKindOfText(s.portDirection[k][0], name.c_str(), port);
      const bool unknown = std::strcmp(port, "??") == 0;
      if (unknown) {
        RECT band{edge[10], row.top + 1 + kLineStep * k, edge[11], row.top + 1 + kLineStep * (k + 1)};
        HBRUSH warn = CreateSolidBrush(0xdcdcff);
        FillRect(dc, &band, warn);
        DeleteObject(warn);
        SetTextColor(dc, kRed);
      }
      column(10, k, port, DT_CENTER);
      SetTextColor(dc, look.text);
    }
  }
  char type[64] = "-", nature[64] = "-";
  if (jack) GetOpticalJackTypeText(jackCode, 0, 0, type, sizeof type, nature, sizeof nature);
  column(11, kFourth, type);
  column(12, kFourth, nature);
}
