// The messages of the project data stores.
#include "stores/store_messages.h"

#include <string>

#include "cp1250.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "win32_user.h"

namespace modulekit {

const char* StoreMessageText(int number) {
  switch (number) {
    case 51: return "A projekt vagy a mező adatai olyan formátumúak, amelyet ez a programváltozat nem fogad el:"_cp;
    case 52: return "Nincs kiválasztott projekt!"_cp;
    case 53: return "A projektben nincs kiválasztott mező:"_cp;
    case 54: return "A mező nincs használatban:"_cp;
    case 55:
      return "A mező adatait egy másik példány vagy felhasználó használja (vagy a fájl írásvédett), ezért csak "
             "olvasásra nyílik meg: a lapok és a mező adatainak változásai nem tárolhatók."_cp;
    case 59:
      return "A projekt adatait egy másik példány vagy felhasználó használja (vagy a fájl írásvédett), ezért csak "
             "olvasásra nyílik meg: a projekt adatainak változásai nem tárolhatók."_cp;
    case 63:
      return "A lap nem tárolható, mert a mező adatai csak olvasásra vannak megnyitva.\nA lap változásai "
             "a rajzon megmaradnak, de a projektbe nem kerültek be:"_cp;
    case 64:
      return "A művelet nem indul el, mert a mező adatai csak olvasásra vannak megnyitva (egy másik példány vagy "
             "felhasználó használja őket): a mező egyetlen fájlja sem íródna felül."_cp;
    case 65:
      return "A lapok címei nem tárolhatók, mert a lapok adatai csak olvasásra vannak megnyitva (egy másik "
             "példány vagy felhasználó használja őket, vagy a fájl írásvédett).\nAz összegyűjtött címek csak a lapok "
             "listájában látszanak, a fájlba nem kerültek be."_cp;
    case 69: return "A projekt adatai a legrégebbi (V?.0) formátumban vannak, ez a programváltozat nem tudja megnyitni:"_cp;
    case 70: return "A katalógus-adatbázis azonosítója nem megfelelő, a fájl nem használható:"_cp;
    default: return "";
  }
}

void StoreMessageShow(int number, const char* argument) {
  std::string text = StoreMessageText(number);
  if (argument != nullptr && *argument != 0) text += std::string("\n") + argument;
  MessageBoxA(GetDatabaseHwnd(), text.c_str(), "TarvoCAD VOLMARK", MB_OK | MB_ICONSTOP);
}

std::string FieldMessageArgument() {
  if (!FieldUnit().fieldOpen) return {};
  return std::string(FieldProject().projectName) + " - :" + CurrentFieldHeader().designation;
}

bool FieldWritableOrTell(HWND owner, const char* job) {
  const bool readOnly = ProjectState().projectWritable == 0 || (FieldUnit().fieldOpen && FieldUnit().fieldWritable == 0);
  if (!readOnly) return true;
  std::string text = StoreMessageText(64);
  if (job != nullptr && *job != 0) text += std::string("\n") + job;
  MessageBoxA(owner ? owner : GetDatabaseHwnd(), text.c_str(), "TarvoCAD VOLMARK", MB_OK | MB_ICONSTOP);
  return false;
}

}  // namespace modulekit
