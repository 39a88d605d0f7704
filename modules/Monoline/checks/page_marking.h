// The marking of the elements a page check has examined: the current record, or the
// database-element group that begins at it, drawn on the screen in the error colour
// or highlighted, then the normal colours back.
#pragma once

#include <cstdint>

// The group beginning at the current record.
void DrawGroupMarked(int32_t errorFlag);
// The current record of the type alone.
void DrawRecordMarked(int32_t errorFlag, int32_t recordType);
// Symbol `number` of the symbol table at (x, y), 10 x 10 and upright, loaded into the
// work area and drawn on the screen: the mark of a written connection point.
void DrawPointSymbol(double x, double y, int32_t number);
