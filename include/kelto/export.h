// Marks the symbols that libkeltobank.so exports to its host. Everything else in the
// library is built with hidden visibility.
#pragma once

#define KELTO_EXPORT extern "C" __attribute__((visibility("default")))
