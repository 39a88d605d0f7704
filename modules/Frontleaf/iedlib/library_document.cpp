// The IED library document: its writer and its three-phase reader (structure, device
// functions, links by name).
#include "iedlib/library_document.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "frame/xml_file.h"
#include "functions/function_types.h"
#include "iedlib/library_tables.h"
#include "packed_field.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kRoot[] = "VOLMARK-Ied";
constexpr int kAttributeRoom = 1024;

template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

int32_t Position(size_t index) { return static_cast<int32_t>(index + 1); }

// The owner of the XML writer's and reader's error boxes while a library is written or
// read; none again afterwards.
class XmlOwner {
 public:
  explicit XmlOwner(HWND owner) { xml::XmlErrorWindowSet(owner); }
  ~XmlOwner() { xml::XmlErrorWindowSet(nullptr); }
  XmlOwner(const XmlOwner&) = delete;
  XmlOwner& operator=(const XmlOwner&) = delete;
};

// ---- Writing

// The attributes of one element, each added only when the element has it.
class Attributes {
 public:
  Attributes& Add(const char* name, const std::string& value) {
    failed_ |= xml::AddAttrib(text_, name, value.c_str(), sizeof text_) != 0;
    return *this;
  }
  Attributes& AddIfAny(const char* name, const std::string& value) {
    return value.empty() ? *this : Add(name, value);
  }
  Attributes& Add(const char* name, int32_t value) { return Add(name, std::to_string(value)); }
  const char* text() const { return text_; }
  bool failed() const { return failed_; }

 private:
  char text_[kAttributeRoom] = {};
  bool failed_ = false;
};

// Every step of the writer returns 0 when it wrote its part; the first failure ends the
// document. The XML writer has closed the file by then: a failed write closes it, and
// the fixed element names and bounded texts leave it no other failure.
int BeginElement(const char* name, const Attributes& a) { return a.failed() ? 1 : xml::Begin(name, a.text()); }
int EmptyElement(const char* name, const Attributes& a) {
  return a.failed() ? 1 : xml::XmlEmptyElementWrite(name, a.text());
}

// `<name>text</name>` on one line.
int TextElement(const char* name, const std::string& text) {
  if (xml::Begin(name, "") != 0) return 1;
  if (!text.empty() && xml::WriteStatment(text.c_str(), 0) != 0) return 1;
  return xml::End(name, 0);
}

bool IsClass(const LogicalNodeRow& node, const char* nodeClass) { return Text(node.nodeClass) == nodeClass; }

// The logical node rows of logical device `ldPosition` in document order: "LLN0" first,
// then every class but "LPHD".
template <class Visit>
int NodesInDocumentOrder(const IedLibraryTables& lib, int32_t ldPosition, Visit visit) {
  for (int pass = 0; pass < 2; ++pass)
    for (size_t n = 0; n < lib.nodes.size(); ++n) {
      const LogicalNodeRow& node = lib.nodes[n];
      if (node.logicalDeviceNumber != ldPosition) continue;
      const bool lln0 = IsClass(node, "LLN0");
      if (pass == 0 ? !lln0 : (lln0 || IsClass(node, "LPHD"))) continue;
      if (visit(n) != 0) return 1;
    }
  return 0;
}

int ControlBlockWrite(const IedLibraryTables& lib, const LibraryGooseControlBlockRecord& block) {
  Attributes a;
  a.Add("name", Text(block.name)).AddIfAny("desc", Text(block.description));
  const LibraryDataSetRecord* set = RowById(lib.dataSets, block.dataSetId);
  if (set) {
    if (const LogicalNodeRow* node = RowById(lib.nodes, set->logicalNodeId))
      a.Add("lnClass", Text(node->nodeClass)).Add("lnInst", node->seq).Add("doName", Text(set->name));
  }
  return EmptyElement("GSEControl", a);
}

int DataSetWrite(const IedLibraryTables& lib, const LibraryDataSetRecord& set) {
  Attributes a;
  a.Add("name", Text(set.name)).AddIfAny("desc", Text(set.description));
  if (BeginElement("DataSet", a) != 0) return 1;
  for (int slot = 0; slot < kLibraryMembers; ++slot) {
    const int32_t member = PackedLoad(set.members + slot);  // the slots lie in a packed row
    if (member < 1) continue;
    const DataAttributeRow* attribute = RowById(lib.attributes, member);
    const DataRow* data = attribute ? RowById(lib.data, attribute->dataId) : nullptr;
    const LogicalNodeRow* node = data ? RowById(lib.nodes, data->logicalNodeId) : nullptr;
    if (!node) continue;
    Attributes m;
    m.Add("lnClass", Text(node->nodeClass))
        .Add("lnInst", node->seq)
        .Add("doName", Text(data->name))
        .Add("daName", Text(attribute->name));
    if (EmptyElement("FCDA", m) != 0) return 1;
  }
  return xml::End("DataSet", 1);
}

