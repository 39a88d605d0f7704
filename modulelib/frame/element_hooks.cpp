// The registration of a module's element hooks in the host record.
#include "frame/element_hooks.h"

#include "frame/module_globals.h"

namespace modulekit {

namespace {

struct Registration {
  bool installed = false;
  ApplDllVezMu* host = nullptr;
  ModuleElementHooks own;
  ModuleElementHooks kept;
};
Registration g_registration;

// A slot that another party has filled since is theirs now, and stays as it is.
template <typename Hook>
void GiveBack(Hook& slot, Hook own, Hook kept) {
  if (slot == own) slot = kept;
}

}  // namespace

void ModuleElementHooksInstall(const ModuleElementHooks& hooks) {
  ApplDllVezMu* host = ModuleGlobalsRecord().host;
  if (!host) return;
  Registration& r = g_registration;
  if (!r.installed || r.host != host) {
    r.kept = ModuleElementHooks{host->ApplicationHook, host->FloatingMenuHook, host->AttribCommandHook};
    r.host = host;
    r.installed = true;
  }
  r.own = hooks;
  host->ApplicationHook = hooks.elementEvent;
  host->FloatingMenuHook = hooks.floatingMenu;
  host->AttribCommandHook = hooks.elementDelete;
}

void ModuleElementHooksRemove() {
  Registration& r = g_registration;
  if (!r.installed || !r.host) return;
  GiveBack(r.host->ApplicationHook, r.own.elementEvent, r.kept.elementEvent);
  GiveBack(r.host->FloatingMenuHook, r.own.floatingMenu, r.kept.floatingMenu);
  GiveBack(r.host->AttribCommandHook, r.own.elementDelete, r.kept.elementDelete);
  r = Registration{};
}

}  // namespace modulekit
