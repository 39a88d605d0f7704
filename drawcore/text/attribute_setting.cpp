// Attribute setting of many elements at once: the line, fill and text attributes of
// the selected elements or of all elements of one layer take the current attributes.
// Each dialog surveys the elements first and marks what differs; only the ticked
// attributes are copied, only into elements where they differ, each changed element
// written as a new record in one undo step for the whole run. The layer runs go on
// the text services' worker; the selection runs on the window thread. Also the
// preview builders of the attribute dialogs.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "../base/base.h"
#include "../base/base_messages.h"
#include "../base/context.h"
#include "../command/command.h"
#include "attribute_dialogs.h"
#include "block_dialogs.h"
#include "designation.h"
#include "element_attrib.h"
#include "element_edit.h"
#include "fill_dialogs.h"
#include "identify.h"
#include "layers.h"
#include "message_box.h"
#include "record_api.h"
#include "record_render.h"
#include "selection_lists.h"
#include "shape_builders.h"
#include "shape_draw.h"
#include "text_draw.h"
#include "text_services.h"
#include "toolbar_state.h"
#include "undo.h"
#include "work_area.h"
#include "layer_dialogs.h"

using drawbase::Host;
using drawbase::State;

namespace drawtext {
namespace {

// The survey decides between the two fill kinds: kFillWithArc means at least one filled arc or
// ellipse was met. DialogKind folds it back to kFill wherever only the dialog matters.
enum Kind : int32_t { kLine = 2, kText = 5, kFill = 6, kFillWithArc = 7 };
// The values equal the Win32 button states BST_UNCHECKED, BST_CHECKED and BST_INDETERMINATE, so a
// check goes to CheckDlgButton by a plain cast. A survey sets only indeterminate, meaning some
// element differs; checked comes from a click, and only checked copies an attribute.
enum Check : int32_t { kUnchecked = 0, kChecked = 1, kIndeterminate = 2 };

// The check states; the line and the first ten text states are the user state's
// flags, so that they persist.
struct Checks {
  int32_t fill[3] = {0, 0, -1};  // colour, kind and pattern, arc fill mode (-1 none met)
  // Font and translation mark have no slot among the user state's flags used here, so their states
  // live in this struct and last only as long as the program.
  int32_t font = 0;
  int32_t mark = 0;
};
Checks g_Checks;
int32_t* LineChecks() { return drawbase::UserValues().LayerModFlags; }
// Text flags start behind the three line flags: slots 0 to 2 belong to the line, slots 3 to 12 to
// the text. Changing either count shifts what the stored flags mean.
int32_t* TextChecks() { return drawbase::UserValues().LayerModFlags + 3; }

// State shared by the dialog procedures, the rules and the layer worker. There is one instance for
// line, text and fill, so kind, layer and selectionMode must be set before a dialog opens.
struct RunState {
  // Nonzero once a survey has met an element of the dialog's kind, whether or not it differs.
  // While it is zero the check boxes and the attribute buttons stay disabled.
  int32_t anyMet = 0;
  int32_t selectionMode = 0;
  int32_t layer = 0;
  int32_t kind = 0;
  // Set when the dialog is initialised and cleared by the first draw of the sample, which starts
  // the first survey.
  int32_t firstDraw = 0;
  int32_t changedAny = 0;
  int32_t openGuard[3] = {};   // line, text, fill layer dialogs
};
RunState g_Run;

// The position of an id in these arrays is the index of its check state, so the order must match
// the difference arrays in the rules. Ids 2113 and 2114 occur for both line and fill; an id means
// something only together with the dialog's kind.
constexpr int32_t kLineBoxes[3] = {2113, 2114, 2115};
constexpr int32_t kFillBoxes[3] = {2113, 2114, 3111};
constexpr int32_t kTextBoxes[10] = {2116, 2117, 2118, 2119, 2120, 2121, 2122, 2123, 2124, 2125};
constexpr int32_t kFontBox = 2127;
constexpr int32_t kMarkBox = 2128;

// Marks accumulate over the elements: one that differs sets the check, a later equal one does not
// clear it. A survey therefore has to start from ChecksReset.
void Mark(int32_t& check, bool differs) {
  if (differs) check = kIndeterminate;
}

// Both conditions are needed: an indeterminate box copies nothing, and a ticked attribute that
// already matches is no reason to rewrite the element.
bool Takes(int32_t check, bool differs) { return check == kChecked && differs; }

// One record rewritten with the attributes copied in: the old one deleted, the element
// appended and drawn. The first change of a run opens the run's undo step.
// The deletion reads the old record back into the work area (to erase it from the
// screen): the new attributes go in after it.
template <typename Attrib>
int32_t Rewrite(int32_t type, int32_t address, int32_t* firstChange, Attrib BaseState::*field,
                const Attrib& attrib) {
  // The flag belongs to the caller's whole walk, not to one element. It is cleared here so that
  // later rewrites join the same undo step, and a run that changes nothing opens none.
  if (*firstChange) {
    CommandTypeChange();
    *firstChange = 0;
  }
  SetIndentJel(address);
  DeleteNextRecord();
  // Loads the whole element again, so that the parts of the record not being changed are written
  // back as they were. Only the one attribute block is then replaced.
  ReadRecordAdress(address);
  State().*field = attrib;
  // The append position has to be taken before the write, which moves it on; it is the address at
  // which the new record can be drawn.
  const int32_t written = get_record_adress(1001);
  if (record_write(type) <= 0) return 0;
  set_draw_maszk(1);
  DrawRecordOnTargets(g_Run.selectionMode ? 2 : 3, written);
  return 1;
}

// Compares the element in the work area with the current line attributes, so the caller must have
// read the record first. A survey only marks differences and returns 0; otherwise the return tells
// whether the element was rewritten.
int32_t LineAttribElem(int32_t type, int32_t address, int32_t* firstChange, bool survey) {
  if (type != REC_POLYLINE && type != REC_ARC && type != REC_ELLIPSE) return 0;
  BaseState& s = State();
  const LineAttrib e = s.ElementLineAttrib, c = s.LineAttribSetting;
  const bool d[3] = {e.color != c.color, e.lineType != c.lineType, e.width != c.width};
  int32_t* checks = LineChecks();
  if (survey) {
    g_Run.anyMet = 1;
    for (int i = 0; i < 3; ++i) Mark(checks[i], d[i]);
    return 0;
  }
  // Example: only colour is ticked, the element has the current colour but another width. d is
  // {false, false, true}, no Takes holds, and the element keeps its old record.
  if (!Takes(checks[0], d[0]) && !Takes(checks[1], d[1]) && !Takes(checks[2], d[2])) return 0;
  // Starts from the element's own attributes, so unticked ones, indeterminate ones included,
  // survive the rewrite unchanged.
  LineAttrib n = e;
  if (checks[0] == kChecked) n.color = c.color;
  if (checks[1] == kChecked) n.lineType = c.lineType;
  if (checks[2] == kChecked) n.width = c.width;
  return Rewrite(type, address, firstChange, &BaseState::ElementLineAttrib, n);
}

int32_t FillAttribElem(int32_t type, int32_t address, int32_t* firstChange, bool survey) {
  if (type != REC_FILLED_POLYLINE && type != REC_FILLED_ARC && type != REC_FILLED_ELLIPSE) return 0;
  // Ellipses count as arc-like too: the arc fill mode is compared and copied for them just as for
  // arcs, but not for filled polylines.
  const bool arcLike = type != REC_FILLED_POLYLINE;
  BaseState& s = State();
  const BrushAttrib e = s.ElementBrushAttrib, c = s.BrushAttribSetting;
  // Kind and pattern share one check because they are copied as a pair; a difference in either
  // marks it.
  const bool d[3] = {e.color != c.color, e.kind != c.kind || e.pattern != c.pattern,
                     arcLike && e.arcFillMode != c.arcFillMode};
  int32_t* checks = g_Checks.fill;
  if (survey) {
    g_Run.anyMet = 1;
    Mark(checks[0], d[0]);
    Mark(checks[1], d[1]);
    if (arcLike) {
      // The first arc-like element lifts the state from -1 to unchecked even if its mode matches.
      // Without this step, arcs that all match would leave the box looking as if none had been
      // met.
      if (checks[2] < 0) checks[2] = kUnchecked;
      Mark(checks[2], d[2]);
    }
    return 0;
  }
  if (!Takes(checks[0], d[0]) && !Takes(checks[1], d[1]) && !Takes(checks[2], d[2])) return 0;
  BrushAttrib n = e;
  if (checks[0] == kChecked) n.color = c.color;
  if (checks[1] == kChecked) {
    n.kind = c.kind;
    n.pattern = c.pattern;
  }
  // The arcLike test matters when a polyline is rewritten for its colour or pattern: a ticked arc
  // box must not alter its arc fill mode as a side effect.
  if (arcLike && checks[2] == kChecked) n.arcFillMode = c.arcFillMode;
  return Rewrite(type, address, firstChange, &BaseState::ElementBrushAttrib, n);
}

int32_t TextAttribElem(int32_t type, int32_t address, int32_t* firstChange, bool survey) {
  if (type != REC_TEXT) return 0;
  BaseState& s = State();
  const TextAttrib e = s.ElementTextAttrib, c = s.TextAttribSetting;
  // While translation is off the mark is neither surveyed, compared nor copied, whatever state
  // g_Checks.mark still holds.
  const bool translating = TranslationSwitchedOn();
  // The order is that of kTextBoxes and of the ten text flags. Width and height make one entry,
  // since a single box covers the text size.
  const bool d[10] = {e.color != c.color,
                      e.width != c.width || e.height != c.height,
                      e.angle != c.angle,
                      e.italic != c.italic,
                      e.underline != c.underline,
                      e.bold != c.bold,
                      e.paperSize != c.paperSize,
                      e.opaque != c.opaque,
                      e.keepUpsideDown != c.keepUpsideDown,
                      e.alignment != c.alignment};
  const bool fontDiffers = e.fontSlot != c.fontSlot;
  const bool markDiffers = translating && e.translation != c.translation;
  int32_t* checks = TextChecks();
  if (survey) {
    g_Run.anyMet = 1;
    for (int i = 0; i < 10; ++i) Mark(checks[i], d[i]);
    Mark(g_Checks.font, fontDiffers);
    if (translating) Mark(g_Checks.mark, markDiffers);
    return 0;
  }
  bool any = Takes(g_Checks.font, fontDiffers) || (translating && Takes(g_Checks.mark, markDiffers));
  // Stops at the first ticked attribute that differs; one is enough to justify the new record, and
  // the copying below then handles all ticked ones.
  for (int i = 0; i < 10 && !any; ++i) any = Takes(checks[i], d[i]);
  if (!any) return 0;
  TextAttrib n = e;
  if (checks[0] == kChecked) n.color = c.color;
  if (checks[1] == kChecked) {
    n.width = c.width;
    n.height = c.height;
  }
  if (checks[2] == kChecked) n.angle = c.angle;
  if (checks[3] == kChecked) n.italic = c.italic;
  if (checks[4] == kChecked) n.underline = c.underline;
  if (checks[5] == kChecked) n.bold = c.bold;
  if (checks[6] == kChecked) n.paperSize = c.paperSize;
  if (checks[7] == kChecked) n.opaque = c.opaque;
  if (checks[8] == kChecked) n.keepUpsideDown = c.keepUpsideDown;
  if (checks[9] == kChecked) n.alignment = c.alignment;
  if (g_Checks.font == kChecked) n.fontSlot = c.fontSlot;
  if (translating && g_Checks.mark == kChecked) n.translation = c.translation;
  return Rewrite(type, address, firstChange, &BaseState::ElementTextAttrib, n);
}

using ElemRule = int32_t (*)(int32_t, int32_t, int32_t*, bool);

// The default serves kFill and kFillWithArc alike; the rule itself tells arcs from polylines by
// record type.
ElemRule RuleOf(int32_t kind) {
  switch (kind) {
    case kLine: return LineAttribElem;
    case kText: return TextAttribElem;
    default: return FillAttribElem;
  }
}

// Prepares a survey and must not run before a change, since it would wipe the user's ticks. The
// mark keeps its state while translation is off.
void ChecksReset(int32_t kind) {
  g_Run.anyMet = 0;
  switch (kind) {
    case kLine:
      std::fill_n(LineChecks(), 3, 0);
      break;
    case kText:
      std::fill_n(TextChecks(), 10, 0);
      g_Checks.font = 0;
      if (TranslationSwitchedOn()) g_Checks.mark = 0;
      break;
    default:
      // Colour and pattern start unchecked, the arc mode at -1, which stands until an arc-like
      // element turns up.
      g_Checks.fill[0] = g_Checks.fill[1] = 0;
      g_Checks.fill[2] = -1;
      break;
  }
}

void FillKindAfterSurvey() { g_Run.kind = g_Checks.fill[2] >= 0 ? kFillWithArc : kFill; }

// The selection walk: survey or change; in the change the selection takes the new
// records' addresses.
int32_t SelectionApply(int32_t kind, bool survey) {
  // Comes before the empty-selection test, so a survey of nothing still clears the old checks and
  // leaves anyMet at 0, which disables the boxes.
  if (survey) ChecksReset(kind);
  const int32_t count = GetDesignationElemNumber();
  if (count <= 0) return 0;
  struct Picked {
    uint8_t kind;
    int32_t address;
  };
  // The addresses are collected before any element is touched, because the change replaces
  // addresses in the selection being enumerated.
  std::vector<Picked> picked;
  uint8_t k = 0;
  int32_t address = 0;
  while (GetNextDesignationElem(&k, &address)) picked.push_back(Picked{k, address});
  const ElemRule rule = RuleOf(kind);
  int32_t firstChange = 1;
  int32_t changed = 0;
  for (const Picked& p : picked) {
    // Entries of kind 0 and of kinds 101 to 199 are passed over without reading a record; 100 and
    // 200 themselves are not excluded.
    if (p.kind == 0 || (p.kind > 100 && p.kind < 200)) continue;
    ReadRecordAdress(p.address);
    // Noted before the rule runs: a rewrite appends its record here, so this becomes the element's
    // new address.
    const int32_t used = get_record_adress(1001);
    if (rule(p.kind, p.address, &firstChange, survey)) {
      // Without this the selection would go on pointing at the deleted record, and the next
      // command on it would miss the changed element.
      ChangeDesignationElemAdress(p.address, used);
      changed = 1;
    }
  }
  if (kind != kLine && kind != kText) FillKindAfterSurvey();
  return changed;
}

int32_t SelectionLineAttribApply(bool survey) { return SelectionApply(kLine, survey); }
int32_t SelectionTextAttribApply(bool survey) { return SelectionApply(kText, survey); }
int32_t SelectionFillAttribApply(bool survey) { return SelectionApply(kFill, survey); }

// The layer walk on the worker: records appended by the change lie behind the walk's
// end and are not visited again.
DWORD LayerWalk(int32_t kind) {
  // The argument is the second value given to TextServiceWorkStart: 1 for a survey, 0 for the
  // change. Only the survey resets the checks; the change needs them as the dialog left them.
  const bool survey = TextServiceArgument() != 0;
  if (survey) ChecksReset(kind);
  const int32_t end = get_record_adress(1001);
  const ElemRule rule = RuleOf(kind);
  int32_t firstChange = 1;
  ApplDllVezMu* host = Host();
  rewind_record();
  for (;;) {
    host->GroupSkipMode = 2;
    const uint8_t type = next_record(252, 1);
    // A stop ends the walk where it stands. Elements already rewritten keep their new attributes,
    // as nothing here takes them back.
    if (type == REC_TERMINATOR || TextServiceStopped()) break;
    // 1002 asks for the address of the record just met, whereas 1001 above gave the append
    // position.
    const int32_t address = get_record_adress(1002);
    if (address >= end) break;
    if (type == REC_EMPTY || type == REC_GROUP_START || type == REC_GROUP_END) continue;
    record_data_read(type);
    if (get_record_layer() == g_Run.layer && rule(type, address, &firstChange, survey)) g_Run.changedAny = 1;
    // Reading the data and rewriting an element both move the record position, so it is put back
    // to the current record before the walk goes on.
    set_record_adress(address);
    TextServiceProgress(address, end);
  }
  // Reached on every way out of the loop, so the skip mode set for the walk does not stay behind
  // in the host.
  host->GroupSkipMode = 0;
  if (kind == kFill) FillKindAfterSurvey();
  return TextServiceWorkerEnd();
}

DWORD WINAPI LayerLineAttribWorker(LPVOID) { return LayerWalk(kLine); }
DWORD WINAPI LayerTextAttribWorker(LPVOID) { return LayerWalk(kText); }
DWORD WINAPI LayerFillAttribWorker(LPVOID) { return LayerWalk(kFill); }

LPTHREAD_START_ROUTINE WorkerOf(int32_t kind) {
  switch (kind) {
    case kLine: return LayerLineAttribWorker;
    case kText: return LayerTextAttribWorker;
    default: return LayerFillAttribWorker;
  }
}

// ---- the dialogs ----------------------------------------------------------------

void AttribCheckBoxInit(HWND dialog, int32_t id, int32_t state, bool enabled) {
  HWND box = GetDlgItem(dialog, id);
  if (!box) return;
  // A state of -1 yields a disabled, cleared box, which keeps the marker value from reaching
  // CheckDlgButton.
  const bool on = enabled && g_Run.anyMet && state >= 0;
  EnableWindow(box, on);
  CheckDlgButton(dialog, id, on ? static_cast<UINT>(state) : BST_UNCHECKED);
}

// Indeterminate does not count: OK needs at least one box the user has ticked.
bool LineAttribOkEnable() {
  const int32_t* c = LineChecks();
  return c[0] == kChecked || c[1] == kChecked || c[2] == kChecked;
}

bool TextAttribOkEnable() {
  const int32_t* c = TextChecks();
  for (int i = 0; i < 10; ++i)
    if (c[i] == kChecked) return true;
  // The mark may still be checked from a time when translation was on; it must not enable OK when
  // the rule would ignore it.
  return g_Checks.font == kChecked || (TranslationSwitchedOn() && g_Checks.mark == kChecked);
}

bool FillAttribOkEnable() {
  return g_Checks.fill[0] == kChecked || g_Checks.fill[1] == kChecked || g_Checks.fill[2] == kChecked;
}

bool OkEnabled(int32_t kind) {
  switch (kind) {
    case kLine: return LineAttribOkEnable();
    case kText: return TextAttribOkEnable();
    default: return FillAttribOkEnable();
  }
}

// Finds the state behind a check box, or null when the id is no box of this kind. The caller
// writes through the pointer, so a click on a line or text box changes the persisting user flags
// directly.
int32_t* CheckOf(int32_t kind, int32_t id) {
  if (kind == kLine)
    for (int i = 0; i < 3; ++i)
      if (kLineBoxes[i] == id) return &LineChecks()[i];
  if (kind == kFill || kind == kFillWithArc)
    for (int i = 0; i < 3; ++i)
      if (kFillBoxes[i] == id) return &g_Checks.fill[i];
  if (kind == kText) {
    for (int i = 0; i < 10; ++i)
      if (kTextBoxes[i] == id) return &TextChecks()[i];
    if (id == kFontBox) return &g_Checks.font;
    if (id == kMarkBox && TranslationSwitchedOn()) return &g_Checks.mark;
  }
  return nullptr;
}

// Templates, workers, help topics and samples know one fill kind; the arc variant matters only for
// the shape of the sample.
int32_t DialogKind() { return g_Run.kind == kFillWithArc ? kFill : g_Run.kind; }

// Builds the preview from the current attributes, not from those of a surveyed element. It
// overwrites geometry and element attributes in the work area, so it must not come between reading
// a record and using it.
void SampleRebuild(HWND dialog) {
  BaseState& s = State();
  const int32_t kind = DialogKind();
  if (kind == kLine) {
    ResetWorkLine();
    const double a = 0, b = 10;
    RectangleLineFromTwoPoint(&a, &a, &b, &b);
    s.ElementLineAttrib = s.LineAttribSetting;
    SampleElementBuild(REC_POLYLINE);
  } else if (kind == kFill) {
    ResetWorkLine();
    const double a = 0, b = 10;
    RectangleLineFromTwoPoint(&a, &a, &b, &b);
    // The box spans -10 to 10 both ways, a circle of radius 10 about the origin, and the points
    // (0, 10) and (10, 0) lie on it.
    s.Arc = ArcBlock{-10, 10, 10, -10, 0, 10, 10, 0};
    s.ElementBrushAttrib = s.BrushAttribSetting;
    SampleElementBuild(g_Run.kind == kFillWithArc ? REC_FILLED_ARC : REC_FILLED_POLYLINE);
  } else {
    s.ElementTextAttrib = s.TextAttribSetting;
    static const char kSample[] = "Abcdef";
    // Copies the six letters without the closing zero; the length is carried by CharacterCount
    // alone.
    std::memcpy(s.TextCharacters, kSample, sizeof kSample - 1);
    s.CharacterCount = sizeof kSample - 1;
    TextSampleBuild();
  }
  InvalidateRect(GetDlgItem(dialog, kind == kText ? 2049 : 2110), nullptr, TRUE);
}

// Brings the dialog in line with the finished survey: boxes, attribute buttons, OK and sample.
void SurveyDone(HWND dialog) {
  const int32_t kind = DialogKind();
  const bool translating = TranslationSwitchedOn();
  if (kind == kLine) {
    for (int i = 0; i < 3; ++i) AttribCheckBoxInit(dialog, kLineBoxes[i], LineChecks()[i], true);
  } else if (kind == kFill) {
    AttribCheckBoxInit(dialog, kFillBoxes[0], g_Checks.fill[0], true);
    AttribCheckBoxInit(dialog, kFillBoxes[1], g_Checks.fill[1], true);
    AttribCheckBoxInit(dialog, kFillBoxes[2], g_Checks.fill[2], g_Checks.fill[2] >= 0);
  } else {
    for (int i = 0; i < 10; ++i) AttribCheckBoxInit(dialog, kTextBoxes[i], TextChecks()[i], true);
    AttribCheckBoxInit(dialog, kFontBox, g_Checks.font, true);
    // With translation off the mark box is left untouched, because its state was not refreshed by
    // the survey.
    if (translating) AttribCheckBoxInit(dialog, kMarkBox, g_Checks.mark, true);
  }
  EnableWindow(GetDlgItem(dialog, 2100), g_Run.anyMet != 0);
  EnableWindow(GetDlgItem(dialog, 2110), g_Run.anyMet != 0);
  // Directly after a survey this disables OK, as the states are then unchecked, indeterminate or
  // -1. The first tick enables it again.
  EnableWindow(GetDlgItem(dialog, IDOK), OkEnabled(kind));
  SampleRebuild(dialog);
}

void Survey(HWND dialog) {
  if (g_Run.selectionMode) {
    SelectionApply(DialogKind(), true);
  } else {
    // SurveyDone reads the checks as soon as the start call returns, so this path depends on the
    // worker having finished its survey by then.
    TextServiceWorkerSet(WorkerOf(DialogKind()), DialogKind(), g_Run.layer);
    TextServiceWorkStart(dialog, 1);
  }
  SurveyDone(dialog);
}

void LayerTake(HWND dialog, int32_t layer) {
  g_Run.layer = layer;
  LayerNameToControl(dialog, layer);
  // Button 2102 returns to the active layer, so it is of use only while another layer is chosen.
  EnableWindow(GetDlgItem(dialog, 2102), layer != ActiveLayerNumber());
  // The old check states describe the previous layer. Posting the survey command lets the current
  // handler finish before the elements are walked.
  PostMessageA(dialog, WM_COMMAND, 3205, 0);
}

void CurrentAttribDialog(HWND dialog) {
  const int32_t kind = DialogKind();
  const int32_t result = kind == kLine ? SetLineAttrib(dialog) : kind == kText ? SetTextAttrib(dialog) : SetFilling(dialog);
  if (!result) return;
  // New current attributes change what differs, so the survey is repeated; it also drops the ticks
  // made so far. A cancelled dialog has returned above and keeps them.
  PostMessageA(dialog, WM_COMMAND, 3205, 0);
  if (kind == kText) PostMessageA(dialog, WM_PAINT, 0, 0);
}

int32_t HelpTopic() {
  switch (DialogKind()) {
    case kLine: return 229;
    case kFill: return 281;
    default: return 230;
  }
}

void DialogCommand(HWND dialog, int32_t id) {
  switch (id) {
    // Internal command, posted by this dialog itself after the first draw, after a layer change
    // and after new current attributes.
    case 3205:
      Survey(dialog);
      return;
    case 2100:
    case 2110:
      CurrentAttribDialog(dialog);
      return;
    case 2102:
      if (!g_Run.selectionMode) LayerTake(dialog, ActiveLayerNumber());
      return;
    case 32015: {
      if (g_Run.selectionMode) return;
      // The chooser works on a copy, so cancelling or picking a refused layer leaves the run's
      // layer as it was.
      int32_t layer = g_Run.layer;
      if (!ChooseLayer(dialog, 32015, &layer)) return;
      if (LayerStateOf(layer) == 1) LayerTake(dialog, layer);
      else BoxMessageHwnd(dialog, 130);
      return;
    }
    case IDOK:
      // For a selection OK only closes the dialog; SelectionSet then makes the change. For a layer
      // the worker starts from here and the dialog stays open, so several layers can be handled
      // one after another.
      if (g_Run.selectionMode) {
        EndDialog(dialog, 1);
      } else if (g_Run.layer < 1) {
        // No layer is chosen, so there is nothing to walk; the dialog stays open.
        MessageBeep(MB_OK);
      } else if (LayerStateOf(g_Run.layer) == 1) {
        TextServiceWorkerSet(WorkerOf(DialogKind()), DialogKind(), g_Run.layer);
        TextServiceWorkStart(dialog, 0);
        // Blocks a second run with the same ticks. Clicking a box evaluates OK anew.
        EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
      } else {
        BoxMessageHwnd(dialog, 130);
      }
      return;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return;
    case 2082:
      drawbase::HelpTopicShow("ReveRozara", HelpTopic());
      return;
    default:
      break;
  }
  int32_t* check = CheckOf(DialogKind(), id);
  // Ignores ids that are no check box, clicks before any element was met, and the arc box while
  // its state is -1. A click turns indeterminate into checked, then toggles between unchecked and
  // checked; indeterminate returns only with a new survey.
  if (!check || !g_Run.anyMet || *check < 0) return;
  *check = *check == kChecked ? kUnchecked : kChecked;
  CheckDlgButton(dialog, id, static_cast<UINT>(*check));
  EnableWindow(GetDlgItem(dialog, IDOK), OkEnabled(DialogKind()));
}

INT_PTR AttribDialogMessage(HWND dialog, UINT message, WPARAM wParam) {
  const int32_t sample = DialogKind() == kText ? 2049 : 2110;
  switch (message) {
    case WM_INITDIALOG:
      SampleRebuild(dialog);
      if (!g_Run.selectionMode) {
        if (g_Run.layer > 0) LayerNameToControl(dialog, g_Run.layer);
        EnableWindow(GetDlgItem(dialog, 2102), g_Run.layer != ActiveLayerNumber());
      }
      g_Run.firstDraw = 1;
      return 1;
    case WM_DRAWITEM:
      if (static_cast<int32_t>(wParam) != sample) return 0;
      // The first survey waits for the first draw of the sample, so that a long walk starts with
      // the dialog already on the screen. The flag is cleared before posting, so later redraws
      // start no further survey.
      if (g_Run.firstDraw) {
        g_Run.firstDraw = 0;
        PostMessageA(dialog, WM_COMMAND, 3205, 0);
      }
      PasteFrameExamplePaint(dialog, sample);
      return 1;
    case WM_PAINT:
      // Clears the control's caption, which would otherwise show along with the text sample;
      // returning 0 leaves the painting to the dialog manager.
      if (DialogKind() == kText) SetDlgItemTextA(dialog, 2049, "");
      return 0;
    case WM_HELP:
      drawbase::HelpTopicShow("ReveRozara", HelpTopic());
      return 1;
    case WM_COMMAND:
      DialogCommand(dialog, LOWORD(wParam));
      return 1;
    default:
      return 0;
  }
}

// One procedure per dialog kind, each serving its selection and its layer template.
INT_PTR CALLBACK LineAttribDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return AttribDialogMessage(dialog, message, wParam);
}
INT_PTR CALLBACK TextAttribDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return AttribDialogMessage(dialog, message, wParam);
}
INT_PTR CALLBACK FillAttribDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return AttribDialogMessage(dialog, message, wParam);
}

