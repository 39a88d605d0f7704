// The cable list document's list: which rows each list kind takes, the fixed-width text
// list in its two sections, and the text page's head and foot.
#include "cable_list_text.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cablelists/cable_list.h"
#include "cable_list_formats.h"
#include "cablelists/cable_list_output.h"
#include "cablelists/cable_list_settings.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "stores/designations.h"
#include "stores/project_data.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace cablelists {

namespace {

constexpr int32_t kWritingList = 735;
enum { kFormatText, kFormatDbase, kFormatCsv, kFormatExcel, kFormatHtml };

void Progress(int32_t id, const char* fallback) {
  const std::string text = ModuleString(id, fallback);
  ProgressInfoText(text.c_str());
}

void Rule() {
  TxtLineFill('_');
  TxtLineWrite(-1);
}

void Centred(const char* text, int32_t keep) {
  TxtLineCentred(text);
  TxtLineWrite(keep);
}

void Number(int32_t column, const char* format, int value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  TxtLinePut(column, text);
}

void SignLetter(int32_t column, const CableListRecord& r) {
  char sign[8] = {};
  CableSignText(r.signCode, sign, sizeof sign);
  TxtLinePut(column, sign);
}

// The length of a new cable with its unit, or the cost word of any other.
void LengthOrCost(int32_t lengthColumn, int32_t unitColumn, const CableListRecord& r) {
  const uint8_t cost = r.costCode;
  if (cost >= 1 && cost <= 4) {
    TxtLinePut(lengthColumn, CableListTexts().cost[cost - 1]);
    return;
  }
  if (cost != 0) return;
  char length[32];
  std::snprintf(length, sizeof length, "%8.1f", (r.lengthFlags & 1) ? r.pathLength : r.length);
  TxtLinePut(lengthColumn, length);
  TxtLineBlanks(unitColumn);
  TxtLinePut(unitColumn, r.unit);
}

void MainRow(int32_t written, const CableListRecord& r) {
  TxtLineClear();
  Number(8, "%i.", written);
  TxtLinePut(14, r.fieldText);
  Number(32, "%i.", r.serial);
  TxtLinePut(38, r.designation);
  TxtLinePut(55, r.endA.endText);
  TxtLinePut(90, r.endB.endText);
  SignLetter(125, r);
  TxtLinePut(128, r.type);
  TxtLinePut(153, r.construction);
  TxtLineBlanks(181);
  LengthOrCost(181, 190, r);
  TxtLineBlanks(190);
  TxtLineWrite(1);
}

void CommonRow(int32_t written, const CableListRecord& r) {
  TxtLineClear();
  Number(0, "%i.", written);
  Number(6, "%i.", r.serial);
  TxtLinePut(12, r.designation);
  TxtLinePut(29, r.endA.fieldText);
  TxtLinePut(46, r.endA.endText);
  TxtLinePut(81, r.endB.fieldText);
  TxtLinePut(98, r.endB.endText);
  SignLetter(133, r);
  TxtLinePut(146, r.type);
  TxtLinePut(171, r.construction);
  TxtLineBlanks(199);
  LengthOrCost(199, 208, r);
  TxtLineBlanks(208);
  TxtLineWrite(1);
}

// Whether list kind `kind` takes the row (the text list's own sections aside).
bool KindTakes(int32_t kind, const CableListRecord& r) {
  const CableListSettings& s = CableListSet();
  const bool optical = (r.opticalKind & 1) != 0, patch = (r.opticalKind & 2) != 0;
  switch (kind) {
    case 1: return !((s.OnlyOpticalCables && !optical) || (s.OpticalSeparetly && optical) ||
                     (s.OpticalPatchSeparetly && patch));
    case 2: return !((s.OpticalPatchSeparetly && patch) || !optical);
    case 3: return patch;
    default: return true;
  }
}

int TextListWrite() {
  const CableListDocumentTexts& t = CableListTexts();
  TxtPageHead();
  Centred(t.listTitle, -1);
  Centred(t.note, -1);
  Rule();
  TxtLineClear();
  TxtLinePut(8, t.mainHeader);
  TxtLineBlanks(8);
  TxtLineWrite(-1);
  Rule();
  const int32_t count = CableListCount();
  int32_t written = 0;
  for (int32_t i = 0; i < count; ++i) {
    PageProgressAdvance(1);
    if (!WorkerKeepRunning()) return 1;
    const CableListRecord& r = CableListRow(i);
    if (IsOtherMaterialRow(r) || IsErrorRow(r) || IsCommonCableRow(r)) continue;
    MainRow(++written, r);
  }
  // The cables between fields, in a section of their own.
  bool headed = false;
  written = 0;
  for (int32_t i = 0; i < count; ++i) {
    const CableListRecord& r = CableListRow(i);
    if (!IsCommonCableRow(r) || (CableListSet().OnlyOpticalCables && !(r.opticalKind & 1))) continue;
    if (!headed) {
      TxtLineClear();
      TxtLineWrite(8);
      Rule();
      Centred(t.sectionTitle, -1);
      TxtLineClear();
      TxtLinePut(0, t.sectionHeader);
      TxtLineWrite(-1);
      Rule();
      headed = true;
    }
    CommonRow(++written, r);
  }
  TxtPageFoot();
  return 0;
}

// The list title of an Excel sheet or an HTML title block: the optical lists add their
// suffix after the joint.
std::string ListTitle(int32_t kind, const char* joint) {
  const CableListFormatTexts& f = CableListFormatTextsGet();
  std::string title = CableListTexts().listTitle;
  if (kind == 2) title += std::string(joint) + f.opticalSuffix;
  if (kind == 3) title += std::string(joint) + f.patchSuffix;
  return title;
}

// 1 when the job must stop.
int FormatListStart(int32_t format, int32_t kind) {
  CableListOutputState& out = CableListOutput();
  switch (format) {
    case kFormatDbase: DbfHeaderWrite(-1); return 0;
    case kFormatCsv: return CsvHeaderWrite() ? 1 : 0;
    case kFormatExcel:
      WriteCableListSheet(ListTitle(kind, "- ").c_str());
      return kind == 3 && !CableListMaterialsOpen() ? 1 : 0;
    case kFormatHtml: {
      const CableListHtmlWidths& w = CableListHtmlTableWidths();
      if (kind != 3) return HtmlListTitle(ListTitle(kind, ": ").c_str(), w.list) && HtmlCableListHeader() ? 0 : 1;
      if (!HtmlListTitle(ListTitle(kind, ": ").c_str(), w.optical) || !HtmlOpticalListHeader()) return 1;
      out.cacheField = out.cacheFile = -1;
      return CableListMaterialsOpen() ? 0 : 1;
    }
    default: return 1;
  }
}

// 1 when the job must stop.
int FormatRowWrite(int32_t format, int32_t kind, int32_t row) {
  switch (format) {
    case kFormatDbase: DbfCableRowWrite(row); return 0;
    case kFormatCsv: return CsvCableRowWrite(row) ? 1 : 0;
    case kFormatExcel: XlsCableListRow(row); return 0;
    case kFormatHtml: return (kind == 3 ? HtmlOpticalListRow(row) : HtmlCableListRow(row)) ? 0 : 1;
    default: return 1;
  }
}

int FormatListWrite(int32_t format) {
  const int32_t kind = CableListOutput().listKind;
  if (FormatListStart(format, kind) != 0) return 1;
  const int32_t count = CableListCount();
  int result = 0;
  for (int32_t i = 0; i < count && result == 0; ++i) {
    PageProgressAdvance(1);
    if (!WorkerKeepRunning()) {
      result = 1;
      break;
    }
    const CableListRecord& r = CableListRow(i);
    if (IsOtherMaterialRow(r) || IsErrorRow(r) || !KindTakes(kind, r)) continue;
    result = FormatRowWrite(format, kind, i);
  }
  if (result != 0) {
    if (kind == 3 && (format == kFormatExcel || format == kFormatHtml)) CableListMaterialsClose();
    return 1;
  }
  if (format == kFormatDbase) DbfHeaderWrite(2);
  if (format == kFormatHtml && !HtmlTableShut()) result = 1;
  if (kind == 3 && (format == kFormatExcel || format == kFormatHtml)) CableListMaterialsClose();
  return result;
}

// The maker's text placed to be centred on column 199.
void MakerText(const char* text) {
  const int32_t half = static_cast<int32_t>(std::strlen(text) / 2);
  const int32_t column = 199 - half;
  TxtLineBlanks(column);
  TxtLinePut(column, text);
}

}  // namespace

