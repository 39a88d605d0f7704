// The mounting-place list of a field brought back in line with its pages: every place
// in use owns a database element of its own, and after a place search the places and
// rails that nothing uses are deleted, those used again are taken back, the order
// numbers close up and elements that no place owns are removed.
#pragma once

#include <cstdint>

constexpr int kPlaceUsageRails = 63;
// Per place record a byte for its use without a rail and one per rail 1-62; 2 = used.
uint8_t (&PlaceUsageTable())[255][kPlaceUsageRails];
void PlaceUsageTableClear();

// Sets `changed` to 2 when a place record was changed.
void CheckPlaceElements(int32_t& changed);
void MaintainPlaceList();
// "A".."Z", "AA".."AZ", "BA".. for rail index j (0-based).
void RailLetterCode(int32_t index, char* out);
