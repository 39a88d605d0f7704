// The reads kept over one job of DXF files (dxf_job_reads.h). Nothing of the system
// writes the character map or the templates while a job runs: its files are written by
// a worker while the designer waits for it.
#include "dxf_job_reads.h"

#include <cstring>
#include <map>
#include <utility>

#include "output_engine.h"

namespace {

struct JobReads {
  int depth = 0;
  std::map<std::string, std::vector<std::string>> templates;
  std::string fontMapPath;
  bool fontMapRead = false;
  DxfFontMapEntry fonts[DXF_MAX_FONTS] = {};
  int32_t fontCount = 0;
};

JobReads& Reads() {
  static JobReads reads;
  return reads;
}

}  // namespace

void DxfJobReadsBegin(void) { ++Reads().depth; }

void DxfJobReadsEnd(void) {
  JobReads& r = Reads();
  if (r.depth == 0 || --r.depth > 0) return;
  r.templates.clear();
  r.fontMapRead = false;
  r.fontMapPath.clear();
}

namespace dxfjob {

bool Open() { return Reads().depth > 0; }

const std::vector<std::string>* TemplateLines(const char* path) {
  if (!Open()) return nullptr;
  const auto found = Reads().templates.find(path);
  return found == Reads().templates.end() ? nullptr : &found->second;
}

const std::vector<std::string>* TemplateLinesKeep(const char* path, std::vector<std::string>& lines) {
  if (!Open()) return &lines;
  return &(Reads().templates[path] = std::move(lines));
}

bool FontMapTake(const char* path, DxfFontMapEntry* fonts, int32_t* count) {
  const JobReads& r = Reads();
  if (!Open() || !r.fontMapRead || r.fontMapPath != path) return false;
  std::memcpy(fonts, r.fonts, sizeof r.fonts);
  *count = r.fontCount;
  return true;
}

void FontMapKeep(const char* path, const DxfFontMapEntry* fonts, int32_t count) {
  JobReads& r = Reads();
  if (!Open()) return;
  r.fontMapPath = path;
  std::memcpy(r.fonts, fonts, sizeof r.fonts);
  r.fontCount = count;
  r.fontMapRead = true;
}

}  // namespace dxfjob
