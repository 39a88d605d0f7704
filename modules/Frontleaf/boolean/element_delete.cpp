// The delete command of placed Boolean elements and the deletion itself, which removes
// the element's LINK rows of the current field with it.
#include "boolean/element_delete.h"

#include "boolean/boolean_blocks.h"
#include "command_sequencer.h"
#include "db_elem_group.h"
#include "frame/module_shell.h"
#include "iec/cross_links.h"
#include "identify.h"
#include "message_box.h"
#include "paste_buffer.h"
#include "plans/group_delete_question.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "undo.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kDeletePrompt = 4010, kNotBooleanQuestion = 4011, kDonePrompt = 114;
constexpr int32_t kBooleanElementType = 900000;
constexpr int32_t kQuestionIcon = 32, kOkCancel = 1, kYesNoCancel = 3;
constexpr int32_t kPickFlags = 11;
constexpr int32_t kIdentifiedElement = 251;

}  // namespace

void BooleanPointCommandStart(int32_t button, int32_t prompt, int32_t (*step)()) {
  ProcessClear();
  PressedToolBar(button);
  ProcessItem(Point, nullptr, prompt, ModuleResourceInstance(), kPickFlags);
  ProcessItem(step, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

bool BooleanPointTaken(int32_t button) {
  double point[8] = {};
  const uint8_t status = GetPoint(point);
  ProcessClear();
  MessageLine(kDonePrompt, nullptr);
  if (status != 1) return false;
  PressedToolBar(button);
  return true;
}

bool BooleanNothingPickedGoOn() {
  if (!SystemPathsWord(kPathsAskBeforeSave)) {
    MessageBeep(0);
    return true;
  }
  if (VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kNotBooleanQuestion, "", kQuestionIcon,
                         kOkCancel) != IDCANCEL)
    return true;
  EnabledToolBarAll();
  return false;
}

void BooleanDeleteCommandStart() { BooleanPointCommandStart(kBooleanDeleteCommand, kDeletePrompt, BooleanDeleteStep); }

int32_t BooleanDeleteStep() {
  if (!BooleanPointTaken(kBooleanDeleteCommand)) return 0;
  if (IdSearchExistItem() == REC_GROUP_START && GetGrafikType() == kBooleanElementType) {
    if (BooleanElementDelete(ModuleMainWindow(), kYesNoCancel, 1) == 0) {
      EnabledToolBarAll();
      return 0;
    }
  } else if (!BooleanNothingPickedGoOn()) {
    return 0;
  }
  BooleanDeleteCommandStart();
  return 1;
}

int32_t BooleanElementDelete(HWND owner, int32_t questionType, int32_t highlight) {
  const int32_t identified = GetIndentJel();
  const int32_t answer = GroupDeleteQuestion(owner, identified, questionType, highlight != 0);
  if (answer == IDNO) return 1;
  if (answer != IDYES) return 0;
  if (identified <= 0 || DbElemReadAt(identified) != 1) return highlight ? 1 : 0;
  BooleanElementRecord record;
  record.graphic = BooleanGraphicFactory();
  const bool read = BooleanElementReadInto(owner, false, record);
  CommandTypeChange();
  SetIndentJel(identified);
  DbEDelFromDraw(kIdentifiedElement);
  if (read) LinksDeleteOfTarget(CurrentProjectSettings().currentField, record.boolean.ElementId);
  CurrentFieldState().changed = 1;
  WindowRedraw();
  return highlight ? 1 : 0;
}
