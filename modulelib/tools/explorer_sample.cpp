// The station explorer's sample: every record made through the work area and written by
// the graphic base's drawing and plan page writers.
#include "explorer_sample.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "db_elem.h"
#include "drawing_file.h"
#include "drawing_settings_record.h"
#include "plan_page_file.h"
#include "record_api.h"
#include "title_blocks.h"
#include "work_area.h"

namespace {

constexpr int32_t kBlack = 0;
constexpr int32_t kBlue = 1;
constexpr int32_t kRed = 2;
constexpr int32_t kGreen = 4;
constexpr int32_t kGrey = 7;
// The voltage colours of single-line pages: 20 kV and 0,4 kV.
constexpr int32_t kColour20kV = 15;
constexpr int32_t kColour04kV = 19;
constexpr int32_t kDeviceType = 640000;
constexpr int32_t kCopyAreaDataSize = 102;
constexpr char kPageSignature[] = "TarvoCAD VOLMARK Grafikai Tervlap: V 8.00.----";

bool g_ok = true;

void Write(uint8_t type) {
  if (record_write(type) != 1) g_ok = false;
}

void Polyline(LineAttrib line, std::initializer_list<double> xy) {
  SetLine(&line, static_cast<int32_t>(xy.size() / 2), xy.begin());
  Write(REC_POLYLINE);
}

void Rectangle(LineAttrib line, double x1, double y1, double x2, double y2) {
  Polyline(line, {x1, y1, x2, y1, x2, y2, x1, y2, x1, y1});
}

void Text(int32_t colour, double height, int32_t alignment, double x, double y, const char* text) {
  TextAttrib a{};
  a.color = colour;
  a.alignment = alignment;
  a.height = height;
  a.width = height * 0.5;
  const double position[2] = {x, y};
  SetText(&a, static_cast<int32_t>(std::strlen(text)), position, text);
  Write(REC_TEXT);
}

// Longitude and latitude on the A3 map (millimetres).
double MapX(double lon) { return (lon - 16.0) * 55.0 + 10.0; }
double MapY(double lat) { return (lat - 45.5) * 80.0 + 20.0; }

// A town on the map: a small filled square and its name.
void Town(double lon, double lat, const char* name) {
  const double x = MapX(lon), y = MapY(lat);
  const LineAttrib edge{0, kBlack, 0};
  const double square[10] = {x - 1, y - 1, x + 1, y - 1, x + 1, y + 1, x - 1, y + 1, x - 1, y - 1};
  SetLine(&edge, 5, square);
  const BrushAttrib brush{0, kBlack, 0, 0};
  SetBrush(&brush);
  Write(REC_FILLED_POLYLINE);
  Text(kBlack, 3.0, 0, x + 2, y + 1, name);
}

void MapLine(LineAttrib line, std::initializer_list<double> lonLat) {
  double xy[64];
  int32_t n = 0;
  for (auto p = lonLat.begin(); p + 1 < lonLat.end() && n < 32; p += 2, ++n) {
    xy[2 * n] = MapX(p[0]);
    xy[2 * n + 1] = MapY(p[1]);
  }
  SetLine(&line, n, xy);
  Write(REC_POLYLINE);
}

void A3Settings(const char* title) {
  DrawingSettings& d = *TitleBlockHost()->DrawingSettingsRecord;
  std::snprintf(d.Title, sizeof d.Title, "%s", title);
  d.PaperWidth = 420;
  d.PaperHeight = 297;
  d.OriginX = 0;
  d.OriginY = 0;
}

bool MapWrite(const char* root) {
  DrawingDataAdress(1);
  // The cleared drawing's first record takes the write layer and graphic type in force:
  // those of a base just started, not what an earlier write left.
  SetWriteLayer(1);
  SetWriteGrafikType(0);
  all_grafik_layers_clear();
  A3Settings("Magyarország – alállomások"_cp);
  Rectangle({0, kGrey, 1}, 5, 5, 415, 292);
  Text(kBlack, 6.0, 0, 15, 275, "Magyarország – alállomások térképe"_cp);
  MapLine({0, kBlack, 3}, {16.1, 46.9, 16.4, 47.4, 16.6, 47.75, 17.1, 48.0, 17.5, 47.85, 18.0, 47.75,
                           18.8, 47.85, 19.0, 48.1, 19.6, 48.2, 20.3, 48.3, 20.9, 48.55, 21.7, 48.5,
                           22.1, 48.4, 22.9, 47.95, 22.2, 47.7, 21.7, 47.0, 21.3, 46.6, 20.7, 46.15,
                           20.2, 46.1, 19.4, 46.15, 18.8, 45.9, 17.9, 45.8, 17.1, 46.4, 16.6, 46.5,
                           16.1, 46.9});
  // The Danube and the Tisza.
  MapLine({0, kBlue, 2}, {17.1, 48.0, 17.6, 47.75, 18.4, 47.75, 18.9, 47.8, 19.05, 47.6, 18.95, 47.0,
                          18.9, 46.4, 18.8, 45.9});
  MapLine({0, kBlue, 2}, {22.1, 48.4, 21.4, 48.1, 20.6, 47.6, 20.2, 47.0, 20.1, 46.2});
  Town(19.04, 47.5, "Budapest");
  Town(17.63, 47.68, "Győr"_cp);
  Town(18.23, 46.07, "Pécs"_cp);
  Town(20.15, 46.25, "Szeged");
  Town(21.63, 47.53, "Debrecen");
  Town(20.78, 48.1, "Miskolc");
  ApplDllVezMu* host = TitleBlockHost();
  std::snprintf(host->DrawingFolder, sizeof host->DrawingFolder, "%sTarvoWin32\\Explorer\\", root);
  std::snprintf(host->DrawingFileName, sizeof host->DrawingFileName, "HungaryMap.Raj");
  std::snprintf(host->DrawingPath, sizeof host->DrawingPath, "%sTarvoWin32\\Explorer\\HungaryMap.Raj", root);
  return g_ok && SaveDrawingData() == 0;
}

// The records written into the paste buffer become one group, copied into the drawing.
void GroupMake(const char* name, const char* code, int32_t graphicType, const double frame[4],
               const double reference[3], const char* itemName, const uint8_t* item, int32_t itemLength) {
  DbElemHeaderReset();
  DbElemFrameSet(frame, reference);
  DbElemNamesSet(name, code, "");
  if (itemName && JellDataAppend(itemName, item, itemLength) < 0) g_ok = false;
  RecordsToDbElem(graphicType);
  int32_t addresses[64];
  uint8_t types[64];
  int32_t n = 0;
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0 && n < 64; t = next_record(252, 1))
    if (t != REC_EMPTY) {
      addresses[n] = get_record_adress(1002);
      types[n++] = t;
    }
  for (int32_t i = 0; i < n; ++i) {
    DrawingDataAdress(0);
    set_record_adress(addresses[i]);
    record_data_read(types[i]);
    DrawingDataAdress(1);
    Write(types[i]);
  }
  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
}

