// How a found text is shown: the line breaks and tabs of a text block turned into
// visible marks for a one-line control, and back for storage; the view moved to a
// found text and the text marked.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "../base/context.h"
#include "db_elem.h"
#include "designation.h"
#include "drawing_size.h"
#include "record_api.h"
#include "record_render.h"
#include "text_draw.h"
#include "text_internal.h"
#include "view.h"
#include "window_commands.h"
#include "window_redraw.h"
#include "work_area.h"

void ChangeTextBlokkChars(char* text, int32_t length, int32_t direction) {
  if (!text) return;
  int32_t out = 0;
  for (int32_t in = 0; in < length; ++in) {
    const char c = text[in];
    if (direction != 0) {
      // For display: CR LF shows as "||" (the CR as one bar, its LF as the next).
      if (c == '\t') text[out++] = static_cast<char>(0xBB);
      else if (c == '\n' || (c == '\r' && in + 1 < length && text[in + 1] == '\n')) text[out++] = '|';
      else text[out++] = c;
    } else if (c == '|' && in + 1 < length && text[in + 1] == '|') {
      text[out++] = '\r';
      text[out++] = '\n';
      ++in;
    } else {
      text[out++] = c == '|' ? '\n' : c;
    }
  }
  text[out > 0 ? out : 0] = 0;
}

namespace {

// The four corners of a text's box in the drawing (1), or 0 when the record is no text.
int32_t TextFrame(double* corners8) {
  TextAttrib a{};
  int32_t n = 0;
  double pos[2] = {0, 0};
  char chars[MAX_RECORD_TEXT_CHARS + 1] = {};
  record_data_read(REC_TEXT);
  GetText(&a, &n, pos, chars);
  n = std::clamp<int32_t>(n, 0, MAX_RECORD_TEXT_CHARS);
  const double scale = drawbase::Settings().DrawingScale;
  double height = a.height, width = a.width;
  if (a.paperSize && scale > 0) {
    height /= scale;
    width /= scale;
  }
  height = std::max(height, 0.001);
  width = std::max(width, 0.001);
  LOGFONTA font{};
  double ex = 0, ey = 0;
  TxtBefMeretKiszamol(&font, width / height, -a.angle, &ex, &ey, chars, n, a.bold, a.fontSlot);
  const double W = std::max(ex * width, 0.001), H = std::max(ey * height, 0.001);
  static const double kShift[9][2] = {{0, 0}, {-0.5, 0}, {-1, 0}, {0, -0.5}, {-0.5, -0.5},
                                      {-1, -0.5}, {0, -1}, {-0.5, -1}, {-1, -1}};
  const int32_t code = std::clamp(a.alignment, 0, 8);
  const double r = a.angle * M_PI / 180.0, c = std::cos(r), s = std::sin(r);
  const double local[4][2] = {{0, 0}, {W, 0}, {W, H}, {0, H}};
  for (int32_t k = 0; k < 4; ++k) {
    const double x = local[k][0] + kShift[code][0] * W, y = local[k][1] + kShift[code][1] * H;
    corners8[2 * k] = pos[0] + x * c - y * s;
    corners8[2 * k + 1] = pos[1] + x * s + y * c;
  }
  return 1;
}

}  // namespace

void ShowSearcedText(int32_t address, int32_t kind) {
  if (address <= 0 || !set_record_adress(address)) return;
  ReadRecordAdress(address);
  double corners[8] = {};
  double W = 0, H = 0;
  if (kind == 2) {
    // A text block: the frame corners and the extent its group keeps.
    if (!DbElemReadAt(address)) return;
    double frame[4] = {}, reference[3] = {};
    DbElemCornersGet(corners);
    DbElemFrameGet(frame, reference);
    W = frame[2] - frame[0];
    H = frame[3] - frame[1];
    // A block whose corners were never placed: its frame about its reference point,
    // turned by its angle.
    bool placed = false;
    for (int32_t k = 1; k < 4; ++k)
      placed = placed || std::fabs(corners[2 * k] - corners[0]) > 1e-9 || std::fabs(corners[2 * k + 1] - corners[1]) > 1e-9;
    if (!placed) {
      const double r = reference[2] * M_PI / 180.0, c = std::cos(r), sn = std::sin(r);
      const double local[4][2] = {{frame[0], frame[1]}, {frame[2], frame[1]}, {frame[2], frame[3]}, {frame[0], frame[3]}};
      for (int32_t k = 0; k < 4; ++k) {
        corners[2 * k] = reference[0] + local[k][0] * c - local[k][1] * sn;
        corners[2 * k + 1] = reference[1] + local[k][0] * sn + local[k][1] * c;
      }
    }
  } else {
    if (get_record_type(address) != REC_TEXT || !TextFrame(corners)) return;
    W = std::hypot(corners[2] - corners[0], corners[3] - corners[1]);
    H = std::hypot(corners[6] - corners[0], corners[7] - corners[1]);
  }
  double box[4] = {corners[0], corners[1], corners[0], corners[1]};
  for (int32_t k = 1; k < 4; ++k) {
    box[0] = std::min(box[0], corners[2 * k]);
    box[1] = std::min(box[1], corners[2 * k + 1]);
    box[2] = std::max(box[2], corners[2 * k]);
    box[3] = std::max(box[3], corners[2 * k + 1]);
  }
  const double cx = (box[0] + box[2]) / 2, cy = (box[1] + box[3]) / 2;
  // Both windows widen their shorter side to the view's proportion.
  double tight[4], wide[4];
  const double tightX = box[2], tightY = box[3], wideX = cx + 4 * W, wideY = cy + 4 * H;
  ZoomRectFromCentre(&cx, &cy, &tightX, &tightY, tight);
  ZoomRectFromCentre(&cx, &cy, &wideX, &wideY, wide);
  BaseState& s = drawbase::State();
  // The view and the extent are fields of the packed base state: they go through copies.
  double v[4];
  std::memcpy(v, s.ViewRect, sizeof v);
  const bool inside = tight[0] >= v[0] && tight[1] >= v[1] && tight[2] <= v[2] && tight[3] <= v[3];
  const bool wideEnough = wide[2] - wide[0] >= v[2] - v[0] || wide[3] - wide[1] >= v[3] - v[1];
  if (!(inside && wideEnough)) {
    SetDrawingSize();
    double e[4];
    std::memcpy(e, s.DrawingExtent, sizeof e);
    if (e[2] - e[0] > wide[2] - wide[0] && e[3] - e[1] > wide[3] - wide[1]) {
      std::memcpy(v, wide, sizeof wide);
      std::memcpy(s.ViewRect, wide, sizeof wide);
    }
    const int32_t index = std::clamp(+s.ZoomHistoryIndex, 0, 5);
    const double history[4] = {v[0], v[2], v[1], v[3]};
    std::memcpy(s.ZoomHistory[index], history, sizeof history);
    ViewSet();
    SetSrollButtom();
    if (drawbase::Host()->MainWindowHandle) WindowRedraw();
  }
  SetSearchMark(address, corners);
  if (drawbase::Host()->MainWindowHandle) DesignationWindowRedraw();
}
