// The chaining lists of a place drawn as tables onto the plan pages after its fitting
// plan: one table per potential, a row per chained point with the wire symbol of its
// role and the termination it is tied to; the layout after the chaining-list settings of
// "User.ini".
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "../drawing/change_marks.h"
#include "base_state.h"
#include "circuitshell/junction_list.h"
#include "cp1250.h"
#include "fittingplans/fitting_plans.h"
#include "../model/fitting_settings.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "fittingplans/junction_lists.h"
#include "line_draw.h"
#include "../model/list_settings_visit.h"
#include "marked_plans.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/page_progress.h"
#include "plans/page_titles.h"
#include "segbase.h"
#include "stores/designations.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr const char* kSection = "LancolasList";
constexpr double kColumnGap = 5.0, kColumnStepGap = 5.0;
constexpr int32_t kFrameSet = 0x1;


ChainingListSettings Defaults() {
  ChainingListSettings s;
  s.headerText = ListTextAttrib(2, 1, 4, 2.25, 6.0);
  s.tableText = ListTextAttrib(7, 0, 3, 1.5, 5.0);
  s.nameText = ListTextAttrib(2, 0, 3, 2.0, 5.0);
  s.frameLine = LineAttrib{0, 7, 4};
  s.wireLine = LineAttrib{0, 1, 6};
  s.pointText = ListTextAttrib(0, 0, 3, 1.5, 5.0);
  s.deletedText = s.pointText;
  s.deletedText.color = 2;
  s.newText = s.pointText;
  s.newText.color = 4;
  return s;
}

struct SettingsImages {
  ChainingListSettings read;
  bool loaded = false;
};
SettingsImages& Images() {
  static SettingsImages images;
  return images;
}

// The settings' fields with their keys, as the reader and the writer walk them.
template <typename Visit>
void EachSetting(ChainingListSettings& c, ChainingListSettings& r, Visit visit) {
  visit.Int("LancListGen", &c.generate, &r.generate, 0, 1);
  visit.Int("PageScape", &c.pageUpright, &r.pageUpright, 0, 1);
  visit.Int("PageStep", &c.pageDirection, &r.pageDirection, 0, 1);
  visit.Real("HeaderDist", &c.headerDistance, &r.headerDistance);
  visit.Text("LancolasHeaderText", &c.headerText, &r.headerText);
  visit.Text("LancolasTablaText", &c.tableText, &r.tableText);
  visit.Real("TablaTextX", &c.titleLabelOffset, &r.titleLabelOffset);
  visit.Text("LancolasNameText", &c.nameText, &r.nameText);
  visit.Real("DataDist", &c.rowDistance, &r.rowDistance);
  visit.Line("LancolasFrameLine", &c.frameLine, &r.frameLine);
  visit.Line("LancolasWireLine", &c.wireLine, &r.wireLine);
  visit.Real("LineSize", &c.wireSymbolWidth, &r.wireSymbolWidth);
  visit.Text("LancolasPlanText", &c.pointText, &r.pointText);
  visit.Text("LancolasPlanDelText", &c.deletedText, &r.deletedText);
  visit.Text("LancolasPlanNewText", &c.newText, &r.newText);
  visit.Real("SignSize", &c.nameWidth, &r.nameWidth);
  visit.Real("SignSizeX", &c.nameOffset, &r.nameOffset);
  visit.Real("PointSize", &c.secondWidth, &r.secondWidth);
  visit.Real("PointSizeX", &c.secondOffset, &r.secondOffset);
  visit.RealIn("ValueDelta", &c.valueStep, &r.valueStep, 0.1, 5);
}


// --- the layout -----------------------------------------------------------------

struct Layout {
  double width = 0, firstHeight = 0, laterHeight = 0, left = 0, top = 0;
  double x = 0, y = 0, columnHeight = 0, lastHeight = 0, columnWidth = 0, angle = 0;
  int rowsPerColumn = 0;
  bool firstTable = true;
};
Layout& L() {
  static Layout layout;
  return layout;
}
const ChainingListSettings& S() { return CurrentChainingListSettings(); }

