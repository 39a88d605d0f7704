// The terminal modify dialog.
#include "terminals/terminal_modify_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "attribute_samples.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "frame/combo_history.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "list_control.h"
#include "logical/logical_page.h"
#include "output_targets.h"
#include "settings/terminal_list_edit.h"
#include "settings/terminal_select.h"
#include "spin_buttons.h"
#include "stores/field_records.h"
#include "moduleentry/module_boxes.h"
#include "stores/places.h"
#include "strips/drawing/strip_rows.h"
#include "terminals/terminal_areas.h"
#include "terminals/terminal_links.h"
#include "terminals/terminal_modify.h"
#include "terminals/terminal_name_dialog.h"
#include "terminals/terminal_sign_dialog.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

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
constexpr int kLogicalSample = 10320, kFittingSample = 10321;
constexpr int kTypeListEdit = 1616, kRestoreColumns = 1006, kHelpTopic = 101;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
// The dialog opens beside the cursor with this much room around the picked cell.
constexpr int32_t kCursorGap[2] = {64, 64};
constexpr int32_t kStrips = 62;
constexpr int32_t kHighestNumber = 1022;

struct ModifyDialog {
  HWND list = nullptr;
  int32_t typeIndex = -1;     // the type the terminal has or had last
  ToolTipList tips{};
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

ListControlDesc& TypeListRecord() {
  static const int32_t widths[11] = {40, 90, 110, 80, 0, 0, 60, 0, 0, 0, 0};
  static ListControlDesc record = ListCtrlRecordMake("TermModList", 11, 20985, kTypeList, widths);
  return record;
}

// The field's types in the list, the terminal's own row selected (mode 0: only while it
// has a type).
void TypeRowsFill() {
  TerminalTypeChoiceState& choice = TerminalTypeChoice();
  const TerminalEditState& s = CurrentTerminalEdit();
  choice.currentType = s.typeCode.edited >= 2 ? s.typeCode.edited - 2 : Dialog().typeIndex;
  choice.currentCode = s.typeCode.edited;
  FillTerminalTypeRows(Dialog().list, &TypeListRecord(), 0, 0);
}

// The list's row of the current type, selected and shown; no row below type code 2.
void TypeRowSelect(HWND) {
  ModifyDialog& d = Dialog();
  const TerminalEditState& s = CurrentTerminalEdit();
  TerminalTypeChoiceState& choice = TerminalTypeChoice();
  choice.currentType = s.typeCode.edited >= 2 ? s.typeCode.edited - 2 : d.typeIndex;
  choice.currentCode = s.typeCode.edited;
  if (!d.list) return;
  const int32_t rows = static_cast<int32_t>(SendMessageA(d.list, LVM_GETITEMCOUNT, 0, 0));
  for (int32_t row = 0; row < rows; ++row) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    SendMessageA(d.list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    const int32_t position = static_cast<int32_t>(item.lParam);
    const bool current = s.typeCode.edited >= 2 && position >= 0 &&
                         position < static_cast<int32_t>(choice.order.size()) &&
                         choice.order[static_cast<size_t>(position)] == s.typeCode.edited - 2;
    const UINT state = current ? (LVIS_SELECTED | LVIS_FOCUSED) : 0;
    ListView_SetItemState(d.list, row, state, LVIS_SELECTED | LVIS_FOCUSED);
    if (current) ListView_EnsureVisible(d.list, row, FALSE);
  }
}

// The logical (10320) or fitting (10321) symbol of the current type, or the cleared area
// without a type or a symbol.
void SymbolSampleDraw(HWND dialog, int control) {
  const TerminalEditState& s = CurrentTerminalEdit();
  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  const int32_t index = s.typeCode.edited - 2;
  if (index < 0 || index >= kTerminalTypes) {
    DlgItemAreaClear(dialog, control, 0);
    return;
  }
  const uint8_t* symbol = control == kLogicalSample ? types.block1[index] : types.block2[index];
  if (!settings::TerminalSymbolPresent(symbol)) {
    DlgItemAreaClear(dialog, control, 0);
    return;
  }
  SymbolAttrib attrib;
  std::memcpy(&attrib, symbol, sizeof attrib);
  DlgItemSymbolSample(dialog, control, attrib, 0);
}

void SymbolSamplesRedraw(HWND dialog) {
  for (int id : {kLogicalSample, kFittingSample}) InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE);
}

