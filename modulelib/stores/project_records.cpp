// The records of the project data file: defaults, upgrades of the older layouts and
// the version codes of the identification texts.
#include "stores/project_records.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "cp1250.h"
#include "le_bytes.h"
#include "segbase.h"
#include "stores/record_text.h"

namespace modulekit {

namespace {

constexpr char kNoName[] = "Nincs elnevezve...";

// "ME%3i" with the blanks made '0': ME001 ... ME254.
void FieldDesignationDefault(char* out, size_t width, int field) {
  char text[16];
  std::snprintf(text, sizeof text, "ME%3i", field);
  for (char* p = text + 2; *p; ++p)
    if (*p == ' ') *p = '0';
  RecordTextCopy(out, width, text, std::strlen(text) + 1);
}

struct VersionEntry {
  int code;
  const char* kind;
  const char* version;
};

constexpr VersionEntry kProjectVersions[] = {
    {39, "ProjectData", "V100"},      {1, "ProjectDataBase", "V?.0"},
    {2, "ProjectDataBase", "V6.3L"},  {3, "ProjectDataBase", "V6.4L"},
    {4, "ProjectDataBase", "V7.0L"},  {5, "ProjectDataBase", "V7.E"},
    {6, "ProjectDataBase", "V6.0"},   {7, "ProjectDataBase", "V6.3"},
    {8, "ProjectDataBase", "V6.4"},   {9, "ProjectDataBase", "V7.0"},
    {10, "ProjectDataBase", "V7.D"},  {11, "ProjectData", "V8.0L"},
    {12, "ProjectDataBase", "V8.0E"}, {13, "ProjectData", "V8.0"},
    {14, "ProjectDataBase", "V8.0D"}, {15, "ProjectData", "V8.3L"},
    {16, "ProjectDataBase", "V8.3E"}, {17, "ProjectData", "V8.3"},
    {18, "ProjectDataBase", "V8.3D"}, {19, "ProjectData", "V8.4L"},
    {20, "ProjectDataBase", "V8.4E"}, {21, "ProjectData", "V8.4"},
    {22, "ProjectDataBase", "V8.4D"}, {23, "ProjectData", "V8.5L"},
    {24, "ProjectDataBase", "V8.5E"}, {25, "ProjectData", "V8.5"},
    {26, "ProjectDataBase", "V8.5D"}, {27, "ProjectData", "V9.0L"},
    {28, "ProjectDataBase", "V9.0E"}, {29, "ProjectData", "V9.0"},
    {30, "ProjectDataBase", "V9.0D"}, {31, "ProjectData", "V9.1L"},
    {32, "ProjectDataBase", "V9.1E"}, {33, "ProjectData", "V9.1"},
    {34, "ProjectDataBase", "V9.1D"}, {35, "ProjectData", "V100L"},
    {36, "ProjectDataBase", "V100E"}, {38, "ProjectDataBase", "V100D"},
};

}  // namespace

const char kProjectDataIdentification[] = "ProjectData for TarvoCAD VOLMARK V100";

void ProjectHeaderDefault(ProjectHeaderRecord& header) {
  std::memset(&header, 0, sizeof header);
  RecordTextSet(header.version, "V7.00");
  RecordTextSet(header.designation, kNoName);
  RecordTextSet(header.title, kNoName);
}

void FieldNamesDefault(FieldNameTable& names) {
  std::memset(&names, 0, sizeof names);
  RecordTextSet(names.version, "V10.0");
  for (int i = 0; i < kFieldSlots; ++i) {
    const bool common = i == kFieldSlots - 1;
    FieldDesignationDefault(names.designation[i], 17, common ? 0 : i + 1);
    names.indent[i] = common ? 0 : 1;
  }
}

void FieldTitlesDefault(FieldTitleTable& titles) {
  std::memset(&titles, 0, sizeof titles);
  RecordTextSet(titles.version, "V8.40");
  for (int i = 0; i < kFieldSlots; ++i) {
    RecordTextSet(titles.title[i], "Nincs...  ");
    RecordTextSet(titles.title2[i], "Nincs...  ");
  }
  RecordTextSet(titles.title[kFieldSlots - 1], "Létesítmény közös tervek!...."_cp);
}

void FieldStateWordsDefault(FieldStateWords& words) {
  for (int i = 0; i < kFieldSlots; ++i) words.word[i] = 1;
}

void FieldStateDefaults(FieldStateRecord& state) {
  std::memset(&state, 0, sizeof state);
  state.changed = 255;
  RecordTextSet(state.version, "V7.00");
  state.pageKind = 255;
  state.placeNumber = -1;
  state.placeMark = 255;
  state.pageNumber = -1;
  for (int i = 0; i < 7; ++i) state.kept[i] = -1;
  state.option = 3;
  state.subNumber = -1;
  for (int i = 0; i < 4; ++i) state.kept2[i] = -1;
}

namespace {

char g_commonPartTitle[31] = {};

}  // namespace

const char* CommonPartTitle() {
  if (g_commonPartTitle[0] == 0) RecordTextSet(g_commonPartTitle, "Létesítmény közös tervek!...."_cp);
  return g_commonPartTitle;
}

void CommonPartTitleSet(const char* title) {
  if (title != nullptr && title[0] != 0) RecordTextSet(g_commonPartTitle, title);
}

void CurrentFieldTextSet(FieldHeaderRecord& header, int field) {
  std::memset(&header, 0, sizeof header);
  RecordTextSet(header.version, "V7.00");
  header.state = 1;
  const bool real = field >= 1 && field <= 254;
  FieldDesignationDefault(header.designation, sizeof header.designation, real ? field : 0);
  RecordTextSet(header.title, real ? kNoName : CommonPartTitle());
  RecordTextSet(header.title2, kNoName);
}

bool ProjectHeaderUpgrade(ProjectHeaderRecord& header, const uint8_t* data, size_t length) {
  ProjectHeaderDefault(header);
  if (RecordVersionIs(data, length, "V7.00") && length >= sizeof header) {
    std::memcpy(&header, data, sizeof header);
    RecordTextTerminate(header.designation);
    RecordTextTerminate(header.title);
    RecordTextTerminate(header.text84);
    RecordTextTerminate(header.text126);
    RecordTextTerminate(header.text157);
    RecordTextTerminate(header.text188);
    RecordTextTerminate(header.text219);
    return true;
  }
  if (length != 244) return length == 0;
  // The oldest layout had no version text: the seven texts sat 6 bytes earlier.
  struct Move { char* field; size_t width; size_t from; };
  const Move moves[] = {{header.designation, 37, 0},  {header.title, 41, 37},
                        {header.text84, 42, 78},      {header.text126, 31, 120},
                        {header.text157, 31, 151},    {header.text188, 31, 182},
                        {header.text219, 31, 213}};
  for (const Move& m : moves) RecordTextCopy(m.field, m.width, data + m.from, m.width);
  return true;
}

namespace {

// Whether `count` bytes at `at` lie wholly within a table image of `length` bytes.
bool Whole(size_t at, size_t count, size_t length) { return at + count <= length; }

// A title table of the current layout cut short: the states and the titles it holds
// whole are taken.
void FieldTitlesFromShort(FieldTitleTable& titles, const uint8_t* data, size_t length) {
  for (int i = 0; i < kFieldSlots; ++i) {
    const size_t n = static_cast<size_t>(i);
    if (Whole(offsetof(FieldTitleTable, flag) + n, 1, length)) titles.flag[i] = data[offsetof(FieldTitleTable, flag) + n];
    const size_t title = offsetof(FieldTitleTable, title) + sizeof titles.title[0] * n;
    const size_t title2 = offsetof(FieldTitleTable, title2) + sizeof titles.title2[0] * n;
    const size_t text3 = offsetof(FieldTitleTable, text3) + sizeof titles.text3[0] * n;
    if (Whole(title, sizeof titles.title[0], length)) RecordTextCopy(titles.title[i], data + title, sizeof titles.title[0]);
    if (Whole(title2, sizeof titles.title2[0], length))
      RecordTextCopy(titles.title2[i], data + title2, sizeof titles.title2[0]);
    if (Whole(text3, sizeof titles.text3[0], length)) RecordTextCopy(titles.text3[i], data + text3, sizeof titles.text3[0]);
  }
}

}  // namespace

bool FieldNamesUpgrade(FieldNameTable& names, const uint8_t* data, size_t length) {
  FieldNamesDefault(names);
  if ((RecordVersionIs(data, length, "V10.0") || RecordVersionIs(data, length, "V8.40")) &&
      length >= sizeof names) {
    const bool v840 = RecordVersionIs(data, length, "V8.40");
    std::memcpy(&names, data, sizeof names);
    if (v840) std::memset(names.entry, 0, sizeof names.entry);
    RecordTextSet(names.version, "V10.0");
    for (auto& d : names.designation) RecordTextTerminate(d);
    return true;
  }
  if (RecordVersionIs(data, length, "V7.00") && length >= 2950) {
    // 128 entries, the last one the common part.
    for (int old = 0; old < 128; ++old) {
      const int to = old == 127 ? kFieldSlots - 1 : old;
      RecordTextCopy(names.designation[to], data + 6 + 17 * old, 17);
      names.indent[to] = le::I32(data + 2182 + 4 * old);
      const int16_t block = le::I16(data + 2694 + 2 * old);
      names.titleBlockField[to] = block == 128 ? 255 : block;
    }
    return true;
  }
  if (length == 1089) {
    for (int old = 0; old < 99; ++old) {
      RecordTextCopy(names.designation[old], data + 7 * old, 7);
      names.indent[old] = le::I32(data + 693 + 4 * old);
    }
    return true;
  }
  return length == 0;
}

bool FieldTitlesUpgrade(FieldTitleTable& titles, const uint8_t* data, size_t length,
                        const ProjectHeaderRecord& header) {
  FieldTitlesDefault(titles);
  if (RecordVersionIs(data, length, "V8.40") && length < sizeof titles) {
    FieldTitlesFromShort(titles, data, length);
    return false;
  }
  if (RecordVersionIs(data, length, "V8.40") && length >= sizeof titles) {
    std::memcpy(&titles, data, sizeof titles);
    for (int i = 0; i < kFieldSlots; ++i) {
      RecordTextTerminate(titles.title[i]);
      RecordTextTerminate(titles.title2[i]);
      RecordTextTerminate(titles.text3[i]);
    }
    return true;
  }
  if (RecordVersionIs(data, length, "V7.00") && length >= 13574) {
    for (int old = 0; old < 128; ++old) {
      const int to = old == 127 ? kFieldSlots - 1 : old;
      titles.flag[to] = data[6 + old];
      RecordTextCopy(titles.title[to], data + 134 + 37 * old, 37);
      RecordTextCopy(titles.title2[to], data + 4870 + 37 * old, 37);
      RecordTextCopy(titles.text3[to], data + 9606 + 31 * old, 31);
    }
    return true;
  }
  if (length == 7425) {
    for (int old = 0; old < 99; ++old) {
      titles.flag[old] = data[old];
      RecordTextCopy(titles.title[old], data + 99 + 37 * old, 37);
      RecordTextCopy(titles.title2[old], data + 3762 + 37 * old, 37);
      if (titles.flag[old] == 2)
        RecordTextCopy(titles.text3[old], header.text84, sizeof header.text84);
    }
    return true;
  }
  return length == 0;
}

bool FieldHeaderUpgrade(FieldHeaderRecord& field, int fieldNumber, const uint8_t* data,
                        size_t length, const ProjectHeaderRecord& header) {
  CurrentFieldTextSet(field, fieldNumber);
  if (RecordVersionIs(data, length, "V7.00") && length >= sizeof field) {
    std::memcpy(&field, data, sizeof field);
    RecordTextTerminate(field.designation);
    RecordTextTerminate(field.title);
    RecordTextTerminate(field.title2);
    RecordTextTerminate(field.text3);
    return true;
  }
  if (length != 82) return length == 0;
  field.state = data[0];
  RecordTextCopy(field.designation, data + 1, 7);
  RecordTextCopy(field.title, data + 8, 37);
  RecordTextCopy(field.title2, data + 45, 37);
  RecordTextCopy(field.text3, header.text84, sizeof header.text84);
  return true;
}

bool FieldStateWordsUpgrade(FieldStateWords& words, const uint8_t* data, size_t length) {
  FieldStateWordsDefault(words);
  if (length != sizeof words) return length == 0;
  for (int i = 0; i < kFieldSlots; ++i) words.word[i] = le::I16(data + 2 * i);
  return true;
}

bool ProjectDrawSettingsUpgrade(ProjectDrawSettings& settings, const uint8_t* data,
                                size_t length) {
  std::memset(&settings, 0, sizeof settings);
  if (!RecordVersionIs(data, length, "V8.40") || length < sizeof settings) return false;
  std::memcpy(&settings, data, sizeof settings);
  return true;
}

int ProjectDataVersionCode(const char* identification) {
  if (identification == nullptr) return 0;
  for (const VersionEntry& e : kProjectVersions) {
    char text[64];
    std::snprintf(text, sizeof text, "%s for TarvoCAD VOLMARK %s", e.kind, e.version);
    if (std::strcmp(identification, text) == 0) return e.code;
  }
  return 0;
}

int ProjectDataVersionAccess(int code, int* message) {
  if (message) *message = 0;
  if (code == 39) return 2;
  switch (code) {
    case 6: case 7: case 8: case 9: case 13: case 17: case 21: case 25: case 29: case 33:
      return 1;
    default:
      if (message) *message = code == 1 ? 69 : 51;
      return 0;
  }
}

bool ProjectUsesThreeDigitFolders(int code) {
  switch (code) {
    case 9: case 13: case 17: case 21: case 25: case 29: case 33: case 37: case 39: return true;
    default: return false;
  }
}

FieldNameTable& ProjectFieldNames() {
  // Owned by the library, so that a module's unload frees it.
  static const std::unique_ptr<FieldNameTable> names = [] {
    auto table = std::make_unique<FieldNameTable>();
    FieldNamesDefault(*table);
    return table;
  }();
  return *names;
}

int ProjectDataVersionGet(int unit) {
  char name[65] = {};
  if (DataBaseNameRead(unit, 0, 1, name, 64) != 0) return 0;
  return ProjectDataVersionCode(name);
}

}  // namespace modulekit
