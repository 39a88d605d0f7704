// The plan sign list of the device templates: the ids of their commands, as the
// module's menu and toolbar give them, and their rows of the module's command table.
#pragma once

#include <cstdint>
#include <span>

#include "moduleframe/module_commands.h"
#include "ui/wirograph_command_ids.h"
#include "plans/plan_list_command_ids.h"

struct TemplateCommandId {
  enum : int32_t {
    kPlanSignList = IDM_PLAN_SIGN_LIST,
  };
};

std::span<const modulelib::ModuleCommand> TemplateCommands();
