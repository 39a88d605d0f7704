// The section pages of the channel attribute dialog. All nine share one procedure; the
// page's number (its tab) says which fields, tiles and lists it has.
#include "channels/channel_section_pages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "base/attribute_edit.h"
#include "channels/channel_attrib_dialog.h"
#include "channels/cable_sign_list.h"
#include "frame/edit_values.h"
#include "frame/list_routines.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "moduleentry/dialog_tips.h"
#include "output_targets.h"
#include "spin_buttons.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// The arrow buttons are numbered right after their field, up at +1 and down at +2; SpinField
// relies on this to get back from a button to its field.
constexpr int32_t kLeft = 9001, kLeftUp = 9002, kLeftDown = 9003;
constexpr int32_t kRight = 9004, kRightUp = 9005, kRightDown = 9006;
constexpr int32_t kHeight = 32110, kBottom = 32111, kWall = 32112, kPartitionHeight = 32113;
constexpr int32_t kPartitionThickness = 32114, kValue1 = 32115, kRest = 32118;
constexpr int32_t kUpOffset = 100, kDownOffset = 200;  // 32110 -> 32210 up, 32310 down
constexpr int32_t kOutline = 32101, kFill = 32102, kNoFill = 32103;
constexpr int32_t kPartitionOutline = 32104, kPartitionFill = 32105, kNoPartitionFill = 32106;
constexpr int32_t kCaption = 1656, kSignLetter1 = 32120, kSignButton1 = 32220;
constexpr int32_t kPreview = 1670, kTab = 1633;
// Half widths are whole numbers stepped by 5, while the other fields are reals stepped by 0.5.
// Typing and the arrow buttons share the same limits.
constexpr int32_t kIntMin = 25, kIntMax = 1000, kIntStep = 5, kIntText = 29;
constexpr double kRealMin = 1, kRealMax = 1000, kRealStep = 0.5;
constexpr int32_t kRealText = 6;
const char kIntFormat[] = "%-i[mm]";
const char kRealFormat[] = "%.1f";
constexpr COLORREF kGrey = 0xD4D4D4, kWhite = 0xFFFFFF, kRed = 0x0000FF;

// What sets one page apart from the others. An empty picture name means that the slot is not used
// on that page.
struct PageDesc {
  const char* name;
  SectionPageKind kind;
  int32_t caption;
  bool tray, bottom;  // T pages; pages with the bottom thickness field
  int32_t n;          // compartments or trays
  const char* pictures[5];
};
// The row number is the tab number, the creation parameter of the page and OpenPage::index at
// once, so rows cannot be moved alone; the last row, 8, is also tested by number for its grey
// fields.
const PageDesc kPages[kSectionPages] = {
    {"KabelChanelAttribBox_C1", {1, 0}, 9820, false, true, 1, {"ChanelD1", "ChanelD2", "", "", ""}},
    {"KabelChanelAttribBox_C2", {2, 1}, 9821, false, true, 2, {"ChanelD1", "ChanelD2", "ChanelD3", "ChanelD4", "ChanelD5"}},
    {"KabelChanelAttribBox_C3", {2, 2}, 9822, false, true, 3, {"ChanelD6", "ChanelD2", "ChanelD7", "ChanelD4", "ChanelD8"}},
    {"KabelChanelAttribBox_C4", {2, 3}, 9823, false, true, 4, {"ChanelD6", "ChanelD2", "ChanelD9", "ChanelD4", "ChanelD10"}},
    {"KabelChanelAttribBox_T1", {4, 0}, 9824, true, false, 1, {"ChanelD11", "ChanelD12", "", "", ""}},
    {"KabelChanelAttribBox_T2", {8, 1}, 9825, true, false, 2, {"ChanelD11", "ChanelD12", "ChanelD13", "", ""}},
    {"KabelChanelAttribBox_T3", {8, 2}, 9826, true, false, 3, {"ChanelD11", "ChanelD12", "ChanelD13", "ChanelD13", ""}},
    {"KabelChanelAttribBox_T4", {8, 3}, 9827, true, false, 4, {"ChanelD11", "ChanelD12", "ChanelD13", "ChanelD13", "ChanelD13"}},
    {"KabelChanelAttribBox_F1", {0, 0}, 9828, false, true, 1, {"ChanelD1", "ChanelD2", "", "", ""}},
};
// Picture k of a page's row goes to static k of this list, so both follow the same order.
const int32_t kPictureStatics[5] = {32125, 32124, 32123, 32223, 32323};

