// The main window title.
#include "plans/main_window_title.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "moduleentry/module_entry.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "stores/project_title.h"
#include "volmarkmain.h"
#include "win32_user.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kDatabaseListKind = 14;
constexpr int kLastPage = 512;

struct TitleWords {
  char page[7];
  char project[kTitleProjectWordSize];
  char field[kTitleFieldWordSize];
  char databaseList[19];
  char pageLabel[10];
};

// The defaults stand until the electrical string table gives its texts, once.
TitleWords& Words() {
  static TitleWords words = [] {
    TitleWords w{};
    // Each text is cut to its field, as the string table's texts are; the built-in ones fit.
    const auto put = [](auto& field, const char* text) {
      std::snprintf(field, sizeof field, "%.*s", static_cast<int>(sizeof field - 1), text);
    };
    put(w.page, "lap...");
    put(w.project, "Létesítmény:..."_cp);
    put(w.field, "Mező:..."_cp);
    put(w.databaseList, "Adatbázislista:..."_cp);
    put(w.pageLabel, "TervLap..");
    return w;
  }();
  static bool loaded = false;
  if (!loaded && ModuleEll() != nullptr) {
    loaded = true;
    ElSysString(104, words.page, sizeof words.page);
    ElSysString(105, words.project, sizeof words.project);
    ElSysString(106, words.field, sizeof words.field);
    ElSysString(107, words.databaseList, sizeof words.databaseList);
    ElSysString(108, words.pageLabel, sizeof words.pageLabel);
  }
  return words;
}

struct KindName {
  int kind;
  int32_t id;
  int32_t length;   // of its slot in the electrical text table
};
constexpr KindName kKindNames[] = {
    {1, 289, 22}, {2, 290, 25}, {3, 291, 34}, {4, 292, 31}, {6, 296, 26}, {8, 295, 24},
    {10, 294, 26}, {12, 297, 25}, {16, 287, 22}, {18, 298, 21}, {20, 299, 21},
};
// The short names stand in 21-byte slots, the one of plan kind 1 first.
constexpr int32_t kShortNameFirstId = 482;
constexpr int32_t kShortNameLength = 21;

std::string KindNameText(int kind) {
  for (const KindName& k : kKindNames) {
    if (k.kind != kind) continue;
    char text[64] = {};
    if (ModuleEll() != nullptr) ElSysString(k.id, text, k.length);
    return text[0] ? text : "???";
  }
  return "???";
}

std::string Limited(const char* text, size_t chars) { return std::string(text, strnlen(text, chars)); }

std::string& ListName() {
  static std::string name;
  return name;
}

char g_caption[128];
char g_pageLabel[10];

std::string PagePart(int page) {
  char text[48];
  std::snprintf(text, sizeof text, " %2i. %s", page + PageList().firstPage, Words().page);
  return text;
}

// The plan kind's words of the title: its name, with the place of a fitting or layout
// page and the sheet of a technical plan.
std::string PlanKindWords(const FieldStateRecord& state) {
  const int kind = state.pageKind;
  std::string words = KindNameText(kind) + ":";
  if ((kind == 8 || kind == 10) && state.placeNumber >= 1 && state.placeNumber <= Places().count) {
    char prefix[2] = {};
    AppendPlacePrefix(prefix);
    const PlaceRecord& place = Places().records[static_cast<size_t>(state.placeNumber - 1)];
    words += prefix + Limited(place.name, sizeof place.name);
  }
  if (kind == 12) {
    char sheet[24];
    std::snprintf(sheet, sizeof sheet, " [%i.]/", state.subNumber);
    words += sheet;
  }
  return words;
}

}  // namespace

void DatabaseListNameSet(const char* name) { ListName() = name ? name : ""; }

// The caption is the host's and the label the graphic state's, where they are bound.
const char* PageCaptionText() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->PageCaption : g_caption;
}
const char* PageLabelText() {
  return ModuleBaseState() ? ModuleBaseState()->PageName : g_pageLabel;
}

void SetMainWindowTitle(int32_t withPlanKind) {
  ApplDllVezMu* host = ModuleHost();
  if (host && (host->SystemOptionBits & kOptionTitleKept)) return;
  const TitleWords& words = Words();
  const FieldStateRecord& state = CurrentFieldState();
  const int kind = state.pageKind;
  const int page = state.pageNumber;
  const std::string named = std::string("TarvoCAD VOLMARK V10.1") + " - ";
  std::string title;
  bool withPage = true;
  if (kind == kDatabaseListKind) {
    title = named + words.databaseList + ListName();
  } else if (withPlanKind == 0) {
    title = ProjectFieldTitle(words.project, words.field);
    withPage = false;
  } else {
    title = named + ProjectFieldTitleWords(words.project, words.field) + PlanKindWords(state);
  }
  if (withPage && page >= 1 && page <= kLastPage) title += PagePart(page);
  std::snprintf(g_pageLabel, sizeof g_pageLabel, "%s", words.pageLabel);
  if (ModuleBaseState()) {
    BaseState* state = ModuleBaseState();
    std::snprintf(state->PageName, sizeof state->PageName, "%s", words.pageLabel);
  }
  if (host) SetWindowTextA(host->MainWindowHandle, title.c_str());

  std::string caption;
  if (kind == kDatabaseListKind) {
    caption = ListName();
  } else if (kind < 1 || kind > 19) {
    caption = words.pageLabel;
  } else {
    char shortName[kShortNameLength + 1] = {};
    if (ModuleEll() != nullptr) ElSysString(kShortNameFirstId + kind - 1, shortName, kShortNameLength);
    caption = std::string(shortName) + ":";
  }
  if (page >= 1 && page <= kLastPage) caption += PagePart(page);
  std::snprintf(g_caption, sizeof g_caption, "%s", caption.c_str());
  if (host) std::snprintf(host->PageCaption, sizeof host->PageCaption, "%s", caption.c_str());
}

// The page number comes from the caption, which the module that shows the page built
// with its own count of the kind's earlier pages: a library that prints the page for it
// has the page's state, not that count.
std::string PageTitleWords() {
  const FieldStateRecord& state = CurrentFieldState();
  const char* caption = PageCaptionText();
  if (state.pageKind < 1 || state.pageKind > 19 || state.pageKind == kDatabaseListKind) return caption;
  const char* colon = std::strchr(caption, ':');
  return PlanKindWords(state) + (colon ? colon + 1 : "");
}

}  // namespace modulelib