int CableListWrite() {
  Progress(kWritingList, "Kábellista írása"_cp.c_str());
  const int32_t format = CableListSet().ListFormat;
  if (format == kFormatText) return TextListWrite();
  return FormatListWrite(format);
}

bool CableListKindTakes(int32_t kind, const CableListRecord& row) { return KindTakes(kind, row); }

void TxtPageHead() {
  CableListOutputState& out = CableListOutput();
  if (out.file == INVALID_HANDLE_VALUE) return;
  if (out.pageNumber > 0 && CableListSet().CR) {
    DWORD done = 0;
    WriteFile(out.file, "\f", 1, &done, nullptr);
  }
  out.lineCount = 0;
  TxtLineClear();
  TxtLineWrite(1);
  Centred(CableListTexts().pageTitle, -1);
  TxtLineClear();
  TxtLineWrite(1);
  ++out.pageNumber;
}

void TxtPageFoot() {
  CableListOutputState& out = CableListOutput();
  if (out.file == INVALID_HANDLE_VALUE || out.lineCount == 0) return;
  const int32_t pageRow = CableListSet().PageRow;
  if (pageRow < 256) {
    for (int32_t n = out.lineCount; n < pageRow - 4; ++n) {
      DWORD done = 0;
      WriteFile(out.file, "\r\n", 2, &done, nullptr);
    }
  }
  const CableListDocumentTexts& t = CableListTexts();
  Rule();
  char date[64] = {};
  DateString(date, out.madeOn, 4);
  char made[128];
  std::snprintf(made, sizeof made, "%s %s", t.made, date);
  TxtLineClear();
  TxtLinePut(0, made);
  MakerText(t.maker[0]);
  TxtLineWrite(-1);
  char page[16];
  std::snprintf(page, sizeof page, "-%i.-", out.pageNumber);
  TxtLineClear();
  const int32_t half = static_cast<int32_t>(std::strlen(page) / 2);
  TxtLinePut(104 - half, page);
  TxtLineBlanks(104 - half);
  MakerText(t.maker[1]);
  TxtLineWrite(-1);
  TxtLineClear();
  TxtLinePut(0, "TarvoCAD VOLMARK V10.1");
  MakerText(t.maker[2]);
  TxtLineWrite(-1);
}

void TxtFacilityLines() {
  const CableListDocumentTexts& t = CableListTexts();
  const ProjectHeaderRecord& project = ProjectHeader();
  TxtLineClear();
  TxtLinePut(0, t.facilityLabel);
  TxtLinePut(static_cast<int32_t>(std::strlen(t.facilityLabel)), project.designation);
  TxtLineWrite(1);
  TxtLineClear();
  const int32_t label = static_cast<int32_t>(std::strlen(t.facilityLabel));
  TxtLineBlanks(label);
  TxtLinePut(label, project.title);
  TxtLineWrite(1);
}

}  // namespace cablelists
