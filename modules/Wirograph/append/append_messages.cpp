// The page append's messages.
#include "append/append_messages.h"

#include <cstdio>
#include <string>

#include "frame/module_shell.h"

using namespace modulekit;

void AppendMessage(HWND owner, int32_t id, const char* argument) {
  char text[1024] = "";
  if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text) <= 0)
    std::snprintf(text, sizeof text, "[%i]", id);
  std::string shown = text;
  const size_t at = shown.find("%s");
  if (at != std::string::npos) shown.replace(at, 2, argument ? argument : "");
  ModuleShell().messageBox(owner ? owner : ModuleMainWindow(), shown.c_str(), "TarvoCAD VOLMARK", MB_OK | MB_ICONHAND);
}
