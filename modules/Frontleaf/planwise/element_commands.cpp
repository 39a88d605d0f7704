// The Planwise element commands 14632 to 14634 and the storage of their device.
#include "planwise/frontleaf_element_commands.h"

#include <cmath>
#include <cstring>

#include "menu/frontleaf_command_ids.h"
#include "appl_dll_vez_mu.h"
#include "logicalnodes/apparatus_function_table.h"
#include "logicalnodes/apparatus_storage.h"
#include "block_place.h"
#include "command_sequencer.h"
#include "coordinates.h"
#include "db_elem_group.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/sql_access.h"
#include "functions/function_types.h"
#include "grafik_record.h"
#include "highlight.h"
#include "identify.h"
#include "iec/ied_library.h"
#include "iec/library_objects.h"
#include "message_box.h"
#include "paste_buffer.h"
#include "planwise/element_dialogs.h"
#include "planwise/element_graphics.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "plans/mounting_places.h"
#include "plans/group_delete_question.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "toolbar_state.h"
#include "undo.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kNewCommand = IDM_FRONTLEAF_PLANWISE_NEW, kModifyCommand = IDM_FRONTLEAF_PLANWISE_MODIFY,
                  kDeleteCommand = IDM_FRONTLEAF_PLANWISE_DELETE;
constexpr int32_t kPlacePrompt = 850, kModifyPrompt = 586, kDeletePrompt = 585, kDoneMessage = 114;
constexpr int32_t kNothingThereQuestion = 402;
constexpr int32_t kQuestionIcon = 32;
constexpr int32_t kPickFlag = 11;
constexpr int32_t kCompound = 32;
constexpr char kCompoundTag[] = "Compound V8.50";
constexpr int32_t kFullDesignationSize = 69;
constexpr int32_t kIdentifiedElement = 251;
constexpr int32_t kDeviceLevel = 3;

// The group the last pick identified.
int32_t g_identified = 0;

PlanwiseElementDialog& Dialog() { return PlanwiseDialog(); }
logicalnodes::PlanwiseFunctionState& Functions() { return logicalnodes::PlanwiseFunctions(); }
int32_t Field() { return FieldUnit().currentField; }
int Unit() { return FieldUnit().unit; }
HINSTANCE BaseResources() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->BaseResourceInstance : nullptr;
}

int32_t NewApparatMod() {
  const int32_t* setting = PlanwiseNewApparatModSetting();
  return setting && *setting ? 1 : 0;
}

// The mouse cursor put on a drawing point, where the box opens.
void CursorToPoint(double x, double y) {
  int32_t px = 0, py = 0;
  PointFromUserToSreen(&x, &y, &px, &py);
  POINT screen{px, py};
  ClientToScreen(ModuleMainWindow(), &screen);
  SetCursorPos(screen.x, screen.y);
}

// The point of a finished point step; false when none was given.
bool StepPoint(double point[2]) {
  double input[8] = {};
  const uint8_t status = GetPoint(input);
  ProcessClear();
  MessageLine(kDoneMessage, BaseResources());
  point[0] = input[0];
  point[1] = input[1];
  return status == 1;
}

