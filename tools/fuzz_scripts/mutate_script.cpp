// Makes one damaged script or recording for scripts/fuzz-scripts.sh:
//   resortera_mutate_script BASE OUT SEED
// BASE is a script or a recording (JSON); OUT gets a copy with one to four changes picked by
// SEED: half the time changes that keep it valid (input anywhere on or off the screen, clicks,
// shots, keys, resizes, frame lengths and header within range), so that the game plays it;
// otherwise changes aimed at what a script holds: an event's time or frame pushed to an edge (past
// the longest run, negative, out of double range), a field given an extreme or another type, a kind
// renamed or doubled, events repeated by the thousand or put out of order, frame lengths and the
// recording's header bent, positions off screen, dotted paths made long and deep, or the text
// itself cut, flipped or nested deep. Now and then OUT is no file at all but a FIFO, a folder, a
// symlink loop, a device or a sparse giant. Prints what it did on one line, then "mode script" or
// "mode replay" (how to run it). The same seed always gives the same OUT.
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Doc = nlohmann::ordered_json;

namespace {

class Mutator {
 public:
  explicit Mutator(uint64_t seed) : rng_(seed) {}

  size_t Below(size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng_);
  }
  bool OneIn(size_t n) { return Below(n) == 0; }
  template <class T, size_t N>
  const T& Any(const T (&values)[N]) {
    return values[Below(N)];
  }

  // Numbers a script must refuse or survive. Text, so that 1e400 and NaN can be written.
  std::string EdgeNumber() {
    static const char* kNumbers[] = {"0",
                                     "-0.0",
                                     "-1",
                                     "0.5",
                                     "3600",
                                     "3600.0001",
                                     "1000000",
                                     "1000001",
                                     "100000000",
                                     "1e308",
                                     "-1e308",
                                     "1e400",
                                     "-1e400",
                                     "NaN",
                                     "Infinity",
                                     "2147483648",
                                     "1e-320",
                                     "18446744073709551616",
                                     "123456789012345678901234567890",
                                     "8192",
                                     "8193"};
    return Any(kNumbers);
  }
  // A value of another type, or an extreme of this one.
  std::string OtherValue() {
    static const char* kValues[] = {"null", "true", "\"\"",       "\"1\"",     "[]",
                                    "{}",   "[1]",  "[1e400, 0]", "[0, 0, 0]", "{\"t\": 1}"};
    return OneIn(3) ? EdgeNumber() : Any(kValues);
  }

