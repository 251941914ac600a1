// The "save" command on temporary folders: show and set on files the game writes, and the
// errors that must leave the file alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "services/ads.h"
#include "services/save_command.h"
#include "services/save_file.h"
#include "tests/services/save_test_support.h"

namespace {

// Runs the save command in-process and checks its exit code, its output and the file it leaves
// behind. RunSave turns a list of words into an argv call and captures both streams in an Outcome.
// Game-side files come from setting the static Ads fields and calling Guardar, and Cargar shows
// that the game accepts what the command wrote. The fixture gives each test its own folder and
// resets the Ads state around it.
struct Outcome {
  int code;
  std::string out;
  std::string err;
};

// Takes the words by value because argv needs writable char pointers; they point into storage,
// which must stay unchanged until the command returns. The first word is the command name "save",
// not a program path.
Outcome RunSave(std::vector<std::string> storage) {
  std::vector<char*> argv;
  for (std::string& arg : storage) argv.push_back(arg.data());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int code = RunSaveCommand(static_cast<int>(argv.size()), argv.data());
  // Braced initialisers run left to right, and both captures end here, so the next RunSave can
  // start new ones.
  Outcome outcome{code, ::testing::internal::GetCapturedStdout(),
                  ::testing::internal::GetCapturedStderr()};
  return outcome;
}

using SaveCommand = save_test::DataDirTest;

TEST_F(SaveCommand, ShowPrintsWhatTheGameSaved) {
  Ads::coins = 77;
  Ads::cantidad = {1, 2, 3, 4, 5};
  Ads::exp = 0.1f;
  Ads::Guardar();

  const Outcome shown = RunSave({"save", "show"});
  ASSERT_EQ(shown.code, 0) << shown.err;
  const nlohmann::json json = nlohmann::json::parse(shown.out);
  EXPECT_EQ(json["coins"], 77);
  EXPECT_EQ(json["cantidad3"], 3);
  EXPECT_EQ(json["cantidad5"], 5);
  EXPECT_EQ(json["niveles"], 0);
  EXPECT_EQ(json["requisitoUp"], 100.0);
  EXPECT_EQ(json["desbloqueoNiveles"], true);
  // Checked on the raw text, because parsing would hide the format: 0.1f widened to double would
  // print as 0.10000000149011612.
  EXPECT_NE(shown.out.find("\"exp\": 0.1"), std::string::npos) << shown.out;
  EXPECT_EQ(json.size(), 11u);
}

TEST_F(SaveCommand, ShowOfAnotherFileAndOfAnotherDataFolder) {
  const std::string other = dir_ + "/copy.yin";
  DatosAGuardar datos = SaveRecordAtStart();
  datos.coins = 5;
  std::string error;
  ASSERT_EQ(StoreSaveFile(other, datos, &error), KeptFileStore::kStored) << error;
  EXPECT_EQ(nlohmann::json::parse(RunSave({"save", "show", other}).out)["coins"], 5);

  const std::string folder = dir_ + "/elsewhere";
  datos.coins = 6;
  std::filesystem::create_directory(folder);
  ASSERT_EQ(StoreSaveFile(folder + "/12122.yin", datos, &error), KeptFileStore::kStored) << error;
  const Outcome shown = RunSave({"save", "show", "--data-dir", folder});
  ASSERT_EQ(shown.code, 0) << shown.err;
  EXPECT_EQ(nlohmann::json::parse(shown.out)["coins"], 6);
}

TEST_F(SaveCommand, ShowFailsWithTheReason) {
  const Outcome missing = RunSave({"save", "show"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("no such file"), std::string::npos) << missing.err;
  EXPECT_TRUE(missing.out.empty());

  // The first byte is a record type; the four-byte number after it starts at offset 1 but only two
  // bytes remain, hence the offset in the message.
  save_test::WriteBytes(SavePath(), {0, 1, 0});
  const Outcome cut = RunSave({"save", "show"});
  EXPECT_EQ(cut.code, 1);
  EXPECT_NE(cut.err.find("truncated at offset 1"), std::string::npos) << cut.err;
}

TEST_F(SaveCommand, SetOnAbsentFileStartsFromStartValuesAndTheGameLoadsIt) {
  const Outcome set = RunSave({"save", "set", "coins=250", "cantidad3=4", "exp=-2.5"});
  ASSERT_EQ(set.code, 0) << set.err;
  EXPECT_TRUE(storage_test::NamesStartingWith(dir_, "12122.yin.tmp").empty());

  Ads::Cargar();
  EXPECT_EQ(Ads::coins, 250);
  EXPECT_EQ(Ads::cantidad, (std::array<int32_t, 5>{0, 0, 4, 0, 0}));
  EXPECT_EQ(Ads::exp, -2.5f);
  EXPECT_EQ(Ads::requisitoUp, 100.0f);
}

TEST_F(SaveCommand, SetChangesOnlyTheNamedFieldsOfTheGamesFile) {
  Ads::coins = 10;
  Ads::cantidad = {1, 1, 1, 1, 1};
  Ads::niveles = 8;
  Ads::requisitoUp = 300.0f;
  Ads::Guardar();

  const std::string file = SavePath();
  const Outcome set =
      RunSave({"save", "set", "cantidad1=0", "nivel1=-3", "requisitoUp=inf", "--file", file});
  ASSERT_EQ(set.code, 0) << set.err;
  // JSON has no number for infinity or NaN, so show and set print them as strings.
  EXPECT_EQ(nlohmann::json::parse(set.out)["requisitoUp"], "Infinity");

  // Clears the values still held in memory, so the checks below can only pass with what the file
  // supplies.
  Ads::ResetProgressState();
  Ads::Cargar();
  EXPECT_EQ(Ads::coins, 10);
  EXPECT_EQ(Ads::cantidad, (std::array<int32_t, 5>{0, 1, 1, 1, 1}));
  EXPECT_EQ(Ads::niveles, 8);
  EXPECT_EQ(Ads::nivel1, -3);
  EXPECT_TRUE(std::isinf(Ads::requisitoUp));

  const Outcome shown = RunSave({"save", "show"});
  EXPECT_EQ(nlohmann::json::parse(shown.out)["requisitoUp"], "Infinity");
  ASSERT_EQ(RunSave({"save", "set", "exp=NaN"}).code, 0);
  EXPECT_EQ(nlohmann::json::parse(RunSave({"save", "show"}).out)["exp"], "NaN");
}

// The file is compared byte for byte after each bad request. The limits are tested just outside
// the range: 2147483648 is one above the largest int32, and 1e39 exceeds the largest float, about
// 3.4e38. In the row with coins=1 and exp=x the first assignment is valid, yet it must not reach
// the file.
TEST_F(SaveCommand, InvalidRequestsFailAndLeaveTheFileAlone) {
  Ads::coins = 12;
  Ads::Guardar();
  const std::vector<uint8_t> before = save_test::ReadBytes(SavePath());

  struct Case {
    std::vector<std::string> args;
    const char* errorPart;
  };
  const Case cases[] = {
      {{"save"}, "missing subcommand"},
      {{"save", "erase"}, "unknown subcommand"},
      {{"save", "set"}, "set needs FIELD=VALUE"},
      {{"save", "set", "gold=5"}, "unknown field \"gold\""},
      {{"save", "set", "desbloqueoNiveles=0"}, "unknown field"},
      {{"save", "set", "coins"}, "expected FIELD=VALUE"},
      {{"save", "set", "coins="}, "not a 32-bit integer"},
      {{"save", "set", "coins=12abc"}, "not a 32-bit integer"},
      {{"save", "set", "coins=2147483648"}, "not a 32-bit integer"},
      {{"save", "set", "coins=1.5"}, "not a 32-bit integer"},
      {{"save", "set", "exp=1e39"}, "not a 32-bit float"},
      {{"save", "set", "exp=fast"}, "not a 32-bit float"},
      {{"save", "set", "coins=1", "exp=x"}, "not a 32-bit float"},  // nothing half-applied
      {{"save", "set", "coins=1", "--file"}, "--file needs a value"},
      {{"save", "set", "coins=1", "--force"}, "unknown option --force"},
      {{"save", "show", "a", "b"}, "show takes one FILE"},
  };
  for (const Case& c : cases) {
    // RunSave gets a copy of the words, so c.args stays usable in the failure messages.
    const Outcome outcome = RunSave(c.args);
    EXPECT_EQ(outcome.code, 1) << c.args.back();
    EXPECT_NE(outcome.err.find(c.errorPart), std::string::npos)
        << c.args.back() << ": " << outcome.err;
    EXPECT_EQ(save_test::ReadBytes(SavePath()), before) << c.args.back();
  }
}

// Unlike an absent file, an unreadable one is no reason to begin from start values: set must fail
// and keep the four bytes as they are.
TEST_F(SaveCommand, SetRefusesToOverwriteAFileItCannotDecode) {
  save_test::WriteBytes(SavePath(), {0, 1, 2, 3});
  const Outcome set = RunSave({"save", "set", "coins=1"});
  EXPECT_EQ(set.code, 1);
  EXPECT_NE(set.err.find("truncated"), std::string::npos) << set.err;
  EXPECT_EQ(save_test::ReadBytes(SavePath()), (std::vector<uint8_t>{0, 1, 2, 3}));
}

}  // namespace
