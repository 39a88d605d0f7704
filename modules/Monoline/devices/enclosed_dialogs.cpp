// The enclosed device's enter and modify dialogs, its preview with the plan sign
// trackbars, and the member list dialog with its owner-drawn rows.
#include "devices/enclosed_dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "devices/belix_device_data.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "checks/device_check.h"
#include "checks/device_panels.h"
#include "coordinates.h"
#include "dialog_place.h"
#include "db_elem_group.h"
#include "identify.h"
#include "paste_buffer.h"
#include "checks/device_field_locate.h"
#include "cp1250.h"
#include "devices/device_enter.h"
#include "devices/device_rows.h"
#include "device_kinds.h"
#include "singleline/element_dialog_controls.h"
#include "singleline/element_edit_state.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/preview_view.h"
#include "record_api.h"
#include "record_render.h"
#include "user_transform.h"
#include "highlight.h"
#include "enclosed/enclosed_frame.h"
#include "enclosed/enclosed_members.h"
#include "frame/geometry.h"
#include "markers.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "base/monoline_module_state.h"
#include "plans/device_data_dialog.h"
#include "plans/device_nominal.h"
#include "plans/device_placement.h"
#include "plans/device_type.h"
#include "plans/device_signs.h"
#include "singleline/single_line_symbols.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "base/variants.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_user_commctrl.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// The help number also tells the shared handler which dialog it serves: CommonCommand passes `help
// == kHelpModify` to TypeRemove as its modify switch. The two dialogs therefore need different
// help numbers.
constexpr int32_t kHelpNew = 321, kHelpModify = 322, kHelpList = 323;
constexpr int32_t kTypeButton = 1635, kTypeText = 1722, kTypeRemove = 10205, kPlaceButton = 10209;
constexpr int32_t kNominalButton = 1516, kLetterButton = 1511, kDeviceShown = 10406, kDefaultWidths = 1006;
constexpr int32_t kPlaceText = 10210, kLineSample = 10328, kLineButton = 10330, kPlanSignShown = 10334;
// The nine text position buttons have consecutive ids, so an id less kPositionFirst is the
// position stored: 2051 gives 0 and 2059 gives 8. CheckRadioButton at the start relies on the same
// run.
constexpr int32_t kTextAttribute = 302, kDirection = 353, kPositionFirst = 2051, kPositionLast = 2059;
constexpr int32_t kOffsetXUp = 12042, kOffsetXDown = 12043, kOffsetYUp = 12017, kOffsetYDown = 12018;
// Each of the two is the first of four consecutive ids in the order xmin, ymin, xmax, ymax, the
// order CornerTake indexes by. For example 32234 is index 2 and moves xmax up by 0.5, while 32334
// moves it down by 0.5.
constexpr int32_t kStepUpFirst = 32232, kStepDownFirst = 32332, kHelpButton = 2082;
constexpr int32_t kListChange = 32101, kListAssign = 32102, kListUnassign = 32103;
// Item data of the row that stands for an empty member list. It is no entry index, so whoever
// turns a row into an entry has to compare it with the list's count before indexing.
constexpr int32_t kPlaceholderRow = 32000;
constexpr int32_t kRemoveQuestion = 2198;
constexpr int32_t kHorizontalTrackbar = 12090, kVerticalTrackbar = 12091;
// The least width and the least height of a frame changed by its corners, in drawing units. A side
// of exactly 5.0 is still taken, 4.99 is refused.
constexpr double kMinimumFrame = 5.0;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kListWidths[2] = {300, 150};
constexpr int32_t kListTitleFirst = 2320;

// Declared ahead because the preview of the members uses it long before its definition, which
// needs LoadDevicePlacementState and PlanSignToPaste.
void RecordCopyToPaste(const ApparatusRecord& copy);

// The field index of a mounting place (1-based), -1 for none.
int32_t FieldOfPlace(int32_t place) {
  // Both the count and the size of the vector are tested, since the place indexes the vector
  // directly. Place 3 reads records[2]; a field number 4 there gives index 3. A place that exists
  // but has no field number gives index 0, not -1, so -1 means that the place itself is not in the
  // store.
  const PlaceStore& places = Places();
  if (place < 1 || place > places.count || place > static_cast<int32_t>(places.records.size())) return -1;
  const int32_t field = places.records[static_cast<size_t>(place - 1)].field;
  return field > 0 ? field - 1 : 0;
}

// Reads at most `size` characters. GetDlgItemTextA counts the terminator in its limit, hence the
// one extra byte, and the string is then cut to the length really copied. An empty or absent
// control gives an empty string.
std::string ItemText(HWND dialog, int id, int size) {
  std::string text(static_cast<size_t>(size) + 1, '\0');
  const int n = GetDlgItemTextA(dialog, id, text.data(), size + 1);
  text.resize(static_cast<size_t>(n > 0 ? n : 0));
  return text;
}

// The format here has to stay the same as the one in EditChanged, which recognises an untouched
// edit by comparing texts. If the two differed, each edit would look typed into and its value
// would be replaced by the rounded one on the screen.
void ValueShow(HWND dialog, int id, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f %.8s", value, EnclosedUnitText());
  SetDlgItemTextA(dialog, id, text);
}

// Only marks the preview for painting. The drawing follows when Windows sends WM_DRAWITEM for the
// control, and it reads the editing state, so a change must be in that state by then.
void Repaint(HWND dialog) { InvalidateRect(GetDlgItem(dialog, kEnclosedPreview), nullptr, TRUE); }

void DirectionShow(HWND dialog) {
  SetDlgItemTextA(dialog, kDirection, EnclosedEdit().text.angle == 90.0 ? "Függőleges irányú..."_cp.c_str()
                                                                       : "Vízszintes irányú..."_cp.c_str());
}

// The text offset is measured from the frame's corner at (xmin, ymax) and may go 5 units beyond
// the frame on each side. A frame of 40 by 20 allows x from -5 to 45 and y from -25 to 5.
// OffsetStep, OffsetTyped and the trackbar ranges use the same limits and have to change together
// with these.
void OffsetLimitsShow(HWND dialog) {
  const EnclosedEditState& e = EnclosedEdit();
  EnableWindow(GetDlgItem(dialog, kOffsetXUp), e.textX < e.dX + 5);
  EnableWindow(GetDlgItem(dialog, kOffsetXDown), e.textX > -5);
  EnableWindow(GetDlgItem(dialog, kOffsetYUp), e.textY < 5);
  EnableWindow(GetDlgItem(dialog, kOffsetYDown), e.textY > -5 - e.dY);
}

void OffsetsShow(HWND dialog) {
  ValueShow(dialog, kEnclosedOffsetX, EnclosedEdit().textX);
  ValueShow(dialog, kEnclosedOffsetY, EnclosedEdit().textY);
  OffsetLimitsShow(dialog);
}

// The order of the values is the order of the control ids from kEnclosedCornerFirst and of the
// index given to CornerTake. Reordering one of them alone would write a typed value into another
// side of the frame.
void CornersShow(HWND dialog) {
  const EnclosedEditState& e = EnclosedEdit();
  const double values[4] = {e.xmin, e.ymin, e.xmax, e.ymax};
  for (int i = 0; i < 4; ++i) ValueShow(dialog, kEnclosedCornerFirst + i, values[i]);
}

void PlaceShow(HWND dialog) {
  const EnclosedEditState& e = EnclosedEdit();
  char place[128] = "";
  if (e.place > 0) PlaceFullSignText(1, e.place, e.rail, place);
  SetDlgItemTextA(dialog, kPlaceText, place);
}

// Declared ahead for NominalChoose, which refreshes the panel after a new choice.
void PanelShow(HWND dialog);

// Removing the type and choosing nominal data both need a catalogue type, so they are enabled by a
// type number above 0; a type text alone does not do it. The nominal button is looked up first and
// passed over where the dialog has none.
void TypeShow(HWND dialog) {
  const EnclosedEditState& e = EnclosedEdit();
  SetDlgItemTextA(dialog, kTypeText, e.typeText);
  EnableWindow(GetDlgItem(dialog, kTypeRemove), e.typeNumber > 0);
  if (HWND nominal = GetDlgItem(dialog, kNominalButton)) EnableWindow(nominal, e.typeNumber > 0 ? TRUE : FALSE);
}

// The nominal data of the enclosed device's catalogue type chosen; the record being
// edited stays as it is until the dialog is confirmed.
void NominalChoose(HWND dialog) {
  // The chooser gets no type as an argument: the type number and the construct are put into the
  // current record before it runs, and the result is read from DeviceEdit afterwards. The record
  // is therefore borrowed for the call and has to be put back on both outcomes.
  EnclosedEditState& e = EnclosedEdit();
  const auto kept = std::make_unique<ApparatusRecord>(Apparatus().record);
  ApparatusRecord& r = Apparatus().record;
  r.typeNumber = static_cast<int16_t>(e.typeNumber);
  r.secondNumber = static_cast<int16_t>(e.construct);
  if (SelectDeviceNominalData(dialog)) {
    std::snprintf(e.nominal, sizeof e.nominal, "%.62s", DeviceEdit().nominal);
    e.construct = DeviceEdit().construct;
    PanelShow(dialog);
  }
  // Put back after a cancelled choice too, because the type number and construct were written into
  // the record before the chooser ran.
  Apparatus().record = *kept;
}

// A corner of the frame changed: taken when the frame keeps its least size.
bool CornerTake(int32_t index, double value) {
  // The new value is tried on a copy, so a refusal leaves the whole frame as it was. With xmin 10
  // and xmax 50, the value 14 for index 2 would leave a width of 4 and is refused; 15 is taken. dX
  // and dY are derived from the corners and must be renewed here, as the preview, the offset
  // limits and the stored record use them.
  EnclosedEditState& e = EnclosedEdit();
  double c[4] = {e.xmin, e.ymin, e.xmax, e.ymax};
  c[index] = value;
  if (c[2] - c[0] < kMinimumFrame || c[3] - c[1] < kMinimumFrame) return false;
  e.xmin = c[0];
  e.ymin = c[1];
  e.xmax = c[2];
  e.ymax = c[3];
  e.dX = e.xmax - e.xmin;
  e.dY = e.ymax - e.ymin;
  return true;
}

// One list shared by the enter and the modify dialog: TipsInstall fills it when a dialog starts
// and WM_DESTROY gives its window up.
struct Tips {
  ToolTipList list{};
} g_tips;

