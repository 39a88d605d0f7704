// The names of a technical plan's own files in the field folder.
#pragma once

namespace modulekit {

// The current field's folder, '\', name and "-%i.%s" with the current general plan
// number and the extension (the cable laying module's per-plan files); out: 256 bytes.
void BuildPlanFileName(const char* name, const char* extension, char* out);

}  // namespace modulekit
