// The token reader of the channel reports ("ChanelList", "PlaceList"), which the ways
// dialogs and the cable laying module's combs both read.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace cablelists::cableways {

constexpr size_t kReportTokenMax = 259;

// The whole report file, or false when it does not open or is not read whole.
bool ReportFileRead(const char* path, std::string* text);

// Tokens of a report: read up to a separator, blanks and control characters skipped in
// front, cut at a control character or after 259 characters, "#$%" read as ",".
class ReportTokenReader {
 public:
  ReportTokenReader(const std::string& text, size_t from) : text_(text), at_(from) {}
  // false only at the end of the file.
  bool Read(char separator, std::string* token) {
    token->clear();
    int c;
    do {
      c = Next();
      if (c == EOF) return false;
    } while (c <= 0x20);
    if (c == separator) return true;
    std::string raw;
    while (true) {
      if (c == separator) break;
      if (c < 0x20) break;
      raw.push_back(static_cast<char>(c));
      if (raw.size() >= kReportTokenMax) break;
      c = Next();
      if (c == EOF) break;
    }
    while (!raw.empty() && raw.back() == ' ') raw.pop_back();
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw.compare(i, 3, "#$%") == 0) {
        token->push_back(',');
        i += 2;
      } else {
        token->push_back(raw[i]);
      }
    }
    return true;
  }
  // Reads a key and tells whether it is the one expected; `end` is set at the file end.
  bool Key(const char* expected, char separator, bool* end) {
    std::string token;
    if (!Read(separator, &token)) {
      *end = true;
      return false;
    }
    return token == expected;
  }
  bool Value(std::string* token, bool* end) {
    if (!Read(',', token)) {
      *end = true;
      return false;
    }
    return true;
  }

 private:
  int Next() { return at_ < text_.size() ? static_cast<unsigned char>(text_[at_++]) : EOF; }
  const std::string& text_;
  size_t at_;
};

}  // namespace cablelists::cableways
