// The plan-page tables' drawing primitives and the wrapped data sheet text.
#include "description_text.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "frame/geometry.h"
#include "line_draw.h"
#include "materialsedit/pages/list_output.h"
#include "moduleentry/progress_dialogs.h"
#include "stores/catalogue_records.h"
#include "text_draw.h"
#include "text_measure.h"

using namespace modulekit;
using namespace modulelib;

namespace materialsedit {

namespace {

constexpr int32_t kLeftMiddle = 3;
constexpr int32_t kRightMiddle = 5;
constexpr size_t kLineMost = 255;

bool Shown() { return ProgressOption(kOptionPagesShown) != 0; }

void LineOut(const TextAttrib& attrib, int write, double x, double y, const std::string& line) {
  if (write) TableTextWrite(attrib, kLeftMiddle, x, y, line.c_str());
}

}  // namespace

void TableTextWrite(TextAttrib attrib, int32_t alignment, double x, double y, const char* text, double angle) {
  if (!text || !text[0]) return;
  attrib.alignment = alignment;
  TextRecordWrite(&attrib, x, y, angle, 0, text);
  if (Shown()) TextDraw(3);
}

void TableLineWrite(const LineAttrib& attrib, double x1, double y1, double x2, double y2) {
  WorkPolylineAddPoint(&attrib, x1, y1);
  WorkPolylineAddPoint(nullptr, x2, y2);
  WorkPolylineWrite(0, 0);
  if (Shown()) LineDraw(3);
}

double TableTextLength(TextAttrib attrib, const char* text) {
  attrib.alignment = kLeftMiddle;
  return TxtBefHosszUserKiszamol(&attrib, text, static_cast<int32_t>(std::strlen(text)));
}

std::string TableNumberText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string s = text;
  if (s.size() > 3 && s.compare(s.size() - 3, 3, ".00") == 0) s.resize(s.size() - 3);
  return s;
}

double DescriptionTextWrap(TextAttrib attrib, int write, double x, double y, double width, double step) {
  attrib.alignment = kLeftMiddle;
  const CostDataRecord& cost = CatalogueRecords().cost;
  const char* text = cost.text;
  const int n = static_cast<int>(strnlen(text, sizeof cost.text));
  if (n == 0) return 0;
  double extra = 0;
  const double blank = TableTextLength(attrib, " ");
  int p = 0;
  while (p < n) {
    if (p + 1 < n && text[p] == '\r' && text[p + 1] == '\n') {
      y -= step;
      extra += step;
      p += 2;
      continue;
    }
    std::string line;
    int breakText = -1;
    size_t breakLine = 0;
    bool written = false;
    for (;;) {
      const auto c = static_cast<unsigned char>(p < n ? text[p] : 0);
      if (c < 32) {
        // A control character ends the line as it is; before any character it is skipped.
        ++p;
        if (!line.empty()) {
          LineOut(attrib, write, x, y, line);
          written = true;
        }
        break;
      }
      if (IsWordSeparator(text, p)) {
        breakText = p;
        breakLine = line.size();
      }
      line += static_cast<char>(c);
      const double length = TableTextLength(attrib, line.c_str());
      if (length >= width && breakText >= 0) {
        line.resize(breakLine + (text[breakText] == ' ' ? 0 : 1));
        p = breakText + 1;
        if (write) JustifiedLineWrite(attrib, x, y, width, line.c_str());
        written = true;
        break;
      }
      ++p;
      if ((breakText < 0 && length + blank >= width) || line.size() >= kLineMost) {
        // A word longer than the line, or a line buffer full without a break: the line
        // goes on with the next character.
        if (line.size() < kLineMost) line += '-';
        LineOut(attrib, write, x, y, line);
        written = true;
        break;
      }
    }
    if (!written) continue;
    if (p >= n) break;
    y -= step;
    extra += step;
  }
  return extra;
}

void JustifiedLineWrite(TextAttrib attrib, double x, double y, double width, const char* text) {
  attrib.alignment = kLeftMiddle;
  // A separator after a word character ends the word unless the same character follows
  // (doubled separators stay inside); it stays with the word, a blank is dropped.
  std::vector<std::string> words;
  std::string word;
  const int n = static_cast<int>(std::strlen(text));
  for (int i = 0; i < n; ++i) {
    const char c = text[i];
    if (!word.empty() && IsWordSeparator(text, i) && !IsWordSeparator(text, i - 1) && text[i + 1] != c) {
      if (c != ' ') word += c;
      words.push_back(word);
      word.clear();
      continue;
    }
    word += c;
  }
  if (!word.empty()) words.push_back(word);
  if (words.size() < 2) {
    TableTextWrite(attrib, kLeftMiddle, x, y, text);
    return;
  }
  std::vector<double> lengths;
  double sum = 0;
  for (const std::string& w : words) {
    lengths.push_back(TableTextLength(attrib, w.c_str()));
    sum += lengths.back();
  }
  const double gap = (width - sum) / static_cast<double>(words.size() - 1);
  double at = x;
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    TableTextWrite(attrib, kLeftMiddle, at, y, words[i].c_str());
    at += lengths[i] + gap;
  }
  TableTextWrite(attrib, kRightMiddle, at + lengths.back(), y, words.back().c_str());
}

}  // namespace materialsedit
