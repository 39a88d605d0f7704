// The description lines of a reported drawing element.
#include "element_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "check_selection.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "line_draw.h"
#include "numeric_fields.h"
#include "plans/error_log.h"
#include "stores/field_unit.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// Passed with every located line; a plain continuation line carries no position.
constexpr int32_t kPointLocation = 1;
constexpr double kTwoPi = 6.283185005187988;
// This equals 360 / kTwoPi with the slightly short kTwoPi above, not exactly 180/π, so one added
// turn converts back to 360 degrees. Change the two constants together.
constexpr double kDegrees = 57.29578226691561;
// The single-precision machine epsilon, 2^-23. It serves as the tolerance for calling an arc a
// circle and as the smallest semi-axis for which an ellipse is described.
constexpr double kFloatEpsilon = 1.1920928955078125e-07;

// Page number that Located attaches to its lines. ElementReportPage has to set it before a report
// is written, otherwise the locations point to page 0 or to the page of the previous report.
int32_t g_page = 0;

// A text of the graphic system's language table by its offset, with the default where
// the table has none.
std::string HostText(int32_t offset, const char* utf8) {
  // The offset counts bytes from the start of the table, it is not an entry number. A missing
  // host, a missing table and an empty entry all lead to the default, which is converted to code
  // page 1250. At most 64 bytes of an entry are taken.
  const ApplDllVezMu* host = ModuleHost();
  const char* table = host ? static_cast<const char*>(host->BaseTextTable) : nullptr;
  if (!table || !table[offset]) return cp1250::FromUtf8(utf8);
  return std::string(table + offset, strnlen(table + offset, 64));
}

std::string ShellText(int32_t id, const char* utf8) {
  // The buffer starts empty, so a call that writes nothing into it also ends in the default text.
  char text[160] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? std::string(text) : cp1250::FromUtf8(utf8);
}

const DrawingSettings* Settings() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->DrawingSettingsRecord : nullptr;
}

std::string Unit() {
  const DrawingSettings* s = Settings();
  char unit[4] = "mm";
  if (s) {
    // Exactly three bytes are copied and the terminator is set separately, so a unit that fills
    // all three bytes still ends properly. Without a settings record the unit stays "mm".
    std::memcpy(unit, s->UnitText, 3);
    unit[3] = 0;
  }
  return "[" + std::string(unit) + "]";
}

// Adds a line to the report as a continuation, without a location. Lines that belong to a point of
// the drawing go through Located instead.
void Line(const std::string& text) { HibaNaplo(kErrorContinuation, text.c_str()); }

void Located(const std::string& text, double x, double y) {
  ErrorListAddLocation(text.c_str(), kPointLocation, FieldUnit().currentField, 0, g_page, x, y);
}

std::string Number(const char* format, double value) {
  char text[64] = "";
  FormatNumberSafe(text, format, value);
  return text;
}

// "      -label X: 1.00 [mm]" and the Y line with the point as its location.
void PointLines(const std::string& label, double x, double y) {
  Line("      -" + label + Number(" X: %.2f ", x) + Unit());
  Located("      -" + label + Number(" Y: %.2f ", y) + Unit(), x, y);
}

void AngleLine(const std::string& label, const char* format, double degrees) {
  Line("      -" + label + Number(format, degrees) + "[" + HostText(3059, "fok") + "]");
}

// The drawing's width of an element's width index in millimetres. The drawing keeps
// eight widths; an element of index 8 is drawn with the first, so that is its width.
double LineWidthOf(int32_t index) {
  const DrawingSettings* s = Settings();
  if (!s) return 0.0;
  if (index < 0 || index >= static_cast<int32_t>(sizeof s->LineWidths / sizeof s->LineWidths[0])) index = 0;
  return s->LineWidths[index];
}

