// The page connector cell of the loaded page: its target (the partner end on another
// page or in another field) written and read for a jump, and the texts that describe a
// connection end: the label beside a paired connector and a terminal's designation.
#pragma once

#include <cstdint>

#include "win32.h"

#include "raster/wires/jump_target.h"

namespace raster {

// Bits of the connector's link word.
constexpr uint32_t kConnectorFieldHighBit = 1u << 31;
constexpr uint32_t kConnectorLabelsBit = 1u << 30;
constexpr uint32_t kConnectorLeaveBit = 1u << 29;

// The connector's number word with the target packed, and its parts unpacked.
uint32_t PageConnectTargetWord(int field, int page, int column, int row);
struct PageConnectTarget {
  int field, page, column, row;
};
PageConnectTarget PageConnectTargetOf(int column, int row);

// A page connector's cell: occupied, its origin, part code 253.
bool IsPageConnectorCell(int column, int row);

void SetPageConnectTarget(int column, int row, int field, int page, int targetColumn, int targetRow);
// Sets the jump target from the connector at the cell (cleared when it leads nowhere);
// 1 when the cell is a connector with a target word, else 0.
int PageConnectTargetPrepare(int column, int row);

// The label of the partner of this end's connector: its field, its place when not this
// end's, then the partner's device text given in `text` (128 bytes).
void ConnectionEndLabelCompose(int column, int row, char* text, const char* partnerPlaceText, int partnerField);

// The strip text (18 bytes) and terminal text (10 bytes) of a terminal connection point.
void TerminalDesignationText(char* stripText, char* terminalText, int place, int terminal, int rail, int nameFlags,
                             int suffix, const char* name);

// The connector picked last (shared with the pairing): its cell, page, number,
// rotation and target field, and the view point the pairing puts back after the pick of
// the partner.
struct PickedConnector {
  int column = 0, row = 0, page = 0;
  int number = 0;
  int rotation = 0;
  int targetField = 0;
  int continuation = -1;
  double viewX = 0, viewY = 0;
};
PickedConnector& CurrentPickedConnector();
// Reads the connector at the cell of the loaded page into the picked connector; its view
// point is the point the pick was made at (the base system's last entered point).
void PickedConnectorRead(int column, int row);

// The leave mark of a connector: the number word holds the field (low 7 bits, bit 31 of
// the link word for the high one), bit 29 set, the other target bits cleared.
void LeaveMarkWrite(int column, int row, int field);
// Clears a connector's target: number word 0 and link-word bits 17-31.
void PageConnectTargetClear(int column, int row);

// Window points of the main window beside a connector cell: after it (right and below)
// and before it (left and above), where a dialog about the connector goes.
void ConnectorDialogAnchors(int column, int row, POINT* after, POINT* before);
// A dialog's corner in the client area: after the connector where it fits, else before it.
POINT ConnectorDialogPlace(const RECT& client, POINT after, POINT before, SIZE dialog);
// The dialog moved beside the connector, kept on the virtual screen.
void DialogBesideConnector(HWND dialog, POINT after, POINT before);

}  // namespace raster
