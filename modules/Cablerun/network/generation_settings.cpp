// The generation settings dialog and its six pages.
#include "network/generation_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "base/cablerun_module_state.h"
#include "base/attribute_edit.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "fill_dialogs.h"
#include "frame/edit_values.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "moduleentry/dialog_tips.h"
#include "network/analysis_dialog.h"
#include "base/state_files.h"
#include "packed_field.h"
#include "spin_buttons.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kTab = 1651;
constexpr int kHelp = 2082;
// The help context is this plus the active tab, so tab 3 opens topic 125.
constexpr int kHelpTopic = 122;
// Tab index, template index and the case numbers in GenerationPageProc are one and the same
// number, 0 to 5; a new page has to be added to all of them in the same position.
constexpr int kPageCount = 6;
// These three controls stand in the analysis dialog, not on a page of this one, and are reached
// through AnalysisFields().
constexpr int kMinPagesEdit = 1851, kMinPagesUp = 1853, kMinPagesDown = 1852;
constexpr int32_t kMinPages = 1, kMaxPages = 512;
constexpr int kPaperBadSize = 122;     // base message: a page size outside its limits
constexpr int kOtherPaperString = 80;  // base string: a paper size of no format
// Limits of a page side. The upper one stays below 32767, so a clamped size always fits the
// int16_t fields of the page settings.
constexpr int32_t kMinSize = 110, kMaxSize = 32000;

// In tab order: CreateGenerationSettingsPage picks the template by index and hands the same index
// to the page procedure.
const char* const kTemplates[kPageCount] = {"KabelRajzBeallitBox",    "KabelMetszetBeallitBox",
                                            "KabduVezidoBeallitBox",  "KabelUtvonalBeallitBox",
                                            "KabelTartalomBox",       "KabelUtvonalSetBox"};

// The label is padded with blanks to eight characters because GenerationScaleFactor compares
// exactly eight: "M=1:2   " must not match "M=1:20  ".
struct ScaleEntry {
  const char* label;
  double factor;
};
// The factors as the stored pages carry them, not the exact fractions.
const ScaleEntry kScales[] = {
    {"M=5:1   ", 5.0},      {"M=2:1   ", 2.0},        {"M=1:1   ", 1.0},       {"M=1:2   ", 0.5},
    {"M=1:5   ", 0.2},      {"M=1:10  ", 0.1},        {"M=1:15  ", 0.066666},  {"M=1:20  ", 0.05},
    {"M=1:25  ", 0.04},     {"M=1:50  ", 0.02},       {"M=1:75  ", 0.01333},   {"M=1:100 ", 0.01},
    {"M=1:200 ", 0.005},    {"M=1:250 ", 0.004},      {"M=1:500 ", 0.002},     {"M=1:720 ", 0.001388888},
    {"M=1:1000", 0.001},    {"M=1:1440", 0.000694444}, {"M=1:2000", 0.0005},   {"M=1:2880", 0.00034722222},
    {"M=1:4000", 0.00025},  {"M=1:5000", 0.0002},     {"M1:10000", 0.0001},
};

// Width and height are in mm and both orientations have their own entry, so the size alone tells
// them apart.
struct PaperEntry {
  const char* label;
  int32_t width, height;
};
// The combo box is filled in this order, so an index here is also the list position;
// GenerationPaperFormat and the kPaper command both depend on that.
const PaperEntry kPapers[] = {
    {"A4 297x210mm", 297, 210},  {"A4 210x297mm", 210, 297},  {"A3 420x297mm", 420, 297},
    {"A3 297x420mm", 297, 420},  {"A2 594x420mm", 594, 420},  {"A2 420x594mm", 420, 594},
    {"A1 594x840mm", 594, 840},  {"A1 840x594mm", 840, 594},  {"A0 1188x840mm", 1188, 840},
    {"A0 840x1188mm", 840, 1188},
};
// Doubles as the list position of the entry for a size of no format, which is added right after
// the listed ones.
constexpr int32_t kPaperCount = sizeof kPapers / sizeof kPapers[0];

// Shared by the dialog and all its pages. Pages read and write only these copies for the settings
// they show; the records get them on OK. There is a single instance, so only one such dialog can
// be open at a time.
struct DialogState {
  GenerationWorkingCopies w;
  HWND page = nullptr;
  // One bitmap shown by all five groups of the cross-section page. The dialog owns it and deletes
  // it after the page is gone.
  HBITMAP section = nullptr;
  // 1 while no attribute dialog is open. TextAttribEdit clears it for the time of its dialog and
  // refuses to start when it is 0, so a second button press cannot nest another; the line and
  // brush editors get its address.
  uint8_t guard = 1;
  ToolTipList tips{};
};
DialogState g;
int32_t g_tab = 0;  // kept from one opening to the next while the module runs

void Enable(HWND page, int id, bool on) { EnableWindow(GetDlgItem(page, id), on ? TRUE : FALSE); }
void Check(HWND page, int id, bool on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }

// `size` counts characters without the terminator, hence the + 1; the buffer caps it at 63.
// Without a host, or when the string is not found, the result is empty.
std::string BaseText(int32_t id, int size) {
  char text[64] = "";
  const ApplDllVezMu* host = ModuleHost();
  if (host) LoadStringA(host->BaseResourceInstance, static_cast<UINT>(id), text, std::min<int>(size + 1, sizeof text));
  return text;
}

void HelpShow() {
  HtmlHelpA(GetDesktopWindow(), CablerunModule().helpFile, HH_HELP_CONTEXT, kHelpTopic + g_tab);
}

