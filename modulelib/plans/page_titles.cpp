// The title of a plan page.
#include "plans/page_titles.h"

void PageTitleAppend(std::string& title, bool textAdded, bool separatorAlways, const std::string& text) {
  static const std::string separator = "  /";
  if ((textAdded || separatorAlways) && title.size() < kPageTitleRoom - 4) title += separator;
  const int room = kPageTitleRoom - static_cast<int>(title.size());
  if (room <= 4) return;
  if (static_cast<int>(text.size()) > room) {
    title += text.substr(0, static_cast<size_t>(room - 3)) + "...";
    if (title.size() >= kPageTitleRoom) title.resize(kPageTitleRoom - 1);
    return;
  }
  title += text;
}
