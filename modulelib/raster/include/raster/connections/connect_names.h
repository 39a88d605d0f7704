// The name of a page connector: a point text (graphic type 20004) beside the connector
// cell, edited in "ConnectNameBox" with its history, its offset and alignment from one of
// two placement templates (page and field connection names) of the project settings, and
// the names layer it is written on. Command 16006 picks the connector.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "win32.h"

namespace raster {

#pragma pack(push, 1)
// A placement template of connection names (the page template, then the field one).
struct [[gnu::packed]] ConnectNameTemplate {
  TextAttrib attrib;
  double dx;
  double dy;
  int16_t layer;
};
#pragma pack(pop)
static_assert(sizeof(ConnectNameTemplate) == 70);
static_assert(offsetof(ConnectNameTemplate, dx) == 52);
static_assert(offsetof(ConnectNameTemplate, layer) == 68);

constexpr int kPageNameKind = 32101;
constexpr int kFieldNameKind = 32102;

// The template of a kind as the project settings hold it, and its store (the settings
// record marked changed).
ConnectNameTemplate ConnectNameTemplateRead(int kind);
void ConnectNameTemplateWrite(int kind, const ConnectNameTemplate& value);

// Turns an offset and an alignment by quarter turns of the connector.
void TextAlignmentTurn(int turn, double* dx, double* dy, TextAttrib* attrib);
// Replaces the connector's name text; an empty name only removes the old one.
void ConnectNameTextPlace(int column, int row, const char* name, int layer, double dx, double dy,
                          const TextAttrib& attrib);

// The names layer: 1 with its number when a layer carries the names layer's name.
int FindConnectNameLayer(int* layer);
// Finds or names the first free layer; a beep and no change without one.
void ConnectNameLayerCreate(int* layer);
// A layer of 0 or without a name becomes the names layer when there is one, else the
// drawing's current layer.
void NameLayerEnsure(int* layer);
void ConnectNameLayerComboFill(HWND dialog, int layer);
void ConnectNameLayerComboRead(HWND dialog, int layer);

// The preview of the dialog: the connector with up to 6 other connectors of its
// neighbourhood (rows -4..+3, columns -5..+4), greyed, each with its labels, its name and
// its leader lines; the links of the cells around it and the name at its offset. It is
// drawn on the control by the graphic base's sample painter over -20.5..20.5.
void ConnectNamesCollect(int column, int row);
// How many connectors the neighbourhood holds besides the connector itself.
int ConnectNamesCollected();
// Without the name only the axes and the connector's cell are drawn.
void ConnectNamePreviewPaint(HWND dialog, int controlId, int withName);
void ConnectNamePreviewDraw();
void PreviewCrossDraw();
void ConnectNamePreviewCells(int column, int row);
// The target text of the connector at the cell drawn at a drawing point of the preview.
void PageConnectorDrawAt(int column, int row, double x, double y);

void ConnectNameStart();
// Opens the name dialog on the connector at the cell; non-zero after OK.
int ConnectNameEdit(HWND owner, int column, int row, bool beside = false);
INT_PTR CALLBACK ConnectNamesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace raster
