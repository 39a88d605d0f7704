// The channel network page of the analysis.
#include "network/network_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "drawing_settings.h"
#include "drawing_settings_record.h"
#include "drawing_size.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "grafik_record.h"
#include "moduleentry/progress_dialogs.h"
#include "network/analysis_settings.h"
#include "network/analysis_worker.h"
#include "network/network_tables.h"
#include "network/network_texts.h"
#include "plans/page_progress.h"
#include "plans/page_titles.h"
#include "record_api.h"
#include "stores/project_state.h"
#include "line_draw.h"
#include "work_area.h"
#include "record_render.h"
#include "text_draw.h"
#include "view.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kNetworkPageLayer = 2;
constexpr int32_t kLastPage = 511;
constexpr int32_t kPageTitleText = 428;
constexpr int32_t kAutoTitlePlanString = 220;
constexpr LineAttrib kPlainLine{0, 7, 0};
constexpr LineAttrib kHighlightLine{0, 2, 6};

DrawingSettings* Sheet() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->DrawingSettingsRecord : nullptr;
}

// Paper millimetres in plan units.
double Paper(double millimetres) {
  const DrawingSettings* s = Sheet();
  const double scale = s && s->DrawingScale > 0 ? s->DrawingScale : 1.0;
  return millimetres / scale;
}

bool ScreenOn() { return ProgressOption(kOptionPagesShown) != 0; }

void Line(const LineAttrib& attrib, double x1, double y1, double x2, double y2) {
  const double points[4] = {x1, y1, x2, y2};
  SetLine(&attrib, 2, points);
  record_write(REC_POLYLINE);
  if (ScreenOn()) LineDraw(3);
}

TextAttrib TextAttribOf(const int32_t (&words)[7], double angle) {
  TextAttrib t{};
  std::memcpy(&t, words, sizeof words);
  t.width = 0.4;
  t.height = 1.5;
  t.angle = angle;
  return t;
}

void Text(const TextAttrib& attrib, double x, double y, const char* text) {
  const double at[2] = {x, y};
  SetText(&attrib, static_cast<int32_t>(std::strlen(text)), at, text);
  record_write(REC_TEXT);
  if (ScreenOn()) TextDraw(3);
}

// The unit direction of the segment in the plane.
void Direction(const ChanelSegment& s, double& ux, double& uy) {
  const double dx = s.End[0] - s.Start[0], dy = s.End[1] - s.Start[1];
  const double l = std::hypot(dx, dy);
  ux = l > 0 ? dx / l : 1;
  uy = l > 0 ? dy / l : 0;
}

}  // namespace

void DrawSegmentWithTicks(int32_t segment, int32_t highlighted) {
  const ChanelSegment& s = Network().segmentRows[segment];
  Line(highlighted ? kHighlightLine : kPlainLine, s.Start[0], s.Start[1], s.End[0], s.End[1]);
  double ux, uy;
  Direction(s, ux, uy);
  const double t = Paper(0.5);
  for (const double* p : {s.Start, s.End}) Line(kPlainLine, p[0] + uy * t, p[1] - ux * t, p[0] - uy * t, p[1] + ux * t);
}

void DrawSegmentNumber(int32_t segment) {
  const ChanelSegment& s = Network().segmentRows[segment];
  double ux, uy;
  Direction(s, ux, uy);
  const double mx = (s.Start[0] + s.End[0]) * 0.5, my = (s.Start[1] + s.End[1]) * 0.5;
  const double lx = mx - uy * Paper(1), ly = my + ux * Paper(1);
  Line(kPlainLine, mx, my, lx, ly);
  char number[16];
  std::snprintf(number, sizeof number, "%i", segment + 1);
  static constexpr int32_t kWords[7] = {1, 0, 0, 0, 4, 1, 1};
  Text(TextAttribOf(kWords, 0), lx, ly, number);
}

