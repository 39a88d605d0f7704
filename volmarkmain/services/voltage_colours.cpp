// The shell's voltage colour table and its use on a single-line page.
#include <cstdio>
#include <cstring>
#include <string>

#include "drawing_settings_record.h"
#include "paths.h"
#include "stores/project_data.h"
#include "voltage_colours.h"
#include "records/records.h"
#include "context/shell_context.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

COLORREF g_colours[kVoltageLevels];
uint8_t g_used[kVoltageLevels];
bool g_loaded = false;

std::string ColourFilePath() {
  const Ell& ell = EllRecord();
  char folder[kPathsFolderSize + 1] = {};
  if (ell.UtilityCentreFolder[0])
    std::memcpy(folder, ell.UtilityCentreFolder, kPathsFolderSize);
  else
    std::memcpy(folder, SystemPathsRecord() + kPathsCentralFolder, kPathsFolderSize);
  char path[MAX_PATH] = {};
  if (folder[0] == '\\')
    InsertDriveName(folder, path, sizeof path);
  else
    std::snprintf(path, sizeof path, "%s", folder);
  std::string file(path);
  if (!file.empty() && file.back() != '\\') file += '\\';
  return file + "QXV-Monolineas.Ini";
}

}  // namespace

void VoltageLevelColoursLoad() {
  VoltageLevelColoursRead(ColourFilePath().c_str(), g_colours);
  g_loaded = true;
}

void SingleLineColoursPrepare() {
  if (!g_loaded) VoltageLevelColoursLoad();
  const FieldTitleTable& titles = ProjectFieldTitles();
  if (titles.version[0])
    VoltageLettersMark(titles.flag, titles.title, 254, g_used);
  else
    std::memset(g_used, 0, sizeof g_used);
  DrawingSettings* page = ShellHost() ? ShellHost()->DrawingSettingsRecord : nullptr;
  if (!page) return;
  for (int32_t k = 0; k < kVoltageLevels; ++k) page->Colors[8 + k] = static_cast<int32_t>(g_colours[k]);
}

const COLORREF* VoltageLevelColours() { return g_colours; }
const uint8_t* VoltageLettersUsed() { return g_used; }

}  // namespace volmark

TARVO_EXPORT void PeloVoltageLetterColoursApply(void) { volmark::SingleLineColoursPrepare(); }
