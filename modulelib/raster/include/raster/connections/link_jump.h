// The cross-reference jump of the electrical raster mode: the target under the cursor
// (a page connector, a bus-wire label with a continuation address, a cover-page link)
// with the arrow that shows where the connection leaves, and the jump to it: another
// page, another field, or the cover-page module for a cover-page link.
// The cover-page links are found among the page links (wires/page_links.h).
#pragma once

#include <cstdint>

#include "command_sequencer.h"
#include "win32.h"

namespace raster {

// A one-point pick on the raster for a command: the raster point input with its prompt
// and rubber band, the step, the command's button pressed and recorded.
void RasterPickStart(int32_t command, CommandStepProc step, RubberBandProc rubber, int32_t prompt, int32_t stepFlags,
                     int32_t arrowsOnly);
// The point input's status after a pick, with the cell of the point (and the point).
uint8_t RasterPickRead(int* column, int* row, double* x = nullptr, double* y = nullptr);

// The cursors of the module's resources that show what lies under the point.
enum class LinkCursor { Default, Ok, Bad, GoRight, GoLeft, GoUp, GoDown };
// The module's cursor of a kind, loaded on first use; null for Default.
HCURSOR LinkCursorHandle(LinkCursor kind);
// The arrow of a connector's rotation (flag word bits 18-19).
LinkCursor ConnectorArrow(int rotation);

// What a cell under the cursor leads to: a target when field and page are set.
struct RasterLinkTarget {
  LinkCursor cursor = LinkCursor::Default;
  bool found = false;
  int field = 0, page = 0, column = 0, row = 0;
};
// A connector cell's target from its number word, with the arrow of its rotation when it
// leads somewhere (not a connection point, page and column set); nothing for a cell
// that is no connector, has no target word or carries the leave mark.
RasterLinkTarget ConnectorLinkTarget(int32_t column, int32_t row);
// The target of a bus-wire cell's number word in the current field with the arrow given;
// nothing without a word, and no arrow when it leads nowhere.
RasterLinkTarget BusWireLinkTarget(int32_t column, int32_t row, LinkCursor arrow);
// The target under the cell as the raster mode's cursor finds it (connector, bus-wire
// label or its neighbours); cover-page links are not asked here.
RasterLinkTarget RasterLinkTargetAt(int32_t column, int32_t row);

// Puts the found target into the jump target and the host's jump-available bit.
void JumpTargetStore(const RasterLinkTarget& target, double cursorX, double cursorY);
void JumpTargetClear();

// Goes to a raster target: the page made current in this field, or the field switched
// first. Then the target point becomes the last entered point. 0 done, 1 the field did
// not open (the old one stays, the cursor point becomes the last entered point).
int RasterJumpGo(int field, int page, double x, double y, double cursorX, double cursorY);

void UpdateLinkCursor();
int JumpToLinkTarget(int command);
int LinkTargetAtCell(double* x, double* y, int32_t column, int32_t row, int* field, int* page, int* direction);
// The free side of an occupied connection point: 2 up, 0 down, 3 left, 1 right; the
// direction given when no side is free. A side beyond the raster counts as free.
int ConnectionPointFreeSide(int32_t column, int32_t row, int direction);
int RasterPointIsCode252(int32_t column, int32_t row);

}  // namespace raster
