// Message boxes, headless: each box is logged with its text and answered with its
// default button.
#include <cstdio>
#include <string>

#include "cp1250.h"
#include "win32_user.h"

namespace {

int DefaultAnswer(UINT type) {
  const UINT buttons = type & 0x0Fu;
  const UINT defaultIndex = (type & 0xF00u) >> 8;
  static const int answers[][3] = {
      {IDOK, IDOK, IDOK},          {IDOK, IDCANCEL, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
      {IDYES, IDNO, IDCANCEL},     {IDYES, IDNO, IDNO},        {IDRETRY, IDCANCEL, IDCANCEL},
  };
  if (buttons > 5 || defaultIndex > 2) return IDOK;
  return answers[buttons][defaultIndex];
}

}  // namespace

TARVO_EXPORT int MessageBoxA(HWND, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  std::fprintf(stderr, "[message box] %s: %s\n", cp1250::ToUtf8(lpCaption ? lpCaption : "").c_str(),
               cp1250::ToUtf8(lpText ? lpText : "").c_str());
  return DefaultAnswer(uType);
}

TARVO_EXPORT BOOL MessageBeep(UINT) { return TRUE; }
