// The device reference analysis: per circuit page, what the wires leaving every point
// of every placed device part reach, into the device's entries of the apparatus points
// unit; at the end the name checks of the field's devices and the close of the unit; and
// the duplicate terminal label check of a device that it runs.
#pragma once

#include <cstdint>

namespace modulelib {
struct AparatPointEntry;
}  // namespace modulelib

// The per-page phase: every symbol origin cell of the loaded logical page.
int32_t AnalyzePageDeviceReferences(int32_t page, int32_t argument);
// One placed part whose origin is the cell: its device's point data read, filled from
// the traces of its points and written back.
void AnalyzeDeviceCell(int32_t page, int32_t rowOffset, int32_t column, int32_t row);
// The connections of one point at drawing position (x, y), into the two slots of `entry`
// (cleared first). The message of a point without a connection cell, or of a refused
// connection, carries the page and the traced cell.
void TracePointConnections(int32_t page, double x, double y, modulelib::AparatPointEntry& entry);
// One connection into the next free slot: 1 refused (the tracing of the point stops).
int32_t StorePointConnection(modulelib::AparatPointEntry& entry, int32_t kind, int32_t* slotCount, int32_t column,
                             int32_t row, int32_t first, int32_t second, const char* name, const char* point,
                             int32_t page, int32_t fourth, int32_t wireType);

// Reads the field's sign codes, checks every device's names (`CheckDeviceNameLengths`)
// and closes the apparatus points unit that the reset opened.
int32_t FinishDeviceReferences(int32_t page, int32_t argument);
void CheckDeviceNameLengths();
// Every device of the field's sign code lists (numbers above 0), while the run goes on;
// `visit` is given the device number, and `codeDone` (when given) follows each code.
void ForEachFieldDevice(void (*visit)(int32_t apparatus), void (*codeDone)() = nullptr);

// The current apparatus record: 1 (mode 1) when two of its terminals carry the same
// label and the pair counts; mode 0 passes a line for every such pair, found from both
// ends, to `report` (code 0) and answers 0. `apparatus` names the device's element in
// the apparatus points unit, whose use bytes decide whether an unused pair counts.
int32_t DeviceTerminalLabelDuplicates(int32_t mode, void (*report)(int32_t, const char*), int32_t apparatus);
