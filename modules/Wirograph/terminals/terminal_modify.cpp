// The terminal modify operation of one logical terminal and its command 10109.
#include "terminals/terminal_modify.h"
#include "terminals/terminal_sign_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "command_sequencer.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "highlight.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "message_box.h"
#include "record_api.h"
#include "record_render.h"
#include "moduleentry/module_boxes.h"
#include "stores/places.h"
#include "terminals/strip_tables.h"
#include "terminals/terminal_cell_words.h"
#include "terminals/terminal_links.h"
#include "terminals/terminal_modify_dialog.h"
#include "terminals/terminal_name_dialog.h"
#include "terminals/terminal_names_layer.h"
#include "toolbar_state.h"
#include "work_area.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_point_labels.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;

namespace {

constexpr int32_t kModifyCommand = IDM_WIROGRAPH_TERMINAL_MODIFY;
constexpr int32_t kPromptPick = 366;
constexpr int32_t kDoneMessage = 114;
constexpr int32_t kAnyLiveRecord = 252;
constexpr int32_t kCurrentAddress = 1002;

// Gives 0 for a place or strip out of range, so callers may pass the -1 that a place or strip
// number of 0 turns into when it is made zero-based.
int32_t StripStart(int32_t placeIndex, int32_t strip) {
  const PlaceStore& places = Places();
  if (placeIndex < 0 || placeIndex >= static_cast<int32_t>(places.records.size())) return 0;
  if (strip < 0 || strip >= kPlaceRails) return 0;
  return places.records[placeIndex].railValue[strip];
}

void Mark() { logical::LogicalPageMarkChanged(); }

// Replaces only the bits under the mask and marks the page changed. The value must already be
// shifted into place, and bits outside the mask are dropped: word 0xAB, mask 0xF0 and value 0x30
// give 0x3B.
void ContentField(int32_t c, int32_t r, uint32_t mask, uint32_t value) {
  CellWordSet(kContentPlane, c, r, (CellWord(kContentPlane, c, r) & ~mask) | (value & mask));
  Mark();
}

void FlagField(int32_t c, int32_t r, uint32_t mask, uint32_t value) {
  CellWordSet(kFlagPlane, c, r, (CellWord(kFlagPlane, c, r) & ~mask) | (value & mask));
  Mark();
}

// Packs up to four characters, the first in the lowest byte, and stops at the terminator: "AB"
// gives 0x4241. The cast to uint8_t keeps a character above 127 from sign-extending into the
// higher bytes.
uint32_t LabelWord(const TerminalLabel& label) {
  uint32_t w = 0;
  for (int i = 0; i < 4 && label.text[i]; ++i) w |= static_cast<uint32_t>(static_cast<uint8_t>(label.text[i])) << (8 * i);
  return w;
}

// The handles belong to the edit state until PicturesFree. Without a partner the orientation
// entries stay null.
void PicturesLoad(TerminalEditState& s) {
  // The order must match TerminalOrientationPicture, since the loop index is used directly as the
  // picture index.
  static const char* const orientations[kTerminalOrientationPictures] = {
      "LogTerminalHorN",  "LogTerminalHorR",  "LogTerminalVerN",  "LogTerminalVerR",
      "LogTerminalHorNn", "LogTerminalHorRr", "LogTerminalVerNn", "LogTerminalVerRr",
      "LogTerminalHorNh", "LogTerminalHorRh", "LogTerminalVerNh", "LogTerminalVerRh"};
  static const char* const shifts[kTerminalShiftPictures] = {"IsShift", "NoShift"};
  if (s.partner)
    for (int i = 0; i < kTerminalOrientationPictures; ++i)
      s.orientationPictures[i] = LoadBitmapA(ModuleResourceInstance(), orientations[i]);
  for (int i = 0; i < kTerminalShiftPictures; ++i) s.shiftPictures[i] = LoadBitmapA(ModuleResourceInstance(), shifts[i]);
}

// Nulls each handle after deleting it, so a second call does nothing and the entries that were not
// loaded are skipped.
void PicturesFree(TerminalEditState& s) {
  for (HBITMAP& picture : s.orientationPictures) {
    if (picture) DeleteObject(picture);
    picture = nullptr;
  }
  for (HBITMAP& picture : s.shiftPictures) {
    if (picture) DeleteObject(picture);
    picture = nullptr;
  }
}

// Draws the terminal's cell and its partner from what the page holds at that moment. An erase
// therefore has to run before the cell words change, and the normal draw after. The draw mask is
// set back to 1 after an erase, so later drawing is not affected.
void CellsDraw(const TerminalEditState& s, bool erase) {
  if (erase) set_draw_maszk(0);
  logical::LogicalCellDraw(3, s.column, s.row, 0);
  if (s.partner) logical::LogicalCellDraw(3, s.partnerColumn, s.partnerRow, 0);
  if (erase) set_draw_maszk(1);
}

}  // namespace