  std::string Mutate(Doc& doc, std::vector<std::string>& raw) {
    Doc& events = doc["events"];
    if (!events.is_array() || events.empty())
      events = Doc::array({Doc{{"t", 0}, {"ability", true}}});
    Doc& e = events[Below(events.size())];
    const std::string which = "event " + std::to_string(&e - &events[0]);
    // An event an earlier change made something else takes only the changes of any value.
    const size_t change = e.is_object() ? Below(12) : 1;
    switch (change) {
      case 0: {  // when it applies
        const char* key = e.contains("frame") ? "frame" : "t";
        raw.push_back(EdgeNumber());
        e[key] = Placeholder(raw);
        return which + " " + key + " = " + raw.back();
      }
      case 1: {  // a field of the payload
        std::vector<Doc*> values;
        Collect(e, values);
        Doc& v = *values[Below(values.size())];
        raw.push_back(OtherValue());
        v = Placeholder(raw);
        return which + ": a value = " + raw.back();
      }
      case 2: {  // the kind
        static const char* kKinds[] = {"click",  "press",  "move",  "release", "touches",
                                       "touch",  "scroll", "shoot", "ability", "expect",
                                       "resize", "key",    "jump"};
        const std::string kind = Any(kKinds);
        if (OneIn(2)) {
          for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "t" && it.key() != "frame") {
              Doc payload = it.value();
              e.erase(it.key());
              e[kind] = payload;
              return which + " renamed to " + kind;
            }
        }
        e[kind] = 1;
        return which + " also " + kind;
      }
      case 3: {  // repeated, up to a file of a few megabytes
        const size_t copies = OneIn(3) ? 20000 + Below(80000) : 1 + Below(50);
        const Doc copy = e;
        for (size_t i = 0; i < copies; ++i) events.push_back(copy);
        return which + " repeated " + std::to_string(copies) + " times";
      }
      case 4: {  // out of order
        std::swap(events[Below(events.size())], events[Below(events.size())]);
        events.push_back(events[0]);
        return "events out of order";
      }
      case 5: {  // a field too many, or one lost
        if (OneIn(2) && e.size() > 1) {
          e.erase(e.begin().key());
          return which + " lost a field";
        }
        static const char* kFields[] = {"screen", "button", "phase", "comment", "t", "frame", "x"};
        raw.push_back(OtherValue());
        e[Any(kFields)] = Placeholder(raw);
        return which + " got a field = " + raw.back();
      }
      case 6:
        return FrameLengths(doc, raw);
      case 7:
        return Header(doc, raw);
      case 8: {  // positions past the screen
        static const char* kPoints[] = {"[1400, 83]", "[-1, -1]",  "[1e6, 0]", "[1e7, 1e7]",
                                        "[0, 721]",   "[1280, 0]", "[NaN, 0]", "[1e400, 1]"};
        static const char* kKinds[] = {"press", "move", "release"};
        raw.push_back(Any(kPoints));
        Doc event = {{"frame", Below(400)}, {Any(kKinds), Placeholder(raw)}, {"screen", true}};
        events.push_back(event);
        return "a pointer event at " + raw.back();
      }
      case 9: {  // a long, deep path, or a deep value to expect
        std::string path = "objects";
        const size_t segments = OneIn(2) ? 60 + Below(10) : 1000 + Below(100000);
        for (size_t i = 0; i < segments; ++i) path += ".0";
        Doc expect = {{"path", path}, {"equals", 1}};
        if (OneIn(2)) {
          raw.push_back(std::string(20 + Below(200000), '[') + std::string(1, '1'));
          raw.back() += std::string(raw.back().size() - 1, ']');
          expect = {{"path", "timeScale"}, {"equals", Placeholder(raw)}};
        }
        events.push_back({{"frame", Below(300)}, {"expect", expect}});
        return "an expect of " + std::to_string(segments) + " segments or a deep value";
      }
      case 10: {  // screens and fingers past their limits
        static const char* kSizes[] = {"[1, 1]",         "[0, 0]",   "[8192, 4608]", "[8192, 8192]",
                                       "[16384, 16384]", "[-5, 10]", "[160, 120]"};
        raw.push_back(Any(kSizes));
        events.push_back({{"frame", Below(300)}, {"resize", Placeholder(raw)}});
        Doc fingers = Doc::array();
        for (size_t i = 0, n = Below(14); i < n; ++i)
          fingers.push_back({static_cast<double>(Below(2000)), static_cast<double>(Below(900)),
                             OneIn(3) ? 0 : static_cast<int>(i)});
        events.push_back({{"frame", Below(300)}, {"touches", fingers}, {"screen", true}});
        return "a resize to " + raw.back() + " and " + std::to_string(fingers.size()) + " fingers";
      }
      default: {  // a huge string
        const size_t length = OneIn(2) ? 65536 + Below(3) : 1 + Below(1000000);
        events.push_back({{"frame", 0}, {"click", std::string(length, 'x')}});
        return "a click on a name of " + std::to_string(length) + " bytes";
      }
    }
  }

  // A change that keeps the script valid, so that the game plays it: input events at any
  // place on or off the screen, clicks on the game's buttons, shots, keys, resizes and frame
  // lengths within their ranges. New events come last, at frames after every frame before.
  std::string Gentle(Doc& doc) {
    Doc& events = doc["events"];
    int last = 0;
    for (const Doc& e : events)
      if (e.contains("frame") && e["frame"].is_number_integer()) last = e["frame"].get<int>();
    const int frame = last + static_cast<int>(Below(120));
    auto pixel = [this] {
      return Doc::array(
          {static_cast<double>(Below(1500)) - 100, static_cast<double>(Below(1000)) - 100});
    };
    switch (Below(9)) {
      case 0: {
        static const char* kKinds[] = {"press", "move", "release"};
        const char* kind = Any(kKinds);
        events.push_back({{"frame", frame}, {kind, pixel()}, {"screen", true}});
        return std::string("a ") + kind + " at frame " + std::to_string(frame);
      }
      case 1: {
        Doc fingers = Doc::array();
        for (size_t i = 0, n = Below(11); i < n; ++i) {
          Doc f = pixel();
          f.push_back(i * 3);
          fingers.push_back(f);
        }
        events.push_back({{"frame", frame}, {"touches", fingers}, {"screen", true}});
        return std::to_string(fingers.size()) + " fingers at frame " + std::to_string(frame);
      }
      case 2: {
        static const char* kNames[] = {
            "Boton pausa",       "Pausa/Reiniciar", "Pausa/Seguir",    "Boton siguiente nivel",
            "Boton personaje 2", "Boton tienda",    "Boton continuar", "Nadie"};
        const char* name = Any(kNames);
        events.push_back({{"frame", frame}, {"click", name}});
        return std::string("a click on ") + name;
      }
      case 3: {
        Doc shoot = {
            {"character", 1 + Below(5)},
            {"pull",
             {static_cast<double>(Below(100)) / 10 - 5, static_cast<double>(Below(100)) / 10 - 5}}};
        if (OneIn(2)) shoot["ability"] = static_cast<double>(Below(30)) / 10;
        events.push_back({{"frame", frame}, {"shoot", shoot}});
        return "a shot at frame " + std::to_string(frame);
      }
      case 4: {
        static const char* kKeys[] = {"escape", "back"};
        Doc key = {{"frame", frame}, {"key", Any(kKeys)}};
        if (OneIn(2)) key["phase"] = OneIn(2) ? "down" : "up";
        events.push_back(key);
        events.push_back({{"frame", frame + 1}, {"scroll", static_cast<double>(Below(21)) - 10}});
        return "a key and a scroll at frame " + std::to_string(frame);
      }
      case 5: {
        static const int kSizes[][2] = {{1, 1},       {160, 120},   {720, 1280}, {1024, 768},
                                        {2400, 1080}, {8192, 4608}, {4608, 8192}};
        const auto& size = kSizes[Below(std::size(kSizes))];
        events.push_back({{"frame", frame}, {"resize", {size[0], size[1]}}});
        return "a resize to " + std::to_string(size[0]) + "x" + std::to_string(size[1]);
      }
      case 6: {
        if (!doc.contains("dts") || !doc["dts"].is_array() || doc["dts"].empty())
          return "no frame lengths to change";
        Doc& dts = doc["dts"];
        for (size_t i = 0, n = 1 + Below(dts.size()); i < n; ++i)
          dts[Below(dts.size())] = OneIn(4) ? 1.0 : static_cast<double>(Below(1000)) / 1000;
        return "frame lengths changed";
      }
      case 7: {
        if (!doc.contains("recording")) return "no header to change";
        static const int kSizes[][2] = {{160, 120}, {1024, 768}, {720, 1280}, {3000, 1000}};
        const auto& size = kSizes[Below(std::size(kSizes))];
        doc["recording"]["window"] = {size[0], size[1]};
        if (OneIn(2)) doc["recording"]["level"] = Below(379);
        if (OneIn(2)) doc["recording"]["seed"] = Below(1000);
        return "the header changed";
      }
      default: {
        static const char* kPaths[] = {"timeScale",
                                       "statics.Ads.coins",
                                       "objects.Perdiste.active",
                                       "statics.CanvasGameManager.spawn",
                                       "scene",
                                       "objects.0"};
        events.push_back({{"frame", frame}, {"expect", {{"path", Any(kPaths)}, {"min", 0}}}});
        return "an expect at frame " + std::to_string(frame);
      }
    }
  }

  // The text as written, then one change to the text itself now and then.
  std::string Damage(std::string& text, std::string& what) {
    switch (Below(8)) {
      case 0: {
        const size_t at = Below(text.size() + 1);
        text.resize(at);
        return what + "; cut at byte " + std::to_string(at);
      }
      case 1: {
        const size_t at = Below(text.size());
        text[at] = "{}[]\",:0-e\\\x01\xff"[Below(13)];
        return what + "; byte " + std::to_string(at) + " changed";
      }
      case 2: {  // the first key of the first event written twice
        const size_t open = text.find('{', text.find("\"events\""));
        const size_t end = text.find_first_of(",}", open);
        if (open == std::string::npos || end == std::string::npos) return what;
        text.insert(open + 1, text.substr(open + 1, end - open - 1) + ",");
        return what + "; a key given twice";
      }
      default:
        return what;
    }
  }

 private:
  // Values are written as text where JSON has no way to hold them (1e400, NaN, deep lists):
  // the document holds a marker until it is written.
  static Doc Placeholder(const std::vector<std::string>& raw) {
    return "@@raw" + std::to_string(raw.size() - 1) + "@@";
  }
  static void Collect(Doc& v, std::vector<Doc*>& out) {
    out.push_back(&v);
    if (v.is_structured())
      for (auto& child : v) Collect(child, out);
  }

  std::string FrameLengths(Doc& doc, std::vector<std::string>& raw) {
    Doc& dts = doc["dts"];
    if (!dts.is_array()) dts = Doc::array();
    switch (Below(4)) {
      case 0:
        if (dts.empty()) dts.push_back(0.016);
        raw.push_back(OneIn(2) ? EdgeNumber() : OtherValue());
        dts[Below(dts.size())] = Placeholder(raw);
        return "a frame length = " + raw.back();
      case 1:
        dts.erase(dts.begin() + static_cast<long>(Below(dts.size() + 1)), dts.end());
        return "frame lengths cut to " + std::to_string(dts.size());
      case 2: {
        // Past the longest run, to it exactly, or a few thousand.
        const size_t longest = 1000000;
        const size_t more = OneIn(4)   ? longest + 1
                            : OneIn(3) ? longest - std::min(dts.size(), longest)
                                       : Below(5000);
        for (size_t i = 0; i < more; ++i) dts.push_back(0);
        return std::to_string(more) + " frame lengths more";
      }
      default:
        raw.push_back(OtherValue());
        doc["dts"] = Placeholder(raw);
        return "frame lengths = " + raw.back();
    }
  }

  std::string Header(Doc& doc, std::vector<std::string>& raw) {
    Doc& h = doc["recording"];
    if (!h.is_object()) h = Doc::object();
    static const char* kFields[] = {"version", "seed", "level", "window", "extra"};
    static const char* kValues[] = {"0",
                                    "2",
                                    "-1",
                                    "378",
                                    "379",
                                    "100000",
                                    "null",
                                    "2147483648",
                                    "[1, 1]",
                                    "[8192, 4608]",
                                    "[16384, 16384]",
                                    "[0, 720]",
                                    "1e400",
                                    "\"1\""};
    const std::string field = Any(kFields);
    raw.push_back(OneIn(4) ? OtherValue() : Any(kValues));
    h[field] = Placeholder(raw);
    return "header " + field + " = " + raw.back();
  }

  std::mt19937_64 rng_;
};

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The document as text, its markers replaced by the raw values they stand for.
std::string Written(const Doc& doc, const std::vector<std::string>& raw) {
  std::string text = doc.dump();
  for (size_t i = raw.size(); i-- > 0;) {
    const std::string marker = "\"@@raw" + std::to_string(i) + "@@\"";
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
      text.replace(at, marker.size(), raw[i]);
      at += raw[i].size();
    }
  }
  return text;
}

