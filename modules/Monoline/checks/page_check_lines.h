// What the page checks of the single-line pages share: the location lines of the error
// log (a point, a placement with its angle), the layer and point lines of a polyline,
// a field's name, and the look-up of a single-line symbol in its database.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pagecheck {

std::string Bounded(const char* text, size_t size);
// A detail line of the current message.
void Line(const std::string& text);
// "   Réteg: <name of layer 1-255>".
std::string LayerLine(int32_t layer);
// The field's project name, "" for none.
std::string FieldName(int32_t field);

// Location lines in the current field, of kind 6 with `flag` (the export's one page),
// else of kind 3: `start` then "[X=.., Y=..]", or with ", Fi=..]"; the symbol form
// "[X=.., Y=" ".." " Fi=..]".
void At(const char* start, double x, double y, int page, int flag);
void PlacedAt(const char* start, double x, double y, double angle, int page, int flag);
void SymbolPlacedAt(double x, double y, double angle, int page, int flag);

// The polyline of the work area: count and x, y pairs.
std::vector<double> WorkLine(int32_t* count);
// "   Vezeték pontok:" and one location line "     (n.) " per point, located at its
// point, or with `locatedAt` 0 or more every one at that point.
void PointLines(const std::vector<double>& points, int32_t count, int page, int flag, int32_t locatedAt = -1);

// A symbol id's entry in the module's single-line symbol database (up to 2048) or the
// electrical shell's qualified one: missing (no unit, no segment, a first segment
// shorter than 2 bytes), without a name, named otherwise than drawn, or the same.
enum class SymbolLookup { kMissing, kUnnamed, kOtherName, kSame };
SymbolLookup SymbolLook(int32_t symbol, const std::string& drawnName, std::string* stored);

}  // namespace pagecheck