// The comparison ends at the terminator, so leftover bytes behind it do not make a label count as
// changed in Edited::Changed.
bool TerminalLabel::operator==(const TerminalLabel& other) const {
  return std::strncmp(text, other.text, sizeof text) == 0;
}
bool TerminalName::operator==(const TerminalName& other) const {
  return std::strncmp(text, other.text, sizeof text) == 0;
}

// One state shared by loading, the dialog, write-back and cancel, so only one terminal can be
// edited at a time.
TerminalEditState& CurrentTerminalEdit() {
  static TerminalEditState state;
  return state;
}

// Kept outside the edit state because TerminalEditLoad resets that state for every terminal.
TerminalName& LastConfirmedTerminalName() {
  static TerminalName name;
  return name;
}

TerminalModifyDialogHook& TerminalModifyDialog() {
  static TerminalModifyDialogHook hook = nullptr;
  return hook;
}

// States 1 to 3 are stored as a number from bit 28 up, while state 4 is bit 31 alone: 3 gives
// 0x30000000 and 4 gives 0x80000000. Bit 30 between them is the pair flag, read by
// NumberWordBit30. State 0 or a value out of range just leaves the state cleared.
void SetTerminalState(int32_t column, int32_t row, int32_t state) {
  uint32_t w = CellWord(kNumberPlane, column, row) & ~kNumberState;
  if (state >= 1 && state <= 3) w |= static_cast<uint32_t>(state) << 28;
  if (state == 4) w |= 1u << 31;
  CellWordSet(kNumberPlane, column, row, w);
  Mark();
}

