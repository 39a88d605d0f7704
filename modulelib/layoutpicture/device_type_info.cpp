// The device data controls of a strip part popup or a device dialog, filled from the
// device's apparatus record and its catalogue, with the source, sizes and depth of its
// layout picture.
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/name_lists.h"
#include "layoutpicture/layout_picture.h"
#include "layout_picture_load.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/designations.h"
#include "stores/field_unit.h"

using namespace modulekit;

namespace layoutpicture {

namespace {

enum : int {
  kDesignation = 32101, kGroupName = 32102, kTypeText = 32103, kValue1 = 32104, kFurtherText = 32108,
  kPictureSource = 32107, kNames = 32114, kWidth = 1414, kHeight = 1415, kDepth = 1416, kLayoutButton = 1104,
  kCostButton = 1220, kManufacturer = 4102, kDataSheet = 4103, kDataSheetLogo = 4105
};

void Text(HWND dialog, int id, const char* text) { SetDlgItemTextA(dialog, id, text); }

void Enable(HWND dialog, int id, bool on) {
  if (HWND control = GetDlgItem(dialog, id)) EnableWindow(control, on ? TRUE : FALSE);
}

// "?" is a name not read yet: the field stays empty.
const char* Shown(const char* name) { return std::strcmp(name, "?") == 0 ? "" : name; }

int16_t GroupElementRead(int32_t unit, int16_t type) {
  int16_t group = -1;
  int read = 0;
  if (DataBaseSegmensRead(unit, 3, type, 2, &group, sizeof group, &read) < 0 || read != sizeof group) return -1;
  return group;
}

// The layout symbol's name and record from the layout unit; false when the device names
// a manufacturer database whose layout unit is unusable (the record is cleared).
bool LayoutSymbolInfo(HWND dialog, bool named, const char* manufacturer, int16_t element, char* name) {
  LayoutPictureState& s = LayoutPicture();
  const int32_t unit = UnitNumber_From_ManufacturerName(dialog, manufacturer, kLayoutSymbolUnit, kLayoutSymbolKind);
  if (named && !QualifiedUnitUsable(unit)) {
    s.record = PlaceSymbolRecord{};
    return false;
  }
  name[0] = 0;
  DataBaseNameRead(unit, 1, element, name, kLayoutSymbolNameSize);
  name[kLayoutSymbolNameSize] = 0;
  LayoutRecordRead(unit, 1, element, 2);
  return true;
}

// Control 32107: where the picture comes from; the record of that picture is read.
void PictureSourceShow(HWND dialog, int32_t unit, bool named, const char* manufacturer, int16_t code) {
  const LayoutPictureDevice& d = LayoutPicture().device;
  char name[kLayoutSymbolNameSize + 1] = {};
  char text[96] = {};
  if (code == kLayoutPictureType) {
    std::snprintf(text, sizeof text, "%s", "[Típus képe]"_cp.c_str());
    LayoutRecordRead(unit, 3, d.typeElement, 9);
  } else if (code == kLayoutPictureNominal) {
    std::snprintf(text, sizeof text, "%s", "[ Névleges adat képe]"_cp.c_str());
    if (d.nominalElement > 0) LayoutRecordRead(unit, 4, d.nominalElement, 7);
  } else if (code >= kLayoutPictureOwnFirst && code <= kLayoutPictureOwnLast) {
    const int16_t element = static_cast<int16_t>(code - kLayoutPictureType);
    if (LayoutSymbolInfo(dialog, named, manufacturer, element, name))
      std::snprintf(text, sizeof text, "[A->%i.] %s", element, name);
    else
      std::snprintf(text, sizeof text, "%s", kPictureFault);
  } else if (code >= 1 && code <= kLayoutPictureSymbolLast) {
    if (LayoutSymbolInfo(dialog, named, manufacturer, code, name))
      std::snprintf(text, sizeof text, "[T->%i.] %s", code, name);
    else
      std::snprintf(text, sizeof text, "%s", kPictureFault);
  } else {
    std::snprintf(text, sizeof text, "%s", kPictureFault);
  }
  Text(dialog, kPictureSource, text);
}

// Controls 1414-1416 from the picture's record: the largest x and y of its outline and
// its depth.
void PictureSizesShow(HWND dialog, int32_t* noSize, int32_t* noDepth) {
  const PlaceSymbolRecord& r = LayoutPicture().record;
  char text[48];
  if (r.outlineCount < 4) {
    Text(dialog, kWidth, kNothing);
    Text(dialog, kHeight, kNothing);
    *noSize = 1;
  } else {
    double x = -10000, y = -10000;
    const int count = r.outlineCount > kPlaceSymbolOutlineMost ? kPlaceSymbolOutlineMost : r.outlineCount;
    for (int i = 0; i < count; ++i) {
      if (r.outline[i][0] > x) x = r.outline[i][0];
      if (r.outline[i][1] > y) y = r.outline[i][1];
    }
    std::snprintf(text, sizeof text, "%.2f[mm]", x);
    Text(dialog, kWidth, text);
    std::snprintf(text, sizeof text, "%.2f[mm]", y);
    Text(dialog, kHeight, text);
    if (x <= 0) *noSize = 1;
  }
  if (r.sizeZ > 0) {
    std::snprintf(text, sizeof text, "%.2f[mm]", static_cast<double>(r.sizeZ));
    Text(dialog, kDepth, text);
  } else {
    Text(dialog, kDepth, kNothing);
    *noDepth = 1;
  }
  Enable(dialog, kLayoutButton, true);
}

}  // namespace

int32_t FillDeviceTypeInfo(HWND dialog, int32_t apparatus, int16_t* typeElement, int16_t* pictureCode, char* name,
                           int32_t nameLength, int32_t* noSize, int32_t* noDepth) {
  *typeElement = -1;
  *pictureCode = -1;
  *noSize = 0;
  *noDepth = 0;
  if (name && nameLength > 0) std::memset(name, 0, static_cast<size_t>(nameLength));
  // A record that is not stored reads as nothing: no device.
  if (apparatus <= 0 || ApparatusRecordRead(FieldUnit().unit, apparatus, 0, 0) < 0 || Apparatus().number != apparatus)
    return -1;
  const ApparatusRecord& r = Apparatus().record;
  LayoutPictureState& s = LayoutPicture();

  char prefix[8] = {};
  AppendDevicePrefix(prefix);
  char designation[40] = {};
  std::snprintf(designation, sizeof designation, "%s%.16s", prefix, r.designation);
  Text(dialog, kDesignation, designation);
  char typeText[sizeof r.typeText + 1] = {};
  std::memcpy(typeText, r.typeText, sizeof r.typeText);
  typeText[sizeof r.typeText - 1] = 0;
  Text(dialog, kTypeText, typeText);
  char nominal[sizeof r.nominal + 1] = {};
  std::memcpy(nominal, r.nominal, sizeof r.nominal);
  char values[3][21] = {};
  TabTextSplit3(nominal, values[0], values[1], values[2]);
  for (int i = 0; i < 3; ++i) Text(dialog, kValue1 + i, values[i]);
  char further[sizeof r.comment + 1] = {};
  std::memcpy(further, r.comment, sizeof r.comment);
  Text(dialog, kFurtherText, further);
  *typeElement = r.typeNumber;
  if (name && nameLength > 0) std::snprintf(name, static_cast<size_t>(nameLength), "%.16s", r.designation);

  ManufacturerReference reference{};
  std::memcpy(&reference, r.manufacturer, sizeof reference);
  char manufacturer[QUALIFIED_NAME_SIZE + 1] = {};
  std::memcpy(manufacturer, reference.Name, sizeof reference.Name);
  const bool named = manufacturer[0] != 0;
  const int32_t unit = UnitNumber_From_ManufacturerName(dialog, manufacturer, kDeviceCatalogueUnit, kDeviceCatalogueKind);
  if (named && !QualifiedUnitUsable(unit)) return -1;
  int16_t group = -1;
  if (r.typeNumber > 0) {
    group = GroupElementRead(unit, r.typeNumber);
    Enable(dialog, kCostButton, true);
  }

  LayoutPictureDevice device;
  device.unit = unit;
  device.typeElement = r.typeNumber;
  device.nominalElement = r.secondNumber;
  std::memcpy(device.typeText, typeText, sizeof device.typeText - 1);
  std::memcpy(device.values, values, sizeof device.values);
  s.device = device;
  if (named)
    LayoutPictureSourceSet(kLayoutSourceQualified, manufacturer);
  else
    LayoutPictureSourceSet(kLayoutSourceProject, "");

  AttributeRecordClear();
  char groupName[38] = {};
  std::snprintf(groupName, sizeof groupName, "%s", kNothing);
  if (group > 0) {
    DataBaseNameRead(unit, 2, group, groupName, 37);
    groupName[37] = 0;
    AttributeRecordRead(unit, group);
  }
  Text(dialog, kGroupName, Shown(groupName));
  for (int i = 0; i < 3; ++i) Text(dialog, kNames + i, Shown(CatalogueRecords().attributes[i]));

  int16_t code = -1;
  ElementSymbolNumberRead(unit, r.typeNumber, r.secondNumber, &code);
  if (code < 1) {
    for (int id : {static_cast<int>(kPictureSource), static_cast<int>(kWidth), static_cast<int>(kHeight),
                   static_cast<int>(kDepth)})
      Text(dialog, id, kNothing);
    *noSize = 1;
    *noDepth = 1;
  } else {
    *pictureCode = code;
    PictureSourceShow(dialog, unit, named, manufacturer, code);
    PictureSizesShow(dialog, noSize, noDepth);
  }

  char maker[64] = {};
  GetManufacturerNameText(reference, r.typeNumber, maker, sizeof maker);
  Text(dialog, kManufacturer, maker);
  const bool sheet = r.typeNumber > 0 && named;
  Enable(dialog, kDataSheet, sheet);
  Enable(dialog, kDataSheetLogo, sheet);
  return unit;
}

}  // namespace layoutpicture