void PickCommandStart(int32_t command, int32_t prompt, CommandStepProc step) {
  ProcessClear();
  PressedToolBar(command);
  ProcessItem(Point, nullptr, prompt, ModuleResourceInstance(), kPickFlag);
  ProcessItem(step, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

// Nothing under the cursor: the question with the messages flag (Cancel ends the
// command), else a beep. False when the command ends.
bool NothingThereGoOn() {
  if (!SystemPathsWord(kPathsAskBeforeSave)) {
    MessageBeep(0);
    return true;
  }
  if (VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kNothingThereQuestion, "", kQuestionIcon, 1) !=
      IDCANCEL)
    return true;
  EnabledToolBarAll();
  return false;
}

void RecordCompoundMark(ApparatusRecord& record) {
  std::memset(record.compoundMark, 0, sizeof record.compoundMark);
  std::memcpy(record.compoundMark, kCompoundTag, sizeof kCompoundTag);
  record.placementBits |= logicalnodes::kCompoundDeviceBit;
}

// The functions' record written as the device's record.
int RecordWrite(int32_t device, int record, int symbols, int terminals) {
  Apparatus().record = Functions().record;
  return ApparatusRecordWrite(Unit(), device, record, symbols, terminals);
}

void BoxEnd() {
  AppliedIedLibraryClear();
  logicalnodes::ClearLogicalDeviceList();
}

// The logical nodes, the library's links and the device functions in one transaction
// (a new device's transaction is still open). False on a failure.
bool NodesAndFunctionsSave(HWND owner, int32_t device, bool transactionOpen) {
  if (!transactionOpen) SqlBegin(0);
  bool done = logicalnodes::SaveApparatusLogicalNodes(owner, Field(), device) != 0;
  if (done) {
    LibraryGooseChangesWrite(owner);
    done = SaveDeviceFunctionsOfDevice(Unit(), Field(), device) >= 0;
  }
  SqlCommit(0);
  return done;
}

// The device's physical device updated and its positions saved.
void DeviceUpdateSave(HWND owner, int32_t device) {
  const ApparatusRecord& r = Functions().record;
  char full[kFullDesignationSize] = {};
  logicalnodes::BuildDeviceFullDesignation(full, sizeof full);
  SqlBegin(0);
  logicalnodes::UpdateApparatusEntity(owner, Field(), device, full, r.place, r.rail, r.comment);
  logicalnodes::SaveApparatusCoverPositions(Field(), device);
  SqlCommit(0);
}

// The preview at the placement point while the dialog is open.
INT_PTR DialogWithPreview(HWND owner, const char* name, DLGPROC procedure) {
  PlanwiseElementPreview(0);
  ApplDllVezMu* host = ModuleHost();
  if (host) host->CommandRedrawHook = PlanwiseElementPreview;
  const INT_PTR answer = DialogBoxParamA(ModuleResourceInstance(), name, owner, procedure, 0);
  if (host) host->CommandRedrawHook = nullptr;
  RubberBandStep(4);
  return answer;
}

// The element written and placed: the old one deleted first when `replace`.
void ElementWrite(bool replace, int32_t layer) {
  PlanwiseElementDialog& d = Dialog();
  CommandTypeChange();
  if (replace) DbEDelFromDraw(kIdentifiedElement);
  PlanwiseElementWrite(d.layoutFlags, d.twoRows);
  PlanwiseElementPlace(1, layer, d.x, d.y, d.angle);
}

// The device of a device element stored: its slot, compound mark and function table,
// the record written (a new device created and numbered first), the physical device
// and its positions, then its logical nodes and functions. False on a failure.
bool DeviceElementStore(HWND owner) {
  PlanwiseElementDialog& d = Dialog();
  logicalnodes::PlanwiseFunctionState& s = Functions();
  ApparatusRecord& r = s.record;
  logicalnodes::DeviceElementSlot* slot = logicalnodes::DeviceSlot(r, d.slot);
  slot->page = CurrentFieldState().pageNumber;
  slot->x = d.x;
  slot->y = d.y;
  RecordCompoundMark(r);
  DeviceTableFromList(d.slot);
  char full[kFullDesignationSize] = {};
  if (d.device == kNewDeviceNumber) {
    RecordTextSet(r.comment, d.designation);
    Apparatus().record = r;
    DeviceEdit().device = kNewDeviceNumber;
    if (DeviceSignRegister() != 0) return false;
    const int32_t device = DeviceEdit().device;
    if (ApparatusRecordWrite(Unit(), device, 1, 1, 1) < 0) return false;
    r = Apparatus().record;
    d.device = device;
    AutoNameSubPlace();
    logicalnodes::BuildDeviceFullDesignation(full, sizeof full);
    SqlBegin(0);
    logicalnodes::CreateApparatusEntities(owner, Field(), device, full, r.place, r.rail, r.comment, kCompound);
    logicalnodes::SaveApparatusCoverPositions(Field(), device);
    return NodesAndFunctionsSave(owner, device, true);
  }
  RecordTextSet(r.comment, d.designation);
  r.state = d.status;
  if (RecordWrite(d.device, 1, 0, 0) < 0) return false;
  DeviceUpdateSave(owner, d.device);
  return NodesAndFunctionsSave(owner, d.device, false);
}

// Where the identified group stands.
struct GroupPlace {
  double x = 0, y = 0, angle = 0;
  int32_t layer = 0;
};
GroupPlace IdentifiedPlace() {
  GroupPlace p;
  if (g_identified <= 0 || DbElemReadAt(g_identified) != 1) return p;
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  p.x = reference[0];
  p.y = reference[1];
  p.angle = reference[2];
  p.layer = get_record_layer();
  return p;
}

bool SameText(const char* a, const char* b, size_t size) { return std::strncmp(a, b, size) == 0; }

// The place and rail changed in the modify box: the record and the device's entry in
// its letter's number list take them.
void DevicePlaceMove(int32_t device, bool& textsChanged) {
  PlanwiseElementDialog& d = Dialog();
  ApparatusRecord& r = Functions().record;
  if (d.place == r.place && d.rail == r.rail) return;
  r.place = static_cast<int16_t>(d.place);
  r.rail = static_cast<int16_t>(d.rail);
  textsChanged = true;
  d.recordChanged = 1;
  AutoNameSubPlace();
  if (SignCodesRead(Unit()) < 0) return;
  int32_t index = -1;
  char letters[4] = {};
  std::memcpy(letters, r.letterCode, std::min(sizeof letters - 1, sizeof r.letterCode));
  const int32_t group = FindSignLetterGroup(letters, &index);
  if (group < 1 || SignNumbersRead(Unit(), group) < 0) return;
  const int32_t entry = FindDeviceListIndex(device);
  if (entry < 0) return;
  LetterLists().numbers[entry].place = d.place;
  LetterLists().numbers[entry].rail = d.rail;
  SignNumbersWrite(Unit(), group);
}

}  // namespace

