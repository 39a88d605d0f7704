// What the menu and construction units of the command layer share: the owner-drawn
// separator, the owner-drawn option, the editing flag of the host and the state of
// the construction commands.
#pragma once

#include <cstdint>

#include "menu_entry.h"
#include "win32.h"

namespace drawcmd {

// The owner-drawn menus option of the user ("FloatingBmp").
bool OwnerDrawMenus();
// The host's editing-allowed flag as an enabled argument.
int32_t EditingEnabled();
// Appends the owner-drawn separator (the all-zero entry), whatever the option says.
void MenuSeparatorAppend(HMENU menu);
// Whether the base clipboard holds drawing data.
bool ClipboardHoldsDrawing();

// The rounding radius the base state keeps between runs (the rounding dialog's
// starting value), a field of the packed base state: read and set by value.
double StoredRoundRadius();
void StoredRoundRadiusSet(double radius);
// The construction command running (shown pressed) and its parameter.
int32_t& ConstructCommand();
int32_t& ConstructFlags();
// The arc of the given radius that leaves the end point along the unit direction and
// turns towards the point; it ends where the line from the end point to the point
// meets its circle again (far). False when the point is the end point or the radius
// is not positive.
bool FilletEndArc(const double* end, const double* direction, const double* point, double radius, double* arc8,
                  double* far);

}  // namespace drawcmd
