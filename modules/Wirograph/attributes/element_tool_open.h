// Opening the element attribute tool window: the shown-element state the window reads,
// the window for the element under the mouse cursor (classified, highlighted, then
// opened), and the window for a kind and position a caller gives, refused for drawing
// records the window has nothing to say about.
#pragma once

#include <cstdint>

#include "win32.h"

struct ToolShownElement {
  uint8_t kind = 0;           // ToolElementKind
  int32_t position = 0;       // ToolRasterPosition
  int32_t graphicType = 0;    // ToolGraphicType: 0 for logical elements
  int32_t hover = 0;
  int32_t selection = 0;
};
ToolShownElement& ToolShown();

// The graphic type of a plain drawing element without electrical meaning.
constexpr int32_t kToolPlainGraphic = 10000;

// The kind the window opens with for the current drawing record of the graphic type, or
// 0 when it opens no window.
int32_t ToolWindowKindFor(int32_t kind, int32_t graphicType);

int32_t OpenElementToolWindow(int32_t kind, int32_t position, int32_t hover);
int32_t PickElementUnderCursor();
