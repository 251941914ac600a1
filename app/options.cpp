// Command-line parsing: strict, every value checked, nothing silently ignored.
#include "app/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/screen.h"
#include "scripted_play/script.h"

namespace {
constexpr const char* kWindowSizes =
    "--window takes WIDTHxHEIGHT, e.g. 1280x720: from 160x120 to 8192 a side and 8192x4608 "
    "pixels in all";
static_assert(Screen::kMaxSide == 8192 && Screen::kMaxPixels == 8192LL * 4608);
// The limits the help states.
static_assert(kMaxScriptSeconds == 3600 && kMaxScriptFrames == 1000000 &&
              kMaxScriptFileBytes == 128u << 20);

// Accepts a decimal number that runs to the end of the text and lies in min..max. No digits at all
// leaves end at text, and "12x" leaves it on the x; both fail. out is written on success alone, so
// a rejected value leaves the caller's variable as it was.
bool ParseInt(const char* text, long min, long max, long& out) {
  // strtol sets errno on overflow but does not clear it on success, so a value left by an earlier
  // call would reject a good number.
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || v < min || v > max) return false;
  out = v;
  return true;
}

// Same contract as ParseInt, without a range: callers check their own. strtof also reads "inf" and
// "nan", which isfinite turns away, so later comparisons such as dt <= 0 need not consider NaN.
bool ParseFloat(const char* text, float& out) {
  errno = 0;
  char* end = nullptr;
  float v = std::strtof(text, &end);
  if (errno != 0 || end == text || *end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// "X,Y[,SPEEDX,SPEEDY][@T]" -> a drop. T defaults to 3 s, after the level has flown in.
bool ParseDrop(const char* text, DropRequest& drop) {
  std::string s = text;
  drop.time = 3.0f;
  size_t at = s.find('@');
  if (at != std::string::npos) {
    if (!ParseFloat(s.substr(at + 1).c_str(), drop.time) || drop.time < 0) return false;
    s = s.substr(0, at);
  }
  float v[4] = {0, 0, 0, 0};
  int n = 0;
  size_t start = 0;
  while (n < 4) {
    size_t comma = s.find(',', start);
    std::string part =
        s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!ParseFloat(part.c_str(), v[n])) return false;
    ++n;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (n != 2 && n != 4) return false;
  drop.position = {v[0], v[1]};
  drop.velocity = {v[2], v[3]};
  return true;
}

// Reads an option's value into the options; false (with `error` set) when it is refused.
using ApplyValue = bool (*)(const char* value, Options& o, std::string& error);
// Sets a flag.
using ApplyFlag = void (*)(Options& o);

// One option: its name (and short alias), the name of its value, its help text (lines after
// the first indented in the usage) and what it does.
struct OptionSpec {
  const char* name;
  const char* alias;  // nullptr: none
  const char* value;  // nullptr: a flag
  const char* help;
  ApplyFlag flag;
  ApplyValue apply;
};

bool Refuse(std::string& error, const char* why) {
  error = why;
  return false;
}

// In the order the usage lists them.
const OptionSpec kOptions[] = {
    {"--headless", nullptr, nullptr, "run without a window (fixed frame length, no pacing)",
     [](Options& o) { o.headless = true; }, nullptr},
    {"--frames", nullptr, "N",
     "run N frames, then exit (headless default 600, or to the end\n"
     "of the script or recording)",
     nullptr,
     [](const char* v, Options& o, std::string& error) {
       long n = 0;
       if (!ParseInt(v, 1, 100000000, n))
         return Refuse(error, "--frames takes a positive whole number");
       o.frames = static_cast<int>(n);
       return true;
     }},
    {"--dt", nullptr, "SECONDS", "headless frame length (default 1/60)", nullptr,
     [](const char* v, Options& o, std::string& error) {
       if (!ParseFloat(v, o.dt) || o.dt <= 0 || o.dt > 1)
         return Refuse(error, "--dt takes seconds in (0, 1]");
       return true;
     }},
    {"--seed", nullptr, "S", "seed the random source for a reproducible run", nullptr,
     [](const char* v, Options& o, std::string& error) {
       long n = 0;
       if (!ParseInt(v, 0, 2147483647L, n))
         return Refuse(error, "--seed takes a whole number >= 0");
       o.seed = static_cast<uint64_t>(n);
       return true;
     }},
    {"--level", nullptr, "N",
     "open the gameplay scene on level N, on fresh progress: it\n"
     "saves only into a data folder that holds no progress yet",
     nullptr,
     [](const char* v, Options& o, std::string& error) {
       long n = 0;
       if (!ParseInt(v, 1, 100000, n)) return Refuse(error, "--level takes a level number from 1");
       o.level = static_cast<int>(n);
       return true;
     }},
    {"--assets", nullptr, "DIR", "load content from DIR instead of the game's assets", nullptr,
     [](const char* v, Options& o, std::string&) {
       o.assetsDir = v;
       return true;
     }},
    {"--data-dir", nullptr, "DIR",
     "keep the save file and preferences in DIR (one game at a\n"
     "time: a second game on the same folder does not save)",
     nullptr,
     [](const char* v, Options& o, std::string& error) {
       // Empty, it would silently mean the player's own folder.
       if (*v == '\0') return Refuse(error, "--data-dir takes a folder");
       o.dataDir = v;
       return true;
     }},
    {"--dump-state", nullptr, "FILE", "write a JSON snapshot of the scene after the last frame",
     nullptr,
     [](const char* v, Options& o, std::string&) {
       o.dumpState = v;
       return true;
     }},
    {"--screenshot", nullptr, "FILE",
     "write a PNG of the last frame (frame 60 without --frames):\n"
     "the window's, or with --headless one drawn offscreen, which\n"
     "needs no display",
     nullptr,
     [](const char* v, Options& o, std::string&) {
       o.screenshot = v;
       return true;
     }},
    {"--window", nullptr, "WxH",
     "window size (default 1280x720; at most 8192 a side and\n"
     "8192x4608 pixels in all)",
     nullptr,
     [](const char* v, Options& o, std::string& error) {
       const char* x = std::strchr(v, 'x');
       long w = 0, h = 0;
       if (x == nullptr || !ParseInt(std::string(v, x).c_str(), 160, Screen::kMaxSide, w) ||
           !ParseInt(x + 1, 120, Screen::kMaxSide, h) || w * h > Screen::kMaxPixels)
         return Refuse(error, kWindowSizes);
       o.windowWidth = static_cast<int>(w);
       o.windowHeight = static_cast<int>(h);
       o.windowGiven = true;
       return true;
     }},
    {"--fullscreen", nullptr, nullptr, "start in fullscreen (F11 toggles)",
     [](Options& o) { o.fullscreen = true; }, nullptr},
    {"--fps", nullptr, "N",
     "cap the window at N frames a second (default: the display's\n"
     "refresh rate; never above the game's own target)",
     nullptr,
     [](const char* v, Options& o, std::string& error) {
       long n = 0;
       if (!ParseInt(v, 1, 1000, n)) return Refuse(error, "--fps takes frames a second, 1 to 1000");
       o.fps = static_cast<int>(n);
       return true;
     }},
    {"--check-content", nullptr, nullptr, "check every content file and exit (1 on any problem)",
     [](Options& o) { o.checkContent = true; }, nullptr},
    {"--drop", nullptr, "X,Y[,VX,VY][@T]",
     "fire a heavy test ball into the level at time T (default 3 s)", nullptr,
     [](const char* v, Options& o, std::string& error) {
       DropRequest d;
       if (!ParseDrop(v, d))
         return Refuse(error, "--drop takes X,Y or X,Y,SPEEDX,SPEEDY, optionally @SECONDS");
       o.drops.push_back(d);
       return true;
     }},
    {"--script", nullptr, "FILE",
     "play a JSON script of input events (below); without --frames\n"
     "the run ends when the script is done; exit 3 when an expect\n"
     "fails or an event cannot be played, 2 for a bad script",
     nullptr,
     [](const char* v, Options& o, std::string&) {
       o.script = v;
       return true;
     }},
    {"--record", nullptr, "FILE",
     "write this run as a recording: seed, level, window size,\n"
     "every input event with its frame and every frame's length",
     nullptr,
     [](const char* v, Options& o, std::string&) {
       o.record = v;
       return true;
     }},
    {"--replay", nullptr, "FILE", "play a recording again exactly, headless or in a window",
     nullptr,
     [](const char* v, Options& o, std::string&) {
       o.replay = v;
       return true;
     }},
    {"--hash", nullptr, nullptr, "print a 64-bit hash of the game state after the last frame",
     [](Options& o) { o.hash = true; }, nullptr},
    {"--version", nullptr, nullptr, "print the version", [](Options& o) { o.version = true; },
     nullptr},
    {"--manual-page", nullptr, nullptr, "print this text as a manual page (roff)",
     [](Options& o) { o.manualPage = true; }, nullptr},
    {"--help", "-h", nullptr, "show this text", [](Options& o) { o.help = true; }, nullptr},
};

// The option's entry for `arg`, or nullptr.
const OptionSpec* FindOption(const char* arg) {
  for (const OptionSpec& spec : kOptions)
    if (!std::strcmp(arg, spec.name) || (spec.alias && !std::strcmp(arg, spec.alias))) return &spec;
  return nullptr;
}

// The options part of the usage, one entry per option: the name and value in a column of
// their own, the help beside them and its further lines under it.
std::string OptionsUsage() {
  constexpr size_t kColumn = 24;
  std::string out;
  for (const OptionSpec& spec : kOptions) {
    std::string line = std::string("  ") + spec.name;
    if (spec.value) line += std::string(" ") + spec.value;
    line += line.size() < kColumn ? std::string(kColumn - line.size(), ' ') : " ";
    for (const char* c = spec.help; *c; ++c) {
      line += *c;
      if (*c == '\n') line += std::string(kColumn, ' ');
    }
    out += line + "\n";
  }
  return out;
}

}  // namespace

const char* UsageText() {
  static const std::string text =
      "usage: resortera [options]\n"
      "       resortera [--data-dir DIR] save show [FILE]\n"
      "       resortera [--data-dir DIR] save set FIELD=VALUE ... [--file FILE]\n"
      "       resortera solve --level N [--budget SECONDS] [--seed S] [--out FILE]\n"
      "       resortera validate [--levels A-B] [--jobs N] [--report FILE]\n"
      "       resortera soak [--attempts N] [--sample-every K] [--seed S] [--max-growth "
      "PERCENT]\n"
      "       resortera crash-test [--runs N] [--seed S] [--kill-ms MIN-MAX]\n"
      "       (resortera solve --help, soak --help and crash-test --help tell more)\n"
      "\n" +
      OptionsUsage() +
      "\n"
      "Scripts:\n"
      "A script is {\"events\": [...]}. Every event has \"t\" (seconds since the start) or\n"
      "\"frame\", never going backwards, and one of these (positions are world units, or\n"
      "pixels from the bottom-left corner with \"screen\": true).\n"
      "  {\"t\": 2.6, \"click\": \"Boton personaje 1\"}   a widget or object by name, or by\n"
      "      a path of names such as \"Pausa/Reiniciar\"; what a finger there would do\n"
      "  {\"t\": 3, \"press\": [x, y]}, also \"move\" and \"release\"   the pointer\n"
      "  {\"t\": 4, \"touches\": [[x, y], [x, y]]}   the fingers down; [] lifts them\n"
      "  {\"t\": 4.5, \"scroll\": -2}   mouse wheel notches\n"
      "  {\"t\": 5, \"shoot\": {\"character\": 2, \"pull\": [-2.4, -0.8], \"ability\": 0.8}}\n"
      "      tap character button 2, drag that character from the anchor by the pull,\n"
      "      release, and press its ability button 0.8 s later (optional)\n"
      "  {\"t\": 5.4, \"ability\": true}   the ability button of the character in flight\n"
      "  {\"t\": 6, \"key\": \"escape\"}   press and release Esc; \"back\" is a phone's\n"
      "      back key (both act through the screen's own back, close or pause button)\n"
      "  {\"t\": 9, \"expect\": {\"path\": \"statics.Ads.coins\", \"equals\": 56}}\n"
      "      a value of the --dump-state JSON by dotted path; also \"min\" and \"max\"\n"
      "A run is at most an hour long: no event after \"t\": 3600 or \"frame\": 1000000, and\n"
      "a recording keeps at most 1000000 frames. Only a regular file of at most 128 MiB is\n"
      "read as a script or recording.\n";
  return text.c_str();
}

// Rearranges the arguments so that "save" comes first: "resortera --data-dir D save set A=1"
// becomes "save set --data-dir D A=1". The result holds argv's own pointers, not copies, so it
// must not outlive argv.
std::optional<std::vector<char*>> SaveCommandLine(int argc, char** argv) {
  std::vector<char*> shared;
  int i = 1;
  // Steps over option and value in pairs. A --data-dir with no value after it is not consumed; the
  // test for "save" then fails, and ParseOptions reports the missing value.
  for (; i + 1 < argc && !std::strcmp(argv[i], "--data-dir"); i += 2)
    shared.insert(shared.end(), {argv[i], argv[i + 1]});
  // The bounds test must come first, since argv[argc] is null and strcmp cannot take that.
  if (i >= argc || std::strcmp(argv[i], "save") != 0) return std::nullopt;
  std::vector<char*> line{argv[i]};
  if (i + 1 < argc) line.push_back(argv[i + 1]);  // the subcommand
  // Before the subcommand's own options, so that those still decide.
  line.insert(line.end(), shared.begin(), shared.end());
  // Starts behind "save" and its subcommand, both already in the line; without a subcommand there
  // is nothing left to copy.
  for (int k = i + 2; k < argc; ++k) line.push_back(argv[k]);
  return line;
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (!std::strcmp(a, "save")) {
      error = "save comes first, after --data-dir DIR at most";
      return std::nullopt;
    }
    const OptionSpec* spec = FindOption(a);
    if (spec == nullptr) {
      error = std::string("unknown option ") + a;
      return std::nullopt;
    }
    if (spec->flag) {
      spec->flag(o);
      continue;
    }
    if (i + 1 >= argc) {
      error = std::string(a) + " needs a value";
      return std::nullopt;
    }
    if (!spec->apply(argv[++i], o, error)) return std::nullopt;
  }
  if (!o.script.empty() && !o.replay.empty())
    return error = "--script and --replay cannot be used together", std::nullopt;
  if (!o.replay.empty() && (o.level > 0 || o.seed || o.windowGiven))
    return error = "--replay takes the level, seed and window size from the recording",
           std::nullopt;
  if (!o.record.empty() && !o.drops.empty())
    return error = "--record cannot keep --drop test balls; record without them", std::nullopt;
  if (o.headless && o.frames < 0 && o.script.empty() && o.replay.empty()) o.frames = 600;
  return o;
}
