// Block and symbol placement with the position dialog "SzimbolPozicioBox": one copy
// per click, turned by the placement angle and, for blocks, mirrored by the user's
// mirror settings; the placing of the paste buffer that the paste and text block
// commands share, and the marking of the objects it places as copies.
#include "placement_commands.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "../base/base.h"
#include "../base/base_messages.h"
#include "../base/context.h"
#include "base_utils.h"
#include "block_commands.h"
#include "block_file.h"
#include "block_place.h"
#include "command.h"
#include "coordinate_dialog.h"
#include "coordinates.h"
#include "db_elem.h"
#include "drawing_settings.h"
#include "highlight.h"
#include "measurement.h"
#include "menus_internal.h"
#include "message_box.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "record_render.h"
#include "spin_buttons.h"
#include "symbol_dialogs.h"
#include "symbol_draw.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "work_area.h"
#include "../render/render.h"
#include "base_command_ids.h"

using drawbase::Host;
using drawbase::State;

// Queues a point input with a rubber band for a block or a symbol, then a step that places one
// copy at the clicked point and queues the command again. If the position dialog is switched on,
// the step runs it as a modal box, in which a change of angle or mirroring takes the band off,
// alters the shared state and draws the band anew. The band, the dialog and the steps share the
// mode, the clicked point and the accept flag here, and the angles in the user state. Blocks go
// through the paste buffer, whose records are first marked as copies; a symbol is written as a
// single record.
int32_t PlaceMode = 0;

