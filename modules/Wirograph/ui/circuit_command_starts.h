// How the circuit module starts its commands before their features run; the features'
// command rows name these starts.
#pragma once

#include "moduleframe/module_commands.h"

namespace CircuitStart {
using S = modulelib::ModuleCommandStart;
using A = modulelib::ModuleCommandAfter;
using W = modulelib::ModuleCommandStateWord;
// The feature alone: it does what start it needs.
constexpr modulelib::ModuleCommandPattern kNone{};
// The selection window cleared with the command's id, the command recorded, the running
// command ended.
constexpr modulelib::ModuleCommandPattern kCommand{S::kFull, true, false, A::kNothing, false};
// That start with the command's button pressed, and every button enabled after the
// feature.
constexpr modulelib::ModuleCommandPattern kTool{S::kFull, true, true, A::kEnableAll, false};
// That start with the feature bit of the command flag word set: the feature sets up an
// interactive command and presses its own button.
constexpr modulelib::ModuleCommandPattern kFlag{S::kFull, true, false, A::kNothing, true, W::kCommandMenu};
// A running point input survives the command, its rubber band hidden meanwhile.
constexpr modulelib::ModuleCommandPattern kPoint{S::kPageTool, true, false, A::kNothing, false};
// That start with the command's button pressed around the feature.
constexpr modulelib::ModuleCommandPattern kPointTool{S::kPageTool, true, true, A::kEnableExact, false};
// The drawing settings: that start keeping the selection window.
constexpr modulelib::ModuleCommandPattern kPointKeepingSelection{S::kPageTool, false, false, A::kNothing, false};
}  // namespace CircuitStart
