// The general print values of the base state, as the printing deliverables reach them
// through the host record. Without a base state (no graphic base behind the record)
// they read as the defaults, and nothing written there is kept.
#pragma once

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "host_base_state.h"

inline PrintViewValues* PrintViewOf(const ApplDllVezMu* host) {
  if (BaseState* base = HostBaseState(host)) return &base->PrintView;
  static thread_local PrintViewValues defaults;
  defaults = kPrintViewDefaults;
  return &defaults;
}
