// The one device that the device editor's dialogs work on: its record and its symbol and
// box segments as the field data file keeps them (element = device number on level 3),
// the edit buffers of the dialogs, and the change flags and part marks that decide what
// the accept paths write back. The device itself is the module library's current
// apparatus, which the library's routines read and change: the dialogs and the routines
// work on one device, and only a sub-dialog with its own Cancel keeps a second copy, its
// backup.
// The module library keeps a device editing state of its own under the same name (the
// designation, the name, type, nominal-data and state buffers, the change flags and the
// part marks its device routines work on). This one adds what only the circuit module's
// dialogs edit and reaches the shared members as references to the library's, so that
// each is stored once; it lives in its own namespace so that the two never share a
// symbol.
#pragma once

#include <cstdint>

#include "stores/apparatus.h"

namespace circuit {

// The device number of a device that is not stored yet.
constexpr int32_t kNewDevice = -1000;
// Segments of a device element: 1 record, 2 symbols, 3 boxes and terminals, 4 + i the
// stored graphics of symbol part i, 252 + i those of box part i.
constexpr int32_t kDeviceElementSegments = 499;
constexpr int32_t kDeviceSymbolGraphicsSegment = 4;
constexpr int32_t kDeviceBoxGraphicsSegment = 252;

// Per-part change marks.
constexpr uint8_t kPartChanged = 1;
constexpr uint8_t kPartChangedOnPage = 2;

#pragma pack(push, 1)
// The label block of a part: the text area and the bytes after it.
struct [[gnu::packed]] PartLabelBlock {
  char text[80];
  uint8_t rest[8];
};
#pragma pack(pop)
static_assert(sizeof(PartLabelBlock) == 88);

// What a load starts afresh.
struct DeviceEditFields {
  int32_t part = -1;       // 0-based, -1 none
  int32_t partKind = 0;    // <= 0 a symbol part, > 0 a box part
  int32_t partSymbol = 0;  // the symbol number of the current part

  // The current part's display values; a force flag writes its value back even when it
  // did not change.
  uint8_t visibility = 0;
  uint8_t labelLayout[4] = {};
  PartLabelBlock label{};
  uint8_t force[3] = {};

  int16_t railPosition = -1;  // 1..1022 on the rail, 0 its beginning, 9999 its end, -1 none
  uint8_t railNumber = 0;     // 1..62
  uint8_t option = 0;

  bool typesChanged = false;
  bool boxRecordsChanged = false;
  bool symbolRecordsChanged = false;
  bool partsRearranged = false;

  // The appended type a part move takes from the device (-1 the main type), and whether
  // the type itself leaves the device with its parts.
  int32_t movedAppendedType = -1;
  bool movedTypeRemoved = false;

  bool symbolListOpen = false;
  bool boxTerminalListOpen = false;
  bool partMoveAllowed = false;
  int32_t modifyOutcome = -1;
};

struct DeviceEditState : DeviceEditFields {
  // The device being edited: the library's current apparatus (record and both segments).
  modulekit::ApparatusStore& device = modulekit::Apparatus();
  // The edit buffers of the device-wide values: the module library's, which its
  // designation dialogs and device routines fill and store, so that a value one of them
  // sets is the one the module's dialogs show and write.
  char (&naming)[31];
  char (&typeText)[37];
  char (&nominal)[63];      // three values of up to 20 characters, separated by tabs
  int32_t& typeNumber;      // the catalogue type
  int32_t& construct;       // the nominal-data (construction) id
  uint8_t& state;           // 0 new .. 4 to be replaced
  uint8_t& optionA;         // the cabled byte (check 10406)
  uint8_t& optionB;         // the terminal-type byte (check 1108)
  uint8_t& appendedOption;  // the states flag byte of the appended types
  // The change flags of the record and of the symbol and box segments: the module
  // library's as well, which its routines set for what they change, so that the accept
  // paths write what either side changed.
  int32_t& recordChanged;
  int32_t& symbolsChanged;
  int32_t& terminalsChanged;
  // The part marks of the device (0 not marked, 1 placed, 2 on the current page): the
  // module library's, which its placing and redraw routines set, so that the dialogs
  // and those routines mark one set of parts.
  uint8_t (&symbolMarks)[modulekit::kApparatusSymbols];
  uint8_t (&boxMarks)[modulekit::kApparatusSymbols];
  // The inscription table settings and the materials list of the device: the module
  // library's as well, which its inscription and appended-types dialogs edit and keep
  // at their OK.
  uint8_t (&inscription)[249];
  uint8_t (&materials)[1212];
  int32_t number = -1;  // > 0 stored, kNewDevice not yet, -1 none
  // The list windows to open again with the next dialog.
  bool symbolListReopen = false;
  bool boxTerminalListReopen = false;

  DeviceEditState();
  // What a load starts afresh: the fields, the edit buffers, the change flags, the part
  // marks, the inscription and the materials.
  void FieldsReset();
  DeviceEditState(const DeviceEditState&) = default;
  // The fields of another state; the device stays the one store there is.
  DeviceEditState& operator=(const DeviceEditState& other) {
    static_cast<DeviceEditFields&>(*this) = other;
    number = other.number;
    symbolListReopen = other.symbolListReopen;
    boxTerminalListReopen = other.boxTerminalListReopen;
    return *this;
  }
};
DeviceEditState& DeviceEdit();

// Fills the state with device `number` of the field unit (record and both segments) or,
// for kNewDevice, with the defaults of a new device; flags, marks and the part are
// cleared. 0 loaded; 1 the record could not be read (the store has said so) or the
// number is neither above 0 nor kNewDevice.
int32_t DeviceEditLoad(int32_t unit, int32_t number);
// Writes what the change flags mark of a stored device: segment 1 when the record
// changed, 2 when the symbol segment did, 3 when the box segment did; the flags are
// cleared. 0 written or nothing to write; 1 a device without a stored number or a write
// error.
int32_t DeviceEditWriteBack(int32_t unit);
// A new device element: created with all its segments.
int32_t DeviceElementCreate(int32_t unit, int32_t number);

// The Cancel of a sub-dialog: the record and both segments as they were when it opened
// (about 650 kB: kept static or on the heap, never on a dialog's stack).
struct DeviceEditBackup {
  modulekit::ApparatusRecord record;
  modulekit::ApparatusSymbolBlock symbols;
  modulekit::ApparatusTerminalBlock boxes;
};
void DeviceEditBackupTake(DeviceEditBackup& backup);
void DeviceEditBackupRestore(const DeviceEditBackup& backup);

}  // namespace circuit
