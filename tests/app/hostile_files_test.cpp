// What can be put in place of any file the program reads: a folder, a named
// pipe, a link to an endless device, a file far larger than its kind. Every
// reader refuses each at once, naming the file where it reports errors,
// without waiting, crashing or filling the memory.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/language_file.h"
#include "app/window_placement.h"
#include "engine/ini_file.h"
#include "platform/audio.h"
#include "platform/cursor.h"
#include "platform/instance_lock.h"
#include "platform/music_stream.h"
#include "platform/picture.h"
#include "resume/kept_game.h"
#include "scores/record_file.h"
#include "tests/audio/sound_capture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/time_limit.h"

namespace kirrik {
namespace {

namespace fs = std::filesystem;

enum class Hostile { kFolder, kPipe, kEndlessDevice, kOversized };

// Puts a hostile thing at `file`. The oversized file is sparse: it takes no
// room on the disk, but holds a gigabyte to a reader.
void plant(Hostile kind, const fs::path& file) {
  fs::create_directories(file.parent_path());
  switch (kind) {
    case Hostile::kFolder:
      fs::create_directory(file);
      break;
    case Hostile::kPipe:
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
      break;
    case Hostile::kEndlessDevice:
      fs::create_symlink("/dev/zero", file);
      break;
    case Hostile::kOversized:
      std::ofstream(file).put('\0');
      fs::resize_file(file, std::uintmax_t(1) << 30);
      break;
  }
}

// The most memory the whole test may take: a reader that read a gigabyte
// or an endless device would pass it.
std::size_t peakResidentBytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return std::size_t(usage.ru_maxrss) * 1024;
}

struct Reader {
  const char* what;
  fs::path file;  // relative to the folder
  // Reads the file in `folder`; returns the error the reader reports, or
  // "refused" where it reports none (a sound left silent), or "" when it
  // took the file.
  std::function<std::string(const fs::path& folder)> read;
  bool takesLargeFiles = false;  // the lock reads nothing, so size is no matter
};

TEST(HostileFiles, EveryReaderRefusesEachAtOnce) {
  ScratchFolder scratch("kirrik-hostile");
  test::DiskCapture capture(scratch.path());
  AudioLibrary audio;
  ASSERT_TRUE(audio.init());
  const Reader readers[] = {
      {"picture", "media/main.jpg",
       [](const fs::path& f) { return loadPicture(f / "media/main.jpg").error; }},
      {"cursor", "data/m1.cur",
       [](const fs::path& f) { return loadCursor(f / "data/m1.cur").error; }},
      {"language file", "sound/mylng.cfg",
       [](const fs::path& f) { return readLanguageFile(f).error; }},
      {"settings", "kirrik.ini",
       [](const fs::path& f) {
         classIniFile settings;
         settings.setINIFileName((f / "kirrik.ini").string());
         return settings.ReadError().value_or("");
       }},
      {"effect", "sound/po.wav",
       [&audio](const fs::path& f) {
         return audio.loadSample(f / "sound/po.wav", 1) == 0 ? "refused" : "";
       }},
      {"music stream", "sound/m1.ogg",
       [](const fs::path& f) {
         return MusicStream::open(f / "sound/m1.ogg", 44100, 2) == nullptr ? "refused" : "";
       }},
      {"lock", "kirrik.lock",
       [](const fs::path& f) {
         const InstanceLock lock = InstanceLock::acquire(f);
         return lock.state() == InstanceLock::State::kUnavailable ? lock.error() : "";
       },
       true},
  };
  const Hostile kinds[] = {Hostile::kFolder, Hostile::kPipe, Hostile::kEndlessDevice,
                           Hostile::kOversized};
  const char* kindNames[] = {"folder", "named pipe", "link to /dev/zero", "oversized file"};
  const std::size_t memoryBefore = peakResidentBytes();
  for (const Reader& reader : readers) {
    for (int k = 0; k < 4; ++k) {
      if (kinds[k] == Hostile::kOversized && reader.takesLargeFiles) continue;
      SCOPED_TRACE(std::string(reader.what) + ", " + kindNames[k]);
      const ScratchFolder folder("kirrik-hostile");
      plant(kinds[k], folder.path() / reader.file);
      const TimeLimit limit(20);
      const std::string error = reader.read(folder.path());
      EXPECT_FALSE(error.empty());
      if (error != "refused") {
        EXPECT_NE(error.find(reader.file.filename().string()), std::string::npos) << error;
      }
    }
  }
  EXPECT_LT(peakResidentBytes() - memoryBefore, std::size_t(64) << 20);
}

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A program folder that every user may write to, and another user's private
// files: a link to one planted at the name of a file the player's copy of
// the program reads and writes (or that user's own file left there, or a
// hard link to it) must never bring what it holds into a file of the
// player's, which anyone could then read.
TEST(HostileFiles, NoFileThePlayerKeepsTakesInAnotherUsersFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make the files of a second user";
  constexpr uid_t kOtherUser = 65534;
  const std::string secret = "hunter2";
  KeptGame game;
  game.state.gameRunning = true;
  game.state.board[0][0] = game.state.board[0][1] = 2;
  game.state.score = 4242;
  ScoreRecord record;
  record.ranking.scores = {90000, 8, 7, 6, 5, 4, 3, 2};
  record.ranking.names[0] = secret;
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"window.ini", "[Window]\nWidth=800\nHeight=600\nFullscreen=0\npassword=" + secret + "\n"},
      {"mirvak.src", encodeRecord(record)},
      {"ranked.game", encodeGame(game)}};
  enum class Plant { kLink, kHardLink, kTheirFile };
  for (const Plant plant : {Plant::kLink, Plant::kHardLink, Plant::kTheirFile}) {
    const ScratchFolder others("kirrik-other-user");
    const ScratchFolder shared("kirrik-shared");
    ::chmod(shared.path().c_str(), 0777);
    for (const auto& file : files) {
      const fs::path theirs = others.path() / file.name;
      std::ofstream(theirs, std::ios::binary) << file.bytes;
      ASSERT_EQ(::chown(theirs.c_str(), kOtherUser, kOtherUser), 0);
      ASSERT_EQ(::chmod(theirs.c_str(), 0600), 0);
      const fs::path planted = shared.path() / file.name;
      switch (plant) {
        case Plant::kLink:
          fs::create_symlink(theirs, planted);
          break;
        case Plant::kHardLink:
          fs::create_hard_link(theirs, planted);
          break;
        case Plant::kTheirFile:
          fs::copy_file(theirs, planted);
          break;
      }
      if (plant == Plant::kTheirFile) {
        ASSERT_EQ(::chown(planted.c_str(), kOtherUser, kOtherUser), 0);
      }
    }
    SCOPED_TRACE(plant == Plant::kLink       ? "link"
                 : plant == Plant::kHardLink ? "hard link"
                                             : "their file");

    // The player plays: each file is read, then written at the end.
    EXPECT_FALSE(readWindowPlacement(windowPlacementFile(shared.path())));
    const ScoreRecord read = loadSCO(shared.path() / "mirvak.src", ScoreRecord{}, 45000);
    EXPECT_NE(read.ranking.scores[0], 90000);
    const KeptGameLoad kept = takeKeptGame(shared.path() / "ranked.game", false);
    EXPECT_FALSE(kept.game);
    EXPECT_NE(kept.message.find(plant == Plant::kLink ? "symbolic link" : "another user"),
              std::string::npos)
        << kept.message;
    EXPECT_TRUE(saveWindowPlacement(windowPlacementFile(shared.path()), {1024, 768, false}));
    (void)saveSCO(shared.path() / "mirvak.src", read);
    KeptGame played = game;
    played.state.score = 1;
    (void)keepGame(shared.path() / "ranked.game", played);

    // Their files are as they were, and none of the player's holds the secret.
    for (const auto& file : files) EXPECT_EQ(contents(others.path() / file.name), file.bytes);
    for (const auto& entry : fs::directory_iterator(shared.path())) {
      struct stat status {};
      ASSERT_EQ(::lstat(entry.path().c_str(), &status), 0);
      if (status.st_uid == kOtherUser || S_ISLNK(status.st_mode)) continue;
      EXPECT_EQ(contents(entry.path()).find(secret), std::string::npos) << entry.path();
      EXPECT_EQ(contents(entry.path()).find(encodeGame(game)), std::string::npos) << entry.path();
    }
  }
}

}  // namespace
}  // namespace kirrik
