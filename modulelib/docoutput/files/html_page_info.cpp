// The project's texts of the documentation's HTML pages, read when a page is begun.
#include "docoutput/html_page_info.h"

#include "docoutput/company_sign.h"
#include "frame/ell.h"
#include "docoutput/fixed_text.h"
#include "frame/module_globals.h"
#include "docoutput/html_markup.h"
#include "stores/field_database.h"
#include "stores/project_data.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace docoutput {

HtmlPageInfo ProjectHtmlPageInfoWith(const char* moduleVersion) {
  HtmlPageInfo info;
  const ProjectHeaderRecord& h = ProjectHeader();
  info.projectName = FieldProject().projectName;
  info.title = FixedText(h.designation);
  info.subtitle = FixedText(h.title);
  // The designer at work, as the electrical record names him.
  const Ell* ell = ModuleEll();
  info.designer = ell ? FixedText(ell->Identification.UserName) : std::string();
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char text[64] = "";
  DateString(text, now, 16);
  info.listTime = text;
  DateString(text, now, 4);
  info.today = text;
  info.moduleVersion = moduleVersion ? moduleVersion : "";
  const char* rest = reinterpret_cast<const char*>(h.rest);
  info.headerTexts[0] = FixedText(h.text84);
  info.headerTexts[1] = FixedText(h.text219);
  info.headerTexts[2] = FixedText(h.text157);
  info.headerTexts[3] = FixedText(h.text126);
  info.headerTexts[4] = FixedText(h.text188);
  info.headerTexts[5] = FixedText(rest, 31);
  info.headerTexts[6] = FixedText(rest + 31, 31);
  const int ids[8] = {216, 240, 241, 242, 243, 244, 245, 246};
  for (int i = 0; i < 8; ++i) {
    char label[64] = "";
    PlanString(ids[i], label, sizeof label);
    info.labels[i] = label;
  }
  char project[64] = "";
  PlanString(88, project, sizeof project);
  if (project[0]) info.projectWord = project;
  char made[64] = "";
  PlanString(27, made, sizeof made);
  if (made[0]) info.madeLabel = std::string(made).substr(0, 25);
  info.companyName = CompanySignText(CompanySign().name);
  info.companyLine1 = CompanySignText(CompanySign().line1);
  info.companyLine2 = CompanySignText(CompanySign().line2);
  return info;
}

bool HtmlHeadCommentsWrite(const HtmlPageInfo& info) {
  const std::string lines[5] = {"        Project: " + info.projectName,
                                "           Name: " + info.title + ", " + info.subtitle,
                                "       Designer: " + info.designer, "      List time: " + info.listTime,
                                "  Modul version: " + info.moduleVersion};
  for (const std::string& line : lines)
    if (!HtmlCommentSay(line)) return false;
  return true;
}

}  // namespace docoutput
