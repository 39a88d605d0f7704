// The commands of the single-line symbols on a cover page: 13601 places a symbol picked
// from the catalogue, which the position dialog's cover-page button hands on to the
// element entry; 13602 modifies and 13603 deletes the element pointed at, each starting
// again until the user cancels.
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
// The identified device symbol modified in "MonolineasModositBox" over its device's
// record (highlighted meanwhile when asked): 0 when nothing was done or the dialog was
// cancelled, else the dialog's result. What changed is written back and the group
// placed again; a symbol exchanged for another stays as a plain symbol.
int32_t ModifyDeviceSymbol(int32_t highlight);
// The identified plain symbol re-entered as a device's element through the entry dialog
// (`mode` its pending flag), replacing the group: 1 when it was replaced, else 0.
int32_t ModifyPlainSingleLineSymbol(int32_t mode);

}  // namespace singleline
