// Catalogue databases: identification, creation and the material code index.
#include "stores/catalogues.h"

#include <cstring>
#include <string>
#include <vector>

#include "frame/segment_readers.h"
#include "paths.h"
#include "segbase.h"
#include "stores/store_messages.h"
#include "win32_base.h"

namespace modulekit {

namespace {

struct OlderText {
  int kind;
  const char* text;
  int mark;
};
constexpr OlderText kOlderTexts[] = {
    {5, "FieldSymbolData for TarvoCAD VOLMARK V8.4", 2},
    {6, "AparatDataBase for TarvoCAD VOLMARK V8.6", 3},
    {6, "AparatDataBase for TarvoCAD VOLMARK V8.0", 1},
    {7, "KabelDataBase for TarvoCAD VOLMARK V8.6", 3},
    {7, "KabelDataBase for TarvoCAD VOLMARK V8.0", 1},
    {8, "SwichPointDataBase for TarvoCAD VOLMARK V8.6", 3},
};

std::vector<MaterialIndexEntry> g_materialIndex;
bool g_materialIndexLoaded = false;

std::string CataloguePath(const char* folder, const char* base) {
  return std::string(folder ? folder : "") + (base ? base : "") + ".Msf";
}

bool CodeEquals(const char* a, const char* b) { return std::strncmp(a, b, 15) == 0; }

}  // namespace

CatalogueState& Catalogues() {
  static CatalogueState state;
  return state;
}

std::string CatalogueFolderOnDrive() {
  const char* folder = Catalogues().dataDirectory;
  if (std::strchr(folder, ':')) return folder;
  char full[MAX_PATH] = "";
  InsertDriveName(folder, full, sizeof full);
  return full;
}

int CatalogueFormatMark(int kind, const char* expected, const char* found) {
  if (expected == nullptr || found == nullptr) return -1;
  if (std::strcmp(expected, found) == 0) {
    if (kind >= 1 && kind <= 4) return 2;
    if (kind == 5 || kind == 6 || kind == 7 || kind == 9) return 5;
    return kind == 8 ? 4 : 0;
  }
  for (const OlderText& o : kOlderTexts)
    if (o.kind == kind && std::strcmp(o.text, found) == 0) return o.mark;
  std::string variant = expected;
  if (variant.empty()) return -1;
  variant.back() = '0';
  if ((kind == 1 || kind == 2 || kind == 6 || kind == 7) && variant == found) return 1;
  if (variant.size() >= 3) {
    variant[variant.size() - 3] = '6';
    if (variant == found) return 0;
  }
  return -1;
}

int MsfDataBaseOpen(int unit, const char* folder, int kind, const char* base,
                    const char* expected, int writable) {
  const std::string path = CataloguePath(folder, base);
  Catalogues().formatMark = 0;
  const int opened = DataBaseUnitOpen(unit, path.c_str(), writable);
  if (opened < 0) return opened;
  char name[65] = {};
  const int read = DataBaseNameRead(unit, 0, 1, name, 64);
  if (read < 0) return read;
  const int mark = CatalogueFormatMark(kind, expected, name);
  if (mark >= 0) {
    Catalogues().formatMark = mark;
    return opened;
  }
  StoreMessageShow(70, path.c_str());
  DataBaseUnitClose(unit);
  return -1;
}

int MsfDataBaseCreate(int unit, const char* folder, const char* base, const int16_t* levels,
                      const char* identification) {
  const std::string path = CataloguePath(folder, base);
  const int kind = Catalogues().requestKind;
  int result = DataBaseUnitNewOpen(unit, path.c_str(), levels);
  if (result < 0) return result;
  result = DataBaseSetSegmens(unit, 0, 1, kind == kCatalogueApparatus ? 3 : 1);
  if (result < 0) return result;
  result = DataBaseNameWrite(unit, 0, 1, identification);
  if (result < 0) return result;
  if (kind == 1 || kind == 2 || kind == 10) result = DataBaseSetSegmens(unit, 0, 2, 2);
  return result;
}

void DataBaseUnitCloseQuiet(int unit) {
  DataBaseSetNoError(12);
  DataBaseUnitClose(unit);
}

void MaterialIndexFree() {
  std::vector<MaterialIndexEntry>().swap(g_materialIndex);
  g_materialIndexLoaded = false;
}

int MaterialIndexCount() { return static_cast<int>(g_materialIndex.size()); }

void MaterialIndexBuild(int unit) {
  MaterialIndexFree();
  g_materialIndexLoaded = true;
  // Only the elements the level has: asking past it is an error of its own.
  int elements = 0;
  if (GetHiearcElems(unit, 3, &elements) != 0) elements = 0;
  if (elements > kMaterialIndexMaximum) elements = kMaterialIndexMaximum;
  for (int element = 1; element <= elements; ++element) {
    int count = 0;
    int lengths[4];
    if (DataBaseGetSegmens(unit, 3, element, &count, lengths, 4) != 0 || count < 1) continue;
    char code[16];
    SegmentText15Read(unit, 3, element, code, nullptr);
    if (code[0] == 0 || code[0] == '?') continue;
    MaterialIndexEntry entry{};
    entry.element = static_cast<int16_t>(element);
    std::memcpy(entry.code, code, 15);
    g_materialIndex.push_back(entry);
  }
  // The stored index only spares the next load its walk: a catalogue open for reading
  // alone (write-protected, or shared by another writer) keeps the one it has.
  if (IsDataBaseWrite(unit) && SegmentsAtLeast(unit, 0, 1, 2) == 0)
    DataBaseSegmensWrite(unit, 0, 1, 2, g_materialIndex.data(),
                         static_cast<int>(g_materialIndex.size() * sizeof(MaterialIndexEntry)));
}

int MaterialIndexLoad(int unit, const char* folder, int open) {
  if (g_materialIndexLoaded) return 0;
  if (open && MsfDataBaseOpen(unit, folder, kCatalogueMaterials, "Anyagok",
                              "MaterialDataBase for TarvoCAD VOLMARK V9.3", 1) < 0)
    return 1;
  if (IsDataBaseWrite(unit)) SegmentsAtLeast(unit, 0, 1, 2);
  std::vector<MaterialIndexEntry> buffer(kMaterialIndexMaximum);
  const int size = static_cast<int>(buffer.size() * sizeof(MaterialIndexEntry));
  int length = 0;
  const int result = DataBaseSegmensRead(unit, 0, 1, 2, buffer.data(), size, &length);
  if (result == 0 && length > 0) {
    // The count comes from the length read and never exceeds the index's room.
    const int count = length / static_cast<int>(sizeof(MaterialIndexEntry));
    buffer.resize(count < kMaterialIndexMaximum ? count : kMaterialIndexMaximum);
    g_materialIndex.swap(buffer);
    g_materialIndexLoaded = true;
  } else {
    MaterialIndexBuild(unit);
  }
  if (open) DataBaseUnitClose(unit);
  return 0;
}

int MaterialIndexFind(const char* code, int* element) {
  for (const MaterialIndexEntry& e : g_materialIndex)
    if (CodeEquals(e.code, code)) {
      if (element) *element = e.element;
      return 1;
    }
  return 0;
}

int MaterialIdResolve(const char* code, int* element) {
  CatalogueState& state = Catalogues();
  if (state.dataLocationMode == 3) return 0;
  if (element != nullptr && *element > 0) {
    if (MsfDataBaseOpen(10, state.dataDirectory, kCatalogueMaterials, "Anyagok",
                        "MaterialDataBase for TarvoCAD VOLMARK V9.3", 0) < 0)
      return 1;
    char stored[16];
    SegmentText15Read(10, 3, *element, stored, nullptr);
    DataBaseUnitClose(10);
    if (CodeEquals(stored, code)) return 0;
    *element = 0;
  }
  if (MaterialIndexLoad(10, state.dataDirectory, 1) != 0) return 1;
  int found = 0;
  if (!MaterialIndexFind(code, &found)) return 1;
  if (element) *element = found;
  return 0;
}

}  // namespace modulekit