std::string Trimmed(const char* text, size_t size) {
  // strnlen keeps the read inside the buffer when the text fills it without a terminator; after
  // that only trailing blanks are dropped.
  std::string s(text, strnlen(text, size));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The pen (its number + 1), the width of its index (outside 0-8 the width and index 0)
// and the named line style of an element, each line led by `lead`.
void PenWidthStyleLines(const std::string& lead, const char* penFormat, const char* widthFormat, int32_t pen,
                        int32_t width, int32_t lineType) {
  char text[200];
  // penFormat carries its own lead and must take a string and then an integer; widthFormat must
  // take one double. The compiler can't check them here, so a new caller has to keep to that
  // order.
  std::snprintf(text, sizeof text, penFormat, HostText(2230, "Toll").c_str(), pen + 1);
  Line(text);
  // Index 8 passes this check and is printed as 8, while LineWidthOf gives it the width of slot 0.
  // Index 9 or -1 is printed as 0, with that same width.
  const int32_t index = width >= 0 && width <= 8 ? width : 0;
  std::snprintf(text, sizeof text, "%s%s %s (%i.)", lead.c_str(), HostText(2423, "Vastagság").c_str(),
                Number(widthFormat, LineWidthOf(index)).c_str(), index);
  Line(text);
  char style[64] = "";
  SpecVonalNevOlv(lineType, style, sizeof style);
  std::snprintf(text, sizeof text, "%s%s '%s' (%i.)", lead.c_str(), HostText(2444, "Vonaltípus").c_str(),
                Trimmed(style, sizeof style).c_str(), lineType);
  Line(text);
}

}  // namespace

void ElementReportPage(int32_t page) { g_page = page; }

std::string ElementClassText(int32_t g) {
  // The ranges include both ends: 28064 is still in the second range, while 28065 matches nothing
  // and falls through to the last text. A new class therefore needs its own test above the final
  // return. Zero gives an empty string, so the heading in ReportElement then ends after the kind
  // of element.
  if (g == 0) return "";
  if (g >= 800000 && g <= 800127) return ShellText(339, "Áramúti vezeték");
  if (g >= 28000 && g <= 28064) return ShellText(340, "Gyűjtősín");
  if (g >= 30000 && g <= 30064) return ShellText(341, "Rajzolt vezeték");
  if (g == 10000) return ShellText(337, "Rajzelem");
  if (g == 10010) return ShellText(338, "Szöveg");
  if (g == 10001) return ShellText(308, "Egyvonalas szöveg");
  if (g == 32001) return ShellText(342, "Tervlapszöveg");
  if (g == 20001 || g == 20002) return ShellText(366, "Raszterpont") + ShellText(364, " alsó felirata");
  if (g == 20003) return ShellText(366, "Raszterpont") + ShellText(365, " felső felirata");
  return ShellText(344, "Lapcsatlakozó felirata");
}

std::string ElementGroupName(const char* name) {
  // Null, an empty name and a name starting with a blank or control character all count as
  // unnamed. The cast matters where char is signed: an accented first letter such as 0xC1 would
  // otherwise be negative and pass for a control character.
  if (!name || static_cast<unsigned char>(name[0]) < '!') return HostText(2118, "Név nélküli csoport");
  const struct {
    const char* name;
    int32_t offset;
    const char* text;
  } known[] = {{"DimensionBlokk-Line", 2262, "Hosszméret"},
               {"DimensionBlokk-Circ", 2294, "Körméret"},
               {"DimensionBlokk-Angle", 2327, "Szögméret"},
               {"TextBlokk", 2358, "Szövegblokk"}};
  for (const auto& k : known)
    if (std::strcmp(name, k.name) == 0) return HostText(k.offset, k.text);
  // Names outside the table are the user-visible name themselves and are returned unchanged.
  return name;
}

void ReportElementLayer(int32_t layer) {
  char text[160];
  std::snprintf(text, sizeof text, "    -%s '%s' (%i.)", HostText(2141, "Réteg").c_str(), CheckLayerNameOf(layer), layer);
  Line(text);
}

void ReportPenWidthStyle() {
  LineAttrib a{};
  // Only the attributes are wanted here; ReportPolylinePoints calls GetLine again with buffers for
  // the points.
  GetLine(&a, nullptr, nullptr);
  PenWidthStyleLines("    -", "    -%s (%i.)", "%.2f [mm]", a.color, a.width, a.lineType);
}

void ReportPolylinePoints() {
  LineAttrib a{};
  int32_t count = 0;
  // Two doubles per point, x then y, with room for the largest polyline.
  std::vector<double> points(2 * MAX_POLYLINE_POINTS);
  GetLine(&a, &count, points.data());
  // The second limit keeps the reads inside the buffer should the count exceed
  // MAX_POLYLINE_POINTS. Every point gets its own location, so each line leads to its place on the
  // page.
  for (int32_t i = 0; i < count && i < MAX_POLYLINE_POINTS; ++i) {
    const double x = points[2 * i], y = points[2 * i + 1];
    char text[160];
    std::snprintf(text, sizeof text, "      %i. %s %s", i + 1, Number("X=%7.2f [mm]", x).c_str(),
                  Number("Y=%7.2f [mm]", y).c_str());
    Located(text, x, y);
  }
}

