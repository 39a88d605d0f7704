// The floating menu while a command waits for a point, the filter that every menu
// command passes during a point input, the small exports with which the modules end or
// pause a running input, and the throttled refresh of the work area from the virtual
// display while the input polls the mouse.
#include <cstdio>
#include <cstring>

#include "../base/context.h"
#include "cp1250.h"
#include "command.h"
#include "floating_menus.h"
#include "line_draw.h"
#include "menus_internal.h"
#include "point_state_seam.h"
#include "record_render.h"
#include "shape_builders.h"
#include "undo.h"
#include "window_redraw.h"
#include "drawing_size.h"
#include "../render/render.h"

using drawbase::Host;
using drawbase::State;

namespace {

// Builds the menu from the option bits in CommandMenuBits and decides what each chosen command
// does to the running input. A command passes untouched, runs beside the input, or ends it. A
// command beside the input comes through the filter twice: with act nonzero the rubber band is
// taken off and DialogOpen set, with act zero both are undone. An ending command closes the input
// first, then stores PointStatus and calls CommandProcessing, so the step finds its status ready.
// The exports that cancel or pause an input share the same PointInputShared record and the same
// order.
constexpr uint32_t kVariantA = 0x80000000u;
constexpr uint32_t kVariantB = 0x40000000u;
constexpr uint32_t kVariantC = 0x20000000u;
constexpr uint32_t kVariantCDelete = 0x10000000u;
constexpr uint32_t kVariantCInsert = 0x08000000u;
constexpr uint32_t kVariantCEnd = 0x04000000u;
constexpr uint32_t kPlacementDialogOn = 0x800;
constexpr uint32_t kSwitches = 0x200;
constexpr uint32_t kSwitchesFromState = 0x400;
constexpr uint32_t kExtraCommand = 0x40;
constexpr int32_t kLastEntry = 1108;

// The texts of the point-input menu, each in its buffer, replaced once from the base
// resource library.
struct MenuText {
  int id;
  const char* fallback;
  // Limit given to snprintf, terminator included. It must not exceed the 36 bytes of text; the
  // largest entry uses 35.
  int size;
  char text[36];
};
MenuText g_Texts[] = {
    {167, "Utolsó pont törlése   "_cp, 23, {}},
    {168, "Utolsó törlése   "_cp, 18, {}},
    {169, "Vonal Vége   "_cp, 14, {}},
    {170, "Új vonal   "_cp, 12, {}},
    {171, "Vonal Zár   "_cp, 13, {}},
    {172, "Folytat   "_cp, 11, {}},
    {173, "Lezár   "_cp, 9, {}},
    {174, "Eldob   "_cp, 9, {}},
    {175, "Kilépés   "_cp, 11, {}},
    {204, "Vonal rajzolás KI kapcsolása..."_cp, 32, {}},
    {205, "Vonal rajzolás BE kapcsolása..."_cp, 32, {}},
    {206, "Kitöltés rajzolás KI kapcsolása..."_cp, 35, {}},
    {207, "Kitöltés rajzolás BE kapcsolása..."_cp, 35, {}},
};
int32_t g_TextsPending = 1;

// The first call fills the whole table and clears the flag, so the base resource instance must be
// set by then; a string that fails to load keeps its fallback from then on. The returned pointer
// stays valid because the table is static. An unknown id gives an empty text.
const char* Text(int id) {
  if (g_TextsPending) {
    g_TextsPending = 0;
    for (MenuText& t : g_Texts) {
      char loaded[64] = {};
      const bool found = LoadStringA(Host()->BaseResourceInstance, static_cast<UINT>(t.id), loaded, sizeof loaded) > 0;
      // A loaded string longer than its entry is cut: with size 9 only 8 characters are kept.
      std::snprintf(t.text, static_cast<size_t>(t.size), "%s", found ? loaded : t.fallback);
    }
  }
  for (const MenuText& t : g_Texts)
    if (t.id == id) return t.text;
  return "";
}

// A plain text entry: the first text, " + " and the second when there is one, and the
// key name after a tab when menus are owner-drawn.
void TextEntryAppend(HMENU menu, UINT id, int first, int second, const char* key) {
  // Two texts of at most 34 characters and the 3 of the joiner make 71, so a tab and a key name
  // such as Delete still fit; snprintf cuts anything longer.
  char work[84];
  if (second) std::snprintf(work, sizeof work, "%s + %s", Text(first), Text(second));
  else std::snprintf(work, sizeof work, "%s", Text(first));
  if (key && drawcmd::OwnerDrawMenus()) {
    const size_t length = std::strlen(work);
    std::snprintf(work + length, sizeof work - length, "\t%s", key);
  }
  InsertMenuA(menu, static_cast<UINT>(-1), MF_BYPOSITION | MF_STRING, id, work);
}

// The switch is read from one of two places, and the bit differs between them: ConstructionFlags
// holds line and fill as 2 and 4, the command parameter as 1 and 2. Flags of 6 and a parameter of
// 3 both mean that line and fill are on.
bool LineDrawingOn(uint32_t bits) {
  if (bits & kSwitchesFromState) return (State().ConstructionFlags & 2) != 0;
  return (drawcmd::CommandParameter() & 1) != 0;
}

bool FillDrawingOn(uint32_t bits) {
  if (bits & kSwitchesFromState) return (State().ConstructionFlags & 4) != 0;
  return (drawcmd::CommandParameter() & 2) != 0;
}

// The variants are tested in the order A, B, C and the first one set decides the entries. With
// variant A and two points the menu gets 1101, 1105, 1106, 1107 and 1108; with no point only 1108
// is left.
void EndEntriesAppend(HMENU menu, uint32_t bits) {
  const int32_t n = State().InputPointCount;
  if (bits & kVariantA) {
    if (n > 1) TextEntryAppend(menu, 1101, 167, 0, "Delete");
    // Closing the line needs at least three points. Variant B set together with A only removes
    // these three entries.
    if (n > 2 && !(bits & kVariantB)) {
      TextEntryAppend(menu, 1102, 171, 172, nullptr);
      TextEntryAppend(menu, 1104, 171, 170, nullptr);
      TextEntryAppend(menu, 1103, 171, 175, nullptr);
    }
    if (n >= 2) {
      TextEntryAppend(menu, 1105, 169, 170, "Insert");
      TextEntryAppend(menu, 1106, 169, 175, "End");
    }
    if (n >= 1) TextEntryAppend(menu, 1107, 174, 170, "Home");
    TextEntryAppend(menu, kLastEntry, 174, 0, "Esc");
  } else if (bits & kVariantB) {
    TextEntryAppend(menu, 1101, 168, 0, "Delete");
    TextEntryAppend(menu, 1106, 173, 0, "End");
    TextEntryAppend(menu, kLastEntry, 174, 0, "Esc");
  } else if (bits & kVariantC) {
    if (bits & kVariantCDelete) TextEntryAppend(menu, 1101, 167, 0, "Delete");
    if (bits & kVariantCInsert) TextEntryAppend(menu, 1105, 173, 172, "Insert");
    if (bits & kVariantCEnd) TextEntryAppend(menu, 1106, 173, 0, "End");
    TextEntryAppend(menu, kLastEntry, 174, 0, "Esc");
  } else {
    // Only the text differs here: the id is still 1108, so the choice takes the cancelling path
    // like the other last entries.
    TextEntryAppend(menu, kLastEntry, 175, 0, "Esc");
  }
}

bool Among(int32_t id, std::initializer_list<int32_t> ids) {
  for (int32_t k : ids)
    if (k == id) return true;
  return false;
}

// Commands that leave the input exactly as it is: the band stays on the screen and DialogOpen is
// not touched.
bool PassesThrough(int32_t id) {
  return Among(id, {611, 19100, 29050, 29021, 29022, 29023, 29246}) || (id >= 29004 && id <= 29019) ||
         (id >= 29249 && id <= 29257);
}

// Commands that keep the input alive but need the band off the screen while they run. An id added
// here gets a plain redraw of the band afterwards, unless BesideCommandDone treats it separately.
bool RunsBeside(int32_t id) {
  return Among(id, {103, 300, 301, 302, 306, 311, 312, 397, 399, 650, 651, 1016, 1017, 8217, 8218, 11001, 11003,
                    11004, 29201, 29216, 29219, 31005, 31006, 32135, 32145, 32146}) ||
         (id >= 1003 && id <= 1008);
}

// The status a step reads for the end entries of the menu: "Vonal Vége + Kilépés" ends
// the input (2), "Eldob + Új vonal" (Home) is the restart that the polyline steps read as
// 106, the others 101 to 105.
int32_t EndStatusOf(int32_t id) {
  // Plain subtraction would turn 1106 into 106, the restart status, so 1106 and 1107 are handled
  // before it. The rest follow the rule: 1101 gives 101 and 1105 gives 105.
  if (id == 1106) return POINT_RESULT_END;
  if (id == 1107) return 106;
  return id - 1000;
}

// Only color and width are compared; if the setting differs from the element's attributes in any
// other field, nothing is repainted.
void LineAttribChangedRepaint() {
  const BaseState& s = State();
  const LineAttrib& work = s.ElementLineAttrib;
  const LineAttrib& current = s.LineAttribSetting;
  if (work.color == current.color && work.width == current.width) return;
  ApplDllVezMu* host = Host();
  if (drawcmd::WorkAreaIsMain()) {
    const int32_t* c = s.MainClientRect;
    const RECT area{c[0], c[1], c[2], c[3]};
    InvalidateRect(host->MainWindowHandle, &area, TRUE);
  } else {
    WindowRedrawExt();
  }
}

void BesideCommandDone(int32_t id) {
  drawcmd::PointInputShared& input = *PointInputStateRecord();
  if (id == 301 || id == 29201) LineAttribChangedRepaint();
  // Cleared before the band or the prompt returns, because mouse moves are not passed to the band
  // while it is set.
  input.DialogOpen = 0;
  if (id == 1007) {
    ResetWorkLine();
    PointRubberUpdate(2);
    return;
  }
  // The same six ids that PointIsMenu lists in its fixed block. They restart the input through
  // Point() instead of redrawing the band, and both flags are set ahead of that call, as Restart
  // does in the mouse handler.
  if (Among(id, {1008, 1016, 1017, 32135, 32145, 32146})) {
    input.PromptPending = 1;
    input.KeepRubPoint = 1;
    Host()->InteractionBits &= ~0x2;
    Point();
    return;
  }
  if (id == 11001) SetLineViewWidht();
  PointRubberUpdate(2);
}

}  // namespace