void Offset(double x, double y, double along, double across, double* ox, double* oy) {
  if (S().pageUpright == 1) {
    *ox = x + along;
    *oy = y - across;
  } else if (S().pageDirection == 0) {
    *ox = x + across;
    *oy = y + along;
  } else {
    *ox = x - across;
    *oy = y - along;
  }
}

bool Shown() { return ProgressOption(kOptionShowPages) != 0; }

// An area of the list (along the rows from a0 to a1, down the list from c0 to c1) handed
// to a change mark as the page rectangle it covers.
template <typename Mark>
void MarkArea(double a0, double c0, double a1, double c1, Mark mark) {
  double x0, y0, x1, y1;
  Offset(L().x, L().y, a0, c0, &x0, &y0);
  Offset(L().x, L().y, a1, c1, &x1, &y1);
  mark(std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0));
}

void LineAt(const LineAttrib& a, double along0, double across0, double along1, double across1) {
  double x0, y0, x1, y1;
  Offset(L().x, L().y, along0, across0, &x0, &y0);
  Offset(L().x, L().y, along1, across1, &x1, &y1);
  ListPageLineWrite(a, x0, y0, x1, y1);
}

void Polyline(const LineAttrib& a, const double (*points)[2], int n, double baseAlong, double baseAcross) {
  for (int i = 0; i < n; ++i) {
    double x, y;
    Offset(L().x, L().y, baseAlong + points[i][0], baseAcross + points[i][1], &x, &y);
    WorkPolylineAddPoint(i == 0 ? &a : nullptr, x, y);
  }
  WorkPolylineWrite(0, 0);
  if (Shown()) LineDraw(3);
}

void TextAt(const TextAttrib& a, double along, double across, const std::string& text) {
  double x, y;
  Offset(L().x, L().y, along, across, &x, &y);
  TextAttrib t = a;
  t.alignment = 3;
  TextRecordWrite(&t, x, y, L().angle, 0, text.c_str());
}

int CurrentPage() { return CurrentFieldState().pageNumber; }

void LayoutStart(int start) {
  Layout& l = L();
  const ChainingListSettings& s = S();
  l.columnHeight = CurrentPage() == 1 ? l.firstHeight : l.laterHeight;
  if (s.pageUpright == 1) {
    l.y = l.top - s.headerDistance;
    l.rowsPerColumn = static_cast<int>((l.columnHeight - 10) / s.rowDistance);
    if (start) l.x = l.left + std::fmod(kColumnGap + l.width, l.columnWidth + kColumnGap) / 2;
    else l.x += l.columnWidth + kColumnGap;
    return;
  }
  l.rowsPerColumn = static_cast<int>((l.width - 10) / s.rowDistance);
  const double r = std::fmod(kColumnGap + l.columnHeight, l.columnWidth + kColumnGap);
  if (s.pageDirection == 1) {
    l.x = l.left + l.width - s.headerDistance;
    if (start) l.y = l.top - r / 2;
    else l.y -= kColumnStepGap + l.columnWidth;
  } else {
    l.x = l.left + s.headerDistance;
    if (start) l.y = l.top - l.columnHeight + r / 2;
    else l.y += kColumnStepGap + l.columnWidth;
  }
}

void HeaderText() {
  Layout& l = L();
  const ChainingListSettings& s = S();
  char text[128] = "";
  PlanString(187, text, sizeof text);
  double x, y;
  if (s.pageUpright == 1) {
    x = l.left + l.width / 2;
    y = l.top - s.headerDistance / 2;
  } else {
    y = l.top - l.columnHeight / 2;
    x = s.pageDirection == 1 ? l.left + l.width - s.headerDistance / 2 : l.left + s.headerDistance / 2;
  }
  TextAttrib t = s.headerText;
  t.alignment = 4;
  TextRecordWrite(&t, x, y, l.angle, 0, text);
  AppendAutoTitleName(text);
}

void NextPage() {
  FieldStateRecord& state = CurrentFieldState();
  state.pageNumber = static_cast<int16_t>(state.pageNumber + 1);
  PageLoadWithProgress(state.pageNumber);
  LayoutStart(1);
  HeaderText();
}

