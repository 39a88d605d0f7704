// The part move of a device: a placed symbol part or box part handed over to another
// device, or the whole main type or one appended type of the device made a device of its
// own or appended to another device as a new appended type. This unit holds what can be
// moved, the restructuring of the records (source and target are given, so that the
// previews work on copies) and the settings of the move.
#pragma once

#include <cstdint>
#include <memory>

#include "devices/device_data.h"
#include "stores/apparatus.h"
#include "win32_base.h"

constexpr int32_t kMovePart = 0;         // the picked symbol or box part alone
constexpr int32_t kMoveMainType = 1;     // the main type with its parts and terminals
constexpr int32_t kMoveAppendedType = 2; // the appended type that holds the picked part
// The moved appended type of a part of the main type, and of none known.
constexpr int32_t kMovedMainType = -2;
constexpr int32_t kMovedTypeUnknown = -1;

// Where each part of the restructured device came from (1-based index in the source, 0
// none), so that the raster cells of the moved parts can be given their new numbers.
struct PartMoveLinks {
  int16_t symbolSource[modulekit::kApparatusSymbols] = {};
  int16_t boxSource[modulekit::kApparatusSymbols] = {};
};

struct PartMoveState {
  int32_t mode = kMovePart;
  int32_t savedMode = kMovePart;
  int32_t remove = 1;  // "Delete": the moved appended type leaves the source
  int32_t savedRemove = 1;
  int32_t movedType = kMovedTypeUnknown;
  char designation[8] = "";  // of the new appended type in the target
  std::unique_ptr<modulekit::ApparatusStore> source;  // the source device as the move was confirmed
  int32_t sourceNumber = 0;                 // its element number
  PartMoveLinks links;
  // The origin cell of the picked part; a single part's target device as its dialog left
  // it, with the placing of a symbol part, for the execution after the modify dialog.
  int32_t pickedColumn = 0, pickedRow = 0;
  std::unique_ptr<modulekit::ApparatusStore> target;
  DeviceDataPlacing placing;
};
PartMoveState& PartMove();

// Section "DevicePartMove" of the user state file: 1 reads "Mode" and "Delete" (a value
// that is not one of theirs keeps the current one), 0 writes the changed ones.
void DevicePartMoveSettings(int32_t read);

// What the picked part (a box part when `box`, else a symbol part; 0-based index) of a
// device allows to move, and the appended type that holds it.
struct PartMoveChoice {
  bool allowed[3] = {};
  int32_t movedType = kMovedTypeUnknown;
  bool Any() const { return allowed[0] || allowed[1] || allowed[2]; }
};
PartMoveChoice PartMoveChoices(const modulekit::ApparatusStore& device, bool box, int32_t index);
// The mode the dialog starts with: a stored 0 stays, otherwise the allowed type move.
int32_t PartMoveStartMode(const PartMoveChoice& choice, int32_t stored);

// The parts the move takes from the source: its main type's or its appended type t's.
struct MovedContent {
  int32_t firstSymbol = 0, symbols = 0;
  int32_t firstTerminal = 0, terminals = 0;
};
MovedContent MovedContentOf(const modulekit::ApparatusRecord& source, int32_t mode, int32_t movedType);

// 1 when the target cannot take the moved content (no free appended-type slot, more than
// 248 symbol parts or 510 terminals together), else 0 with the first free slot.
int32_t MoveCapacityCheck(const modulekit::ApparatusRecord& target, const modulekit::ApparatusRecord& source, int32_t mode,
                          int32_t movedType, int32_t* slot);
// The moved content as a device of its own, written into `target` (cleared first).
// 0 done; 107 when the 248 box parts of the new device do not hold the moved boxes.
int32_t BuildMovedDevice(const modulekit::ApparatusStore& source, int32_t mode, int32_t movedType, modulekit::ApparatusStore& target,
                         PartMoveLinks& links);
// The moved content appended to `target` as its appended type `slot` with the given
// designation. 0 done; 290 the target would pass 248 symbol parts or 510 terminals; 107
// no free box part for a moved box. The target is unchanged after a refusal.
int32_t AppendMovedAsType(const modulekit::ApparatusStore& source, int32_t mode, int32_t movedType, int32_t slot,
                          const char* designation, modulekit::ApparatusStore& target, PartMoveLinks& links);

// A single box part moved: the terminals of source box `sourceBox` (0-based) given to the
// target's terminals that wait for a box (box index below 0, then 0), by name, then by
// position, then in order; they take box part `targetBox` (0-based). Boxes still waiting
// afterwards have none.
void TakeOverBoxTerminals(const modulekit::ApparatusTerminalBlock& source, int32_t sourceTerminals, int32_t sourceBox,
                          modulekit::ApparatusTerminalBlock& target, int32_t targetTerminals, int32_t targetBox);
// Marks (box index -2) the target terminals that shall receive the terminals of the moved
// box: the same name first, then the same position, then any free one. The row mark of
// each choice ("", " *", " !") and its source terminal index (-1 none) are returned.
struct BoxTerminalChoice {
  int32_t target;
  int32_t source;
  const char* mark;
};
int32_t MarkBoxTerminalsForMove(const modulekit::ApparatusTerminalBlock& source, int32_t sourceTerminals, int32_t sourceBox,
                                modulekit::ApparatusTerminalBlock& target, int32_t targetTerminals,
                                BoxTerminalChoice* choices, int32_t room);
// Before a box part is given to the target: 1 when the target has room for its
// terminals, else the answer to message 396 (too few free terminals; 7 for OK) or 397
// (too few marked).
int32_t BoxTerminalRoomCheck(HWND owner, const modulekit::ApparatusTerminalBlock& source, int32_t sourceTerminals,
                             int32_t sourceBox, const modulekit::ApparatusTerminalBlock& target, int32_t targetTerminals);

