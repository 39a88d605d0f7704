// The materials list on plan pages.
#include "list_pages.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "frame/ell.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "line_draw.h"
#include "materialsedit/pages/list_output.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/materials_plan_settings.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/page_progress.h"
#include "plans/page_titles.h"
#include "record_api.h"
#include "../spectable/description_text.h"
#include "stores/catalogue_records.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "text_draw.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace materialsedit {

namespace {

constexpr int32_t kStampAreaSet = 0x1;
constexpr double kTop = 245;
constexpr int32_t kLastSavedPage = 513;
constexpr int32_t kLastCountedPage = 512;
constexpr int kCommentLength = 756;

MaterialPlansRecord& S() { return MaterialPlans().plans; }
ListPageGeometry& G() { return ListPage(); }

bool Across() { return S().PageScape == 0; }

std::string Fixed(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

void Advance(double d) {
  ListPageGeometry& g = G();
  if (!Across()) g.y -= d;
  else if (S().PageStep == 0) g.x += d;
  else g.x -= d;
}

void Along(double offset, double& x, double& y) {
  const ListPageGeometry& g = G();
  if (!Across()) {
    x = g.x + offset;
    y = g.y;
  } else if (S().PageStep == 0) {
    x = g.x;
    y = g.y + offset;
  } else {
    x = g.x;
    y = g.y + g.columnHeight - offset;
  }
}

void Middle(double& x, double& y) {
  const ListPageGeometry& g = G();
  if (!Across()) {
    x = g.x + g.columnWidth / 2;
    y = g.y;
  } else {
    x = g.x;
    y = g.y + g.columnHeight / 2;
  }
}

double Width(const TextAttrib& attrib, const std::string& text) {
  TextAttrib a = attrib;
  return TxtBefHosszUserKiszamol(&a, text.c_str(), static_cast<int32_t>(text.size()));
}

void TextAt(const TextAttrib& attrib, double x, double y, const std::string& text) {
  materialsedit::TableTextWrite(attrib, attrib.alignment, x, y, text.c_str(), G().angle);
}

void TextAlong(const TextAttrib& attrib, double offset, const std::string& text) {
  double x, y;
  Along(offset, x, y);
  TextAt(attrib, x, y, text);
}

void TextMiddle(const TextAttrib& attrib, const std::string& text) {
  double x, y;
  Middle(x, y);
  TextAt(attrib, x, y, text);
}

void Line(double x1, double y1, double x2, double y2) { materialsedit::TableLineWrite(S().SeparatorLine, x1, y1, x2, y2); }

// Page-title texts carry their own graphic type on the list's layer.
void TitleType(bool on) {
  SetWriteGrafikType(on ? kAutoTitleGrafikType : 0);
  SetWriteLayer(kMaterialsPageLayer);
}

// The run field is the current field while one of its pages is loaded or saved.
class RunFieldCurrent {
 public:
  RunFieldCurrent() : previous_(FieldUnit().currentField) {
    const int32_t run = ListRunField();
    if (run > 0) Set(run);
    CurrentFieldState().pageKind = kMaterialsPageKind;
  }
  ~RunFieldCurrent() { Set(previous_); }

 private:
  static void Set(int field) {
    FieldUnit().currentField = field;
    CurrentProjectSettings().currentField = static_cast<uint8_t>(field);
  }
  int previous_;
};

bool DrawingHoldsRecords() {
  DrawingDataAdress(1);
  rewind_record();
  return next_record(252, 1) != 0;
}

int FieldOfHeading(int32_t heading) {
  if (heading == -1) return FieldUnit().currentField;
  const PlaceStore& places = Places();
  if (heading < 0 || heading > 255 || heading >= static_cast<int32_t>(places.records.size())) return 1;
  const int field = places.records[static_cast<size_t>(heading)].field;
  return field == 0 ? 1 : field;
}

std::string FieldLine(int field) {
  const ListTexts& t = ListTextsOf();
  char prefix[4] = "";
  AppendFieldPrefix(prefix);
  std::string line = Trimmed(t.databaseLabel) + " " + prefix + Fixed(FieldDesignation(field), 17);
  const FieldTitleTable& titles = ProjectFieldTitles();
  const int slot = field >= 1 && field <= kFieldSlots ? field - 1 : 0;
  line += ", " + Fixed(titles.title[slot], sizeof titles.title[slot]);
  line += ", " + Fixed(titles.title2[slot], sizeof titles.title2[slot]);
  return line;
}

std::string PlaceLine(int32_t heading) {
  const PlaceRecord& place = Places().records[static_cast<size_t>(heading)];
  char prefix[4] = "";
  AppendPlacePrefix(prefix);
  return Trimmed(ListTextsOf().placeLabel) + " " + prefix + Fixed(place.name, sizeof place.name) + " " +
         Fixed(place.description, sizeof place.description);
}

// Under the GOST form the specification table writes the line as a title row.
void HeadingLine(const std::string& text) {
  if (ListGostForm()) {
    if (const ListSpecificationWriter* w = ListOutput().specification; w && w->textLine) w->textLine(text.c_str(), 1, 0);
    AppendAutoTitleName(text.c_str());
    return;
  }
  TextAlong(S().DataText, 0, text);
  AppendAutoTitleName(text.c_str());
  Advance(S().Line2Dist);
}

void Back() { Advance(-S().TetelDist); }

// The words of a line, each with the separator that ends it, the blanks dropped.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
      continue;
    }
    word += c;
    if (IsWordSeparator(line.c_str(), static_cast<int>(i))) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

void CommentLineDraw(const std::string& line, bool justified, double available) {
  const TextAttrib& item = S().TetelText;
  const std::vector<std::string> words = justified ? Words(line) : std::vector<std::string>{};
  if (words.size() < 2) {
    TextAlong(item, S().TetelIn, line);
  } else {
    double sum = 0;
    for (const std::string& w : words) sum += Width(item, w);
    const double gap = (available - sum) / static_cast<double>(words.size() - 1);
    double at = S().TetelIn;
    for (size_t i = 0; i + 1 < words.size(); ++i) {
      TextAlong(item, at, words[i]);
      at += Width(item, words[i]) + gap;
    }
    TextAttrib right = item;
    right.alignment = 5;
    TextAlong(right, S().TetelIn + available, words.back());
  }
  Advance(S().TetelDist);
}

// The item's comment wrapped to the width between the piece column and the item line
// step, as the list's layout has it; true when it drew a line.
bool CommentDraw(const char* comment) {
  const TextAttrib& item = S().TetelText;
  const double available = std::fabs(S().PieceIn - S().TetelDist);
  const double blank = Width(item, " ");
  bool drew = false;
  std::string line;
  int separator = -1;
  auto flush = [&](bool justified) {
    if (!line.empty()) {
      CommentLineDraw(line, justified, available);
      drew = true;
    }
    line.clear();
    separator = -1;
  };
  for (int p = 0; p < kCommentLength - 1 && comment[p] != 0; ++p) {
    const auto c = static_cast<unsigned char>(comment[p]);
    if (!CommentNoBreakAt(p) || c < 32) {
      // A line break, or the rest of the line before a control character.
      if (!line.empty()) flush(false);
      else if (!CommentNoBreakAt(p)) Advance(S().TetelDist);
      if (!CommentNoBreakAt(p)) ++p;
      continue;
    }
    line += static_cast<char>(c);
    if (IsWordSeparator(comment, p)) separator = static_cast<int>(line.size()) - 1;
    const double width = Width(item, line);
    if (width >= available && separator >= 0) {
      std::string head = line.substr(0, static_cast<size_t>(separator) + 1);
      const std::string rest = line.substr(static_cast<size_t>(separator) + 1);
      if (!head.empty() && head.back() == ' ') head.pop_back();
      line = head;
      flush(true);
      line = rest;
      for (size_t i = 0; i < line.size(); ++i)
        if (IsWordSeparator(line.c_str(), static_cast<int>(i))) separator = static_cast<int>(i);
    } else if (separator < 0 && width + blank >= available) {
      line += '-';
      flush(false);
    }
  }
  flush(false);
  return drew;
}

std::string Amount(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Pieces(double value, const char* unit, size_t size) {
  char text[64];
  std::snprintf(text, sizeof text, "%i %s", static_cast<int>(value), Fixed(unit, size).c_str());
  return text;
}

}  // namespace

ListPageGeometry& ListPage() {
  static ListPageGeometry geometry;
  return geometry;
}

int32_t& ListRunField() {
  static int32_t field = 0;
  return field;
}

void ListPageSetup() {
  ListPageGeometry& g = G();
  g.page = CurrentFieldState().pageNumber;
  ListPageLayoutSet();
  ListPageLoad(g.page);
}

void ListPageLayoutSet() {
  MaterialPlansRecord& s = S();
  ListPageGeometry& g = G();
  g.column = 1;
  s.HeaderText.alignment = 4;
  s.DataText.alignment = 3;
  s.TetelText.alignment = 3;
  g.dataCentred = s.DataText;
  g.dataCentred.alignment = 4;
  g.itemRight = s.TetelText;
  g.itemRight.alignment = 5;
  const ApplDllVezMu* host = ModuleHost();
  const StampAreaRecord* frame = host ? host->StampArea : nullptr;
  const BaseState* base = ModuleBaseState();
  if (frame && base && (frame->Flags & kStampAreaSet)) {
    double e[4];
    std::memcpy(e, base->DrawingExtent, sizeof e);
    g.W = e[2] - e[0] - 10 - frame->FollowX;
    g.H1 = e[3] - e[1] - 5 - frame->FirstY;
    g.H2 = e[3] - e[1] - 5 - frame->FollowY;
    g.X0 = e[0] + 5 + frame->FollowX;
  } else {
    g.W = 410;
    g.H1 = 242;
    g.H2 = 269;
    g.X0 = -8;
  }
  g.Y0 = kTop;
  const double h = g.page <= 1 ? g.H1 : g.H2;
  if (!Across()) {
    g.angle = 0;
    g.y = kTop;
    g.columnHeight = h - 2 * kListPageMargin;
    if (s.Coulomn == 2) {
      g.columnWidth = (g.W - 3 * kListPageMargin) / 2;
      g.x = g.X0 + (g.W - 2 * g.columnWidth) / 4;
    } else {
      // A single column is as wide as the page is high.
      g.columnWidth = h - 2 * kListPageMargin;
      g.x = g.X0 + g.W / 2 - g.columnWidth / 2;
    }
  } else {
    g.columnWidth = g.W - 2 * kListPageMargin;
    g.columnHeight = g.H1 - 2 * kListPageMargin;
    g.y = kTop - g.columnHeight;
    g.angle = s.PageStep == 0 ? 90 : -90;
    g.x = s.PageStep == 0 ? g.X0 + kListPageMargin : g.X0 + g.W - kListPageMargin;
  }
}

void ListPageSpaceCheck(double height) {
  const MaterialPlansRecord& s = S();
  ListPageGeometry& g = G();
  // The specification table breaks its own pages, by the rows still to come.
  if (ListGostForm()) {
    const double row = s.TetelDist > 0 ? s.TetelDist : 1;
    if (const ListSpecificationWriter* w = ListOutput().specification; w && w->pageBreak)
      w->pageBreak(static_cast<int32_t>(std::ceil(height / row)));
    return;
  }
  bool fits;
  if (!Across()) {
    fits = g.y - height >= g.Y0 - g.columnHeight;
    if (!fits && s.Coulomn == 2 && g.column == 1) {
      const double m = g.X0 + g.columnWidth + (g.W - 2 * g.columnWidth) / 2;
      Line(m, g.Y0, m, g.Y0 - g.columnHeight);
      g.column = 2;
      g.y = g.Y0;
      g.x = g.X0 + g.columnWidth + 3 * (g.W - 2 * g.columnWidth) / 4;
      return;
    }
  } else if (s.PageStep == 0) {
    fits = g.x + height <= g.W;
  } else {
    fits = g.x - height >= g.X0;
  }
  if (fits) return;
  ListPageSave(g.page, s.ContextZiradad);
  ++g.page;
  ListPageLoad(g.page);
  ListPageSetup();
}

void ListPageLoad(int32_t page) {
  {
    RunFieldCurrent run;
    CurrentFieldState().pageNumber = static_cast<int16_t>(page);
    PageJobLoadShown(page, "Anyaglista");
  }
  TitleType(false);
}

void ListPageSave(int32_t page, int32_t writeTitle) {
  const Ell* ell = ModuleEll();
  if (!ell || !ell->FieldDataWritable || page > kLastSavedPage) {
    AutoTitle() = AutoTitleState{};
    return;
  }
  RunFieldCurrent run;
  if (page <= kLastCountedPage && DrawingHoldsRecords() && PageList().currentCount < page)
    PageList().currentCount = page;
  PageSaveWithProgress(page, writeTitle && S().ContextZiradad ? 1 : 0);
}

void PageSeparatorLineDraw() {
  const ListPageGeometry& g = G();
  if (!ListGostForm()) {
    if (!Across()) Line(g.x, g.y, g.x + g.columnWidth, g.y);
    else Line(g.x, g.y, g.x, g.y + g.columnHeight);
  }
  Advance(S().Line2Dist);
}

void PageListTitleDraw() {
  const ListTexts& t = ListTextsOf();
  TextMiddle(S().HeaderText, ListOutput().costEstimate ? t.costTitle : t.materialsTitle);
  Advance(S().Line1Dist);
  PageSeparatorLineDraw();
}

void PageListHeadingDraw() {
  const MaterialPlansRecord& s = S();
  const MaterialsListFile& list = MaterialsList().list;
  for (const char* title : {list.title, list.title2}) {
    const std::string text = Fixed(title, 60);
    if (text.empty()) continue;
    TextMiddle(s.HeaderText, text);
    Advance(s.Line1Dist);
  }
  Advance(s.Line1Dist);
  const ListTexts& t = ListTextsOf();
  const std::string label = Trimmed(t.facilityLabel).substr(0, 21);
  TextAlong(s.DataText, 0, label);
  const ProjectHeaderRecord& project = ProjectHeader();
  TextAlong(s.DataText, Width(s.DataText, label) + 2,
            Fixed(project.designation, sizeof project.designation) + ", " + Fixed(project.title, sizeof project.title));
  Advance(s.Line2Dist);
  PageSeparatorLineDraw();
  const int32_t mode = ListOutput().collectionMode;
  TextMiddle(G().dataCentred, mode >= 0 && mode <= 2 ? t.modeTexts[mode] : "? ? ?");
  Advance(s.Line1Dist);
  PageSeparatorLineDraw();
}

void PageFieldPlaceHeadingDraw(int32_t heading) {
  ListPageSpaceCheck(S().Line1Dist);
  if (heading == -2) return;
  HeadingLine(FieldLine(FieldOfHeading(heading)));
  if (heading == -1) return;
  if (heading < 0 || heading >= static_cast<int32_t>(Places().records.size())) return;
  HeadingLine(PlaceLine(heading));
}

void PageFieldPlaceHeadingPending() {
  ListPageGeometry& g = G();
  if (g.pendingHeading < -1) return;
  const int32_t heading = g.pendingHeading;
  g.pendingHeading = -3;
  PageFieldPlaceHeadingDraw(heading);
}

void PageGroupTitleDraw(int32_t lines) {
  const MaterialPlansRecord& s = S();
  ListPageGeometry& g = G();
  ListOutputState& o = ListOutput();
  PageFieldPlaceHeadingPending();
  const bool titled = o.groupTitle[0] != 0;
  double needed = (lines - 3 - (o.costEstimate && s.QuantityRow ? 1 : 0)) * s.TetelDist;
  if (!s.TetelRow) needed += s.Line2Dist;
  if (o.groupWritten && titled) needed += s.Line2Dist;
  if (titled) needed += 2 * s.Line1Dist;
  ListPageSpaceCheck(needed);
  if (!titled) return;
  if (o.groupWritten) PageSeparatorLineDraw();
  TitleType(s.ContextName != 0);
  TextMiddle(g.dataCentred, o.groupTitle);
  TitleType(false);
  AppendAutoTitleName(o.groupTitle);
  Advance(s.Line1Dist);
  PageSeparatorLineDraw();
}

void WriteCostEstimatePage(const char* name) {
  const MaterialPlansRecord& s = S();
  ListOutputState& o = ListOutput();
  const ListItemState& item = ListItem();
  const ListTexts& t = ListTextsOf();
  const CostDataRecord& cost = CatalogueRecords().cost;
  bool newRow = false;
  TextAlong(s.TetelText, 0, name);
  if (!s.TetelRow) Advance(s.Line2Dist);
  if (CommentDraw(cost.text)) newRow = true;
  if (o.showMaker) {
    TextAlong(s.TetelText, s.TetelIn, Trimmed(t.makerLabel) + "  " + Fixed(cost.text33, sizeof cost.text33));
    Advance(s.TetelDist);
    newRow = true;
  }
  const double price = cost.values[0], mountingPrice = cost.values[1];
  const bool shown = item.listed > 0 && item.quantity > 0;
  const bool mountingShown = item.mounting != item.quantity && !(s.FitZero && mountingPrice == 0);
  const bool sideBySide = o.costEstimate && s.QuantityRow;
  const auto rowBack = [&] {
    if (s.PieceRow && newRow) {
      Back();
      newRow = false;
    }
  };
  const std::string quantityLabel = Trimmed(t.quantityLabel);
  bool quantityAdvanced = false;
  if (shown) {
    rowBack();
    TextAlong(s.TetelText, s.PieceIn, quantityLabel);
    TextAlong(s.TetelText, s.PieceIn + Width(s.TetelText, quantityLabel) + 2,
              Pieces(item.quantity, cost.unit, sizeof cost.unit));
    if (!(sideBySide && !mountingShown)) {
      Advance(s.TetelDist);
      quantityAdvanced = true;
    }
  }
  if (mountingShown) {
    rowBack();
    TextAlong(s.TetelText, s.PieceIn, Trimmed(t.mountingLabel));
    TextAlong(s.TetelText, s.PieceIn + Width(s.TetelText, quantityLabel) + 2,
              Pieces(item.mounting, cost.unit, sizeof cost.unit));
    if (sideBySide) {
      if (quantityAdvanced) Back();
    } else {
      Advance(s.TetelDist);
    }
  }
  if (o.costEstimate) {
    const double amount = price * item.quantity, mountingAmount = mountingPrice * item.mounting;
    o.materialTotal += amount;
    o.mountingTotal += mountingAmount;
    const TextAttrib& right = G().itemRight;
    if (shown) {
      TextAlong(s.TetelText, s.QuantityIn, Trimmed(t.priceLabel));
      TextAlong(right, s.OneIn, Amount("%10.2f", price));
      TextAlong(right, s.AllIn, Amount("%14.2f", amount));
      Advance(s.TetelDist);
    }
    if (!(s.FitZero && mountingPrice == 0)) {
      rowBack();
      TextAlong(s.TetelText, s.QuantityIn, Trimmed(t.mountingPriceLabel));
      TextAlong(right, s.OneIn, Amount("%10.2f", mountingPrice));
      TextAlong(right, s.AllIn, Amount("%14.2f", mountingAmount));
      Advance(s.TetelDist);
    }
  }
  Advance(s.TetelSpace);
}

void PageTotalsDraw() {
  if (ListGostForm()) return;
  const MaterialPlansRecord& s = S();
  ListOutputState& o = ListOutput();
  const ListTexts& t = ListTextsOf();
  if (o.costEstimate) {
    const TextAttrib& right = G().itemRight;
    PageSeparatorLineDraw();
    TextAlong(s.TetelText, 0, Trimmed(t.totalLabel));
    TextAlong(s.TetelText, s.SzumPriceIn, Trimmed(t.priceTotalLabel));
    TextAlong(right, s.SzumPriceQIn, Amount("%14.2f -", o.materialTotal));
    if (s.DoupleSzumma) Advance(s.TetelDist);
    TextAlong(s.TetelText, s.SzumFitIn, Trimmed(t.mountingTotalLabel));
    TextAlong(right, s.SzumFitQIn, Amount("%14.2f -", o.mountingTotal));
    Advance(s.TetelDist);
    PageSeparatorLineDraw();
  }
  o.materialTotal = 0;
  o.mountingTotal = 0;
  // Every field or place block starts on a fresh column or page.
  Advance(2 * kTop);
}

}  // namespace materialsedit
