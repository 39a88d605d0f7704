// The shared name check and commands of the IEC name dialogs.
#include "iec/iec_name_check.h"

#include "frame/combo_history.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr const char* kHistoryFile = "Goose.Ini";
constexpr int kNameUsed = 1556;
constexpr int32_t kStopIcon = 16;
constexpr int kNameSize = 32, kDescriptionSize = 128;

void OkFollows(HWND dialog, const std::string& name, size_t minimum) {
  EnableWindow(GetDlgItem(dialog, IDOK), name.size() >= minimum ? TRUE : FALSE);
}

bool Used(const std::string& name, const std::vector<std::string>& siblings, bool modify, const std::string& own) {
  for (const std::string& sibling : siblings) {
    if (sibling != name) continue;
    return !(modify && name == own);
  }
  return false;
}

}  // namespace

IecNameOutcome IecNameCheck(const std::string& name, const std::function<std::vector<std::string>()>& siblings,
                            bool modify, const std::string& ownName, const IecNameRule& rule) {
  const bool shortName = name.size() < rule.minimum;
  if (shortName && !rule.siblingsFirst) return IecNameOutcome::TooShort;
  if (Used(name, siblings(), modify, ownName)) return IecNameOutcome::Used;
  return shortName ? IecNameOutcome::TooShort : IecNameOutcome::Accepted;
}

bool IecNameOutcomeTell(HWND dialog, HINSTANCE resources, IecNameOutcome outcome, const char* name) {
  switch (outcome) {
    case IecNameOutcome::Accepted: return true;
    case IecNameOutcome::Used: VolmarkBoxQuestion(dialog, resources, kNameUsed, name, kStopIcon, 0); return false;
    case IecNameOutcome::TooShort: break;
  }
  MessageBeep(MB_OK);
  return false;
}

std::string IecNameBoxText(HWND dialog, bool fromList) {
  char text[kNameSize] = {};
  if (fromList) {
    const LRESULT index = SendDlgItemMessageA(dialog, kIecNameBox, CB_GETCURSEL, 0, 0);
    // An entry too long for the name (a hand-edited history) is not read past the buffer.
    if (index >= 0 &&
        SendDlgItemMessageA(dialog, kIecNameBox, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) < kNameSize) {
      SendDlgItemMessageA(dialog, kIecNameBox, CB_GETLBTEXT, static_cast<WPARAM>(index),
                          reinterpret_cast<LPARAM>(text));
      return text;
    }
  }
  GetDlgItemTextA(dialog, kIecNameBox, text, sizeof text);
  return text;
}

INT_PTR IecNameDialogCommand(HWND dialog, WPARAM wParam, const IecNameDialogKind& kind, bool (*accept)(HWND)) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == kIecNameBox && (code == CBN_EDITCHANGE || code == CBN_SELCHANGE) && kind.nameEditable) {
    OkFollows(dialog, IecNameBoxText(dialog, code == CBN_SELCHANGE), kind.minimum);
    return TRUE;
  }
  int changed = 0;
  switch (id) {
    case kIecNameAdd:
      ComboHistoryWrite(dialog, kIecNameBox, kind.nameSection, kHistoryFile, kNameSize, &changed);
      return TRUE;
    case kIecNameRemove:
      ComboHistoryRemoveText(dialog, kIecNameBox, kind.nameSection, kHistoryFile, kNameSize, &changed);
      if (kind.removeRechecks) OkFollows(dialog, IecNameBoxText(dialog, false), kind.minimum);
      return TRUE;
    case kIecDescriptionAdd:
      if (kind.descriptionSection)
        ComboHistoryWrite(dialog, kIecDescriptionBox, kind.descriptionSection, kHistoryFile, kDescriptionSize,
                          &changed);
      return TRUE;
    case kIecDescriptionRemove:
      if (kind.descriptionSection)
        ComboHistoryRemoveText(dialog, kIecDescriptionBox, kind.descriptionSection, kHistoryFile, kDescriptionSize,
                               &changed);
      return TRUE;
    default:
      break;
  }
  if (id != IDOK && id != IDCANCEL) return FALSE;
  // OK ends the dialog only with a name the dialog accepts; Cancel ends it with 0.
  if (id == IDCANCEL || accept(dialog)) EndDialog(dialog, id == IDOK ? IDOK : 0);
  return TRUE;
}

}  // namespace modulelib
