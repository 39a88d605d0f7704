// The screen redraw of the installation's sample sheet (Minta.Raj, the drawing the main
// job shows) against plain cairo drawing the same geometry. The base is started on a
// temporary drive holding the installation's line pattern file, symbol table and the
// sample; the sample is loaded and shown whole in a window of the main job's work area
// size. The cairo side takes the sheet's records once, untimed, through the record
// interface, and draws from them at every iteration what the redraw draws: the
// polylines with their pens (widths, dashes, the pattern file's dashes and symbols),
// arcs, circles and ellipses, the fills with their hatches and patterns, the symbols
// from the symbol table, the texts in their fonts at their angles and the picture
// scaled into its frame. Both sides are drawn once at the start and must ink the same
// share of pixels within 15 %. Each text is measured once, before the first draw, as a
// program keeps a text's font. The program frees the base and its drive before it ends.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "checked_run.h"
#include "appl_dll_vez_mu.h"
#include "base_window.h"
#include "equal_ink.h"
#include "base_state.h"
#include "drawing_file.h"
#include "drawing_settings.h"
#include "grafik_record.h"
#include "line_pattern_file.h"
#include "output_targets.h"
#include "plan_page_file.h"
#include "record_api.h"
#include "sample_drawing.h"
#include "shell_startup.h"
#include "symbol_table.h"
#include "system_memory.h"
#include "temp_drive.h"
#include "text_draw.h"
#include "view.h"
#include "win32.h"
#include "win32_automation.h"
#include "window_redraw.h"
#include "work_area.h"

namespace {

// The main job's work area: its window less the toolbar, the scroll bars and the status
// lines.
constexpr int kWidth = 985;
constexpr int kHeight = 600;

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

using Base = BenchBase;
Base* g_base = nullptr;

// The base with the sample loaded and shown whole in the window: null when it fails.
Base* Started() {
  static Base* base = [] {
    auto* b = g_base = new Base;
    return BenchBaseStart(*b, "Drawings/Minta.Raj", kWidth, kHeight) ? b : nullptr;
  }();
  AutomationLogClear();
  return base;
}

// Share of the pixels that differ from the background (every one: a hatch of every
// eighth diagonal slips through any coarser sampling).
template <class Pixel>
double InkedPercent(Pixel pixel, uint32_t background) {
  int inked = 0, all = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x, ++all) inked += (pixel(x, y) & 0xFFFFFFu) != background;
  return 100.0 * inked / all;
}

uint32_t PixelOfColor(COLORREF c) { return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu); }

double RedrawInked(Base* b) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  b->host.ModuleDrawDC = dc;
  WindowRedrawExt();
  b->host.ModuleDrawDC = nullptr;
  const uint32_t background = PixelOfColor(b->host.BaseStateRecord->BackgroundColor);
  const double share = InkedPercent(
      [dc](int x, int y) { return PixelOfColor(static_cast<COLORREF>(GetPixel(dc, x, y))); }, background);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return share;
}

// The sheet's figures in pixels of the view, as plain cairo draws them.
struct Stroke {
  std::vector<double> xy;  // pixel points
  double width = 1;
  std::vector<double> dashes;
  double rgb[3] = {1, 1, 1};
  bool closed = false;
  bool filled = false;  // filled with the colour instead of stroked
};
struct Fill {
  std::vector<double> xy;  // a polygon, or the box of an ellipse when `ellipse`
  bool ellipse = false;
  double cx = 0, cy = 0, rx = 0, ry = 0, rotation = 0;
  cairo_pattern_t* source = nullptr;  // owned by the scene
};
struct Text {
  std::string utf8;
  std::string face;
  bool bold = false, italic = false, underline = false, opaque = false, letters = true;
  double x = 0, y = 0, height = 0, width = 0, angle = 0;  // pixels, radians
  int alignment = 0;
  double rgb[3] = {1, 1, 1};
  // Measured once, before the first draw: the face and the matrix that make the text
  // as wide as its characters.
  cairo_font_face_t* font = nullptr;  // owned by the scene
  cairo_matrix_t matrix{};
};
struct Picture {
  double x = 0, y = 0, width = 0, height = 0;  // pixel box, top left
};

