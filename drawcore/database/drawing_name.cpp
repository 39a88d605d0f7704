// The drawing name of the host record and the main window's title: the path of the
// drawing, or the plan page shown in it together with the module that owns the page.
#include "drawing_name.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "base_state.h"
#include "base_utils.h"
#include "db_internal.h"
#include "drawing_scale.h"
#include "win32.h"

namespace {

constexpr int32_t kPathSize = 260;
constexpr char kProductTitle[] = "TarvoCAD V10.1 - ";
// Room for the title and its " - " within a title of 127 characters.
constexpr int32_t kAbbreviatedPathLimit = 127 - (sizeof kProductTitle - 1);
constexpr size_t kPageNameSize = sizeof(BaseState::PageName);
constexpr size_t kModuleNameSize = sizeof(BaseState::ModuleName);
constexpr size_t kDrawingTitleSize = sizeof(DrawingSettings::Title);

// The text of a fixed field, ended even when the field is full.
template <size_t N>
void FieldText(char (&out)[N + 1], const char* field) {
  std::memcpy(out, field, N);
  out[N] = 0;
}

// The first text followed by the second, cut so that the whole fits the path size.
void PathJoinBounded(char* out, const char* first, const char* second) {
  size_t length = 0;
  for (const char* part : {first, second})
    for (; *part && length + 1 < kPathSize; ++part) out[length++] = *part;
  out[length] = '\0';
}

// The part after "TarvoCAD V10.1 - " when a plan page is shown.
void PageTitle(char* out, size_t size, const char* page, const char* module) {
  if (std::strcmp(module, "RAJZ") == 0) {
    std::snprintf(out, size, "%s", page);
    return;
  }
  char drawingTitle[kDrawingTitleSize + 1];
  FieldText<kDrawingTitleSize>(drawingTitle, drawbase::Settings().Title);
  const size_t moduleLength = std::strcspn(module, ".");
  std::snprintf(out, size, "\\%.*s\\%s", static_cast<int>(moduleLength), module,
                drawingTitle[0] ? drawingTitle : page);
}

}  // namespace

TARVO_EXPORT void SetDrawingName(const char* folder, const char* name) {
  ApplDllVezMu* host = drawbase::Host();
  // memmove: a caller may hand back the record's own text.
  if (folder) {
    const size_t length = strnlen(folder, kPathSize);
    if (length < kPathSize) std::memmove(host->DrawingFolder, folder, length + 1);
  }
  if (name) {
    const size_t length = strnlen(name, kPathSize);
    if (length < kPathSize) std::memmove(host->DrawingFileName, name, length + 1);
  }
  PathJoinBounded(host->DrawingPath, host->DrawingFolder, host->DrawingFileName);
  SetWindowTextFileName();
}

TARVO_EXPORT int32_t GetDrawingName(char* folder, int32_t folderLength, char* name,
                                    int32_t nameLength) {
  const ApplDllVezMu* host = drawbase::Host();
  // Each text goes whole into its buffer or not at all, and the caller learns of it.
  auto copy = [](char* out, int32_t length, const char* text) {
    if (!out || length <= 0) return false;
    const size_t textLength = strnlen(text, kPathSize - 1);
    if (textLength >= static_cast<size_t>(length)) {
      out[0] = 0;
      return false;
    }
    std::memcpy(out, text, textLength);
    out[textLength] = 0;
    return true;
  };
  const bool folderCopied = copy(folder, folderLength, host->DrawingFolder);
  const bool nameCopied = copy(name, nameLength, host->DrawingFileName);
  return folderCopied && nameCopied ? 0 : 1;
}

TARVO_EXPORT void SetWindowTextFileName(void) {
  ApplDllVezMu* host = drawbase::Host();
  // Texts of the packed base state are copied out before use.
  char page[kPageNameSize + 1];
  char module[kModuleNameSize + 1];
  FieldText<kPageNameSize>(page, drawbase::State().PageName);
  FieldText<kModuleNameSize>(module, drawbase::State().ModuleName);

  char tail[kPathSize + kDrawingTitleSize + kModuleNameSize + 8] = {};
  if (!page[0]) {
    char folder[kPathSize + 1], name[kPathSize + 1];
    FieldText<kPathSize>(folder, host->DrawingFolder);
    FieldText<kPathSize>(name, host->DrawingFileName);
    AbbreviatePath(tail, kAbbreviatedPathLimit, folder, name);
  } else {
    PageTitle(tail, sizeof tail, page, module);
  }
  char title[sizeof kProductTitle + sizeof tail];
  std::snprintf(title, sizeof title, "%s%s", kProductTitle, tail);
  SetWindowTextA(host->MainWindowHandle, title);
}
