// Inscription tables: defaults, the first line's text and the drawing records.
#include "plans/inscription_table.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "drawing_settings_record.h"
#include "cp1250.h"
#include "moduleentry/module_entry.h"
#include "plans/device_signs.h"
#include "record_api.h"
#include "stores/apparatus.h"
#include "stores/letter_lists.h"
#include "stores/record_text.h"
#include "work_area.h"

using namespace modulekit;

namespace modulelib {

namespace {

void BuiltInColorName(int32_t id, char* buffer, int32_t size) {
  const char* name = id == 505 ? "fehér"_cp : id == 508 ? "piros" : "fekete";
  std::snprintf(buffer, static_cast<size_t>(size), "%s", name);
}
InscriptionColorNameHook g_colorName = BuiltInColorName;

void ColorNameSet(char (&field)[17], int32_t id) {
  char name[64] = {};
  g_colorName(id, name, sizeof name);
  RecordTextSet(field, name);
}

uint32_t* ColorSlots() {
  return ModuleBaseState() ? ModuleBaseState()->ColorsInUse : nullptr;
}

void ColorPut(int slot, int32_t color) {
  if (uint32_t* slots = ColorSlots()) slots[slot] = static_cast<uint32_t>(color);
}

void Filled(const double* points, int32_t count, int32_t lineColor, int32_t fillColor) {
  const LineAttrib line{0, lineColor, 0};
  const BrushAttrib fill{0, fillColor, 0, 0};
  SetLine(&line, count, points);
  SetBrush(&fill);
  record_write(REC_FILLED_POLYLINE);
}

void TextWrite(const char* text, double y, int32_t color, uint8_t font, uint8_t style,
               double width, double height) {
  TextAttrib a{};
  a.color = color;
  a.italic = style & 1;
  a.bold = (style >> 1) & 1;
  a.underline = (style >> 2) & 1;
  a.alignment = 4;
  a.fontSlot = font;
  a.width = width;
  a.height = 1.5 * height;
  const double position[2] = {0.0, y};
  const size_t length = strnlen(text, MAX_TEXT_CHARS);
  SetText(&a, static_cast<int32_t>(length), position, text);
  record_write(REC_TEXT);
}

}  // namespace

void InscriptionColorSlotsSave(uint32_t (&kept)[kInscriptionColorSlotCount]) {
  if (const uint32_t* slots = ColorSlots()) std::memcpy(kept, slots + kInscriptionColorSlotFirst, sizeof kept);
}

void InscriptionColorSlotsRestore(const uint32_t (&kept)[kInscriptionColorSlotCount]) {
  if (uint32_t* slots = ColorSlots()) std::memcpy(slots + kInscriptionColorSlotFirst, kept, sizeof kept);
}

InscriptionDeviceTexts& InscriptionDevice() {
  static InscriptionDeviceTexts texts;
  return texts;
}

InscriptionExtents& InscriptionTableExtents() {
  static InscriptionExtents extents;
  return extents;
}

void InscriptionColorNamesSet(InscriptionColorNameHook hook) {
  g_colorName = hook ? hook : BuiltInColorName;
}

void InscriptionTableDefaults(InscriptionTableSettings& s) {
  s.content = kInscriptionComposed;
  s.width = 100.0;
  s.height = 20.0;
  s.frameInset = 2.0;
  s.frameWidth = 1.5;
  s.backgroundColor = 0xFFFFFF;
  s.text2Color = 255;
  s.text1Width = s.text2Width = 4.0;
  s.text1Height = s.text2Height = 13.0;
  ColorNameSet(s.backgroundName, 505);
  ColorNameSet(s.frameName, 506);
  ColorNameSet(s.text1Name, 506);
  ColorNameSet(s.text2Name, 508);
}

void InscriptionTableTextBuild(InscriptionTableSettings s, char* out) {
  const InscriptionDeviceTexts& device = InscriptionDevice();
  std::string text;
  if (s.content & kInscriptionEntered) {
    text.assign(device.entered, strnlen(device.entered, 30));
  } else if (s.content & kInscriptionComposed) {
    const ApparatusRecord& r = Apparatus().record;
    const int placeIndex = r.place < 1 ? 0 : r.place - 1;
    if (s.content & kInscriptionWithField) FieldSignAppend(text, placeIndex, 1);
    if (s.content & kInscriptionWithPlace) PlaceSignAppend(text, placeIndex, r.rail, 1);
    const DeviceEditState& edited = DeviceEdit();
    text += edited.devicePrefix;
    text.append(edited.deviceName, strnlen(edited.deviceName, sizeof edited.deviceName));
  } else if (s.content & kInscriptionFreeText) {
    text.assign(s.freeText, strnlen(s.freeText, 30));
  }
  if (text.empty()) text = "???";
  std::snprintf(out, 260, "%s", text.c_str());
}

void InscriptionTableDraw(InscriptionTableSettings s) {
  grafik_layers_clear();
  const double hw = s.width > 5.0 ? s.width / 2 : 5.0;
  const double hh = s.height > 5.0 ? s.height / 2 : 5.0;
  InscriptionTableExtents() = {-1.1 * hw, -1.1 * hh, 1.1 * hw, 1.1 * hh};
  if (!(s.flags & kInscriptionOn)) return;
  // The graphic settings' active layer.
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* settings = host ? host->DrawingSettingsRecord : nullptr;
  SetWriteLayer(settings && settings->ActiveLayer >= 1 ? settings->ActiveLayer : GetWriteLayer());
  SetWriteGrafikType(0);
  ColorPut(31, s.backgroundColor);
  const double plate[8] = {-hw, -hh, hw, -hh, hw, hh, -hw, hh};
  Filled(plate, 4, 7, 31);
  if (s.content & kInscriptionFrame) {
    ColorPut(30, s.frameColor);
    const double X = hw - s.frameInset, Y = hh - s.frameInset;
    const double x = X - s.frameWidth, y = Y - s.frameWidth;
    const double bands[4][8] = {{-X, -Y, -X, Y, -x, Y, -x, -Y},
                                {X, -Y, X, Y, x, Y, x, -Y},
                                {-X, -Y, X, -Y, X, -y, -X, -y},
                                {-X, Y, X, Y, X, y, -X, y}};
    for (const auto& band : bands) Filled(band, 4, 30, 30);
  }
  const bool second = s.text2[0] != 0;
  char first[260];
  InscriptionTableTextBuild(s, first);
  ColorPut(29, s.text1Color);
  TextWrite(first, second ? s.text2Height / 2 : 0.0, 29, s.text1Font, s.text1Style, s.text1Width,
            s.text1Height);
  if (second) {
    char text2[sizeof s.text2 + 1] = {};
    std::memcpy(text2, s.text2, sizeof s.text2);
    ColorPut(28, s.text2Color);
    TextWrite(text2, -s.text1Height / 2, 28, s.text2Font, s.text2Style, s.text2Width,
              s.text2Height);
  }
}

}  // namespace modulelib
