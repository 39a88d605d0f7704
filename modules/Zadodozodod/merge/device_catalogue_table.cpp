// The device catalogue table of the merge.
#include "merge/device_catalogue_table.h"

#include <cstring>

#include "cp1250.h"
#include "frame/name_lists.h"
#include "base/manager_state.h"
#include "merge/merge_context.h"
#include "segbase.h"

using namespace modulekit;

namespace {

struct ListForm {
  const char* tag;
  int tagLength;
  int entrySize;
  int nameSize;
};
ListForm FormOf(DeviceListKind kind) {
  switch (kind) {
    case kGroupList:
      return {"NameList_V10.0", 15, sizeof(NameListEntry), sizeof(NameListEntry::name)};
    case kTypeList:
      return {"TypeList_V10.0", 15, sizeof(TypeListEntry), sizeof(TypeListEntry::name)};
    default:
      return {"NominalList_V10.0", 18, sizeof(NominalListEntry), sizeof(NominalListEntry::text)};
  }
}

std::string ElementName(int unit, int level, int element, int size) {
  std::vector<char> name(static_cast<size_t>(size) + 1, '\0');
  if (DataBaseNameRead(unit, level, element, name.data(), size) < 0) return "";
  return name.data();
}

}  // namespace

int16_t DeviceNameList::number(int i) const {
  int16_t value = 0;
  std::memcpy(&value, bytes.data() + tagLength + static_cast<size_t>(i) * entrySize, 2);
  return value;
}

std::string DeviceNameList::name(int i) const {
  const char* text = reinterpret_cast<const char*>(bytes.data() + tagLength + static_cast<size_t>(i) * entrySize + 2);
  return MergeText(text, static_cast<size_t>(entrySize == 69 ? 63 : 37) - 1);
}

void DeviceNameList::append(int element, const std::string& text) {
  const size_t at = static_cast<size_t>(tagLength) + static_cast<size_t>(count) * entrySize;
  if (bytes.size() < at + entrySize) bytes.resize(at + entrySize, 0);
  const int16_t value = static_cast<int16_t>(element);
  std::memset(bytes.data() + at, 0, static_cast<size_t>(entrySize));
  std::memcpy(bytes.data() + at, &value, 2);
  const size_t nameSize = static_cast<size_t>(entrySize == 69 ? 63 : 37) - 1;
  std::memcpy(bytes.data() + at + 2, text.data(), std::min(text.size(), nameSize));
  ++count;
}

int DeviceListRead(int unit, int level, int element, DeviceListKind kind, DeviceNameList& list) {
  const ListForm form = FormOf(kind);
  list.level = level;
  list.element = element;
  list.tag = form.tag;
  list.tagLength = form.tagLength;
  list.entrySize = form.entrySize;
  list.count = 0;
  list.bytes.assign(static_cast<size_t>(form.tagLength + (kDeviceListMost + 2) * form.entrySize), 0);
  return DataNameListBE_Version(unit, level, static_cast<int>(list.bytes.size()), form.entrySize, kDeviceListMost + 1,
                                list.bytes.data(), element, &list.count, form.tag, form.tagLength);
}

int DeviceListWrite(int unit, DeviceNameList& list) {
  return DataNameListKI_Version(unit, list.level, list.entrySize, list.bytes.data(), list.element, list.count, list.tag,
                                list.tagLength);
}

void DeviceCatalogueTableBuild(int unit, CatalogueTypeTable& table) {
  table.rows.clear();
  CatalogueTypeRow row;
  auto add = [&]() {
    if (static_cast<int>(table.rows.size()) >= kCatalogueTypeTableMost) {
      MergeLogPlain(MergeString(1220, "A készülék katalógus táblázata megtelt"_cp));
      return false;
    }
    table.rows.push_back(row);
    return true;
  };
  DeviceNameList ones;
  if (DeviceListRead(unit, 0, 1, kGroupList, ones) < 0) return;
  for (int a = 0; a < ones.count && KeepRunning(); ++a) {
    row.group[0] = ones.number(a);
    std::snprintf(row.groupName[0], 37, "%s", ElementName(unit, 0, row.group[0], 36).c_str());
    DeviceNameList twos;
    DeviceListRead(unit, 0, row.group[0], kGroupList, twos);
    for (int b = 0; b < twos.count; ++b) {
      row.group[1] = twos.number(b);
      std::snprintf(row.groupName[1], 37, "%s", ElementName(unit, 1, row.group[1], 36).c_str());
      DeviceNameList threes;
      DeviceListRead(unit, 1, row.group[1], kGroupList, threes);
      for (int c = 0; c < threes.count; ++c) {
        row.group[2] = threes.number(c);
        std::snprintf(row.groupName[2], 37, "%s", ElementName(unit, 2, row.group[2], 36).c_str());
        DeviceNameList types;
        DeviceListRead(unit, 2, row.group[2], kTypeList, types);
        for (int t = 0; t < types.count; ++t) {
          row.type = types.number(t);
          if (row.type <= 0) continue;
          std::snprintf(row.typeName, sizeof row.typeName, "%s", ElementName(unit, 3, row.type, 36).c_str());
          MergeStatus(std::string(row.groupName[0]) + " - " + row.groupName[1] + " - " + row.groupName[2] + " - " +
                      row.typeName);
          DeviceNameList data;
          DeviceListRead(unit, 3, row.type, kNominalList, data);
          row.sourceType = row.sourceData = 0;
          if (data.count <= 0) {
            row.data = 0;
            row.dataName[0] = '\0';
            if (!add()) return;
            continue;
          }
          for (int d = 0; d < data.count; ++d) {
            row.data = data.number(d);
            std::snprintf(row.dataName, sizeof row.dataName, "%s", ElementName(unit, 4, row.data, 62).c_str());
            if (!add()) return;
          }
        }
      }
    }
  }
}