void ReportTextSettings() {
  TextAttrib a{};
  int32_t count = 0;
  double position[2] = {};
  std::vector<char> characters(4096, 0);
  GetText(&a, &count, position, characters.data());
  // The length is held to 0-4095, one less than the zero-filled buffer, and strnlen below also
  // stops at an earlier terminator.
  const int32_t length = count < 0 ? 0 : count > 4095 ? 4095 : count;
  Line("      -" + HostText(2641, "Szöveg") + " " + std::string(characters.data(), strnlen(characters.data(), length)));
  PointLines(HostText(3213, "Pozíció"), position[0], position[1]);
  char text[160];
  std::snprintf(text, sizeof text, "      -%s - (%i.)", HostText(2230, "Toll").c_str(), a.color + 1);
  Line(text);
  Line("      -" + HostText(2726, "Szélesség") + Number(" %.2f", a.width));
  Line("      -" + HostText(2751, "Magasság") + Number(" %.2f", a.height));
  Line("      -" + HostText(2777, "Szög") + Number(" %.2f", a.angle) + " [" + HostText(3059, "fok") + "]");
  // Each option says what it does when on; the plain ones share the host's "yes".
  const struct {
    int32_t label;
    const char* labelText;
    bool on;
    int32_t onEntry;
    // The flag of the fifth row is inverted: the option shows as on when keepUpsideDown is 0. An
    // option that is off prints only " -".
    const char* onText;
  } options[] = {{2799, "Dőlt", a.italic != 0, 3008, "dőlt betűk"},
                 {2816, "Félkövér", a.bold != 0, 3023, "vastag betűk"},
                 {2836, "Aláhúzott", a.underline != 0, 2938, "igen"},
                 {2853, "Átlátszatlan", a.opaque != 0, 3043, "takarja a hátteret"},
                 {2872, "Fejjel lefelé is", a.keepUpsideDown == 0, 2938, "igen"},
                 {2893, "Fordítandó", a.translation != 0, 2938, "igen"}};
  for (const auto& o : options)
    Line("      -" + HostText(o.label, o.labelText) + (o.on ? " + " + HostText(o.onEntry, o.onText) : " -"));
  // An alignment outside 0-8 is shown as 0, which keeps both the array index and the table offset
  // valid.
  const int32_t alignment = a.alignment >= 0 && a.alignment <= 8 ? a.alignment : 0;
  static const char* const kAlignments[9] = {"bal alul", "középen alul", "jobb alul", "bal középen", "középen",
                                             "jobb középen", "bal felül", "középen felül", "jobb felül"};
  // The nine alignment entries stand 18 bytes apart in the language table: alignment 4 is read at
  // 2479 + 72 = 2551.
  Line("      -" + HostText(2918, "Igazítás") + " " + HostText(2479 + 18 * alignment, kAlignments[alignment]));
}

void ReportDimensionSettings() {
  // Used for point symbols as well as symbols. Kind, number and pen are stored from 0 and shown
  // from 1.
  SymbolAttrib a{};
  GetSymbol(&a, nullptr, nullptr);
  char text[200];
  std::snprintf(text, sizeof text, "      -%s %i.", HostText(3167, "Szimbólum száma").c_str(), a.kind + 1);
  Line(text);
  std::snprintf(text, sizeof text, "      -%s %i.", HostText(3194, "Második szám").c_str(), a.number + 1);
  Line(text);
  PenWidthStyleLines("      -", "      -%s - (%i.)", " %.2f [mm]", a.color, a.width, a.lineType);
}

void ReportDimensionPosition() {
  SymbolAttrib a{};
  double position[2] = {}, angle = 0;
  GetSymbol(&a, position, &angle);
  PointLines(HostText(3213, "Pozíció"), position[0], position[1]);
  // The sign is turned for display: a stored angle of 30 prints as -30.00. Pictures, blocks and
  // ellipses are shown the same way.
  AngleLine(HostText(1633, "Szög"), ": %.2f ", -angle);
  Line("      -" + HostText(3714, "Szélesség:") + Number(" %5.2f ", a.sizeX) + Unit());
  Line("      -" + HostText(3735, "Magasság:") + Number(" %5.2f ", a.sizeY) + Unit());
}

