// Log: formatting and dispatch to standard error or to an installed sink.
#include "platform/core/log.h"

#include <cstdarg>
#include <cstdio>

namespace {
// Starts at info, so debug messages are dropped until SetMinimumLogLevel lowers it.
LogLevel g_minimum = LogLevel::kInfo;
LogSink g_sink;
// Counts reports, not printed lines: LogAuthoringError raises it before Emit tests the level, so a
// sink or a high minimum never changes the count.
int g_authoringErrors = 0;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::kDebug:
      return "debug";
    case LogLevel::kInfo:
      return "info";
    case LogLevel::kWarning:
      return "warning";
    case LogLevel::kError:
      return "error";
  }
  return "?";
}

void Emit(LogLevel level, const char* format, va_list args) {
  if (level < g_minimum) return;
  // vsnprintf cuts longer text to 2047 characters and ends it with a null, so length cannot
  // overrun the buffer.
  char buffer[2048];
  std::vsnprintf(buffer, sizeof buffer, format, args);
  // A sink gets the level as a value and the bare text, without the prefix or newline added below.
  if (g_sink) {
    g_sink(level, buffer);
  } else {
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), buffer);
  }
}
}  // namespace

void Log(LogLevel level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Emit(level, format, args);
  va_end(args);
}

void LogAuthoringError(const char* format, ...) {
  ++g_authoringErrors;
  va_list args;
  va_start(args, format);
  Emit(LogLevel::kError, format, args);
  va_end(args);
}

int AuthoringErrorCount() {
  return g_authoringErrors;
}
void ResetAuthoringErrorCount() {
  g_authoringErrors = 0;
}
void SetMinimumLogLevel(LogLevel level) {
  g_minimum = level;
}
void SetLogSink(LogSink sink) {
  g_sink = std::move(sink);
}
