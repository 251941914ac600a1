// Script files read as a stream: the text is parsed once, each element of "events" is built as
// a small JSON value of its own, checked and turned into a compact ScriptEvent, then dropped;
// frame lengths go straight into their list. So a file of a million events never exists as a
// million JSON objects, and every value that passes a limit (a number out of double range,
// nesting, a huge string) stops the reading with the event and field named.
#include <algorithm>
#include <limits>

#include "platform/storage/regular_file.h"
#include "scripted_play/script.h"
#include "scripted_play/script_fields.h"

using Json = nlohmann::json;

namespace {
// Limits of one value built apart (an event, the header, a comment): they bound the memory
// one element of the file can take, whatever its text.
constexpr int kMaxDepth = 32;
constexpr size_t kMaxValues = 4096;
constexpr size_t kMaxStringBytes = 64 * 1024;
// Values all the "equals" of a script may keep together.
constexpr size_t kMaxKeptValues = 1000000;
// Longest excerpt of the text quoted in a message.
constexpr size_t kMaxQuoted = 40;

std::string Quote(const std::string& field) {
  return "field \"" + field + "\": ";
}

std::string Excerpt(std::string text) {
  if (text.size() > kMaxQuoted) text = text.substr(0, kMaxQuoted) + "...";
  return text;
}

// Builds one JSON value from parse events within the limits above, refusing a key given twice
// in one object. Knows the field being read, for messages.
class BoundedValue {
 public:
  void Reset() {
    root_ = nullptr;
    open_.clear();
    values_ = 0;
  }
  bool building() const { return !open_.empty(); }
  Json& root() { return root_; }
  size_t values() const { return values_; }
  // The problem that stopped the building.
  const std::string& problem() const { return problem_; }

  bool Put(Json v) {
    if (Json* slot = Slot()) {
      *slot = std::move(v);
      return true;
    }
    return false;
  }
  bool PutString(std::string& s) {
    if (s.size() > kMaxStringBytes)
      return Fail("is a string longer than " + std::to_string(kMaxStringBytes) + " bytes");
    return Put(Json(std::move(s)));
  }
  bool Open(Json::value_t type) {
    if (open_.size() >= static_cast<size_t>(kMaxDepth))
      return Fail("nests deeper than " + std::to_string(kMaxDepth) + " levels");
    Json* slot = Slot();
    if (slot == nullptr) return false;
    *slot = Json(type);
    open_.push_back({slot, {}});
    return true;
  }
  bool Key(std::string& key) {
    if (key.size() > kMaxStringBytes)
      return Fail("has a key longer than " + std::to_string(kMaxStringBytes) + " bytes");
    Container& top = open_.back();
    if (top.value->contains(key)) {
      top.key = std::move(key);
      return Fail("is given twice");
    }
    top.key = std::move(key);
    return true;
  }
  void Close() { open_.pop_back(); }

  // Where the value being read sits, from the root: "shoot.pull[0]", "t", "".
  std::string Path() const {
    std::string path;
    for (const Container& o : open_) {
      if (o.value->is_object()) {
        if (!path.empty()) path += '.';
        path += o.key;
      } else {
        path += "[" + std::to_string(o.value->size()) + "]";
      }
    }
    return path;
  }
  // The first event kind among the root object's keys so far, for messages.
  const char* KindSoFar() const {
    if (!root_.is_object()) return nullptr;
    for (auto it = root_.begin(); it != root_.end(); ++it)
      if (auto kind = ScriptEventKindNamed(it.key())) return ScriptEventKindName(*kind);
    if (!open_.empty())
      if (auto kind = ScriptEventKindNamed(open_.front().key)) return ScriptEventKindName(*kind);
    return nullptr;
  }

 private:
  struct Container {
    Json* value;
    std::string key;  // objects: the member being read
  };

  // Where the next value goes: the root, the end of the open list or the open object's member.
  Json* Slot() {
    if (++values_ > kMaxValues) {
      Fail("holds more than " + std::to_string(kMaxValues) + " values");
      return nullptr;
    }
    if (open_.empty()) return &root_;
    Container& top = open_.back();
    if (top.value->is_array()) {
      auto& list = top.value->get_ref<Json::array_t&>();
      list.emplace_back();
      return &list.back();
    }
    return &(*top.value)[top.key];
  }
  bool Fail(std::string problem) {
    problem_ = std::move(problem);
    return false;
  }

  Json root_;
  std::vector<Container> open_;
  size_t values_ = 0;
  std::string problem_;
};

// The parse events of a whole script, in the nlohmann SAX interface.
class ScriptStream {
 public:
  explicit ScriptStream(Script& out) : out_(out) {}