int32_t PlanwiseElementNewCommand() {
  ProcessClear();
  PressedToolBar(kNewCommand);
  PlanwiseElementDialog& d = Dialog();
  logicalnodes::PlanwiseFunctionState& s = Functions();
  FunctionListReset(s.list);
  const int32_t* setting = PlanwiseNewApparatModSetting();
  d = PlanwiseElementDialog{};
  d.deviceMode = setting && *setting ? 1 : 0;
  s.record.typeNumber = -1;
  d.newPlace = Places().currentPlace;
  d.newRail = Places().selectionMark;
  RecordTextSet(d.newName, "???");
  d.device = kNewDeviceNumber;
  double size[2] = {0, 0};
  PlanwiseElementGraphicsBuild(size, d.layoutFlags, d.twoRows);
  d.width = size[0];
  d.height = size[1];
  DrawingDataAdress(1);
  ProcessItem(Point, RubberBandStep, kPlacePrompt, ModuleResourceInstance(), 0);
  ProcessItem(PlanwiseElementNewStep, nullptr, 0, nullptr, 0);
  return CommandProcessing();
}

int32_t PlanwiseElementNewStep() {
  double point[2] = {};
  if (!StepPoint(point)) return 0;
  PressedToolBar(kNewCommand);
  Dialog().x = point[0];
  Dialog().y = point[1];
  if (PlanwiseElementNewBox(ModuleMainWindow(), 0)) return PlanwiseElementNewCommand();
  EnabledToolBarAll();
  return 0;
}

int PlanwiseElementNewBox(HWND owner, int32_t replace) {
  PlanwiseElementDialog& d = Dialog();
  const INT_PTR answer = DialogWithPreview(owner, kElementNewTemplate, ElementNewDlgProc);
  int result = 0;
  if (answer != 1) {
    result = d.skip ? 1 : 0;
  } else {
    bool stored = true;
    if (d.deviceMode == 1 && (d.device >= 1 || d.device == kNewDeviceNumber) && d.slot >= 1 &&
        d.slot <= logicalnodes::kDeviceSlotCount)
      stored = DeviceElementStore(owner);
    if (stored) {
      if (d.deviceMode == 1 && d.device < 1) d.deviceMode = 0;
      ElementWrite(replace != 0, GetWriteLayer());
      result = 1;
    }
  }
  BoxEnd();
  return result;
}

int32_t PlanwiseElementModifyCommand() {
  PickCommandStart(kModifyCommand, kModifyPrompt, PlanwiseElementModifyStep);
  return 0;
}

int32_t PlanwiseElementModifyStep() {
  double point[2] = {};
  if (!StepPoint(point)) return 0;
  PressedToolBar(kModifyCommand);
  const int kind = PlanwiseElementAtCursor();
  int result = 1;
  if (kind == 1) result = DeviceElementModifyBox(ModuleMainWindow());
  else if (kind == 2) result = FreeElementModifyBox(ModuleMainWindow());
  else if (!NothingThereGoOn()) return 0;
  if (!result) {
    EnabledToolBarAll();
    return 0;
  }
  return PlanwiseElementModifyCommand();
}

