// The end of a generated HTML page, written through the module library's XML writer
// into the open document: the closing rule, the contact row, the end of body and html.
#pragma once

namespace logical {

// 0 written, non-zero on a write error (the writer has reported it).
int HtmlPageFooterWrite();

}  // namespace logical
