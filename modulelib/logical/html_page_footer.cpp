// The end of the generated HTML pages.
#include "logical/html_page_footer.h"

#include "cp1250.h"
#include "frame/xml_file.h"

using namespace modulekit;

namespace logical {

namespace {

constexpr char kRule[] = " height=\"3\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" bgcolor=\"#000080\" border=\"0\"";
constexpr char kBand[] = " width=\"100%\" bgcolor=\"#cee9ff\"";

// The writer's steps in order, the first failure ending the page.
struct Steps {
  int failed = 0;
  void Open(const char* name, const char* attributes = "") {
    if (!failed) failed = xml::Begin(name, attributes);
  }
  void Shut(const char* name, int lineBreak = 1) {
    if (!failed) failed = xml::End(name, lineBreak);
  }
  void Say(const char* text) {
    if (!failed) failed = xml::WriteStatment(text, 1);
  }
  void Rule() {
    Open("table", kRule);
    Open("tr");
    Open("td");
    Shut("td", 0);
    Shut("tr");
    Shut("table");
  }
  void Cell(const char* attributes, const char* href, const char* text) {
    Open("td", attributes);
    if (href) Open("a", href);
    Open("font", " size=\"2\"");
    Say(text);
    Shut("font");
    if (href) Shut("a");
    Shut("td");
  }
};

}  // namespace

int HtmlPageFooterWrite() {
  Steps s;
  s.Say("<br>");
  s.Rule();
  s.Open("table", kBand);
  s.Open("tr");
  s.Cell(" valign=\"middle\" align=\"left\" width=\"200\"", " href=\"mailto:info@tarvocad.example\"",
         "info@tarvocad.example");
  s.Cell(" valign=\"middle\" align=\"center\"", nullptr, "TarvoCAD Kft. - Minden jog fenntartva."_cp);
  s.Cell(" valign=\"middle\" align=\"right\" width=\"200\"", " href=\"https://www.tarvocad.example\"",
         "www.tarvocad.example");
  s.Shut("tr");
  s.Shut("table");
  s.Rule();
  s.Shut("body");
  s.Shut("html");
  return s.failed;
}

}  // namespace logical
