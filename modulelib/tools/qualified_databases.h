// The installation's qualified standard databases ("Tarvo-Standard-<kind>.Msf" in the
// data folder): the optical database with the code tables of fibre natures, fibre
// sizes, wavelengths, connector types and connector polishes that cable data and the
// catalogue picker need, and the qualified circuit and single-line symbol sets. Each carries the head
// of a qualified database: its identification, the certification, the maker mark and
// the data sheet, their texts stored scrambled as the shell reads them.
#pragma once

// Writes folder + "Tarvo-Standard-Optical.Msf" (folder a Windows path ending with '\')
// on the given unit and closes it. 0 when done.
int QualifiedOpticalDatabaseWrite(int unit, const char* folder);
// Writes folder + "Tarvo-Standard-Rezevovo.Msf": the circuit symbol set with the head
// of a qualified database. 0 when done.
int QualifiedCircuitSymbolDatabaseWrite(int unit, const char* folder);
// Writes folder + "Tarvo-Standard-Monoline.Msf": the single-line symbol set likewise.
int QualifiedSingleLineSymbolDatabaseWrite(int unit, const char* folder);

// The head of a qualified database on element 1 of level 0 of an open unit, whose name
// is already the kind's identification: the certification, the maker mark and the data
// sheet naming the database `name` ("Tarvo-Standard" or the maker's), with its two texts
// (code page 1250). The element gets the head's segments. 0 when written.
int QualifiedHeadWrite(int unit, const char* name, const char* firstText, const char* secondText);
