// The kinds of the qualified databases and the scrambling of their stored texts.
#include "qualified_format.h"

namespace volmark {

const QualifiedKind kQualifiedKinds[9] = {
    {"Logical", "Rezevovo", "LogikalSymbolData for TarvoCAD VOLMARK V8.4"},
    {"Singleline", "Monoline", "SingleSymbolData for TarvoCAD VOLMARK V8.4"},
    {"Optical", "Optical", "OpticalData for TarvoCAD VOLMARK V9.3"},
    {"Dispozition", "Duvezido", "PlaceSymbolData for TarvoCAD VOLMARK V8.4"},
    {"Cabinet", "Szekreny", "FieldSymbolData for TarvoCAD VOLMARK V9.3"},
    {"Device", "Keszulek", "AparatDataBase for TarvoCAD VOLMARK V9.3"},
    {"Cable", "Kabelek", "KabelDataBase for TarvoCAD VOLMARK V9.3"},
    {"Terminal", "Sorkapoc", "SwichPointDataBase for TarvoCAD VOLMARK V9.1"},
    {"Material", "Anyagok", "MaterialDataBase for TarvoCAD VOLMARK V9.3"},
};

namespace {
// Storing lowers each byte by 0 to 10, so no text byte (32 and above) becomes a zero
// that would cut the stored text short.
constexpr int kPeriodLast = 10;
constexpr int kOffset = 10;
}  // namespace

void ConvertStringBytes(char* text, int32_t count, int32_t direction) {
  if (!text) return;
  const int sign = direction < 0 || direction == 255 ? -1 : 1;
  int k = 0;
  for (int32_t i = 0; i < count && text[i]; ++i) {
    text[i] = static_cast<char>(static_cast<uint8_t>(text[i]) + sign * (k - kOffset));
    k = k == kPeriodLast ? 0 : k + 1;
  }
}

}  // namespace volmark
