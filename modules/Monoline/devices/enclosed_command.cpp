// The enclosed device drawn as a rectangle and stored with its members, and the modify
// of an enclosed device picked on the page.
#include "devices/enclosed_command.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base/monoline_command_ids.h"
#include "base_state.h"
#include "checks/device_field_locate.h"
#include "command_sequencer.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "devices/enclosed_dialogs.h"
#include "enclosed/enclosed_frame.h"
#include "enclosed/enclosed_members.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "editing/device_utility_edit.h"
#include "identify.h"
#include "stores/letter_lists.h"
#include "highlight.h"
#include "elements/iec_layers.h"
#include "line_draw.h"
#include "message_box.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "point_input.h"
#include "rubber_bands.h"
#include "rubber_tool.h"
#include "symbols/symbol_place.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "undo.h"
#include "base/variants.h"
#include "volmarkmain.h"
#include "work_area.h"
#include "record_api.h"
#include "record_render.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kCommand = IDM_SINGLELINE_UTILITY_ENCLOSED_DEVICES;
constexpr int32_t kFrameGroup = 640000, kPlainGroup = 200000;
constexpr uint8_t kSingleLinePageKind = 6;
constexpr int32_t kQuestionIcon = 32, kOkCancel = 1, kYesNoCancel = 3;

LineAttrib g_savedLine{};
char g_lastLetter[4] = "/";

int32_t Ask(int32_t message, const char* text, int32_t buttons) {
  const ApplDllVezMu* host = ModuleHost();
  return VolmarkBoxQuestion(host ? host->MainWindowHandle : nullptr, ModuleResourceInstance(), message, text,
                            kQuestionIcon, buttons);
}

void RectangleFromPoints(double x1, double y1, double x2, double y2) {
  EnclosedEditState& e = EnclosedEdit();
  e.xmin = std::min(x1, x2);
  e.xmax = std::max(x1, x2);
  e.ymin = std::min(y1, y2);
  e.ymax = std::max(y1, y2);
  e.dX = e.xmax - e.xmin;
  e.dY = e.ymax - e.ymin;
}

// The places the corner lookups made for fields that had none. Each lookup forgets what
// the one before it made, so they are kept here until the designer's answer.
struct CornerPlacesMade {
  int32_t slot[4] = {};
  int32_t count = 0;
};
CornerPlacesMade g_cornerPlaces;

// The places the corners made, ended: the one the stored device names (`usedPlace`,
// 1-based, 0 none) is written when `accepted`; every other one is taken back.
void CornerPlacesEnd(int32_t accepted, int32_t usedPlace) {
  DeviceFieldState& d = DeviceField();
  int32_t kept = -1;
  for (int32_t i = 0; i < g_cornerPlaces.count; ++i) {
    const int32_t slot = g_cornerPlaces.slot[i];
    if (accepted && slot + 1 == usedPlace) {
      kept = slot;
      continue;
    }
    d.createdPlace = slot;
    d.created = 1;
    FieldPlaceCreationEnd(0);
  }
  g_cornerPlaces = CornerPlacesMade{};
  d.createdPlace = kept;
  d.created = kept >= 0 ? 1 : 0;
  FieldPlaceCreationEnd(kept >= 0 ? 1 : 0);
}

// The field and place of the frame's corners: false when the designer gave up (a corner
// outside every field, or corners in different places). The places made on the way
// wait for `CornerPlacesEnd`.
bool CornersAccepted() {
  const EnclosedEditState& e = EnclosedEdit();
  const double at[4][2] = {{e.xmin, e.ymin}, {e.xmax, e.ymax}, {e.xmin, e.ymax}, {e.xmax, e.ymin}};
  EnclosedCornerPlace corner[4];
  g_cornerPlaces = CornerPlacesMade{};
  for (int i = 0; i < 4; ++i) {
    const int32_t located = DeviceFieldLocate(ModuleMainWindow(), at[i][0], at[i][1], 0);
    const DeviceFieldState& d = DeviceField();
    if (d.created && d.createdPlace >= 0) g_cornerPlaces.slot[g_cornerPlaces.count++] = d.createdPlace;
    if (located != 0) return false;
    corner[i] = EnclosedCornerPlaceNow();
  }
  // Asked once, however many corners lie elsewhere.
  return EnclosedCornersShareOne(corner) || Ask(kCornersInTwoFields, "", kOkCancel) != IDCANCEL;
}