using namespace drawcmd;

TARVO_EXPORT BOOL PointIsMenu(HMENU menu) {
  ApplDllVezMu* host = Host();
  const uint32_t bits = static_cast<uint32_t>(host->CommandMenuBits);
  const int32_t edit = EditingEnabled();
  bool any = false;
  const int32_t attribEntries[6] = {301, 302, 312, 300, 306, 311};
  // Each of the low six bits stands for one entry of the array: bits of 0x5 add 301 and 312. The
  // any flag remembers whether something was added, so that no separator opens the menu.
  for (int b = 0; b < 6; ++b)
    if (bits & (1u << b)) any |= AddBaseMenu(menu, attribEntries[b], 1) != 0;
  if ((bits & kExtraCommand) && host->CommandMenuId > 0) any |= AddBaseMenu(menu, host->CommandMenuId, edit) != 0;
  if ((bits & kExtraCommand) && edit && Among(host->CommandMenuId, {307, 323, 8004})) {
    if (any) MenuSeparatorAppend(menu);
    any |= AddFloatingMenu(menu, (bits & kPlacementDialogOn) ? 8218 : 8217, 1) != 0;
  }
  if (bits & kSwitches) {
    if (any) MenuSeparatorAppend(menu);
    // The text names what the click will do, not the present state: while line drawing is on, the
    // entry offers to switch it off.
    TextEntryAppend(menu, 650, LineDrawingOn(bits) ? 204 : 205, 0, nullptr);
    TextEntryAppend(menu, 651, FillDrawingOn(bits) ? 206 : 207, 0, nullptr);
    MenuSeparatorAppend(menu);
  } else if (any) {
    MenuSeparatorAppend(menu);
  }
  for (int32_t id : {1008, 1016, 1017, 32135, 32145, 32146}) AddBaseMenu(menu, id, 1);
  MenuSeparatorAppend(menu);
  // Both entries receive the editing flag only if Is_Undo_Command confirms their kind; otherwise
  // they are added with 0.
  AddBaseMenu(menu, 1005, Is_Undo_Command(1) != 0 ? edit : 0);
  AddBaseMenu(menu, 1006, Is_Undo_Command(2) != 0 ? edit : 0);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  EndEntriesAppend(menu, bits);
  return TRUE;
}

