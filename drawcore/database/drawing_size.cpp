// The paper of the drawing settings in user units and the view fitted around it, the
// view history, screen pen widths, and the defaults of a new drawing.
#include "drawing_size.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "database_hooks.h"
#include "db_internal.h"

using drawbase::BaseString;
using drawbase::Host;
using drawbase::Settings;
using drawbase::State;

namespace drawdb {
namespace {

// Degrees to radians.
constexpr double kRadian = 6.283185005187988 / 360.0;
constexpr int32_t kHistorySize = 6;

const int32_t kDefaultColors[32] = {
    0x000000, 0xC00000, 0x0000C0, 0xC0C000, 0x00C000, 0xC000C0, 0x00C0C0, 0x606060,
    0xFF0000, 0xE01F1F, 0xC13E3E, 0xA25D5D, 0x848484, 0x649B9B, 0x45BABA, 0x26D9D9,
    0x0000FF, 0x1F1FE0, 0x3E3EC1, 0x5D5DA2, 0xC6C6A4, 0x9B9B64, 0xBABA45, 0xD9D926,
    0x00FF00, 0x1FE01F, 0x3EC13E, 0x5DA25D, 0xC6A4C6, 0x9B649B, 0xBA45BA, 0xD926D9,
};
const double kDefaultLineWidths[8] = {0.1, 0.15, 0.2, 0.3, 0.4, 0.6, 0.8, 1.2};

// A drawing scale that is not a positive number would turn the paper into infinities:
// such a record is sized as 1:1.
double UsableScale() {
  const double scale = Settings().DrawingScale;
  // The comparison is false for NaN too, so NaN, zero, negative and infinite scales all give 1.0.
  return scale > 0.0 && std::isfinite(scale) ? scale : 1.0;
}

// A window of one pixel or less still gets a scale instead of a division by zero.
double Pixels(int32_t span) { return span >= 1 ? span : 1.0; }

// True while the view still has to be fitted to the sheet: SetDrawingSize sets it when the window
// has no size yet and clears it once a fit succeeded.
bool g_SheetFitPending = false;

}  // namespace

bool SheetFitPending() { return g_SheetFitPending; }
void SheetFitRenew() { g_SheetFitPending = true; }

// Does nothing while the host has no such record. Both colours start as the background colour.
void TranslationSettingsReset() {
  TranslationSettings* t = Host()->TranslationSettingsRecord;
  if (!t) return;
  *t = TranslationSettings{};
  t->ColourA = State().BackgroundColor;
  t->ColourB = State().BackgroundColor;
}

}  // namespace drawdb

using namespace drawdb;

// Keeps the last six views in a ring. The index moves before the write, so it names the newest
// entry; after 5, or from a damaged value, it starts again at 0.
TARVO_EXPORT void ZoomHistoryPush(void) {
  BaseState& s = State();
  int32_t index = s.ZoomHistoryIndex;
  index = index >= 0 && index < kHistorySize - 1 ? index + 1 : 0;
  s.ZoomHistoryIndex = index;
  s.ZoomHistory[index][0] = s.ViewRect[0];
  // The history holds both x limits first and then both y limits, while ViewRect holds the two
  // minimums before the two maximums.
  s.ZoomHistory[index][1] = s.ViewRect[2];
  s.ZoomHistory[index][2] = s.ViewRect[1];
  s.ZoomHistory[index][3] = s.ViewRect[3];
}