// The one open page: its window, number, brush, guard and tooltips.
struct OpenPage {
  // Also the test for whether a message or call concerns the open page; null while none is open.
  HWND window = nullptr;
  int32_t index = -1;
  // White behind the sign letters on pages with sign lists, grey for two fields of page 8, and
  // null on the remaining pages.
  HBRUSH brush = nullptr;
  uint8_t guard = 1;
  ToolTipList tips{};
  // Owned by the page and deleted in Destroy, after the statics have shown them.
  HBITMAP pictures[5] = {};
};
OpenPage g;
HWND g_dialog = nullptr;
// The attribute dialog's own variable for the open page, set through SectionPagesBind; it is
// cleared when that page is destroyed.
HWND* g_openPage = nullptr;

ChannelStandard& Edit() { return ChannelStandards().edit; }
// Gives null for a window that is not the open page, which turns the fills, fits and commands into
// no-ops before Init and after Destroy.
const PageDesc* Desc(HWND page) {
  return page == g.window && g.index >= 0 && g.index < kSectionPages ? &kPages[g.index] : nullptr;
}
// Tray pages with two or more trays have sign lists but no partitions, hence two separate tests.
bool Partitions(const PageDesc& d) { return !d.tray && d.n >= 2; }
bool SignLists(const PageDesc& d) { return d.n >= 2; }

void ShowInt(HWND page, int32_t id, int32_t v) {
  char text[40];
  std::snprintf(text, sizeof text, kIntFormat, v);
  SetDlgItemTextA(page, id, text);
}
void ShowReal(HWND page, int32_t id, double v) {
  char text[40];
  std::snprintf(text, sizeof text, kRealFormat, v);
  SetDlgItemTextA(page, id, text);
}
void Repaint(HWND window, int32_t id) {
  if (HWND item = GetDlgItem(window, id)) InvalidateRect(item, nullptr, TRUE);
}
void RepaintRange(HWND page, int32_t first, int32_t last) {
  for (int32_t id = first; id <= last; ++id) Repaint(page, id);
}

// Points straight into the edited standard, so a validator given this pointer stores there. The
// rest field (32118) gets null because it is computed by the fitting and not kept in the record.
double* RealField(int32_t id) {
  ChannelStandard& s = Edit();
  switch (id) {
    case kHeight: return &s.sectionHeight;
    case kBottom: return &s.bottomThickness;
    case kWall: return &s.wallThickness;
    case kPartitionHeight: return &s.partitionHeight;
    case kPartitionThickness: return &s.partitionThickness;
    case kValue1: case kValue1 + 1: case kValue1 + 2: return &s.value[id - kValue1];
    default: return nullptr;
  }
}

void Sync() {
  if (g_dialog) ChannelStandardSyncSelection(g_dialog);
}

// "%.1f" of a value read back: what the field shows and the fitting works with.
double Shown(double v) {
  char text[40];
  std::snprintf(text, sizeof text, kRealFormat, v);
  return std::strtod(text, nullptr);
}
// A computed value that its field would show larger is lowered by half a millimetre.
double Corrected(double v) { return Shown(v) > v ? v - 0.5 : v; }

// Shows what a page has beyond the common fields. Pages with one compartment or tray have nothing
// more and return here.
void OwnFill(HWND page) {
  const PageDesc* d = Desc(page);
  if (!d || d->n < 2) return;
  // The row is chosen by tray or compartment page and the column by n - 2, so three trays give
  // SectionPageFillT3.
  static void (*const fills[2][3])(HWND) = {{SectionPageFillC2, SectionPageFillC3, SectionPageFillC4},
                                            {SectionPageFillT2, SectionPageFillT3, SectionPageFillT4}};
  fills[d->tray ? 1 : 0][d->n - 2](page);
}

// Only compartment pages share one width between partitions and compartments; on tray pages this
// does nothing.
void Fit(HWND page) {
  const PageDesc* d = Desc(page);
  if (!d || !Partitions(*d)) return;
  static void (*const fits[3])(HWND) = {CompartmentFit2, CompartmentFit3, CompartmentFit4};
  fits[d->n - 2](page);
}

void PreviewRepaint() {
  if (g_dialog) Repaint(g_dialog, kPreview);
}

void SignLettersShow(HWND page, int32_t count) {
  const ChannelStandard& s = Edit();
  for (int32_t k = 0; k < count; ++k) {
    const CableSignEntry& e = s.signs[k].entry[0];
    // An empty sign gives an empty string, which also wipes the letter shown before.
    const char first[2] = {SignEntryEmpty(e) ? '\0' : e.text[0], 0};
    SetDlgItemTextA(page, kSignLetter1 + k, first);
  }
}

