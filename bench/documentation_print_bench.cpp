// The documentation module's output on the built-in PDF printer (A3 landscape), each
// beside plain cairo drawing the same figures onto a PDF surface in the same run:
// - the logical page of a full 80 x 50 grid (a wire right and down from every cell, a
//   terminal with its number in every fifth column), drawn through the printer's output
//   operations onto one page;
// - 100 circuit pages printed as one PDF job: each page its title block, a drawing of
//   1,000 records (lines, texts, circles) and the logical page above.
// The cairo side draws the figures the module's own walk hands to the printer,
// recorded once from the element work area: lines, circles and arcs, texts. It gathers
// the strokes between two fills or texts into one path, as a printer page does, and
// both files must hold the same drawing operations (sub-paths, segments, curves,
// strokes, fills, texts) within a few per cent. The module's entry installs the shell's
// services as a started module has them, and a run that shows any message box fails.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "checked_run.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings.h"
#include "drawing_size.h"
#include "frame/module_globals.h"
#include "logical/logical_output.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "moduleentry/module_entry.h"
#include "output_engine.h"
#include "docoutput/page_output.h"
#include "pdf_operations.h"
#include "plan_page_file.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "system_memory.h"
#include "temp_drive.h"
#include "docoutput/title_block_draw.h"
#include "win32.h"
#include "win32_automation.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kPages = 100;
constexpr int kDrawingRecords = 1000;

// One figure as the work area held it.
struct Figure {
  int kind = 0;  // 0 polyline, 1 arc, 2 text
  bool filled = false;  // a filled polyline or arc: its area filled, not its outline
  std::vector<double> points;
  double height = 0;
  std::string text;   // UTF-8
};

std::vector<Figure> g_recorded;

void RecordWorkArea(int kind, bool filled = false) {
  Figure f;
  f.kind = kind;
  f.filled = filled;
  if (kind == 0) {
    LineAttrib attrib;
    int32_t count = 0;
    double points[1024];
    GetLine(&attrib, &count, points);
    f.points.assign(points, points + 2 * std::min(count, 512));
  } else if (kind == 1) {
    LineAttrib attrib;
    double arc[8];
    GetArc(&attrib, arc);
    f.points.assign(arc, arc + 8);
  } else {
    TextAttrib attrib;
    int32_t count = 0;
    double position[2];
    char text[512] = {};
    GetText(&attrib, &count, position, text);
    f.points = {position[0], position[1]};
    f.height = attrib.height;
    f.text = cp1250::ToUtf8(std::string(text, static_cast<size_t>(std::max(count, 0))));
  }
  g_recorded.push_back(std::move(f));
}

void RecordRecord(int32_t type) {
  if (type == REC_POLYLINE || type == REC_FILLED_POLYLINE) RecordWorkArea(0, type == REC_FILLED_POLYLINE);
  else if (type == REC_ARC || type == REC_FILLED_ARC) RecordWorkArea(1, type == REC_FILLED_ARC);
  else if (type == REC_TEXT) RecordWorkArea(2);
}

void RecorderInstall() {
  logical::LogicalOutputOps& ops = logical::LogicalOutput();
  ops.line = [](int32_t) { RecordWorkArea(0); };
  ops.fillLine = [](int32_t) { RecordWorkArea(0, true); };
  ops.arc = [](int32_t) { RecordWorkArea(1); };
  ops.fillArc = [](int32_t) { RecordWorkArea(1, true); };
  ops.text = [](int32_t) { RecordWorkArea(2); };
  ops.paste = nullptr;
  ops.symbol = nullptr;
}

