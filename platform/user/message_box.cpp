// Message boxes, headless: each box is logged with its texts and answered by the
// automation (a registered answer or policy), else by its default button, as a user
// pressing Enter would. Beeps are logged.
#include <array>
#include <string_view>

#include "automation_log.h"
#include "display.h"
#include "win32_user.h"

namespace {

// The buttons of each MB_TYPEMASK value, left to right. Help (MB_HELP) never closes
// a box, so it is not among them.
struct ButtonSet {
  int count;
  std::array<int, 3> ids;
};
constexpr std::array<ButtonSet, 7> kButtonSets = {{
    {1, {IDOK}},
    {2, {IDOK, IDCANCEL}},
    {3, {IDABORT, IDRETRY, IDIGNORE}},
    {3, {IDYES, IDNO, IDCANCEL}},
    {2, {IDYES, IDNO}},
    {2, {IDRETRY, IDCANCEL}},
    {3, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}},
}};

// A default button beyond the last one (or on Help) falls back to the first, as
// Windows does.
int DefaultAnswer(const ButtonSet& buttons, UINT type) {
  const UINT index = (type & MB_DEFMASK) >> 8;
  return index < static_cast<UINT>(buttons.count) ? buttons.ids[index] : buttons.ids[0];
}

bool HasButton(const ButtonSet& buttons, int id) {
  for (int i = 0; i < buttons.count; ++i)
    if (buttons.ids[i] == id) return true;
  return false;
}

}  // namespace

TARVO_EXPORT int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  const UINT kind = uType & MB_TYPEMASK;
  if (kind >= kButtonSets.size()) {
    SetLastError(ERROR_INVALID_MSGBOX_STYLE);
    return 0;
  }
  const ButtonSet& buttons = kButtonSets[kind];
  // A box without a caption gets the one a Hungarian Windows gives it.
  const std::string_view caption = lpCaption ? lpCaption : "Hiba";
  const std::string_view text = lpText ? lpText : "";
  int answer = DefaultAnswer(buttons, uType);
  if (auto given = platform::user::AutomationMessageBoxAnswer(text, caption, uType);
      given && HasButton(buttons, *given)) {
    answer = *given;
  } else if (platform::user::DisplayTakesInput()) {
    // On a display the user answers the box.
    answer = platform::user::MessageBoxWindowRun(hWnd, text, caption, uType,
                                                 buttons.ids.data(), buttons.count, answer);
  }
  platform::user::AutomationRecord(AUTOMATION_MESSAGE_BOX, "", caption, text, uType, answer);
  return answer;
}

TARVO_EXPORT BOOL MessageBeep(UINT uType) {
  platform::user::AutomationRecord(AUTOMATION_BEEP, "", "", "", uType, 0);
  return TRUE;
}
