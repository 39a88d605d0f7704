// The single-element commands: pick an element and edit its attributes and layer, move
// one element or the elements of a window to a layer; the attribute dialog of lines,
// arcs, ellipses, fills, symbols and pictures. Each command arms itself again after
// each element until the user ends it; every change is one undo step.
#include <cstdio>
#include <cstring>
#include <utility>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../database/database.h"
#include "../render/render.h"
#include "../command/command.h"
#include "attribute_dialogs.h"
#include "block_commands.h"
#include "block_dialogs.h"
#include "command_sequencer.h"
#include "coordinates.h"
#include "db_elem.h"
#include "dimension_blocks.h"
#include "element_attrib.h"
#include "element_edit.h"
#include "fill_dialogs.h"
#include "highlight.h"
#include "identify.h"
#include "layers.h"
#include "message_box.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "selection_lists.h"
#include "symbol_dialogs.h"
#include "symbol_draw.h"
#include "text.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "work_area.h"
#include "arc_ellipse_dialog.h"
#include "layer_dialogs.h"
#include "../command/layer_lists.h"
#include "base_command_ids.h"

using drawbase::Host;
using drawbase::Settings;
using drawbase::State;

namespace drawtext {

namespace {
// The one edit state behind Edit(). commandId and chosenLayer outlive a dialog, since the command
// steps take no arguments and read them from here. Because there is a single instance, nested
// dialogs would overwrite each other, which is what the two guards prevent.
ElementEdit g_Edit;
}

ElementEdit& Edit() { return g_Edit; }

int32_t ActiveLayerNumber() { return Settings().ActiveLayer; }

// Layers count from 1 while the array counts from 0, so layer 1 reads States[0]. A number outside
// 1 to LAYER_COUNT gives 0, which LayerStateColours treats like a normal layer.
int32_t LayerStateOf(int32_t layer) {
  if (layer < 1 || layer > LAYER_COUNT) return 0;
  return Settings().Layers.States[layer - 1];
}

void LayerNameToControl(HWND dialog, int32_t layer) {
  // The buffer is zeroed and one byte longer than a stored name, so a name that fills all
  // LAYER_NAME_SIZE bytes still ends in a null. A layer out of range shows an empty name.
  char name[LAYER_NAME_SIZE + 1] = {};
  if (layer >= 1 && layer <= LAYER_COUNT) std::memcpy(name, Settings().Layers.Names[layer - 1], LAYER_NAME_SIZE);
  SetDlgItemTextA(dialog, 32017, name);
}

void ActiveLayerButtonUpdate(HWND dialog) {
  EnableWindow(GetDlgItem(dialog, 2102), g_Edit.chosenLayer != ActiveLayerNumber());
}

void LayerStateColours(int32_t result, int32_t layer) {
  if (result == 1 && LayerStateOf(layer) == 2) SetBackLight();
  else SetDrawLight();
}

void DialogReopenPlace(HWND dialog) {
  // The position is in client coordinates of the main window. The pair 0, 0 counts as nothing
  // remembered and leaves the dialog where Windows put it; only the top left corner is tested
  // against the work area, with the edges counted as inside.
  const int32_t* at = State().DialogPosition;
  if (at[0] == 0 && at[1] == 0) return;
  const RECT& work = Host()->WorkAreaRect;
  if (at[0] < work.left || at[0] > work.right || at[1] < work.top || at[1] > work.bottom) return;
  POINT p{at[0], at[1]};
  ClientToScreen(Host()->MainWindowHandle, &p);
  SetWindowPos(dialog, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// Runs on each WM_MOVE of the element dialog. Storing client coordinates instead of screen ones
// lets the remembered place follow the main window when that is moved between two dialogs.
void DialogPlaceRemember(HWND dialog) {
  RECT r{};
  GetWindowRect(dialog, &r);
  POINT p{r.left, r.top};
  ScreenToClient(Host()->MainWindowHandle, &p);
  State().DialogPosition[0] = p.x;
  State().DialogPosition[1] = p.y;
}

// The element must already be read, since its layer comes from the current record. A refused call
// changes nothing, so the dialog already open keeps its state. After true, the caller has to clear
// editGuard once its dialog closes, or later calls are refused.
bool EditBegin(int32_t recordType, int32_t fromCommand) {
  if (g_Edit.editGuard) {
    BoxMessage(121);
    return false;
  }
  g_Edit.editGuard = 1;
  g_Edit.chosenLayer = get_record_layer();
  g_Edit.takeFlag = 0;
  g_Edit.textChanged = 0;
  g_Edit.fromCommand = fromCommand;
  g_Edit.recordType = recordType;
  return true;
}

void ActiveLayerTake(HWND dialog) {
  g_Edit.chosenLayer = ActiveLayerNumber();
  LayerNameToControl(dialog, g_Edit.chosenLayer);
  ActiveLayerButtonUpdate(dialog);
}

// The list works on a local copy, so leaving it without a choice keeps chosenLayer, the name shown
// and the button state as they were.
void LayerChooseInto(HWND dialog) {
  int32_t layer = g_Edit.chosenLayer;
  if (!ChooseLayer(dialog, 32015, &layer)) return;
  g_Edit.chosenLayer = layer;
  LayerNameToControl(dialog, layer);
  ActiveLayerButtonUpdate(dialog);
}

bool TranslationSwitchedOn() {
  const TranslationSettings* t = Translation();
  return t && t->On != 0;
}

// Writes into the caller's buffer and returns that same pointer, so the result lives as long as
// the buffer. With translation on, "Box" becomes "BoxTranslate"; with translatable false it stays
// "Box". A result longer than size - 1 characters is cut off.
const char* TemplateName(const char* name, bool translatable, char* out, size_t size) {
  std::snprintf(out, size, "%s%s", name, translatable && TranslationSwitchedOn() ? "Translate" : "");
  return out;
}

}  // namespace drawtext

namespace {

using namespace drawtext;

constexpr int32_t kPickPrompt = 28;
constexpr int32_t kPickFlag = 11;
constexpr int32_t kFirstCornerPrompt = 37;
constexpr int32_t kSecondCornerPrompt = 38;
constexpr int32_t kLayerHelp = 219;
constexpr int32_t kWindowLayerHelp = 220;
constexpr int32_t kWindowLayerCommandId = IDM_BASE_WINDOW_TO_LAYER;
constexpr int32_t kGroupCommandId = 32033;
constexpr int32_t kAnyCommandId = IDM_BASE_ELEMENT_ATTRIBUTES;

// What the element dialog keeps to put back: the current attributes of the drawing
// before the dialog and the element's own geometry.
struct Saved {
  LineAttrib line{};
  BrushAttrib brush{};
  SymbolAttrib symbol{};
  SymbolAttrib pointSymbol{};
  ArcBlock arc{};
  EllipseBlock ellipse{};
};
// One copy is enough because EditBegin lets only one element dialog run at a time.
Saved g_Saved;

bool IsArcLike(int32_t type) {
  return type == REC_ARC || type == REC_FILLED_ARC || type == REC_ELLIPSE || type == REC_FILLED_ELLIPSE;
}

// Both blocks are copied whatever the type, and GeometryRestore puts back just the one that
// belongs to the element. Called when the dialog opens and after each accepted arc or ellipse
// edit, so the copy holds the last accepted geometry.
void GeometrySave() {
  const BaseState& s = State();
  g_Saved.arc = s.Arc;
  g_Saved.ellipse = s.Ellipse;
}

void GeometryRestore(int32_t type) {
  BaseState& s = State();
  if (type == REC_ARC || type == REC_FILLED_ARC) s.Arc = g_Saved.arc;
  if (type == REC_ELLIPSE || type == REC_FILLED_ELLIPSE) s.Ellipse = g_Saved.ellipse;
}

// Must run before CurrentFromElement, which overwrites these settings with the element's own.
void CurrentAttribsSave() {
  const BaseState& s = State();
  g_Saved.line = s.LineAttribSetting;
  g_Saved.brush = s.BrushAttribSetting;
  g_Saved.symbol = s.SymbolAttribSetting;
  g_Saved.pointSymbol = s.PointSymbolAttribSetting;
}

void CurrentAttribsRestore() {
  BaseState& s = State();
  s.LineAttribSetting = g_Saved.line;
  s.BrushAttribSetting = g_Saved.brush;
  s.SymbolAttribSetting = g_Saved.symbol;
  s.PointSymbolAttribSetting = g_Saved.pointSymbol;
}

// The element's attributes become the current ones, so that the attribute dialogs
// open on them.
void CurrentFromElement(int32_t type) {
  // Both symbol types share ElementSymbolAttrib in the work area but have separate current
  // settings, so the type decides which of the two is replaced. ElementFromCurrent is the exact
  // reverse.
  BaseState& s = State();
  s.LineAttribSetting = s.ElementLineAttrib;
  s.BrushAttribSetting = s.ElementBrushAttrib;
  if (type == REC_POINT_SYMBOL) s.PointSymbolAttribSetting = s.ElementSymbolAttrib;
  if (type == REC_SYMBOL) s.SymbolAttribSetting = s.ElementSymbolAttrib;
}

void ElementFromCurrent(int32_t type) {
  BaseState& s = State();
  s.ElementLineAttrib = s.LineAttribSetting;
  s.ElementBrushAttrib = s.BrushAttribSetting;
  if (type == REC_POINT_SYMBOL) s.ElementSymbolAttrib = s.PointSymbolAttribSetting;
  if (type == REC_SYMBOL) s.ElementSymbolAttrib = s.SymbolAttribSetting;
}

// The topic depends on where the dialog was opened: an arc gives 222 from a picking command and
// 309 otherwise. Types not listed fall back to the polyline's topic.
int32_t HelpTopicOf(int32_t type, bool fromCommand) {
  if (fromCommand) {
    switch (type) {
      case REC_POINT_SYMBOL:
      case REC_SYMBOL: return 225;
      case REC_POLYLINE: return 221;
      case REC_ARC:
      case REC_ELLIPSE:
      case REC_FILLED_ELLIPSE: return 222;
      case REC_FILLED_POLYLINE:
      case REC_FILLED_ARC: return 224;
      case REC_PICTURE: return 226;
      default: return 221;
    }
  }
  switch (type) {
    case REC_POINT_SYMBOL: return 311;
    case REC_POLYLINE: return 307;
    case REC_ARC: return 309;
    case REC_SYMBOL: return 312;
    case REC_FILLED_POLYLINE: return 313;
    case REC_FILLED_ARC: return 314;
    case REC_PICTURE: return 316;
    case REC_ELLIPSE: return 308;
    case REC_FILLED_ELLIPSE: return 315;
    default: return 307;
  }
}

// Titles of the element dialog by type, texts of the base text table; a polyline keeps
// the template's title.
int32_t TitleOffsetOf(int32_t type) {
  // The values are byte offsets into one text block, not string ids: an arc's title starts at
  // table + 62. With -1 ElementDialogInit sets no title.
  switch (type) {
    case REC_POINT_SYMBOL: return 152;
    case REC_ARC: return 62;
    case REC_SYMBOL: return 122;
    case REC_FILLED_POLYLINE:
    case REC_FILLED_ARC:
    case REC_FILLED_ELLIPSE: return 91;
    case REC_PICTURE: return 179;
    case REC_ELLIPSE: return 208;
    default: return -1;
  }
}

// The element taken back from the preview in the paste buffer (its first record),
// unless that is a group's start or end or there is none.
void ElementFromPreview() {
  // 0 switches the record functions to the paste buffer and 1 switches them back to the drawing.
  // The two calls must stay paired, since the code that follows expects to work on the drawing.
  DrawingDataAdress(0);
  rewind_record();
  const uint8_t type = next_record(252, 1);
  if (type != REC_TERMINATOR && type != REC_GROUP_START && type != REC_GROUP_END) record_data_read(type);
  DrawingDataAdress(1);
}

// The sample is built first and the control invalidated after it; the repaint then arrives as
// WM_DRAWITEM for 2110, where the dialog procedure paints the new sample.
void PreviewRebuild(HWND dialog) {
  SampleElementBuild(g_Edit.recordType);
  InvalidateRect(GetDlgItem(dialog, 2110), nullptr, TRUE);
}

// The attribute dialog of the element's type, owned by the element dialog.
int32_t TypeAttribDialog(HWND dialog, int32_t type) {
  // The dialogs edit the current attributes, not the element's, so on a nonzero result the caller
  // still has to copy them over with ElementTakesCurrent. Types without a case get the line
  // dialog.
  switch (type) {
    case REC_POINT_SYMBOL: return SetAttribSimbolStored(dialog);
    case REC_SYMBOL: return SetAttribSimbol(dialog);
    case REC_FILLED_POLYLINE:
    case REC_FILLED_ARC:
    case REC_FILLED_ELLIPSE: return SetFilling(dialog);
    default: return SetLineAttrib(dialog);
  }
}

// Copies the current attributes into the element and shows them in the sample with the last
// accepted geometry. Nothing is written to the drawing here: takeFlag tells EditsOfTheDialog to
// repeat the copy when the dialog ends with OK.
void ElementTakesCurrent(HWND dialog) {
  g_Edit.takeFlag = 1;
  ElementFromCurrent(g_Edit.recordType);
  GeometryRestore(g_Edit.recordType);
  PreviewRebuild(dialog);
}

void ElementDialogInit(HWND dialog) {
  DialogReopenPlace(dialog);
  const int32_t type = g_Edit.recordType;
  const int32_t title = TitleOffsetOf(type);
  const char* table = static_cast<const char*>(Host()->BaseTextTable);
  if (title >= 0 && table) SetWindowTextA(dialog, table + title);
  LayerNameToControl(dialog, g_Edit.chosenLayer);
  SampleElementBuild(type);
  // A picture has no attributes to edit or to take, so both attribute buttons go.
  if (type == REC_PICTURE) {
    ShowWindow(GetDlgItem(dialog, 2101), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, 2100), SW_HIDE);
  }
  if (!IsArcLike(type)) ShowWindow(GetDlgItem(dialog, 2103), SW_HIDE);
  ActiveLayerButtonUpdate(dialog);
  // Button 7 ends the dialog with 2, which stops the picking command from arming itself again;
  // without such a command it has no use.
  if (!g_Edit.fromCommand) ShowWindow(GetDlgItem(dialog, 7), SW_HIDE);
}

void ElementDialogCommand(HWND dialog, int32_t id) {
  const int32_t type = g_Edit.recordType;
  // The three closing results travel up to PickFinish: 1 writes the edits, 0 drops them, 2 drops
  // them and ends the command.
  switch (id) {
    case IDOK: EndDialog(dialog, 1); return;
    case IDCANCEL: EndDialog(dialog, 0); return;
    case 7: EndDialog(dialog, 2); return;
    case 2082: drawbase::HelpTopicShow("ReveRozara", g_Edit.helpTopic); return;
    case 2100:
    case 2110:
      if (TypeAttribDialog(dialog, type)) ElementTakesCurrent(dialog);
      return;
    case 2101:
      if (type == REC_PICTURE) return;
      // Puts back the attributes the drawing had before the dialog opened, so the element takes
      // the drawing's current attributes in place of its own or of earlier edits.
      CurrentAttribsRestore();
      ElementTakesCurrent(dialog);
      return;
    case 2102:
      ActiveLayerTake(dialog);
      return;
    case 2103: {
      if (!IsArcLike(type)) return;
      // The geometry dialog starts from the last accepted geometry. Only a result of 1 updates the
      // saved copy, which is what the final write uses.
      GeometryRestore(type);
      const bool arc = type == REC_ARC || type == REC_FILLED_ARC;
      if (ArcEllipseDialog(dialog, arc ? 1 : 0, 0) == 1) GeometrySave();
      PreviewRebuild(dialog);
      return;
    }
    case 32015:
      LayerChooseInto(dialog);
      // The element's data is read back from the sample after the layer list has run, so the
      // dialog goes on with the element in the work area.
      ElementFromPreview();
      return;
    default:
      return;
  }
}

// Writes the identified element again, as a new record on the layer: the old one is
// deleted in the same undo step. The deletion reads the old record back into the work
// area (to erase it from the screen), so the edits are put in after it.
void ElementRewrite(int32_t type, int32_t layer, void (*edits)(int32_t type) = nullptr) {
  // The identified element must be set before the call. Without an edits function the record is
  // written back with its data unchanged, which is how ElementLayerSet changes nothing but the
  // layer.
  CommandTypeChange();
  DeleteNextRecord();
  ReadRecordAdress(GetIndentJel());
  if (edits) edits(type);
  SetWriteLayer_KeepGType(layer);
  record_write(type);
}

void EditsOfTheDialog(int32_t type) {
  // The geometry is put back in every case, because button 2103 can change it without setting
  // takeFlag. The attributes follow only when takeFlag is set; otherwise those just read from the
  // old record stay.
  GeometryRestore(type);
  if (g_Edit.takeFlag) ElementFromCurrent(type);
}

// Has to be asked before ElementRewrite: callers keep the address to draw the new record
// afterwards.
int32_t ElementAddressBeforeWrite() { return get_record_adress(1001); }

// The step shared by the picking commands' end: the command again unless the dialog
// ended it.
int32_t PickFinish(int32_t result, void (*again)(int32_t), int32_t id) {
  // The old sequence is cleared before the command queues its steps again, or the fresh steps
  // would be wiped out. Any result other than 2 repeats the command, including 0 for a cancelled
  // dialog or a missed pick.
  ProcessClear();
  SetDrawLight();
  if (result != 2) again(id);
  HourGlassOff();
  return CommandProcessing();
}

// The order of the searches is a priority: command 32028 looks for an ellipse only when no arc is
// found at the point. 0 means nothing suitable was hit. Ids without a case, such as the group
// command, accept whatever IdSearchExistItem finds, and the step sorts it out.
uint8_t PickElement(int32_t id) {
  switch (id) {
    case 32027: return SearchExistItem(REC_POLYLINE) ? REC_POLYLINE : 0;
    case 32028:
      if (SearchExistItem(REC_ARC)) return REC_ARC;
      return SearchExistItem(REC_ELLIPSE) ? REC_ELLIPSE : 0;
    case 32029: return SearchExistItem(REC_TEXT) ? REC_TEXT : 0;
    case 32030:
      if (SearchExistItem(REC_FILLED_POLYLINE)) return REC_FILLED_POLYLINE;
      if (SearchExistItem(REC_FILLED_ARC)) return REC_FILLED_ARC;
      return SearchExistItem(REC_FILLED_ELLIPSE) ? REC_FILLED_ELLIPSE : 0;
    case 32031:
      if (SearchExistItem(REC_SYMBOL)) return REC_SYMBOL;
      return SearchExistItem(REC_POINT_SYMBOL) ? REC_POINT_SYMBOL : 0;
    case 32032: return SearchExistItem(REC_PICTURE) ? REC_PICTURE : 0;
    default: return IdSearchExistItem();
  }
}

// A group keeps its place: copied into the paste buffer, deleted from the drawing and
// placed again at its origin on the layer.
void GroupToLayer(int32_t layer) {
  double frame[4] = {}, reference[3] = {};
  // The reference point is fetched before the group is deleted, since it is needed afterwards to
  // place the copy exactly where the group stood.
  DbElemFrameGet(frame, reference);
  CommandTypeChange();
  DbEDelFromDraw(251);
  LayerStateColours(1, layer);
  DrawingSettings& settings = Settings();
  // The target layer is made the active one just for the placement. The old value must be put back
  // at the end, or the user's active layer would silently change.
  const int16_t active = settings.ActiveLayer;
  settings.ActiveLayer = static_cast<int16_t>(layer);
  const double zero = 0.0;
  SetTranszform(0, &reference[0], &reference[1], &zero);
  SetWriteLayer(layer);
  DrawingDataAdress(0);
  PastePlaceDraw(1, 12, 1);
  DrawingDataAdress(1);
  settings.ActiveLayer = active;
}

int32_t LayerDialogRun(int32_t startLayer, int32_t helpTopic, bool endButton) {
  // The start layer, help topic and end button are handed over beforehand because the box itself
  // gets no parameter. chosenLayer changes only on result 1; if the box cannot be created, the
  // result is neither 1 nor 2 and callers treat it as a cancel.
  drawcmd::LayerChoiceSetUp(startLayer, helpTopic, endButton);
  const INT_PTR result = DialogBoxParamA(Host()->BaseResourceInstance, "BoxSetLayer", drawcmd::WorkAreaWindow(),
                                         drawcmd::BoxSetLayerProc, 0);
  if (result == 1) g_Edit.chosenLayer = drawcmd::LayerChoiceChosen();
  return static_cast<int32_t>(result);
}

}  // namespace

using namespace drawtext;

namespace {
// A picking command: one element at a point, then its step.
void PickCommandSetUp(int32_t commandId, CommandStepProc step) {
  // Queues point, escape check and step, in the order they run. The id is stored in g_Edit because
  // the step is called without arguments and needs it both to choose the search and to arm the
  // command again.
  ProcessClear();
  PressedToolBar(commandId);
  g_Edit.commandId = commandId;
  ProcessParam(commandId);
  ProcessItem(Point, nullptr, kPickPrompt, nullptr, kPickFlag);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(step, nullptr, 0, nullptr, 0);
}
}  // namespace

TARVO_EXPORT void ElementAttribCommand(int32_t commandId) { PickCommandSetUp(commandId, ElementAttribStep); }

TARVO_EXPORT void ElementLayerCommand(int32_t commandId) { PickCommandSetUp(commandId, ElementLayerStep); }

TARVO_EXPORT void WindowLayerCommand(void) {
  ProcessClear();
  // The window point mode lasts only for the two corners. RestorePointModeStep stands before
  // WindowLayerStep in the queue, so the mode is already back when the layer dialog opens.
  SetWindowPointMod();
  PressedToolBar(kWindowLayerCommandId);
  g_Edit.commandId = kWindowLayerCommandId;
  ProcessItem(Point, nullptr, kFirstCornerPrompt, nullptr, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(Point, rubber_rect, kSecondCornerPrompt, nullptr, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(RestorePointModeStep, nullptr, 0, nullptr, 0);
  ProcessItem(WindowLayerStep, nullptr, 0, nullptr, 0);
}

// Sends the picked element to the box for its kind. The group command beeps at plain elements, and
// a REC_CHARACTERISTIC opens nothing; in both cases result stays 0 and the command waits for the
// next pick.
TARVO_EXPORT int32_t ElementAttribStep(void) {
  const int32_t id = g_Edit.commandId;
  HourGlassOn();
  // Without a point (the right button) nothing is picked: the command waits again.
  if (State().PointStatus != 1) return PickFinish(0, ElementAttribCommand, id);
  SetHighLight();
  const uint8_t type = PickElement(id);
  int32_t result = 0;
  if (type == 0) {
    MessageBeep(MB_OK);
  } else if (type == REC_TEXT) {
    result = ElementTextAttribBox(0, 1);
  } else if (type == REC_GROUP_START) {
    // The group command starts a dimension from its own data, not from one read before.
    if (id == kGroupCommandId && GetGrafikType() == DIMENSION_BLOCK_GRAPHIC_TYPE) ReadDimensionBlock();
    result = ElementDataAttribBox(0, 1);
  } else if (id == kGroupCommandId) {
    MessageBeep(MB_OK);
  } else if (type == REC_POINT_SYMBOL && id == kAnyCommandId) {
    // The type stands in for the flag here. ElementLineAttribBox tests it only for being nonzero,
    // so the dialog still counts as opened by a command.
    result = ElementLineAttribBox(type, 0, type);
  } else if (type != REC_CHARACTERISTIC) {
    result = ElementLineAttribBox(type, 0, 1);
  }
  return PickFinish(result, ElementAttribCommand, id);
}

// Works on the identified element and returns the dialog's result, or 0 when another element
// dialog is open. A nonzero noPredraw skips the drawing before the dialog and also the redraw
// after it, unless OK wrote a new record.
TARVO_EXPORT int32_t ElementLineAttribBox(int32_t recordType, int32_t noPredraw, int32_t fromCommand) {
  if (!EditBegin(recordType, fromCommand)) return 0;
  const int32_t address = GetIndentJel();
  const double zero = 0.0;
  if (!noPredraw) {
    SetTranszform(0, &zero, &zero, &zero);
    DrawRecordOnTargets(3, address);
    // The record is read again after drawing, so that the copies saved below come from this
    // element.
    ReadRecordAdress(address);
  }
  g_Edit.helpTopic = HelpTopicOf(recordType, fromCommand != 0);
  // These three calls depend on their order: geometry and current attributes are saved first, then
  // the element's attributes replace the current ones for the dialogs to open on.
  GeometrySave();
  CurrentAttribsSave();
  CurrentFromElement(recordType);
  SetDrawLight();
  SetHighLightElem();
  const INT_PTR result = DialogBoxParamA(Host()->BaseResourceInstance, "BoxSetLineAttrib",
                                         drawcmd::WorkAreaWindow(), ElementAttribDlgProc, 0);
  SetHighLightElemAdress(0);
  g_Edit.editGuard = 0;
  int32_t newAddress = address;
  if (result == 1) {
    SetTranszform(0, &zero, &zero, &zero);
    // After OK the new record is the one to draw, so its address replaces the old one; otherwise
    // the unchanged element is read and drawn again.
    newAddress = ElementAddressBeforeWrite();
    ElementRewrite(recordType, g_Edit.chosenLayer, EditsOfTheDialog);
  } else {
    ReadRecordAdress(address);
  }
  // Only now may the drawing's attributes return: during the rewrite ElementFromCurrent still
  // takes the edited values from the current settings.
  CurrentAttribsRestore();
  set_draw_maszk(1);
  if (noPredraw && result != 1) return static_cast<int32_t>(result);
  LayerStateColours(static_cast<int32_t>(result), g_Edit.chosenLayer);
  DrawRecordOnTargets(3, newAddress);
  SetDrawLight();
  return static_cast<int32_t>(result);
}

// Runs the dialog over g_Edit and the work area, so it depends on the setup in
// ElementLineAttribBox. WM_MOVE returns 0 after noting the place, leaving the default handling to
// Windows.
TARVO_EXPORT INT_PTR CALLBACK ElementAttribDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      ElementDialogInit(dialog);
      return 1;
    case WM_MOVE:
      DialogPlaceRemember(dialog);
      return 0;
    case WM_DRAWITEM:
      if (wParam == 2110) {
        PasteFrameExamplePaint(dialog, 2110);
        return 1;
      }
      return 0;
    case WM_HELP:
      drawbase::HelpTopicShow("ReveRozara", g_Edit.helpTopic);
      return 1;
    case WM_COMMAND:
      ElementDialogCommand(dialog, LOWORD(wParam));
      return 1;
    default:
      (void)lParam;
      return 0;
  }
}

// With toActive set there is no dialog and the result is 1 at once. It leaves the colours set for
// the target layer, so the caller can draw right after it.
TARVO_EXPORT int32_t ElementLayerSet(int32_t toActive, int32_t recordType) {
  int32_t result = 1;
  const int32_t address = GetIndentJel();
  if (toActive) {
    g_Edit.chosenLayer = ActiveLayerNumber();
  } else {
    result = LayerDialogRun(get_record_layer(), kLayerHelp, true);
    ReadRecordAdress(address);
  }
  // A chosen layer of 0 or less is not written; the element is just read again.
  if (result == 1 && g_Edit.chosenLayer > 0) ElementRewrite(recordType, g_Edit.chosenLayer);
  else ReadRecordAdress(address);
  set_draw_maszk(1);
  LayerStateColours(result, g_Edit.chosenLayer);
  return result;
}

TARVO_EXPORT int32_t ElementLayerStep(void) {
  const int32_t id = g_Edit.commandId;
  HourGlassOn();
  if (State().PointStatus != 1) return PickFinish(0, ElementLayerCommand, id);
  // A second entry while the layer dialog is open gets message 121 and arms the command again,
  // leaving the first call's chosen layer alone.
  if (g_Edit.layerGuard) {
    BoxMessage(121);
    return PickFinish(0, ElementLayerCommand, id);
  }
  g_Edit.layerGuard = 1;
  SetHighLight();
  const uint8_t type = IdSearchExistItem();
  const int32_t address = GetIndentJel();
  g_Edit.chosenLayer = get_record_layer();
  // Only command 32024 asks for a layer; other ids using this step move the element straight to
  // the active one.
  const bool toActive = id != 32024;
  int32_t result = 0;
  const double zero = 0.0;
  switch (type) {
    case REC_POINT_SYMBOL:
    case REC_SYMBOL:
      SetTranszform(0, &zero, &zero, &zero);
      [[fallthrough]];
    case REC_POLYLINE:
    case REC_ARC:
    case REC_TEXT:
    case REC_FILLED_POLYLINE:
    case REC_FILLED_ARC:
    case REC_PICTURE:
    case REC_ELLIPSE:
    case REC_FILLED_ELLIPSE: {
      SetHighLightElem();
      DrawRecordOnTargets(3, address);
      ReadRecordAdress(address);
      // Taken before the rewrite, so that the redraw below can show the new record after result 1
      // and the old one otherwise.
      const int32_t newAddress = ElementAddressBeforeWrite();
      result = ElementLayerSet(toActive ? 1 : 0, type);
      DrawRecordOnTargets(3, result == 1 ? newAddress : address);
      SetHighLightElemAdress(0);
      break;
    }
    case REC_GROUP_START: {
      SetHighLightElem();
      double frame[4] = {}, reference[3] = {};
      DbElemFrameGet(frame, reference);
      // A group spans several records, so it is copied to the paste buffer and highlighted from
      // there. The drawing itself is not changed until a layer is chosen.
      DbEFromDrawToPaste();
      SetTranszform(0, &reference[0], &reference[1], &zero);
      DrawingDataAdress(0);
      PasteRedraw(1, 0, 252);
      DrawingDataAdress(1);
      result = 1;
      if (toActive) g_Edit.chosenLayer = ActiveLayerNumber();
      else result = LayerDialogRun(g_Edit.chosenLayer, kLayerHelp, true);
      if (result == 1 && g_Edit.chosenLayer > 0) {
        // The group's start becomes the identified record again before GroupToLayer, which takes
        // the reference point and deletes the group.
        SetIndentJel(address);
        ReadRecordAdress(address);
        GroupToLayer(g_Edit.chosenLayer);
      } else {
        // Not moved: the copy in the paste buffer is drawn once more in the normal colours to
        // remove the highlight.
        SetDrawLight();
        DrawingDataAdress(0);
        PasteRedraw(1, 0, 252);
        DrawingDataAdress(1);
      }
      SetHighLightElemAdress(0);
      break;
    }
    default:
      MessageBeep(MB_OK);
      break;
  }
  g_Edit.layerGuard = 0;
  return PickFinish(result, ElementLayerCommand, id);
}

TARVO_EXPORT int32_t WindowLayerStep(void) {
  const int32_t id = g_Edit.commandId;
  auto again = [](int32_t) { WindowLayerCommand(); };
  // No second corner: the previous point mode is restored before the command starts over, since
  // WindowLayerCommand switches the window mode on again.
  if (State().PointStatus != 1) {
    ProcessClear();
    SetOldWindowPointMod();
    WindowLayerCommand();
    return CommandProcessing();
  }
  HourGlassOn();
  const BaseState& s = State();
  double x1 = s.PointHistory[2], y1 = s.PointHistory[3], x2 = s.PointHistory[0], y2 = s.PointHistory[1];
  // The corners may be picked in any order. With x1 = 50, y1 = 10, x2 = 20, y2 = 40 only the x
  // values swap, giving 20 to 50 by 10 to 40, and the reference point becomes 20, 10.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  double rx = x1, ry = y1;
  // The paste buffer is emptied before each MadePaste, so the second pass does not add to what the
  // first one left.
  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
  MadePaste(&x1, &y1, &x2, &y2, &rx, &ry, 2, 0);
  // This first pass shows whether the window holds anything; with nothing found the user is spared
  // the layer dialog.
  if (GetModificationNumber() <= 0) {
    MessageBeep(MB_OK);
    return PickFinish(0, again, id);
  }
  // The found elements are marked while the user chooses a layer and redrawn with 0 afterwards,
  // whether or not they are moved.
  ModificationRedraw(1);
  int32_t result = 1;
  if (g_Edit.layerGuard) {
    BoxMessage(121);
  } else {
    g_Edit.layerGuard = 1;
    result = LayerDialogRun(ActiveLayerNumber(), kWindowLayerHelp, true);
    g_Edit.layerGuard = 0;
  }
  ModificationRedraw(0);
  if (result == 1 && g_Edit.chosenLayer > 0) {
    // The undo step starts only after a layer is chosen, so a cancelled dialog leaves none behind.
    CommandTypeChange();
    DrawingDataAdress(0);
    grafik_layers_clear();
    DrawingDataAdress(1);
    MadePaste(&x1, &y1, &x2, &y2, &rx, &ry, 4, 0);
    DrawingSettings& settings = Settings();
    const int16_t active = settings.ActiveLayer;
    // As in GroupToLayer, the active layer is borrowed for the placement and restored after it.
    settings.ActiveLayer = static_cast<int16_t>(g_Edit.chosenLayer);
    LayerStateColours(1, g_Edit.chosenLayer);
    const double zero = 0.0;
    // The same reference point served MadePaste, so placing the copy there puts the elements back
    // at their old coordinates, on the new layer.
    SetTranszform(0, &rx, &ry, &zero);
    SetWriteLayer(g_Edit.chosenLayer);
    DrawingDataAdress(0);
    PastePlaceDraw(1, 12, 1);
    DrawingDataAdress(1);
    settings.ActiveLayer = active;
    SetDrawLight();
  }
  ProcessClear();
  SetOldWindowPointMod();
  // The point mode is restored before this, as a new start switches it again. Result 2 leaves the
  // sequence empty and the command ends.
  if (result != 2) WindowLayerCommand();
  HourGlassOff();
  return CommandProcessing();
}
