// The graphic base's state record behind a host record, as every deliverable below the
// module kit reaches it: null without a record or before the base has published its
// addresses, so that the null case is answered in one place.
#pragma once

#include "appl_dll_vez_mu.h"

inline BaseState* HostBaseState(const ApplDllVezMu* host) { return host ? host->BaseStateRecord : nullptr; }