void ReportFillSettings() {
  BrushAttrib b{};
  GetBrush(&b);
  char text[160];
  std::snprintf(text, sizeof text, "      -%s - (%i.)", HostText(2230, "Toll").c_str(), b.color + 1);
  Line(text);
  // Offsets and names are paired by index, and the offsets don't ascend with the kind. Kinds
  // outside 0-2 share the last entry.
  const int32_t offsets[4] = {3073, 3117, 3098, 3138};
  const char* const names[4] = {"tömör", "vonalkázott", "mintázott", "egyéb"};
  const int kind = b.kind >= 0 && b.kind <= 2 ? b.kind : 3;
  Line("      -" + HostText(2444, "Stílus") + " " + HostText(offsets[kind], names[kind]));
}

void ReportArcGeometry(int32_t recordType) {
  LineAttrib a{};
  double arc[8] = {};
  GetArc(&a, arc);
  // The eight values are two opposite corners of the bounding box, then the start point and the
  // end point.
  const double x1 = arc[0], y1 = arc[1], x2 = arc[2], y2 = arc[3], xs = arc[4], ys = arc[5], xe = arc[6], ye = arc[7];
  const double rx = std::fabs(x1 - x2) / 2, ry = std::fabs(y1 - y2) / 2;
  const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  // k is the height-to-width ratio. Dividing y distances by it stretches the ellipse to a circle,
  // where atan2 gives the angle. Corners (0,0) and (20,10) give rx 10, ry 5, k 0.5 and centre
  // (10,5); start (20,5) becomes 0 degrees and end (10,10) becomes atan2(10, 0) = 90. A zero width
  // takes k = 1 to avoid dividing by zero.
  const double k = rx > 0 ? std::fabs(ry / rx) : 1.0;
  const double a1 = std::atan2((ys - cy) / k, xs - cx);
  double a2 = std::atan2((ye - cy) / k, xe - cx);
  // atan2 yields -180 to 180 degrees, so an end that isn't beyond the start is moved on by one
  // turn: start 90 and end -90 become 90 and 270, a sweep of 180. The start isn't shifted and may
  // print as negative.
  if (!(a2 > a1)) a2 += kTwoPi;
  if (a2 == a1) a2 += kTwoPi;
  // Equal angles have just become exactly one turn apart and count as a full figure. This holds
  // even when the two points differ but lie on the same ray from the centre.
  const bool whole = a2 == a1 || a2 == a1 + kTwoPi || (xs == xe && ys == ye);
  PointLines(HostText(3234, "Középpont"), cx, cy);
  const bool circle = std::fabs(k - 1) < kFloatEpsilon;
  BrushAttrib b{};
  GetBrush(&b);
  // 0 full, 1 filled without brush, 2 filled with brush, 3 open arc; the value indexes the
  // four-entry tables below. A full figure is 0 whether filled or not, and brush kind 3 is the one
  // that means no brush.
  const int kind = whole ? 0 : recordType == REC_FILLED_ARC ? (b.kind == 3 ? 1 : 2) : 3;
  const int32_t circleKinds[4] = {3254, 3294, 3275, 3312}, ellipseKinds[4] = {3329, 3381, 3356, 3405};
  const char* const circleNames[4] = {"teljes kör", "kitöltött kör ecset nélkül", "kitöltött kör ecsettel", "körív"};
  const char* const ellipseNames[4] = {"teljes ellipszis", "kitöltött ellipszis ecset nélkül",
                                       "kitöltött ellipszis ecsettel", "ellipszisív"};
  Line("      -" + HostText(1889, "Ív") + " " +
       (circle ? HostText(circleKinds[kind], circleNames[kind]) : HostText(ellipseKinds[kind], ellipseNames[kind])));
  if (circle) {
    Line("      -" + HostText(3428, "Sugár") + Number(" %.2f ", rx) + Unit());
    Line("      -" + HostText(3445, "Átmérő") + Number(" %.2f ", 2 * rx) + Unit());
  } else {
    Line("      -" + HostText(3501, "Nagyobb átmérő") + Number(" %.2f ", 2 * std::max(rx, ry)) + Unit());
    Line("      -" + HostText(3526, "Kisebb átmérő") + Number(" %.2f ", 2 * std::min(rx, ry)) + Unit());
  }
  // A full circle or ellipse has no meaningful ends, so angles and end points are left out.
  if (whole) return;
  AngleLine(HostText(1593, "Kezdőszög"), ": %.2f ", a1 * kDegrees);
  AngleLine(HostText(1614, "Végszög"), ": %.2f ", a2 * kDegrees);
  AngleLine(HostText(3576, "Ívszög"), " %.2f ", (a2 - a1) * kDegrees);
  // The ends are recomputed from the angles, so they lie on the curve even if the stored points
  // don't. With the box (0,0)-(20,10), a stored start of (30,5) has angle 0 and is reported as
  // (20,5).
  PointLines(HostText(3595, "Kezdőpont"), std::cos(a1) * rx + cx, std::sin(a1) * rx * k + cy);
  PointLines(HostText(3616, "Végpont"), std::cos(a2) * rx + cx, std::sin(a2) * rx * k + cy);
}

