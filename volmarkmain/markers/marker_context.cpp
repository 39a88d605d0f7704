// The marker context list of a field: one line per page made of the page's title
// texts, held in `Ell` with a line index, and the renewal of the current page's line
// after a marker was placed or deleted.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "context/shell_context.h"
#include "cp1250.h"
#include "drawing_name.h"
#include "records/records.h"
#include "records/title_pool.h"
#include "record_api.h"
#include "stores/project_records.h"
#include "work_area.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr int32_t kTitleType = 10001;
constexpr int32_t kLineRoom = 128;
// The pages a list may have: a plan kind's 512, the list groups' 2,048, whose titles
// lie beyond the line index and are stepped to.
constexpr int32_t kLastListPage = ELL_PAGE_MARKER_WORDS;
// The text with its terminating NUL fills the pool at most.
constexpr int32_t kTextLimit = ELL_PAGE_TITLE_POOL_SIZE - 1;
constexpr int32_t kLineScan = 255;
constexpr double kNoLimit = 640000.0;

const FieldStateRecord* FieldState() {
  const uint8_t* record = EllRecord().PageFieldRecord;
  return record ? reinterpret_cast<const FieldStateRecord*>(record) : nullptr;
}

void Append(char* out, int32_t size, const char* text) {
  const size_t have = strnlen(out, static_cast<size_t>(size));
  if (static_cast<int32_t>(have) >= size - 1) return;
  std::strncat(out, text, static_cast<size_t>(size) - have - 1);
}

// The index of the list's lines: entry i the start of line i; after the last line the
// text's length; all -1 for an empty text.
void LineIndexBuild(Ell& ell) {
  for (int i = 0; i < ELL_PAGE_TITLES; ++i) ell.PageTitleStart[i] = -1;
  const int32_t length = ell.PageTitleLength;
  if (length <= 0) return;
  int32_t position = 0;
  for (int32_t i = 0; i < ELL_PAGE_TITLES; ++i) {
    ell.PageTitleStart[i] = position;
    position = PageTitleStep(ell.PageTitleText, length, position);
  }
}

// Why a page's line stays out of the list.
enum class LineRefusal { PageBeyondList, ListFull };

// What the designer was told: the renewal runs at every page refresh and marker store,
// so a refusal told again at each would stand before every further step. A page beyond
// the list's reach stays beyond it, so that is told once a session; a full list once
// until the list took a line again, after which a new overflow is news.
struct RefusalsTold {
  bool pageBeyondList = false;
  bool listFull = false;
};
RefusalsTold& Told() {
  static RefusalsTold told;
  return told;
}

// A page's line that the list cannot take: a list cut to fit would lose the lines of
// the last pages, so the designer is told why and the list stays as it was.
void LineRefused(LineRefusal refusal, const std::string& why) {
  bool& told = refusal == LineRefusal::PageBeyondList ? Told().pageBeyondList : Told().listFull;
  if (told) return;
  told = true;
  const std::string text = "Az aktuális lap címe nem kerülhet be a lapok címlistájába: "_cp.c_str() + why +
                           "\nA lista változatlan maradt."_cp.c_str();
  VolmarkBoxQuestion(ShellMainWindow(), nullptr, 0, text.c_str(), 16, 0);
}

}  // namespace
}  // namespace volmark

using namespace volmark;

