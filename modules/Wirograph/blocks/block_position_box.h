// The position box of a block placement: after each pick (with the position-box option
// on) the user places the block here, picks again, goes back to the start or cancels,
// and may turn the block first; the place-here button is enabled only while the block's
// rectangle is free.
#pragma once

#include <cstdint>

#include "win32.h"

namespace circuit {

// Results of the box besides 0 (cancelled).
constexpr int32_t kPositionPickAgain = 1;
constexpr int32_t kPositionPlaceHere = 2;
constexpr int32_t kPositionBackToStart = 3;

// What the box is opened with: the block's rubber rectangle in screen pixels and the
// bottom-left cell the block would be placed at.
struct BlockPositionRequest {
  RECT rubber{};
  int32_t left = 0, bottom = 0;
};
BlockPositionRequest& BlockPositionBox();

// The box "BlocksPositionBox" over `owner`, `placeFree` telling whether the picked place
// is free; its result (0 cancelled, the rotation state then as before).
int32_t BlockPositionBoxRun(HWND owner, int32_t placeFree);
INT_PTR CALLBACK BlockPositionBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Where the box goes beside the rubber rectangle (screen pixels): right of it when it
// fits in the work area there, else left of it; below it when it fits, else above.
POINT BlockPositionBoxCorner(const RECT& rubber, SIZE box, const RECT& workArea);
// Whether the system asks before it refuses an occupied place: the confirmation
// questions switch of the system settings.
bool BlockAskWhenOccupied();
// An occupied target refused: with the switch question 426 (OK/Cancel), else a beep;
// the work area is redrawn. True when the user cancelled the command.
bool BlockOccupiedCancelled();
// The pick step's use of the box: the block's rubber image at its bottom-left cell, an
// occupied place told (question 426: Cancel gives 0, No another pick), then the box;
// the rubber image is taken away again. The result as the box's.
int32_t BlockPositionAsk(int32_t left, int32_t bottom);
// 1 when the block's rectangle at the request's cell, as the block is turned now, lies
// on the page and holds no symbol part or stop mark.
int32_t BlockPositionPlaceFree();

}  // namespace circuit
