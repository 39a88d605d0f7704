// The part chart of a device group right of its type cell: a header band with the
// symbol parts (their symbols and terminal names) and the box parts (their names) of the
// device type, then one row per device with its designation and, under every part, the
// page and column where that part of that device is placed; the group's devices that do
// not share one part structure are reported.
#pragma once

#include <cstdint>

// The error-list code of a group whose devices differ in their part structure.
constexpr int32_t kPartStructureDiffers = 159;

// Draws the chart of rows firstRow .. firstRow + count - 1 of the device table (one
// group) and runs the structure check.
void CheckSameTypeSymbolBox(int firstRow, int count);
void DrawPartChartHeader(int start, int end, int width, int total, int boxMode);
void DrawDevicePartRow(int row, int start, int end, int boxMode, int width, int lastRow, int rowHeight);
void DrawPartReference(int part, int boxMode, int start, int rowHeight);
void DrawWrappedBoxText(double x, const char* text);
// 1 when a symbol part (boxMode 0: parts start..end from 1 that have a symbol) or a box
// part (boxMode 1: start..end - 1) carries a function text, and function texts are shown.
int HasFunctionTexts(int start, int end, int boxMode);
// The widest device function text of symbol parts first..last (kind 0, from 1) or box
// parts first..last - 1 (kind 1) raised into maxWidth, when the function table is on.
void DeviceFunctionTextWidth(int first, int last, int kind, int& maxWidth);