DLGPROC AttribDlgProcOf(int32_t kind) {
  switch (kind) {
    case kLine: return LineAttribDlgProc;
    case kText: return TextAttribDlgProc;
    default: return FillAttribDlgProc;
  }
}

int32_t SelectionApplyOf(int32_t kind) {
  switch (kind) {
    case kLine: return SelectionLineAttribApply(false);
    case kText: return SelectionTextAttribApply(false);
    default: return SelectionFillAttribApply(false);
  }
}

// Runs the dialog first and changes the elements after it has closed, relying on the ticks still
// held in the check states. Returns 1 only if at least one element was rewritten.
int32_t SelectionSet(int32_t kind, const char* templateName) {
  g_Run.kind = kind;
  g_Run.selectionMode = 1;
  char name[64];
  const INT_PTR result = DialogBoxParamA(Host()->BaseResourceInstance,
                                         TemplateName(templateName, kind == kText, name, sizeof name),
                                         Host()->MainWindowHandle, AttribDlgProcOf(kind), 0);
  // Covers cancel, which gives 0, as well as a dialog that could not be created, for which Windows
  // returns -1.
  if (result != 1) return 0;
  const int32_t changed = SelectionApplyOf(kind);
  if (!changed) return 0;
  RefreshScreenGrafiks();
  DesignationWindowRedraw();
  SetEnabledToolBar(0);
  return 1;
}

