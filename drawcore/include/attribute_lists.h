// The fillers of the attribute lists: rows of an element's attributes and geometry for
// the element tool window and the modules' own tool windows. Each takes the list and
// its descriptor; the attribute fillers append, the geometry fillers start the list
// afresh. Row flags as in attribute_rows.h.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "list_control.h"
#include "tarvo_export.h"
#include "win32.h"

extern "C" {
TARVO_EXPORT void SetLineAtribbListItems(HWND list, ListControlDesc* d, LineAttrib attrib);
TARVO_EXPORT void SetFillAtribbListItems(HWND list, ListControlDesc* d, BrushAttrib attrib);
TARVO_EXPORT void SetSymbolAtribbListItems(HWND list, ListControlDesc* d, SymbolAttrib attrib);
TARVO_EXPORT void SetSymbolReferenciaListItems(HWND list, ListControlDesc* d);
TARVO_EXPORT void SetTextReferenciaListItems(HWND list, ListControlDesc* d);
// The arc or circle of the work area (the current record's kind tells a filled one).
TARVO_EXPORT void SetCircGeometriaListItems(HWND list, ListControlDesc* d);
// The attributes of the current record: its stamp, the application's rows, its layer
// and the attributes of its kind.
TARVO_EXPORT void SetAtribbListItems(HWND list, ListControlDesc* d);
// Text attribute rows appended; text may be null (no text and no translation rows).
TARVO_EXPORT void SetTextAtribbListItems(HWND list, ListControlDesc* d, TextAttrib attrib,
                                         const char* text);
// The points of the work-area polyline in 7 columns: number, X, Y, length, dX, dY, angle.
TARVO_EXPORT void SetLinePointsListItems(HWND list, ListControlDesc* d);
TARVO_EXPORT void SetEllipseGeometriaListItems(HWND list, ListControlDesc* d);
TARVO_EXPORT void SetBMPReferenciaListItems(HWND list, ListControlDesc* d);
// The group's placement and frame; lastRowLine draws a line under the last row.
TARVO_EXPORT void SetGroupReferenciaListItems(HWND list, ListControlDesc* d, int32_t lastRowLine);
// One row appended: label, value (CP1250) and the row flags as its item data.
TARVO_EXPORT void AttribListRowAdd(HWND list, ListControlDesc* d, const char* label, const char* value,
                                   int32_t flags);
}