// The drawing's own page settings, while the user has not set those of the generated
// pages.
void PageFromDrawing(PlanPageSettings& page) {
  // Cleared first so that `set` and the form flags are 0 even if there is no drawing to copy from.
  std::memset(&page, 0, sizeof page);
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* d = host ? host->DrawingSettingsRecord : nullptr;
  if (!d) return;
  // The unit and scale are fixed-width fields, copied by the size of the destination rather than
  // as terminated strings.
  std::memcpy(page.LengthUnit, d->UnitText, sizeof page.LengthUnit);
  std::memcpy(page.ScaleText, d->ScaleText, sizeof page.ScaleText);
  page.LengthUnitFactor = d->UnitFactor;
  page.ScaleFactor = d->ScaleFactor;
  page.PageWidth = d->PaperWidth;
  page.PageHeight = d->PaperHeight;
}

// Serves both the opening of the dialog and the defaults page. It leaves the route settings and
// `orderAtOpening` alone; the callers see to those.
void WorkingFromAnalysis(GenerationWorkingCopies& w, const ChanelAnalyzeSettings& a) {
  w.contents[0] = a.PageTitleTexts;
  w.contents[1] = a.PageTitleList;
  w.contents[2] = a.ContentsThirdOption;
  // The whole flags word is taken over; the order page treats any nonzero value as the second
  // choice.
  w.order = a.CableOrderFlags;
  w.sections = a.sections;
  w.page = a.pageSettings;
  // `set` is 0 until GenerationWorkingStore has stored a page, and up to then the drawing supplies
  // the values.
  if (w.page.set == 0) PageFromDrawing(w.page);
}

// ---- page 0: the drawing page -------------------------------------------------------

enum : int {
  // Control ids are unique only within a page: 32101 is the rows button here, but a line button,
  // an order button or a picture on other pages. Commands must therefore be dispatched by page
  // index first.
  kWidth = 32001, kHeight = 32002, kWidthUp = 32003, kWidthDown = 32004, kHeightUp = 32005, kHeightDown = 32006,
  kUnit = 32013, kScale = 32014, kPaper = 32021, kRows = 32101, kColumns = 32102, kDirectionOn = 32103,
  kDirectionOff = 32104,
};

// Setting the text makes the edit send EN_CHANGE, so SizeEdit runs at once and stores the same
// number again.
void SizeShow(HWND page) {
  SetDlgItemInt(page, kWidth, static_cast<UINT>(g.w.page.PageWidth), TRUE);
  SetDlgItemInt(page, kHeight, static_cast<UINT>(g.w.page.PageHeight), TRUE);
}

// A size of no format, say 300 x 210, yields index 10, the entry after the ten formats.
void SelectPaperFormat(HWND page) {
  SendDlgItemMessageA(page, kPaper, CB_SETCURSEL,
                      static_cast<WPARAM>(GenerationPaperFormat(g.w.page.PageWidth, g.w.page.PageHeight)), 0);
}

// Bit 0 is rows (clear: columns), bit 1 the direction, which counts only with rows. Flags 3 check
// rows and direction on, 1 rows and direction off, 0 columns with neither direction button
// checked.
void FormGroupsShow(HWND page) {
  const uint8_t flags = g.w.page.PageFormFlags;
  Check(page, kRows, flags & 1);
  Check(page, kColumns, !(flags & 1));
  Check(page, kDirectionOn, flags != 0 && (flags & 2));
  Check(page, kDirectionOff, flags != 0 && !(flags & 2));
  const Ell* ell = ModuleEll();
  // Besides the rows form, the direction needs a writable project; otherwise its buttons still
  // show the state but cannot be pressed.
  const bool on = (flags & 1) && ell && ell->ProjectWritable;
  Enable(page, kDirectionOn, on);
  Enable(page, kDirectionOff, on);
}

void ComboSelectText(HWND page, int id, const char* text) {
  // Start index -1 searches the whole list. A text that is not in it gives CB_ERR, also -1, and
  // selecting -1 clears the combo box.
  const LRESULT at = SendDlgItemMessageA(page, id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(text));
  SendDlgItemMessageA(page, id, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

void DrawingPageInit(HWND page) {
  // Five characters are enough for the largest size, 32000. The limit holds for typing only, not
  // for SetDlgItemInt.
  for (int id : {kWidth, kHeight}) SendDlgItemMessageA(page, id, EM_LIMITTEXT, 5, 0);
  SizeShow(page);
  // "m " carries its blank because GenerationUnitSet stores the unit that way and the exact search
  // below has to find it.
  for (const char* unit : {"mm", "cm", "m "})
    SendDlgItemMessageA(page, kUnit, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(unit));
  // One byte longer than what is copied, so the text is terminated whatever the fixed-width field
  // holds. The scale below is handled the same way.
  char unit[4] = "";
  std::memcpy(unit, g.w.page.LengthUnit, 3);
  ComboSelectText(page, kUnit, unit);
  for (const ScaleEntry& s : kScales)
    SendDlgItemMessageA(page, kScale, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.label));
  char scale[10] = "";
  std::memcpy(scale, g.w.page.ScaleText, 9);
  ComboSelectText(page, kScale, scale);
  for (const PaperEntry& p : kPapers)
    SendDlgItemMessageA(page, kPaper, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p.label));
  // Must come after all the formats: its position has to be kPaperCount.
  const std::string other = BaseText(kOtherPaperString, 13);
  SendDlgItemMessageA(page, kPaper, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(other.c_str()));
  SelectPaperFormat(page);
  FormGroupsShow(page);
}

int16_t* SizeField(int id) { return id == kWidth ? &g.w.page.PageWidth : &g.w.page.PageHeight; }