// Plain cairo: millimetres of the A3 sheet (frame -8..410 x -32..255) to points. Filled
// polylines and arcs are filled, as the printer fills them. Outlines are gathered into
// one path, each polyline and arc a sub-path of its own, and stroked before a fill, a
// text or the end of the page, as the printer's page gathers the strokes of one pen.
void CairoFigures(cairo_t* cr, const std::vector<Figure>& figures) {
  const double k = 72.0 / 25.4;
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.25 * k);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_select_font_face(cr, "Liberation Sans Narrow", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  auto X = [&](double x) { return (x + 9.0) * k; };
  auto Y = [&](double y) { return (262.0 - y) * k; };
  bool gathered = false;
  auto strokeGathered = [&] {
    if (gathered) cairo_stroke(cr);
    gathered = false;
  };
  for (const Figure& f : figures) {
    if (f.kind == 0 && f.points.size() >= 4) {
      if (f.filled) strokeGathered();
      cairo_move_to(cr, X(f.points[0]), Y(f.points[1]));
      for (size_t i = 2; i + 1 < f.points.size(); i += 2) cairo_line_to(cr, X(f.points[i]), Y(f.points[i + 1]));
      if (f.filled) {
        cairo_close_path(cr);
        cairo_fill(cr);
      } else {
        gathered = true;
      }
    } else if (f.kind == 1) {
      if (f.filled) strokeGathered();
      const double* a = f.points.data();
      const double cx = (a[0] + a[2]) / 2, cy = (a[1] + a[3]) / 2, r = std::fabs(a[2] - a[0]) / 2;
      double from = std::atan2(a[5] - cy, a[4] - cx), to = std::atan2(a[7] - cy, a[6] - cx);
      if (to <= from) to += 2 * M_PI;
      cairo_new_sub_path(cr);
      cairo_arc_negative(cr, X(cx), Y(cy), r * k, -from, -to);
      if (f.filled) {
        cairo_close_path(cr);
        cairo_fill(cr);
      } else {
        gathered = true;
      }
    } else if (f.kind == 2) {
      strokeGathered();
      cairo_set_font_size(cr, f.height * k * 1.3);
      cairo_move_to(cr, X(f.points[0]), Y(f.points[1]));
      cairo_show_text(cr, f.text.c_str());
      cairo_new_path(cr);
    }
  }
  strokeGathered();
}

struct Base {
  TempDrive drive;
  ApplDllVezMu host{};
  DrawingDataPage page{};
  uint8_t translation[552] = {};
  uint8_t settings[15423] = {};
  std::vector<Figure> logical;   // the logical page's figures
  std::vector<Figure> whole;     // title block, drawing and logical page
};

void GridFill() {
  logical::ClearLogicalPage();
  for (int row = 0; row < logical::kLogicalRows; ++row)
    for (int column = 0; column < logical::kLogicalColumns; ++column) {
      *logical::LogicalWordRef(2, column, row) = (row < logical::kLogicalRows - 1 ? 1 : 0) | (column < logical::kLogicalColumns - 1 ? 2 : 0);
      if (column % 5 == 2) {
        *logical::LogicalWordRef(1, column, row) = (1 << 16) | (1 << 2) | (1 << 10);
        *logical::LogicalWordRef(3, column, row) = (1 << 3) | (((row * 16 + column / 5) % 1000) << 8);
      } else {
        *logical::LogicalWordRef(1, column, row) = 1 << 2;
      }
    }
}

// A circuit page's drawing: branches of contacts and coils with their texts.
bool DrawingFill() {
  grafik_layers_clear();
  SetWriteLayer(1);
  SetWriteGrafikType(0);
  const LineAttrib line{0, 7, 2};
  TextAttrib text{};
  text.color = 7;
  text.height = 2.5;
  text.width = 2.0;
  for (int i = 0; i < kDrawingRecords; ++i) {
    const double x = 10.0 + (i % 40) * 10.0, y = 20.0 + (i / 40) * 9.0;
    int32_t written = 0;
    switch (i % 4) {
      case 0:
      case 1: {
        const double p[6] = {x, y, x, y + 3, x - 3.5, y + 7.5};
        SetLine(&line, 3, p);
        written = record_write(REC_POLYLINE);
        break;
      }
      case 2: {
        const double at[2] = {x + 2.5, y + 4};
        SetText(&text, 6, at, "-K12 A");
        written = record_write(REC_TEXT);
        break;
      }
      default: {
        const double arc[8] = {x - 1.2, y - 1.2, x + 1.2, y + 1.2, x + 1.2, y, x + 1.2, y};
        SetArc(&line, arc);
        written = record_write(REC_ARC);
      }
    }
    if (written != 1) return false;
  }
  return true;
}

