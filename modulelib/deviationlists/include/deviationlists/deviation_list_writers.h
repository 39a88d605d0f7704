// The deviation list's table and page forms over the deviation register's tables: a
// dBASE III table with one record per deviation page and one HTML page, with the
// project's texts they show and the helpers that the paged text forms of the modules
// share with them. Only deviation pages are listed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "deviationlists/deviation_records.h"
#include "docoutput/dbase_file.h"

namespace deviationlists {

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
  // The name of a plan kind as the module calls it; without one the register's names.
  std::string (*kindName)(int kind) = nullptr;
};

// The project's texts for the writers, from the open project's tables; the paging
// values stay the defaults.
DeviationListContext DeviationListContextFromProject();

// The plan kind's name by the context.
std::string DeviationListKindName(const DeviationListContext& context, int kind);
// The field of an index, an empty one outside the table.
const DeviationListContext::Field& DeviationListField(const DeviationListContext& context, int index);
// Layout and fitting pages belong to a place.
bool DeviationListPlaceKind(const DeviationPageRecord& page);
// The closing sentence with the number of listed pages.
std::string DeviationListSentence(int pages);
// The next record of the tables for a writer, counted in the run's progress.
bool DeviationListNext(DeviationPageRecord& page);
// An output that cannot be made: message 2101 with the path, the run cancelled.
void DeviationListNotCreated(const char* path);

// The progress dialog's status line of a listed page: the field, the place of a layout
// or fitting page, the drawing number, revision mark, date, page number and kind.
std::string DeviationListProgressText(const DeviationListContext& context, const DeviationPageRecord& page);
void DeviationListProgressLine(const DeviationListContext& context, const DeviationPageRecord& page);

// Each returns 0 written, 1 the file could not be made (reported, the run cancelled).
int WriteDeviationListDbf(const char* path, const DeviationListContext& context);
int WriteDeviationListHtml(const char* path, const DeviationListContext& context);
// The dBASE list through the code page conversion the user chose for dBASE files.
int DeviationListDbfWrite(const char* path, DeviationListContext context);
// The dBASE list's header (mode -1: a new file at the path, false when it cannot be made;
// mode 2: the final count and the end byte) and the record of one deviation page.
bool DeviationDbfHeaderWrite(docoutput::DbaseWriter& file, int mode, const char* path);
void DeviationDbfRecordWrite(docoutput::DbaseWriter& file, const DeviationListContext& context, const DeviationPageRecord& page);

}  // namespace deviationlists
