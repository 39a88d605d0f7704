// The commands of the single-line symbols on a cover page: 13601 places a symbol picked
// from the catalogue, which the position dialog's cover-page button hands on to the
// element entry; 13602 modifies and 13603 deletes the element pointed at, each starting
// again until the user cancels; the modify drivers they start are in
// device_symbol_modify.h.
#pragma once

#include <cstdint>

namespace singleline {

void PlaceSingleLineSymbolCommand();
void ModifySingleLineSymbolCommand();
void DeleteSingleLineSymbolCommand();
// The steps after the point of 13602 and 13603.
int32_t ModifySingleLineSymbolStep();
int32_t DeleteSingleLineSymbolStep();
// The position dialog's cover-page button: the symbol at the point entered as a device's
// element; non-zero when the placing is to end there.
int32_t SingleLineSymbolHandOver(int32_t number, double angle, const double* point);

}  // namespace singleline
