#include "docoutput/html_markup.h"

#include <cstdio>

#include "frame/worker.h"
#include "frame/xml_file.h"

using namespace modulekit;

namespace docoutput {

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
  xml::AddAttrib(text, name, value, sizeof text);
  return *this;
}

HtmlAttributes& HtmlAttributes::Add(const char* name, int value) { return Add(name, std::to_string(value).c_str()); }

bool HtmlFailed(int result) {
  if (result == 0) return false;
  WorkerKeepRunningSet(0);
  return true;
}

bool HtmlTag(const char* name, const char* attributes) { return !HtmlFailed(xml::Begin(name, attributes)); }

bool HtmlShut(const char* name, int lineBreak) { return !HtmlFailed(xml::End(name, lineBreak)); }

bool HtmlSay(const std::string& text, int lineBreak) {
  return !HtmlFailed(xml::WriteStatment(HtmlEscaped(text).c_str(), lineBreak));
}

bool HtmlMarkup(const char* text) { return !HtmlFailed(xml::WriteStatment(text, 1)); }

bool HtmlCommentSay(const std::string& text) {
  std::string safe = HtmlEscaped(text);
  for (size_t at = safe.find("--"); at != std::string::npos; at = safe.find("--", at)) safe.replace(at, 2, "- -");
  return !HtmlFailed(xml::Comment(safe.c_str()));
}

std::string HtmlColorText(uint32_t color) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff);
  return text;
}

namespace {

bool CellText(const std::string& text, int lineBreak) {
  if (text == "&nbsp;") return !HtmlFailed(xml::WriteStatment(text.c_str(), lineBreak));
  return HtmlSay(text, lineBreak);
}

}  // namespace

bool HtmlCell(const char* valign, const char* align, int width, int rowSpan, int colSpan, uint32_t color,
              bool bold, int size, const std::string& text, bool fontNamed) {
  HtmlAttributes a;
  a.Add("valign", valign).Add("align", align);
  if (width > 0) a.Add("width", width);
  if (color != 0) a.Add("bgcolor", HtmlColorText(color).c_str());
  if (rowSpan > 0) a.Add("rowspan", rowSpan);
  if (colSpan > 0) a.Add("colspan", colSpan);
  if (!HtmlTag("td", a.text)) return false;
  if (text.empty()) return HtmlShut("td");
  if (fontNamed) {
    const char* style = bold && size > 2 ? "ex3" : (bold || size > 2) ? "ex2" : "ex1";
    HtmlAttributes p;
    p.Add("class", style);
    return HtmlTag("p", p.text) && CellText(text, 0) && HtmlShut("p", 0) && HtmlShut("td");
  }
  HtmlAttributes font;
  font.Add("size", size);
  if (!HtmlTag("font", font.text)) return false;
  if (bold) {
    if (!HtmlTag("strong") || !CellText(text, 0) || !HtmlShut("strong", 0)) return false;
  } else if (!CellText(text, 1)) {
    return false;
  }
  return HtmlShut("font") && HtmlShut("td");
}

}  // namespace docoutput
