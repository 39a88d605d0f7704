// DXF layers, colours and text styles: the drawing's named layers as the LAYER table,
// the drawing palette mapped onto the ACI colours, the font slots as R14 text styles,
// and the character map "DxfChr.Ini" that adjusts text proportions, fonts and
// character sets for the DXF readers an installation serves.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings.h"
#include "dxf_job_reads.h"
#include "message_box.h"
#include "output_engine.h"
#include "win32.h"

namespace {

// The functions here pass their results to each other through this one writer state, so their
// order matters. MapDxfColours fills the colour map and reads the character map;
// SetDxfLayerColours needs that colour map, the layers added and the elements counted;
// WriteDxfLayerTable then prints what the entries hold. WriteDxfStyleTable joins the font table
// with the drawing's font slots and leaves per-slot styles that the TEXT writer reads, so it comes
// after ReadDxfFontMap, which clears them, and before the first text.
DxfWriterState& W() { return DxfWriter; }
ApplDllVezMu& Host() { return *OutputHostRecord(); }

constexpr char kFontsKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
// The open key and position of the one enumeration that can run at a time; EnumRegistryValue
// opens, advances and closes it.
HKEY g_FontsKey = nullptr;
DWORD g_FontsIndex = 0;

void ReadIni(const char* section, const char* key, const char* fallback, char* out, DWORD size) {
  GetPrivateProfileStringA(section, key, fallback, out, size, W().fontMapPath);
}

// Leaves `out` untouched and returns false when the value does not begin with a number, so an
// empty value counts as not given rather than as 0.
bool ReadNumber(const char* section, const char* key, const char* fallback, double* out) {
  char text[256];
  ReadIni(section, key, fallback, text, sizeof text);
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (end == text) return false;
  *out = v;
  return true;
}

// R14 records carry a handle and subclass markers, R12 records neither. Each R14 record uses up
// one handle from the counter that the text styles and TEXT entities share, which keeps handles
// distinct.
void WriteLayerRecord(const char* name, int32_t flags, int32_t color) {
  DxfWriterState& w = W();
  if (w.release14) {
    DxfPrintf("  0\r\nLAYER\r\n  5\r\n%x\r\n100\r\nAcDbSymbolTableRecord\r\n100\r\nAcDbLayerTableRecord\r\n",
              static_cast<unsigned>(w.handleH++));
    DxfPrintf("  2\r\n%s\r\n 70\r\n%3i\r\n 62\r\n%3i\r\n  6\r\n%s\r\n", name, flags, color, "CONTINUOUS");
  } else {
    DxfPrintf("  0\r\nLAYER\r\n  2\r\n%s\r\n 70\r\n%3i\r\n 62\r\n%3i\r\n  6\r\n%s\r\n", name, flags, color, "L0");
  }
}

}  // namespace

// Indices 0 to 9 and 250 to 255 come from tables; those between are 24 hues of ten shades. Index
// 31 gives h = 2 and j = 1: hue (255, 127, 0) picks columns 4, 2 and 0 of shade row 1, which is
// (255, 212, 170). An index outside 0 to 255 gives black.
COLORREF DxfAciColor(int32_t index) {
  static const uint8_t kFirst[10][3] = {{0, 0, 0},     {255, 0, 0},     {255, 255, 0}, {0, 255, 0},
                                        {0, 255, 255}, {0, 0, 255},     {255, 0, 255}, {255, 255, 255},
                                        {65, 65, 65},  {128, 128, 128}};
  static const uint8_t kHues[24][3] = {
      {255, 0, 0},   {255, 63, 0},  {255, 127, 0}, {255, 191, 0}, {255, 255, 0}, {191, 255, 0},
      {127, 255, 0}, {63, 255, 0},  {0, 255, 0},   {0, 255, 63},  {0, 255, 127}, {0, 255, 191},
      {0, 255, 255}, {0, 191, 255}, {0, 127, 255}, {0, 63, 255},  {0, 0, 255},   {63, 0, 255},
      {127, 0, 255}, {191, 0, 255}, {255, 0, 255}, {255, 0, 191}, {255, 0, 127}, {255, 0, 63}};
  // Each base component (0, 63, 127, 191, 255) in the ten shades.
  static const uint8_t kShades[10][5] = {{0, 63, 127, 191, 255}, {170, 191, 212, 234, 255}, {0, 46, 94, 141, 189},
                                         {126, 141, 157, 173, 189}, {0, 31, 64, 96, 129},     {86, 96, 107, 118, 129},
                                         {0, 25, 52, 78, 104},      {69, 78, 86, 95, 104},    {0, 19, 39, 59, 79},
                                         {53, 59, 66, 73, 79}};
  static const uint8_t kGreys[6] = {51, 80, 105, 130, 190, 255};
  if (index < 0 || index > 255) return 0;
  if (index < 10) return RGB(kFirst[index][0], kFirst[index][1], kFirst[index][2]);
  if (index >= 250) return RGB(kGreys[index - 250], kGreys[index - 250], kGreys[index - 250]);
  const int h = (index - 10) / 10, j = (index - 10) % 10;
  // A hue component serves only as a key to a column of kShades; a value added to kHues that is
  // not one of the five would silently fall into the last column.
  auto shade = [&](uint8_t c) {
    const int column = c == 0 ? 0 : c == 63 ? 1 : c == 127 ? 2 : c == 191 ? 3 : 4;
    return kShades[j][column];
  };
  return RGB(shade(kHues[h][0]), shade(kHues[h][1]), shade(kHues[h][2]));
}