// A field's copy area: its outline first, as the explorer finds it.
void CopyArea(int32_t field, double x1, double y1, double x2, double y2) {
  DrawingDataAdress(0);
  grafik_layers_clear();
  SetWriteLayer(1);
  Rectangle({0, kGrey, 0}, x1, y1, x2, y2);
  uint8_t data[kCopyAreaDataSize] = {};
  std::memcpy(data, "V8.40", 5);
  std::memcpy(data + 30, &field, sizeof field);
  const double frame[4] = {x1, y1, x2, y2};
  const double reference[3] = {x1, y1, 0};
  char code[8];
  std::snprintf(code, sizeof code, "%i", static_cast<int>(field));
  GroupMake("Copy Area", code, 0, frame, reference, "Copy Area Data", data, sizeof data);
}

// A primary device: a breaker (square), a disconnector (slanted blade) or a transformer
// (two circles), with its designation beside it.
void Device(const char* designation, char kind, double x, double y, int32_t colour) {
  DrawingDataAdress(0);
  grafik_layers_clear();
  SetWriteLayer(1);
  const LineAttrib line{0, colour, 2};
  if (kind == 'Q') {
    Rectangle(line, x - 4, y - 4, x + 4, y + 4);
    Polyline(line, {x - 4, y - 4, x + 4, y + 4});
  } else if (kind == 'S') {
    Polyline(line, {x, y - 5, x - 4, y + 4});
    Polyline(line, {x - 2, y + 5, x + 2, y + 5});
  } else {
    // Whole circles: the arc starts and ends at the rightmost point.
    const ArcBlock upper{x - 5, y - 2, x + 5, y + 8, x + 5, y + 3, x + 5, y + 3};
    const ArcBlock lower{x - 5, y - 8, x + 5, y + 2, x + 5, y - 3, x + 5, y - 3};
    SetArc(&line, &upper.x1);
    Write(REC_ARC);
    SetArc(&line, &lower.x1);
    Write(REC_ARC);
  }
  Text(kBlack, 3.0, 3, x + 7, y, designation);
  const double frame[4] = {x - 6, y - 9, x + 20, y + 9};
  const double reference[3] = {x, y, 0};
  GroupMake(designation, "PRIMER", kDeviceType, frame, reference, nullptr, nullptr, 0);
}

