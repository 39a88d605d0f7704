// The plan register's text and dBASE forms.
#include "plan_register_files.h"

#include <cstdio>
#include <cstring>

#include "cp1250.h"

namespace docoutput {

namespace {

constexpr int kRuleWidth = 123;
constexpr int kTitleColumn = 61, kSignColumn = 113;
constexpr int kMaxLinesPerPage = 256;
constexpr int kWorkBuffer = 128;

std::string Printed(const char* format, int a, int b = 0) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// The kind name up to its first ':'.
std::string KindWithoutColon(const std::string& name) { return name.substr(0, name.find(':')); }

}  // namespace

std::string PlanNumberWithChange(const PlanRegisterRow& row, std::string* changeText) {
  std::string number = row.planNumber;
  if (changeText) changeText->clear();
  if (row.changeNumber > 0) {
    number += "/" + row.changeMark;
    if (changeText) *changeText = row.changeText;
  }
  return number;
}

PlanRegisterTexts PlanRegisterDefaultTexts() {
  PlanRegisterTexts t;
  t.pageWord = "lap";
  t.title = "Tervjegyzék"_cp.c_str();
  t.projectLabel = "Létesítmény neve:"_cp.c_str();
  t.fieldLabel = "Mező neve       :"_cp.c_str();
  t.madeLabel = "Készült:"_cp.c_str();
  t.fieldWord = "mező"_cp.c_str();
  t.commonPlans = "létesítmény közös tervek"_cp.c_str();
  return t;
}

void PlanRegisterText::At(int column, const std::string& text) {
  if (static_cast<int>(line_.size()) < column) line_.resize(static_cast<size_t>(column), ' ');
  line_ += text;
}

void PlanRegisterText::Centred(int column, const std::string& text) {
  const int start = column - static_cast<int>(text.size()) / 2;
  At(start > 0 ? start : 0, text);
}

void PlanRegisterText::RegisterLineWrite(int needed) {
  if (needed > 0 && linesPerPage_ - 4 < lineCounter_ + needed) {
    const std::string saved = line_;
    RegisterTxtPageFooter();
    RegisterTxtPageHeader();
    line_ = saved;
  }
  std::string out = "\r\n";
  if (!line_.empty()) out += "    " + line_;
  sink_(out);
  line_.clear();
  ++lineCounter_;
  if (progress) progress(pageCounter_, lineCounter_);
}

void PlanRegisterText::RegisterTxtPageHeader() {
  if (pageCounter_ > 0 && formFeed_) sink_(std::string(1, '\x0C'));
  lineCounter_ = 0;
  RegisterLineClear();
  RegisterLineWrite(1);
  Centred(kTitleColumn, texts_.title);
  RegisterLineWrite(-1);
  line_ = std::string(kRuleWidth, '_');
  RegisterLineWrite(-1);
  ++pageCounter_;
}

void PlanRegisterText::RegisterTxtPageFooter() {
  if (lineCounter_ == 0) return;
  RegisterLineClear();
  if (linesPerPage_ < kMaxLinesPerPage)
    while (lineCounter_ < linesPerPage_ - 4) {
      sink_("\r\n");
      ++lineCounter_;
    }
  line_ = std::string(kRuleWidth, '_');
  RegisterLineWrite(-1);
  At(0, texts_.madeLabel + " " + texts_.today);
  Centred(kSignColumn, texts_.companyName);
  RegisterLineWrite(-1);
  Centred(kTitleColumn, Printed("-%i.-", pageCounter_));
  Centred(kSignColumn, texts_.companyLine1);
  RegisterLineWrite(-1);
  At(0, "TarvoCAD VOLMARK V10.1");
  Centred(kSignColumn, texts_.companyLine2);
  RegisterLineWrite(-1);
}

void PlanRegisterText::RegisterTxtFieldHeading(const PlanRegisterRow& row, int fieldNumber) {
  RegisterLineClear();
  if (firstField_) {
    At(0, texts_.projectLabel + row.project1);
    RegisterLineWrite(1);
    At(20, row.project2);
    RegisterLineWrite(1);
  } else if (newPagePerField_) {
    RegisterTxtPageFooter();
    RegisterTxtPageHeader();
  }
  firstField_ = false;
  At(0, texts_.fieldLabel + texts_.designationPrefix + row.fieldCode);
  if (fieldNumber == 255) line_ += "  (" + texts_.commonPlans + ")";
  else line_ += Printed("  (%2i. ", fieldNumber) + texts_.fieldWord + ")";
  RegisterLineWrite(6);
  At(20, row.field1);
  RegisterLineWrite(1);
  At(20, row.field2);
  RegisterLineWrite(1);
  RegisterLineWrite(1);
}

void PlanRegisterText::KindHeading(const std::string& kindName) {
  RegisterLineClear();
  At(0, kindName);
  RegisterLineWrite(2);
}

void PlanRegisterText::RegisterPlanRow(const PlanRegisterRow& row, bool withPlace) {
  RegisterLineClear();
  if (withPlace) At(0, row.placeSign);
  At(18, PlanNumberWithChange(row, nullptr));
  At(47, row.planCode);
  At(73, row.planDate);
  At(90, Printed("%4i ", row.pageCount) + texts_.pageWord);
  At(100, row.scale);
  At(110, row.size);
  RegisterLineWrite(1);
}

void PlanRegisterText::RegisterPageRow(const PlanRegisterRow& row, int page) {
  RegisterLineClear();
  At(90, Printed("%4i/%-4i", page, row.pageCount));
  At(100, row.scale);
  At(110, row.size);
  RegisterLineWrite(1);
}

const std::vector<DbaseField>& PlanRegisterDbaseFields() {
  static const std::vector<DbaseField> fields = {
      {"RIZEZER1", 37},  {"RIZEZER2", 37},   {"MEZO", 17},      {"MEZONEV1", 37},   {"MEZONEV2", 37},
      {"SZERHELY", 17},  {"SZERMAGY", 33},   {"RAJZSZAM", 29},  {"RAJZKOD", 25},    {"RAJZDATUM", 16},
      {"VALTOZAS", 73},  {"VALTDATUM", 16},  {"LAPSZAM", 9},    {"RAJZFAJTA", 18},  {"TervTipus", 73},
      {"TervFajta", 73}, {"TERVNEV", 73},    {"MERETARANY", 9}, {"LAPMERET", 14},   {"LEZARO", 2}};
  return fields;
}

std::vector<std::string> PlanRegisterDbaseValues(const PlanRegisterRow& row, bool withPlace,
                                                 const std::function<void(char*)>& convert) {
  // Each text passes a work buffer of its own size, where the conversion runs.
  const auto text = [&convert](const std::string& value) {
    char work[kWorkBuffer] = {};
    std::snprintf(work, sizeof work, "%s", value.c_str());
    if (convert) convert(work);
    return std::string(work);
  };
  std::string change;
  const std::string number = PlanNumberWithChange(row, &change);
  std::vector<std::string> v(PlanRegisterDbaseFields().size());
  v[0] = text(row.project1);
  v[1] = text(row.project2);
  v[2] = text(row.fieldCode);
  v[3] = text(row.field1);
  v[4] = text(row.field2);
  if (withPlace) {
    v[5] = text(row.placeName);
    v[6] = text(row.placeDescription);
  }
  v[7] = text(number);
  v[8] = text(row.planCode);
  v[9] = text(row.planDate);
  v[10] = text(change);
  if (row.changeNumber >= 1 && row.changeNumber <= 31) v[11] = text(row.changeDate);
  v[12] = Printed("%i", row.pageCount);
  v[13] = text(KindWithoutColon(row.kindName));
  v[14] = text(row.planType);
  v[15] = text(row.planKind);
  v[16] = text(row.planName);
  v[17] = row.scale;
  v[18] = row.size;
  return v;
}

}  // namespace docoutput