// Whatever the frame overlaps, asked about: false when the designer gave up.
bool OverlapsAccepted() {
  const EnclosedEditState& e = EnclosedEdit();
  int32_t other = 0;
  const int32_t partly = DevicesInRectangle(0, e.xmin, e.ymin, e.xmax, e.ymax, e.apparatus, &other, nullptr);
  if (other && Ask(kOtherEnclosedOverlaps, "", kOkCancel) == IDCANCEL) return false;
  if (partly && Ask(kDevicePartlyInside, "", kOkCancel) == IDCANCEL) return false;
  return true;
}

// The devices of another enclosed device: each asked whether it moves into this one.
// False when cancelled.
bool OtherOwnersAsked() {
  EnclosedMemberList& list = EnclosedMembers();
  const int32_t own = EnclosedEdit().apparatus;
  for (int32_t i = 0; i < list.count; ++i) {
    EnclosedMemberEntry& m = list.entries[i];
    if (!m.inside || m.owner <= 0 || m.owner == own) continue;
    const int32_t answer = Ask(kMemberOfAnother, m.planSign, kYesNoCancel);
    if (answer == IDCANCEL) return false;
    if (answer == IDNO) m.inside = 0;
  }
  return true;
}

// The editing state into the current record, a new device's or the modified one's.
void RecordFill(ApparatusRecord& r) {
  const EnclosedEditState& e = EnclosedEdit();
  r.singleLineSymbol = 0;
  r.singleLinePage = CurrentFieldState().pageNumber;
  r.singleLineX = e.xmin;
  r.singleLineY = e.ymax;
  r.singleLineAngle = 0;
  r.singleLineValue1 = e.textX;
  r.singleLineValue2 = e.textY;
  r.singleLineText = e.text;
  r.singleLinePageKind = kSingleLinePageKind;
  r.state = static_cast<uint8_t>(e.state);
  r.mirrorBits = static_cast<uint8_t>(r.mirrorBits & ~7);
  // An enclosed device is not split into phases: what the record held goes.
  r.builtInMark = 0;
  r.enclosureValues[0] = static_cast<int8_t>(e.line.color);
  r.enclosureValues[1] = static_cast<int8_t>(e.line.width);
  r.enclosureValues[2] = static_cast<int8_t>(e.line.lineType);
  r.singleLineDataValue = static_cast<int16_t>(e.typeCode);
  r.typeNumber = static_cast<int16_t>(e.typeNumber);
  std::snprintf(r.typeText, sizeof r.typeText, "%.36s", e.typeText);
  std::snprintf(r.nominal, sizeof r.nominal, "%.62s", e.nominal);
  r.secondNumber = static_cast<int16_t>(e.construct);
  if (e.place > 0) {
    r.place = static_cast<int16_t>(e.place);
    r.rail = static_cast<int16_t>(e.rail);
  }
  std::snprintf(r.comment, sizeof r.comment, "%.30s", e.name);
  std::snprintf(r.singleLineSymbolName, sizeof r.singleLineSymbolName, "%s", "Tokozott berendezés"_cp.c_str());
  EnclosedFrameSetInto(r, e.planSignShown, e.dX, e.dY);
}