// Sizes the sheet from paper and scale, then fits the view around it: to the window's width if the
// height suffices, otherwise to its height, with the surplus split evenly on both sides.
TARVO_EXPORT void SetDrawingSize(void) {
  BaseState& s = State();
  const DrawingSettings& d = Settings();
  const double scale = UsableScale();
  // Paper size divided by scale gives drawing units: 420 at 0.01 is 42000 wide, counted from the
  // origin.
  const double extent[4] = {d.OriginX, d.OriginY, d.PaperWidth / scale + d.OriginX,
                            d.PaperHeight / scale + d.OriginY};
  for (int i = 0; i < 4; ++i) s.DrawingExtent[i] = extent[i];
  double view[4] = {extent[0], extent[1], extent[2], extent[3]};
  const OrthoFrame o = OrthoOf(s);
  // In a turned view the sheet's middle is turned back by the angle, and a square of half the
  // longer side to each way stands for the sheet. DrawingExtent keeps the unturned box.
  if (o.on && o.viewTurned && std::fabs(o.angle) > 1.0) {
    const double cx = (extent[0] + extent[2]) / 2.0, cy = (extent[1] + extent[3]) / 2.0;
    const double a = -o.angle * kRadian;
    const double tx = cx * std::cos(a) - cy * std::sin(a);
    const double ty = cx * std::sin(a) + cy * std::cos(a);
    const double h = std::fmax((extent[2] - extent[0]) / 2.0, (extent[3] - extent[1]) / 2.0);
    view[0] = tx - h;
    view[1] = ty - h;
    view[2] = tx + h;
    view[3] = ty + h;
  }
  const double target[4] = {view[0], view[1], view[2], view[3]};
  const double ratio = s.YXScaleRatio > 0.0 ? s.YXScaleRatio : 1.0;
  const int32_t left = s.WindowRect[0], top = s.WindowRect[1];
  const int32_t right = s.WindowRect[2], bottom = s.WindowRect[3];

  const double w = Pixels(right - left - 1);
  double xScale = (view[2] - view[0]) / w;
  // A sheet without width would give a scale of 0, by which pen widths are later divided; one
  // paper unit stands in for it.
  if (xScale == 0.0) xScale = (1.0 / scale) / w;
  double yScale = xScale * ratio;
  const double newYMax = (bottom - top) * yScale + view[1];
  // A sheet of 420 x 297 in a window 841 wide and 700 high gives 0.5 units a pixel and a top of
  // 350. The 53 units too many are halved, so y runs from -26.5 to 323.5.
  if (newYMax > target[3]) {
    const double shift = (newYMax - target[3]) / 2.0;
    view[3] = newYMax - shift;
    view[1] -= shift;
  } else {
    view[3] = target[3];
    const double h = Pixels(bottom - top - 1);
    yScale = (view[3] - view[1]) / h;
    if (yScale == 0.0) yScale = (1.0 / scale) / h;
    // The height now sets the scale, and x follows by the same ratio, so shapes keep their
    // proportions.
    xScale = yScale / ratio;
    const double newXMax = (right - left) * xScale + view[0];
    const double shift = (newXMax - target[2]) / 2.0;
    view[2] = newXMax - shift;
    view[0] -= shift;
  }
  s.XScale = xScale;
  s.YScale = yScale;
  // Before the window has its size (the start, a state file without one) the fit
  // above collapses the sheet to a line: the view keeps the whole sheet instead.
  const bool sized = right - left >= 2 && bottom - top >= 2;
  for (int i = 0; i < 4; ++i) s.ViewRect[i] = sized ? view[i] : target[i];
  g_SheetFitPending = !sized;
  // Must come after ViewRect is set, since the history copies it from there.
  ZoomHistoryPush();
}

// Takes over a ready view without fitting it or adding it to the history. A scale of 0 or less
// keeps the present one. The hook is called last, so that it finds the new values.
TARVO_EXPORT void SetViewGeometry(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                  double xMin, double yMin, double xMax, double yMax,
                                  double scale, int32_t orthoOn) {
  BaseState& s = State();
  s.OrthoOn = orthoOn;
  s.BackgroundRedraw = 1;
  const int32_t rect[4] = {left, top, right, bottom};
  for (int i = 0; i < 4; ++i) s.WindowRect[i] = rect[i];
  const double view[4] = {xMin, yMin, xMax, yMax};
  for (int i = 0; i < 4; ++i) s.ViewRect[i] = view[i];
  if (scale > 0.0) Settings().DrawingScale = scale;
  Host()->ModuleDrawDC = nullptr;
  drawdb::UpperHooks().viewSet();
}

