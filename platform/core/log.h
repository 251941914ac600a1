// Log: levelled messages to standard error, with a sink that tests can swap in.
#pragma once

#include <functional>
#include <string>

enum class LogLevel { kDebug = 0, kInfo = 1, kWarning = 2, kError = 3 };

// Writes a printf-style message at the given level (dropped below the minimum level).
void Log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
#define LogDebug(...) Log(LogLevel::kDebug, __VA_ARGS__)
#define LogInfo(...) Log(LogLevel::kInfo, __VA_ARGS__)
#define LogWarning(...) Log(LogLevel::kWarning, __VA_ARGS__)
#define LogError(...) Log(LogLevel::kError, __VA_ARGS__)

// Reports an authoring error (an index from content out of range): logged as an error and
// counted, so tools and tests can tell a run met broken content.
void LogAuthoringError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Number of authoring errors reported since start (or since ResetAuthoringErrorCount).
int AuthoringErrorCount();
void ResetAuthoringErrorCount();

// Messages below this level are dropped. Default: kInfo.
void SetMinimumLogLevel(LogLevel level);

// Replaces standard error as the destination; an empty function restores it.
using LogSink = std::function<void(LogLevel, const std::string&)>;
void SetLogSink(LogSink sink);