// Typing stores every intermediate number unchecked, since 297 passes through 2 and 29; the limits
// are applied when the field loses the focus. A width of 50 is then reported and becomes 110.
void SizeEdit(HWND page, int id, int code) {
  BOOL ok = FALSE;
  const int value = static_cast<int>(GetDlgItemInt(page, id, &ok, TRUE));
  if (code == EN_CHANGE) {
    // An empty or unreadable field leaves the last number in place. The clamp keeps five typed
    // digits from wrapping in the int16_t: 40000 is held as 32767 and becomes 32000 on leaving the
    // field.
    if (ok) *SizeField(id) = static_cast<int16_t>(std::clamp(value, -32768, 32767));
    return;
  }
  if (code != EN_KILLFOCUS) return;
  // The stored number is tested, not the text, so it is the last readable entry that counts.
  const int32_t kept = *SizeField(id);
  if (kept < kMinSize || kept > kMaxSize) {
    BoxMessage(kPaperBadSize);
    *SizeField(id) = static_cast<int16_t>(kept < kMinSize ? kMinSize : kMaxSize);
    SizeShow(page);
  }
  // Typing may have produced or left a listed format, so the paper combo box follows.
  SelectPaperFormat(page);
}

// Moves by 1 mm and stops at the limits without a message, unlike leaving the edit field.
void SizeStep(HWND page, int id, int step) {
  int16_t* field = SizeField(id);
  *field = static_cast<int16_t>(std::clamp<int32_t>(*field + step, kMinSize, kMaxSize));
  SizeShow(page);
  SelectPaperFormat(page);
}

// At CBN_SELCHANGE the edit part still holds the old text, so the new one is read from the list;
// with the other notifications the edit part is current.
std::string ComboText(HWND page, int id, int code) {
  char text[32] = "";
  if (code == CBN_SELCHANGE) {
    const LRESULT at = SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0);
    // CB_GETLBTEXT takes no buffer size, so the length is asked first; it excludes the terminator,
    // hence the strict comparison.
    if (at >= 0 && SendDlgItemMessageA(page, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0) < LRESULT(sizeof text))
      SendDlgItemMessageA(page, id, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
  } else {
    GetDlgItemTextA(page, id, text, sizeof text);
  }
  return text;
}

bool DrawingPageCommand(HWND page, int id, int code) {
  switch (id) {
    case kWidth:
    case kHeight: SizeEdit(page, id, code); return true;
    case kWidthUp: SizeStep(page, kWidth, 1); return true;
    case kWidthDown: SizeStep(page, kWidth, -1); return true;
    case kHeightUp: SizeStep(page, kHeight, 1); return true;
    case kHeightDown: SizeStep(page, kHeight, -1); return true;
    case kUnit:
      if (code == CBN_SELCHANGE || code == CBN_KILLFOCUS) {
        const std::string text = ComboText(page, id, code);
        // The text is cut to two characters and padded with a blank: "m" becomes "m ", "inch"
        // becomes "in", which GenerationUnitSet then turns into "mm".
        std::memset(g.w.page.LengthUnit, ' ', 3);
        std::memcpy(g.w.page.LengthUnit, text.c_str(), std::min<size_t>(text.size(), 2));
        g.w.page.LengthUnit[2] = '\0';
        // The call may rewrite the unit as well as return its factor, so text and factor stay a
        // pair.
        g.w.page.LengthUnitFactor = GenerationUnitSet(g.w.page.LengthUnit);
        char shown[4] = "";
        std::memcpy(shown, g.w.page.LengthUnit, 3);
        // On leaving the field a text that was not accepted as typed is replaced by the stored
        // unit. A bare "m" is left standing, as it means the same as "m ".
        if (code == CBN_KILLFOCUS && text != shown && text != "m") ComboSelectText(page, kUnit, shown);
      }
      return true;
    case kScale:
      if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) {
        const std::string text = ComboText(page, id, code);
        char label[10];
        // Padded and cut to eight characters like the labels of kScales, so a typed "M=1:5" finds
        // "M=1:5   ".
        std::snprintf(label, sizeof label, "%-8.8s", text.c_str());
        std::memcpy(g.w.page.ScaleText, label, sizeof g.w.page.ScaleText);
        double factor = 0;
        // The factor changes only on a listed label. Typing M=1:50 passes through M=1:5, so it is
        // 0.2 for a moment and then 0.02.
        if (GenerationScaleFactor(label, &factor)) g.w.page.ScaleFactor = factor;
      }
      return true;
    case kPaper:
      if (code == CBN_SELCHANGE) {
        const LRESULT at = SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0);
        // The last entry, for a size of no format, has no dimensions and leaves the present size
        // alone.
        if (at >= 0 && at < kPaperCount) {
          g.w.page.PageWidth = static_cast<int16_t>(kPapers[at].width);
          g.w.page.PageHeight = static_cast<int16_t>(kPapers[at].height);
          SizeShow(page);
        }
      }
      return true;
    // Assigned, not or-ed: choosing the rows form always starts with the direction off, and
    // choosing columns drops the direction bit too.
    case kRows: g.w.page.PageFormFlags = 1; FormGroupsShow(page); return true;
    case kColumns: g.w.page.PageFormFlags = 0; FormGroupsShow(page); return true;
    case kDirectionOn:
      // Without rows the direction bit stays clear, so the flags never become 2.
      if (g.w.page.PageFormFlags) g.w.page.PageFormFlags |= 2;
      FormGroupsShow(page);
      return true;
    case kDirectionOff:
      if (g.w.page.PageFormFlags) g.w.page.PageFormFlags &= static_cast<uint8_t>(~2);
      FormGroupsShow(page);
      return true;
    default: return false;
  }
}

// ---- page 1: the cross-section elements ----------------------------------------------

constexpr int kSectionFirst = 32101, kSectionGroups = 5;
// Each group has five consecutive ids: line button, fill button, no-fill box, picture, round
// preview. Id 32113 is offset 12, so group 2 and control 2, its no-fill box.
int SectionGroupOf(int id) { return (id - kSectionFirst) / 5; }

