// The documentation translation's position filter: the tree of the caller's document
// preview sends a packed value naming a field, a page kind, a sub-kind or a position
// group, and the list shows only the texts that lie there.
#pragma once

#include <cstdint>

#include "selection_lists.h"

namespace drawtext {

// Keeps a new packed value and its parts; false when it equals the one kept (nothing
// to refill).
bool TranslationFilterKeep(int32_t packed);
// Whether an entry lies where the kept filter points (every entry with no filter).
bool TranslationFilterPasses(const TranslateElem& e);

}  // namespace drawtext
