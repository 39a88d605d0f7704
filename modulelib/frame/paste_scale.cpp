#include "frame/paste_scale.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "frame/module_shell.h"

namespace {

BaseState* Base() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->BaseStateRecord : nullptr;
}

}  // namespace

void PasteScaleKept::Hold(double factor) {
  BaseState* base = Base();
  if (!base) return;
  std::memcpy(kept_, base->PasteFactors, sizeof kept_);  // the base state lies packed
  base->PasteFactors[0] = base->PasteFactors[1] = factor;
  held_ = true;
}

void PasteScaleKept::GiveBack() {
  BaseState* base = Base();
  if (!base || !held_) return;
  std::memcpy(base->PasteFactors, kept_, sizeof kept_);
  held_ = false;
}
