// Ads progress state through the save file on disk: first start, save and load, the last
// charge spent, the level that is never saved, a save into a folder that is gone. (Damaged
// files, backups and failing disks: save_keeping_test.cpp.)
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>

#include "menu/level_manager.h"
#include "services/ads.h"
#include "services/nrbf_writer.h"
#include "services/save_file.h"
#include "tests/services/save_test_support.h"

namespace {

// Read while the program starts, before any test can touch it: a start of the game must
// begin at level 1. Constant initialisation of LevelManager::nivel makes this read safe.
const int32_t kNivelAtProgramStart = LevelManager::nivel;

class ProgressSave : public save_test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    LevelManager::nivel = 1;
  }

  static void SetSampleProgress() {
    Ads::coins = 321;
    Ads::cantidad = {4, 0, 1, 9, 2};
    Ads::niveles = 3;
    Ads::nivel1 = 2;
    Ads::exp = 42.5f;
    Ads::requisitoUp = 150.0f;
  }

  static void ExpectSampleProgress() {
    EXPECT_EQ(Ads::coins, 321);
    EXPECT_EQ(Ads::cantidad, (std::array<int32_t, 5>{4, 0, 1, 9, 2}));
    EXPECT_EQ(Ads::niveles, 3);
    EXPECT_EQ(Ads::nivel1, 2);
    EXPECT_EQ(Ads::exp, 42.5f);
    EXPECT_EQ(Ads::requisitoUp, 150.0f);
  }

  // Values no file holds, to show a load really replaced them.
  static void Scramble() {
    Ads::coins = -5;
    Ads::cantidad = {7, 7, 7, 7, 7};
    Ads::niveles = Ads::nivel1 = 99;
    Ads::exp = Ads::requisitoUp = -1.0f;
  }
};

TEST_F(ProgressSave, PathIsTheDataFolderAndTheFixedName) {
  EXPECT_EQ(SaveFilePath(), dir_ + "/12122.yin");
}

TEST_F(ProgressSave, FirstStartWithoutFileKeepsStartValuesAndLogsPathAndError) {
  Ads::Cargar();
  EXPECT_EQ(Ads::coins, 0);
  EXPECT_EQ(Ads::cantidad, (std::array<int32_t, 5>{0, 0, 0, 0, 0}));
  EXPECT_EQ(Ads::niveles, 0);
  EXPECT_EQ(Ads::nivel1, 0);
  EXPECT_EQ(Ads::exp, 0.0f);
  EXPECT_EQ(Ads::requisitoUp, 100.0f);
  EXPECT_TRUE(LogHas(SavePath()));
  EXPECT_TRUE(LogHas("Error"));
  EXPECT_FALSE(std::filesystem::exists(SavePath())) << "a load must not create the file";
}

TEST_F(ProgressSave, SavedStateLoadsBackIntoAFreshStateAndReloadChangesNothing) {
  SetSampleProgress();
  Ads::Guardar();
  ASSERT_TRUE(std::filesystem::exists(SavePath()));

  const SaveLoadResult onDisk = LoadSaveFile(SavePath());
  ASSERT_EQ(onDisk.status, SaveLoadStatus::kLoaded) << onDisk.error;
  EXPECT_TRUE(onDisk.datos.desbloqueoNiveles);
  EXPECT_EQ(onDisk.datos.cantidad4, 9);

  Ads::Cargar();  // a second services object loading over the held values
  ExpectSampleProgress();

  Scramble();
  Ads::Cargar();
  ExpectSampleProgress();
  EXPECT_FALSE(LogHas("Error"));
}

TEST_F(ProgressSave, SpendingTheLastChargeReachesTheFileAtOnce) {
  Ads::cantidad[2] = 1;
  Ads::Guardar();
  Ads::cantidad[2] -= 1;  // the power-up spends its last charge, then saves
  Ads::Guardar();

  const SaveLoadResult onDisk = LoadSaveFile(SavePath());
  ASSERT_EQ(onDisk.status, SaveLoadStatus::kLoaded) << onDisk.error;
  EXPECT_EQ(onDisk.datos.cantidad3, 0);

  Scramble();  // a new start loads over whatever the process held
  Ads::Cargar();
  EXPECT_EQ(Ads::cantidad[2], 0);
}

TEST_F(ProgressSave, LevelToPlayStartsAtOneAndIsNeverSavedOrLoaded) {
  EXPECT_EQ(kNivelAtProgramStart, 1);
  LevelManager::nivel = 57;
  Ads::Guardar();
  LevelManager::nivel = 1;  // the new start
  Ads::Cargar();
  EXPECT_EQ(LevelManager::nivel, 1);
}

TEST_F(ProgressSave, SaveIntoAVanishedFolderIsLoggedNotFatal) {
  Application::SetPersistentDataPath(dir_ + "/gone");
  std::filesystem::remove_all(dir_ + "/gone");
  Ads::coins = 3;
  Ads::Guardar();
  EXPECT_TRUE(LogHas("not written"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/gone"));
}

}  // namespace
