// The terminal modify dialog.
#include "terminals/terminal_modify_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/combo_history.h"
#include "frame/module_shell.h"
#include "logical_page.h"
#include "stores/field_records.h"
#include "moduleentry/module_boxes.h"
#include "stores/places.h"
#include "terminals/terminal_links.h"
#include "terminals/terminal_modify.h"
#include "terminals/terminal_name_dialog.h"
#include "terminals/terminal_sign_dialog.h"

namespace {

constexpr char kNamesFile[] = "TerminalsName.Ini";
constexpr char kNamesSection[] = "Names";

constexpr int kTypeList = 1652;
constexpr int kJunction = 10301, kScrewPoint = 10302, kOwnType = 10303;
constexpr int kStrip = 10207;
constexpr int kNumber = 10308, kNumberUp = 10309, kNumberDown = 10310;
constexpr int kFirstNumber = 10314, kStoredNumber = 10315;
constexpr int kPriority = 10307;
constexpr int kPlanSign = 1511;
constexpr int kShort1 = 10312, kShort2 = 10332;
constexpr int kRail1 = 10311, kRail2 = 10331;
constexpr int kFixed = 10313;
constexpr int kState = 10410;
constexpr int kLevel = 2104;
constexpr int kLabel = 1828, kLabelClear = 1721, kLabelNumber = 1819, kLabelFrame = 1720;
constexpr int kName = 1656, kLastName = 10205, kNameDialog = 10204;
constexpr int kVertical = 32101, kHorizontal = 32102, kFirstPosition = 32103, kLastPosition = 32106;
constexpr int kSignDirection = 32107;
constexpr int kPairingOff = 10326, kNormal = 10327, kReversed = 10328, kPairFlag = 10335;
constexpr int kShortSwap = 10334, kShortSwapPicture = 32110;
constexpr int kRailSwap = 10333, kRailSwapPicture = 32120;
constexpr int kOutOfRange = 136;
constexpr int32_t kStrips = 62;
constexpr int32_t kHighestNumber = 1022;

struct ModifyDialog {
  std::vector<int32_t> rows;  // type index of each list row
  int32_t typeIndex = -1;     // the type the terminal has or had last
};
ModifyDialog& Dialog() {
  static ModifyDialog d;
  return d;
}

// A text of the module's string table, or the default while the table has none.
std::string Text(int id, const char* fallback, size_t size) {
  char buffer[128] = {};
  if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), buffer, sizeof buffer) <= 0)
    std::snprintf(buffer, sizeof buffer, "%s", fallback);
  return std::string(buffer, strnlen(buffer, size - 1));
}

