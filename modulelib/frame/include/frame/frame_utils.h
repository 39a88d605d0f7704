// Small services nearly every part of a module calls: zero-filled global memory blocks
// with one error message, the wait cursor, bounded text copies, the "IEC_" name prefix,
// the page grid of 80 x 50 cells and the device-function record's reader and writer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

namespace modulekit {

// A fixed, zero-filled, locked global block; null after "Memory Allocation Error:1"
// (allocation) or ":2" (lock) was shown, with *handle null.
void* TarvoMemLock(HGLOBAL* handle, size_t bytes);
// The memory routines' message for memory that could not be had: "Memory Allocation
// Error:<code>" in the stop box.
void TarvoMemError(int code);
// How many of those messages this thread has shown: a job that tells a failure once
// sees whether the memory routines told it already.
int32_t TarvoMemErrorsShown();
// Unlocks and frees the block of a set handle and clears it.
void TarvoMemFree(HGLOBAL* handle);
void SafeMemset(void* pointer, int byte, int32_t count);

// Nested begins need one end, which brings back the cursor before the first begin.
void WaitCursorBegin();
void WaitCursorEnd();

// Appends within `size` bytes, zero-fills the rest and keeps a zero at size - 1; the
// new length.
size_t BoundedStrCat(char* target, const char* text, size_t size);
// Copies at most size - 1 bytes, zero-fills the rest; the end of the copy (null for
// null arguments).
char* BoundedStrCopy(char* target, const char* text, size_t size);
// "IEC_" + name when the system's IEC 61850 option is on, else the name; `target`
// holds `size` bytes.
void IecName(char* target, const char* name, size_t size);

// The 80 x 50 grid of 5-unit cells of a plan page: column 0 at the left, row 0 at the
// top (drawing y grows upwards).
constexpr int32_t PAGE_GRID_COLUMNS = 80;
constexpr int32_t PAGE_GRID_ROWS = 50;
void PointToGridCell(double x, double y, int32_t* column, int32_t* row);
void GridCellToPoint(int32_t column, int32_t row, double* x, double* y);

// The device function record of the module: valid when it begins with "ANSI V8.50".
constexpr int32_t DEVICE_FUNCTION_RECORD_SIZE = 18202;
uint8_t* DeviceFunctionRecord();
// Reads at most the record's size; anything not beginning with the version text (a
// short, failed or foreign read included) leaves the record cleared. The Segbase result.
int ReadDeviceFunctionRecord(int unit, int level, int element, int segment);
// Stores the record under its version text: the 13-byte head and as many 141-byte
// entries as its count says (at most 129), the element's segment count raised to the
// segment when lower. The project-changed word of `Ell` is set after the write, whatever
// its result; an error of the segment count leaves the stored record and the word alone.
// The Segbase result.
constexpr int32_t DEVICE_FUNCTION_HEAD_SIZE = 13;
constexpr int32_t DEVICE_FUNCTION_ENTRY_SIZE = 141;
int WriteDeviceFunctionRecord(int unit, int level, int element, int segment);

// A page memory record: the global handle of its block and the locked pointer.
struct PageMemoryBlock {
  HGLOBAL handle;
  void* pointer;
};
// Unlocks and frees the block and clears the handle and the pointer.
void ReleasePageMemoryBlock(PageMemoryBlock* block);

// The dialog sized around its client area and placed with its top-left corner at the
// anchor's bottom-left corner, kept on the monitor; nothing without an anchor.
void FitDialogFrameToAnchor(HWND dialog, HWND anchor);

}  // namespace modulekit