// Reads the cell words, links, label and name into the shared state, giving each editable value
// the same loaded and edited copy, so that write-back can tell what the dialog changed. The
// terminal test comes first, so a refused cell leaves the previous state and the drawing mode
// alone.
bool TerminalEditLoad(int32_t c, int32_t r, int32_t highlight) {
  if (!logical::IsLogicalCellTerminal(c, r)) return false;
  TerminalEditState& s = CurrentTerminalEdit();
  // This also drops the bitmap handles, so PicturesFree must have run for the previous edit and
  // PicturesLoad may only come after this load.
  s = TerminalEditState{};
  TerminalSampleLinesForget();
  s.column = c, s.row = r;
  if (highlight) {
    SetHighLight();
    logical::LogicalCellDraw(3, c, r, 0);
  }
  const uint32_t content = CellWord(kContentPlane, c, r);
  // In a two-cell terminal the partner supplies the turned, reversed and pair flags. Its rail
  // marks stay at 2, meaning no rail, unless it has a rail link on that level.
  s.partner = logical::LogicalCellPartner(c, r, &s.partnerColumn, &s.partnerRow) != 0;
  if (s.partner) {
    s.firstCell = RasterContentBit30(c, r) != 0;
    if (highlight) logical::LogicalCellDraw(3, s.partnerColumn, s.partnerRow, 0);
    s.partnerTurned = logical::IsLogicalCellTurned(s.partnerColumn, s.partnerRow) != 0;
    s.partnerReversed.Load(logical::IsLogicalCellReversed(s.partnerColumn, s.partnerRow) != 0);
    s.pairFlag.Load(NumberWordBit30(s.partnerColumn, s.partnerRow) != 0);
    if (TerminalS1(s.partnerColumn, s.partnerRow) > 0)
      s.partnerS1Mark = (CellWord(kLinkPlane, s.partnerColumn, s.partnerRow) & kLinkRailMark) ? 1 : 0;
    if (TerminalS2(s.partnerColumn, s.partnerRow) > 0)
      s.partnerS2Mark = (CellWord(kContentPlane, s.partnerColumn, s.partnerRow) & kContentRailMark) ? 1 : 0;
  }
  s.pairing.Load(s.partner);
  s.typeCode.Load(logical::LogicalCellTerminalType(c, r));
  // Zero-based from here on; the write-back shifts the same zero-based value into the strip field.
  s.stripIndex.Load(LogicalCellFieldPart(c, r) - 1);
  s.planSign.Load((content & kContentPlanSign) != 0);
  s.number.Load(static_cast<int32_t>((content & kContentNumber) >> kContentNumberShift));
  int32_t fixedStrip = 0;
  s.placeIndex = logical::LogicalCellPlaceNumber(c, r, nullptr, &fixedStrip) - 1;
  // The strip can be chosen only while the cell's six-bit fixed strip field is 0.
  s.stripChoice = ((CellWord(kFlagPlane, c, r) >> kFlagFixedStripShift) & 0x3Fu) == 0;
  s.stripStart = StripStart(s.placeIndex, s.stripIndex.loaded);
  // The cell stores the number relative to the start of its strip: a start of 100 and a stored 5
  // show as 105.
  s.shownNumber = s.stripStart + s.number.loaded;
  s.level.Load(static_cast<int32_t>((CellWord(kFlagPlane, c, r) & kFlagLevel) >> kFlagLevelShift));
  s.priority.Load((content & kContentPriority) != 0);
  s.fixed = (content & kContentFixed) != 0;
  s.state.Load(logical::LogicalTerminalKind(c, r));
  // The rail mark of level 1 lives in the link plane and that of level 2 in the content plane.
  const auto railMark = [](int32_t x, int32_t y, bool levelOne) {
    if (levelOne) return (CellWord(kLinkPlane, x, y) & kLinkRailMark) ? 1 : 0;
    return (CellWord(kContentPlane, x, y) & kContentRailMark) ? 1 : 0;
  };
  // A one-cell terminal holds both levels itself, so both positions start at the cell. With a
  // partner, one of them moves there.
  int32_t oneC = c, oneR = r, twoC = c, twoR = r;
  if (s.partner) {
    // The cell is level 1 when exactly one of its first-cell bit and the reversal is set. A first
    // cell without reversal is level 1 and its partner level 2; reversing swaps the two. Only the
    // level the cell itself carries is editable.
    const bool cellIsOne = (s.firstCell && !s.partnerReversed.loaded) || (!s.firstCell && s.partnerReversed.loaded);
    if (cellIsOne) twoC = s.partnerColumn, twoR = s.partnerRow;
    else oneC = s.partnerColumn, oneR = s.partnerRow;
    s.levelOneEditable = cellIsOne;
    s.levelTwoEditable = !cellIsOne;
  }
  s.r1 = TerminalR1(oneC, oneR), s.s1 = TerminalS1(oneC, oneR);
  s.r2 = TerminalR2(twoC, twoR), s.s2 = TerminalS2(twoC, twoR);
  s.s1Mark.Load(s.s1 > 0 ? railMark(oneC, oneR, true) : 2);
  s.s2Mark.Load(s.s2 > 0 ? railMark(twoC, twoR, false) : 2);
  s.signOrientation.Load((content & kContentSignHorizontal) ? 2 : 0);
  s.signPosition.Load(SignPositionCode(content));
  TerminalLabel label;
  logical::LogicalCellLabelRead(c, r, label.text, &s.labelNumber);
  s.label.Load(label);
  TerminalName name;
  raster::FindTextOfTypeAtRaster(c, r, name.text, kTerminalNameType, kTerminalNameChars, highlight, &s.nameDx, &s.nameDy,
                         &s.nameLayer, &s.nameAttrib, 1);
  s.name.Load(name);
  TerminalNameLayerCheck(&s.nameLayer);
  // Ends the highlight mode only after the name search, which is also passed the highlight flag.
  if (highlight) SetDrawLight();
  // Type codes 0 and 1 have no level count; from 2 on, the code less 2 is the type index, so code
  // 5 asks for type 3. A link swap needs at least two levels and a link of that kind on one of
  // them.
  const int32_t levels = s.typeCode.loaded >= 2 ? logical::TerminalTypeLevelCount(s.typeCode.loaded - 2) : 0;
  s.shortMaySwap = (s.r1 > 0 || s.r2 > 0) && levels >= 2;
  s.railMaySwap = (s.s1 > 0 || s.s2 > 0) && levels >= 2;
  return true;
}

