// The project's texts that the head and the footer of the documentation's HTML pages
// print (the plan register's and the function list's): the project, its designation and
// title, the designer at work, the time of listing, the module's version, the project
// data block with its labels and the company sign; and the page head's comments.
#pragma once

#include <string>

#include "cp1250.h"

namespace docoutput {

struct HtmlPageInfo {
  std::string projectName, title, subtitle, designer, listTime, moduleVersion, today;
  std::string headerTexts[7];   // the label/value pairs of the project data block, "" = absent
  std::string labels[8];        // plan strings 216, 240-245 and 246
  std::string projectWord = "Projekt:";
  std::string madeLabel = "Készült:................."_cp.c_str();
  std::string companyName, companyLine1, companyLine2;
};

// The project's texts for a page head and footer: header, designer, list time, labels
// of the project data block, company sign (read by the caller before).
HtmlPageInfo ProjectHtmlPageInfo();
// The same with the module's version text given, for a module that has a frame of its own.
HtmlPageInfo ProjectHtmlPageInfoWith(const char* moduleVersion);
// The five comments of a page head: project, names, designer, list time, module version.
bool HtmlHeadCommentsWrite(const HtmlPageInfo& info);

}  // namespace docoutput
