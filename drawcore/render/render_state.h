// Internal state of the rendering units (not exported): the current output target,
// the virtual displays, capture recording and the element colours every primitive
// paints with.
#pragma once

#include <cstdint>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "win32.h"

namespace drawrender {

// A memory device context with its bitmap and what was selected into it before.
struct MemoryDisplay {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previousBitmap = nullptr;
  HGDIOBJ previousBrush = nullptr;
};

struct TemporaryDisplaySave {
  MemoryDisplay display;
  MemoryDisplay copy;
  double viewRect[4] = {};
  double aspect = 0;
  double xScale = 0;
  double yScale = 0;
  int32_t captureListBits = 0;
  int32_t active = 0;
};

constexpr int32_t kPatternBitmapCount = 112;

struct OutputState {
  HDC CurrentDC = nullptr;
  int32_t TargetActive = 0;
  int32_t NoOutputMode = 0;
  int32_t ArcInProgress = 0;
  int32_t CaptureRecordMode = 0;
  int32_t CaptureRecordModeHeld = 0;
  int32_t CaptureRecordModeTransient = 0;
  MemoryDisplay VirtualDisplay;
  MemoryDisplay VirtualDisplayCopy;
  RECT DisplayRect = {};
  TemporaryDisplaySave TemporarySave;
  MemoryDisplay CaptureGlyphBuffer;
  HBITMAP PatternBitmaps[kPatternBitmapCount] = {};
  // The window that SetPtEkpInWindow named for point input outside the main window.
  HWND PointInputWindow = nullptr;
};
extern OutputState g_Out;

void CreateVirtualDisplay();
void CreateCaptureGlyphBuffer();
void LoadPatternBitmaps();
void FreePatternBitmaps();
int32_t IsCaptureWindow();
int32_t QueryCaptureRecordMode();

// Primitives that feed the capture index call these around their work: Begin takes a
// transient recording mode when none is set or held, End drops it again.
void CaptureRecordBegin();
void CaptureRecordEnd();

// How a dispatcher treats capture recording on its targets.
enum class TargetRule {
  Plain,
  // Lines, arcs and ellipses: the virtual-display pass of target 3 records nothing.
  CaptureOnScreenOnly,
};
// Runs body on draw target 0 to 3 (the current context, the window, the virtual
// display, the window and then the virtual display).
void DrawOnTarget(int8_t target, void (*body)(), TargetRule rule);

// The raster operation the draw mode gives the device context (erase paints with copy
// pen).
int RasterOfDrawMode();
// The colour an element of this colour index is painted with; an index outside 0..32
// is set to 0 first. Erase mode paints in the background colour.
COLORREF ElementColor(int32_t* index);

}  // namespace drawrender
