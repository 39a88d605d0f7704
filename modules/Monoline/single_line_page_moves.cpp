// The single-line module's part of the page moves.
#include "single_line_page_moves.h"

#include <cstdint>

#include "page_bookkeeping.h"
#include "plans/page_moves.h"

void SingleLinePageMovesInstall() {
  PageMoveHooks& hooks = PageMoveModuleHooks();
  hooks.elementsPageSet = [](int page) { StampPageIntoSingleLineDevices(static_cast<int16_t>(page)); };
  hooks.elementsRelease = [] { ReleaseSingleLineDevicesOfPage(); };
}