void PageFinish() {
  Order_Markered_Elems();
  PageSaveWithProgress(CurrentPage(), 1);
}

bool FitsBelow(double needed) {
  const Layout& l = L();
  if (S().pageUpright == 1) return l.top - l.columnHeight <= l.y - needed;
  if (S().pageDirection == 1) return l.left <= l.x - needed;
  return l.x + needed <= l.left + l.width;
}

bool ColumnFits() {
  const Layout& l = L();
  if (S().pageUpright == 1) return !(l.x + l.columnWidth > l.left + l.width);
  if (S().pageDirection == 1) return !(l.y - l.columnWidth < l.top - l.columnHeight);
  return !(l.y + l.columnWidth > l.top);
}

void PageBreak(int rows, int extraRow) {
  Layout& l = L();
  const double r = S().rowDistance;
  if (l.firstTable) {
    NextPage();
    l.firstTable = false;
    l.lastHeight = (rows + 1) * r + 10;
    return;
  }
  double x, y;
  Offset(l.x, l.y, 0, l.lastHeight, &x, &y);
  l.x = x;
  l.y = y;
  const double needed = rows * r + 10 + (extraRow ? r : 0);
  l.lastHeight = needed;
  if (FitsBelow(needed)) return;
  LayoutStart(0);
  if (ColumnFits()) return;
  PageFinish();
  NextPage();
}

std::string Prefixed(void (*prefix)(char*), const char* text, size_t size) {
  char out[40] = "";
  if (!text[0]) return "";
  if (prefix == AppendDevicePrefix) DevicePrefixed(text, size, out, sizeof out);
  else StripPrefixed(text, size, out, sizeof out);
  return out;
}

void Rows(int from, int to, bool continues, bool* openWire) {
  const ChainingListSettings& s = S();
  JunctionListView<ChainEntry> chain = ChainList();
  const double r = s.rowDistance, w = s.wireSymbolWidth;
  const double symbol = s.nameWidth + s.secondWidth;
  const bool strip = PotentialList()[JunctionChaining().currentPotential].kind == kPotentialStrip;
  for (int i = from; i < to; ++i) {
    const ChainEntry& e = chain[i];
    const double base = (i - from) * r;
    MarkArea(0, base, symbol, base + r,
             [&](double x, double y, double mw, double mh) { SelectJunctionJumper(i, x, y, mw, mh); });
    const TextAttrib& text = e.state == 255 ? s.deletedText : e.state == 1 ? s.newText : s.pointText;
    TextAt(text, s.nameOffset, base + r / 2, Prefixed(AppendDevicePrefix, e.name, sizeof e.name));
    TextAt(text, s.nameWidth + s.secondOffset, base + r / 2, Prefixed(AppendTerminalStripPrefix, e.second, sizeof e.second));
    const int role = ChainFoldedRole(i);
    const double length = (role == 10 || role == 30 || role == 40) ? w : 0.65 * w;
    MarkArea(symbol, base, symbol + length, base + r, MarkChangedJumperLink);
    if (*openWire) {
      // Half a row down, as the brackets: from the first row's middle up to the edge.
      const double top[3][2] = {{w / 2 - 0.3 * r, r / 2}, {w / 2, r / 2 - 0.3 * r}, {w / 2, 0}};
      Polyline(s.wireLine, top, 3, symbol, base);
      *openWire = false;
    }
    if (role == 10 || role == 30 || role == 40) LineAt(s.wireLine, symbol, base + r / 2, symbol + w, base + r / 2);
    if (role == 1 || role == 2 || role == 10) {
      if (continues && i == to - 1) {
        const double part[3][2] = {{w / 2 - 0.3 * r, r / 2}, {w / 2, r / 2 + 0.3 * r}, {w / 2, r}};
        Polyline(s.wireLine, part, 3, symbol, base);
        *openWire = true;
      } else {
        const double bracket[5][2] = {{w / 2 - 0.3 * r, r / 2}, {w / 2, r / 2 + 0.3 * r}, {w / 2, r / 2 + 0.7 * r},
                                      {w / 2 - 0.3 * r, r / 2 + r}, {0, r / 2 + r}};
        Polyline(s.wireLine, bracket, 5, symbol, base);
      }
    }
    if (strip) {
      JunctionPointDescriptor d = e.point;
      const int group = StripGroup(d);
      if ((group == 1 || group == 2) && ChainNeighbourAdjacent(i, i + 1)) {
        double cx, cy;
        Offset(L().x, L().y, symbol + w / 2, base + r / 2, &cx, &cy);
        ArcRecordWrite(&s.wireLine, cx, cy, 0.5);
        LineAt(s.wireLine, symbol + w / 2, base + r / 2, symbol + w / 2, base + r / 2 + r);
        JunctionPointDescriptor next = chain[i + 1].point;
        if (StripGroup(next) == 0) {
          Offset(L().x, L().y, symbol + w / 2, base + r / 2 + r, &cx, &cy);
          ArcRecordWrite(&s.wireLine, cx, cy, 0.5);
        }
      } else if (group == 3) {
        double cx, cy;
        Offset(L().x, L().y, symbol + w / 2, base + r / 2, &cx, &cy);
        ArcRecordWrite(&s.wireLine, cx, cy, 0.5);
      }
    }
    if (e.tie.kind == kPointDevice || e.tie.kind == kPointStrip) {
      MarkArea(symbol + w, base, L().columnWidth, base + r, MarkChangedJumperTo);
      uint8_t state = 0;
      if (e.tieIndex >= 0 && e.tieIndex < TerminationList().Count()) state = TerminationList()[e.tieIndex].state;
      const TextAttrib& tieText = state == 255 ? s.deletedText : state == 1 ? s.newText : s.pointText;
      TextAt(tieText, symbol + w + 2 * s.secondOffset + s.nameOffset, base + r / 2,
             Prefixed(AppendDevicePrefix, e.tieName, sizeof e.tieName));
      TextAt(tieText, 2 * s.nameWidth + s.secondWidth + w + 3 * s.secondOffset, base + r / 2,
             Prefixed(AppendTerminalStripPrefix, e.tieSecond, sizeof e.tieSecond));
    }
  }
}