// A new enclosed device stored under its designation: 1 stored.
int32_t NewDeviceStore() {
  EnclosedEditState& e = EnclosedEdit();
  DeviceEditState& d = DeviceEdit();
  // Nothing of the device edited last goes into the enclosed device's record.
  const char prefix = d.devicePrefix;
  d = DeviceEditState{};
  d.devicePrefix = prefix;
  std::snprintf(d.signCode, sizeof d.signCode, "%s", e.letter);
  std::snprintf(d.numberText, sizeof d.numberText, "%i", static_cast<int>(e.number));
  std::snprintf(d.deviceName, sizeof d.deviceName, "%.3s%i", e.letter, static_cast<int>(e.number));
  d.place = e.place;
  d.rail = e.rail;
  // The designation's entry in its letter's number list; a designation that already
  // names a device is not taken over.
  const int32_t group = FindSignLetterGroup(d.signCode, &d.codeIndex);
  if (group > 0)
    SignNumbersRead(FieldUnit().unit, group);
  else
    LetterLists().numberCount = 0;
  d.device = kNewSingleLineDevice;
  d.entryIndex = -1;
  // The dialog refused a taken designation; one taken since is told, not stored over.
  if (DeviceNameInUse(d.numberText, ModuleMainWindow())) return 0;
  FindOrAddSingleLineDeviceEntry(nullptr, 0);
  if (d.device != kNewSingleLineDevice) return 0;
  std::snprintf(d.naming, sizeof d.naming, "%.30s", e.name);
  std::snprintf(d.typeText, sizeof d.typeText, "%.36s", e.typeText);
  std::snprintf(d.nominal, sizeof d.nominal, "%.62s", e.nominal);
  d.typeNumber = e.typeNumber;
  d.construct = e.construct;
  d.state = static_cast<uint8_t>(e.state);
  ApparatusRecord& r = Apparatus().record;
  std::memset(&r, 0, sizeof r);
  ApparatusRecordDefaults(1, 1, 1);
  RecordFill(r);
  DevicePlacing& p = DevicePlacingState();
  p = DevicePlacing{};
  p.ownSymbol = 0;
  p.ownSecond = CurrentFieldState().pageNumber;
  p.x = e.xmin;
  p.y = e.ymax;
  p.angle = 0;
  p.scaleX = e.textX;
  p.scaleY = e.textY;
  p.layer = kSingleLinePageKind;
  std::memcpy(p.textAttributes, &e.text, sizeof p.textAttributes);
  p.textSettings[0] = static_cast<uint8_t>(e.line.color);
  p.textSettings[1] = static_cast<uint8_t>(e.line.width);
  p.textSettings[2] = static_cast<uint8_t>(e.line.lineType);
  std::snprintf(p.displayText, sizeof p.displayText, "%s", "Tokozott berendezés"_cp.c_str());
  if (StoreDevicePlacement(0, 0, 0, 0, 1) != 1) return 0;
  e.apparatus = d.device;
  std::snprintf(g_lastLetter, sizeof g_lastLetter, "%s", e.letter);
  return 1;
}

// The memberships of the list written into the members' records: the number written.
int32_t MembershipsWrite() {
  const EnclosedMemberList& list = EnclosedMembers();
  const int32_t own = EnclosedEdit().apparatus;
  const auto kept = std::make_unique<ApparatusRecord>(Apparatus().record);
  int32_t written = 0;
  for (int32_t i = 0; i < list.count; ++i) {
    const EnclosedMemberEntry& m = list.entries[i];
    if (m.apparatus <= 0 || ApparatusRecordRead(FieldUnit().unit, m.apparatus, 0, 0) < 0) continue;
    ApparatusRecord& r = Apparatus().record;
    if (m.inside) {
      if (EnclosedRoleOf(r) == kEnclosedMemberRole && r.compoundNumber == own && r.enclosureByte == m.typeFlagApplied)
        continue;
      EnclosedRoleSet(r, kEnclosedMemberRole, own, m.typeFlagApplied);
    } else {
      if (r.compoundNumber != own || (r.placementBits == 0 && r.enclosureByte == 0 && r.compoundNumber == 0)) continue;
      EnclosedRoleSet(r, 0, 0, 0);
    }
    if (ApparatusRecordWrite(FieldUnit().unit, m.apparatus, 1, 0, 0) == 0) ++written;
  }
  Apparatus().record = *kept;
  return written;
}

// The lowest free entry of the loaded number list, -1 when it is full.
int32_t FreeNumberEntry() {
  LetterListStore& lists = LetterLists();
  constexpr int32_t most = static_cast<int32_t>(sizeof lists.numbers / sizeof lists.numbers[0]);
  for (int32_t i = 0; i < lists.numberCount && i < most; ++i)
    if (lists.numbers[i].apparatus == 0 && !lists.numbers[i].designation[0]) return i;
  return lists.numberCount < most ? lists.numberCount : -1;
}