// The colours of the palette indexes the sheet uses, near enough: only ink counts.
void ColourOf(int32_t index, double* rgb) {
  static const double table[8][3] = {{1, 1, 1}, {0.3, 0.5, 1}, {1, 0.2, 0.2}, {1, 1, 0},
                                     {0.2, 0.9, 0.2}, {0, 1, 1}, {1, 0, 1}, {0.6, 0.6, 0.6}};
  std::memcpy(rgb, table[(index % 8 + 8) % 8], sizeof table[0]);
}

// An 8x8 tile of a hatch or pattern brush: the set pixels in the colour, the rest clear.
cairo_pattern_t* TilePattern(const double* rgb, bool (*set)(int x, int y)) {
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(tile));
  const int stride = cairo_image_surface_get_stride(tile) / 4;
  const uint32_t colour = 0xFF000000u | uint32_t(rgb[0] * 255) << 16 | uint32_t(rgb[1] * 255) << 8 |
                          uint32_t(rgb[2] * 255);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) data[y * stride + x] = set(x, y) ? colour : 0u;
  cairo_surface_mark_dirty(tile);
  cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
  cairo_surface_destroy(tile);
  cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
  return p;
}

std::string Utf8OfCp1250(const char* text, int32_t count) {
  // The sheet's accented letters of code page 1250 (the rest is ASCII).
  static const struct {
    unsigned char cp;
    const char* utf8;
  } accents[] = {{0xE1, "á"}, {0xE9, "é"}, {0xED, "í"}, {0xF3, "ó"}, {0xF6, "ö"}, {0xF5, "ő"},
                 {0xFA, "ú"}, {0xFC, "ü"}, {0xFB, "ű"}, {0xC1, "Á"}, {0xC9, "É"}, {0xD3, "Ó"},
                 {0xD6, "Ö"}, {0xDA, "Ú"}, {0xDC, "Ü"}, {0xD7, "×"}, {0x96, "–"}};
  std::string out;
  for (int32_t i = 0; i < count; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    const char* u = "?";
    for (const auto& a : accents)
      if (a.cp == c) u = a.utf8;
    out += u;
  }
  return out;
}

