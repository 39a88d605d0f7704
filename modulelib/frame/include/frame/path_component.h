// A name taken from project data (a project's or a field's name, a place name, a
// drawing number, a name from the settings) made into exactly one component of a
// Windows path, so that a path built from it stays in the folder it is built under.
#pragma once

#include <string>
#include <string_view>

namespace modulekit {

// The name with what could lead elsewhere replaced: each separator, ':' (a drive
// letter or a stream), character Windows refuses in names and control character
// becomes '_'; a name of dots only becomes "_", trailing dots and spaces (which Windows
// drops) become '_', and a device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, also with
// an ending) gets a leading '_'. Empty only for an empty name.
std::string PathComponentMake(std::string_view name);
// Whether the name is one component as it is: not empty and left unchanged by
// PathComponentMake.
bool PathComponentIsSafe(std::string_view name);

}  // namespace modulekit
