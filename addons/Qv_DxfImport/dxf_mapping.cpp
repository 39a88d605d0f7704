// Layers, line types, colours, widths and text styles of a DXF file mapped onto the
// drawing's 255 layers, line type numbers, 32 colours, 8 width slots and 8 font slots.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "appl_dll_vez_mu.h"
#include "base_utils.h"
#include "drawing_settings.h"
#include "dxf_import.h"
#include "output_engine.h"
#include "record_api.h"

namespace {

DrawingSettings& Settings() { return *Dxf().host->DrawingSettingsRecord; }

int32_t IniInt(const char* section, const char* key, const char* def) {
  char path[MAX_PATH], buffer[64];
  DxfImportIniPath(path, sizeof path);
  GetPrivateProfileStringA(section, key, def, buffer, sizeof buffer, path);
  return std::atoi(buffer);
}

int32_t LayerByName(const char* name) {
  DxfImportState& g = Dxf();
  const DrawingSettings& d = Settings();
  if (std::strcmp(name, "0") == 0 && g.layersInUse > 0 && std::strcmp(d.Layers.Names[0], "0") == 0) return 0;
  for (int32_t i = 0; i < g.layersInUse && i < LAYER_COUNT; ++i)
    if (std::strncmp(d.Layers.Names[i], name, LAYER_NAME_SIZE) == 0) return i;
  return -1;
}

// The layer name of the accumulator cut to 31 characters (message 10112 when longer).
void LayerName(const char* in, char* out) {
  if (std::strlen(in) >= LAYER_NAME_SIZE) DxfLog(10112, in);
  std::snprintf(out, LAYER_NAME_SIZE, "%.31s", in);
}

int32_t NewLayer(const char* name, int32_t color, int32_t type, int32_t width) {
  DxfImportState& g = Dxf();
  if (g.layersInUse >= LAYER_COUNT) return -1;
  const int32_t i = g.layersInUse++;
  DrawingSettings& d = Settings();
  std::memset(d.Layers.Names[i], 0, LAYER_NAME_SIZE);
  std::snprintf(d.Layers.Names[i], LAYER_NAME_SIZE, "%s", name);
  d.Layers.States[i] = 1;
  g.layers[i] = DxfLayerRecord{type, color, width};
  return i;
}

// DXF names of line types are the same in any case ("Continuous", "CONTINUOUS").
bool SameName(const char* entry, const char* name) {
  if (entry[0] == '*' && name[0] != '*') return strcasecmp(entry + 1, name) == 0;
  return strcasecmp(entry, name) == 0;
}

void ResolveFont(DxfImportStyle& s, bool first) {
  DxfImportState& g = Dxf();
  if (s.resolved) return;
  if (!s.mapped) {
    for (const DxfImportFontEntry& f : g.fontMap) {
      const bool byFace = s.hasFaceName && std::strcmp(f.font, s.faceName) == 0 && f.hasCode && s.hasCharSet &&
                          f.code == s.charSet;
      const bool byFile = std::strcmp(f.font, s.fontFile) == 0 && !f.hasCode && !s.hasCharSet && !s.hasFaceName;
      if (!byFace && !byFile) continue;
      if (f.hasNewCode) s.charSet = f.newCode, s.hasCharSet = true;
      if (f.hasNewFont) std::snprintf(s.faceName, sizeof s.faceName, "%s", f.newFont), s.hasFaceName = true;
      if (f.hasDistortionX) s.distortionX = f.distortionX, s.hasDistortionX = true;
      if (f.hasDistortionY) s.distortionY = f.distortionY, s.hasDistortionY = true;
      break;
    }
    s.mapped = 1;
  }
  DrawingSettings& d = Settings();
  for (int slot = 0; slot < 8 && d.Fonts[slot].Name[0]; ++slot) {
    if (s.hasFaceName && std::strncmp(d.Fonts[slot].Name, s.faceName, sizeof d.Fonts[slot].Name) == 0 &&
        s.hasCharSet && d.Fonts[slot].CharSetWanted == uint8_t(s.charSet)) {
      s.fontSlot = uint8_t(slot);
      s.resolved = 1;
      return;
    }
  }
  if (s.hasFaceName && s.hasCharSet) {
    for (int slot = 1; slot < 8; ++slot) {
      if (d.Fonts[slot].Name[0]) continue;
      std::memset(d.Fonts[slot].Name, 0, sizeof d.Fonts[slot].Name);
      std::snprintf(d.Fonts[slot].Name, sizeof d.Fonts[slot].Name, "%.39s", s.faceName);
      d.Fonts[slot].CharSetWanted = uint8_t(s.charSet);
      s.fontSlot = uint8_t(slot);
      s.resolved = 1;
      return;
    }
  }
  s.fontSlot = 0;
  s.resolved = 1;
  if (first) return;
  char detail[160];
  if (s.hasFaceName && s.hasCharSet)
    std::snprintf(detail, sizeof detail, " > %s [%s] | %i\r\n", s.fontFile, s.faceName, int(s.charSet));
  else if (s.hasFaceName)
    std::snprintf(detail, sizeof detail, " > %s [%s]\r\n", s.fontFile, s.faceName);
  else
    std::snprintf(detail, sizeof detail, " > %s\r\n", s.fontFile);
  DxfLog(s.hasFaceName && s.hasCharSet ? 10148 : 10147, detail);
}

}  // namespace

