// kirrik-sim's save and load: the game's own kept-game file, so that a game
// saved by the tool plays on in the tool (or the game) as it would have.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/scratch_folder.h"
#include "tools/kirrik-sim/sim.h"

namespace kirrik {
namespace {

// Returns the reply's JSON, or an empty string when the line gets no answer, so that two
// simulators' answers can still be compared line for line.
std::string answer(Simulator& sim, const std::string& line) {
  const std::optional<SimAnswer> reply = sim.readLine(line);
  return reply ? reply->json : "";
}

// Each mode in turn: one simulator deals, clicks twice and saves; a fresh one of the same mode
// loads the file and must hold the same state and answer the next five lines, an undo among them,
// exactly as the first.
TEST(SimFilesTest, AGameSavedAndLoadedPlaysOnAsTheOriginal) {
  for (const bool unranked : {false, true}) {
    const ScratchFolder folder("kirrik-sim-files");
    // The space checks that save and load take the rest of the line as the file name, not only its
    // first word.
    const std::string file = (folder / "kept game").string();  // a name with a space
    Simulator original(unranked);
    answer(original, "deal 7");
    answer(original, "click 0 0");
    answer(original, "click 3 4");
    ASSERT_EQ(answer(original, "save " + file), R"({"cmd":"save"})");
    ASSERT_TRUE(std::filesystem::exists(file));

    Simulator copy(unranked);
    const std::string loaded = answer(copy, "load " + file);
    EXPECT_TRUE(loaded.starts_with(R"({"cmd":"load","board":[)")) << loaded;
    EXPECT_NE(loaded.find(R"("stage":"playing")"), std::string::npos) << loaded;
    EXPECT_TRUE(std::filesystem::exists(file)) << "the tool leaves the file in place";
    // The states are compared before either simulator plays on, so a difference shows up at the
    // load and not later.
    ASSERT_EQ(copy.state(), original.state());
    for (const char* line : {"click 0 1", "undo", "click 1 2", "click 0 0", "show"}) {
      EXPECT_EQ(answer(copy, line), answer(original, line)) << line;
    }
  }
}

TEST(SimFilesTest, SaveAndLoadRefuseWhatTheyCannotDo) {
  const ScratchFolder folder("kirrik-sim-files");
  const std::string file = (folder / "kept").string();
  struct Case {
    const char* script;
    const char* message;
  };
  // Each script's last answer must be an error holding its message. In the last case the folder
  // named by {file} was never made, so the save has nowhere to write.
  const Case cases[] = {
      {"save", "needs a file"},
      {"save {file}", "only a game in play"},
      {"load {file}", "there is no file"},
      {"deal 1\nsave {file}/inside", "could not keep the game"},
  };
  for (const Case& c : cases) {
    Simulator sim(false);
    std::string script = c.script;
    std::string last;
    // Replaces every {file}; 6 is the length of "{file}".
    for (size_t at; (at = script.find("{file}")) != std::string::npos;) {
      script.replace(at, 6, file);
    }
    // The bound is <= so that the last line is sent even with no newline after it; the end is
    // clamped to the script's size when find gives npos.
    for (size_t start = 0; start <= script.size();) {
      const size_t end = std::min(script.find('\n', start), script.size());
      last = answer(sim, script.substr(start, end - start));
      start = end + 1;
    }
    EXPECT_TRUE(last.starts_with(R"({"cmd":"error")")) << c.script << ": " << last;
    EXPECT_NE(last.find(c.message), std::string::npos) << c.script << ": " << last;
  }
  // A ranked game does not load as an unranked one.
  Simulator ranked(false);
  // A dealt game in the ranked mode, saved to the same scratch file.
  answer(ranked, "deal 3");
  ASSERT_EQ(answer(ranked, "save " + file), R"({"cmd":"save"})");
  Simulator unranked(true);
  EXPECT_NE(answer(unranked, "load " + file).find("other mode"), std::string::npos);
  // The fuzzer's simulator touches no file.
  Simulator closed(false, SimFiles::kRefused);
  answer(closed, "deal 3");
  EXPECT_NE(answer(closed, "save " + file).find("no files"), std::string::npos);
}

}  // namespace
}  // namespace kirrik
