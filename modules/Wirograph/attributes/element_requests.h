// The graphic base's requests about the logical elements of a circuit page, answered
// through the module's application hook: find the element at the current point, its
// designation points, reference point and highlight, the elements inside a selection
// window, the element tool window for the element under the cursor, the editing of a
// single selected element, the selection commands and the grip question.
// The requests answered are 1-8, 10, 11 and 32001.
#pragma once

#include <cstdint>

// 1 when the request was one of these (its answer in `result`); 0 leaves it to the rest
// of the hook.
int32_t CircuitElementRequest(int32_t request, intptr_t a, intptr_t b, intptr_t c, int32_t* result);
