// The commands that work on potential signs by picking points of the page's raster:
// 14655 a sign at a wire point (new or existing), 14656 the sign standing in a cell,
// 14657 its removal. Each repeats until the user ends the point input.
#pragma once

#include <cstdint>

namespace potnumbering {

void SignPointCommandStart();   // 14655
void SignEditCommandStart();    // 14656
void SignRemoveCommandStart();  // 14657

// What a pick at a free or occupied cell is for the wire point rule: accepted, refused
// with message 370, or refused with a beep.
enum class WirePointVerdict { Accepted, Refused, Beep };
WirePointVerdict WirePointCheck(int32_t column, int32_t row, bool elementAtPoint);

// The cursor callbacks of the point input.
void SignPointCursor(int32_t flags);
void SignCellCursor(int32_t flags);

int32_t SignPointStep();
int32_t SignEditStep();
int32_t SignRemoveStep();

}  // namespace potnumbering
