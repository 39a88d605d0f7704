// The lines that the connection and equipment analyses append to the per-page work
// files, applied to the loaded page's logical raster: cable marks (kind 1), terminal
// numbers and labels (kind 2) and page connection numbers (kind 3); and the number
// write-back phase that runs them per page.
#include "page_work_lines.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "cp1250.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "stores/designations.h"
#include "work_files.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kWorkFileHeaderSkip = 49;

// The names and values of a page's work file, over the page files' tokenizer: a name up
// to '=' (256 characters), a value up to a blank (decimal, 10 or 6 characters).
class WorkLineReader {
 public:
  explicit WorkLineReader(HANDLE file) {
    reader_.file = file;
    LapTmpReadReset(reader_);
    for (int i = 0; i < kWorkFileHeaderSkip && LapTmpReadByte(reader_) != 0; ++i) {
    }
  }
  // False at the end of the file.
  bool Name(std::string& out) { return Token('=', 256, out); }
  bool Value(int32_t& out, int limit = 10) {
    std::string text;
    if (!Token(' ', limit, text)) return false;
    out = static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
    return true;
  }

 private:
  bool Token(int delimiter, int limit, std::string& out) {
    char buffer[258];
    const int last = LapTmpReadToken(reader_, buffer, limit + 1, delimiter);
    out = buffer;
    return last != 0 || !out.empty();
  }
  LapTmpReader reader_;
};

struct Field {
  const char* name;
  int limit;
};

// The names of a kind's line in their order after Kod.
const Field kKind1[] = {{"Mezö", 10}, {"Kábel", 10}, {"Törés", 10}, {"Ér", 10}, {"Áramut", 10}, {"Pozicio", 10}};
const Field kKind2[] = {{"Sor", 10}, {"Áramut", 10}, {"Pozicio", 10}, {"Shifftkód", 10}, {"Shifft", 10}};
const Field kKind3[] = {{"Number", 10}, {"Row", 6},      {"Column", 6},   {"To", 6},        {"ToField", 10},
                        {"ToPage", 10}, {"ToRow", 10},   {"ToColumn", 10}};

void Redraw(int32_t column, int32_t row) {
  if (ProgressOption(kOptionPagesShown)) logical::LogicalCellRedraw(1, column, row);
}

void Status(const std::string& text) {
  if (WorkerShowTexts()) ProgressStatusText(text.c_str());
}

std::string Counted(const char* labelUtf8, int32_t value, const char* format) {
  char text[96];
  std::snprintf(text, sizeof text, format, cp1250::FromUtf8(labelUtf8).c_str(), value);
  return text;
}

void ApplyCableMark(const int32_t* v) {
  const int32_t column = v[4], row = v[5];
  if (!logical::LogicalCellInside(column, row)) return;
  if (WorkerShowTexts()) {
    char letters[8] = "";
    NumberToLetterCode(v[2], 0, letters, sizeof letters);
    char text[160];
    std::snprintf(text, sizeof text, "%s=%3i, %s=%4i, %s=%3i/%s.", cp1250::FromUtf8("Mező:.....").c_str(), v[0],
                  cp1250::FromUtf8("Kábel......").c_str(), v[1], cp1250::FromUtf8("Ér.......").c_str(), v[3], letters);
    Status(text);
  }
  int32_t* fourth = logical::LogicalWordRef(4, column, row);
  *fourth &= 0x7;
  logical::SetLogicalCellCoreNumber(column, row, v[3]);
  logical::SetLogicalCellCableIndex(fourth, v[1]);
  *fourth = (*fourth & ~(0x1F8)) | ((v[2] & 0x3F) << 3);
  *fourth = (*fourth & 0x01FFFFFF) | ((v[0] & 0x7F) << 25);
  int32_t* link = logical::LogicalWordRef(2, column, row);
  if (v[0] > 127) *link |= static_cast<int32_t>(0x80000000u);
  Redraw(column, row);
}

void ApplyLabel(int32_t column, int32_t row, int32_t sor, int32_t code, int32_t shift, bool* ruled) {
  int32_t* content = logical::LogicalWordRef(3, column, row);
  *content = (*content & ~(0x3FF << 8)) | ((sor & 0x3FF) << 8);
  int32_t* label = logical::LogicalWordRef(5, column, row);
  *ruled = true;
  if (code == 16 && shift > 0) {
    *label = 16 | ((shift & 0xFFFF) << 16);
  } else if (code == 0 && shift == 0) {
    *label = 0;
  } else {
    *ruled = false;
  }
}

