// The page buttons of a module whose fields hold more pages than the plan pages' 512.
#pragma once

namespace modulelib {

// The new-page, previous-page and next-page buttons for the current page among the
// field's pages, numbered 1 to `pageLast`, with the difference buttons after them.
void PageToolbarButtonsSet(int pageLast);

}  // namespace modulelib
