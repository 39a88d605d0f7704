// The terminal manufacturers of a mounting place's strips as the terminal strip
// placement window shows them: whether the place's terminal types come from known
// manufacturers' catalogues (the window then opens the manufacturer strip editor), the
// manufacturer most of a rail's terminals come from with its picture on the editor's
// button, and the separator plates that stand between joined terminals. The units of
// the manufacturers' catalogues and terminal data files live in the strip editor's
// tables (`TerminalTypeMakersBuild`, `TerminalTypeUnitsOpen`, `MakerTerminalFileOpen`,
// `TerminalTypeUnitsClose`).
#pragma once

#include <cstdint>

#include "connectionplace/connection_place.h"
#include "pointfiles/point_records.h"
#include "win32.h"

namespace terminalcatalogue {

constexpr int32_t kTerminalMakerSlots = 8;

// The strip editor's manufacturer tables built anew from the field's terminal types
// (`TerminalTypeMakersBuild`), then 1 when some type is in use, has a catalogue id and
// comes from a known manufacturer (index 1-7), else 0.
int32_t TerminalTypeMakersUsed();
// The manufacturer index (0-7) that most terminal rows of `list` carry; of two with as
// many rows the lower index, 0 for a list without terminal rows.
int32_t RailDominantMaker(const connectionplace::TerminalStripRowList& list);
// The four manufacturer pictures of the module's resource library into slots 0-3
// (none, Weidmuller, WAGO, Phoenix_Contact); the other slots stay empty.
void MakerBitmapsLoad(HINSTANCE resources);
void MakerBitmapsFree();
HBITMAP MakerBitmap(int32_t slot);
// The picture of the rail's dominant manufacturer on the button (none for slots 4-7).
void RailMakerBitmapShow(HWND dialog, int32_t button, const connectionplace::TerminalStripRowList& list);
// A separator plate right before a terminal joined to the terminal before it gets the
// bridge mark 0x20 in its icon byte (offset 121), so that the strip shows the bridge
// running through it.
void SeparatorBridgeMarksSet(const modulelib::ConnectionPointTable& terminals, connectionplace::TerminalStripRowList& list);

}  // namespace terminalcatalogue