int PlanwiseElementAtCursor() {
  g_identified = 0;
  if (IdSearchExistItem() != REC_GROUP_START) return 0;
  return PlanwiseElementIdentify(GetIndentJel());
}

int PlanwiseElementIdentify(int32_t at) {
  g_identified = 0;
  if (at <= 0 || DbElemReadAt(at) != 1) return 0;
  char name[51] = {};
  DbElemNamesGet(name, nullptr, nullptr);
  if (std::strncmp(name, kPlanwiseGroupName, sizeof name) != 0) return 0;
  const int32_t type = GetGrafikType();
  const int kind = type == kPlanwiseDeviceElementType ? 1 : type == kPlanwiseFreeElementType ? 2 : 0;
  if (kind) g_identified = at;
  return kind;
}

int DeviceElementModifyBox(HWND owner) {
  PlanwiseElementDialog& d = Dialog();
  logicalnodes::PlanwiseFunctionState& s = Functions();
  PlaceStore& places = Places();
  const int32_t keptPlace = places.currentPlace;
  const int keptRail = places.selectionMark;
  const GroupPlace at = IdentifiedPlace();
  DbElemReadAt(g_identified);
  logicalnodes::LoadPlanwiseFunctionTypes();
  const PlanwiseGroupNumbers numbers = PlanwiseGroupNumbersAt(g_identified);
  d = PlanwiseElementDialog{};
  d.x = at.x;
  d.y = at.y;
  d.angle = at.angle;
  d.layoutFlags = d.layoutFlagsBefore = s.data.layoutFlags;
  d.twoRows = d.twoRowsBefore = s.data.twoRows;
  FunctionListReset(s.list);
  const int32_t device = numbers.device;
  const int32_t slot = numbers.slot;
  const auto end = [&](int result) {
    places.currentPlace = keptPlace;
    places.selectionMark = keptRail;
    BoxEnd();
    return result;
  };
  if (device < 1 || slot < 1 || slot > logicalnodes::kDeviceSlotCount) {
    MessageBeep(0);
    return 0;
  }
  d.device = device;
  d.slot = slot;
  d.deviceMode = 1;
  d.modifyMode = 1;
  CursorToPoint(at.x, at.y);
  if (ApparatusRecordRead(Unit(), device, 1, 1) < 0 || Apparatus().number != device) return end(0);
  s.record = Apparatus().record;
  logicalnodes::LoadApparatusCoverPositions(Field(), device);
  LoadDeviceFunctionsOfDevice(Unit(), Field(), device);
  ApparatusRecord& r = s.record;
  RecordTextSet(d.typeText, std::string(r.typeText, strnlen(r.typeText, sizeof r.typeText)).c_str());
  std::memcpy(d.name, r.designation, std::min(sizeof d.name - 1, sizeof r.designation));
  d.place = r.place;
  d.rail = r.rail;
  d.status = r.state;
  std::memcpy(d.designation, r.comment, sizeof d.designation - 1);
  logicalnodes::DeviceElementSlot* entry = logicalnodes::DeviceSlot(r, slot);
  const int32_t page = CurrentFieldState().pageNumber;
  if (entry->page != page || entry->x != at.x || entry->y != at.y) {
    entry->page = page;
    entry->x = at.x;
    entry->y = at.y;
    d.recordChanged = 1;
  }
  FunctionListFromDevice(FunctionListMode::kDevice, device, true);
  FunctionListFromTable(s.list, s.device, logicalnodes::DeviceFunctionCount(r), true);
  // The box opens on the first function this element shows.
  d.currentRow = -1;
  for (int32_t i = 0; i < s.list.count; ++i) {
    logicalnodes::FunctionTypeEntry& e = s.list.entries[i];
    bool holds = false;
    for (int k = 0; k < 12; ++k) holds = holds || e.slots[k] == slot;
    if (!holds) continue;
    e.hidden = e.hiddenBefore = 0;
    if (d.currentRow < 0) d.currentRow = i;
  }
  if (d.currentRow < 0) d.currentRow = 0;
  if (logicalnodes::SetLogicalDevices(owner, Field(), device) != 0) return end(0);
  const INT_PTR answer = DialogWithPreview(owner, kElementModifyTemplate, ElementModifyDlgProc);
  if (answer != 1) return end(d.skip ? 1 : 0);
  if (d.deviceMode == 0) {
    DeviceElementUnlink(device, slot);
    d.device = 0;
    d.slot = 0;
  } else {
    RecordCompoundMark(r);
    bool textsChanged = false;
    if (!SameText(d.designation, r.comment, 30)) {
      std::memset(r.comment, 0, sizeof r.comment);
      std::memcpy(r.comment, d.designation, sizeof r.comment - 1);
      d.recordChanged = 1;
      textsChanged = true;
    }
    if (d.status != r.state) {
      r.state = d.status;
      d.recordChanged = 1;
    }
    if (!SameText(d.typeText, r.typeText, sizeof d.typeText) ||
        std::strncmp(d.name, r.designation, sizeof d.name - 1) != 0)
      textsChanged = true;
    Apparatus().record = r;
    if (DeviceHasPlacedSymbols() == 0) {
      char name[sizeof r.designation], letters[sizeof r.letterCode];
      std::memcpy(name, r.designation, sizeof name);
      std::memcpy(letters, r.letterCode, sizeof letters);
      StoreDeviceDesignation();
      r = Apparatus().record;
      // The sign-number list now holds the new name: the record must be written with it.
      if (!SameText(name, r.designation, sizeof name) || !SameText(letters, r.letterCode, sizeof letters))
        d.recordChanged = 1;
      DevicePlaceMove(device, textsChanged);
    }
    const logicalnodes::DeviceFunctionTable before = s.device;
    const int32_t oldCount = logicalnodes::DeviceFunctionCount(r);
    DeviceTableFromList(slot);
    if (logicalnodes::DeviceFunctionCount(r) != oldCount) d.recordChanged = 1;
    CommandTypeChange();
    int32_t marks[12] = {};
    if (ChangedDeviceElementsFind(textsChanged, oldCount, marks, before) && DeviceElementsRefresh(marks))
      d.recordChanged = 1;
    if ((d.recordChanged || d.symbolsChanged || d.terminalsChanged) &&
        RecordWrite(device, d.recordChanged, d.symbolsChanged, d.terminalsChanged) < 0)
      return end(0);
    AutoNameSubPlace();
    DeviceUpdateSave(owner, device);
    DeviceTableFromList(slot);
    if (!NodesAndFunctionsSave(owner, device, false)) return end(0);
  }
  if (d.deviceMode == 0) CommandTypeChange();
  DbEDelFromDraw(kIdentifiedElement);
  PlanwiseElementWrite(d.layoutFlags, d.twoRows);
  PlanwiseElementPlace(1, at.layer, d.x, d.y, d.angle);
  return end(1);
}

