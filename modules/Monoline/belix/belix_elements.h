// The small element writers that the BELIX sections share: leaf elements of the value
// forms of the document, the point lists, the opening and closing of containers. Each
// returns 0 to go on and 1 to stop; a failed write clears the keep-running word, and a
// stop asked for by the user is answered with 1 as well.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/geometry.h"

namespace belix {

int Stop();
int Going();
int Open(const char* name);
int Close(const char* name);
int Leaf(const char* name, const char* value);
int LeafInt(const char* name, int32_t value);
int LeafCoordinate(const char* name, double value);
// "x,y , x,y , ..." with three decimals.
int Geometry(const std::vector<modulekit::GeoPoint>& points);
// "=" and the field's designation; empty for an index out of range.
std::string FieldDesignation(int32_t field);
// The first character of the field's designation, or "0" without one.
std::string FieldColour(int32_t field);
// A text of a fixed buffer, up to its terminator.
std::string Text(const char* text, size_t size);

}  // namespace belix
