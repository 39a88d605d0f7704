// The selection (selected elements, their grip points, the reference point), the
// modification list of the block commands and the floating-menu entries, with the
// commands that act on the selection as a whole: change notification, repeated copy,
// highlighted redraw of a selected group and deletion.

#include "selection_lists.h"
#include "designation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "command_sequencer.h"
#include "drawing_settings.h"
#include "identify.h"
#include "list_append.h"
#include "message_box.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "work_area.h"
#include "../base/base.h"
#include "command.h"
#include "designation_internal.h"
#include "../render/render.h"

// The selection window, the selection cursor, the selection menu commands and the
// grips are built beside this unit: without them nothing is drawn or written.

namespace drawcmd {
namespace {

// Both block types are also defined in selection_menu.cpp with the same values, 512 and 516; a
// change here needs the same change there.
constexpr int32_t kSelectionResetOperation = 32001;
constexpr int32_t kCommandEndedMessage = 114;
constexpr int32_t kPlacePrompt = 28;
// Both bits live in the host's InteractionBits together with others, so they are or-ed in and
// masked out, never assigned.
constexpr int32_t kSelectionBit = 0x4;
constexpr int32_t kPreviousPointBit = 0x10;
constexpr int32_t kTextBlockType = 512;
constexpr int32_t kDimensionBlockType = 516;

// Elements and grips are two flat lists joined by address alone. The two walk indices name the
// entry the next GetNext call hands out, so there is one walk of each list at a time: a nested
// walk would move the outer one.
struct Selection {
  std::vector<DesignationElem> elems;
  size_t walk = 0;
  std::vector<DesignationPoint> points;
  size_t pointWalk = 0;
  int32_t owner = 0;  // the element added last: new grips belong to it
  DesignationReference reference{0, 0.0, 0.0, -1};
};
Selection g_Selection;

std::vector<ModificationElem> g_Modifications;
size_t g_ModificationWalk = 0;

std::vector<FloatingMenuEntry> g_FloatingMenu;

// Gives the index of the entry or -1. Kind 0 marks an unused entry, so asking for it finds
// nothing.
ptrdiff_t FindElem(uint8_t kind, int32_t address) {
  if (kind == 0) return -1;
  const auto& elems = g_Selection.elems;
  for (size_t i = 0; i < elems.size(); ++i)
    if (elems[i].Kind == kind && elems[i].Address == address) return static_cast<ptrdiff_t>(i);
  return -1;
}

// Compacts the list in place and keeps a running walk on the same next grip. With addresses A, B,
// A, C and pointWalk 3 (C comes next), removing A lowers the walk to 1 and leaves B, C, so C is
// still next.
void RemoveGrips(int32_t address) {
  auto& points = g_Selection.points;
  size_t kept = 0;
  size_t walk = g_Selection.pointWalk;
  for (size_t i = 0; i < points.size(); ++i) {
    if (points[i].Address == address) {
      if (i < g_Selection.pointWalk) --walk;
      continue;
    }
    points[kept++] = points[i];
  }
  points.resize(kept);
  g_Selection.pointWalk = walk;
}

void RemoveElemAt(size_t i) {
  // The address is copied before the erase, which moves the following entries down over this one.
  const int32_t address = g_Selection.elems[i].Address;
  g_Selection.elems.erase(g_Selection.elems.begin() + static_cast<ptrdiff_t>(i));
  // An entry already handed out is gone, so the walk steps back by one; otherwise the next element
  // would be skipped.
  if (i < g_Selection.walk) --g_Selection.walk;
  RemoveGrips(address);
}

void SetPoint(double* out, double x, double y) {
  if (!out) return;
  out[0] = x;
  out[1] = y;
}

// Registers the selection with the identification, so that a pick can pass over what
// is already selected.
[[maybe_unused]] const bool g_LookupRegistered =
    (drawrender::SetIdentSelectionLookup(&DesignationKindOf), true);

}  // namespace

// Looks by address only and returns the kind of the first match, or 0 for an address that is not
// selected. Identification calls it through the pointer registered above.
int32_t DesignationKindOf(int32_t address) {
  for (const DesignationElem& e : g_Selection.elems)
    if (e.Kind != 0 && e.Address == address) return e.Kind;
  return 0;
}

}  // namespace drawcmd

