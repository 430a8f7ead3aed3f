// save-stress: two processes save the score record and the settings file in
// a loop while this one reads both files over and over; every read must find
// a whole file. Prints the counts and ends with status 1 when a save failed
// or a read found a damaged file.
//   save-stress [--seconds N | --rounds N] [folder]
// Without a folder, a fresh one under the temporary folder is used and
// removed afterwards.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ini_file.h"
#include "files/whole_file.h"
#include "scores/record_file.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Keys that every settings file holds, so that the file is long enough for
// a save to take a while.
constexpr int kFixedKeys = 1000;

// How long each saver goes on: a number of rounds when one is given, else a
// time.
struct Limit {
  double seconds = 60;
  long rounds = 0;
  bool over(Clock::time_point start, long round) const {
    if (rounds > 0) return round >= rounds;
    return std::chrono::duration<double>(Clock::now() - start).count() >= seconds;
  }
};

std::string fixedSettings() {
  std::string text = "[Fixed]\r\n";
  for (int i = 0; i < kFixedKeys; ++i) {
    text += "key" + std::to_string(i) + "=value " + std::to_string(i) + "\r\n";
  }
  return text;
}

// Saver `who`'s record of round `round`: names long enough to make saves of
// different rounds differ in length.
kirrik::ScoreRecord recordOf(int who, long round) {
  kirrik::ScoreRecord record;
  record.ranking = kirrik::defaultRanking(45000.0);
  record.ranking.scores[0] = static_cast<int32_t>(round % 100000 + 20000);
  record.ranking.names[0] = std::string(static_cast<size_t>(round % 300), who == 0 ? 'a' : 'b');
  record.reserved = who;
  return record;
}

// The settings file is whole when it is the fixed keys, then the two savers'
// keys, each with a round number.
bool wholeSettings(const std::string& text, const std::string& fixed) {
  if (!text.starts_with(fixed)) return false;
  std::string_view rest = std::string_view(text).substr(fixed.size());
  for (const char* key : {"saver0=", "saver1="}) {
    if (!rest.starts_with(key)) return false;
    rest.remove_prefix(std::string_view(key).size());
    const size_t end = rest.find("\r\n");
    if (end == 0 || end == rest.npos ||
        rest.substr(0, end).find_first_not_of("0123456789") != rest.npos) {
      return false;
    }
    rest.remove_prefix(end + 2);
  }
  return rest.empty();
}

// The record is whole when it reads back as a record that encodes to
// exactly its bytes.
bool wholeRecord(const std::string& bytes) {
  const kirrik::ScoreRecord read = kirrik::readFullRecord(bytes, {}, 45000.0);
  return kirrik::encodeRecord(read) == bytes;
}

// One saver: saves both files until the limit, then exits with the number of
// failed saves (at most 255).
[[noreturn]] void saver(int who, const fs::path& folder, const Limit& limit) {
  kirrik::classIniFile settings;
  settings.setINIFileName((folder / "kirrik.ini").string());
  const std::string key = "saver" + std::to_string(who);
  long failures = 0;
  long round = 0;
  const Clock::time_point start = Clock::now();
  for (; !limit.over(start, round); ++round) {
    if (kirrik::saveSCO(folder / "mirvak.src", recordOf(who, round))) ++failures;
    if (settings.WriteIniKey("Fixed", key, std::to_string(round))) ++failures;
  }
  std::printf("save-stress: saver %d saved both files %ld times, %ld saves failed\n", who, round,
              failures);
  std::fflush(stdout);
  std::_Exit(failures > 255 ? 255 : static_cast<int>(failures));
}

int usage() {
  std::fputs("usage: save-stress [--seconds N | --rounds N] [folder]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Limit limit;
  std::optional<fs::path> given;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--seconds" || arg == "--rounds") && i + 1 < argc) {
      const double value = std::atof(argv[++i]);
      if (value <= 0) return usage();
      if (arg == "--seconds") {
        limit.seconds = value;
      } else {
        limit.rounds = static_cast<long>(value);
      }
    } else if (!arg.starts_with("-") && !given) {
      given = fs::path(arg);
    } else {
      return usage();
    }
  }
  const fs::path folder =
      given ? *given
            : fs::temp_directory_path() / ("kirrik-save-stress-" + std::to_string(::getpid()));
  fs::create_directories(folder);

  // Both files exist before the savers start, with both savers' keys.
  const std::string fixed = fixedSettings();
  kirrik::classIniFile settings;
  settings.setINIFileName((folder / "kirrik.ini").string());
  if (kirrik::replaceFileWhole(folder / "kirrik.ini", fixed + "saver0=0\r\nsaver1=0\r\n") ||
      kirrik::saveSCO(folder / "mirvak.src", recordOf(0, 0))) {
    std::fprintf(stderr, "save-stress: cannot make the files in %s\n", folder.c_str());
    return 1;
  }

  pid_t savers[2];
  for (int who = 0; who < 2; ++who) {
    savers[who] = ::fork();
    if (savers[who] == 0) saver(who, folder, limit);
  }
  long reads = 0, damagedRecords = 0, damagedSettings = 0;
  int running = 2;
  int failedSaves = 0;
  while (running > 0) {
    const kirrik::FileRead record = kirrik::readRegularFile(folder / "mirvak.src", 1 << 20);
    const kirrik::FileRead ini = kirrik::readRegularFile(folder / "kirrik.ini", 1 << 20);
    ++reads;
    if (record.error || !wholeRecord(record.bytes)) ++damagedRecords;
    if (ini.error || !wholeSettings(ini.bytes, fixed)) ++damagedSettings;
    int status = 0;
    while (running > 0) {
      const pid_t ended = ::waitpid(-1, &status, WNOHANG);
      if (ended <= 0) break;
      --running;
      failedSaves += WIFEXITED(status) ? WEXITSTATUS(status) : 255;
    }
  }
  const bool finalWhole = wholeRecord(kirrik::readRegularFile(folder / "mirvak.src", 1 << 20).bytes) &&
                          wholeSettings(kirrik::readRegularFile(folder / "kirrik.ini", 1 << 20).bytes, fixed);
  std::size_t leftovers = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name != "mirvak.src" && name != "kirrik.ini") ++leftovers;
  }
  std::printf(
      "save-stress: %ld reads of each file while two processes saved; damaged records %ld, "
      "damaged settings %ld, failed saves %d, files whole at the end: %s, other files left: %zu\n",
      reads, damagedRecords, damagedSettings, failedSaves, finalWhole ? "yes" : "no", leftovers);
  if (!given) fs::remove_all(folder);
  return damagedRecords == 0 && damagedSettings == 0 && failedSaves == 0 && finalWhole &&
                 leftovers == 0
             ? 0
             : 1;
}
