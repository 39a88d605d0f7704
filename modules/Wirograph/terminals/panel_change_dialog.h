// The panel change command (22026): the dialog "SzerhelyPanelCsereBox" over the field's
// places, the panel choice "PanelCsereBox", and the change texts they show.
#pragma once

#include <string>

#include "stores/places.h"
#include "terminals/place_areas.h"
#include "win32.h"

void PanelChangeCommand();
// The panel choice "PanelCsereBox" for the current place of the dialog (message 418 for
// an unnamed current panel of a panelled place); its result, 0 when nothing was chosen.
INT_PTR PanelChangeDialog(HWND owner);

// "-->" and the place's coming kind, or "-->" and the exchange text; empty when the place
// stays as it is.
std::string PanelChangePlaceText(const PanelChangeRecord& record);
// The panel list's line of a slot: its name, a tab and where it goes.
std::string PanelChangePanelText(const modulekit::PlaceRecord& place, const PanelChangeRecord& record, int slot);

INT_PTR CALLBACK SzerhelyPanelCsereDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PanelCsereDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
