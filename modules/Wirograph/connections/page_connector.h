// The page connector cell of the loaded page: its target (the partner end on another
// page or in another field) written and read for a jump, and the texts that describe a
// connection end: the label beside a paired connector and a terminal's designation.
#pragma once

#include <cstdint>

// Where the next connector or cross-reference jump leads; field and page -1 when
// nowhere.
struct ConnectionJumpTarget {
  int field = -1;
  int page = -1;
  double x = 0;
  double y = 0;
  double viewX = 0;   // the cursor point when the target was found, to come back to
  double viewY = 0;
  int command = 0;    // the command restarted after the jump; 0 places the cursor
  // A target found at a cover-page link, and the point where the link lies.
  int coverLink = 0;
  double linkX = 0;
  double linkY = 0;
  // The cell the last jump went to: the floating-menu commands use it for the clicked
  // cell while the flag is set.
  int lastJump = 0;
  int lastColumn = 0;
  int lastRow = 0;
};
ConnectionJumpTarget& CurrentJumpTarget();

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
