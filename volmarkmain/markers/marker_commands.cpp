// The marker command dispatcher of the modules, the deletion commands (by pick, by
// window, the whole page), the settings command's deletion with its question, and the
// selection list's hooks that describe and delete marker elements.
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "cp1250.h"
#include "designation.h"
#include "floating_menus.h"
#include "highlight.h"
#include "host_base_state.h"
#include "identify.h"
#include "line_draw.h"
#include "markers_internal.h"
#include "records/records.h"
#include "context/shell_context.h"
#include "message_box.h"
#include "output_targets.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "selection_lists.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "work_area.h"

namespace volmark {
namespace {

// First corner of the deletion window, set by MarkerDeleteWindowFirstCorner and read by the band
// and by the final step.
double g_Corner[2] = {};

BaseState& Base() { return *HostBaseState(ShellHost()); }
HINSTANCE HostResources() { return ShellHost() ? ShellHost()->BaseResourceInstance : nullptr; }
int32_t Selected() { return LiveMarkerState().SelectedKind; }
bool KindValid() { return Selected() >= 0 && Selected() < MARKER_KINDS; }

bool KeysHeld() {
  return (GetKeyState(VK_SHIFT) & 0x8000) || (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_SPACE) & 0x8000);
}
// Automatic markers are taken while Shift, Ctrl or Space is held; once taken in a command
// they stay taken.
void MarkerAutoFlagFromKeys(bool current) { MarkerAccept().automatic = current || KeysHeld(); }

void CommonStart(uint32_t id) {
  DesignationWindowClear(0);
  LastCommand(static_cast<int32_t>(id));
  DestroyRunningCommand();
  ShellHost()->InteractionBits |= 2;
}

void Current(double* point) {
  double history[8] = {};
  GetPoint(history);
  point[0] = history[0];
  point[1] = history[1];
}

// Run after a deletion: the page's flags are found again by a scan and stored, the write type is
// reset to 0, and the toolbar follows the new flags.
void DeletionRefresh() {
  const int32_t flags = PageMarkerFlagsScan(1);
  SetWriteGrafikType(0);
  WindowRedraw();
  MarkersChanged();
  MarkeredDisabledVOLMARKToolBar(1, flags);
}

// Finds the marker kind from a stored type number, the inverse of MarkerAreaType. From 10121 on
// each kind has five numbers: 10131 gives 10 / 5 + 2 = 4. The gaps 10109, 10110, 10119 and 10120
// and all numbers outside the ranges give -1.
int32_t KindOfType(int32_t type) {
  if (type >= 10101 && type <= 10108) return 0;
  if (type >= 10111 && type <= 10118) return 1;
  if (type >= 10121 && type <= 10274) return (type - 10121) / 5 + 2;
  return -1;
}

bool KindZeroOrOne() { return Selected() == 0 || Selected() == 1; }

// The first point of the polyline in the work area becomes the pick point.
void PickPointAtFirstPoint() {
  LineAttrib line{};
  int32_t n = 0;
  double points[2 * (MAX_WORK_POINTS + 1)];
  GetLine(&line, &n, points);
  if (n < 1) return;
  BaseState& b = Base();
  b.PointHistory[0] = points[0];
  b.PointHistory[1] = points[1];
}

}  // namespace

// Identifies the element at the pick point again and deletes it when it is a part of a
// marker area of the kind.
bool MarkerPartDeleteAtPoint(int32_t kind) {
  const uint8_t type = IdSearchExistItem();
  if (type != REC_POLYLINE && type != REC_FILLED_POLYLINE) return false;
  // The search has made the found element the current one, so the type asked for here is that
  // element's.
  if (KindOfType(GetGrafikType()) != kind) return false;
  const double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
  DeleteNextRecord();
  return true;
}

// An area marker consists of up to three records on the same points. After the picked one is
// deleted, the search is repeated at the same point until it meets nothing, another record type or
// another kind. A text is a single record and needs no search. The one CommandTypeChange covers
// all parts.
void MarkerDeletePicked(uint8_t type, int32_t kind) {
  const double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
  CommandTypeChange();
  DeleteNextRecord();
  if (type == REC_POLYLINE || type == REC_FILLED_POLYLINE)
    while (MarkerPartDeleteAtPoint(kind)) {
    }
  DeletionRefresh();
}