// The box means "no fill", the reverse of `fillOn`, and the fill button can be pressed only while
// there is a fill.
void SectionGroupControlsSet(HWND page, int group) {
  const SectionAttrib& e = g.w.sections.entry[group];
  Check(page, kSectionFirst + 2 + 5 * group, e.fillOn == 0);
  Enable(page, kSectionFirst + 1 + 5 * group, e.fillOn != 0);
}

// The preview is owner-drawn, so invalidating it brings WM_DRAWITEM and with it
// DrawSectionAttribButton.
void SectionPreviewRedraw(HWND page, int group) {
  InvalidateRect(GetDlgItem(page, kSectionFirst + 4 + 5 * group), nullptr, TRUE);
}

void SectionPageInit(HWND page) {
  const HINSTANCE rc = ModuleResourceInstance();
  // Icons from LoadIcon are shared resources and are not destroyed here.
  HICON line = LoadIconA(rc, "SetLineIco"), fill = LoadIconA(rc, "SetFillIco");
  for (int group = 0; group < kSectionGroups; ++group) {
    const int base = kSectionFirst + 5 * group;
    SendDlgItemMessageA(page, base, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(line));
    SendDlgItemMessageA(page, base + 1, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(fill));
    if (g.section)
      SendDlgItemMessageA(page, base + 3, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(g.section));
    SectionGroupControlsSet(page, group);
    SetToolTipWindow(&g.tips, page, base, 9258, 0);
    SetToolTipWindow(&g.tips, page, base + 1, 9256, 0);
    SetToolTipWindow(&g.tips, page, base + 2, 9257, 0);
    SetToolTipWindow(&g.tips, page, base + 4, 9255, 0);
  }
}

void Shrink(RECT& r) {
  ++r.left, ++r.top, --r.right, --r.bottom;
}

}  // namespace

// Paints the round preview of a group from the working copy: the face colour, the filled disc if
// the fill is on, then the outline ring over it. Ids outside the five groups are ignored.
void DrawSectionAttribButton(const DRAWITEMSTRUCT* item) {
  const int group = SectionGroupOf(static_cast<int>(item->CtlID));
  if (group < 0 || group >= kSectionGroups) return;
  const SectionAttrib& e = g.w.sections.entry[group];
  HDC dc = item->hDC;
  RECT r = item->rcItem;
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &r, face);
  DeleteObject(face);
  Shrink(r);
  if (e.fillOn) {
    bool beyond = false;
    HBRUSH brush = FillAttribBrush(dc, e.fill, beyond);
    // Beyond the base's patterns the preview stays empty.
    if (beyond) return;
    if (brush) {
      HGDIOBJ oldBrush = SelectObject(dc, brush);
      // The null pen keeps the ellipse from drawing a border of its own; the ring is drawn
      // separately below.
      HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
      Ellipse(dc, r.left, r.top, r.right, r.bottom);
      // The old objects go back into the device context first, because a brush still selected
      // there must not be deleted.
      SelectObject(dc, oldPen);
      SelectObject(dc, oldBrush);
      DeleteObject(brush);
    }
  }
  // The ring runs one pixel further in than the disc.
  Shrink(r);
  // The line type serves as the pen style; 5 is PS_NULL, so types from 5 up show no ring. Width 0
  // gives a pen of one pixel, and wider pens are drawn solid even with the dashed styles.
  HPEN pen = CreatePen(std::min(e.outline.lineType, 5), e.outline.width + 1, DrawingColour(e.outline.color));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  // Equal start and end points make Arc draw the full ellipse, and unlike Ellipse it leaves the
  // inside untouched.
  Arc(dc, r.left, r.top, r.right, r.bottom, r.left, (r.top + r.bottom) / 2, r.left, (r.top + r.bottom) / 2);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

