// The register page layout.
#include "register/register_layout.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "docoutput/collection_registry.h"
#include "cp1250.h"
#include "docoutput/fixed_text.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "line_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "docoutput/plan_register.h"
#include "plans/page_progress.h"
#include "plans/page_titles.h"
#include "record_api.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "text_draw.h"
#include "text_measure.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kCommonField = 255;
constexpr int32_t kContextLayer = 3;
constexpr int32_t kStampAreaSet = 0x1;
constexpr int32_t kCombinedGroup = -2;
// The blank kept between a column's text and the next column, mm.
constexpr double kColumnGap = 0.5;

bool Shown() { return ProgressOption(kOptionPagesShown) != 0; }

std::string PlanText(int32_t id, const char* fallback) {
  char text[128];
  std::snprintf(text, sizeof text, "%s", cp1250::FromUtf8(fallback).c_str());
  PlanString(id, text, sizeof text);
  return text;
}

// Listed page by page: general plans, and layout and single-line plans of the project's
// common plans.
bool PageByPageKind(const docoutput::RegisterPageEntry& e) {
  return e.type == 2 || e.type == 5 || (e.type == 4 && e.field == kCommonField);
}

void MovePen(double h) { RegisterPosition(0, h, RegisterLayout().X, RegisterLayout().Y); }

void Text(const TextAttrib& attrib, double c, double r, const std::string& text) {
  if (text.empty()) return;
  double x, y;
  RegisterPosition(c, r, x, y);
  TextRecordWrite(&attrib, x, y, RegisterLayout().D, 0, text.c_str());
  if (Shown()) TextDraw(3);
}

// A column's text is narrowed until it fits its column, so that a long text never runs
// over its neighbour; it keeps its height and every character.
void ColumnText(const TextAttrib& attrib, int32_t k, double r, const std::string& text) {
  if (text.empty()) return;
  const PlanRegisterColumn& c = PlanList().columns[k];
  const double room = c.width - c.offset - kColumnGap;
  TextAttrib fitted = attrib;
  const double length = TxtBefHosszUserKiszamol(&fitted, text.c_str(), static_cast<int32_t>(text.size()));
  if (room > 0 && length > room) fitted.width = attrib.width * room / length;
  Text(fitted, RegisterLayout().ColX[k] + c.offset, r, text);
}

void ContextCode(int32_t code) {
  if (!PlanList().ContextName) return;
  SetWriteGrafikType(code);
  SetWriteLayer(kContextLayer);
}

// The columns' texts of a data row as the register shows them.
struct RowTexts {
  std::string c[kRegisterColumns];
};

RowTexts RowColumns(const docoutput::RegisterPageEntry& e, int32_t ownPages) {
  const PlanListSettings& s = PlanList();
  RowTexts t;
  const bool first = e.pageNumber <= 1;
  const bool firstPart = !s.MindenValtozas || e.revisionPart == 0 || e.revisionPart == 1;
  const bool lastPart = !s.MindenValtozas || e.revisionPart == 0 || e.revisionPart == 3;
  const bool place = e.type == 2 || e.type == 3;
  const bool common4 = e.type == 4 && e.field == kCommonField;
  if (first && firstPart) {
    if (place) {
      std::string where;
      const docoutput::RegistryFieldTexts& f = docoutput::RegistryFieldTextsOpt();
      if (e.placeField != e.field && f.fieldName) where = f.fieldName(e.placeField);
      t.c[0] = where + f.placePrefix + docoutput::FixedText(e.placeName);
      t.c[1] = docoutput::FixedText(e.placeDescription);
    }
    t.c[2] = docoutput::FixedText(e.title1);
    t.c[3] = docoutput::FixedText(e.title2);
    t.c[4] = docoutput::FixedText(e.title3);
    t.c[5] = docoutput::FixedText(e.planType);
    t.c[6] = docoutput::FixedText(e.planKind);
    t.c[7] = docoutput::FixedText(e.planName);
  }
  // A break mark that starts with an accented letter is no break.
  const auto mark = static_cast<unsigned char>(e.revisionMark[0]);
  if (first && mark >= 1 && mark <= 127) {
    t.c[8] = docoutput::FixedText(e.revisionMark);
    t.c[9] = docoutput::FixedText(e.revisionShort);
    t.c[10] = docoutput::FixedText(e.revisionText);
  }
  int32_t pages = e.pageCount;
  if (e.type == 0 && e.field == FieldUnit().currentField) pages = ownPages;
  if (lastPart) {
    char text[64];
    if (pages > 1 && s.LeptekLapMeret && PageByPageKind(e))
      std::snprintf(text, sizeof text, "%i/%i", static_cast<int>(e.pageNumber), static_cast<int>(pages));
    else
      std::snprintf(text, sizeof text, "%i %s", static_cast<int>(pages), PlanText(5, "lap..").c_str());
    t.c[11] = text;
    if (e.type == 2 || e.type == 5 || common4)
      t.c[12] = docoutput::FixedText(e.scale);
    else if (s.MindenLapArany && e.type < 10)
      t.c[12] = "M=1:1";
    if (e.type == 5 || common4)
      t.c[13] = docoutput::FixedText(e.size);
    else if (s.MindenLapMeret && e.type < 10)
      t.c[13] = "A3 420x297mm";
    t.c[14] = docoutput::FixedText(e.typeName);
  }
  return t;
}

