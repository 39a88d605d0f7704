// The context every layer of the base works in: the host record, the base state and
// the drawing settings of the open drawing. The bottom layer keeps them, so that each
// layer reaches them without reaching into the layers that fill them.
#pragma once

#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "drawing_settings_record.h"

namespace drawbase {

// The records themselves; read through the accessors below, which are inline because
// the record walk and append ask for them at every record. They live in Drawcore32
// itself: known as hidden where they are used, they are reached directly, not through
// the table of the library's addresses.
namespace context_detail {
#pragma GCC visibility push(hidden)
extern ApplDllVezMu* g_HostRecord;
extern ApplDllVezMu g_StandInHost;
extern BaseState g_BaseState;
extern BaseStateLive g_BaseStateLive;
#pragma GCC visibility pop
}  // namespace context_detail

// The host record given to SetSubMainAdress, or a zeroed stand-in until then (the
// pointer starts on the stand-in, so that no call asks which of the two it is).
inline ApplDllVezMu* Host() { return context_detail::g_HostRecord; }
inline BaseState& State() { return context_detail::g_BaseState; }
inline BaseStateLive& Live() { return context_detail::g_BaseStateLive; }
// The drawing settings record of the open drawing.
DrawingSettings& Settings();
// The drawing mode: 1 from start-up; 2 and above reserve layers 1..4 for the modules,
// 6 and 7 layers 1..18.
int32_t& DrawingMode();

}  // namespace drawbase
