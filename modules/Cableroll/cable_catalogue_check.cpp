// The default cable type against the project's own cable catalogue.
#include "cable_catalogue_check.h"

#include <string>

#include "cablelists/cable_list_collect.h"
#include "plans/cable_type_catalogue.h"
#include "plans/error_log.h"
#include "stores/field_database.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// The settings' check bits: looked at, and not completed (the names did not match yet).
constexpr uint8_t kCheckBegun = 1, kCheckOpen = 2;
// Told after message 562: the type stays as it is, unchecked.
constexpr int32_t kUncheckedText = 565;

void Message(int32_t id) { ErrorListAddMessage(id, -1, -1, -1); }
void Line(const char* text) { HibaNaplo(kErrorPlainText, text); }
// Nothing is reset here: a type under another name stays for the designer to choose again.
void Keep(int32_t) {}

}  // namespace

void CableCatalogueVersionCheck(int32_t force) {
  ProjectSettingsRecord& r = CurrentProjectSettings();
  if ((r.cableCheckBits & kCheckBegun) && (!(r.cableCheckBits & kCheckOpen) || force != 0)) return;
  // The cable tables' summary holds the catalogue's unit while it is open: closing it
  // under the summary would drop its lines, so the check waits for a later record.
  if (cablelists::CableCatalogueIsOpen()) return;
  r.cableCheckBits |= kCheckBegun | kCheckOpen;
  const FieldProjectState& project = FieldProject();
  const std::string folder = std::string(project.projectFolder) + project.projectName + ".All\\";
  CableTypeCheckWay way;
  way.catalogueFolder = folder.c_str();
  way.message = Message;
  way.line = Line;
  way.reset = Keep;
  way.coresFollow = true;
  way.unopenedText = kUncheckedText;
  if (CableTypeCatalogueCheck(way) == kCableTypeCheckEnded && (r.cableLevel1 > 0 || r.cableLevel2 > 0))
    r.cableCheckBits &= static_cast<uint8_t>(~kCheckOpen);
}
