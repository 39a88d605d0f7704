// The drawing memory of the picker's previews: a record buffer of its own that stands
// as the graphic base's drawing and paste buffer while a device type selection runs,
// with the base state it disturbs kept aside and put back.
#pragma once

#include <cstdint>

#include "stores/place_symbol_record.h"
#include "win32.h"

namespace catpicker {

constexpr int32_t kPreviewMemoryBytes = 128000;

// Takes the memory: 1, or 0 after the system's message when it cannot be had.
int32_t PreviewMemoryCreate();
// Gives it back and restores what the creation changed; nothing without a memory.
void PreviewMemoryFree();
bool PreviewMemoryLive();
// Starts the base's state afresh for the previews, keeping the user's window, and puts
// the colour words kept at the creation back over the fresh ones; nothing without a
// memory standing in the base.
void PreviewSystemStart();
// Empties the preview's buffer and reads the structure drawing of a device type into
// it: the bytes read, 0 without a drawing or without the memory.
int32_t StructureDrawingLoad(int32_t unit, int32_t type);
// Paints the preview's buffer into a dialog control over the structure drawing's
// window (x 35 to 90, y 2 to 32 drawing units); nothing without the memory.
void StructurePreviewPaint(HWND dialog, int32_t controlId);

// The database-state record of the selection's source (graphic attributes, the
// designation and frame texts, the plate settings), loaded from "Segbase.Ini" after the
// given folder or file prefix.
constexpr int32_t kDatabaseStateSize = 955;
uint8_t* DatabaseState();
void DatabaseStateLoad(const char* prefix);

// Empties the paste buffer and reads a symbol drawing (drawing records ending with the
// buffer's closing record, with or without the buffer's head record before them) from
// a segment into it, behind a head of the buffer's own where it has none. A drawing
// whose records do not chain up to its end, or that does not fit the buffer, leaves the
// buffer empty. The bytes then in the buffer, 0 when nothing was loaded.
int32_t SymbolDrawingToPaste(int32_t unit, int32_t level, int32_t element, int32_t segment);
// The circuit entry's loader: the drawing of a circuit symbol into the emptied paste
// buffer through the module library's circuit symbol load, which clears the shell's
// layer sort and reads numbers above 2048 from the qualified circuit symbol database
// (nothing, with the system log line [2001], while that database has no valid unit).
// The same layouts and checks as above; the bytes then in the buffer, 0 for nothing.
int32_t CircuitDrawingToPaste(int32_t unit, int32_t number);
// Lays a drawing read before (records and the closing record, `length` bytes) over the
// paste buffer's content, which must be empty already; the same layouts and checks as
// above. The bytes then in the buffer, 0 when nothing was laid.
int32_t DrawingBytesToPaste(const uint8_t* bytes, int32_t length);
// True when the bytes are whole drawing records from 0 up to `end`.
bool DrawingRecordsSound(const uint8_t* bytes, int32_t end);

// The place record of a layout or cabinet symbol (4210 bytes): read from its segment
// into the kept record, all zero when it is missing or has another length. A record
// with an extent sets the preview extent from it.
constexpr int32_t kPlaceSymbolRecordSize = 4210;
const modulekit::PlaceSymbolRecord& PlaceRecord();
int32_t PlaceRecordRead(int32_t unit, int32_t level, int32_t element, int32_t segment);

}  // namespace catpicker
