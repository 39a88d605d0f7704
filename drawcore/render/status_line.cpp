// The status line: the panel geometry the layout computes, the coordinate texts (plain,
// relative, in the ortho frame, polar), and the panels painted with the status font and
// colours, each clipped to its own rectangle.
#include "status_line.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "message_box.h"
#include "user_state.h"
#include "view_state.h"
#include "../base/base.h"
#include "render.h"

namespace drawrender {
namespace {

using drawbase::Host;
using drawbase::Settings;
using drawbase::State;

constexpr double kRadian = 6.283185005187988 / 360.0;
constexpr COLORREF kFrameGrey = 0x7F7F7F;
constexpr int32_t kDegreeTextOffset = 3059;
constexpr int32_t kDegreeTextSize = 14;
constexpr int32_t kModeCount = 11;

void LoadText(int32_t id, char* buffer, int32_t size) { drawbase::BaseStringLoad(id, buffer, size); }

struct StatusTexts {
  bool labelsLoaded = false;
  char labels[2][20] = {};
  int32_t labelLengths[2] = {};
  bool modesLoaded = false;
  char modeNames[kModeCount][23] = {};
  char modePrefix[10] = {};
};
StatusTexts g_Texts;

void LoadModeNames() {
  if (g_Texts.modesLoaded) return;
  for (int32_t i = 0; i < kModeCount; ++i) LoadText(61 + i, g_Texts.modeNames[i], sizeof g_Texts.modeNames[i]);
  LoadText(143, g_Texts.modePrefix, sizeof g_Texts.modePrefix);
  g_Texts.modesLoaded = true;
}

// A number as "%.2f" or "%.3f" gives it; one whose integer part has more than 20 digits
// is shown as "1****" so that no text outgrows its buffer.
void Number(char* out, size_t size, const char* format, double v) {
  if (!std::isfinite(v) || std::fabs(v) >= 1e20) std::snprintf(out, size, "1****");
  else std::snprintf(out, size, format, v);
}

double TwoDecimals(double v) { return std::floor(v * 100.0 + 0.5) / 100.0; }

void UnitText(char* out, size_t size) {
  const DrawingSettings& d = Settings();
  char unit[sizeof d.UnitText + 1] = {};
  std::memcpy(unit, d.UnitText, sizeof d.UnitText);
  std::snprintf(out, size, "%s", unit);
}

void DegreeText(char* out, size_t size) {
  out[0] = '\0';
  const auto* table = static_cast<const char*>(Host()->BaseTextTable);
  if (!table) return;
  char degree[kDegreeTextSize + 1] = {};
  std::memcpy(degree, table + kDegreeTextOffset, kDegreeTextSize);
  std::snprintf(out, size, "%s", degree);
}

void Compose(char* text, const char* label, const char* format, double v, const char* unit) {
  char number[32];
  Number(number, sizeof number, format, v);
  std::snprintf(text, COORDINATE_TEXT_SIZE, "%s%s%s", label, number, unit);
}

void Coordinates(double x, double y, char* text1, char* text2, int32_t ortho, int32_t polar,
                 int32_t withUnit, bool relative) {
  const BaseState& s = State();
  const OrthoFrame o = OrthoOf(s);
  if (ortho) {
    const double dx = x - o.originX, dy = y - o.originY;
    const double a = -o.angle * kRadian;
    x = dx * std::cos(a) - dy * std::sin(a);
    y = dx * std::sin(a) + dy * std::cos(a);
  } else if (relative && (drawbase::UserValues().RelativPointInput & 1)) {
    x -= s.PointHistory[0];
    y -= s.PointHistory[1];
  }
  char unit[8] = {}, degree[kDegreeTextSize + 1] = {};
  if (withUnit) {
    UnitText(unit, sizeof unit);
    DegreeText(degree, sizeof degree);
  }
  if (polar) {
    Compose(text1, "R= ", "%.2f", TwoDecimals(std::hypot(x, y)), unit);
    Compose(text2, "fi=", "%.2f", TwoDecimals(std::atan2(y, x) / kRadian), degree);
    return;
  }
  Compose(text1, "X= ", "%.2f", TwoDecimals(x), unit);
  Compose(text2, "Y= ", "%.2f", TwoDecimals(y), unit);
}

// Shorter forms of a number written as "%.nf": fewer decimals first, then fewer
// significant digits in exponent form, so that a long coordinate still reads as its
// own value, never as the first digits of another one.
bool ShortenNumber(const std::string& number, int32_t step, std::string* out) {
  char* end = nullptr;
  const double v = std::strtod(number.c_str(), &end);
  if (end == number.c_str() || !std::isfinite(v)) return false;
  const size_t dot = number.find('.');
  const int32_t decimals = dot == std::string::npos ? 0 : static_cast<int32_t>(number.size() - dot - 1);
  char text[40];
  if (step < decimals) {
    std::snprintf(text, sizeof text, "%.*f", decimals - step - 1, v);
  } else {
    const int32_t digits = 6 - (step - decimals);
    if (digits < 1) return false;
    std::snprintf(text, sizeof text, "%.*g", digits, v);
  }
  *out = text;
  return true;
}

// The status line's device context, its font and colours, clipped to one area.
class Panels {
 public:
  explicit Panels(const RECT& area) {
    window_ = Host()->MainWindowHandle;
    dc_ = GetDC(window_);
    saved_ = SaveDC(dc_);
    IntersectClipRect(dc_, area.left, area.top, area.right, area.bottom);
    if (Host()->DialogFont) SelectObject(dc_, Host()->DialogFont);
    SetBkColor(dc_, State().StatusBackgroundColor);
    SetTextColor(dc_, State().StatusTextColor);
    SetBkMode(dc_, OPAQUE);
  }
  ~Panels() {
    RestoreDC(dc_, saved_);
    ReleaseDC(window_, dc_);
  }
  void Frame(const RECT& r) {
    HPEN pen = CreatePen(PS_SOLID, 1, kFrameGrey);
    HBRUSH brush = CreateSolidBrush(State().StatusBackgroundColor);
    HGDIOBJ oldPen = SelectObject(dc_, pen);
    HGDIOBJ oldBrush = SelectObject(dc_, brush);
    Rectangle(dc_, r.left, r.top, r.right, r.bottom);
    SelectObject(dc_, oldPen);
    SelectObject(dc_, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
  }
  // A text longer than its panel is fitted into it (StatusFieldText), and drawn clipped to the
  // panel, never into the next.
  void Text(const RECT& r, const char* text) {
    RECT box = r;
    const std::string shown = StatusFieldText(dc_, text, r.right - r.left);
    const int saved = SaveDC(dc_);
    IntersectClipRect(dc_, r.left, r.top, r.right, r.bottom);
    DrawTextA(dc_, shown.c_str(), -1, &box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    RestoreDC(dc_, saved);
  }

 private:
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
  int saved_ = 0;
};

RECT Span(int32_t left, int32_t right, int32_t top, int32_t bottom) { return RECT{left, top, right, bottom}; }

bool CoordinatePanelsShown() {
  const int32_t mode = Host()->StatusLineMode;
  return mode == 1 || mode == 3;
}

}  // namespace

std::string StatusFieldText(HDC dc, const char* text, int32_t width) {
  auto fits = [&](const std::string& t) {
    SIZE size{};
    GetTextExtentPoint32A(dc, t.c_str(), static_cast<int>(t.size()), &size);
    return size.cx <= width;
  };
  const std::string whole = text;
  if (fits(whole)) return whole;
  const size_t begin = whole.find_first_of("-0123456789");
  if (begin != std::string::npos) {
    const size_t end = whole.find_first_not_of("-0123456789.", begin);
    const std::string number = whole.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    const std::string tail = end == std::string::npos ? std::string() : whole.substr(end);
    std::string shorter;
    for (int32_t step = 0; ShortenNumber(number, step, &shorter); ++step) {
      const std::string candidate = whole.substr(0, begin) + shorter + tail;
      if (fits(candidate)) return candidate;
    }
  }
  return drawbase::TextEndCut(dc, whole, width);
}

void StatusLineGeometry(const RECT& client, int32_t leftToolbar, int32_t rightToolbar) {
  ShowTextLabels();
  StatusLayout& g = g_Layout.status;
  const BaseState& s = State();
  const int32_t cw = s.CharacterCell[0];
  const int32_t bars = Host()->ScrollBarsShown ? kScrollBarSize : 0;
  g.bandBottom = Host()->StatusLineMode == 3 ? client.bottom - 21 : client.bottom - 1;
  g.bandTop = g.bandBottom - 18;
  const int32_t top = g.bandTop, bottom = g.bandBottom;
  const int32_t sl = client.left + (leftToolbar ? leftToolbar : 2) + 2;
  const int32_t sr = client.right - (rightToolbar ? rightToolbar : 2);

  const int32_t e = sr - 30 * cw;
  const int32_t f = e - 17 + 31 * cw / 2;
  g.cursorX = Span(e - 16, f, top, bottom);
  g.cursorY = Span(f, sr - bars, top, bottom);

  const int32_t label59 = cw * g_Texts.labelLengths[0];
  g.originLabel = Span(sl, sl + label59, top, bottom);
  g.originX = Span(g.originLabel.right, g.originLabel.right + 12 * cw, top, bottom);
  g.originY = Span(g.originX.right, g.originX.right + 12 * cw, top, bottom);
  g.originAngle = Span(g.originY.right, g.originY.right + 12 * cw, top, bottom);
  g.originArea = Span(sl, g.originAngle.right, top, bottom);

  const int32_t label60 = cw * g_Texts.labelLengths[1];
  const int32_t room = g.cursorX.left - g.originArea.right;
  const int32_t needed = (g_Texts.labelLengths[1] + 24) * cw;
  const int32_t margin = needed < room ? (room - needed) / 2 : 2;
  auto keepRight = [&](int32_t v) { return v < g.originArea.right ? g.originArea.right : v; };
  const int32_t yRight = keepRight(g.cursorX.left - margin);
  const int32_t yLeft = keepRight(yRight - 11 * cw);
  const int32_t xLeft = keepRight(yLeft - (13 * cw - 2));
  const int32_t labelLeft = keepRight(xLeft - label60);
  g.lastLabel = Span(labelLeft, xLeft, top, bottom);
  g.lastX = Span(xLeft, yLeft + cw, top, bottom);
  g.lastY = Span(yLeft + cw, yRight, top, bottom);

  g.messageArea = Span(sl, g.lastLabel.left, client.bottom - 20, client.bottom - 2);
  g.modeArea = Span(g.cursorX.left, sr - bars, client.bottom - 20, client.bottom - 2);
  // The last-point panels share the message row only in mode 1; in modes 2 and 3 the row
  // holds the mode panel alone, and a message too long for its area (the place a file
  // went) may take the room up to the mode panel.
  const int32_t reach = Host()->StatusLineMode == 1 ? g.messageArea.right : g.modeArea.left - 4;
  drawbase::MessageLineAreaSet(g.messageArea, reach > g.messageArea.right ? reach : g.messageArea.right);
}

void AngleUnitText(char* out, size_t size) { DegreeText(out, size); }

}  // namespace drawrender

using namespace drawrender;

TARVO_EXPORT void ShowTextLabels(void) {
  if (g_Texts.labelsLoaded) return;
  const int32_t ids[2] = {59, 60};
  for (int i = 0; i < 2; ++i) {
    LoadText(ids[i], g_Texts.labels[i], sizeof g_Texts.labels[i]);
    g_Texts.labelLengths[i] = static_cast<int32_t>(std::strlen(g_Texts.labels[i]));
  }
  g_Texts.labelsLoaded = true;
}

TARVO_EXPORT void FormatCoordinates(const double* x, const double* y, char* text1, char* text2,
                                    int32_t ortho, int32_t polar, int32_t withUnit) {
  if (!x || !y || !text1 || !text2) return;
  Coordinates(*x, *y, text1, text2, ortho, polar, withUnit, true);
}

TARVO_EXPORT void FormatOrthoOrigin(const double* x, const double* y, char* text1, char* text2,
                                    int32_t polar, int32_t withUnit) {
  if (!x || !y || !text1 || !text2) return;
  char unit[8] = {}, degree[kDegreeTextSize + 1] = {};
  if (withUnit) {
    UnitText(unit, sizeof unit);
    DegreeText(degree, sizeof degree);
  }
  if (polar) {
    Compose(text1, "R= ", "%.3f", std::hypot(*x, *y), unit);
    Compose(text2, "fi=", "%.2f", std::atan2(*y, *x) / kRadian, degree);
    return;
  }
  Compose(text1, "X= ", "%.3f", *x, unit);
  Compose(text2, "Y= ", "%.3f", *y, unit);
}

TARVO_EXPORT void PaintCursorCoordinates(int32_t ortho, int32_t polar) {
  if (!CoordinatePanelsShown()) return;
  const StatusLayout& g = g_Layout.status;
  char text[2][COORDINATE_TEXT_SIZE] = {};
  char echo[COORDINATE_ECHO_TEXT_SIZE] = {};
  const ApplDllVezMu* host = Host();
  if (host->CoordinateTextProc)
    host->CoordinateTextProc(1, g_PointCursor.userX, g_PointCursor.userY, text[0], text[1], echo);
  else
    Coordinates(g_PointCursor.userX, g_PointCursor.userY, text[0], text[1], ortho, polar, 0, true);
  {
    Panels p(Span(g.cursorX.left - 2, g.cursorY.right, g.bandTop, g.bandBottom));
    p.Frame(Span(g.cursorX.left - 2, g.cursorY.right, g.bandTop, g.bandBottom));
    p.Text(g.cursorX, text[0]);
    p.Text(g.cursorY, text[1]);
  }
  if (host->CoordinateTextProc) OrigoPointPaint(ortho, polar);
}

TARVO_EXPORT void PaintStatusPanel(int32_t ortho, int32_t polar) {
  if (!CoordinatePanelsShown()) return;
  ShowTextLabels();
  const StatusLayout& g = g_Layout.status;
  const BaseState& s = State();
  char text[2][COORDINATE_TEXT_SIZE] = {};
  char echo[COORDINATE_ECHO_TEXT_SIZE] = {};
  const ApplDllVezMu* host = Host();
  if (host->CoordinateTextProc)
    host->CoordinateTextProc(2, s.PointHistory[0], s.PointHistory[1], text[0], text[1], echo);
  else
    Coordinates(s.PointHistory[0], s.PointHistory[1], text[0], text[1], ortho, polar, 0, false);
  const RECT area = Span(g.lastLabel.left - 2, g.lastY.right, g.bandTop, g.bandBottom);
  Panels p(area);
  p.Frame(area);
  p.Text(g.lastLabel, g_Texts.labels[1]);
  p.Text(g.lastX, text[0]);
  p.Text(g.lastY, text[1]);
}

TARVO_EXPORT void OrigoPointPaint(int32_t ortho, int32_t polar) {
  if (!CoordinatePanelsShown()) return;
  ShowTextLabels();
  const StatusLayout& g = g_Layout.status;
  const ApplDllVezMu* host = Host();
  Panels p(g.originArea);
  p.Frame(g.originArea);
  if (host->CoordinateTextProc) {
    char text[2][COORDINATE_TEXT_SIZE] = {};
    char echo[COORDINATE_ECHO_TEXT_SIZE] = {};
    host->CoordinateTextProc(3, g_PointCursor.userX, g_PointCursor.userY, text[0], text[1], echo);
    p.Text(g.originArea, echo);
    return;
  }
  p.Text(g.originLabel, g_Texts.labels[0]);
  if (!ortho) {
    char none[16] = {};
    LoadText(144, none, sizeof none);
    p.Text(g.originX, none);
    return;
  }
  const OrthoFrame o = OrthoOf(State());
  const double ox = o.originX, oy = o.originY;
  char text[2][COORDINATE_TEXT_SIZE] = {};
  FormatOrthoOrigin(&ox, &oy, text[0], text[1], polar, 0);
  p.Text(g.originX, text[0]);
  p.Text(g.originY, text[1]);
  char angle[COORDINATE_TEXT_SIZE];
  char number[32];
  Number(number, sizeof number, "%6.1f", o.angle);
  std::snprintf(angle, sizeof angle, "Fi=%s", number);
  p.Text(g.originAngle, angle);
}

TARVO_EXPORT void PointInputModEcho(int32_t mode) {
  const int32_t lineMode = Host()->StatusLineMode;
  if (lineMode != 2 && lineMode != 3) return;
  LoadModeNames();
  const BaseState& s = State();
  char text[160];
  const char* name = mode >= 0 && mode < kModeCount ? g_Texts.modeNames[mode] : "";
  std::snprintf(text, sizeof text, "%s%s", g_Texts.modePrefix, name);
  bool gridSteps = mode == 1 || mode == 4;
  // The two options of the capture mode are named as the modes they add.
  if (mode == 9) {
    if (s.CaptureOptions[7]) {
      std::strncat(text, "+", sizeof text - std::strlen(text) - 1);
      std::strncat(text, g_Texts.modeNames[3], sizeof text - std::strlen(text) - 1);
    }
    if (s.CaptureOptions[8]) {
      std::strncat(text, "+", sizeof text - std::strlen(text) - 1);
      std::strncat(text, g_Texts.modeNames[1], sizeof text - std::strlen(text) - 1);
      gridSteps = true;
    }
  }
  if (gridSteps) {
    const OrthoFrame o = OrthoOf(s);
    char x[32], y[32], steps[80];
    Number(x, sizeof x, "%.2f", o.gridStepX);
    Number(y, sizeof y, "%.2f", o.gridStepY);
    std::snprintf(steps, sizeof steps, "[%s; %s]", x, y);
    std::strncat(text, steps, sizeof text - std::strlen(text) - 1);
  }
  const RECT area = g_Layout.status.modeArea;
  Panels p(area);
  p.Frame(area);
  RECT inner = area;
  inner.left += 2;
  p.Text(inner, text);
}

TARVO_EXPORT void PaintMessageArea(void) {
  const BaseState& s = State();
  const int32_t ortho = s.OrthoOn, polar = s.PolarDisplay;
  PaintCursorCoordinates(ortho, polar);
  PaintStatusPanel(ortho, polar);
  OrigoPointPaint(ortho, polar);
  PointInputModEcho(s.PointMod);
  MessageLine(0, Host()->BaseResourceInstance);
}
