// The logical clipboard's copy and paste: the ids of their commands, as the module's
// menu and toolbar give them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"

struct ClipboardCommandId {
  enum : int32_t {
    kLogicalCopy = 8001,
    kLogicalPaste = 8003,
    kLogicalPasteIdentified = 8004,
  };
};

std::span<const modulelib::ModuleCommand> ClipboardCommands();
