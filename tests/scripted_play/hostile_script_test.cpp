// Scripts and recordings from outside, written to hurt: numbers out of double range, runs that
// never end, deep nesting, huge strings and lists, repeated keys, and files that are no files
// (a FIFO, a device, a folder, a symlink loop). Each is refused with the event and field named
// (exit 2), before a frame runs and without waiting on what the path names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "scripted_play/recorder.h"
#include "scripted_play/script.h"
#include "tests/run_binary.h"

namespace {

using ::testing::HasSubstr;

std::string Repeat(const std::string& part, size_t times, const std::string& between = "") {
  std::string s;
  for (size_t i = 0; i < times; ++i) s += (i ? between : "") + part;
  return s;
}

std::string Events(const std::string& events) {
  return R"({"events": [)" + events + "]}";
}

struct Case {
  const char* name;
  std::function<std::string()> text;
  const char* message;  // nullptr: the script is accepted
};

const Case kCases[] = {
    // Numbers past double range, in every place a number goes.
    {"t out of range", [] { return Events(R"({"t": 1e400, "scroll": 1})"); },
     R"(event 0: field "t": is a number out of range (1e400))"},
    {"after the kind", [] { return Events(R"({"scroll": 1, "t": -1e400})"); },
     R"(event 0 (scroll): field "t": is a number out of range (-1e400))"},
    {"a whole number of 400 digits",
     [] { return Events(R"({"frame": 1)" + std::string(400, '0') + R"(, "scroll": 1})"); },
     R"(event 0: field "frame": is a number out of range (1000000000)"},
    {"in a pull",
     [] { return Events(R"({"t": 0, "shoot": {"character": 1, "pull": [1e999, 0]}})"); },
     R"(event 0 (shoot): field "shoot.pull[0]": is a number out of range (1e999))"},
    {"in a frame length",
     [] { return std::string(R"({"recording": {}, "events": [], "dts": [0.01, 1e400]})"); },
     R"(field "dts[1]": is a number out of range (1e400))"},
    {"in the header", [] { return std::string(R"({"recording": {"seed": 1e400}, "events": []})"); },
     R"(field "recording.seed": is a number out of range)"},
    {"in an expected value",
     [] { return Events(R"({"t": 0, "expect": {"path": "x", "equals": [1, 2e308]}})"); },
     R"(event 0 (expect): field "expect.equals[1]": is a number out of range (2e308))"},
    {"as a bound", [] { return Events(R"({"t": 0, "expect": {"path": "x", "min": -1e400}})"); },
     R"(event 0 (expect): field "expect.min": is a number out of range)"},
    {"NaN is no JSON", [] { return Events(R"({"t": NaN, "scroll": 1})"); }, "not JSON"},
    {"nor is Infinity", [] { return Events(R"({"t": Infinity, "scroll": 1})"); }, "not JSON"},
    {"a finite number past float range", [] { return Events(R"({"t": 0, "press": [1e300, 0]})"); },
     R"(event 0 (press): field "press": must be [x, y] with two finite numbers)"},
    // Runs that would never end.
    {"an event at 1e308 s", [] { return Events(R"({"t": 1e308, "scroll": 1})"); },
     R"(event 0 (scroll): field "t": must be seconds from 0 to 3600 (the longest run))"},
    {"the last second", [] { return Events(R"({"t": 3600, "scroll": 1})"); }, nullptr},
    {"frame 100000000", [] { return Events(R"({"frame": 100000000, "scroll": 1})"); },
     R"(field "frame": must be a whole number from 0 to 1000000 (the longest run))"},
    {"the last frame", [] { return Events(R"({"frame": 1000000, "scroll": 1})"); }, nullptr},
    {"a negative frame", [] { return Events(R"({"frame": -1, "scroll": 1})"); },
     R"(field "frame": must be a whole number from 0)"},
    {"a frame length too many",
     [] {
       return R"({"recording": {}, "events": [], "dts": [)" + Repeat("0", 1000001, ",") + "]}";
     },
     R"(field "dts": holds more than 1000000 frames (the longest run))"},
    {"every frame length a run may have",
     [] {
       return R"({"recording": {}, "events": [], "dts": [)" + Repeat("0", 1000000, ",") + "]}";
     },
     nullptr},
    // Values that would take time or memory out of all proportion.
    {"a path of 100,000 segments",
     [] {
       return Events(R"({"t": 0, "expect": {"path": ")" + Repeat("a", 100000, ".") +
                     R"(", "equals": 1}})");
     },
     R"(event 0 (expect): field "expect.path": is a string longer than 65536 bytes)"},
    {"a path of 65 short segments",
     [] {
       return Events(R"({"t": 0, "expect": {"path": ")" + Repeat("a", 65, ".") +
                     R"(", "equals": 1}})");
     },
     R"(field "expect.path": has more than 64 segments)"},
    {"a path of 1025 bytes",
     [] {
       return Events(R"({"t": 0, "expect": {"path": ")" + std::string(1025, 'a') +
                     R"(", "equals": 1}})");
     },
     R"(field "expect.path": is longer than 1024 bytes)"},
    {"deep nesting",
     [] {
       return Events(R"({"t": 0, "expect": {"path": "x", "equals": )" + std::string(100000, '[') +
                     std::string(100000, ']') + "}}");
     },
     "nests deeper than 32 levels"},
    {"deep nesting in a comment",
     [] { return R"({"comment": )" + Repeat(R"({"a": )", 40) + "1" + std::string(41, '}'); },
     R"(field "comment": nests deeper)"},
    {"a huge string",
     [] { return Events(R"({"t": 0, "click": ")" + std::string(70000, 'x') + R"("})"); },
     R"(event 0 (click): field "click": is a string longer than 65536 bytes)"},
    {"a huge key", [] { return Events(R"({")" + std::string(70000, 'k') + R"(": 1})"); },
     "has a key longer than 65536 bytes"},
    // The longest string and key are read; one byte more is refused.
    {"a key of the longest length",
     [] { return R"({"comment": {")" + std::string(65536, 'k') + R"(": 1}, "events": []})"; },
     nullptr},
    {"a key one byte longer",
     [] { return R"({"comment": {")" + std::string(65537, 'k') + R"(": 1}, "events": []})"; },
     "has a key longer than 65536 bytes"},
    {"a string of the longest length",
     [] { return R"({"comment": ")" + std::string(65536, 's') + R"(", "events": []})"; }, nullptr},
    {"a string one byte longer",
     [] { return R"({"comment": ")" + std::string(65537, 's') + R"(", "events": []})"; },
     "is a string longer than 65536 bytes"},
    {"a long list in one event",
     [] {
       return Events(R"({"t": 0, "expect": {"path": "x", "equals": [)" + Repeat("0", 5000, ",") +
                     "]}}");
     },
     "holds more than 4096 values"},
    {"a screen past the largest drawn",
     [] { return Events(R"({"frame": 0, "resize": [8192, 8192]})"); },
     R"(field "resize": is more than 37748736 pixels)"},
    // The JSON reader ends the text at a NUL byte: what followed it would go unread, silently.
    {"a NUL byte, then more events",
     [] { return Events("") + std::string(1, '\0') + Events(R"({"t": 0, "scroll": 1})"); },
     "holds a NUL byte at offset 14"},
    {"a NUL byte inside the events",
     [] { return R"({"events": [{"t": 0, "scroll": 1})" + std::string(1, '\0') + "]}"; },
     "holds a NUL byte at offset 33"},
    // Keys given twice would be read as one of them, silently.
    {"a key twice", [] { return Events(R"({"t": 1, "t": 2, "scroll": 1})"); },
     R"(event 0: field "t": is given twice)"},
    {"a field of the script twice", [] { return std::string(R"({"events": [], "events": []})"); },
     R"(field "events": is given twice)"},
    {"a nested key twice",
     [] {
       return Events(R"({"t": 0, "shoot": {"character": 1, "character": 2, "pull": [0, 0]}})");
     },
     R"(event 0 (shoot): field "shoot.character": is given twice)"},
};