// Turns a click on the round preview into the command of the fill or the line button, depending on
// where the cursor is: the inside means fill, the rim means line, and the corners outside the
// circle do nothing.
void RoundButtonHitCommand(HWND page, int buttonId, const LineAttrib& line, int lineCommand, int fillCommand) {
  HWND button = GetDlgItem(page, buttonId);
  if (!button) return;
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(button, &p);
  RECT c;
  GetClientRect(button, &c);
  // For a 40 x 40 button the radius is 20, with the centre taken at (20, 20).
  const double r = std::sqrt(static_cast<double>(c.right - c.left) * (c.bottom - c.top)) / 2;
  const double d = std::hypot(p.x - r, p.y - r);
  if (d > r) return;
  // The rim is at least 4 pixels wide so that a thin line can still be hit. With radius 20 and
  // line width 1, a distance below 16 is the fill and 16 to 20 the line.
  const int command = d < r - std::max(line.width + 2, 4) ? fillCommand : lineCommand;
  // Posted, not sent: the preview's own click is finished before SectionPageCommand gets the new
  // command.
  PostMessageA(page, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

namespace {

bool SectionPageCommand(HWND page, int id) {
  // The whole id block counts as handled, even the picture, which does nothing.
  if (id < kSectionFirst || id >= kSectionFirst + 5 * kSectionGroups) return false;
  const int group = SectionGroupOf(id);
  SectionAttrib& e = g.w.sections.entry[group];
  switch ((id - kSectionFirst) % 5) {
    case 0:
      if (LineAttribEdit(&e.outline, page, &g.guard, id)) SectionPreviewRedraw(page, group);
      break;
    case 1:
      if (BrushAttribEdit(&e.fill, page, &g.guard, id)) {
        // The fill button is disabled without a fill, but a click inside the preview still posts
        // its command; choosing a brush that way switches the fill on.
        if (!e.fillOn) e.fillOn = 1;
        SectionGroupControlsSet(page, group);
        SectionPreviewRedraw(page, group);
      }
      break;
    case 2:
      e.fillOn = e.fillOn ? 0 : 1;
      SectionGroupControlsSet(page, group);
      SectionPreviewRedraw(page, group);
      break;
    // The preview is the fifth control of its group, so id - 4 is the line button and id - 3 the
    // fill button.
    case 4: RoundButtonHitCommand(page, id, e.outline, id - 4, id - 3); break;
    default: break;
  }
  return true;
}

// ---- page 2: the cable order ---------------------------------------------------------

void OrderPageShow(HWND page) {
  Check(page, 32101, g.w.order == 0);
  Check(page, 32102, g.w.order != 0);
}

bool OrderPageCommand(HWND page, int id) {
  if (id != 32101 && id != 32102) return false;
  // Plain 0 or 1 here, while at opening the field holds the flags word; GenerationWorkingStore
  // turns it back into the flag bit.
  g.w.order = id == 32102 ? 1 : 0;
  OrderPageShow(page);
  return true;
}

// ---- page 3: the route table ---------------------------------------------------------

struct BitBox {
  int id;
  int field;  // 0 layout, 1 columns, 2 status
  int bit;
};
// Drives both directions: RoutePageShow sets each box from its bit and RoutePageCommand flips the
// bit when the box is clicked. A new check box over a single bit needs just a line here.
const BitBox kRouteBits[] = {
    {32107, 0, 0}, {32105, 0, 1}, {1513, 0, 7},   {32123, 1, 0}, {32124, 1, 3}, {32224, 1, 4}, {32324, 1, 5},
    {32125, 1, 6}, {32225, 1, 7}, {32223, 1, 1},  {32323, 1, 2}, {1422, 2, 0},  {9042, 2, 1},  {9043, 2, 2},
    {9044, 2, 3},  {9045, 2, 4},
};

// An edit field with its up and down buttons, the setting it edits, and the limits and step in mm.
struct NumberField {
  int id, up, down;
  double RouteTableSettings::*field;
  double minimum, maximum, step;
};
// RowFieldsTie refers to the first two entries by position, so row height and text offset must
// stay at 0 and 1.
const NumberField kRouteNumbers[] = {
    {32108, 32208, 32308, &RouteTableSettings::RowHeight, 2, 100, 0.5},
    {32109, 32209, 32309, &RouteTableSettings::RowTextOffset, 0, 100, 0.5},
    {32118, 32218, 32318, &RouteTableSettings::PageWidening, 5, 210, 5},
};
constexpr char kNumberFormat[] = "%.1f[mm]";

// The three flag words differ in type; widened to uint32_t they can be shifted and masked alike.
// RouteBitsSet narrows the value back.
uint32_t RouteBits(int field) {
  const RouteTableSettings& s = g.w.route;
  return field == 0 ? static_cast<uint32_t>(s.RouteLayoutFlags)
                    : field == 1 ? static_cast<uint32_t>(s.RouteColumnFlags) : s.RouteStatusFlags;
}

void RouteBitsSet(int field, uint32_t value) {
  RouteTableSettings& s = g.w.route;
  if (field == 0) s.RouteLayoutFlags = static_cast<int32_t>(value);
  else if (field == 1) s.RouteColumnFlags = static_cast<int32_t>(value);
  else s.RouteStatusFlags = static_cast<uint8_t>(value);
}

void NumberShow(HWND page, const NumberField& n) {
  char text[32];
  std::snprintf(text, sizeof text, kNumberFormat, PackedGet(g.w.route, n.field));
  SetDlgItemTextA(page, n.id, text);
}

// Rebuilds every button state from the flags, so it is called after each flag change. Bits 2 and 3
// of the layout choose one of three buttons, with bit 2 winning if both are set; bits 4 and 5 are
// one pair of buttons each.
void RoutePageShow(HWND page) {
  const uint32_t layout = RouteBits(0), columns = RouteBits(1);
  for (const BitBox& b : kRouteBits) Check(page, b.id, (RouteBits(b.field) >> b.bit) & 1);
  // Overrides what the loop has just shown: this box is checked only if bits 1 and 2 are both set,
  // so the line has to follow the loop.
  Check(page, 32323, (columns & 2) && (columns & 4));
  Enable(page, 32207, layout & 1);
  Enable(page, 32205, layout & 2);
  Check(page, 32111, layout & 4);
  Check(page, 32112, !(layout & 4) && (layout & 8));
  Check(page, 32113, !(layout & 12));
  Check(page, 32114, !(layout & 16));
  Check(page, 32115, layout & 16);
  Check(page, 32116, !(layout & 32));
  Check(page, 32117, layout & 32);
  // 48 is bits 4 and 5 together; the page widening can be edited only with both.
  const bool widening = (layout & 48) == 48;
  for (int id : {32118, 32218, 32318}) Enable(page, id, widening);
  // A new bitmap is loaded on each call, so the one STM_SETIMAGE hands back has to be deleted or
  // every click would leave one behind.
  HBITMAP picture = LoadBitmapA(ModuleResourceInstance(), (layout & 16) ? "Connect" : "ConnectNot");
  HBITMAP old = reinterpret_cast<HBITMAP>(
      SendDlgItemMessageA(page, 32415, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture)));
  if (old && old != picture) DeleteObject(old);
}

// The route page's texts stand upright and are aligned to the cell's left middle.
void RouteTextFixed(TextAttrib& text) {
  text.alignment = 3;
  text.angle = 0;
  text.keepUpsideDown = 1;
}

// SetTextAttrib works on the base's own current text setting. The page's text is put there for the
// time of the dialog, the result is taken out only if it reports a change, and the base's own
// setting is put back either way.
bool TextAttribEdit(TextAttrib& text, HWND page, int buttonId) {
  RouteTextFixed(text);
  BaseState* base = ModuleBaseState();
  if (!base || !g.guard) return false;
  g.guard = 0;
  HWND button = GetDlgItem(page, buttonId);
  // The button is shown pressed while its dialog is open.
  if (button) SendMessageA(button, BM_SETSTATE, TRUE, 0);
  const TextAttrib own = base->TextAttribSetting;
  base->TextAttribSetting = text;
  const bool changed = SetTextAttrib(page) != 0;
  if (changed) text = base->TextAttribSetting;
  base->TextAttribSetting = own;
  if (button) SendMessageA(button, BM_SETSTATE, FALSE, 0);
  g.guard = 1;
  // Applied again because the dialog may have changed the alignment or the angle.
  RouteTextFixed(text);
  return changed;
}

void RoutePageInit(HWND page) {
  const HINSTANCE rc = ModuleResourceInstance();
  HICON text = LoadIconA(rc, "SetTextIco"), line = LoadIconA(rc, "SetLineIco");
  for (int id : {32102, 32103, 32207, 32205})
    SendDlgItemMessageA(page, id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(text));
  for (int id : {32106, 32206}) SendDlgItemMessageA(page, id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(line));
  if (HBITMAP way = LoadBitmapA(rc, "WaySetBmp"))
    SendDlgItemMessageA(page, 32101, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(way));
  for (const NumberField& n : kRouteNumbers) NumberShow(page, n);
  RoutePageShow(page);
  const int tips[][2] = {{32102, 9317}, {32103, 9318}, {32107, 9323}, {32207, 9319}, {32105, 9324},
                         {32205, 9320}, {32106, 9321}, {32206, 9322}, {32119, 9325}, {32219, 9325}};
  for (const auto& t : tips) SetToolTipWindow(&g.tips, page, t[0], t[1], 0);
}

// The row text offset stays within the row height, whichever of the two was changed.
void RowFieldsTie(HWND page, int changed) {
  // The field just changed wins and the other follows. With height 6 and offset 8, a changed
  // height lowers the offset to 6; a changed offset raises the height to 8. Neither can leave its
  // own limits this way, as both end at 100.
  RouteTableSettings& s = g.w.route;
  if (changed == 32108 && s.RowTextOffset > s.RowHeight) {
    s.RowTextOffset = s.RowHeight;
    NumberShow(page, kRouteNumbers[1]);
  } else if (changed == 32109 && s.RowHeight < s.RowTextOffset) {
    s.RowHeight = s.RowTextOffset;
    NumberShow(page, kRouteNumbers[0]);
  }
}

bool RoutePageCommand(HWND page, int id, WPARAM wParam) {
  RouteTableSettings& s = g.w.route;
  // Looked up in three steps: single-bit boxes, number fields with their buttons, then the
  // remaining ids in the switch.
  for (const BitBox& b : kRouteBits)
    if (b.id == id) {
      RouteBitsSet(b.field, RouteBits(b.field) ^ (1u << b.bit));
      RoutePageShow(page);
      return true;
    }
  for (const NumberField& n : kRouteNumbers) {
    if (id == n.id) {
      const int code = HIWORD(wParam);
      if (code == EN_CHANGE || code == EN_KILLFOCUS) {
        // The settings lie packed: the value is edited in a copy and put back.
        double value = PackedGet(s, n.field);
        EditDoubleValidate(page, wParam, n.minimum, n.maximum, &value, 31, kNumberFormat, 0);
        PackedSet(s, n.field, value);
        // Only on leaving the field: typing a height of 12 passes through 1, which would pull the
        // offset down with it.
        if (code == EN_KILLFOCUS) RowFieldsTie(page, id);
      }
      return true;
    }
    if (id == n.up || id == n.down) {
      double value = PackedGet(s, n.field);
      EditDoubleStep(page, n.id, id == n.up ? 1 : -1, n.step, n.minimum, n.maximum, kNumberFormat, 31, &value);
      PackedSet(s, n.field, value);
      // A button step gives a finished value, so the tie is applied at once, named by the edit
      // field's id.
      RowFieldsTie(page, n.id);
      return true;
    }
  }
  switch (id) {
    case 32102: TextAttribEdit(s.NumberTextAttrib, page, id); return true;
    case 32103: TextAttribEdit(s.CellTextAttrib, page, id); return true;
    case 32207: TextAttribEdit(s.HeaderTextAttrib, page, id); return true;
    case 32205: TextAttribEdit(s.CombTextAttrib, page, id); return true;
    case 32106: LineAttribEdit(&s.TableLineAttrib, page, &g.guard, id); return true;
    case 32206: LineAttribEdit(&s.RouteLineAttrib, page, &g.guard, id); return true;
    // Both bits are cleared before one is set, which keeps the three choices exclusive; 32113
    // stands for neither bit.
    case 32111: s.RouteLayoutFlags = (s.RouteLayoutFlags & ~12) | 4; break;
    case 32112: s.RouteLayoutFlags = (s.RouteLayoutFlags & ~12) | 8; break;
    case 32113: s.RouteLayoutFlags &= ~12; break;
    case 32114: s.RouteLayoutFlags &= ~16; break;
    case 32115: s.RouteLayoutFlags |= 16; break;
    case 32116: s.RouteLayoutFlags &= ~32; break;
    case 32117: s.RouteLayoutFlags |= 32; break;
    case 32119:
    case 32219:
      // Two buttons edit the same colour, so both are repainted.
      if (ChooseFromDrawingColor(page, id, &s.SubduedColour)) {
        InvalidateRect(GetDlgItem(page, 32119), nullptr, TRUE);
        InvalidateRect(GetDlgItem(page, 32219), nullptr, TRUE);
      }
      return true;
    default: return false;
  }
  // Reached only by the flag cases that break; the cases opening a dialog return before it.
  RoutePageShow(page);
  return true;
}

// The frame is white while the button is held down and black otherwise.
void ColourButtonDraw(const DRAWITEMSTRUCT* item) {
  HBRUSH brush = CreateSolidBrush(DrawingColour(g.w.route.SubduedColour));
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  HBRUSH edge = CreateSolidBrush((item->itemState & ODS_SELECTED) ? 0xFFFFFF : 0);
  FrameRect(item->hDC, &item->rcItem, edge);
  DeleteObject(edge);
}

// ---- page 4: the contents ------------------------------------------------------------

void ContentsPageShow(HWND page) {
  for (int i = 0; i < 3; ++i) Check(page, 32101 + i, g.w.contents[i] != 0);
}

bool ContentsPageCommand(HWND page, int id) {
  if (id < 32101 || id > 32103) return false;
  // Ids 32101 to 32103 match contents 0 to 2.
  int32_t& value = g.w.contents[id - 32101];
  value = value ? 0 : 1;
  ContentsPageShow(page);
  return true;
}

// ---- page 5: the defaults of all the pages -------------------------------------------

HWND AnalysisFields() { return AnalysisDialog().settingsOwner; }

// This value has no working copy: it goes straight into the settings record, and the field in the
// analysis dialog is refreshed if that dialog is there.
void MinPagesShow(int32_t value) {
  ChannelAnalyzeSettingsRecord().MinChannelPages = value;
  if (HWND owner = AnalysisFields())
    DlgIntValueClamp(owner, kMinPagesEdit, kMinPagesUp, kMinPagesDown, kMinPages, kMaxPages,
                     &ChannelAnalyzeSettingsRecord().MinChannelPages, "", 0, 1);
}

// `orderAtOpening` is left as it was, so an order that changes here is still noticed when the
// copies are stored.
void TakeAnalysisRecord(const ChanelAnalyzeSettings& a) {
  WorkingFromAnalysis(g.w, a);
  g.w.order = a.CableOrderFlags;
  MinPagesShow(a.MinChannelPages);
}

// Three commands: take the built-in defaults, save the present copies as the user's defaults, load
// those back. Every page fills its controls from the working copies when it is created, so a page
// opened afterwards shows the new values.
bool DefaultsPageCommand(HWND page, int id) {
  ChanelAnalyzeSettings local{};
  switch (id) {
    case 32101:
      g.w.route = RouteTableDefaults();
      ChannelAnalyzeDefaults(local);
      TakeAnalysisRecord(local);
      return true;
    case 32102: {
      SaveRouteTableState(g.w.route, page, 0, 1);
      // Starting from the defaults gives the fields that no page edits a defined value in the
      // saved state.
      ChannelAnalyzeDefaults(local);
      local.pageSettings = g.w.page;
      local.sections = g.w.sections;
      local.PageTitleTexts = g.w.contents[0];
      local.PageTitleList = g.w.contents[1];
      local.ContentsThirdOption = g.w.contents[2];
      // The order copy may be the raw flags word or 1, so any nonzero value is saved as the one
      // flag.
      local.CableOrderFlags = g.w.order ? kOrderByDesignation : 0;
      int32_t pages = ChannelAnalyzeSettingsRecord().MinChannelPages;
      if (HWND owner = AnalysisFields()) EditIntClamp(owner, kMinPagesEdit, 0, kMinPages, kMaxPages, &pages);
      local.MinChannelPages = pages;
      SaveChannelAnalyzeState(local, page, 0, 1);
      return true;
    }
    case 32103:
      g.w.route = RouteTableDefaults();
      // The defaults are filled in first, so anything the load leaves untouched keeps its default.
      LoadRouteTableState(g.w.route, 1);
      ChannelAnalyzeDefaults(local);
      LoadChannelAnalyzeState(local, 1);
      TakeAnalysisRecord(local);
      return true;
    default: return false;
  }
}

// ---- the pages' procedure ------------------------------------------------------------

int PageIndexOf(HWND page) { return static_cast<int>(GetWindowLongPtrA(page, GWLP_USERDATA)); }

// One procedure for all six pages; the index given at creation tells them apart.
INT_PTR CALLBACK GenerationPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g.tips, page, message, wParam, lParam)) return TRUE;
  const int index = message == WM_INITDIALOG ? static_cast<int>(lParam) : PageIndexOf(page);
  switch (message) {
    case WM_INITDIALOG:
      // Stored before the page is initialised: setting edit texts there sends WM_COMMAND at once,
      // and that is dispatched by this index.
      SetWindowLongPtrA(page, GWLP_USERDATA, lParam);
      switch (index) {
        case 0: DrawingPageInit(page); break;
        case 1: SectionPageInit(page); break;
        case 2: OrderPageShow(page); break;
        case 3: RoutePageInit(page); break;
        case 4: ContentsPageShow(page); break;
        default: break;
      }
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      bool done = false;
      switch (index) {
        case 0: done = DrawingPageCommand(page, id, code); break;
        case 1: done = SectionPageCommand(page, id); break;
        case 2: done = OrderPageCommand(page, id); break;
        case 3: done = RoutePageCommand(page, id, wParam); break;
        case 4: done = ContentsPageCommand(page, id); break;
        case 5: done = DefaultsPageCommand(page, id); break;
        default: break;
      }
      return done ? TRUE : FALSE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int id = static_cast<int>(item->CtlID);
      // On the route page the hundreds digit tells the buttons apart: 32208 has 2, an up button,
      // and 32308 has 3, a down button. The two colour buttons must be tested before that rule,
      // since 32219 has a 2 there as well.
      if (index == 1) DrawSectionAttribButton(item);
      else if (index == 3 && (id == 32119 || id == 32219)) ColourButtonDraw(item);
      else if (index == 3) CheckIncrementButton(item, (id / 100) % 10 == 2 ? 1 : 2, page);
      else if (index == 0) CheckIncrementButton(item, (id == kWidthUp || id == kHeightUp) ? 1 : 2, page);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, page);
      return TRUE;
    case WM_HELP: HelpShow(); return TRUE;
    // The timer belongs to the page window, so it ends with the page.
    case WM_DESTROY: KillTimer(page, INCREMENT_BUTTON_TIMER); return FALSE;
    default: return FALSE;
  }
}

}  // namespace

