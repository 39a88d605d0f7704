// The commands of the single-line symbols on a cover page: 13601 places a symbol picked
// from the catalogue, which the position dialog's cover-page button hands on to the
// element entry; 13602 modifies and 13603 deletes the element pointed at, each starting
// again until the user cancels.
#pragma once

#include <cstdint>

void PlaceSingleLineSymbolCommand();
void ModifySingleLineSymbolCommand();
void DeleteSingleLineSymbolCommand();
// The steps after the point of 13602 and 13603.
int32_t ModifySingleLineSymbolStep();
int32_t DeleteSingleLineSymbolStep();
// The position dialog's cover-page button: the symbol at the point entered as a device's
// element; non-zero when the placing is to end there.
int32_t SingleLineSymbolHandOver(int32_t number, double angle, const double* point);
// While the modify driver of a device's symbol (the modify dialog over the device's
// record) is not built: the user is told that a device's symbol cannot be modified in
// this build (0, nothing done).
int32_t ModifyDeviceSymbolStandIn(int32_t highlight);