// The tray tiles of trays 2..n.
void TrayTilesRepaint(HWND page, int32_t trays) {
  // Trays after the first have five tiles each: tray 2 has 2059 to 2063 and tray 4 has 2069 to
  // 2073. The first tray uses the common tiles 2051 to 2055.
  for (int32_t k = 1; k < trays; ++k) RepaintRange(page, 2059 + 5 * (k - 1), 2063 + 5 * (k - 1));
}

// There is one value and one sign list fewer than trays, so the loops stop at trays - 1.
void TraysFill(HWND page, int32_t trays) {
  const ChannelStandard& s = Edit();
  for (int32_t k = 0; k + 1 < trays; ++k) ShowReal(page, kValue1 + k, s.value[k]);
  SignLettersShow(page, trays - 1);
  TrayTilesRepaint(page, trays);
}

void CompartmentsFill(HWND page, int32_t n) {
  // Fitting may change the values and the partition thickness, so it has to run before they are
  // shown.
  Fit(page);
  const ChannelStandard& s = Edit();
  for (int32_t k = 0; k + 1 < n; ++k) ShowReal(page, kValue1 + k, s.value[k]);
  ShowReal(page, kPartitionHeight, s.partitionHeight);
  ShowReal(page, kPartitionThickness, s.partitionThickness);
  SignLettersShow(page, n - 1);
  // One tile per partition: with four compartments these are 2056, 2057 and 2058.
  RepaintRange(page, 2056, 2056 + n - 2);
}

// Runs the fitting and rewrites only the fields whose changed bit is set: bits 0 to 2 for the
// compartment values, 0x08 for the partition thickness. A field the fitting left alone thus keeps
// its text while the user types. The rest is shown on every call because it has no bit.
void CompartmentFitShown(HWND page, int32_t n) {
  ChannelStandard& s = Edit();
  const CompartmentFitResult r = CompartmentsFit(s, n);
  for (int32_t k = 0; k + 1 < n; ++k)
    if (r.changed & (1u << k)) ShowReal(page, kValue1 + k, s.value[k]);
  if (r.changed & 0x08) ShowReal(page, kPartitionThickness, s.partitionThickness);
  ShowReal(page, kRest, r.rest);
}

// Fill bits: 0x01 the walls and bottom, 0x02 the partitions.
void FillCheckSync(HWND page, uint8_t bit, int32_t noFill, int32_t fill) {
  // A set bit means filled, while the check box says the opposite, so it is checked when the bit
  // is clear. The fill button is usable only with the bit set.
  const bool on = (Edit().sectionFillBits & bit) != 0;
  CheckDlgButton(page, noFill, on ? BST_UNCHECKED : BST_CHECKED);
  EnableWindow(GetDlgItem(page, fill), on ? TRUE : FALSE);
}

// After an outline or fill change: the tiles, the other trays, the selection.
void SectionChanged(HWND page, bool partitions) {
  // Partition tiles belong to the page's own fill. The section outline also draws the tiles of
  // trays 2 to n, so on tray pages a section change needs both fills.
  if (partitions) {
    OwnFill(page);
  } else {
    SectionPageFill(page);
    const PageDesc* d = Desc(page);
    if (d && d->tray) OwnFill(page);
  }
  Sync();
}