// `label` has to be padded to eight characters. On a label that is not listed `*factor` is left
// untouched, so the caller can keep its previous one.
bool GenerationScaleFactor(const char* label, double* factor) {
  for (const ScaleEntry& s : kScales)
    if (std::strncmp(label, s.label, 8) == 0) {
      *factor = s.factor;
      return true;
    }
  return false;
}

// Both sides must match exactly: 297 x 210 gives 0, 210 x 297 gives 1, and 300 x 210 gives
// kPaperCount.
int32_t GenerationPaperFormat(int32_t width, int32_t height) {
  for (int32_t i = 0; i < kPaperCount; ++i)
    if (kPapers[i].width == width && kPapers[i].height == height) return i;
  return kPaperCount;
}

// Returns the millimetres in one unit and normalises the text in place: "m" becomes "m " with
// 1000, and any unknown unit becomes "mm" with 1.
double GenerationUnitSet(char (&unit)[3]) {
  if (std::strncmp(unit, "mm", 2) == 0) return 1.0;
  if (std::strncmp(unit, "cm", 2) == 0) return 10.0;
  if (unit[0] == 'm' && (unit[1] == ' ' || unit[1] == '\0')) {
    std::memcpy(unit, "m ", 3);
    return 1000.0;
  }
  std::memcpy(unit, "mm", 3);
  return 1.0;
}

