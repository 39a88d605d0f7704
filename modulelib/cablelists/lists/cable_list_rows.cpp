// The shared routines of the cable list writers: the document's texts, the text line and
// its page break, the texts of one row, the optical connector texts, the summary match,
// the marks of the cables reached through page connections and the field switch of the
// collection.
#include "cablelists/cable_list_output.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "cablelists/cable_list.h"
#include "cablelists/cable_list_collect.h"
#include "cable_list_formats.h"
#include "cablelists/cable_list_settings.h"
#include "cable_list_text.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/worker.h"
#include "segbase.h"
#include "stores/cable_file.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "optical_data.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace cablelists {

namespace {

CableListDocumentTexts MakeTexts() {
  CableListDocumentTexts t{};
  BoundedStrCopy(t.pageTitle, "Kábelterv............"_cp, sizeof t.pageTitle);
  BoundedStrCopy(t.listTitle, "\"Kábelösszesítő\"......."_cp, sizeof t.listTitle);
  BoundedStrCopy(t.note, "(A kábelhosszakat levágás előtt ellenőrizni kell !)................"_cp, sizeof t.note);
  BoundedStrCopy(t.mainHeader,
                 "      Mező           Sorszám  Azonosító        Honnan                             Hová         "
                 "                  Törés  Típus                    Szerkezet                   Hossz [m]........"
                 ".............."_cp,
                 sizeof t.mainHeader);
  BoundedStrCopy(t.sectionTitle, "Mezők közötti kábelek:........"_cp, sizeof t.sectionTitle);
  BoundedStrCopy(t.sectionHeader,
                 "    Sorszám Azonosító        Honnan                                              Hová            "
                 "                                  Törés          Típus                    Szerkezet              "
                 "     Hossz [m]........."_cp,
                 sizeof t.sectionHeader);
  BoundedStrCopy(t.made, "Készült:................."_cp, sizeof t.made);
  BoundedStrCopy(t.cost[0], "Meglévő....."_cp, sizeof t.cost[0]);
  BoundedStrCopy(t.cost[1], "Felhasznált....."_cp, sizeof t.cost[1]);
  BoundedStrCopy(t.cost[2], "Bontandó......"_cp, sizeof t.cost[2]);
  BoundedStrCopy(t.cost[3], "Cserélendő........"_cp, sizeof t.cost[3]);
  BoundedStrCopy(t.facilityLabel, "Létesítmény neve: "_cp, sizeof t.facilityLabel);
  BoundedStrCopy(t.cableLabel, "Kábel.."_cp, sizeof t.cableLabel);
  BoundedStrCopy(t.fieldLabel, "Mező......"_cp, sizeof t.fieldLabel);
  BoundedStrCopy(t.pageWord, "lap.."_cp, sizeof t.pageWord);
  BoundedStrCopy(t.maker[0], "TarvoCAD Mérnökiroda Kft."_cp, sizeof t.maker[0]);
  BoundedStrCopy(t.maker[1], "H-1117 Budapest, Irinyi József u. 4."_cp, sizeof t.maker[1]);
  BoundedStrCopy(t.maker[2], "Tel.: +36 1 555 0140"_cp, sizeof t.maker[2]);
  return t;
}

// A text of a string table over its buffer, cut to the buffer; the default stays when
// the table gives none.
void Replace(void (*source)(int32_t, char*, int32_t), int32_t id, char* buffer, size_t size) {
  char text[260] = {};
  source(id, text, static_cast<int32_t>(size));
  if (text[0]) BoundedStrCopy(buffer, text, size);
}

HANDLE OutputFile() { return CableListOutput().file; }

void RawWrite(const char* bytes, size_t n) {
  DWORD done = 0;
  if (n) WriteFile(OutputFile(), bytes, static_cast<DWORD>(n), &done, nullptr);
}

// The sparse table: 255 level-1 slots of 255 level-2 slots of 1022 flags.
struct MarkBlock {
  HGLOBAL handle = nullptr;
  void* pointer = nullptr;
};
struct FileMarks {
  MarkBlock files[255];
};
HGLOBAL g_levelOneHandle = nullptr;
MarkBlock* g_levelOne = nullptr;    // 255 blocks of FileMarks

template <typename T>
T* BlockTake(MarkBlock& block, size_t bytes) {
  if (!block.pointer) block.pointer = TarvoMemLock(&block.handle, bytes);
  return static_cast<T*>(block.pointer);
}

int32_t* CableFlags(int32_t field, int32_t file, bool create) {
  if (!g_levelOne) {
    if (!create) return nullptr;
    g_levelOne = static_cast<MarkBlock*>(TarvoMemLock(&g_levelOneHandle, 255 * sizeof(MarkBlock)));
    if (!g_levelOne) return nullptr;
  }
  if (field < 1 || field > 255) return nullptr;
  MarkBlock& level2 = g_levelOne[field - 1];
  auto* files = create ? BlockTake<FileMarks>(level2, sizeof(FileMarks)) : static_cast<FileMarks*>(level2.pointer);
  if (!files || file < 1 || file > 255) return nullptr;
  MarkBlock& level3 = files->files[file - 1];
  return create ? BlockTake<int32_t>(level3, 1022 * sizeof(int32_t)) : static_cast<int32_t*>(level3.pointer);
}

}  // namespace