// The device list's current row and the number-list entry it showed, -1 none.
struct DeviceRows {
  // The pair lets a repeated selection of the same row be recognised. Both go back to -1 whenever
  // the list is refilled, since an entry index belongs to the number list loaded at that time.
  int32_t row = -1, entry = -1;
} g_rows;

// The devices of the designation letter the dialog shows; the record being edited stays.
void LetterDevicesShow(HWND dialog) {
  // Loads the letter's numbers into LetterLists and shows them in the list control. DeviceRowEntry
  // later searches the same loaded numbers, so the rows and the store have to be renewed together.
  // With no letter, or one without numbers, the count is set to 0 so that the former letter's
  // devices do not stay listed.
  const auto kept = std::make_unique<ApparatusRecord>(Apparatus().record);
  const std::string letter = ItemText(dialog, kEnclosedLetterEdit, 3);
  int32_t index = -1;
  if (letter.empty() || LetterNumbersLoad(letter.c_str(), &index) <= 0) LetterLists().numberCount = 0;
  SingleLineDeviceRowsShow(GetDlgItem(dialog, kEnclosedDeviceList), FieldUnit().unit);
  Apparatus().record = *kept;
  g_rows = DeviceRows{};
}

// The number-list entry of a row's device, -1 for a row without one.
int32_t DeviceRowEntry(HWND list, int32_t row) {
  // A row carries its device's number as item data, not its position, so the entry is found by
  // searching for that number. This holds whatever order the rows are in. The row's range is
  // tested before the control is asked for the item, and an item data of 0 or less means no
  // device.
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (row < 0 || row >= ListView_GetItemCount(list) || !ListView_GetItem(list, &item) || item.lParam <= 0) return -1;
  const LetterListStore& lists = LetterLists();
  for (int32_t i = 0; i < lists.numberCount; ++i)
    if (lists.numbers[i].apparatus == static_cast<int32_t>(item.lParam)) return i;
  return -1;
}

// The BELIX panel of the enclosed device as the dialog now holds it.
void PanelShow(HWND dialog) {
  // The view is emptied before its state is set, so that nothing from a device shown earlier
  // remains in the panel. The phases in the field state are cleared for the same reason: an
  // enclosed device is handled as one without phases.
  const EnclosedEditState& e = EnclosedEdit();
  BelixEnclosureView& view = BelixEnclosure();
  view = BelixEnclosureView{};
  view.state = kEnclosedDeviceRole;
  DeviceField().phases = 0;
  DevicePanelBelix(dialog, e.typeCode, e.typeNumber, e.construct, e.typeText, e.nominal, 1);
}

// The pairs are control id and text id. The tips on the type and nominal buttons are added for the
// modify dialog alone.
void TipsInstall(HWND dialog, bool modify) {
  // Starts from an empty list. The window of the dialog before was already destroyed at its
  // WM_DESTROY; clearing a list whose window still lived would lose the handle needed to destroy
  // it.
  std::memset(&g_tips.list, 0, sizeof g_tips.list);
  const struct {
    int control, text;
  } tips[] = {{2072, 15002}, {2071, 15001}, {10328, 4507}, {10330, 4507}, {10209, 4601},
              {1511, 4602},  {10404, 4603}, {302, 4701},   {4103, 1673}};
  for (const auto& t : tips) SetToolTipWindow(&g_tips.list, dialog, t.control, t.text, 0);
  if (!modify) return;
  SetToolTipWindow(&g_tips.list, dialog, kTypeButton, 15011, 0);
  SetToolTipWindow(&g_tips.list, dialog, kNominalButton, 15012, 0);
}

// The dialog's start, shared by both.
void DialogStart(HWND dialog, bool modify) {
  // Some steps depend on earlier ones: LetterDevicesShow reads the letter back from its edit, so
  // the edit is filled first, and the list needs its columns before its rows. The trackbars are
  // created here and must exist before their positions can be set.
  EnclosedEditState& e = EnclosedEdit();
  EnclosedDialogPlace(dialog);
  singleline::DeviceKindComboFill(dialog, static_cast<uint8_t>(e.state));
  singleline::ElementNameHistoryLoad(dialog);
  SetDlgItemTextA(dialog, kEnclosedNameCombo, e.name);
  SetDlgItemTextA(dialog, kEnclosedLetterEdit, e.letter);
  SetDlgItemInt(dialog, kEnclosedNumberEdit, static_cast<UINT>(e.number), FALSE);
  CheckDlgButton(dialog, kPlanSignShown, e.planSignShown ? BST_CHECKED : BST_UNCHECKED);
  // A stored position outside 0 to 8 checks the nearest button, so 12 would check 2059. The
  // editing state keeps its value until a button is pressed.
  CheckRadioButton(dialog, kPositionFirst, kPositionLast, kPositionFirst + std::clamp(e.textPosition, 0, 8));
  TypeShow(dialog);
  PlaceShow(dialog);
  SetDlgSysMenu(dialog);
  SingleLineDeviceColumnsCreate(GetDlgItem(dialog, kEnclosedDeviceList));
  LetterDevicesShow(dialog);
  EnclosedPreviewTrackbars(dialog);
  EnclosedPreviewTrackbarsSet(dialog);
  DirectionShow(dialog);
  OffsetsShow(dialog);
  // The corner edits belong to the modify dialog. A new frame has its corners from the two points
  // picked on the page, and TypedValuesTake leaves the corners out for it as well.
  if (modify) CornersShow(dialog);
  PanelShow(dialog);
  TipsInstall(dialog, modify);
  Repaint(dialog);
}