int DataWrite(const IedLibraryTables& lib, const DataRow& data) {
  Attributes a;
  a.Add("name", Text(data.name)).AddIfAny("desc", Text(data.description));
  if (BeginElement("DOI", a) != 0) return 1;
  for (const DataAttributeRow& attribute : lib.attributes) {
    if (attribute.dataId != data.id) continue;
    Attributes d;
    d.Add("name", Text(attribute.name));
    if (EmptyElement("DAI", d) != 0) return 1;
  }
  return xml::End("DOI", 1);
}

int LogicalNodeWrite(const IedLibraryTables& lib, size_t n) {
  const LogicalNodeRow& node = lib.nodes[n];
  const int32_t p = Position(n);
  Attributes a;
  a.Add("lnClass", Text(node.nodeClass));
  if (node.seq > 0) a.Add("lnInst", node.seq);
  if (BeginElement("LNode", a) != 0) return 1;
  for (const LibraryGooseControlBlockRecord& block : lib.controlBlocks)
    if (block.logicalNodeNumber == p && ControlBlockWrite(lib, block) != 0) return 1;
  for (const LibraryDataSetRecord& set : lib.dataSets)
    if (set.logicalNodeNumber == p && DataSetWrite(lib, set) != 0) return 1;
  for (const DataRow& data : lib.data)
    if (data.logicalNodeNumber == p && DataWrite(lib, data) != 0) return 1;
  return xml::End("LNode", 1);
}

int LogicalDevicesWrite(const IedLibraryTables& lib) {
  for (size_t l = 0; l < lib.logicalDevices.size(); ++l) {
    const LogicalDeviceRow& ld = lib.logicalDevices[l];
    Attributes a;
    a.Add("ldInst", Text(ld.name)).AddIfAny("desc", Text(ld.description));
    if (BeginElement("LDevice", a) != 0) return 1;
    if (NodesInDocumentOrder(lib, Position(l), [&](size_t n) { return LogicalNodeWrite(lib, n); }) != 0) return 1;
    if (xml::End("LDevice", 1) != 0) return 1;
  }
  return 0;
}

int FunctionWrite(const IedLibraryTables& lib, const logicalnodes::FunctionTypeEntry& entry) {
  if (xml::Begin("Function", "") != 0) return 1;
  if (TextElement("ANSICode", Text(entry.ANSICode)) != 0) return 1;
  const std::string ansiText = Text(entry.ANSIText), description = Text(entry.Text);
  if (!ansiText.empty() && TextElement("ANSIText", ansiText) != 0) return 1;
  if (!description.empty() && TextElement("Text", description) != 0) return 1;
  const std::string nodeClass = Text(entry.IEClNode);
  if (!nodeClass.empty()) {
    Attributes a;
    a.Add("lnClass", nodeClass);
    if (const LogicalNodeRow* node = RowById(lib.nodes, entry.LNID)) {
      const LogicalDeviceRow* ld = RowById(lib.logicalDevices, node->logicalDeviceId);
      a.Add("ldInst", ld ? Text(ld->name) : std::string("LD0")).Add("lnInst", node->seq);
    }
    if (EmptyElement("IECLNode", a) != 0) return 1;
  }
  return xml::End("Function", 1);
}

int DocumentWrite(const char* iedName) {
  const IedLibraryTables& lib = IedLibrary();
  if (xml::Header() != 0 || xml::Comment(kIedLibraryComment) != 0 || xml::Begin(kRoot, "") != 0) return 1;
  Attributes device;
  device.Add("name", iedName ? iedName : "");
  if (BeginElement("PDevice", device) != 0 || LogicalDevicesWrite(lib) != 0 || xml::End("PDevice", 1) != 0) return 1;
  const logicalnodes::FunctionWorkingList& list = logicalnodes::PlanwiseFunctions().list;
  for (int32_t i = 0; i < list.count && i < logicalnodes::kFunctionListLimit; ++i)
    if (FunctionWrite(lib, list.entries[i]) != 0) return 1;
  return xml::End(kRoot, 1);
}

// ---- Reading

// A text field as its bytes up to the first NUL, compared and hashed without a copy.
struct FieldText {
  const char* bytes;
  size_t size;
  bool operator==(const FieldText& other) const {
    return size == other.size && std::memcmp(bytes, other.bytes, size) == 0;
  }
};

template <size_t N>
FieldText View(const char (&field)[N]) {
  return {field, strnlen(field, N)};
}
FieldText View(const std::string& text) { return {text.data(), text.size()}; }