void Init(HWND page, int32_t index) {
  // Overwrites the state without releasing anything, so the previous page must already have gone
  // through Destroy. Window and index are set next because Desc, and with it every fill below,
  // refuses the page until they match.
  g = OpenPage{};
  g.window = page;
  g.index = index;
  const PageDesc& d = kPages[index];
  HINSTANCE rc = ModuleResourceInstance();
  if (SignLists(d)) g.brush = CreateSolidBrush(kWhite);
  else if (index == 8) g.brush = CreateSolidBrush(kGrey);
  // Icons from LoadIcon are shared resources, so Destroy has no need to free them, unlike the
  // bitmaps and the brush.
  HICON line = LoadIconA(rc, "SetLineIco"), fill = LoadIconA(rc, "SetFillIco");
  // The partition buttons exist only on some pages, so the control is looked up before an image is
  // sent to it.
  for (int32_t id : {kOutline, kPartitionOutline})
    if (line && GetDlgItem(page, id)) SendDlgItemMessageA(page, id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(line));
  for (int32_t id : {kFill, kPartitionFill})
    if (fill && GetDlgItem(page, id)) SendDlgItemMessageA(page, id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(fill));
  for (int k = 0; k < 5; ++k) {
    if (!d.pictures[k][0]) continue;
    g.pictures[k] = LoadBitmapA(rc, d.pictures[k]);
    if (g.pictures[k]) {
      SetBmpBackColor(page, g.pictures[k]);
      SendDlgItemMessageA(page, kPictureStatics[k], STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(g.pictures[k]));
    }
  }
  SendDlgItemMessageA(page, kLeft, EM_LIMITTEXT, kIntText, 0);
  SendDlgItemMessageA(page, kRight, EM_LIMITTEXT, kIntText, 0);
  for (int32_t id = kHeight; id <= kRest; ++id) SendDlgItemMessageA(page, id, EM_LIMITTEXT, kRealText, 0);
  char caption[128] = "";
  LoadStringA(rc, static_cast<UINT>(d.caption), caption, sizeof caption);
  SetDlgItemTextA(page, kCaption, caption);
  // Opening a page is what gives the standard its section kind. It must be set before the fills,
  // since the tiles take their edges from the kind.
  Edit().kind = d.kind.kind;
  Edit().extraCompartments = d.kind.extra;
  SectionPageFill(page);
  OwnFill(page);
  Sync();
  SetModulRc(rc);
  const int32_t wallTip = 9246, partitionTip = 9250;
  // The range covers the tile numbers of every page; those this page does not have are skipped.
  for (int32_t id = 2051; id <= 2073; ++id)
    if (GetDlgItem(page, id)) SetToolTipWindow(&g.tips, page, id, SectionTileIsPartition(id) ? partitionTip : wallTip, 0);
  const int32_t tips[][2] = {{kOutline, 9249}, {kFill, 9247}, {kNoFill, 9248}, {kPartitionOutline, 9253},
                             {kPartitionFill, 9251}, {kNoPartitionFill, 9252}};
  for (const auto& [id, text] : tips)
    if (GetDlgItem(page, id)) SetToolTipWindow(&g.tips, page, id, text, 0);
  for (int32_t k = 0; k < 3; ++k)
    if (GetDlgItem(page, kSignButton1 + k)) SetToolTipWindow(&g.tips, page, kSignButton1 + k, 9254, 0);
}

// Both half widths make up the total that the compartments share, so a change of either needs a
// new fitting before the selection is synced.
void HalfWidthChanged(HWND page) {
  Fit(page);
  PreviewRepaint();
  Sync();
}

// Called with the new value already stored. Partitions may not be higher than the section, and the
// field just edited wins: lowering the height to 40 with partitions of 50 lowers them to 40, while
// raising partitions to 70 in a section of 60 raises the section to 70.
void RealChanged(HWND page, int32_t id) {
  const PageDesc* d = Desc(page);
  if (!d) return;
  ChannelStandard& s = Edit();
  if (Partitions(*d)) {
    if (id == kHeight && s.partitionHeight > s.sectionHeight) {
      s.partitionHeight = s.sectionHeight;
      ShowReal(page, kPartitionHeight, s.partitionHeight);
    } else if (id == kPartitionHeight && s.sectionHeight < s.partitionHeight) {
      s.sectionHeight = s.partitionHeight;
      ShowReal(page, kHeight, s.sectionHeight);
    } else if (id == kPartitionThickness || (id >= kValue1 && id < kValue1 + 3)) {
      // Either value takes width from the other compartments, so the rest has to be worked out
      // again.
      Fit(page);
    }
  }
  Sync();
}

// Which field a spin button steps, and its direction; 0 when `id` is none.
int32_t SpinField(int32_t id, int32_t& count) {
  // The comma operator sets the direction and returns the field: 9002 gives 9001 with +1 and 9003
  // gives 9001 with -1.
  if (id == kLeftUp || id == kRightUp) return count = 1, id - 1;
  if (id == kLeftDown || id == kRightDown) return count = -1, id - 2;
  // 32210 steps field 32110 up and 32310 steps it down. The range ends one before the rest field,
  // which cannot be stepped, and stays clear of the sign buttons from 32220.
  if (id >= kHeight + kUpOffset && id <= kRest - 1 + kUpOffset) return count = 1, id - kUpOffset;
  if (id >= kHeight + kDownOffset && id <= kRest - 1 + kDownOffset) return count = -1, id - kDownOffset;
  return 0;
}