// The enclosed device's own choices into the editing state at OK.
void ChoicesTake(HWND dialog) {
  EnclosedEditState& e = EnclosedEdit();
  const std::string name = ItemText(dialog, kEnclosedNameCombo, 31);
  std::snprintf(e.name, sizeof e.name, "%s", name.empty() ? "???" : name.c_str());
  const std::string letter = ItemText(dialog, kEnclosedLetterEdit, 3);
  std::snprintf(e.letter, sizeof e.letter, "%s", letter.empty() ? "/" : letter.c_str());
  BOOL ok = FALSE;
  const UINT number = GetDlgItemInt(dialog, kEnclosedNumberEdit, &ok, FALSE);
  e.number = ok && number > 0 ? static_cast<int32_t>(number) : 1;
  e.planSignShown = IsDlgButtonChecked(dialog, kPlanSignShown) == BST_CHECKED ? 1 : 0;
  const LRESULT state = SendDlgItemMessageA(dialog, 10410, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL gives -1 when nothing is selected, and then the former state stays.
  if (state >= 0 && state <= 4) e.state = static_cast<int32_t>(state);
}

// The enclosed device being changed has placements on cover pages: its type stays.
bool HasCompoundPlacements() { return EnclosedEdit().apparatus > 0 && DeviceHasExtraEntries() != 0; }

// The type removed as from any device, on the record of the enclosed device (a new one
// has none yet: the record buffer holds its type for the while). Its BELIX code goes
// with it.
void TypeRemove(HWND dialog, bool modify) {
  // Refused while the device has placements on cover pages and, in the modify dialog, also while
  // it has placed symbols. Otherwise the type held by the dialog is written into the record,
  // RemoveDeviceType works on it, and the remaining values are read back from there.
  EnclosedEditState& e = EnclosedEdit();
  if (HasCompoundPlacements() || (modify && DeviceHasPlacedSymbols() != 0)) return;
  const bool fresh = e.apparatus <= 0;
  // For a new device the buffer may hold some other device's record, so it is kept and put back.
  // For an existing device nothing is kept: the buffer holds its own record and goes on with the
  // type removed.
  const auto kept = fresh ? std::make_unique<ApparatusRecord>(Apparatus().record) : nullptr;
  ApparatusRecord& r = Apparatus().record;
  r.typeNumber = static_cast<int16_t>(e.typeNumber);
  r.secondNumber = static_cast<int16_t>(e.construct);
  std::snprintf(r.typeText, sizeof r.typeText, "%.36s", e.typeText);
  std::snprintf(r.nominal, sizeof r.nominal, "%.62s", e.nominal);
  // Zero is the answer for a removed type. With any other answer the editing state is not touched,
  // so the dialog goes on showing the type it had.
  if (RemoveDeviceType(dialog) == 0) {
    std::snprintf(e.typeText, sizeof e.typeText, "%.*s", static_cast<int>(strnlen(r.typeText, 37)), r.typeText);
    std::snprintf(e.nominal, sizeof e.nominal, "%.*s", static_cast<int>(strnlen(r.nominal, 62)), r.nominal);
    e.typeNumber = r.typeNumber;
    e.construct = r.secondNumber;
    e.typeCode = 0;
    r.singleLineDataValue = 0;
    TypeShow(dialog);
    PanelShow(dialog);
  }
  if (kept) Apparatus().record = *kept;
}

// Anything but Cancel counts as consent.
bool Ask(HWND dialog, int32_t message) {
  return VolmarkBoxQuestion(dialog, ModuleResourceInstance(), message, "", 32, 1) != IDCANCEL;
}

// The modify dialog's checks of the frame where it now lies: false to stay.
bool FramePlaceAccepted(HWND dialog) {
  // Works on the frame in the editing state, so typed corners have to be taken before it is
  // called. A corner in no field refuses at once; corners in different places, another enclosed
  // device and devices lying partly inside are questions which the designer may accept.
  const EnclosedEditState& e = EnclosedEdit();
  const double at[4][2] = {{e.xmin, e.ymin}, {e.xmax, e.ymax}, {e.xmin, e.ymax}, {e.xmax, e.ymin}};
  EnclosedCornerPlace corner[4];
  for (int i = 0; i < 4; ++i) {
    // A lookup may make a place for a field that has none. This is a check and the dialog may
    // still be cancelled, so each place made is given up again before the next corner is looked
    // up.
    DeviceFieldLocate(nullptr, at[i][0], at[i][1], 0);
    FieldPlaceCreationEnd(0);
    corner[i] = EnclosedCornerPlaceNow();
    if (corner[i].field < 0) return false;
  }
  if (!EnclosedCornersShareOne(corner) && !Ask(dialog, kCornersInTwoFields)) return false;
  int32_t other = 0;
  // One scan answers both questions: the return value tells of devices partly inside, `other` of
  // another enclosed device. Cancelling either question keeps the dialog open.
  const int32_t partly = DevicesInRectangle(0, e.xmin, e.ymin, e.xmax, e.ymax, e.apparatus, &other, nullptr);
  if (other && !Ask(dialog, kOtherEnclosedOverlaps)) return false;
  if (partly && !Ask(dialog, kDevicePartlyInside)) return false;
  return true;
}

bool BelixAccepted(HWND dialog) {
  // The check answers 0 when the type may be used; any other answer keeps the dialog open at OK.
  const EnclosedEditState& e = EnclosedEdit();
  return EnclosedDeviceCheckBelix(dialog, e.typeCode, 0, e.typeText, e.place, 1, 0) == 0;
}

// The attribute dialog run on the edited attributes in place of the drawing's setting,
// which is kept; `taken` runs on the new attributes while the dialog's setting stands.
template <class Attrib, class Taken>
void AttribSettingEdit(HWND dialog, Attrib BaseState::*setting, int32_t (*edit)(HWND), Attrib& value, Taken taken) {
  // The attribute dialogs take no attributes but edit the setting in BaseState, so the edited
  // value is put there for the time of the call. The member pointer lets one function serve both
  // the line and the text setting, the types being matched by the compiler.
  BaseState* state = ModuleBaseState();
  if (!state) return;
  const Attrib kept = state->*setting;
  state->*setting = value;
  // The result is copied into `value` before the callback, which reads the editing state. On a
  // cancel neither happens.
  if (edit(dialog) == 1) {
    value = state->*setting;
    taken();
  }
  // Runs after OK and cancel alike. Without it the attributes of this enclosed device would become
  // the setting for whatever is drawn next.
  state->*setting = kept;
}

void LineAttributesEdit(HWND dialog) {
  AttribSettingEdit(dialog, &BaseState::LineAttribSetting, SetLineAttrib, EnclosedEdit().line, [dialog] {
    InvalidateRect(GetDlgItem(dialog, kLineSample), nullptr, TRUE);
    Repaint(dialog);
  });
}

void TextAttributeEdit(HWND dialog) {
  AttribSettingEdit(dialog, &BaseState::TextAttribSetting, SetTextAttrib, EnclosedEdit().text, [dialog] {
    // The field's voltage colour stays the plan sign's colour.
    if (DeviceField().field[0] >= 0 && DeviceField().voltageClass[0] >= 0)
      EnclosedEdit().text.color = DeviceField().voltageClass[0];
    Repaint(dialog);
    // The new attributes bring their own angle, and the direction button's text is derived from
    // it.
    DirectionShow(dialog);
  });
}

// One press moves the text by 0.5 but not past the limit: at 44.8 in a frame 40 wide the next step
// gives 45.0, not 45.3. The edits, buttons and trackbars are renewed together so that they keep
// showing one value.
void OffsetStep(HWND dialog, int id) {
  EnclosedEditState& e = EnclosedEdit();
  if (id == kOffsetXUp) e.textX = std::min(e.textX + 0.5, e.dX + 5);
  if (id == kOffsetXDown) e.textX = std::max(e.textX - 0.5, -5.0);
  if (id == kOffsetYUp) e.textY = std::min(e.textY + 0.5, 5.0);
  if (id == kOffsetYDown) e.textY = std::max(e.textY - 0.5, -5 - e.dY);
  OffsetsShow(dialog);
  EnclosedPreviewTrackbarsSet(dialog);
  Repaint(dialog);
}

// atof reads the leading number and stops at the unit, so the unit text may stay in the edit. Text
// without a number gives 0, which lies within both ranges. Out of range values are moved to the
// limit, so an offset, unlike a corner, cannot be refused.
void OffsetTyped(HWND dialog, int id) {
  EnclosedEditState& e = EnclosedEdit();
  const double value = std::atof(ItemText(dialog, id, 20).c_str());
  if (id == kEnclosedOffsetX) e.textX = std::clamp(value, -5.0, e.dX + 5);
  if (id == kEnclosedOffsetY) e.textY = std::clamp(value, -5 - e.dY, 5.0);
  // A value beyond its limit is shown as it was taken.
  ValueShow(dialog, id, id == kEnclosedOffsetX ? e.textX : e.textY);
  OffsetLimitsShow(dialog);
  EnclosedPreviewTrackbarsSet(dialog);
  Repaint(dialog);
}

// Starts from the corner in the editing state, not from the text in the edit. The whole step is
// refused with a beep when it would make the frame too small; it is not shortened to fit.
void CornerStep(HWND dialog, int32_t index, double step) {
  const EnclosedEditState& e = EnclosedEdit();
  const double values[4] = {e.xmin, e.ymin, e.xmax, e.ymax};
  if (!CornerTake(index, values[index] + step)) {
    MessageBeep(MB_OK);
    return;
  }
  // The array above holds copies made before the move, so the corner is read again for display.
  const EnclosedEditState& now = EnclosedEdit();
  const double taken[4] = {now.xmin, now.ymin, now.xmax, now.ymax};
  ValueShow(dialog, kEnclosedCornerFirst + index, taken[index]);
  Repaint(dialog);
}

// Whether the edit holds something else than the value as it was shown.
bool EditChanged(HWND dialog, int id, double value) {
  // Compares with the text ValueShow would write, which protects digits the screen does not show.
  // A corner at 12.3456 appears as 12.35; as long as the text is untouched it is not read back and
  // the exact value stays. Comparing numbers would round the corner each time its edit lost the
  // focus.
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.2f %.8s", value, EnclosedUnitText());
  return ItemText(dialog, id, 31) != shown;
}

// A typed corner: false when refused, the edit then showing the corner kept.
bool CornerTyped(HWND dialog, int32_t index) {
  const EnclosedEditState& e = EnclosedEdit();
  const double kept[4] = {e.xmin, e.ymin, e.xmax, e.ymax};
  // An untouched edit counts as accepted without reading it, so leaving the field alone neither
  // rounds the corner nor repaints.
  if (!EditChanged(dialog, kEnclosedCornerFirst + index, kept[index])) return true;
  const double value = std::atof(ItemText(dialog, kEnclosedCornerFirst + index, 20).c_str());
  if (!CornerTake(index, value)) {
    MessageBeep(MB_OK);
    ValueShow(dialog, kEnclosedCornerFirst + index, kept[index]);
    return false;
  }
  Repaint(dialog);
  return true;
}

// A corner being typed: each value that leaves the frame its least size is taken at
// once, any other beeps and waits for more typing.
void CornerChanged(HWND dialog, int32_t index) {
  // Runs on every change of the text, including those made by ValueShow itself; the comparison
  // with the shown text stops these. The edit is not rewritten here, as that would interfere with
  // typing. A value refused here is settled by CornerTyped when the edit loses the focus.
  const EnclosedEditState& e = EnclosedEdit();
  const double kept[4] = {e.xmin, e.ymin, e.xmax, e.ymax};
  if (!EditChanged(dialog, kEnclosedCornerFirst + index, kept[index])) return;
  const double value = std::atof(ItemText(dialog, kEnclosedCornerFirst + index, 20).c_str());
  // The text may differ while the number does not, as with 12.5 typed over 12.50 and its unit.
  // Nothing has to be redrawn then.
  if (value == kept[index]) return;
  if (!CornerTake(index, value)) {
    MessageBeep(MB_OK);
    return;
  }
  Repaint(dialog);
}

// What was typed and not yet taken (Enter closes the dialog before the edit loses its
// focus): false when a corner was refused.
bool TypedValuesTake(HWND dialog, bool modify) {
  const EnclosedEditState& e = EnclosedEdit();
  if (EditChanged(dialog, kEnclosedOffsetX, e.textX)) OffsetTyped(dialog, kEnclosedOffsetX);
  if (EditChanged(dialog, kEnclosedOffsetY, e.textY)) OffsetTyped(dialog, kEnclosedOffsetY);
  bool taken = true;
  // CornerTyped stands before `taken` in the expression on purpose: with the operands exchanged,
  // the first refusal would stop the remaining corners from being read and corrected on the
  // screen.
  for (int32_t i = 0; modify && i < 4; ++i) taken = CornerTyped(dialog, i) && taken;
  return taken;
}

// The reverse of EnclosedTrackbarPositions. Position 0 is 5 units outside the frame, so 12 gives x
// = 7 on the horizontal bar. The vertical bar counts downwards while y grows upwards, so 12 gives
// y = -7 there. The bars set whole units; finer offsets come from the buttons and edits.
void TrackbarMoved(HWND dialog, HWND bar) {
  EnclosedEditState& e = EnclosedEdit();
  const int32_t pos = static_cast<int32_t>(SendMessageA(bar, TBM_GETPOS, 0, 0));
  if (bar == GetDlgItem(dialog, kHorizontalTrackbar)) {
    e.textX = pos - 5;
    ValueShow(dialog, kEnclosedOffsetX, e.textX);
  } else {
    e.textY = 5 - pos;
    ValueShow(dialog, kEnclosedOffsetY, e.textY);
  }
  OffsetLimitsShow(dialog);
  Repaint(dialog);
}

void LineSampleDraw(const DRAWITEMSTRUCT* item) {
  const LineAttrib& line = EnclosedEdit().line;
  FillRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const BaseState* state = ModuleBaseState();
  // The colour is an index into the colours in use, limited to 0 to 31 before it is used. Without
  // a base state the line is black.
  const COLORREF colour = state ? state->ColorsInUse[std::clamp(line.color, 0, 31)] : 0;
  // A stored width of 0 is a line one pixel thick, a width of 3 is four pixels.
  HPEN pen = CreatePen(PS_SOLID, 1 + line.width, colour);
  HGDIOBJ old = SelectObject(item->hDC, pen);
  const int y = (item->rcItem.top + item->rcItem.bottom) / 2;
  MoveToEx(item->hDC, item->rcItem.left + 4, y, nullptr);
  LineTo(item->hDC, item->rcItem.right - 4, y);
  // The former pen goes back into the device context first, because a pen still selected there
  // must not be deleted.
  SelectObject(item->hDC, old);
  DeleteObject(pen);
}

// What both dialogs answer alike; true when handled.
bool CommonCommand(HWND dialog, int id, int code, int32_t help) {
  // Both dialog procedures send here what they do not handle themselves. The answer is false when
  // nobody takes the command, and the procedure then returns FALSE to Windows.
  EnclosedEditState& e = EnclosedEdit();
  if (id >= kPositionFirst && id <= kPositionLast) {
    // The position is stored twice, for the radio buttons and as the text's alignment, and the two
    // are kept equal here.
    e.textPosition = id - kPositionFirst;
    e.text.alignment = e.textPosition;
    Repaint(dialog);
    return true;
  }
  switch (id) {
    case IDCANCEL:
      EndDialog(dialog, 0);
      return true;
    case kHelpButton:
      SingleLineDialogHelp(dialog, help);
      return true;
    case kTypeButton:
      // With placements on cover pages the type is fixed; the command counts as handled and
      // nothing opens.
      if (HasCompoundPlacements()) return true;
      if (SingleLineDeviceTypeChooseInMode(dialog, 1) == 1) {
        const DeviceEditState& d = DeviceEdit();
        std::snprintf(e.typeText, sizeof e.typeText, "%.36s", d.typeText);
        e.typeNumber = d.typeNumber;
        std::snprintf(e.nominal, sizeof e.nominal, "%.62s", d.nominal);
        e.construct = d.construct;
        // The chosen type's code is picked up from the `voltage` member of the single-line editing
        // state, whereas the other values come from DeviceEdit. Both have to be read before
        // another device command fills them again.
        e.typeCode = SingleLineEdit().voltage;
        // The answer is not used at this point, so the type is taken in any case. The same check
        // with the same values decides at OK, in BelixAccepted.
        EnclosedDeviceCheckBelix(dialog, e.typeCode, 0, e.typeText, e.place, 1, 0);
        TypeShow(dialog);
        PanelShow(dialog);
      }
      return true;
    case kTypeRemove:
      TypeRemove(dialog, help == kHelpModify);
      return true;
    case kPlaceButton:
      if (singleline::MountingPlaceChoose(dialog)) {
        e.place = Places().currentPlace;
        e.rail = Places().selectionMark;
        // The device now lies in the field of its new place.
        DeviceFieldState& f = DeviceField();
        // The field state follows the chosen place because later steps read it, among them the
        // text colour in TextAttributeEdit. When the place is not in the store, field[0] keeps the
        // field found before.
        f.mainPlace = e.place;
        f.mainRail = e.rail;
        if (FieldOfPlace(e.place) >= 0) f.field[0] = FieldOfPlace(e.place);
        PlaceShow(dialog);
        // The letter's devices at the new place, and the panel by its field.
        LetterDevicesShow(dialog);
        PanelShow(dialog);
        Repaint(dialog);
      }
      return true;
    case kEnclosedLetterEdit:
      if (code == EN_CHANGE) LetterDevicesShow(dialog);
      return true;
    case kEnclosedListButton:
      // The members see the enclosed device as the dialog now holds it.
      ChoicesTake(dialog);
      // Uses the choices just taken, so it has to stay behind ChoicesTake. Cancelling the member
      // list does not undo those choices; they remain in the editing state.
      EnclosedIdentityPrepare();
      EnclosedListShow(dialog, e.apparatus);
      return true;
    case kLineSample:
    case kLineButton:
      LineAttributesEdit(dialog);
      return true;
    case kTextAttribute:
      TextAttributeEdit(dialog);
      return true;
    case kDirection:
      // Any angle other than 90 turns to 90, and 90 turns to 0. A text at 45 degrees thus becomes
      // vertical first, matching DirectionShow, which calls everything but 90 horizontal.
      e.text.angle = e.text.angle == 90.0 ? 0.0 : 90.0;
      DirectionShow(dialog);
      Repaint(dialog);
      return true;
    case kPlanSignShown:
      e.planSignShown = IsDlgButtonChecked(dialog, kPlanSignShown) == BST_CHECKED ? 1 : 0;
      Repaint(dialog);
      return true;
    case kOffsetXUp:
    case kOffsetXDown:
    case kOffsetYUp:
    case kOffsetYDown:
      OffsetStep(dialog, id);
      return true;
    case kEnclosedOffsetX:
    case kEnclosedOffsetY:
      // Taken when the focus leaves, not at each keystroke, because OffsetTyped rewrites the edit
      // with two decimals and the unit.
      if (code == EN_KILLFOCUS) OffsetTyped(dialog, id);
      return true;
    default:
      // The commands common to device dialogs come first, and what they leave goes to the BELIX
      // commands. Ids handled in the cases above do not get this far.
      if (DeviceDialogCommonCommand(dialog, id, code)) {
        // The letter dialog may have given the letter its devices are listed by.
        if (id == kLetterButton) LetterDevicesShow(dialog);
        return true;
      }
      return BelixDeviceCommand(dialog, id) != 0;
  }
}

INT_PTR DialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, bool modify) {
  // The tooltips see each message first and may end its handling. WM_DESTROY is kept from them,
  // since otherwise the column widths might not be saved and the tooltip window not destroyed.
  if (message != WM_DESTROY && DialogToolTipMessage(&g_tips.list, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      DialogStart(dialog, modify);
      return TRUE;
    case WM_HELP:
      SingleLineDialogHelp(dialog, modify ? kHelpModify : kHelpNew);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == static_cast<UINT>(kEnclosedDeviceList)) {
        SingleLineDeviceRowDraw(item);
        return TRUE;
      }
      // The frame as the dialog now holds it, with the devices inside it.
      if (item->CtlID == kEnclosedPreview) EnclosedPreviewNew(dialog, kEnclosedPreview);
      if (item->CtlID == kLineSample) LineSampleDraw(item);
      return TRUE;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      // For a trackbar, lParam is the window handle of the control. It is null for a scroll bar
      // belonging to the dialog itself, which is ignored.
      if (lParam) TrackbarMoved(dialog, reinterpret_cast<HWND>(lParam));
      return TRUE;
    case WM_NOTIFY: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
      // Moving the selection brings several notifications: the old row loses its state, the new
      // one gets it, and the focus changes too. Requiring the selected bit in the new state and
      // not in the old lets a single one through for each newly selected row.
      if (!change || change->hdr.idFrom != static_cast<UINT_PTR>(kEnclosedDeviceList) ||
          change->hdr.code != LVN_ITEMCHANGED || (change->uNewState & LVIS_SELECTED) == 0 ||
          (change->uOldState & LVIS_SELECTED) != 0)
        return FALSE;
      EnclosedDeviceListRowSelected(dialog, change->iItem);
      return TRUE;
    }
    case WM_SYSCOMMAND:
      // FALSE hands the other system commands on to Windows; answering TRUE here would stop moving
      // and closing by the system menu.
      if (LOWORD(wParam) != kDefaultWidths) return FALSE;
      SingleLineDeviceColumnsDefault(GetDlgItem(dialog, kEnclosedDeviceList));
      return TRUE;
    case WM_DESTROY:
      // A parent receives WM_DESTROY before its child windows are destroyed, so the list can still
      // be asked for its widths.
      SingleLineDeviceColumnsKeep(GetDlgItem(dialog, kEnclosedDeviceList));
      DestroyToolTipWindow(&g_tips.list, dialog);
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK EnclosedDeviceNewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COMMAND) return DialogMessage(dialog, message, wParam, lParam, false);
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDOK) {
    // The result needs no test here: corners are not read for a new device, and offsets are moved
    // to their limits, so nothing can be refused.
    TypedValuesTake(dialog, false);
    if (!BelixAccepted(dialog)) return TRUE;
    ChoicesTake(dialog);
    if (!EnclosedDesignationFree(dialog)) return TRUE;
    EndDialog(dialog, 1);
    return TRUE;
  }
  return CommonCommand(dialog, id, code, kHelpNew) ? TRUE : FALSE;
}

