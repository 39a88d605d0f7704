// What the renderer tells the layers above it while it draws: each slot is installed
// by the layer that does the work (command or shell) when the library loads, so the
// renderer never calls up. The comment of a slot names the function installed in it.
#pragma once

#include <cstdint>

#include "../base/hook.h"
#include "win32.h"

namespace drawrender {

struct RenderHooks {
  // The pasted elements are marked as modified for the modules.
  drawbase::Hook<void()> modificationListReset;              // ModificationListaReset
  drawbase::Hook<void(int32_t, int8_t, int32_t, int32_t)> modificationMark;  // ModificationMark
  // A redraw that the user can interrupt, and a zoom step of the mouse wheel.
  drawbase::Hook<void(int32_t, int32_t)> interruptibleRedraw;    // InterruptibleRedraw
  drawbase::Hook<void(const int32_t*, int32_t)> wheelZoomStep;   // WheelZoomStep
  // The point input in progress (the base state says whether one runs) is drawn again
  // over the redrawn window.
  drawbase::Hook<void()> cursorCacheInvalidate;              // InvalidateCursorCache
  drawbase::Hook<void()> pointInputRepaint;                  // PointInputRepaint
  // The selection is drawn highlighted over a redrawn window, and its cursor again.
  drawbase::Hook<void()> designationRedraw;                  // DesignationWindowRedraw
  drawbase::Hook<void(int32_t, int32_t, int32_t)> floatingCursorDraw;  // DrawFloatingDesignationCursor
  drawbase::Hook<void()> floatingCursorPaintedOver;          // drawcmd::FloatingCursorPaintedOver

  // Every slot with its name, for the check that each is installed.
  template <typename Visit>
  void ForEachSlot(Visit visit) const {
    visit("modificationListReset", modificationListReset.fn != nullptr);
    visit("modificationMark", modificationMark.fn != nullptr);
    visit("interruptibleRedraw", interruptibleRedraw.fn != nullptr);
    visit("wheelZoomStep", wheelZoomStep.fn != nullptr);
    visit("cursorCacheInvalidate", cursorCacheInvalidate.fn != nullptr);
    visit("pointInputRepaint", pointInputRepaint.fn != nullptr);
    visit("designationRedraw", designationRedraw.fn != nullptr);
    visit("floatingCursorDraw", floatingCursorDraw.fn != nullptr);
    visit("floatingCursorPaintedOver", floatingCursorPaintedOver.fn != nullptr);
  }
};

RenderHooks& UpperHooks();

}  // namespace drawrender