namespace {

constexpr int32_t kBlockCommand = IDM_BASE_BLOCK_LOAD;
constexpr int32_t kSymbolCommand = IDM_BASE_SYMBOL_PLACE;
constexpr int32_t kPromptBlock = 28;
constexpr int32_t kPromptSymbol = 27;
constexpr int32_t kAlreadyOpen = 121;
constexpr int32_t kBlockParameter = 10;
constexpr int32_t kPlacedBit = 0x10;
// The four quick buttons take the ids 19000 to 19003; the distance from this base times 90 is the
// angle.
constexpr int32_t kAngleButton0 = 19000;
constexpr const char* kCopyMark = "-Copyd";
// Longest group name kept, the mark included; the name buffers of 51 leave room for the
// terminator.
constexpr size_t kGroupNameRoom = 49;
constexpr int32_t kAllRecords = 252;

double PlacePoint[2] = {};
// Cleared by button 307, which closes the dialog with the same result as OK; the step then starts
// the command again without placing anything.
int32_t PlaceOk = 0;
// Set while a step is at work, so that a click arriving during its dialog is refused instead of
// opening a second one.
int32_t BlockDialogOpen = 0;
int32_t SymbolDialogOpen = 0;
// Magnitudes of the paste factors. The signs are kept apart because they carry the mirroring.
double SavedScaleX = 1.0;
double SavedScaleY = 1.0;
// Box of the object in client pixels of the main window: left, top, right, bottom.
int32_t PlaceRect[4] = {};
double PlaceFrame[4] = {};
// Mirroring as the dialog shows it: bit 1 turns the sign of the x factor, bit 2 that of the y
// factor. The host's flags receive it on OK, on button 307 and before another block is loaded.
int32_t DlgMirror = 0;
POINT DlgPos{};

// The placement angle lives in the user state; the dialog's angle is its negative.
double& PlaceAngle() { return drawbase::UserValues().BlokkRotation; }
double& DialogAngle() { return drawbase::UserValues().BlokkRotationNegated; }
int32_t PositionDialogOn() { return drawbase::UserValues().BlokkPozSupport; }

// Angle for drawing on the screen. With an ortho frame turned by 30, a placement angle of 90 is
// drawn at 60; without a frame it passes unchanged.
double ScreenAngle(double angle) {
  const OrthoFrame o = OrthoOf(State());
  return o.on ? angle - o.angle : angle;
}

double& SavedScale(int axis) { return axis ? SavedScaleY : SavedScaleX; }

// Leaves the factors positive, so the mirroring of a placement does not stay in the shared state
// when the command ends.
void ScaleRestore() {
  State().PasteFactors[0] = SavedScaleX;
  State().PasteFactors[1] = SavedScaleY;
}

// An angle typed into the dialog brought into 0..360.
double FullTurn(double angle) {
  while (angle < 0) angle += 360;
  while (angle > 360) angle -= 360;
  // Both ends are kept: -90 becomes 270 and 725 becomes 5, but 360 stays 360. The loops need a
  // finite angle, which the caller checks first.
  return angle;
}

// --- copies ------------------------------------------------------------------------

struct CopyRule {
  // Compared for equality, so a neighbouring type number does not match.
  int32_t from;
  int32_t to;
  // The copy mark is added to the name only where the record is a group start.
  bool rename;
};
// Rows that map a type to itself still matter: they make the unit count as changed, so its texts
// are rewritten with the neutral colour. The targets of the other rows are not sources themselves,
// so marking the buffer again does not rename those groups twice.
constexpr CopyRule kCopyRules[] = {
    {640000, 200000, false}, {641000, 641010, false}, {641020, 641030, true},
    {641022, 641022, false}, {641023, 641023, false}, {641024, 641024, false},
    {642000, 642010, true},  {900000, 899990, true},
};

// Null means that the type has no rule and the record keeps its type.
const CopyRule* RuleOf(int32_t graphicType) {
  for (const CopyRule& r : kCopyRules)
    if (r.from == graphicType) return &r;
  return nullptr;
}

// The group name with the copy mark; a name too long for it keeps its first
// characters so that the mark always shows.
void GroupNameMark() {
  // Works on the group record read last, so the caller must have read that record just before. The
  // two codes are fetched merely to be handed back unchanged with the new name.
  char name[51] = {}, code1[51] = {}, code2[51] = {};
  DbElemNamesGet(name, code1, code2);
  const size_t mark = std::strlen(kCopyMark);
  size_t length = strnlen(name, kGroupNameRoom);
  // The mark has 6 characters, which leaves 43 for the name: a name of 40 is kept whole, one of 48
  // is cut to 43.
  if (length + mark > kGroupNameRoom) length = kGroupNameRoom - mark;
  // The extra byte copies the terminator along with the mark.
  std::memcpy(name + length, kCopyMark, mark + 1);
  DbElemNamesSet(name, code1, code2);
}

// A copied text of an identification (+, -, =) loses its identity and its colour.
void TextMark(int32_t graphicType) {
  // Edits the text held in the state by the last record read; the append that follows writes it
  // out.
  BaseState& s = State();
  const bool table = graphicType == 641022 || graphicType == 641023 || graphicType == 641024;
  if (table) s.ElementTextAttrib.color = 7;
  const char first = s.TextCharacters[0];
  if ((first == '+' || first == '-' || first == '=') && s.CharacterCount >= 2) {
    for (int32_t i = 1; i < s.CharacterCount && i < MAX_TEXT_CHARS; ++i) s.TextCharacters[i] = '?';
    s.ElementTextAttrib.color = 7;
  }
}

// --- the position dialog ---------------------------------------------------------

void AngleShow(HWND dialog) {
  // The field shows one decimal while the stored angle keeps its full value, so 12.34 is shown as
  // 12.3.
  char unit[32] = {}, text[64];
  drawrender::AngleUnitText(unit, sizeof unit);
  // The negated angle 0 would show as "-0.0".
  std::snprintf(text, sizeof text, "%.1f %s", DialogAngle() + 0.0, unit);
  SetDlgItemTextA(dialog, 32026, text);
}

// Presses the button whose angle equals the dialog's exactly. An angle such as 45, or a typed 360,
// leaves the four of them released.
void AngleButtonsRefresh(HWND dialog) {
  for (int k = 0; k < 4; ++k) {
    HWND button = GetDlgItem(dialog, kAngleButton0 + k);
    if (button) SendMessageA(button, BM_SETSTATE, DialogAngle() == 90.0 * k ? TRUE : FALSE, 0);
  }
}

// Must run before the angle, the factors or the buffer change: outside the main work area the band
// is erased by drawing the same picture a second time.
void Erase() { PlacementRubberDraw(2, -DialogAngle(), 0, 0); }
void Draw() { PlacementRubberDraw(2, -DialogAngle(), 0, 1); }

// Erase, change, draw: storing the angle first would erase the band at a place where it was never
// drawn.
void AngleSet(HWND dialog, double angle) {
  Erase();
  DialogAngle() = angle;
  AngleShow(dialog);
  AngleButtonsRefresh(dialog);
  Draw();
}

// The factor is rebuilt from the saved magnitude, not negated, so it cannot drift from the check
// box. With a saved y factor of 1.5, bit 2 gives -1.5 and clearing it gives 1.5 again.
void MirrorToggle(HWND dialog, int bit, int control, int axis) {
  Erase();
  DlgMirror ^= bit;
  CheckDlgButton(dialog, control, (DlgMirror & bit) ? BST_CHECKED : BST_UNCHECKED);
  State().PasteFactors[axis] = (DlgMirror & bit) ? -SavedScale(axis) : SavedScale(axis);
  Draw();
}

// The dialog beside the object: left of its box, below its top, kept in the client
// area of the main window.
void DialogPlace(HWND dialog) {
  RECT frame{};
  GetWindowRect(dialog, &frame);
  const int w = frame.right - frame.left, h = frame.bottom - frame.top;
  HWND main = Host()->MainWindowHandle;
  RECT client{};
  GetClientRect(main, &client);
  // With the object's left edge at 400 and a dialog 200 wide, x is 400 - 2 - 200 = 198; near the
  // left border it stops at the client edge.
  int x = std::max<int>(client.left, PlaceRect[0] - 2 - w);
  int y = PlaceRect[1];
  // A dialog that would reach past the bottom is lined up with the lower edge of the object
  // instead.
  if (y + h >= client.bottom) y = std::max<int>(client.top, PlaceRect[3] - h);
  // The inner maximum keeps the upper limit from falling below the lower one when the dialog is
  // larger than the client area; the top left corner then wins.
  x = std::min<int>(std::max<int>(x, client.left), std::max<int>(client.left, client.right - w));
  y = std::min<int>(std::max<int>(y, client.top), std::max<int>(client.top, client.bottom - h));
  POINT at{x, y};
  // The sums above are in client pixels, while the window is positioned in screen pixels.
  ClientToScreen(main, &at);
  SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// Adds the quick buttons at run time, at x 14, 46, 78 and 110, labelled with the current angle
// unit. They take the dialog's font if it has one.
void AngleButtonsCreate(HWND dialog) {
  static const char* kLabels[4] = {"0", "90", "180", "270"};
  RECT client{};
  GetClientRect(dialog, &client);
  const int width = 30, height = 16;
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  char unit[32] = {};
  drawrender::AngleUnitText(unit, sizeof unit);
  for (int k = 0; k < 4; ++k) {
    char text[48];
    std::snprintf(text, sizeof text, "%s %s", kLabels[k], unit);
    HWND button = CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 14 + k * (width + 2), 22,
                                  width, height, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kAngleButton0 + k)),
                                  nullptr, nullptr);
    if (button && font) SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
}

