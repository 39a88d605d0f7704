// The marker context list of a field: one line per page made of the page's title
// texts, held in `Ell` with a line index, and the renewal of the current page's line
// after a marker was placed or deleted.
#include <cstring>
#include <string>

#include "drawing_name.h"
#include "records/records.h"
#include "record_api.h"
#include "stores/project_records.h"
#include "work_area.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr int32_t kTitleType = 10001;
constexpr int32_t kLineRoom = 128;
constexpr int32_t kLastListPage = 510;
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
    for (int32_t n = 0; position < length && n < kLineScan; ++n)
      if (ell.PageTitleText[position++] == '\n') break;
  }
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
  if (page < 1 || page > kLastListPage || ell.PageTitleStart[page - 1] < 0) return 0;
  DrawingDataAdress(0);
  grafik_layers_clear();
  PageTitleTextsToPaste();
  DrawingDataAdress(0);
  char fresh[256];
  GetContextListFromOnePage(fresh, sizeof fresh);
  grafik_layers_clear();
  DrawingDataAdress(1);

  const int32_t length = ell.PageTitleLength < 0 ? 0
                         : ell.PageTitleLength > ELL_PAGE_TITLE_POOL_SIZE - 1 ? ELL_PAGE_TITLE_POOL_SIZE - 1
                                                                                : ell.PageTitleLength;
  const int32_t first = ell.PageTitleStart[page - 1];
  const int32_t start = first > length ? length : first;
  std::string old;
  for (int32_t i = start; i < length && old.size() < kLineScan; ++i) {
    const char c = ell.PageTitleText[i];
    if (c == '\n' || c == 0) break;
    old.push_back(c);
  }
  old += "\n";
  if (old == fresh) return 0;
  int32_t next = ell.PageTitleStart[page];
  if (next < start || next > length) next = length;
  std::string text(ell.PageTitleText, static_cast<size_t>(start));
  text += fresh;
  text.append(ell.PageTitleText + next, static_cast<size_t>(length - next));
  if (text.size() > ELL_PAGE_TITLE_POOL_SIZE - 1) text.resize(ELL_PAGE_TITLE_POOL_SIZE - 1);
  std::memset(ell.PageTitleText, 0, sizeof ell.PageTitleText);
  std::memcpy(ell.PageTitleText, text.data(), text.size());
  ell.PageTitleLength = static_cast<int32_t>(strnlen(ell.PageTitleText, sizeof ell.PageTitleText));
  LineIndexBuild(ell);
  return 1;
}