int32_t LayerSet(HWND owner, int32_t kind, int32_t button, int32_t guard, const char* templateName) {
  // One guard per kind: a second call while that dialog is open gives message 121 and leaves the
  // running state untouched.
  if (g_Run.openGuard[guard]) {
    BoxMessage(121);
    return 0;
  }
  PressedToolBar(button);
  g_Run.openGuard[guard] = 1;
  g_Run.layer = ActiveLayerNumber();
  g_Run.kind = kind;
  g_Run.selectionMode = 0;
  g_Run.changedAny = 0;
  char name[64];
  DialogBoxParamA(Host()->BaseResourceInstance, TemplateName(templateName, kind == kText, name, sizeof name),
                  owner, AttribDlgProcOf(kind), 0);
  EnabledToolBarExact(button);
  g_Run.openGuard[guard] = 0;
  // The dialog's own result is not used: changes are made while it is open, so even a dialog
  // closed by cancel may have changed elements. The flag gathers all runs since opening.
  return g_Run.changedAny;
}

}  // namespace
}  // namespace drawtext

using namespace drawtext;

TARVO_EXPORT int32_t DesignationLineAttribSet(void) { return SelectionSet(kLine, "BoxSetDesignationLineAttrib"); }
TARVO_EXPORT int32_t DesignationTextAttribSet(void) { return SelectionSet(kText, "BoxSetDesignationTextAttrib"); }
TARVO_EXPORT int32_t DesignationFillAttribSet(void) { return SelectionSet(kFill, "BoxSetDesignationFillAttrib"); }