// The field's heading: the field label, the field's prefixed code, its name and its
// second name.
std::string FieldHeading(int32_t field) {
  const docoutput::RegistryFieldTexts& f = docoutput::RegistryFieldTextsOpt();
  const std::string text = f.fieldHeading ? f.fieldHeading(field) : std::to_string(field);
  return PlanText(112, "Mező:...") + " " + text;
}

void FieldProgress(int32_t field) {
  const docoutput::RegistryFieldTexts& f = docoutput::RegistryFieldTextsOpt();
  char line[160];
  std::snprintf(line, sizeof line, "%i.  %s", static_cast<int>(field),
                (f.fieldHeading ? f.fieldHeading(field) : std::to_string(field)).c_str());
  ProgressStatusText(line);
}

double HeadingsHeight() {
  const PlanListSettings& s = PlanList();
  return s.FieldDist + s.HeaderDist + s.MainDist + s.DataDist + (s.TervtipusKulon ? s.MainDist : 0);
}

}  // namespace

void RegisterPageLoad(int32_t page) {
  PageJobLoadShown(page, "Tervjegyzék");
}

RegisterLayoutState& RegisterLayout() {
  static RegisterLayoutState state;
  return state;
}

void RegistryListFromPlanList() {
  const PlanListSettings& s = PlanList();
  docoutput::RegistryListSettings& r = docoutput::RegistryListOpt();
  r.HeadLine = s.HeadLine;
  r.FittingPlans = s.FittingPlans;
  r.BreakPreText = s.BreakPreText;
  r.BreakPostText = s.BreakPostText;
  r.BreakSeparator = s.BreakSeparator;
  r.MaxVolumePages = s.MaxVolumePages;
  r.AutomatikBreak = s.AutomatikBreak;
  r.MindenValtozas = s.MindenValtozas;
  r.LeptekLapMeret = s.LeptekLapMeret;
  r.TervtipusKulon = s.TervtipusKulon;
  r.DuvezidoSzerel = s.DuvezidoSzerel;
  r.MindenLapArany = s.MindenLapArany;
  r.MindenLapMeret = s.MindenLapMeret;
  r.volumeTotal = s.showVolumeCount;
  r.scaleColumn = s.columns[12].shown;
  r.sizeColumn = s.columns[13].shown;
  // The walk takes each kind's position; the settings name the kind at each position.
  for (int p = 0; p < kRegisterKinds; ++p) {
    r.typeEnabled[p] = s.kinds[p].included;
    r.typeName[p] = s.kinds[p].heading;
    const int kind = std::clamp(static_cast<int>(s.kinds[p].order), 0, kRegisterKinds - 1);
    r.typeSort[kind] = p;
  }
  r.planNature = (docoutput::PlanRegisterSettingsRead().selectedPages & 1) != 0;
  r.sheetWord = PlanText(5, "lap..");
  r.fieldLabel = PlanText(112, "Mező:...");
}

void RegisterTextDefaults() {
  PlanListSettings& s = PlanList();
  s.headerText.alignment = 4;
  for (TextAttrib* t : {&s.headerText, &s.fieldText, &s.mainText, &s.dataText}) {
    if (t != &s.headerText) t->alignment = 3;
    t->angle = 0;
  }
  RegisterLayoutState& l = RegisterLayout();
  l.russian = RegisterRussianForm() ? 1 : 0;
  l.formColumn = 0;
  l.D = l.russian || s.PageScape ? 0 : (s.PageStep ? -90 : 90);
}

