// The GOOSE boxes' steps of later work.
#include "goosebox/goosebox_standins.h"

#include "frame/module_shell.h"
#include "volmarkmain.h"

INT_PTR LNodeClassDataStandIn(HWND owner, uint8_t) {
  constexpr int32_t kNotAvailable = 901, kInformationIcon = 64;
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNotAvailable, "", kInformationIcon, 0);
  return IDCANCEL;
}
