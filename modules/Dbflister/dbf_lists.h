// The three dBASE lists of the module (devices, cables, terminal rows): their columns
// and the records of one field, each text converted through the run's ".klp" table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "docoutput/dbase_file.h"

// The column sets: 16 fields (header 545, record 343), 19 (641, 313), 22 (737, 571).
const std::vector<docoutput::DbaseField>& DeviceDbfFields();
const std::vector<docoutput::DbaseField>& CableDbfFields();
const std::vector<docoutput::DbaseField>& TerminalDbfFields();
const std::vector<docoutput::DbaseField>& DbfFieldsOf(int kind);

// The status letter of a device or cable state: "U" (0 and any other), "N", "F", "B", "C".
const char* DbfStateLetter(int state);

namespace modulekit {
struct ApparatusRecord;
}  // namespace modulekit

// A catalogue item of a device that the device list writes a record for: the main item,
// then each appended catalogue type (those with a type number, up to the first slot
// without one), its designation marked "*".
struct DeviceItem {
  const char* designationSuffix;
  int16_t type;
  int16_t nominal;
  const uint8_t* manufacturer;
};
std::vector<DeviceItem> DeviceDbfItems(const modulekit::ApparatusRecord& r);

// The records of the current field appended to an open list; the count written.
int GenerateDeviceDbf(docoutput::DbaseWriter& file);
int GenerateCableDbf(docoutput::DbaseWriter& file);
int GenerateTerminalDbf(docoutput::DbaseWriter& file);
int GenerateListDbf(int kind, docoutput::DbaseWriter& file);

// A record's values with every text converted when the run converts.
std::vector<std::string> DbfConverted(std::vector<std::string> values);
