// The redraw of one group: erased in the background's pen, drawn in its own colours or
// in the highlight colour the caller set.
#include "base/group_redraw.h"

#include "appl_dll_vez_mu.h"
#include "frame/module_shell.h"
#include "output_targets.h"
#include "record_render.h"

using namespace modulekit;

namespace {

void Pass(int32_t address, int32_t draw, int32_t erase) {
  if (erase) {
    set_draw_maszk(0);
    record_adress_wiew(address);
    set_draw_maszk(1);
  }
  if (draw) record_adress_wiew(address);
}

}  // namespace

void GroupRedraw(int32_t address, int32_t draw, int32_t erase) {
  if (address <= 0) return;
  ApplDllVezMu* host = ModuleHost();
  ScreenON();
  Pass(address, draw, erase);
  ScreenOFF();
  if (!host) return;
  if (host->VirtualDisplayOn) {
    VirtON();
    Pass(address, draw, erase);
  }
  host->PastePlaceState = 1;
}
