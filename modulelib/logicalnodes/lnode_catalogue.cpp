// The data catalogue of a logical node: the tree rows built from the class and CDC
// tables, the marks of what the node already has or the GOOSE input names, the type's
// template, which rows are listed, the switches and the pick.
#include "logicalnodes/lnode_catalogue.h"

#include <cstdio>
#include <cstring>

#include "frame/module_root.h"
#include "lnode_catalogue_tables.h"
#include "win32_file.h"
#include "win32_ini.h"

using namespace modulekit;

namespace logicalnodes {

namespace {

LNodeCatalogueRow& Row(int32_t i) { return LNodeCatalogue().rows[static_cast<size_t>(i)]; }
int32_t Count() { return static_cast<int32_t>(LNodeCatalogue().rows.size()); }
bool Open(const LNodeCatalogueRow& r) { return (r.tree & kRowOpen) != 0; }

void OpenSet(LNodeCatalogueRow& r, bool open) {
  if (open) r.tree = (r.tree | kRowOpen) & ~kRowClosed;
  else r.tree = (r.tree | kRowClosed) & ~kRowOpen;
}

std::string Cut(const char* text, size_t size) { return text ? std::string(text, strnlen(text, size)) : std::string(); }

std::string TemplateValue(const std::string& section, const char* key, const std::string& path, int size) {
  std::vector<char> value(static_cast<size_t>(size) + 1);
  GetPrivateProfileStringA(section.c_str(), key, "", value.data(), size + 1, path.c_str());
  return value.data();
}

void ChoiceTake(uint32_t& state, const std::string& value) {
  if (value == "+") state |= kEntryChosen;
  else if (value == "-") state &= ~kEntryChosen;
}

bool Chosen(uint32_t state) { return (state & kEntryChosen) != 0; }
bool Present(uint32_t state) { return (state & kEntryPresent) != 0; }

}  // namespace

LNodeCatalogueState& LNodeCatalogue() {
  static LNodeCatalogueState state;
  return state;
}

void LNodeCatalogueClear() { LNodeCatalogue().rows.clear(); }

void LNodeCatalogueBuild(const LNodeCatalogueNode& node) {
  LNodeCatalogueState& s = LNodeCatalogue();
  s.rows.clear();
  s.node = node;
  LNodeCatalogueRow header;
  header.kind = kCatalogueHeader;
  header.tree = kRowOpen;
  header.name = Cut(node.nodeClass.c_str(), 12);
  header.cdc = node.typeName;
  header.description = Cut(node.description.c_str(), 128);
  s.rows.push_back(header);
  const LNodeClassEntry* nodeClass = LNodeClassEntryFind(node.nodeClass.c_str());
  if (!nodeClass) return;
  int32_t groupRow = -1;
  for (int32_t i = 0; i < nodeClass->count; ++i) {
    const DataObjectEntry& e = nodeClass->objects[i];
    bool laterOtherGroup = false;
    for (int32_t k = i + 1; k < nodeClass->count && !laterOtherGroup; ++k)
      laterOtherGroup = nodeClass->objects[k].group != e.group;
    if (i == 0 || e.group != nodeClass->objects[i - 1].group) {
      LNodeCatalogueRow g;
      g.kind = kCatalogueObjectGroup;
      g.name = DataObjectGroupName(e.group);
      g.objectGroup = e.group;
      bool mandatory = false;
      for (int32_t k = i; k < nodeClass->count && nodeClass->objects[k].group == e.group; ++k)
        mandatory = mandatory || (nodeClass->objects[k].flags & kCatalogueMandatory);
      OpenSet(g, mandatory);
      if (laterOtherGroup) g.tree |= kRowGroupNotLast;
      s.rows.push_back(g);
      groupRow = Count() - 1;
    }
    LNodeCatalogueRow o;
    o.kind = kCatalogueDataObject;
    o.objectGroupRow = groupRow;
    o.objectPosition = i;
    o.objectState = e.flags & kCatalogueMandatory ? kEntryChosen : 0;
    o.objectGroup = e.group;
    o.name = Cut(e.name, 12);
    o.cdc = Cut(e.cdc, 6);
    o.description = Cut(e.description, 127);
    OpenSet(o, (e.flags & kCatalogueMandatory) != 0);
    const uint32_t inherited = laterOtherGroup ? kRowGroupNotLast : 0;
    const bool nextSameGroup = i + 1 < nodeClass->count && nodeClass->objects[i + 1].group == e.group;
    o.tree |= inherited | (nextSameGroup ? kRowObjectNotLast : 0);
    s.rows.push_back(o);
    const int32_t objectRow = Count() - 1;
    const CommonDataClassEntry* cdc = CommonDataClassFind(e.cdc);
    if (!cdc) continue;
    const uint32_t objectBits = o.tree & (kRowGroupNotLast | kRowObjectNotLast);
    int32_t attributeGroupRow = -1;
    for (int32_t a = 0; a < cdc->count; ++a) {
      const DataAttributeEntry& at = cdc->attributes[a];
      bool laterOtherAttributeGroup = false;
      for (int32_t k = a + 1; k < cdc->count && !laterOtherAttributeGroup; ++k)
        laterOtherAttributeGroup = cdc->attributes[k].group != at.group;
      if (a == 0 || at.group != cdc->attributes[a - 1].group) {
        LNodeCatalogueRow g;
        g.kind = kCatalogueAttributeGroup;
        g.text = AttributeGroupName(at.group);
        g.attributeGroup = at.group;
        bool mandatory = false;
        for (int32_t k = a; k < cdc->count && cdc->attributes[k].group == at.group; ++k)
          mandatory = mandatory || (cdc->attributes[k].flags & kCatalogueMandatory);
        OpenSet(g, mandatory);
        g.tree |= objectBits | (laterOtherAttributeGroup ? kRowAttributeGroupNotLast : 0);
        g.objectGroupRow = groupRow;
        g.objectRow = objectRow;
        s.rows.push_back(g);
        attributeGroupRow = Count() - 1;
      }
      LNodeCatalogueRow r;
      r.kind = kCatalogueAttribute;
      r.text = DataTypeName(at.type);
      r.attributeState = at.flags & kCatalogueMandatory ? kEntryChosen : 0;
      r.attributeGroup = at.group;
      r.attributeName = Cut(at.name, 12);
      r.attributeType = at.type;
      const bool nextSame = a + 1 < cdc->count && cdc->attributes[a + 1].group == at.group;
      r.tree = objectBits | (laterOtherAttributeGroup ? kRowAttributeGroupNotLast : 0) |
               (nextSame ? kRowAttributeNotLast : 0);
      OpenSet(r, false);
      r.objectGroupRow = groupRow;
      r.objectRow = objectRow;
      r.attributeGroupRow = attributeGroupRow;
      r.objectPosition = i;
      s.rows.push_back(r);
    }
  }
}

void LNodeCataloguePrepare(const LNodeCatalogueNode& node) {
  LNodeCatalogueState& s = LNodeCatalogue();
  if (!s.rows.empty() && s.rows[0].name == Cut(node.nodeClass.c_str(), 12)) {
    s.node = node;
    s.rows[0].cdc = node.typeName;
    s.rows[0].description = Cut(node.description.c_str(), 128);
    return;
  }
  s.listPosition = 0;
  s.current = 0;
  LNodeCatalogueBuild(node);
}

void LNodeCatalogueMarkExisting(const std::vector<LNodeExistingData>& data,
                                const std::vector<LNodeExistingAttribute>& attributes) {
  LNodeCatalogueState& s = LNodeCatalogue();
  for (LNodeCatalogueRow& r : s.rows) {
    if (r.kind == kCatalogueDataObject) {
      r.text.clear();
      r.objectState &= ~kEntryPresent;
    } else if (r.kind == kCatalogueAttribute) {
      r.attributeState &= ~kEntryPresent;
    }
  }
  for (const LNodeExistingData& d : data) {
    if (d.deleted || d.nodeId != s.node.id) continue;
    int32_t objectRow = -1;
    for (int32_t i = 0; i < Count() && objectRow < 0; ++i)
      if (Row(i).kind == kCatalogueDataObject && Row(i).name == d.name) objectRow = i;
    if (objectRow < 0) continue;
    Row(objectRow).objectState |= kEntryPresent;
    if (!d.description.empty()) Row(objectRow).text = d.description;
    for (const LNodeExistingAttribute& a : attributes) {
      if (a.deleted || a.dataId != d.id) continue;
      for (int32_t i = objectRow + 1; i < Count() && Row(i).kind != kCatalogueDataObject; ++i)
        if (Row(i).kind == kCatalogueAttribute && Row(i).attributeName == a.name) {
          Row(i).attributeState |= kEntryPresent;
          break;
        }
    }
  }
}

void LNodeCatalogueMarkPicked(const LNodeCataloguePickRequest& request) {
  LNodeCatalogueState& s = LNodeCatalogue();
  s.pick = request;
  for (LNodeCatalogueRow& r : s.rows) {
    if (r.kind == kCatalogueDataObject) {
      r.text.clear();
      r.objectState &= ~(kEntryPresent | kEntryPickTarget);
    } else if (r.kind == kCatalogueAttribute) {
      r.attributeState &= ~(kEntryPresent | kEntryPickTarget);
    }
  }
  for (int32_t i = 0; i < Count(); ++i) {
    if (Row(i).kind != kCatalogueDataObject || Row(i).name != request.objectName) continue;
    Row(i).objectState |= kEntryPresent;
    if (request.attributeName.empty()) {
      Row(i).objectState |= kEntryPickTarget;
      return;
    }
    for (int32_t k = i + 1; k < Count() && Row(k).kind != kCatalogueDataObject; ++k)
      if (Row(k).kind == kCatalogueAttribute && Row(k).attributeName == request.attributeName) {
        Row(k).attributeState |= kEntryPresent | kEntryPickTarget;
        return;
      }
    return;
  }
}

std::string LNodeTemplatePath() {
  const LNodeCatalogueState& s = LNodeCatalogue();
  const std::string type = s.rows.empty() ? std::string() : s.rows[0].cdc;
  return std::string(ModuleInstallRoot()) + "TarvoWin32\\Template\\Baylogic\\" + type + ".Ini";
}

void LNodeTemplateLoad() {
  const std::string folder = std::string(ModuleInstallRoot()) + "TarvoWin32\\Template\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  CreateDirectoryA((folder + "Baylogic").c_str(), nullptr);
  const std::string path = LNodeTemplatePath();
  for (LNodeCatalogueRow& r : LNodeCatalogue().rows) {
    if (r.kind != kCatalogueDataObject) continue;
    ChoiceTake(r.objectState, TemplateValue(r.name, "DataObject", path, 1));
    if (!Present(r.objectState)) r.text = TemplateValue(r.name, "Description", path, 127);
  }
  for (LNodeCatalogueRow& r : LNodeCatalogue().rows) {
    if (r.kind != kCatalogueAttribute || r.objectRow < 0) continue;
    ChoiceTake(r.attributeState, TemplateValue(Row(r.objectRow).name, r.attributeName.c_str(), path, 1));
  }
  for (LNodeCatalogueRow& r : LNodeCatalogue().rows) {
    if (r.kind == kCatalogueDataObject && Chosen(r.objectState)) r.objectState |= kEntryChosenWhenLoaded;
    if (r.kind == kCatalogueAttribute && Chosen(r.attributeState)) r.attributeState |= kEntryChosenWhenLoaded;
  }
  for (int32_t i = 0; i < Count(); ++i) {
    LNodeCatalogueRow& r = Row(i);
    if (r.kind == kCatalogueDataObject && (Chosen(r.objectState) || Present(r.objectState)) && !Open(r)) {
      OpenSet(r, true);
      if (r.objectGroupRow >= 0) OpenSet(Row(r.objectGroupRow), true);
    }
    if (r.kind == kCatalogueAttribute && (Chosen(r.attributeState) || Present(r.attributeState)) && !Open(r)) {
      OpenSet(r, true);
      if (r.attributeGroupRow >= 0) OpenSet(Row(r.attributeGroupRow), true);
    }
  }
}

void LNodeTemplateSave() {
  const std::string path = LNodeTemplatePath();
  for (LNodeCatalogueRow& r : LNodeCatalogue().rows) {
    if (r.kind != kCatalogueDataObject || Present(r.objectState)) continue;
    if ((r.objectState & kEntryChosenWhenLoaded) && !Chosen(r.objectState)) {
      WritePrivateProfileStringA(r.name.c_str(), "DataObject", "-", path.c_str());
      r.objectState &= ~kEntryChosenWhenLoaded;
    } else if (Chosen(r.objectState) && !(r.objectState & kEntryChosenWhenLoaded)) {
      WritePrivateProfileStringA(r.name.c_str(), "DataObject", "+", path.c_str());
    }
    if (!r.text.empty() && TemplateValue(r.name, "Description", path, 127) != r.text)
      WritePrivateProfileStringA(r.name.c_str(), "Description", r.text.c_str(), path.c_str());
  }
  for (LNodeCatalogueRow& r : LNodeCatalogue().rows) {
    if (r.kind != kCatalogueAttribute || Present(r.attributeState) || r.objectRow < 0) continue;
    const std::string& section = Row(r.objectRow).name;
    if ((r.attributeState & kEntryChosenWhenLoaded) && !Chosen(r.attributeState)) {
      WritePrivateProfileStringA(section.c_str(), r.attributeName.c_str(), "-", path.c_str());
      r.attributeState &= ~kEntryChosenWhenLoaded;
    } else if (Chosen(r.attributeState) && !(r.attributeState & kEntryChosenWhenLoaded)) {
      WritePrivateProfileStringA(section.c_str(), r.attributeName.c_str(), "+", path.c_str());
    }
  }
}

bool LNodeCatalogueRowListed(int32_t i) {
  if (i < 0 || i >= Count()) return false;
  const LNodeCatalogueRow& r = Row(i);
  auto open = [](int32_t row) { return row >= 0 && row < Count() && Open(Row(row)); };
  switch (r.kind) {
    case kCatalogueHeader:
    case kCatalogueObjectGroup: return true;
    case kCatalogueDataObject: return open(r.objectGroupRow);
    case kCatalogueAttributeGroup: return open(r.objectGroupRow) && open(r.objectRow);
    case kCatalogueAttribute: return open(r.objectGroupRow) && open(r.objectRow) && open(r.attributeGroupRow);
    default: return false;
  }
}

std::vector<int32_t> LNodeCatalogueListed() {
  std::vector<int32_t> listed;
  for (int32_t i = 0; i < Count(); ++i)
    if (LNodeCatalogueRowListed(i)) listed.push_back(i);
  return listed;
}

void LNodeCatalogueToggleOpen(int32_t i) {
  if (i < 0 || i >= Count()) return;
  LNodeCatalogueRow& r = Row(i);
  if (r.kind == kCatalogueObjectGroup || r.kind == kCatalogueDataObject || r.kind == kCatalogueAttributeGroup)
    OpenSet(r, !Open(r));
}

bool LNodeCatalogueSwitch(int32_t i, int32_t mode) {
  if (i < 0 || i >= Count()) return false;
  LNodeCatalogueRow& r = Row(i);
  uint32_t* state = r.kind == kCatalogueDataObject ? &r.objectState : r.kind == kCatalogueAttribute ? &r.attributeState : nullptr;
  if (!state) return false;
  if (Chosen(*state)) {
    if (mode & (8 | 16)) *state &= ~kEntryChosen;
  } else if (mode & (1 | 8)) {
    *state |= kEntryChosen;
  }
  return true;
}

int32_t LNodeCatalogueObjectOf(int32_t i) {
  if (i < 0 || i >= Count()) return -1;
  return Row(i).kind == kCatalogueDataObject ? i : Row(i).objectRow;
}

bool LNodeCataloguePickGet(char* objectName, char* attributeName, char* description) {
  const LNodeCatalogueState& s = LNodeCatalogue();
  const int32_t i = s.current;
  if (i < 0 || i >= Count()) return true;
  const LNodeCatalogueRow& r = Row(i);
  if (r.kind == kCatalogueHeader || r.kind == kCatalogueObjectGroup) return false;
  std::memset(objectName, 0, 32);
  std::memset(attributeName, 0, 32);
  std::memset(description, 0, 128);
  const int32_t object = LNodeCatalogueObjectOf(i);
  if (object < 0) return false;
  const LNodeCatalogueRow& o = Row(object);
  std::snprintf(objectName, 32, "%s", o.name.c_str());
  if (!o.text.empty()) std::snprintf(description, 128, "%s", o.text.c_str());
  if (r.kind == kCatalogueAttribute) std::snprintf(attributeName, 32, "%s", r.attributeName.c_str());
  return false;
}

}  // namespace logicalnodes