// Turns the dialog's switches into what a deletion covers. Without a selected kind (s below 0) it
// takes all kinds, all pages and the automatic markers. Otherwise automatic markers need their
// switch, and since just kinds 0 and 1 have them, they drop out when a single higher kind is
// deleted: s = 5 with all switches on gives automatic = false, s = 1 gives true.
MarkerDeleteChoice MarkerDeleteOptions(int32_t s) {
  const MarkerSettings& set = Markers();
  MarkerDeleteChoice c{};
  c.onlyKind = set.deleteMarker && s >= 0;
  c.onlyPage = set.deletePage && s >= 0;
  c.automatic = s < 0 || (set.deleteAuto && (s <= 1 || !set.deleteMarker));
  return c;
}

namespace {

void MarkerDeleteByPickStart();

// Deletes one marker per pick and queues the next pick, so the command runs until the point input
// returns something other than an accepted point. A miss or a marker of a kind not taken gives a
// beep and the command goes on.
int32_t MarkerDeleteByPickStep() {
  if (Base().PointStatus != 1) {
    ProcessClear();
    MessageLine(114, HostResources());
    return 0;
  }
  MarkerAutoFlagFromKeys(MarkerAccept().automatic);
  const uint8_t type = IdSearchExistItem();
  int32_t kind = 0;
  if (type != 0 && MarkerElementAccepted(type, &kind)) MarkerDeletePicked(type, kind);
  else MessageBeep(MB_OK);
  MarkerDeleteByPickStart();
  return 0;
}

void MarkerDeleteByPickStart() {
  const MarkerAcceptance& a = MarkerAccept();
  ProcessClear();
  PressedToolBar(a.allKinds ? 31732 : 31731);
  // The prompt tells what will be taken. Automatic markers are mentioned for all kinds or for
  // kinds 0 and 1; for a higher kind the held keys do not change the text.
  int32_t prompt;
  if (a.allKinds) prompt = a.automatic ? 1621 : 1619;
  else if (a.automatic && KindZeroOrOne()) prompt = 1620;
  else prompt = KindZeroOrOne() ? 1618 : 1622;
  ProcessItem(Point, nullptr, prompt, ShellResources(), 11);
  ProcessItem(MarkerDeleteByPickStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

void MarkerDeleteAllOnPage(int32_t id) {
  PressedToolBar(id);
  MessageLine(1635, ShellResources());
  CommandTypeChange();
  set_draw_maszk(0);
  ScreenON();
  // The zero in second place means no window, so the coordinates are unused and the whole page is
  // searched.
  const int32_t deleted = MarkeredDeleteAreaSelect(1, 0, 0, 0, 0, 0);
  ScreenOFF();
  if (deleted) DeletionRefresh();
  MessageLine(114, HostResources());
  EnabledToolBarAll();
}

void MarkerDeleteByWindowStart();

// Draws the window from the first corner to the cursor and highlights the markers it would take.
// The selection is the same call as in the final step, but with 0 in first place, which leaves the
// elements in the drawing.
void MarkerDeleteWindowRubber(int32_t flags) {
  if (flags & 4) RefreshScreenGrafiks();
  if (!(flags & 2)) return;
  double rub[2];
  GetRubPoint(rub);
  const double frame[10] = {g_Corner[0], g_Corner[1], rub[0], g_Corner[1], rub[0], rub[1],
                            g_Corner[0], rub[1], g_Corner[0], g_Corner[1]};
  const LineAttrib line{};
  BaseState& b = Base();
  uint32_t colours[32];
  // The colours are set to zero just for the frame and must be put back before the markers are
  // highlighted.
  std::memcpy(colours, b.ColorsInUse, sizeof colours);
  for (size_t i = 0; i < std::size(b.ColorsInUse); ++i) b.ColorsInUse[i] = 0;
  SetLine(&line, 5, frame);
  LineDraw(1);
  std::memcpy(b.ColorsInUse, colours, sizeof colours);
  SetHighLight();
  MarkeredDeleteAreaSelect(0, 1, g_Corner[0], g_Corner[1], rub[0], rub[1]);
  SetDrawLight();
}

int32_t MarkerDeleteByWindowStep() {
  if (Base().PointStatus != 1) {
    ProcessClear();
    MessageLine(114, HostResources());
    return 0;
  }
  double second[2];
  Current(second);
  CommandTypeChange();
  set_draw_maszk(0);
  ScreenON();
  const int32_t deleted = MarkeredDeleteAreaSelect(1, 1, g_Corner[0], g_Corner[1], second[0], second[1]);
  ScreenOFF();
  if (deleted) DeletionRefresh();
  // The keys are read after this window is done, so they count for the next one; its first corner
  // reads them once more.
  MarkerAutoFlagFromKeys(MarkerAccept().automatic);
  MarkerDeleteByWindowStart();
  return 0;
}

int32_t MarkerDeleteWindowFirstCorner() {
  ProcessClear();
  if (Base().PointStatus != 1) {
    MessageLine(114, HostResources());
    return 0;
  }
  Current(g_Corner);
  const MarkerAcceptance& a = MarkerAccept();
  PressedToolBar(a.allKinds ? 31736 : 31735);
  // The acceptance is held by reference, so the prompt chosen below already reflects the keys held
  // at this corner.
  MarkerAutoFlagFromKeys(a.automatic);
  int32_t prompt;
  if (a.allKinds) prompt = a.automatic ? 1631 : 1629;
  else if (a.automatic && KindZeroOrOne()) prompt = 1630;
  else prompt = KindZeroOrOne() ? 1628 : 1632;
  ProcessItem(Point, MarkerDeleteWindowRubber, prompt, ShellResources(), 0);
  ProcessItem(MarkerDeleteByWindowStep, nullptr, 0, nullptr, 0);
  ShellHost()->CommandMenuBits |= 0x100;
  CommandProcessing();
  return 0;
}

void MarkerDeleteByWindowStart() {
  const MarkerAcceptance& a = MarkerAccept();
  ProcessClear();
  PressedToolBar(a.allKinds ? 31736 : 31735);
  int32_t prompt;
  if (a.allKinds) prompt = a.automatic ? 1626 : 1624;
  else if (a.automatic && KindZeroOrOne()) prompt = 1625;
  else prompt = KindZeroOrOne() ? 1623 : 1627;
  ProcessItem(Point, nullptr, prompt, ShellResources(), 0);
  ProcessItem(MarkerDeleteWindowFirstCorner, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

// Returns the system string of the number, or the fallback when it comes back empty.
std::string Text(int32_t id, const char* fallback) {
  char text[512] = {};
  ElSysString(id, text, sizeof text);
  return text[0] ? text : fallback;
}

}  // namespace

// Builds the question from the same choice the deletion uses, but for the kind selected in the
// dialog's working copy. A single kind is named only when s is not negative, so the name lookup
// has an index. The answer 6 is IDYES; any other one refuses.
bool MarkerDeleteConfirm(HWND owner, const MarkerState& working) {
  const int32_t s = working.SelectedKind;
  const MarkerDeleteChoice c = MarkerDeleteOptions(s);
  std::string message;
  if (c.onlyKind) {
    char line[600];
    std::snprintf(line, sizeof line, Text(1660, "A(z) '%s' jelölés elemei törlődnek"_cp).c_str(),
                  working.Kinds[s].Name);
    message = line;
  } else {
    message = Text(1661, "Minden jelölés elemei törlődnek"_cp);
  }
  if (c.onlyPage) message.append(1, '\n').append(Text(1662, "csak az aktuális tervlapon"_cp));
  message.append(1, '\n').append(Text(1663, "a mező tervlapjain."_cp));
  message.append(1, '\n').append(Text(c.automatic ? 1664 : 1665, ""));
  message += "\n\n" + Text(1658, "Folytatja?");
  return VolmarkBoxQuestion(owner, nullptr, 0, message.c_str(), 16, 4) == 6;
}

void MarkerSettingsCommand(HWND owner) {
  MarkerSettingsLoad();
  const INT_PTR result = DialogBoxParamA(ShellResources(), "Markered_SetBox", owner, MarkerSetDlgProc, 0);
  // Result 2 is the dialog's request to delete. It goes no further without a module callback,
  // because deleting on all pages is left to that callback.
  if (result != 2 || !MarkerModuleCallback()) return;
  const MarkerDeleteChoice c = MarkerDeleteOptions(Selected());
  MarkerAccept().allKinds = !c.onlyKind;
  MarkerAccept().automatic = c.automatic;
  MessageLine(1635, ShellResources());
  if (c.onlyPage) {
    CommandTypeChange();
    set_draw_maszk(0);
    ScreenON();
    const int32_t deleted = MarkeredDeleteAreaSelect(1, 0, 0, 0, 0, 0);
    ScreenOFF();
    if (deleted) {
      PageMarkerFlagsScan(1);
      WindowRedraw();
    }
  } else {
    // Value 4 is a bit of its own beside the two change bits, and asks the module to delete across
    // the field with the acceptance set above.
    MarkerModuleCallback()(4);
  }
  MessageLine(114, HostResources());
  SetWriteGrafikType(0);
  MarkersChanged();
  const int32_t page = MarkerCurrentPage();
  if (page > 0 && page <= ELL_PAGE_MARKER_WORDS) MarkeredDisabledVOLMARKToolBar(1, EllRecord().PageMarkerWords[page - 1]);
}

}  // namespace volmark

using namespace volmark;

// Entry for the modules' marker commands. The callback is stored first and stays in use for the
// steps that run after this call has returned. The deletion commands come in pairs, the lower
// number for the selected kind and the higher for all kinds, so a valid selection is demanded only
// of the lower one.
TARVO_EXPORT void ExecuteMarkeredCommand(uint32_t id, MarkerCommandCallback callback) {
  MarkerModuleCallback() = callback;
  if (!HostBaseState(ShellHost())) return;
  MarkerAcceptance& accept = MarkerAccept();
  switch (id) {
    case 31724:
      DesignationWindowClear(0);
      LastCommand(static_cast<int32_t>(id));
      DestroyRunningCommand();
      PressedToolBar(31724);
      MarkerSettingsCommand(ShellHost()->MainWindowHandle);
      EnabledToolBarAll();
      return;
    case 31725:
    case 31726:
    case 31727:
    case 31728:
    case 31729:
      if (!KindValid()) return;
      CommonStart(id);
      MarkerSettingsLoad();
      if (id == 31725) MarkerRectangleStart();
      else if (id == 31726) MarkerPolygonStart();
      else if (id == 31727) MarkerThreePointStart();
      else if (id == 31728) {
        // Cleared here and not inside MarkerRadiusCommand, which is also entered again after a
        // measurement and needs the flag then.
        MarkerMeasuredFlagClear();
        MarkerRadiusCommand();
      } else {
        MarkerTextStart();
      }
      return;
    case 31731:
    case 31732:
      if (id == 31731 && !KindValid()) return;
      CommonStart(id);
      accept.allKinds = id == 31732;
      MarkerAutoFlagFromKeys(false);
      MarkerDeleteByPickStart();
      return;
    case 31733:
    case 31734:
      if (id == 31733 && !KindValid()) return;
      DesignationWindowClear(0);
      DestroyRunningCommand();
      accept.allKinds = id == 31734;
      MarkerAutoFlagFromKeys(false);
      MarkerDeleteAllOnPage(static_cast<int32_t>(id));
      return;
    case 31735:
    case 31736:
      if (id == 31735 && !KindValid()) return;
      CommonStart(id);
      accept.allKinds = id == 31736;
      MarkerAutoFlagFromKeys(false);
      MarkerDeleteByWindowStart();
      return;
    default:
      return;
  }
}

// Adds one row for a marker element to the selection list: the title in the first column, the
// description in the second. Elements with a type outside 10101 to 10274 are left alone, and row
// and itemValue are changed only when a row was added.
TARVO_EXPORT void MarkerDesignationDescribe(HWND list, int32_t, int32_t* itemValue, int32_t* row) {
  const int32_t type = GetGrafikType();
  if (type < 10101 || type > 10274 || !list || !itemValue || !row) return;
  static char title[32] = "Terv jel\xf6l\xe9s.......";
  static bool loaded = false;
  if (!loaded) {
    char text[32] = {};
    ElSysString(1666, text, sizeof text);
    if (text[0]) std::snprintf(title, sizeof title, "%s", text);
    loaded = true;
  }
  const std::string line = Text(1611, "vonal"), elem = Text(1612, "elem");
  // "'Bontás' <vonal>": what the marker does and what it works on.
  const auto operation = [](const std::string& what, const std::string& on) {
    return std::string(1, '\'').append(what).append("' <").append(on).append(1, '>');
  };
  std::string description;
  if (type >= 10101 && type <= 10104) description = operation(Text(1609, "Bont\xe1s"), line);
  else if (type >= 10105 && type <= 10108) description = operation(Text(1609, "Bont\xe1s"), elem);
  else if (type >= 10111 && type <= 10114) description = operation(Text(1610, "\xc9p\xedt\xe9s"), line);
  else if (type >= 10115 && type <= 10118) description = operation(Text(1610, "\xc9p\xedt\xe9s"), elem);
  else if (type == 10109 || type == 10110 || type == 10119 || type == 10120) description = "-?\?\?- <?\?\?>";
  else {
    const int32_t k = (type - 10121) / 5 + 2;
    if (k >= MARKER_KINDS) {
      // The backslashes between the question marks keep a compiler from reading them as trigraphs.
      description = "'-?\?\?-' <?\?\?> <" + elem + ">";
    } else {
      const MarkerDefinition& d = LiveMarkerState().Kinds[k];
      char name[160];
      if (d.Name[0]) std::snprintf(name, sizeof name, "'%.63s'", d.Name);
      else std::snprintf(name, sizeof name, "Name='?\?\?' [Jel=%i.] [Sequence=%i.]", static_cast<int>(k),
                         static_cast<int>(d.Position));
      description = std::string(name) + " <" + elem + ">";
    }
  }
  std::string first = std::string(title) + ":";
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = *row;
  item.lParam = *itemValue | 2;
  item.pszText = first.data();
  const int index = static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  LVITEMA sub{};
  sub.iSubItem = 1;
  sub.pszText = description.data();
  // The list may place the row elsewhere than asked, so the second column goes to the index it
  // returned, or to the requested row if inserting failed.
  SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(index < 0 ? *row : index), reinterpret_cast<LPARAM>(&sub));
  ++*row;
  *itemValue = 1;
}

// Deletes one marker by its address, or with -1 all markers in the selection list; zero and other
// negative values do nothing. For an address, 1 means deleted. For the list, 1 means that it is
// empty afterwards, so elements that are no markers lead to 0.
TARVO_EXPORT int32_t MarkerDesignationDelete(int32_t address) {
  MarkerAccept().allKinds = true;
  MarkerAccept().automatic = true;
  if (address > 0) {
    set_record_adress(address);
    const uint8_t type = static_cast<uint8_t>(get_record_type(address));
    int32_t kind = 0;
    record_data_read(type);
    if (!MarkerElementAccepted(type, &kind)) return 0;
    // The siblings of an area are found at its first point.
    if (type != REC_TEXT) PickPointAtFirstPoint();
    SetIndentJel(address);
    MarkerDeletePicked(type, kind);
    return 1;
  }
  if (address != -1) return 0;
  bool deleted = false, undoStarted = false;
  // Each deletion also removes entries from the list, so the pass is broken off and begun again
  // with a fresh count. The loop ends with a pass that finds no further marker.
  for (bool again = true; again;) {
    again = false;
    const int32_t count = GetDesignationElemNumber();
    for (int32_t i = 0; i < count; ++i) {
      uint8_t kindByte = 0;
      int32_t elem = 0;
      if (!GetNextDesignationElem(&kindByte, &elem)) break;
      const uint8_t type = static_cast<uint8_t>(get_record_type(elem));
      if (type != REC_POLYLINE && type != REC_TEXT && type != REC_FILLED_POLYLINE) continue;
      set_record_adress(elem);
      record_data_read(type);
      int32_t kind = 0;
      if (!MarkerElementAccepted(type, &kind)) continue;
      const double zero = 0.0;
      SetTranszform(0, &zero, &zero, &zero);
      SetIndentJel(elem);
      // Called before the first deletion only, so a list without markers leaves no empty step
      // behind.
      if (!undoStarted) {
        CommandTypeChange();
        undoStarted = true;
      }
      // Has to come before the deletion and the search, while the work area still holds this
      // record's points.
      if (type != REC_TEXT) PickPointAtFirstPoint();
      DeleteNextRecord();
      DesignationElemListaDelete(static_cast<int8_t>(kindByte), elem);
      deleted = true;
      if (type != REC_TEXT) {
        for (;;) {
          const uint8_t part = IdSearchExistItem();
          if (part != REC_POLYLINE && part != REC_FILLED_POLYLINE) break;
          if (KindOfType(GetGrafikType()) != kind) break;
          // The address is noted before the part is deleted, because its list entry is removed by
          // that address afterwards.
          const int32_t partAddress = GetIndentJel();
          SetTranszform(0, &zero, &zero, &zero);
          DeleteNextRecord();
          DesignationElemListaDelete(static_cast<int8_t>(part), partAddress);
        }
      }
      again = true;
      break;
    }
  }
  if (deleted) DeletionRefresh();
  return GetDesignationElemNumber() == 0 ? 1 : 0;
}
