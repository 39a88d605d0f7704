// The columns of the GOOSE element being modified: where each stands on the page and
// which one the user pointed at.
#pragma once

#include <cstdint>

// Kind 2 publisher, 3 input (the element callback's kinds; other kinds have no columns).
// Every column that is not removed gets its place on the page in its modify row (the
// element origin plus its x offset, the origin's y); the first column whose width
// holds the point, within the band of 10 units above a publisher's origin or below an
// input's, becomes the selected row. The selected row, -1 for none.
int32_t GooseModifyColumnsPlace(int32_t kind, double originX, double originY, double pointX, double pointY);
