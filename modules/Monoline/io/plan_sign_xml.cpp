// The plan sign elements of the single-line export and the release of its pages.
#include "plan_sign_xml.h"

#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "device_kinds.h"
#include "frame/worker.h"
#include "frame/xml_file.h"
#include "plans/error_log.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr const char* kCodes[kInsertionCodes] = {"BA", "KA", "JA", "BK", "KK", "JK", "BF", "KF", "JF"};
constexpr char kLetters[kVoltageLetters + 1] = "DEHJKMN";
constexpr int32_t kReplacementCode = 3;   // "BK"

int Stop() {
  WorkerKeepRunningSet(0);
  return 1;
}

int Answer() { return WorkerKeepRunning() ? 0 : 1; }

// One element with its content on one line; 0 written.
int ValueElement(const char* name, const char* value) {
  if (xml::Begin(name, "") != 0) return 1;
  if (xml::WriteStatment(value, 0) != 0) return 1;
  return xml::End(name, 0);
}

// The colour element's one letter: the text's first character with the flag, else the
// voltage letter of the index; 0 written.
int ColourElement(const char* element, int32_t flag, int32_t voltageIndex, const char* text) {
  const char value[2] = {flag ? (text ? text[0] : '\0') : PlanSignVoltageLetter(voltageIndex), 0};
  return ValueElement(element, value);
}

int NumberElement(const char* name, double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  return ValueElement(name, text);
}

}  // namespace

const char* PlanSignInsertionCode(int32_t code) {
  return code >= 0 && code < kInsertionCodes ? kCodes[code] : kCodes[kReplacementCode];
}

char PlanSignVoltageLetter(int32_t index) {
  if (index < 0) return '0';
  return kLetters[index < kVoltageLetters ? index : 2];
}

XmlRecordNames* XmlRecordNameTable() {
  static XmlRecordNames table[kXmlRecordKinds];
  return table;
}

int PlanSignXmlWrite(const char* text, double x, double y, double angle, int32_t insertionCode,
                     int32_t colourFlag, int32_t voltageIndex, const char* colourText, int32_t number) {
  if (text == nullptr || text[0] == 0) return 0;
  char element[24];
  if (number > 1) std::snprintf(element, sizeof element, "Tervjel%i", number);
  else std::snprintf(element, sizeof element, "Tervjel");
  element[14] = 0;
  // Only a failed write ends the element early; a stop is answered after its end tag.
  if (xml::Begin(element, "") != 0 || ColourElement("Color", colourFlag, voltageIndex, colourText) != 0) return Stop();
  if (ValueElement("Szoveg", text) != 0 || NumberElement("X", x) != 0 ||
      NumberElement("Y", y) != 0 || NumberElement("Forgatas", angle) != 0)
    return Stop();
  // A code outside the table (a negative one too) is reported and written as "BK".
  if (insertionCode < 0 || insertionCode >= kInsertionCodes) {
    ErrorListAddMessage(kPlanSignBadCode, -1, -1, -1);
    char line[300];
    std::snprintf(line, sizeof line, "   --- Hibás tervjel: %s"_cp, text);
    HibaNaplo(kErrorContinuation, line);
    std::snprintf(line, sizeof line, "   --- Hibás kód: %i."_cp, insertionCode);
    HibaNaplo(kErrorContinuation, line);
    insertionCode = kReplacementCode;
  }
  if (ValueElement("Beszuras", kCodes[insertionCode]) != 0 || xml::End(element, 1) != 0) return Stop();
  return Answer();
}

int PlanSignColorWrite(const char* element, int32_t flag, int32_t voltageIndex, const char* text) {
  if (ColourElement(element, flag, voltageIndex, text) != 0) return Stop();
  return Answer();
}

int RecordNamesXmlWrite(int32_t kind, const char* first, const char* second, const char* third) {
  if (kind < 0 || kind >= kXmlRecordKinds) return Answer();
  const XmlRecordNames& entry = XmlRecordNameTable()[kind];
  const char* values[3] = {first, second, third};
  for (int i = 0; i < 3; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%s", entry.names[i]);
    if (name[0] == 0 || values[i] == nullptr || values[i][0] == 0) continue;
    if (ValueElement(name, values[i]) != 0) return Stop();
  }
  return Answer();
}

int BelixDataItemsWrite(int32_t kind, const char* first, const char* second, const char* third) {
  if (kind < 0 || kind >= kBelixKinds) return Answer();
  const BelixElementKind& entry = BelixElementKindTable()[kind];
  const char* values[3] = {first, second, third};
  for (int i = 0; i < 3; ++i) {
    char name[sizeof entry.dataXmlName[i] + 1] = {};
    std::memcpy(name, entry.dataXmlName[i], sizeof entry.dataXmlName[i]);
    if (name[0] == 0 || name[0] == ' ' || values[i] == nullptr || values[i][0] == 0) continue;
    if (ValueElement(name, values[i]) != 0) return Stop();
  }
  return Answer();
}