void DialogInit(HWND dialog) {
  // From here on a screen refresh draws the band again; the hook is removed when the dialog is
  // destroyed.
  Host()->CommandRedrawHook = PlacementRubberRedraw;
  // The buttons must exist before the refresh below can press one of them.
  AngleButtonsCreate(dialog);
  // Widens the box on both sides, so the dialog ends up 4 pixels from the object together with the
  // gap in the placing.
  PlaceRect[0] -= 2;
  PlaceRect[2] += 2;
  DialogPlace(dialog);
  if (HWND ok = GetDlgItem(dialog, IDOK)) {
    RECT r{};
    GetWindowRect(ok, &r);
    // The pointer waits on OK, so a second click accepts the position as it is.
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  AngleListFill(GetDlgItem(dialog, 32026));
  AngleShow(dialog);
  AngleButtonsRefresh(dialog);
  PlaceOk = 1;
  // A negative mode forbids changing the object; the handler of this button checks the mode again.
  if (PlaceMode < 0) EnableWindow(GetDlgItem(dialog, 306), FALSE);
  DlgMirror = Host()->BlockMirrorFlags;
  CheckDlgButton(dialog, 10332, (DlgMirror & 2) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 10333, (DlgMirror & 1) ? BST_CHECKED : BST_UNCHECKED);
  // Symbols have no mirroring here, so its check boxes are hidden, and closing the dialog leaves
  // the host's mirror flags alone.
  if (PlaceMode == 1) {
    ShowWindow(GetDlgItem(dialog, 10332), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, 10333), SW_HIDE);
  }
}

