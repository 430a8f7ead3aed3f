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
#include <string>

#include "app/language_file.h"
#include "engine/ini_file.h"
#include "platform/audio.h"
#include "platform/cursor.h"
#include "platform/instance_lock.h"
#include "platform/music_stream.h"
#include "platform/picture.h"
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

}  // namespace
}  // namespace kirrik