// Puts a file that is no regular file at `out`; returns what it is.
std::string Special(const fs::path& out, Mutator& m) {
  switch (m.Below(7)) {
    case 0:
      mkfifo(out.c_str(), 0600);
      return "a FIFO";
    case 1:
      fs::create_directory(out);
      return "a folder";
    case 2:
      fs::create_symlink(out.string() + ".loop", out);
      fs::create_symlink(out, out.string() + ".loop");
      return "a symlink loop";
    case 3:
      fs::create_symlink("/dev/zero", out);
      return "a link to /dev/zero";
    case 4:
      fs::create_symlink("/dev/urandom", out);
      return "a link to /dev/urandom";
    case 5:
      std::ofstream(out).close();
      return "an empty file";
    default:
      std::ofstream(out).close();
      fs::resize_file(out, 300u << 20);
      return "a sparse file of 300 MiB";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s BASE OUT SEED\n", argv[0]);
    return 2;
  }
  const fs::path base = argv[1], out = argv[2];
  Mutator m(std::stoull(argv[3]));
  std::error_code ignored;
  fs::remove_all(out, ignored);
  fs::remove(out.string() + ".loop", ignored);

  Doc doc = Doc::parse(Read(base), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    std::fprintf(stderr, "%s: not a script\n", base.c_str());
    return 1;
  }
  const bool replay = doc.contains("recording");
  std::string what;
  if (m.OneIn(12)) {
    what = "special: " + Special(out, m);
  } else if (m.OneIn(2)) {
    const size_t changes = 1 + m.Below(6);
    what = "gentle: ";
    for (size_t i = 0; i < changes; ++i) what += (i ? "; " : "") + m.Gentle(doc);
    std::ofstream(out, std::ios::binary) << doc.dump();
  } else {
    std::vector<std::string> raw;
    const size_t changes = 1 + m.Below(4);
    for (size_t i = 0; i < changes; ++i) what += (i ? "; " : "") + m.Mutate(doc, raw);
    std::string text = Written(doc, raw);
    what = m.Damage(text, what);
    std::ofstream(out, std::ios::binary) << text;
  }
  std::printf("%s\nmode %s\n", what.c_str(), replay ? "replay" : "script");
  return 0;
}
