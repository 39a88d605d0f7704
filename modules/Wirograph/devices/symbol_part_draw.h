// A device's symbol part as drawing records of the graphic base (its designation, page
// reference, part label, connection labels and connection dots, turned by its variant)
// and as a small upright picture fitted into a rectangle: the rows of the device lists
// and the type change comparison show parts this way.
#pragma once

#include <cstdint>

#include "stores/apparatus.h"
#include "win32.h"

// The database state record of the project's data folder (read once): the text
// attributes and sample texts of the parts' texts.
const uint8_t* DatabaseStateRecord();
// The device whose parts are drawn: the caller's (the device editor's), else the field
// store's current apparatus.
modulekit::ApparatusRecord*& SymbolPartDeviceSlot();
// The default designation visibility of unplaced parts (initially 1).
uint8_t& SymbolPartDefaultVisibility();

// The angle of a variant: 0, 90, 180, any other 270 degrees.
double SymbolPartVariantAngle(int16_t variant);
// Appends the part's texts and dots to the current record buffer; its symbol's own
// graphics are not drawn here.
void SymbolPartRecordDraw(modulekit::ApparatusSymbolRecord record, int32_t part);
// Builds the part (its symbol first) in the current record buffer and sets the corners
// to its extent in its own unrotated frame; the angle that turns it back upright.
double SymbolPartPreviewBuild(modulekit::ApparatusSymbolRecord record, int32_t part, double lower[2], double upper[2]);
// Paints the part upright into the rectangle. The caller makes the paste buffer the
// current record buffer before and the drawing buffer after.
void SymbolPartPreviewPaint(HDC dc, COLORREF background, const RECT& rect, modulekit::ApparatusSymbolRecord record,
                            int32_t part);
