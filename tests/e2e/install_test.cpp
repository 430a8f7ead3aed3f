// Kirrik installed like a Linux game: into a prefix, started from another
// folder, finding its data in PREFIX/share/kirrik and keeping its record in
// the player's data folder.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/e2e/game_session.h"

namespace kirrik::e2e {
namespace {

namespace fs = std::filesystem;

TEST(Install, TheInstalledProgramStartsFromAnotherFolderAndEndsByItsExitButton) {
  GameSession session;
  const fs::path prefix = session.sandbox().root() / "prefix";
  const std::string install = "cmake --install \"" KIRRIK_BUILD_DIR "\" --prefix \"" +
                              prefix.string() + "\" > \"" + session.outputFile().string() +
                              "\" 2>&1";
  ASSERT_EQ(std::system(install.c_str()), 0) << session.output();
  for (const char* file : {"bin/kirrik", "share/kirrik/kirrik.ini", "share/kirrik/media/main.jpg",
                           "share/applications/org.kirrik.Kirrik.desktop",
                           "share/metainfo/org.kirrik.Kirrik.metainfo.xml",
                           "share/icons/hicolor/16x16/apps/org.kirrik.Kirrik.png",
                           "share/icons/hicolor/256x256/apps/org.kirrik.Kirrik.png",
                           "share/icons/hicolor/scalable/apps/org.kirrik.Kirrik.svg"}) {
    EXPECT_TRUE(fs::exists(prefix / file)) << file;
  }

  ASSERT_EQ(session.startAndLeaveByTheTitle(prefix / "bin/kirrik"), "");

  // The record lives with the player, never beside the installed program.
  EXPECT_TRUE(fs::is_directory(session.sandbox().home() / ".local/share/kirrik"));
  EXPECT_FALSE(fs::exists(prefix / "bin/mirvak.src"));
  EXPECT_FALSE(fs::exists(prefix / "share/kirrik/mirvak.src"));
}

}  // namespace
}  // namespace kirrik::e2e
