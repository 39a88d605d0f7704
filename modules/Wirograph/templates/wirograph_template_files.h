// The template file of a box connection-point or a device function template: a header of
// two fields, the description as "Tartalom" lines, then one line per connection point
// with its name and text.
#pragma once

#include <cstdint>

#include "templates/template_lists.h"
#include "win32.h"

// What tells one kind of template from the other.
struct TemplateFileKind {
  const char* secondHeader;  // "Magyarázat" or "Funkcióleírás"
  const char* wrongKind;     // the reason shown for a file of the other kind
  int32_t wrongKindMessage;  // 690 or 685
};
const TemplateFileKind& BoxTemplateKind();
const TemplateFileKind& FunctionTemplateKind();

// Reads the file into the list (emptied first). 0 read; otherwise the description shows
// the error text and, with messages, the module's box with the file name is asked (OK
// and Cancel): its answer, or 1 without messages.
int32_t TemplateFileRead(TemplateList& list, const TemplateFileKind& kind, const char* path, HWND dialog,
                         int32_t withMessages);
// Writes the list with its description. 0 written; 1 the file could not be created (the
// module's box has said so) or a line could not be written (the file keeps what was
// written before it).
int32_t TemplateFileWrite(const TemplateList& list, const TemplateFileKind& kind, const char* path, HWND dialog);

struct TemplateLibrary;
// The library's chosen file read into the list, or written from it with the description
// the dialog's control 10204 holds (when the dialog has it).
int32_t TemplateLibraryFileRead(TemplateList& list, const TemplateFileKind& kind, const TemplateLibrary& library,
                                HWND dialog, int32_t withMessages);
int32_t TemplateLibraryFileWrite(TemplateList& list, const TemplateFileKind& kind, const TemplateLibrary& library,
                                 HWND dialog);
