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
}
