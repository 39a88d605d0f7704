// The line a run over the mounting places shows for the place it works on.
#pragma once

#include <cstdint>
#include <string>

// Place `placeIndex` (0-based) of the field: its field's group texts loaded, its
// designation (field prefix, field name or "ME??", place designation) into
// `designation`, and the shown line "field designation  -  name-or-description".
std::string PlaceRunText(int32_t placeIndex, const std::string& tail, std::string* designation);