void ReportPictureGeometry() {
  const BaseState* base = ModuleBaseState();
  if (!base) return;
  // The block is copied, so the values stay the same through the calls that write the lines.
  const PictureBlock p = base->Picture;
  PointLines(HostText(3213, "Pozíció"), p.refX, p.refY);
  AngleLine(HostText(1633, "Szög"), ": %.2f ", -p.angle);
  Line("      -" + HostText(3714, "Szélesség:") + Number(" %5.2f ", p.width) + Unit());
  Line("      -" + HostText(3735, "Magasság:") + Number(" %5.2f ", p.height) + Unit());
}

void ReportBlockGeometry() {
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  PointLines(HostText(3213, "Pozíció"), reference[0], reference[1]);
  double angle = -reference[2];
  // After the sign change a negative angle is brought up by one turn: stored 90 becomes -90 and
  // prints as 270.00, stored -30 prints as 30.00.
  if (angle < 0) angle += 360;
  AngleLine(HostText(1633, "Szög"), ": %.2f ", angle);
  // Offsets 2479 and 2623 are also the entries ReportTextSettings reads for alignments 0 and 8
  // (2479 + 18 * 8 = 2623), so a change to that stretch of the table affects both reports.
  const std::string first = HostText(2479, "Első sarok"), second = HostText(2623, "Második sarok");
  Line("      -" + first + " 'X':" + Number(": %5.2f ", frame[0]) + Unit());
  Line("      -" + first + " 'Y':" + Number(": %5.2f ", frame[1]) + Unit());
  Line("      -" + second + " 'X':" + Number(": %5.2f ", frame[2]) + Unit());
  Line("      -" + second + " 'Y':" + Number(": %5.2f ", frame[3]) + Unit());
}

void ReportEllipseGeometry(int32_t recordType) {
  const BaseState* base = ModuleBaseState();
  if (!base) return;
  const EllipseBlock e = base->Ellipse;
  const double A = e.semiAxisA, q = e.axisRatio, r = e.rotation, cx = e.centerX, cy = e.centerY;
  // A vanishing semi-axis leaves nothing to describe; the heading and the lines already written
  // stay in the report.
  if (A < kFloatEpsilon) return;
  PointLines(HostText(3234, "Középpont"), cx, cy);
  const std::string semiAxis = HostText(3635, "Féltengely");
  Line("      -'X' " + semiAxis + Number(": %.2f ", A) + Unit());
  Line("      -'Y' " + semiAxis + Number(": %.2f ", q * A) + Unit());
  AngleLine(HostText(3653, "Elforgatás"), " %.2f ", -r * kDegrees);
  Line("      -" + HostText(3683, "Tengelyarány") + Number(" %.2f", q));
  // Bit 0 of the flags marks a partial ellipse; without it the start and end angles are ignored.
  const bool part = (e.flags & 1) != 0;
  BrushAttrib b{};
  GetBrush(&b);
  // Same four kinds as in ReportArcGeometry, here decided by the flag instead of by comparing the
  // angles.
  const int kind = !part ? 0 : recordType == REC_FILLED_ELLIPSE ? (b.kind == 3 ? 1 : 2) : 3;
  const int32_t kinds[4] = {3329, 3381, 3356, 3405};
  const char* const names[4] = {"teljes ellipszis", "kitöltött ellipszis ecset nélkül", "kitöltött ellipszis ecsettel",
                                "ellipszisív"};
  Line("      -" + HostText(2042, "Ellipszis") + " " + HostText(kinds[kind], names[kind]));
  if (!part) return;
  // Turns the direction of a ray from the centre into the parameter angle that `point` needs, in
  // the range from 0 to one turn. With A = 10 and q = 0.5, a ray at 45 degrees gives atan2(14.14,
  // 7.07) = 63.43 degrees; `point` then gets x = 4.47 and y = 4.47, which is on that ray. The
  // angles printed below are these parameter angles, not the stored ones.
  const auto turned = [&](double angle) {
    double a = std::atan2(std::sin(angle) * A / q, std::cos(angle) * A);
    if (a < 0) a += kTwoPi;
    return a;
  };
  const double a1 = turned(e.startAngle);
  double a2 = turned(e.endAngle);
  // An arc that crosses zero gets its end moved on by one turn: 350 and 10 degrees become 350 and
  // 370, a sweep of 20.
  if (!(a2 > a1)) a2 += kTwoPi;
  if (a2 == a1) a2 += kTwoPi;
  AngleLine(HostText(1593, "Kezdőszög"), ": %.2f ", a1 * kDegrees);
  AngleLine(HostText(1614, "Végszög"), ": %.2f ", a2 * kDegrees);
  AngleLine(HostText(3576, "Ívszög"), " %.2f ", (a2 - a1) * kDegrees);
  const auto point = [&](const std::string& label, double a) {
    const double x = std::cos(a) * A, y = std::sin(a) * A * q;
    // The point is found in the ellipse's own axes, then turned by r and moved to the centre. With
    // y pointing up the turn is clockwise for positive r, which agrees with the negated rotation
    // printed above.
    PointLines(label, std::cos(r) * x + std::sin(r) * y + cx, std::cos(r) * y - std::sin(r) * x + cy);
  };
  point(HostText(3595, "Kezdőpont"), a1);
  point(HostText(3616, "Végpont"), a2);
}

