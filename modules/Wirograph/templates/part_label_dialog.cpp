// The part label dialog over the current label work area.
#include "templates/part_label_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "devices/device_edit_state.h"
#include "dialog_place.h"
#include "frame/dialog_pos.h"
#include "frame/frame_tools.h"
#include "stores/apparatus.h"
#include "templates/part_label_sync.h"

namespace {

constexpr int kOn = 32425, kTypeText = 32426, kSecondAttribute = 32326, kText = 32428;
constexpr int kAddName = 32430, kRemoveName = 32429, kVertical = 32432, kFirstPosition = 32401;
constexpr int kLastPosition = 32424, kPositionShown = 32431, kHelpTopic = 252;
constexpr char kSection[] = "DeviceNames";
constexpr char kNamesFile[] = "TerminalsName.Ini";
constexpr int kTextLength = 72;

circuit::PartLabelBlock& Label() { return circuit::DeviceEdit().label; }

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

std::string LabelText() { return std::string(Label().text, strnlen(Label().text, 73)); }

void LabelTextSet(const char* text) {
  if (LabelText() == text) return;
  std::memset(Label().text, 0, 73);
  std::memcpy(Label().text, text, strnlen(text, kTextLength));
}

std::string TypeText() {
  const ApparatusRecord& r = Apparatus().record;
  return std::string(r.typeText, strnlen(r.typeText, 37));
}

bool Filling(bool set = false, bool value = false) {
  static bool filling = false;
  if (set) filling = value;
  return filling;
}

}  // namespace

void PartLabelControlsUpdate(HWND dialog) {
  const uint8_t flags = PartLabelFlags(Label());
  const bool on = flags & kLabelOn, type = on && (flags & kLabelTypeText);
  Check(dialog, kOn, on);
  Check(dialog, kTypeText, flags & kLabelTypeText);
  Check(dialog, kSecondAttribute, flags & kLabelSecondAttribute);
  const bool vertical = PartLabelAngle(Label()) > 0.0f;
  Check(dialog, kVertical, vertical);
  SetDlgItemTextA(dialog, kVertical, vertical ? "Függőleges irányú.."_cp.c_str() : "Vízszintes irányú.."_cp.c_str());
  for (int id = 32427; id <= 32430; ++id) Enable(dialog, id, on && !type);
  for (const int id : {kTypeText, kPositionShown, kVertical}) Enable(dialog, id, on);
  Enable(dialog, kSecondAttribute, type);
  for (int id = kFirstPosition; id <= kLastPosition; ++id) Enable(dialog, id, on);
  char position[32];
  std::snprintf(position, sizeof position, "%s %i", "Hely:", PartLabelPosition(Label()));
  SetDlgItemTextA(dialog, kPositionShown, position);
  Filling(true, true);
  SetDlgItemTextA(dialog, kText, type ? TypeText().c_str() : on ? LabelText().c_str() : "");
  Filling(true, false);
}

INT_PTR CALLBACK PartLabelDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      DialogPlaceRightOfAnchor(dialog);
      SendDlgItemMessageA(dialog, kText, CB_LIMITTEXT, kTextLength, 0);
      ComboTextHistoryLoad(dialog, kText, kSection, kNamesFile);
      PartLabelControlsUpdate(dialog);
      return TRUE;
    case WM_HELP:
      LogicalHelpShow(GetDesktopWindow(), kHelpTopic);
      return TRUE;
    case WM_COMMAND:
      break;
    default:
      return FALSE;
  }
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  const uint8_t flags = PartLabelFlags(Label());
  const bool on = flags & kLabelOn;
  switch (id) {
    case IDOK:
      EndDialog(dialog, 1);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return TRUE;
    case kText: {
      if (Filling() || !on || (flags & kLabelTypeText)) return TRUE;
      char text[80] = {};
      if (code == CBN_SELCHANGE) {
        const LRESULT row = SendDlgItemMessageA(dialog, kText, CB_GETCURSEL, 0, 0);
        if (row >= 0 && SendDlgItemMessageA(dialog, kText, CB_GETLBTEXTLEN, static_cast<WPARAM>(row), 0) < 80)
          SendDlgItemMessageA(dialog, kText, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
      } else if (code == CBN_EDITCHANGE) {
        GetDlgItemTextA(dialog, kText, text, kTextLength + 1);
      } else {
        return TRUE;
      }
      LabelTextSet(text);
      return TRUE;
    }
    case kAddName:
      if (on && !(flags & kLabelTypeText))
        ComboTextHistoryAdd(dialog, kText, kSection, kNamesFile, kTextLength, nullptr);
      return TRUE;
    case kRemoveName:
      if (on && !(flags & kLabelTypeText))
        ComboTextHistoryStore(dialog, kText, kSection, kNamesFile, kTextLength, nullptr);
      return TRUE;
    case kOn:
      PartLabelFlagsSet(Label(), flags ^ kLabelOn);
      break;
    case kTypeText:
      if (on) PartLabelFlagsSet(Label(), flags ^ kLabelTypeText);
      break;
    case kSecondAttribute:
      if (on && (flags & kLabelTypeText)) PartLabelFlagsSet(Label(), flags ^ kLabelSecondAttribute);
      break;
    case kVertical:
      if (on) PartLabelAngleSet(Label(), PartLabelAngle(Label()) > 0.0f ? 0.0f : 90.0f);
      break;
    default:
      if (id >= kFirstPosition && id <= kLastPosition) {
        if (on) PartLabelPositionSet(Label(), static_cast<int16_t>(id - kFirstPosition));
        break;
      }
      return FALSE;
  }
  PartLabelControlsUpdate(dialog);
  return TRUE;
}
