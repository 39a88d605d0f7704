// The command rows of the plan sign list of the device templates.
#include "templates/templates_commands.h"

#include "ui/circuit_command_starts.h"
#include "templates/plan_sign_list.h"

using namespace modulelib;

namespace {

namespace C = CircuitStart;

const ModuleCommand kRows[] = {
    {TemplateCommandId::kPlanSignList, C::kTool, [] { circuit::PlanSignListCommand(); }},
};

}  // namespace

std::span<const ModuleCommand> TemplateCommands() { return kRows; }
