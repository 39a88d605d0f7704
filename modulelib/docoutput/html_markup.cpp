#include "html_markup.h"

#include "frame/worker.h"
#include "frame/xml_file.h"

std::string HtmlEscaped(const std::string& text) {
  std::string out;
  for (char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += ch;
    }
  }
  return out;
}

HtmlAttributes& HtmlAttributes::Add(const char* name, const char* value) {
  AddAttrib(text, name, value, sizeof text);
  return *this;
}

HtmlAttributes& HtmlAttributes::Add(const char* name, int value) { return Add(name, std::to_string(value).c_str()); }

bool HtmlFailed(int result) {
  if (result == 0) return false;
  WorkerKeepRunningSet(0);
  return true;
}

bool HtmlTag(const char* name, const char* attributes) { return !HtmlFailed(Begin(name, attributes)); }

bool HtmlShut(const char* name, int lineBreak) { return !HtmlFailed(End(name, lineBreak)); }

bool HtmlSay(const std::string& text, int lineBreak) {
  return !HtmlFailed(WriteStatment(HtmlEscaped(text).c_str(), lineBreak));
}

bool HtmlMarkup(const char* text) { return !HtmlFailed(WriteStatment(text, 1)); }

bool HtmlCommentSay(const std::string& text) {
  std::string safe = HtmlEscaped(text);
  for (size_t at = safe.find("--"); at != std::string::npos; at = safe.find("--", at)) safe.replace(at, 2, "- -");
  return !HtmlFailed(Comment(safe.c_str()));
}
