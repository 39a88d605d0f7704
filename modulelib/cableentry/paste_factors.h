// The user scale factors of the base state held at a value while a drawing is
// generated into the paste buffer or placed, and given back after; the page's drawing
// scale the generations divide paper millimetres by.
#pragma once

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"

inline BaseState* LayoutBaseState() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->BaseStateRecord : nullptr;
}

inline double LayoutDrawingScale() {
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* d = host ? host->DrawingSettingsRecord : nullptr;
  return d && d->DrawingScale > 0 ? d->DrawingScale : 1.0;
}

class PasteFactorsHeld {
 public:
  explicit PasteFactorsHeld(double factor) {
    if (BaseState* s = LayoutBaseState()) {
      std::memcpy(kept_, s->PasteFactors, sizeof kept_);
      s->PasteFactors[0] = s->PasteFactors[1] = factor;
    }
  }
  ~PasteFactorsHeld() {
    if (BaseState* s = LayoutBaseState()) std::memcpy(s->PasteFactors, kept_, sizeof kept_);
  }
  PasteFactorsHeld(const PasteFactorsHeld&) = delete;
  PasteFactorsHeld& operator=(const PasteFactorsHeld&) = delete;

 private:
  double kept_[2] = {1.0, 1.0};
};
