// The cable catalogue merge.
#include "merge/cable_merge.h"

#include <cstring>

#include "cp1250.h"
#include "frame/name_lists.h"
#include "frame/worker.h"
#include "base/manager_state.h"
#include "merge/cable_lists.h"
#include "merge/catalogue_writers.h"
#include "merge/merge_context.h"
#include "optical_data.h"
#include "segbase.h"
#include "stores/cable_file.h"
#include "stores/catalogue_records.h"
#include "stores/places.h"
#include "volmarkmain.h"
#include "win32_file.h"

using namespace modulekit;

namespace {

constexpr int kTableMost = 8192;
constexpr int kNameMost = 24;

struct CableList {
  int count = 0;
  std::vector<uint8_t> bytes;
  CableListEntry* entry(int i) {
    return reinterpret_cast<CableListEntry*>(bytes.data() + tagLength + static_cast<size_t>(i) * kCableListEntry);
  }
  int tagLength = 0;
};

int ListRead(int unit, int level, int element, const char* tag, int tagLength, CableList& list) {
  list.tagLength = tagLength;
  list.bytes.assign(static_cast<size_t>(tagLength + (kCableListMost + 1) * kCableListEntry), 0);
  list.count = 0;
  return DataNameListBE_Version(unit, level, static_cast<int>(list.bytes.size()), kCableListEntry, kCableListMost + 1,
                                list.bytes.data(), element, &list.count, tag, tagLength);
}

int ListWrite(int unit, int level, int element, const char* tag, int tagLength, CableList& list) {
  return DataNameListKI_Version(unit, level, kCableListEntry, list.bytes.data(), element, list.count, tag, tagLength);
}

std::string NameRead(int unit, int level, int element) {
  char name[kNameMost + 1] = "";
  if (DataBaseNameRead(unit, level, element, name, kNameMost) < 0) return "";
  name[kNameMost] = '\0';
  return name;
}

void RowAdd(CableCatalogueTable& table, int type, const std::string& typeName, int construction,
            const std::string& constructionName) {
  if (static_cast<int>(table.rows.size()) >= kTableMost) {
    MergeLogPlain(MergeString(1222, "A kábel katalógus táblázata megtelt"_cp));
    return;
  }
  CableCatalogueRow row;
  row.type = static_cast<int16_t>(type);
  std::snprintf(row.typeName, sizeof row.typeName, "%s", typeName.c_str());
  row.construction = static_cast<int16_t>(construction);
  std::snprintf(row.constructionName, sizeof row.constructionName, "%s", constructionName.c_str());
  table.rows.push_back(row);
}

// A construction made under the target type from the source construction.
int ConstructionCreate(CableCatalogueTable& table, int type, const std::string& typeName, int sourceConstruction,
                       const std::string& constructionName) {
  const MergeCatalogue& c = MergeCatalogueOf(kMergeCables);
  CableList list;
  if (ListRead(c.targetUnit, 1, type, kCableConstructionTag, kCableConstructionTagLength, list) < 0) return 0;
  if (list.count >= kCableListMost) {
    MergeLogPlain(MergeString(1261, "A kábeltípus szerkezet listája megtelt"_cp) +
                  MergeFormat("! ('%s')", typeName.c_str()));
    return 0;
  }
  const int element = MergeFreeElement(c.targetUnit, 2, 1);
  if (element < 1) return 0;
  const int16_t parent = static_cast<int16_t>(type);
  if (!MergeWritten(DataBaseSetSegmens(c.targetUnit, 2, element, 4)) ||
      !MergeWritten(DataBaseNameWrite(c.targetUnit, 2, element, constructionName.c_str())) ||
      !MergeWritten(DataBaseSegmensWrite(c.targetUnit, 2, element, 2, &parent, 2)))
    return 0;
  CableTypeRecordRead(c.sourceUnit, sourceConstruction);
  if (!MergeWritten(CableTypeRecordWrite(c.targetUnit, element, CatalogueRecords().cableType))) return 0;
  CostDataRead(c.sourceUnit, 2, sourceConstruction, 3);
  MergeCostRowsEmpty();
  if (!MergeWritten(CostDataWrite(c.targetUnit, 2, element, 3))) return 0;
  CableListEntry* entry = list.entry(list.count++);
  entry->element = static_cast<int16_t>(element);
  std::snprintf(entry->name, sizeof entry->name, "%s", constructionName.c_str());
  if (!MergeWritten(ListWrite(c.targetUnit, 1, type, kCableConstructionTag, kCableConstructionTagLength, list))) return 0;
  MergeIdentificationRewrite(kMergeCables);
  MergeLogPlain(MergeString(1262, "Új kábel szerkezet"_cp) +
                MergeFormat("!: '%s' [%i]", constructionName.c_str(), element));
  RowAdd(table, type, typeName, element, constructionName);
  return element;
}

int TypeCreate(const std::string& typeName, int sourceType) {
  const MergeCatalogue& c = MergeCatalogueOf(kMergeCables);
  CableList types;
  if (ListRead(c.targetUnit, 0, 1, kCableTypeTag, kCableTypeTagLength, types) < 0) return 0;
  if (types.count >= kCableListMost) {
    MergeLogPlain(MergeString(1259, "A kábeltípus lista megtelt"_cp));
    return 0;
  }
  const int element = MergeFreeElement(c.targetUnit, 1, 1);
  if (element < 1) return 0;
  if (!MergeWritten(DataBaseSetSegmens(c.targetUnit, 1, element, 1)) ||
      !MergeWritten(DataBaseNameWrite(c.targetUnit, 1, element, typeName.c_str())))
    return 0;
  CableListEntry* entry = types.entry(types.count++);
  entry->element = static_cast<int16_t>(element);
  std::snprintf(entry->name, sizeof entry->name, "%s", typeName.c_str());
  CableOpticalRecord optical{};
  if (LoadCableOpticalData(c.sourceUnit, sourceType, &optical) == 0 &&
      IsThisCableOptical(optical.FiberCode, optical.WaveCode))
    SaveCableOpticalData(c.targetUnit, element, optical);
  CableList constructions;
  constructions.tagLength = kCableConstructionTagLength;
  constructions.bytes.assign(static_cast<size_t>(kCableConstructionTagLength + kCableListEntry), 0);
  if (!MergeWritten(ListWrite(c.targetUnit, 0, 1, kCableTypeTag, kCableTypeTagLength, types)) ||
      !MergeWritten(ListWrite(c.targetUnit, 1, element, kCableConstructionTag, kCableConstructionTagLength, constructions)))
    return 0;
  MergeIdentificationRewrite(kMergeCables);
  MergeLogPlain(MergeString(1260, "Új kábeltípus"_cp) + MergeFormat("! '%s' [%i]", typeName.c_str(), element));
  return element;
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

void CableCatalogueTableBuild(int unit, CableCatalogueTable& table) {
  table.rows.clear();
  CableList types;
  if (ListRead(unit, 0, 1, kCableTypeTag, kCableTypeTagLength, types) < 0) return;
  for (int t = 0; t < types.count && t < kCableListMost; ++t) {
    const int type = types.entry(t)->element;
    if (type <= 0) continue;
    const std::string typeName = NameRead(unit, 1, type);
    CableList constructions;
    ListRead(unit, 1, type, kCableConstructionTag, kCableConstructionTagLength, constructions);
    if (constructions.count <= 0) {
      RowAdd(table, type, typeName, 0, "");
      continue;
    }
    for (int k = 0; k < constructions.count && k < kCableListMost; ++k) {
      const int construction = constructions.entry(k)->element;
      if (construction <= 0) continue;
      const std::string name = NameRead(unit, 2, construction);
      char caption[64] = "";
      ElSysString(347, caption, sizeof caption);
      MergeStatus(std::string(caption) + ": " + typeName + " - " + name);
      if (static_cast<int>(table.rows.size()) >= kTableMost) {
        MergeLogPlain(MergeString(1222, "A kábel katalógus táblázata megtelt"_cp));
        return;
      }
      RowAdd(table, type, typeName, construction, name);
    }
  }
}

int MergeCableCatalogueReference(CableCatalogueTable& table) {
  CableRecord& cable = Cables().record;
  const std::string typeName = MergeText(cable.groupName, kNameMost);
  const std::string constructionName = MergeText(cable.typeName, kNameMost);
  const int type = cable.typeLevel1;
  const int construction = cable.typeLevel2;
  for (const CableCatalogueRow& row : table.rows) {
    if (typeName != row.typeName || constructionName != row.constructionName) continue;
    MergeLogPlain(MergeString(1256, "Kábel megtalálva"_cp) +
                  MergeFormat("!: '%s - %s' [%i-%i] [%i-%i]", typeName.c_str(), constructionName.c_str(), type,
                              row.type, construction, row.construction));
    const bool changed = cable.typeLevel1 != row.type || cable.typeLevel2 != row.construction;
    cable.typeLevel1 = row.type;
    cable.typeLevel2 = row.construction;
    return changed ? 1 : 0;
  }
  MergeLogPlain(MergeString(1257, "Kábel nem található"_cp) +
                MergeFormat("!: '%s - %s' [%i] [%i]", typeName.c_str(), constructionName.c_str(), type, construction));
  int targetType = 0;
  for (const CableCatalogueRow& row : table.rows)
    if (typeName == row.typeName) {
      MergeLogPlain(MergeString(1258, "Kábeltípus megtalálva"_cp) +
                    MergeFormat("!: '%s' [%i-%i]", typeName.c_str(), type, row.type));
      targetType = row.type;
      break;
    }
  if (targetType <= 0) targetType = TypeCreate(typeName, type);
  if (targetType <= 0) return 0;
  const int made = ConstructionCreate(table, targetType, typeName, construction, constructionName);
  if (made <= 0) return 0;
  cable.typeLevel1 = static_cast<int16_t>(targetType);
  cable.typeLevel2 = static_cast<int16_t>(made);
  return 1;
}

void MergeCableDatabase(const std::string& fieldFolder) {
  const std::string title = MergeString(1255, "Kábel adatbázis egyesítése"_cp);
  MergeInfo(title + "!");
  MergeStatus("-");
  MergeLogPlain(" ");
  MergeLogPlain(title + ":");
  if (!MergeTargetOpen(kMergeCables)) return;
  MergeInfo("Létesítmény kábel adatbázis verzió ellenőrzése:"_cp.c_str());
  if (!MergeCapacityEnsure(kMergeCables) || MergeSourceOpen(kMergeCables) != 1) {
    MergeUnitsClose(kMergeCables);
    return;
  }
  CableCatalogueTable table;
  CableCatalogueTableBuild(MergeCatalogueOf(kMergeCables).targetUnit, table);
  PageProgressAdvance(1);
  if (KeepRunning()) {
    uint8_t fields[255] = {};
    PlaceFieldsMark(fields);
    CableStore& store = Cables();
    store.folder = fieldFolder;
    for (int n = 1; n <= 254 && KeepRunning() && !Merge().failed; ++n) {
      if (!fields[n] || !FileExists(CableFileNameMake(n)) || CableFileRead(n) < 0) continue;
      bool changed = false;
      for (int i = 0; i <= kCableIndexRead; ++i) {
        if (store.index[i].offset <= 0) continue;
        if (!KeepRunning()) break;
        if (CableRecordRead(i, 2) != 2) continue;
        if (store.record.catalogueManufacturer[0] != 0) continue;
        if (MergeCableCatalogueReference(table) == 1) {
          if (!MergeWritten(CableRecordWrite(i, 2))) break;
          changed = true;
        }
      }
      if (changed) MergeWritten(CableFileCreate());
    }
    if (KeepRunning()) PageProgressAdvance(1);
  }
  MergeUnitsClose(kMergeCables);
}
