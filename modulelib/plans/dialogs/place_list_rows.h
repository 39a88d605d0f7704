// The rows of the place and sub-place lists that the mounting place dialogs and the
// strip function template dialog show, and the place they edit.
#pragma once

#include <string>
#include <vector>

#include "stores/places.h"
#include "win32.h"

namespace modulelib {

// The module's resources, or the module itself when it has none of its own.
HINSTANCE PlaceDialogResources();
// The place the editor is on, null when there is none.
modulekit::PlaceRecord* CurrentPlaceRecord();

// A place row's six column texts (`PlaceRowText`), with `templateMark` a seventh: the
// place's relation to the strip templates.
std::vector<std::string> PlaceRowTexts(int index, bool templateMark);
// The places in list order as the rows of `list`, the current one selected.
void PlaceRowsFill(HWND list, bool templateMark);
// The rails or panels of `place` as the rows of the emptied `list`, each with its four
// texts (`SubPlaceRowText`); null: the rows are there with empty texts.
void SubPlaceRowsSet(HWND list, const modulekit::PlaceRecord* place);

}  // namespace modulelib
