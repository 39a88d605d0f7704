// The appended types of a device: their designations and the clearing of all of them.
#pragma once

#include <cstdint>

struct ApparatusRecord;

// 1 when an appended type in use carries exactly this designation; 0 for an empty text.
int32_t AppendedDesignationUsed(const char* text);
// Every appended type of the record cleared (type, construction, counts and names) with
// the main type's counts; the record is marked changed and the part move refused until
// the device is stored again.
void ClearAppendedTypes(ApparatusRecord& record);
