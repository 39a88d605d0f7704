// What a job that writes many DXF files reads once: the character map's font table and
// the header and end templates, kept from the first file that reads them to the job's
// end. Outside a job every file reads them afresh.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "output_state.h"

namespace dxfjob {

bool Open();
// The lines of the template at `path`, or null when no job is open or it has not read
// them yet.
const std::vector<std::string>* TemplateLines(const char* path);
// The lines to write: in a job, kept for its later files (taken from `lines`); outside
// one, `lines` itself.
const std::vector<std::string>* TemplateLinesKeep(const char* path, std::vector<std::string>& lines);
// The font table read from `path` in this job into `fonts` (DXF_MAX_FONTS entries);
// false when no job is open or it has not read that file.
bool FontMapTake(const char* path, DxfFontMapEntry* fonts, int32_t* count);
void FontMapKeep(const char* path, const DxfFontMapEntry* fonts, int32_t count);

}  // namespace dxfjob
