// The snap settings of automatic capture: reading and writing the switches in the user
// state, and the dialog that edits them and selects point mode 9 on OK.
#include "snap_settings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "base_utils.h"
#include "dialog_place.h"
#include "markers.h"
#include "message_box.h"
#include "numeric_fields.h"
#include "point_dialogs.h"
#include "point_input.h"
#include "spin_buttons.h"
#include "toolbar_state.h"
#include "user_state.h"
#include "window_redraw.h"
#include "../base/base.h"
#include "command.h"
#include "../render/render.h"
#include "base_command_ids.h"


using drawbase::Host;
using drawbase::State;

namespace {

constexpr int32_t kSnapCommand = IDM_BASE_SNAP_SETTINGS;
constexpr int32_t kAlreadyOpenMessage = 121;
constexpr int32_t kHelpButton = 2082;
constexpr int32_t kHelpTopic = 115;
constexpr int32_t kAutoCaptureMode = 9;
constexpr const char* kSection = "PtElkap";

// The ids of the nine check boxes do not form one run, so CheckIdOf turns a switch index into an
// id and SwitchOfCheck turns it back.
constexpr int32_t kFirstCheck = 32221;  // 32221..32227: the first seven switches
constexpr int32_t kMainDirectionCheck = 32243;
constexpr int32_t kGridCheck = 32244;
constexpr int32_t kRefreshButton = 32228;
constexpr int32_t kDistanceCombo = 32237;
constexpr int32_t kListRemove = 32238;
constexpr int32_t kListAdd = 32239;
constexpr int32_t kSpinUp = 32240;
constexpr int32_t kSpinDown = 32241;

struct MarkerSample {
  int32_t id;
  int32_t kind;
};
// The kinds do not follow the ids: 32231 shows kind 4 and 32232 kind 3. DrawItem therefore looks
// the id up here instead of computing the kind.
constexpr MarkerSample kSamples[9] = {{32229, 1}, {32230, 2}, {32231, 4}, {32232, 3}, {32233, 5},
                                      {32234, 6}, {32235, 7}, {32245, 9}, {32246, 10}};

// Entry i here, in kSwitchDefaults, SwitchOf, CheckIdOf and SnapFlags stands for the same switch.
// Reordering one of them alone would make a check box edit one switch and store another.
constexpr const char* kSwitchKeys[9] = {"MeglevoPt",    "FelezoPt",  "MerolegesFl",
                                        "MetszoPtFl",   "KorKozeppont", "KorErinto",
                                        "Parhuzamos",   "FoIranyba", "Racs"};
constexpr char kSwitchDefaults[9] = {'+', '+', '+', '+', '-', '+', '+', '-', '-'};

// The dialog's working copy. It reaches the user state only in Confirm, so Cancel has nothing to
// undo. As a global it also keeps the pointers in g_DistanceRows valid after InitDialog returns.
SnapSettings g_Edit{};
int32_t g_DlgOpen = 0;
uint8_t g_StartMode = 0;
// Cleared when the dialog is initialised and set by Confirm; the value stays readable through
// SnapSettingsChangedFlag after the dialog has closed.
int32_t g_Changed = 0;
NumFieldRow g_DistanceRows[2];

// The switches of a record in their user-state order.
int32_t* SwitchOf(SnapSettings& s, int i) {
  // The table is built on each call because it holds addresses inside the record passed in.
  // Callers keep i within 0 to 8.
  int32_t* switches[9] = {&s.MeglevoPt,  &s.FelezoPt,  &s.MerolegesFl,
                          &s.MetszoPtFl, &s.KorKozeppont, &s.KorErinto,
                          &s.Parhuzamos, &s.FoIranyba, &s.Racs};
  return switches[i];
}

int32_t CheckIdOf(int i) {
  if (i < 7) return kFirstCheck + i;
  return i == 7 ? kMainDirectionCheck : kGridCheck;
}

int SwitchOfCheck(int32_t id) {
  // Returns -1 for an id that is no check box, which Command uses to leave other controls alone.
  for (int i = 0; i < 9; ++i)
    if (CheckIdOf(i) == id) return i;
  return -1;
}

// The live settings are kept with the rest of the user state.
SnapSettings LiveSettings() {
  const drawbase::UserStateValues& v = drawbase::UserValues();
  SnapSettings s{};
  // Only bit 0 of a stored flag counts: a stored 3 is read as 1, a stored 2 as 0.
  for (int i = 0; i < 9; ++i) *SwitchOf(s, i) = v.SnapFlags[i] & 1;
  s.AktPTav = v.AktPTav;
  return s;
}

void StoreLiveSettings(SnapSettings s) {
  drawbase::UserStateValues& v = drawbase::UserValues();
  for (int i = 0; i < 9; ++i) v.SnapFlags[i] = *SwitchOf(s, i);
  v.AktPTav = s.AktPTav;
}

// --- the distance's value list: the combo's items, kept as "Data%i" keys -----------

void ListItemText(double value, char* out, size_t size) { std::snprintf(out, size, "%.3f", value); }

double ComboValue(HWND dialog) {
  char text[128] = {};
  GetDlgItemTextA(dialog, kDistanceCombo, text, sizeof text);
  return qv_strtod(text, nullptr);
}

void ComboShow(HWND dialog, double value) {
  char text[64];
  ListItemText(value, text, sizeof text);
  SetDlgItemTextA(dialog, kDistanceCombo, text);
}

LRESULT ComboFind(HWND dialog, const char* text) {
  // Start index -1 searches from the top, and the whole string has to match. Adding and removing
  // format the value first, so that a typed 2.5 meets the item 2.500.
  return SendDlgItemMessageA(dialog, kDistanceCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(text));
}

void ValueListLoad(HWND dialog, double current) {
  // CB_RESETCONTENT also empties the edit field, so the current value is shown after it.
  SendDlgItemMessageA(dialog, kDistanceCombo, CB_RESETCONTENT, 0, 0);
  ComboShow(dialog, current);
  for (int i = 0;; ++i) {
    char key[32], text[128] = {};
    std::snprintf(key, sizeof key, "Data%i", i);
    GetPrivateProfileStringA(kSection, key, "", text, sizeof text, Host()->MainIniPath);
    // The keys have to run without a gap: with Data0, Data1 and Data3 present, reading stops at
    // the missing Data2.
    if (!text[0]) break;
    if (ComboFind(dialog, text) == CB_ERR)
      SendDlgItemMessageA(dialog, kDistanceCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
}

void ValueListSave(HWND dialog) {
  const LRESULT count = SendDlgItemMessageA(dialog, kDistanceCombo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char key[32], text[128] = {};
    // CB_GETLBTEXT takes no buffer size, so the length is asked first. At most 127 characters fit
    // beside the terminating zero; an item that is empty or longer ends the saving there.
    const LRESULT length = SendDlgItemMessageA(dialog, kDistanceCombo, CB_GETLBTEXTLEN, i, 0);
    if (length <= 0 || length >= static_cast<LRESULT>(sizeof text)) break;
    SendDlgItemMessageA(dialog, kDistanceCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    if (!text[0]) break;
    std::snprintf(key, sizeof key, "Data%i", static_cast<int>(i));
    WritePrivateProfileStringA(kSection, key, text, Host()->MainIniPath);
  }
}

void ValueListAdd(HWND dialog) {
  char text[64];
  ListItemText(ComboValue(dialog), text, sizeof text);
  if (ComboFind(dialog, text) != CB_ERR) {
    MessageBeep(MB_OK);
    return;
  }
  SendDlgItemMessageA(dialog, kDistanceCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

void ValueListRemove(HWND dialog) {
  const double value = ComboValue(dialog);
  char text[64];
  ListItemText(value, text, sizeof text);
  const LRESULT at = ComboFind(dialog, text);
  if (at == CB_ERR) {
    MessageBeep(MB_OK);
    return;
  }
  SendDlgItemMessageA(dialog, kDistanceCombo, CB_DELETESTRING, static_cast<WPARAM>(at), 0);
  // Deleting the selected item can clear the edit field, so the value is written back and can be
  // added again at once.
  ComboShow(dialog, value);
}

// --- the dialog -----------------------------------------------------------------

void PlaceDialog(HWND dialog) {
  PointInputState* input = PointInputStateRecord();
  const ApplDllVezMu* host = Host();
  // DlgPlacement is a one-time request: 2 places the dialog by the cursor, 1 leaves it where it
  // is, and other values place it by the main window. It is reset to 0 afterwards, so a caller has
  // to set it before each opening.
  if (input->DlgPlacement == 2) {
    POINT offset{0, 0}, cursor{};
    GetCursorPos(&cursor);
    DialogBoxPontraIgazit(dialog, &offset, &cursor, &host->WorkAreaRect);
  } else if (input->DlgPlacement != 1) {
    DialogBoxKozepre(host->MainWindowHandle, dialog);
  }
  input->DlgPlacement = 0;
}

void InitDialog(HWND dialog) {
  g_Edit = LiveSettings();
  // This covers the nine switches but not the distance, which is read separately below and must be
  // in g_Edit before ValueListLoad shows it.
  SnapSettingsIni(&g_Edit, 0);
  SnapSettingsChecks(dialog, &g_Edit);
  char text[128] = {};
  GetPrivateProfileStringA(kSection, "AktPTav", "1.0", text, sizeof text, Host()->MainIniPath);
  g_Edit.AktPTav = qv_atof(text);
  ValueListLoad(dialog, g_Edit.AktPTav);
  g_DistanceRows[0] = NumFieldRow{kSpinUp, kDistanceCombo, NUM_FIELD_UP, 0, 0.01, &g_Edit.AktPTav,
                                  100000.0, 3};
  g_DistanceRows[1] = NumFieldRow{kSpinDown, kDistanceCombo, NUM_FIELD_DOWN, 0, 0.01,
                                  &g_Edit.AktPTav, 0.0, 3};
  g_StartMode = State().PointMod;
  g_Changed = 0;
  PlaceDialog(dialog);
}

void StoreDistance(double distance) {
  char text[128] = {};
  GetPrivateProfileStringA(kSection, "AktPTav", "1.0", text, sizeof text, Host()->MainIniPath);
  // The file is written only when the distance differs from the stored one. A missing key counts
  // as 1.0, so confirming 1.0 then writes nothing.
  const double stored = std::clamp(qv_atof(text), -20000000.0, 20000000.0);
  if (stored == distance) return;
  std::snprintf(text, sizeof text, "%.3f", distance);
  WritePrivateProfileStringA(kSection, "AktPTav", text, Host()->MainIniPath);
}

void Confirm(HWND dialog) {
  // Typing in the combo does not update g_Edit, so the distance is fetched here, before
  // StoreLiveSettings copies the record.
  g_Edit.AktPTav = ComboValue(dialog);
  StoreLiveSettings(g_Edit);
  ValueListSave(dialog);
  SnapSettingsIni(&g_Edit, 1);
  StoreDistance(g_Edit.AktPTav);
  PointInputState* input = PointInputStateRecord();
  // OK selects mode 9 even when no switch was changed. Destroyed later reads DefaultPointMod to
  // see this choice.
  input->ModDlgMode = kAutoCaptureMode;
  State().PointMod = kAutoCaptureMode;
  DefaultPointMod = kAutoCaptureMode;
  input->SavedPointMod = kAutoCaptureMode;
  g_Changed = 1;
  EndDialog(dialog, IDOK);
}

INT_PTR DrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (item->CtlID == kSpinUp || item->CtlID == kSpinDown) {
    CheckIncrementButton(item, item->CtlID == kSpinUp ? 1 : 2, dialog);
    return 1;
  }
  // Focus and selection changes do not alter a sample, so only full draws are answered.
  if (item->itemAction != ODA_DRAWENTIRE) return 0;
  for (const MarkerSample& sample : kSamples) {
    if (static_cast<int32_t>(item->CtlID) != sample.id) continue;
    RECT r;
    GetClientRect(item->hwndItem, &r);
    DrawCaptureGlyph(item->hDC, (r.left + r.right) / 2 + 1, (r.top + r.bottom) / 2 + 1, sample.kind,
                     0, 6, 0);
    return 1;
  }
  return 0;
}

void Destroyed(HWND dialog) {
  KillTimer(dialog, INCREMENT_BUTTON_TIMER);
  const int32_t chosen = DefaultPointMod;
  // WM_DESTROY arrives after Confirm has finished, so the new mode is already set. Opened in mode
  // 3 and confirmed, 9 differs from 3 and the redraw may run; opened in mode 9 it is skipped.
  if (chosen != g_StartMode && chosen == kAutoCaptureMode && PtEkpWindowAllowed()) {
    PtEkpWindowRedraw();
    g_StartMode = static_cast<uint8_t>(chosen);
  }
}

INT_PTR Command(HWND dialog, int32_t id) {
  switch (id) {
    case IDOK:
      Confirm(dialog);
      return 1;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      return 1;
    case kHelpButton:
      drawbase::HelpTopicShow("ReveRozara", kHelpTopic);
      return 1;
    case kRefreshButton:
      SnapSettingsChecks(dialog, &g_Edit);
      return 1;
    case kListRemove:
      ValueListRemove(dialog);
      return 1;
    case kListAdd:
      ValueListAdd(dialog);
      return 1;
    case kSpinUp:
    case kSpinDown:
      NumFieldStep(dialog, id, g_DistanceRows, 2, nullptr);
      return 1;
    default:
      break;
  }
  const int i = SwitchOfCheck(id);
  if (i < 0) return 0;
  // The record is flipped first and all nine boxes are then set from it, so the boxes follow
  // g_Edit and not the reverse.
  int32_t* s = SwitchOf(g_Edit, i);
  *s = *s ? 0 : 1;
  SnapSettingsChecks(dialog, &g_Edit);
  return 1;
}

}  // namespace

extern "C" {

TARVO_EXPORT void SnapSettingsIni(SnapSettings* settings, int32_t mode) {
  if (!settings) return;
  for (int i = 0; i < 9; ++i)
    UserState_Flag(kSection, kSwitchKeys[i], kSwitchDefaults[i], SwitchOf(*settings, i), mode, 1);
}

TARVO_EXPORT int32_t SnapSettingsBox(HWND owner) {
  // The dialog works on global state, so a second one would overwrite the edits of the first. The
  // request is answered with a message and 0.
  if (g_DlgOpen) {
    BoxMessage(kAlreadyOpenMessage);
    return 0;
  }
  PressedToolBar(kSnapCommand);
  g_DlgOpen = 1;
  // The call returns after EndDialog with IDOK or IDCANCEL. Both are non-zero, so a caller has to
  // compare with IDOK to learn that the settings were accepted.
  const INT_PTR result = DialogBoxParamA(Host()->BaseResourceInstance, "PtElkapModBeallitDlgBox",
                                         owner, SnapSettingsDlgProc, 0);
  EnabledToolBarExact(kSnapCommand);
  g_DlgOpen = 0;
  return static_cast<int32_t>(result);
}

TARVO_EXPORT INT_PTR CALLBACK SnapSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(dialog);
      return 1;
    case WM_DRAWITEM:
      return DrawItem(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_COMMAND:
      return Command(dialog, LOWORD(wParam));
    case WM_TIMER:
      IncrementButtonTimer(nullptr, dialog);
      return 1;
    case WM_HELP:
      drawbase::HelpTopicShow("ReveRozara", kHelpTopic);
      return 1;
    case WM_DESTROY:
      Destroyed(dialog);
      return 0;
    default:
      return 0;
  }
}

TARVO_EXPORT void SnapSettingsChecks(HWND dialog, const SnapSettings* settings) {
  if (!settings) return;
  // SwitchOf needs a record it may write to, so the const one is copied before its switches are
  // taken by index.
  SnapSettings s = *settings;
  for (int i = 0; i < 9; ++i)
    SendDlgItemMessageA(dialog, CheckIdOf(i), BM_SETCHECK, static_cast<WPARAM>(*SwitchOf(s, i)), 0);
}

TARVO_EXPORT void SnapSettingsGet(SnapSettings* out) {
  // The user state is reported, not g_Edit, so edits in an open dialog do not show here before OK.
  if (out) *out = LiveSettings();
}

TARVO_EXPORT int32_t SnapSettingsChangedFlag(void) { return g_Changed; }

}  // extern "C"
