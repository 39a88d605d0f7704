// The list files a project folder keeps beside its fields: the device lists (".Kes",
// ".Mis": a 175-byte header, then 176-byte entries) and the cable lists (".Kab": a
// header record that begins with the identification text, then 813-byte records).
#pragma once

#include <cstdint>
#include <vector>

constexpr int kDeviceListHeaderSize = 175;
constexpr int kDeviceListEntrySize = 176;
constexpr int kDeviceListMostEntries = 512;
constexpr int kCableListRecordSize = 813;
constexpr char kCableListIdentification[] = "TarvoCAD VOLMARK V10.0 Kabellist file!";

// Offsets inside an entry of a device list: the category text, the deleted byte and the
// catalogue element the entry names.
constexpr int kListEntryCategory = 2;
constexpr int kListEntryDeleted = 19;
constexpr int kListEntryElement = 174;
// The same inside a cable list record.
constexpr int kCableListCategory = 3;
constexpr int kCableListDeleted = 320;
constexpr int kCableListElement = 454;

// Reads the device list `name` + "." + `ending` (a path) into whole entries, at most
// kDeviceListMostEntries of them (a torn last entry is left out). The entry count, or -1
// when the file does not open or is shorter than its header.
int ReadDevicesListFile(const char* name, const char* ending, std::vector<uint8_t>* entries);
// Reads the cable list at `path` into whole records. The record count, or -1 when the
// file does not open or does not begin with the identification text.
int KabFileOpenRead(const char* path, std::vector<uint8_t>* records);
