// The columns of the translation list by dialog type (0 the drawing, 1 page-wide, 2 the
// documentation) and second target language: what each shows, and the list state whose
// widths the user keeps.
#pragma once

#include <cstdint>
#include <vector>

#include "list_control.h"

namespace drawtext {

enum class TranslationColumn {
  Source, State, Replacement, TranslationA, TranslationB, Face, Script, Colour, Name, Field, PageKind,
  Designation, Page, X, Y, Angle
};

const std::vector<TranslationColumn>& TranslationColumns(int32_t type, bool withB);
// The list state of the type ("TextTranslate-1" to "-6"): its column count, first title
// string and default widths; the widths read from the ini the first time.
ListControlDesc* TranslationListDescriptor(int32_t type, bool withB);
// The titles of the translation columns: the number, the host's word for translation,
// then the target language's name, face and script.
void TranslationListColumnTitles(HWND list);

}  // namespace drawtext
