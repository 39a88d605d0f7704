// The base command dispatcher: the graphic base's own menu, toolbar and key commands.
// The sub-system library has the first word on every command; the base then starts
// its interactive commands in the command sequencer, opens its dialogs, runs the file
// commands and the view commands, and routes what it does not own to the add-on
// modules, the application modules and the sub-system library.
#include "attribute_dialogs.h"
#include "clipboard.h"
#include "fill_dialogs.h"
#include "base_command_ids.h"
#include "base_commands.h"
#include "designation.h"
#include "addon_modules.h"
#include "layers.h"
#include "point_mouse.h"

#include <cstdio>
#include <cstring>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../database/database.h"
#include "block_commands.h"
#include "block_file.h"
#include "drawing_file.h"
#include "drawing_settings.h"
#include "grid_dialogs.h"
#include "line_draw.h"
#include "output_targets.h"
#include "point_dialogs.h"
#include "record_api.h"
#include "record_render.h"
#include "recent_drawings.h"
#include "rounding_dialog.h"
#include "placement_commands.h"
#include "snap_settings.h"
#include "shape_builders.h"
#include "status_line.h"
#include "text_block.h"
#include "translation.h"
#include "symbol_dialogs.h"
#include "symbol_draw.h"
#include "shell_internal.h"
#include "shell_startup.h"
#include "subsystem_binding.h"
#include "toolbar_state.h"
#include "message_box.h"
#include "undo.h"
#include "user_state.h"
#include "view.h"
#include "window_commands.h"
#include "window_redraw.h"
#include "work_area_window.h"

#include "command_sequencer.h"
#include "drawing_commands.h"
#include "element_commands.h"
#include "mirror.h"
#include "measurement.h"
#include "arc_ellipse_dialog.h"
#include "polyline_edit.h"
#include "corner_commands.h"
#include "partial_delete.h"
#include "dimension_blocks.h"
#include "../base/base.h"
#include "../command/command.h"
#include "../render/render.h"
#include "shell.h"
#include "text_services.h"
#include "element_attrib.h"
#include "layer_dialogs.h"
#include "drawing_settings_dialog.h"

using drawbase::Host;
using drawbase::State;
using drawbase::UserValues;

using namespace drawshell;

