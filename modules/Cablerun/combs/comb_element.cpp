// The comb element's block, its code text, the comb near a point and the cables of the
// channel segment under a point.
#include "combs/comb_element.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "appl_dll_vez_mu.h"
#include "cablelists/channel_report_tokens.h"
#include "base/group_walk.h"
#include "db_elem_group.h"
#include "docfiles/plan_file_name.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "record_api.h"
#include "stores/field_database.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

constexpr char kPartsHeader[] = "TarvoCAD VOLMARK Chanel Parts Data V8.10";
constexpr size_t kPartsHeaderSize = sizeof kPartsHeader;  // 41 with its zero
constexpr size_t kCableListGrowth = 128;

double PageScale() {
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* s = host ? host->DrawingSettingsRecord : nullptr;
  return s && s->DrawingScale > 0 ? s->DrawingScale : 1.0;
}

double Wrapped(double a) {
  while (a > 360.0) a -= 360.0;
  while (a < -360.0) a += 360.0;
  return a;
}

// The letters of one value of the letter code (1 "A" .. 25 "Y").
void LetterAppend(std::string& out, int32_t v) {
  if (v != 0) out.push_back(static_cast<char>(64 + v));
}

void CodeSet(CombSettings& s, const std::string& text) {
  std::memset(s.code, 0, sizeof s.code);
  std::memcpy(s.code, text.data(), std::min(text.size(), sizeof s.code - 1));
}

}  // namespace

int16_t& CombSegmentNumber() {
  static int16_t segment = 0;
  return segment;
}

std::vector<int32_t>& CombCableIndexList() {
  static std::vector<int32_t> list;
  return list;
}

void CombCableIndexListFree() { std::vector<int32_t>().swap(CombCableIndexList()); }

void WriteCombElementData(CombAttributes attributes, const double corners[8], int32_t graphicType) {
  DbElemHeaderReset();
  double frame[4] = {corners[0], corners[1], corners[0], corners[1]};
  for (int k = 1; k < 4; ++k) {
    frame[0] = std::min(frame[0], corners[2 * k]);
    frame[1] = std::min(frame[1], corners[2 * k + 1]);
    frame[2] = std::max(frame[2], corners[2 * k]);
    frame[3] = std::max(frame[3], corners[2 * k + 1]);
  }
  DbElemFrameSet(frame, nullptr);
  DbElemNamesSet(kCombElementName, "", "");
  std::memcpy(attributes.version, kCombVersion, sizeof kCombVersion);
  JellDataAppend(kCombBlockName, reinterpret_cast<const uint8_t*>(&attributes), sizeof attributes);
  RecordsToDbElem(graphicType);
}

int32_t ReadCombElementData(CombAttributes& out) {
  std::memset(&out, 0, sizeof out);
  if (JellOlvAdat_Nev(kCombBlockName, reinterpret_cast<uint8_t*>(&out), sizeof out) < 0 ||
      std::memcmp(out.version, kCombVersion, sizeof kCombVersion) != 0) {
    std::memset(&out, 0, sizeof out);
    return 0;
  }
  CombSegmentNumber() = out.segment;
  return 1;
}

void CombCodeText(int32_t n, CombSettings& s) {
  if (s.fixedNumber > 0) n = s.fixedNumber;
  if (s.codeStyle & 1) {
    char text[16] = "";
    if (n <= 0) std::snprintf(text, sizeof text, "?1");
    else if (n < 10000) std::snprintf(text, sizeof text, "%i", n);
    else std::snprintf(text, sizeof text, "???1");
    CodeSet(s, text);
  } else if (s.codeStyle & 2) {
    std::string text;
    if (n <= 0) {
      text = "?A";
    } else if (n < 15626) {
      LetterAppend(text, n / 625);
      LetterAppend(text, (n % 625) / 25);
      LetterAppend(text, n % 25);
    } else {
      text = "???A";
    }
    CodeSet(s, text);
  } else if (s.code[0] == '?' || s.code[0] == ' ') {
    CodeSet(s, "?");
  }
}

