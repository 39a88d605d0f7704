// The deviation list's settings, kept by each module that writes the list in a section
// of its own of User.ini, and the output path they give.
#pragma once

#include <cstdint>
#include <string>

namespace deviationlists {

struct DeviationListSettings {
  int32_t PathSet = 0;      // 0 the list's folder of the project, 1 Path
  int32_t NameSet = 0;      // 0 the project name, 1 FileName
  int32_t TypeSet = 2;      // 0 .Txt, 1 .Dbf, 2 .Html
  char Path[256] = "";
  char FileName[64] = {};
  int32_t Messages = 1, Errors = 1, WriteErrorMap = 1, NewErrorMap = 1;
  char ErrorMap[21] = {};
  // Places of the settings dialog and of the progress dialog, in the host main window's
  // client coordinates; 0 (below 1) not kept.
  int32_t MainDlgPointX = 0, MainDlgPointY = 0, GenDlgPointX = 100, GenDlgPointY = 50;
  int32_t PageFeed = 1, LinePage = 41, PageField = 1;
};

// The block in use, read once per module life from the section given.
DeviationListSettings& DeviationListOpt();
// The defaults, then the section's values; the section is remembered for the writing.
void DeviationListSettingsRead(const char* section);
// Writes the values that differ from those read.
void DeviationListSettingsWrite();
// The folder of Path, its default (the installation root's "TarvoWin32\Tmp\") put in
// when it is empty.
std::string DeviationListOwnFolder(DeviationListSettings& settings);
// The output path: Path or the project's folder of the list (`projectFolder`, ending in
// a backslash), the name FileName or the project's, each made one component of the
// folder, and the extension of TypeSet; at most 319 characters.
std::string DeviationListFileName(const DeviationListSettings& settings, const std::string& projectFolder,
                                  const char* projectName);

}  // namespace deviationlists
