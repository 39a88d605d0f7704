// The page tool's tip text, bounded by its 512-byte buffer at every append.
#include "page_tool_tip_text.h"

#include <cstring>

namespace volmark {
namespace {

// Compared with the length before a name is added, so an entry begun below the limit may run past
// it.
constexpr int32_t kMarkerListLimit = 440;
constexpr int32_t kTitleLimit = 511;

class TipBuffer {
 public:
  explicit TipBuffer(char* out) : out_(out) { out_[0] = 0; }
  TipBuffer& operator+=(const char* text) {
    if (!text) return *this;
    // One byte stays reserved for the terminator. length_ never passes kPageTipSize - 1, so the
    // unsigned subtraction cannot wrap; once the buffer is full, n is 0 and further text is
    // dropped.
    const size_t room = kPageTipSize - 1 - length_;
    const size_t n = strnlen(text, room);
    std::memcpy(out_ + length_, text, n);
    length_ += n;
    out_[length_] = 0;
    return *this;
  }
  size_t Length() const { return length_; }

 private:
  char* out_;
  size_t length_ = 0;
};

void Title(const PageTipInput& in, TipBuffer& tip, const char* (*text)(int32_t)) {
  char title[kTitleLimit + 1] = {};
  int32_t n = 0;
  if (in.item >= 1 && in.title) {
    // The title may have no terminator within its pool, so reading also stops at titleRoom. The
    // zeroed array leaves title terminated even at 511 characters.
    const int32_t limit = in.titleRoom < kTitleLimit ? in.titleRoom : kTitleLimit;
    while (n < limit && in.title[n] != '\n' && in.title[n] != 0) {
      title[n] = in.title[n];
      ++n;
    }
  }
  // A title written as "first part /second part" is shown on two lines.
  for (int32_t i = 1; i < n; ++i)
    if (title[i] == '/' && title[i - 1] == ' ') title[i] = '\n';
  // Reached without a page, without a title, with an empty title and with one that starts with a
  // line break.
  if (n == 0) {
    tip += "\n - ";
    tip += text(272);
    return;
  }
  tip += title;
}

void MarkerPair(TipBuffer& tip, const char* (*text)(int32_t), int32_t nameId, bool first, bool second) {
  tip += "\n - ";
  tip += text(1608);
  tip += " '";
  tip += text(nameId);
  tip += "' [";
  if (first) tip += text(1611);
  if (first && second) tip += ", ";
  if (second) tip += text(1612);
  tip += "] ";
  tip += text(1613);
}

// False when the list was cut and nothing more is composed.
bool Markers(const PageTipInput& in, TipBuffer& tip, const char* (*text)(int32_t)) {
  const int32_t m = in.markerWord;
  tip += "\n";
  // Bits 0x1 and 0x4 belong to the first name, 0x2 and 0x8 to the second. A word of 0x7 gives the
  // first name both entries and the second name only text 1611.
  if (m & 0x5) MarkerPair(tip, text, 1609, (m & 0x1) != 0, (m & 0x4) != 0);
  if (m & 0xA) MarkerPair(tip, text, 1610, (m & 0x2) != 0, (m & 0x8) != 0);
  // Without a source of names the list counts as complete, so the prohibited line can still
  // follow.
  if (!in.nextMarkerName) return true;
  char name[64];
  while (in.nextMarkerName(name, sizeof name, in.context)) {
    if (tip.Length() >= static_cast<size_t>(kMarkerListLimit)) {
      tip += "\n - ...";
      return false;
    }
    tip += "\n - ";
    tip += text(1608);
    tip += " '";
    tip += name;
    tip += "' [";
    tip += text(1612);
    tip += "] ";
    tip += text(1613);
  }
  return true;
}

}  // namespace

void PageTipCompose(const PageTipInput& in, const char* (*text)(int32_t id), char* out) {
  TipBuffer tip(out);
  auto line = [&](const char* lead, int32_t id) {
    tip += lead;
    tip += text(id);
  };
  // Tested before the count, because the button's tip is the same whether or not a plan kind is
  // selected.
  if (in.item == kPageTipButton) {
    line("", 259);
    line("\n", 260);
    line("\n(", 261);
    line(")\n - ", 262);
    line("\n - ", 263);
    return;
  }
  if (in.count < 0) {
    line("", 264);
    line("\n - ", 265);
    line("\n - ", 266);
    line("\n - ", 267);
    line("\n\n", 268);
    line("\n - ", 269);
    line("\n - ", 270);
    return;
  }
  if (in.count == 0) {
    line("", 271);
    return;
  }
  Title(in, tip, text);
  if (in.changed) line("\n - ", 273);
  if (in.logElement) line("\n - ", 1576);
  // Markers runs only with the display on and a nonzero word. When it cuts the list, composing
  // ends here and the prohibited line is left out.
  if (in.markerDisplay && in.markerWord != 0 && !Markers(in, tip, text)) return;
  if (in.prohibited) line("\n\n - ", 274);
}

}  // namespace volmark