int FreeElementModifyBox(HWND owner) {
  PlanwiseElementDialog& d = Dialog();
  logicalnodes::PlanwiseFunctionState& s = Functions();
  const GroupPlace at = IdentifiedPlace();
  DbElemReadAt(g_identified);
  if (!logicalnodes::LoadPlanwiseFunctionTypes()) return 0;
  d = PlanwiseElementDialog{};
  d.x = at.x;
  d.y = at.y;
  d.angle = at.angle;
  d.layoutFlags = d.layoutFlagsBefore = s.data.layoutFlags;
  d.twoRows = d.twoRowsBefore = s.data.twoRows;
  FunctionListReset(s.list);
  const int32_t count = std::clamp(s.data.typeCount, 0, logicalnodes::kFunctionListLimit);
  for (int32_t i = 0; i < count; ++i) s.list.entries[i] = s.device.entries[i];
  s.list.count = count;
  std::memcpy(d.designation, s.data.designation, sizeof d.designation - 1);
  d.deviceMode = NewApparatMod();
  d.freeModify = 1;
  s.record.typeNumber = -1;
  d.device = kNewDeviceNumber;
  CursorToPoint(at.x, at.y);
  return PlanwiseElementNewBox(owner, 1);
}

int32_t PlanwiseElementDeleteCommand() {
  PickCommandStart(kDeleteCommand, kDeletePrompt, PlanwiseElementDeleteStep);
  return 0;
}

int32_t PlanwiseElementDeleteStep() {
  double point[2] = {};
  if (!StepPoint(point)) return 0;
  PressedToolBar(kDeleteCommand);
  const int kind = PlanwiseElementAtCursor();
  if (kind == 1 || kind == 2) {
    if (!PlanwiseElementDelete(ModuleMainWindow(), kind, 3, 1)) {
      EnabledToolBarAll();
      return 0;
    }
  } else if (!NothingThereGoOn()) {
    return 0;
  }
  return PlanwiseElementDeleteCommand();
}

