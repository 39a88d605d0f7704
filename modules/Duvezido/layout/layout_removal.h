// The removal of a placed layout symbol from its page before it is placed again or when
// its placement is deleted, and the page visits the removals and the refresh make.
#pragma once

#include <cstdint>

#include "cableentry/layout_group.h"

// What the last removal left for the next placement: the removed instance's point and
// placement angle (0 when none was found).
struct LayoutRemoval {
  double x = 0, y = 0, angle = 0;
};
LayoutRemoval& LastLayoutRemoval();

// The angle of the current user coordinate system (the drawing's coordinate layer).
double UserSystemAngle();

// The graphic base's view window (four doubles), kept and given back with the view and
// the scroll bars recomputed.
void ViewWindowSave();
void ViewWindowRestore();
// Makes `page` current, the host's difference display bit raised during the switch when
// differences are shown; `LayoutPageSwitch` registers the current page first.
void LayoutPageLoad(int page);
void LayoutPageSwitch(int page);

// Removes the placed instance of table entry `item` (0 the cabinet's front view, i the
// i-th device entry after it): every group of `graphicType` on the entry's page that
// names `groupItem`, visiting that page when it is not the current one. The entry's
// placement is cleared (and a device's symbol forgotten unless it keeps its own), the
// table marked changed. 1 when the instance lay on the current page, else 0.
int RemovePlacedLayoutItem(int item, int32_t graphicType, int32_t groupItem);
// Removes placed side view `view` (2..13) of the cabinet the same way: 1 when it lay on
// the current page; 0 for a view outside the cabinet's side views.
int RemoveCabinetSideView(int view);
// The side view record whose placement the plate cut-outs use: the plate block's first
// byte is a view number (record one lower), 12 the last side view; 0 or 1 none.
struct CabinetSideView;
CabinetSideView* PlateView();
// Whether the cabinet's front view or one of its side views is placed.
bool IsAnyCabinetViewPlaced();
// Removes every placed view and plate cut-out of the cabinet from every page holding one
// (the current page first), and clears the placements of the views on those pages (all of
// them when none was found): 1 when they lay on the current page only.
int RemovePlacedCabinetViews();