TARVO_EXPORT int32_t LayerLineAttribSet(HWND owner) { return LayerSet(owner, kLine, 32035, 0, "BoxSetLayerLineAttrib"); }
TARVO_EXPORT int32_t LayerTextAttribSet(HWND owner) { return LayerSet(owner, kText, 32036, 1, "BoxSetLayerTextAttrib"); }
TARVO_EXPORT int32_t LayerFillAttribSet(HWND owner) { return LayerSet(owner, kFill, 32037, 2, "BoxSetLayerFillAttrib"); }

namespace {

// The paste buffer holds only the element (or the text with its cross), written from
// the work area as the given record type.
void PasteBufferBegin() {
  // Redirects the record calls until PasteBufferEnd. The switch must precede the clearing, which
  // would otherwise hit the drawing instead of the paste buffer.
  DrawingDataAdress(0);
  grafik_layers_clear();
}

void PasteBufferEnd() { DrawingDataAdress(1); }

void SampleWindowSet(double x1, double y1, double x2, double y2) {
  BaseState& s = State();
  s.PasteFrame[0] = x1;
  s.PasteFrame[1] = y1;
  s.PasteFrame[2] = x2;
  s.PasteFrame[3] = y2;
}

}  // namespace

// Expects the element's geometry and attributes in the work area, computes a frame around it with
// a margin, and writes it as the single record of the paste buffer.
TARVO_EXPORT void SampleElementBuild(int32_t kind) {
  BaseState& s = State();
  // Inverted start values, so that the first point taken sets all four limits.
  double x1 = 1e10, y1 = 1e10, x2 = -1e10, y2 = -1e10;
  auto take = [&](double x, double y) {
    x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
  };
  switch (kind) {
    case REC_POINT_SYMBOL:
    case REC_SYMBOL: {
      const SymbolAttrib a = s.ElementSymbolAttrib;
      take(s.SymbolPosition[0] - a.sizeX / 2, s.SymbolPosition[1] - a.sizeY / 2);
      take(s.SymbolPosition[0] + a.sizeX / 2, s.SymbolPosition[1] + a.sizeY / 2);
      break;
    }
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE:
      for (int32_t i = 0; i < std::clamp<int32_t>(+s.PointCount, 0, MAX_WORK_POINTS); ++i)
        take(s.PointList[i][0], s.PointList[i][1]);
      break;
    case REC_ARC:
    case REC_FILLED_ARC: {
      const ArcBlock a = s.Arc;
      take(a.x1, a.y1), take(a.x2, a.y2), take(a.startX, a.startY), take(a.endX, a.endY);
      break;
    }
    case REC_PICTURE: {
      const PictureBlock p = s.Picture;
      take(p.refX, p.refY), take(p.refX + p.width, p.refY + p.height);
      break;
    }
    case REC_ELLIPSE:
    case REC_FILLED_ELLIPSE: {
      // The extents of an ellipse are found by turning it into a polyline, which overwrites the
      // work area's points. Count and points are saved and put back, so the record is written from
      // the state the caller set up.
      const int32_t count = s.PointCount;
      double kept[MAX_WORK_POINTS][2];
      std::memcpy(kept, reinterpret_cast<const uint8_t*>(&s) + offsetof(BaseState, PointList), sizeof kept);
      MadeLineFromEllipse(0, 0);
      for (int32_t i = 0; i < std::clamp<int32_t>(s.PointCount, 0, MAX_WORK_POINTS); ++i)
        take(s.PointList[i][0], s.PointList[i][1]);
      s.PointCount = count;
      std::memcpy(reinterpret_cast<uint8_t*>(&s) + offsetof(BaseState, PointList), kept, sizeof kept);
      break;
    }
    default:
      break;
  }
  const double w = x2 - x1, h = y2 - y1;
  // The right margin is taken from the width already enlarged on the left. For 0 to 10: x1 becomes
  // -0.5, the width 10.5, and x2 becomes 10.525.
  x1 -= w * 0.05, y1 -= h * 0.05;
  const double w2 = x2 - x1, h2 = y2 - y1;
  x2 += w2 * 0.05, y2 += h2 * 0.05;
  SampleWindowSet(x1, y1, x2, y2);
  PasteBufferBegin();
  record_write(kind);
  PasteBufferEnd();
}