// The parts of a key folded into one word; the table compares the rows themselves on a
// match, so that two keys of one word are still told apart.
class KeyHash {
 public:
  KeyHash& Add(int32_t value) {
    Fold(static_cast<uint32_t>(value));
    return *this;
  }
  KeyHash& Add(FieldText text) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < text.size; ++i) h = (h ^ static_cast<uint8_t>(text.bytes[i])) * 0x100000001b3ull;
    Fold(h ^ text.size);
    return *this;
  }
  uint64_t Value() const {
    uint64_t z = h_ + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }

 private:
  void Fold(uint64_t v) { h_ = (h_ ^ v) * 0xff51afd7ed558ccdull + (h_ >> 29); }
  uint64_t h_ = 0;
};

// An open-addressing table from a key to the rows that bear it, in the order they were
// added: sized once from the count of rows, its slots in one block, the rows of one key
// chained through `next` (when the caller keeps every row of a key, else the first
// stays alone). `same(row)` tells whether the row at that position bears the key asked.
class KeyTable {
 public:
  explicit KeyTable(size_t rows) { Reset(rows); }
  // Empty, with room for `rows` rows.
  void Reset(size_t rows) {
    size_t size = 16;
    while (size < 2 * rows) size *= 2;
    slots_.assign(size, Slot{});
    used_ = 0;
  }
  template <class Same>
  void Add(uint64_t hash, int32_t row, Same same, std::vector<int32_t>* next) {
    if (2 * (used_ + 1) > slots_.size()) Grow();
    Slot& slot = slots_[Probe(hash, same)];
    if (slot.first < 0) {
      slot = {hash, row, row};
      ++used_;
      return;
    }
    if (!next) return;
    (*next)[static_cast<size_t>(slot.last)] = row;
    slot.last = row;
  }
  // The first row of the key, -1 when none bears it.
  template <class Same>
  int32_t Find(uint64_t hash, Same same) const {
    return slots_[Probe(hash, same)].first;
  }

 private:
  struct Slot {
    uint64_t hash = 0;
    int32_t first = -1;   // -1: free
    int32_t last = -1;
  };
  // The slot of the key, or the free one where it would go.
  template <class Same>
  size_t Probe(uint64_t hash, Same same) const {
    const size_t mask = slots_.size() - 1;
    for (size_t at = static_cast<size_t>(hash) & mask;; at = (at + 1) & mask) {
      const Slot& slot = slots_[at];
      if (slot.first < 0 || (slot.hash == hash && same(slot.first))) return at;
    }
  }
  void Grow() {
    std::vector<Slot> old(slots_.size() * 2, Slot{});
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.first < 0) continue;
      size_t at = static_cast<size_t>(slot.hash) & mask;
      while (slots_[at].first >= 0) at = (at + 1) & mask;
      slots_[at] = slot;
    }
  }
  std::vector<Slot> slots_;
  size_t used_ = 0;
};

// The text of attribute `name`, cut to `room` - 1 characters; `fallback` when missing.
std::string Attribute(const char* attributes, const char* name, int room, const std::string& fallback = "") {
  char value[kAttributeRoom] = {};
  xml::AttribTextGet(attributes, name, value, room < kAttributeRoom ? room : kAttributeRoom, fallback.c_str());
  return value;
}

int32_t IntAttribute(const char* attributes, const char* name) {
  int32_t value = 0;
  xml::AttribIntGet(attributes, name, &value, 0, INT32_MIN, INT32_MAX);
  return value;
}

template <size_t N>
void TextSet(char (&field)[N], const std::string& text) {
  const size_t n = text.size() < N - 1 ? text.size() : N - 1;
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), n);
}

std::string Numbered(const char* prefix, int32_t id) { return prefix + std::to_string(id); }

// What the structure phase keeps between tags.
struct StructureReading {
  int32_t nextId[6] = {-1, -1, -1, -1, -1, -1};  // temporary ids of each table
  int32_t logicalDeviceId = 0, logicalNodeId = 0;
  int32_t lastDataId = 0;
  int32_t members = 0;  // member references of the last data set
  int32_t Take(int table) { return nextId[table]--; }
};
enum Table { kLd, kLn, kGcb, kDs, kData, kDa };

void LogicalDeviceRead(IedLibraryTables& lib, StructureReading& r, const char* a) {
  LogicalDeviceRow row{};
  row.id = r.Take(kLd);
  TextSet(row.name, Attribute(a, "ldInst", sizeof row.name, Numbered("LD", row.id - 1)));
  TextSet(row.description, Attribute(a, "desc", sizeof row.description));
  row.deviceFieldId = row.deviceApparatusId = row.deviceId = 1;
  lib.logicalDevices.push_back(row);
  r.logicalDeviceId = row.id;
}

