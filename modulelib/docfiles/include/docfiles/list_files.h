// The list files a project folder keeps beside its fields: the device lists (".Kes",
// ".Mis": a 175-byte header, then 176-byte entries) and the cable lists (".Kab": a
// header record that begins with the identification text, then 813-byte records).
#pragma once

#include <cstdint>
#include <vector>

namespace modulekit {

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
// The device list (kind 0) or terminal list (kind 1) of a mounting place whose lists
// element is `element` in the open materials list unit: the "V10.0" entries, or the
// older 103-byte entries of a "V6.00" header brought to the current layout. The entry
// count; 0 for an element below 1, a header of neither kind or a read that fails.
int PlaceDevicesListRead(int unit, int element, int kind, std::vector<uint8_t>* entries);
constexpr char kDeviceListIdentification[] = "TarvoCAD VOLMARK V10.0 Devices Lists file!";
constexpr char kDeviceListIdentificationV6[] = "TarvoCAD VOLMARK V6.00 Keszuleklista file!";

// Reads the cable list at `path` into whole records. The record count, or -1 when the
// file does not open or does not begin with the identification text.
int KabFileOpenRead(const char* path, std::vector<uint8_t>* records);

}  // namespace modulekit
