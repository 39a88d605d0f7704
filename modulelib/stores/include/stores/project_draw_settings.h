// The project's drawing settings in the drawing system: the translation block, the
// fonts, pens and line widths that a project may keep instead of the drawing system's
// own, chosen by the switches of the project drawing settings.
#pragma once

#include <cstdint>

namespace modulekit {

struct ProjectDrawSettings;

// Host option bits set while the project's fonts, pens and widths are in force.
constexpr int32_t kOptionProjectFonts = 128;
constexpr int32_t kOptionProjectPens = 256;
constexpr int32_t kOptionProjectWidths = 512;

// Clears the drawing system's translation block and the three option bits.
void ProjectDrawSettingsClear();
// Puts the project's block into the drawing system and sets the bits of its switches.
void ProjectSettingsApply(const ProjectDrawSettings& settings);
// Copies the fonts, pens and widths whose bits are set.
void ProjectDrawAttributesCopy(const ProjectDrawSettings& settings);

}  // namespace modulekit