void LogicalNodeRead(IedLibraryTables& lib, StructureReading& r, const char* a) {
  const std::string nodeClass = Attribute(a, "lnClass", 5);
  // A node of another class length is not read: what follows belongs to the node before.
  if (nodeClass.size() != 4) return;
  LogicalNodeRow row{};
  row.seq = IntAttribute(a, "lnInst");
  row.id = r.Take(kLn);
  TextSet(row.nodeClass, nodeClass);
  TextSet(row.name, row.seq < 1 ? nodeClass : nodeClass + "_" + std::to_string(row.seq));
  TextSet(row.description, Attribute(a, "desc", sizeof row.description));
  row.logicalDeviceId = r.logicalDeviceId;
  row.logicalDeviceNumber = static_cast<int32_t>(lib.logicalDevices.size());
  lib.nodes.push_back(row);
  r.logicalNodeId = row.id;
}

// A control block, data set or data of the current logical node, named after its
// temporary id when the file names it not.
template <class Row>
Row& NodeChildAppend(std::vector<Row>& rows, const IedLibraryTables& lib, StructureReading& r, const char* a,
                     int table, const char* unnamed) {
  // Made in place: a data set's row is 2.6 KB, most of it its member slots.
  Row& row = rows.emplace_back();
  row.id = r.Take(table);
  TextSet(row.name, Attribute(a, "name", sizeof row.name, Numbered(unnamed, row.id)));
  TextSet(row.description, Attribute(a, "desc", sizeof row.description));
  row.logicalNodeId = r.logicalNodeId;
  row.logicalNodeNumber = static_cast<int32_t>(lib.nodes.size());
  return row;
}

void ControlBlockRead(IedLibraryTables& lib, StructureReading& r, const char* a) {
  LibraryGooseControlBlockRecord& row = NodeChildAppend(lib.controlBlocks, lib, r, a, kGcb, "Gcb_");
  const std::string nodeClass = Attribute(a, "lnClass", 5);
  if (nodeClass.size() != 4) return;
  TextSet(row.reference.lnClass, nodeClass);
  row.reference.lnInst = IntAttribute(a, "lnInst");
  TextSet(row.reference.doName, Attribute(a, "doName", sizeof row.reference.doName));
}

void DataSetRead(IedLibraryTables& lib, StructureReading& r, const char* a) {
  NodeChildAppend(lib.dataSets, lib, r, a, kDs, "DtSet_");
  r.members = 0;
}

void MemberRead(IedLibraryTables& lib, StructureReading& r, const char* a) {
  if (lib.dataSets.empty() || r.members >= kLibraryMembers) return;
  LibraryMemberReference& reference = lib.dataSets.back().references[r.members];
  const std::string nodeClass = Attribute(a, "lnClass", 5);
  TextSet(reference.lnClass, nodeClass);
  // A reference of another class length is taken over by the next FCDA.
  if (nodeClass.size() != 4) return;
  reference.lnInst = IntAttribute(a, "lnInst");
  TextSet(reference.doName, Attribute(a, "doName", sizeof reference.doName));
  TextSet(reference.daName, Attribute(a, "daName", sizeof reference.daName));
  ++r.members;
}

void DataRead(IedLibraryTables& lib, StructureReading& r, const char* a) {
  r.lastDataId = NodeChildAppend(lib.data, lib, r, a, kData, "Data_").id;
}

void AttributeRead(IedLibraryTables& lib, StructureReading& r, const char* a) {
  DataAttributeRow row{};
  const std::string name = Attribute(a, "name", sizeof row.name);
  if (name.empty()) return;  // a DAI without a name is no attribute
  row.id = r.Take(kDa);
  TextSet(row.name, name);
  row.dataId = r.lastDataId;
  row.dataNumber = static_cast<int32_t>(lib.data.size());
  lib.attributes.push_back(row);
}

// Reads the structure up to the end of `PDevice` (or of the file).
void StructureRead(IedLibraryTables& lib) {
  using Reader = void (*)(IedLibraryTables&, StructureReading&, const char*);
  struct Element {
    const char* name;
    Reader read;
  };
  static constexpr Element kElements[] = {{"LDevice", LogicalDeviceRead}, {"LNode", LogicalNodeRead},
                                          {"GSEControl", ControlBlockRead}, {"DataSet", DataSetRead},
                                          {"FCDA", MemberRead},           {"DOI", DataRead},
                                          {"DAI", AttributeRead}};
  StructureReading r;
  char tag[64], attributes[2048];
  int closing = 0;
  while (xml::GetTagWithAttributes(tag, &closing, sizeof tag, attributes, sizeof attributes) == 0) {
    if (std::strcmp(tag, "PDevice") == 0) {
      if (attributes[0]) TextSet(lib.name, Attribute(attributes, "name", sizeof lib.name));
      if (closing) return;
      continue;
    }
    if (!attributes[0]) continue;
    for (const Element& e : kElements)
      if (std::strcmp(tag, e.name) == 0) e.read(lib, r, attributes);
  }
}

