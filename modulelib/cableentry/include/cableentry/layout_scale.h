// The base state the generations draw with, the page's drawing scale they divide paper
// millimetres by, and what of the page a placed table may fill.
#pragma once

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"

namespace cableentry {

inline double LayoutDrawingScale() {
  const ApplDllVezMu* host = modulekit::ModuleHost();
  const DrawingSettings* d = host ? host->DrawingSettingsRecord : nullptr;
  return d && d->DrawingScale > 0 ? d->DrawingScale : 1.0;
}

// What a placed table may fill on a plan's first page, what every later page gives more,
// and how wide it may grow: the sheet (at the drawing scale) less the title block and the
// binding strip where the page layout gives its title block; else an A3 landscape sheet.
struct LayoutPageLimits {
  double firstHeight = 242, nextHeight = 24, widthMost = 410;
};
inline LayoutPageLimits LayoutPageLimitsGet() {
  constexpr int32_t kTitleBlockSet = 0x1;
  LayoutPageLimits limits;
  const ApplDllVezMu* host = modulekit::ModuleHost();
  const StampAreaRecord* title = host ? host->StampArea : nullptr;
  const BaseState* base = modulekit::ModuleBaseState();
  if (!title || !base || (title->Flags & kTitleBlockSet) == 0) return limits;
  double extent[4];  // the host's record lies packed: the extent is copied out
  std::memcpy(extent, base->DrawingExtent, sizeof extent);
  const double scale = LayoutDrawingScale();
  limits.firstHeight = (extent[3] - extent[1]) * scale - title->FirstY;
  limits.nextHeight = title->FirstY - title->FollowY;
  limits.widthMost = (extent[2] - extent[0]) * scale - 20 - title->FollowX;
  return limits;
}

}  // namespace cableentry