// The modified designation into the record and the letters' number lists: the old entry
// goes, the new one names the device, its place follows the record's.
void ModifiedDesignationStore(const ApparatusRecord& before, int32_t apparatus) {
  const EnclosedEditState& e = EnclosedEdit();
  DeviceEditState& d = DeviceEdit();
  const int32_t unit = FieldUnit().unit;
  SignCodesRead(unit);
  std::snprintf(d.startCode, sizeof d.startCode, "%.*s", static_cast<int>(strnlen(before.letterCode, 3)),
                before.letterCode);
  d.device = apparatus;
  d.place = e.place;
  d.rail = e.rail;
  d.startGroup = FindSignLetterGroup(d.startCode, &d.startCodeIndex);
  d.startEntryIndex = -1;
  if (d.startGroup > 0 && SignNumbersRead(unit, d.startGroup) >= 0) d.startEntryIndex = FindDeviceListIndex(apparatus);
  std::snprintf(d.signCode, sizeof d.signCode, "%s", e.letter);
  std::snprintf(d.numberText, sizeof d.numberText, "%i", static_cast<int>(e.number));
  std::snprintf(d.deviceName, sizeof d.deviceName, "%.3s%i", e.letter, static_cast<int>(e.number));
  d.group = FindSignLetterGroup(d.signCode, &d.codeIndex);
  const bool sameCode = std::strcmp(d.startCode, d.signCode) == 0;
  d.entryIndex = sameCode ? d.startEntryIndex : -1;
  if (d.group > 0 && d.entryIndex < 0 && SignNumbersRead(unit, d.group) >= 0) d.entryIndex = FreeNumberEntry();
  d.positionNotRemembered = 0;
  StoreDeviceDesignation();
  d.positionNotRemembered = 1;
  // The entry keeps the place the device now stands in.
  if (d.group > 0 && SignNumbersRead(unit, d.group) >= 0) {
    const int32_t index = FindDeviceListIndex(apparatus);
    if (index >= 0 && (LetterLists().numbers[index].place != e.place || LetterLists().numbers[index].rail != e.rail)) {
      LetterLists().numbers[index].place = e.place;
      LetterLists().numbers[index].rail = e.rail;
      SignNumbersWrite(unit, d.group);
    }
  }
}

void GroupPlaceNow(int32_t graphicType) {
  const EnclosedEditState& e = EnclosedEdit();
  EnclosedDeviceGroupWrite(e.dX, e.dY, graphicType);
  EnclosedGroupPlacing at;
  at.layer = e.layer;
  at.x = e.xmin;
  at.y = e.ymax;
  at.graphicType = graphicType;
  EnclosedGroupPlace(at);
}

void OldGroupDelete() {
  const EnclosedEditState& e = EnclosedEdit();
  if (e.group <= 0) return;
  CommandTypeChange();
  SetIndentJel(e.group);
  DbEDelFromDraw(251);
}

// The editing state's common start: text attributes, name and letter defaults.
void EditStart() {
  EnclosedEditState& e = EnclosedEdit();
  e.text = CurrentProjectSettings().singleLineText;
  std::snprintf(e.name, sizeof e.name, "%s", "???");
  if (!g_lastLetter[0] || std::strcmp(g_lastLetter, "?") == 0) std::snprintf(g_lastLetter, sizeof g_lastLetter, "/");
  std::snprintf(e.letter, sizeof e.letter, "%s", g_lastLetter);
  e.number = 1;
  e.textX = 0;
  e.textY = 2;
  e.editKind = 2;
  e.removeAsked = 0;
  e.plainFrame = 0;
}

// The work area's text attributes, put back however the edit ends.
class TextAttribKept {
 public:
  TextAttribKept() {
    if (const BaseState* state = ModuleBaseState()) kept_ = state->TextAttribSetting;
  }
  ~TextAttribKept() {
    if (BaseState* state = ModuleBaseState()) state->TextAttribSetting = kept_;
  }
  TextAttribKept(const TextAttribKept&) = delete;
  TextAttribKept& operator=(const TextAttribKept&) = delete;

 private:
  TextAttrib kept_{};
};

void HookEnd() {
  if (ApplDllVezMu* host = ModuleHost()) host->CommandRedrawHook = nullptr;
  RubberBandStep(4);
}

}  // namespace