using namespace drawcmd;

// --- Selection ---------------------------------------------------------------------

TARVO_EXPORT int32_t DesignationElemListaAdd(int8_t kind, int32_t address, int32_t removeMode) {
  // A kind above 127 arrives negative in the signed parameter: 248 comes in as -8, and the cast
  // turns it back into 248 for the comparison.
  const uint8_t k = static_cast<uint8_t>(kind);
  const ptrdiff_t found = FindElem(k, address);
  // An element already in the list is removed in remove mode and otherwise left as it is, so no
  // pair of kind and address is stored twice. The result is 0 in both cases; 1 means that an
  // element was added.
  if (found >= 0) {
    if (removeMode) RemoveElemAt(static_cast<size_t>(found));
    return 0;
  }
  if (removeMode) {
    MessageBeep(MB_ICONWARNING);
    return 0;
  }
  if (!ListAppend(g_Selection.elems, DesignationElem{k, address}, "M40 Designation")) return 0;
  // Set only after a successful append. Grips added from now on get this address, so an element
  // has to be added before its grips.
  g_Selection.owner = address;
  return 1;
}

TARVO_EXPORT int32_t DesignationElemListaDelete(int8_t kind, int32_t address) {
  const ptrdiff_t found = FindElem(static_cast<uint8_t>(kind), address);
  if (found < 0) return 0;
  RemoveElemAt(static_cast<size_t>(found));
  return 1;
}

// The reference's Index keeps its old value, which does no harm: GetDesignationReference reports
// -1 as long as Set is 0.
TARVO_EXPORT void DesignationElemListaReset(void) {
  g_Selection.elems.clear();
  g_Selection.walk = 0;
  g_Selection.points.clear();
  g_Selection.pointWalk = 0;
  g_Selection.owner = 0;
  g_Selection.reference.Set = 0;
  g_Selection.reference.X = 0.0;
  g_Selection.reference.Y = 0.0;
}

// Also rewinds the element and grip walks, so it must be called before a loop over
// GetNextDesignationElem, even when the number itself is not needed. Calling it inside such a loop
// starts the loop over.
TARVO_EXPORT int32_t GetDesignationElemNumber(void) {
  g_Selection.walk = 0;
  g_Selection.pointWalk = 0;
  return static_cast<int32_t>(std::count_if(g_Selection.elems.begin(), g_Selection.elems.end(),
                                            [](const DesignationElem& e) { return e.Kind != 0; }));
}

TARVO_EXPORT int32_t GetNextDesignationElem(uint8_t* kind, int32_t* address) {
  auto& elems = g_Selection.elems;
  while (g_Selection.walk < elems.size() && elems[g_Selection.walk].Kind == 0) ++g_Selection.walk;
  // The walk stays at the end, so further calls keep returning 0 until GetDesignationElemNumber
  // rewinds it.
  if (g_Selection.walk >= elems.size()) {
    if (kind) *kind = 0;
    if (address) *address = 0;
    return 0;
  }
  const DesignationElem e = elems[g_Selection.walk++];
  if (kind) *kind = e.Kind;
  if (address) *address = e.Address;
  return 1;
}

// Follows an element whose record has moved. The grips and the owner are changed along with it,
// because the address is their only link to the element. An address that is not selected changes
// nothing and gives 0.
TARVO_EXPORT int32_t ChangeDesignationElemAdress(int32_t oldAddress, int32_t newAddress) {
  bool found = false;
  for (DesignationElem& e : g_Selection.elems) {
    if (e.Kind == 0 || e.Address != oldAddress) continue;
    e.Address = newAddress;
    found = true;
    break;
  }
  if (!found) return 0;
  for (DesignationPoint& p : g_Selection.points)
    if (p.Address == oldAddress) p.Address = newAddress;
  if (g_Selection.owner == oldAddress) g_Selection.owner = newAddress;
  return 1;
}

