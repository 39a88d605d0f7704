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
