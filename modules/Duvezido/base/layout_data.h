// The layout data of the mounting place the module works on: the choice of the place,
// and the switch to its layout pages.
#pragma once

#include <cstdint>
#include <vector>

// Reads the project's field titles and the field's places; keeps the current mounting
// place when it is in use, else takes the first one in use (message 64 with the
// project's name and 1 when there is none); the field state record takes the layout
// pages (kind 10) and their kept page, marked changed when either changes, and the page
// store selector the place's element with its layout segments (6, 8, 9, 11, plan data
// 7), through which the module reads the place's pages; the field's bus wires and
// terminal types are read for the place's strips and the installation's database state
// into `LayoutDatabaseState`; the place's working blocks are taken: the layout table
// (the module library's one buffer, `PlaceAparats`, cleared with its changed mark), the
// cable entries and the place's own materials. 0 when ready, 1 when the titles or the
// places cannot be read, no place is in use or a block cannot be had.
int LayoutPlaceOpen();
// Switches to the layout pages of `place`, keeping the state record's page.
void LayoutPlaceSelect(int place);
// The database state record of the installation's data folder, read as the place is
// opened: the cable entry library's one copy, which its dialog stores the plate
// template into.
std::vector<uint8_t>& LayoutDatabaseState();