void ApplyNumber(const int32_t* v) {
  const int32_t column = v[1], row = v[2];
  if (!logical::LogicalCellInside(column, row)) return;
  Status(Counted("Sorszám.......", v[0], "%s=%4i."));
  bool ruled = false;
  ApplyLabel(column, row, v[0], v[3], v[4], &ruled);
  int32_t pc = 0, pr = 0;
  if (logical::IsLogicalCellPairHalf(column, row) && logical::LogicalCellPartner(column, row, &pc, &pr) && logical::LogicalCellInside(pc, pr)) {
    if (ruled) {
      bool again = false;
      ApplyLabel(pc, pr, v[0], v[3], v[4], &again);
    } else {
      int32_t* content = logical::LogicalWordRef(3, pc, pr);
      *content = (*content & ~(0x3FF << 8)) | ((v[0] & 0x3FF) << 8);
      *logical::LogicalWordRef(5, pc, pr) = *logical::LogicalWordRef(5, column, row);
    }
    Redraw(pc, pr);
  }
  Redraw(column, row);
}

void ApplyConnection(const int32_t* v) {
  const int32_t column = v[1], row = v[2];
  if (!logical::LogicalCellInside(column, row)) return;
  Status(Counted("Sorszám.......", v[0], "%s=%4i."));
  int32_t* content = logical::LogicalWordRef(3, column, row);
  *content = (*content & ~(0xFFF << 9)) | ((v[0] & 0xFFF) << 9);
  int32_t* link = logical::LogicalWordRef(2, column, row);
  *link = (*link & ~(0xFFF << 17)) | ((v[3] & 0xFFF) << 17);
  if (v[5] > 0) {
    *link &= ~(1 << 29);
    const uint32_t fourth = static_cast<uint32_t>(v[4] & 0x7F) | (static_cast<uint32_t>(v[5] & 0x1FF) << 7) |
                            (static_cast<uint32_t>(v[6] & 0xFF) << 16) | (static_cast<uint32_t>(v[7] & 0xFF) << 24);
    *logical::LogicalWordRef(4, column, row) = static_cast<int32_t>(fourth);
    if (v[4] > 127) *link |= static_cast<int32_t>(0x80000000u);
  }
  Redraw(column, row);
}

}  // namespace

int32_t ApplyPageWorkLines(int32_t page) {
  if (PageWorkMark(page) == -1) return 0;
  HANDLE file = CreateFileA(LapTmpFileName(page).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  WorkLineReader reader(file);
  int32_t applied = 0;
  std::string name;
  for (;;) {
    if (!reader.Name(name)) break;
    if (name != "Kod") {
      if (!reader.Name(name)) break;
      if (name != "Kod") continue;
    }
    int32_t kind = 0;
    if (!reader.Value(kind)) break;
    const Field* fields = kind == 1 ? kKind1 : kind == 2 ? kKind2 : kind == 3 ? kKind3 : nullptr;
    const size_t count = kind == 1 ? std::size(kKind1) : kind == 2 ? std::size(kKind2) : std::size(kKind3);
    if (!fields) continue;
    int32_t values[8] = {};
    bool whole = true;
    for (size_t i = 0; i < count && whole; ++i) {
      whole = reader.Name(name) && name == cp1250::FromUtf8(fields[i].name) && reader.Value(values[i], fields[i].limit);
    }
    if (!whole) continue;
    if (kind == 1) ApplyCableMark(values);
    if (kind == 2) ApplyNumber(values);
    if (kind == 3) ApplyConnection(values);
    ++applied;
    logical::LogicalPage().changed = logical::kLogicalPageChanged;
  }
  CloseHandle(file);
  return applied;
}

int32_t WriteBackNumbers(int32_t page, int32_t) {
  ProgressInfoText(cp1250::FromUtf8("Sorszámok visszaírása........").c_str());
  ApplyPageWorkLines(page);
  PageProgressAdvance(1);
  return 0;
}