// Appends an entry and points the drawing's layer number at it, so later calls can go by layer
// number while the table keeps its own order. The number passed in comes back in every case, also
// when nothing was added.
int32_t AddDxfLayer(int32_t layer, const char* name, uint8_t flags, int32_t color) {
  DxfWriterState& w = W();
  // With a full table the layer keeps whatever entry its map slot already held, and no new name is
  // made.
  if (w.layerCount >= DXF_MAX_LAYERS) return layer;
  DxfLayerEntry& e = w.layers[w.layerCount];
  std::memset(e.name, 0, sizeof e.name);
  // At most 31 bytes are taken; the cleared field supplies the terminator.
  std::memcpy(e.name, name, strnlen(name, 31));
  size_t n = std::strlen(e.name);
  while (n > 0 && static_cast<uint8_t>(e.name[n - 1]) <= 32) e.name[--n] = 0;
  // R12 names hold capitals, digits, "$", "-" and "_" only; R14 names also the letters
  // of the file's code page (1250) in their own case. Anything else becomes "_".
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(e.name[i]);
    const bool ascii = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '$' ||
                       c == '-' || c == '_';
    // Under R14 "fal 1" becomes "fal_1"; under R12 the letters are raised as well and it becomes
    // "FAL_1".
    if (w.release14 && (ascii || (c >= 0x80 && cp1250::IsAlpha(c)))) continue;
    if (!w.release14 && ascii) {
      if (c >= 'a' && c <= 'z') e.name[i] = static_cast<char>(c - 32);
      continue;
    }
    e.name[i] = '_';
  }
  // Readers take names without regard to case: a name that came out like an earlier
  // one gets a number, so two layers never merge.
  auto taken = [&](const char* candidate) {
    // Entry 0 is left out of the comparison: it is the fallback entry, not a layer written under
    // its own name.
    for (int32_t k = 1; k < w.layerCount; ++k)
      if (cp1250::EqualNoCase(w.layers[k].name, candidate)) return true;
    return false;
  };
  // This runs after the replacement of characters, since that is what can make different names
  // equal: in R12 "fal 1" and "FAL-1" stay apart, but "fal 1" and "FAL_1" meet, and the second
  // becomes "FAL_1_2".
  if (n > 0 && taken(e.name)) {
    char base[33] = {}, unique[33] = {};
    std::memcpy(base, e.name, n);
    for (int k = 2; k < 1000; ++k) {
      char suffix[8];
      std::snprintf(suffix, sizeof suffix, "_%i", k);
      // The base is shortened to make room for the number, so the result stays within 31
      // characters: a base of 31 keeps 29 before "_2" and 28 before "_10".
      const size_t keep = std::min(std::strlen(base), size_t(31) - std::strlen(suffix));
      std::snprintf(unique, sizeof unique, "%.*s%s", int(keep), base, suffix);
      if (!taken(unique)) break;
    }
    std::snprintf(e.name, sizeof e.name, "%s", unique);
  }
  e.flags = flags;
  e.color = color;
  // A layer number outside the map still gets its table entry, but no element can reach that entry
  // by number.
  if (layer >= 0 && layer < DXF_MAX_LAYERS) w.layerMap[layer] = w.layerCount;
  ++w.layerCount;
  return layer;
}

