// The table of the cables by mounting place: a box for every place, to its right a trunk
// from which each cable of the place branches off as one row (its serial number in an
// ellipse, its designation, its data cells) and runs on to the box of the place at its
// other end.
#pragma once

#include <cstdint>

void DrawCablesByPlace();
void DrawPlaceBlockStart(const char* field, const char* designation, const char* name);
void DrawPlaceCableRow(int32_t otherField, int32_t end, int32_t index);
void DrawTargetPlaceBox();
