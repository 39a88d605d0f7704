// The installation's sample project: a 20/0.4 kV substation ("Mintaprojekt") with three
// fields (20 kV incomer, transformer, 0.4 kV distribution) and its designed common part
// (whose single-line page the explorer sample draws), their mounting places,
// devices, bus wires and cables, the project's apparatus and material catalogues and
// its SQLite database with the protection relay's IEC 61850 objects. Everything is
// written through the module library's own writers.
#pragma once

// Writes folder + "Mintaprojekt.All\..." (folder a Windows path ending with '\'); the
// schema scripts are taken from installRoot. Segbase must be started. 0 when done.
int SampleProjectWrite(const char* folder, const char* installRoot);

constexpr char kSampleProjectName[] = "Mintaprojekt";