void StripsFill(HWND dialog) {
  const TerminalEditState& s = CurrentTerminalEdit();
  const PlaceStore& places = Places();
  const PlaceRecord* place = s.placeIndex >= 0 && s.placeIndex < static_cast<int32_t>(places.records.size())
                                 ? &places.records[static_cast<size_t>(s.placeIndex)]
                                 : nullptr;
  SendDlgItemMessageA(dialog, kStrip, CB_RESETCONTENT, 0, 0);
  for (int32_t strip = 0; strip < kStrips; ++strip) {
    const std::string entry = PlaceStripTitle(place, strip);
    SendDlgItemMessageA(dialog, kStrip, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  }
  SendDlgItemMessageA(dialog, kStrip, CB_SETCURSEL, static_cast<WPARAM>(s.stripIndex.edited), 0);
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

void ButtonPicture(HWND dialog, int id, HBITMAP picture, bool pressed) {
  SendDlgItemMessageA(dialog, id, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
  Tick(dialog, id, pressed);
}

// The orientation buttons: with the pairing on the current orientation's plain picture,
// pressed, beside the other's doubled-letter one; with the pairing off both "h"
// pictures; without a partner nothing.
void OrientationShow(HWND dialog) {
  const TerminalEditState& s = CurrentTerminalEdit();
  const HBITMAP* p = s.orientationPictures;
  Enable(dialog, kNormal, s.partner);
  Enable(dialog, kReversed, s.partner);
  if (!s.partner) {
    ButtonPicture(dialog, kNormal, nullptr, false);
    ButtonPicture(dialog, kReversed, nullptr, false);
    return;
  }
  const int vertical = s.partnerTurned ? 0 : 2;
  if (!s.pairing.edited) {
    ButtonPicture(dialog, kNormal, p[kLogTerminalHorNh + vertical], false);
    ButtonPicture(dialog, kReversed, p[kLogTerminalHorRh + vertical], false);
    return;
  }
  const bool reversed = s.partnerReversed.edited;
  ButtonPicture(dialog, kNormal, p[(reversed ? kLogTerminalHorNn : kLogTerminalHorN) + vertical], !reversed);
  ButtonPicture(dialog, kReversed, p[(reversed ? kLogTerminalHorR : kLogTerminalHorRr) + vertical], reversed);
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
  OrientationShow(dialog);
}

void SwapShow(HWND dialog, int box, int picture, bool may, bool chosen) {
  const TerminalEditState& s = CurrentTerminalEdit();
  const bool paired = s.partner && s.pairing.edited;
  Enable(dialog, box, may && !paired);
  const bool shift = may && (chosen || (paired && s.partnerReversed.Changed()));
  Tick(dialog, box, shift);
  const HBITMAP shown = !may ? nullptr : s.shiftPictures[shift ? kIsShift : kNoShift];
  SendDlgItemMessageA(dialog, picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(shown));
}

// The swap the dialog shows for the edited terminal: what the modify operation would
// swap now, previewed on the page.
void LinkSwapPreview() {
  const TerminalEditState& s = CurrentTerminalEdit();
  const bool typed = s.typeCode.edited >= 2;
  LinkSwapRequest& q = CurrentLinkSwap();
  q = LinkSwapRequest{s.column,
                      s.row,
                      s.partner,
                      s.partnerColumn,
                      s.partnerRow,
                      typed && s.shortMaySwap,
                      typed && s.railMaySwap,
                      s.shortSwapChosen,
                      s.railSwapChosen,
                      s.partner && s.pairing.edited && s.partnerReversed.Changed()};
  TerminalLinkLevelSwap(0);
}

void LevelsShow(HWND dialog) {
  const TerminalEditState& s = CurrentTerminalEdit();
  SendDlgItemMessageA(dialog, kLevel, CB_RESETCONTENT, 0, 0);
  const int32_t count = s.typeCode.edited >= 2 ? logical::TerminalTypeLevelCount(s.typeCode.edited - 2) : 0;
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
  SymbolSamplesRedraw(dialog);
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
  const int32_t levels = s.typeCode.edited >= 2 ? logical::TerminalTypeLevelCount(s.typeCode.edited - 2) : 0;
  if (s.typeCode.edited < 2 || levels < 2) s.level.edited = 0;
  else if (s.level.edited > levels - 1) s.level.edited = levels - 1;
  TerminalName name;
  GetDlgItemTextA(dialog, kName, name.text, sizeof name.text);
  if (s.typeCode.edited < 2) name = TerminalName{};
  s.name.edited = name;
  EndDialog(dialog, 1);
}

void Placed(HWND dialog) {
  POINT cursor{};
  GetCursorPos(&cursor);
  DialogBoxPontMelleIgazit(dialog, &cursor, kCursorGap, nullptr);
}

void Open(HWND dialog) {
  TerminalEditState& s = CurrentTerminalEdit();
  ModifyDialog& d = Dialog();
  d = ModifyDialog{};
  d.typeIndex = s.typeCode.loaded >= 2 ? s.typeCode.loaded - 2 : -1;
  SetDlgSysMenu(dialog);
  Placed(dialog);
  for (HBITMAP picture : s.shiftPictures)
    if (picture) SetBmpBackColor(dialog, picture);
  for (HBITMAP picture : s.orientationPictures)
    if (picture) SetBmpBackColor(dialog, picture);
  SendDlgItemMessageA(dialog, kState, CB_RESETCONTENT, 0, 0);
  for (const char* state : kStates) {
    const std::string text = cp1250::FromUtf8(state);
    SendDlgItemMessageA(dialog, kState, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendDlgItemMessageA(dialog, kState, CB_SETCURSEL, s.state.edited, 0);
  SendDlgItemMessageA(dialog, kLevel, CB_RESETCONTENT, 0, 0);
  SendDlgItemMessageA(dialog, kLevel, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("-"));
  Enable(dialog, kLastName, LastConfirmedTerminalName().text[0] != '\0' && s.typeCode.loaded >= 2);
  TerminalListColumnOrderBuild();
  d.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &TypeListRecord(), kUserList);
  TypeRowsFill();
  TypeRowSelect(dialog);
  StripsFill(dialog);
  TerminalModifyDlgRefresh(dialog);
  SendDlgItemMessageA(dialog, kLabel, EM_LIMITTEXT, 4, 0);
  SendDlgItemMessageA(dialog, kName, CB_LIMITTEXT, kTerminalNameChars - 1, 0);
  ComboHistoryLoad(dialog, kName, kNamesSection, kNamesFile);
  SetDlgItemTextA(dialog, kName, s.name.edited.text);
  SetDlgItemTextA(dialog, kLabel, s.label.edited.text);
  SignPositionRadiosShow(dialog);
  SetModulRc(ModuleResourceInstance());
  const std::pair<int, int> tips[] = {{kTypeListEdit, 4612}, {kSignDirection, 4614}, {kLastName, 4615},
                                      {kNameDialog, 4616},   {kPairFlag, 4661},      {kPairingOff, 4662}};
  for (auto [control, text] : tips) SetToolTipWindow(&d.tips, dialog, control, text, 0);
}

void Close(HWND dialog) {
  ModifyDialog& d = Dialog();
  DestroyToolTipWindow(&d.tips, dialog);
  KillTimer(dialog, INCREMENT_BUTTON_TIMER);
  ListCtrlColumnWidthsSave(&d.list, &TypeListRecord(), kUserList);
}

// The field's terminal type list edited from the dialog: the list shows what the editor
// left, and a type that is gone leaves the terminal without its row.
void TypeListEdit(HWND dialog) {
  ModifyDialog& d = Dialog();
  settings::TerminalSelect().current = d.typeIndex >= 0 ? d.typeIndex : 0;
  if (settings::TerminalListEditBox(dialog, 1) != IDOK) return;
  TerminalListColumnOrderBuild();
  TypeRowsFill();
  TypeRowSelect(dialog);
  SymbolSamplesRedraw(dialog);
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
  LinkSwapPreview();
  LevelsShow(dialog);
  Tick(dialog, kPlanSign, s.planSign.edited);
  Show(dialog, kPlanSign, s.planSign.edited ? "Tervjel megjelenik!...."_cp.c_str() : "Tervjel nem jelenik meg!....."_cp.c_str());
}

void TerminalTypeRowChosen(HWND dialog, int32_t row) {
  ModifyDialog& d = Dialog();
  TerminalEditState& s = CurrentTerminalEdit();
  const std::vector<int>& order = TerminalTypeChoice().order;
  if (row < 0 || row >= static_cast<int32_t>(order.size())) {
    MessageBeep(0);
    return;
  }
  const int32_t type = order[static_cast<size_t>(row)];
  if (s.typeCode.edited >= 2 && type == s.typeCode.edited - 2) return;
  d.typeIndex = type;
  TypeCodeSet(dialog, d.typeIndex + 2);
  TerminalModifyDlgRefresh(dialog);
}

namespace {

void RowChosen(HWND dialog, intptr_t row) { TerminalTypeRowChosen(dialog, static_cast<int32_t>(row)); }

// The owner-drawn items: the symbol samples, the increment buttons and the type rows.
bool ItemDraw(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (!item) return false;
  const int id = static_cast<int>(item->CtlID);
  if (id == kLogicalSample || id == kFittingSample) {
    SymbolSampleDraw(dialog, id);
    return true;
  }
  if (id == kNumberUp || id == kNumberDown) {
    CheckIncrementButton(item, id == kNumberUp ? 1 : 2, dialog);
    return true;
  }
  if (id != kTypeList) return false;
  TerminalTypeListRowPaint(item, &TypeListRecord(), 0);
  return true;
}

bool Notify(HWND dialog, const NMHDR* n) {
  if (!n || static_cast<int>(n->idFrom) != kTypeList) return false;
  ListControlNotify(dialog, kTypeList, n, &TypeListRecord(), RowChosen, nullptr, nullptr, nullptr, nullptr, 0);
  return true;
}

}  // namespace

INT_PTR CALLBACK TerminalModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  ModifyDialog& d = Dialog();
  switch (message) {
    case WM_INITDIALOG:
      Open(dialog);
      return TRUE;
    case WM_DRAWITEM: return ItemDraw(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
    case WM_NOTIFY: return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam)) ? TRUE : FALSE;
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&d.tips, dialog);
      return TRUE;
    case WM_SETCURSOR: CallToolTipWindow(&d.tips, dialog, wParam, lParam); return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&d.tips, dialog); return FALSE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) != kRestoreColumns && wParam != static_cast<WPARAM>(kRestoreColumns)) return FALSE;
      // The columns back at their defaults: the current type's row stays selected.
      ListCtrlColumnWidthsSet(d.list, TypeListRecord().storedWidths, TypeListRecord().columnCount);
      TypeRowSelect(dialog);
      return TRUE;
    case WM_HELP: LogicalHelpShow(GetDesktopWindow(), kHelpTopic); return TRUE;
    case WM_DESTROY: Close(dialog); return FALSE;
    case WM_COMMAND: break;
    default: return FALSE;
  }
  TerminalEditState& s = CurrentTerminalEdit();
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  const bool typed = s.typeCode.edited >= 2;
  switch (id) {
    case kTypeListEdit:
      TypeListEdit(dialog);
      break;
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
      TerminalSampleLinesCollect();
      if (TerminalSignDirDialog(dialog)) SignPositionRadiosShow(dialog);
      return TRUE;
    case kNameDialog: {
      TerminalSampleLinesCollect();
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