// The text of the element just opened, cut to `field`.
template <size_t N>
void ElementTextRead(char (&field)[N]) {
  char text[1024] = {};
  int found = 0;
  xml::TagTextRead(text, &found, sizeof text);
  TextSet(field, text);
}

// The logical devices by name and the logical nodes by logical device, class and
// instance, each in table order: what the functions' node references look up. Made
// once a read, at the first reference; the functions change only the nodes' texts.
class FunctionNodeIndex {
 public:
  explicit FunctionNodeIndex(const IedLibraryTables& lib)
      : lib_(lib),
        devices_(lib.logicalDevices.size()),
        nodes_(lib.nodes.size()),
        nextDevice_(lib.logicalDevices.size(), -1),
        nextNode_(lib.nodes.size(), -1) {
    for (size_t l = 0; l < lib.logicalDevices.size(); ++l) {
      const FieldText name = View(lib.logicalDevices[l].name);
      devices_.Add(KeyHash().Add(name).Value(), static_cast<int32_t>(l),
                   [&](int32_t other) { return View(lib.logicalDevices[static_cast<size_t>(other)].name) == name; },
                   &nextDevice_);
    }
    for (size_t n = 0; n < lib.nodes.size(); ++n) {
      const LogicalNodeRow& node = lib.nodes[n];
      const int32_t ldId = node.logicalDeviceId, seq = node.seq;
      const FieldText nodeClass = View(node.nodeClass);
      nodes_.Add(NodeHash(ldId, nodeClass, seq), static_cast<int32_t>(n),
                 [&](int32_t other) { return SameNode(other, ldId, nodeClass, seq); }, &nextNode_);
    }
  }
  // Calls `each(ld, node)` for every logical device named `ldInst` and every node of it
  // of the class and instance, as the two loops over the tables would.
  template <class Each>
  void Visit(const std::string& ldInst, FieldText nodeClass, int32_t lnInst, Each each) const {
    const FieldText name = View(ldInst);
    int32_t l = devices_.Find(KeyHash().Add(name).Value(), [&](int32_t other) {
      return View(lib_.logicalDevices[static_cast<size_t>(other)].name) == name;
    });
    for (; l >= 0; l = nextDevice_[static_cast<size_t>(l)]) {
      const int32_t ldId = lib_.logicalDevices[static_cast<size_t>(l)].id;
      int32_t n = nodes_.Find(NodeHash(ldId, nodeClass, lnInst),
                              [&](int32_t other) { return SameNode(other, ldId, nodeClass, lnInst); });
      for (; n >= 0; n = nextNode_[static_cast<size_t>(n)]) each(static_cast<size_t>(l), static_cast<size_t>(n));
    }
  }

 private:
  static uint64_t NodeHash(int32_t ldId, FieldText nodeClass, int32_t seq) {
    return KeyHash().Add(ldId).Add(nodeClass).Add(seq).Value();
  }
  bool SameNode(int32_t n, int32_t ldId, FieldText nodeClass, int32_t seq) const {
    const LogicalNodeRow& node = lib_.nodes[static_cast<size_t>(n)];
    return node.logicalDeviceId == ldId && node.seq == seq && View(node.nodeClass) == nodeClass;
  }
  const IedLibraryTables& lib_;
  KeyTable devices_, nodes_;
  std::vector<int32_t> nextDevice_, nextNode_;
};

// The library's logical node of class `entry.IEClNode` and instance `lnInst` in the
// logical device named `ldInst`: the entry takes its ids (the last match counts) and
// gives it its description.
void FunctionNodeFind(IedLibraryTables& lib, const FunctionNodeIndex& index, DeviceFunctionEntry& entry,
                      const std::string& ldInst, int32_t lnInst) {
  const std::string description = Text(entry.description);
  index.Visit(ldInst, View(entry.nodeName), lnInst, [&](size_t l, size_t n) {
    LogicalNodeRow& node = lib.nodes[n];
    entry.logicalNodeId = node.id;
    entry.logicalDeviceId = lib.logicalDevices[l].id;
    if (!description.empty()) TextSet(node.description, description);
  });
}

