// The text commands of the base: placing the text entered in the text dialog at every
// click until Escape, writing a new text at a point, and editing a picked text or text
// block. The last entered text is kept in the stored text, which the placement writes
// again and again.
#include <algorithm>
#include <cstring>

#include "attribute_dialogs.h"
#include "../base/base_messages.h"
#include "../base/context.h"
#include "command_sequencer.h"
#include "db_elem.h"
#include "drawing_commands.h"
#include "drawing_commands_internal.h"
#include "highlight.h"
#include "identify.h"
#include "message_box.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "text_draw.h"
#include "toolbar_state.h"
#include "undo.h"
#include "work_area.h"
#include "../base/base.h"
#include "command.h"
#include "command_upper_hooks.h"
#include "designation_internal.h"
#include "../render/render.h"

using drawbase::Host;
using drawbase::State;

namespace drawcmd {
namespace {

constexpr int32_t kTextPlaceId = 305;
constexpr int32_t kTextModifyId = 331;
constexpr int32_t kEditPickedMode = 1;
constexpr int32_t kTextBlockGrafikType = 512;
constexpr int32_t kCommandEndedMessage = 114;
constexpr int32_t kMenuTextAttrib = 2;
// Screen drawing of the highlight: the window, in the highlight colours.
constexpr int32_t kHighlightColours = 2;
constexpr int32_t kWindowTarget = 1;
constexpr int32_t kWindowAndVirtualTarget = 3;

char g_StoredText[kStoredTextSize] = {};

bool TextEntered() { return OpenTextEntry() == 1; }

void EmptyWorkText() {
  BaseState& s = State();
  std::memset(s.TextCharacters, 0, sizeof s.TextCharacters);
  s.CharacterCount = 0;
}

// The work-area text as a terminated string of at most 127 characters.
int32_t TerminateWorkText() {
  BaseState& s = State();
  s.TextCharacters[MAX_TEXT_CHARS - 1] = 0;
  const auto length = static_cast<int32_t>(std::strlen(s.TextCharacters));
  s.CharacterCount = length;
  return length;
}

void WorkTextToStored() {
  const int32_t length = TerminateWorkText();
  std::memcpy(g_StoredText, State().TextCharacters, static_cast<size_t>(length));
  g_StoredText[length] = 0;
}

void StoredToWorkText() {
  BaseState& s = State();
  g_StoredText[kStoredTextSize - 1] = 0;
  const size_t length = std::min(std::strlen(g_StoredText), static_cast<size_t>(MAX_TEXT_CHARS - 1));
  std::memset(s.TextCharacters, 0, sizeof s.TextCharacters);
  std::memcpy(s.TextCharacters, g_StoredText, length);
  s.CharacterCount = static_cast<int32_t>(length);
}

void TextAtCurrentPoint() {
  BaseState& s = State();
  s.TextPosition[0] = s.PointHistory[0];
  s.TextPosition[1] = s.PointHistory[1];
  s.ElementTextAttrib = s.TextAttribSetting;
}

// The work-area text drawn, then written as one undo step.
void DrawAndWriteText() {
  set_draw_maszk(1);
  DrawWorkElement(TextDrawScreen);
  CommandTypeChange();
  record_write(REC_TEXT);
}

// A text block under the point: highlighted and edited in its dialog, or drawn again
// as it was when the dialog did not rebuild it.
bool EditTextBlock() {
  if (IdSearchExistItem() != REC_GROUP_START || GetGrafikType() != kTextBlockGrafikType) return false;
  SetHighLightElem();
  DrawHighLightElem(kHighlightColours, kWindowTarget);
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  drawcmd::TextBlockAsk(drawcmd::TextBlockRequest::kEdit, 0, reference);
  return true;
}

void EditPicked() {
  if (SearchExistItem(REC_TEXT)) {
    SetHighLightElem();
    DrawHighLightElem(kHighlightColours, kWindowTarget);
    if (TextEditDialog() == 1) {
      DrawWorkElement(TextDrawScreen);
      SetHighLightElemAdress(0);
    }
    return;
  }
  if (!EditTextBlock()) MessageBeep(MB_OK);
}

}  // namespace

char* StoredText() { return g_StoredText; }

// The text block drawn again as it was when its dialog did not rebuild it.
void TextBlockEditAfter(bool rebuilt) {
  if (!rebuilt) DataBaseElemWiew(kWindowAndVirtualTarget);
  SetHighLightElemAdress(0);
}

}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT void TextPlaceCommand(int32_t clear) {
  ProcessClear();
  BuiltinToolbarId = kTextPlaceId;
  PressedToolBar(kTextPlaceId);
  if (clear) {
    EmptyWorkText();
    if (!TextEntered()) {
      EnabledToolBarAll();
      return;
    }
    WorkTextToStored();
  }
  BaseState& s = State();
  s.ElementTextAttrib = s.TextAttribSetting;
  ProcessItem(Point, rubber_text, 13, nullptr, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(TextPlaceStep, nullptr, 0, nullptr, 0);
  Host()->CommandMenuBits |= kMenuTextAttrib;
}

TARVO_EXPORT int32_t TextPlaceStep(void) {
  // A right button that the check let through has no meaning here: the command ends
  // instead of waiting for an input that never starts.
  if (State().PointStatus != 1) return ProcessClear();
  StoredToWorkText();
  if (State().CharacterCount == 0) return ProcessClear();
  TextAtCurrentPoint();
  SetWriteLayer(ActiveLayerGet());
  DrawAndWriteText();
  TextPlaceCommand(0);
  return CommandProcessing();
}

TARVO_EXPORT void TextModifyCommand(int32_t mode) {
  ProcessClear();
  BuiltinToolbarId = kTextModifyId;
  PressedToolBar(kTextModifyId);
  ProcessParam(mode);
  if (mode == kEditPickedMode) ProcessItem(Point, nullptr, 28, nullptr, POINT_MODE_PICK);
  else ProcessItem(Point, nullptr, 13, nullptr, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(TextModifyStep, nullptr, 0, nullptr, 0);
  Host()->CommandMenuBits |= kMenuTextAttrib;
}

TARVO_EXPORT int32_t TextModifyStep(void) {
  SetWriteLayer(ActiveLayerGet());
  ApplDllVezMu* host = Host();
  if (State().PointStatus != 1) {
    ProcessClear();
    MessageLine(kCommandEndedMessage, host->BaseResourceInstance);
    return 0;
  }
  const int32_t mode = Process().Parameter;
  if (mode == kEditPickedMode) {
    EditPicked();
  } else {
    EmptyWorkText();
    if (TextEntered()) {
      TextAtCurrentPoint();
      DrawAndWriteText();
    }
  }
  TextModifyCommand(mode);
  return CommandProcessing();
}

TARVO_EXPORT int32_t TextEditDialog(void) {
  BaseState& s = State();
  WorkTextToStored();
  s.TextAttribSetting = s.ElementTextAttrib;
  int32_t result = 0;
  if (TextEntered()) {
    CommandTypeChange();
    // Erasing the old record reads it into the work area: the edited text is kept aside.
    char characters[MAX_TEXT_CHARS];
    std::memcpy(characters, s.TextCharacters, sizeof characters);
    const int32_t count = s.CharacterCount;
    DeleteNextRecord();
    std::memcpy(s.TextCharacters, characters, sizeof characters);
    s.CharacterCount = count;
    s.ElementTextAttrib = s.TextAttribSetting;
    // An emptied text is not written: the text is deleted.
    record_write(REC_TEXT);
    result = 1;
  }
  set_draw_maszk(1);
  return result;
}