void ReportElement(int32_t recordType, int32_t layer, int32_t graphicType) {
  // The getters used by the report functions take no element, so the element to be described must
  // be the current one for the whole call. The arguments only choose the heading and the sections.
  const struct {
    int32_t type;
    int32_t offset;
    const char* name;
  } kinds[] = {{REC_POINT_SYMBOL, 1960, "Pontszimbólum"}, {REC_POLYLINE, 1872, "Vonallánc"},
               {REC_ARC, 1889, "Ív"},                      {REC_SYMBOL, 1925, "Szimbólum"},
               {REC_TEXT, 1907, "Szöveg"},                 {REC_FILLED_POLYLINE, 1976, "Kitöltött vonallánc"},
               {REC_FILLED_ARC, 1996, "Kitöltött ív"},     {REC_PICTURE, 2023, "Kép"},
               {REC_ELLIPSE, 2042, "Ellipszis"},           {REC_FILLED_ELLIPSE, 2066, "Kitöltött ellipszis"}};
  // A group start has no entry in the table: its heading shows the group name instead of a class,
  // and its geometry comes from the block frame.
  if (recordType == REC_GROUP_START) {
    char name[51] = "", code1[51] = "", code2[51] = "";
    DbElemNamesGet(name, code1, code2);
    Line("   " + HostText(2099, "Csoport") + " " + ElementGroupName(name));
    ReportElementLayer(layer);
    ReportBlockGeometry();
    return;
  }
  // The first matching row writes the heading and ends the call. A record type that isn't in the
  // table writes nothing, so a new type needs both a row above and a case below.
  for (const auto& k : kinds) {
    if (k.type != recordType) continue;
    Line("   " + HostText(k.offset, k.name) + " " + ElementClassText(graphicType));
    ReportElementLayer(layer);
    switch (recordType) {
      case REC_POINT_SYMBOL:
      case REC_SYMBOL: ReportDimensionSettings(); ReportDimensionPosition(); break;
      case REC_POLYLINE: ReportPenWidthStyle(); ReportPolylinePoints(); break;
      case REC_ARC: ReportPenWidthStyle(); ReportArcGeometry(REC_ARC); break;
      case REC_TEXT: ReportTextSettings(); break;
      case REC_FILLED_POLYLINE: ReportFillSettings(); ReportPolylinePoints(); break;
      case REC_FILLED_ARC: ReportFillSettings(); ReportArcGeometry(REC_FILLED_ARC); break;
      case REC_PICTURE: ReportPictureGeometry(); break;
      case REC_ELLIPSE: ReportPenWidthStyle(); ReportEllipseGeometry(REC_ELLIPSE); break;
      case REC_FILLED_ELLIPSE: ReportFillSettings(); ReportEllipseGeometry(REC_FILLED_ELLIPSE); break;
      default: break;
    }
    return;
  }
}
