// The materials list definition ".Lis" (one 2,302-byte record: the fields taking part
// and their multipliers, the facility lists added, the titles and the processing and
// export settings), its reading with the upgrade of the older layouts, its writing, and
// the editor's state file "AnyagLista.Sta". The record is module-wide while the
// materials working data are open (materials_work_data.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace materialsedit {

constexpr int kMaterialsListFields = 255;
constexpr int kMaterialsExportColumns = 12;
constexpr char kMaterialsListSignature[] = "TarvoCAD VOLMARK V9.10 Anyaglista file!";

#pragma pack(push, 1)
struct [[gnu::packed]] MaterialsListFile {
  char signature[40];
  int32_t allFields;
  uint8_t fieldSelected[kMaterialsListFields];
  uint8_t fieldMultiplier[kMaterialsListFields];
  int32_t fieldItemCount[kMaterialsListFields];
  char cableListName[21];
  uint8_t cableListMultiplier;
  char deviceListName[21];
  uint8_t deviceListMultiplier;
  char otherListName[21];
  uint8_t otherListMultiplier;
  int32_t cableListUsed;
  int32_t deviceListUsed;
  int32_t otherListUsed;
  int32_t generationScope;
  char title[61];
  char title2[61];
  int32_t CollectionMode;        // 0 per facility, 1 per field, 2 per mounting place
  int32_t showMaker;
  int32_t CostEstimate;
  int32_t CatalogueOrder;
  int32_t processingBits;        // bit 0 ListExistingItems, bit 1 DismantlingList
  int32_t QuietUnknownNumbers;
  int32_t UnknownNumbersAsDash;
  int32_t MissingNumbersAsDash;
  // From here on the export settings (SetMaterialsListExportDefaults).
  char commonText[18];
  char listNameText[18];
  int32_t spreadsheetOutput;     // 1 spreadsheet-type export, 0 text-type list
  int32_t textFormat;            // 0 ".Txt", 1 ".Dbf", 2 ".Html"
  int32_t spreadsheetFormat;     // 0 ".Csv", 1 ".Xls", 2 ".Html"
  int32_t textsSwitch;
  int32_t columnShown[8];        // export columns 1, 5, 7, 8, 9, 10, 11, 12
  char csvSeparator;
  char csvQuote;
  int32_t column2Shown;
  double excelColumnWidth[kMaterialsExportColumns];
  int32_t excelColumnColour[kMaterialsExportColumns];
  int32_t excelColumnVertical[kMaterialsExportColumns];
  int32_t excelHeadingColour;
  int32_t excelSumColour;
  int32_t excelBorders;
  char excelFont[32];
  uint8_t excelFontSize;
  int32_t htmlColumnWidth[kMaterialsExportColumns];
  int32_t htmlColour[14];
  int32_t htmlGrid;
  int32_t htmlSwitch;
  char htmlFont[32];
  uint8_t htmlFontSize;          // the last of the export settings
  int32_t ownDescription[5];     // item kinds 2, 9, 8, 10, 7
};
#pragma pack(pop)
static_assert(sizeof(MaterialsListFile) == 2302);
static_assert(offsetof(MaterialsListFile, allFields) == 40);
static_assert(offsetof(MaterialsListFile, fieldSelected) == 44);
static_assert(offsetof(MaterialsListFile, fieldMultiplier) == 299);
static_assert(offsetof(MaterialsListFile, fieldItemCount) == 554);
static_assert(offsetof(MaterialsListFile, cableListName) == 1574);
static_assert(offsetof(MaterialsListFile, cableListMultiplier) == 1595);
static_assert(offsetof(MaterialsListFile, deviceListName) == 1596);
static_assert(offsetof(MaterialsListFile, deviceListMultiplier) == 1617);
static_assert(offsetof(MaterialsListFile, otherListName) == 1618);
static_assert(offsetof(MaterialsListFile, otherListMultiplier) == 1639);
static_assert(offsetof(MaterialsListFile, cableListUsed) == 1640);
static_assert(offsetof(MaterialsListFile, generationScope) == 1652);
static_assert(offsetof(MaterialsListFile, title) == 1656);
static_assert(offsetof(MaterialsListFile, title2) == 1717);
static_assert(offsetof(MaterialsListFile, CollectionMode) == 1778);
static_assert(offsetof(MaterialsListFile, showMaker) == 1782);
static_assert(offsetof(MaterialsListFile, CostEstimate) == 1786);
static_assert(offsetof(MaterialsListFile, CatalogueOrder) == 1790);
static_assert(offsetof(MaterialsListFile, processingBits) == 1794);
static_assert(offsetof(MaterialsListFile, QuietUnknownNumbers) == 1798);
static_assert(offsetof(MaterialsListFile, UnknownNumbersAsDash) == 1802);
static_assert(offsetof(MaterialsListFile, MissingNumbersAsDash) == 1806);
static_assert(offsetof(MaterialsListFile, commonText) == 1810);
static_assert(offsetof(MaterialsListFile, listNameText) == 1828);
static_assert(offsetof(MaterialsListFile, spreadsheetOutput) == 1846);
static_assert(offsetof(MaterialsListFile, textFormat) == 1850);
static_assert(offsetof(MaterialsListFile, spreadsheetFormat) == 1854);
static_assert(offsetof(MaterialsListFile, textsSwitch) == 1858);
static_assert(offsetof(MaterialsListFile, columnShown) == 1862);
static_assert(offsetof(MaterialsListFile, csvSeparator) == 1894);
static_assert(offsetof(MaterialsListFile, csvQuote) == 1895);
static_assert(offsetof(MaterialsListFile, column2Shown) == 1896);
static_assert(offsetof(MaterialsListFile, excelColumnWidth) == 1900);
static_assert(offsetof(MaterialsListFile, excelColumnColour) == 1996);
static_assert(offsetof(MaterialsListFile, excelColumnVertical) == 2044);
static_assert(offsetof(MaterialsListFile, excelHeadingColour) == 2092);
static_assert(offsetof(MaterialsListFile, excelSumColour) == 2096);
static_assert(offsetof(MaterialsListFile, excelBorders) == 2100);
static_assert(offsetof(MaterialsListFile, excelFont) == 2104);
static_assert(offsetof(MaterialsListFile, excelFontSize) == 2136);
static_assert(offsetof(MaterialsListFile, htmlColumnWidth) == 2137);
static_assert(offsetof(MaterialsListFile, htmlColour) == 2185);
static_assert(offsetof(MaterialsListFile, htmlGrid) == 2241);
static_assert(offsetof(MaterialsListFile, htmlSwitch) == 2245);
static_assert(offsetof(MaterialsListFile, htmlFont) == 2249);
static_assert(offsetof(MaterialsListFile, htmlFontSize) == 2281);
static_assert(offsetof(MaterialsListFile, ownDescription) == 2282);

