// The function wires over the pages of a field: which kinds are drawn on the current
// page and on the others (with the highest page-connect number the others hold), and
// the drawn wires of kinds whose line changed, drawn again with the new line.
#pragma once

#include <cstdint>
#include <functional>

#include "logicalnodes/function_wire_list.h"

namespace logicalnodes {

constexpr int32_t kPageConnectType = 641020;
constexpr char kPageConnectItem[] = "PageConnect";

// The pages first..last of the field but `skip` (0 none) made current in turn in a page
// buffer of their own; a page for which `visit` says it changed is stored, and a store
// that fails is told with the page's file. The current page, buffer and window title
// come back. False when the page buffer could not be had (nothing was walked; the base
// told the designer) or a changed page could not be stored.
bool FieldPagesWalk(int32_t first, int32_t last, int32_t skip, const std::function<bool(int32_t)>& visit);
// The work area's polyline written as a wire of the slot's kind on the layer; the write
// layer and graphic type as they were afterwards.
void FunctionWireRecordWrite(int32_t slot, int32_t layer);
// The kind's slot of a polyline's graphic type, -1 for any other type.
int32_t FunctionWireSlotOf(int32_t graphicType);
// The marks of the current drawing's wires (the current-page marks cleared first).
void FunctionWireUsageScan();
// The marks of the wires on the field's other pages and their highest page-connect
// number, made only when the current page differs from the page of the last scan (or
// when forced); the current page, buffer and window title come back. False when the
// pages could not be walked: the marks and the page of the last scan are kept.
bool FunctionWireUsageScanOtherPages(bool force = false);
// The address of a live function wire of the current drawing with a segment within 0.1
// of the point (the wire a page connect stands on); 0 when none.
int32_t FunctionWireAtPoint(double x, double y);
// The own number of the page connect the current group holds; 0 when it has none.
int32_t PageConnectOwnNumberOfCurrent();
// The wires of the slots marked drawn again with their kind's line: on every page of the
// field but the current one (stored where something changed), then on the current
// drawing with screen drawing. True when the current drawing changed.
bool FunctionWiresRestyle(const bool changed[kFunctionWireSlots]);
// The polylines of marked slots on the current buffer replaced; `onScreen` erases and
// draws them. The number replaced.
int32_t FunctionWiresRestyleCurrent(const bool changed[kFunctionWireSlots], bool onScreen);

}  // namespace logicalnodes
