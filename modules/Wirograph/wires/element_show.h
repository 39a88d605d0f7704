// Showing a device's part on its page: the view centred on a placed symbol (kind 2) or
// box part (kind 1) of the current page, with the part marked.
#pragma once

#include <cstdint>

// 0 when the part was shown.
int32_t ShowElementOnPage(int32_t kind, int32_t terminal, int32_t part, int32_t mark);