namespace {

// The drawing colour slot nearest to a colour: the same one, or the one whose largest
// difference in a component is smallest, never one that is the opposite in a component.
uint8_t NearestColourSlot(int r, int gr, int b) {
  const DrawingSettings& d = Settings();
  int best = 0, bestDiff = 256;
  for (int k = 0; k < 32; ++k) {
    const uint32_t dc = uint32_t(d.Colors[k]);
    const int dr = std::abs(int(dc & 0xFF) - r), dg = std::abs(int((dc >> 8) & 0xFF) - gr),
              db = std::abs(int((dc >> 16) & 0xFF) - b);
    if (dr == 0 && dg == 0 && db == 0) return uint8_t(k);
    if (dr >= 255 || dg >= 255 || db >= 255) continue;
    const int m = std::max(dr, std::max(dg, db));
    if (m < bestDiff) bestDiff = m, best = k;
  }
  return uint8_t(best);
}

}  // namespace

void BuildDxfColourMap(void) {
  DxfImportState& g = Dxf();
  for (int32_t i = 0; i < 256; ++i) {
    const COLORREF c = DxfAciColor(i);
    g.colorMap[i] = NearestColourSlot(GetRValue(c), GetGValue(c), GetBValue(c));
  }
}

int32_t MapDxfTrueColour(int32_t rgb) {
  return NearestColourSlot((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

int32_t MapDxfColour(int32_t aci) {
  DxfImportState& g = Dxf();
  if (g.inBlockDefinition && aci == 0) return kDxfByBlock;
  if (aci < 0) return g.colorMap[0];
  if (aci >= 256) return g.colorMap[255];
  return g.colorMap[aci];
}

void ReadDxfLineTypeMap(void) {
  DxfImportState& g = Dxf();
  char path[MAX_PATH];
  DxfImportIniPath(path, sizeof path);
  g.lineTypes.clear();
  for (int i = 1; i < 10000; ++i) {
    char key[16], value[128];
    std::snprintf(key, sizeof key, "v%i", i);
    if (GetPrivateProfileStringA("DxfImput_VonaMintak", key, "", value, sizeof value, path) == 0) break;
    char* colon = std::strrchr(value, ':');
    if (!colon) continue;
    *colon = 0;
    DxfLineTypeEntry e{};
    std::snprintf(e.name, sizeof e.name, "%.28s", value);
    e.number = std::atoi(colon + 1);
    g.lineTypes.push_back(e);
  }
  g.lineTypeNoDef = IniInt("DxfImput_VonaMintak", "DXF_LINESTYLE_NODEF", "32767");
}

int32_t DxfLineTypeOf(int32_t logMode) {
  DxfImportState& g = Dxf();
  g.askVertexPosition = false;
  if (!g.acc.hasLineType) return -1;
  const char* name = g.acc.lineType;
  for (const DxfLineTypeEntry& e : g.lineTypes)
    if (SameName(e.name, name)) return e.number;
  // The system's own files name each line type "L" and its number (the LTYPE tables of
  // the export's templates, L0 to L255): those come back as the numbers they are.
  if ((name[0] == 'L' || name[0] == 'l') && name[1] >= '0' && name[1] <= '9') {
    int32_t number = 0;
    const char* p = name + 1;
    while (*p >= '0' && *p <= '9' && number <= 255) number = number * 10 + (*p++ - '0');
    if (*p == 0 && number <= 255) return number;
  }
  if (strcasecmp(name, "BYLAYER") == 0 || strcasecmp(name, "BYBLOCK") == 0) return -1;
  if (g.counting || g.validating) return -1;
  DxfLog(10132, name);
  if (logMode == 1) {
    DxfLogf(0, "    (x:%4.2f   y:%4.2f)\r\n", g.entityX, g.entityY);
  } else if (logMode == 2) {
    g.askVertexPosition = true;
  }
  return -1;
}

void BuildDxfWidthClasses(void) {
  DxfImportState& g = Dxf();
  const DrawingSettings& d = Settings();
  std::pair<double, int32_t> w[8];
  for (int i = 0; i < 8; ++i) {
    const double width = d.LineWidths[i];  // the record is packed: copied, never bound
    w[i] = {width, i};
  }
  std::stable_sort(w, w + 8, [](const auto& a, const auto& b) { return a.first < b.first; });
  for (int k = 0; k < 7; ++k) g.widthThreshold[k] = (w[k].first + 2 * w[k + 1].first) / 3 / g.paperFactor;
  for (int k = 0; k < 8; ++k) g.widthSlot[k] = w[k].second;
}

int32_t DxfWidthClass(double thickness) {
  DxfImportState& g = Dxf();
  const double v = (std::fabs(g.opt.userRateX) + std::fabs(g.opt.userRateY)) / 2 * thickness;
  for (int k = 0; k < 7; ++k)
    if (!(g.widthThreshold[k] < v)) return g.widthSlot[k];
  return g.widthSlot[7];
}

void ReadDxfFontMap(void) {
  DxfImportState& g = Dxf();
  char path[MAX_PATH];
  DxfImportIniPath(path, sizeof path);
  g.fontMap.clear();
  for (int i = 0; i < 64; ++i) {
    char key[32], value[64];
    DxfImportFontEntry e{};
    std::snprintf(key, sizeof key, "Font%i", i);
    if (GetPrivateProfileStringA("Font", key, "", value, sizeof value, path) == 0) break;
    std::snprintf(e.font, sizeof e.font, "%.39s", value);
    std::snprintf(key, sizeof key, "Code%i", i);
    if (GetPrivateProfileStringA("Code", key, "", value, sizeof value, path)) e.code = std::atoi(value), e.hasCode = true;
    std::snprintf(key, sizeof key, "NewCode%i", i);
    if (GetPrivateProfileStringA("NewCode", key, "", value, sizeof value, path))
      e.newCode = std::atoi(value), e.hasNewCode = true;
    std::snprintf(key, sizeof key, "NewFont%i", i);
    if (GetPrivateProfileStringA("NewFont", key, "", value, sizeof value, path))
      std::snprintf(e.newFont, sizeof e.newFont, "%.39s", value), e.hasNewFont = true;
    std::snprintf(key, sizeof key, "Distortion_X%i", i);
    if (GetPrivateProfileStringA("Distortion_X", key, "", value, sizeof value, path))
      e.distortionX = qv_atof(value), e.hasDistortionX = true;
    std::snprintf(key, sizeof key, "Distortion_Y%i", i);
    if (GetPrivateProfileStringA("Distortion_Y", key, "", value, sizeof value, path))
      e.distortionY = qv_atof(value), e.hasDistortionY = true;
    g.fontMap.push_back(e);
  }
}

void SelectDxfLayer(void) {
  DxfImportState& g = Dxf();
  int32_t index = -1;
  if (g.acc.hasLayer) {
    char name[LAYER_NAME_SIZE];
    LayerName(g.acc.layer, name);
    index = LayerByName(name);
    if (index < 0) index = NewLayer(name, g.defLayerColor, g.defLayerType, g.defLayerWidth);
  }
  if (index < 0) index = DxfDefaultLayer();
  g.currentLayer = index;
  Settings().ActiveLayer = int16_t(index + 1);
  SetWriteLayer(index + 1);
}

int32_t DxfObjectColour(void) {
  DxfImportState& g = Dxf();
  if (g.acc.hasColor) return g.acc.color;
  // Inside a block, "by layer" on layer 0 is the layer the block is inserted on.
  if (g.inBlockDefinition && std::strcmp(Settings().Layers.Names[g.currentLayer], "0") == 0) return kDxfByInsertLayer;
  return g.layers[g.currentLayer].color;
}

void SetDxfEntityAttributes(int32_t logMode) {
  DxfImportState& g = Dxf();
  SelectDxfLayer();
  const DxfLayerRecord& l = g.layers[g.currentLayer];
  g.line.color = DxfObjectColour();
  int32_t type = DxfLineTypeOf(logMode);
  if (type < 0) type = l.lineType;
  if (type < 0) type = g.lineTypeNoDef;
  g.line.lineType = type;
  g.line.width = g.acc.hasThickness ? DxfWidthClass(g.acc.thickness) : 0;
}

void FinishDxfLayerEntry(void) {
  DxfImportState& g = Dxf();
  const DxfAccumulator& a = g.acc;
  if (!a.hasName) return;
  char name[LAYER_NAME_SIZE];
  LayerName(a.name, name);
  int32_t i = LayerByName(name);
  if (i < 0) {
    i = NewLayer(name, 0, 0, 0);
    if (i < 0) {
      DxfLog(10111, name);
      return;
    }
  }
  DrawingSettings& d = Settings();
  if (a.hasColor) {
    d.Layers.States[i] = a.layerOff ? 0 : 1;
    g.layers[i].color = a.color;
  } else {
    d.Layers.States[i] = 1;
    g.layers[i].color = IniInt("DxfImput", "DefLayDefLine_Szin", "1");
  }
  const int32_t type = DxfLineTypeOf(0);
  g.layers[i].lineType = type >= 0 ? type : IniInt("DxfImput", "DefLayDefLine_Tip", "-1");
  g.layers[i].width = a.hasThickness ? DxfWidthClass(a.thickness) : IniInt("DxfImput", "DefLayDefLine_Vtg", "1");
}

void FinishDxfStyleEntry(void) {
  DxfImportState& g = Dxf();
  const DxfAccumulator& a = g.acc;
  if (!a.hasName) {
    DxfLogf(10129, "%li", g.lineNumber);
    return;
  }
  if (g.styleCount >= int32_t(g.styles.size())) return;
  if (std::strlen(a.name) >= 30) DxfLog(10130, a.name);
  DxfImportStyle& s = g.styles[size_t(g.styleCount++)];
  s = DxfImportStyle{};
  std::snprintf(s.name, sizeof s.name, "%.29s", a.name);
  if (a.hasReal[0]) s.height = a.real[0], s.hasHeight = true;
  if (a.hasReal[1]) s.widthFactor = a.real[1], s.hasWidthFactor = true;
  if (a.hasAngle[0]) s.oblique = a.angle[0], s.hasOblique = true;
  if (a.hasText3) std::snprintf(s.fontFile, sizeof s.fontFile, "%.39s", a.text3);
  if (a.hasFaceName) std::snprintf(s.faceName, sizeof s.faceName, "%s", a.faceName), s.hasFaceName = true;
  if (a.hasCharSet) s.charSet = a.charSet, s.hasCharSet = true;
}

int32_t FindTextStyle(void) {
  DxfImportState& g = Dxf();
  const int32_t count = std::min<int32_t>(g.styleCount, int32_t(g.styles.size()));
  if (!g.defaultStyleLooked) {
    g.defaultStyleLooked = true;
    g.defaultStyleIndex = -1;
    for (int32_t i = 0; i < count; ++i)
      if (std::strncmp(g.styles[size_t(i)].name, g.defaultStyle, 29) == 0) g.defaultStyleIndex = i;
    if (g.defaultStyleIndex >= 0) ResolveFont(g.styles[size_t(g.defaultStyleIndex)], g.defaultStyleIndex == 0);
  }
  if (!g.acc.hasStyle) return g.defaultStyleIndex;
  char name[30];
  std::snprintf(name, sizeof name, "%.29s", g.acc.style);
  for (int32_t i = 0; i < count; ++i) {
    if (std::strcmp(g.styles[size_t(i)].name, name) != 0) continue;
    ResolveFont(g.styles[size_t(i)], i == 0);
    return i;
  }
  return -1;
}

namespace {

void DefaultLayerName(char* name) {
  std::snprintf(name, LAYER_NAME_SIZE, "DXF");
  const DxfImportState& g = Dxf();
  if (g.resources) {
    char text[128];
    if (LoadStringA(g.resources, 129, text, sizeof text) > 0) std::snprintf(name, LAYER_NAME_SIZE, "%.31s", text);
  }
}

}  // namespace

// The import's own layer is looked for at every import but made only when an entity
// names no layer (or no layer is left for it), so that a file whose entities all carry
// their layers leaves no empty layer behind in the drawing and in its exports.
void EnsureDxfDefaultLayer(void) {
  DxfImportState& g = Dxf();
  if (g.defaultLayer >= 0) return;
  const DrawingSettings& d = Settings();
  g.layersInUse = 0;
  while (g.layersInUse < LAYER_COUNT - 1 && d.Layers.Names[g.layersInUse][0]) ++g.layersInUse;
  char name[LAYER_NAME_SIZE];
  DefaultLayerName(name);
  g.defaultLayer = LayerByName(name);
  g.defLayerColor = IniInt("DxfImput", "DefLayDefLine_Szin", "1");
  g.defLayerType = IniInt("DxfImput", "DefLayDefLine_Tip", "1");
  g.defLayerWidth = IniInt("DxfImput", "DefLayDefLine_Vtg", "1");
}

int32_t DxfDefaultLayer(void) {
  DxfImportState& g = Dxf();
  if (g.defaultLayer >= 0) return g.defaultLayer;
  char name[LAYER_NAME_SIZE];
  DefaultLayerName(name);
  const int32_t type = DxfLineTypeOf(0);
  int32_t i = NewLayer(name, IniInt("DxfImput", "DefLayDefLine_Szin", "1"),
                       type >= 0 ? type : IniInt("DxfImput", "DefLayDefLine_Tip", "-1"),
                       IniInt("DxfImput", "DefLayDefLine_Vtg", "1"));
  if (i < 0) {
    DxfLog(10111, name);
    i = 0;
  }
  g.defaultLayer = i;
  return i;
}