namespace drawshell {
namespace {

constexpr int32_t kRepeatCommand = IDM_BASE_REPEAT_LAST;
constexpr int32_t kRepeatPointCommand = IDM_BASE_REPEAT_KEY;
constexpr int32_t kApplModuleFirst = APPL_MODUL_FIRST_COMMAND;
// Upper limit for the number of application module ids that RouteCommand accepts, whatever count
// the host reports.
constexpr int32_t kApplModuleMax = 30;

// Root icon buttons 29201.. and the base command each stands for (0: a view, a
// dimensioning or another button that is routed by its own id).
constexpr int32_t kRootButtonCommands[] = {
    301,   303,   329,   308,   310,   309,   304,   316,   318,   315,   319,   320,
    314,   317,   321,   302,   305,   330,   312,   313,   332,   501,   502,   507,
    508,   503,   506,   510,   511,   32034, 322,   323,   324,   325,   326,   327,
    368,   369,   367};

HWND DrawingWindow() {
  ApplDllVezMu* host = Host();
  // The host holds a pointer to the active window's handle, so both the pointer and the handle
  // behind it are tested before falling back to the main window.
  if (host->ActiveWindowRef && *host->ActiveWindowRef) return *host->ActiveWindowRef;
  return host->MainWindowHandle;
}

bool DrawsIntoMainWindow() { return DrawingWindow() == Host()->MainWindowHandle; }

// The view and the scroll bars set again and the drawing redrawn where it is shown.
void DrawingViewRefresh() {
  ViewSet();
  SetSrollButtom();
  if (DrawsIntoMainWindow())
    WindowRedraw();
  else
    WindowRedrawExt();
}

// Most interactive entries of the table first call the function that sets their command up and
// then this one. Entries without this call, such as the rectangles, leave everything to the
// function they call.
void RunCommand() { CommandProcessing(); }

// 301: a polyline being entered takes the new line attribute at once.
void LineAttributesCommand() {
  BaseState& s = State();
  // Copied before the dialog, which can overwrite the setting; the old value is needed below to
  // draw the polyline once more as it was.
  const LineAttrib before = s.LineAttribSetting;
  if (!SetLineAttrib(DrawingWindow())) return;
  // A clear top bit in the command bits means that no polyline is being entered, and fewer than
  // two points have no segment to redraw.
  if (Host()->CommandMenuBits >= 0 || s.InputPointCount < 2) return;
  ScreenON();
  // The polyline is drawn twice: with the old attribute under mask 0, then with the new one under
  // mask 1. Mask 1 is also the state left behind for later drawing.
  set_draw_maszk(0);
  s.ElementLineAttrib = before;
  LineFromPufferToLine();
  LineDrawScreen();
  set_draw_maszk(1);
  s.ElementLineAttrib = s.LineAttribSetting;
  LineDrawScreen();
  ScreenOFF();
}

// 308, 310: a closed shape needs an outline or a fill.
void ConstructionOutlineEnsure() {
  BaseState& s = State();
  // Bit 0x2 stands for the outline and 0x4 for the fill. A word of 0x4 stays as it is, while one
  // with neither bit gets 0x2, so the shape is visible.
  if ((s.ConstructionFlags & 0x6) == 0) s.ConstructionFlags |= 0x2;
}

void DrawingSaveCommand() {
  // The button is shown pressed while the work runs and is set back afterwards. The other file
  // commands of the table follow the same pattern.
  PressedToolBar(IDM_BASE_SAVE);
  SaveDrawingNamed();
  EnabledToolBarExact(IDM_BASE_SAVE);
}

int32_t* RunningCommandParameter() { return &drawcmd::Process().Parameter; }

void LineDrawModeCommand(int32_t id) {
  ApplDllVezMu* host = Host();
  int32_t* parameter = RunningCommandParameter();
  // The switching itself works on a copy of the three words, so LineDrawModeSwitch touches no
  // shared state; the results are written back together afterwards.
  LineDrawMode mode{host->CommandMenuBits, State().ConstructionFlags, parameter ? *parameter : 0};
  LineDrawModeSwitch(id, mode);
  host->CommandMenuBits = mode.commandFlags;
  State().ConstructionFlags = mode.modeWord;
  if (parameter) *parameter = mode.parameter;
}

// Commands that leave the selection window as it is.
bool KeepsSelection(int32_t id) {
  // Of the view ids, 29001 to 29003, 29020, 29247 and 29248 are not listed, so these clear the
  // selection.
  if (id == 611 || id == 19100 || id == 29050) return true;
  if (id >= 29004 && id <= 29019) return true;
  if (id >= 29021 && id <= 29023) return true;
  return id == 29246 || (id >= 29249 && id <= 29257);
}

bool IsViewCommand(int32_t id) {
  return (id >= 29001 && id <= 29023) || (id >= 29246 && id <= 29257);
}

void ViewCommandRoute(int32_t id) {
  // These are the same ids as the view commands in KeepsSelection. The scrolling is announced
  // before the command itself runs.
  const bool scrolls = (id >= 29004 && id <= 29019) || id == 29021 || id == 29022 ||
                       id == 29023 || id == 29246 || (id >= 29249 && id <= 29257);
  if (scrolls) WorkAreaScrollingBegin();
  WindowCommand(id);
}

void CommandRepeat() {
  // Refuses with a beep while a point is being entered, while a menu is open, when nothing has
  // been recorded yet or when there is no main window.
  ApplDllVezMu* host = Host();
  const bool menuLoop = MenuLoopActive();
  if (State().PointInputRunning || host->LastCommandId == BASE_NO_LAST_COMMAND || menuLoop ||
      !host->MainWindowHandle) {
    MessageBeep(MB_OK);
    return;
  }
  // Posted rather than called, so the command arrives as a new message once the present one is
  // finished, and goes through the usual checks again.
  PostMessageA(host->MainWindowHandle, WM_COMMAND, static_cast<WPARAM>(host->LastCommandId), 0);
}

// The commands of the table that change the drawing: a locked drawing refuses them
// as it refuses the commands of the selection.
bool ChangesDrawing(int32_t id) {
  // Both ends belong to the range. The table relies on the numeric order of the ids, so a new
  // command that changes the drawing must fall inside a range or get an entry of its own;
  // otherwise the lock does not stop it.
  struct Range {
    int32_t first, last;
  };
  // The element modification family runs unbroken from the block load to the line
  // attribute take-over, and the rounded rectangles of kind 3 to the element mirror
  // take in the circles of the other construction kinds, the line end arcs, the
  // tangents and the group commands.
  static constexpr Range kChanging[] = {
      {IDM_BASE_POLYLINE, IDM_BASE_TEXT_PLACE},
      {IDM_BASE_SYMBOL_PLACE, IDM_BASE_POLYGON},
      {IDM_BASE_FILLED_AREA, IDM_BASE_ELLIPSE_DIALOG},
      {IDM_BASE_BLOCK_LOAD, IDM_BASE_LINE_ATTRIBUTE_TAKE},
      {IDM_BASE_TEXT_ATTRIBUTE_TAKE, IDM_BASE_ELEMENT_MOVE},
      {IDM_BASE_POINT_SYMBOL_ATTRIBUTE_TAKE, IDM_BASE_POINT_SYMBOL_ATTRIBUTE_TAKE},
      {IDM_BASE_DIMENSION_ATTRIBUTE_TAKE, IDM_BASE_DIMENSION_ATTRIBUTE_TAKE},
      {IDM_BASE_CHAMFER, IDM_BASE_FREE_POINT_ENTRY},
      {IDM_BASE_BLOCK_WINDOW_SELECT, IDM_BASE_POLYGON_EDIT},
      {IDM_BASE_POINT_SYMBOL_DELETE, IDM_BASE_POINT_SYMBOL_DELETE},
      {IDM_BASE_PICTURE_DELETE, IDM_BASE_PICTURE_RESIZE},
      {IDM_BASE_ROUNDED_RECTANGLE, IDM_BASE_TEXT_BLOCK},
      {IDM_BASE_ROUNDED_RECTANGLE_KIND_3, IDM_BASE_ELEMENT_MIRROR},
      {IDM_BASE_UNDO, IDM_BASE_REDO},
      {IDM_BASE_PASTE, IDM_BASE_PASTE_IDENTIFIED},
      {IDM_BASE_UNDO_KEY, IDM_BASE_REDO_KEY},
      {IDM_BASE_ELEMENT_TO_LAYER, IDM_BASE_ELEMENT_ATTRIBUTES},
  };
  for (const Range& r : kChanging)
    if (id >= r.first && id <= r.last) return true;
  return false;
}

// The ids of the table. Returns false for an id the table does not name; `last` gets
// the id to record as the last command, 0 for none.
bool TableCommandRun(int32_t id, int32_t& last) {
  HWND window = DrawingWindow();
  last = 0;
  // The lock is asked only for commands that change the drawing. A refusal counts as handled, with
  // `last` still 0, so the id is not routed further and the command recorded earlier stays the one
  // to repeat.
  if (ChangesDrawing(id) && EditLockCheck()) return true;
  // Everything in this first switch returns with `last` at 0: settings, files and dialogs do not
  // replace the command to be repeated.
  switch (id) {
    case IDM_BASE_HELP: BaseHelpShow(); return true;
    case 300: SetAttribSimbolStored(window); return true;
    case IDM_BASE_LINE_ATTRIBUTES: LineAttributesCommand(); return true;
    case IDM_BASE_TEXT_ATTRIBUTES: SetTextAttrib(window); return true;
    case IDM_BASE_SYMBOL_ATTRIBUTES: SetAttribSimbol(window); return true;
    case IDM_BASE_DIMENSIONING_SETTINGS: SetDimensioning(window, 0); return true;
    case IDM_BASE_FILL_SETTINGS: SetFilling(window); return true;
    case 397: ToolBarsCommandCall(); return true;
    case 611: PictureModulCommand(611); return true;
    case 621: TxtBlkAttrDlg(window, 1); return true;
    case 650: case 651: LineDrawModeCommand(id); return true;
    case IDM_BASE_TRANSLATION_DRAW: DrawTranslation(window, 0); return true;
    case IDM_BASE_NEW_DRAWING:
      PressedToolBar(IDM_BASE_NEW_DRAWING);
      SetNewLayerFileName();
      EnabledToolBarExact(IDM_BASE_NEW_DRAWING);
      return true;
    case IDM_BASE_OPEN:
      PressedToolBar(IDM_BASE_OPEN);
      SetLayerFileName(window);
      EnabledToolBarExact(IDM_BASE_OPEN);
      return true;
    case IDM_BASE_SAVE: DrawingSaveCommand(); return true;
    case IDM_BASE_SAVE_AS:
      PressedToolBar(IDM_BASE_SAVE_AS);
      SaveLayerFileName();
      EnabledToolBarExact(IDM_BASE_SAVE_AS);
      return true;
    case IDM_BASE_DRAWING_SETTINGS: SetDrawing(window, 1); return true;
    case IDM_BASE_COORDINATE_SYSTEM: PointInputModBoxOpen(window); return true;
    case IDM_BASE_POINT_MODE: PointModeDialog(); return true;
    case IDM_BASE_SNAP_SETTINGS:
      SnapSettingsBox(window);
      // The mode is echoed after the box has closed, so that the display shows what was chosen
      // there.
      PointInputModEcho(State().PointMod);
      return true;
    case IDM_BASE_PLACING_HELP_ON: UserValues().BlokkPozSupport = 1; return true;
    case IDM_BASE_PLACING_HELP_OFF: UserValues().BlokkPozSupport = 0; return true;
    case IDM_BASE_GRID: GridInputModOpen(window); return true;
    case 32145: case 32146:
      GridStepScale(id == 32146 ? 1 : 0);
      PointInputModEcho(State().PointMod);
      return true;
    default: break;
  }

  // The interactive commands: each records itself for the repeat.
  last = id;
  // `last` already holds the id here, so each case that returns is recorded as it is, except undo
  // and redo, which set their own. An id that matches nothing has it set back to 0 at the end.
  switch (id) {
    case IDM_BASE_POLYLINE:
      // Points left from an earlier input are dropped before the new polyline starts.
      ClearInputPointList();
      BuiltinToolbarId = 303;
      PolylineCommand();
      RunCommand();
      return true;
    case IDM_BASE_CIRCLE_CENTRE: case 629: case 633:
      // The circles, arcs and rectangles come in three kinds under separate ids; the named id is
      // kind 1, here followed by 629 for 2 and 633 for 3.
      CircleCentreCommand(id == IDM_BASE_CIRCLE_CENTRE ? 1 : id == 629 ? 2 : 3);
      RunCommand();
      return true;
    case IDM_BASE_CIRCLE_TWO_POINTS: case 630: case 634:
      CircleDiameterCommand(id == IDM_BASE_CIRCLE_TWO_POINTS ? 1 : id == 630 ? 2 : 3);
      RunCommand();
      return true;
    case IDM_BASE_ARC_CENTRE: case 632: case 636:
      ArcCentreCommand(id == IDM_BASE_ARC_CENTRE ? 1 : id == 632 ? 2 : 3);
      RunCommand();
      return true;
    case IDM_BASE_CIRCLE_THREE_POINTS: case IDM_BASE_ARC_THREE_POINTS: case 631: case 635: {
      // Circle and arc share one function. The arc is kind 1 with the top bit set, 0x80000001,
      // which makes the number negative; 631 and 635 are kinds 2 and 3.
      const int32_t kind = id == IDM_BASE_CIRCLE_THREE_POINTS ? 1
                           : id == IDM_BASE_ARC_THREE_POINTS ? static_cast<int32_t>(0x80000001u)
                           : id == 631                       ? 2
                                                             : 3;
      CircleThreePointCommand(kind);
      RunCommand();
      return true;
    }
    case IDM_BASE_TEXT_PLACE:
      TextPlaceCommand(1);
      RunCommand();
      return true;
    case IDM_BASE_SYMBOL_PLACE:
      SymbolPlaceCommand();
      RunCommand();
      return true;
    case IDM_BASE_TRIANGLE: case IDM_BASE_POLYGON:
      // Done before the command starts, because a polygon with neither outline nor fill would show
      // nothing.
      ConstructionOutlineEnsure();
      RegularPolygonCommand(id == IDM_BASE_TRIANGLE ? 3 : 4);
      RunCommand();
      return true;
    case IDM_BASE_RECTANGLE: case 623: case 627:
      CreateRectangleCommand(id, id == IDM_BASE_RECTANGLE ? 1 : id == 623 ? 2 : 3);
      return true;
    case IDM_BASE_FILLED_AREA:
      FillElementCommand();
      RunCommand();
      return true;
    case IDM_BASE_ELLIPSE: case IDM_BASE_ELLIPSE_ARC:
      EllipseCommand(id == IDM_BASE_ELLIPSE_ARC ? 1 : 0);
      RunCommand();
      return true;
    case 320: case 321:
      ArcEllipseDialog(window, id == 320 ? 1 : 0, 1);
      return true;
    case IDM_BASE_BLOCK_SAVE: case IDM_BASE_BLOCK_COPY: case IDM_BASE_BLOCK_MOVE: case IDM_BASE_BLOCK_DELETE:
    case IDM_BASE_BLOCK_ROTATE: case 512: {
      // For the ids after the block save, the type is their distance from it, so their numeric
      // order has to match the types BlockWindowCommand knows. 512 lies outside that run and is
      // given type 6 directly.
      const int32_t type = id == IDM_BASE_BLOCK_SAVE ? 0 : id == 512 ? 6 : id - IDM_BASE_BLOCK_SAVE;
      BlockWindowCommand(type);
      RunCommand();
      return true;
    }
    case IDM_BASE_BLOCK_LOAD: LoadBlokkFile(window, 0); return true;
    case 328: case 356: case 357: case 358: case 359: case 360: case 648: case 649:
      MirrorAxisCommand(id);
      RunCommand();
      return true;
    case IDM_BASE_TEXT_MODIFY:
      TextModifyCommand(1);
      RunCommand();
      return true;
    case IDM_BASE_LAYER_DELETE:
      PressedToolBar(IDM_BASE_LAYER_DELETE);
      DeleteLayerBox();
      EnabledToolBarExact(IDM_BASE_LAYER_DELETE);
      return true;
    case IDM_BASE_DRAWING_CLEAR: DrawingClearAsk(); return true;
    case IDM_BASE_CHAMFER: ChamferCommand(window); return true;
    case IDM_BASE_FILLET: FilletCommand(window); return true;
    case IDM_BASE_POINT_MOVE: case 504: case 509:
      PolylineEditCommand(id);
      return true;
    case 505: case IDM_BASE_POINT_DELETE:
      PolylineEditCommand(id);
      // Of the two ids sharing this case, only 505 goes on into the command sequencer.
      if (id == 505) RunCommand();
      return true;
    case IDM_BASE_LINE_PIECE_DELETE: case IDM_BASE_ARC_PIECE_DELETE:
      PieceDeleteCommand(id);
      return true;
    case 510: case 511:
      MeasureCommand(id);
      return true;
    case IDM_BASE_POLYGON_EDIT: PolygonCommand(window); return true;
    case IDM_BASE_PICTURE_PLACE: PictureModulCommand(610); return true;
    case IDM_BASE_TEXT_SEARCH: TextSearchCommand(); return true;
    case IDM_BASE_ROUNDED_RECTANGLE: case 625: case 628: case 637: case 638: case 639: {
      // Two sets of three ids lead to the same three kinds: 637 is kind 1 like the named command,
      // 625 and 638 are kind 2, 628 and 639 kind 3.
      const int32_t kind = (id == IDM_BASE_ROUNDED_RECTANGLE || id == 637) ? 1 : (id == 625 || id == 638) ? 2 : 3;
      RoundRectCommand(id, kind);
      return true;
    }
    case IDM_BASE_TEXT_BLOCK: MadeTextBlokk(window, 626); return true;
    case 640: case 641: LineEndArcStart(id); return true;
    case 642:
      TangentLineCommand();
      RunCommand();
      return true;
    case IDM_BASE_UNDO: case 31005:
      // Both ids of the undo are recorded as 1005, so a repeat posts that one id whichever of them
      // was used. The redo does the same with 1006.
      last = 1005;
      CommandUndo(1);
      return true;
    case IDM_BASE_REDO: case 31006:
      last = 1006;
      CommandUndo(2);
      return true;
    case IDM_BASE_PASTE: case 8004:
      CopyDataFromClipboard(window, id == 8004 ? 1 : 0, 1);
      return true;
    case IDM_BASE_ELEMENT_TO_LAYER: case 32025:
      ElementLayerCommand(id);
      RunCommand();
      return true;
    case IDM_BASE_WINDOW_TO_LAYER:
      WindowLayerCommand();
      RunCommand();
      return true;
    case IDM_BASE_ELEMENT_ATTRIBUTES:
      ElementAttribCommand(IDM_BASE_ELEMENT_ATTRIBUTES);
      RunCommand();
      return true;
    case 32035: LayerLineAttribSet(window); return true;
    case 32036: LayerTextAttribSet(window); return true;
    case 32037: LayerFillAttribSet(window); return true;
    case 32038: case IDM_BASE_TEXT_REPLACE:
      TextReplaceCommand(id == 32038 ? 1 : 0);
      return true;
    default: break;
  }
  // Reached only by ids without a case above. The gaps belong to other commands: 356 to 360, for
  // example, are missing between 355 and 361 because the mirror case has taken them.
  if ((id >= 329 && id <= 330) || (id >= 332 && id <= 338) || (id >= 341 && id <= 355) ||
      id == 361 || (id >= 363 && id <= 369) || id == 395 || id == 400 || id == 601 ||
      (id >= 612 && id <= 615) || (id >= 643 && id <= 647)) {
    CreateModAttribCommand(id);
    RunCommand();
    return true;
  }
  if (id >= 32027 && id <= 32033) {
    ElementAttribCommand(id);
    RunCommand();
    return true;
  }
  // Nothing matched, so the id noted before the switch is withdrawn and the caller routes the
  // command instead.
  last = 0;
  return false;
}

// The ids that no table entry names: views, add-ons, recent drawings, application
// modules and the sub-system's own.
void RouteCommand(int32_t id) {
  // Two separate chains of tests follow. An id taken by the first still runs through the second,
  // so the id ranges of the two must not overlap, or one command would start two things.
  if (IsViewCommand(id)) {
    ViewCommandRoute(id);
  } else if ((id >= 11001 && id <= 11009) || id == 29050 || id == IDM_BASE_ACCENT_CONVERSION ||
             id == IDM_BASE_USER_PROFILE) {
    SettingsModulCommand(id);
  } else if (id == IDM_BASE_PRINT || id == IDM_BASE_PRINTER_SETUP) {
    PrintModulCommand(id);
  } else if (id == IDM_BASE_SYMBOL_WINDOW) {
    SymbolModulStart();
    // The symbol window is the one entry that ends the routing here and skips the second chain.
    return;
  } else if (id >= 29150 && id <= 29169) {
    RecentOpen(id);
  } else if (id >= 19001 && id <= 19100) {
    DimensModulCommand(id);
  } else if (id >= 29240 && id <= 29245) {
    static constexpr int32_t kDimension[] = {19001, 19002, 19005, 19006, 19007, 19008};
    // The six button ids stand for dimensioning commands that are not consecutive: 29242 has index
    // 2 and becomes 19005. The table needs one entry for each id in the range tested above.
    DimensModulCommand(kDimension[id - 29240]);
  }

  ApplDllVezMu* host = Host();
  int32_t applCount = host->ApplMenuCount;
  // The valid ids run from the first one up to, but not including, first plus count. A count of 40
  // is cut to 30, and a count of 0 leaves no id valid.
  if (applCount > kApplModuleMax) applCount = kApplModuleMax;
  if (id >= kApplModuleFirst && id < kApplModuleFirst + applCount) {
    ApplModulStart(id);
  } else if (id >= SUBSYSTEM_FIRST_COMMAND && id < SUBSYSTEM_FIRST_COMMAND + SUBSYSTEM_LIST_SIZE) {
    SubSystemSwitch(id);
  } else if (id >= SUBSYSTEM_FUNCTION_FIRST && id <= SUBSYSTEM_FUNCTION_LAST) {
    SubSystemFukctionCall(id);
  }
}

}  // namespace

int32_t RootButtonCommand(int32_t id) {
  const int32_t index = id - ROOT_ICON_FIRST_ID;
  constexpr int32_t count = static_cast<int32_t>(sizeof kRootButtonCommands / sizeof kRootButtonCommands[0]);
  // Ids that are not root buttons come back unchanged, so the dispatcher can pass every command
  // through here. The first button gives 301, the second 303.
  if (index < 0 || index >= count) return id;
  return kRootButtonCommands[index];
}

// Toggles the outline (650) or the fill (651) and never leaves both off: switching off the only
// one that is on switches the other on. Flag bits 0x200, 0x400 and 0x800 decide whether the
// parameter is kept in step with the mode word, whether the mode word changes alone, or whether
// nothing is toggled.
void LineDrawModeSwitch(int32_t id, LineDrawMode& m) {
  const bool variant = (m.commandFlags & 0x200) != 0;
  const bool second = (m.commandFlags & 0x400) != 0;
  const bool other = (m.commandFlags & 0x800) != 0;
  if (id == 650) {
    if ((variant && !second) || (!variant && other)) {
      // With parameter 0x3 and mode word 0x6, the first 650 leaves 0x2 and 0x4, so only the fill
      // remains. A second 650 brings back 0x3 and 0x6.
      m.parameter ^= 0x1;
      if (m.parameter & 0x1) {
        m.modeWord |= 0x2;
      } else {
        m.parameter |= 0x2;
        m.modeWord &= ~0x2;
        m.modeWord |= 0x4;
      }
    } else if (variant && second) {
      // Here the parameter takes no part. A mode word of 0x2 loses its outline bit, would be
      // empty, and so becomes 0x4.
      m.modeWord ^= 0x2;
      if (!(m.modeWord & 0x2)) m.modeWord |= 0x4;
    }
  } else if (id == 651 && variant) {
    // The mirror image of 650, but only with bit 0x200 set; with 0x800 alone, 651 toggles nothing.
    if (!second) {
      m.parameter ^= 0x2;
      if (m.parameter & 0x2) {
        m.modeWord |= 0x4;
      } else {
        m.parameter |= 0x1;
        m.modeWord &= ~0x4;
        m.modeWord |= 0x2;
      }
    } else {
      m.modeWord ^= 0x4;
      if (!(m.modeWord & 0x4)) m.modeWord |= 0x2;
    }
  }
  // The command bits are rebuilt from the mode word on every call, even if nothing was toggled.
  // The outline bit moves from 0x2 to 0x1 and the fill stays at 0x4, so a mode word of 0x6 gives
  // 0x5; the other bits are kept.
  m.commandFlags = (m.commandFlags & ~0x5) | ((m.modeWord & 0x4) ? 0x4 : 0) |
                   ((m.modeWord & 0x2) ? 0x1 : 0);
}

}  // namespace drawshell