void RegisterPageGeometry() {
  const PlanListSettings& s = PlanList();
  RegisterLayoutState& l = RegisterLayout();
  double at = 0;
  std::fill(std::begin(l.ColX), std::end(l.ColX), 0.0);
  for (int i = 0; i < kRegisterColumns; ++i) {
    int c = s.columns[i].order;
    if (c < 0) c = 0;
    if (c >= kRegisterColumns) break;
    l.ColX[c] = at;
    if (s.columns[c].shown) at += s.columns[c].width;
  }
  l.TW = 0;
  for (int c = 0; c < kRegisterColumns; ++c)
    if (s.columns[c].shown) l.TW = std::max(l.TW, l.ColX[c] + s.columns[c].width);

  const ApplDllVezMu* host = ModuleHost();
  const StampAreaRecord* frame = host ? host->StampArea : nullptr;
  const BaseState* base = ModuleBaseState();
  const bool framed = frame && base && (frame->Flags & kStampAreaSet);
  if (framed) {
    double limits[4];
    std::memcpy(limits, base->DrawingExtent, sizeof limits);
    l.W = limits[2] - limits[0] - frame->FollowX;
    l.H1 = limits[3] - limits[1] - 5 - frame->FirstY;
    l.H2 = limits[3] - limits[1] - 5 - frame->FollowY;
    l.L = limits[0] + 5 + frame->FollowX;
  } else {
    l.W = 410;
    l.H1 = 247;
    l.H2 = 274;
    l.L = -8;
  }
  l.T = 250;
  const bool firstPage = CurrentFieldState().pageNumber <= 1;
  l.H = firstPage ? l.H1 : l.H2;
  const double a = l.H - 2 * kRegisterMarginY;
  if (l.russian) {
    l.T = 255;
    l.X = l.L;
    l.Y = 255;
    l.formColumn = 0;
  } else if (s.PageScape) {
    const double inset = framed && firstPage ? 5 : kRegisterMarginX;
    l.X = l.L + inset + (l.W - 2 * kRegisterMarginX - l.TW) / 2;
    l.Y = l.T - s.HeaderDist;
  } else if (s.PageStep == 0) {
    l.X = l.L + kRegisterMarginX;
    l.Y = l.T - a + (a - l.TW) / 2;
  } else {
    l.X = l.L + l.W - kRegisterMarginX;
    l.Y = l.T - (a - l.TW) / 2;
  }
}

void RegisterPosition(double c, double r, double& x, double& y) {
  const PlanListSettings& s = PlanList();
  const RegisterLayoutState& l = RegisterLayout();
  if (s.PageScape || l.russian) {
    x = l.X + c;
    y = l.Y - r;
  } else if (s.PageStep == 0) {
    x = l.X + r;
    y = l.Y + c;
  } else {
    x = l.X - r;
    y = l.Y - c;
  }
}

int RegisterRowFits(int32_t draw, int32_t advance, double h) {
  const PlanListSettings& s = PlanList();
  RegisterLayoutState& l = RegisterLayout();
  const double a = l.H - 2 * kRegisterMarginY;
  bool fits;
  if (s.PageScape || l.russian)
    fits = l.Y - h >= l.T - a;
  else if (s.PageStep == 0)
    fits = l.X + h <= l.L + l.W - kRegisterMarginX;
  else
    fits = l.X - h >= l.L + kRegisterMarginX;
  if (fits) return 0;
  if (!advance) return 1;
  // The form's first overflow on a page moves it into the page's right column.
  if (l.russian && l.formColumn == 0) {
    l.formColumn = 1;
    l.X = l.W + l.L - 195;
    l.Y = l.T;
    return 1;
  }
  FieldStateRecord& page = CurrentFieldState();
  if (draw) {
    PageSaveWithProgress(page.pageNumber, s.ContextZiradad);
    page.pageNumber = static_cast<int16_t>(page.pageNumber + 1);
    RegisterPageLoad(page.pageNumber);
  } else {
    page.pageNumber = static_cast<int16_t>(page.pageNumber + 1);
  }
  RegisterPageGeometry();
  return 1;
}

void DrawRowFrame(const LineAttrib& line, double h) {
  const double corners[5][2] = {{0, 0}, {RegisterLayout().TW, 0}, {RegisterLayout().TW, h}, {0, h}, {0, 0}};
  for (int i = 0; i < 5; ++i) {
    double x, y;
    RegisterPosition(corners[i][0], corners[i][1], x, y);
    WorkPolylineAddPoint(i == 0 ? &line : nullptr, x, y);
  }
  WorkPolylineWrite(0, 0);
  if (Shown()) LineDraw(3);
}

void DrawColumnHeadings(int32_t draw) {
  const PlanListSettings& s = PlanList();
  if (draw) {
    for (int k = 0; k < kRegisterColumns; ++k)
      if (s.columns[k].shown)
        ColumnText(s.mainText, k, s.MainDist / 2, docoutput::FixedText(s.columns[k].title));
    DrawRowFrame(s.headingLine, s.MainDist);
  }
  MovePen(s.MainDist);
}