CableListDocumentTexts& CableListTexts() {
  static CableListDocumentTexts texts = MakeTexts();
  return texts;
}

void CableListDocumentTextsLoad() {
  CableListDocumentTexts& t = CableListTexts();
  CableListFormatTexts& f = CableListFormatTextsGet();
  struct {
    int32_t id;
    char* buffer;
    size_t size;
  } const plan[] = {{115, t.pageTitle, sizeof t.pageTitle},         {117, t.listTitle, sizeof t.listTitle},
                    {116, t.note, sizeof t.note},                   {152, t.mainHeader, sizeof t.mainHeader},
                    {123, t.sectionTitle, sizeof t.sectionTitle},   {122, t.sectionHeader, sizeof t.sectionHeader},
                    {27, t.made, sizeof t.made},
                    // The other formats' captions. Plan strings 9, 50 and 45 of the
                    // shipped plan library are other texts (the station-bus plan, the
                    // date, the revision), so those captions keep their defaults.
                    {154, f.designation, sizeof f.designation},   {155, f.from, sizeof f.from},
                    {156, f.to, sizeof f.to},                     {157, f.sign, sizeof f.sign},
                    {158, f.construction, sizeof f.construction}, {159, f.length, sizeof f.length},
                    {160, f.name, sizeof f.name},                 {162, f.pieces, sizeof f.pieces},
                    {272, f.connector, sizeof f.connector},       {273, f.opticalSuffix, sizeof f.opticalSuffix},
                    {274, f.patchSuffix, sizeof f.patchSuffix}};
  for (const auto& p : plan) Replace(PlanString, p.id, p.buffer, p.size);
  const int32_t costIds[4] = {140, 141, 255, 519};
  const size_t costSizes[4] = {13, 17, 15, 19};
  for (int i = 0; i < 4; ++i) Replace(ElSysString, costIds[i], t.cost[i], costSizes[i]);
  // The facility label keeps its own text: the shell's table gives its number (172) a
  // step text of the line drawing menus.
  Replace(ElSysString, 161, t.cableLabel, sizeof t.cableLabel);
  Replace(ElSysString, 106, t.fieldLabel, sizeof t.fieldLabel);
}

CableListOutputState& CableListOutput() {
  static CableListOutputState state;
  return state;
}

void TxtLineClear() { std::memset(CableListOutput().line, 0, sizeof CableListOutput().line); }

void TxtLineFill(char character) {
  TxtLineClear();
  std::memset(CableListOutput().line, character, kTxtRuleLength);
}