// Reads the `Function` elements into the library's function table.
void FunctionsRead(IedLibraryTables& lib) {
  uint8_t* table = lib.functionTable;
  int32_t count = 0;
  bool inside = false;
  DeviceFunctionEntry entry{};
  std::unique_ptr<FunctionNodeIndex> index;
  char tag[64], attributes[2048];
  int closing = 0;
  while (xml::GetTagWithAttributes(tag, &closing, sizeof tag, attributes, sizeof attributes) == 0) {
    if (closing && !attributes[0]) {
      if (std::strcmp(tag, kRoot) == 0) break;
      if (inside && std::strcmp(tag, "Function") == 0) {
        // The table holds 128 functions: further ones are left out.
        if (table && count < kFunctionEntries) {
          FunctionEntryPut(table, count, entry);
          ++count;
          std::memcpy(table, &count, sizeof count);
        }
        inside = false;
      }
      continue;
    }
    if (std::strcmp(tag, "Function") == 0) {
      inside = true;
      entry = DeviceFunctionEntry{};
      continue;
    }
    if (!inside) continue;
    if (std::strcmp(tag, "ANSICode") == 0) {
      ElementTextRead(entry.ansiCode);
    } else if (std::strcmp(tag, "ANSIText") == 0) {
      ElementTextRead(entry.ansiShort);
    } else if (std::strcmp(tag, "Text") == 0) {
      ElementTextRead(entry.description);
    } else if (std::strcmp(tag, "IECLNode") == 0) {
      const std::string nodeClass = Attribute(attributes, "lnClass", sizeof entry.nodeName);
      TextSet(entry.nodeName, nodeClass.size() == 4 ? nodeClass : std::string());
      if (nodeClass.size() == 4) {
        if (!index) index = std::make_unique<FunctionNodeIndex>(lib);
        FunctionNodeFind(lib, *index, entry, Attribute(attributes, "ldInst", 32), IntAttribute(attributes, "lnInst"));
      }
    }
  }
}

// The position of the row of an id, -1 when none bears it: the reader numbers each
// table's rows -1, -2, ... in order, so that the position is read off the id.
template <class Row>
int32_t PositionOfId(const std::vector<Row>& rows, int32_t id) {
  const int64_t at = -static_cast<int64_t>(id) - 1;
  if (at < 0 || at >= static_cast<int64_t>(rows.size()) || rows[static_cast<size_t>(at)].id != id) return -1;
  return static_cast<int32_t>(at);
}

// The rows of each logical device, each device's in table order. A link by name never
// leaves its logical device, so each device is resolved through tables of its own rows,
// which stay in the caches however large the library is, instead of tables of the whole
// library that every lookup would read from memory.
class DeviceRows {
 public:
  // The group of a logical device id, made at its first row.
  int32_t GroupOf(int32_t ldId) {
    // Rows of one device mostly follow one another: the last one's group is kept.
    if (lastGroup_ >= 0 && devices_[static_cast<size_t>(lastGroup_)] == ldId) return lastGroup_;
    const auto [at, made] = groups_.try_emplace(ldId, static_cast<int32_t>(devices_.size()));
    if (made) devices_.push_back(ldId);
    return lastGroup_ = at->second;
  }
  // The rows of each group (`groups`: each row's, -1 for a row no link can reach) in
  // table order: group g's are `rows[start[g]]` up to `rows[start[g + 1]]`.
  void Place(const std::vector<int32_t>& groups, std::vector<int32_t>& start, std::vector<int32_t>& rows) const {
    start.assign(devices_.size() + 1, 0);
    for (const int32_t g : groups)
      if (g >= 0) ++start[static_cast<size_t>(g) + 1];
    for (size_t g = 0; g < devices_.size(); ++g) start[g + 1] += start[g];
    rows.assign(static_cast<size_t>(start.back()), 0);
    std::vector<int32_t> next(start.begin(), start.end() - 1);
    for (size_t i = 0; i < groups.size(); ++i)
      if (groups[i] >= 0)
        rows[static_cast<size_t>(next[static_cast<size_t>(groups[i])]++)] = static_cast<int32_t>(i);
  }
  size_t Devices() const { return devices_.size(); }
  int32_t Id(size_t device) const { return devices_[device]; }

 private:
  std::unordered_map<int32_t, int32_t> groups_;
  std::vector<int32_t> devices_;
  int32_t lastGroup_ = -1;
};

