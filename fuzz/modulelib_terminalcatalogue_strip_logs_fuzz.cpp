// Fuzzes the join of a mounting place's strip findings logs: the bytes are the logs of
// strips X1 and X2 and their second half the log of X4, joined into the place's log.
// Whatever the bytes, the place's log begins with the whole of the first strip's log and
// holds no more than the strips' logs with a separator each.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "module_fuzz_base.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "terminalcatalogue/strip_check.h"
#include "terminalcatalogue/strip_editor.h"
#include "terminalcatalogue/strip_editor_settings.h"
#include "terminalcatalogue/strip_logs.h"

using namespace modulekit;

namespace {

std::string LogPath(int strip, int withStrip) {
  char name[260] = {}, path[kFieldPathSize] = {};
  terminalcatalogue::StripLogBaseName(name, strip, withStrip);
  FieldFilePathMake(name, ".Txt", path);
  return path;
}

// The Windows path of the field's folder ("C:\Data\Minta.All\MEZO__1\...") on the drive.
std::string Linux(const std::string& windowsPath) {
  std::string relative = windowsPath.substr(3);
  for (char& c : relative)
    if (c == '\\') c = '/';
  return module_fuzz::Started().Linux(relative);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace module_fuzz;
  ProjectOpenWithFieldOne();
  std::strcpy(ProjectFieldNames().designation[0], "E1");
  static PlaceRecord place = [] {
    PlaceRecord p{};
    p.field = 1;
    std::strcpy(p.name, "+H01");
    for (int r = 0; r < terminalcatalogue::kStripsOfPlace; ++r) std::snprintf(p.railName[r], 17, "X%i", r + 1);
    return p;
  }();
  Places() = PlaceStore{};
  Places().records.assign(1, place);
  Places().count = 1;
  terminalcatalogue::StripEditorPlaceData() = terminalcatalogue::StripEditorPlace{};
  terminalcatalogue::TerminalState().current = terminalcatalogue::TerminalStateDefaults();
  terminalcatalogue::TerminalState().current.errMapWrite = 1;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string half = bytes.substr(size / 2);
  for (const auto& [strip, text] : {std::pair<int, const std::string&>{0, bytes}, {1, bytes}, {3, half}})
    std::ofstream(Linux(LogPath(strip, 1)), std::ios::binary) << text;
  terminalcatalogue::PlaceErrorLogMerge(nullptr);
  std::ifstream in(Linux(LogPath(-1, 0)), std::ios::binary);
  const std::string joined{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  FUZZ_CHECK(joined.compare(0, size, bytes) == 0);
  FUZZ_CHECK(joined.size() <= 2 * size + half.size() + 2 * terminalcatalogue::kStripLogSeparator);
  Places() = PlaceStore{};
  return 0;
}