void TxtLinePut(int32_t column, const char* text) {
  char* line = CableListOutput().line;
  if (column < 0 || column >= kTxtLineSize || !text) return;
  const size_t room = static_cast<size_t>(kTxtLineSize - column);
  const size_t n = std::min(std::strlen(text), room);
  std::memcpy(line + column, text, n);
}

void TxtLineBlanks(int32_t column) {
  char* line = CableListOutput().line;
  for (int32_t i = 0; i < column && i < kTxtLineSize; ++i)
    if (line[i] == 0) line[i] = ' ';
}

void TxtLineCentred(const char* text) {
  TxtLineClear();
  const int32_t half = static_cast<int32_t>(std::strlen(text) / 2);
  const int32_t indent = half >= 104 ? 0 : 104 - half;
  TxtLinePut(indent, text);
  TxtLineBlanks(indent);
}

void TxtLineWrite(int32_t keep) {
  CableListOutputState& out = CableListOutput();
  if (out.file == INVALID_HANDLE_VALUE) return;
  if (keep > 0 && out.lineCount + keep >= CableListSet().PageRow - 4) {
    char kept[sizeof out.line];
    std::memcpy(kept, out.line, sizeof kept);
    TxtPageFoot();
    TxtPageHead();
    std::memcpy(out.line, kept, sizeof kept);
  }
  RawWrite("\r\n", 2);
  RawWrite(out.line, strnlen(out.line, kTxtLineSize));
  ++out.lineCount;
  char status[64];
  std::snprintf(status, sizeof status, "%i. %s /(%i)", out.pageNumber, CableListTexts().pageWord, out.lineCount);
  ProgressStatusText(status);
}

void CableRowTexts(int32_t row, char* number, char* serial, char* endAField, char* endA, char* endBField, char* endB,
                   int32_t join, char* sign, char* length, size_t size) {
  const CableListRecord& r = CableListRow(row);
  std::snprintf(number, size, "%i.", row + 1);
  std::snprintf(serial, size, "%i.", static_cast<int>(r.serial));
  auto endText = [size](const CableEnd& e, char* field, char* text) {
    BoundedStrCopy(field, e.fieldText, size);
    const int16_t value1 = e.deviceValue1;
    if (value1 >= 1)
      std::snprintf(text, size, "%s%s", e.placeText, e.endText);
    else
      BoundedStrCopy(text, e.endText, size);
  };
  endText(r.endA, endAField, endA);
  endText(r.endB, endBField, endB);
  if (join) {
    BoundedStrCopy(endAField, CableEndPlaceText(endAField, endA).c_str(), size);
    BoundedStrCopy(endBField, CableEndPlaceText(endBField, endB).c_str(), size);
  }
  sign[0] = 0;
  CableSignText(r.signCode, sign, size);
  std::memset(length, 0, size);
  const uint8_t cost = r.costCode;
  if (cost == 0) {
    const double metres = (r.lengthFlags & 1) ? r.pathLength : r.length;
    std::snprintf(length, size, "%8.1f%s", metres, r.unit);
  } else if (cost <= 4) {
    BoundedStrCopy(length, CableListTexts().cost[cost - 1], size);
  }
}