TEST(HostileScripts, AreRefusedWithTheEventAndFieldNamed) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Script script;
    std::string error;
    const bool read = ParseScript(c.text(), script, error);
    if (c.message == nullptr) {
      EXPECT_TRUE(read) << error;
    } else {
      EXPECT_FALSE(read);
      EXPECT_THAT(error, HasSubstr(c.message));
      EXPECT_TRUE(script.events.empty() && script.dts.empty()) << "nothing half read is kept";
    }
  }
}

std::string Scratch(const std::string& name) {
  return ScratchPath("hostile_" + name);
}

// Runs the game on a script or recording with a time limit: a run that waits on its input is
// killed (and reported as exit 124).
std::pair<int, std::string> RunGameOn(const std::string& option, const std::string& path) {
  const std::string data = Scratch("data");
  std::filesystem::remove_all(data);
  return RunResorteraWithin(20, "--headless --data-dir " + data + " " + option + " '" + path + "'");
}

TEST(HostileScripts, ANumberOutOfRangeEndsTheRunWithExitTwo) {
  const std::string path = Scratch("overflow.json");
  for (const char* text : {R"({"events": [{"t": 1e400, "scroll": 1}]})",
                           R"({"recording": {"level": 1}, "events": [], "dts": [1e400]})"}) {
    SCOPED_TRACE(text);
    std::ofstream(path) << text;
    for (const char* option : {"--script", "--replay"}) {
      const auto [code, out] = RunGameOn(option, path);
      EXPECT_EQ(code, 2) << out;
      EXPECT_THAT(out, HasSubstr("is a number out of range"));
    }
  }
  std::filesystem::remove(path);
}