// The outline of a part: closed, or open over the wire column where the table goes on.
void Frame(int rows, bool title, bool openTop, bool openBottom) {
  const ChainingListSettings& s = S();
  const double height = (rows + (title ? 1 : 0)) * s.rowDistance;
  const double cw = L().columnWidth;
  const double gapFrom = s.nameWidth + s.secondWidth - s.nameOffset;
  const double gapTo = s.nameWidth + s.secondWidth + s.wireSymbolWidth + s.nameOffset;
  LineAt(s.frameLine, 0, 0, 0, height);
  LineAt(s.frameLine, cw, 0, cw, height);
  for (const auto& [across, open] : {std::pair<double, bool>{0, openTop}, {height, openBottom}}) {
    if (!open) {
      LineAt(s.frameLine, 0, across, cw, across);
      continue;
    }
    LineAt(s.frameLine, 0, across, gapFrom, across);
    LineAt(s.frameLine, gapTo, across, cw, across);
  }
}

// One potential's table, in parts of at most rows-per-column - 1 rows; 1 when it took one part.
int Table(int potential, int n) {
  Layout& l = L();
  const ChainingListSettings& s = S();
  const int most = std::max(l.rowsPerColumn - 1, 1);
  int from = 0;
  int part = std::min(most, n);
  bool openWire = false;
  bool first = true;
  const PotentialEntry& p = PotentialList()[potential];
  MarkArea(0, 0, l.columnWidth, (part + 1) * s.rowDistance,
           [&](double x, double y, double w, double h) { SelectJunction(potential, x, y, w, h); });
  while (true) {
    const bool continues = from + part < n;
    Frame(part, first, !first, continues);
    const double titleRow = first ? s.rowDistance : 0;
    if (first) {
      LineAt(s.frameLine, 0, s.rowDistance, l.columnWidth, s.rowDistance);
      char label[64] = "";
      PlanString(188, label, sizeof label);
      TextAt(s.tableText, s.titleLabelOffset, s.rowDistance / 2, label);
      std::string name(p.name, strnlen(p.name, sizeof p.name));
      if (p.second[0]) name += Prefixed(AppendTerminalStripPrefix, p.second, sizeof p.second);
      TextAt(s.nameText, s.titleNameOffset, s.rowDistance / 2, name);
    }
    const double keepX = l.x, keepY = l.y;
    Offset(keepX, keepY, 0, titleRow, &l.x, &l.y);
    Rows(from, from + part, continues, &openWire);
    l.x = keepX;
    l.y = keepY;
    from += part;
    if (!continues || !WorkerKeepRunning()) break;
    part = std::min(most, n - from);
    PageBreak(part, 0);
    first = false;
  }
  return from == std::min(most, n) ? 1 : 0;
}