void AngleFieldChanged(HWND dialog, int notification) {
  HWND combo = GetDlgItem(dialog, 32026);
  char text[64] = {};
  if (notification == CBN_SELCHANGE) {
    // While the selection changes, the edit field still holds the old text, so the value is taken
    // from the chosen row.
    const LRESULT row = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (row == CB_ERR) {
      AngleButtonsRefresh(dialog);
      return;
    }
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    const double value = qv_atof(text);
    if (value == DialogAngle()) return;
    Erase();
    DialogAngle() = value;
    Draw();
    AngleButtonsRefresh(dialog);
    return;
  }
  // Other notifications take the text as it stands. The field is not rewritten here, because that
  // would disturb the user while typing.
  GetWindowTextA(combo, text, 31);
  const double value = qv_atof(text);
  // An unchanged value ends here, which keeps notifications without a new angle from redrawing the
  // band; a value that is not finite must not reach the loops that normalise it.
  if (!std::isfinite(value) || value == DialogAngle()) return;
  Erase();
  DialogAngle() = FullTurn(value);
  Draw();
  AngleButtonsRefresh(dialog);
}

// Exchanges the symbol's attributes or the block under the open dialog. The band goes first,
// because its picture depends on the buffer and attributes about to be replaced.
void ChangeObject(HWND dialog) {
  if (PlaceMode < 0) return;
  Erase();
  if (PlaceMode == 1) {
    SetAttribSimbol(dialog);
  } else {
    // Kept for the case that no new block is loaded: the old one is then read again from its path,
    // and the angles and mirroring are put back.
    const double dialogAngle = DialogAngle(), placeAngle = PlaceAngle();
    const int32_t mirror = DlgMirror;
    Host()->BlockMirrorFlags = DlgMirror;
    if (LoadBlokkFile(dialog, 1)) {
      DlgMirror = Host()->BlockMirrorFlags;
      // A loaded block brings its own placement angle, and the dialog takes the negative of it.
      DialogAngle() = -PlaceAngle();
      AngleShow(dialog);
    } else {
      LoadBlokkData(Host()->BlockPath);
      DialogAngle() = dialogAngle;
      PlaceAngle() = placeAngle;
      DlgMirror = mirror;
    }
  }
  Draw();
}

INT_PTR DialogCommand(HWND dialog, int id, int notification) {
  switch (id) {
    case IDCANCEL: EndDialog(dialog, 0); return 1;
    // Falls through to OK: the mirror flags are kept and the command goes on, but nothing is
    // placed.
    case 307:
      PlaceOk = 0;
      [[fallthrough]];
    case IDOK:
      if (PlaceMode != 1) Host()->BlockMirrorFlags = DlgMirror;
      EndDialog(dialog, 1);
      return 1;
    case 32139:
    case 32140: AngleSet(dialog, DialogAngle() + (id == 32139 ? 0.5 : -0.5)); return 1;
    case 32026: AngleFieldChanged(dialog, notification); return 1;
    case 32141: {
      double value = 0.0;
      // The angle changes only if the measurement delivers a value.
      if (MeresBufferLekerdezes(dialog, 0, &value, id)) AngleSet(dialog, drawcmd::PlacementAngleNormalised(value));
      return 1;
    }
    case 306: ChangeObject(dialog); return 1;
    case 10332: MirrorToggle(dialog, 2, 10332, 1); return 1;
    case 10333: MirrorToggle(dialog, 1, 10333, 0); return 1;
    default:
      if (id >= kAngleButton0 && id < kAngleButton0 + 4) {
        // Id 19002 gives 90 * 2 = 180.
        AngleSet(dialog, 90.0 * (id - kAngleButton0));
        return 1;
      }
      return 0;
  }
}

// Result 0 stands for cancelling; OK and button 307 both give 1 and are told apart by the accept
// flag.
int32_t PositionDialog() {
  return static_cast<int32_t>(DialogBoxParamA(Host()->BaseResourceInstance, "SzimbolPozicioBox",
                                              drawcmd::WorkAreaWindow(), SzimbolPozicioBoxProc, 0));
}