// Counts by the drawing's layer number and palette index, not by table entry or ACI colour;
// SetDxfLayerColours translates both afterwards. Values out of range are not counted.
void CountDxfLayerColour(int32_t layer, int32_t color) {
  DxfWriterState& w = W();
  if (layer < 0 || layer >= DXF_MAX_LAYERS || color < 0 || color >= 32) return;
  ++w.layerColourCount[layer][color];
}

// Gives each mapped layer the colour most of its elements use, replacing the one passed to
// AddDxfLayer. It reads colorMap, so MapDxfColours must have run.
void SetDxfLayerColours(void) {
  DxfWriterState& w = W();
  for (int32_t layer = 1; layer < DXF_MAX_LAYERS; ++layer) {
    const int32_t entry = w.layerMap[layer];
    // Entry 0 means the layer has no entry of its own, so there is nothing to colour.
    if (entry <= 0 || entry >= w.layerCount) continue;
    const int32_t* counts = w.layerColourCount[layer];
    int32_t best = -1;
    // On a tie the lower palette index wins, because only a greater count replaces the best so
    // far.
    for (int32_t k = 0; k < 32; ++k)
      if (counts[k] > 0 && (best < 0 || counts[k] > counts[best])) best = k;
    // A layer without elements shows in the readers' default colour.
    const int32_t aci = best >= 0 ? w.colorMap[best] : 7;
    DxfLayerEntry& e = w.layers[entry];
    // Only the sign of the old colour survives. In DXF a negative layer colour marks a layer that
    // is switched off, so -3 with a new ACI of 5 becomes -5 and the layer stays off.
    e.color = e.color < 0 ? -aci : aci;
  }
}

// A layer out of range or without a valid entry gets the name of entry 0, so an element always has
// a layer name to write.
const char* DxfLayerName(int32_t layer) {
  const DxfWriterState& w = W();
  const int32_t entry = layer >= 0 && layer < DXF_MAX_LAYERS ? w.layerMap[layer] : 0;
  return w.layers[entry >= 0 && entry < w.layerCount ? entry : 0].name;
}

void WriteDxfLayerTable(void) {
  DxfWriterState& w = W();
  if (w.release14) {
    // R14 gets its layer "0" whether or not the drawing has one: the flags and colour come from
    // the drawing's layer of that name, else from entry 0.
    int zero = -1;
    for (int i = 1; i < w.layerCount && zero < 0; ++i)
      if (std::strcmp(w.layers[i].name, "0") == 0) zero = i;
    const DxfLayerEntry& z = w.layers[zero >= 0 ? zero : 0];
    WriteLayerRecord("0", z.flags, z.color);
  }
  for (int i = 1; i < w.layerCount; ++i) {
    // Layer "0" is the template's own in R12 and was written above in R14.
    if (std::strcmp(w.layers[i].name, "0") == 0) continue;
    WriteLayerRecord(w.layers[i].name, w.layers[i].flags, w.layers[i].color);
  }
}

// Finds the nearest ACI colour for each of the 32 palette colours, then reads the character map
// from the path already in the writer state.
void MapDxfColours(void) {
  DxfWriterState& w = W();
  const DrawingSettings& d = *Host().DrawingSettingsRecord;
  for (int k = 0; k < 32; ++k) {
    const uint32_t c = static_cast<uint32_t>(d.Colors[k]);
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    // ACI 0 is BYBLOCK, not a colour: black takes 7, which readers show black on white.
    int best = 7, bestDiff = 1 << 30;
    for (int i = 1; i < 256; ++i) {
      const COLORREF a = DxfAciColor(i);
      // The distance is the largest difference in any one channel, not a sum: (250, 10, 10) is 10
      // away from red.
      const int diff = std::max({std::abs(GetRValue(a) - r), std::abs(GetGValue(a) - g), std::abs(GetBValue(a) - b)});
      // The strict comparison keeps the lowest index among equal colours: pure red matches both 1
      // and 10 and gets 1, white matches 7 and 255 and gets 7.
      if (diff < bestDiff) {
        bestDiff = diff;
        best = i;
      }
    }
    // The search alone would give exact black the dark grey 250 (51, 51, 51), the nearest entry
    // once index 0 is left out.
    if (r == 0 && g == 0 && b == 0) best = 7;
    w.colorMap[k] = best;
  }
  ReadDxfFontMap(w.fontMapPath);
}