// The order of the tests matters, since whatever neither passes through nor runs beside ends the
// input. Entries 1101 to 1107 are used up here and return 0; every other ending command, 1108
// included, cancels the input and returns 1.
TARVO_EXPORT int32_t PointInputMenuCommand(int32_t commandId, int32_t act) {
  PointInputShared& input = *PointInputStateRecord();
  if (!input.PointInputFlag) return 1;
  // QuickKeySwitch sets this flag when it has restarted the input, and the next key clears it;
  // until then menu commands are answered with 0.
  if (input.KeyHandled) return 0;
  if (PassesThrough(commandId)) return 1;
  if (RunsBeside(commandId)) {
    if (act) {
      input.DialogOpen = 1;
      input.DlgPlacement = 2;
      PointRubberUpdate(4);
    } else {
      BesideCommandDone(commandId);
    }
    return 1;
  }
  // The second call for an ending command has nothing to do, because the first one already closed
  // the input.
  if (!act) return 0;
  PointInputClose();
  if (commandId >= 1101 && commandId <= 1107) {
    State().PointStatus = static_cast<uint8_t>(EndStatusOf(commandId));
    CommandProcessing();
    return 0;
  }
  ClosePointInput();
  return 1;
}

// Reports the cancel to the command. It does not call PointInputClose itself;
// PointInputMenuCommand has done that before coming here.
TARVO_EXPORT int32_t ClosePointInput(void) {
  BaseState& s = State();
  ApplDllVezMu* host = Host();
  if (static_cast<uint32_t>(host->CommandMenuBits) & kVariantA) {
    // The polyline entered so far goes off the screen with the input.
    set_draw_maszk(0);
    ResetWorkLine();
    // The count is held between 0 and MAX_WORK_POINTS because it sets the length of the copy.
    const int32_t n = s.InputPointCount < 0 ? 0 : (s.InputPointCount > MAX_WORK_POINTS ? MAX_WORK_POINTS : s.InputPointCount);
    std::memcpy(s.PointList, s.InputPointList, sizeof s.PointList[0] * static_cast<size_t>(n));
    s.PointCount = n;
    LineDraw(3);
    // Must be back at 1 before CommandProcessing, or the following step would draw with mask 0.
    set_draw_maszk(1);
    s.InputPointCount = 0;
  }
  s.PointStatus = POINT_RESULT_CANCEL;
  CommandProcessing();
  if (host->PointCancelHook) host->PointCancelHook();
  return 0;
}

// Cancels the input without wiping an entered polyline and without calling PointCancelHook, unlike
// ClosePointInput. Returns 0 if no input was running, 1 after a cancel.
TARVO_EXPORT int32_t DestroyRunningCommand(void) {
  PointInputShared& input = *PointInputStateRecord();
  if (!input.PointInputFlag) return 0;
  PointInputClose();
  State().PointStatus = POINT_RESULT_CANCEL;
  input.DialogOpen = 0;
  CommandProcessing();
  return 1;
}

// Nonzero pauses the input, zero resumes it. The pause is a flag and not a counter, so a single
// resume ends any number of pauses.
TARVO_EXPORT void PointInputEndStart(int32_t end) {
  PointInputShared& input = *PointInputStateRecord();
  if (!input.PointInputFlag) return;
  if (end) {
    input.DialogOpen = 1;
    input.DlgPlacement = 2;
    PointRubberUpdate(4);
  } else {
    input.DialogOpen = 0;
    PointRubberUpdate(2);
  }
}