  // The message of the first fault, once parsing stopped.
  const std::string& error() const { return error_; }
  // After the parser accepted the whole text: the checks of what must be there.
  bool Finish() {
    if (!seen_[kEvents]) return Stop(Quote("events") + "must be a list of events");
    return true;
  }

  bool null() { return Scalar(nullptr); }
  bool boolean(bool v) { return Scalar(v); }
  bool number_integer(Json::number_integer_t v) { return Scalar(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Scalar(v); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Scalar(v); }
  bool binary(Json::binary_t&) { return Stop("not JSON: binary data"); }
  bool string(Json::string_t& v) {
    if (value_.building() || Starts()) return Built(value_.PutString(v));
    return Scalar(v);
  }

  bool start_object(size_t) {
    if (depth_ == 0) {
      depth_ = 1;
      return true;
    }
    if (value_.building() || Starts()) return Built(value_.Open(Json::value_t::object));
    return NotAList();
  }
  bool start_array(size_t) {
    if (depth_ == 0) return Stop("must be an object with an \"events\" list");
    if (value_.building() || Starts()) return Built(value_.Open(Json::value_t::array));
    if (depth_ == 1 && (section_ == kEvents || section_ == kDts)) {
      depth_ = 2;
      index_ = 0;
      return true;
    }
    return NotAList();
  }
  bool key(Json::string_t& k) {
    if (value_.building()) return Built(value_.Key(k));
    // The script's own fields.
    Section s = kNone;
    for (int i = 0; i < kSections; ++i)
      if (k == kSectionNames[i]) s = static_cast<Section>(i);
    if (s == kNone) return Stop(Quote(Excerpt(k)) + "is not a field of a script");
    if (seen_[s]) return Stop(Quote(k) + "is given twice");
    seen_[s] = true;
    section_ = s;
    return true;
  }
  bool end_object() {
    if (value_.building()) {
      value_.Close();
      return value_.building() || Complete();
    }
    depth_ = 0;  // the script's end
    return true;
  }
  bool end_array() {
    if (value_.building()) {
      value_.Close();
      return value_.building() || Complete();
    }
    depth_ = 1;  // the end of "events" or "dts"
    return true;
  }

  bool parse_error(size_t, const std::string& token, const nlohmann::detail::exception& e) {
    // 406: a number out of double range; the parser says no more than that.
    if (e.id == 406) return Fault(Where(), "is a number out of range (" + Excerpt(token) + ")");
    std::string what = e.what();
    if (what.size() > 200) what = what.substr(0, 200) + "...";
    return Stop("not JSON: " + what);
  }

 private:
  enum Section { kEvents, kRecording, kDts, kComment, kSections, kNone = kSections };
  static constexpr const char* kSectionNames[kSections] = {"events", "recording", "dts", "comment"};

  // A value begins where one is built apart: an element of "events", the header, a comment.
  bool Starts() {
    if ((depth_ == 2 && section_ == kEvents) ||
        (depth_ == 1 && (section_ == kRecording || section_ == kComment))) {
      value_.Reset();
      return true;
    }
    return false;
  }

  template <class V>
  bool Scalar(V&& v) {
    if (depth_ == 0) return Stop("must be an object with an \"events\" list");
    if (value_.building() || Starts())
      return Built(value_.Put(Json(std::forward<V>(v)))) && (value_.building() || Complete());
    if (depth_ == 2 && section_ == kDts) return FrameLength(Json(std::forward<V>(v)));
    return NotAList();
  }

  // After a step of building: stop with the builder's problem, at its field.
  bool Built(bool ok) {
    if (ok) return true;
    return Fault(Where(), value_.problem());
  }

  bool NotAList() {
    if (depth_ == 2)
      return Stop(Quote("dts[" + std::to_string(index_) + "]") + "must be seconds in [0, 1]");
    if (section_ == kEvents) return Stop(Quote("events") + "must be a list of events");
    return Stop(Quote("dts") + "must be a list of frame lengths");
  }

  bool FrameLength(const Json& v) {
    const std::string field = "dts[" + std::to_string(index_) + "]";
    if (index_ >= static_cast<size_t>(kMaxScriptFrames))
      return Stop(Quote("dts") + "holds more than " + std::to_string(kMaxScriptFrames) +
                  " frames (the longest run)");
    if (!v.is_number() || !IsFrameLength(v.get<double>()))
      return Stop(Quote(field) + "must be seconds in [0, 1]");
    out_.dts.push_back(static_cast<float>(v.get<double>()));
    ++index_;
    return true;
  }

  // A value built apart is whole.
  bool Complete() {
    if (section_ == kComment) return true;
    if (section_ == kRecording) {
      RecordingHeader header;
      if (auto f = ReadRecordingHeader(value_.root(), header))
        return Stop(Quote(f->field) + f->what);
      out_.recording = header;
      return true;
    }
    ScriptEvent e;
    auto fault = ReadScriptEvent(value_.root(), e);
    if (!fault && e.when == ScriptEvent::When::kTime && e.t < lastT_)
      fault = ScriptFault{
          "t", "goes backwards (" + std::to_string(e.t) + " after " + std::to_string(lastT_) + ")"};
    if (!fault && e.when == ScriptEvent::When::kFrame && e.frame < lastFrame_)
      fault = ScriptFault{"frame", "goes backwards (" + std::to_string(e.frame) + " after " +
                                       std::to_string(lastFrame_) + ")"};
    if (!fault && e.kind() == ScriptEventKind::kExpect && e.expect().equals) {
      keptValues_ += value_.values();
      if (keptValues_ > kMaxKeptValues)
        fault = ScriptFault{"expect.equals", "takes the script's expectations past " +
                                                 std::to_string(kMaxKeptValues) + " values"};
    }
    if (fault) return Fault(fault->field, fault->what);
    if (e.when == ScriptEvent::When::kTime) lastT_ = e.t;
    if (e.when == ScriptEvent::When::kFrame) lastFrame_ = e.frame;
    out_.events.push_back(std::move(e));
    ++index_;
    return true;
  }

  // The field being read, as messages name it.
  std::string Where() const {
    const std::string inner = value_.building() ? value_.Path() : "";
    switch (section_) {
      case kEvents:
        return depth_ >= 2 ? inner : "events";
      case kDts:
        return depth_ >= 2 ? "dts[" + std::to_string(index_) + "]" : "dts";
      case kRecording:
        return inner.empty() ? "recording" : "recording." + inner;
      case kComment:
        return "comment";
      case kNone:
        break;
    }
    return "";
  }

  // Stops with a fault at `field`: inside an event, the message names the event first.
  bool Fault(const std::string& field, const std::string& what) {
    std::string text = field.empty() ? what : Quote(field) + what;
    if (section_ == kEvents && depth_ >= 2) {
      std::string event = "event " + std::to_string(index_);
      if (const char* kind = value_.KindSoFar()) event += std::string(" (") + kind + ")";
      text = event + ": " + text;
    }
    return Stop(text);
  }

  bool Stop(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  Script& out_;
  std::string error_;
  int depth_ = 0;  // 1 inside the script's object, 2 inside its "events" or "dts" list
  Section section_ = kNone;
  bool seen_[kSections] = {};
  size_t index_ = 0;  // the element of "events" or "dts" being read
  BoundedValue value_;
  double lastT_ = -1;
  int lastFrame_ = -1;
  size_t keptValues_ = 0;
};
}  // namespace

bool ParseScript(std::string_view text, Script& out, std::string& error) {
  out = Script{};
  // The JSON reader takes a NUL byte for the end of its text, so whatever follows one would be
  // dropped unread; JSON has no place for a raw NUL anyway.
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
    error = "holds a NUL byte at offset " + std::to_string(nul) + ": not JSON";
    return false;
  }
  ScriptStream stream(out);
  bool ok = false;
  try {
    ok = Json::sax_parse(text, &stream) && stream.Finish();
  } catch (const std::exception& e) {
    // Memory ran out, or the library met what it does not report through the handler.
    error = std::string("cannot be read: ") + e.what();
    out = Script{};
    return false;
  }
  if (ok) return true;
  error = stream.error().empty() ? "not JSON" : stream.error();
  out = Script{};
  return false;
}

bool LoadScriptFile(const std::string& path, Script& out, std::string& error) {
  FileReadResult file = ReadRegularFile(path, kMaxScriptFileBytes);
  switch (file.status) {
    case FileReadStatus::kRead:
      break;
    case FileReadStatus::kNotRegular:
      return error = path + ": is " + file.error + ", not a script file", false;
    case FileReadStatus::kTooLarge:
      return error = path + ": larger than " + std::to_string(kMaxScriptFileBytes >> 20) + " MiB",
             false;
    case FileReadStatus::kMissing:
    case FileReadStatus::kFailed:
      return error = path + ": cannot be read (" + file.error + ")", false;
  }
  if (!ParseScript(file.bytes, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}