int32_t FindCombNear(double x, double y, double point[2], CombAttributes& out) {
  const double reach = 5.0 / PageScale();
  int32_t found = 0;
  CableGroupsWalk([&](int32_t, int32_t type) {
    if (type != kCombGroupType) return false;
    char name[50] = {};
    DbElemNamesGet(name, nullptr, nullptr);
    double frame[4], reference[3];
    DbElemFrameGet(frame, reference);
    CombAttributes read;
    if (std::strcmp(name, kCombElementName) == 0 && std::hypot(reference[0] - x, reference[1] - y) < reach &&
        ReadCombElementData(read) == 1) {
      out = read;
      point[0] = reference[0];
      point[1] = reference[1];
      found = 1;
    }
    return false;
  });
  return found;
}

int32_t ChannelCablesAtPointRead(const std::string& text, int32_t page, double x, double y, double& angle) {
  CombSegmentNumber() = 0;
  angle = 0;
  if (text.size() < kPartsHeaderSize || std::memcmp(text.data(), kPartsHeader, kPartsHeaderSize) != 0) return 0;
  cablelists::cableways::ReportTokenReader reader(text, kPartsHeaderSize);
  std::string key, v;
  bool end = false;
  const auto value = [&](const char* expected, char separator, double* out) {
    if (!reader.Key(expected, separator, &end) || !reader.Value(&v, &end)) return false;
    if (out) *out = std::strtod(v.c_str(), nullptr);
    return true;
  };
  while (!end && reader.Read(':', &key)) {
    if (key != "Chanel") continue;
    if (!reader.Value(&v, &end)) break;
    const int32_t segment = static_cast<int32_t>(std::strtol(v.c_str(), nullptr, 10));
    double lap = 0, ignored = 0, p[6] = {}, size1 = 0, size2 = 0;
    if (!value("Lap", ':', &lap)) continue;
    if (static_cast<int32_t>(lap) != page) continue;
    if (!value("ucChanel", ':', &ignored) || !value("iDelem", ':', &ignored)) continue;
    const char* keys[6] = {"Xk", "Yk", "Zk", "Xv", "Yv", "Zv"};
    bool whole = true;
    for (int k = 0; k < 6 && whole; ++k) whole = value(keys[k], '=', &p[k]);
    if (!whole || !value("Size", ':', &size1) || !reader.Value(&v, &end)) continue;
    size2 = std::strtod(v.c_str(), nullptr);
    const GeoPoint a{p[0], p[1]}, b{p[3], p[4]}, at{x, y};
    GeoPoint foot{};
    if (!PointNearSegment(a, b, at, foot, std::max(size1, size2))) continue;
    if (!reader.Key("Kabel", ':', &end)) continue;
    std::vector<int32_t>& list = CombCableIndexList();
    list.clear();
    while (reader.Value(&v, &end) && v != "End") {
      try {
        if (list.size() == list.capacity()) list.reserve(list.capacity() + kCableListGrowth);
        list.push_back(static_cast<int32_t>(std::strtol(v.c_str(), nullptr, 10)));
      } catch (const std::bad_alloc&) {
        if (Ell* ell = ModuleEll()) ell->KeepRunning = 0;
        return 0;
      }
    }
    CombSegmentNumber() = static_cast<int16_t>(segment + 1);
    angle = VectorAngleDeg(a.x, a.y, b.x, b.y);
    const double r = angle * kDegreeToRadian;
    const double ux = foot.x - x, uy = foot.y - y, length = std::hypot(ux, uy);
    if (length > 0 && std::cos(r) * (uy / length) - std::sin(r) * (ux / length) > 0) angle = Wrapped(angle + 180.0);
    return 1;
  }
  return 0;
}

int32_t ReadChannelCablesAtPoint(double x, double y, double& angle) {
  char path[kFieldPathSize] = "";
  BuildPlanFileName("ChanelList", "Chn", path);
  std::string text;
  CombSegmentNumber() = 0;
  angle = 0;
  if (!cablelists::cableways::ReportFileRead(path, &text)) return 0;
  return ChannelCablesAtPointRead(text, CurrentFieldState().pageNumber, x, y, angle);
}
