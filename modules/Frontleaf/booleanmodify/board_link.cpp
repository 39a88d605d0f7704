// The link partner step of in-board inputs and outputs.
#include "booleanmodify/board_link.h"

#include <cmath>
#include <cstring>
#include <string>

#include "boolean/boolean_blocks.h"
#include "boolean/element_create.h"
#include "boolean/element_delete.h"
#include "boolean/element_place.h"
#include "booleanmodify/device_fields.h"
#include "booleanmodify/element_preview.h"
#include "booleanmodify/boolean_modify_command.h"
#include "booleanmodify/modify_state.h"
#include "command_sequencer.h"
#include "db_elem_group.h"
#include "frame/module_shell.h"
#include "functionwires/navigation.h"
#include "highlight.h"
#include "identify.h"
#include "message_box.h"
#include "paste_buffer.h"
#include "plans/plan_pages.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "undo.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kOutputQuestion = 4014, kInputQuestion = 4015, kDeviceQuestion = 4016;
constexpr int32_t kOutputPartnerPrompt = 4012, kInputPartnerPrompt = 4013;
constexpr int32_t kQuestionIcon = 32, kOkCancel = 1, kYesNoCancel = 3;
constexpr int32_t kIdentifiedElement = 251;
constexpr int32_t kBoardKind = 2;

bool HasDevice(const BooleanBlock& b) { return b.DeviceField > 0 && b.DeviceNumber > 0; }

void DeviceCopy(BooleanBlock& to, const BooleanBlock& from) {
  to.DeviceField = from.DeviceField;
  to.DeviceNumber = from.DeviceNumber;
  std::memcpy(to.DeviceText, from.DeviceText, sizeof to.DeviceText);
  std::memcpy(to.Place, from.Place, sizeof to.Place);
  std::memcpy(to.Type, from.Type, sizeof to.Type);
  std::memcpy(to.PlanSign, from.PlanSign, sizeof to.PlanSign);
  std::memcpy(to.Function, from.Function, sizeof to.Function);
}

void Reask(int32_t elementType) {
  BooleanPointCommandStart(kBooleanModifyCommand, elementType == kBooleanInput ? kInputPartnerPrompt : kOutputPartnerPrompt,
                           BoardLinkPartnerStep);
}

// Back at the edited element's field and page.
void Home() {
  BooleanModifyWork& m = BooleanModify();
  if (m.linkFlags & kLinkOtherField) {
    SwitchNavigationField(m.homeField, 0);
    GoToPage(m.homePage);
  } else if (CurrentFieldState().pageNumber != m.homePage) {
    GoToPage(m.homePage);
  }
}

void LinkWrite(ConnectBlock& c, int32_t field, int32_t page, double x, double y, int32_t elementId,
               const char* otherPlanNumber, bool otherField) {
  c.TargetField = static_cast<int16_t>(field);
  c.TargetPage = static_cast<int16_t>(page);
  c.TargetX = x;
  c.TargetY = y;
  c.TargetElementId = elementId;
  if (otherField) {
    BooleanTextSet(c.PlanNumber, otherPlanNumber);
    c.LinkState = 2;
  } else {
    c.LinkState = 1;
  }
}

// The identified group replaced by `record` drawn anew at its place.
void Rewrite(BooleanElementRecord& record, const BooleanElementPlacement& at) {
  DrawingDataAdress(0);
  Sort_grafik_layers_clear();
  all_grafik_layers_clear();
  BooleanElementDraw(1, record);
  DrawingDataAdress(1);
  CommandTypeChange();
  DbEDelFromDraw(kIdentifiedElement);
  BooleanElementCreate(1, at.x, at.y, record);
  PasteBufferPlace(at.layer, at.x, at.y, at.angle, 1);
  CurrentFieldState().changed = 1;
}

// The live Boolean element group whose reference point is (x, y), made the identified
// element and read; 0 when there is none.
int32_t BooleanGroupAt(double x, double y) {
  rewind_record();
  while (uint8_t type = next_record(254, 1)) {
    if (type != REC_GROUP_START || GetGrafikType() != kBooleanGraphicType) continue;
    const int32_t at = get_record_adress(1002);
    if (DbElemReadAt(at) == 1) {
      double frame[4] = {}, reference[3] = {};
      DbElemFrameGet(frame, reference);
      if (std::fabs(reference[0] - x) < 1e-6 && std::fabs(reference[1] - y) < 1e-6) {
        SetIndentJel(at);
        return at;
      }
    }
    set_record_adress(at);
  }
  return 0;
}

void Stop(const char* caption) {
  MessageBoxA(ModuleMainWindow(), "Boolean InBoard Elem Modify!", caption, MB_OK | MB_ICONSTOP);
}

}  // namespace

std::string BooleanDeviceDesignationText(const BooleanBlock& b) {
  std::string text;
  if (b.DesignationField >= 1 && b.DesignationField <= 255) text += BooleanFieldText(b.DesignationField);
  char prefix[4] = "";
  AppendPlacePrefix(prefix);
  text += prefix;
  text += b.Place[0] ? std::string(b.Place, strnlen(b.Place, sizeof b.Place)) : "???";
  prefix[0] = 0;
  AppendDevicePrefix(prefix);
  text += prefix;
  text += b.PlanSign[0] ? std::string(b.PlanSign, strnlen(b.PlanSign, sizeof b.PlanSign)) : "???";
  return text;
}

