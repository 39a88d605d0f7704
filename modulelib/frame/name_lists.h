// Small lists kept as segment 1 of a Segbase element with the entry count in the
// element's attribute record (names, types, nominal values, materials, cable types and
// constructions, terminal codes); the versioned ones begin with a tag and are upgraded
// from their older, narrower layout on read. Also the catalogue's device type list
// upgrades, the 39-byte "V10.0" data record and the tab-joined text parts.
#pragma once

#include <cstdint>

// Reads count x entrySize bytes into `buffer` (cleared first); the count is cut to
// mostEntries and to what the buffer holds, a length that differs gives count 0.
// -1 for a unit or element below 1, else the Segbase result.
int DataNameListBE(int unit, int level, int bufferSize, int entrySize, int mostEntries, void* buffer,
                   int element, int* count);
// The same after the tag (tagLength bytes with its zero); an older layout of a known
// tag is upgraded in place, a foreign tag reads as empty.
int DataNameListBE_Version(int unit, int level, int bufferSize, int entrySize, int mostEntries, void* buffer,
                           int element, int* count, const char* tag, int tagLength);
// Writes the count and the entries (after the tag) and reopens the unit; the Segbase
// result, 0 for a unit or element below 1 (nothing written), -1 for a negative count.
int DataNameListKI(int unit, int level, int entrySize, const void* buffer, int element, int count);
int DataNameListKI_Version(int unit, int level, int entrySize, void* buffer, int element, int count,
                           const char* tag, int tagLength);

// The catalogue's device type list: an int16 count (at most 510), "V10.0" at 2 and
// 123-byte entries from 8.
constexpr int DEVICE_TYPE_LIST_SIZE = 62861;
constexpr int DEVICE_TYPE_LIST_MOST = 510;
// Each upgrade rewrites the record (DEVICE_TYPE_LIST_SIZE bytes) from its older layout.
void DeviceTypeListUpgradeV900(uint8_t* record);
void DeviceTypeListUpgradeV800(uint8_t* record);
void DeviceTypeListUpgradeOld(uint8_t* record);

// Reads a 39-byte record into `buffer` (39 bytes), left cleared unless it begins with
// "V10.0"; 0 for an element below 1, else the Segbase result.
int DataRecordV10Read(int unit, int level, int element, int segment, void* buffer);

// Joins the first `count` (1-3) texts with tabs into `target` (63 bytes); a join that
// does not fit is cut at 62 characters.
void TextPartsJoin(char* target, const char* text1, const char* text2, const char* text3, int count);
// The first three tab-separated parts of `text` (read up to position 61), each at most
// 20 characters, into three 21-byte outputs.
void TabTextSplit3(const char* text, char* out1, char* out2, char* out3);
