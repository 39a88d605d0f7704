// The cable list document: the choice of rows by list kind and filter, the titles, and
// the fixed-width text list with its page head and foot, which the other text lists
// share.
#pragma once

#include <cstdint>

namespace cablelists {

struct CableListRecord;
// Whether list kind 0 (all), 1 (the main list), 2 (optical) or 3 (optical patch) takes
// the row by the optical settings.
bool CableListKindTakes(int32_t kind, const CableListRecord& row);
// One list of the chosen format into the open document: 1 stops the job.
int CableListWrite();
void TxtPageHead();
void TxtPageFoot();
// The facility's name in two lines, under the label.
void TxtFacilityLines();

}  // namespace cablelists