TARVO_EXPORT void DesignationPointListaAdd(double x, double y, int8_t index) {
  ListAppend(g_Selection.points,
             DesignationPoint{g_Selection.owner, static_cast<uint8_t>(index), x, y},
             "M41 Designation Points");
}

// Returns the first grip with this address and index. The output is left untouched when there is
// none, and a null output turns the call into a plain test.
TARVO_EXPORT int32_t GetAdressIndentPoint(int32_t address, int32_t index, double* point) {
  for (const DesignationPoint& p : g_Selection.points) {
    if (p.Address != address || p.Index != index) continue;
    SetPoint(point, p.X, p.Y);
    return 1;
  }
  return 0;
}

// The grip with index 0 goes to mainPoint, the others fill the arrays in list order. With capacity
// 2 and grips 0, 1, 5, 6 the arrays get 1 and 5, and 6 is dropped. The result is 1 when no grip
// other than index 0 exists, which includes an element without grips.
TARVO_EXPORT int32_t GetElemDesignationPoints(int32_t address, double* points, int32_t* indices,
                                              int32_t capacity, double* mainPoint) {
  // Slots that stay unused are recognised by index -1, since 0, 0 is also a valid position.
  for (int32_t i = 0; i < capacity; ++i) {
    if (points) SetPoint(points + 2 * i, 0.0, 0.0);
    if (indices) indices[i] = -1;
  }
  SetPoint(mainPoint, 0.0, 0.0);
  int32_t filled = 0;
  bool other = false;
  for (const DesignationPoint& p : g_Selection.points) {
    if (p.Address != address) continue;
    if (p.Index == 0) {
      SetPoint(mainPoint, p.X, p.Y);
      continue;
    }
    // Noted before the capacity test, so that the result does not depend on the room in the
    // arrays.
    other = true;
    if (filled >= capacity) continue;
    if (points) SetPoint(points + 2 * filled, p.X, p.Y);
    if (indices) indices[filled] = p.Index;
    ++filled;
  }
  return other ? 0 : 1;
}

TARVO_EXPORT int32_t GetNextDesignationPoint(double* point) {
  if (g_Selection.pointWalk >= g_Selection.points.size()) {
    // Unlike the element walk, this one rewinds itself at the end: the call after a 0 starts again
    // with the first grip.
    g_Selection.pointWalk = 0;
    return 0;
  }
  const DesignationPoint p = g_Selection.points[g_Selection.pointWalk++];
  SetPoint(point, p.X, p.Y);
  return 1;
}

TARVO_EXPORT bool IsNearDesignationPoint(double* x, double* y, double toleranceX, double toleranceY,
                                         int32_t* index, int32_t* address) {
  if (index) *index = -1;
  if (address) *address = -1;
  if (!x || !y) return false;
  // The position is copied because a hit overwrites x and y, while later grips must still be
  // measured from the point asked for.
  const double qx = *x, qy = *y;
  bool hit = false;
  for (const DesignationPoint& p : g_Selection.points) {
    const double dx = std::fabs(qx - p.X), dy = std::fabs(qy - p.Y);
    // The comparison is strict, so a tolerance of 0 catches nothing, not even a grip exactly at
    // the point.
    if (!(dx < toleranceX && dy < toleranceY)) continue;
    hit = true;
    // The capture box shrinks to the hit, so a later grip replaces it only when it is nearer on
    // both axes. After a hit at offsets 3 and 1, a grip at 2 and 0.5 wins, while one at 2 and 2
    // does not.
    toleranceX = dx;
    toleranceY = dy;
    *x = p.X;
    *y = p.Y;
    if (index) *index = p.Index;
    if (address) *address = p.Address;
  }
  return hit;
}

