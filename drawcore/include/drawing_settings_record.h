// The drawing settings record: title, paper, unit and scale, colours, line widths,
// origin, grid, active layer and fonts, followed by the layer table. Its first 698
// bytes are the "<Draws__Data>" section of drawing files and the whole record is shared
// with the modules through the host record, so every offset is fixed.
// The translation settings saved with each drawing lie beside it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

#define LAYER_COUNT 255
#define LAYER_NAME_SIZE 32

#pragma pack(push, 1)

// States, names and user coordinate systems of layers 1..255 (index = layer - 1).
struct [[gnu::packed]] LayerTable {
  int16_t States[LAYER_COUNT];         // 0 hidden, 1 shown, 2 background
  char Names[LAYER_COUNT][LAYER_NAME_SIZE];
  double OriginX[LAYER_COUNT];
  double OriginY[LAYER_COUNT];
  double Angle[LAYER_COUNT];
};
static_assert(sizeof(LayerTable) == 14790);
static_assert(offsetof(LayerTable, Names) == 510);
static_assert(offsetof(LayerTable, OriginX) == 8670);
static_assert(offsetof(LayerTable, OriginY) == 10710);
static_assert(offsetof(LayerTable, Angle) == 12750);

struct [[gnu::packed]] FontSlot {
  char Name[40];
  uint8_t CharSetWanted;
  uint8_t CharSetFound;              // set by the font check
};
static_assert(sizeof(FontSlot) == 42);

struct [[gnu::packed]] DrawingSettings {
  int16_t Modified;                  // 1 after a settings change, cleared by load and save
  char Title[50];
  int16_t PaperWidth;                // millimetres
  int16_t PaperHeight;
  char UnitText[3];                  // "mm", "cm" or "m "
  double UnitFactor;                 // 1, 10 or 1000
  char ScaleText[9];                 // "M=1:1   "
  double ScaleFactor;
  double DrawingScale;               // paper millimetres per user unit
  int32_t Colors[32];                // 0x00BBGGRR
  double LineWidths[8];              // paper millimetres
  int16_t OriginType;                // 1 user units, 2 offset on the paper
  double OriginX;                    // the user point at the paper's lower left corner
  double OriginY;
  double OriginSpare;                // cleared when an older record is converted
  uint8_t Flags;                     // bit 0: the grid steps are stored
  double GridStepX;
  double GridStepY;
  uint8_t CoordinateLayer;           // zero-based layer whose user system is current
  int16_t ActiveLayer;               // 1..255
  uint8_t Reserved330[32];
  FontSlot Fonts[8];
  LayerTable Layers;
};
static_assert(sizeof(DrawingSettings) == 15488);
static_assert(offsetof(DrawingSettings, Title) == 2);
static_assert(offsetof(DrawingSettings, PaperWidth) == 52);
static_assert(offsetof(DrawingSettings, PaperHeight) == 54);
static_assert(offsetof(DrawingSettings, UnitText) == 56);
static_assert(offsetof(DrawingSettings, UnitFactor) == 59);
static_assert(offsetof(DrawingSettings, ScaleText) == 67);
static_assert(offsetof(DrawingSettings, ScaleFactor) == 76);
static_assert(offsetof(DrawingSettings, DrawingScale) == 84);
static_assert(offsetof(DrawingSettings, Colors) == 92);
static_assert(offsetof(DrawingSettings, LineWidths) == 220);
static_assert(offsetof(DrawingSettings, OriginType) == 284);
static_assert(offsetof(DrawingSettings, OriginX) == 286);
static_assert(offsetof(DrawingSettings, OriginY) == 294);
static_assert(offsetof(DrawingSettings, OriginSpare) == 302);
static_assert(offsetof(DrawingSettings, Flags) == 310);
static_assert(offsetof(DrawingSettings, GridStepX) == 311);
static_assert(offsetof(DrawingSettings, GridStepY) == 319);
static_assert(offsetof(DrawingSettings, CoordinateLayer) == 327);
static_assert(offsetof(DrawingSettings, ActiveLayer) == 328);
static_assert(offsetof(DrawingSettings, Reserved330) == 330);
static_assert(offsetof(DrawingSettings, Fonts) == 362);
static_assert(offsetof(DrawingSettings, Layers) == 698);

// The translation settings of the open drawing: stored whole in the "<Trans__Data>"
// section of drawing files and shared with the modules through the host record.
struct [[gnu::packed]] TranslationSettings {
  int32_t On;                        // translation switched on when not 0
  char DictionaryFolder[260];
  char DictionaryName[260];          // empty: the default dictionary
  int32_t Mode;                      // display bits; bit 3: target language B in use
  uint8_t LanguageA;                 // index of the foreign language of target A
  uint8_t LanguageB;
  uint8_t FontSlotA;                 // font slot the texts of language A are shown in
  uint8_t FontSlotB;
  int32_t Marks;                     // how the source and translated lines are marked
  uint32_t ColourA;                  // 0x00BBGGRR; new drawings start at the background
  uint32_t ColourB;
  double Gap;                        // between a source text and its translation
};
static_assert(sizeof(TranslationSettings) == 552);
static_assert(offsetof(TranslationSettings, DictionaryFolder) == 4);
static_assert(offsetof(TranslationSettings, DictionaryName) == 264);
static_assert(offsetof(TranslationSettings, Mode) == 524);
static_assert(offsetof(TranslationSettings, LanguageA) == 528);
static_assert(offsetof(TranslationSettings, LanguageB) == 529);
static_assert(offsetof(TranslationSettings, FontSlotA) == 530);
static_assert(offsetof(TranslationSettings, FontSlotB) == 531);
static_assert(offsetof(TranslationSettings, Marks) == 532);
static_assert(offsetof(TranslationSettings, ColourA) == 536);
static_assert(offsetof(TranslationSettings, ColourB) == 540);
static_assert(offsetof(TranslationSettings, Gap) == 544);

#pragma pack(pop)

// The part of the record that drawing files store byte for byte.
#define DRAWING_SETTINGS_FILE_SIZE 698
