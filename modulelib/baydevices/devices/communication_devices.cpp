// The placed communication devices of the communication plan page: their groups, their
// deletion with the device and the delete command.
#include "baydevices/communication_devices.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "baydevices/baydevices_command_ids.h"
#include "logicalnodes/apparatus_function_table.h"
#include "logicalnodes/apparatus_functions.h"
#include "logicalnodes/apparatus_storage.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "coordinates.h"
#include "db_elem_group.h"
#include "baydevices/station_bus_run.h"
#include "baydevices/communication_device_dialog.h"
#include "baydevices/communication_elements.h"
#include "baydevices/tiny_apparat.h"
#include "frame/module_shell.h"
#include "frame/sql_access.h"
#include "grafik_record.h"
#include "highlight.h"
#include "identify.h"
#include "iec/device_functions.h"
#include "iec/iec61850_entities.h"
#include "plans/device_edit.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "plans/mounting_places.h"
#include "plans/plan_sign_lists.h"
#include "plandata/technical_plan_database.h"
#include "baydevices/communication_plan_page.h"
#include "stores/designations.h"
#include "stores/places.h"
#include "stores/record_text.h"
#include "stores/project_state.h"
#include "text_measure.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "user_transform.h"
#include "frame/geometry.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "shape_draw.h"
#include "rubber_bands.h"
#include "segbase.h"
#include "selection_lists.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "toolbar_state.h"
#include "undo.h"
#include "volmarkmain.h"
#include "work_area.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace baydevices {

namespace {

constexpr int32_t kDeleteCommand = IDM_BAYDEVICES_COMMUNICATION_DEVICE_DELETE, kDeletePrompt = 585;
constexpr int32_t kDeleteQuestion = 587, kNothingHere = 402, kGeneratedRefused = 2072;
constexpr int32_t kQuestionIcon = 32;
constexpr int32_t kOkCancel = 1, kYesNoCancel = 3;
constexpr int kDeviceLevel = 3;
constexpr int kProjectSlot = 0;
// Set in the record's placementBits both when a device gets a new box and when an existing box is
// stored again.
constexpr uint8_t kPlacedCommunication = 0x10;
constexpr int32_t kNewCommand = IDM_BAYDEVICES_COMMUNICATION_DEVICE_NEW, kAttributesCommand = IDM_BAYDEVICES_COMMUNICATION_DEVICE_ATTRIBUTES, kNewPrompt = 850, kAttributesPrompt = 586;
constexpr int32_t kNewDeviceKind = 16;
// The dialog answer besides IDOK that keeps the command running: nothing is stored, but the caller
// returns 1 instead of 0.
constexpr int32_t kGoOn = 7;
constexpr char kPositionKind[] = "KOM";
constexpr int32_t kNoPositionField = 255;
constexpr int32_t kDefaultTypeText = 139;
constexpr double kTextHeight = 4.0, kTextWidth = 1.75, kLineStep = 5.0;

// A box's group deleted and taken out of the base's selection, which the redraw that
// follows must not draw.
void BoxDelete(int32_t address) {
  DbElemDeleteAt(address);
  DesignationElemListaDelete(static_cast<int8_t>(REC_GROUP_START), address);
}

// Redraws the record in the highlight colour or, with `on` false, in its normal one. The normal
// light is set again in both cases, so later drawing is not highlighted. An address of 0 or less
// draws nothing.
void Highlighted(int32_t address, bool on) {
  if (address <= 0) return;
  if (on) SetHighLight();
  record_adress_wiew(address);
  SetDrawLight();
}

int32_t Question(int32_t id, int32_t buttons) {
  return VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), id, "", kQuestionIcon, buttons);
}

// The device's logical nodes and functions out of the project database in one
// transaction, its physical device as well when `whole`: a device that later gets the
// same number starts without them.
// The rows the physical device's deletion leaves: its logical devices ("LD0") and its
// "KOM" position; a failed read or delete leaves the rest as they are.
void DeviceOwnRowsRemove(int32_t deviceId) {
  try {
    Position position;
    // The position row is looked up by the physical device's ID, not by the apparatus number,
    // which is why the caller must read that ID before the device is deleted.
    position.SelectByElementSeq(kPositionKind, deviceId, kTechnicalPlanKind);
    if (position.ID > 0) position.Delete();
    for (LogicalDevice& device : LogicalDevice().QueryByPhysicalDevice(deviceId))
      if (device.ID > 0) device.Delete();
  } catch (const std::string&) {
  }
}

void DeviceEntitiesRemove(int32_t apparatus, bool whole) {
  const int32_t field = FieldUnit().currentField;
  // Without a physical device it has no rows to remove; a failed read removes nothing.
  int32_t deviceId = 0;
  try {
    PhysicalDevice device;
    device.LoadByFieldApparat(field, apparatus);
    deviceId = device.ID;
  } catch (const std::string&) {
    deviceId = 0;
  }
  if (deviceId <= 0) return;
  logicalnodes::PlanwiseFunctionState& functions = logicalnodes::PlanwiseFunctions();
  // The rows are removed by saving an empty set: the table and its count are cleared here, and the
  // two save calls below then store a device without nodes and functions. Both must be cleared,
  // because the count sits in the record and the entries in the table.
  std::memset(&functions.device, 0, sizeof functions.device);
  logicalnodes::DeviceFunctionCount(functions.record) = 0;
  HWND owner = ModuleMainWindow();
  SqlBegin(kProjectSlot);
  logicalnodes::SaveApparatusLogicalNodes(owner, field, apparatus);
  logicalnodes::SaveApparatusFunctionTable(field, apparatus);
  if (whole) {
    // These rows hang on deviceId, so they go before the physical device they belong to.
    DeviceOwnRowsRemove(deviceId);
    logicalnodes::DeleteApparatusEntities(owner, field, apparatus);
  }
  SqlCommit(kProjectSlot);
}

