// The deviation list in three forms over the register's tables: a paged fixed-width
// text for printing, a dBASE III table with one record per deviation page, and one HTML
// page. Only deviation pages are listed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the writers take from the project besides the tables.
struct DeviationListContext {
  std::string projectName, facility1, facility2, designer;
  std::string user;            // the designer at work, named in the HTML page's head
  // Department head, lead designer, inspector, editor, job number, order.
  std::string roles[6];
  std::string fieldPrefix = "=";
  char designationChar = 0;   // written before a field's name in the text headings
  struct Field {
    std::string name, title1, title2;
  };
  std::vector<Field> fields;   // by field index, 255 of them
  int32_t linePage = 41;       // 10-1024
  int32_t pageFeed = 1;
  int32_t pageField = 1;
  bool englishDate = false;
  std::string listTime;        // the time of listing as the head shows it
  int (*convert)(char* text) = nullptr;   // the dBase code page conversion, when on
};

struct DeviationPageRecord;
// The progress dialog's status line of a listed page: the field, the place of a layout
// or fitting page, the drawing number, revision mark, date, page number and kind.
std::string DeviationListProgressText(const DeviationListContext& context, const DeviationPageRecord& page);
void DeviationListProgressLine(const DeviationListContext& context, const DeviationPageRecord& page);

// Each returns 0 written, 1 the file could not be made (reported, the run cancelled).
int WriteDeviationListTxt(const char* path, const DeviationListContext& context);
int WriteDeviationListDbf(const char* path, const DeviationListContext& context);
int WriteDeviationListHtml(const char* path, const DeviationListContext& context);
// The dBASE list's header (mode -1: a new file at the path, false when it cannot be made;
// mode 2: the final count and the end byte) and the record of one deviation page.
class DbaseWriter;
bool DeviationDbfHeaderWrite(DbaseWriter& file, int mode, const char* path);
void DeviationDbfRecordWrite(DbaseWriter& file, const DeviationListContext& context, const DeviationPageRecord& page);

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
// The project's texts for the writers, from the open project's tables.
DeviationListContext DeviationListContextFromProject();
// Runs the writer of TypeSet on the output path: 0 written.
int DeviationListWrite(const DeviationListSettings& settings, const std::string& path);
