// Message boxes: each box is logged with its texts and answered by the automation (a
// registered answer or policy); without one, on a display the user answers it, and
// headless its default button does, as a user pressing Enter would. A program's own
// message box dialog is answered alike. Beeps are logged.
#include <array>
#include <string>
#include <string_view>

#include "automation_log.h"
#include "dialogs.h"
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

// The script's answer when the box has that button; 0 when the script gives none.
int ScriptedAnswer(const ButtonSet& buttons, std::string_view text, std::string_view caption,
                   UINT type) {
  const auto given = platform::user::AutomationMessageBoxAnswer(text, caption, type);
  return given && HasButton(buttons, *given) ? *given : 0;
}

}  // namespace

namespace platform::user {

bool AnswerMessageBoxDialog(HWND dialog, const MessageBoxDialog& box) {
  std::string caption(static_cast<size_t>(GetWindowTextLengthA(dialog)) + 1, '\0');
  caption.resize(static_cast<size_t>(GetWindowTextA(dialog, caption.data(), static_cast<int>(caption.size()))));
  std::string text;
  if (HWND item = GetDlgItem(dialog, box.textControl)) {
    text.resize(static_cast<size_t>(GetWindowTextLengthA(item)) + 1);
    text.resize(static_cast<size_t>(GetWindowTextA(item, text.data(), static_cast<int>(text.size()))));
  }
  int answer = 0;
  const UINT kind = box.type & MB_TYPEMASK;
  if (kind < kButtonSets.size()) {
    const ButtonSet& buttons = kButtonSets[kind];
    answer = ScriptedAnswer(buttons, text, caption, box.type);
    if (answer == 0) {
      if (DisplayTakesInput()) return false;  // the user answers it
      answer = DefaultAnswer(buttons, box.type);
    }
  }
  AutomationRecord(AUTOMATION_MESSAGE_BOX, "", caption, text, box.type, answer);
  for (const AutomationBoxButton& button : box.buttons)
    if (button.answer == answer) {
      AutomationClick(dialog, button.controlId);
      break;
    }
  return true;
}

}  // namespace platform::user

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
  int answer = ScriptedAnswer(buttons, text, caption, uType);
  if (answer == 0) {
    answer = DefaultAnswer(buttons, uType);
    if (platform::user::DisplayTakesInput())
      answer = platform::user::MessageBoxWindowRun(hWnd, text, caption, uType, buttons.ids.data(),
                                                   buttons.count, answer);
  }
  platform::user::AutomationRecord(AUTOMATION_MESSAGE_BOX, "", caption, text, uType, answer);
  return answer;
}

TARVO_EXPORT BOOL MessageBeep(UINT uType) {
  platform::user::AutomationRecord(AUTOMATION_BEEP, "", "", "", uType, 0);
  return TRUE;
}
