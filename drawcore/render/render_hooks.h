// What the renderer asks of the layers above it while it draws: each slot is installed
// by the layer that does the work (command or shell) when the library loads, so the
// renderer never calls up. The comment of a slot names the function installed in it.
#pragma once

#include <cstdint>

#include "../base/hook.h"
#include "win32.h"

namespace drawrender {

struct RenderHooks {
  // A step of a long redraw passed: the command layer looks whether the user pressed a
  // button or a key meanwhile and answers with RedrawInterruptAnswer.
  drawdb::Hook<void()> redrawStepPassed;                   // CheckMouseState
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
  // A text to be drawn with its first (1) or second (2) translation: the text services
  // look it up in the dictionary and answer with TranslationAnswer.
  drawdb::Hook<void(const char*, int32_t, int32_t)> translationWanted;  // TranslateText
  // The selection is drawn highlighted over a redrawn window, and its cursor again.
  drawdb::Hook<void()> designationRedraw;                  // DesignationWindowRedraw
  drawdb::Hook<void(int32_t, int32_t, int32_t)> floatingCursorDraw;  // DrawFloatingDesignationCursor
  drawdb::Hook<void()> floatingCursorPaintedOver;          // drawcmd::FloatingCursorPaintedOver
};

RenderHooks& UpperHooks();

// The answers to redrawStepPassed and translationWanted: whether the redraw is to stop,
// and the translated text (up to 1023 bytes).
void RedrawInterruptAnswer(int32_t interrupted);
void TranslationAnswer(const char* text, int32_t length);

}  // namespace drawrender