void OpticalEndTexts(int32_t row, char* text1, char* text2, char* text3, char* text4, size_t size) {
  char* texts[4] = {text1, text2, text3, text4};
  for (char* t : texts) BoundedStrCopy(t, "&nbsp;", size);
  const CableListRecord& r = CableListRow(row);
  if (r.accessoryBits == 0) return;
  CableListOutputState& out = CableListOutput();
  const int32_t field = r.endA.cableFileField, file = r.endA.partnerField;
  // The store reads from the cable's field only for this row: its folder is put back.
  char folder[MAX_PATH] = "";
  DataDirectoryGet(2, field, folder);
  std::string path = folder;
  if (!path.empty() && path.back() == '\\') path.pop_back();
  CableStore& store = Cables();
  const std::string kept = store.folder;
  store.folder = path;
  bool read = true;
  if (field != out.cacheField || file != out.cacheFile) {
    // Whatever the store held is gone once another file is tried.
    out.cacheField = out.cacheFile = -1;
    read = GetFileAttributesA(CableFileNameMake(file).c_str()) != INVALID_FILE_ATTRIBUTES && CableFileRead(file) != -1;
    if (read) out.cacheField = field, out.cacheFile = file;
  }
  read = read && CableRecordRead(r.endA.cableIndex - 1, 2) == 2;
  store.folder = kept;
  if (!read) return;
  const auto* bytes = reinterpret_cast<const char*>(&Cables().record);
  auto pick = [bytes](size_t first, size_t fallback) { return bytes[first] ? bytes + first : bytes + fallback; };
  const char* found[4] = {pick(353, 1085), pick(478, 1185), pick(627, 1094), pick(752, 1194)};
  const bool reversed = r.endsReversed == 1;
  for (int i = 0; i < 4; ++i) {
    char text[33] = {};
    std::memcpy(text, found[reversed ? (i + 2) % 4 : i], 32);
    BoundedStrCopy(texts[i], text, size);
  }
}

bool CableListMaterialsOpen() {
  return MsfDataBaseOpen(kCableListMaterialUnit, CableListDataFolder(), kCatalogueMaterials, "Anyagok",
                         "MaterialDataBase for TarvoCAD VOLMARK V9.3", 0) == 0;
}

void CableListMaterialsClose() { DataBaseUnitClose(kCableListMaterialUnit); }

void OpticalJackTexts(int32_t row, int32_t end, char* text1, char* text2, size_t size) {
  const CableListRecord& r = CableListRow(row);
  const CableOpticalEnd optical = end == 0 ? r.opticalA : r.opticalB;
  char type[64] = {}, nature[64] = {};
  GetOpticalJackTypeText(static_cast<int32_t>(static_cast<uint16_t>(optical.connector[0]) | static_cast<uint32_t>(static_cast<uint16_t>(optical.connector[1])) << 16), 0, 0, type, sizeof type, nature, sizeof nature);
  char joined[130];
  std::snprintf(joined, sizeof joined, "%s/%s", type, nature);
  BoundedStrCopy(text1, joined, size);
  BoundedStrCopy(text2, joined, size);
  const CableAccessory accessories[2] = {end == 0 ? r.accessory1 : r.accessory3, end == 0 ? r.accessory2 : r.accessory4};
  char* texts[2] = {text1, text2};
  for (int a = 0; a < 2; ++a) {
    const int32_t number = accessories[a].number;
    if (number < 1) continue;
    char name[25] = {};
    std::memcpy(name, accessories[a].reference.Name, 24);
    const int32_t unit = name[0] ? UnitNumber_From_ManufacturerName(nullptr, name, 10, 8) : 10;
    if (unit < 10) continue;
    char text[41] = {};
    if (DataBaseNameRead(unit, 3, number, text, 40) == 0) BoundedStrCopy(texts[a], text, size);
  }
}

XLSCELLFORMAT XlsCableCellFormat(int32_t bold, int32_t colour) {
  CableListOutputState& out = CableListOutput();
  const CableListSettings& s = CableListSet();
  WCHAR wide[32] = {};
  for (int i = 0; i < 31 && s.xlsFontName[i]; ++i) wide[i] = cp1250::kToUnicode[static_cast<uint8_t>(s.xlsFontName[i])];
  XLSCELLFORMAT f{};
  f.font = XlsFontAdd(out.book, wide, s.xlsFontSize * 20, bold ? 700 : 400, XLS_COLOUR_AUTO_FONT);
  f.numberFormat = XlsNumberFormatAdd(out.book, "@");
  f.vertical = XLS_VALIGN_CENTER;
  if (colour >= 0 && colour < kXlsNoColour) {
    f.fillPattern = XLS_FILL_SOLID;
    f.patternColour = colour + 8;
    f.patternBackColour = XLS_COLOUR_AUTO_BACKGROUND;
  }
  return f;
}

