// Every dialog template that the system ships, laid out as the platform lays it out
// (its own resource libraries, dialog units turned into pixels by the dialog's font):
// no shown control reaches outside its dialog, and no two shown controls cover each
// other, unless one of them holds the other.
//
// The rule: a group box, a static frame or rectangle and a tab control hold the
// controls that lie wholly inside them, as their users draw them. Controls without
// WS_VISIBLE are left out: a dialog shows them in turn, at the place of another or at a
// place of their own, as its code decides. Dialog units turn into pixels edge by edge,
// so the last pixel row and column of a control may be the first of its neighbour's
// (two templates edges that touch). Everything else that covers something is named
// below with its reason, and so is a dialog that its code makes another size.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "win32.h"

namespace {

namespace fs = std::filesystem;

// Controls that cover others on purpose: with `second` 0, `first` holds every control
// that lies wholly inside it; otherwise the two take one place.
struct AllowedCover {
  const char* dialog;
  int first, second;
  const char* reason;
};
constexpr AllowedCover kAllowedCovers[] = {
    {"SetTextAttribBox", 2050, 0, "the drawn alignment square: its nine buttons are its points"},
    {"SetTextAttribBoxTranslate", 2050, 0, "the drawn alignment square: its nine buttons are its points"},
    {"PlaceAttribBox", 2050, 0, "the drawn mounting place: its nine buttons are its reference points"},
    {"PlaceAttribBox", 2070, 0, "the drawn mounting place: its thirteen buttons are its leader anchors"},
    {"SzimbolSelectBox", 1110, 0, "the coloured header band under the source label and combo box"},
    {"SymbolSelectList_Box", 1110, 0, "the coloured header band under the source label and combo box"},
    {"KeszulekAdatokBox", 1663, 31000, "the example button or its drawn preview: the dialog hides the unused one"},
    {"Tomszelence_IV_Box", 32105, 32405, "a plate size or margin, editable or the text of what fixes it: the page shows one"},
    {"Tomszelence_IV_Box", 32205, 32405, "a plate size or margin, editable or the text of what fixes it: the page shows one"},
    {"Tomszelence_IV_Box", 32305, 32405, "a plate size or margin, editable or the text of what fixes it: the page shows one"},
    {"Tomszelence_IV_Box", 32106, 32406, "a plate size or margin, editable or the text of what fixes it: the page shows one"},
    {"Tomszelence_IV_Box", 32206, 32406, "a plate size or margin, editable or the text of what fixes it: the page shows one"},
    {"Tomszelence_IV_Box", 32306, 32406, "a plate size or margin, editable or the text of what fixes it: the page shows one"},
    {"Tomszelence_IV_Box", 32101, 32401, "a plate size or margin, editable or the text of what fixes it: the page shows one"},
    {"Tomszelence_IV_Box", 32201, 32401, "a plate size or margin, editable or the text of what fixes it: the page shows one"},
    {"Tomszelence_IV_Box", 32301, 32401, "a plate size or margin, editable or the text of what fixes it: the page shows one"},
    {"Tomszelence_IV_Box", 32102, 32402, "a plate size or margin, editable or the text of what fixes it: the page shows one"},
    {"Tomszelence_IV_Box", 32202, 32402, "a plate size or margin, editable or the text of what fixes it: the page shows one"},
    {"Tomszelence_IV_Box", 32302, 32402, "a plate size or margin, editable or the text of what fixes it: the page shows one"},
    {"Tomszelence_IV_Box", 32103, 32403, "a plate size or margin, editable or the text of what fixes it: the page shows one"},
    {"Tomszelence_IV_Box", 32203, 32403, "a plate size or margin, editable or the text of what fixes it: the page shows one"},
    {"Tomszelence_IV_Box", 32303, 32403, "a plate size or margin, editable or the text of what fixes it: the page shows one"},
    {"Tomszelence_IV_Box", 32104, 32404, "a plate size or margin, editable or the text of what fixes it: the page shows one"},
    {"Tomszelence_IV_Box", 32204, 32404, "a plate size or margin, editable or the text of what fixes it: the page shows one"},
    {"Tomszelence_IV_Box", 32304, 32404, "a plate size or margin, editable or the text of what fixes it: the page shows one"},
    {"IEC_61850_Device_Tree_Box", 32311, 32310, "the titles of the three lists: the selection shows one of them"},
    {"IEC_61850_Device_Tree_Box", 32311, 32210, "the titles of the three lists: the selection shows one of them"},
    {"IEC_61850_Device_Tree_Box", 32310, 32210, "the titles of the three lists: the selection shows one of them"},
    {"IEC_61850_Device_Tree_Box", 1681, 1652, "the attribute, member and message lists: the selection shows one of them"},
    {"IEC_61850_Device_Tree_Box", 1681, 1651, "the attribute, member and message lists: the selection shows one of them"},
    {"IEC_61850_Device_Tree_Box", 1652, 1651, "the attribute, member and message lists: the selection shows one of them"},
    {"IEC_61850_Goose_Made_Box_A", 32311, 32310, "the titles of the three lists: the selection shows one of them"},
    {"IEC_61850_Goose_Made_Box_A", 32311, 32210, "the titles of the three lists: the selection shows one of them"},
    {"IEC_61850_Goose_Made_Box_A", 32310, 32210, "the titles of the three lists: the selection shows one of them"},
    {"IEC_61850_Goose_Made_Box_A", 1681, 1652, "the attribute, member and message lists: the selection shows one of them"},
    {"IEC_61850_Goose_Made_Box_A", 1681, 1651, "the attribute, member and message lists: the selection shows one of them"},
    {"IEC_61850_Goose_Made_Box_A", 1652, 1651, "the attribute, member and message lists: the selection shows one of them"},
    {"IEC_61850_Goose_List_Box_A", 32311, 32310, "the titles of the three lists: the selection shows one of them"},
    {"IEC_61850_Goose_List_Box_A", 32311, 32210, "the titles of the three lists: the selection shows one of them"},
    {"IEC_61850_Goose_List_Box_A", 32310, 32210, "the titles of the three lists: the selection shows one of them"},
    {"IEC_61850_Goose_List_Box_A", 1681, 1652, "the attribute, member and message lists: the selection shows one of them"},
    {"IEC_61850_Goose_List_Box_A", 1681, 1651, "the attribute, member and message lists: the selection shows one of them"},
    {"IEC_61850_Goose_List_Box_A", 1652, 1651, "the attribute, member and message lists: the selection shows one of them"},
    {"IEC_61850_Goose_Made_Box_B", 1651, 1652, "the inputs of a publisher or of the logical device: the selection shows one of them"},
    {"IEC_61850_Goose_List_Box_B", 1651, 1652, "the inputs of a publisher or of the logical device: the selection shows one of them"},
    {"RefreshSearchBox", 32003, 0, "the updater's message area: the version link's lines lie in it"},
    {"RefreshSearchBox", 32006, 32002, "the version link: its text and the flat button that opens it"},
    {"RefreshHistoryBox_A", 32006, 32002, "the version link: its text and the flat button that opens it"},
    {"SorLec_D", 2050, 0, "the drawn terminal row: its boxes are the labels' positions"},
    {"SorkapocsElhelyezBox", 1651, 1828, "the strip list or the manufacturer's strip editor: the window shows one of them"},
};

bool HolderAllowed(const std::string& dialog, int id) {
  for (const AllowedCover& c : kAllowedCovers)
    if (dialog == c.dialog && c.second == 0 && id == c.first) return true;
  return false;
}

bool CoverAllowed(const std::string& dialog, int a, int b) {
  for (const AllowedCover& c : kAllowedCovers)
    if (dialog == c.dialog && c.second != 0 && ((a == c.first && b == c.second) || (a == c.second && b == c.first)))
      return true;
  return false;
}

// The designer selection is as wide as the start window over which it opens: the start
// picture and four dialog frames.
int WidthGivenByCode(HMODULE library, const std::string& dialog) {
  if (dialog != "UserProtect") return 0;
  HBITMAP picture = LoadBitmapA(library, "TarvoWin");
  BITMAP info{};
  if (!picture || !GetObjectA(picture, sizeof info, &info)) return 0;
  DeleteObject(picture);
  return info.bmWidth + 4 * GetSystemMetrics(SM_CXDLGFRAME);
}

struct Placed {
  int id = 0;
  std::string className;
  std::string text;  // UTF-8, for the report
  RECT r{};
  bool holder = false;
};

bool ClassIs(const std::string& a, const char* b) { return cp1250::EqualNoCase(a, b); }

// Group boxes, static frames and rectangles, tab controls.
bool Holds(HWND control, const std::string& className) {
  const LONG style = GetWindowLongA(control, GWL_STYLE);
  if (ClassIs(className, "Button")) return (style & BS_TYPEMASK) == BS_GROUPBOX;
  if (ClassIs(className, "Static")) {
    const LONG type = style & SS_TYPEMASK;
    return (type >= SS_BLACKRECT && type <= SS_WHITEFRAME) || type == SS_ETCHEDFRAME;
  }
  return ClassIs(className, "SysTabControl32");
}

// Both compare a control without its last pixel row and column, which rounding may
// give to its neighbour.
bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right - 1 <= outer.right &&
         inner.bottom - 1 <= outer.bottom;
}

