// What every writer of a cable list document shares: the document's texts, the output
// file with the text line and its page counters, the texts of one list row, the optical
// connector texts, the match over the summary vector, the sparse marks of the cables
// reached through page connections, and the switch of the collection's current field.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qualified_db.h"
#include "win32.h"
#include "win32_excel.h"

namespace cablelists {

// The texts of the documents: Hungarian defaults padded with dots to their buffers,
// replaced from the string tables by CableListDocumentTextsLoad.
struct CableListDocumentTexts {
  char pageTitle[22];
  char listTitle[24];
  char note[68];
  char mainHeader[205];
  char sectionTitle[31];
  char sectionHeader[218];
  char made[26];
  char cost[4][19];            // cost codes 1-4
  char facilityLabel[32];
  char cableLabel[8];          // "Kábel.."
  char fieldLabel[11];
  char pageWord[6];            // "lap.."
  char maker[3][64];           // the maker's name and two address lines of the page foot
};
CableListDocumentTexts& CableListTexts();
void CableListDocumentTextsLoad();
// The texts of the cable list pages, replaced at the module's start from the plan-text
// library; with the document's texts.
void CablePlanTextsLoad();
// A text of the cable list pages by its plan string id: the plan-text library's, or its
// default; empty for an id that is not one of them.
const char* CablePlanText(int32_t id);

constexpr int32_t kTxtLineSize = 512;
constexpr int32_t kTxtRuleLength = 209;

// The document being written: its file (text runs), the text line and its page
// counters, the list kind of the current call and the date the foot shows.
struct CableListOutputState {
  HANDLE file = INVALID_HANDLE_VALUE;
  char line[kTxtLineSize + 1] = {};
  int32_t lineCount = 0;
  int32_t pageNumber = 0;
  int32_t listKind = 0;         // 0 all, 1 main, 2 optical, 3 optical patch
  SYSTEMTIME madeOn{};
  int32_t cacheField = -1;      // the field cable file opened last by a writer
  int32_t cacheFile = -1;
  HXLSBOOK book = nullptr;      // the workbook of an Excel run, its sheet and row
  int32_t sheet = 0;
  int32_t row = 0;
};
CableListOutputState& CableListOutput();

void TxtLineClear();
// Clears, then puts the character into the first 209 positions.
void TxtLineFill(char character);
// The text at `column`, copied whole (within the line).
void TxtLinePut(int32_t column, const char* text);
// Every empty position before `column` becomes a blank.
void TxtLineBlanks(int32_t column);
// The text centred on the 209 columns: 104 - length / 2 blanks before it.
void TxtLineCentred(const char* text);
// Writes "\r\n" and the line; a positive keep starts a new page first when the lines
// kept together would reach PageRow - 4. Nothing while no file is open.
void TxtLineWrite(int32_t keep);

// The nine texts of row `row` of the list, each in a buffer of `size` bytes.
void CableRowTexts(int32_t row, char* number, char* serial, char* endAField, char* endA, char* endBField, char* endB,
                   int32_t join, char* sign, char* length, size_t size);
// The four connector texts of an optical cable in list direction ("&nbsp;" when none).
void OpticalEndTexts(int32_t row, char* text1, char* text2, char* text3, char* text4, size_t size);

// The materials catalogue "Anyagok" of the data folder as unit 10, which names the
// connectors of the optical patch lists: true when open.
constexpr int32_t kCableListMaterialUnit = 10;
bool CableListMaterialsOpen();
void CableListMaterialsClose();

// The two accessory texts of end 0 (A) or 1 (B): the connector's type and nature, or
// the names of the end's accessories in their material database.
void OpticalJackTexts(int32_t row, int32_t end, char* text1, char* text2, size_t size);

// One data cell of the current sheet at the current row: its format (alignment kind 2
// centred, 3 right, else justified; border bits 0 and 1 a medium left and right line;
// a fill of palette entry colour + 8 when colour is 0 or more; bold) and its text.
// The cell format both kinds of cell start from: the font of the Excel settings (bold or
// not), the text number format, centred vertically, and a solid fill of palette entry
// colour + 8 when colour is 0 or more.
XLSCELLFORMAT XlsCableCellFormat(int32_t bold, int32_t colour);
int XlsDataCellFormat(int32_t column, int32_t alignment, int32_t borders, int32_t colour, int32_t bold);
void XlsDataCellWrite(const char* text, int32_t column, int32_t alignment, int32_t borders, int32_t colour,
                      int32_t bold);

// The summary vector's entries of one type: count (2 per cable) and total length; 1 when
// any matched.
uint8_t SummaryVectorMatch(int32_t entry, ManufacturerReference reference, int32_t* count, double* total);

// The marks of the cables of other fields reached through page connections: other
// field 1-255, cable file 1-255, cable index 1-1022. 0 set, 1 refused.
int FieldConnectionCableMarkSet(int32_t field, int32_t file, int32_t index);
bool FieldConnectionCableMarked(int32_t field, int32_t file, int32_t index);
bool FieldConnectionFieldMarked(int32_t field);
bool FieldConnectionFileMarked(int32_t field, int32_t file);
void FieldConnectionCableMarksRelease();

// Makes another field current for the collection, its places read: 0 done, 1 not.
int CurrentFieldSwitch(int32_t unitSlot, int32_t field);

}  // namespace cablelists
