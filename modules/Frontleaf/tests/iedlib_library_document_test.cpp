// The IED library document: a small library written byte for byte and read back, a
// hand-made document with the reader's edge cases (ignored nodes, unnamed devices,
// unresolved and surplus members, links by name), and the refusals of a missing file,
// a wrong root and a file that cannot be made.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cp1250.h"
#include "functions/function_types.h"
#include "iedlib/library_document.h"
#include "iedlib/library_tables.h"
#include "iedlib_rows.h"
#include "stores/record_text.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class LibraryDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    AutomationSetMessageBoxPolicy(
        [](const char*, const char* caption, UINT, void* context) {
          static_cast<LibraryDocumentTest*>(context)->captions.push_back(caption);
          return IDOK;
        },
        this);
    owner_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    IedLibraryTablesClear(IedLibrary());
    std::memset(table_, 0xAB, sizeof table_);
    IedLibrary().functionTable = table_;
    FunctionListReset(logicalnodes::PlanwiseFunctions().list);
  }
  void TearDown() override {
    AutomationSetMessageBoxPolicy(nullptr, nullptr);
    DestroyWindow(owner_);
    IedLibraryTablesClear(IedLibrary());
    IedLibrary().functionTable = nullptr;
    FunctionListReset(logicalnodes::PlanwiseFunctions().list);
  }
  std::string FileText(const char* relative) {
    std::ifstream in(drive_.Linux(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void FileWrite(const char* relative, const std::string& text) {
    std::ofstream(drive_.Linux(relative), std::ios::binary) << text;
  }
  int32_t FunctionCount() {
    int32_t count = 0;
    std::memcpy(&count, table_, sizeof count);
    return count;
  }
  DeviceFunctionEntry Function(int32_t i) { return FunctionEntryGet(table_, i); }
  // A logical device with LLN0 (a control block and its data set), LPHD (never written)
  // and PTOC 1 (a data with one attribute); two device functions.
  static void SmallLibrary() {
    IedLibraryTables& lib = IedLibrary();
    RecordTextSet(RowAppend(lib.logicalDevices, 1, "LD0").description, "Védelem"_cp.c_str());
    const char* classes[3] = {"LLN0", "LPHD", "PTOC"};
    for (int i = 0; i < 3; ++i) {
      LogicalNodeRow& n = RowAppend(lib.nodes, 10 + i, classes[i]);
      RecordTextSet(n.nodeClass, classes[i]);
      n.logicalDeviceId = 1;
      n.logicalDeviceNumber = 1;
    }
    lib.nodes[2].seq = 1;
    LibraryGooseControlBlockRecord& block = RowAppend(lib.controlBlocks, 20, "Gcb01");
    block.dataSetId = 30;
    block.logicalNodeNumber = 1;
    LibraryDataSetRecord& set = RowAppend(lib.dataSets, 30, "DS1");
    set.logicalNodeId = 10;
    set.logicalNodeNumber = 1;
    set.members[0] = 99;  // leads nowhere: no FCDA
    set.members[1] = 41;
    DataRow& op = RowAppend(lib.data, 40, "Op");
    RecordTextSet(op.description, "Működés"_cp.c_str());
    op.logicalNodeId = 12;
    op.logicalNodeNumber = 3;
    DataRow& health = RowAppend(lib.data, 42, "Health");  // below LPHD: not written
    health.logicalNodeId = 11;
    health.logicalNodeNumber = 2;
    RowAppend(lib.attributes, 41, "general").dataId = 40;
    logicalnodes::FunctionWorkingList& list = logicalnodes::PlanwiseFunctions().list;
    logicalnodes::FunctionTypeEntry f{};
    RecordTextSet(f.ANSICode, "50");
    RecordTextSet(f.ANSIText, "I>");
    RecordTextSet(f.Text, "Túláram"_cp.c_str());
    RecordTextSet(f.IEClNode, "PTOC");
    f.LNID = 12;
    FunctionListAdd(list, f);
    FunctionListAdd(list, logicalnodes::FunctionTypeEntry{});
  }

  TempDrive drive_;
  HWND owner_ = nullptr;
  std::vector<std::string> captions;
  uint8_t table_[kFunctionTableSize];
};

const std::string kSmallLibrary = std::string(
    "<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\" ?>\r\n"
    "<!-- TarvoCAD VOLMARK: Logical IED: V8.50.120320 -->\r\n"
    "<VOLMARK-Ied>\r\n"
    "\t<PDevice name=\"REF615\">\r\n"
    "\t\t<LDevice ldInst=\"LD0\" desc=\"Védelem\">\r\n"
    "\t\t\t<LNode lnClass=\"LLN0\">\r\n"
    "\t\t\t\t<GSEControl name=\"Gcb01\" lnClass=\"LLN0\" lnInst=\"0\" doName=\"DS1\"/>\r\n"
    "\t\t\t\t<DataSet name=\"DS1\">\r\n"
    "\t\t\t\t\t<FCDA lnClass=\"PTOC\" lnInst=\"1\" doName=\"Op\" daName=\"general\"/>\r\n"
    "\t\t\t\t</DataSet>\r\n"
    "\t\t\t</LNode>\r\n"
    "\t\t\t<LNode lnClass=\"PTOC\" lnInst=\"1\">\r\n"
    "\t\t\t\t<DOI name=\"Op\" desc=\"Működés\">\r\n"
    "\t\t\t\t\t<DAI name=\"general\"/>\r\n"
    "\t\t\t\t</DOI>\r\n"
    "\t\t\t</LNode>\r\n"
    "\t\t</LDevice>\r\n"
    "\t</PDevice>\r\n"
    "\t<Function>\r\n"
    "\t\t<ANSICode>50</ANSICode>\r\n"
    "\t\t<ANSIText>I&gt;</ANSIText>\r\n"
    "\t\t<Text>Túláram</Text>\r\n"
    "\t\t<IECLNode lnClass=\"PTOC\" ldInst=\"LD0\" lnInst=\"1\"/>\r\n"
    "\t</Function>\r\n"
    "\t<Function>\r\n"
    "\t\t<ANSICode></ANSICode>\r\n"
    "\t</Function>\r\n"
    "</VOLMARK-Ied>"_cp);

TEST_F(LibraryDocumentTest, ASmallLibraryIsWrittenByteForByteAndReadBack) {
  SmallLibrary();
  ASSERT_EQ(IedLibraryWrite(owner_, "C:\\REF615.Lib", "REF615"), 1);
  EXPECT_TRUE(captions.empty());
  const std::string written = FileText("REF615.Lib");
  EXPECT_EQ(written, kSmallLibrary);
  EXPECT_EQ(written.find("\r\n"), 63u);

  ASSERT_TRUE(IedLibraryRead(owner_, "C:\\REF615.Lib"));
  const IedLibraryTables& lib = IedLibrary();
  EXPECT_STREQ(lib.name, "REF615");
  ASSERT_EQ(lib.logicalDevices.size(), 1u);
  EXPECT_EQ(+lib.logicalDevices[0].id, -1);
  EXPECT_STREQ(lib.logicalDevices[0].description, "Védelem"_cp.c_str());
  EXPECT_EQ(+lib.logicalDevices[0].deviceApparatusId, 1);
  // LPHD was not written, so it is not read.
  ASSERT_EQ(lib.nodes.size(), 2u);
  EXPECT_STREQ(lib.nodes[0].name, "LLN0");
  EXPECT_STREQ(lib.nodes[1].name, "PTOC_1");
  EXPECT_EQ(+lib.nodes[1].id, -2);
  EXPECT_EQ(+lib.nodes[1].logicalDeviceId, -1);
  EXPECT_EQ(+lib.nodes[1].logicalDeviceNumber, 1);
  // The function's description became its logical node's.
  EXPECT_STREQ(lib.nodes[1].description, "Túláram"_cp.c_str());
  ASSERT_EQ(lib.data.size(), 1u);
  EXPECT_EQ(+lib.data[0].logicalNodeId, -2);
  EXPECT_EQ(+lib.data[0].logicalNodeNumber, 2);
  ASSERT_EQ(lib.attributes.size(), 1u);
  EXPECT_EQ(+lib.attributes[0].dataId, -1);
  // The member and the control block's data set are found again by name.
  ASSERT_EQ(lib.dataSets.size(), 1u);
  EXPECT_EQ(+lib.dataSets[0].members[0], -1);
  EXPECT_EQ(+lib.dataSets[0].members[1], 0);
  ASSERT_EQ(lib.controlBlocks.size(), 1u);
  EXPECT_EQ(+lib.controlBlocks[0].dataSetId, -1);
  EXPECT_EQ(+lib.controlBlocks[0].members[0], -1);
  EXPECT_EQ(+lib.controlBlocks[0].logicalNodeNumber, 1);

  ASSERT_EQ(FunctionCount(), 2);
  const DeviceFunctionEntry f = Function(0);
  EXPECT_STREQ(f.ansiCode, "50");
  EXPECT_STREQ(f.ansiShort, "I>");
  EXPECT_STREQ(f.nodeName, "PTOC");
  EXPECT_EQ(f.logicalNodeId, -2);
  EXPECT_EQ(f.logicalDeviceId, -1);
  EXPECT_STREQ(Function(1).ansiCode, "");
  EXPECT_EQ(table_[kFunctionTableHeader + 2 * kFunctionEntrySize], 0);  // the block was cleared
}

// The IED libraries the installation ships in its library folder read whole: each a named
// device with its logical devices and nodes, every function bound to a node of its class,
// every data set member and the GOOSE message's data set found by name.
TEST_F(LibraryDocumentTest, TheShippedLibrariesReadWithEveryLinkResolved) {
  const std::filesystem::path folder = std::filesystem::path(TARVO_BUILD_ROOT) / "TarvoWin32/Template/Baylogic";
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".Lib") names.push_back(entry.path().filename().string());
  ASSERT_GE(names.size(), 3u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::filesystem::copy_file(folder / name, drive_.Linux("Shipped.Lib"),
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(IedLibraryRead(owner_, "C:\\Shipped.Lib"));
    const IedLibraryTables& lib = IedLibrary();
    EXPECT_EQ(cp1250::ToUtf8(lib.name) + ".Lib", name);
    EXPECT_FALSE(lib.logicalDevices.empty());
    ASSERT_GT(FunctionCount(), 0);
    for (int32_t i = 0; i < FunctionCount(); ++i) {
      const DeviceFunctionEntry f = Function(i);
      EXPECT_NE(f.logicalNodeId, 0) << f.ansiCode;
      const LogicalNodeRow* node = RowById(lib.nodes, f.logicalNodeId);
      ASSERT_NE(node, nullptr) << f.ansiCode;
      EXPECT_STREQ(node->nodeClass, f.nodeName) << f.ansiCode;
    }
    ASSERT_EQ(lib.dataSets.size(), 1u);
    for (int slot = 0; slot < kLibraryMembers && lib.dataSets[0].references[slot].lnClass[0]; ++slot)
      EXPECT_LT(+lib.dataSets[0].members[slot], 0) << slot;
    ASSERT_EQ(lib.controlBlocks.size(), 1u);
    EXPECT_EQ(+lib.controlBlocks[0].dataSetId, +lib.dataSets[0].id);
    EXPECT_TRUE(captions.empty());
  }
}

TEST_F(LibraryDocumentTest, TheReaderIgnoresWhatItCannotPlaceAndLinksByName) {
  std::string fcdas;
  for (int i = 0; i < 33; ++i)
    fcdas += "<FCDA lnClass=\"MMXU\" doName=\"A\" daName=\"a" + std::to_string(i) + "\"/>";
  FileWrite("Odd.Lib",
            std::string("<?xml version=\"1.0\"?><!-- x --><VOLMARK-Ied><PDevice name=\"IED1\">"
            "<LDevice desc=\"Első\">"_cp) +
                "<LNode lnClass=\"LLN0\"><DataSet name=\"DS1\">"
                "<FCDA lnClass=\"GGIO\" lnInst=\"1\" doName=\"Ind\" daName=\"stVal\"/>"
                "<FCDA lnClass=\"GGIO\" lnInst=\"1\" doName=\"Ind\" daName=\"nope\"/>"
                "<FCDA lnClass=\"XX\" lnInst=\"1\" doName=\"Ind\" daName=\"stVal\"/>"
                "<FCDA lnClass=\"GGIO\" lnInst=\"1\" doName=\"Ind\" daName=\"q\"/>"
                "</DataSet></LNode>"
                "<LNode lnClass=\"GGIO\" lnInst=\"1\">"
                "<GSEControl name=\"Gcb1\" lnClass=\"LLN0\" lnInst=\"0\" doName=\"DS1\"/>"
                "<DOI name=\"Ind\"><DAI name=\"stVal\"/><DAI/><DAI name=\"q\"/></DOI></LNode>"
                "<LNode lnClass=\"ABC\"><DOI name=\"Extra\"/></LNode>"
                "</LDevice><LDevice desc=\"x\"><LNode lnClass=\"MMXU\" lnInst=\"0\">"
                "<DataSet name=\"DS2\">" +
                fcdas +
                std::string("</DataSet><GSEControl desc=\"y\"/></LNode></LDevice></PDevice>"
                "<Function><ANSICode>27</ANSICode>"
                "<IECLNode lnClass=\"GGIO\" ldInst=\"NOPE\" lnInst=\"1\"/></Function>"
                "<Function><ANSICode>51</ANSICode><Text>Jelzés</Text>"_cp) +
                "<IECLNode lnClass=\"GGIO\" ldInst=\"LD-2\" lnInst=\"1\"/></Function>"
                "<Function><ANSICode>12345678</ANSICode><IECLNode lnClass=\"GG\"/></Function>"
                "</VOLMARK-Ied>");
  ASSERT_TRUE(IedLibraryRead(owner_, "C:\\Odd.Lib"));
  const IedLibraryTables& lib = IedLibrary();
  EXPECT_STREQ(lib.name, "IED1");
  // Unnamed logical devices are numbered after their temporary ids.
  ASSERT_EQ(lib.logicalDevices.size(), 2u);
  EXPECT_STREQ(lib.logicalDevices[0].name, "LD-2");
  EXPECT_STREQ(lib.logicalDevices[1].name, "LD-3");
  // The three-letter node is not read: its data belongs to GGIO.
  ASSERT_EQ(lib.nodes.size(), 3u);
  EXPECT_STREQ(lib.nodes[2].name, "MMXU");
  ASSERT_EQ(lib.data.size(), 2u);
  EXPECT_STREQ(lib.data[1].name, "Extra");
  EXPECT_EQ(+lib.data[1].logicalNodeId, lib.nodes[1].id);
  EXPECT_EQ(+lib.data[1].logicalNodeNumber, 2);
  // A DAI without a name is no attribute.
  ASSERT_EQ(lib.attributes.size(), 2u);
  const int32_t stVal = lib.attributes[0].id, q = lib.attributes[1].id;

  // DS1: stVal, an unknown attribute (0), then q in the slot the two-letter class
  // left to it.
  const LibraryDataSetRecord& ds1 = lib.dataSets[0];
  EXPECT_EQ(+ds1.members[0], stVal);
  EXPECT_EQ(+ds1.members[1], 0);
  EXPECT_EQ(+ds1.members[2], q);
  EXPECT_STREQ(ds1.references[2].daName, "q");
  // DS2 keeps the first 32 of its 33 references.
  EXPECT_STREQ(lib.dataSets[1].references[31].daName, "a31");
  // Gcb1 lies in GGIO, its data set in LLN0 of the same device: linked by name, the
  // members copied up to the first empty slot.
  ASSERT_EQ(lib.controlBlocks.size(), 2u);
  EXPECT_EQ(+lib.controlBlocks[0].dataSetId, ds1.id);
  EXPECT_EQ(+lib.controlBlocks[0].members[0], stVal);
  EXPECT_EQ(+lib.controlBlocks[0].members[2], 0);
  // A control block without a class reference names no data set.
  EXPECT_STREQ(lib.controlBlocks[1].name, "Gcb_-2");
  EXPECT_EQ(+lib.controlBlocks[1].dataSetId, 0);

  ASSERT_EQ(FunctionCount(), 3);
  EXPECT_STREQ(Function(0).nodeName, "GGIO");  // no such logical device: no ids
  EXPECT_EQ(Function(0).logicalNodeId, 0);
  EXPECT_EQ(Function(1).logicalNodeId, lib.nodes[1].id);
  EXPECT_EQ(Function(1).logicalDeviceId, lib.logicalDevices[0].id);
  EXPECT_STREQ(lib.nodes[1].description, "Jelzés"_cp.c_str());
  EXPECT_STREQ(Function(2).ansiCode, "123456");
  EXPECT_STREQ(Function(2).nodeName, "");
  EXPECT_TRUE(captions.empty());
}

// Keys that more than one row bears: two logical devices of one name, two nodes of one
// class and instance in a device, two data sets of one name. A link takes the first row
// of its key in table order (a data without the attribute passes it on to the next data
// of the key), a data set is looked for in the control block's own device, and a
// function's node is the last that matches, every match taking its text.
TEST_F(LibraryDocumentTest, LinksByNameTakeTheFirstRowOfTheirKeyInTableOrder) {
  FileWrite("Twice.Lib",
            std::string("<VOLMARK-Ied><PDevice name=\"T\">"
                        "<LDevice ldInst=\"LD1\">"
                        "<LNode lnClass=\"GGIO\" lnInst=\"1\"><DataSet name=\"DS\">"
                        "<FCDA lnClass=\"GGIO\" lnInst=\"1\" doName=\"Ind\" daName=\"stVal\"/>"
                        "<FCDA lnClass=\"GGIO\" lnInst=\"1\" doName=\"Ind\" daName=\"q\"/>"
                        "<FCDA lnClass=\"GGIO\" lnInst=\"2\" doName=\"Ind\" daName=\"q\"/>"
                        "</DataSet><DOI name=\"Ind\"><DAI name=\"q\"/></DOI></LNode>"
                        "<LNode lnClass=\"GGIO\" lnInst=\"1\">"
                        "<GSEControl name=\"G1\" lnClass=\"GGIO\" lnInst=\"1\" doName=\"DS\"/>"
                        "<DataSet name=\"DS\"><FCDA lnClass=\"GGIO\" lnInst=\"1\" doName=\"Ind\" daName=\"q\"/>"
                        "</DataSet>"
                        "<DOI name=\"Ind\"><DAI name=\"stVal\"/><DAI name=\"q\"/></DOI></LNode>"
                        "</LDevice>"
                        "<LDevice ldInst=\"LD1\">"
                        "<LNode lnClass=\"GGIO\" lnInst=\"1\">"
                        "<GSEControl name=\"G2\" lnClass=\"GGIO\" lnInst=\"1\" doName=\"DS\"/>"
                        "<DataSet name=\"DS\"><FCDA lnClass=\"GGIO\" lnInst=\"1\" doName=\"Ind\" daName=\"stVal\"/>"
                        "</DataSet><DOI name=\"Ind\"><DAI name=\"stVal\"/></DOI></LNode>"
                        "</LDevice></PDevice>"
                        "<Function><ANSICode>30</ANSICode><Text>Jelzés</Text>"
                        "<IECLNode lnClass=\"GGIO\" ldInst=\"LD1\" lnInst=\"1\"/></Function>"
                        "</VOLMARK-Ied>"_cp));
  ASSERT_TRUE(IedLibraryRead(owner_, "C:\\Twice.Lib"));
  const IedLibraryTables& lib = IedLibrary();
  ASSERT_EQ(lib.logicalDevices.size(), 2u);
  ASSERT_EQ(lib.nodes.size(), 3u);
  ASSERT_EQ(lib.attributes.size(), 4u);
  ASSERT_EQ(lib.dataSets.size(), 3u);
  ASSERT_EQ(lib.controlBlocks.size(), 2u);
  const int32_t firstQ = lib.attributes[0].id, secondStVal = lib.attributes[1].id, secondQ = lib.attributes[2].id,
                otherStVal = lib.attributes[3].id;
  // The first node's data has no stVal: the second node's data of the same key gives it.
  const LibraryDataSetRecord& first = lib.dataSets[0];
  EXPECT_EQ(+first.members[0], secondStVal);
  EXPECT_EQ(+first.members[1], firstQ);
  EXPECT_EQ(+first.members[2], 0);
  EXPECT_EQ(+lib.dataSets[1].members[0], firstQ);
  EXPECT_NE(firstQ, secondQ);
  // The other device's reference of the same names stays in that device.
  EXPECT_EQ(+lib.dataSets[2].members[0], otherStVal);
  // G1 takes the first "DS" of its device, not its own node's; G2 the one of its device.
  EXPECT_EQ(+lib.controlBlocks[0].dataSetId, first.id);
  EXPECT_EQ(+lib.controlBlocks[0].members[0], secondStVal);
  EXPECT_EQ(+lib.controlBlocks[0].members[1], firstQ);
  EXPECT_EQ(+lib.controlBlocks[1].dataSetId, lib.dataSets[2].id);
  // The function names three nodes of two devices: the last counts, all take its text.
  ASSERT_EQ(FunctionCount(), 1);
  EXPECT_EQ(Function(0).logicalNodeId, lib.nodes[2].id);
  EXPECT_EQ(Function(0).logicalDeviceId, lib.logicalDevices[1].id);
  for (const LogicalNodeRow& node : lib.nodes) EXPECT_STREQ(node.description, "Jelzés"_cp.c_str());
}

TEST_F(LibraryDocumentTest, FunctionsBeyondTheTableAreLeftOut) {
  std::string text = "<VOLMARK-Ied><PDevice name=\"F\"></PDevice>";
  for (int i = 0; i < 130; ++i) text += "<Function><ANSICode>" + std::to_string(i) + "</ANSICode></Function>";
  FileWrite("Many.Lib", text + "</VOLMARK-Ied>");
  ASSERT_TRUE(IedLibraryRead(owner_, "C:\\Many.Lib"));
  EXPECT_EQ(FunctionCount(), kFunctionEntries);
  EXPECT_STREQ(Function(127).ansiCode, "127");
}

TEST_F(LibraryDocumentTest, AMissingFileOrAnotherRootLeavesTheTablesEmpty) {
  SmallLibrary();
  EXPECT_FALSE(IedLibraryRead(owner_, "C:\\None.Lib"));
  EXPECT_TRUE(captions.empty());
  EXPECT_TRUE(IedLibrary().logicalDevices.empty());
  EXPECT_EQ(FunctionCount(), 0);

  FileWrite("Other.Lib", "<?xml version=\"1.0\"?><VOLMARK-Block><PDevice name=\"X\"/></VOLMARK-Block>");
  SmallLibrary();
  EXPECT_FALSE(IedLibraryRead(owner_, "C:\\Other.Lib"));
  EXPECT_TRUE(IedLibrary().nodes.empty() && IedLibrary().data.empty());
  EXPECT_EQ(IedLibrary().name[0], 0);
  // The reader is free again.
  FileWrite("Empty.Lib", "<VOLMARK-Ied><PDevice name=\"E\"/></VOLMARK-Ied>");
  EXPECT_TRUE(IedLibraryRead(owner_, "C:\\Empty.Lib"));
  EXPECT_STREQ(IedLibrary().name, "E");
}

TEST_F(LibraryDocumentTest, AFileThatCannotBeMadeIsReportedToTheOwner) {
  SmallLibrary();
  EXPECT_EQ(IedLibraryWrite(owner_, "C:\\No\\Such\\Folder\\X.Lib", "X"), 0);
  ASSERT_EQ(captions.size(), 1u);
  // The writer is free again.
  EXPECT_EQ(IedLibraryWrite(owner_, "C:\\X.Lib", "X"), 1);
}

}  // namespace
