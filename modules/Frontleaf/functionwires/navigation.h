// The navigation along page connects: command 14640 picks a connect and jumps to its
// partner (on this page or another page of the field), bringing both ends into agreement
// where the field database may be written; the cursor shows the direction of the
// connect under it.
#pragma once

#include <cstdint>

constexpr int32_t kNavigateCommand = 14640;

struct NavigationState {
  int32_t pick = 0;         // the group start of the connect found last; 0 none
  double direction = 0;     // its direction in degrees
  int16_t targetField = 0, targetPage = 0;
  double x = 0, y = 0;      // its insertion point
  double lastX = 0, lastY = 0;  // the last point navigated to
};
NavigationState& Navigation();

// The page connect of the current drawing nearest the point within 2.5 units (with a
// target number above 0 unless `any`): pick, direction and point set.
bool PageConnectHitTest(double x, double y, bool any);
// The page connect of the current drawing with that own number; 0 when none.
int32_t FindPageConnectByNumber(int32_t number);
// The cursor of the point input for the rubber band's point.
void NavigationCursorUpdate(bool any, bool badCursor);
void NavigateCommand();
int32_t NavigateStep();
void NavigateRubber(int32_t flags);
// Makes another field current for the navigation (with `store` the page left is stored
// and remembered): its cover page state, places, bus wires, links and function wire list
// read. 0 switched, 1 the field did not open (the field that was current is open again).
int32_t SwitchNavigationField(int32_t field, int32_t store);
// Follows the current pick: 1 handled, 0 nothing to follow.
int32_t NavigateToConnection(int32_t id);
