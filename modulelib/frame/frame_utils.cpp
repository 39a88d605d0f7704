#include "frame/frame_utils.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "dialog_place.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "packed_field.h"
#include "segbase.h"
#include "win32_user.h"

namespace modulekit {

namespace {

bool g_waitActive = false;
HCURSOR g_waitPrevious = nullptr;
uint8_t g_deviceFunction[DEVICE_FUNCTION_RECORD_SIZE];
constexpr char kDeviceFunctionVersion[] = "ANSI V8.50";

}  // namespace

thread_local int32_t t_memErrorsShown = 0;

void TarvoMemError(int code) {
  ++t_memErrorsShown;
  char text[40];
  std::snprintf(text, sizeof text, "Memory Allocation Error:%i", code);
  ModuleShell().messageBox(GetFocus(), text, "ERROR", 16);
}

int32_t TarvoMemErrorsShown() { return t_memErrorsShown; }

void* TarvoMemLock(HGLOBAL* handle, size_t bytes) {
  *handle = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, bytes);
  if (!*handle) {
    TarvoMemError(1);
    return nullptr;
  }
  void* pointer = GlobalLock(*handle);
  if (!pointer) {
    GlobalFree(*handle);
    *handle = nullptr;
    TarvoMemError(2);
    return nullptr;
  }
  return pointer;
}

void TarvoMemFree(HGLOBAL* handle) {
  if (!handle || !*handle) return;
  GlobalUnlock(*handle);
  GlobalFree(*handle);
  *handle = nullptr;
}

void SafeMemset(void* pointer, int byte, int32_t count) {
  if (pointer && count > 0) std::memset(pointer, byte, static_cast<size_t>(count));
}

void WaitCursorBegin() {
  if (g_waitActive) return;
  g_waitActive = true;
  g_waitPrevious = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
}

void WaitCursorEnd() {
  if (!g_waitActive) return;
  g_waitActive = false;
  SetCursor(g_waitPrevious);
}

size_t BoundedStrCat(char* target, const char* text, size_t size) {
  if (!target || size == 0) return 0;
  size_t length = strnlen(target, size);
  if (length >= size - 1) {
    target[size - 1] = '\0';
    return size - 1;
  }
  for (; text && *text && length < size - 1; ++text) target[length++] = *text;
  std::memset(target + length, 0, size - length);
  return length;
}

char* BoundedStrCopy(char* target, const char* text, size_t size) {
  if (!target || !text || size == 0) return nullptr;
  const size_t length = strnlen(text, size - 1);
  std::memcpy(target, text, length);
  std::memset(target + length, 0, size - length);
  return target + length;
}

void IecName(char* target, const char* name, size_t size) {
  const ApplDllVezMu* host = ModuleHost();
  const bool iec = host && (host->SystemOptionBits & 0x400);
  if (!target || size == 0) return;
  target[0] = '\0';
  if (iec) BoundedStrCat(target, "IEC_", size);
  BoundedStrCat(target, name ? name : "", size);
}

void PointToGridCell(double x, double y, int32_t* column, int32_t* row) {
  // Truncation toward zero, as the cells were always counted; far-off points are
  // clamped before the cast so that no value overflows it.
  const double c = std::trunc(std::fmin(std::fmax((x + 2.5) / 5, -1.0), 1000.0));
  const double r = 49 - std::trunc(std::fmin(std::fmax((y + 2.5) / 5, -1000.0), 1000.0));
  *column = static_cast<int32_t>(std::fmin(std::fmax(c, 0.0), PAGE_GRID_COLUMNS - 1));
  *row = static_cast<int32_t>(std::fmin(std::fmax(r, 0.0), PAGE_GRID_ROWS - 1));
}

void GridCellToPoint(int32_t column, int32_t row, double* x, double* y) {
  // The point may be a field of a packed record: its bytes are copied.
  PackedStore(x, static_cast<float>(column) * 5.0f);
  PackedStore(y, static_cast<float>(49 - row) * 5.0f);
}

uint8_t* DeviceFunctionRecord() { return g_deviceFunction; }

int ReadDeviceFunctionRecord(int unit, int level, int element, int segment) {
  std::memset(g_deviceFunction, 0, sizeof g_deviceFunction);
  int read = 0;
  const int result = DataBaseSegmensRead(unit, level, element, segment, g_deviceFunction,
                                         sizeof g_deviceFunction, &read);
  if (result != 0 || std::memcmp(g_deviceFunction, kDeviceFunctionVersion, sizeof kDeviceFunctionVersion) != 0)
    std::memset(g_deviceFunction, 0, sizeof g_deviceFunction);
  return result;
}

int WriteDeviceFunctionRecord(int unit, int level, int element, int segment) {
  std::memcpy(g_deviceFunction, kDeviceFunctionVersion, sizeof kDeviceFunctionVersion);
  int count = 0;
  int lengths[64] = {};
  int result = DataBaseGetSegmens(unit, level, element, &count, lengths, 64);
  if (result != 0) return result;
  if (count < segment && (result = DataBaseSetSegmens(unit, level, element, segment)) != 0) return result;
  const int entries = g_deviceFunction[11] | (g_deviceFunction[12] << 8);
  constexpr int kMostEntries = (DEVICE_FUNCTION_RECORD_SIZE - DEVICE_FUNCTION_HEAD_SIZE) / DEVICE_FUNCTION_ENTRY_SIZE;
  const int length = DEVICE_FUNCTION_HEAD_SIZE + (entries < kMostEntries ? entries : kMostEntries) * DEVICE_FUNCTION_ENTRY_SIZE;
  result = DataBaseSegmensWrite(unit, level, element, segment, g_deviceFunction, length);
  if (Ell* ell = ModuleEll()) ell->ProjectChanged = 1;
  return result;
}

void FitDialogFrameToAnchor(HWND dialog, HWND anchor) {
  RECT client, toolRect;
  if (!anchor || !GetClientRect(dialog, &client) || !GetWindowRect(anchor, &toolRect)) return;
  const int32_t width = client.right - client.left +
                        2 * (GetSystemMetrics(SM_CXDLGFRAME) + GetSystemMetrics(SM_CXSIZEFRAME));
  const int32_t height = client.bottom - client.top + GetSystemMetrics(SM_CYCAPTION) +
                         2 * (GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYSIZEFRAME));
  int32_t x = toolRect.left, y = toolRect.bottom;
  MoveDialogBoxToPoint(&x, &y, width, height);
  MoveWindow(dialog, x, y, width, height, TRUE);
}

}  // namespace modulekit
