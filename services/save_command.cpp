// The "save" command: argument parsing, JSON output and field assignment over the same
// load and atomic store the game uses.
#include "services/save_command.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/application.h"
#include "platform/storage/replace_file.h"
#include "platform/storage/write_access.h"
#include "services/save_file.h"

namespace {

constexpr const char* kUsage =
    "usage: save show [FILE] [--data-dir DIR]\n"
    "       save set FIELD=VALUE ... [--file FILE] [--data-dir DIR]\n"
    "fields: coins cantidad1 cantidad2 cantidad3 cantidad4 cantidad5 niveles nivel1 exp "
    "requisitoUp\n";

// Returns the exit code 1, so a command can report and leave with one return statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "save: %s\n", message.c_str());
  return 1;
}

// JSON has no NaN or infinities; they are spelled as strings so nothing is lost.
nlohmann::ordered_json SingleToJson(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The shortest text that reads back as this float, so 0.1f prints as 0.1.
  char text[32];
  // to_chars writes no terminating zero, so the end pointer is what bounds the text for the parse
  // below. Widening 0.1f directly to double would print as 0.10000000149011612, whereas reparsing
  // the text "0.1" gives the double that prints as 0.1.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  double shortest = 0.0;
  std::from_chars(text, end, shortest);
  return shortest;
}

nlohmann::ordered_json ToJson(const DatosAGuardar& datos) {
  nlohmann::ordered_json json;
  // ordered_json keeps insertion order, so the output follows the member table instead of being
  // sorted by name.
  for (const DatosAGuardarMember& member : kDatosAGuardarMembers) {
    const std::string name(member.name);
    switch (member.type) {
      case NrbfPrimitive::kInt32:
        json[name] = datos.*member.int32Field;
        break;
      case NrbfPrimitive::kSingle:
        json[name] = SingleToJson(datos.*member.singleField);
        break;
      case NrbfPrimitive::kBoolean:
        json[name] = datos.*member.booleanField;
        break;
    }
  }
  return json;
}

void PrintJson(const DatosAGuardar& datos) {
  std::printf("%s\n", ToJson(datos).dump(2).c_str());
}

// Applies "FIELD=VALUE" to datos; desbloqueoNiveles is not settable (the game always writes
// true). Returns an error message, empty on success.
std::string Assign(std::string_view assignment, DatosAGuardar* datos) {
  // Splits at the first equals sign, so "coins=1=2" has the value "1=2", which then fails to
  // parse. An empty field name is reported as unknown.
  const size_t equals = assignment.find('=');
  if (equals == std::string_view::npos) {
    return "expected FIELD=VALUE, got \"" + std::string(assignment) + "\"";
  }
  const std::string_view field = assignment.substr(0, equals);
  const std::string_view value = assignment.substr(equals + 1);
  for (const DatosAGuardarMember& member : kDatosAGuardarMembers) {
    if (member.name != field) continue;
    const char* first = value.data();
    const char* last = value.data() + value.size();
    switch (member.type) {
      case NrbfPrimitive::kInt32: {
        int32_t parsed = 0;
        const auto [end, status] = std::from_chars(first, last, parsed);
        // from_chars stops at the first character it cannot use, so the end must be compared too:
        // "12a" parses 12 but leaves "a" and is refused. Values outside 32 bits come back as an
        // error status. Leading spaces and a plus sign are not accepted.
        if (value.empty() || status != std::errc() || end != last) {
          return std::string(field) + ": \"" + std::string(value) + "\" is not a 32-bit integer";
        }
        datos->*member.int32Field = parsed;
        return {};
      }
      case NrbfPrimitive::kSingle: {
        float parsed = 0.0f;
        const auto [end, status] = std::from_chars(first, last, parsed);
        // Same full-match rule as for integers. A number too large for a float, such as 1e39, is
        // an error and does not become infinity; infinity has to be spelled out.
        if (value.empty() || status != std::errc() || end != last) {
          return std::string(field) + ": \"" + std::string(value) +
                 "\" is not a 32-bit float (NaN, Infinity and -Infinity are allowed)";
        }
        datos->*member.singleField = parsed;
        return {};
      }
      case NrbfPrimitive::kBoolean:
        // Leaves only the switch. The loop finds no other match and the field is reported as
        // unknown, like a misspelt name.
        break;
    }
  }
  return "unknown field \"" + std::string(field) + "\"";
}

// The positional views point into argv and are valid only while it is. The optionals tell an
// option that was not given from one given an empty value.
struct Arguments {
  std::vector<std::string_view> positional;
  std::optional<std::string> file;
  std::optional<std::string> dataDir;
};

