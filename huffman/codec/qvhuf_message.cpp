// Message boxes of Qv_Compress and Qv_Expand.
#include "qvhuf_message.h"

#include <cstdarg>
#include <cstdio>

#include "win32_user.h"

void QvHufMessage(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  MessageBoxA(GetFocus(), text, "ERROR", MB_OK);
}
