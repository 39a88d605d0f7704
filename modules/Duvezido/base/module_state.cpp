// The cabinet layout module's state and its default texts.
#include "base/duvezido_module_state.h"

#include <cstdio>

#include "cp1250.h"
#include "frame/module_shell.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

struct Text {
  int32_t id;
  char* buffer;
  int32_t size;
  const char* text;  // UTF-8 default
};

// The defaults, then the text of the shell's string table or, for the module's own
// texts, of the module's resources where it has one.
void TextsLoad(const Text* texts, size_t count, bool own) {
  for (size_t i = 0; i < count; ++i) {
    const Text& t = texts[i];
    std::snprintf(t.buffer, static_cast<size_t>(t.size), "%s", cp1250::FromUtf8(t.text).c_str());
    if (!own) {
      ElSysString(t.id, t.buffer, t.size);
      continue;
    }
    char loaded[64] = "";
    if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(t.id), loaded, t.size) > 0)
      std::snprintf(t.buffer, static_cast<size_t>(t.size), "%s", loaded);
  }
}

}  // namespace

LayoutModuleState& LayoutModule() {
  static LayoutModuleState state;
  return state;
}

bool LayoutWindowOpen() {
  const LayoutModuleState& m = LayoutModule();
  return m.layoutListOpen != 0 || m.stripWindow != nullptr;
}

void LayoutHelpShow() { HtmlHelpA(GetDesktopWindow(), LayoutModule().helpFile, HH_DISPLAY_TOPIC, 0); }

void LayoutDefaultTextsLoad() {
  LayoutModuleState& m = LayoutModule();
  const Text shell[] = {
      {121, m.noneText, sizeof m.noneText, "Nincs...  "},
      {122, m.unnamedText, sizeof m.unnamedText, "Nincs elnevezve..."},
      {109, m.noTypeText, sizeof m.noTypeText, "Nincs tipusa"},
      {101, m.pageText, sizeof m.pageText, "lap..."},
      {146, m.shownText, sizeof m.shownText, "Megjelenített"},
      {147, m.panelKindText, sizeof m.panelKindText, "Paneles.."},
      {148, m.smallPanelText, sizeof m.smallPanelText, "Kispaneles...."},
      {200, m.plannedText, sizeof m.plannedText, "Tervezett..."},
      {180, m.stripWordText, sizeof m.stripWordText, "léc.."},
      {106, m.fieldText, sizeof m.fieldText, "Mező:.."},
      {195, m.piecesText, sizeof m.piecesText, "db......"},
      {254, m.statusShort[0], 11, "Új........"},
      {140, m.statusShort[1], 15, "Meglévő......."},
      {141, m.statusShort[2], 19, "Felhasznált......."},
      {255, m.statusShort[3], 17, "Bontandó........"},
      {519, m.statusShort[4], 19, "Cserélendő........"},
      {143, m.statusLong[0], 17, "Új berendezés..."},
      {144, m.statusLong[1], 22, "Meglévő berendezés..."},
      {145, m.statusLong[2], 26, "Felhasznált berendezés..."},
      {256, m.statusLong[3], 23, "Bontandó berendezés..."},
      {518, m.statusLong[4], 25, "Cserélendő berendezés..."},
  };
  TextsLoad(shell, sizeof shell / sizeof shell[0], false);
  const Text own[] = {{497, m.noneMarkText, sizeof m.noneMarkText, " <Nincs>..."}};
  TextsLoad(own, 1, true);
}

void LayoutListTextsLoad() {
  LayoutModuleState& m = LayoutModule();
  const Text shell[] = {
      {227, m.panelText, sizeof m.panelText, "Panel:.."},
      {231, m.stripText, sizeof m.stripText, "Sorkapocsléc: ..."},
      {229, m.startText, sizeof m.startText, "eleje....."},
      {230, m.endText, sizeof m.endText, "vége......"},
  };
  TextsLoad(shell, sizeof shell / sizeof shell[0], false);
  const Text own[] = {
      {492, m.placeText, sizeof m.placeText, "Elhelyez..."},
      {493, m.modifyText, sizeof m.modifyText, "Módosít.."},
      {494, m.placedText, sizeof m.placedText, "Elhelyezve.."},
      {495, m.notPlacedText, sizeof m.notPlacedText, "Nincs elhelyezve!..."},
      {496, m.notGivenText, sizeof m.notGivenText, "Nincs megadva!..."},
      {20409, m.cableableText, sizeof m.cableableText, "Kábelezhető...."},
  };
  TextsLoad(own, sizeof own / sizeof own[0], true);
}