bool Cover(const RECT& a, const RECT& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) - 1 &&
         std::max(a.top, b.top) < std::min(a.bottom, b.bottom) - 1;
}

std::string Describe(const Placed& p) {
  std::ostringstream out;
  out << p.className << " " << p.id << " \"" << p.text << "\" (" << p.r.left << "," << p.r.top << ")-(" << p.r.right
      << "," << p.r.bottom << ")";
  return out.str();
}

INT_PTR CALLBACK Silent(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

struct Collected {
  HWND window = nullptr;
  std::string dialog;
  std::vector<Placed> controls;
};

BOOL CALLBACK Collect(HWND control, LPARAM lParam) {
  auto* c = reinterpret_cast<Collected*>(lParam);
  // The dialog's own controls; their parts (a combo box's field) lie inside them.
  if (GetParent(control) != c->window || !(GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE)) return TRUE;
  Placed p;
  p.id = GetDlgCtrlID(control);
  char name[64] = "";
  GetClassNameA(control, name, sizeof name);
  p.className = name;
  char text[256] = "";
  GetWindowTextA(control, text, sizeof text);
  p.text = cp1250::ToUtf8(text);
  GetWindowRect(control, &p.r);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&p.r), 2);
  p.holder = Holds(control, p.className) || HolderAllowed(c->dialog, p.id);
  c->controls.push_back(p);
  return TRUE;
}