int PlanwiseElementDelete(HWND owner, int32_t kind, int32_t questionType, int32_t highlight) {
  const int32_t answer = GroupDeleteQuestion(owner, g_identified, questionType, highlight != 0);
  if (answer == IDNO) return 1;
  if (answer != IDYES) return 0;
  if (g_identified <= 0 || DbElemReadAt(g_identified) != 1) return highlight ? 1 : 0;
  if (kind == 1) {
    const PlanwiseGroupNumbers numbers = PlanwiseGroupNumbersAt(g_identified);
    CommandTypeChange();
    SetGroupElemType(kIdentifiedElement, kPlanwiseFreeElementType);
    DbEDelFromDraw(kIdentifiedElement);
    DeviceElementUnlink(numbers.device, numbers.slot);
  } else {
    CommandTypeChange();
    DbEDelFromDraw(kIdentifiedElement);
  }
  return highlight ? 1 : 0;
}

void DeviceElementUnlink(int32_t device, int32_t slot) {
  if (device <= 0 || slot < 1 || slot > logicalnodes::kDeviceSlotCount) {
    MessageBeep(0);
    return;
  }
  logicalnodes::PlanwiseFunctionState& s = Functions();
  if (ApparatusRecordRead(Unit(), device, 0, 0) < 0 || Apparatus().number != device) return;
  s.record = Apparatus().record;
  logicalnodes::LoadApparatusCoverPositions(Field(), device);
  LoadDeviceFunctionsOfDevice(Unit(), Field(), device);
  ApparatusRecord& r = s.record;
  logicalnodes::DeviceElementSlot* entry = logicalnodes::DeviceSlot(r, slot);
  entry->page = 0;
  entry->x = entry->y = 0;
  for (int32_t i = 0; i < logicalnodes::DeviceFunctionCount(r) && i < logicalnodes::kFunctionListLimit; ++i)
    for (int k = 0; k < 12; ++k)
      if (s.device.entries[i].slots[k] == slot) s.device.entries[i].slots[k] = 0;
  RecordWrite(device, 1, 0, 0);
  SqlBegin(0);
  logicalnodes::SaveApparatusCoverPositions(Field(), device);
  SaveDeviceFunctionsOfDevice(Unit(), Field(), device);
  SqlCommit(0);
  // The device goes when nothing of it is placed any more: no symbol, no entry, no slot.
  bool slotInUse = false;
  for (int32_t k = 1; k <= logicalnodes::kDeviceSlotCount; ++k) slotInUse = slotInUse || logicalnodes::DeviceSlot(r, k)->page >= 1;
  if (slotInUse || DeviceHasPlacedParts()) return;
  char letters[4] = {};
  std::memcpy(letters, r.letterCode, std::min(sizeof letters - 1, sizeof r.letterCode));
  DataBaseDeleteElem(Unit(), kDeviceLevel, device);
  RemoveDeviceFromSignList(letters, device);
  logicalnodes::DeleteApparatusEntities(ModuleMainWindow(), Field(), device);
}

int32_t RemoveCompoundPlacement(int32_t apparatus, int32_t entry) {
  DeviceElementUnlink(apparatus, entry);
  return apparatus >= 1 && entry >= 1 && entry <= logicalnodes::kDeviceSlotCount ? 0 : 1;
}

void PlanwiseElementPreset(const char* designation, const char* typeText, const char* fullDesignation) {
  PlanwiseElementDialog& d = Dialog();
  ApparatusRecord& r = Functions().record;
  // The texts may be the record's or the state's own.
  char type[sizeof r.typeText] = {}, full[sizeof d.templateDesignation] = {}, name[sizeof d.designation] = {};
  if (typeText) std::memcpy(type, typeText, strnlen(typeText, sizeof type - 1));
  if (fullDesignation) std::memcpy(full, fullDesignation, strnlen(fullDesignation, sizeof full - 1));
  if (designation) std::memcpy(name, designation, strnlen(designation, sizeof name - 1));
  std::memcpy(d.designation, name, sizeof name);
  d.deviceMode = 1;
  d.modifyMode = 2;
  d.freeModify = 0;
  d.slot = 0;
  std::memcpy(r.typeText, type, sizeof type);
  std::memcpy(d.templateDesignation, full, sizeof full);
}