Base* g_base = nullptr;

Base* Started() {
  static Base* base = [] {
    auto* b = g_base = new Base;
    namespace fs = std::filesystem;
    fs::create_directories(b->drive.Linux("TarvoWin32/Tmp"));
    fs::create_directories(b->drive.Linux("TarvoWin32/Data"));
    fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Aram_2.Emb", b->drive.Linux("TarvoWin32/Data/Aram_2.Emb"));
    FILE* ini = std::fopen(b->drive.Linux("TarvoWin32/Q_win.ini").c_str(), "w");
    if (!ini) return static_cast<Base*>(nullptr);
    // The memory sizes, and the printer as a printer set-up leaves it: A3 landscape.
    std::fputs("[mem]\r\nRecBuffMem=65536\r\nRajzMem=4000000\r\nPasteMem=70000\r\n"
               "[Printer]\r\nSet=Tarvo PDF\r\n[Tarvo PDF]\r\nDevNamesSize=40\r\nDriverOffset=8\r\n"
               "DeviceOffset=17\r\nOutputOffset=27\r\nDriver=winspool\r\nOutput=C:\\Printed\r\n"
               "DriverExtra=156\r\nPaperSize=8\r\nScale=100\r\nOrientation=2\r\nDefaultSource=7\r\n"
               "PrintQuality=600\r\nCopies=1\r\nFormName=A3\r\n", ini);
    std::fclose(ini);
    // The shell's services as a module's entry installs them, before anything asks for one.
    ShellServicesFromVolmarkMain();
    AutomationLogClear();
    ApplDllVezMu& h = b->host;
    h.RecordLength = APPL_DLL_VEZ_MU_LENGTH;
    std::strcpy(h.VersionText, APPL_DLL_VEZ_MU_VERSION);
    std::strcpy(h.InstallationRoot, "C:\\");
    std::strcpy(h.WorkFolderPrefix, "C:\\TarvoWin32\\Tmp\\");
    std::strcpy(h.MainIniPath, "C:\\TarvoWin32\\Q_win.ini");
    if (SetSubMainAdress(&h) != 0 || GetSystemData() != 0) return static_cast<Base*>(nullptr);
    h.TranslationSettingsRecord = reinterpret_cast<TranslationSettings*>(b->translation);
    h.DrawingDataPage = &b->page;
    SetOriginalDrawingVOLMARKDataPage(&b->page);
    DefaultDrawingSettings();
    DrawingDataAdress(1);
    SetOutputHostRecord(&h);
    ModuleGlobalsRecord().host = &h;
    const double radius = 0.5;
    std::memcpy(b->settings + 998, &radius, sizeof radius);
    ModuleGlobalsRecord().settings = b->settings;
    Places().count = 1;
    Places().records.assign(2, PlaceRecord{});
    TerminalTypesDefaults(FieldRecords().terminalTypes);
    if (!logical::LogicalPageAllocate()) return static_cast<Base*>(nullptr);
    GridFill();
    CurrentFieldState().pageKind = 2;
    if (!StampMemoryAlloc(2) || StampFileLoad(2, 2, 1) == 0) return static_cast<Base*>(nullptr);
    if (!DrawingFill()) return static_cast<Base*>(nullptr);
    if (OpenPrintDevice() != 0) return static_cast<Base*>(nullptr);
    // The figures the printer gets, recorded once for the cairo side.
    RecorderInstall();
    g_recorded.clear();
    logical::LogicalPageDraw(0);
    b->logical = g_recorded;
    g_recorded.clear();
    docoutput::TitleBlockDraw(0, nullptr, &b->page, RecordRecord);
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      if (t == REC_EMPTY || t == REC_GROUP_START || t == REC_GROUP_END) continue;
      record_data_read(t);
      RecordRecord(t);
    }
    b->whole = g_recorded;
    b->whole.insert(b->whole.end(), b->logical.begin(), b->logical.end());
    docoutput::PrintOutputInstall();
    // The set-up too must run without a message box.
    return AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0) < 0 ? b : static_cast<Base*>(nullptr);
  }();
  AutomationLogClear();
  return base;
}