TEST(HostileScripts, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
  const std::string fifo = Scratch("fifo"), folder = Scratch("folder");
  const std::string loop = Scratch("loop_a"), loopBack = Scratch("loop_b");
  const std::string huge = Scratch("huge.json");
  std::filesystem::remove_all(folder);
  for (const std::string& p : {fifo, loop, loopBack, huge}) std::filesystem::remove(p);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(folder);
  std::filesystem::create_symlink(loopBack, loop);
  std::filesystem::create_symlink(loop, loopBack);
  // Sparse: its size says too large before a byte is read.
  std::ofstream(huge).close();
  std::filesystem::resize_file(huge, 300u << 20);
  const struct {
    std::string path;
    const char* message;
  } cases[] = {
      {fifo, "is a FIFO, not a script file"},
      {folder, "is a folder, not a script file"},
      {"/dev/zero", "is a character device, not a script file"},
      {"/dev/urandom", "is a character device, not a script file"},
      {loop, "cannot be read (Too many levels of symbolic links)"},
      {huge, "larger than 128 MiB"},
  };
  for (const auto& c : cases)
    for (const char* option : {"--script", "--replay"}) {
      SCOPED_TRACE(c.path + " " + option);
      const auto [code, out] = RunGameOn(option, c.path);
      EXPECT_EQ(code, 2) << out;
      EXPECT_THAT(out, HasSubstr(c.path + ": " + c.message));
    }
  std::filesystem::remove_all(folder);
  for (const std::string& p : {fifo, loop, loopBack, huge}) std::filesystem::remove(p);
}

TEST(HostileScripts, ARecordingStopsAtTheLongestRunSoThatItReplays) {
  RecordingHeader header;
  header.level = 1;
  Recorder recorder(header);
  for (int i = 0; i < kMaxScriptFrames + 10; ++i) recorder.AfterFrame();
  EXPECT_EQ(recorder.recording().dts.size(), static_cast<size_t>(kMaxScriptFrames));
  const std::string path = Scratch("longest.json");
  ASSERT_TRUE(recorder.Write(path));
  Script read;
  std::string error;
  EXPECT_TRUE(LoadScriptFile(path, read, error)) << error;
  EXPECT_EQ(read.dts.size(), static_cast<size_t>(kMaxScriptFrames));
  std::filesystem::remove(path);
}

}  // namespace