// What the links by name look up, one logical device at a time: the data of the
// device's nodes by class, instance and name in table order, the first attribute of a
// data by name, the first data set of the device by name. No key is made as a text.
class LinkIndex {
 public:
  explicit LinkIndex(const IedLibraryTables& lib)
      : lib_(lib), data_(0), attributes_(0), sets_(0), dataNode_(lib.data.size(), -1),
        nextData_(lib.data.size(), -1) {
    std::vector<int32_t> dataGroups(lib.data.size(), -1);
    for (size_t d = 0; d < lib.data.size(); ++d) {
      dataNode_[d] = PositionOfId(lib.nodes, lib.data[d].logicalNodeId);
      if (dataNode_[d] < 0) continue;
      dataGroups[d] = devices_.GroupOf(lib.nodes[static_cast<size_t>(dataNode_[d])].logicalDeviceId);
    }
    // An attribute is found only through the data of its id.
    std::vector<int32_t> attributeGroups(lib.attributes.size(), -1);
    for (size_t a = 0; a < lib.attributes.size(); ++a) {
      const int32_t d = PositionOfId(lib.data, lib.attributes[a].dataId);
      if (d >= 0) attributeGroups[a] = dataGroups[static_cast<size_t>(d)];
    }
    std::vector<int32_t> setGroups(lib.dataSets.size());
    for (size_t i = 0; i < lib.dataSets.size(); ++i)
      setGroups[i] = devices_.GroupOf(LogicalDeviceOf(lib.dataSets[i].logicalNodeId));
    std::vector<int32_t> blockGroups(lib.controlBlocks.size());
    for (size_t i = 0; i < lib.controlBlocks.size(); ++i)
      blockGroups[i] = devices_.GroupOf(LogicalDeviceOf(lib.controlBlocks[i].logicalNodeId));
    devices_.Place(dataGroups, dataStart_, dataRows_);
    devices_.Place(attributeGroups, attributeStart_, attributeRows_);
    devices_.Place(setGroups, setStart_, setRows_);
    devices_.Place(blockGroups, blockStart_, blockRows_);
  }

  // 0 when the node is missing, as a row of no logical device.
  int32_t LogicalDeviceOf(int32_t nodeId) const {
    const int32_t n = PositionOfId(lib_.nodes, nodeId);
    return n < 0 ? 0 : lib_.nodes[static_cast<size_t>(n)].logicalDeviceId;
  }
  size_t Devices() const { return devices_.Devices(); }
  // Makes the tables of device `device`'s rows.
  void DeviceIndex(size_t device) {
    ldId_ = devices_.Id(device);
    const std::span<const int32_t> data = Rows(dataStart_, dataRows_, device);
    data_.Reset(data.size());
    for (const int32_t d : data) {
      const LogicalNodeRow& node = lib_.nodes[static_cast<size_t>(dataNode_[static_cast<size_t>(d)])];
      const DataKey key{node.logicalDeviceId, View(node.nodeClass), node.seq,
                        View(lib_.data[static_cast<size_t>(d)].name)};
      data_.Add(key.Hash(), d, [&](int32_t other) { return SameData(other, key); }, &nextData_);
    }
    const std::span<const int32_t> attributes = Rows(attributeStart_, attributeRows_, device);
    attributes_.Reset(attributes.size());
    for (const int32_t a : attributes) {
      const DataAttributeRow& attribute = lib_.attributes[static_cast<size_t>(a)];
      const int32_t dataId = attribute.dataId;
      const FieldText name = View(attribute.name);
      attributes_.Add(KeyHash().Add(dataId).Add(name).Value(), a,
                      [&](int32_t other) { return SameAttribute(other, dataId, name); }, nullptr);
    }
    const std::span<const int32_t> sets = DataSets(device);
    sets_.Reset(sets.size());
    for (const int32_t i : sets) {
      const FieldText name = View(lib_.dataSets[static_cast<size_t>(i)].name);
      sets_.Add(KeyHash().Add(ldId_).Add(name).Value(), i, [&](int32_t other) { return SameSet(other, name); },
                nullptr);
    }
  }
  // The rows of device `device`, rising.
  std::span<const int32_t> DataSets(size_t device) const { return Rows(setStart_, setRows_, device); }
  std::span<const int32_t> ControlBlocks(size_t device) const { return Rows(blockStart_, blockRows_, device); }

  // The attribute named by a member reference in the device indexed, or 0: of the
  // first data, in table order, that has it.
  int32_t Member(const LibraryMemberReference& reference) const {
    const DataKey key{ldId_, View(reference.lnClass), reference.lnInst, View(reference.doName)};
    const FieldText daName = View(reference.daName);
    for (int32_t d = data_.Find(key.Hash(), [&](int32_t other) { return SameData(other, key); }); d >= 0;
         d = nextData_[static_cast<size_t>(d)]) {
      const int32_t dataId = lib_.data[static_cast<size_t>(d)].id;
      const int32_t a = attributes_.Find(KeyHash().Add(dataId).Add(daName).Value(),
                                         [&](int32_t other) { return SameAttribute(other, dataId, daName); });
      if (a >= 0) return lib_.attributes[static_cast<size_t>(a)].id;
    }
    return 0;
  }
  // The first data set of the device indexed named `name`.
  const LibraryDataSetRecord* DataSet(const std::string& name) const {
    const FieldText text = View(name);
    const int32_t i =
        sets_.Find(KeyHash().Add(ldId_).Add(text).Value(), [&](int32_t other) { return SameSet(other, text); });
    return i < 0 ? nullptr : &lib_.dataSets[static_cast<size_t>(i)];
  }

