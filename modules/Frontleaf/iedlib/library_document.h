// The IED library file (".Lib"): one IEC 61850 device as an XML document with the root
// `VOLMARK-Ied`, written from the library tables and the working list of device
// functions, and read back into the library tables and the library's function table.
// Paths are made by IedLibraryPathBuild (iec/ied_library_files.h).
#pragma once

#include <cstdint>

#include "win32.h"

// The comment line that names the writer of the document.
constexpr char kIedLibraryComment[] = "TarvoCAD VOLMARK: Logical IED: V8.50.120320";

// Writes the library tables under the IED name `iedName` and the working list of device
// functions to `path` (created or overwritten). 1 when the whole document was written;
// 0 when the file could not be opened or a write failed (the XML writer tells the user
// in a box owned by `owner`; what was written stays).
int32_t IedLibraryWrite(HWND owner, const char* path, const char* iedName);
// Empties the library tables, the IED name and the library's function table, then reads
// the document at `path` into them. False when the file is missing (no message), cannot
// be opened or does not start with `VOLMARK-Ied`; a document that ends early keeps what
// was read, linked as far as it goes. Functions beyond the table's 128 are ignored.
bool IedLibraryRead(HWND owner, const char* path);
