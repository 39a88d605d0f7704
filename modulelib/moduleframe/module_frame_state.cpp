// The shared module frame's table, state, version text and help, apart from the frame's window procedure:
// the shared dialogs that read the help file (the documentation output's) are compiled
// into page modules too, which have window procedures of their own.
#include "moduleframe/module_frame.h"

#include <cstdio>

namespace modulelib {

namespace {

const ModuleFrameTable* g_table = nullptr;
const char* g_versionText = nullptr;

}  // namespace

void ModuleFrameTableSet(const ModuleFrameTable* table) { g_table = table; }
const ModuleFrameTable* ModuleFrameTableGet() { return g_table; }
void ModuleVersionTextSet(const char* text) { g_versionText = text; }
void GetModuleVersionText(char* buffer, int32_t length) {
  if (length <= 0) return;
  const char* text = g_table && g_table->versionText ? g_table->versionText : g_versionText;
  std::snprintf(buffer, static_cast<size_t>(length), "%s", text ? text : "");
}

ModuleFrameState& ModuleFrame() {
  static ModuleFrameState state;
  return state;
}

void ModuleHelpShow() { HtmlHelpA(GetDesktopWindow(), ModuleFrame().helpFile, 0, 0); }

void ModuleHelpTopicShow(HWND owner, int32_t topic) {
  HtmlHelpA(owner, ModuleFrame().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

}  // namespace modulelib