 private:
  struct DataKey {
    int32_t ldId;
    FieldText nodeClass;
    int32_t seq;
    FieldText name;
    uint64_t Hash() const { return KeyHash().Add(ldId).Add(nodeClass).Add(seq).Add(name).Value(); }
  };
  static std::span<const int32_t> Rows(const std::vector<int32_t>& start, const std::vector<int32_t>& rows,
                                       size_t device) {
    return {rows.data() + start[device], rows.data() + start[device + 1]};
  }
  bool SameData(int32_t d, const DataKey& key) const {
    const LogicalNodeRow& node = lib_.nodes[static_cast<size_t>(dataNode_[static_cast<size_t>(d)])];
    return node.logicalDeviceId == key.ldId && node.seq == key.seq && View(node.nodeClass) == key.nodeClass &&
           View(lib_.data[static_cast<size_t>(d)].name) == key.name;
  }
  bool SameAttribute(int32_t a, int32_t dataId, FieldText name) const {
    const DataAttributeRow& attribute = lib_.attributes[static_cast<size_t>(a)];
    return attribute.dataId == dataId && View(attribute.name) == name;
  }
  // The sets' table holds the indexed device's sets only.
  bool SameSet(int32_t i, FieldText name) const { return View(lib_.dataSets[static_cast<size_t>(i)].name) == name; }
  const IedLibraryTables& lib_;
  DeviceRows devices_;
  KeyTable data_, attributes_, sets_;
  int32_t ldId_ = 0;
  std::vector<int32_t> dataNode_;   // each data's node, -1 when its node is missing
  std::vector<int32_t> nextData_;
  std::vector<int32_t> dataStart_, dataRows_, attributeStart_, attributeRows_, setStart_, setRows_, blockStart_,
      blockRows_;
};

// The links that the file names by name: data set members by logical node, data and
// attribute, control blocks by their data set's name in the same logical device.
void LinksResolve(IedLibraryTables& lib) {
  LinkIndex index(lib);
  for (size_t device = 0; device < index.Devices(); ++device) {
    index.DeviceIndex(device);
    for (const int32_t i : index.DataSets(device)) {
      LibraryDataSetRecord& set = lib.dataSets[static_cast<size_t>(i)];
      for (int slot = 0; slot < kLibraryMembers && set.references[slot].lnClass[0]; ++slot)
        PackedStore<int32_t>(set.members + slot, index.Member(set.references[slot]));
    }
    for (const int32_t i : index.ControlBlocks(device)) {
      LibraryGooseControlBlockRecord& block = lib.controlBlocks[static_cast<size_t>(i)];
      if (!block.reference.lnClass[0]) continue;
      const LibraryDataSetRecord* set = index.DataSet(Text(block.reference.doName));
      if (!set) continue;
      block.dataSetId = set->id;
      if (PackedLoad(set->members) != 0)
        for (int slot = 0; slot < kLibraryMembers; ++slot) {
          const int32_t member = PackedLoad(set->members + slot);
          if (member == 0) break;
          PackedStore<int32_t>(block.members + slot, member);
        }
    }
  }
}

}  // namespace

int32_t IedLibraryWrite(HWND owner, const char* path, const char* iedName) {
  XmlOwner errors(owner);
  if (xml::Open(path) != 0) return 0;
  if (DocumentWrite(iedName) != 0) return 0;
  return xml::Close() == 0 ? 1 : 0;
}

bool IedLibraryRead(HWND owner, const char* path) {
  IedLibraryTables& lib = IedLibrary();
  IedLibraryTablesClear(lib);
  if (lib.functionTable) std::memset(lib.functionTable, 0, kFunctionTableSize);
  if (!path || !xml::FileExists(path)) return false;
  XmlOwner errors(owner);
  int writable = 0;
  if (xml::OpenRead(path, &writable) != 0) return false;
  if (xml::GetTagName(kRoot) != 0) {
    xml::Close();
    return false;
  }
  StructureRead(lib);
  FunctionsRead(lib);
  LinksResolve(lib);
  xml::Close();
  return true;
}
