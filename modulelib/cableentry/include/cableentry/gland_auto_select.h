// The automatic gland choice: the glands of the material databases held in one module
// table, and the passes over a place's cable entries that give each waiting cable the
// first gland whose clamping range holds its outer diameter (and whose IP rating is the
// place's, or one step higher when the rule allows).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "settings/gland_box.h"

namespace cableentry {

#pragma pack(push, 1)
struct [[gnu::packed]] GlandCatalogueRecord {
  int16_t mainGroup;
  int16_t group;
  int16_t material;
  char groupName[41];
  char materialName[41];
  char materialNumber[15];
  double clampMinimum;
  double clampMaximum;
  double cutoutDiameter;
  double fourthMeasure;
  int32_t ipRating;
};
#pragma pack(pop)
static_assert(sizeof(GlandCatalogueRecord) == 139);

// One material database of the table: its glands in reading order.
struct MaterialDataBaseEntry {
  std::vector<GlandCatalogueRecord> glands;
  uint8_t read = 0;         // 1 once read to its end
  int32_t unit = 0;
  int32_t number = 0;
  int32_t slot = -1;        // of a manufacturer database
  std::string name;         // empty for the central database
};

struct MaterialDataBaseTable {
  std::vector<MaterialDataBaseEntry> entries;   // at most 49
  bool loaded = false;
  bool centralLoaded = false;
};
MaterialDataBaseTable& MaterialDataBases();

// Takes the ruling rule, loads or refreshes the table and runs the passes, stopping at
// the designer's stop; the last pass's result.
int32_t GlandAutoSelectRun();
// One pass at rating `ip`, marking what it assigns with `mark` while IP ratings are
// compared; 1 when some waiting entry found none or some entry did not take part (it
// waits for no gland or holds the designer's or an earlier pass's), 0 otherwise.
int32_t GlandAutoSelect(int32_t ip, int32_t mark);
void MaterialDataBasesLoad();
void MaterialDataBasesReload();
void MaterialDataBaseRead(MaterialDataBaseEntry& entry);
void MaterialDataBasesFree();
struct GlandSelectionRecord;
// The settings' form of a rule (what the "Select." keys hold) and the stored one.
void GlandSelectionRecordFromSettings(const settings::GlandSelection& from, GlandSelectionRecord& to);
void GlandSelectionRecordToSettings(const GlandSelectionRecord& from, settings::GlandSelection& to);
// The user's general rule into the settings ("PlaceCables", the "Select." keys).
void GlandSelectionSettingsSave();

}  // namespace cableentry
