// The bus-wire record of a field in both its forms: the small form of 13240 bytes and
// the large form of 48685 bytes with six more arrays per bus wire, and the conversion
// of the "V8.00" records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stores/field_records.h"

namespace volmark {

constexpr size_t kBusWireLargeV800Size = 30070;

// The large form is the single-line module's utility layout.
using BusWireLargeRecord = modulekit::BusWireUtilityData;

// All zero, the default names "? -1." to "? -255." and the version "V10.0".
void BusWireLargeReset(BusWireLargeRecord& record);
// A "V8.00" record in the buffer: in the small form only restamped; in the large form
// restamped with its small-form part kept and its arrays moved to their places (the new
// texts at 13750 left empty).
void BusWireLargeFromV800(BusWireLargeRecord& record, bool large);

// The shell's record buffer and its access on the open field database, in the form the
// including deliverable's predicate gives (the shell: always the small form).
BusWireLargeRecord& BusWireBuffer();
void BusWireRecordReset();
int32_t BusWireRecordRead();
int32_t BusWireRecordWrite();
void BusWireRecordFromV800();

}  // namespace volmark
