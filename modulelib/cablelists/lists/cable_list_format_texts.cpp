// The column captions and optical texts of the dBASE, CSV, Excel and HTML lists, and
// the column groups of their settings.
#include "cable_list_formats.h"

#include "cp1250.h"
#include "frame/frame_utils.h"

using namespace modulekit;

namespace cablelists {

namespace {

CableListFormatTexts MakeTexts() {
  CableListFormatTexts t{};
  BoundedStrCopy(t.serial, "Sorszám......."_cp, sizeof t.serial);
  BoundedStrCopy(t.designation, "Azonosító......"_cp, sizeof t.designation);
  BoundedStrCopy(t.from, "Honnan......"_cp, sizeof t.from);
  BoundedStrCopy(t.to, "Hová......"_cp, sizeof t.to);
  BoundedStrCopy(t.sign, "Törés......"_cp, sizeof t.sign);
  BoundedStrCopy(t.type, "Típus......"_cp, sizeof t.type);
  BoundedStrCopy(t.construction, "Szerkezet......."_cp, sizeof t.construction);
  BoundedStrCopy(t.length, "Hossz [m]......."_cp, sizeof t.length);
  BoundedStrCopy(t.name, "Elnevezés......."_cp, sizeof t.name);
  BoundedStrCopy(t.quantity, "Mennyiség......."_cp, sizeof t.quantity);
  BoundedStrCopy(t.pieces, "darab........"_cp, sizeof t.pieces);
  BoundedStrCopy(t.device, "Készülék...."_cp, sizeof t.device);
  BoundedStrCopy(t.connector, "Optikai csatlakozó...."_cp, sizeof t.connector);
  BoundedStrCopy(t.opticalSuffix, "Optikai kábelek"_cp, sizeof t.opticalSuffix);
  BoundedStrCopy(t.patchSuffix, "Optikai patch kábelek"_cp, sizeof t.patchSuffix);
  BoundedStrCopy(t.moduleVersion, "V10.1.220712", sizeof t.moduleVersion);
  return t;
}

}  // namespace

CableListFormatTexts& CableListFormatTextsGet() {
  static CableListFormatTexts texts = MakeTexts();
  return texts;
}

const char* CableListTrailingCaption(int index) {
  const CableListFormatTexts& t = CableListFormatTextsGet();
  const char* const captions[5] = {t.sign, t.type, t.construction, t.length, t.name};
  return index >= 0 && index < 5 ? captions[index] : "";
}

CableListColumnGroup HtmlColumnGroup() {
  const CableListSettings& s = CableListSet();
  return {s.htmlSwitch, s.htmlWidth, &s.htmlSummary};
}

CableListColumnGroup XlsColumnGroup() {
  const CableListSettings& s = CableListSet();
  return {s.xlsSwitch, s.xlsWidth, &s.xlsSummary};
}

CableListColumnGroup CsvColumnGroup() {
  const CableListSettings& s = CableListSet();
  return {s.csvSwitch, nullptr, nullptr};
}

}  // namespace cablelists