// The pages of a PDF file: its page objects, "/Type /Page" not followed by "s".
int64_t PdfPageCount(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return -1;
  std::string bytes;
  char piece[65536];
  for (size_t n; (n = std::fread(piece, 1, sizeof piece, f)) > 0;) bytes.append(piece, n);
  std::fclose(f);
  int64_t pages = 0;
  const std::string key = "/Type /Page";
  for (size_t at = bytes.find(key); at != std::string::npos; at = bytes.find(key, at + key.size()))
    pages += at + key.size() < bytes.size() && bytes[at + key.size()] != 's';
  return pages;
}

// Both sides of a print case must have made the same pages: the figures the cairo side
// draws are the ones the printer was handed, recorded once.
bool SamePages(benchmark::State& state, const std::string& pdf, int64_t expected) {
  const int64_t pages = PdfPageCount(pdf);
  state.counters["pages"] = double(pages);
  if (pages == expected) return true;
  state.SkipWithError("the PDF file holds another number of pages");
  return false;
}

// The print path ran without a message box (a service missing, a printer error).
bool NoMessageBox(benchmark::State& state) {
  const int at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0);
  if (at < 0) return true;
  AutomationEvent event{};
  AutomationLogGet(at, &event);
  static std::string text;
  text = std::string("a message box was shown: ") + (event.text ? event.text : "");
  state.SkipWithError(text.c_str());
  return false;
}

// The drawing operations of a file, as counters.
PdfOperations OperationsReported(benchmark::State& state, const std::string& pdf) {
  const PdfOperations ops = PdfOperationsOf(pdf);
  state.counters["moves"] = double(ops.moves);
  state.counters["lines"] = double(ops.lines);
  state.counters["curves"] = double(ops.curves);
  state.counters["strokes"] = double(ops.strokes);
  state.counters["fills"] = double(ops.fills);
  state.counters["texts"] = double(ops.texts);
  return ops;
}

// Each kind of operation within 10 % of the anchor's (the two sides' pens, clips and
// font runs break a batch at slightly different places).
bool SameOperations(benchmark::State& state, const PdfOperations& ours, const PdfOperations& anchor) {
  if (!ours.ok || !anchor.ok) {
    state.SkipWithError("a PDF file could not be read");
    return false;
  }
  const struct {
    const char* what;
    int64_t a, b;
  } kinds[] = {{"sub-paths", ours.moves, anchor.moves},     {"line segments", ours.lines, anchor.lines},
               {"curves", ours.curves, anchor.curves},      {"strokes", ours.strokes, anchor.strokes},
               {"fills", ours.fills, anchor.fills},         {"texts", ours.texts, anchor.texts}};
  for (const auto& k : kinds) {
    const int64_t most = std::max(k.a, k.b);
    if (std::abs(k.a - k.b) * 10 <= most) continue;
    static char text[400];
    int used = std::snprintf(text, sizeof text, "the PDF files differ in %s:", k.what);
    for (const auto& all : kinds)
      used += std::snprintf(text + used, sizeof text - size_t(used), " %s %lld (anchor %lld)", all.what,
                            static_cast<long long>(all.a), static_cast<long long>(all.b));
    state.SkipWithError(text);
    return false;
  }
  return true;
}

// `pages` pages of the figures through plain cairo into a PDF file.
void CairoPages(const std::string& path, const std::vector<Figure>& figures, int pages) {
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 1190.55, 841.89);
  cairo_t* cr = cairo_create(surface);
  for (int page = 0; page < pages; ++page) {
    CairoFigures(cr, figures);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
}

// The anchor's operations for `pages` pages of the figures, made once, untimed.
PdfOperations AnchorOperations(Base* b, const std::vector<Figure>& figures, int pages) {
  const std::string path = b->drive.Linux("anchor_reference.pdf");
  CairoPages(path, figures, pages);
  return PdfOperationsOf(path);
}

