// The element writers that the single-line data export uses for every plan sign (a text
// that names an element on a page) and for the name fields of its records. Each writer
// returns 0 to go on and 1 to stop: a writer failure clears the keep-running word, so
// that the whole export stops, and a user's stop is answered with 1 as well.
#pragma once

#include <cstdint>


constexpr int32_t kPlanSignBadCode = 2014;
constexpr int kInsertionCodes = 9;
constexpr int kVoltageLetters = 7;
constexpr int kXmlRecordKinds = 16;

// The two-letter insertion codes, 0-8.
const char* PlanSignInsertionCode(int32_t code);
// The letter of a voltage level index (7 and above the letter of 2), "0" below 0.
char PlanSignVoltageLetter(int32_t index);

// The export's element names of each record kind: up to three of at most 15
// characters; an empty name is not written.
struct XmlRecordNames {
  char names[3][16];
};
XmlRecordNames* XmlRecordNameTable();

int PlanSignXmlWrite(const char* text, double x, double y, double angle, int32_t insertionCode,
                     int32_t colourFlag, int32_t voltageIndex, const char* colourText, int32_t number);
int PlanSignColorWrite(const char* element, int32_t flag, int32_t voltageIndex, const char* text);
int RecordNamesXmlWrite(int32_t kind, const char* first, const char* second, const char* third);
// The data of a BELIX element kind: each of the kind's three data element names that is
// set and whose value is not empty, with the value on one line.
int BelixDataItemsWrite(int32_t kind, const char* first, const char* second, const char* third);
