// The difference commands: differences to the front and to the back, deleting all or
// the selected differences of a page.
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "designation.h"
#include "floating_menus.h"
#include "moduleentry/module_entry.h"
#include "plans/page_lock.h"
#include "record_api.h"
#include "record_render.h"
#include "selection_lists.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "undo.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kLastCommandPage = 105;

bool DifferenceMode() { return ProjectServices().isDifferent(4) != 0; }
bool InFront() { return (DifferenceWord() & kDifferenceInFront) != 0; }
int Current() { return CurrentFieldState().pageNumber; }

bool PageHasDifferences() { return (DifferenceWord() & kDifferenceOnPage) != 0; }

// Shows the page again with the page and its differences in their new roles.
void Turn(bool front) {
  PageDifferenceState& d = PageDifference();
  DestroyRunningCommand();
  DesignationElemListaReset();
  if (front) PageNumberRegister(Current());
  LastCommand(kLastCommandPage);
  ApplDllVezMu* host = ModuleHost();
  int32_t edit = 0;
  if (front) {
    DifferenceWordSet(DifferenceWord() | kDifferenceInFront);
  } else {
    DifferenceWordSet(DifferenceWord() & ~kDifferenceInFront);
    edit = FieldUnit().fieldWritable;
  }
  if (host) host->EditAllowed = edit;
  d.savedEditWord = edit;
  CurrentPageSet(Current());
  EnabledToolBarAll();
  ProjectServices().viewSet();
  ProjectServices().windowRedraw();
}

}  // namespace

int DifferenceCommand(int id) {
  ProjectServiceProcs& services = ProjectServices();
  if (id == 1101 || id == 8008) {
    if (!DifferenceMode()) return 1;
    id = 32704;
  }
  switch (id) {
    case 32704:
      if (!DifferenceMode()) {
        MessageBeep(MB_OK);
        return 0;
      }
      if (!InFront() || GetDesignationElemNumber() < 1) return 1;
      DestroyRunningCommand();
      CommandTypeChange();
      PasteFromDesignation(4);
      DesignationElemListaReset();
      StoreDifferenceDrawing(Current());
      EnableDifferenceToolbarButtons();
      if (!PageHasDifferences()) services.applPageToolSet(-3, 0, 0);
      RefreshScreenGrafiks();
      set_draw_maszk(1);
      return 0;
    case 32701:
    case 32702:
      if (!DifferenceMode() || InFront() != (id == 32702)) {
        MessageBeep(MB_OK);
        return 0;
      }
      Turn(id == 32701);
      return 0;
    case 32703: {
      // Offered only in front: at the back the drawing is the page itself.
      if (!DifferenceMode() || !InFront()) {
        MessageBeep(MB_OK);
        return 0;
      }
      DestroyRunningCommand();
      DesignationElemListaReset();
      const ApplDllVezMu* host = ModuleHost();
      const int answer = ModuleShell().messageBox(host ? host->MainWindowHandle : nullptr,
                                                  "Valóban törli a terlapon az összes eltérés bejegyzést?"_cp,
                                                  "TarvoCAD VOLMARK", MB_YESNO | MB_ICONSTOP);
      if (answer != IDYES) return 0;
      if (!PageDifference().lockFlag) {
        MessageBeep(MB_ICONWARNING);
        return 0;
      }
      RecordBufferDesc* differences = DrawingDataAdress(1);
      all_grafik_layers_clear();
      if (differences && differences->position) differences->position->changed = 1;
      StoreDifferenceDrawing(Current());
      if (!PageHasDifferences()) services.applPageToolSet(-3, 0, 0);
      services.windowRedraw();
      return 0;
    }
    default:
      return 0;
  }
}

void EnableDifferenceMenuItems(HMENU menu) {
  const PageDifferenceState& d = PageDifference();
  const bool mode = DifferenceMode();
  const bool front = mode && InFront();
  const bool own = front && PageHasDifferences() && d.lockFlag == 1;
  const bool states[4] = {mode && !front, front, own, own && GetDesignationElemNumber() >= 1};
  for (int i = 0; i < 4; ++i)
    EnableMenuItem(menu, 32701 + i, MF_BYCOMMAND | (states[i] ? MF_ENABLED : MF_GRAYED));
}

void InsertDifferenceMenuItems(HMENU menu) {
  // Zeroed text of the owner-drawn separator line; it lives as long as the menus.
  static char separator[101];
  static const char* const texts[4] = {
      "Eltérés megjelenítés kiemelés! Előtérbe hozás"_cp,
      "Eltérés megjelenítés elnyomás! Háttérbe küldés"_cp,
      "Minden eltérés rajzolat VÉGLEGES törlése a tervlapról"_cp,
      "A kijelölt eltérés rajzolat VÉGLEGES törlése a tervlapról\tDelete"_cp};
  for (int i = 0; i < 4; ++i) InsertMenuA(menu, 21002, MF_BYCOMMAND | MF_STRING, 32701 + i, texts[i]);
  InsertMenuA(menu, 21002, MF_BYCOMMAND | MF_OWNERDRAW, 0, separator);
}

}  // namespace modulelib
