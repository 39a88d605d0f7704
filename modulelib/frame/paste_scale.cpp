#include "frame/paste_scale.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "frame/module_shell.h"

namespace modulekit {

void PasteScaleKept::Hold(double factor) {
  if (!state_) {
    state_ = ModuleBaseState();
    if (!state_) return;
    std::memcpy(kept_, state_->PasteFactors, sizeof kept_);  // the base state lies packed
  }
  state_->PasteFactors[0] = state_->PasteFactors[1] = factor;
}

void PasteScaleKept::GiveBack() {
  if (!state_) return;
  std::memcpy(state_->PasteFactors, kept_, sizeof kept_);
  state_ = nullptr;
}

}  // namespace modulekit
