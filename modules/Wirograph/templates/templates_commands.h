// The plan sign list of the device templates: the ids of their commands, as the
// module's menu and toolbar give them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"

struct TemplateCommandId {
  enum : int32_t {
    kPlanSignList = 22029,
  };
};

std::span<const modulelib::ModuleCommand> TemplateCommands();