// Works from its arguments alone, without the writer state. All three outputs are set in every
// case; the result is 1 only when the file gives both ratios.
int32_t ReadDxfTextRatios(const char* path, int32_t release14, double* width, double* height, double* descender) {
  const char* section = release14 ? "DxfChr_R14" : "DxfChr_R12";
  auto number = [&](const char* key, const char* fallback, double* out) {
    char text[256];
    GetPrivateProfileStringA(section, key, fallback, text, sizeof text, path);
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    // strtod also accepts "inf" and "nan", which would spread through every text size computed
    // from them.
    if (end == text || !std::isfinite(v)) return false;
    *out = v;
    return true;
  };
  double x = -1, y = -1, d = 0.15;
  if (!number("XArany", "-1.", &x)) x = -1;
  if (!number("YArany", "-1.", &y)) y = -1;
  if (!release14 && !number("LelogPerMag", "0.15", &d)) d = 0.15;
  // A descender of the whole height or more would leave the text no height.
  *descender = release14 || !(d >= 0 && d < 1) ? 0.0 : d;
  // The two ratios count only as a pair: XArany 1.1 with no YArany yields 1.0 for both and the
  // result 0.
  const bool given = x > 0 && y > 0;
  *width = given ? x : 1.0;
  *height = given ? y : 1.0;
  return given ? 1 : 0;
}

void ReadDxfRatios(void) {
  DxfWriterState& w = W();
  double x = 1, y = 1, descender = 0;
  const bool given = ReadDxfTextRatios(w.fontMapPath, w.release14, &x, &y, &descender) != 0;
  // The descender ratio is stored even when the width and height ratios are missing. The TEXT
  // writer takes it off the height: a height of 10 at 0.15 is written as 8.5, with the insertion
  // point shifted by 1.5.
  w.descenderRatio = descender;
  // Missing ratios do not stop the export: the user is told, and texts keep their proportions.
  if (!given) {
    char text[256], caption[64];
    DxfModuleText(w.release14 ? 1008 : 1007, text, sizeof text);
    DxfModuleText(1009, caption, sizeof caption);
    BaseMessageBox(Host().MainWindowHandle, text, caption, 0x10);
    x = y = 1.0;
  }
  w.widthRatio = x;
  w.heightRatio = y;
}