// A shown check box or radio button whose one-line caption is longer than the room
// beside its box: the end of its text is cut off.
BOOL CALLBACK CollectClipped(HWND control, LPARAM lParam) {
  auto* faults = reinterpret_cast<std::vector<std::string>*>(lParam);
  const LONG style = GetWindowLongA(control, GWL_STYLE);
  char name[64] = "";
  GetClassNameA(control, name, sizeof name);
  const LONG kind = style & BS_TYPEMASK;
  const bool boxed = kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON ||
                     kind == BS_AUTORADIOBUTTON || kind == BS_3STATE || kind == BS_AUTO3STATE;
  if (!ClassIs(name, "Button") || !boxed || !(style & WS_VISIBLE) || (style & (BS_MULTILINE | BS_LEFTTEXT)))
    return TRUE;
  char text[256] = "";
  GetWindowTextA(control, text, sizeof text);
  if (!text[0]) return TRUE;
  RECT r{};
  GetClientRect(control, &r);
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
  RECT need{0, 0, 0, 0};
  DrawTextA(dc, text, -1, &need, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  // The box of 13 pixels and the gap of 4 before the text, as the button draws them.
  const int room = r.right - 13 - 4;
  if (need.right > room) {
    std::ostringstream out;
    out << "Button " << GetDlgCtrlID(control) << " \"" << cp1250::ToUtf8(text) << "\" needs " << need.right
        << " pixels beside its box, has " << room;
    faults->push_back(out.str());
  }
  return TRUE;
}

std::vector<std::string> ClippedCaptions(HWND dialog) {
  std::vector<std::string> faults;
  EnumChildWindows(dialog, CollectClipped, reinterpret_cast<LPARAM>(&faults));
  return faults;
}

// The faults of one template, one line each.
std::vector<std::string> LayoutFaults(HMODULE library, const char* name, const std::string& label, HWND parent) {
  std::vector<std::string> faults;
  HWND dialog = CreateDialogParamA(library, name, parent, Silent, 0);
  if (!dialog) return {"cannot be created"};
  if (const int width = WidthGivenByCode(library, label)) {
    RECT frame{};
    GetWindowRect(dialog, &frame);
    SetWindowPos(dialog, nullptr, 0, 0, width, frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
  }
  RECT client{};
  GetClientRect(dialog, &client);
  Collected c;
  c.window = dialog;
  c.dialog = label;
  EnumChildWindows(dialog, Collect, reinterpret_cast<LPARAM>(&c));
  for (size_t i = 0; i < c.controls.size(); ++i) {
    const Placed& a = c.controls[i];
    if (!Inside(a.r, client)) {
      std::ostringstream out;
      out << Describe(a) << " reaches outside the dialog's " << client.right << " x " << client.bottom << " pixels";
      faults.push_back(out.str());
    }
    for (size_t j = i + 1; j < c.controls.size(); ++j) {
      const Placed& b = c.controls[j];
      if (!Cover(a.r, b.r)) continue;
      if ((a.holder && Inside(b.r, a.r)) || (b.holder && Inside(a.r, b.r))) continue;
      if (CoverAllowed(label, a.id, b.id)) continue;
      faults.push_back(Describe(a) + " and " + Describe(b) + " cover each other");
    }
  }
  DestroyWindow(dialog);
  return faults;
}

struct Templates {
  std::vector<std::string> names;  // CP1250 texts or "#123"
};

BOOL CALLBACK TemplateName(HMODULE, LPCSTR, LPSTR name, LONG_PTR lParam) {
  auto* t = reinterpret_cast<Templates*>(lParam);
  t->names.push_back(IS_INTRESOURCE(name)
                         ? std::string(1, '#').append(std::to_string(reinterpret_cast<uintptr_t>(name)))
                         : std::string(name));
  return TRUE;
}

// The resource library that the build makes from resources/<name>/<name>.rc.
fs::path LibraryOf(const std::string& name) {
  const std::string file = name + "Rc.dll";
  for (const fs::path& folder : {fs::path(TARVO_BUILD_ROOT), fs::path(TARVO_MODULE_COMMON_DIR)})
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (entry.is_regular_file() && entry.path().filename() == file) return entry.path();
  return {};
}

// Every template of every shipped resource script, created over the parent; the faults
// the check finds, one line each with the script and the template.
template <class Check>
std::vector<std::string> ShippedTemplateFaults(HWND parent, int* templates, Check check) {
  std::vector<std::string> report;
  for (const auto& entry : fs::directory_iterator(TARVO_RESOURCE_SOURCES)) {
    const std::string name = entry.path().filename().string();
    if (!fs::exists(entry.path() / (name + ".rc"))) continue;
    const fs::path library = LibraryOf(name);
    EXPECT_FALSE(library.empty()) << "no resource library built from " << name << ".rc";
    if (library.empty()) continue;
    void* module = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(module, nullptr) << dlerror();
    if (!module) continue;
    Templates t;
    EnumResourceNamesA(static_cast<HMODULE>(module), RT_DIALOG, TemplateName, reinterpret_cast<LONG_PTR>(&t));
    for (const std::string& label : t.names) {
      ++*templates;
      const char* given = label[0] == '#' ? MAKEINTRESOURCEA(std::stoi(label.substr(1))) : label.c_str();
      for (const std::string& fault : check(static_cast<HMODULE>(module), given, label, parent))
        report.push_back(name + ".rc " + cp1250::ToUtf8(label) + ": " + fault);
    }
    dlclose(module);
  }
  return report;
}

std::string Lines(const std::vector<std::string>& report) {
  std::string all;
  for (const std::string& line : report) all += line + "\n";
  return all;
}

TEST(ShippedDialogLayout, EveryTemplateHoldsItsControlsWithoutCovers) {
  HWND parent = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 1920, 1080, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  int templates = 0;
  const std::vector<std::string> report = ShippedTemplateFaults(parent, &templates, LayoutFaults);
  DestroyWindow(parent);
  EXPECT_GT(templates, 100);
  EXPECT_TRUE(report.empty()) << report.size() << " faults:\n" << Lines(report);
}

// The caption of every shown check box and radio button, in its dialog's font, fits
// beside its box: none is cut off (as "Függőleges vezetéken" of the potential sign
// dialog was).
TEST(ShippedDialogLayout, EveryCheckBoxAndRadioButtonShowsItsWholeCaption) {
  HWND parent = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 1920, 1080, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  int templates = 0;
  const std::vector<std::string> report =
      ShippedTemplateFaults(parent, &templates, [](HMODULE library, const char* name, const std::string&, HWND owner) {
        HWND dialog = CreateDialogParamA(library, name, owner, Silent, 0);
        if (!dialog) return std::vector<std::string>{"cannot be created"};
        std::vector<std::string> faults = ClippedCaptions(dialog);
        DestroyWindow(dialog);
        return faults;
      });
  DestroyWindow(parent);
  EXPECT_GT(templates, 100);
  EXPECT_TRUE(report.empty()) << report.size() << " clipped captions:\n" << Lines(report);
}

}  // namespace
