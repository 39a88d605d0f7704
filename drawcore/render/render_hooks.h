// What the renderer asks of the layers above it while it draws: each slot is installed
// by the layer that does the work (command or shell) when the library loads, so the
// renderer never calls up. The comment of a slot names the function installed in it.
#pragma once

#include <cstdint>

#include "../base/hook.h"
#include "win32.h"

namespace drawrender {

struct RenderHooks {
  // A long redraw asks whether the user pressed a button or a key meanwhile.
  drawdb::Hook<int32_t()> mouseStateCheck;                 // CheckMouseState
  // The pasted elements are marked as modified for the modules.
  drawdb::Hook<void()> modificationListReset;              // ModificationListaReset
  drawdb::Hook<void(int32_t, int8_t, int32_t, int32_t)> modificationMark;  // ModificationMark
  // A redraw that the user can interrupt, and a zoom step of the mouse wheel.
  drawdb::Hook<void(int32_t, int32_t)> interruptibleRedraw;    // InterruptibleRedraw
  drawdb::Hook<void(const int32_t*, int32_t)> wheelZoomStep;   // WheelZoomStep
  // The point input in progress (the base state says whether one runs) is drawn again
  // over the redrawn window.
  drawdb::Hook<void()> cursorCacheInvalidate;              // InvalidateCursorCache
  drawdb::Hook<void()> pointInputRepaint;                  // PointInputRepaint
  // A text's translation by the dictionary, and the place of the translation's line.
  drawdb::Hook<int32_t(const char*, int32_t, char*, int32_t*, int32_t)> translateText;  // TranslateText
  drawdb::Hook<void(int32_t, double, double, double, double, double, double*, double*)>
      translationPlace;                                    // TranslateTranszfom
  // The selection is drawn highlighted over a redrawn window, and its cursor again.
  drawdb::Hook<void()> designationRedraw;                  // DesignationWindowRedraw
  drawdb::Hook<void(int32_t, int32_t, int32_t)> floatingCursorDraw;  // DrawFloatingDesignationCursor
  drawdb::Hook<void()> floatingCursorPaintedOver;          // drawcmd::FloatingCursorPaintedOver
};

RenderHooks& UpperHooks();

}  // namespace drawrender
