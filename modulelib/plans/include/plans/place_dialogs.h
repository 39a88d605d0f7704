// The mounting place dialogs: the place definition dialog "SzerhelyMegadBox" inside its
// edit transaction, the new-place dialog "VizazaveNameBox", the order dialog
// "SzerhelyRendezBox" and the place selection dialog "SzerhelyKivBox", with the
// entry points that set the module's position from them.
#pragma once

#include <string>

#include "list_control.h"
#include "stores/places.h"
#include "win32.h"

namespace modulelib {

// Runs "SzerhelyMegadBox" in an edit transaction: 0, or -1 when no working copy could
// be had. A module with a build of its own gives its template and procedure.
int MountingPlacesEditBox(HWND parent, const char* templateName = nullptr, DLGPROC procedure = nullptr);
// The main window's place command: the position's place edited and made the position.
void ChooseCurrentMountingPlace(const char* templateName = nullptr, DLGPROC procedure = nullptr);
// The place selection of the device dialogs: the dialog's result on OK with the chosen
// place as the position, 0 on Cancel or (with message 58) without any place.
int SelectMountingPlaceBox(HWND parent);

INT_PTR CALLBACK SzerhelyMegadDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Button 10202 of the dialog: the current place moves to the field the designer chooses,
// unless a numbered place of that field has its name (message 57). With
// `keepCabledLastPlace` the last numbered place of a field whose cable file lists cables
// stays (message 445); without it that place moves too.
void PlaceFieldMove(HWND dialog, bool keepCabledLastPlace);
INT_PTR CALLBACK SzerhelyKivDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
int PlaceNewBox(HWND dialog);
int PlaceOrderBox(HWND dialog);
void PlaceEditorShow(HWND dialog);
// The place list of the definition dialog filled again, with the current place's data.
void PlaceDefinitionListRefill(HWND dialog);
// 1 when nothing was stored (the name was refused and the shown name put back).
int PlaceNameCommit(HWND dialog);
void PlaceDescriptionCommit(HWND dialog);
void SubPlaceFieldsCommit(HWND dialog);

// The texts of the columns of a place row (field, name, description, plan flag, panel
// kind, rating) and of a sub-place row (panel or rail, strip, first number, function).
std::string PlaceRowText(const modulekit::PlaceRecord& place, int column);
std::string SubPlaceRowText(const modulekit::PlaceRecord& place, int sub, int column);
// One owner-drawn sub-place row of the place `index` of `places`: rail label or panel
// name, strip, first number and function, each fitted into its column.
void DrawPlaceListRow(const DRAWITEMSTRUCT* item, ListControlDesc* record, const modulekit::PlaceRecord* places, int index);

}  // namespace modulelib