int XlsDataCellFormat(int32_t column, int32_t alignment, int32_t borders, int32_t colour, int32_t bold) {
  CableListOutputState& out = CableListOutput();
  if (!out.book) return -1;
  const CableListSettings& s = CableListSet();
  XLSCELLFORMAT f = XlsCableCellFormat(bold, colour);
  f.horizontal = alignment == 2 ? XLS_HALIGN_CENTER : alignment == 3 ? XLS_HALIGN_RIGHT : XLS_HALIGN_JUSTIFY;
  if (s.xlsGrid) {
    f.borderTop = f.borderBottom = XLS_BORDER_THIN;
    f.borderLeft = (borders & 1) ? XLS_BORDER_MEDIUM : XLS_BORDER_THIN;
    f.borderRight = (borders & 2) ? XLS_BORDER_MEDIUM : XLS_BORDER_THIN;
  }
  const int format = XlsCellFormatAdd(out.book, &f);
  if (format >= 0) XlsCellFormatSet(out.book, out.sheet, out.row, column, format);
  return format;
}

void XlsDataCellWrite(const char* text, int32_t column, int32_t alignment, int32_t borders, int32_t colour,
                      int32_t bold) {
  CableListOutputState& out = CableListOutput();
  if (!out.book) return;
  XlsDataCellFormat(column, alignment, borders, colour, bold);
  XlsCellTextSet(out.book, out.sheet, out.row, column, text ? text : "");
}

uint8_t SummaryVectorMatch(int32_t entry, ManufacturerReference reference, int32_t* count, double* total) {
  *count = 0;
  *total = 0;
  char name[34] = {};
  std::memcpy(name, &reference, 33);
  for (const SummaryVectorEntry& e : SummaryVector()) {
    char own[34] = {};
    std::memcpy(own, &e.reference, 33);
    if (e.entry != entry || std::strcmp(own, name) != 0) continue;
    *count += 2;
    *total += e.length;
  }
  return *count > 0 ? 1 : 0;
}

int FieldConnectionCableMarkSet(int32_t field, int32_t file, int32_t index) {
  int32_t* flags = CableFlags(field, file, true);
  if (!flags || index < 1 || index > 1022) return 1;
  flags[index - 1] = 1;
  return 0;
}

bool FieldConnectionCableMarked(int32_t field, int32_t file, int32_t index) {
  const int32_t* flags = CableFlags(field, file, false);
  return flags && index >= 1 && index <= 1022 && flags[index - 1] != 0;
}

bool FieldConnectionFileMarked(int32_t field, int32_t file) { return CableFlags(field, file, false) != nullptr; }

bool FieldConnectionFieldMarked(int32_t field) {
  return g_levelOne && field >= 1 && field <= 255 && g_levelOne[field - 1].pointer != nullptr;
}

void FieldConnectionCableMarksRelease() {
  if (!g_levelOne) return;
  for (int f = 0; f < 255; ++f) {
    auto* files = static_cast<FileMarks*>(g_levelOne[f].pointer);
    if (!files) continue;
    for (MarkBlock& b : files->files)
      if (b.handle) TarvoMemFree(&b.handle);
    TarvoMemFree(&g_levelOne[f].handle);
  }
  TarvoMemFree(&g_levelOneHandle);
  g_levelOne = nullptr;
}

int CurrentFieldSwitch(int32_t unitSlot, int32_t field) {
  FieldUnitState& unit = FieldUnit();
  if (unit.fieldOpen) DataBaseUnitClose(unitSlot);
  unit.fieldOpen = 0;
  if (CurrentFieldOpen(nullptr, field) != 0) return 1;
  return PlacesRead(0, 0) == 2 ? 0 : 1;
}

