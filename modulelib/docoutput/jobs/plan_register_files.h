// The plan register's two file forms: a fixed-width text laid out in pages (header,
// footer, columns that push right rather than cut) and a dBASE III table of one record
// per plan row, its texts optionally converted to another code page.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "docoutput/dbase_file.h"

namespace docoutput {

// What a row shows, as the register's walk leaves it.
struct PlanRegisterRow {
  std::string project1, project2;        // project name lines
  std::string fieldCode, field1, field2; // field code and name lines
  std::string placeSign;                 // place designation with its prefix
  std::string placeName, placeDescription;
  std::string planNumber, planCode, planDate, planType, planKind, planName;
  int changeNumber = 0;                  // current change; 0 none
  std::string changeMark, changeDate, changeText;  // of the current change
  int pageCount = 0;
  std::string kindName;                  // "Áramutas rajz:   " and the like
  std::string scale, size;               // of the current page; empty when none
};

// The plan number with "/" and the change mark when a change is current, and that
// change's description (empty without one).
std::string PlanNumberWithChange(const PlanRegisterRow& row, std::string* changeText);

// Texts of the text form (CP1250).
struct PlanRegisterTexts {
  std::string pageWord, title, projectLabel, fieldLabel, madeLabel, fieldWord, commonPlans;
  std::string today;                     // date text of the footer
  std::string companyName, companyLine1, companyLine2;
  std::string designationPrefix;         // the field prefix character, or empty
};
// The built-in texts; the footer's date and company sign are left empty.
PlanRegisterTexts PlanRegisterDefaultTexts();

// The text form. Every file line is CR LF, then four blanks and the line buffer when it
// is not empty; a page holds (lines per page - 4) lines before its footer.
class PlanRegisterText {
 public:
  using Sink = std::function<void(const std::string&)>;
  PlanRegisterText(Sink sink, PlanRegisterTexts texts, int linesPerPage, bool formFeed, bool newPagePerField)
      : sink_(std::move(sink)), texts_(std::move(texts)), linesPerPage_(linesPerPage), formFeed_(formFeed),
        newPagePerField_(newPagePerField) {}
  void RegisterLineClear() { line_.clear(); }
  // Pads the buffer with blanks up to the column, then appends.
  void At(int column, const std::string& text);
  void Centred(int column, const std::string& text);
  // needed: lines that must still fit on this page; -1 no check.
  void RegisterLineWrite(int needed);
  void RegisterTxtPageHeader();
  void RegisterTxtPageFooter();
  // fieldNumber 255: the project's common plans.
  void RegisterTxtFieldHeading(const PlanRegisterRow& row, int fieldNumber);
  void KindHeading(const std::string& kindName);
  void RegisterPlanRow(const PlanRegisterRow& row, bool withPlace);
  void RegisterPageRow(const PlanRegisterRow& row, int page);
  int lineCounter() const { return lineCounter_; }
  int pageCounter() const { return pageCounter_; }
  // Called after each line with the page counter and the line counter.
  std::function<void(int page, int line)> progress;

 private:
  Sink sink_;
  PlanRegisterTexts texts_;
  int linesPerPage_;
  bool formFeed_, newPagePerField_;
  bool firstField_ = true;
  int lineCounter_ = -1;
  int pageCounter_ = 0;
  std::string line_;
};

// The dBASE form's 20 fields (header 673 bytes, record 646).
const std::vector<DbaseField>& PlanRegisterDbaseFields();
// One record's values in field order; convert (may be null) is applied to every text
// but the page count, the scale and the size.
std::vector<std::string> PlanRegisterDbaseValues(const PlanRegisterRow& row, bool withPlace,
                                                 const std::function<void(char*)>& convert);

}  // namespace docoutput
