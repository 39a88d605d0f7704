// The base's message box and its wrappers.
#include "message_box.h"

#include <cstdio>

#include "shell_internal.h"

using namespace drawshell;

TARVO_EXPORT int32_t BaseMessageBox(HWND owner, const char* text, const char* caption,
                                    uint32_t flags) {
  ApplDllVezMu* host = Host();
  ++host->OpenMessageBoxCount;
  const int32_t answer = MessageBoxA(owner, text, caption ? caption : "", flags);
  --host->OpenMessageBoxCount;
  return answer;
}

TARVO_EXPORT int32_t BoxQuestion(int32_t id, const char* argument, uint32_t flags) {
  char format[520];
  BaseStringLoad(id, format, sizeof format);
  char text[520];
  wsprintfA(text, format, argument ? argument : "");
  return BaseMessageBox(Host()->MainWindowHandle, text, BASE_MESSAGE_CAPTION, flags | 0x10);
}

namespace drawdb {

int BaseBox(HWND owner, const char* text, const char* caption, UINT flags) {
  return BaseMessageBox(owner, text, caption, flags);
}

void MemoryErrorBox(const char* tag) { BoxQuestion(36, tag, MB_ICONSTOP); }

}  // namespace drawdb
