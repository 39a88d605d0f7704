// What the template files of the place and bus-wire dialogs share: profile values read
// with "*" for a missing key, decimal values within limits, a file written whole beside
// its place, and the choice of the file with the remembered name and folder.
#pragma once

#include <string>

#include "win32.h"

namespace modulelib {

// The value of a key, at most `chars` characters; "*" when it is missing.
std::string TemplateValue(const char* section, const char* key, int chars, const char* path);
bool TemplateValueWrite(const char* section, const char* key, const std::string& value, const char* path);
// A decimal value within its limits; false leaves `value` alone.
bool TemplateNumber(const std::string& text, long minimum, long maximum, long& value);
bool TemplateFileReadable(const char* path);
bool TemplateFileExists(const char* path);
// The folder "TarvoWin32\Template\" of the installation.
std::string TemplateFolder();
// Writes the file through `body` into a file beside it, which then takes its place: a
// failed write leaves the old file as it was and shows message 71. 0, or -3.
template <typename Body>
int TemplateFileWriteWhole(HWND dialog, const char* path, Body body);
// The question before an existing file is written over (message 983): true to go on.
bool TemplateOverwriteAgreed(HWND dialog, const char* path);
// The open-file dialog on the remembered name and folder (257 bytes each), which take
// the choice; true on OK.
bool TemplateFileChoose(HWND owner, char* name, char* folder, const char* filter, const char* extension,
                        const char* title, const char* button);
// A filter text of the resources, its pairs parted by '|', with its parts ended by 0.
void TemplateFilterPairs(char* filter, size_t size);

// Implementation of the template above.
int TemplateFileReplace(HWND dialog, const char* path, const std::string& temporary, bool written);
std::string TemplateTemporaryPath(const char* path);
template <typename Body>
int TemplateFileWriteWhole(HWND dialog, const char* path, Body body) {
  const std::string temporary = TemplateTemporaryPath(path);
  return TemplateFileReplace(dialog, path, temporary, body(temporary.c_str()));
}

}  // namespace modulelib
