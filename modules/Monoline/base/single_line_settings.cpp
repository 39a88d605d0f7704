// The module's single-line settings, one record for the module's lifetime.
#include "base/single_line_settings.h"

SingleLineSettingsRecord& SingleLineSettings() {
  static SingleLineSettingsRecord settings;
  return settings;
}