void DrawSegmentPlaceLabel(int32_t segment, int32_t highlighted, const char* fieldText, const char* placeText) {
  const ChanelSegment& s = Network().segmentRows[segment];
  double ux, uy;
  Direction(s, ux, uy);
  const double ex = s.Start[0] + uy * Paper(2), ey = s.Start[1] - ux * Paper(2);
  Line(kPlainLine, s.Start[0], s.Start[1], ex, ey);
  const double angle = -VectorAngleDeg(s.Start[0], s.Start[1], ex, ey);
  const int32_t words[7] = {highlighted ? 2 : 7, 0, 0, 0, 3, 1, 0};
  const std::string text = std::string(fieldText) + placeText;
  Text(TextAttribOf(words, angle), ex, ey, text.c_str());
}

int32_t FitSheetToDrawing(const double min[2], const double max[2]) {
  DrawingSettings* s = Sheet();
  if (!s) return 0;
  const double scale = s->DrawingScale > 0 ? s->DrawingScale : 1.0;
  auto paper = [](double v) { return std::clamp(v, -32768.0, 32767.0); };
  const double neededW = paper(std::floor((max[0] - min[0]) * scale + 0.5) + 20);
  const double neededH = paper(std::floor((max[1] - min[1]) * scale + 0.5) + 38);
  const int16_t width = static_cast<int16_t>(std::max<double>(s->PaperWidth, neededW));
  const int16_t height = static_cast<int16_t>(std::max<double>(s->PaperHeight, neededH));
  if (width <= s->PaperWidth && height <= s->PaperHeight) return 0;
  s->PaperWidth = width;
  s->PaperHeight = height;
  s->OriginX = min[0] - 10 / scale;
  s->OriginY = min[1] - 28 / scale;
  SetDrawingSize();
  return 1;
}

void DrawChannelNetworkPage() {
  NetworkStepTitle(kPageTitleText);
  DrawingSettings* sheet = Sheet();
  if (!sheet) return;
  const DrawingSettings kept = *sheet;
  FieldStateRecord& field = CurrentFieldState();
  if (field.pageNumber > kLastPage) return;
  const int32_t titles = ChannelAnalyzeSettingsRecord().PageTitleTexts;
  PageSaveWithProgress(field.pageNumber, titles);
  const int32_t page = field.pageNumber + 1;
  set_draw_maszk(0);
  PageLoadWithProgress(page);
  set_draw_maszk(1);
  std::memcpy(sheet, &kept, offsetof(DrawingSettings, Colors));
  sheet->OriginX = kept.OriginX;
  sheet->OriginY = kept.OriginY;
  SetDrawingSize();
  grafik_layer_clear(kNetworkPageLayer, 0);
  SetWriteLayer(kNetworkPageLayer);
  sheet->ActiveLayer = kNetworkPageLayer;
  NetworkTables& n = Network();
  for (int32_t i = 0; i < n.segments.Count; ++i) {
    if (!WorkerKeepRunning()) break;
    DrawSegmentWithTicks(i, 0);
    DrawSegmentNumber(i);
    const ChanelSegment& s = n.segmentRows[i];
    if (s.Kind & kSegmentAtPlace) {
      const PlaceData& d = PlaceRow(s.PlaceIndex).data.data;
      const std::string f(d.installation, strnlen(d.installation, sizeof d.installation));
      const std::string p(d.location, strnlen(d.location, sizeof d.location));
      DrawSegmentPlaceLabel(i, 1, f.c_str(), p.c_str());
    }
  }
  double min[2] = {-200, -200}, max[2] = {200, 200};
  if (RajzHatarKeres(min, max, nullptr, 0) == 1) FitSheetToDrawing(min, max);
  const int32_t mode = AnalysisWorker().mode;
  const bool listPagesFollow = (mode == kModeAllPhases && (ChannelPlanningSettingsRecord().PhaseFlags & kPhaseCombListPages)) ||
                               mode == kPhaseCombListPages;
  if (!listPagesFollow) {
    char title[256] = "";
    PlanString(kAutoTitlePlanString, title, sizeof title);
    AppendAutoTitleName(title);
  }
  AnalysisWorker().lastGeneratedPage = page;
  PageSaveWithProgress(page, titles);
}