void AreaSet() {
  Layout& l = L();
  const ApplDllVezMu* host = ModuleHost();
  const StampAreaRecord* frame = host ? host->StampArea : nullptr;
  const BaseState* base = ModuleBaseState();
  if (frame && base && (frame->Flags & kFrameSet)) {
    double limits[4];
    std::memcpy(limits, base->DrawingExtent, sizeof limits);
    l.width = limits[2] - limits[0] - 10 - frame->FirstX;
    l.firstHeight = limits[3] - limits[1] - 10 - frame->FirstY;
    l.laterHeight = limits[3] - limits[1] - 10 - frame->FollowY;
    l.left = limits[0] + 5 + frame->FirstX;
    l.top = limits[3] - 10;
    return;
  }
  l.width = 400;
  l.firstHeight = 232;
  l.laterHeight = 259;
  l.left = -3;
  l.top = 250;
}

}  // namespace

ChainingListSettings& CurrentChainingListSettings() {
  static ChainingListSettings current = Defaults();
  return current;
}

ChainingListSettings ChainingListSettingsDefaults() { return Defaults(); }

int32_t& ChainingListGenerateSwitch() { return CurrentChainingListSettings().generate; }

void LoadChainingListSettings() {
  SettingsImages& images = Images();
  if (images.loaded) return;
  images.loaded = true;
  ChainingListSettings& c = CurrentChainingListSettings();
  c = Defaults();
  images.read = c;
  SettingsDefaultFile();
  EachSetting(c, images.read, ListSettingsReader{kSection});
}

void SaveChainingListSettings() {
  SettingsDefaultFile();
  ChainingListSettings& c = CurrentChainingListSettings();
  EachSetting(c, Images().read, ListSettingsWriter{kSection});
}

void ChainingListSettingsForget() { Images() = SettingsImages{}; }

int32_t DrawChainingListPages(int32_t kind) {
  LoadChainingListSettings();
  const ChainingListSettings& s = S();
  if (!((kind == kFitGenerateAll && s.generate) || kind == kFitGenerateChainingList)) return kind;
  char text[128] = "";
  ElSysString(250, text, sizeof text);
  ProgressInfoText(text);
  AreaSet();
  const int32_t open = circuitshell::JunctionListOpen(1, 1);
  if (open > 0) return open;
  if (open != -1) return 0;
  Layout& l = L();
  if (ChainJunctionPoints() == 2) {
    PotentialListRead(1);
    JunctionListView<PotentialEntry> potentials = PotentialList();
    if (potentials.Count() > 0) {
      l.angle = s.pageUpright == 1 ? 0 : s.pageDirection == 1 ? -90 : 90;
      l.columnWidth = (s.secondWidth + s.nameWidth + s.secondOffset) * 2 + s.wireSymbolWidth;
      l.firstTable = true;
      LayoutStart(1);
      int extra = 1;
      for (int i = 0; i < potentials.Count() && WorkerKeepRunning(); ++i) {
        ReadPotentialLists(i, 1);
        const int n = ChainList().Count();
        if (n <= 0) continue;
        PageBreak(std::min(n, std::max(l.rowsPerColumn - 1, 1)), extra);
        extra = Table(i, n);
      }
      if (!l.firstTable) PageFinish();
    }
  }
  DataBaseUnitClose(circuitshell::kJunctionUnit);
  JunctionChainingFree();
  return 0;
}

}  // namespace fittingplans