INT_PTR CALLBACK EnclosedDeviceModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COMMAND) return DialogMessage(dialog, message, wParam, lParam, true);
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDOK) {
    // The order matters. Typed corners are taken first, because the check of the frame's place
    // reads the editing state, and each later check runs only if the one before has passed. A
    // failure leaves the dialog open with its values.
    if (!TypedValuesTake(dialog, true) || !FramePlaceAccepted(dialog) || !BelixAccepted(dialog)) return TRUE;
    ChoicesTake(dialog);
    if (!EnclosedDesignationFree(dialog)) return TRUE;
    EndDialog(dialog, 1);
    return TRUE;
  }
  if (id == kEnclosedRemoveButton) {
    if (VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kRemoveQuestion, "", 32, 4) == IDYES) {
      // Ends with the same answer as OK; EnclosedDeviceModify tells the two apart by this flag.
      // The checks of OK and ChoicesTake are passed over, as a removed device needs no valid
      // frame, type or designation.
      EnclosedEdit().removeAsked = 1;
      EndDialog(dialog, 1);
    }
    return TRUE;
  }
  if (id == kNominalButton) {
    NominalChoose(dialog);
    return TRUE;
  }
  if (id >= kEnclosedCornerFirst && id < kEnclosedCornerFirst + 4) {
    // While typing, usable values are taken and others are left standing; on leaving the edit an
    // unusable value is replaced by the corner kept.
    if (code == EN_CHANGE) CornerChanged(dialog, id - kEnclosedCornerFirst);
    if (code == EN_KILLFOCUS) CornerTyped(dialog, id - kEnclosedCornerFirst);
    return TRUE;
  }
  if (id >= kStepUpFirst && id < kStepUpFirst + 4) {
    CornerStep(dialog, id - kStepUpFirst, 0.5);
    return TRUE;
  }
  if (id >= kStepDownFirst && id < kStepDownFirst + 4) {
    CornerStep(dialog, id - kStepDownFirst, -0.5);
    return TRUE;
  }
  return CommonCommand(dialog, id, code, kHelpModify) ? TRUE : FALSE;
}

void EnclosedDeviceListRowSelected(HWND dialog, int32_t row) {
  HWND list = GetDlgItem(dialog, kEnclosedDeviceList);
  // Takes over name, state and number of a listed device as a starting point for the one being
  // edited. A row without a device, or the one already shown, gives just a beep and changes
  // nothing.
  const int32_t entry = DeviceRowEntry(list, row);
  if (entry < 0 || (row == g_rows.row && entry == g_rows.entry)) {
    MessageBeep(MB_OK);
    return;
  }
  g_rows = DeviceRows{row, entry};
  const SignNumberEntry& listed = LetterLists().numbers[entry];
  // The listed device's placement, number, name and state; the record being edited and
  // the field the frame lies in stay.
  const auto kept = std::make_unique<ApparatusRecord>(Apparatus().record);
  if (ApparatusRecordRead(FieldUnit().unit, listed.apparatus, 0, 0) >= 0) {
    const ApparatusRecord& r = Apparatus().record;
    // LoadDevicePlacementState looks up the field at the listed device's own position and so
    // overwrites the field state. Without this copy the dialog would go on with that device's
    // field instead of the frame's.
    const DeviceFieldState keptField = DeviceField();
    LoadDevicePlacementState();
    DeviceField() = keptField;
    SetDlgItemTextA(dialog, kEnclosedNameCombo, std::string(r.comment, strnlen(r.comment, sizeof r.comment)).c_str());
    // The stored state may be above the last one the combo offers, so it is limited to 4.
    SendDlgItemMessageA(dialog, 10410, CB_SETCURSEL, std::min<int>(r.state, 4), 0);
  }
  Apparatus().record = *kept;
  const std::string letter = ItemText(dialog, kEnclosedLetterEdit, 3);
  const std::string designation(listed.designation, strnlen(listed.designation, sizeof listed.designation));
  // The letter is cut off when the designation begins with it: with letter QF, QF12 gives 12. A
  // designation beginning otherwise is shown whole.
  const std::string number =
      designation.compare(0, letter.size(), letter) == 0 ? designation.substr(letter.size()) : designation;
  SetDlgItemTextA(dialog, kEnclosedNumberEdit, number.c_str());
  Repaint(dialog);
  // Sent to the dialog's own procedure and handled before the call returns, so the controls and
  // the placement state have to be filled by now.
  SendMessageA(dialog, WM_COMMAND, kDeviceShown, 0);
  EnableWindow(GetDlgItem(dialog, kLineSample), TRUE);
  EnableWindow(GetDlgItem(dialog, kLineButton), TRUE);
}