void EnclosedDevicePlace() {
  EnclosedMemberListClear();
  EnclosedSettingsRead();
  BaseState* state = ModuleBaseState();
  if (!state) return;
  g_savedLine = state->LineAttribSetting;
  state->LineAttribSetting = EnclosedSettingsNow().line;
  if (ApplDllVezMu* host = ModuleHost()) {
    host->InteractionBits |= 2;
    host->CommandMenuBits |= 1;
  }
  ProcessClear();
  ProcessItem(Point, rubber_no, kEnclosedFirstCornerPrompt, ModuleResourceInstance(), 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(Point, EnclosedDeviceRubber, kEnclosedSecondCornerPrompt, ModuleResourceInstance(), 0);
  ProcessItem(EnclosedDeviceSecondPoint, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

void EnclosedDeviceRubber(int32_t flags) {
  if ((flags & 6) == 0) {
    GumiModHiba("Enclosed.001");
    return;
  }
  // The refresh takes off the last rectangle and the devices it marked.
  if (flags & 4) PasteRubberReDraw(flags);
  if ((flags & 2) == 0) return;
  const PointInputState* input = PointInputStateRecord();
  BaseState* state = ModuleBaseState();
  if (!input || !state) return;
  const double x1 = state->PointHistory[0], y1 = state->PointHistory[1];
  const double x2 = input->RubPoint[0], y2 = input->RubPoint[1];
  const double xmin = std::min(x1, x2), xmax = std::max(x1, x2), ymin = std::min(y1, y2), ymax = std::max(y1, y2);
  const double outline[10] = {xmin, ymin, xmin, ymax, xmax, ymax, xmax, ymin, xmin, ymin};
  SetLine(&state->LineAttribSetting, 5, outline);
  set_draw_maszk(1);
  if (const ApplDllVezMu* host = ModuleHost()) DrawColorsSetAll(host->ModificationColor);
  ScreenON();
  LineDrawScreen();
  ScreenOFF();
  SetDrawLight();
  char text[96];
  const char* unit = EnclosedUnitText();
  std::snprintf(text, sizeof text, "dX=%.2f %.8s\ndY=%.2f %.8s", xmax - xmin, unit, ymax - ymin, unit);
  SetPointRubberToolText(text);
  DevicesInRectangle(1, x1, y1, x2, y2, 0, nullptr, nullptr);
}

int32_t EnclosedDeviceSecondPoint() {
  BaseState* state = ModuleBaseState();
  const bool taken = state && state->PointStatus == POINT_RESULT_POINT;
  if (!taken) {
    if (state) state->LineAttribSetting = g_savedLine;
    // Escape: the rectangle and the devices it marked come off the screen.
    PasteRubberReDraw(0);
    ProcessClear();
    EnabledToolBarAll();
    return 0;
  }
  PressedToolBar(kCommand);
  EnclosedSettings& s = EnclosedSettingsNow();
  if (std::memcmp(&state->LineAttribSetting, &s.line, sizeof s.line) != 0) {
    s.line = state->LineAttribSetting;
    EnclosedSettingsWrite();
  }
  RectangleFromPoints(state->PointHistory[2], state->PointHistory[3], state->PointHistory[0], state->PointHistory[1]);
  state->LineAttribSetting = g_savedLine;
  ProcessClear();
  if (EnclosedDeviceEdit(1) != 0) {
    EnclosedDevicePlace();
    return 0;
  }
  EnabledToolBarAll();
  return 0;
}

int32_t EnclosedDeviceEdit(int32_t isNew) {
  const TextAttribKept textKept;
  EnclosedEditState& e = EnclosedEdit();
  EnclosedSettingsRead();
  if (isNew) {
    e.line = EnclosedSettingsNow().line;
    e.planSignShown = EnclosedSettingsNow().planSignWiew;
    e.apparatus = 0;
    e.group = 0;
    // A new enclosed device starts without a type of its own.
    e.typeText[0] = e.nominal[0] = 0;
    e.typeNumber = e.typeCode = e.construct = e.state = 0;
  } else if (!EnclosedFrameFromGroup(GetIndentJel())) {
    return 0;
  }
  EditStart();
  EnclosedFrameDrawHook(0);
  DeviceFieldStateReset();
  const bool accepted = CornersAccepted();
  if (!accepted || !OverlapsAccepted()) {
    CornerPlacesEnd(0, 0);
    HookEnd();
    return 0;
  }
  e.layer = EnclosedDeviceLayer(DeviceField().field[0], SingleLineElementWriteLayer(SingleLineElementKind::kDevice));
  e.place = DeviceField().mainPlace;
  e.rail = DeviceField().mainRail;
  e.number = EnclosedNumberProposed(e.letter, e.place);
  EnclosedIdentityPrepare();
  if (DeviceField().voltageClass[0] >= 0) e.line.color = e.text.color = DeviceField().voltageClass[0];
  const ApplDllVezMu* host = ModuleHost();
  const INT_PTR answer = DialogBoxParamA(ModuleResourceInstance(), "BELIXEnclosedDevice",
                                         host ? host->MainWindowHandle : nullptr, EnclosedDeviceNewDlgProc, 0);
  HookEnd();
  if (answer != 1) {
    CornerPlacesEnd(0, 0);
    return 0;
  }
  // The settings follow the designer's choices.
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  if (std::memcmp(&settings.singleLineText, &e.text, sizeof e.text) != 0) {
    settings.singleLineText = e.text;
    settings.changed = 1;
  }
  EnclosedSettings& s = EnclosedSettingsNow();
  s.line = e.line;
  s.planSignWiew = e.planSignShown;
  EnclosedSettingsWrite();
  EnclosedIdentityPrepare();
  EnclosedMembersCollect(0);
  if (!OtherOwnersAsked()) {
    CornerPlacesEnd(0, 0);
    return static_cast<int32_t>(answer);
  }
  if (!NewDeviceStore()) {
    CornerPlacesEnd(0, 0);
    return 0;
  }
  // The place the stored device names is kept; the others the corners made go.
  CornerPlacesEnd(1, e.place);
  if (!isNew) OldGroupDelete();
  GroupPlaceNow(kFrameGroup);
  MembershipsWrite();
  return static_cast<int32_t>(answer);
}

void EnclosedFrameStateLoad() {
  const ApparatusRecord& r = Apparatus().record;
  const EnclosedFrameBlock b = EnclosedFrameOf(r);
  EnclosedEditState& e = EnclosedEdit();
  e.planSignShown = b.planSignShown;
  e.dX = b.dX;
  e.dY = b.dY;
}

void EnclosedEditFromRecord() {
  const ApparatusRecord& r = Apparatus().record;
  EnclosedEditState& e = EnclosedEdit();
  EnclosedFrameStateLoad();
  e.xmin = r.singleLineX;
  e.ymax = r.singleLineY;
  e.xmax = e.xmin + e.dX;
  e.ymin = e.ymax - e.dY;
  e.text = r.singleLineText;
  e.textX = r.singleLineValue1;
  e.textY = r.singleLineValue2;
  e.state = r.state;
  e.typeCode = r.singleLineDataValue;
  e.typeNumber = r.typeNumber;
  std::snprintf(e.typeText, sizeof e.typeText, "%.*s", static_cast<int>(strnlen(r.typeText, 37)), r.typeText);
  std::snprintf(e.nominal, sizeof e.nominal, "%.*s", static_cast<int>(strnlen(r.nominal, 62)), r.nominal);
  e.construct = r.secondNumber;
  e.place = r.place;
  e.rail = r.rail;
  std::snprintf(e.name, sizeof e.name, "%.*s", static_cast<int>(strnlen(r.comment, 31)), r.comment);
  if (!e.name[0]) std::snprintf(e.name, sizeof e.name, "???");
  std::snprintf(e.letter, sizeof e.letter, "%.*s", static_cast<int>(strnlen(r.letterCode, 3)), r.letterCode);
  e.number = 1;
  for (const char* c = r.designation; *c && c < r.designation + sizeof r.designation; ++c)
    if (*c >= '0' && *c <= '9') {
      e.number = std::atoi(c);
      break;
    }
}

int32_t EnclosedDeviceModify(int32_t layer) {
  const TextAttribKept textKept;
  // The own line colour ("LineSet") becomes the default of the symbols placed next.
  SymbolPlace().lineSetSaved = 1;
  EnclosedEditState& e = EnclosedEdit();
  const int32_t group = GetIndentJel();
  if (!EnclosedFrameFromGroup(group)) return 0;
  const int32_t apparatus = e.apparatus;
  if (apparatus <= 0 || ApparatusRecordRead(FieldUnit().unit, apparatus, 1, 1) < 0) return 0;
  const auto before = std::make_unique<ApparatusRecord>(Apparatus().record);
  // The frame's size and its plan sign switch are the drawn group's, whatever the record
  // holds; its corner is the device's position.
  const double width = e.dX, height = e.dY;
  const int32_t planSignShown = e.planSignShown;
  EnclosedEditFromRecord();
  e.dX = width;
  e.dY = height;
  e.planSignShown = planSignShown;
  e.xmax = e.xmin + e.dX;
  e.ymin = e.ymax - e.dY;
  e.removeAsked = 0;
  e.plainFrame = 0;
  e.layer = layer;
  EnclosedMemberListClear();
  // Where the frame lies, told before the dialog; the dialog asks again at OK.
  DeviceFieldStateReset();
  const double at[4][2] = {{e.xmin, e.ymax}, {e.xmax, e.ymax}, {e.xmin, e.ymin}, {e.xmax, e.ymin}};
  EnclosedCornerPlace corner[4];
  bool outside = false;
  for (int i = 0; i < 4; ++i) {
    DeviceFieldLocate(nullptr, at[i][0], at[i][1], 0);
    FieldPlaceCreationEnd(0);
    corner[i] = EnclosedCornerPlaceNow();
    outside = outside || corner[i].field < 0;
  }
  if (!outside) {
    if (!EnclosedCornersShareOne(corner)) Ask(kCornersInTwoFields, "", 0);
    e.layer = EnclosedDeviceLayer(corner[3].field, layer);
    int32_t other = 0;
    const int32_t partly = DevicesInRectangle(0, e.xmin, e.ymin, e.xmax, e.ymax, apparatus, &other, nullptr);
    if (other) Ask(kOtherEnclosedOverlaps, "", 0);
    if (partly) Ask(kDevicePartlyInside, "", 0);
  }
  if (DeviceField().voltageClass[0] >= 0) e.text.color = DeviceField().voltageClass[0];
  const ApplDllVezMu* host = ModuleHost();
  const INT_PTR answer = DialogBoxParamA(ModuleResourceInstance(), "BELIXEnclosedDeviceModify",
                                         host ? host->MainWindowHandle : nullptr, EnclosedDeviceModifyDlgProc, 0);
  DrawingDataAdress(1);
  HookEnd();
  if (answer != 1) {
    Apparatus().record = *before;
    return 0;
  }
  if (std::memcmp(&CurrentProjectSettings().singleLineText, &e.text, sizeof e.text) != 0) {
    CurrentProjectSettings().singleLineText = e.text;
    CurrentProjectSettings().changed = 1;
  }
  if (e.removeAsked) {
    CommandTypeChange();
    SetIndentJel(group);
    DbEDelFromDraw(251);
    RemoveDeviceSymbol(apparatus, -1, -1);
    // Its devices are no longer enclosed: none keeps the number of a device that is gone.
    EnclosedMembershipsRelease(apparatus);
    // The frame stays on the page as a plain group labelled "??".
    e.plainFrame = 1;
    e.text.color = 7;
    e.apparatus = 0;
    GroupPlaceNow(kPlainGroup);
    e.plainFrame = 0;
    return static_cast<int32_t>(answer);
  }
  EnclosedIdentityPrepare();
  // The devices inside the frame as it now lies, keeping the choices of the list, then
  // the members it no longer holds.
  int32_t other = 0;
  DevicesInRectangle(0, e.xmin, e.ymin, e.xmax, e.ymax, apparatus, &other, nullptr);
  EnclosedMembersCollect(apparatus);
  if (!OtherOwnersAsked()) return static_cast<int32_t>(answer);
  ApparatusRecord& now = Apparatus().record;
  now = *before;
  RecordFill(now);
  ModifiedDesignationStore(*before, apparatus);
  const bool changed = std::memcmp(&now, before.get(), sizeof now) != 0;
  if (changed) {
    ApparatusRecordWrite(FieldUnit().unit, apparatus, 1, 0, 0);
    OldGroupDelete();
    e.apparatus = apparatus;
    GroupPlaceNow(kFrameGroup);
  }
  e.apparatus = apparatus;
  MembershipsWrite();
  return static_cast<int32_t>(answer);
}