// The ids are tried in turn as half width, real field, arrow button, sign button, tile and finally
// attribute button; the first match handles the command. Edits go straight into the standard,
// after which the dependent fields are brought into line.
void Command(HWND page, int32_t id, WPARAM wParam) {
  const PageDesc* d = Desc(page);
  if (!d) return;
  ChannelStandard& s = Edit();
  if (id == kLeft || id == kRight) {
    int32_t* field = id == kLeft ? &s.leftHalfWidth : &s.rightHalfWidth;
    // The whole wParam is handed over because its high word holds the notification code, which
    // tells what happened to the edit field.
    if (EditIntValidateFormat(page, wParam, kIntMin, kIntMax, field, kIntText, kIntFormat, 0)) HalfWidthChanged(page);
    return;
  }
  if (double* field = RealField(id)) {
    if (EditDoubleValidate(page, wParam, kRealMin, kRealMax, field, kRealText, kRealFormat, 0)) RealChanged(page, id);
    return;
  }
  int32_t count = 0;
  if (const int32_t field = SpinField(id, count)) {
    if (field == kLeft || field == kRight) {
      EditIntStepFormat(page, field, count, kIntStep, kIntMin, kIntMax, kIntFormat, kIntText,
                        field == kLeft ? &s.leftHalfWidth : &s.rightHalfWidth);
      HalfWidthChanged(page);
    } else if (double* value = RealField(field)) {
      EditDoubleStep(page, field, count, kRealStep, kRealMin, kRealMax, kRealFormat, kRealText, value);
      RealChanged(page, field);
    }
    return;
  }
  // The three sign buttons, their letters and their lists run in parallel: button 32221 edits list
  // 1 and shows its letter in 32121.
  if (id >= kSignButton1 && id < kSignButton1 + 3) {
    SignListEdit(page, id, kSignLetter1 + (id - kSignButton1), id - kSignButton1);
    Sync();
    return;
  }
  if (id >= 2051 && id <= 2073) {
    const bool partition = SectionTileIsPartition(id);
    const LineAttrib& line = partition ? s.partitionOutline : s.sectionOutline;
    // A tile only decides which command is meant and posts it; the outline or fill is then edited
    // when that command comes back through this function.
    SectionTileHit(page, id, line.lineType, line.color, line.width, partition ? kPartitionOutline : kOutline,
                   partition ? kPartitionFill : kFill, SectionTileEdges(s.kind, id));
    return;
  }
  switch (id) {
    case kOutline:
      if (LineAttribEdit(&s.sectionOutline, page, &g.guard, kOutline)) SectionChanged(page, false);
      return;
    case kFill:
      if (BrushAttribEdit(&s.sectionFill, page, &g.guard, kFill)) {
        // Choosing a fill also switches filling on. This matters for a click inside a tile, which
        // posts this command even while the fill button is disabled.
        s.sectionFillBits |= 0x01;
        SectionFillCheckSync(page);
        SectionChanged(page, false);
      }
      return;
    case kNoFill:
      // The bit is flipped and the check box then set from it, so the record and not the control
      // decides what is shown.
      s.sectionFillBits ^= 0x01;
      SectionFillCheckSync(page);
      SectionChanged(page, false);
      return;
    case kPartitionOutline:
      if (LineAttribEdit(&s.partitionOutline, page, &g.guard, kPartitionOutline)) SectionChanged(page, true);
      return;
    case kPartitionFill:
      if (BrushAttribEdit(&s.partitionFill, page, &g.guard, kPartitionFill)) {
        s.sectionFillBits |= 0x02;
        PartitionFillCheckSync(page);
        SectionChanged(page, true);
      }
      return;
    case kNoPartitionFill:
      s.sectionFillBits ^= 0x02;
      PartitionFillCheckSync(page);
      SectionChanged(page, true);
      return;
    default: return;
  }
}

void Destroy(HWND page) {
  // Keeps a late message of another window from releasing the resources of the page now open.
  if (page != g.window) return;
  KillTimer(page, INCREMENT_BUTTON_TIMER);
  DestroyToolTipWindow(&g.tips, page);
  if (g.brush) DeleteObject(g.brush);
  for (HBITMAP& b : g.pictures)
    if (b) DeleteObject(b), b = nullptr;
  // From here on Desc gives null for this window, so later calls with it do nothing.
  g = OpenPage{};
  // Cleared only if it still names this page, so that a newer page's handle is not lost.
  if (g_openPage && *g_openPage == page) *g_openPage = nullptr;
}

bool IsSpinButton(int32_t id) {
  int32_t count = 0;
  return SpinField(id, count) != 0;
}

}  // namespace

// A number outside the table gives {0, 0}, the same pair as page 8, so the result alone does not
// show that the page was valid.
SectionPageKind SectionPageKindOf(int32_t page) {
  return page >= 0 && page < kSectionPages ? kPages[page].kind : SectionPageKind{0, 0};
}

// Until this is called the pages have no dialog: syncing the selection and repainting the preview
// are skipped, and no open page is recorded.
void SectionPagesBind(HWND attributeDialog, HWND* openPage) {
  g_dialog = attributeDialog;
  g_openPage = openPage;
}

HWND CreateChannelAttribPages(HWND tabControl, int32_t page) {
  if (page < 0 || page >= kSectionPages) return nullptr;
  // The page number travels as lParam of WM_INITDIALOG. Init has therefore run, and may have
  // changed the edited standard, before this call returns.
  HWND made = CreateDialogParamA(ModuleResourceInstance(), kPages[page].name, tabControl, ChannelSectionPageDlgProc,
                                 page);
  if (made) TabPagePlace(tabControl, made);
  return made;
}

