// The documentation module's text list of deviations, its settings and the run of the
// chosen form.
#include "deviation_lists.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "docoutput/fixed_text.h"
#include "frame/file_beside.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "moduleentry/module_entry.h"
#include "volmarkmain.h"
#include "win32_file.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kCommonField = 254;

// ---- Text ----

const char* const kMonths[12] = {"január..."_cp,  "február..."_cp,  "március..."_cp,    "április..."_cp,
                                 "május..."_cp,   "június..."_cp,   "július..."_cp,     "augusztus..."_cp,
                                 "szeptember..."_cp, "október..."_cp, "november..."_cp, "december..."_cp};

class TextList {
 public:
  TextList(FileBeside& file, const deviationlists::DeviationListContext& c) : file_(file), c_(c) {
    for (int m = 0; m < 12; ++m) {
      char text[14] = {};
      PlanString(69 + m, text, sizeof text);
      months_[m] = text[0] ? text : kMonths[m];
    }
  }

  void Line(const std::string& text, int needed) {
    if (needed > 0 && lines_ + needed > c_.linePage - 4) {
      Footer();
      Header();
    }
    Put("\r\n" + (text.empty() ? std::string() : "    " + text));
    ++lines_;
  }

  void Header() {
    if (pages_ >= 1 && c_.pageFeed) Put("\x0C");
    lines_ = 0;
    Line("", 0);
    Line(std::string(52, ' ') + "Tervlap eltérések jegyzéke"_cp.c_str(), 0);
    Line(std::string(131, '_'), 0);
    ++pages_;
  }

  void Footer() {
    if (lines_ == 0) return;
    while (lines_ < c_.linePage - 4) Line("", 0);
    Line(std::string(131, '_'), 0);
    SYSTEMTIME now{};
    GetSystemTime(&now);
    char date[96];
    const char* month = months_[(now.wMonth + 11) % 12].c_str();
    if (c_.englishDate)
      std::snprintf(date, sizeof date, "Created: %i. %s %i.", now.wDay, month, now.wYear);
    else
      std::snprintf(date, sizeof date, "Készült: %i. %s %i."_cp.c_str(), now.wYear, month, now.wDay);
    Line(date, 0);
    const std::string number = "-" + std::to_string(pages_) + ".-";
    Line(std::string(static_cast<size_t>(std::max<int>(0, 65 - static_cast<int>(number.size()) / 2)), ' ') + number, 0);
    Line(std::string(109, ' ') + "TarvoCAD VOLMARK V10.1", 0);
  }

  void FieldHeading(const deviationlists::DeviationPageRecord& r) {
    if (first_) {
      Line(std::string("Létesítmény neve:   "_cp.c_str()) + c_.facility1, 1);
      Line(std::string(20, ' ') + c_.facility2, 1);
    } else if (c_.pageField) {
      Footer();
      Header();
    }
    first_ = false;
    const deviationlists::DeviationListContext::Field& f = deviationlists::DeviationListField(c_, r.fieldIndex);
    std::string text = "Mező neve       :   "_cp.c_str();
    if (static_cast<unsigned char>(c_.designationChar) > 32) text += c_.designationChar;
    text += f.name;
    char tail[64];
    if (r.fieldIndex == kCommonField)
      std::snprintf(tail, sizeof tail, "  (%s)", "létesítmény közös tervek"_cp.c_str());
    else
      std::snprintf(tail, sizeof tail, "  (%2i. %s)", r.fieldIndex + 1, "mező"_cp.c_str());
    Line(text + tail, 6);
    Line(std::string(20, ' ') + f.title1, 1);
    Line(std::string(20, ' ') + f.title2, 1);
    Line("", 1);
  }

  static void At(std::string& line, size_t column, const std::string& text) {
    if (line.size() < column) line.append(column - line.size(), ' ');
    line += text;
  }

