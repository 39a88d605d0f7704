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

// Each returns 0 written, 1 the file could not be made (reported, the run cancelled).
int WriteDeviationListTxt(const char* path, const DeviationListContext& context);
int WriteDeviationListDbf(const char* path, const DeviationListContext& context);
int WriteDeviationListHtml(const char* path, const DeviationListContext& context);
// A text for an HTML page: & < > " ' as character references.
std::string HtmlEscaped(const std::string& text);
