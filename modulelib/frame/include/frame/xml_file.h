// The module's XML writer and reader: one streaming document at a time, written line by
// line with the open elements on a stack for indentation and end-tag checks, and read
// tag by tag without a tree. Texts are CP1250; every operation returns 0 when it did its
// work and reports its failures with the operation named in brackets.
//
// Escaping: > < & ' and, inside attribute values, the double quote are written as
// &gt; &lt; &amp; &apos; &quot;. The reader also takes the "&apos" without a semicolon
// that older files hold.
//
// Its names are in namespace xml, so that callers write xml::Open, xml::Begin, xml::End,
// xml::Close and no file's own Open or Close meets them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "grafik_record.h"
#include "win32_base.h"

namespace modulekit {

namespace xml {

#pragma pack(push, 1)
struct [[gnu::packed]] XmlTagQuery {
  char element[64];
  char child[6][64];
  char value[6][256];
  int32_t capacity[6];
};
#pragma pack(pop)
static_assert(sizeof(XmlTagQuery) == 2008);
static_assert(offsetof(XmlTagQuery, value) == 448);
static_assert(offsetof(XmlTagQuery, capacity) == 1984);

constexpr int kXmlMaxOpen = 16;

// Where errors go: a window shows them in a box, none adds them to the error list.
void XmlErrorWindowSet(HWND window);
int XmlOpenCount();
// 1 while a document is open for writing or reading; a failed write has closed it.
int XmlDocumentOpen();

// Writer.
int Open(const char* path);
// A document written into `sink` instead of a file, named `name` in the error texts;
// Close ends it.
int OpenMemory(const char* name, std::string* sink);
int Header();
int HeaderCyrillic();
int DTD(const char* name);
int StyleSheet(const char* name);
int Comment(const char* text);
int EmptyLine();
int AddAttrib(char* buffer, const char* name, const char* value, int capacity);
int Begin(const char* name, const char* attributes);
int XmlEmptyElementWrite(const char* name, const char* attributes);
int WriteStatment(const char* text, int lineBreak);
int End(const char* name, int lineBreak);
int HTMLClose(const char* name);
// Ends the document; a file is put in its place whole only now, and a write that
// failed on the way (or this one) keeps the old file and gives 1.
int Close();
// Drops the document being written to a file (a run that stopped): the old file stays.
void XmlDiscard();
// The system error of the writer's last failed open, write or close since its Open; 0
// while none.
DWORD XmlWriteError();
void XmlRawAttributesSet();
// The open document's lines are kept back and written 64 KB at a time: a failing write
// then shows at a later line or at Close, which the writer must check. Until the next
// Open each line is written as it comes.
void XmlWriteInBlocks();
int XmlLineAttribWrite(const char* name, const LineAttrib& attrib);
int XmlBrushAttribWrite(const char* name, const BrushAttrib& attrib);
int XmlTextAttribWrite(const char* name, const TextAttrib& attrib);
void FileNameCharsReplace(char* text);
// Entity replacement of a text for writing; the length written.
int SetAttributumChars(const char* text, char* buffer, int capacity);

// Reader.
int OpenRead(const char* path, int* writable);
// A document read from bytes in memory (kept by the caller until Close).
int OpenReadMemory(const char* name, const uint8_t* bytes, size_t size);
int GetChar();
void XmlCharUnread();
int RewindFile();
int TagNameRead(char* buffer, int* closing, int capacity);
int GetTagName(const char* name);
int GetTagWithAttributes(char* name, int* closing, int nameCapacity, char* attributes,
                         int attributeCapacity);
int TagTextRead(char* buffer, int* found, int capacity);
int GetAttributumChars(const char* text, char* buffer, int capacity);
int GetTag(XmlTagQuery& query);
int AttribIntGet(const char* attributes, const char* name, int32_t* value, int32_t fallback,
                 int32_t minimum, int32_t maximum);
int AttribByteGet(const char* attributes, const char* name, int8_t* value, int8_t fallback,
                  int8_t minimum, int8_t maximum);
int AttribDoubleGet(const char* attributes, const char* name, double* value, double fallback,
                    double minimum, double maximum);
int AttribTextGet(const char* attributes, const char* name, char* buffer, int capacity,
                  const char* fallback);
void XmlLineAttribRead(const char* attributes, LineAttrib& attrib);
void XmlBrushAttribRead(const char* attributes, BrushAttrib& attrib);
void XmlTextAttribRead(const char* attributes, TextAttrib& attrib);
int FileExists(const char* path);

}  // namespace xml

}  // namespace modulekit