INT_PTR CALLBACK ChannelSectionPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    if (lParam < 0 || lParam >= kSectionPages) return FALSE;
    Init(page, static_cast<int32_t>(lParam));
    return TRUE;
  }
  // Windows sends some messages before WM_INITDIALOG; as g does not name the page yet, they are
  // left to default handling. Past this line g.index is a valid row.
  if (page != g.window) return FALSE;
  if (DialogToolTipMessage(&g.tips, page, message, wParam, lParam)) return TRUE;
  const PageDesc& d = kPages[g.index];
  switch (message) {
    case WM_COMMAND: Command(page, LOWORD(wParam), wParam); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      const int32_t id = static_cast<int32_t>(item->CtlID);
      if (id >= 2051 && id <= 2073) SectionTileDraw(item, Edit());
      else if (IsSpinButton(id)) {
        int32_t count = 0;
        SpinField(id, count);
        CheckIncrementButton(item, count > 0 ? 1 : 2, page);
      }
      return TRUE;
    }
    case WM_PAINT:
      // The check boxes are set again from the fill bits at each paint; returning FALSE leaves the
      // painting itself to the dialog manager.
      SectionFillCheckSync(page);
      if (Partitions(d)) PartitionFillCheckSync(page);
      return FALSE;
    case WM_CTLCOLORSTATIC: {
      const int32_t id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
      // Only the sign letters, on pages that have them, become red on white. The brush returned
      // stays owned by the page and must outlive the control's painting.
      if (id < kSignLetter1 || id > kSignLetter1 + 2 || !SignLists(d)) return FALSE;
      SetBkColor(reinterpret_cast<HDC>(wParam), kWhite);
      SetTextColor(reinterpret_cast<HDC>(wParam), kRed);
      return reinterpret_cast<INT_PTR>(g.brush);
    }
    case WM_CTLCOLOREDIT: {
      const int32_t id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
      // The bottom and wall fields of page 8 are grey, matching the brush that Init made for that
      // page.
      if (g.index != 8 || (id != kBottom && id != kWall)) return FALSE;
      SetBkColor(reinterpret_cast<HDC>(wParam), kGrey);
      return reinterpret_cast<INT_PTR>(g.brush);
    }
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, page);
      return TRUE;
    case WM_DESTROY: Destroy(page); return FALSE;
    default: return FALSE;
  }
}

void SectionPageShow(HWND dialog) {
  // A full copy is taken first, because making a page writes its kind into the edited standard and
  // may fit its values.
  const ChannelStandard kept = Edit();
  const int32_t wanted = ChannelStandardPage(kept);
  HWND tabs = GetDlgItem(dialog, kTab);
  const int32_t focused = tabs ? static_cast<int32_t>(SendMessageA(tabs, TCM_GETCURSEL, 0, 0)) : -1;
  if (tabs && (focused != wanted || !g.window)) {
    // TCM_SETCURSEL sends no change notification to the dialog, so the pages have to be exchanged
    // by hand here. The old page goes first, since the state in g holds one page only.
    SendMessageA(tabs, TCM_SETCURSEL, static_cast<WPARAM>(wanted), 0);
    // As the tab routine does on a change of tab: the open page goes, the new one comes.
    if (g_openPage && *g_openPage) DestroyWindow(*g_openPage);
    HWND made = CreateChannelAttribPages(tabs, wanted);
    if (g_openPage) *g_openPage = made;
    // The new page fitted its compartments while it was made; showing a standard must
    // not change it, so no fill (and no fitting) runs after it is put back.
    Edit() = kept;
    return;
  }
  Edit() = kept;
  if (!g.window) return;
  SectionPageFill(g.window);
  Sync();
  OwnFill(g.window);
}

void SectionPageFill(HWND page) {
  const PageDesc* d = Desc(page);
  if (!d) return;
  const ChannelStandard& s = Edit();
  ShowInt(page, kLeft, s.leftHalfWidth);
  ShowInt(page, kRight, s.rightHalfWidth);
  ShowReal(page, kHeight, s.sectionHeight);
  // Tray pages have no bottom field, so it is filled only where the row says so.
  if (d->bottom) ShowReal(page, kBottom, s.bottomThickness);
  ShowReal(page, kWall, s.wallThickness);
  RepaintRange(page, 2051, 2055);
}

