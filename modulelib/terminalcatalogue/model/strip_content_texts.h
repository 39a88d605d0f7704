// What the strip editor's list shows beside its rows: the current strip's connection
// points and bitmap, the row texts from the module's string table and the field's
// potential names.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulelib {
struct ConnectionPointTable;
}  // namespace modulelib

namespace terminalcatalogue {

// What the list paints beside the current strip's rows and accessory record: the
// strip's connection points and the "SorLec" bitmap (the list's row height).
struct StripContentSource {
  const modulelib::ConnectionPointTable* points = nullptr;
  int32_t pointCount = 0;
  HBITMAP bitmap = nullptr;
};
StripContentSource& StripContent();

// The texts the rows show, from the module's string table (each keeps its default until
// its string is loaded): the separator (1358), part end (488), new part (482), empty
// part (483), end plate (521), end bracket (523), the five status words and the
// placeholder row's text (the shell's 142).
struct StripContentTexts {
  char separator[23];
  char partEnd[30];
  char newPart[46];
  char emptyPart[45];
  char endPlate[21];
  char endBracket[21];
  char status[5][19];
  char placeholder[260];
  char before[22];  // 486 "Sorkapocs előtt......"
  char after[21];   // 487 "Sorkapocs után......"
  char automatic[24];  // 1371 "<Automatikus>"
  char same[24];       // 1372 "<Azonos>"
};
StripContentTexts& StripListTexts();
void StripListTextsLoad();

// The name of potential `index` of the field's potential list; null when it has none.
const char* StripPotentialName(int index);

}  // namespace terminalcatalogue
