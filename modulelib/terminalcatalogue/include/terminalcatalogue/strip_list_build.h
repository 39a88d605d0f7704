// A rail's terminal strip list built anew from its connection points and the devices
// the place's layout table mounts on the rail: the terminals in rail order with the
// reserve terminals, the devices before their terminal positions, the separator plates
// between bus wires, the sizes from the terminal types' catalogue data.
#pragma once

#include <cstdint>

#include "connectionplace/terminal_strip_list.h"
#include "win32.h"

namespace modulelib {
struct ConnectionPointTable;
}  // namespace modulelib
namespace modulekit {
struct TerminalTypesRecord;
}  // namespace modulekit

namespace terminalcatalogue {


// The widths and heights (mm) of the field's 30 terminal types, from their makers'
// catalogues: read on the first call while the module runs.
void TerminalTypeSizesLoad();
// At the end of a module's run: the catalogues or the field's types may change before
// the next run, which reads the sizes anew.
void TerminalTypeSizesRelease();
double TerminalTypeWidth(int32_t type);   // type 0..29
double TerminalTypeHeight(int32_t type);
// The device's layout symbol record read into the module's place symbol record (ids a
// and b of the catalogue's levels 3 and 4, the device's maker): its symbol number.
int16_t DeviceSymbolRecordLoad(int16_t a, int16_t b, const char* manufacturer);
// The rows of rail `rail` (0..61) of the current place into `list`: with `check`, a
// device put between joined terminals is moved to the end of the rail, marked and
// reported (message 499 over `owner`, else a line in the open error log). At the row
// limit message 500 (with an owner) and the rows made so far stay.
void BuildTerminalStripList(HWND owner, int32_t rail, connectionplace::TerminalStripRowList* list, const modulelib::ConnectionPointTable& terminals,
                            int32_t check);
// A stored list of rail `rail` brought up to the rail's terminals and devices in place:
// designations, terminal marks and sizes are corrected (`changed` set to 1); a changed
// terminal type sets `typesChanged`, or, with `rebuildSilently`, asks for the rebuild.
// 1 when the list no longer matches the rail (terminals or devices come or go, a device
// moved, a link the user set differs) and must be built anew.
int32_t RefreshTerminalStripList(connectionplace::TerminalStripRowList* list, const modulelib::ConnectionPointTable& terminals, int32_t rail,
                                 uint8_t* changed, uint8_t* typesChanged, int32_t rebuildSilently);
// The manufacturer index of the list's terminal rows from the field's terminal types
// (a reserve terminal's from its own maker's name).
void StripRowMakersSet(const modulelib::ConnectionPointTable& terminals, connectionplace::TerminalStripRowList& list);

// Whether terminal type entry `type` (0-29) of the field is in use: its in-use byte and
// its catalogue id are both at least 1.
bool TerminalTypeInUse(const modulekit::TerminalTypesRecord& types, int32_t type);

}  // namespace terminalcatalogue