void SectionPageFillC2(HWND page) { CompartmentsFill(page, 2); }
void SectionPageFillC3(HWND page) { CompartmentsFill(page, 3); }
void SectionPageFillC4(HWND page) { CompartmentsFill(page, 4); }
// Each tray page fills what the page with one tray less has, then its own.
void SectionPageFillT2(HWND page) { TraysFill(page, 2); }
// For three trays the shorter fill shows the first value and letter, then the longer one shows
// both and repaints the tiles of trays 2 and 3.
void SectionPageFillT3(HWND page) {
  SectionPageFillT2(page);
  TraysFill(page, 3);
}
void SectionPageFillT4(HWND page) {
  SectionPageFillT3(page);
  TraysFill(page, 4);
}

void CompartmentFit2(HWND page) { CompartmentFitShown(page, 2); }
void CompartmentFit3(HWND page) { CompartmentFitShown(page, 3); }
void CompartmentFit4(HWND page) { CompartmentFitShown(page, 4); }

// Keeps the sum of the first n - 1 compartments, the partitions and the rest equal to the total
// width W. Narrow compartments are first raised to the minimum; if the rest is then too small, the
// partitions get thinner, and after them the compartments give way from the last to the first. The
// caller learns from the bits in `changed` which fields to show again. An n outside 2 to 4 changes
// nothing.
CompartmentFitResult CompartmentsFit(ChannelStandard& s, int32_t n) {
  CompartmentFitResult r;
  if (n < 2 || n > 4) return r;
  // Worked on copies: the record is packed.
  const double W = static_cast<double>(s.leftHalfWidth) + s.rightHalfWidth;
  double c[3] = {s.value[0], s.value[1], s.value[2]};
  double w = s.partitionThickness;
  const int32_t gaps = n - 1;
  auto sum = [&] {
    double total = 0;
    for (int32_t k = 0; k < gaps; ++k) total += c[k];
    return total;
  };
  auto rest = [&] { return W - sum() - gaps * w; };
  // The smallest compartment is 25 for two, 16.7 for three (50 / 3 as its field shows it) and 12.5
  // for four.
  const double m = n == 2 ? 25.0 : Shown(50.0 / n);
  // A rest that only the last bits of the sums keep below the minimum is enough.
  auto tooNarrow = [&] { return rest() < m - 1e-9; };
  for (int32_t k = 0; k < gaps; ++k) c[k] = std::max(c[k], m);
  if (tooNarrow()) {
    // The partitions give only what is missing, down to 1. For n = 2, W = 100, a compartment of 72
    // and partition 5, the rest is 23, so the partition becomes 100 - 72 - 25 = 3 and the
    // compartment stays.
    if (w > 1) w = std::max(1.0, n == 2 ? W - c[0] - m : Corrected((W - sum() - m) / gaps));
    // For n = 4, W = 100, compartments 30, 30, 30 and partitions already at 1, the rest is 7. The
    // last compartment becomes 100 - 60 - 3 - 12.5 = 24.5, the rest reaches 12.5 and the loop
    // stops with the first two untouched.
    for (int32_t k = gaps - 1; k >= 0 && tooNarrow(); --k) {
      const double others = sum() - c[k];
      const double v = W - others - gaps * w - m;
      c[k] = std::max(m, n == 2 ? v : Corrected(v));
    }
  }
  for (int32_t k = 0; k < gaps; ++k) {
    // Compared with the stored value, so a compartment merely raised to the minimum is reported
    // too.
    if (c[k] != s.value[k]) r.changed |= 1u << k;
    s.value[k] = c[k];
  }
  if (w != s.partitionThickness) r.changed |= 0x08;
  s.partitionThickness = w;
  r.rest = rest();
  return r;
}

bool SectionTileIsPartition(int32_t id) { return id >= 2056 && id <= 2058; }

// The edges a tile draws as a bit sum: 1 top, 2 left, 4 bottom, 8 right. Partitions have all four,
// but only for kinds with bit 0x02. Other tiles go by their place in a group of five: 2066 is
// (2066 - 2059) % 5 = 2, which gives 5, top and bottom, for a kind other than 0.
uint8_t SectionTileEdges(uint8_t kind, int32_t id) {
  if (SectionTileIsPartition(id)) return (kind & 0x02) ? 15 : 0;
  int32_t role = -1;
  if (id >= 2051 && id <= 2055) role = id - 2051;
  else if (id >= 2059 && id <= 2073) role = (id - 2059) % 5;
  if (role < 0) return 0;
  static const uint8_t groove[5] = {9, 0, 1, 0, 3}, walled[5] = {11, 6, 5, 12, 11};
  return kind == 0 ? groove[role] : walled[role];
}

