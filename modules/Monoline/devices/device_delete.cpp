// The single-line pick delete and the delete of a single-line symbol.
#include "devices/device_delete.h"

#include "db_elem_group.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "plans/device_edit.h"
#include "plans/device_placement.h"
#include "record_api.h"
#include "base/single_line_pick.h"
#include "devices/symbol_choice.h"
#include "undo.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "singleline/single_line_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kDeleteCommand = IDM_SINGLELINE_ELEMENT_DELETE;
constexpr int32_t kPickPrompt = 599;
constexpr int32_t kDeleteQuestion = 587;
constexpr int32_t kQuestionIcon = 32;

int DeleteOperation(int32_t elementClass) { return SingleLineDeviceDelete(elementClass, 3, 1); }

}  // namespace

int SingleLineDeviceDelete(int32_t elementClass, int32_t buttons, int32_t highlight) {
  const int32_t group = SingleLinePickedGroup();
  if (group <= 0 || (elementClass != 1 && elementClass != 2)) return 1;
  if (DeviceQuestionSwitches().confirm) {
    if (highlight) SingleLinePickedGroupShow(true);
    const int32_t answer =
        VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kDeleteQuestion, "", kQuestionIcon, buttons);
    if (highlight) SingleLinePickedGroupShow(false);
    if (answer != IDYES) SingleLinePickedGroupClear();
    if (answer == IDNO) return 1;
    if (answer != IDYES) return 0;
  }
  const int32_t device = elementClass == 1 && DbElemReadAt(group) == 1 ? SingleLineGroupDevice() : 0;
  CommandTypeChange();
  // Undone, the group comes back as a plain symbol: its device data are gone.
  if (elementClass == 1) SetRecordElemType(kUnboundSingleLineGroup, group);
  SingleLinePickedGroupDelete();
  if (elementClass == 1 && device > 0) RemoveDeviceSymbol(device, -1, -1);
  WindowRedraw();
  return 1;
}

void SingleLinePickDeleteCommand() { SingleLinePickStart({kDeleteCommand, kPickPrompt, DeleteOperation}); }
