// The labels of the page connections that lead into another field: what the target
// field's PageWire file says the connection reaches there, refreshed beside the symbol,
// and the foreign core mark on the wire next to a connection that carries a cable core
// of another field.
#pragma once

#include <cstdint>

// The phase step over the loaded page.
int32_t RefreshFieldConnectionLabels(int32_t page, int32_t argument);
void RefreshFieldConnectionLabel(int32_t page, int32_t rowBase, int32_t column, int32_t row);
// 0 when a mark was placed on the wire leaving the symbol at (column, row), 1 otherwise;
// `clearOnly` only removes the foreign core marks there.
int32_t PlaceFieldConnectionCoreMark(int32_t clearOnly, int32_t page, int32_t column, int32_t row,
                                     int32_t targetField, int32_t cableField, int32_t cable, int32_t core,
                                     int32_t breakNumber);