// The device of a removed box: its box placement and functions cleared and, once
// nothing of it is placed, its element, its entry in the letter's list and its physical
// device removed.
void DeviceOfBoxRemove(int32_t apparatus) {
  const int unit = FieldUnit().unit;
  if (apparatus <= 0 || ApparatusRecordRead(unit, apparatus, 1, 1) < 0) return;
  ApparatusRecord& r = Apparatus().record;
  // The box's own slot is emptied before DeviceHasPlacedParts is asked, so that the answer depends
  // on the other parts of the device and not on the box being removed.
  std::memset(r.placement, 0, sizeof r.placement);
  r.deviceFunctionsMark = 0;
  const bool placed = DeviceHasPlacedParts() != 0;
  // The letter is copied out with a terminator while the record is still loaded; the sign list
  // needs it after the element has been deleted.
  const char code[4] = {r.letterCode[0], r.letterCode[1], r.letterCode[2], 0};
  if (placed) ApparatusRecordWrite(unit, apparatus, 1, 0, 0);
  // Runs before the element is deleted. A device that still has placed parts loses only its nodes
  // and functions; one with nothing left loses its physical device too.
  DeviceEntitiesRemove(apparatus, !placed);
  if (placed) return;
  DataBaseDeleteElem(unit, kDeviceLevel, apparatus);
  RemoveDeviceFromSignList(code, apparatus);
  FieldUnitWritten();
}

