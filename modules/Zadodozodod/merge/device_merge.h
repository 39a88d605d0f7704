// The device step of the field copy's merge, device by device: the catalogue type and
// data numbers of the device and of each of its terminal groups are checked against the
// target catalogue by name, found elsewhere in it by name, or imported; the placed
// symbols and terminals must agree with the type they end at.
#pragma once

#include <string>

// Merges the references of device `number` of the open field (the device units of the
// merge open, the tables built).
void MergeDeviceReferences(int number);

// 0 the numbers name the same type (and data entry) in the target; 1 the type differs;
// 2 the type fits but the data entry does not. Group -1 is the main type.
int CheckCatalogueReference(int group, int type, const char* typeName, int data, const char* dataName);
// 1 when a type of the name was found (the name may come back with "*" after it).
int FindCatalogueTypeByName(std::string& name, const char* dataName, int type, int data, int& foundType, int& foundData,
                            int& row);
