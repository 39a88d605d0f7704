// The electrical shell's marker services that the page model and the marker jobs call
// through one table, so that tests can replace its entries.
#pragma once

#include <cstdint>

namespace modulelib {

struct MarkerShellProcs {
  // The remembered position of the job dialog and its show-pages switch.
  void (*getUserPageExecute)(int32_t* x, int32_t* y, int32_t* showPages);
  void (*saveUserPageExecute)(int32_t x, int32_t y, int32_t showPages);
  // Deletes every marker element of the page shown; the number deleted.
  int32_t (*deleteAreaSelect)(int32_t mode, int32_t flag);
  // Renumbers the markers of the page shown; 1 when a number changed.
  int32_t (*orderMarkeredElems)();
  // The context entry of the page shown (at most size - 1 characters).
  int32_t (*contextListFromOnePage)(char* buffer, int32_t size);
  // Rebuilds the current page's entry of the context list; 1 when it changed.
  int32_t (*refreshContextListOnePage)();
  void (*markeredDisabledToolBar)(int32_t flag, int32_t word);
};
MarkerShellProcs& MarkerShell();
void MarkerShellReset();

}  // namespace modulelib