void GenerationWorkingFill(GenerationWorkingCopies& copies) {
  WorkingFromAnalysis(copies, ChannelAnalyzeSettingsRecord());
  // Taken after the copy is filled; GenerationWorkingStore compares against it to see whether the
  // order was changed.
  copies.orderAtOpening = copies.order;
  copies.route = RouteTableSettingsRecord();
}

void GenerationWorkingStore(const GenerationWorkingCopies& copies) {
  ChanelAnalyzeSettings& a = ChannelAnalyzeSettingsRecord();
  // Compared byte by byte over the whole structure, `set` included. Once stored, `set` is 1 and
  // the next opening takes this page rather than the drawing's.
  if (std::memcmp(&copies.page, &a.pageSettings, sizeof a.pageSettings) != 0) {
    a.pageSettings = copies.page;
    a.pageSettings.set = 1;
  }
  if (std::memcmp(&copies.sections, &a.sections, sizeof a.sections) != 0) {
    a.sections = copies.sections;
    a.sections.set = 1;
  }
  // An unchanged order leaves the flags word exactly as it is; a changed one touches only the
  // designation bit and keeps the others.
  if (copies.order != copies.orderAtOpening) {
    a.CableOrderFlags &= ~kOrderByDesignation;
    if (copies.order) a.CableOrderFlags |= kOrderByDesignation;
  }
  a.PageTitleTexts = copies.contents[0];
  a.PageTitleList = copies.contents[1];
  a.ContentsThirdOption = copies.contents[2];
  RouteTableSettingsRecord() = copies.route;
}

