// The logical clipboard's copy and paste: the ids of their commands, as the module's
// menu and toolbar give them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"
#include "ui/wirograph_command_ids.h"

struct ClipboardCommandId {
  enum : int32_t {
    kLogicalCopy = IDM_WIROGRAPH_LOGICAL_COPY,
    kLogicalPaste = IDM_WIROGRAPH_LOGICAL_PASTE,
    kLogicalPasteIdentified = IDM_WIROGRAPH_LOGICAL_PASTE_IDENTIFIED,
  };
};

std::span<const modulelib::ModuleCommand> ClipboardCommands();
