// Attribute samples in dialog controls: the element is loaded into the work area and
// drawn with the ordinary element drawing calls into the control, through a view
// that spans a small world window over the control's pixels for the moment of the
// drawing.
#include "attribute_samples.h"

#include <algorithm>
#include <cstring>

#include "../base/context.h"
#include "../render/render.h"
#include "../render/render_state.h"
#include "drawing_size.h"
#include "line_draw.h"
#include "output_targets.h"
#include "record_render.h"
#include "shape_draw.h"
#include "symbol_draw.h"
#include "text_draw.h"
#include "user_transform.h"
#include "view.h"
#include "work_area.h"

using drawbase::Host;
using drawbase::State;

namespace {

// What the view gives up besides its rectangle and scale while a sample is drawn.
struct SampleSaved {
  double ratio = 1.0;
  double scales[3] = {};  // x, y, window proportion
  int32_t window[4] = {};
  HDC target = nullptr;
};
SampleSaved g_Saved;

double CentreX() {
  const BaseState& s = State();
  return (s.ViewRect[0] + s.ViewRect[2]) / 2;
}
double CentreY() {
  const BaseState& s = State();
  return (s.ViewRect[1] + s.ViewRect[3]) / 2;
}

void TransformClear() {
  const double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
}

// The sample's background: the drawing's when asked and the control is enabled.
int32_t BackgroundOf(HWND control, int32_t enabledOnly) { return enabledOnly && IsWindowEnabled(control) ? 1 : 0; }

// Runs draw on the control's device context and client rectangle.
template <class F>
void OnControl(HWND dialog, int32_t controlId, int32_t enabledOnly, F draw) {
  HDC dc = nullptr;
  RECT client{};
  HRGN clip = nullptr;
  HWND control = DlgItemDC(dialog, controlId, &dc, &client, &clip);
  if (!control || !dc) return;
  draw(dc, client, BackgroundOf(control, enabledOnly));
  ReleaseDC(control, dc);
  if (clip) DeleteObject(clip);
}

}  // namespace

TARVO_EXPORT double SampleViewBegin(HDC dc, RECT r, int32_t inset, int32_t background, double* saved,
                                    double worldWidth, double worldHeight, int32_t x0, int32_t x1) {
  BaseState& s = State();
  DrawingSettings& settings = drawbase::Settings();
  const double scale = settings.DrawingScale;
  settings.DrawingScale = 1.0;
  std::memcpy(saved, s.ViewRect, 4 * sizeof(double));
  g_Saved.ratio = s.YXScaleRatio;
  g_Saved.target = drawrender::g_Out.CurrentDC;
  std::memcpy(g_Saved.window, s.WindowRect, sizeof g_Saved.window);
  g_Saved.scales[0] = s.XScale;
  g_Saved.scales[1] = s.YScale;
  g_Saved.scales[2] = s.WindowProportion;
  s.YXScaleRatio = 1.0;
  // The world window's width fills the pixels across; its height is centred, so that
  // the sample keeps its proportions.
  s.WindowRect[0] = x0;
  s.WindowRect[1] = r.top;
  s.WindowRect[2] = x1;
  s.WindowRect[3] = r.bottom;
  const double spanX = std::max(1, x1 - x0 - 1), spanY = std::max<LONG>(1, r.bottom - r.top - 1);
  const double unit = worldWidth / spanX;
  s.ViewRect[0] = worldWidth / 2 - unit * spanX / 2;
  s.ViewRect[2] = worldWidth / 2 + unit * spanX / 2;
  s.ViewRect[1] = worldHeight / 2 - unit * spanY / 2;
  s.ViewRect[3] = worldHeight / 2 + unit * spanY / 2;
  ViewSet();
  RECT area = r;
  if (inset) {
    ++area.top;
    --area.bottom;
  }
  HBRUSH brush = CreateSolidBrush(background ? s.BackgroundColor : GetSysColor(COLOR_MENU));
  FillRect(dc, &area, brush);
  DeleteObject(brush);
  set_draw_maszk(1);
  WindowScreenON(dc);
  return scale;
}

TARVO_EXPORT void SampleViewEnd(double scale, const double* saved) {
  BaseState& s = State();
  std::memcpy(s.ViewRect, saved, 4 * sizeof(double));
  // The pixel window as it was, which is the work area's once the layout has run.
  std::memcpy(s.WindowRect, g_Saved.window, sizeof g_Saved.window);
  s.YXScaleRatio = g_Saved.ratio;
  drawbase::Settings().DrawingScale = scale;
  // The scales as they were rather than computed again, so that nothing of the view
  // moves; the pens follow them.
  s.XScale = g_Saved.scales[0];
  s.YScale = g_Saved.scales[1];
  s.WindowProportion = g_Saved.scales[2];
  SetLineViewWidht();
  drawrender::g_Out.CurrentDC = g_Saved.target;
}

