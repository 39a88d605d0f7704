// The database check phase of a field (the catalogue references of its devices, cables,
// terminal types and places against their catalogues, after the qualified symbol
// database versions) and the device symbol and grid checks that run on each page.
#pragma once

#include <cstdint>
#include <string>

void RunDatabaseChecks();
// The field symbols of the places' two device tables against the cabinet symbol
// catalogue, and the folder of the project's catalogue databases.
void CheckCabinetSymbolDatabase();
void CheckCabinetSymbolReference(int32_t place, int32_t label);
std::string CheckCatalogueFolder();
// The field's terminal types against their terminal catalogues, and the lines of a
// terminal type finding (type index 0-29; `detail` a string id, 0 none).
void CheckTerminalDatabase();
// The cables of every field with places in use against the cable catalogues; core names
// that differ are taken from the catalogue and the record written back.
void CheckCableDatabase();
// The qualified symbol databases installed against the versions the manufacturer
// databases of `kind` that the last check referred to were made with (kinds 6 and 7 only
// with the optical analysis on).
void CheckQualifiedDatabases(int kind);
// The qualified symbol databases installed against the versions the field was designed
// with; the optical one only with `force` or the optical analysis on.
void CheckQualifiedSymbolDbVersions(int32_t force);
// The devices of the field without a main symbol, with a location line for each of their
// placed symbol parts and terminals.
void ListDeviceRecordFaults();
// The devices of the field and their parts against the device catalogue they were taken
// from: catalogue type, data and the type's nominal list.
void CheckDeviceDatabase();
void ReportTerminalFinding(int32_t type, int32_t detail, const char* typeText, const char* dataText);
void ReportTerminalHeader(int32_t type, int32_t detail, const char* typeText, const char* dataText);

