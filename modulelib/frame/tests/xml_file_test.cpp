// The XML writer and reader: a document byte for byte, escaping both ways with the
// older apostrophe form, the element stack's refusals, the attribute records, the
// tag queries, and damaged or hostile files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "cp1250.h"
#include "frame/module_log.h"
#include "frame/xml_file.h"
#include "temp_drive.h"

using namespace modulekit;

namespace {

std::vector<std::string> g_xmlErrors;

class XmlFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_xmlErrors.clear();
    ModuleErrorListSet([](int code, const char* text) {
      g_xmlErrors.push_back(std::to_string(code) + " " + text);
    });
    ModuleSystemLogSet([](const char*, const char*) {});
    xml::XmlErrorWindowSet(nullptr);
  }
  void TearDown() override {
    xml::Close();
    g_xmlErrors.clear();
    ModuleErrorListSet(nullptr);
    ModuleSystemLogSet(nullptr);
  }
  std::string Text(const std::string& name) {
    std::ifstream in(drive_.Linux(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void Store(const std::string& name, const std::string& text) {
    std::ofstream(drive_.Linux(name), std::ios::binary) << text;
  }
  bool Xmllint(const std::string& name) {
    const std::string command = "xmllint --noout '" + drive_.Linux(name) + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
  }
  TempDrive drive_;
};

TEST_F(XmlFileTest, DocumentIsWrittenLineByLineAsTheCallersWriteIt) {
  ASSERT_EQ(xml::Open("C:\\Funkciok.xml"), 0);
  ASSERT_EQ(xml::Header(), 0);
  ASSERT_EQ(xml::Comment("Funkciótípusok"_cp), 0);
  ASSERT_EQ(xml::Begin("FunctionTypes", ""), 0);
  ASSERT_EQ(xml::Begin("Function", ""), 0);
  ASSERT_EQ(xml::Begin("ANSICode", ""), 0);
  ASSERT_EQ(xml::WriteStatment("50/51", 0), 0);
  ASSERT_EQ(xml::End("ANSICode", 0), 0);
  ASSERT_EQ(xml::End("Function", 1), 0);
  ASSERT_EQ(xml::End("FunctionTypes", 1), 0);
  ASSERT_EQ(xml::Close(), 0);
  const std::string expected = std::string(
      "<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\" ?>"
      "\r\n<!-- ") + "Funkciótípusok"_cp.c_str() + " -->"
      "\r\n<FunctionTypes>"
      "\r\n\t<Function>"
      "\r\n\t\t<ANSICode>50/51</ANSICode>"
      "\r\n\t</Function>"
      "\r\n</FunctionTypes>";
  EXPECT_EQ(Text("Funkciok.xml"), expected);
  EXPECT_TRUE(Xmllint("Funkciok.xml"));
  EXPECT_TRUE(g_xmlErrors.empty());
}

TEST_F(XmlFileTest, EscapingWritesTheSoundFormsAndReadsTheOldOnesToo) {
  char attrs[260] = {};
  ASSERT_EQ(xml::AddAttrib(attrs, "Name", "O'Brien \"Q1\" <&>", sizeof attrs), 0);
  ASSERT_EQ(xml::AddAttrib(attrs, "Nr", "7", sizeof attrs), 0);
  ASSERT_EQ(xml::Open("C:\\e.xml"), 0);
  ASSERT_EQ(xml::Header(), 0);
  ASSERT_EQ(xml::Begin("Root", ""), 0);
  ASSERT_EQ(xml::XmlEmptyElementWrite("Item", attrs), 0);
  ASSERT_EQ(xml::Begin("Text", ""), 0);
  ASSERT_EQ(xml::WriteStatment("a'b<c", 0), 0);
  ASSERT_EQ(xml::End("Text", 0), 0);
  ASSERT_EQ(xml::End("Root", 1), 0);
  ASSERT_EQ(xml::Close(), 0);
  const std::string text = Text("e.xml");
  EXPECT_NE(text.find("<Item Name=\"O&apos;Brien &quot;Q1&quot; &lt;&amp;&gt;\" Nr=\"7\"/>"),
            std::string::npos) << text;
  EXPECT_NE(text.find("<Text>a&apos;b&lt;c</Text>"), std::string::npos);
  EXPECT_TRUE(Xmllint("e.xml"));

  int writable = 0;
  ASSERT_EQ(xml::OpenRead("C:\\e.xml", &writable), 0);
  char name[64], attributes[512];
  int closing = 0;
  ASSERT_EQ(xml::GetTagName("Root"), 0);
  ASSERT_EQ(xml::GetTagWithAttributes(name, &closing, sizeof name, attributes, sizeof attributes), 0);
  EXPECT_STREQ(name, "Item");
  EXPECT_EQ(closing, 1);
  char value[64];
  ASSERT_EQ(xml::AttribTextGet(attributes, "Name", value, sizeof value, ""), 1);
  EXPECT_STREQ(value, "O'Brien \"Q1\" <&>");
  int32_t nr = 0;
  EXPECT_EQ(xml::AttribIntGet(attributes, "Nr", &nr, 0, 0, 100), 1);
  EXPECT_EQ(nr, 7);
  ASSERT_EQ(xml::Close(), 0);

  // Files of the older writer: "&apos" without its semicolon, double quotes as they are
  // in texts.
  Store("old.xml", "<Root><T>it&aposs &apos;ok&apos \"q\"</T></Root>");
  ASSERT_EQ(xml::OpenRead("C:\\old.xml", &writable), 0);
  xml::XmlTagQuery query{};
  std::strcpy(query.element, "Root");
  std::strcpy(query.child[0], "T");
  query.capacity[0] = 256;
  ASSERT_EQ(xml::GetTag(query), 0);
  EXPECT_STREQ(query.value[0], "it's 'ok' \"q\"");
  ASSERT_EQ(xml::Close(), 0);
}

TEST_F(XmlFileTest, StackRefusalsAreFailures) {
  ASSERT_EQ(xml::Open("C:\\deep.xml"), 0);
  for (int i = 0; i < 16; ++i) ASSERT_EQ(xml::Begin(std::string(1, 'L').append(std::to_string(i)).c_str(), ""), 0);
  EXPECT_EQ(xml::Begin("L16", ""), 1);  // nothing written is no success
  ASSERT_EQ(g_xmlErrors.size(), 1u);
  EXPECT_EQ(g_xmlErrors[0], "-256000 --- XML error: File=C:\\deep.xml :Too Many XML Label! [Begin]");
  EXPECT_EQ(xml::End("L3", 1), 1);       // not the innermost: refused, nothing written
  EXPECT_EQ(xml::XmlOpenCount(), 16);
  for (int i = 15; i >= 0; --i) ASSERT_EQ(xml::End(std::string(1, 'L').append(std::to_string(i)).c_str(), 1), 0);
  EXPECT_EQ(xml::End("L0", 1), 1);
  ASSERT_EQ(xml::Close(), 0);
  EXPECT_TRUE(Xmllint("deep.xml"));
  EXPECT_EQ(Text("deep.xml").find("L16"), std::string::npos);
  // One file at a time, whichever direction.
  ASSERT_EQ(xml::Open("C:\\a.xml"), 0);
  int writable = 0;
  EXPECT_EQ(xml::OpenRead("C:\\a.xml", &writable), 1);
  EXPECT_EQ(xml::Open("C:\\b.xml"), 1);
  ASSERT_EQ(xml::Close(), 0);
  EXPECT_EQ(xml::Close(), 1);
  EXPECT_EQ(xml::Header(), 1);           // no file: reported, never written
}

TEST_F(XmlFileTest, RawFlagWritesTextsAsTheyAreUntilTheNextOpen) {
  char attrs[64] = {};
  xml::AddAttrib(attrs, "F", "a<b", sizeof attrs);
  ASSERT_EQ(xml::Open("C:\\raw.xml"), 0);
  xml::XmlRawAttributesSet();
  ASSERT_EQ(xml::XmlEmptyElementWrite("E", attrs), 0);
  ASSERT_EQ(xml::Close(), 0);
  EXPECT_EQ(Text("raw.xml"), "\r\n<E F=\"a<b\"/>");
  ASSERT_EQ(xml::Open("C:\\raw.xml"), 0);
  ASSERT_EQ(xml::XmlEmptyElementWrite("E", attrs), 0);
  ASSERT_EQ(xml::Close(), 0);
  EXPECT_EQ(Text("raw.xml"), "\r\n<E F=\"a&lt;b\"/>");
  char small[16] = {};
  EXPECT_EQ(xml::AddAttrib(small, "Name", "0123456789", sizeof small), 1);
  EXPECT_STREQ(small, "");
}

TEST_F(XmlFileTest, AttributeRecordsRoundTrip) {
  TextAttrib text{};
  text.color = 4; text.italic = 1; text.alignment = 7; text.fontSlot = 3;
  text.width = 2.5; text.height = 3.5; text.angle = 90; text.opaque = 1;
  LineAttrib line{2, 5, 3};
  BrushAttrib brush{1, 9, 40, 1};
  ASSERT_EQ(xml::Open("C:\\attr.xml"), 0);
  ASSERT_EQ(xml::Begin("Attr", ""), 0);
  ASSERT_EQ(xml::XmlTextAttribWrite("Text", text), 0);
  ASSERT_EQ(xml::XmlLineAttribWrite("Line", line), 0);
  ASSERT_EQ(xml::XmlBrushAttribWrite("Brush", brush), 0);
  ASSERT_EQ(xml::End("Attr", 1), 0);
  ASSERT_EQ(xml::Close(), 0);
  EXPECT_NE(Text("attr.xml").find("<Text Color=\"4\" Position=\"7\" Italic=\"On\" Transparent=\"On\" "
                                  "FontType=\"3\" Widht=\"2.50\" Heigth=\"3.50\" Direction=\"90.00\"/>"),
            std::string::npos) << Text("attr.xml");
  int writable = 0;
  ASSERT_EQ(xml::OpenRead("C:\\attr.xml", &writable), 0);
  char name[64], attributes[512];
  int closing = 0;
  ASSERT_EQ(xml::GetTagName("Attr"), 0);
  ASSERT_EQ(xml::GetTagWithAttributes(name, &closing, sizeof name, attributes, sizeof attributes), 0);
  TextAttrib back{};
  back.width = back.height = 1;
  xml::XmlTextAttribRead(attributes, back);
  EXPECT_EQ(back.color, 4);
  EXPECT_EQ(back.italic, 1);
  EXPECT_EQ(back.bold, 0);
  EXPECT_EQ(back.alignment, 7);
  EXPECT_EQ(back.fontSlot, 3);  // read under the name it is written with
  EXPECT_EQ(back.opaque, 1);
  EXPECT_EQ(+back.width, 2.5);
  EXPECT_EQ(+back.angle, 90);
  ASSERT_EQ(xml::GetTagWithAttributes(name, &closing, sizeof name, attributes, sizeof attributes), 0);
  LineAttrib lineBack{};
  xml::XmlLineAttribRead(attributes, lineBack);
  EXPECT_EQ(lineBack.lineType, 2);
  EXPECT_EQ(lineBack.color, 5);
  EXPECT_EQ(lineBack.width, 3);
  ASSERT_EQ(xml::GetTagWithAttributes(name, &closing, sizeof name, attributes, sizeof attributes), 0);
  BrushAttrib brushBack{};
  xml::XmlBrushAttribRead(attributes, brushBack);
  EXPECT_EQ(brushBack.pattern, 40);
  EXPECT_EQ(brushBack.arcFillMode, 1);
  ASSERT_EQ(xml::Close(), 0);
  // Missing values: Direction 0, Widht and Heigth kept; out-of-range values clamped.
  TextAttrib kept{};
  kept.width = 7; kept.height = 8; kept.angle = 45;
  xml::XmlTextAttribRead(" Color=\"99\" ucFontType=\"5\"", kept);
  EXPECT_EQ(+kept.angle, 0);
  EXPECT_EQ(+kept.width, 7);
  EXPECT_EQ(kept.color, 31);
  EXPECT_EQ(kept.fontSlot, 5);  // the older reader's name is taken as well
}

TEST_F(XmlFileTest, ReaderSkipsDeclarationsAndStopsAtANulByte) {
  const char list[] = "<?xml version=\"1.0\"?>\r\n<!-- x -->\r\n<List>\r\n"
                     "<Item><Code>A1</Code><Name>Első</Name></Item>\r\n"
                     "<Item><Code>B2</Code><Skip/><Name>Második</Name></Item>\r\n"
                     "<Item><Code>C3</Code>\0<Name>Harmadik</Name></Item></List>";
  Store("list.xml", std::string(list, sizeof list - 1));
  int writable = 0;
  ASSERT_EQ(xml::OpenRead("C:\\list.xml", &writable), 0);
  ASSERT_EQ(xml::GetTagName("List"), 0);
  xml::XmlTagQuery q{};
  std::strcpy(q.element, "Item");
  std::strcpy(q.child[0], "Code");
  std::strcpy(q.child[1], "Name");
  q.capacity[0] = 3;   // room for two characters
  q.capacity[1] = 256;
  ASSERT_EQ(xml::GetTag(q), 0);
  EXPECT_STREQ(q.value[0], "A1");
  EXPECT_STREQ(q.value[1], "Első");
  ASSERT_EQ(xml::GetTag(q), 0);
  EXPECT_STREQ(q.value[0], "B2");
  EXPECT_EQ(xml::GetTag(q), 0);     // the NUL byte ends the file after the code
  EXPECT_STREQ(q.value[0], "C3");
  EXPECT_STREQ(q.value[1], "");
  EXPECT_EQ(xml::GetTag(q), 1);
  ASSERT_EQ(xml::RewindFile(), 0);
  EXPECT_EQ(xml::GetTagName("Lis"), 1);
  ASSERT_EQ(xml::RewindFile(), 0);
  EXPECT_EQ(xml::GetTagName("List"), 0);
  ASSERT_EQ(xml::Close(), 0);
  Store("attrs.xml", "<Root a=\"1\"></Root>");
  ASSERT_EQ(xml::OpenRead("C:\\attrs.xml", &writable), 0);
  EXPECT_EQ(xml::GetTagName("Root"), 1);  // a tag with attributes never matches by name
  ASSERT_EQ(xml::Close(), 0);
}

TEST_F(XmlFileTest, HostileFilesAreCutNeverOverrun) {
  std::string big = "<" + std::string(5000, 'N') + " a=\"" + std::string(5000, 'v') + "\">" +
                    std::string(9000, 't') + "</x>";
  Store("big.xml", big);
  int writable = 0;
  ASSERT_EQ(xml::OpenRead("C:\\big.xml", &writable), 0);
  char name[32], attributes[64], text[128];
  int closing = 0, found = 0;
  ASSERT_EQ(xml::GetTagWithAttributes(name, &closing, sizeof name, attributes, sizeof attributes), 0);
  EXPECT_EQ(std::strlen(name), 31u);
  EXPECT_EQ(std::strlen(attributes), 63u);
  ASSERT_EQ(xml::TagTextRead(text, &found, sizeof text), 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(std::strlen(text), 127u);
  ASSERT_EQ(xml::Close(), 0);
  EXPECT_FALSE(g_xmlErrors.empty());  // the cut is reported
  EXPECT_EQ(xml::GetChar(), 0);            // no file: reported, nothing read
  EXPECT_EQ(xml::OpenRead("C:\\missing\\none.xml", &writable), 1);
  writable = 1;
  ASSERT_EQ(xml::OpenRead("C:\\created.xml", &writable), 0);  // created empty for writing
  EXPECT_EQ(writable, 1);
  ASSERT_EQ(xml::Close(), 0);
  EXPECT_EQ(xml::FileExists("C:\\created.xml"), 1);
  char fileName[] = "a<b>c:d\"e/f\\g|h?i*j#k";
  xml::FileNameCharsReplace(fileName);
  EXPECT_STREQ(fileName, "a_b_c_d_e_f_g_h_i_j_k");
}

}  // namespace

// A child the query does not name, with text and children of its own, is read past: the
// element's named children after it and the elements after the element all arrive.
TEST_F(XmlFileTest, AnUnknownChildLeavesTheRestOfTheListWhole) {
  Store("unknown.xml",
        "<List><Item><Code>A1</Code><Remark>a <b>bold</b> note</Remark><Name>Első</Name></Item>"
        "<Item><Extra/><Code>B2</Code></Item></List>");
  int writable = 0;
  ASSERT_EQ(xml::OpenRead("C:\\unknown.xml", &writable), 0);
  ASSERT_EQ(xml::GetTagName("List"), 0);
  xml::XmlTagQuery q{};
  std::strcpy(q.element, "Item");
  std::strcpy(q.child[0], "Code");
  std::strcpy(q.child[1], "Name");
  q.capacity[0] = q.capacity[1] = 256;
  ASSERT_EQ(xml::GetTag(q), 0);
  EXPECT_STREQ(q.value[0], "A1");
  EXPECT_STREQ(q.value[1], "Első");
  ASSERT_EQ(xml::GetTag(q), 0);
  EXPECT_STREQ(q.value[0], "B2");
  EXPECT_EQ(xml::GetTag(q), 1);
  ASSERT_EQ(xml::Close(), 0);
}