int32_t BoardLinkDeviceExchange(BooleanBlock& p, BooleanBlock& e) {
  const bool partner = HasDevice(p), edited = HasDevice(e);
  if (partner && edited) return p.DeviceField != e.DeviceField || p.DeviceNumber != e.DeviceNumber ? 1 : 0;
  if (partner && e.DeviceField <= 0 && e.DeviceNumber <= 0) DeviceCopy(e, p);
  else if (edited && p.DeviceField <= 0 && p.DeviceNumber <= 0) DeviceCopy(p, e);
  return 0;
}

int32_t BoardLinkPartnerCheck(int32_t wanted, BooleanElementRecord& partner) {
  // Any group at the point is an element the user picked: one of another kind is shown
  // as not suitable.
  if (IdSearchExistItem() != REC_GROUP_START) return 0;
  if (GetGrafikType() != kBooleanGraphicType) return -2;
  partner = BooleanElementRecord{};
  partner.graphic = BooleanGraphicFactory();
  if (!BooleanElementReadInto(nullptr, false, partner)) return -2;
  if (partner.boolean.Kind != kBoardKind || partner.boolean.ElementType != wanted) return -2;
  return 1;
}

int32_t BoardLinkPartnerStep() {
  BooleanModifyWork& m = BooleanModify();
  BooleanElementRecord& e = m.work;
  if (!BooleanPointTaken(kBooleanModifyCommand)) return 0;

  const bool input = e.boolean.ElementType == kBooleanInput;
  const int32_t wanted = input ? kBooleanOutput : kBooleanInput;
  BooleanElementRecord p;
  const int32_t check = BoardLinkPartnerCheck(wanted, p);
  const int32_t partnerAddress = GetIndentJel();
  const BooleanElementPlacement partnerAt = BooleanElementReadPlacement();
  const int32_t buttons = (m.linkFlags & kLinkOkCancel) ? kOkCancel : kYesNoCancel;
  int32_t answer = 0;
  if (check != 1) {
    if (!SystemPathsWord(kPathsAskBeforeSave)) {
      MessageBeep(0);
      Reask(e.boolean.ElementType);
      return 1;
    }
    if (check == -2) {
      SetHighLightElemAdress(partnerAddress);
      DrawHighLightElem(1, 0);
    }
    answer = VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), input ? kInputQuestion : kOutputQuestion,
                                "", kQuestionIcon, buttons);
    if (check == -2) WindowRedraw();
  } else if (BoardLinkDeviceExchange(p.boolean, e.boolean) != 0) {
    const std::string text = "\n" + BooleanDeviceDesignationText(p.boolean) + " <---> " +
                             BooleanDeviceDesignationText(e.boolean);
    answer = VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kDeviceQuestion, text.c_str(),
                                kQuestionIcon, buttons);
  } else {
    const bool other = (m.linkFlags & kLinkOtherField) != 0;
    LinkWrite(p.connect, m.homeField, m.homePage, m.placement.x + e.connect.LinkOffsetX, m.placement.y,
              e.boolean.ElementId, m.homePlanNumber, other);
    if (p.boolean.ElementType == kBooleanInput) {
      std::memcpy(p.inBoard.SignalName, e.inBoard.SignalName, sizeof p.inBoard.SignalName);
      std::memcpy(p.inBoard.SignalDescription, e.inBoard.SignalDescription, sizeof p.inBoard.SignalDescription);
    }
    SetIndentJel(partnerAddress);
    Rewrite(p, partnerAt);
    Home();
    LinkWrite(e.connect, m.partnerField, m.partnerPage, p.connect.LinkOffsetX + partnerAt.x, partnerAt.y,
              p.boolean.ElementId, m.partnerPlanNumber, other);
    if (input) {
      std::memcpy(e.inBoard.SignalName, p.inBoard.SignalName, sizeof e.inBoard.SignalName);
      std::memcpy(e.inBoard.SignalDescription, p.inBoard.SignalDescription, sizeof e.inBoard.SignalDescription);
    }
    if (BooleanGroupAt(m.placement.x, m.placement.y) == 0) {
      Stop("Modifyd Boolean InBoard Elem Not Found: [001]");
      return 0;
    }
    BooleanElementRecord check2;
    check2.graphic = BooleanGraphicFactory();
    if (!BooleanElementReadInto(nullptr, false, check2)) {
      Stop("Modifyd Boolean InBoard Elem Not Found: [002]");
      return 0;
    }
    BooleanElementRubberImage(1);
    Rewrite(e, m.placement);
    EnabledToolBarAll();
    WindowRedraw();
    if (!(m.linkFlags & kLinkNoRestart)) BooleanModifyCommandStart();
    return 1;
  }
  if (answer == IDCANCEL || answer == IDNO) {
    Home();
    WindowRedraw();
    if (answer == IDCANCEL) {
      EnabledToolBarAll();
      return 0;
    }
    BooleanModifyCommandStart();
    return 1;
  }
  Reask(e.boolean.ElementType);
  return 1;
}
