// The idle-mode selection of the base: picking by click and by window, the selection
// cursor that tracks the mouse, the grip points of the selected elements, the commands
// of the selection menu and the grip edits. The lists themselves are in
// selection_lists.h.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

// Grips: built for the element added last (from the work area) or drawn.
TARVO_EXPORT void MadeDesignationElemPoints(uint8_t kind);
TARVO_EXPORT void DrawDesignationPoint(double x, double y, int32_t kind, int32_t mode);
TARVO_EXPORT void DrawSelectedElem(uint8_t kind, int32_t withGrips);
TARVO_EXPORT void SymbolGrips(int32_t draw);
TARVO_EXPORT void ArcGrips(int32_t draw);
TARVO_EXPORT void TextGrips(int32_t draw, int32_t build, double* nearest, int32_t* nearestKind);
TARVO_EXPORT void PictureGrips(int32_t draw);
TARVO_EXPORT void EllipseGrips(int32_t draw);
TARVO_EXPORT void GroupGrips(int32_t draw);
TARVO_EXPORT void DrawPolylineGrips(void);
TARVO_EXPORT void TextBlockGrip(int32_t draw);
TARVO_EXPORT void DimensionBlockGrips(int32_t draw, int32_t choose);
// After a dimension block's header was read: its stored style becomes the current one.
TARVO_EXPORT void DimensionBlockStyleTakeOver(void);

// The selection window.
TARVO_EXPORT void DesignationWindowClear(int32_t command);
TARVO_EXPORT void DesignationWindowRedraw(void);
TARVO_EXPORT void RefreshScreenGrafiks(void);
TARVO_EXPORT void DesignationClick(int32_t position);
TARVO_EXPORT void DesignationDoubleClick(uint32_t keys, int32_t position);
TARVO_EXPORT void DesignationWindowSelect(double x, double y);
TARVO_EXPORT void WindowSelectElement(uint8_t kind, const double* corner1, const double* corner2);
TARVO_EXPORT void SetReferenceNearPoint(uint8_t kind);
// 1 (and the warning beep) when the drawing is locked against editing.
TARVO_EXPORT int32_t EditLockCheck(void);
TARVO_EXPORT int32_t DoubleClickLockCheck(void);
TARVO_EXPORT void DrawSearchMark(void);
// The mark of a found text: its record and the four corners of its box.
TARVO_EXPORT void SetSearchMark(int32_t address, const double* corners8);

// The selection cursor.
TARVO_EXPORT void DrawFloatingDesignationCursor(int32_t x, int32_t y, int32_t state);
TARVO_EXPORT void DeleteFloatingDesignationCursor(void);
TARVO_EXPORT void DrawScreenCursor(HDC dc, int32_t x, int32_t y, int32_t state);
TARVO_EXPORT void DesignationHoverTimer(void);

// Commands on the selection.
TARVO_EXPORT int32_t PasteFromDesignation(int8_t mode);
TARVO_EXPORT void SelectionToPasteBuffer(void);
TARVO_EXPORT void MoveSelectionCommand(void);
TARVO_EXPORT int32_t MoveSelectionStep(void);
TARVO_EXPORT void RotateSelectionCommand(void);
TARVO_EXPORT int32_t RotateSelectionStep(void);
TARVO_EXPORT int32_t SelectionToLayer(int32_t mode);
TARVO_EXPORT int32_t RewriteSelectedElem(uint8_t kind, int32_t oldAddress, int32_t check);
TARVO_EXPORT int32_t TransformWriteElem(uint8_t type, int8_t mode);
TARVO_EXPORT void PasteGroupFromDesignation(int32_t address, int8_t mode, int32_t* beepOnce);
TARVO_EXPORT void PasteScreenOn(void);
TARVO_EXPORT void PasteScreenOff(void);

// Grip edits.
TARVO_EXPORT void PolylineVertexDrag(int32_t address, int32_t grip, int32_t unfilled);
TARVO_EXPORT int32_t PolylineVertexDragStep(void);
TARVO_EXPORT void PolylineInsertVertex(int32_t command, int32_t address, int32_t grip);
TARVO_EXPORT int32_t PolylineInsertVertexStep(void);
TARVO_EXPORT void PolylineExtend(int32_t address, int32_t grip);
TARVO_EXPORT int32_t PolylineExtendStep(void);
TARVO_EXPORT void ArcGripDrag(int32_t address, int32_t grip, int32_t unfilled);
TARVO_EXPORT int32_t ArcGripDragStep(void);
TARVO_EXPORT void EllipseGripDrag(int32_t address, int32_t grip, int32_t unfilled);
TARVO_EXPORT int32_t EllipseGripDragStep(void);
TARVO_EXPORT void PictureCornerDrag(int32_t address, int32_t grip);
TARVO_EXPORT int32_t PictureCornerDragStep(void);
TARVO_EXPORT void TextAnchor(int32_t address, int32_t grip);
TARVO_EXPORT int32_t TextAnchorStep(void);
TARVO_EXPORT void ArcTangentLine(uint8_t type, int32_t address, int32_t grip, const double* gripPoint);
TARVO_EXPORT int32_t ArcTangentLineStep(void);
// Command 8031: the polyline continued by a tangent arc through the entered point.
TARVO_EXPORT void PolylineEndArc(int32_t address, int32_t grip, int32_t command);
TARVO_EXPORT int32_t PolylineEndArcStep(void);
TARVO_EXPORT void TwoPointGuideLine(double x1, double y1, double x2, double y2);
