// The documentation module's deviation list over the register's tables: its paged
// fixed-width text for printing, its settings and output path, and the run of the form
// the settings choose (the dBASE and HTML forms from the deviation lists' library).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "deviation_list_writers.h"

// The paged text form, the module's own; the table and page forms are the deviation
// lists' library's. Returns 0 written, 1 the file could not be made (reported, the run
// cancelled).
int WriteDeviationListTxt(const char* path, const DeviationListContext& context);

// The list settings of section "DocModDiffrentLists".
struct DeviationListSettings {
  int32_t PathSet = 0;      // 0 the project folder, 1 Path
  int32_t NameSet = 0;      // 0 the project name, 1 FileName
  int32_t TypeSet = 2;      // 0 .Txt, 1 .Dbf, 2 .Html
  char Path[256] = "";
  char FileName[64] = {};
  int32_t Messages = 1, Errors = 1, WriteErrorMap = 1, NewErrorMap = 1;
  char ErrorMap[21] = {};
  int32_t MainDlgPointX = 0, MainDlgPointY = 0, GenDlgPointX = 100, GenDlgPointY = 50;
  int32_t PageFeed = 1, LinePage = 41, PageField = 1;
};
DeviationListSettings& DeviationListOpt();
void DeviationListSettingsRead();
void DeviationListSettingsWrite();
// The output path: the folder, the name and the extension the settings choose.
std::string DeviationListFileName(const DeviationListSettings& settings, const char* projectFolder,
                                  const char* projectName);
// Runs the writer of TypeSet on the output path: 0 written.
int DeviationListWrite(const DeviationListSettings& settings, const std::string& path);