// Takes the point by value, so the conversion works on copies and the caller's coordinates stay as
// they were.
void PixelOf(double x, double y, int32_t* px, int32_t* py) { PointFromUserToSreen(&x, &y, px, py); }

}  // namespace

// Rewrites units holding a type with a copy rule: their records are appended with the new type,
// then the originals are cleared. Units without such a type stay where they are.
TARVO_EXPORT void PasteCopyMark(void) {
  DrawingDataAdress(0);
  const int32_t end = get_record_adress(1001);
  // The live records in units: a group with everything up to its end record, or one
  // record. A unit moves whole, so that no group loses its members.
  std::vector<std::vector<int32_t>> units;
  // Nesting of groups: a new unit starts only at depth 0, so an inner group stays with its outer
  // one. An end record without a start forms a unit by itself.
  int32_t depth = 0;
  rewind_record();
  for (uint8_t t = next_record(kAllRecords, 1); t != REC_TERMINATOR; t = next_record(kAllRecords, 1)) {
    const int32_t at = get_record_adress(1002);
    if (at >= end) break;
    if (t == REC_EMPTY) continue;
    if (depth == 0) units.emplace_back();
    units.back().push_back(at);
    if (t == REC_GROUP_START) ++depth;
    else if (t == REC_GROUP_END && depth > 0) --depth;
  }
  // Besides finding the rule, this reads the record into the shared state, which the marking and
  // the append then work on.
  auto ruleAt = [](int32_t at) {
    set_record_adress(at);
    const uint8_t type = get_record_type(at);
    record_data_read(type);
    return RuleOf(GetGrafikType());
  };
  for (size_t u = 0; u < units.size(); ++u) {
    bool changes = false;
    // Stops reading at the first record with a rule, so the state may hold any member of the unit
    // afterwards; the copy loop reads each record again.
    for (int32_t at : units[u]) changes = changes || ruleAt(at) != nullptr;
    if (!changes) continue;
    std::vector<int32_t> copies;
    bool failed = false;
    for (int32_t at : units[u]) {
      const CopyRule* rule = ruleAt(at);
      const uint8_t type = get_record_type(at);
      const int32_t graphicType = GetGrafikType();
      if (rule && rule->rename && type == REC_GROUP_START) GroupNameMark();
      if (rule && type == REC_TEXT) TextMark(rule->from);
      // A member without a rule is copied with its own type, so the group stays complete.
      SetWriteGrafikType(rule ? rule->to : graphicType);
      DrawingDataAdress(0);
      // Read before the append, while it is still the address at which the copy will begin; it is
      // needed to take the copy back.
      const int32_t copyAt = get_record_adress(1001);
      const int32_t written = PasteRecordAppend(type);
      // Ends the type override at once, also when the append failed, so it cannot reach later
      // writes.
      SetWriteGrafikType(0);
      if (written <= 0) {
        failed = true;
        break;
      }
      copies.push_back(copyAt);
    }
    if (failed) {
      // What could not be copied goes, rather than staying beside its copies; a group
      // copied in part goes as well.
      for (int32_t at : copies) set_record_sign(0, at);
      for (size_t rest = u; rest < units.size(); ++rest)
        for (int32_t at : units[rest]) set_record_sign(0, at);
      break;
    }
    // The originals go only after the whole unit has been copied, so until then a failure finds
    // them intact.
    for (int32_t at : units[u]) set_record_sign(0, at);
  }
  DrawingDataAdress(0);
  // The order is rebuilt after the signs are set, once the cleared records and the appended copies
  // are both in place.
  grafik_data_order();
  DrawingDataAdress(1);
}

