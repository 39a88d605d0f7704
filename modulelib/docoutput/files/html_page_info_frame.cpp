// The page texts of the modules that run over the shared module frame, which knows their
// version text.
#include "docoutput/html_page_info.h"

#include "moduleframe/module_frame.h"

using namespace modulelib;

namespace docoutput {

HtmlPageInfo ProjectHtmlPageInfo() {
  char version[64] = "";
  GetModuleVersionText(version, sizeof version);
  return ProjectHtmlPageInfoWith(version);
}

}  // namespace docoutput