TARVO_EXPORT void LineSampleDraw(HDC dc, RECT r, LineAttrib attrib, int32_t inset, int32_t background) {
  double saved[4];
  const double scale = SampleViewBegin(dc, r, inset, background, saved, 30, 15, r.left + 2, r.right - 1);
  const double y = CentreY();
  const double points[4] = {0, y, 30, y};
  SetLine(&attrib, 2, points);
  LineDraw(0);
  SampleViewEnd(scale, saved);
}

TARVO_EXPORT void FillSampleDraw(HDC dc, RECT r, BrushAttrib attrib, int32_t inset, int32_t background) {
  double saved[4];
  const double scale = SampleViewBegin(dc, r, inset, background, saved, 15, 15, r.left + 2, r.right - 1);
  const BaseState& s = State();
  const double top = s.ViewRect[3], bottom = s.ViewRect[1];
  const double points[8] = {0, top, 15, top, 15, bottom, 0, bottom};
  const LineAttrib none{0, 0, 0};
  SetBrush(&attrib);
  SetLine(&none, 4, points);
  FillLineDraw(0);
  SampleViewEnd(scale, saved);
}

TARVO_EXPORT void SymbolSampleDraw(HDC dc, RECT r, SymbolAttrib attrib, int32_t inset, int32_t background,
                                   double angle) {
  double saved[4];
  const double scale = SampleViewBegin(dc, r, inset, background, saved, 15, 13.5, r.left, r.right);
  const double at[2] = {CentreX(), CentreY()};
  attrib.sizeX = attrib.sizeY = 1.8 * at[1];
  TransformClear();
  SetSymbol(&attrib, at, &angle);
  SymDraw(0);
  TransformClear();
  SampleViewEnd(scale, saved);
}

TARVO_EXPORT void TextSampleDraw(HDC dc, RECT r, TextAttrib attrib, const char* text, int32_t inset,
                                 int32_t background) {
  double saved[4];
  // Always 15 world units over 65 pixels, whatever the control's width.
  const double scale = SampleViewBegin(dc, r, inset, background, saved, 15, 7.5, r.left, r.left + 65);
  const double at[2] = {CentreX(), CentreY()};
  const char* characters = text ? text : "";
  SetText(&attrib, static_cast<int32_t>(strnlen(characters, MAX_TEXT_CHARS - 1)), at, characters);
  TextDraw(0);
  SampleViewEnd(scale, saved);
}

TARVO_EXPORT HWND DlgItemDC(HWND dialog, int32_t controlId, HDC* dc, RECT* client, HRGN* clip) {
  HWND control = GetDlgItem(dialog, controlId);
  if (!control) return nullptr;
  UpdateWindow(control);
  *dc = GetDC(control);
  GetClientRect(control, client);
  *clip = CreateRectRgn(client->left, client->top, client->right, client->bottom);
  SelectClipRgn(*dc, *clip);
  return control;
}

TARVO_EXPORT void DlgItemAreaClear(HWND dialog, int32_t controlId, int32_t enabledOnly) {
  OnControl(dialog, controlId, enabledOnly, [](HDC dc, RECT client, int32_t enabled) {
    HBRUSH brush = CreateSolidBrush(GetSysColor(enabled ? COLOR_WINDOW : COLOR_MENU));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
  });
}

TARVO_EXPORT void DlgItemLineSample(HWND dialog, int32_t controlId, LineAttrib attrib, int32_t enabledOnly) {
  OnControl(dialog, controlId, enabledOnly,
            [&](HDC dc, RECT client, int32_t background) { LineSampleDraw(dc, client, attrib, 0, background); });
}

TARVO_EXPORT void DlgItemSymbolSample(HWND dialog, int32_t controlId, SymbolAttrib attrib, int32_t enabledOnly) {
  OnControl(dialog, controlId, enabledOnly,
            [&](HDC dc, RECT client, int32_t background) { SymbolSampleDraw(dc, client, attrib, 0, background, 0.0); });
}

TARVO_EXPORT void DlgItemTextSample(HWND dialog, int32_t controlId, TextAttrib attrib, const char* text,
                                    int32_t enabledOnly) {
  OnControl(dialog, controlId, enabledOnly,
            [&](HDC dc, RECT client, int32_t background) { TextSampleDraw(dc, client, attrib, text, 0, background); });
}

TARVO_EXPORT void DlgItemInvalidate(HWND dialog, int32_t controlId) {
  if (HWND control = GetDlgItem(dialog, controlId)) InvalidateRect(control, nullptr, TRUE);
}
