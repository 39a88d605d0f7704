// The module's commands and services of later work: the commands tell that they are not
// in this build; the data source services keep the workplace source and say so in the
// system log.
#pragma once

#include "win32.h"

// Command 13752, the graphic view of the drawn lists.
void GraphicViewDialogStandIn(HWND owner);
// Command 13010, the contents table over the list pages.
void ContentsTableStandIn(HWND owner);
// Command 13754, the text view of the text lists.
void TextViewDialogStandIn(HWND owner);

// The data handling switches of the main ini: only the workplace database is offered
// ("IsWork" on, "IsCenter" off).
struct DataSourceSwitches {
  int isWork = 1;
  int isCenter = 0;
};
DataSourceSwitches DataHandleSettingsReadStandIn();
// Whether the source's list unit may be written: the workplace's and the project's may.
int DataHandlePermissionStandIn(int sourceKind);
// The manufacturer choice: none is chosen and no qualified database is opened, so the
// qualified source is not offered (0).
int ManufacturerChoiceLoadStandIn();
// The manufacturer choice written back (0) at the module end: none was chosen, so there
// is nothing to write.
void ManufacturerListSettingsStandIn(int save);
// The graphic symbol table of the source: the one the shell loaded stays.
void SymbolTableSelectStandIn(int load);

// The drawn lists (list kinds 2-7) of a list run: the error log tells that they are not
// in this build.
void DrawnListStepStandIn(int kind);
// The dBASE lists (list kinds 16-19, 21) of a list run: the same.
void DbfListStandIn(int kind);

// The settings dialogs of the lists (the text list lines and the drawn lists): message
// 9990.
void ListSettingsDialogStandIn(HWND owner, int list);
// The manufacturer services of the dialog: the source's name shown with no manufacturer,
// the properties and the choice of a manufacturer told as not in this build (the choice
// is never confirmed: 0), the logo field drawn empty.
void SourceNameShowStandIn(HWND dialog, const char* sourceName);
void ManufacturerPropertiesShowStandIn(HWND owner);
int ManufacturerTypeChooseStandIn(HWND owner);
void ManufacturerLogoDrawStandIn(const DRAWITEMSTRUCT* item);
