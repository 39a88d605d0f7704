// The reference cross of the stamp editor.
#include "stamp/stamp_reference_cross.h"

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "line_draw.h"
#include "stamp/stamp_fields.h"
#include "work_area.h"
#include "ziradad_frame.h"

using namespace modulekit;

namespace {

constexpr int32_t kCrossAsked = 0x1;
constexpr double kInset = 5.0, kHead = 3.0;
constexpr int kLightSlot = 31, kDarkSlot = 30;
constexpr uint32_t kLight = 0xDEDEDE, kDark = 0x626262;
constexpr LineAttrib kWideLine{0, kLightSlot, 7}, kNarrowLine{0, kDarkSlot, 2};

// A line from (x0, y0) to (x1, y1) along one axis with a head of two strokes at each
// end, as one polyline: stroke, end, stroke, end, the other end, stroke, end, stroke.
void ArrowLine(double x0, double y0, double x1, double y1, bool vertical, double points[16]) {
  const double along = vertical ? (y1 > y0 ? kHead : -kHead) : (x1 > x0 ? kHead : -kHead);
  auto put = [&](int i, double x, double y) {
    points[2 * i] = x;
    points[2 * i + 1] = y;
  };
  if (vertical) {
    put(0, x0 - kHead, y0 + along);
    put(1, x0, y0);
    put(2, x0 + kHead, y0 + along);
    put(3, x0, y0);
    put(4, x1, y1);
    put(5, x1 - kHead, y1 - along);
    put(6, x1, y1);
    put(7, x1 + kHead, y1 - along);
  } else {
    put(0, x0 + along, y0 - kHead);
    put(1, x0, y0);
    put(2, x0 + along, y0 + kHead);
    put(3, x0, y0);
    put(4, x1, y1);
    put(5, x1 - along, y1 - kHead);
    put(6, x1, y1);
    put(7, x1 - along, y1 + kHead);
  }
}

bool CrossAsked() {
  const ApplDllVezMu* host = ModuleHost();
  return host && host->StampArea && (host->StampArea->Flags & kCrossAsked) != 0;
}

}  // namespace

bool StampReferenceCrossLines(double vertical[16], double horizontal[16]) {
  const ApplDllVezMu* host = ModuleHost();
  if (!ModuleBaseState() || !host->DrawingSettingsRecord) return false;
  const DrawingSettings& settings = *host->DrawingSettingsRecord;
  double x = settings.OriginX, y = settings.OriginY;
  if (const StampAreaRecord* area = host->StampArea) {
    const bool first = StampFirstPageKind(ZiradadKind());
    x += first ? area->FirstX : area->FollowX;
    y += first ? area->FirstY : area->FollowY;
  }
  x += kInset;
  y += kInset;
  double view[4];
  for (int i = 0; i < 4; ++i) view[i] = ModuleBaseState()->ViewRect[i];
  ArrowLine(x, view[1] + kInset, x, view[3] - kInset, true, vertical);
  ArrowLine(view[0] + kInset, y, view[2] - kInset, y, false, horizontal);
  return true;
}

void StampReferenceCrossDraw(HDC) {
  double lines[2][16];
  if (!StampReferenceCrossLines(lines[0], lines[1])) return;
  BaseState& s = *ModuleBaseState();
  const uint32_t keptLight = s.ColorsInUse[kLightSlot], keptDark = s.ColorsInUse[kDarkSlot];
  s.ColorsInUse[kLightSlot] = kLight;
  s.ColorsInUse[kDarkSlot] = kDark;
  for (const double* line : lines) {
    for (const LineAttrib& attrib : {kWideLine, kNarrowLine}) {
      SetLine(&attrib, 8, line);
      LineDraw(3);
    }
  }
  s.ColorsInUse[kLightSlot] = keptLight;
  s.ColorsInUse[kDarkSlot] = keptDark;
}

void StampReferenceCrossInstall() {
  ApplDllVezMu* host = ModuleHost();
  if (host && CrossAsked()) host->PreRedrawHook = StampReferenceCrossDraw;
}

void StampReferenceCrossRemove() {
  ApplDllVezMu* host = ModuleHost();
  if (host && host->PreRedrawHook == StampReferenceCrossDraw) host->PreRedrawHook = nullptr;
}