void Show(HWND dialog, int id, const std::string& text) { SetDlgItemTextA(dialog, id, text.c_str()); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Tick(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

const char* const kStates[5] = {"Új........", "Meglévő.......", "Felhasznált.......", "Bontandó........",
                                "Cserélendő........"};

void PriorityAfterNumber(TerminalEditState& s) {
  if (s.number.edited == 0) s.priority.edited = false;
  else if (s.number.edited != s.number.loaded) s.priority.edited = true;
}

}  // namespace

void SignPositionRadiosShow(HWND dialog) {
  const TerminalEditState& s = CurrentTerminalEdit();
  const bool horizontal = s.signOrientation.edited == 2;
  Tick(dialog, kVertical, !horizontal);
  Tick(dialog, kHorizontal, horizontal);
  for (int id = kFirstPosition; id <= kLastPosition; ++id) Tick(dialog, id, id - kFirstPosition == s.signPosition.edited);
  Show(dialog, 32104, horizontal ? Text(201, "Balra.....", 12) : Text(199, "Felül....."_cp, 12));
  Show(dialog, 32106, horizontal ? Text(202, "Jobbra.....", 12) : Text(200, "Alul.....", 12));
}

namespace {

void TypeRowsFill(HWND dialog) {
  ModifyDialog& d = Dialog();
  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  d.rows.clear();
  SendDlgItemMessageA(dialog, kTypeList, LB_RESETCONTENT, 0, 0);
  for (int32_t t = 0; t < kTerminalTypes; ++t) {
    if (types.typeNumber[t] < 1) continue;
    char row[64];
    std::snprintf(row, sizeof row, "%i  %.*s  %.*s", types.typeNumber[t], 20, types.name[t], 20, types.article[t]);
    SendDlgItemMessageA(dialog, kTypeList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    d.rows.push_back(t);
  }
}

void TypeRowSelect(HWND dialog) {
  const ModifyDialog& d = Dialog();
  const TerminalEditState& s = CurrentTerminalEdit();
  int32_t selected = -1;
  for (size_t i = 0; i < d.rows.size(); ++i)
    if (s.typeCode.edited >= 2 && d.rows[i] == s.typeCode.edited - 2) selected = static_cast<int32_t>(i);
  SendDlgItemMessageA(dialog, kTypeList, LB_SETCURSEL, selected, 0);
}

void NumberShow(HWND dialog) {
  const TerminalEditState& s = CurrentTerminalEdit();
  char text[16] = "-";
  if (s.typeCode.edited >= 2) {
    if (s.number.edited <= 0) std::snprintf(text, sizeof text, "???");
    else std::snprintf(text, sizeof text, "%i", s.stripStart + s.number.edited);
  }
  Show(dialog, kNumber, text);
}

void LinkTexts(HWND dialog) {
  const TerminalEditState& s = CurrentTerminalEdit();
  const bool typed = s.typeCode.edited > 1;
  Show(dialog, kShort1, s.r1 > 0 ? Text(182, "Rövidzárt!"_cp.c_str(), 43) : Text(183, "Nem rövidzárt!"_cp.c_str(), 43));
  Tick(dialog, kShort1, s.r1 > 0);
  Show(dialog, kShort2, s.r2 > 0 ? Text(206, "Rövidzárt!"_cp.c_str(), 42) : Text(207, "Nem rövidzárt!"_cp.c_str(), 41));
  Tick(dialog, kShort2, s.r2 > 0);
  const auto rail = [&](int id, int32_t rails, int32_t mark, bool editable, int in, int out, int none) {
    if (rails == 0) Show(dialog, id, Text(none, "Nem sinezett", 42));
    else if (mark > 0) Show(dialog, id, Text(out, "Sin kicsavart!", 42));
    else Show(dialog, id, Text(in, "Sin becsavart!", 42));
    Tick(dialog, id, rails > 0 && mark <= 0);
    Enable(dialog, id, rails > 0 && editable && typed);
  };
  rail(kRail1, s.s1, s.s1Mark.edited, s.levelOneEditable, 184, 185, 186);
  // The second level's rail says the same words; the module library's texts 208-210
  // mean other things in this module's table.
  rail(kRail2, s.s2, s.s2Mark.edited, s.levelTwoEditable, 184, 185, 186);
  Show(dialog, kFixed, s.fixed ? Text(187, "Rögzített"_cp.c_str(), 41) : Text(188, "Nem Rögzített"_cp.c_str(), 41));
  Tick(dialog, kFixed, s.fixed);
}

void PairShow(HWND dialog) {
  const TerminalEditState& s = CurrentTerminalEdit();
  const bool paired = s.partner && s.pairing.edited;
  if (paired) {
    Enable(dialog, kJunction, false);
    Enable(dialog, kScrewPoint, false);
  }
  Enable(dialog, kPairingOff, s.partner);
  Enable(dialog, kPairFlag, paired);
  Tick(dialog, kPairingOff, s.partner && !s.pairing.edited);
  Tick(dialog, kPairFlag, paired && s.pairFlag.edited);
  Enable(dialog, kNormal, s.partner);
  Enable(dialog, kReversed, s.partner);
  Tick(dialog, kNormal, paired && !s.partnerReversed.edited);
  Tick(dialog, kReversed, paired && s.partnerReversed.edited);
}

void SwapShow(HWND dialog, int box, int picture, bool may, bool chosen) {
  const TerminalEditState& s = CurrentTerminalEdit();
  const bool paired = s.partner && s.pairing.edited;
  Enable(dialog, box, may && !paired);
  const bool shift = may && (chosen || (paired && s.partnerReversed.Changed()));
  Tick(dialog, box, shift);
  Show(dialog, picture, !may ? "" : shift ? "IsShift" : "NoShift");
}

void LevelsShow(HWND dialog) {
  const TerminalEditState& s = CurrentTerminalEdit();
  SendDlgItemMessageA(dialog, kLevel, CB_RESETCONTENT, 0, 0);
  const int32_t count = s.typeCode.edited >= 2 ? TerminalTypeLevelCount(s.typeCode.edited - 2) : 0;
  if (count <= 0) {
    SendDlgItemMessageA(dialog, kLevel, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("-"));
    SendDlgItemMessageA(dialog, kLevel, CB_SETCURSEL, 0, 0);
    Enable(dialog, kLevel, false);
    return;
  }
  for (int32_t i = 1; i <= count; ++i) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "%i - %s", i, Text(23607, "%i. szint", 20).c_str());
    char level[40];
    std::snprintf(level, sizeof level, entry, i);
    SendDlgItemMessageA(dialog, kLevel, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(level));
  }
  SendDlgItemMessageA(dialog, kLevel, CB_SETCURSEL, s.level.edited < count ? s.level.edited : -1, 0);
  Enable(dialog, kLevel, true);
}

void LabelNumberShow(HWND dialog) {
  const TerminalEditState& s = CurrentTerminalEdit();
  char text[16] = "";
  if (s.labelNumber > 0 && !s.label.edited.text[0]) std::snprintf(text, sizeof text, "%-i", s.labelNumber);
  Show(dialog, kLabelNumber, text);
}

void TypeCodeSet(HWND dialog, int32_t code) {
  CurrentTerminalEdit().typeCode.edited = code;
  TypeRowSelect(dialog);
}

int32_t OwnTypeCode() {
  const int32_t index = Dialog().typeIndex;
  return index >= 0 ? index + 2 : CurrentTerminalEdit().typeCode.edited;
}

// Number 0-1022 closes; any other asks whether to return to the dialog.
bool NumberAccepted(HWND dialog) {
  const TerminalEditState& s = CurrentTerminalEdit();
  if (s.number.edited >= 0 && s.number.edited <= kHighestNumber) return true;
  char format[256] = {};
  if (LoadStringA(ModuleResourceInstance(), kOutOfRange, format, sizeof format) <= 0)
    std::snprintf(format, sizeof format, "%s", "%i %i %i");
  char text[320];
  std::snprintf(text, sizeof text, format, s.number.edited, s.stripStart + 1, s.stripStart + kHighestNumber);
  if (ModuleMessageBox(dialog, 0, text, 16, 1) == IDOK) return false;
  EndDialog(dialog, 0);
  return false;
}

void Confirm(HWND dialog) {
  TerminalEditState& s = CurrentTerminalEdit();
  if (s.number.edited < 1) s.priority.edited = false;
  const int32_t levels = s.typeCode.edited >= 2 ? TerminalTypeLevelCount(s.typeCode.edited - 2) : 0;
  if (s.typeCode.edited < 2 || levels < 2) s.level.edited = 0;
  else if (s.level.edited > levels - 1) s.level.edited = levels - 1;
  TerminalName name;
  GetDlgItemTextA(dialog, kName, name.text, sizeof name.text);
  if (s.typeCode.edited < 2) name = TerminalName{};
  s.name.edited = name;
  EndDialog(dialog, 1);
}

void Open(HWND dialog) {
  TerminalEditState& s = CurrentTerminalEdit();
  ModifyDialog& d = Dialog();
  d = ModifyDialog{};
  d.typeIndex = s.typeCode.loaded >= 2 ? s.typeCode.loaded - 2 : -1;
  SendDlgItemMessageA(dialog, kState, CB_RESETCONTENT, 0, 0);
  for (const char* state : kStates) {
    const std::string text = cp1250::FromUtf8(state);
    SendDlgItemMessageA(dialog, kState, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendDlgItemMessageA(dialog, kState, CB_SETCURSEL, s.state.edited, 0);
  Enable(dialog, kLastName, LastConfirmedTerminalName().text[0] != '\0' && s.typeCode.loaded >= 2);
  SendDlgItemMessageA(dialog, kStrip, CB_RESETCONTENT, 0, 0);
  for (int32_t strip = 1; strip <= kStrips; ++strip) {
    char entry[8];
    std::snprintf(entry, sizeof entry, "%i", strip);
    SendDlgItemMessageA(dialog, kStrip, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
  }
  SendDlgItemMessageA(dialog, kStrip, CB_SETCURSEL, s.stripIndex.edited, 0);
  TypeRowsFill(dialog);
  TypeRowSelect(dialog);
  TerminalModifyDlgRefresh(dialog);
  SendDlgItemMessageA(dialog, kLabel, EM_LIMITTEXT, 4, 0);
  SendDlgItemMessageA(dialog, kName, CB_LIMITTEXT, kTerminalNameChars - 1, 0);
  ComboHistoryLoad(dialog, kName, kNamesSection, kNamesFile);
  SetDlgItemTextA(dialog, kName, s.name.edited.text);
  SetDlgItemTextA(dialog, kLabel, s.label.edited.text);
  SignPositionRadiosShow(dialog);
}

}  // namespace

void TerminalPriorityRefresh(HWND dialog) {
  const TerminalEditState& s = CurrentTerminalEdit();
  const bool on = s.typeCode.edited > 1 && s.priority.edited && s.number.edited > 0;
  Tick(dialog, kPriority, on);
  Show(dialog, kPriority, on ? Text(189, "Prioritás van!"_cp.c_str(), 41) : Text(190, "Prioritás nincs!"_cp.c_str(), 40));
  char text[24] = "-";
  if (s.typeCode.edited >= 2) {
    const bool out = s.number.edited < 0 || s.number.edited > 1021;
    std::snprintf(text, sizeof text, out ? "%i -!!!" : "%i", s.number.edited);
  }
  Show(dialog, kStoredNumber, text);
}

void TerminalModifyDlgRefresh(HWND dialog) {
  TerminalEditState& s = CurrentTerminalEdit();
  const bool typed = s.typeCode.edited >= 2;
  if (typed) {
    const PlaceStore& places = Places();
    s.stripStart = 0;
    if (s.placeIndex >= 0 && s.placeIndex < static_cast<int32_t>(places.records.size()) && s.stripIndex.edited >= 0 &&
        s.stripIndex.edited < kPlaceRails)
      s.stripStart = places.records[s.placeIndex].railValue[s.stripIndex.edited];
    s.shownNumber = s.stripStart + s.number.edited;
  }
  Enable(dialog, kStrip, typed && s.stripChoice);
  LinkTexts(dialog);
  Enable(dialog, kPriority, typed && s.number.edited > 0);
  NumberShow(dialog);
  for (int id : {kNumber, kNumberUp, kNumberDown}) Enable(dialog, id, typed);
  TerminalPriorityRefresh(dialog);
  char first[16] = "-";
  if (typed) std::snprintf(first, sizeof first, "%i", s.stripStart + 1);
  Show(dialog, kFirstNumber, first);
  Enable(dialog, kJunction, s.r1 == 0 && s.s1 == 0);
  Enable(dialog, kScrewPoint, s.r1 == 0 && s.s1 == 0);
  for (int id : {kNameDialog, kName, kVertical, kHorizontal, 32103, 32104, 32105, 32106, kSignDirection, kLabelFrame,
                 kLabelClear, kLabel})
    Enable(dialog, id, typed);
  if (!typed) {
    Show(dialog, kLabel, "");
    Show(dialog, kLabelNumber, "");
  } else {
    LabelNumberShow(dialog);
    Tick(dialog, kLabelClear, s.label.edited.text[0] != '\0');
  }
  PairShow(dialog);
  SwapShow(dialog, kShortSwap, kShortSwapPicture, typed && s.shortMaySwap, s.shortSwapChosen);
  SwapShow(dialog, kRailSwap, kRailSwapPicture, typed && s.railMaySwap, s.railSwapChosen);
  LinkSwapRequest& q = CurrentLinkSwap();
  q.shortChosen = s.shortSwapChosen;
  q.railChosen = s.railSwapChosen;
  LevelsShow(dialog);
  Tick(dialog, kPlanSign, s.planSign.edited);
  Show(dialog, kPlanSign, s.planSign.edited ? "Tervjel megjelenik!...."_cp.c_str() : "Tervjel nem jelenik meg!....."_cp.c_str());
}

void TerminalTypeRowChosen(HWND dialog, int32_t row) {
  ModifyDialog& d = Dialog();
  TerminalEditState& s = CurrentTerminalEdit();
  if (row < 0 || row >= static_cast<int32_t>(d.rows.size())) {
    MessageBeep(0);
    return;
  }
  if (s.typeCode.edited >= 2 && d.rows[row] == s.typeCode.edited - 2) return;
  d.typeIndex = d.rows[row];
  TypeCodeSet(dialog, d.typeIndex + 2);
  TerminalModifyDlgRefresh(dialog);
}

INT_PTR CALLBACK TerminalModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    Open(dialog);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  TerminalEditState& s = CurrentTerminalEdit();
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  const bool typed = s.typeCode.edited >= 2;
  switch (id) {
    case kTypeList:
      if (code == LBN_SELCHANGE)
        TerminalTypeRowChosen(dialog, static_cast<int32_t>(SendDlgItemMessageA(dialog, kTypeList, LB_GETCURSEL, 0, 0)));
      return TRUE;
    case kLastName:
      SetDlgItemTextA(dialog, kName, LastConfirmedTerminalName().text);
      break;
    case kStrip: {
      if (code != CBN_SELCHANGE) return TRUE;
      const LRESULT strip = SendDlgItemMessageA(dialog, kStrip, CB_GETCURSEL, 0, 0);
      if (strip < 0 || strip >= kStrips) {
        MessageBeep(0);
        return TRUE;
      }
      s.stripIndex.edited = static_cast<int32_t>(strip);
      break;
    }
    case kJunction:
    case kScrewPoint:
      TypeCodeSet(dialog, id == kJunction ? 0 : 1);
      break;
    case kOwnType:
      TypeCodeSet(dialog, OwnTypeCode());
      break;
    case kPriority:
      if (typed && s.number.edited >= 1) s.priority.edited = !s.priority.edited;
      break;
    case kNumber: {
      if (code != EN_CHANGE || !typed) return TRUE;
      char text[8] = {};
      GetDlgItemTextA(dialog, kNumber, text, 5);
      const int32_t value = std::atoi(text);
      if (value >= 1) s.number.edited = value - s.stripStart;
      PriorityAfterNumber(s);
      TerminalPriorityRefresh(dialog);
      return TRUE;
    }
    case kNumberUp:
    case kNumberDown: {
      int32_t& n = s.number.edited;
      if (id == kNumberUp) {
        if (n >= kHighestNumber) MessageBeep(0), n = kHighestNumber;
        else if (n >= 0) ++n;
        else MessageBeep(0), n = 1;
      } else {
        if (n >= kHighestNumber + 1) MessageBeep(0), n = kHighestNumber;
        else if (n >= 2) --n;
        else MessageBeep(0), n = 1;
      }
      PriorityAfterNumber(s);
      break;
    }
    case kRail1:
      if (s.s1 > 0 && s.levelOneEditable) s.s1Mark.edited = s.s1Mark.edited <= 0 ? 1 : 0;
      break;
    case kRail2:
      if (s.s2 > 0 && s.levelTwoEditable) s.s2Mark.edited = s.s2Mark.edited <= 0 ? 1 : 0;
      break;
    case kPairingOff:
      if (!s.partner) return TRUE;
      s.pairing.edited = !s.pairing.edited;
      if (s.pairing.edited) TypeCodeSet(dialog, OwnTypeCode());
      break;
    case kNormal:
    case kReversed:
      if (!s.partner) return TRUE;
      if (!s.pairing.edited) {
        s.pairing.edited = true;
        TypeCodeSet(dialog, OwnTypeCode());
      }
      s.partnerReversed.edited = id == kReversed;
      break;
    case kPairFlag:
      if (s.partner) s.pairFlag.edited = !s.pairFlag.edited;
      break;
    case kRailSwap:
      if (s.railMaySwap) s.railSwapChosen = !s.railSwapChosen;
      break;
    case kShortSwap:
      if (s.shortMaySwap) s.shortSwapChosen = !s.shortSwapChosen;
      break;
    case kState:
    case kLevel: {
      if (code != CBN_SELCHANGE) return TRUE;
      const LRESULT value = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
      if (value < 0 || value > 4) {
        MessageBeep(0);
        return TRUE;
      }
      (id == kState ? s.state.edited : s.level.edited) = static_cast<int32_t>(value);
      break;
    }
    case kVertical:
    case kHorizontal:
      s.signOrientation.edited = id == kVertical ? 0 : 2;
      SignPositionRadiosShow(dialog);
      return TRUE;
    case 32103:
    case 32104:
    case 32105:
    case 32106:
      s.signPosition.edited = id - kFirstPosition;
      SignPositionRadiosShow(dialog);
      return TRUE;
    case kSignDirection:
      if (TerminalSignDirDialog(dialog)) SignPositionRadiosShow(dialog);
      return TRUE;
    case kNameDialog: {
      GetDlgItemTextA(dialog, kName, s.name.edited.text, sizeof s.name.edited.text);
      const int32_t result = TerminalNameDialog(dialog);
      if (TerminalNamesFileChanged()) {
        SendDlgItemMessageA(dialog, kName, CB_RESETCONTENT, 0, 0);
        ComboHistoryLoad(dialog, kName, kNamesSection, kNamesFile);
      }
      if (result) SetDlgItemTextA(dialog, kName, s.name.edited.text);
      break;
    }
    case kPlanSign:
      s.planSign.edited = !s.planSign.edited;
      break;
    case kLabelClear:
      if (s.label.edited.text[0]) SetDlgItemTextA(dialog, kLabel, "");
      break;
    case kLabel: {
      if (code != EN_CHANGE || !typed) return TRUE;
      TerminalLabel label;
      GetDlgItemTextA(dialog, kLabel, label.text, sizeof label.text);
      s.label.edited = label;
      Tick(dialog, kLabelClear, label.text[0] != '\0');
      LabelNumberShow(dialog);
      return TRUE;
    }
    case IDOK:
      if (NumberAccepted(dialog)) Confirm(dialog);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
  TerminalModifyDlgRefresh(dialog);
  return TRUE;
}

int32_t TerminalModifyDialogRun(HWND owner) {
  return static_cast<int32_t>(
      DialogBoxParamA(ModuleResourceInstance(), "SorkapocsModositBox", owner, TerminalModifyDlgProc, 0));
}