// Clears the choices before calling TerminalLinkLevelSwap, so that it finds neither a swap nor a
// reversal asked for. The cell coordinates in the request are left as they are.
void TerminalModifyCancel() {
  TerminalEditState& s = CurrentTerminalEdit();
  s.partnerReversed.edited = s.partnerReversed.loaded;
  s.shortSwapChosen = s.railSwapChosen = false;
  LinkSwapRequest& q = CurrentLinkSwap();
  q.shortChosen = q.railChosen = false;
  q.reversalChanged = false;
  TerminalLinkLevelSwap(0);
}

// Compares the loaded and edited values, erases the cells, writes the changed fields and draws the
// cells again. Most fields are copied to the partner while the pairing stays on; sign position,
// sign orientation and plan sign belong to the one cell.
bool TerminalModifyWriteBack() {
  TerminalEditState& s = CurrentTerminalEdit();
  const int32_t c = s.column, r = s.row, pc = s.partnerColumn, pr = s.partnerRow;
  // The name is handled apart from the cell words and is not part of the unchanged test below: an
  // edit of the name alone is written here, yet the function returns false.
  if (s.name.Changed() || s.nameAttribChanged)
    TerminalNameTextWrite(c, r, s.name.edited.text, kTerminalNameType, s.nameDx, s.nameDy, s.nameAttrib);
  LastConfirmedTerminalName() = s.name.edited;
  // Type codes below 2 carry no strip data. Setting the edited values to zero lets the ordinary
  // field writes below clear the cell: a stored number 7 then counts as changed to 0.
  if (s.typeCode.edited < 2) {
    s.s1Mark.edited = s.s1Mark.loaded;
    s.planSign.edited = false;
    s.stripIndex.edited = 0;
    s.stripStart = 0;
    s.number.edited = 0;
    s.shownNumber = 0;
    s.priority.edited = false;
    s.label.edited = TerminalLabel{};
    s.state.edited = 0;
    s.level.edited = 0;
  }
  const bool shortSwap = s.shortMaySwap && s.shortSwapChosen;
  const bool railSwap = s.railMaySwap && s.railSwapChosen;
  const bool unchanged = !s.s1Mark.Changed() && !s.priority.Changed() && !s.planSign.Changed() &&
                         !s.typeCode.Changed() && !s.stripIndex.Changed() && !s.number.Changed() &&
                         !s.pairing.Changed() && !s.partnerReversed.Changed() && !s.pairFlag.Changed() &&
                         !s.signOrientation.Changed() && !s.signPosition.Changed() && !s.s2Mark.Changed() &&
                         !s.state.Changed() && !s.level.Changed() && !s.label.Changed() && !shortSwap && !railSwap;
  if (unchanged) return false;
  bool stripData = false;
  // False once the pairing is switched off, so a partner that is being separated keeps its own
  // field values and loses only the pair bits.
  const bool paired = s.partner && s.pairing.edited;
  // Has to come before the first cell write, while the page still describes the picture on the
  // screen.
  CellsDraw(s, true);
  if (s.s1Mark.Changed()) {
    CellBits(kLinkPlane, c, r, kLinkRailMark, s.s1Mark.edited == 1);
    Mark();
    stripData = true;
  }
  if (s.s2Mark.Changed()) {
    CellBits(kContentPlane, c, r, kContentRailMark, s.s2Mark.edited == 1);
    Mark();
    stripData = true;
  }
  if (s.priority.Changed()) {
    ContentField(c, r, kContentPriority, s.priority.edited ? kContentPriority : 0);
    if (paired) ContentField(pc, pr, kContentPriority, s.priority.edited ? kContentPriority : 0);
    stripData = true;
  }
  if (s.planSign.Changed()) ContentField(c, r, kContentPlanSign, s.planSign.edited ? kContentPlanSign : 0);
  if (s.typeCode.Changed()) {
    // Type 1 is accepted only where the cell's wire bit reads 16; otherwise it becomes 0 with a
    // beep. The change is tested again because the loaded type may already have been 0, and then
    // nothing is to be written.
    if (s.typeCode.edited == 1 && logical::LogicalCellWireBit4(c, r) != 16) {
      MessageBeep(0);
      s.typeCode.edited = 0;
    }
    if (s.typeCode.Changed()) {
      const uint32_t bits = static_cast<uint32_t>(s.typeCode.edited) << kContentTypeShift;
      ContentField(c, r, kContentType, bits);
      if (paired) ContentField(pc, pr, kContentType, bits);
      stripData = true;
    }
  }
  if (s.stripIndex.Changed()) {
    const uint32_t bits = static_cast<uint32_t>(s.stripIndex.edited) << kContentStripShift;
    ContentField(c, r, kContentStrip, bits);
    if (paired) ContentField(pc, pr, kContentStrip, bits);
    stripData = true;
  }
  if (s.number.Changed()) {
    const uint32_t bits = static_cast<uint32_t>(s.number.edited) << kContentNumberShift;
    ContentField(c, r, kContentNumber, bits);
    if (paired) ContentField(pc, pr, kContentNumber, bits);
    stripData = true;
  }
  if (s.signOrientation.Changed())
    ContentField(c, r, kContentSignHorizontal, s.signOrientation.edited == 2 ? kContentSignHorizontal : 0);
  if (s.level.Changed()) {
    const uint32_t bits = static_cast<uint32_t>(s.level.edited) << kFlagLevelShift;
    FlagField(c, r, kFlagLevel, bits);
    if (paired) FlagField(pc, pr, kFlagLevel, bits);
    stripData = true;
  }
  if (s.signPosition.Changed()) ContentField(c, r, kContentSignPosition, SignPositionBits(s.signPosition.edited));
  if (s.label.Changed()) {
    CellWordSet(kLabelPlane, c, r, LabelWord(s.label.edited));
    if (paired) CellWordSet(kLabelPlane, pc, pr, LabelWord(s.label.edited));
    Mark();
    stripData = true;
  }
  if (s.partner) {
    // Written directly only when no links can swap levels. Otherwise the reversal goes to
    // TerminalLinkLevelSwap through the request below, so just one of the two paths handles it.
    if (s.pairing.edited && s.partnerReversed.Changed() && !s.shortMaySwap && !s.railMaySwap) {
      FlagField(c, r, kFlagReversed, s.partnerReversed.edited ? kFlagReversed : 0);
      FlagField(pc, pr, kFlagReversed, s.partnerReversed.edited ? kFlagReversed : 0);
    }
    if (!s.pairing.edited) {
      // Separating clears the pair, turned and reversed bits in both cells, so that neither still
      // points to the other. FlagField marks the page for the CellBits call too.
      for (const auto& [x, y] : {std::pair{c, r}, std::pair{pc, pr}}) {
        ContentField(x, y, kContentPairCell | kContentPairFirst, 0);
        CellBits(kNumberPlane, x, y, kNumberPairFlag, false);
        FlagField(x, y, kFlagTurned | kFlagReversed, 0);
      }
    } else if (s.pairFlag.Changed()) {
      CellBits(kNumberPlane, c, r, kNumberPairFlag, s.pairFlag.edited);
      CellBits(kNumberPlane, pc, pr, kNumberPairFlag, s.pairFlag.edited);
      Mark();
    }
  }
  const bool reversal = paired && s.partnerReversed.Changed();
  // A reversal starts the link pass even when no swap was chosen, because it changes which cell
  // carries which level.
  if ((s.shortMaySwap && (s.shortSwapChosen || reversal)) || (s.railMaySwap && (s.railSwapChosen || reversal))) {
    LinkSwapRequest& q = CurrentLinkSwap();
    // Filled by position, so the values must follow the member order of LinkSwapRequest.
    q = LinkSwapRequest{c, r, s.partner, pc, pr, s.shortMaySwap, s.railMaySwap, s.shortSwapChosen, s.railSwapChosen,
                        reversal};
    TerminalLinkLevelSwap(1);
    stripData = true;
  }
  if (s.state.Changed()) {
    SetTerminalState(c, r, s.state.edited);
    if (paired) SetTerminalState(pc, pr, s.state.edited);
    stripData = true;
  }
  CellsDraw(s, false);
  // Both the new and the former strip are passed, since a terminal that moves from one to the
  // other changes both.
  if (stripData) MarkStripsEdited(s.placeIndex, s.stripIndex.edited, s.stripIndex.loaded);
  return true;
}