  static std::string PageColumn(std::string line, const deviationlists::DeviationPageRecord& r) {
    const std::string number = deviationlists::DeviationPageNumber(r);
    At(line, 131 > number.size() ? 131 - number.size() : 0, number);
    return line;
  }

  void FullRow(const deviationlists::DeviationPageRecord& r) {
    std::string line;
    At(line, 0, deviationlists::DeviationListPlaceKind(r) ? docoutput::FixedText(r.placeText) : "");
    At(line, 35, docoutput::FixedText(r.drawingNumber));
    At(line, 60, docoutput::FixedText(r.drawingCode));
    At(line, 85, docoutput::FixedText(r.drawingDate));
    At(line, 101, docoutput::FixedText(r.revisionMark));
    At(line, 105, docoutput::FixedText(r.revisionDate));
    Line(PageColumn(line, r), 1);
  }

  void PageRow(const deviationlists::DeviationPageRecord& r) { Line(PageColumn("", r), 1); }

  void Closing(int listed) {
    const std::string sentence = deviationlists::DeviationListSentence(listed);
    if (lines_ >= c_.linePage - 5) {
      Footer();
      lines_ = 0;
    }
    while (lines_ < c_.linePage - 6) Line("", 0);
    const int indent = 65 - static_cast<int>(sentence.size()) / 2;
    Line(std::string(static_cast<size_t>(std::max(0, indent)), ' ') + sentence, 0);
    Footer();
  }

 private:
  void Put(const std::string& bytes) { file_.Write(bytes); }
  FileBeside& file_;
  const deviationlists::DeviationListContext& c_;
  std::string months_[12];
  int lines_ = -1;
  int pages_ = 0;
  bool first_ = true;
};

}  // namespace

int WriteDeviationListTxt(const char* path, const deviationlists::DeviationListContext& c) {
  // Written beside the list and put in its place whole: a stop or a failed write keeps
  // the list made before.
  FileBeside file(path);
  if (!file.Open()) {
    deviationlists::DeviationListNotCreated(path);
    return 1;
  }
  TextList list(file, c);
  list.Header();
  int listed = 0;
  int lastField = -1, lastKind = 255, lastSub = -1, kindRows = -1;
  deviationlists::DeviationPageCount();
  deviationlists::DeviationPageRecord r;
  while (deviationlists::DeviationListNext(r)) {
    if (!WorkerKeepRunning()) return 0;
    if (!r.deviation) continue;
    deviationlists::DeviationListProgressLine(c, r);
    ++listed;
    if (r.fieldIndex != lastField) {
      lastField = r.fieldIndex;
      lastKind = 255;
      lastSub = -1;
      kindRows = -1;
      list.FieldHeading(r);
    }
    if (r.kind != lastKind) {
      lastKind = r.kind;
      list.Line(deviationlists::DeviationListKindName(c, r.kind) + ":", 2);
      list.FullRow(r);
      kindRows = 0;
      lastSub = r.sub;
    } else if (kindRows == -1 || r.sub != lastSub) {
      list.FullRow(r);
      ++kindRows;
      lastSub = r.sub;
    } else {
      list.PageRow(r);
    }
  }
  list.Closing(listed);
  if (file.Commit()) return 0;
  FileWriteFailureTell(Worker().progressDialog ? Worker().progressDialog : GetActiveWindow(), path, file.Error());
  WorkerKeepRunningSet(0);
  return 1;
}

// ---- The run of the chosen form ----

int DeviationListWrite(const deviationlists::DeviationListSettings& s, const std::string& path) {
  deviationlists::DeviationListContext c = deviationlists::DeviationListContextFromProject();
  c.linePage = s.LinePage;
  c.pageFeed = s.PageFeed;
  c.pageField = s.PageField;
  if (s.TypeSet == 0) return WriteDeviationListTxt(path.c_str(), c);
  if (s.TypeSet != 1) return deviationlists::WriteDeviationListHtml(path.c_str(), c);
  return deviationlists::DeviationListDbfWrite(path.c_str(), c);
}
