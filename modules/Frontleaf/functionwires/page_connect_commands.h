// Page connects made at function wire ends and edited: the pick of a wire end or of a
// connect, the dialog "MadeOperatePageConncet_Box", the numbering, the writing of the
// first end, and the partner placed on this page or on a page of the field chosen in the
// target page dialog "SetPageConnect_Box", so that both ends point at each other.
#pragma once

#include <cstdint>
#include <vector>

#include "menu/frontleaf_command_ids.h"
#include "win32.h"

constexpr int32_t kPageConnectCommand = IDM_FRONTLEAF_PAGE_CONNECT;

// The actions the dialog leaves for the placing.
enum PageConnectAction : uint8_t {
  kActionThirdButton = 0x01,
  kActionPartnerHere = 0x02,
  kActionPartnerOnPage = 0x04,
  kActionPartnerOtherField = 0x08,
  kActionGoToPartner = 0x10,
  kActionFromPalette = 0x40,
  kActionChanged = 0x80,
};

struct PageConnectWork {
  double x = 0, y = 0, angle = 0;   // the connect's place and direction
  std::vector<double> wire;          // the points of the wire it belongs to
  int32_t picked = 0;                // the connect being edited; 0 a new one
  int32_t pickedLayer = 0;
  uint8_t actions = 0;
  int32_t startPage = 0, startField = 0, targetPage = 0, targetField = 0;
  int32_t nextNumber = 0;
  char nameBefore[128] = {};         // before the name followed the wire
};
PageConnectWork& PageConnectWorking();

// Where a pick of a wire ends: the end point's index in the wire (0 or the last), or one
// of the failures.
enum class WireEndResult { kFirst, kLast, kTooFewPoints, kNoEnd, kShortSegment };
// The end of the wire (x, y pairs) nearest the cursor within 5 units, and whether its end
// segment is at least 5 units long.
WireEndResult PageConnectWireEnd(const std::vector<double>& wire, double x, double y);

// The highest own number of the connects of the current drawing.
int32_t PageConnectNumberMaxCurrentPage();
// A new own number for a connect without one: past the highest of the field's pages.
int32_t PageConnectNumberNew();
// The connect whose place lies nearest the point, under 1 unit away (copies too when
// asked, read without numbers and target); it becomes the picked element.
bool PageConnectFindNear(bool withCopies, double x, double y);

// Command 14639 and its step.
void PageConnectStart();
int32_t PageConnectStep();
// The dialog over the working pair and the placing after it: non-zero when the caller
// goes on.
int32_t PageConnectDlg();
// The palette's entry for an existing connect (641020, or 641030 for a copy).
int32_t PageConnectEditDlg(int32_t record, int32_t address, int32_t graphicType);
// The working connect written after the dialog and the partner placement started.
int32_t PageConnectPlace(int32_t buttonType);
// The close-line entry of the wire drawing: a connect at the wire's last point.
int32_t PageConnectAtWireEnd(const std::vector<double>& wire, int32_t colour, const char* wireName);
// The partner pick's step.
int32_t PageConnectPartnerStep();
// The target page dialog: the page chosen (1..), 0 cancelled.
int32_t PageConnectTargetPageDlg(HWND owner);
// The target page dialog's window in section "PageConnect" of the user's User.ini
// ("Point.X", "Point.Y" on the virtual screen, "Size.X", "Size.Y" from 50 up to the
// largest window; -16384 unset): read once per run, written (each value only when it
// changed) as the dialog closes.
void PageConnectWindowPosRead();
void PageConnectWindowPosWrite();
// The next dialog of the module's next run reads the window settings again.
void PageConnectWindowPosForget();