// Queues a point entry and then the delete step that reads the entered point. The step calls this
// again at its end, which makes the command repeat until the user leaves it.
void PickRestart() {
  PressedToolBar(kDeleteCommand);
  ProcessClear();
  ProcessItem(Point, nullptr, kDeletePrompt, ModuleResourceInstance(), POINT_MODE_PICK);
  ProcessItem(CommunicationDeviceDeleteStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

void CommandEnd() {
  ProcessClear();
  EnabledToolBarAll();
}

// The group at the entered point (0 none); false when no point was entered, which ends
// the command.
bool PickedGroup(int32_t* address) {
  // Only the status of the entry matters here; the picked group comes from the identification, not
  // from the coordinates.
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  if (status != POINT_RESULT_POINT) {
    CommandEnd();
    return false;
  }
  *address = IdSearchExistItem() == REC_GROUP_START ? GetIndentJel() : 0;
  // True is also returned when something other than a group was picked. The address is then 0,
  // which CommunicationGroupAt answers with kNone, so the caller reaches its refusal branch.
  return true;
}

// A pick of nothing the command works on: a beep, or with the confirmation switch on the
// question; false when it was cancelled, which ends the command.
bool RefusedGoOn(int32_t question) {
  if (!DeviceQuestionSwitches().confirm) {
    MessageBeep(MB_OK);
    return true;
  }
  // Any answer but Cancel goes on with the command.
  if (Question(question, kOkCancel) != IDCANCEL) return true;
  CommandEnd();
  return false;
}

// Reads at most `size` characters, so a field filled to its last byte without a terminator is not
// overrun. Dots at the end are cut off: "Relay..." gives "Relay", and a text of dots alone gives
// an empty string.
std::string Trimmed(const char* text, size_t size) {
  std::string s(text, strnlen(text, size));
  while (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// The device's logical nodes as its function table, the working copy's nodes in order.
void FunctionsFromNodes(ApparatusRecord& record, const std::vector<logicalnodes::FunctionTypeEntry>& nodes) {
  // The entries go into the shared table but their number goes into `record`, so the two belong
  // together and must be saved together. Clearing first keeps entries of a longer earlier list
  // from staying behind the new ones.
  logicalnodes::PlanwiseFunctionState& functions = logicalnodes::PlanwiseFunctions();
  std::memset(&functions.device, 0, sizeof functions.device);
  std::memcpy(functions.device.tag, logicalnodes::kPlanwiseTag, sizeof logicalnodes::kPlanwiseTag);
  // Nodes beyond kFunctionListLimit are dropped, which also keeps the copy inside the entries
  // array.
  const size_t count = std::min(nodes.size(), static_cast<size_t>(logicalnodes::kFunctionListLimit));
  for (size_t i = 0; i < count; ++i) functions.device.entries[i] = nodes[i];
  logicalnodes::DeviceFunctionCount(record) = static_cast<uint8_t>(count);
}

// The reverse of FunctionsFromNodes. The number comes from `record` but the entries from the
// shared table, so the table must already hold this device's functions. The second loop bound
// protects against a count larger than the table.
std::vector<logicalnodes::FunctionTypeEntry> NodesOfFunctions(const ApparatusRecord& record) {
  const logicalnodes::PlanwiseFunctionState& functions = logicalnodes::PlanwiseFunctions();
  std::vector<logicalnodes::FunctionTypeEntry> nodes;
  for (int i = 0; i < record.deviceFunctionsMark && i < logicalnodes::kFunctionListLimit; ++i)
    nodes.push_back(functions.device.entries[i]);
  return nodes;
}

void PlacementSet(ApparatusRecord& record, int32_t page, double x, double y) {
  // The record keeps the slot as raw bytes, so it is copied in as a whole;
  // ModifyCommunicationDevice copies it out the same way.
  logicalnodes::DeviceElementSlot slot{page, x, y, 0.0};
  std::memcpy(record.placement, &slot, sizeof slot);
}

// The logical nodes and functions in one transaction, then the box's position row: 0
// when the logical nodes could not be saved.
int32_t DeviceRowsStore(HWND owner, int32_t apparatus, int32_t page, double x, double y) {
  const int32_t field = FieldUnit().currentField;
  // The save calls take no record, so the shared working record has to be brought up to date
  // first, including the function count set by FunctionsFromNodes.
  logicalnodes::PlanwiseFunctions().record = Apparatus().record;
  SqlBegin(kProjectSlot);
  const int32_t saved = logicalnodes::SaveApparatusLogicalNodes(owner, field, apparatus);
  // The function table is saved only after its logical nodes were; the transaction is closed in
  // both cases.
  if (saved) logicalnodes::SaveApparatusFunctionTable(field, apparatus);
  SqlCommit(kProjectSlot);
  // The position row is written whatever `saved` says. The field is given twice, once as the
  // device's owner and once as the field of the plan; here they are the same, while
  // CommunicationPositionsRenumber may pass different ones.
  logicalnodes::WriteElementPosition(kPositionKind, field, apparatus, kTechnicalPlanKind, field, kNoPositionField, page, 0.0, x, y);
  return saved;
}

std::string DeviceDescription(const ApparatusRecord& record) {
  return Trimmed(record.comment, sizeof record.comment);
}

// The device's full designation, built from its record as it now stands (the place may
// just have been named), into the record and written with it.
void FullDesignationStore(int32_t apparatus) {
  ApparatusRecord& r = Apparatus().record;
  // The builder takes only the target buffer, so the record must be copied to the shared state
  // before the call.
  logicalnodes::PlanwiseFunctions().record = r;
  logicalnodes::BuildDeviceFullDesignation(r.fullDesignation, static_cast<int>(sizeof r.fullDesignation));
  ApparatusRecordWrite(FieldUnit().unit, apparatus, 1, 0, 0);
}

void NewRestart() {
  PressedToolBar(kNewCommand);
  ProcessClear();
  // Unlike the other two commands this one enters a free point, with the box hanging on the
  // cursor. CommunicationDeviceBox must therefore have built the box before.
  ProcessItem(Point, rubber_paste, kNewPrompt, ModuleResourceInstance(), 0);
  ProcessItem(NewCommunicationDeviceStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

void AttributesRestart() {
  PressedToolBar(kAttributesCommand);
  ProcessClear();
  ProcessItem(Point, nullptr, kAttributesPrompt, ModuleResourceInstance(), POINT_MODE_PICK);
  ProcessItem(CommunicationDeviceAttributesStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

// The mounting place the module works in, kept over a dialog run.
struct PlaceKept {
  int32_t place, mark;
  int16_t statePlace;
  uint8_t stateMark;
};
PlaceKept PlaceKeep() {
  const FieldStateRecord& state = CurrentFieldState();
  return {Places().currentPlace, Places().selectionMark, state.placeNumber, state.placeMark};
}
// While a device's dialog is open the box's place is shown as a rectangle filled in the
// highlight colour, through the host's redraw hook.
void BoxOutlineDraw(int32_t show) {
  const CommunicationDeviceEdit& e = CommunicationDeviceEditing();
  // Without a size there is no box to show, so nothing is drawn.
  if (e.boxWidth <= 0 || e.boxHeight <= 0) return;
  const BrushAttrib brush{0, 0, 0, 0};
  const LineAttrib line{0, 0, 0};
  // The corners run around the box from its reference point: with x 10, y 20, width 30 and height
  // 15 they are (10,20), (10,35), (40,35) and (40,20).
  const double points[8] = {e.x, e.y, e.x, e.y + e.boxHeight, e.x + e.boxWidth, e.y + e.boxHeight,
                            e.x + e.boxWidth, e.y};
  SetBrush(&brush);
  SetLine(&line, 4, points);
  // The mask follows `show` for this one fill and is set back to 1 at the end, so later drawing is
  // not suppressed.
  set_draw_maszk(show ? 1 : 0);
  SetHighLight();
  FillLineDraw(3);
  SetDrawLight();
  set_draw_maszk(1);
}

INT_PTR DialogWithOutline(HWND parent, bool newDevice) {
  ApplDllVezMu* host = ModuleHost();
  // The hook that was set before is kept and put back after the dialog, so another user of the
  // hook does not lose it.
  HostIntHook kept = host ? host->CommandRedrawHook : nullptr;
  if (host) host->CommandRedrawHook = BoxOutlineDraw;
  // Drawn once directly, because the hook comes into play only when something is redrawn.
  BoxOutlineDraw(1);
  const INT_PTR answer = CommunicationDeviceDialogRun(parent, newDevice);
  if (host) host->CommandRedrawHook = kept;
  // Comes after the hook is put back, so this redraw paints the drawing without the rectangle.
  WindowRedraw();
  return answer;
}

void PlaceRestore(const PlaceKept& kept) {
  Places().currentPlace = kept.place;
  Places().selectionMark = kept.mark;
  CurrentFieldState().placeNumber = kept.statePlace;
  CurrentFieldState().placeMark = kept.stateMark;
}

// The recorded communication plan page when it is one of the current field's: its
// location with `edit` applied and written back when it changed.
template <class Edit>
void RecordedPageEdit(Edit edit) {
  // The edit is not called at all when the location cannot be read, names no plan, or belongs to a
  // plan other than the current one. CommunicationPageDeleted depends on this.
  CommunicationPlanLocation recorded{};
  if (CommunicationPlanPageRead(&recorded) != 0 || recorded.plan == 0 ||
      recorded.plan != CurrentFieldState().subNumber)
    return;
  CommunicationPlanLocation changed = recorded;
  edit(changed);
  if (changed.plan != recorded.plan || changed.page != recorded.page) CommunicationPlanPageWrite(changed);
}

}  // namespace

std::vector<CommunicationBox> CommunicationBoxesOfPage() {
  std::vector<CommunicationBox> boxes;
  rewind_record();
  for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
    if (t != REC_GROUP_START || GetGrafikType() != kCommunicationDeviceGraphicType) continue;
    // The address is kept because reading the group moves the current record; it is set again at
    // the end of the pass so that the scan goes on from this group.
    const int32_t address = get_record_adress(1002);
    CommunicationBox box{address, CommunicationGroupAt(address), {}, 0, 0};
    if (box.kind != CommunicationGroup::kNone) {
      // Reads the data of the element that CommunicationGroupAt has just loaded, as do the frame
      // calls below, so no other element may be read in between.
      CommunicationBoxDeviceRead(box.kind, box.data);
      double frame[4] = {}, reference[3] = {};
      DbElemFrameGet(frame, reference);
      box.x = reference[0];
      box.y = reference[1];
      boxes.push_back(box);
    }
    set_record_adress(address);
  }
  return boxes;
}

namespace {

// A generated device of a deleted communication plan page: out of the field the box
// names and its letter when its record says it was generated.
void GeneratedDeviceRemove(const CommunicationBoxDevice& data) {
  InFieldOfBox(data.field, [&](int unit) {
    // A device that cannot be read is left alone, and so is one without the compound bit: its box
    // disappears with the page but the device stays in its field.
    if (ApparatusRecordRead(unit, data.apparatus, 0, 0) < 0) return;
    const ApparatusRecord& r = Apparatus().record;
    if ((r.placementBits & logicalnodes::kCompoundDeviceBit) == 0) return;
    const char code[4] = {r.letterCode[0], r.letterCode[1], r.letterCode[2], 0};
    DataBaseDeleteElem(unit, kDeviceLevel, data.apparatus);
    RemoveDeviceFromSignList(code, data.apparatus);
  });
}

}  // namespace

void CommunicationPagesInserted(int32_t first, int32_t count) {
  RecordedPageEdit([&](CommunicationPlanLocation& l) {
    // With the plan on page 5, inserting 2 pages at page 3 moves it to page 7, while inserting at
    // page 6 leaves it on page 5.
    if (l.page >= first) l.page += count;
  });
}

void CommunicationPagesExchanged(int32_t a, int32_t b) {
  RecordedPageEdit([&](CommunicationPlanLocation& l) {
    if (l.page == a) l.page = b;
    else if (l.page == b) l.page = a;
  });
}

void CommunicationPageDeleted(int32_t page) {
  // Stays false when the edit was not run, so the devices are removed only if the deleted page was
  // the recorded plan page of the current field.
  bool wasPlanPage = false;
  RecordedPageEdit([&](CommunicationPlanLocation& l) {
    if (l.page == page) {
      wasPlanPage = true;
      // The emptied location differs from the recorded one and is therefore written back. A plan
      // behind the deleted page only moves up: page 5 becomes 4 when page 3 is deleted.
      l = CommunicationPlanLocation{};
    } else if (l.page > page) {
      --l.page;
    }
  });
  if (!wasPlanPage) return;
  // The boxes are taken from the drawing that is loaded, not from the page number, so this has to
  // run while the deleted page's records are still there. They are collected into a vector before
  // the first device is removed.
  for (const CommunicationBox& box : CommunicationBoxesOfPage()) {
    if (box.data.apparatus <= 0) continue;
    if (box.kind == CommunicationGroup::kPlaced) DeviceOfBoxRemove(box.data.apparatus);
    else GeneratedDeviceRemove(box.data);
  }
  // The letter lists are sorted and written once, after the removals of all boxes.
  SignCodesSort(nullptr, 0);
  SignCodesWrite(FieldUnit().unit);
  FieldUnitWritten();
}

void CommunicationPositionsRenumber(int32_t page) {
  const int32_t field = FieldUnit().currentField;
  for (const CommunicationBox& box : CommunicationBoxesOfPage()) {
    if (box.data.apparatus <= 0) continue;
    // A box without a field number belongs to the current field; a generated box may name another
    // field, and its position row is then stored under that one.
    const int32_t owner = box.data.field ? box.data.field : field;
    logicalnodes::WriteElementPosition(kPositionKind, owner, box.data.apparatus, kTechnicalPlanKind, field, kNoPositionField, page,
                         0.0, box.x, box.y);
  }
}

// Builds the box at the origin in the work buffer from the device being edited and leaves it there
// for the cursor and for CommunicationDeviceBoxPlace. It also sets the box size, which
// BoxOutlineDraw uses. A device with a catalogue type gets three lines and height 15, one without
// gets two lines and height 10.
void CommunicationDeviceBox() {
  CommunicationDeviceEdit& e = CommunicationDeviceEditing();
  const bool typed = e.catalogueType > 0;
  const double height = typed ? 15.0 : 10.0;
  std::string lines[3];
  int count = 0;
  lines[count++] = e.typeText[0] ? std::string(e.typeText) : Trimmed(BaylogicDefaultText(kDefaultTypeText), 17) + "???";
  if (typed) lines[count++] = e.catalogueName;
  char place[128] = {}, prefix[2] = {};
  PlaceFullSignText(1, e.place, e.rail, place);
  AppendDevicePrefix(prefix);
  lines[count++] = std::string(place) + prefix + DeviceEdit().deviceName;
  TextAttrib attrib{};
  attrib.alignment = 3;
  attrib.width = kTextWidth;
  attrib.height = kTextHeight;
  double widest = 0;
  for (int i = 0; i < count; ++i)
    widest = std::max(widest, TxtBefHosszUserKiszamol(&attrib, lines[i].c_str(), static_cast<int32_t>(lines[i].size())));
  // The text width is cut to a whole number, then 1 is added for the cut part and 2 for the
  // margins: a widest line of 17.4 gives a box of 20.
  const double width = std::max(1.0, static_cast<double>(static_cast<int64_t>(widest)) + 1.0 + 2.0);
  e.boxWidth = width;
  e.boxHeight = height;
  // Switches to the work buffer, which is emptied before use; the last line of the function
  // switches back to the drawing.
  DrawingDataAdress(0);
  grafik_layers_clear();
  const LineAttrib outline{0, 0, 0};
  WorkPolylineRectangle(&outline, 0, 0, width, height);
  WorkPolylineWrite(0, 0);
  // The separators lie below each text line but the last: at heights 10 and 5 in a box of 15, and
  // at height 5 alone in a box of 10, where the -1 is skipped.
  for (double below : {kLineStep, typed ? 2 * kLineStep : -1.0}) {
    if (below < 0) continue;
    WorkPolylineAddPoint(&outline, 0, height - below);
    WorkPolylineAddPoint(nullptr, width, height - below);
    WorkPolylineWrite(0, 0);
  }
  for (int i = 0; i < count; ++i)
    TextRecordWrite(&attrib, 1.0, height - 2.5 - kLineStep * i, 0, MAX_RECORD_TEXT_CHARS, lines[i].c_str());
  DbElemHeaderReset();
  const double frame[4] = {0, 0, width, height};
  // The reference point is the frame's origin corner, so the point at which the box is inserted is
  // later read back as its x and y.
  const double reference[3] = {0, 0, 0};
  DbElemFrameSet(frame, reference);
  DbElemNamesSet(kCommunicateElemName, "", "");
  // A device that has no number yet is stored as 0. The box must therefore be built again once the
  // number is known, as CommunicationDeviceMade does.
  const PlacedCommunicationGroupData data{e.apparatus > 0 ? e.apparatus : 0};
  JellDataAppend(kCommunicationGroupDataName, reinterpret_cast<const uint8_t*>(&data), sizeof data);
  RecordsToDbElem(kCommunicationDeviceGraphicType);
  DrawingDataAdress(1);
}

void CommunicationBoxPastePlace(double x, double y, bool screen) {
  // A box goes in at its own size, whatever insertion scale the designer's last
  // placement left; that scale comes back afterwards.
  BaseState* base = ModuleBaseState();
  double keptScale[2] = {1.0, 1.0};
  if (base) {
    std::memcpy(keptScale, base->PasteFactors, sizeof keptScale);
    const double one[2] = {1.0, 1.0};
    std::memcpy(base->PasteFactors, one, sizeof one);
  }
  double angle = 0;
  // Sets the insertion point with angle 0, so the box is never turned.
  SetTranszform(0, &x, &y, &angle);
  DrawingDataAdress(0);
  // Mode 20 keeps the records' graphic types, the group's 642000 among them; the virtual
  // display, which the window is painted from, is drawn either way.
  ScreenON();
  // With `screen` false the box is kept off the screen itself; the mask is set back to 1 right
  // after the pass.
  set_draw_maszk(screen ? 1 : 0);
  PastePlaceDraw(1, 20, 1);
  set_draw_maszk(1);
  ScreenOFF();
  const ApplDllVezMu* host = ModuleHost();
  if (host && host->VirtualDisplayOn) {
    VirtON();
    DrawingDataAdress(0);
    PastePlaceDraw(1, 20, 0);
  }
  DrawingDataAdress(1);
  if (base) std::memcpy(base->PasteFactors, keptScale, sizeof keptScale);
}

void CommunicationDeviceBoxPlace(double x, double y, int32_t layer) {
  const int32_t kept = GetWriteLayer();
  // The write layer is changed for this one insertion only. ModifyCommunicationDevice passes the
  // old box's layer, so a changed box stays on the layer it was on.
  SetWriteLayer(layer);
  CommunicationBoxPastePlace(x, y, true);
  SetWriteLayer(kept);
}

void NewCommunicationDeviceCommand() {
  PressedToolBar(kNewCommand);
  // Any answer other than 0 means the page cannot take a device, and the command ends before any
  // state is reset.
  if (CheckCommunicationPlanPage(ModuleMainWindow()) != 0) {
    EnabledToolBarAll();
    return;
  }
  CommunicationDeviceNew();
  NewRestart();
}

void CommunicationDeviceNew() {
  CommunicationDeviceEdit& e = CommunicationDeviceEditing();
  e = CommunicationDeviceEdit{};
  logicalnodes::PlanwiseFunctions().list.count = 0;
  ApparatusRecord& r = Apparatus().record;
  std::memset(&r, 0, sizeof r);
  DeviceEditState& d = DeviceEdit();
  d.device = kNewCommunicationDevice;
  // Shown as the name in the box on the cursor until the dialog supplies one.
  std::snprintf(d.deviceName, sizeof d.deviceName, "???");
  // The new device starts in the place the module is working in. It is entered in both edit
  // states, as the box text reads one and the registration of the sign works with the other.
  e.place = static_cast<int16_t>(Places().currentPlace);
  e.rail = static_cast<int16_t>(Places().selectionMark);
  d.place = e.place;
  d.rail = e.rail;
  // Comes last, as the box is built from the state set above.
  CommunicationDeviceBox();
}

int32_t NewCommunicationDeviceStep() {
  double point[8] = {};
  const uint8_t status = GetPoint(point);
  ProcessClear();
  if (status != POINT_RESULT_POINT) {
    EnabledToolBarAll();
    return 0;
  }
  CommunicationDeviceEdit& e = CommunicationDeviceEditing();
  e.x = point[0];
  e.y = point[1];
  e.page = CurrentFieldState().pageNumber;
  if (CommunicationDeviceMade(ModuleMainWindow()) != 0) {
    // Starts the whole command again and not just the point entry, so the page is checked anew and
    // the next device begins with empty state.
    NewCommunicationDeviceCommand();
    return 1;
  }
  EnabledToolBarAll();
  return 0;
}

// Runs the dialog for the box at e.x, e.y and stores the result. Returns 1 when the command may go
// on, also after a dialog left with kGoOn and nothing stored, and 0 when it ends.
int32_t CommunicationDeviceMade(HWND parent) {
  CommunicationDeviceEdit& e = CommunicationDeviceEditing();
  const INT_PTR answer = DialogWithOutline(parent, true);
  if (answer != IDOK) return answer == kGoOn ? 1 : 0;
  const int32_t field = FieldUnit().currentField;
  CommunicationPlanLocation recorded{};
  CommunicationPlanPageRead(&recorded);
  const int32_t plan = CurrentFieldState().subNumber;
  // The plan's location is recorded before the device is touched, so a failure here leaves no
  // device behind.
  if (recorded.plan != plan || recorded.page != e.page) {
    const CommunicationPlanLocation location{plan, e.page};
    if (CommunicationPlanPageWrite(location) != 0) return 0;
  }
  DeviceEditState& d = DeviceEdit();
  ApparatusRecord& r = Apparatus().record;
  const bool isNew = e.apparatus == kNewCommunicationDevice;
  // An apparatus number already set means an existing device that gets a box. Its record is loaded
  // before the entered values are put in, because the read fills the very record `r` refers to and
  // would overwrite them.
  if (!isNew && ApparatusRecordRead(FieldUnit().unit, e.apparatus, 1, 1) < 0) return 0;
  RecordTextSet(r.comment, e.typeText);
  r.state = e.state;
  FunctionsFromNodes(r, e.nodes);
  PlacementSet(r, e.page, e.x, e.y);
  r.placementBits |= kPlacedCommunication;
  HWND owner = ModuleMainWindow();
  if (isNew) {
    d.device = kNewCommunicationDevice;
    d.place = e.place;
    d.rail = e.rail;
    if (DeviceSignRegister() != 0) return 0;
    // The registration leaves the number it gave in d.device; from here on the box and all rows
    // use it.
    e.apparatus = d.device;
    if (ApparatusRecordWrite(FieldUnit().unit, e.apparatus, 1, 1, 1) != 0) return 0;
    // The place is named first, because the full designation stored next contains it.
    AutoNameSubPlace();
    FullDesignationStore(e.apparatus);
    logicalnodes::CreateApparatusEntities(owner, field, e.apparatus, d.deviceName, r.place, r.rail, DeviceDescription(r).c_str(),
                            kNewDeviceKind);
  } else {
    if (ApparatusRecordWrite(FieldUnit().unit, e.apparatus, 1, 0, 0) != 0) return 0;
    logicalnodes::PlanwiseFunctions().record = r;
    logicalnodes::UpdateApparatusEntity(owner, field, e.apparatus, d.deviceName, r.place, r.rail, DeviceDescription(r).c_str());
  }
  FieldUnitWritten();
  // Comes after the physical device was created or updated, since the nodes, functions and
  // position belong to it. If the nodes cannot be saved, no box is drawn.
  const int32_t saved = DeviceRowsStore(owner, e.apparatus, e.page, e.x, e.y);
  if (!saved) return 0;
  CommandTypeChange();
  // The box that hung on the cursor still has the old texts and no apparatus number, so it is
  // built again before it is placed.
  CommunicationDeviceBox();
  CommunicationDeviceBoxPlace(e.x, e.y, GetWriteLayer());
  CurrentFieldState().changed = 1;
  return 1;
}

void CommunicationDeviceAttributesCommand() { AttributesRestart(); }

int32_t CommunicationDeviceAttributesStep() {
  int32_t address = 0;
  if (!PickedGroup(&address)) return 0;
  switch (CommunicationGroupAt(address)) {
    case CommunicationGroup::kPlaced:
      if (ModifyCommunicationDevice(ModuleMainWindow(), address) == 0) {
        CommandEnd();
        return 0;
      }
      break;
    // A generated box has its own attribute dialog, and its answer does not end the command.
    case CommunicationGroup::kGenerated: PlanwiseAttributeBoxRun(ModuleMainWindow(), address); break;
    case CommunicationGroup::kNone:
      if (!RefusedGoOn(kNothingHere)) return 0;
      break;
  }
  AttributesRestart();
  return 0;
}

// Changes the device of a placed box and replaces the box. The result is 1 to go on and 0 to end.
// `placed`, when given, receives the address of the box that now stands for the device, or 0 when
// none can be named.
int32_t ModifyCommunicationDevice(HWND parent, int32_t address, int32_t* placed) {
  if (placed) *placed = 0;
  int32_t apparatus = 0;
  if (CommunicationGroupAt(address, &apparatus) != CommunicationGroup::kPlaced || apparatus <= 0) {
    MessageBeep(MB_OK);
    return 0;
  }
  double frame[4] = {}, reference[3] = {};
  DbElemReadAt(address);
  DbElemFrameGet(frame, reference);
  // Reading the element may move the current record, so the group is made current again before its
  // layer is asked for.
  set_record_adress(address);
  const int32_t layer = get_record_layer();
  const int unit = FieldUnit().unit;
  const int32_t field = FieldUnit().currentField;
  if (ApparatusRecordRead(unit, apparatus, 1, 1) < 0) {
    MessageBeep(MB_OK);
    return 0;
  }
  const PlaceKept kept = PlaceKeep();
  ApparatusRecord& r = Apparatus().record;
  // The record as loaded, compared byte by byte after the dialog to decide whether it must be
  // written.
  const auto before = std::make_unique<ApparatusRecord>(r);
  // The table starts empty: a device without a physical device has no functions, and
  // the entries of the device loaded before are not its own.
  logicalnodes::PlanwiseFunctionState& functions = logicalnodes::PlanwiseFunctions();
  functions.record = r;
  std::memset(&functions.device, 0, sizeof functions.device);
  logicalnodes::DeviceFunctionCount(functions.record) = 0;
  logicalnodes::LoadApparatusFunctionTable(field, apparatus);
  // The loaded count is carried back into `r`, because NodesOfFunctions takes it from the record
  // it is given.
  logicalnodes::DeviceFunctionCount(r) = logicalnodes::DeviceFunctionCount(functions.record);
  int32_t planId = 0, positionField = 0, page = 0;
  double direction = 0, point[2] = {};
  // When the database has a position row, it takes precedence over the slot in the record.
  if (logicalnodes::ReadElementPosition(kPositionKind, field, apparatus, kTechnicalPlanKind, &planId, &positionField, &page,
                          &direction, point))
    PlacementSet(r, page, point[0], point[1]);
  logicalnodes::DeviceElementSlot slot{};
  std::memcpy(&slot, r.placement, sizeof slot);
  CommunicationDeviceEdit& e = CommunicationDeviceEditing();
  e = CommunicationDeviceEdit{};
  e.apparatus = apparatus;
  e.nodes = NodesOfFunctions(r);
  std::snprintf(e.typeText, sizeof e.typeText, "%s", RecordTextOf(r.comment).c_str());
  e.place = r.place;
  e.rail = r.rail;
  e.state = r.state;
  e.catalogueType = r.typeNumber;
  std::snprintf(e.catalogueName, sizeof e.catalogueName, "%s", RecordTextOf(r.typeText).c_str());
  // The box's place and size are taken from the drawing, while e.stored below keeps the stored
  // position. The two may differ, for example after the box was moved.
  e.x = reference[0];
  e.y = reference[1];
  e.boxWidth = frame[2] - frame[0];
  e.boxHeight = frame[3] - frame[1];
  // The cursor goes to the box's reference point.
  int32_t px = 0, py = 0;
  // User coordinates are turned into window coordinates and those into screen coordinates, which
  // SetCursorPos expects.
  PointFromUserToSreen(&e.x, &e.y, &px, &py);
  POINT screen{px, py};
  ClientToScreen(ModuleMainWindow(), &screen);
  SetCursorPos(screen.x, screen.y);
  e.page = CurrentFieldState().pageNumber;
  DeviceEditState& d = DeviceEdit();
  d.device = apparatus;
  std::snprintf(d.deviceName, sizeof d.deviceName, "%s", RecordTextOf(r.designation).c_str());
  std::snprintf(d.signCode, sizeof d.signCode, "%s", RecordTextOf(r.letterCode).c_str());
  d.place = e.place;
  d.rail = e.rail;
  // The values before the edit, taken after everything has been loaded. The place is later
  // compared with them to see whether it changed.
  e.stored = CommunicationDeviceStored{e.place, e.rail, e.state, e.typeText, d.deviceName, e.nodes,
                                       slot.x, slot.y, slot.page, e.catalogueType};
  const INT_PTR answer = DialogWithOutline(parent, false);
  if (answer != IDOK) {
    PlaceRestore(kept);
    // Going on leaves the box as it was, and a selection of it stays.
    if (answer == kGoOn && placed) *placed = address;
    return answer == kGoOn ? 1 : 0;
  }
  RecordTextSet(r.comment, e.typeText);
  r.state = e.state;
  // Designation and place can be changed here only while the device has no placed symbols;
  // otherwise the entered place and name are not taken over into the record.
  if (!DeviceHasPlacedSymbols()) {
    StoreDeviceDesignation();
    if (e.place != e.stored.place || e.rail != e.stored.rail) {
      r.place = e.place;
      r.rail = e.rail;
      DevicePlaceSet(apparatus, e.place, e.rail);
      AutoNameSubPlace();
    }
  }
  FunctionsFromNodes(r, e.nodes);
  PlacementSet(r, e.page, e.x, e.y);
  r.placementBits |= kPlacedCommunication;
  HWND owner = ModuleMainWindow();
  logicalnodes::PlanwiseFunctions().record = r;
  logicalnodes::BuildDeviceFullDesignation(r.fullDesignation, static_cast<int>(sizeof r.fullDesignation));
  // Only a changed record is written; its symbols and terminals are not edited here.
  bool written = true;
  if (std::memcmp(before.get(), &r, sizeof r) != 0) {
    written = ApparatusRecordWrite(unit, apparatus, 1, 0, 0) == 0;
    if (written) FieldUnitWritten();
  }
  // Copied again because the full designation was built into `r` after the copy above.
  logicalnodes::PlanwiseFunctions().record = r;
  logicalnodes::UpdateApparatusEntity(owner, field, apparatus, d.deviceName, r.place, r.rail, DeviceDescription(r).c_str());
  DeviceRowsStore(owner, apparatus, e.page, e.x, e.y);
  CommandTypeChange();
  BoxDelete(address);
  CommunicationDeviceBox();
  // The box is appended: its group starts where the drawing ended.
  DrawingDataAdress(1);
  // Measured after the old box is deleted and before the new one is inserted, so it is the address
  // at which the new group begins.
  const int32_t end = get_record_adress(1001);
  CommunicationDeviceBoxPlace(e.x, e.y, layer);
  // Reported only when a placed group is really found there; otherwise `placed` stays 0.
  if (placed && CommunicationGroupAt(end) == CommunicationGroup::kPlaced) *placed = end;
  WindowRedraw();
  PlaceRestore(kept);
  return written ? 1 : 0;
}

// Tells the two kinds of box apart by the element's name, after checking record type and graphic
// type. It makes the address current and loads the element, which callers use to read frame and
// data straight afterwards, but which also means that a scan must restore its own position.
CommunicationGroup CommunicationGroupAt(int32_t address, int32_t* apparatus) {
  if (apparatus) *apparatus = 0;
  if (address <= 0 || get_record_type(address) != REC_GROUP_START) return CommunicationGroup::kNone;
  set_record_adress(address);
  if (GetGrafikType() != kCommunicationDeviceGraphicType || DbElemReadAt(address) != 1)
    return CommunicationGroup::kNone;
  char name[51] = {}, code1[51] = {}, code2[51] = {};
  DbElemNamesGet(name, code1, code2);
  CommunicationGroup kind = CommunicationGroup::kNone;
  if (std::strcmp(name, kGeneratedCommunicationGroupName) == 0) kind = CommunicationGroup::kGenerated;
  else if (std::strcmp(name, kCommunicateElemName) == 0) kind = CommunicationGroup::kPlaced;
  CommunicationBoxDevice device;
  if (kind != CommunicationGroup::kNone && apparatus && CommunicationBoxDeviceRead(kind, device))
    *apparatus = device.apparatus;
  return kind;
}

// Reads the data of the element loaded last. The same four bytes have two layouts: one apparatus
// number for a placed box, or apparatus, field and flag for a generated one. Data of any other
// length gives false.
bool CommunicationBoxDeviceRead(CommunicationGroup kind, CommunicationBoxDevice& out) {
  out = CommunicationBoxDevice{};
  uint8_t bytes[4] = {};
  if (JellOlvAdat_Nev(kCommunicationGroupDataName, bytes, sizeof bytes) != static_cast<int32_t>(sizeof bytes))
    return false;
  CommunicationGroupData generated{};
  std::memcpy(&generated, bytes, sizeof generated);
  PlacedCommunicationGroupData placed{};
  std::memcpy(&placed, bytes, sizeof placed);
  // A placed box with the flag at 0 holds a plain apparatus number. If the flag is set, the bytes
  // are read in the generated layout, but its field is not taken over.
  if (kind == CommunicationGroup::kPlaced && generated.flag == 0) {
    out.apparatus = placed.apparatus;
    return true;
  }
  out.apparatus = generated.apparatus;
  out.field = kind == CommunicationGroup::kPlaced ? 0 : generated.field;
  return true;
}

// Works on the group identified last, so the caller sets that first. With `highlight` the return
// value tells a repeating command to go on, 1, or to end, 0; answering No also gives 1. Without
// the confirmation switch the box is deleted unasked.
int32_t DeleteCommunicationDevice(HWND, int32_t withData, int32_t buttons, int32_t highlight) {
  const int32_t address = GetIndentJel();
  if (DeviceQuestionSwitches().confirm) {
    if (highlight) Highlighted(address, true);
    const int32_t answer = Question(kDeleteQuestion, buttons);
    // The box is drawn normally again before the answer is looked at, so no answer leaves it
    // highlighted.
    if (highlight) Highlighted(address, false);
    if (answer == IDNO) return 1;
    if (answer != IDYES) return 0;
  }
  int32_t apparatus = 0;
  // The apparatus number is read before the box is deleted, as it is stored in the box's own data.
  if (CommunicationGroupAt(address, &apparatus) != CommunicationGroup::kPlaced) return highlight ? 1 : 0;
  CommandTypeChange();
  BoxDelete(address);
  // Without `withData` only the drawing changes and the device keeps its record and rows.
  if (withData) DeviceOfBoxRemove(apparatus);
  WindowRedraw();
  return highlight ? 1 : 0;
}

void CommunicationDeviceDeleteCommand() { PickRestart(); }

int32_t CommunicationDeviceDeleteStep() {
  int32_t address = 0;
  if (!PickedGroup(&address)) return 0;
  const CommunicationGroup kind = CommunicationGroupAt(address);
  if (kind == CommunicationGroup::kPlaced) {
    // DeleteCommunicationDevice takes no address and asks for the identified group, so the picked
    // one is set here.
    SetIndentJel(address);
    if (DeleteCommunicationDevice(ModuleMainWindow(), 1, kYesNoCancel, 1) == 0) {
      CommandEnd();
      return 0;
    }
  } else if (!RefusedGoOn(kind == CommunicationGroup::kGenerated ? kGeneratedRefused : kNothingHere)) {
    return 0;
  }
  PickRestart();
  return 0;
}

}  // namespace baydevices