// Writes the paste buffer into the drawing if asked, then shows the result. The records are
// written with the placement angle, the screen picture uses the angle relative to the ortho frame.
// Returns 0 if the writing pass refused something, otherwise 1.
TARVO_EXPORT int32_t BlockPlaceDraw(BlockPlaceArgs a) {
  ApplDllVezMu* host = Host();
  const double screen = ScreenAngle(a.angle);
  int32_t refused = 0;
  PasteCopyMark();
  if (a.write) {
    DrawingDataAdress(0);
    set_draw_maszk(a.drawMode);
    // The writing pass runs with screen drawing off; the picture is drawn separately below.
    SetScreenDrawFlag(0);
    SetTranszform(0, &a.x, &a.y, &a.angle);
    refused = PastePlaceDraw_BlockWithLayer(a.drawMode, 1, 1);
    SetScreenDrawFlag(1);
    if (host->VirtualDisplayOn) {
      SetTranszform(0, &a.x, &a.y, &a.angle);
      VirtON();
      DrawingDataAdress(0);
      PastePlaceDraw_BlockWithLayer(a.drawMode, 1, 0);
    }
    DrawingDataAdress(1);
  }
  // In the main work area a refresh shows the placed records, or the band is drawn at the point;
  // another window gets the block drawn directly.
  if (drawcmd::WorkAreaIsMain()) {
    if (a.restore) PasteRubberReDraw(2);
    else PasteBlockRubberDraw(a.x, a.y, screen);
    return refused ? 0 : 1;
  }
  ScreenON();
  SetTranszform(0, &a.x, &a.y, &screen);
  DrawingDataAdress(0);
  PastePlaceDraw_BlockWithLayer(a.drawMode, 1, 0);
  ScreenOFF();
  if (host->VirtualDisplayOn) {
    SetTranszform(0, &a.x, &a.y, &screen);
    VirtON();
    DrawingDataAdress(0);
    PastePlaceDraw_BlockWithLayer(a.drawMode, 1, 0);
  }
  DrawingDataAdress(1);
  return refused ? 0 : 1;
}

// Draws or removes the band at the clicked point. In the main work area "draw" chooses between the
// two and "final" means normal colour plus the virtual display; other windows ignore both.
TARVO_EXPORT void PlacementRubberDraw(int32_t drawMode, double angle, int32_t final, int32_t draw) {
  ApplDllVezMu* host = Host();
  BaseState& s = State();
  const double screen = ScreenAngle(angle);
  const double x = PlacePoint[0], y = PlacePoint[1];
  auto symbolDraw = [&]() {
    s.SymbolPosition[0] = x;
    s.SymbolPosition[1] = y;
    s.SymbolAngle = screen;
    SetTranszform(0, &x, &y, &screen);
    const SymbolAttrib a = s.ElementSymbolAttrib;
    // Local copies, because the sizes are passed by address and the attributes must outlast the
    // drawing.
    double sizeX = a.sizeX, sizeY = a.sizeY;
    SimbolDrawScreen(a.kind, a.number, a.lineType, a.color, a.width, &sizeX, &sizeY);
  };
  auto pasteDraw = [&](int32_t mask) {
    SetTranszform(0, &x, &y, &screen);
    DrawingDataAdress(0);
    PastePlaceDraw(mask, 1, 0);
    DrawingDataAdress(1);
  };
  if (drawcmd::WorkAreaIsMain()) {
    if (!draw) {
      // Removal is a full refresh; while the dialog goes on (2) the previous cursor is drawn
      // again, at the end (4) it is not.
      PasteRubberReDraw(final ? 4 : 2);
      return;
    }
    ScreenON();
    if (!final) SetNewHighLightColor();
    set_draw_maszk(1);
    if (PlaceMode == 1) symbolDraw();
    else pasteDraw(1);
    ScreenOFF();
    if (final && host->VirtualDisplayOn) {
      VirtON();
      set_draw_maszk(drawMode);
      if (PlaceMode == 1) symbolDraw();
      else pasteDraw(drawMode);
    }
    if (!final) SetDrawLight();
    return;
  }
  // In another window every call toggles the inverted drawing.
  ScreenON();
  set_draw_maszk(drawMode);
  if (PlaceMode == 1) symbolDraw();
  else pasteDraw(drawMode);
  ScreenOFF();
  if (host->VirtualDisplayOn) {
    VirtON();
    if (PlaceMode == 1) symbolDraw();
    else pasteDraw(drawMode);
  }
}

TARVO_EXPORT void PlacementRubberRedraw(int32_t) {
  ApplDllVezMu* host = Host();
  // Unhooked while drawing, so a refresh set off by the drawing cannot call this function again.
  host->CommandRedrawHook = nullptr;
  PlacementRubberDraw(2, -DialogAngle(), 0, 1);
  host->CommandRedrawHook = PlacementRubberRedraw;
}

