// The fitting module's entry of total generation: the prepare call that makes the
// module ready for the per-field generation without its menu and window, and the
// release call that gives everything back.
#pragma once

#include <cstdint>

#include "win32.h"

struct ApplDllVezMu;
namespace modulekit {
struct Ell;
}  // namespace modulekit

// 0 ready (prepare) or released (release), 1 refused.
int32_t FittingGenMain(int32_t start, ApplDllVezMu* host, modulekit::Ell* ell, HWND analysisWindow, HWND progressWindow,
                       HWND progressBar);
