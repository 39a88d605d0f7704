// The rows of the result lists of the text search and replace dialogs: one found text
// with its replacement state, attributes, layer, page and position, painted on
// WM_DRAWITEM.
#pragma once

#include "list_control.h"
#include "tarvo_export.h"
#include "win32.h"

extern "C" {
// states: the replace list's strip of state pictures, null for the search list.
TARVO_EXPORT void TextListDrawItem(const DRAWITEMSTRUCT* item, ListControlDesc* d, HBITMAP states);
}