void SectionTileDraw(const DRAWITEMSTRUCT* item, const ChannelStandard& s) {
  if (!item) return;
  const int32_t id = static_cast<int32_t>(item->CtlID);
  const bool partition = SectionTileIsPartition(id);
  const LineAttrib& line = partition ? s.partitionOutline : s.sectionOutline;
  const BrushAttrib& fill = partition ? s.partitionFill : s.sectionFill;
  const bool filled = (s.sectionFillBits & (partition ? 0x02 : 0x01)) != 0;
  HDC dc = item->hDC;
  RECT r = item->rcItem;
  // FillRect leaves out the right and bottom border of its rectangle, so one pixel is added on
  // both sides.
  RECT wide{r.left, r.top, r.right + 1, r.bottom + 1};
  const BaseState* base = ModuleBaseState();
  // The tile shows the drawing's background colour, or white when there is no base state.
  HBRUSH back = CreateSolidBrush(base ? base->BackgroundColor : 0xFFFFFF);
  FillRect(dc, &wide, back);
  DeleteObject(back);
  if (filled) {
    bool beyond = false;
    HBRUSH brush = FillAttribBrush(dc, fill, beyond);
    if (beyond) return;
    if (brush) {
      FillRect(dc, &wide, brush);
      DeleteObject(brush);
    }
  }
  const uint8_t edges = SectionTileEdges(s.kind, id);
  if (!edges) return;
  // The stored width is an index from 0, so index 0 draws one pixel wide.
  const int32_t width = line.width + 1;
  const COLORREF colour = DrawingColour(line.color);
  // Line types above 5 are held at 5, which for GDI is PS_NULL, a pen that draws nothing.
  HPEN pen = CreatePen(std::min<int32_t>(line.lineType, 5), width, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  // With an even width the top and left lines move in by one pixel; a width of 2 gives an offset
  // of 1.
  const int o = width % 2 == 0 ? 1 : 0;
  auto edge = [&](int x0, int y0, int x1, int y1) {
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
  };
  if (edges & 1) edge(r.left, r.top + o, r.right + 1, r.top + o);
  if (edges & 2) edge(r.left + o, r.top, r.left + o, r.bottom);
  if (edges & 4) edge(r.left, r.bottom - 1, r.right + 1, r.bottom - 1);
  if (edges & 8) edge(r.right - 1, r.bottom, r.right - 1, r.top);
  int32_t role = -1;
  if (id >= 2051 && id <= 2055) role = id - 2051;
  else if (id >= 2059 && id <= 2073) role = (id - 2059) % 5;
  // Places 1 and 3 have no top edge; this sets the single pixel in their upper inner corner that
  // their own two lines do not reach.
  if (role == 1) SetPixel(dc, r.right - 1, r.top + o, colour);
  if (role == 3) SetPixel(dc, r.left, r.top + o, colour);
  // The pen has to be out of the device context before it can be deleted.
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Only edges the tile really draws can be hit, within a band that grows with the line: width index
// 3 gives 3 / 2 + 1 = 2, so the top edge is hit from c.top to c.top + 2. The far sides are
// measured from the last pixel inside the rectangle.
bool SectionTileEdgeAt(const RECT& c, POINT p, int32_t widthIndex, uint8_t edges) {
  const int h = widthIndex / 2 + 1;
  const int bottom = c.bottom - 1, right = c.right - 1;
  return ((edges & 1) && p.y >= c.top && p.y <= c.top + h) || ((edges & 2) && p.x >= c.left && p.x <= c.left + h) ||
         ((edges & 4) && p.y >= bottom - h && p.y <= bottom) || ((edges & 8) && p.x >= right - h && p.x <= right);
}

// Decides between outline and fill by the cursor position at the time of the call, not by a
// position from the message. The line type and colour are accepted but not used. Returns 1 for the
// outline, 0 for the fill or a tile that does not exist.
int32_t SectionTileHit(HWND page, int32_t tileId, int32_t, int32_t, int32_t widthIndex, int32_t outlineCommand,
                       int32_t fillCommand, uint8_t edges) {
  HWND tile = GetDlgItem(page, tileId);
  if (!tile) return 0;
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(tile, &p);
  RECT c;
  GetClientRect(tile, &c);
  const bool onEdge = SectionTileEdgeAt(c, p, widthIndex, edges);
  // Posted, not sent, so the attribute editor opens only after the tile's own click command has
  // been finished.
  PostMessageA(page, WM_COMMAND, static_cast<WPARAM>(onEdge ? outlineCommand : fillCommand), 0);
  return onEdge ? 1 : 0;
}

void SectionFillCheckSync(HWND page) { FillCheckSync(page, 0x01, kNoFill, kFill); }
void PartitionFillCheckSync(HWND page) { FillCheckSync(page, 0x02, kNoPartitionFill, kPartitionFill); }
