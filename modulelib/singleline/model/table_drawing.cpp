// The lines, texts, placement and dialog places that the single-line tables share.
#include "singleline/table_drawing.h"

#include <cstring>


#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "frame/module_shell.h"
#include "record_render.h"
#include "symbols/symbol_place.h"
#include "undo.h"
#include "user_transform.h"
#include "plans/contents_table.h"
#include "stores/project_state.h"
#include "record_api.h"
#include "text_measure.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace singleline {

void TableLineWrite(const LineAttrib& attrib, double x1, double y1, double x2, double y2) {
  const double points[4] = {x1, y1, x2, y2};
  SetLine(&attrib, 2, points);
  record_write(REC_POLYLINE);
}

void TableTextWrite(const TextAttrib& attrib, double x, double y, const std::string& text) {
  if (text.empty() || text.size() >= 255) return;
  const double position[2] = {x, y};
  SetText(&attrib, static_cast<int32_t>(text.size()), position, text.c_str());
  record_write(REC_TEXT);
}

double TableTextLength(const TextAttrib& attrib, const std::string& text) {
  if (text.empty()) return 0.0;
  TextAttrib a = attrib;
  return TxtBefHosszUserKiszamol(&a, text.c_str(), static_cast<int32_t>(text.size()));
}

TextAttrib TableTextAttrib(int32_t color, int32_t bold, int32_t position, double width, double height) {
  TextAttrib a{};
  a.color = color;
  a.bold = bold;
  a.alignment = position;
  a.paperSize = 1;
  a.keepUpsideDown = 1;
  a.width = width;
  a.height = height;
  return a;
}

namespace {

}  // namespace

double TableDrawingScale() {
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* h = host ? host->DrawingSettingsRecord : nullptr;
  return h && h->DrawingScale > 0 ? h->DrawingScale : 1.0;
}

std::string TableUnitText() {
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* d = host ? host->DrawingSettingsRecord : nullptr;
  if (!d) return "";
  std::string unit(d->UnitText, strnlen(d->UnitText, sizeof d->UnitText));
  while (!unit.empty() && unit.back() == ' ') unit.pop_back();
  return unit;
}

void TablePastePlace(const double* point) {
  BaseState* st = ModuleBaseState();
  double factors[2] = {1.0, 1.0};
  if (st) {
    std::memcpy(factors, st->PasteFactors, sizeof factors);
    st->PasteFactors[0] = st->PasteFactors[1] = 1.0;
  }
  CommandTypeChange();
  DrawingDataAdress(0);
  double x = point[0], y = point[1];
  const double angle = 0.0;
  SetTranszform(0, &x, &y, &angle);
  set_draw_maszk(1);
  PastePlaceScreenAndVirtual(1);
  DrawingDataAdress(1);
  if (st) std::memcpy(st->PasteFactors, factors, sizeof factors);
}

TablePlotScalesOne::TablePlotScalesOne() {
  if (BaseState* s = ModuleBaseState()) {
    std::memcpy(kept_, s->PasteFactors, sizeof kept_);
    s->PasteFactors[0] = s->PasteFactors[1] = 1.0;
  }
}

TablePlotScalesOne::~TablePlotScalesOne() {
  if (BaseState* s = ModuleBaseState()) std::memcpy(s->PasteFactors, kept_, sizeof kept_);
}

bool TableLineEdit(HWND dialog, LineAttrib* attrib) {
  BaseState* s = ModuleBaseState();
  if (!s) return false;
  s->LineAttribSetting = *attrib;
  if (SetLineAttrib(dialog) != IDOK) return false;
  *attrib = s->LineAttribSetting;
  return true;
}

bool TableTextEdit(HWND dialog, TextAttrib* attrib, int32_t position) {
  BaseState* s = ModuleBaseState();
  if (!s) return false;
  s->TextAttribSetting = *attrib;
  if (SetTextAttrib(dialog) != IDOK) return false;
  TextAttrib chosen = s->TextAttribSetting;
  chosen.alignment = position;
  *attrib = chosen;
  return true;
}

int TableRowsFit(double headerHeight, double rowHeight) {
  constexpr int32_t kStampOneFlag = 1;
  const ApplDllVezMu* host = ModuleHost();
  const int page = CurrentFieldState().pageNumber;
  const StampAreaRecord* stamp = host ? host->StampArea : nullptr;
  const bool framed = stamp && (stamp->Flags & kStampOneFlag);
  const DrawingSettings* h = host ? host->DrawingSettingsRecord : nullptr;
  const double stampHeight = framed ? (page > 1 ? stamp->FollowY : stamp->FirstY) : 0.0;
  return ContentsRowsFit(headerHeight, rowHeight, page, framed ? 1 : 0, h ? h->PaperHeight : 297.0, stampHeight);
}

void DialogPlaceInDrawing(HWND dialog, int32_t x, int32_t y, POINT fallback) {
  POINT at{x, y};
  if (HWND main = ModuleMainWindow()) ClientToScreen(main, &at);
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int right = left + GetSystemMetrics(SM_CXVIRTUALSCREEN), bottom = top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  if (at.x < left || at.y < top || at.x >= right - 50 || at.y >= bottom - 50)
    at = POINT{left + fallback.x, top + fallback.y};
  SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

POINT DialogPointInDrawing(HWND dialog) {
  RECT own{};
  GetWindowRect(dialog, &own);
  POINT at{own.left, own.top};
  if (HWND main = ModuleMainWindow()) ScreenToClient(main, &at);
  return at;
}

}  // namespace singleline
