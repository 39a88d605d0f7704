// The pick of single-line elements shared by the modify and delete commands.
#include "base/single_line_pick.h"

#include "command_sequencer.h"
#include "db_elem_group.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "highlight.h"
#include "identify.h"
#include "message_box.h"
#include "plans/device_edit.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "symbols/symbol_place.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kNoElementQuestion = 402, kDoneMessage = 114;
constexpr int32_t kQuestionIcon = 32;

int32_t g_address = 0;
SingleLinePick g_pick{};

int32_t PickStep();

void PickBegin() {
  PressedToolBar(g_pick.command);
  ProcessClear();
  ProcessItem(Point, nullptr, g_pick.prompt, ModuleResourceInstance(), POINT_MODE_PICK);
  ProcessItem(PickStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

void PickEnd() {
  ProcessClear();
  MessageLine(kDoneMessage, ModuleResourceInstance());
  EnabledToolBarAll();
}

int32_t PickStep() {
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  if (status != 1) {
    PickEnd();
    return 0;
  }
  int32_t address = 0;
  const int32_t elementClass = SingleLineElementClassify(&address);
  if (elementClass == 0) {
    if (DeviceQuestionSwitches().confirm) {
      if (VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kNoElementQuestion, "", kQuestionIcon, 1) ==
          IDCANCEL) {
        PickEnd();
        return 0;
      }
    } else {
      MessageBeep(MB_OK);
    }
  } else if (g_pick.operation == nullptr || g_pick.operation(elementClass) == 0) {
    PickEnd();
    return 0;
  }
  PickBegin();
  return 0;
}

}  // namespace

int32_t SingleLineGroupDevice() {
  SingleLinePlacementData placing{};
  if (JellOlvAdat_Nev(kSingleLinePlacementName, reinterpret_cast<uint8_t*>(&placing), sizeof placing) <
      static_cast<int32_t>(sizeof placing))
    return 0;
  return placing.device;
}

int32_t SingleLineElementClassify(int32_t* address) {
  g_address = 0;
  if (address) *address = 0;
  if (IdSearchExistItem() != REC_GROUP_START) return 0;
  const int32_t at = GetIndentJel();
  const int32_t elementClass = SingleLineGroupClassify(at);
  if (elementClass != 0 && address) *address = at;
  return elementClass;
}

int32_t SingleLineGroupClassify(int32_t at) {
  g_address = 0;
  if (at <= 0 || DbElemReadAt(at) != 1) return 0;
  // A bound group is known by its type; an unbound one by its type and its symbol kind.
  int32_t elementClass = 0;
  SymbolGroupItem item{};
  const int32_t type = GetGrafikType();
  if (type == kBoundSingleLineGroup)
    elementClass = 1;
  else if (type == kUnboundSingleLineGroup &&
           JellOlvAdat_Nev(kSymbolItemName, reinterpret_cast<uint8_t*>(&item), sizeof item) >=
               static_cast<int32_t>(sizeof item.kind) &&
           item.kind == kSymbolSingleLine)
    elementClass = 2;
  if (elementClass == 0) return 0;
  g_address = at;
  return elementClass;
}

int32_t SingleLinePickedGroup() { return g_address; }
void SingleLinePickedGroupClear() { g_address = 0; }

void SingleLinePickedGroupDelete() {
  if (g_address > 0) DbElemDeleteAt(g_address);
  g_address = 0;
}

int32_t SingleLineDrawingEnd() {
  DrawingDataAdress(1);
  return get_record_adress(1001);
}

void SingleLinePickedGroupShow(bool highlighted) {
  if (g_address <= 0) return;
  if (highlighted) SetHighLight();
  record_adress_wiew(g_address);
  SetDrawLight();
}

void SingleLinePickStart(const SingleLinePick& pick) {
  g_pick = pick;
  PickBegin();
}
