// The page machinery of the fixed-width text element lists: one 512-character line
// buffer filled at fixed columns, the line output with its page breaks, the page header
// (title, database line, the kind's two column title lines between rulers) and the page
// footer (date, page number, product line), for the seven list kinds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

namespace modulekit {
class FileBeside;
}  // namespace modulekit

constexpr int kTextListLine = 512;
constexpr int32_t kTextListEndless = 256;

enum TextListKind : int32_t {
  kTextListDevices = 1,
  kTextListCables = 2,
  kTextListTerminals = 3,
  kTextListMaterials = 4,
  kTextListMakerTerminals = 5,
  kTextListMakerAccessories = 6,
  kTextListMakerFunctions = 7,
};

struct TextListState {
  char line[kTextListLine + 1] = "";
  int32_t kind = kTextListDevices;
  int32_t lineWidth = 0;
  int32_t pageLength = 80;
  int32_t formFeed = 1;
  int32_t lineCount = -1;
  int32_t pageCount = 0;
  HANDLE file = INVALID_HANDLE_VALUE;
  // The list's file when it is written beside its name: its writes go through it,
  // checked, and the first that fails stops the run.
  modulekit::FileBeside* beside = nullptr;
};
TextListState& TextList();

using TextListCallback = void (*)();

// Kinds 1-4: the kind, its page length and form feed from the list settings, line
// counter -1, page counter 0 and the kind's line width.
void TextListStart(int32_t kind);
// Kinds 5-7: only the kind's line width (the caller sets the kind).
void TextListWidthSet(int32_t kind);
// The width of the kind's lines with the texts as loaded.
int32_t TextListWidthOf(int32_t kind);

void TextListLineClear();
void ListLineRuler(char character);
void WriteListLine(int32_t reserve, TextListCallback header, TextListCallback footer);
void WriteCentredListLine(const char* text);
void WriteListTextLine(const char* text);
int PutTextAt(char* buffer, int size, const char* text, int column, int clear);
void WriteListPageHeader();
void WriteListPageFooter();
// The numbered header texts and the month names from the plan string table, once in the
// module's life.
void LoadListHeaderTexts();
// The kind's first and second column title lines (the second may be empty).
void TextListTitleLines(int32_t kind, char* first, char* second, size_t size);