TARVO_EXPORT void SetDesignationReference(double x, double y, int32_t index) {
  g_Selection.reference = DesignationReference{1, x, y, index};
}

// Without a reference the outputs are 0, 0 and -1, so a caller that ignores the result works from
// the origin.
TARVO_EXPORT int32_t GetDesignationReference(double* point, int32_t* index) {
  const DesignationReference r = g_Selection.reference;
  if (!r.Set) {
    SetPoint(point, 0.0, 0.0);
    if (index) *index = -1;
    return 0;
  }
  SetPoint(point, r.X, r.Y);
  if (index) *index = r.Index;
  return 1;
}

// --- Modification list -------------------------------------------------------------

TARVO_EXPORT void ModificationListaAdd(int32_t address, int8_t flags) {
  ListAppend(g_Modifications, ModificationElem{address, static_cast<uint8_t>(flags)},
             "M42 Modification");
}

TARVO_EXPORT void ModificationListaReset(void) {
  g_Modifications.clear();
  g_ModificationWalk = 0;
}

// Rewinds the modification walk as well, so it comes before a loop over GetNextModification.
TARVO_EXPORT int32_t GetModificationNumber(void) {
  g_ModificationWalk = 0;
  return static_cast<int32_t>(g_Modifications.size());
}

TARVO_EXPORT int32_t GetNextModification(int32_t* address, int8_t* flags) {
  if (g_ModificationWalk >= g_Modifications.size()) {
    if (address) *address = 0;
    if (flags) *flags = 0;
    return 0;
  }
  const ModificationElem m = g_Modifications[g_ModificationWalk++];
  if (address) *address = m.Address;
  if (flags) *flags = static_cast<int8_t>(m.Flags);
  return 1;
}

// --- Floating menu -----------------------------------------------------------------

TARVO_EXPORT void AddNextFloatingMenu(const MenuEntry* item, int32_t ownBitmap) {
  if (!item) return;
  FloatingMenuEntry e{};
  // Copies the entry with its bitmap handle, not the bitmap itself. The ownership mark decides
  // whether DeleteFloatingMenuBmp deletes the bitmap, so a picture marked as owned must not be
  // deleted elsewhere.
  std::memcpy(&e.Item, item, sizeof e.Item);
  e.OwnsPicture = ownBitmap;
  ListAppend(g_FloatingMenu, e, "M43 Floating Menu");
}

// Returns 0 when the entry is found and 1 when it is not, the reverse of the selection lookups.
// The pointer handed out leads into the vector, so it is valid only until an entry is added or the
// list is cleared.
TARVO_EXPORT int32_t FindFloatingMenu(int16_t commandId, MenuEntry** entry) {
  for (FloatingMenuEntry& e : g_FloatingMenu) {
    if (e.Item.Id != commandId) continue;
    if (entry) *entry = &e.Item;
    return 0;
  }
  return 1;
}

TARVO_EXPORT void DeleteFloatingMenuBmp(void) {
  for (const FloatingMenuEntry& e : g_FloatingMenu) {
    const HBITMAP picture = e.Item.Picture;
    if (e.OwnsPicture && picture) DeleteObject(picture);
  }
  g_FloatingMenu.clear();
}

// --- Commands on the selection -----------------------------------------------------

TARVO_EXPORT void SelectionChangedNotify(int32_t commandId) {
  // The hook receives the address of this local, so the pointer must not be kept after the call.
  int32_t id = commandId;
  CallApplicationHook(kSelectionResetOperation, 0, reinterpret_cast<intptr_t>(&id), 0);
  SearchMarkClear();
}