void ReadDxfFontMap(const char* path) {
  DxfWriterState& w = W();
  // The pointers are compared, not the strings: MapDxfColours passes the state's own buffer, and
  // printing a buffer onto itself is undefined.
  if (path != w.fontMapPath) std::snprintf(w.fontMapPath, sizeof w.fontMapPath, "%s", path);
  // Styles belong to one file's font slots, so they are cleared even when the font table is then
  // taken from the job.
  std::memset(w.styles, 0, sizeof w.styles);
  if (dxfjob::FontMapTake(w.fontMapPath, w.fonts, &w.fontCount)) return;
  std::memset(w.fonts, 0, sizeof w.fonts);
  w.fontCount = 0;
  for (int i = 0; i < DXF_MAX_FONTS; ++i) {
    char key[32], value[128];
    DxfFontMapEntry& e = w.fonts[i];
    std::snprintf(key, sizeof key, "Font%i", i);
    ReadIni("Font", key, "", value, sizeof value);
    // The first missing number ends the list: with Font0, Font1 and Font3 in the file, only the
    // first two are read.
    if (!value[0]) break;
    std::snprintf(e.face, sizeof e.face, "%.39s", value);
    std::snprintf(key, sizeof key, "Code%i", i);
    ReadIni("Code", key, "", value, sizeof value);
    // Presence is kept apart from the value because 0 is a valid character set; an absent key must
    // not look like set 0.
    if (value[0]) {
      e.hasCharSet = 1;
      e.charSet = std::atoi(value);
    }
    std::snprintf(key, sizeof key, "NewCode%i", i);
    ReadIni("NewCode", key, "", value, sizeof value);
    if (value[0]) {
      e.hasNewCharSet = 1;
      e.newCharSet = std::atoi(value);
    }
    std::snprintf(key, sizeof key, "NewFont%i", i);
    ReadIni("NewFont", key, "", value, sizeof value);
    if (value[0]) {
      e.hasNewFont = 1;
      std::snprintf(e.newFont, sizeof e.newFont, "%.39s", value);
    }
    std::snprintf(key, sizeof key, "UTF%i", i);
    ReadIni("UTF", key, "", value, sizeof value);
    e.utf = strcasecmp(value, "YES") == 0;
    std::snprintf(key, sizeof key, "Distortion_X%i", i);
    e.hasDistortionX = ReadNumber("Distortion_X", key, "", &e.distortionX);
    std::snprintf(key, sizeof key, "Distortion_Y%i", i);
    e.hasDistortionY = ReadNumber("Distortion_Y", key, "", &e.distortionY);
    w.fontCount = i + 1;
  }
  // Each key was a read of the whole file: a job keeps the table its first file read.
  dxfjob::FontMapKeep(w.fontMapPath, w.fonts, w.fontCount);
}

// Step 0 opens the key and reads the first value, step 1 reads the next, step 2 closes. A result
// of 0 from reading does not close the key, so a caller ends with step 2 on every path.
int32_t EnumRegistryValue(int32_t step, char* name, DWORD nameSize, char* data, DWORD dataSize) {
  if (step == 2) {
    if (g_FontsKey) RegCloseKey(g_FontsKey);
    g_FontsKey = nullptr;
    return 0;
  }
  if (step == 0) {
    if (g_FontsKey) RegCloseKey(g_FontsKey);
    g_FontsKey = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kFontsKey, 0, KEY_READ, &g_FontsKey) != ERROR_SUCCESS) return 0;
    g_FontsIndex = 0;
  }
  if (!g_FontsKey) return 0;
  DWORD n = nameSize, d = dataSize, type = 0;
  const LSTATUS r = RegEnumValueA(g_FontsKey, g_FontsIndex++, name, &n, nullptr, &type,
                                  reinterpret_cast<BYTE*>(data), &d);
  if (r != ERROR_SUCCESS) return 0;
  // Registry strings may be stored without a terminator, so one is put after the data, over the
  // last byte if the buffer is full: 260 bytes in a buffer of 260 are cut to 259.
  if (d >= dataSize) d = dataSize - 1;
  data[d] = 0;
  return 1;
}

// Both output buffers must hold 260 bytes. `file` is set to "Arial.ttf" first, so a caller that
// ignores the result still has a file name to write.
int32_t FindRegistryFont(const char* face, char* valueName, char* file) {
  std::strcpy(file, "Arial.ttf");
  valueName[0] = 0;
  const size_t n = face ? std::strlen(face) : 0;
  if (n == 0) return 0;
  char name[260], data[260];
  for (int32_t ok = EnumRegistryValue(0, name, sizeof name, data, sizeof data); ok;
       ok = EnumRegistryValue(1, name, sizeof name, data, sizeof data)) {
    // The face must be the whole family name: "Arial (TrueType)" is Arial, "Arial
    // Black (TrueType)" is not.
    if (!cp1250::EqualNoCase(std::string_view(name, std::min(n, std::strlen(name))), std::string_view(face, n)))
      continue;
    // For a shorter name, `name + n` below would point beyond its terminator.
    if (std::strlen(name) < n) continue;
    const char* rest = name + n;
    // The " &" form accepts values that list several faces of one file, when the wanted face is
    // the first of them.
    if (!(*rest == 0 || std::strncmp(rest, " (", 2) == 0 || std::strncmp(rest, " &", 2) == 0)) continue;
    std::snprintf(valueName, 260, "%s", name);
    std::snprintf(file, 260, "%.259s", data);
    EnumRegistryValue(2, nullptr, 0, nullptr, 0);
    return 1;
  }
  EnumRegistryValue(2, nullptr, 0, nullptr, 0);
  return 0;
}