// Turns the offsets into bar positions, rounded and kept within the bars. The offsets a new device
// starts with, 0 and 2, give 5 and 3; an x of 7.3 gives 12. The vertical value is reversed because
// the bar's 0 is at its top, where y is largest.
void EnclosedTrackbarPositions(int32_t* horizontal, int32_t* vertical) {
  const EnclosedEditState& e = EnclosedEdit();
  const int32_t xRange = static_cast<int32_t>(e.dX + 10), yRange = static_cast<int32_t>(e.dY + 10);
  *horizontal = std::clamp(static_cast<int32_t>(std::lround(e.textX + 5)), 0, std::max(xRange, 0));
  *vertical = std::clamp(static_cast<int32_t>(std::lround(5 - e.textY)), 0, std::max(yRange, 0));
}

// Called once for a dialog, at its start: it creates the two bars, and a second call would create
// another pair with the same ids. As child windows they are destroyed with the dialog.
void EnclosedPreviewTrackbars(HWND dialog) {
  HWND preview = GetDlgItem(dialog, kEnclosedPreview);
  HWND frame = GetDlgItem(dialog, kEnclosedPreviewFrame);
  if (!preview || !frame) return;
  RECT box{};
  GetWindowRect(frame, &box);
  POINT corner{box.left, box.top};
  ScreenToClient(dialog, &corner);
  const int border = GetSystemMetrics(SM_CXDLGFRAME), edge = GetSystemMetrics(SM_CXFRAME);
  // The frame's corner is taken in client coordinates, which have no caption above them.
  const int left = corner.x + border - 2 * edge, top = corner.y + border - 2 * edge + 12;
  // Room is kept for the bars, each 26 pixels across. The height gives up 12 more, by which the
  // top was moved down.
  const int width = (box.right - box.left) - 3 * border - 26, height = (box.bottom - box.top) - 3 * border - 38;
  MoveWindow(preview, left, top, width, height, TRUE);
  const EnclosedEditState& e = EnclosedEdit();
  HWND horizontal = CreateWindowExA(0, TRACKBAR_CLASSA, "Trackbar Control", WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS,
                                    left, top + height, width, 26, dialog,
                                    reinterpret_cast<HMENU>(static_cast<intptr_t>(kHorizontalTrackbar)), nullptr,
                                    nullptr);
  HWND vertical = CreateWindowExA(0, TRACKBAR_CLASSA, "Trackbar Control",
                                  WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS | TBS_VERT, left + width, top, 26, height,
                                  dialog, reinterpret_cast<HMENU>(static_cast<intptr_t>(kVerticalTrackbar)), nullptr,
                                  nullptr);
  // The range covers the frame and 5 units on both sides: a width of 40 gives 0 to 50, standing
  // for offsets from -5 to 45. It is set from the frame's size at the start of the dialog.
  SendMessageA(horizontal, TBM_SETRANGE, TRUE, MAKELPARAM(0, static_cast<int>(e.dX + 10)));
  SendMessageA(vertical, TBM_SETRANGE, TRUE, MAKELPARAM(0, static_cast<int>(e.dY + 10)));
}

// TBM_SETPOS sends no scroll message to the parent, so TrackbarMoved does not run and a fractional
// offset is not replaced by the bar's whole number.
void EnclosedPreviewTrackbarsSet(HWND dialog) {
  int32_t horizontal = 0, vertical = 0;
  EnclosedTrackbarPositions(&horizontal, &vertical);
  SendDlgItemMessageA(dialog, kHorizontalTrackbar, TBM_SETPOS, TRUE, horizontal);
  SendDlgItemMessageA(dialog, kVerticalTrackbar, TBM_SETPOS, TRUE, vertical);
}

// Writes into whichever buffer is selected at the time; EnclosedPreviewFrame selects the paste
// buffer before the call. The coordinates count from the frame's corner at (xmin, ymax), where
// that buffer has its origin.
void EnclosedPreviewGuides() {
  const EnclosedEditState& e = EnclosedEdit();
  // The guides through the frame's corner and, with the plan sign, through its text.
  const LineAttrib guide{3, 7, 0};
  // The lines run past the frame to stay visible beside it. With a frame of 40 by 20 the vertical
  // one goes from y = 6 to -26 and the horizontal one from x = -40 to 52.
  const double vertical[4] = {0, 0.3 * e.dY, 0, -1.3 * e.dY}, horizontal[4] = {-e.dX, 0, 1.3 * e.dX, 0};
  SetLine(&guide, 2, vertical);
  record_write(REC_POLYLINE);
  SetLine(&guide, 2, horizontal);
  record_write(REC_POLYLINE);
  if (!e.planSignShown) return;
  const LineAttrib textGuide{2, 3, 0};
  // Both lines end in the text's insertion point, so where they meet shows the offset even when
  // the text is turned or aligned otherwise.
  const double down[4] = {e.textX, -1.3 * e.dY, e.textX, e.textY}, across[4] = {1.3 * e.dX, e.textY, e.textX, e.textY};
  SetLine(&textGuide, 2, down);
  record_write(REC_POLYLINE);
  SetLine(&textGuide, 2, across);
  record_write(REC_POLYLINE);
}

namespace {

// The drawing callback receives nothing but an address, so the target dialog and control are
// passed through these two. They are set while PreviewDevicesDraw runs; a null dialog means that
// no preview is being drawn.
HWND g_previewDialog = nullptr;
int32_t g_previewControl = 0;

// The preview's window over the frame, moved so that the paste buffer's origin lands at
// (dx, dy) from the frame's corner.
void PreviewWindowSet(double dx, double dy) {
  // Moves the window instead of the device, whose drawing lies around the buffer's origin. In a
  // frame of 40 by 20, a device 10 to the right of and 10 below the corner has dx = 10, dy = -10
  // and gets the window -16, -16, 36, 16. The frame's corner is then at -10, 10 with the usual
  // margin of 6, so the device falls on its place.
  BaseState* state = ModuleBaseState();
  if (!state) return;
  const EnclosedEditState& e = EnclosedEdit();
  const double window[4] = {-6 - dx, -6 - e.dY - dy, e.dX + 6 - dx, 6 - dy};
  std::memcpy(state->PasteFrame, window, sizeof window);
}

// Draws the devices into the preview control, the paste frame kept across the drawing.
template <class Draw>
void PreviewDevicesDraw(HWND dialog, int32_t control, Draw draw) {
  // Each device drawn sets the paste frame anew, so the caller's is saved once before the drawing
  // and put back once after it.
  BaseState* state = ModuleBaseState();
  if (!state) return;
  double kept[4];
  std::memcpy(kept, state->PasteFrame, sizeof kept);
  g_previewDialog = dialog;
  g_previewControl = control;
  draw();
  g_previewDialog = nullptr;
  std::memcpy(state->PasteFrame, kept, sizeof kept);
}

}  // namespace

void EnclosedPreviewPasteRedraw(double dx, double dy) {
  // Does nothing outside PreviewDevicesDraw, where no target control is known.
  if (!g_previewDialog) return;
  PreviewWindowSet(dx, dy);
  ExamplePaintViewKept(g_previewDialog, g_previewControl, -1);
}

void EnclosedPreviewDevice(int32_t address) {
  // Called by DevicesInRectangle for a device found. An element that cannot be read is passed
  // over, and so is one carrying the frame item with its marker set: that is an enclosed device's
  // frame, not a device to show inside this one.
  const EnclosedEditState& e = EnclosedEdit();
  DrawingDataAdress(1);
  if (DbElemReadAt(address) != 1) return;
  EnclosedFrameItem item{};
  if (JellOlvAdat_Nev(kEnclosedFrameItemName, reinterpret_cast<uint8_t*>(&item), sizeof item) ==
          static_cast<int32_t>(sizeof item) &&
      item.enclosedMarker == 1)
    return;
  // The reference point is the device's position on the page. Its distance from the frame's corner
  // is what the preview window is moved by.
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  SetIndentJel(address);
  DbEFromDrawToPaste();
  EnclosedPreviewPasteRedraw(reference[0] - e.xmin, reference[1] - e.ymax);
  // The page's data has to be selected again, since the next call of this function reads its
  // element from there.
  DrawingDataAdress(1);
}

void EnclosedPreviewMembers() {
  // A member with a record copy is drawn from that copy, any other from its group on the page. One
  // that has neither is skipped and the rest still appear.
  const EnclosedEditState& e = EnclosedEdit();
  const EnclosedMemberList& list = EnclosedMembers();
  for (int32_t i = 0; i < list.count; ++i) {
    const EnclosedMemberEntry& m = list.entries[i];
    if (m.recordCopyPresent)
      RecordCopyToPaste(m.recordCopy);
    else if (!DeviceGroupToPaste(m.apparatus))
      continue;
    EnclosedPreviewPasteRedraw(m.x - e.xmin, m.y - e.ymax);
    DrawingDataAdress(1);
  }
}

void EnclosedPreviewNew(HWND dialog, int32_t control) {
  if (control != kEnclosedPreview) return;
  const EnclosedEditState& e = EnclosedEdit();
  // The frame has to be painted first: the devices are then drawn into the same control one after
  // another, each through the paste buffer that held the frame.
  EnclosedPreviewFrame(dialog, control);
  PreviewDevicesDraw(dialog, control, [&e] {
    DevicesInRectangle(1, e.xmin, e.ymin, e.xmax, e.ymax, e.apparatus, nullptr, EnclosedPreviewDevice);
    SetDrawLight();
  });
}