TARVO_EXPORT void TextSampleBuild(void) {
  BaseState& s = State();
  TextAttrib a = s.ElementTextAttrib;
  const int32_t count = std::clamp<int32_t>(+s.CharacterCount, 0, MAX_TEXT_CHARS);
  double frame[10] = {};
  TxtRectUserKiszamol(&a, s.TextCharacters, count, s.TextPosition[0], s.TextPosition[1], frame);
  double x1 = 1e10, y1 = 1e10, x2 = -1e10, y2 = -1e10;
  // The frame holds five x, y pairs. Taking minimum and maximum over them gives an upright box
  // even when the text is rotated.
  for (int i = 0; i < 5; ++i) {
    x1 = std::min(x1, frame[2 * i]), x2 = std::max(x2, frame[2 * i]);
    y1 = std::min(y1, frame[2 * i + 1]), y2 = std::max(y2, frame[2 * i + 1]);
  }
  // A fixed margin, unlike the proportional one for the other elements; it also keeps the frame
  // from having zero size.
  x1 -= 0.05, y1 -= 0.05, x2 += 0.05, y2 += 0.05;
  SampleWindowSet(x1, y1, x2, y2);
  // Half the length of the cross's arms, scaled to the frame to stay visible. For a frame 16 wide
  // and 5 high it is max(0.5, 1) = 1, so each line is 2 long.
  const double half = std::max((y2 - y1) / 10, (x2 - x1) / 16);
  const double px = s.TextPosition[0], py = s.TextPosition[1];
  // The cross goes through the work area's polyline, which the text leaves alone.
  const LineAttrib keptLine = s.ElementLineAttrib;
  const int32_t keptCount = s.PointCount;
  PasteBufferBegin();
  const LineAttrib cross{0, 7, 0};
  const double horizontal[4] = {px - half, py, px + half, py};
  const double vertical[4] = {px, py - half, px, py + half};
  // SetLine loads one stroke into the work area and record_write stores it, so each stroke needs
  // its own pair of calls. Both cross at the text position.
  SetLine(&cross, 2, horizontal);
  record_write(REC_POLYLINE);
  SetLine(&cross, 2, vertical);
  record_write(REC_POLYLINE);
  record_write(REC_TEXT);
  PasteBufferEnd();
  s.ElementLineAttrib = keptLine;
  s.PointCount = keptCount;
}