bool SingleLinePageWrite(const char* root) {
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  A3Settings("Mintaprojekt – egyvonalas terv"_cp);
  SetWriteLayer(1);
  SetWriteGrafikType(0);
  // The 20 kV busbar over the incomer and the transformer, the 0,4 kV distribution below.
  Polyline({0, kColour20kV, 4}, {40, 230, 260, 230});
  Text(kColour20kV, 3.5, 0, 40, 234, "20 kV gyűjtősín"_cp);
  Polyline({0, kColour04kV, 4}, {240, 110, 390, 110});
  Text(kColour04kV, 3.5, 0, 300, 114, "0,4 kV gyűjtősín"_cp);
  const struct {
    int32_t field;
    double x;
    const char* designation;
    const char* title;
  } fields[3] = {{1, 80, "=J01", "20 kV betáp"_cp}, {2, 220, "=T01", "Transzformátor"_cp},
                 {3, 320, "=N01", "0,4 kV elosztó"_cp}};
  for (const auto& f : fields) {
    const double top = f.field == 3 ? 125 : 245;
    const double bottom = f.field == 3 ? 20 : 95;
    CopyArea(f.field, f.x - 35, bottom, f.x + 35, top);
    DrawingDataAdress(1);
    SetWriteLayer(1);
    Text(kBlack, 3.5, 0, f.x - 32, top - 6, f.designation);
    Text(kBlack, 2.5, 0, f.x - 32, top - 11, f.title);
  }
  // The incomer: disconnector and breaker down to the cable.
  DrawingDataAdress(1);
  Polyline({0, kColour20kV, 2}, {80, 230, 80, 120});
  Polyline({0, kColour20kV, 2}, {220, 230, 220, 180});
  Polyline({0, kColour04kV, 2}, {220, 150, 220, 110});
  Polyline({0, kColour04kV, 2}, {320, 110, 320, 40});
  Text(kBlack, 2.5, 0, 84, 115, "Kábeles betáplálás"_cp);
  Device("Q2", 'S', 80, 205, kColour20kV);
  Device("Q1", 'Q', 80, 170, kColour20kV);
  Device("Q3", 'S', 220, 205, kColour20kV);
  Device("T1", 'T', 220, 165, kBlue);
  Device("Q10", 'Q', 320, 85, kColour04kV);
  Device("Q11", 'Q', 320, 55, kColour04kV);
  DrawingDataAdress(1);
  char folder[300];
  std::snprintf(folder, sizeof folder, "%sTarvoWin32\\Data\\Mintaprojekt.All\\", root);
  return g_ok && SaveVolmarkTervlap(kPageSignature, folder, "Monoline_1.Grf", 1) == 0;
}

bool GroupFileWrite(const char* root) {
  char path[300];
  std::snprintf(path, sizeof path, "%sTarvoWin32\\Explorer\\%s.Ini", root, "Magyarország"_cp.c_str());
  const struct {
    const char* key;
    const char* value;
  } keys[] = {{"MapFile", "C:\\TarvoWin32\\Explorer\\HungaryMap.Raj"}, {"MapTorsion", "0.100"}};
  for (const auto& k : keys)
    if (!WritePrivateProfileStringA("Explorer", k.key, k.value, path)) return false;
  const struct {
    const char* name;
    const char* project;
    const char* x;
    const char* y;
  } stations[2] = {{"Minta alállomás"_cp, "Mintaprojekt", "186.00", "178.00"},
                   {"Szeged Észak"_cp, "Szeged_Eszak", "262.00", "68.00"}};
  for (int i = 0; i < 2; ++i) {
    char section[16];
    std::snprintf(section, sizeof section, "Stations%i", i);
    const char* values[5][2] = {{"Name", stations[i].name},
                                {"Project", stations[i].project},
                                {"Path", "C:\\TarvoWin32\\Data\\"},
                                {"X-Pozition", stations[i].x},
                                {"Y-Pozition", stations[i].y}};
    for (const auto& v : values)
      if (!WritePrivateProfileStringA(section, v[0], v[1], path)) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> ExplorerSampleFileNames() {
  return {"TarvoWin32/Explorer/HungaryMap.Raj", "TarvoWin32/Explorer/Magyarország.Ini",
          "TarvoWin32/Data/Mintaprojekt.All/Monoline_1.Grf"};
}

int ExplorerSampleWrite(const char* root) {
  g_ok = true;
  const bool written = MapWrite(root) && SingleLinePageWrite(root) && GroupFileWrite(root);
  DrawingDataAdress(1);
  all_grafik_layers_clear();
  return written ? 0 : 1;
}
