// The hooks of the host record through which the graphic base asks the running module
// about the elements on the page: the element event callback (double-click,
// floating-menu command, tool window, tooltip, command start), the builder of the
// right-click menu of the selection and the element-delete hook of the element
// commands. A module registers its own at its start; what the slots held before (the
// electrical shell's menu, the explorer's callback) comes back at its end, or when its
// library is freed while it runs, so that no slot is left pointing into freed code.
#pragma once

#include "appl_dll_vez_mu.h"

namespace modulekit {

struct ModuleElementHooks {
  HostApplicationHook elementEvent = nullptr;    // ApplicationHook
  HostMenuHook floatingMenu = nullptr;           // FloatingMenuHook
  HostAttribCommandHook elementDelete = nullptr; // AttribCommandHook
};

// Installs the hooks into the module's host record, keeping what the slots held; a
// second install replaces the module's hooks and keeps the first kept values.
void ModuleElementHooksInstall(const ModuleElementHooks& hooks);
// Gives every slot that still holds the module's hook its kept value back.
void ModuleElementHooksRemove();

}  // namespace modulekit
