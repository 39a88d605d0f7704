// The tag writer's small vocabulary for the module's HTML pages (the function list and
// the plan register): an element opened with its attributes and closed, a text escaped
// and said, markup said as it stands, and a comment that a "--" of the project's texts
// cannot end early. Each is false when the writer failed, which also clears the
// keep-running word of the job, so a listing stops at its next row.
#pragma once

#include <cstdint>
#include <string>

namespace docoutput {

// A text for an HTML page: & < > " ' as character references.
std::string HtmlEscaped(const std::string& text);

struct HtmlAttributes {
  char text[512] = "";
  HtmlAttributes& Add(const char* name, const char* value);
  HtmlAttributes& Add(const char* name, int value);
};

// true (and the job told to stop) when a writer call gave an error.
bool HtmlFailed(int result);
bool HtmlTag(const char* name, const char* attributes = "");
bool HtmlShut(const char* name, int lineBreak = 1);
bool HtmlSay(const std::string& text, int lineBreak);
bool HtmlMarkup(const char* text);
bool HtmlCommentSay(const std::string& text);

// "#rrggbb" of a Windows colour value (red in the low byte).
std::string HtmlColorText(uint32_t color);
// A text cell: `td` with valign and align, and width, bgcolor, rowspan and colspan each
// only when above 0; the text in a paragraph of class "ex1", "ex2" or "ex3" while the page
// names its font, else in a `font` element of the size with `strong` for bold. An empty
// text gives an empty cell; "&nbsp;" stands as markup, any other text is escaped.
bool HtmlCell(const char* valign, const char* align, int width, int rowSpan, int colSpan, uint32_t color,
              bool bold, int size, const std::string& text, bool fontNamed);

}  // namespace docoutput