// Both stored input points are set to the same place, the middle of the view.
TARVO_EXPORT void InputPointsToViewCentre(void) {
  BaseState& s = State();
  const double x = s.ViewRect[0] + (s.ViewRect[2] - s.ViewRect[0]) / 2.0;
  const double y = s.ViewRect[1] + (s.ViewRect[3] - s.ViewRect[1]) / 2.0;
  s.PointHistory[0] = s.PointHistory[2] = x;
  s.PointHistory[1] = s.PointHistory[3] = y;
}

// Uses the scales as they stand, so it has to run again after the view or the drawing scale
// changes.
TARVO_EXPORT void SetLineViewWidht(void) {
  BaseState& s = State();
  const DrawingSettings& d = Settings();
  for (int i = 0; i < 8; ++i) {
    // Paper width to drawing units to whole pixels, rounded to nearest: 0.3 at scale 0.01 is 30
    // units, which at 10 units a pixel gives 3.
    double width = std::floor(d.LineWidths[i] / s.XScale / d.DrawingScale + 0.5);
    // A view without a scale gives no pen width, not an undefined one.
    if (!std::isfinite(width)) width = 0.0;
    // Held to the int32 range first, because converting a larger double is undefined.
    s.ScreenPenWidths[i] = static_cast<int32_t>(std::fmax(-2147483648.0, std::fmin(2147483647.0, width)));
  }
}

// Types 1 and 2 are left alone; any other becomes 2 and the sheet is sized again, so a second call
// does nothing.
TARVO_EXPORT void RajzlapOrigoTipusVizsgal(void) {
  DrawingSettings& d = Settings();
  if (d.OriginType == 1 || d.OriginType == 2) return;
  if (d.OriginType == 0x2020) d.OriginSpare = 0.0;
  d.OriginType = 2;
  SetDrawingSize();
}

// Fills the settings record only; the sheet and view follow when the caller runs SetDrawingSize.
TARVO_EXPORT void DefaultDrawingSettings(void) {
  TranslationSettingsReset();
  DrawingSettings& d = Settings();
  d = DrawingSettings{};
  std::snprintf(d.Title, sizeof(d.Title), "TarvoCAD %.10s", BaseString(257));
  d.PaperWidth = 420;
  d.PaperHeight = 297;
  // The count includes the closing NUL, as does the 9 for the scale text.
  std::memcpy(d.UnitText, "mm", 3);
  d.UnitFactor = 1.0;
  std::memcpy(d.ScaleText, "M=1:1   ", 9);
  d.ScaleFactor = 1.0;
  // Must equal UnitFactor times ScaleFactor, as SetApplDim_Scale computes it.
  d.DrawingScale = 1.0;
  std::memcpy(d.Colors, kDefaultColors, sizeof(kDefaultColors));
  std::memcpy(d.LineWidths, kDefaultLineWidths, sizeof(kDefaultLineWidths));
  d.OriginType = 1;
  d.ActiveLayer = 1;
  std::snprintf(d.Fonts[0].Name, sizeof(d.Fonts[0].Name), "Arial Narrow");
  d.Fonts[0].CharSetWanted = 2;
  d.Layers.States[0] = 1;
  d.Layers.States[1] = 1;
  std::snprintf(d.Layers.Names[0], LAYER_NAME_SIZE, "%s", BaseString(75));
  std::snprintf(d.Layers.Names[1], LAYER_NAME_SIZE, "%s", BaseString(76));
}

TARVO_EXPORT void OriginalDrawingData(void) {
  DefaultDrawingSettings();
  // With no page name, the window title is made from the drawing's path.
  State().PageName[0] = '\0';
  std::snprintf(Host()->DrawingFileName, sizeof(Host()->DrawingFileName), "TarvoWin.Raj");
  InputPointsToViewCentre();
  all_grafik_layers_clear();
  // A new drawing holds nothing to save: clearing it is no change the user made.
  if (Host()->DrawingPositionRecord) Host()->DrawingPositionRecord->changed = 0;
  Settings().Modified = 0;
  // Needs the default paper and scale set above.
  SetDrawingSize();
  drawdb::UpperHooks().fontsCheck(0);
}