void EnclosedPreviewExisting(HWND dialog, int32_t control) {
  if (control != kEnclosedPreview) return;
  // Fills the member list from the stored device. The drawing below takes the devices and their
  // positions from that list, not from a search of the page.
  EnclosedMembersFromFrame(EnclosedEdit().apparatus);
  EnclosedPreviewFrame(dialog, control);
  PreviewDevicesDraw(dialog, control, [] { EnclosedPreviewMembers(); });
}

void EnclosedPreviewFrame(HWND dialog, int32_t control) {
  // Guards against a nested call: painting can bring another draw request while the paste buffer
  // and the paste frame are in use, and that request is dropped. Each way out after the flag is
  // set has to clear it, or the preview would stay blank from then on.
  static bool painting = false;
  BaseState* state = ModuleBaseState();
  if (painting || control != kEnclosedPreview || !state) return;
  painting = true;
  const EnclosedEditState& e = EnclosedEdit();
  DrawingDataAdress(0);
  EnclosedFrameToPaste(0, 0);
  // Added to the buffer after the frame, so that both are painted together by the one call below.
  EnclosedPreviewGuides();
  double kept[4];
  std::memcpy(kept, state->PasteFrame, sizeof kept);
  // The frame with a margin of 6 on each side, one more than the text's insertion point may go
  // beyond it. A frame of 40 by 20 gives the window -6, -26, 46, 6.
  const double window[4] = {-6, -6 - e.dY, e.dX + 6, 6};
  std::memcpy(state->PasteFrame, window, sizeof window);
  PasteFrameExamplePaint(dialog, control);
  std::memcpy(state->PasteFrame, kept, sizeof kept);
  DrawingDataAdress(1);
  painting = false;
}

void EnclosedFrameDrawHook(int32_t flag) {
  // Serves two callers. With flag 0 the command starts the display: the hook is taken off while
  // the frame is drawn and set at the end. With another flag it runs as the hook itself and draws
  // again without touching the registration.
  ApplDllVezMu* host = ModuleHost();
  // Called by the command, not as the redraw hook: the rubber band comes off first.
  if (!flag) {
    if (host) host->CommandRedrawHook = nullptr;
    RubberBandStep(4);
  }
  const EnclosedEditState& e = EnclosedEdit();
  DrawingDataAdress(0);
  // Placed at its page coordinates here, unlike the preview, which puts the frame's corner at the
  // origin.
  EnclosedFrameToPaste(e.xmin, e.ymax);
  DrawingDataAdress(1);
  DevicesInRectangle(1, e.xmin, e.ymin, e.xmax, e.ymax, e.apparatus, nullptr, nullptr);
  SetDrawLight();
  RubberPasteRedraw();
  // From now on a redraw of the page brings the frame back. The hook reads the editing state each
  // time and stays until the command takes it off after the dialog.
  if (!flag && host) host->CommandRedrawHook = EnclosedFrameDrawHook;
}

void EnclosedDialogPlace(HWND dialog) {
  const ApplDllVezMu* host = ModuleHost();
  RECT self{}, main{};
  // If the windows cannot be measured, the dialog stays where Windows put it.
  if (!host || !GetWindowRect(dialog, &self) || !GetClientRect(host->MainWindowHandle, &main)) return;
  const EnclosedEditState& e = EnclosedEdit();
  // The frame in screen pixels, widened by 15 pixels on each side.
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  // Screen y grows downwards, so ymax gives the upper edge. The smaller and larger values are
  // sorted out below all the same.
  PointFromUserToSreen(&e.xmin, &e.ymax, &left, &top);
  PointFromUserToSreen(&e.xmax, &e.ymin, &right, &bottom);
  POINT corners[2] = {{std::min(left, right) - 15, std::min(top, bottom) - 15},
                      {std::max(left, right) + 15, std::max(top, bottom) + 15}};
  POINT mainBottom{0, main.bottom};
  ClientToScreen(host->MainWindowHandle, &corners[0]);
  ClientToScreen(host->MainWindowHandle, &corners[1]);
  ClientToScreen(host->MainWindowHandle, &mainBottom);
  const int width = self.right - self.left, height = self.bottom - self.top;
  // The virtual screen covers all monitors, and its left and top may be negative when a monitor
  // stands left of or above the main one.
  const int screenLeft = GetSystemMetrics(SM_XVIRTUALSCREEN), screenTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int screenRight = screenLeft + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int lowest = std::min(static_cast<int>(GetSystemMetrics(SM_CYMAXTRACK)), static_cast<int>(mainBottom.y));
  int x = corners[1].x, y = corners[1].y;
  if (x + width > screenRight) {
    // Left of the frame, or above or below it when the frame is too wide.
    x = corners[0].x - width;
    // With a screen from 0 to 1920, a widened frame from 300 to 1500 and a dialog 600 wide, the
    // right side would end at 2100 and the left side would begin at -300. The dialog then lines up
    // with the frame's left edge at 300, above it if 10 pixels remain there, otherwise below.
    if (x < screenLeft + 10) {
      x = corners[0].x;
      y = corners[0].y - height >= screenTop + 10 ? corners[0].y - height : corners[1].y;
    }
  }
  x = std::max(x, screenLeft + 10);
  // The upper limit is applied last and so wins: a dialog too tall for the room loses its lower
  // part, while its title bar stays on the screen.
  y = std::max(screenTop + 10, std::min(y, lowest - height));
  MoveDialogBoxToPoint(&x, &y, width, height);
  MoveWindow(dialog, x, y, width, height, TRUE);
}

// ---- the member list ----

namespace {

// State of the one member list dialog that is open. The drawing and selection functions reach the
// control and the picture through it, as they receive neither as an argument.
struct ListDialog {
  HWND list = nullptr;
  ListControlDesc record{};
  HBITMAP select = nullptr;
} g_list;

// Gives the item data as it stands, which may also be the placeholder's value. Callers have to
// test it against the member count before using it as an index.
int32_t EntryOfRow(int32_t row) {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!g_list.list || !ListView_GetItem(g_list.list, &item)) return -1;
  return static_cast<int32_t>(item.lParam);
}

// The caller's array must have room for kEnclosedMembersMost flags. They are set by entry, not by
// row, so they can be used on the member list directly.
void SelectedRows(bool* selected) {
  const int32_t count = EnclosedMembers().count;
  std::fill(selected, selected + kEnclosedMembersMost, false);
  const int rows = g_list.list ? ListView_GetItemCount(g_list.list) : 0;
  for (int row = 0; row < rows; ++row) {
    const int32_t entry = EntryOfRow(row);
    if (entry >= 0 && entry < count && (ListView_GetItemState(g_list.list, row, LVIS_SELECTED) & LVIS_SELECTED))
      selected[entry] = true;
  }
}

// Looks for one selected member inside the frame whose edited flag has the given value. The
// context menu offers an action only when there is something it would change.
bool SelectedInsideWith(uint8_t edited) {
  bool selected[kEnclosedMembersMost];
  SelectedRows(selected);
  const EnclosedMemberList& list = EnclosedMembers();
  for (int32_t i = 0; i < list.count; ++i)
    if (selected[i] && list.entries[i].inside && list.entries[i].typeFlagEdited == edited) return true;
  return false;
}

void ListHelp() { SingleLineDialogHelp(GetDesktopWindow(), kHelpList); }

COLORREF Background() {
  const BaseState* state = ModuleBaseState();
  return state ? state->BackgroundColor : RGB(255, 255, 255);
}

}  // namespace

EnclosedRowTexts EnclosedMemberRowTexts(const EnclosedMemberEntry& e) {
  EnclosedRowTexts t;
  // With a known kind the names and labels come from the table, and an unknown voltage index shows
  // "?kV". With an unknown kind, data that is present gets a numbered label such as "Adat 2", and
  // empty data gets none.
  auto kindTexts = [&](bool found, int32_t kind, int32_t voltage, const char (*data)[21]) {
    const BelixElementKind* table = BelixElementKindTable();
    if (found && kind >= 0 && kind < kBelixKinds) {
      t.kind = std::string(table[kind].displayName, strnlen(table[kind].displayName, 30));
      t.voltage = voltage >= 0 && voltage < kBelixVoltages ? BelixVoltageTexts[voltage] : "?kV";
      for (int i = 0; i < 3; ++i) t.labels[i] = std::string(table[kind].dataLabel[i], strnlen(table[kind].dataLabel[i], 21));
    } else {
      t.kind = "Belix ismeretlen!!!";
      t.voltage = "?kV";
      for (int i = 0; i < 3; ++i) t.labels[i] = data[i][0] ? "Adat " + std::to_string(i + 1) : "";
    }
    for (int i = 0; i < 3; ++i) t.data[i] = data[i];
  };
  kindTexts(e.kindFound != 0, e.kindIndex, e.voltageIndex, e.data);
  t.type = e.type;
  // With the flag set the row shows the enclosed device's type in place of the member's own. How
  // much else is replaced depends on whether the member's own kind is known.
  if (e.typeFlagEdited) {
    t.type = e.ownerType;
    if (e.kindFound) {
      // The member's kind is known but its type is not: labels and data come from the enclosed
      // device, while kind and voltage remain the member's. They are saved first because kindTexts
      // overwrites them.
      if (std::strcmp(e.type, "Ismeretlen") == 0 && e.ownerKindFound) {
        const EnclosedRowTexts own = t;
        kindTexts(true, e.ownerKindIndex, e.ownerVoltageIndex, e.ownerData);
        t.kind = own.kind;
        t.voltage = own.voltage;
      }
    } else {
      kindTexts(e.ownerKindFound != 0, e.ownerKindIndex, e.ownerVoltageIndex, e.ownerData);
      if (!e.ownerKindFound) {
        t.kind = "Belix ismeretlen!!!";
        t.voltage = "?kV";
      }
    }
  }
  return t;
}

namespace {

// The text is copied into a buffer of fixed size which is handed on together with that size;
// anything beyond 127 characters is cut.
void TextIn(HDC dc, const std::string& text, RECT rect, UINT format) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
  TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &rect, format);
}