TARVO_EXPORT INT_PTR CALLBACK SzimbolPozicioBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      DialogInit(dialog);
      return 1;
    case WM_MOVE: {
      RECT r{};
      GetWindowRect(dialog, &r);
      DlgPos = POINT{r.left, r.top};
      return 0;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == 32139 || item->CtlID == 32140) CheckIncrementButton(item, item->CtlID == 32139 ? 1 : 2, dialog);
      return 1;
    }
    case WM_TIMER:
      IncrementButtonTimer(nullptr, dialog);
      return 1;
    case WM_DESTROY:
      // The band must not be redrawn for a dialog that is gone.
      Host()->CommandRedrawHook = nullptr;
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      return 0;
    case WM_COMMAND:
      return DialogCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    default:
      return 0;
  }
}

TARVO_EXPORT void BlockPlaceCommand(void) {
  PlaceMode = 0;
  BaseState& s = State();
  ApplDllVezMu* host = Host();
  // The factors may still carry the signs of the previous mirroring, as this runs again after a
  // placement; the absolute value removes them. A factor of -2 with bit 1 set is saved as 2 and
  // set to -2 again.
  SavedScaleX = std::fabs(s.PasteFactors[0]);
  SavedScaleY = std::fabs(s.PasteFactors[1]);
  s.PasteFactors[0] = (host->BlockMirrorFlags & 1) ? -SavedScaleX : SavedScaleX;
  s.PasteFactors[1] = (host->BlockMirrorFlags & 2) ? -SavedScaleY : SavedScaleY;
  const double zero = 0.0;
  SetTranszform(0, &zero, &zero, &PlaceAngle());
  ProcessClear();
  PressedToolBar(kBlockCommand);
  // The point is taken first, then the step reads it from the point history.
  ProcessItem(Point, rubber_paste, kPromptBlock, nullptr, 0);
  ProcessItem(BlockPlaceStep, nullptr, 0, nullptr, 0);
  host->CommandMenuBits |= 0x40 | (PositionDialogOn() ? 0x800 : 0);
  host->CommandMenuId = kBlockCommand;
  host->PastePlaceState = 2;
  ProcessParam(kBlockParameter);
}

