// The codec's messages: a message box titled "ERROR" with an OK button, owned by the
// window that has the focus.
#pragma once

void QvHufMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
