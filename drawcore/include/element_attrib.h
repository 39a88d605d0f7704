// The single-element attribute and layer commands and the element dialogs: edit the
// attributes (and the geometry of arcs and ellipses) and the layer of one picked
// element, move one element or the elements of a window to a layer, edit one text or
// one database element group; and the attribute setting of the selection and of all
// elements of a layer. The dialogs answer 1 OK, 0 cancel, 2 end the command.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

extern "C" {
// The picking commands (ids 32024 to 32034 and 29230), repeated after each element.
TARVO_EXPORT void ElementAttribCommand(int32_t commandId);
TARVO_EXPORT void ElementLayerCommand(int32_t commandId);
TARVO_EXPORT void WindowLayerCommand(void);
TARVO_EXPORT int32_t ElementAttribStep(void);
TARVO_EXPORT int32_t ElementLayerStep(void);
TARVO_EXPORT int32_t WindowLayerStep(void);

// The dialog of the element in the work area (types 1-4, 6-8, 21, 22).
TARVO_EXPORT int32_t ElementLineAttribBox(int32_t recordType, int32_t noPredraw, int32_t fromCommand);
TARVO_EXPORT INT_PTR CALLBACK ElementAttribDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                                  LPARAM lParam);
// Moves the element in the work area to the active layer, or to a layer the user
// chooses.
TARVO_EXPORT int32_t ElementLayerSet(int32_t toActive, int32_t recordType);

// The text in the work area, and the identified group.
TARVO_EXPORT int32_t ElementTextAttribBox(int32_t noPredraw, int32_t fromCommand);
TARVO_EXPORT int32_t ElementDataAttribBox(int32_t noPredraw, int32_t fromCommand);
TARVO_EXPORT INT_PTR CALLBACK ElementTextDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                                LPARAM lParam);
TARVO_EXPORT INT_PTR CALLBACK ElementDataDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                                LPARAM lParam);

// Attribute setting of the selection (0 when nothing was changed) and of a layer.
TARVO_EXPORT int32_t DesignationLineAttribSet(void);
TARVO_EXPORT int32_t DesignationTextAttribSet(void);
TARVO_EXPORT int32_t DesignationFillAttribSet(void);
TARVO_EXPORT int32_t LayerLineAttribSet(HWND owner);
TARVO_EXPORT int32_t LayerTextAttribSet(HWND owner);
TARVO_EXPORT int32_t LayerFillAttribSet(HWND owner);
// The preview of the work-area element as the record type kind, and of the work-area
// text, in the paste buffer.
TARVO_EXPORT void SampleElementBuild(int32_t kind);
TARVO_EXPORT void TextSampleBuild(void);
}
