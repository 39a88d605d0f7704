// The path builders every deliverable uses: root-relative paths, help files and
// resource libraries under the installation root.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

// Root-relative path ("\TarvoWin32\QvSymbl.dat") made absolute under the installation root.
TARVO_EXPORT void InsertDriveName(const char* path, char* buffer, int32_t size);
// Root + "TarvoWin32\Help\" [+ language folder + "\"] + name + ".chm".
TARVO_EXPORT void SetSystemHelpName(const char* name, char* buffer, int32_t size);
// Root + name + language suffix + "Rc.dll".
TARVO_EXPORT void SetSystemRcName(const char* name, char* buffer, int32_t size);
// The arc work fields of the base state: the full ellipse in the rectangle of two corners.
TARVO_EXPORT void FullArcFromRect(double* x1, double* y1, double* x2, double* y2);