int32_t FindFontFile(const char* face, char* file) {
  char valueName[260];
  return FindRegistryFont(face, valueName, file);
}

// In R12 this returns at once and the styles stay cleared, so texts there use the general ratios
// and are written without conversion.
void WriteDxfStyleTable(void) {
  DxfWriterState& w = W();
  if (!w.release14) return;
  const DrawingSettings& d = *Host().DrawingSettingsRecord;
  for (int k = 0; k < 8; ++k) {
    const FontSlot& slot = d.Fonts[k];
    // An empty slot gets no style, but the numbers are not closed up: slot 3 is always "-3". The
    // TEXT writer sends texts of empty slots to slot 0.
    if (!slot.Name[0]) continue;
    // The record starts without its group code 0, because the text before it must already end with
    // one; each record in turn ends with the code for whatever follows.
    DxfPrintf("STYLE\r\n  5\r\n%x\r\n100\r\nAcDbSymbolTableRecord\r\n100\r\nAcDbTextStyleTableRecord\r\n",
              static_cast<unsigned>(w.handleH++));
    DxfPrintf("  2\r\n%s-%i\r\n 70\r\n     0\r\n 40\r\n10.0\r\n 41\r\n1.0\r\n 50\r\n0.0\r\n 71\r\n     0\r\n"
              " 42\r\n10.0\r\n",
              "TarvoTextStyle", k);
    int32_t charSet = slot.CharSetWanted;
    char face[41];
    std::snprintf(face, sizeof face, "%.40s", slot.Name);
    char file[261];
    FindFontFile(face, file);
    bool shortForm = false;
    DxfTextStyle& style = w.styles[k];
    for (int i = 0; i < w.fontCount; ++i) {
      const DxfFontMapEntry& e = w.fonts[i];
      // An entry applies only when both face and character set match, and the first match ends the
      // search, so the order in the character map decides between duplicates.
      if (std::strcmp(e.face, face) != 0 || !e.hasCharSet || e.charSet != charSet) continue;
      // With a new character set too, the new font is looked up as an installed face; if it is not
      // found, the old face name stays and the file is Arial. A new font alone is written as the
      // file name itself, in the short form without the face and character set data.
      if (e.hasNewFont && e.hasNewCharSet) {
        char newFile[261];
        if (FindFontFile(e.newFont, newFile)) {
          std::snprintf(face, sizeof face, "%s", e.newFont);
          std::snprintf(file, sizeof file, "%s", newFile);
        } else {
          std::strcpy(file, "Arial.ttf");
        }
      } else if (e.hasNewFont) {
        std::snprintf(file, sizeof file, "%s", e.newFont);
        shortForm = true;
      }
      if (e.hasNewCharSet) {
        charSet = e.newCharSet;
        style.newCharSet = e.newCharSet;
        style.hasNewCharSet = 1;
      }
      if (e.utf) {
        style.convert = 1;
        // The text bytes are still in the slot's original character set, so conversion goes by
        // that one and not by the replacement.
        style.convertCharSet = e.charSet;
      }
      if (e.hasDistortionX) {
        style.hasDistortionX = 1;
        style.distortionX = e.distortionX;
      }
      if (e.hasDistortionY) {
        style.hasDistortionY = 1;
        style.distortionY = e.distortionY;
      }
      break;
    }
    // Set 204, Cyrillic, is converted even without a matching entry, and the slot's own set is
    // tested because `charSet` may have been replaced. Byte 192 becomes 192 + 848 = 1040 and is
    // written as "\U+0410".
    if (slot.CharSetWanted == 204) {
      style.convert = 1;
      style.convertCharSet = 204;
    }
    if (shortForm) DxfPrintf("  3\r\n%s\r\n  4\r\n\r\n  0\r\n", file);
    else
      DxfPrintf("  3\r\n%s\r\n  4\r\n\r\n1001\r\nACAD\r\n1000\r\n%s\r\n1071\r\n     %4i\r\n  0\r\n", file, face,
                charSet);
  }
}