int BuildPlanRegisterPages(int32_t draw, int32_t ownPages) {
  PlanListSettings& s = PlanList();
  RegisterLayoutState& l = RegisterLayout();
  if (draw) {
    ContextCode(kAutoTitleGrafikType);
    Text(s.headerText, l.TW / 2, 0, docoutput::FixedText(s.HeadLine));
    AppendAutoTitleName(PlanText(125, "Tervjegyzék.........").c_str());
  } else {
    l.volumes = docoutput::RegisterVolumeCount();
  }
  const int32_t volumes = l.volumes;
  bool volumeHeadingBefore = false;
  if (volumes > 0) {
    MovePen(s.HeaderDist);
    if (draw) Text(s.headerText, l.TW / 2, 0, docoutput::VolumeNameFormat(1, volumes));
    volumeHeadingBefore = true;
  }
  const bool fittingTogether = s.DuvezidoSzerel && s.kinds[2].included && s.kinds[3].included;
  const bool onlySelected = (docoutput::PlanRegisterSettingsRead().selectedPages & 1) != 0;
  int32_t volume = 1, volumePages = 0, previousField = -1, previousGroup = -1000, listed = 0;
  int breakField = -1, breakType = -1;
  bool firstField = true;
  docoutput::RegisterPageEntry e{};
  docoutput::RegisterPageRewind();
  while (true) {
    if (!WorkerKeepRunning()) return 0;
    if (!docoutput::RegisterPageNext(&e)) break;
    const bool laterPage = e.pageNumber > 1 && PageByPageKind(e);
    if (onlySelected && !e.included) continue;
    if (!s.MindenValtozas && (e.revisionPart == 1 || e.revisionPart == 2)) continue;
    if (!s.LeptekLapMeret && laterPage) continue;

    bool volumePageBreak = false;
    if (volumes > 0) {
      bool manual = false;
      if (!laterPage && (!s.MindenValtozas || e.revisionPart == 0 || e.revisionPart == 1))
        manual = docoutput::RegisterBreakMatch(e.field, e.type, e.sequence, &breakField, &breakType) >= 0;
      const bool automatic = s.AutomatikBreak && volumePages + e.pageCount > s.MaxVolumePages;
      if ((manual || automatic) && !volumeHeadingBefore) {
        const double needed = s.NexVolumeNewPage ? l.W : HeadingsHeight();
        volumePageBreak = RegisterRowFits(draw, 1, needed) != 0;
        ++volume;
        if (draw) Text(s.headerText, l.TW / 2, volumePageBreak ? 0 : s.HeaderDist / 2, docoutput::VolumeNameFormat(volume, volumes));
        if (!s.NexVolumeNewPage) MovePen(s.HeaderDist);
        if (s.NexVolumeNewPage) {
          previousField = -1;
          previousGroup = -1000;
        }
        volumePages = 0;
      }
    }

    if (e.field != previousField) {
      const double needed = s.MindenMezoUjLap && !volumePageBreak ? l.W : HeadingsHeight();
      bool newPage = false;
      if (!firstField) newPage = RegisterRowFits(draw, 1, needed) != 0;
      FieldProgress(e.field);
      MovePen(s.HeaderDist);
      const std::string heading = FieldHeading(e.field);
      if (draw) {
        ContextCode(kAutoTitleGrafikType);
        Text(s.fieldText, s.FieldDistXpl / 2, s.FieldDist / 2, heading);
        AppendAutoTitleName(heading.c_str());
        ContextCode(0);
        DrawRowFrame(s.headingLine, s.FieldDist);
      }
      MovePen(s.FieldDist);
      if (firstField || newPage) DrawColumnHeadings(draw);
      firstField = false;
      previousField = e.field;
      previousGroup = -1000;
    }

    const bool combined = fittingTogether && (e.type == 2 || e.type == 3);
    const int32_t group = combined ? kCombinedGroup : e.type;
    if (s.TervtipusKulon && group != previousGroup) {
      if (RegisterRowFits(draw, 1, 0)) DrawColumnHeadings(draw);
      if (draw) Text(s.fieldText, 0, s.MainDist / 2, combined ? docoutput::FixedText(s.FittingPlans) : docoutput::FixedText(e.typeName));
      MovePen(s.MainDist);
      previousGroup = group;
    }

    if (RegisterRowFits(draw, 1, 0)) DrawColumnHeadings(draw);
    if (draw) {
      DrawRowFrame(s.rowLine, s.DataDist);
      const RowTexts texts = RowColumns(e, ownPages);
      for (int k = 0; k < kRegisterColumns; ++k)
        if (s.columns[k].shown) ColumnText(s.dataText, k, s.DataDist / 2, texts.c[k]);
    }
    MovePen(s.DataDist);
    if (!s.MindenValtozas || e.revisionPart == 0 || e.revisionPart == 3)
      volumePages += (e.pageCount > 1 && s.LeptekLapMeret && PageByPageKind(e)) ? 1 : e.pageCount;
    volumeHeadingBefore = false;
    ++listed;
  }
  return listed > 0 ? 1 : 0;
}
