// The type cell of a device group in the device table (x 20 to 145): the catalogue group
// and type of its devices, up to three nominal values under their captions, the
// catalogue data list of the nominal, the distributor, or the catalogue's description of
// the nominal instead; and the same block for each accessory item. The cell is measured
// before it is drawn, so that the table can keep it on one page.
#pragma once

#include <cstdint>

// The cell's cursor: the baseline of the last line written (set to the group's row top
// before drawing).
double& TypeCellCursor();

void DrawTypeCatalogueBlock(int typeElement, int nominalElement, int showDistributor, int draw, int unit);
void DrawItemTypeBlock(int typeElement, int nominalElement, int showDistributor, int unit);
// Wraps the cost data's description below the cursor: its height (3 x lines - 0.5).
double DrawCatalogueDescription(int draw);
void DrawManufacturerLine(double x1, double x2, double y);
// The blocks of the current device's accessory items.
void DrawDeviceItems();
int MeasureTypeBlockHeight(int unit);
int MeasureItemBlockHeight(int item, int unit);
