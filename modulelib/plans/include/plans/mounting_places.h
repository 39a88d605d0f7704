// The mounting places of a field as the place dialogs edit them: the edit transaction
// on a working copy with its commit and rollback, the place kinds, a new place's
// defaults, the name rule, the list order, the automatic sub-place names and the
// module's current position. The place list is the store's Places().
#pragma once

#include <cstdint>
#include <vector>

#include "stores/places.h"
#include "win32.h"

namespace modulelib {

// Kinds: 0 no panel, 2 panel, 4 small panel; one more while made in the running edit
// transaction.
constexpr uint8_t kPlaceNoPanel = 0, kPlaceNoPanelNew = 1, kPlacePanel = 2, kPlacePanelNew = 3,
                  kPlaceSmallPanel = 4, kPlaceSmallPanelNew = 5;
// The most places the dialogs and the import make.
constexpr int kPlaceMade = 254;
constexpr int kPlaceSegments = 16;
extern const char* const kPlaceNoDescription;  // "Nincs elnevezve..."

// The place dialogs' state: the place shown (1-based record index), its sub-place
// (0..61, -1 none chosen), and whether a place or the order was changed.
struct PlaceEditState {
  int32_t currentPlace = 1;
  int32_t currentSubPlace = 0;
  int32_t changed = 0;
  int32_t orderMoved = 0;
};
PlaceEditState& PlaceEditor();

bool PlaceKindIsPanel(uint8_t kind);
// The default strip name of sub-place `index` (0..61): "X1".."X62".
void PlaceStripDefaultName(char (&name)[17], int index);

// What a new place is made of.
struct NewPlace {
  int field = 1;
  uint8_t kind = kPlaceNoPanelNew;
  int32_t planned = 1;
  int32_t protection = 0;
  const char* name = "";
  const char* description = nullptr;  // null or "": kPlaceNoDescription
  bool typed = true;                  // a typed place appended at the end takes the count
};
// Makes the place in the first free record or appends one: its record index, or -1
// with message 60 (unless `limitShown` says it was shown already) when 254 places
// exist.
int PlaceNewMake(HWND dialog, const NewPlace& place, bool* limitShown = nullptr);

// The name rule: a leading '+' goes; an empty name (56) and the name of another place
// of the same field in use (57) are refused with their message. The placeholder place
// is exempt. True when refused.
bool PlaceNameRefused(HWND dialog, int recordIndex, char* name);
// True when a place in use of `field` (0 counts as 1) other than record `recordIndex`
// has the name.
bool PlaceNameTakenInField(int field, int recordIndex, const char* name);

// The record indexes of the places in use in list order (the order table without its
// gaps).
std::vector<int> PlaceOrderList();
// The order: the current place to order position `row`; 1 when it moved.
int PlaceOrderMove(int refresh, int row);
int PlaceOrderDrop(int row);
// Order numbers from the order positions; the changed flag is set.
void PlaceOrderRenumber();

// The current place and sub-place of the dialogs from the module's position, and back.
void PlacePositionTake();
void PlacePositionGive();
void AutoNameSubPlace();

// The edit transaction: a working copy of 256 records becomes the place list. Begin is
// false when no working copy can be had. Commit turns the new kinds into their lasting
// ones, gives the new places their elements (a failure drops the transaction), and
// writes the places when something changed; false when it was dropped.
bool PlaceEditBegin();
bool PlaceEditCommit();
void PlaceEditRollback();
bool PlaceEditRunning();

}  // namespace modulelib