// "AnyagLista.Sta": the editor's state, a raw image whose first byte is its change mark.
#pragma pack(push, 1)
struct [[gnu::packed]] MaterialsListState {
  uint8_t changed;               // 255 unchanged
  char listName[21];
  char logName[21];
  int32_t linesPerPage;          // of the text list, 10-256
  int32_t option1854;            // check box 1854 of the processing dialog
  uint8_t reserved[8];
};
#pragma pack(pop)
static_assert(sizeof(MaterialsListState) == 59);
static_assert(offsetof(MaterialsListState, listName) == 1);
static_assert(offsetof(MaterialsListState, logName) == 22);
static_assert(offsetof(MaterialsListState, linesPerPage) == 43);
static_assert(offsetof(MaterialsListState, option1854) == 47);
static_assert(offsetof(MaterialsListState, reserved) == 51);

// The record and its modified flag, module-wide; set by every change of the record, and
// cleared only by a read.
struct MaterialsListWork {
  MaterialsListFile list{};
  int32_t modified = 0;
  int32_t currentItem = 0;
  MaterialsListState state{};
};
MaterialsListWork& MaterialsList();

// "TarvoWin32\Data\" + name + extension on the installation's drive.
std::string MaterialsDataPath(const char* name, const char* extension);

// The defaults of a new list: the current field selected when it exists, the three
// facility lists used under their default names, grouping per mounting place, the
// export defaults. `title` is the list title (plan text 114).
void MaterialsListDefaults(MaterialsListFile& list, const char* title);
// The export settings (offsets 1,810-2,281) to their defaults.
void SetMaterialsListExportDefaults(MaterialsListFile& list);
void SetMaterialsListExportDefaults();

// What a read found, the module's message 701 shown for the last two.
enum class MaterialsListRead { kTaken, kMissing, kUnknown, kShort };
// The record read from the bytes of a file: the older layouts upgraded, the checks
// against the project's fields made. The record holds the defaults first; a file of no
// known signature, or shorter than its layout, leaves it cleared with the signature.
MaterialsListRead MaterialsListFromBytes(MaterialsListFile& list, const uint8_t* data, size_t size);
// 1 when the list's file was read and taken over, 0 when it is missing or unreadable
// (the module's message 701 with the list name for the latter). The record is valid
// afterwards either way.
int ReadMaterialsListFile(const char* listName);
// Written only when modified and the project may be written; a file that cannot be
// created is passed over.
void WriteMaterialsListFile(const char* listName);

}  // namespace materialsedit
