// The redirection template files "BlocksDevices.Block" and "BlocksSymbols.Block" of
// the template folder: the user's redirections of block device types, data entries and
// symbols by source number, kept from one run to the next.
#pragma once

#include <cstddef>

namespace circuit {

// The file's path: the installation root + "TarvoWin32\Template\" + the name.
void RedirectTemplatePath(const char* name, char* out, size_t size);

// Reads the redirections into the catalogue's entries (both fields); a missing file is
// created empty first. Nothing happens while the tables concerned are empty.
void DeviceTemplateRead();
void SymbolTemplateRead();
// Rewrites the file from the catalogue's redirections.
void DeviceTemplateWrite();
void SymbolTemplateWrite();

}  // namespace circuit
