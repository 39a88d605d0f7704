// The single-line symbol refresh: every single-line symbol of the field's single-line
// pages brought into agreement with its device record and its symbol database, what
// disagrees reported in the error log "Refresh".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

// What the refresh found, by message id of the module's string table.
constexpr int32_t kRefreshNoElement = 301;        // the symbol's element has no drawing: left as drawn
constexpr int32_t kRefreshElementUnnamed = 302;   // the element has no name: left as drawn
constexpr int32_t kRefreshRecordUnnamed = 303;    // the record takes the element's name
constexpr int32_t kRefreshNamesDiffer = 304;      // the record names another symbol: left as drawn
constexpr int32_t kRefreshNoSymbolNumber = 305;   // the record has no symbol: the group goes
constexpr int32_t kRefreshDuplicate = 306;        // a second symbol of a device: the group goes
constexpr int32_t kRefreshMoved = 307;            // the record takes the drawing's placement
constexpr int32_t kRefreshPlainNoElement = 308;   // a plain symbol's element is not there: left as drawn
constexpr int32_t kRefreshPlainElementUnnamed = 309;   // its element has no name: left as drawn
constexpr int32_t kRefreshPlainUnnamed = 310;     // the plain symbol carries no name: drawn again with it
constexpr int32_t kRefreshPlainNamesDiffer = 311;  // it carries another name: left as drawn
constexpr int32_t kRefreshNotOnAnyPage = 312;     // the device loses its single-line symbol data
constexpr int32_t kRefreshTemplate = 313;         // the record takes its template's text settings

struct SingleLineRefreshFinding {
  int32_t id = 0;
  int32_t device = 0;
  int32_t page = 0;
  double x = 0, y = 0;
  std::string designation;   // the device's, CP1250
  std::string detail;        // the symbol's number or names, CP1250, when the finding has them
};

// The run over the pages and the devices; the findings in the order found.
std::vector<SingleLineRefreshFinding> SingleLineRefreshRun();
// The refresh of the device list dialog (button 1623): the run with its log. 1 when it
// ran, 0 when the log could not be started.
int SingleLineSymbolRefresh(HWND dialog);
// The module's logs read the open project's records and options and show in the shell's
// log viewer while the module runs; the end gives the defaults back.
void SingleLineErrorLogContextSet();
void SingleLineErrorLogContextReset();
// The log of the last refresh of the current field, in the log viewer or the editor.
void SingleLineSymbolRefreshLogShow(HWND dialog);