TARVO_EXPORT void SymbolPlaceCommand(void) {
  PlaceMode = 1;
  // The band shows the symbol that the click will place.
  State().ElementSymbolAttrib = State().SymbolAttribSetting;
  ProcessClear();
  PressedToolBar(kSymbolCommand);
  ProcessItem(Point, rubber_symbol, kPromptSymbol, nullptr, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(SymbolPlaceStep, nullptr, 0, nullptr, 0);
  ApplDllVezMu* host = Host();
  host->CommandMenuBits |= 0x10 | 0x40 | (PositionDialogOn() ? 0x800 : 0);
  host->CommandMenuId = kSymbolCommand;
}

TARVO_EXPORT int32_t BlockPlaceStep(void) {
  SetWriteLayer(ActiveLayerGet());
  BaseState& s = State();
  if (s.PointStatus != POINT_RESULT_POINT) {
    // Reached when the input ended without a point; the signed factors must not outlive the
    // command.
    ScaleRestore();
    return EscapeCommandProcessing();
  }
  if (BlockDialogOpen) {
    BoxMessage(kAlreadyOpen);
    ProcessClear();
    ScaleRestore();
    return 0;
  }
  PlaceOk = 1;
  PlacePoint[0] = s.PointHistory[0];
  PlacePoint[1] = s.PointHistory[1];
  BlockDialogOpen = 1;
  if (PositionDialogOn()) {
    PlacementRubberDraw(2, PlaceAngle(), 0, 1);
    // The upper frame value gives the pixel top, since y grows upwards in the drawing and
    // downwards on the screen.
    PixelOf(PlacePoint[0] + s.PasteFrame[0], PlacePoint[1] + s.PasteFrame[3], &PlaceRect[0], &PlaceRect[1]);
    PixelOf(PlacePoint[0] + s.PasteFrame[2], PlacePoint[1] + s.PasteFrame[1], &PlaceRect[2], &PlaceRect[3]);
    DialogAngle() = -PlaceAngle();
    const int32_t result = PositionDialog();
    PlacementRubberDraw(2, -DialogAngle(), 1, 0);
    if (result == 0) {
      ScaleRestore();
      ProcessClear();
      BlockDialogOpen = 0;
      return 0;
    }
    // Measured again because the dialog may have changed the block or its mirroring; the signed
    // factors then carry both into the frame and the size of the rubber band.
    double min2[2] = {-200.0, -200.0}, max2[2] = {200.0, 200.0};
    DrawingDataAdress(0);
    RajzHatarKeres(min2, max2, nullptr, 0);
    DrawingDataAdress(1);
    s.PasteFrame[0] = min2[0] * s.PasteFactors[0];
    s.PasteFrame[1] = min2[1] * s.PasteFactors[1];
    s.PasteFrame[2] = max2[0] * s.PasteFactors[0];
    s.PasteFrame[3] = max2[1] * s.PasteFactors[1];
    std::memcpy(PlaceFrame, s.PasteFrame, sizeof PlaceFrame);
    SetBlokkRubberSize(s.PasteFrame[0], s.PasteFrame[1], s.PasteFrame[2], s.PasteFrame[3]);
  }
  // The sign turns back here: 45 in the dialog places at -45.
  PlaceAngle() = -DialogAngle();
  if (PlaceOk) {
    CommandTypeChange();
    BlockPlaceDraw(BlockPlaceArgs{1, PlacePoint[0], PlacePoint[1], PlaceAngle(), 1, 1});
  }
  ScaleRestore();
  // Queues the command anew for the next click, with the factors signed by the mirror flags as the
  // dialog left them.
  BlockPlaceCommand();
  if (PlaceOk) Host()->InteractionBits |= kPlacedBit;
  BlockDialogOpen = 0;
  return CommandProcessing();
}

// Counterpart of the block step for a symbol, without factors to restore. Cancelling the dialog
// ends the command; button 307 skips this one placement.
TARVO_EXPORT int32_t SymbolPlaceStep(void) {
  SetWriteLayer(ActiveLayerGet());
  BaseState& s = State();
  if (s.PointStatus != POINT_RESULT_POINT) {
    ProcessClear();
    SymbolDialogOpen = 0;
    return CommandProcessing();
  }
  if (SymbolDialogOpen) {
    BoxMessage(kAlreadyOpen);
    ProcessClear();
    return 0;
  }
  PlaceOk = 1;
  PlacePoint[0] = s.PointHistory[0];
  PlacePoint[1] = s.PointHistory[1];
  SymbolDialogOpen = 1;
  if (PositionDialogOn()) {
    PlacementRubberDraw(2, PlaceAngle(), 0, 1);
    // A symbol is centred on its point, so its box is half the size to either side.
    const double halfX = s.ElementSymbolAttrib.sizeX / 2, halfY = s.ElementSymbolAttrib.sizeY / 2;
    PixelOf(PlacePoint[0] - halfX, PlacePoint[1] + halfY, &PlaceRect[0], &PlaceRect[1]);
    PixelOf(PlacePoint[0] + halfX, PlacePoint[1] - halfY, &PlaceRect[2], &PlaceRect[3]);
    DialogAngle() = -PlaceAngle();
    const int32_t result = PositionDialog();
    PlacementRubberDraw(2, -DialogAngle(), 1, 0);
    if (result == 0) {
      ProcessClear();
      SymbolDialogOpen = 0;
      return 0;
    }
  }
  PlaceAngle() = -DialogAngle();
  if (PlaceOk) {
    CommandTypeChange();
    // Besides drawing the symbol in its normal colour, this leaves its position and angle in the
    // shared state ahead of the record being written.
    PlacementRubberDraw(1, PlaceAngle(), 1, 1);
    // Set again right before the write, so the record takes the current symbol setting.
    s.ElementSymbolAttrib = s.SymbolAttribSetting;
    SetWriteLayer(ActiveLayerGet());
    record_write(REC_SYMBOL);
  }
  SymbolPlaceCommand();
  if (PlaceOk) Host()->InteractionBits |= kPlacedBit;
  SymbolDialogOpen = 0;
  return CommandProcessing();
}
