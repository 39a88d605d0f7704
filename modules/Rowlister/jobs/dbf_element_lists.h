// The dBASE III element lists of a list run: the other-material, cable, device, terminal
// and cabinet catalogues of the source as "EgyebElem", "KabelElem", "KeszulekElem",
// "SorkapocsElem" and "SzekrenyElem" (".Dbf" in the source's list folder). One record per
// catalogue item (and per group left empty) repeats the names of every level above it,
// with the elements' numbers and dates, the material number, the cost data and up to
// twelve accessories; every field is a text.
#pragma once

#include <string>
#include <vector>

#include "docoutput/dbase_file.h"

// The writers of the list worker's dBASE pass (list kinds 19, 17, 16, 18 and 21).
void WriteDbfOtherMaterialList();
void WriteDbfCableList();
void WriteDbfDeviceList();
void WriteDbfTerminalList();
void WriteDbfCabinetList();
// Runs the writer of a list kind (16-19, 21); false for another kind.
bool WriteDbfList(int kind);

// The field table of each file, in record order.
enum class DbfElementFile { kOtherMaterials, kCables, kDevices, kTerminals, kCabinets };
const std::vector<docoutput::DbaseField>& DbfElementFields(DbfElementFile file);
// The path of a dBASE list of the current source: list folder + name + ".Dbf".
std::string DbfListPath(const char* name);
