// The automatic changes of a mounting place's own materials: the glands of its cable
// entries gathered into gland entries and merged into the list, the cabinet of the
// layout put in as its first entry, and the two events that run them when the glands or
// the layout's cabinet changed. All work on the module's one list buffer and do nothing
// without it.
#pragma once

#include <cstdint>

#include "cableentry/field_material_list.h"
#include "win32.h"

namespace cableentry {

// One gland entry per group of the loaded cable entries with equal gland and status and
// a cut-out diameter within 0.01 of each other, by falling diameter, appended to
// `target`; nothing while the place's gland handling is off. A target that already holds
// more than 1,023 entries ends the gathering with the overflow message of `owner`.
void GlandMaterialsCollect(HWND owner, FieldMaterialList* target);
// The gland of cable entry `entry` appended to `target` as an other material of the
// gland source with `quantity`; a full target (1,024 entries) takes nothing and beeps.
void GlandMaterialEntryAppend(FieldMaterialList* target, int entry, double quantity);
// The gland entries of `glands` in place of the list's old ones: the list's first
// designed and first custom cabinet, the new glands, then every entry the designer or
// the drawing gave, in their order. The list is marked changed.
void GlandMaterialsMerge(HWND owner, const FieldMaterialList* glands);
// The entry of the layout's cabinet (the place's cabinet record in the layout table) as
// source 1 (designed) or 2 (custom), put into the list by CabinetMaterialEntrySet.
void CabinetMaterialEntryBuild(HWND owner, int source);
// A cabinet entry of source 1 or 2 in place of the list's old one of its source, the
// other cabinet kept before the rest; one without catalogue numbers only removes the old
// one. Into an empty list it goes as it is. The list is marked changed.
void CabinetMaterialEntrySet(HWND owner, FieldMaterialEntry entry);
// The overflow message in a stop box of `owner`; none without a window.
void TooManyMaterialsMessage(HWND owner);

// The glands of the place changed or its gland handling was switched: the list's gland
// entries made again from the loaded cable entries. Nothing when both lists are empty.
void PlaceGlandMaterialsUpdate(HWND owner);
// The layout's cabinet and the place's list kept in step: with `snapshot` 1 the
// cabinet's type number, manufacturer database name and status are kept; with 0, when
// they differ from those kept, the current place's list gets the cabinet's entry (custom
// for layout kind 2, else designed) and is written when that changed it. Gives 0.
int CabinetMaterialRefresh(HWND owner, int snapshot, int kind);
// What the cabinet layout calls when its layout list window opens (flag 1) and closes
// (flag 0), for its layout kind.
int CabinetMaterialSync(HWND window, int flag, int kind);
// The name the layout list window's close calls it by. It is the same routine, not a
// second one: the close compares against the snapshot the opening took, so both must
// share it. The third argument is the layout kind, which decides whether the cabinet is
// the designed or the custom one.
int CabinetChangeFollow(HWND window, int flag, int kind);

}  // namespace cableentry