// Splits options from positional arguments; returns an error message, empty on success.
std::string ParseArguments(int argc, char** argv, Arguments* out) {
  // Starts at 2 because argv[0] is the command and argv[1] the subcommand.
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--file" || arg == "--data-dir") {
      // The next argument is taken as the value whatever it looks like, even if it starts with
      // dashes. The increment below skips it, and a repeated option keeps its last value.
      if (i + 1 >= argc) return std::string(arg) + " needs a value";
      (arg == "--file" ? out->file : out->dataDir) = argv[++i];
    } else if (arg.starts_with("--")) {
      return "unknown option " + std::string(arg);
    } else {
      out->positional.push_back(arg);
    }
  }
  return {};
}

int Show(const Arguments& args) {
  // The file may be given as a positional argument or with --file, but not both, since neither
  // would clearly win.
  if (args.positional.size() > 1 || (args.file && !args.positional.empty())) {
    return Fail(std::string("show takes one FILE\n") + kUsage);
  }
  const std::string path = args.file                 ? *args.file
                           : args.positional.empty() ? SaveFilePath()
                                                     : std::string(args.positional[0]);
  const SaveLoadResult loaded = LoadSaveFile(path);
  switch (loaded.status) {
    case SaveLoadStatus::kMissing:
      return Fail(path + ": no such file");
    case SaveLoadStatus::kRejected:
      return Fail(path + ": " + loaded.error);
    case SaveLoadStatus::kLoaded:
      break;
  }
  PrintJson(loaded.datos);
  return 0;
}

// The starting values of a set: the file's, else (the file lost) its backup's, else a first
// start's. An empty result means it was refused, with the reason in error.
std::optional<DatosAGuardar> ValuesToChange(const std::string& path, std::string& error) {
  const SaveLoadResult loaded = LoadSaveFile(path);
  switch (loaded.status) {
    case SaveLoadStatus::kLoaded:
      return loaded.datos;
    case SaveLoadStatus::kRejected:
      // Overwriting would throw away whatever the file still holds; the user decides.
      error = path + ": " + loaded.error + " (remove the file to start from new values)";
      return std::nullopt;
    case SaveLoadStatus::kMissing:
      break;
  }
  const SaveLoadResult backup = LoadSaveFile(BackupPathOf(path));
  return backup.status == SaveLoadStatus::kLoaded ? backup.datos : SaveRecordAtStart();
}

int Set(const Arguments& args) {
  if (args.positional.empty()) return Fail(std::string("set needs FIELD=VALUE\n") + kUsage);
  const std::string path = args.file ? *args.file : SaveFilePath();
  // A running game would write over the change (or the change over its progress).
  struct ReleaseAtReturn {
    ~ReleaseAtReturn() { ReleaseDataFolderLock(); }
  } release;
  std::string lockDetail;
  const FolderLock lock = LockDataFolder(ParentFolder(path), &lockDetail);
  if (lock == FolderLock::kInUse) return Fail(path + " not changed: " + lockDetail);
  std::string error;
  std::optional<DatosAGuardar> datos = ValuesToChange(path, error);
  if (!datos) return Fail(error);
  // Validate every assignment before writing anything.
  for (const std::string_view assignment : args.positional) {
    error = Assign(assignment, &*datos);
    if (!error.empty()) return Fail(error + "\n" + kUsage);
  }
  datos->desbloqueoNiveles = true;
  if (StoreSaveFile(path, *datos, &error) != KeptFileStore::kStored)
    return Fail(path + " not written: " + error);
  PrintJson(*datos);
  return 0;
}

}  // namespace

int RunSaveCommand(int argc, char** argv) {
  if (argc < 2) return Fail(std::string("missing subcommand\n") + kUsage);
  Arguments args;
  const std::string error = ParseArguments(argc, argv, &args);
  if (!error.empty()) return Fail(error + "\n" + kUsage);
  // Must come before Show or Set, because SaveFilePath builds the default path from this folder.
  // When a file is named explicitly, that path is used and the folder has no effect on it.
  if (args.dataDir) Application::SetPersistentDataPath(*args.dataDir);

  const std::string_view command = argv[1];
  if (command == "show") return Show(args);
  if (command == "set") {
    // An empty value still counts as given, so without this check Set would try to use the empty
    // path instead of the default one.
    if (args.file && args.file->empty()) return Fail("--file needs a path");
    return Set(args);
  }
  return Fail("unknown subcommand \"" + std::string(command) + "\"\n" + kUsage);
}