// Called directly for the first page and by TabNotifyHandle on a tab change. An index out of range
// gives no page.
HWND CreateGenerationSettingsPage(HWND tabControl, int32_t index) {
  if (index < 0 || index >= kPageCount) return nullptr;
  HWND page = CreateDialogParamA(ModuleResourceInstance(), kTemplates[index], tabControl, GenerationPageProc, index);
  TabPagePlace(tabControl, page);
  return page;
}

INT_PTR CALLBACK GenerationSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // The state outlives the dialog, so the copies of the previous opening are dropped first.
      g.w = GenerationWorkingCopies{};
      g.tips = ToolTipList{};
      g.guard = 1;
      GenerationWorkingFill(g.w);
      // Must be loaded before the page is created, because SectionPageInit hands it to the picture
      // controls.
      g.section = LoadBitmapA(ModuleResourceInstance(), "Metszet");
      HWND tab = TabItemsInsert(dialog, ModuleResourceInstance(), kTab, kPageCount, 8810);
      // The remembered tab is checked before it serves as an index into the templates.
      if (g_tab < 0 || g_tab >= kPageCount) g_tab = 0;
      SendMessageA(tab, TCM_SETCURSEL, static_cast<WPARAM>(g_tab), 0);
      g.page = CreateGenerationSettingsPage(tab, g_tab);
      return TRUE;
    }
    case WM_NOTIFY:
      // The page handle and the tab index are passed by address, so both stay current for
      // WM_DESTROY and for the next opening.
      TabNotifyHandle(&g.page, ModuleResourceInstance(), kTab, reinterpret_cast<const NMHDR*>(lParam), &g_tab,
                      CreateGenerationSettingsPage, 9810);
      return TRUE;
    case WM_HELP: HelpShow(); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          // A field being edited gives its value up before the copies are stored.
          SetFocus(GetDlgItem(dialog, IDOK));
          // SetFocus delivers the kill-focus notification before it returns, so a width of 50
          // still being typed is already 110 here.
          GenerationWorkingStore(g.w);
          EndDialog(dialog, 1);
          return TRUE;
        // The working copies are simply abandoned; the next opening fills them anew.
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelp: HelpShow(); return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY:
      // The page goes first, since its controls still use the tooltips and the bitmap released
      // below.
      if (g.page) DestroyWindow(g.page);
      g.page = nullptr;
      DestroyToolTipWindow(&g.tips, dialog);
      if (g.section) DeleteObject(g.section);
      g.section = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

// Modal; returns 1 when the copies were stored and 0 on cancel.
INT_PTR OpenGenerationSettingsDialog(HWND owner) {
  return DialogBoxParamA(ModuleResourceInstance(), "GeneralasBeallitBox", owner, GenerationSettingsDlgProc, 0);
}
