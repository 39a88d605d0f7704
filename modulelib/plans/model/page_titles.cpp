// The title of a plan page.
#include "plans/page_titles.h"

namespace modulelib {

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

namespace {

constexpr size_t kAutoTitleName = 255;

// Appends within a line of the title's size: what does not fit is cut off.
void BoundedAppend(std::string& line, const std::string& text) {
  line += text;
  if (line.size() >= kPageTitleRoom) line.resize(kPageTitleRoom - 1);
}

}  // namespace

AutoTitleState& AutoTitle() {
  static AutoTitleState state;
  return state;
}

void AppendAutoTitleName(const char* name) {
  AutoTitleState& t = AutoTitle();
  std::string text = name ? std::string(name).substr(0, kAutoTitleName) : std::string();
  if (!t.overflow) {
    if (t.first.size() + text.size() + 3 >= kPageTitleRoom) {
      t.overflow = true;
    } else {
      if (!t.first.empty()) t.first += " /";
      BoundedAppend(t.first, text);
      return;
    }
  }
  if (t.second.size() + 3 < kPageTitleRoom) t.second += t.second.empty() ? "/" : " /";
  const size_t room = kPageTitleRoom - t.second.size();
  if (room <= 4) return;
  if (text.size() > room) text = text.substr(0, room - 3) + "...";
  BoundedAppend(t.second, text);
}

}  // namespace modulelib
