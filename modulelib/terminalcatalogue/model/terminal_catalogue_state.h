// The library's own globals: the module's host record and resources, the marks of the
// lists' rows, the filling guard and the hover window's state.
#pragma once

#include <cstdint>

#include "terminalcatalogue/terminal_catalogue.h"

namespace terminalcatalogue {

constexpr int32_t kMostRows = 3830;  // the entries of a function list
constexpr int32_t kHoverTimer = 64400;

struct CatalogueGlobals {
  ApplDllVezMu* host = nullptr;
  HINSTANCE resources = nullptr;
  CatalogueMessageBox box = nullptr;
  bool marks[kCatalogueLists][kMostRows] = {};
  int32_t filling = 0;  // a list is being filled: its selections are not choices
  HBITMAP functionBitmap = nullptr;
};
CatalogueGlobals& Globals();

}  // namespace terminalcatalogue