// The paste buffer drawn into the rectangle around the insertion point, which is marked.
void EnclosedListItemPreviewDraw(HDC dc, COLORREF background, const RECT& rect) {
  PreviewViewKept kept;
  // When the view cannot be set up, nothing is drawn and the restoring call is left out too.
  if (!singleline::PreviewViewSetup(dc, background, rect, -16, -16, 16, 16, &kept, 0)) return;
  const double origin = 0.0;
  SetTranszform(0, &origin, &origin, &origin);
  DrawingDataAdress(0);
  aktual_layer_redraw(1);
  DrawingDataAdress(1);
  // The view reaches from -16 to 16 both ways, so the insertion point at the origin falls in the
  // middle of the rectangle.
  const int x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
  DrawScreenPointMarker(dc, x, y, 0);
  PreviewViewRestore(kept);
}

}  // namespace

// One state for the whole module, created at the first call. It describes the device loaded last
// by LoadDevicePlacementState, and PlanSignToPaste relies on that.
DevicePlacementState& DevicePlacementNow() {
  static DevicePlacementState state;
  return state;
}

// Besides filling the placement state, this leaves the device's symbol in the paste buffer and
// overwrites the field state. A caller that still needs its own field state has to save it before
// and put it back after, as both callers here do.
void LoadDevicePlacementState() {
  const ApparatusRecord& r = Apparatus().record;
  DevicePlacementState& p = DevicePlacementNow();
  p.symbol = r.singleLineSymbol;
  p.page = r.singleLinePage;
  p.x = r.singleLineX;
  p.y = r.singleLineY;
  p.angle = r.singleLineAngle;
  p.textX = r.singleLineValue1;
  p.textY = r.singleLineValue2;
  p.place = r.place;
  p.rail = r.rail;
  std::memcpy(p.text, &r.singleLineText, sizeof p.text);
  // Bit 0 tells whether the device has its own line setting, bits 1 and 2 hold the mirroring. A
  // value of 5 therefore means lineSet 1 and mirror 2.
  p.lineSet = r.mirrorBits & 1;
  p.mirror = (r.mirrorBits >> 1) & 3;
  p.lineColour = static_cast<uint8_t>(r.enclosureValues[0]);
  p.lineWidth = static_cast<uint8_t>(r.enclosureValues[1]);
  p.lineStyle = static_cast<uint8_t>(r.enclosureValues[2]);
  p.belixCode = r.singleLineDataValue;
  p.secondaryPlace = r.secondaryPlace;
  p.tertiaryPlace = r.tertiaryPlace;
  p.phases = r.builtInMark;
  p.placeField = FieldOfPlace(p.place);
  p.secondaryField = FieldOfPlace(p.secondaryPlace);
  p.tertiaryField = FieldOfPlace(p.tertiaryPlace);
  // Emptied even for a device without a symbol; otherwise the drawing of the device before would
  // stay in the buffer and be shown for this one.
  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
  if (p.symbol > 0) singleline::LoadSingleLineSymbol(p.symbol, static_cast<uint8_t>(p.mirror));
  // The field's voltage colour is the device's text and line colour.
  DeviceFieldLocate(nullptr, p.x, p.y, p.angle);
  // The lookup was made for the field's colour, so a place it may have made is given up again.
  FieldPlaceCreationEnd(0);
  const int32_t colour = DeviceField().voltageClass[0];
  // Without a field or a voltage colour the device keeps the colours of its record. The text
  // attributes are held as raw bytes, which is why they are copied out, changed and copied back.
  if (DeviceField().field[0] >= 0 && colour >= 0) {
    TextAttrib text{};
    std::memcpy(&text, p.text, sizeof text);
    text.color = colour;
    std::memcpy(p.text, &text, sizeof text);
    p.lineColour = colour;
  }
}

namespace {

// The plan sign of the device placed last (prefix and designation at its text offset)
// into the paste buffer, whose origin is the insertion point.
void PlanSignToPaste(const ApparatusRecord& r) {
  const DevicePlacementState& p = DevicePlacementNow();
  TextAttrib attrib{};
  std::memcpy(&attrib, p.text, sizeof attrib);
  // Attributes with next to no height or width would make an invisible sign, so the project's text
  // setting replaces them as a whole.
  if (attrib.height <= 0.1 || attrib.width <= 0.1) attrib = CurrentProjectSettings().singleLineText;
  // A missing prefix is shown as a dash: the designation Q1 becomes -Q1.
  const char prefix = DeviceEdit().devicePrefix ? DeviceEdit().devicePrefix : '-';
  char text[24];
  std::snprintf(text, sizeof text, "%c%.*s", prefix, static_cast<int>(strnlen(r.designation, sizeof r.designation)),
                r.designation);
  const double at[2] = {p.textX, p.textY};
  // The sign is added to what the paste buffer already holds, so the symbol has to be there first;
  // loading it afterwards would clear the sign.
  DrawingDataAdress(0);
  SetText(&attrib, static_cast<int32_t>(std::strlen(text)), at, text);
  record_write(REC_TEXT);
  DrawingDataAdress(1);
}

// The member's record copy as the current record: its symbol turned to its angle and
// its plan sign in the paste buffer. The record buffer and the field state stay.
void RecordCopyToPaste(const ApparatusRecord& copy) {
  const auto kept = std::make_unique<ApparatusRecord>(Apparatus().record);
  const DeviceFieldState keptField = DeviceField();
  // LoadDevicePlacementState reads the current record, so the copy has to stand there during the
  // call.
  Apparatus().record = copy;
  LoadDevicePlacementState();
  DeviceField() = keptField;
  DrawingDataAdress(0);
  // Turned before the plan sign is added, so that the symbol takes the device's angle and the sign
  // does not turn with it.
  PasteRotate(0, 0, copy.singleLineAngle);
  DrawingDataAdress(1);
  PlanSignToPaste(copy);
  Apparatus().record = *kept;
}

}  // namespace

void EnclosedListItemPreview(HDC dc, COLORREF background, const RECT& rect, int32_t index) {
  if (index < 0 || index >= EnclosedMembers().count) return;
  const EnclosedMemberEntry& e = EnclosedMembers().entries[index];
  HBRUSH brush = CreateSolidBrush(background);
  // Filled before the device is looked for, so one without a drawing leaves an empty area in the
  // row's colour instead of old contents.
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
  if (e.recordCopyPresent) {
    // The member as listed: its symbol from the catalogue at its angle, its plan sign.
    RecordCopyToPaste(e.recordCopy);
  } else if (!DeviceGroupToPaste(e.apparatus)) {
    // The device's own group from the page, drawn around its insertion point.
    return;
  }
  EnclosedListItemPreviewDraw(dc, background, rect);
}

namespace {

// Where a row's choice picture goes: on its tenth line from its left edge, a square as
// high as the "Select" pictures are.
RECT ChoicePictureRect(const RECT& row) {
  // Used both for drawing the picture and for testing a click, so the two agree. A row 162 pixels
  // high has lines of 16, and the tenth begins 144 below its top. Without the bitmap the square
  // has no size.
  int side = 0;
  BITMAP info{};
  if (g_list.select && GetObjectA(g_list.select, sizeof info, &info)) side = info.bmHeight;
  const int top = row.top + 9 * ((row.bottom - row.top) / 10);
  return RECT{row.left + 2, top, row.left + 2 + side, top + side};
}

}  // namespace