void BM_LogicalPageDraw(benchmark::State& state) {
  Base* b = Started();
  if (!b) {
    state.SkipWithError("the graphic base or the printer did not start, or a message box was shown");
    return;
  }
  // A job writes beside a file of its name ("LogicalPage (2).pdf"): each run its own.
  std::filesystem::remove(b->drive.Linux("Printed/LogicalPage.pdf"));
  if (!docoutput::PrintDocumentStart(nullptr, "LogicalPage")) {
    state.SkipWithError("no print document");
    return;
  }
  for (auto _ : state) {
    StartPage(OutputStateRecord.dc);
    SetupDeviceMetrics();
    docoutput::PrintOutputInstall();
    logical::LogicalPageDraw(0);
    EndPage(OutputStateRecord.dc);
  }
  docoutput::PrintDocumentEnd();
  const std::string pdf = b->drive.Linux("Printed/LogicalPage.pdf");
  if (!NoMessageBox(state) || !SamePages(state, pdf, state.iterations())) return;
  const PdfOperations ours = OperationsReported(state, pdf);
  if (!SameOperations(state, ours, AnchorOperations(b, b->logical, int(state.iterations())))) return;
  state.counters["figures"] = double(b->logical.size());
}

void BM_LogicalPageDrawCairo(benchmark::State& state) {
  Base* b = Started();
  if (!b) {
    state.SkipWithError("the graphic base did not start");
    return;
  }
  const std::string path = b->drive.Linux("cairo_logical.pdf");
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 1190.55, 841.89);
  cairo_t* cr = cairo_create(surface);
  for (auto _ : state) {
    CairoFigures(cr, b->logical);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  if (!SamePages(state, path, state.iterations())) return;
  OperationsReported(state, path);
  state.counters["figures"] = double(b->logical.size());
}

void BM_Print100Pages(benchmark::State& state) {
  Base* b = Started();
  if (!b) {
    state.SkipWithError("the graphic base or the printer did not start, or a message box was shown");
    return;
  }
  int32_t printed = 0;
  for (auto _ : state) {
    std::filesystem::remove(b->drive.Linux("Printed/Pages.pdf"));
    if (!docoutput::PrintDocumentStart(nullptr, "Pages")) {
      state.SkipWithError("no print document");
      return;
    }
    for (int page = 0; page < kPages; ++page) printed += docoutput::PrintPage() > 0;
    docoutput::PrintDocumentEnd();
  }
  if (!NoMessageBox(state)) return;
  if (printed != kPages * state.iterations()) return state.SkipWithError("a page was not printed");
  const std::string pdf = b->drive.Linux("Printed/Pages.pdf");
  if (!SamePages(state, pdf, kPages)) return;
  const PdfOperations ours = OperationsReported(state, pdf);
  if (!SameOperations(state, ours, AnchorOperations(b, b->whole, kPages))) return;
  state.counters["pages/s"] = benchmark::Counter(double(printed), benchmark::Counter::kIsRate);
  state.counters["MiB"] = double(std::filesystem::file_size(pdf)) / (1 << 20);
}

void BM_Print100PagesCairo(benchmark::State& state) {
  Base* b = Started();
  if (!b) {
    state.SkipWithError("the graphic base did not start");
    return;
  }
  const std::string path = b->drive.Linux("cairo_pages.pdf");
  for (auto _ : state) CairoPages(path, b->whole, kPages);
  if (!SamePages(state, path, kPages)) return;
  OperationsReported(state, path);
  state.counters["pages/s"] = benchmark::Counter(double(kPages) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["MiB"] = double(std::filesystem::file_size(path)) / (1 << 20);
  state.counters["figures"] = double(b->whole.size());
}

BENCHMARK(BM_LogicalPageDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogicalPageDrawCairo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Print100Pages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Print100PagesCairo)->Unit(benchmark::kMillisecond);

}  // namespace

// The printed files and the temporary drive go when the program ends.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const int status = RunCheckedBenchmarks();
  benchmark::Shutdown();
  if (OutputStateRecord.dc) DeleteDC(OutputStateRecord.dc);
  OutputStateRecord.dc = nullptr;
  delete g_base;
  return status;
}