TARVO_EXPORT void BaseCommandDispatch(WPARAM wParam, LPARAM lParam) {
  ApplDllVezMu* host = Host();
  // Only the low word is the command id. The sub-system calls below get the full parameters,
  // including the notification code in the high word.
  const int32_t id = static_cast<int32_t>(LOWORD(wParam));
  drawdb::WalkDiagnosticsRearm();

  if (id == 2050 && SubSystemLogViewerMessage(wParam, lParam)) return;
  // A nonzero answer ends the dispatch before anything of the base has changed: no selection is
  // cleared and no command is recorded.
  if (SubsSystemOkCall(wParam, lParam)) return;
  // Handled before the selection and the last command are touched, so the repeat never records
  // itself; the command it posts does that when it arrives.
  if (id == kRepeatCommand || id == kRepeatPointCommand) {
    CommandRepeat();
    return;
  }
  if (!KeepsSelection(id)) DesignationWindowClear(id);
  host->InteractionBits |= 0x2;

  int32_t last = 0;
  // The translated id is used for the table only. A button whose command the table does not name
  // goes to RouteCommand with its own id.
  if (TableCommandRun(RootButtonCommand(id), last)) {
    // With 0 the earlier entry stays, so opening a settings dialog in between does not lose the
    // command to repeat.
    if (last) host->LastCommandId = last;
    return;
  }
  RouteCommand(id);
}

TARVO_EXPORT void DrawingClearAsk(void) {
  PressedToolBar(IDM_BASE_DRAWING_CLEAR);
  if (BoxQuestion(47, Host()->DrawingFileName, MB_YESNO) == IDYES) {
    // The running command is ended first, so that it does not go on working on elements that the
    // next call removes.
    drawcmd::CommandInProgressEnd();
    all_grafik_layers_clear();
    DrawingViewRefresh();
  }
  // Reached after either answer, so the button does not stay pressed when the question is
  // declined.
  EnabledToolBarExact(IDM_BASE_DRAWING_CLEAR);
}
