// The module's messages with their built-in texts.
#include "io_messages.h"

#include <cstdio>

#include "frame/module_globals.h"
#include "message_box.h"
#include "win32_user.h"

using namespace modulekit;

int32_t IoMessageBox(HWND owner, int32_t id, const char* fallback, const char* argument, uint32_t flags) {
  char format[512] = "";
  if (id <= 0 || ModuleGlobalsRecord().resource == nullptr ||
      LoadStringA(ModuleGlobalsRecord().resource, static_cast<UINT>(id), format, sizeof format) <= 0)
    std::snprintf(format, sizeof format, "%s", fallback ? fallback : "");
  char text[1024];
  std::snprintf(text, sizeof text, format, argument ? argument : "");
  return BaseMessageBox(owner, text, BASE_MESSAGE_CAPTION, flags);
}