TARVO_EXPORT int32_t GetContextListFromOnePage(char* out, int32_t size) {
  if (out == nullptr || size <= 0) return 0;
  std::memset(out, 0, static_cast<size_t>(size));
  bool standing = false;
  const FieldStateRecord* state = FieldState();
  if (state && (state->pageKind == 10 || state->pageKind == 12)) {
    char folder[MAX_PATH] = {}, name[MAX_PATH] = {};
    GetDrawingName(folder, sizeof folder, name, sizeof name);
    Append(out, size, name);
    standing = true;
  }
  for (;;) {
    // The leftmost title not yet taken; between equal places the first met.
    double limit = kNoLimit;
    int32_t taken = -1;
    std::string piece;
    rewind_record();
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
      if (type != REC_TEXT || GetGrafikType() != kTitleType) continue;
      const int32_t address = get_record_adress(1002);
      record_data_read(REC_TEXT);
      TextAttrib attrib{};
      int32_t count = 0;
      double position[2] = {};
      char characters[MAX_TEXT_CHARS + 1] = {};
      GetText(&attrib, &count, position, characters);
      if (!(position[0] < limit)) continue;
      limit = position[0];
      characters[count < 0 ? 0 : (count > MAX_TEXT_CHARS ? MAX_TEXT_CHARS : count)] = 0;
      const int32_t line = static_cast<int32_t>(strnlen(out, static_cast<size_t>(size)));
      piece = standing && line + 4 < kLineRoom ? "  /" : "";
      const int32_t room = kLineRoom - static_cast<int32_t>(piece.size()) - line;
      if (room > 4) {
        std::string text = characters;
        if (room < static_cast<int32_t>(text.size())) text = text.substr(0, static_cast<size_t>(room - 3)) + "...";
        piece += text;
      }
      taken = address;
    }
    if (taken < 0) break;
    standing = true;
    Append(out, size, piece.c_str());
    set_record_sign(0, taken);
  }
  Append(out, size, "\n");
  return static_cast<int32_t>(strnlen(out, static_cast<size_t>(size)));
}

TARVO_EXPORT void PageTitleTextsToPaste(void) {
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
    if (type != REC_TEXT || GetGrafikType() != kTitleType) continue;
    const int32_t address = get_record_adress(1002);
    record_data_read(REC_TEXT);
    DrawingDataAdress(0);
    record_write(REC_TEXT);
    DrawingDataAdress(1);
    set_record_adress(address);
  }
}

TARVO_EXPORT int32_t RefreshContextListOnePage(void) {
  Ell& ell = EllRecord();
  const FieldStateRecord* state = FieldState();
  const int32_t page = state ? state->pageNumber : 0;
  // Without a list built for the field there is nothing to renew.
  if (page < 1 || ell.PageTitleStart[std::min(page, ELL_PAGE_TITLES) - 1] < 0) return 0;
  if (page > kLastListPage) {
    char why[96];
    std::snprintf(why, sizeof why, "a lista legfeljebb %i lap címét tartja nyilván."_cp, kLastListPage);
    LineRefused(LineRefusal::PageBeyondList, why);
    return 0;
  }
  DrawingDataAdress(0);
  grafik_layers_clear();
  PageTitleTextsToPaste();
  DrawingDataAdress(0);
  char fresh[256];
  GetContextListFromOnePage(fresh, sizeof fresh);
  grafik_layers_clear();
  DrawingDataAdress(1);

  const char* pool = ell.PageTitleText;
  const int32_t length = std::clamp<int32_t>(+ell.PageTitleLength, 0, kTextLimit);
  const auto startOf = [&](int32_t p) {
    const int32_t at = PageTitleStartOf(pool, length, ell.PageTitleStart, ELL_PAGE_TITLES, p);
    return at < 0 || at > length ? length : at;
  };
  const int32_t start = startOf(page);
  std::string old;
  for (int32_t i = start; i < length && old.size() < kLineScan; ++i) {
    const char c = pool[i];
    if (c == '\n' || c == 0) break;
    old.push_back(c);
  }
  old += "\n";
  if (old == fresh) return 0;
  int32_t next = startOf(page + 1);
  if (next < start) next = length;
  std::string text(pool, static_cast<size_t>(start));
  // A page beyond the list's last line gets the empty lines of the pages before it, so
  // that its line stands where the index looks for it.
  if (start >= length) {
    int32_t lines = PageTitleCount(pool, length);
    if (!text.empty() && text.back() != '\n') text += '\n';
    for (; lines < page - 1; ++lines) text += '\n';
  }
  text += fresh;
  text.append(pool + next, static_cast<size_t>(length - next));
  if (text.size() > static_cast<size_t>(kTextLimit)) {
    char why[96];
    std::snprintf(why, sizeof why, "a lista legfeljebb %i karaktert tárol."_cp, kTextLimit);
    LineRefused(LineRefusal::ListFull, why);
    return 0;
  }
  Told().listFull = false;
  std::memset(ell.PageTitleText, 0, sizeof ell.PageTitleText);
  std::memcpy(ell.PageTitleText, text.data(), text.size());
  ell.PageTitleLength = static_cast<int32_t>(strnlen(ell.PageTitleText, sizeof ell.PageTitleText));
  LineIndexBuild(ell);
  return 1;
}