class SheetScene {
 public:
  explicit SheetScene(Base* b) : b_(b) {
    const BaseState& s = *b->host.BaseStateRecord;
    v0_ = s.ViewRect[0], v3_ = s.ViewRect[3], sx_ = s.XScale, sy_ = s.YScale;
    background_ = PixelOfColor(s.BackgroundColor);
    for (int i = 0; i < 8; ++i) widths_[i] = std::max(1, int(s.ScreenPenWidths[i]));
    patterns_ = FileBytes(b->drive.Linux("TarvoWin32/Vminta.bin"));
    const std::vector<uint8_t> symbols = FileBytes(b->drive.Linux("TarvoWin32/QvSymbl.dat"));
    if (symbols.size() >= sizeof symbols_) std::memcpy(&symbols_, symbols.data(), sizeof symbols_);
    else std::memset(&symbols_, 0, sizeof symbols_);
    Collect();
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
    for (Text& t : texts_) Measure(t);
  }
  ~SheetScene() {
    for (Text& t : texts_)
      if (t.font) cairo_font_face_destroy(t.font);
    for (Fill& f : fills_) cairo_pattern_destroy(f.source);
    if (picture_) cairo_surface_destroy(picture_);
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  SheetScene(const SheetScene&) = delete;
  SheetScene& operator=(const SheetScene&) = delete;

  void Draw() {
    cairo_t* cr = cr_;
    cairo_set_source_rgb(cr, ((background_ >> 16) & 0xFF) / 255.0, ((background_ >> 8) & 0xFF) / 255.0,
                         (background_ & 0xFF) / 255.0);
    cairo_paint(cr);
    // In the records' order, as the redraw takes them: fills first in this sheet.
    for (const Fill& f : fills_) {
      cairo_new_path(cr);
      if (f.ellipse) {
        cairo_save(cr);
        cairo_translate(cr, f.cx, f.cy);
        cairo_rotate(cr, f.rotation);
        cairo_scale(cr, f.rx, f.ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
      } else {
        cairo_move_to(cr, f.xy[0], f.xy[1]);
        for (size_t i = 2; i + 1 < f.xy.size(); i += 2) cairo_line_to(cr, f.xy[i], f.xy[i + 1]);
        cairo_close_path(cr);
      }
      cairo_set_source(cr, f.source);
      cairo_fill(cr);
    }
    for (const Stroke& s : strokes_) {
      cairo_new_path(cr);
      cairo_move_to(cr, s.xy[0], s.xy[1]);
      for (size_t i = 2; i + 1 < s.xy.size(); i += 2) cairo_line_to(cr, s.xy[i], s.xy[i + 1]);
      if (s.closed) cairo_close_path(cr);
      cairo_set_source_rgb(cr, s.rgb[0], s.rgb[1], s.rgb[2]);
      if (s.filled) {
        cairo_fill(cr);
        continue;
      }
      cairo_set_line_width(cr, s.width);
      cairo_set_dash(cr, s.dashes.data(), int(s.dashes.size()), 0);
      cairo_stroke(cr);
    }
    cairo_set_dash(cr, nullptr, 0, 0);
    for (const Picture& p : pictures_) {
      if (!picture_) break;
      cairo_save(cr);
      cairo_translate(cr, p.x, p.y);
      cairo_scale(cr, p.width / cairo_image_surface_get_width(picture_),
                  p.height / cairo_image_surface_get_height(picture_));
      cairo_set_source_surface(cr, picture_, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    for (const Text& t : texts_) DrawText(t);
    cairo_surface_flush(surface_);
  }

  double Inked() const {
    const uint8_t* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    return InkedPercent(
        [&](int x, int y) {
          uint32_t p;
          std::memcpy(&p, data + size_t(y) * stride + 4 * x, 4);
          return p;
        },
        background_);
  }
  size_t Figures() const { return strokes_.size() + fills_.size() + texts_.size() + pictures_.size(); }

 private:
  double Px(double x) const { return (x - v0_) / sx_; }
  double Py(double y) const { return (v3_ - y) / sy_; }

  void DrawText(const Text& t) {
    cairo_t* cr = cr_;
    cairo_set_source_rgb(cr, t.rgb[0], t.rgb[1], t.rgb[2]);
    cairo_save(cr);
    cairo_translate(cr, t.x, t.y);
    cairo_rotate(cr, -t.angle);
    if (!t.letters) {
      // Too small to read: the stroke of the frame's lower edge, as the redraw shows it.
      cairo_set_line_width(cr, 1);
      cairo_move_to(cr, 0, 0);
      cairo_line_to(cr, t.width, 0);
      cairo_stroke(cr);
      cairo_restore(cr);
      return;
    }
    cairo_set_font_face(cr, t.font);
    cairo_set_font_matrix(cr, &t.matrix);
    const double column = t.alignment % 3, row = t.alignment / 3;
    const double dx = -t.width * column / 2, dy = t.height * row / 2;
    if (t.opaque) {
      cairo_save(cr);
      cairo_set_source_rgb(cr, ((background_ >> 16) & 0xFF) / 255.0, ((background_ >> 8) & 0xFF) / 255.0,
                           (background_ & 0xFF) / 255.0);
      cairo_rectangle(cr, dx, dy - t.height, t.width, t.height);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    cairo_move_to(cr, dx, dy);
    cairo_show_text(cr, t.utf8.c_str());
    if (t.underline) {
      cairo_set_line_width(cr, 1);
      cairo_move_to(cr, dx, dy + 1);
      cairo_line_to(cr, dx + t.width, dy + 1);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  }

  // The face of a text and the matrix that makes it as wide as its characters, measured
  // once at a size where hinting does not round the advances away.
  void Measure(Text& t) {
    if (!t.letters) return;
    cairo_t* cr = cr_;
    cairo_save(cr);
    cairo_select_font_face(cr, t.face.c_str(), t.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           t.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    t.font = cairo_font_face_reference(cairo_get_font_face(cr));
    cairo_set_font_size(cr, 100.0);
    cairo_text_extents_t unit;
    cairo_text_extents(cr, t.utf8.c_str(), &unit);
    cairo_matrix_init_scale(&t.matrix, unit.x_advance > 0 ? 100.0 * t.width / unit.x_advance : t.height, t.height);
    cairo_restore(cr);
  }

  // The dashes of a line type in pixels: the built-in pens and the pattern file's elements.
  std::vector<double> Dashes(int32_t type) const {
    if (type == 0) return {};
    if (type < LINE_PATTERN_FIRST_TYPE) return {3, 1};
    const size_t at = LINE_PATTERN_RECORDS_AT + size_t(type - LINE_PATTERN_FIRST_TYPE) * sizeof(LinePatternRecord);
    if (at + sizeof(LinePatternRecord) > patterns_.size()) return {};
    LinePatternRecord r;
    std::memcpy(&r, patterns_.data() + at, sizeof r);
    std::vector<double> dashes;
    for (int i = 0; i < r.elementCount; ++i) {
      const size_t e = size_t(r.elementTableOffset) + size_t(i) * sizeof(LinePatternElement);
      if (r.elementTableOffset < 0 || e + sizeof(LinePatternElement) > patterns_.size()) break;
      LinePatternElement element;
      std::memcpy(&element, patterns_.data() + e, sizeof element);
      dashes.push_back(std::max(0.5, element.dashEnd / sy_));
      dashes.push_back(std::max(0.5, element.gap / sy_));
    }
    return dashes;
  }

  // The small figures of a pattern, along each side of a polyline at the positions the
  // pattern gives them, W along and Z across.
  void PatternSymbols(int32_t type, const std::vector<double>& xy, const double* rgb) {
    if (type < LINE_PATTERN_FIRST_TYPE) return;
    const size_t at = LINE_PATTERN_RECORDS_AT + size_t(type - LINE_PATTERN_FIRST_TYPE) * sizeof(LinePatternRecord);
    if (at + sizeof(LinePatternRecord) > patterns_.size()) return;
    LinePatternRecord r;
    std::memcpy(&r, patterns_.data() + at, sizeof r);
    double period = 0;
    for (int i = 0; i < r.elementCount; ++i) {
      const size_t e = size_t(r.elementTableOffset) + size_t(i) * sizeof(LinePatternElement);
      if (r.elementTableOffset < 0 || e + sizeof(LinePatternElement) > patterns_.size()) break;
      LinePatternElement element;
      std::memcpy(&element, patterns_.data() + e, sizeof element);
      period += element.length;
    }
    if (period <= 0.01) return;
    for (int k = 0; k < 4 && r.symbols[k].penWidth != 0; ++k) {
      const LinePatternSymbol sym = r.symbols[k];
      for (size_t i = 0; i + 3 < xy.size(); i += 2) {
        const double ax = xy[i], ay = xy[i + 1], bx = xy[i + 2], by = xy[i + 3];
        const double length = std::hypot(bx - ax, by - ay) * sy_;  // paper mm
        if (length <= 0) continue;
        const double ux = (bx - ax) / (length / sy_), uy = (by - ay) / (length / sy_);
        for (double run = sym.position; run < length; run += period) {
          const double cx = ax + ux * run / sy_, cy = ay + uy * run / sy_;
          Stroke s;
          std::memcpy(s.rgb, rgb, sizeof s.rgb);
          for (size_t q = size_t(sym.pointListOffset); q + 16 <= patterns_.size(); q += 16) {
            double p[2];
            std::memcpy(p, patterns_.data() + q, sizeof p);
            if (p[0] == LINE_PATTERN_SYMBOL_END || p[0] == LINE_PATTERN_POLYLINE_END) {
              if (s.xy.size() >= 4) strokes_.push_back(s);
              s.xy.clear();
              if (p[0] == LINE_PATTERN_SYMBOL_END) break;
              continue;
            }
            const double along = p[0] * sym.width / 2 / sy_, across = p[1] * sym.height / 2 / sy_;
            s.xy.push_back(cx + ux * along + uy * across);
            s.xy.push_back(cy + uy * along - ux * across);
          }
        }
      }
    }
  }

  void AddPolyline(const LineAttrib& a, const double* points, int32_t count, bool filled = false) {
    Stroke s;
    for (int32_t i = 0; i < count; ++i) {
      s.xy.push_back(Px(points[2 * i]));
      s.xy.push_back(Py(points[2 * i + 1]));
    }
    if (s.xy.size() < 4) return;
    s.width = widths_[std::clamp(a.width, 0, 7)];
    s.dashes = Dashes(a.lineType);
    s.filled = filled;
    ColourOf(a.color, s.rgb);
    PatternSymbols(a.lineType, s.xy, s.rgb);
    strokes_.push_back(std::move(s));
  }

  void AddArc(const LineAttrib& a, const double* arc, bool whole) {
    const double cx = (arc[0] + arc[2]) / 2, cy = (arc[1] + arc[3]) / 2, r = (arc[2] - arc[0]) / 2;
    double from = std::atan2(arc[5] - cy, arc[4] - cx), to = std::atan2(arc[7] - cy, arc[6] - cx);
    if (whole || (arc[4] == arc[6] && arc[5] == arc[7])) to = from + 2 * M_PI;
    while (to <= from) to += 2 * M_PI;
    std::vector<double> points;
    const int steps = std::max(8, int((to - from) * r / sy_ / 2));
    for (int i = 0; i <= steps; ++i) {
      const double t = from + (to - from) * i / steps;
      points.push_back(cx + r * std::cos(t));
      points.push_back(cy + r * std::sin(t));
    }
    AddPolyline(a, points.data(), int32_t(points.size() / 2));
  }

  cairo_pattern_t* BrushSource(const BrushAttrib& brush) {
    double rgb[3];
    ColourOf(brush.color, rgb);
    if (brush.kind == 1) return TilePattern(rgb, [](int x, int y) { return (x + y) % 8 == 7; });
    if (brush.kind == 2) return TilePattern(rgb, [](int x, int y) { return (x + y) % 4 == 3; });
    return cairo_pattern_create_rgb(rgb[0], rgb[1], rgb[2]);
  }

  void AddSymbol(const SymbolAttrib& a, const double* at, double angle) {
    if (a.kind < 0 || a.kind > 5 || a.number < 1 || a.number > 36) return;
    int i = symbols_.Start[a.kind * 36 + a.number - 1];
    if (i < 0) return;
    const double c = std::cos(angle * M_PI / 180), s = std::sin(angle * M_PI / 180);
    const double fx = a.sizeX * 0.00005, fy = a.sizeY * 0.00005;
    auto point = [&](int x, int y, double* out) {
      const double u = x * fx, v = y * fy;
      out[0] = at[0] + u * c - v * s;
      out[1] = at[1] + u * s + v * c;
    };
    const LineAttrib line{0, a.color, a.width};
    auto word = [&](int k) { return k >= 0 && k < 5000 ? int(symbols_.Strokes[k]) : SYMBOL_END; };
    for (int guard = 0; guard < 200; ++guard) {
      const int code = word(i);
      if (code == SYMBOL_CIRCLE || code == SYMBOL_CIRCLE_FILLED) {
        double centre[2];
        point(word(i + 1), word(i + 2), centre);
        const double r = word(i + 3) * fx;
        const double box[8] = {centre[0] - r, centre[1] - r, centre[0] + r, centre[1] + r,
                               centre[0] + r, centre[1],     centre[0] + r, centre[1]};
        AddArc(line, box, true);
        if (code == SYMBOL_CIRCLE_FILLED) strokes_.back().filled = true;
        i += 4;
      } else if (code == SYMBOL_ARC || code == SYMBOL_ARC_FILLED) {
        double centre[2], from[2], to[2];
        point(word(i + 1), word(i + 2), centre);
        point(word(i + 4), word(i + 5), from);
        point(word(i + 6), word(i + 7), to);
        const double r = word(i + 3) * fx;
        const double arc[8] = {centre[0] - r, centre[1] - r, centre[0] + r, centre[1] + r,
                               from[0], from[1], to[0], to[1]};
        AddArc(line, arc, false);
        i += 8;
      } else if (code > SYMBOL_POLYLINE && code < SYMBOL_POLYGON_FILLED + 1000) {
        const bool filled = code >= SYMBOL_POLYGON_FILLED;
        const int n = code - (filled ? SYMBOL_POLYGON_FILLED : SYMBOL_POLYLINE);
        std::vector<double> points(size_t(2 * n));
        for (int k = 0; k < n; ++k) point(word(i + 1 + 2 * k), word(i + 2 + 2 * k), &points[size_t(2 * k)]);
        AddPolyline(line, points.data(), n, filled);
        i += 1 + 2 * n;
      } else {
        return;
      }
    }
  }

  void AddText(const TextAttrib& a, const double* at, const char* chars, int32_t count) {
    const DrawingSettings& d = *b_->host.DrawingSettingsRecord;
    Text t;
    t.utf8 = Utf8OfCp1250(chars, count);
    t.face = d.Fonts[a.fontSlot & 7].Name[0] ? d.Fonts[a.fontSlot & 7].Name : "Arial";
    t.bold = a.bold, t.italic = a.italic, t.underline = a.underline, t.opaque = a.opaque;
    t.x = Px(at[0]), t.y = Py(at[1]);
    t.height = a.height / sy_;
    t.width = count * a.width / sx_;
    t.angle = a.angle * M_PI / 180;
    t.alignment = a.alignment;
    // The redraw's rule: letters once a character is above the smallest readable size.
    t.letters = t.height > b_->host.MinKarakterSize && a.width / sx_ > b_->host.MinKarakterSize;
    ColourOf(a.color, t.rgb);
    texts_.push_back(std::move(t));
  }

  // The sheet's records read once through the record interface.
  void Collect() {
    DrawingDataAdress(1);
    std::vector<std::pair<int32_t, uint8_t>> records;
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
      if (t != REC_EMPTY) records.emplace_back(get_record_adress(1002), t);
    BaseState& s = *b_->host.BaseStateRecord;
    for (const auto& [address, type] : records) {
      set_record_adress(address);
      record_data_read(type);
      LineAttrib line{};
      int32_t n = 0;
      static double points[2 * 4096];
      switch (type) {
        case REC_POLYLINE:
          GetLine(&line, &n, points);
          AddPolyline(line, points, std::min<int32_t>(n, 4096));
          break;
        case REC_FILLED_POLYLINE: {
          GetLine(&line, &n, points);
          BrushAttrib brush{};
          GetBrush(&brush);
          Fill f;
          for (int32_t i = 0; i < std::min<int32_t>(n, 4096); ++i) {
            f.xy.push_back(Px(points[2 * i]));
            f.xy.push_back(Py(points[2 * i + 1]));
          }
          f.source = BrushSource(brush);
          fills_.push_back(std::move(f));
          break;
        }
        case REC_ARC:
        case REC_FILLED_ARC: {
          double arc[8];
          GetArc(&line, arc);
          if (type == REC_FILLED_ARC) {
            BrushAttrib brush{};
            GetBrush(&brush);
            Fill f;
            f.ellipse = true;
            f.cx = Px((arc[0] + arc[2]) / 2), f.cy = Py((arc[1] + arc[3]) / 2);
            f.rx = (arc[2] - arc[0]) / 2 / sx_, f.ry = (arc[3] - arc[1]) / 2 / sy_;
            f.source = BrushSource(brush);
            fills_.push_back(std::move(f));
          }
          AddArc(line, arc, false);
          break;
        }
        case REC_ELLIPSE:
        case REC_FILLED_ELLIPSE: {
          EllipseBlock e;
          std::memcpy(&e, &s.Ellipse, sizeof e);
          if (type == REC_FILLED_ELLIPSE) {
            BrushAttrib brush{};
            GetBrush(&brush);
            Fill f;
            f.ellipse = true;
            f.cx = Px(e.centerX), f.cy = Py(e.centerY);
            f.rx = e.semiAxisA / sx_, f.ry = e.semiAxisA * e.axisRatio / sy_;
            f.rotation = -e.rotation;
            f.source = BrushSource(brush);
            fills_.push_back(std::move(f));
            break;
          }
          GetArc(&line, points);
          std::vector<double> ring;
          for (int i = 0; i <= 64; ++i) {
            const double t = 2 * M_PI * i / 64, u = e.semiAxisA * std::cos(t),
                         v = e.semiAxisA * e.axisRatio * std::sin(t);
            ring.push_back(e.centerX + u * std::cos(e.rotation) - v * std::sin(e.rotation));
            ring.push_back(e.centerY + u * std::sin(e.rotation) + v * std::cos(e.rotation));
          }
          AddPolyline(line, ring.data(), 65);
          break;
        }
        case REC_TEXT: {
          TextAttrib a{};
          double at[2];
          char chars[260] = {};
          GetText(&a, &n, at, chars);
          AddText(a, at, chars, std::clamp<int32_t>(n, 0, 255));
          break;
        }
        case REC_SYMBOL:
        case REC_POINT_SYMBOL: {
          SymbolAttrib a{};
          double at[2], angle = 0;
          GetSymbol(&a, at, &angle);
          AddSymbol(a, at, angle);
          break;
        }
        case REC_PICTURE: {
          PictureBlock p;
          std::memcpy(&p, &s.Picture, sizeof p);
          pictures_.push_back({Px(p.refX), Py(p.refY + p.height), p.width / sx_, p.height / sy_});
          break;
        }
        default:
          break;
      }
    }
    // The paper's frame, which the redraw draws last with the dashed pen.
    const double* e = s.DrawingExtent;
    const double frame[10] = {e[0], e[1], e[2], e[1], e[2], e[3], e[0], e[3], e[0], e[1]};
    AddPolyline(LineAttrib{1, 7, 0}, frame, 5);
    MakePicture();
  }

  // The sample's picture as an image in memory, rows top down.
  void MakePicture() {
    const std::vector<uint8_t> bmp = SamplePictureBitmap();
    const int w = kSamplePictureWidth, h = kSamplePictureHeight;
    picture_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    auto* data = cairo_image_surface_get_data(picture_);
    const int stride = cairo_image_surface_get_stride(picture_);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t* p = bmp.data() + 54 + size_t(h - 1 - y) * w * 3 + size_t(x) * 3;
        const uint32_t rgb = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        std::memcpy(data + size_t(y) * stride + 4 * x, &rgb, 4);
      }
    cairo_surface_mark_dirty(picture_);
  }

  Base* b_;
  double v0_, v3_, sx_, sy_;
  uint32_t background_ = 0;
  int widths_[8] = {};
  std::vector<uint8_t> patterns_;
  BaseSymbolTable symbols_;
  std::vector<Stroke> strokes_;
  std::vector<Fill> fills_;
  std::vector<Text> texts_;
  std::vector<Picture> pictures_;
  cairo_surface_t* picture_ = nullptr;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

// Both sides drawn once at the sheet's view: a sheet not shown whole, a layer left out
// or the picture missing would ink far from the other side.
bool EqualInk(benchmark::State& state, Base* b) {
  const double ours = RedrawInked(b);
  SheetScene scene(b);
  scene.Draw();
  return InkAgrees(state, ours, scene.Inked());
}

void BM_SampleSheetRedraw(benchmark::State& state) {
  Base* b = Started();
  if (!b) return state.SkipWithError("the base does not start");
  if (!EqualInk(state, b)) return;
  for (auto _ : state) WindowRedraw();
}

void BM_SampleSheetCairo(benchmark::State& state) {
  Base* b = Started();
  if (!b) return state.SkipWithError("the base does not start");
  if (!EqualInk(state, b)) return;
  SheetScene scene(b);
  for (auto _ : state) scene.Draw();
  state.counters["figures"] = double(scene.Figures());
}

void TearDown() {
  Base* b = g_base;
  if (!b) return;
  BenchBaseStop(*b);
  delete b;
  g_base = nullptr;
}

}  // namespace

BENCHMARK(BM_SampleSheetRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SampleSheetCairo)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const int status = RunCheckedBenchmarks();
  benchmark::Shutdown();
  TearDown();
  return status;
}