namespace {

struct PlanTextDefault {
  int32_t id;
  int32_t size;
  const char* text;
};

// The texts of the cable list pages with their buffer sizes and defaults.
const std::vector<PlanTextDefault>& PlanTextDefaults() {
  static const std::vector<PlanTextDefault> table = {
      {115, 22, "Kábelterv............"_cp.c_str()},
      {116, 68, "(A kábelhosszakat levágás előtt ellenőrizni kell !)................"_cp.c_str()},
      {117, 24, "\"Kábelösszesítő\"......."_cp.c_str()},
      {118, 34, "\"Szükséges kábelmennyiség\"......."_cp.c_str()},
      {119, 30, "\"Kábelvégek darabszáma\"......"_cp.c_str()},
      {120, 116, "Típus                                  Szerkezet                                  Hossz [m] ......................."_cp.c_str()},
      {121, 89, "Típus                                  Szerkezet                                   Darab"_cp.c_str()},
      {122, 218, "    Sorszám Azonosító        Honnan                                              Hová                                              Törés          Típus                    Szerkezet                   Hossz [m]........."_cp.c_str()},
      {123, 31, "Mezők közötti kábelek:........"_cp.c_str()},
      {149, 60, "\"Kábelek szerelésihelyek szerinti jegyzéke\"................"_cp.c_str()},
      {150, 28, "Szerelésihely:............."_cp.c_str()},
      {151, 157, "Sorszám Azonosító        Hová                                            Törés  Típus                    Szerkezet                   Hossz [m].............."_cp.c_str()},
      {152, 205, "      Mező           Sorszám  Azonosító        Honnan                             Hová                           Törés  Típus                    Szerkezet                   Hossz [m]......................"_cp.c_str()},
      {153, 9, "Mező...."_cp.c_str()},
      {9, 15, "Sorszám......."_cp.c_str()},
      {154, 16, "Azonosító......"_cp.c_str()},
      {155, 13, "Honnan......"},
      {156, 11, "Hová......"_cp.c_str()},
      {157, 12, "Törés......"_cp.c_str()},
      {50, 12, "Típus......"_cp.c_str()},
      {158, 17, "Szerkezet......."},
      {159, 17, "Hossz [m]......."},
      {160, 17, "Elnevezés......."_cp.c_str()},
      {161, 17, "Mennyiség......."_cp.c_str()},
      {162, 14, "darab........"},
      {27, 26, "Készült:................."_cp.c_str()},
      {69, 14, "január..."_cp.c_str()},
      {70, 14, "február..."_cp.c_str()},
      {71, 14, "március..."_cp.c_str()},
      {72, 14, "április..."_cp.c_str()},
      {73, 14, "május..."_cp.c_str()},
      {74, 14, "június..."_cp.c_str()},
      {75, 14, "július..."_cp.c_str()},
      {76, 14, "augusztus..."},
      {77, 14, "szeptember..."},
      {78, 14, "október..."_cp.c_str()},
      {79, 14, "november..."},
      {80, 14, "december..."}};
  return table;
}

std::map<int32_t, std::string>& PlanTexts() {
  static std::map<int32_t, std::string> texts;
  return texts;
}

}  // namespace

const char* CablePlanText(int32_t id) {
  std::map<int32_t, std::string>& texts = PlanTexts();
  if (texts.empty())
    for (const PlanTextDefault& d : PlanTextDefaults()) texts[d.id] = std::string(d.text).substr(0, static_cast<size_t>(d.size - 1));
  const auto it = texts.find(id);
  return it == texts.end() ? "" : it->second.c_str();
}

void CablePlanTextsLoad() {
  CablePlanText(0);
  for (const PlanTextDefault& d : PlanTextDefaults()) {
    std::vector<char> buffer(static_cast<size_t>(d.size) + 1, 0);
    PlanString(d.id, buffer.data(), d.size);
    if (buffer[0]) PlanTexts()[d.id] = std::string(buffer.data());
  }
  CableListDocumentTextsLoad();
}

}  // namespace cablelists
