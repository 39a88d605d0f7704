// The navigation along connection ends: command 14640 picks a page connect and jumps to
// its partner (on another page or in another field), bringing both ends into agreement
// where the field database may be written; from the drawing window a right-click follows
// any end (page connect, GOOSE bus wire, linked Boolean element, link-table end) and the
// cursor shows the direction of the end under it.
#pragma once

#include <cstdint>
#include <string>

#include "menu/frontleaf_command_ids.h"
#include "logicalnodes/function_wire_pages.h"

constexpr int32_t kNavigateCommand = IDM_FRONTLEAF_CONNECTION_FOLLOW;

struct NavigationState {
  int32_t pick = 0;         // the group start of the end found last; 0 none
  int32_t pickType = 0;     // its graphic type: page connect, GOOSE bus wire or Boolean element
  bool physical = false;    // a physical Boolean input or output
  double direction = 0;     // its direction in degrees
  int16_t targetField = 0, targetPage = 0;
  double x = 0, y = 0;      // its insertion point
  double lastX = 0, lastY = 0;  // the last point navigated to
  double hitX = 0, hitY = 0;    // the point a link of the link table was picked at
};
// The pick of an end found in the cover page's link table (not an element).
constexpr int32_t kLinkTablePick = -2;
NavigationState& Navigation();

// The page connect of the current drawing nearest the point within 2.5 units (with a
// target number above 0 unless `any`): pick, direction and point set.
bool PageConnectHitTest(double x, double y, bool any);
// Every kind of connection end (page connects, the ends of GOOSE bus wires, linked
// Boolean inputs and outputs) nearest the point within 2.5 units: pick, direction,
// point and, for bus wires and Boolean elements, the target field and page.
bool LinkEndHitTest(double x, double y, bool any);
// The device search text of a linked physical Boolean element: "DeviceSearch" with the
// device's field less one, its number, symbol and connection point; empty when none.
std::string BuildDeviceSearchText(int32_t address);
// The page connect of the current drawing with that own number; 0 when none.
int32_t FindPageConnectByNumber(int32_t number);
// The cursor of the point input for the rubber band's point.
void NavigationCursorUpdate(bool any, bool badCursor);
// The drawing window's mouse moved outside point input: the cursor of the end under it.
void NavigationHoverUpdate();
// The drawing window's right-click at a pixel of its client area: the end under it
// followed (a page connect to its partner, a bus wire or a linked Boolean end to its
// target, a physical one to its device, a link-table end to its link or the link menu).
// 1 handled, 0 nothing there.
int32_t NavigateAtPixel(int32_t x, int32_t y);
void NavigateCommand();
int32_t NavigateStep();
void NavigateRubber(int32_t flags);
// Makes another field current for the navigation (with `store` the page left is stored
// and remembered): its cover page state, places, bus wires, links and function wire list
// read. 0 switched, 1 the field did not open (the field that was current is open again).
int32_t SwitchNavigationField(int32_t field, int32_t store);
// A link end of the current page's link table within 2.5 of the point: the target field,
// page and point taken from the link, the direction 270 and the pick the link-table mark.
bool LinkTableHitTest(double x, double y);
// Follows the current pick: 1 handled, 0 nothing to follow. A link-table pick with an id
// below 2056 offers the choice menu where several link ends meet; ids 2056 to 2105 are
// the menu's choices, the link of entry id - 2056 followed to its target.
int32_t NavigateToConnection(int32_t id);
// Commands 2056-2105, the link menu's choices.
int32_t LinkNavigate(int32_t id);
