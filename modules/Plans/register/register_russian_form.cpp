// The register in the two-column form of the Russian edition.
#include <cstdio>
#include <string>

#include "appl_dll_vez_mu.h"
#include "docoutput/collection_registry.h"
#include "docoutput/fixed_text.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "line_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "register/register_layout.h"
#include "text_draw.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kRussianOption = 0x10000;
constexpr double kFormWidth = 185;
constexpr double kDividers[2] = {60, 155};

// The form's Cyrillic texts in code page 1251: the letters А to я stand at 0xC0 to 0xFF.
std::string Cp1251(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c >= u'\u0410' && c <= u'\u044F' ? static_cast<char>(0xC0 + (c - u'\u0410')) : static_cast<char>(c);
  return out;
}

void Text(const TextAttrib& attrib, double c, double r, const std::string& text) {
  if (text.empty()) return;
  double x, y;
  RegisterPosition(c, r, x, y);
  TextRecordWrite(&attrib, x, y, 0, 0, text.c_str());
  if (ProgressOption(kOptionPagesShown)) TextDraw(3);
}

void Line(const LineAttrib& line, double c1, double r1, double c2, double r2) {
  double x, y;
  RegisterPosition(c1, r1, x, y);
  WorkPolylineAddPoint(&line, x, y);
  RegisterPosition(c2, r2, x, y);
  WorkPolylineAddPoint(nullptr, x, y);
  WorkPolylineWrite(0, 0);
  if (ProgressOption(kOptionPagesShown)) LineDraw(3);
}

void MovePen(double h) { RegisterPosition(0, h, RegisterLayout().X, RegisterLayout().Y); }

std::string PagesText(int32_t pages) {
  char word[16] = "lap..";
  PlanString(5, word, sizeof word);
  char text[48];
  std::snprintf(text, sizeof text, "%i %s", static_cast<int>(pages), word);
  return text;
}

// A row that does not fit moves the form on (and the column headings come again).
void RowFits(int32_t draw, double h) {
  if (RegisterRowFits(draw, 1, h)) DrawRussianColumnHeadings(draw);
}

}  // namespace

bool RegisterRussianForm() {
  const ApplDllVezMu* host = ModuleHost();
  return host && (host->SystemOptionBits & kRussianOption) != 0;
}

void RegisterPenBelowArea() {
  RegisterLayoutState& l = RegisterLayout();
  l.formColumn = 1;
  l.Y = l.T - l.H;
}

void DrawRussianRowLines(const LineAttrib& line, double h, int32_t leftEdge) {
  if (leftEdge) Line(line, 0, 0, 0, h);
  for (double d : kDividers) Line(line, d, 0, d, h);
  Line(line, kFormWidth, 0, kFormWidth, h);
  Line(line, 0, h, kFormWidth, h);
}

void DrawRussianColumnHeadings(int32_t draw) {
  const PlanListSettings& s = PlanList();
  if (draw) {
    TextAttrib heading = s.headerText;
    heading.alignment = 4;
    Text(heading, 30, s.MainDist / 2, Cp1251(u"Обозначение"));
    Text(heading, 107.5, s.MainDist / 2, Cp1251(u"Наименование"));
    Text(heading, 170, s.MainDist / 2, Cp1251(u"Примечание"));
    Line(s.headingLine, 0, 0, kFormWidth, 0);
    DrawRussianRowLines(s.headingLine, s.MainDist, 1);
  }
  MovePen(s.MainDist);
}

int BuildPlanRegisterRussianPages(int32_t draw, int32_t ownPages, int32_t layoutPart) {
  const PlanListSettings& s = PlanList();
  RegisterLayoutState& l = RegisterLayout();
  TextAttrib centred = s.dataText;
  centred.alignment = 4;
  if (layoutPart == 0) DrawRussianColumnHeadings(draw);
  int32_t previousField = -1, previousKind = -1000, listed = 0;
  docoutput::RegisterPageEntry e{};
  docoutput::RegisterPageRewind();
  while (true) {
    if (!WorkerKeepRunning()) return 0;
    if (!docoutput::RegisterPageNext(&e)) break;
    if (e.pageNumber > 1 || e.revisionPart == 1 || e.revisionPart == 2) continue;
    const bool place = e.type == 2 || e.type == 3;
    if ((layoutPart == 1) != place) continue;
    const int32_t kind = e.type == 11 || e.type == 12 ? 1 : e.type;
    if (e.field != previousField) {
      const double needed = s.MindenMezoUjLap && previousField >= 0
                                ? l.W
                                : 2 * s.DataDist + s.FieldDist + (s.TervtipusKulon ? s.DataDist : 0);
      if (previousField >= 0) RowFits(draw, needed);
      char line[96];
      std::snprintf(line, sizeof line, "%i.", static_cast<int>(e.field));
      ProgressStatusText(line);
      previousField = e.field;
      previousKind = -1000;
    }
    if (s.TervtipusKulon && kind != previousKind) {
      RowFits(draw, 0);
      if (draw) {
        Text(s.fieldText, 61, s.DataDist / 2, docoutput::FixedText(e.typeName));
        DrawRussianRowLines(s.rowLine, s.DataDist, 1);
      }
      MovePen(s.DataDist);
      previousKind = kind;
    }
    RowFits(draw, 0);
    if (draw) {
      Text(centred, 30, s.DataDist / 2, docoutput::FixedText(e.title1));
      const docoutput::RegistryFieldTexts& f = docoutput::RegistryFieldTextsOpt();
      std::string name;
      if (place)
        name = f.placePrefix + docoutput::FixedText(e.placeName) + " " + docoutput::FixedText(e.placeDescription);
      else
        name = f.fieldHeading ? f.fieldHeading(e.field) : std::to_string(e.field);
      Text(s.dataText, 61, s.DataDist / 2, name);
      if (e.revisionMark[0]) Text(centred, 170, s.DataDist / 2, docoutput::FixedText(e.revisionMark));
      DrawRussianRowLines(s.rowLine, s.DataDist, 1);
    }
    MovePen(s.DataDist);
    if (draw) {
      Text(s.dataText, 61, s.DataDist / 2, docoutput::FixedText(e.planType));
      const int32_t pages = e.type == 0 ? ownPages : e.pageCount;
      Text(centred, 170, s.DataDist / 2, PagesText(pages));
      DrawRussianRowLines(s.rowLine, s.DataDist, 1);
    }
    MovePen(s.DataDist);
    ++listed;
  }
  return listed > 0 ? 1 : 0;
}