// Returns 0 only after Cancel, and 1 after OK or for a cell without a terminal; the command step
// uses this to decide whether to go on. The pictures live just as long as the dialog, and the
// highlight is drawn over before either outcome is handled.
int32_t LogicalTerminalModify(int32_t column, int32_t row, int32_t highlight) {
  if (!TerminalEditLoad(column, row, highlight)) {
    MessageBeep(0);
    return 1;
  }
  TerminalEditState& s = CurrentTerminalEdit();
  PicturesLoad(s);
  const TerminalModifyDialogHook hook = TerminalModifyDialog();
  const int32_t result = hook ? hook(ModuleMainWindow()) : TerminalModifyDialogRun(ModuleMainWindow());
  PicturesFree(s);
  if (highlight) {
    CellsDraw(s, false);
    raster::TerminalTextRedraw(column, row, kTerminalNameType, 3);
  }
  if (result == 0) {
    TerminalModifyCancel();
    return 0;
  }
  TerminalModifyWriteBack();
  return 1;
}

// Queues the point input first and the step after it, so the step finds the picked point. The step
// calls this again, which keeps the command running from terminal to terminal.
void TerminalModifyCommandStart() {
  ProcessClear();
  raster::StartRasterPointInput(nullptr, kPromptPick, ModuleResourceInstance(), 11, 0);
  ProcessItem(TerminalModifyStep, nullptr, 0, nullptr, 0);
  PressedToolBar(kModifyCommand);
  CommandProcessing();
}

// Handles one pick. Any point status other than 1, or Cancel in the dialog, ends the command and
// releases its button. A pick beside a terminal only beeps, and the command then asks for the next
// point.
int32_t TerminalModifyStep() {
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  MessageLine(kDoneMessage, ModuleResourceInstance());
  if (status != 1) {
    // The command ends: its button does not stay pressed.
    EnabledToolBarAll();
    return 0;
  }
  PressedToolBar(kModifyCommand);
  int32_t column = 0, row = 0;
  PointToGridCell(history[0], history[1], &column, &row);
  if (!logical::IsLogicalCellTerminal(column, row)) {
    MessageBeep(0);
  } else if (LogicalTerminalModify(column, row, 1) == 0) {
    EnabledToolBarAll();
    return 0;
  }
  TerminalModifyCommandStart();
  return 0;
}

