#include "radiodb/db_message.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace qpt {
namespace {

DbMessageSink& Sink() {
  static DbMessageSink sink;
  return sink;
}

}  // namespace

void SetDbMessageSink(DbMessageSink sink) { Sink() = std::move(sink); }

void ShowDbError(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (Sink()) {
    Sink()(text);
    return;
  }
  std::fprintf(stderr, "%s\n", text);
}

}  // namespace qpt
