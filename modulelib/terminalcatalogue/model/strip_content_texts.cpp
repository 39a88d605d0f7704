// The texts of the strip editor's list and of the catalogue browser's function rows, with
// their defaults until the binding module's strings are loaded, and what the list paints
// beside the current strip's rows.
#include "strip_content_texts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "catalogue_browser.h"
#include "terminal_catalogue_state.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "volmarkmain.h"

namespace terminalcatalogue {

namespace {

template <size_t N>
void Default(char (&text)[N], const char* value) {
  std::memset(text, 0, N);
  std::memcpy(text, value, strnlen(value, N - 1));
}

}  // namespace

StripContentSource& StripContent() {
  static StripContentSource source;
  return source;
}

StripContentTexts& StripListTexts() {
  static StripContentTexts texts = [] {
    StripContentTexts t{};
    Default(t.separator, "Elválasztó............"_cp);
    Default(t.partEnd, "Sorkapocsrész vége:.........."_cp);
    Default(t.newPart, " __ új sorkapocs rész kezdődik __............"_cp);
    Default(t.emptyPart, " ______ üres sorkapocs rész ______..........."_cp);
    Default(t.endPlate, "Véglap.............."_cp);
    Default(t.endBracket, "Végbak.............."_cp);
    Default(t.status[0], "Új........"_cp);
    Default(t.status[1], "Meglévő......."_cp);
    Default(t.status[2], "Felhasznált.......");
    Default(t.status[3], "Bontandó........"_cp);
    Default(t.status[4], "Cserélendő........"_cp);
    Default(t.before, "Sorkapocs előtt......"_cp);
    Default(t.after, "Sorkapocs után......"_cp);
    Default(t.automatic, "<Automatikus>..........");
    Default(t.same, "<Azonos>...............");
    return t;
  }();
  return texts;
}

void StripListTextsLoad() {
  StripContentTexts& t = StripListTexts();
  HINSTANCE module = terminalcatalogue::Globals().resources;
  const auto load = [module](int32_t id, char* buffer, int32_t size) {
    char text[260] = {};
    if (module && LoadStringA(module, static_cast<UINT>(id), text, sizeof text) > 0)
      std::snprintf(buffer, static_cast<size_t>(size), "%s", text);
  };
  load(1358, t.separator, sizeof t.separator);
  load(488, t.partEnd, sizeof t.partEnd);
  load(482, t.newPart, sizeof t.newPart);
  load(483, t.emptyPart, sizeof t.emptyPart);
  load(521, t.endPlate, sizeof t.endPlate);
  load(523, t.endBracket, sizeof t.endBracket);
  load(486, t.before, sizeof t.before);
  load(487, t.after, sizeof t.after);
  load(1371, t.automatic, sizeof t.automatic);
  load(1372, t.same, sizeof t.same);
  static const int32_t kStatusIds[5] = {254, 140, 141, 255, 519};
  for (int s = 0; s < 5; ++s) load(kStatusIds[s], t.status[s], sizeof t.status[s]);
  // The catalogue browser's property rows and its "every group" text.
  FunctionRowTextSet& rows = FunctionRowTexts();
  load(1364, rows.breakable, sizeof rows.breakable);
  load(1365, rows.shortable, sizeof rows.shortable);
  load(1366, rows.lamellable, sizeof rows.lamellable);
  load(1367, rows.railable, sizeof rows.railable);
  load(1401, CatalogueBrowser().everyText, sizeof CatalogueBrowser().everyText);
  ElSysString(142, t.placeholder, sizeof t.placeholder);
}

FunctionRowTextSet& FunctionRowTexts() {
  static FunctionRowTextSet texts = [] {
    FunctionRowTextSet t{};
    const auto put = [](char* to, size_t size, const std::string& text) {
      std::memcpy(to, text.data(), std::min(text.size(), size - 1));
    };
    put(t.breakable, sizeof t.breakable, std::string(" -Bontható..........."_cp.c_str()));
    put(t.shortable, sizeof t.shortable, std::string(" -Rövidzárható..........."_cp.c_str()));
    put(t.lamellable, sizeof t.lamellable, std::string(" -Lamellázható..........."_cp.c_str()));
    put(t.railable, sizeof t.railable, std::string(" -Sínezhető..........."_cp.c_str()));
    return t;
  }();
  return texts;
}

}  // namespace terminalcatalogue