// A nonzero fill loads the selection into the paste buffer first. CopySelectionStep restarts the
// command with 0, which leaves the buffer as it is. The point entry is queued before the step
// because the step reads its result.
TARVO_EXPORT void CopySelectionCommand(int32_t fill) {
  ApplDllVezMu* host = drawbase::Host();
  if (fill) SelectionToPasteBuffer();
  host->InteractionBits |= kSelectionBit;
  ProcessClear();
  ProcessItem(Point, rubber_paste, kPlacePrompt, nullptr, 0);
  ProcessItem(CopySelectionStep, nullptr, 0, nullptr, 0);
  DeleteFloatingDesignationCursor();
  host->InteractionBits |= kSelectionBit | kPreviousPointBit;
  CommandProcessing();
}

TARVO_EXPORT int32_t CopySelectionStep(void) {
  ApplDllVezMu* host = drawbase::Host();
  double history[8] = {};
  // Any result other than a point ends the repetition: the selection bit is cleared and the queue
  // emptied.
  if (GetPoint(history) != POINT_RESULT_POINT) {
    host->InteractionBits &= ~kSelectionBit;
    ProcessClear();
    MessageLine(kCommandEndedMessage, host->BaseResourceInstance);
    return 0;
  }
  double reference[2] = {};
  int32_t grip = 0;
  GetDesignationReference(reference, &grip);
  // The offset leads from the reference to the new point: reference 10, 20 and point 35, 15 give
  // 25, -5, without rotation.
  const double dx = history[0] - reference[0], dy = history[1] - reference[1], angle = 0.0;
  CommandTypeChange();
  set_draw_maszk(1);
  SetTranszform(0, &dx, &dy, &angle);
  PasteFromDesignation(2);
  // The refresh takes highlights off the window, so the selection and its cursor are drawn after
  // it.
  RefreshScreenGrafiks();
  DesignationWindowRedraw();
  const PointInputState* input = PointInputStateRecord();
  DrawFloatingDesignationCursor(input->MousePos[0], input->MousePos[1], 0);
  CopySelectionCommand(0);
  return 0;
}

TARVO_EXPORT void DrawSelectedGroup(int32_t address) {
  if (address < 1 || get_record_type(address) != REC_GROUP_START) return;
  ApplDllVezMu* host = drawbase::Host();
  set_record_adress(address);
  record_data_read(REC_GROUP_START);
  // Taken while the group's header is the record read last; the loop below reads the members over
  // it.
  const int32_t graphicType = GetGrafikType();
  // The members are walked from the start record; a skip mode would pass over them.
  const int32_t skipMode = host->GroupSkipMode;
  host->GroupSkipMode = 0;
  host->InGroupFlag = 1;
  set_record_adress(address);
  // Every record is walked, so that the end is met whatever its layer; members on
  // layers that are not shown stay undrawn.
  const DrawingSettings* settings = host->DrawingSettingsRecord;
  // The walk stops at the first group end it meets, or at the end of the records if there is none.
  for (uint8_t type = next_record(252, 1); type != REC_TERMINATOR && type != REC_GROUP_END;
       type = next_record(252, 1)) {
    const uint8_t layer = get_record_layer();
    // Layer 0 is none of the table's layers (1..255).
    if (type == REC_EMPTY || !settings || layer == 0 ||
        settings->Layers.States[layer - 1] != 1)
      continue;
    record_data_read(type);
    DrawSelectedElem(type, 0);
  }
  host->GroupSkipMode = skipMode;
  // The grips are computed from the group's own header.
  set_record_adress(address);
  record_data_read(REC_GROUP_START);
  GroupGrips(1);
  if (graphicType == kTextBlockType) TextBlockGrip(1);
  if (graphicType == kDimensionBlockType) DimensionBlockGrips(1, 0);
}

TARVO_EXPORT void DeleteSelection(void) {
  CommandTypeChange();
  PasteFromDesignation(4);
  MessageLine(kCommandEndedMessage, drawbase::Host()->BaseResourceInstance);
  EnabledToolBarAll();
}