void EnclosedListDrawItem(const DRAWITEMSTRUCT* item) {
  if (item->CtlType != ODT_LISTVIEW || item->CtlID != static_cast<UINT>(kEnclosedMemberList)) return;
  HDC dc = item->hDC;
  const RECT row = item->rcItem;
  const int32_t index = static_cast<int32_t>(item->itemData);
  const EnclosedMemberList& list = EnclosedMembers();
  // Tested before the entry is taken, since the placeholder's item data is no valid index.
  const bool placeholder = index == kPlaceholderRow || index < 0 || index >= list.count;
  const EnclosedMemberEntry* e = placeholder ? nullptr : &list.entries[index];
  const int32_t current = EnclosedEdit().apparatus;
  // For a new enclosed device, which has no number yet, each member counts as its own. Otherwise a
  // member does if it has no owner or belongs to the device being edited.
  const bool own = e && (current == 0 || e->owner == 0 || e->owner == current);
  COLORREF back = RGB(255, 255, 255), text = RGB(0, 0, 0), preview = Background();
  // These colours are written as blue, green, red: 0x0000FF is red and 0xFFECEC a light blue.
  // Light green marks a member of another enclosed device, light red one no longer inside. A
  // selected row turns dark blue, and its preview area keeps a tint that tells the cases apart.
  if (placeholder) {
    back = 0xC0C0C0;
    text = 0x0000FF;
  } else if (item->itemState & ODS_SELECTED) {
    back = 0x7F0000;
    text = RGB(255, 255, 255);
    preview = own && e->inside ? 0xFFECEC : own ? 0xECECFF : 0xECFFEC;
  } else if (item->itemState & ODS_FOCUS) {
    back = preview = 0xA7A7A7;
  } else if (!own) {
    back = preview = 0xECFFEC;
  } else if (!e->inside) {
    back = preview = 0xECECFF;
  }
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &row, brush);
  DeleteObject(brush);
  HPEN pen = CreatePen(PS_SOLID, 2, 0x808080);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  MoveToEx(dc, row.left, row.bottom - 1, nullptr);
  LineTo(dc, row.right, row.bottom - 1);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  SetBkColor(dc, 0x808080);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  // The first column takes the texts and the choice, the second the preview. Their border is asked
  // from the control at each drawing, so it follows a column the user has resized.
  const int first = g_list.list ? ListView_GetColumnWidth(g_list.list, 0) : (row.right - row.left) / 2;
  if (placeholder) {
    TextIn(dc, "Nincs készüléke a tokozott berendezésnek!!!"_cp.c_str(), RECT{row.left + 4, row.top, row.right, row.bottom},
           DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  const EnclosedRowTexts t = EnclosedMemberRowTexts(*e);
  const int line = (row.bottom - row.top) / 10;
  const int middle = row.left + (row.bottom - row.top) / 2;
  // An empty label leaves its line blank, so the lines below keep their places. A data line is
  // blank when either its label or its value is missing.
  const std::pair<std::string, std::string> lines[] = {
      {"Tervjel:", e->planSign},
      {"Készülék:"_cp.c_str(), t.kind},
      {"Típus:"_cp.c_str(), t.type},
      {"Un=", t.voltage},
      {t.labels[0].empty() || t.data[0].empty() ? "" : t.labels[0] + "=", t.data[0]},
      {t.labels[1].empty() || t.data[1].empty() ? "" : t.labels[1] + "=", t.data[1]},
      {t.labels[2].empty() || t.data[2].empty() ? "" : t.labels[2] + "=", t.data[2]},
      {"", ""},
      {"Tokozott:", e->ownerPlanSign},
  };
  for (int i = 0; i < 9; ++i) {
    if (lines[i].first.empty()) continue;
    const int top = row.top + i * line;
    TextIn(dc, lines[i].first, RECT{row.left + 2, top, std::min(middle, row.left + first), top + line},
           DT_RIGHT | DT_SINGLELINE);
    TextIn(dc, lines[i].second, RECT{std::min(middle, row.left + first) + 4, top, row.left + first, top + line},
           DT_LEFT | DT_SINGLELINE);
  }
  // The tenth line: the picture of the choice and, with room, its text.
  const int image = !e->inside ? 5 : e->typeFlagEdited ? 2 : 3;
  const RECT picture = ChoicePictureRect(row);
  const int top = picture.top;
  // The bitmap is a strip of square pictures side by side. With squares of 16 pixels, picture 3
  // begins at x = 48. The bitmap is taken out of the memory context before that is deleted.
  if (g_list.select) {
    const int side = picture.right - picture.left;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, g_list.select);
    BitBlt(dc, picture.left, picture.top, side, side, source, image * side, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    if (first > side + 2)
      TextIn(dc, "A típus a tokozott berendezéshez rendelve!"_cp.c_str(),
             RECT{row.left + side + 6, top, row.left + first, top + line}, DT_LEFT | DT_SINGLELINE);
  }
  // The margins, one pixel more at the bottom, leave the grey line between the rows visible.
  EnclosedListItemPreview(dc, preview, RECT{row.left + first + 2, row.top + 2, row.right - 2, row.bottom - 3}, index);
}

void MemberListButtonsUpdate(HWND dialog) {
  const MemberListButtons b = MemberListButtonsState();
  EnableWindow(GetDlgItem(dialog, IDOK), b.ok);
  EnableWindow(GetDlgItem(dialog, IDCANCEL), b.cancel);
}

// The pair tells the action: 1, 0 assigns, 0, 1 takes the assignment off, and 0, 0 toggles. The
// three functions below differ in nothing else. The rows are repainted when the change reports at
// least one member, and the buttons are brought up to date in any case.
void MemberTypeFlagsSet(HWND dialog, int32_t set, int32_t clear) {
  bool selected[kEnclosedMembersMost];
  SelectedRows(selected);
  if (MemberTypeFlagsApply(selected, set, clear) > 0 && g_list.list) InvalidateRect(g_list.list, nullptr, TRUE);
  MemberListButtonsUpdate(dialog);
}

void MemberTypeAssignSelected(HWND dialog) { MemberTypeFlagsSet(dialog, 1, 0); }
void MemberTypeUnassignSelected(HWND dialog) { MemberTypeFlagsSet(dialog, 0, 1); }
void MemberTypeToggleSelected(HWND dialog) { MemberTypeFlagsSet(dialog, 0, 0); }

void MemberListContextMenu(HWND dialog) {
  char hint[64] = "Dupla...";
  ElSysString(208, hint, sizeof hint);
  const std::string change = std::string("A típusnak a tokozott berendezéshez való rendelés megváltoztatása"_cp.c_str()) + "\t" + hint;
  const std::string assign = std::string("A típusnak a tokozott berendezéshez való rendelése"_cp.c_str()) + "\t /Insert";
  const std::string remove = std::string("A típusnak a tokozott berendezéshez való rendelés törlése"_cp.c_str()) + "\t /Delete";
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, kListChange, change.c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  // Assigning is offered when a selected member inside is not yet assigned, taking off when one
  // is. With a mixed selection both are available.
  AppendMenuA(menu, MF_STRING | (SelectedInsideWith(0) ? 0 : MF_GRAYED), kListAssign, assign.c_str());
  AppendMenuA(menu, MF_STRING | (SelectedInsideWith(1) ? 0 : MF_GRAYED), kListUnassign, remove.c_str());
  POINT at{};
  GetCursorPos(&at);
  // The choice arrives as a WM_COMMAND of the dialog, where the same three actions are handled.
  // The call returns after the menu has closed, so it can then be destroyed.
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

void MemberListRowClick(HWND dialog) {
  if (!g_list.list) return;
  const int row = ListView_GetNextItem(g_list.list, -1, LVNI_FOCUSED);
  const int32_t entry = row >= 0 ? EntryOfRow(row) : -1;
  EnclosedMemberList& list = EnclosedMembers();
  // A member outside the frame has no choice to change, so its picture does not answer.
  if (entry < 0 || entry >= list.count || !list.entries[entry].inside) return;
  POINT at{};
  GetCursorPos(&at);
  // The row's rectangle is in the list's client coordinates, so the cursor has to be converted to
  // the same before they are compared.
  ScreenToClient(g_list.list, &at);
  RECT rect{};
  ListView_GetItemRect(g_list.list, row, &rect, LVIR_BOUNDS);
  // The square that answers is the choice's picture as the row draws it.
  const RECT picture = ChoicePictureRect(rect);
  if (at.x < picture.left || at.x > picture.right || at.y < picture.top || at.y > picture.bottom) return;
  // Changes the edited flag and leaves the applied one, so EnclosedListShow can still undo it on
  // Cancel.
  list.entries[entry].typeFlagEdited = !list.entries[entry].typeFlagEdited;
  InvalidateRect(g_list.list, nullptr, TRUE);
  MemberListButtonsUpdate(dialog);
}

INT_PTR CALLBACK EnclosedListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      g_list.select = LoadBitmapA(ModuleResourceInstance(), "Select");
      g_list.record = ListCtrlRecordMake("EnclosedDevice", 2, kListTitleFirst, kEnclosedMemberList, kListWidths);
      g_list.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_list.record, kUserList);
      const int32_t count = EnclosedMembers().count;
      // A row per entry, its entry as item data; an empty list shows its placeholder row.
      if (g_list.list) ListCtrlRowsReset(g_list.list, &g_list.record, count, -1);
      MemberListButtonsUpdate(dialog);
      return TRUE;
    }
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      // Ten lines of the height Windows proposes and 2 pixels for the separating line: 16 becomes
      // 162. The drawing divides the row by ten again, so both have to keep the same number of
      // lines.
      item->itemHeight = 10 * item->itemHeight + 2;
      return TRUE;
    }
    case WM_DRAWITEM:
      if (wParam == static_cast<WPARAM>(kEnclosedMemberList))
        EnclosedListDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_NOTIFY: {
      // A row chosen with its check-box square clicked toggles its choice; Delete and
      // Insert take the choice off and put it on, a double click changes it, a right
      // click offers the three.
      const ListSelectCallback chosen = [](HWND owner, intptr_t) { MemberListRowClick(owner); };
      ListControlNotify(dialog, kEnclosedMemberList, reinterpret_cast<const NMHDR*>(lParam), &g_list.record, chosen,
                        MemberTypeUnassignSelected, MemberTypeAssignSelected, MemberTypeToggleSelected,
                        MemberListContextMenu, 0);
      return TRUE;
    }
    case WM_HELP:
      ListHelp();
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case kHelpButton:
          ListHelp();
          return TRUE;
        case kListChange:
          MemberTypeToggleSelected(dialog);
          return TRUE;
        case kListAssign:
          MemberTypeAssignSelected(dialog);
          return TRUE;
        case kListUnassign:
          MemberTypeUnassignSelected(dialog);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DESTROY:
      // Done while the list still exists, as the widths are read from the control.
      ListCtrlColumnWidthsSave(&g_list.list, &g_list.record, kUserList);
      if (g_list.select) DeleteObject(g_list.select);
      // The row drawing tests this handle, so it must not go on naming a deleted bitmap.
      g_list.select = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

int32_t EnclosedListShow(HWND parent, int32_t apparatus) {
  // Collects the members anew before the dialog. On OK the edited choices become the applied ones,
  // otherwise they go back to the applied ones; a dialog that could not be opened counts as
  // cancelled. No record is written here: the command does that once its own dialog is confirmed.
  EnclosedMembersCollect(apparatus);
  const INT_PTR answer =
      DialogBoxParamA(ModuleResourceInstance(), "EnclosedDeviceListBox", parent, EnclosedListDlgProc, 0);
  EnclosedMemberList& list = EnclosedMembers();
  for (int32_t i = 0; i < list.count; ++i) {
    EnclosedMemberEntry& e = list.entries[i];
    if (answer == 1)
      e.typeFlagApplied = e.typeFlagEdited;
    else
      e.typeFlagEdited = e.typeFlagApplied;
  }
  return answer == 1 ? 1 : 0;
}

int32_t EnclosedListApply(HWND parent, int32_t apparatus) {
  // Unlike EnclosedListShow this writes the choices straight into the members' records. It returns
  // how many were written, so 0 means cancelled, nothing to change or no write that succeeded.
  EnclosedMembersFromFrame(apparatus);
  const INT_PTR answer =
      DialogBoxParamA(ModuleResourceInstance(), "EnclosedDeviceListBox", parent, EnclosedListDlgProc, 0);
  if (answer != 1) return 0;
  EnclosedMemberList& list = EnclosedMembers();
  const auto kept = std::make_unique<ApparatusRecord>(Apparatus().record);
  int32_t written = 0;
  for (int32_t i = 0; i < list.count; ++i) {
    EnclosedMemberEntry& e = list.entries[i];
    e.typeFlagApplied = e.typeFlagEdited;
    if (!e.recordCopyPresent) continue;
    ApparatusRecord& r = Apparatus().record;
    // The write takes the current record, so the member's copy is put there first. The buffer's
    // former contents come back after the loop.
    r = e.recordCopy;
    if (e.inside) {
      // A member that already has this owner, role and flag is not written again and not counted.
      if (EnclosedRoleOf(r) == kEnclosedMemberRole && r.compoundNumber == apparatus && r.enclosureByte == e.typeFlagApplied)
        continue;
      EnclosedRoleSet(r, kEnclosedMemberRole, apparatus, e.typeFlagApplied);
    } else {
      // A device outside is released if this enclosed device owned it and its record still holds
      // something to clear. One belonging to another enclosed device is left as it is.
      if (e.owner != apparatus || (r.placementBits == 0 && r.compoundNumber == 0)) continue;
      EnclosedRoleSet(r, 0, 0, 0);
    }
    if (ApparatusRecordWrite(FieldUnit().unit, e.apparatus, 1, 0, 0) == 0) ++written;
  }
  Apparatus().record = *kept;
  return written;
}
