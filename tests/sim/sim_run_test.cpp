// kirrik-sim end to end: the built tool on scripts, through its standard
// input and output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each line the tool wrote, in order, and its exit status: 128 plus the signal's number when a
// signal ended it, or -1 when it could not be started.
struct SimRun {
  std::vector<std::string> lines;
  int status = -1;
};

// Starts the tool with the given arguments on two pipes: its input and output.
pid_t start(const std::vector<std::string>& args, int& toTool, int& fromTool) {
  // The test writes to in[1] and reads out[0]; the child gets in[0] as its input and out[1] as its
  // output.
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    // The child must drop the test's ends, or it would hold a writer of its own input open and
    // never see it end.
    close(in[1]);
    close(out[0]);
    std::vector<char*> argv{const_cast<char*>(KIRRIK_SIM_PATH)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(KIRRIK_SIM_PATH, argv.data());
    // Reached only when execv fails; 127 is the shell's status for a command that could not run,
    // and _exit leaves the forked copy's buffers and exit handlers alone.
    _exit(127);
  }
  // The test drops the child's ends so that its reads see end of file once the tool exits.
  close(in[0]);
  close(out[1]);
  toTool = in[1];
  fromTool = out[0];
  return pid;
}

// Reads one line, waiting at most five seconds for it.
bool readLine(int fd, std::string& line) {
  line.clear();
  char c;
  while (true) {
    pollfd p{fd, POLLIN, 0};
    // A timeout, an error or end of file returns false, so a tool that hangs or stops ends the
    // read instead of blocking the test; a last line with no newline is dropped.
    if (poll(&p, 1, 5000) <= 0) return false;
    if (read(fd, &c, 1) != 1) return false;
    if (c == '\n') return true;
    line += c;
  }
}

// Writes the whole script, closes the tool's input, reads every line until end of output or five
// silent seconds, then reaps the tool.
SimRun runSim(const std::string& script, const std::vector<std::string>& args = {}) {
  int toTool = -1, fromTool = -1;
  const pid_t pid = start(args, toTool, fromTool);
  SimRun run;
  if (pid < 0) return run;
  // The tool may stop reading at a broken line; the rest of the script is
  // then refused (EPIPE), which is no failure here. Its answers are short
  // enough for the pipe, so writing first cannot block on them.
  std::signal(SIGPIPE, SIG_IGN);
  // write may take only part of the script; the loop goes on from where it stopped, and a failed
  // write (EPIPE) ends it.
  for (size_t written = 0; written < script.size();) {
    const ssize_t n = write(toTool, script.data() + written, script.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  // Closing the input is the end of the script, which the tool needs before it answers its end and
  // exits.
  close(toTool);
  std::string line;
  while (readLine(fromTool, line)) run.lines.push_back(line);
  close(fromTool);
  int status = 0;
  waitpid(pid, &status, 0);
  // For example, a tool killed by SIGSEGV (11) gives 139.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

std::string readFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(SimRunTest, PlaysTheDemo) {
  const std::string demo = readFile(KIRRIK_DEMO_SCRIPT);
  ASSERT_FALSE(demo.empty());
  const SimRun run = runSim(demo);
  EXPECT_EQ(run.status, 0);
  // The demo gives six answers: a deal first, an undo fifth and a show last.
  ASSERT_EQ(run.lines.size(), 6u);
  EXPECT_TRUE(run.lines[0].starts_with(R"({"cmd":"deal","board":[)"));
  EXPECT_TRUE(run.lines[4].starts_with(R"({"cmd":"undo",)"));
  EXPECT_TRUE(run.lines[5].starts_with(R"({"cmd":"show","board":[)"));
  for (const std::string& line : run.lines) EXPECT_EQ(line.find("error"), std::string::npos);
}

TEST(SimRunTest, StopsWithStatusTwoAtTheFirstBrokenLine) {
  const SimRun run = runSim("deal 1\n\nclick 0 99\nshow\n");
  EXPECT_EQ(run.status, 2);
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_EQ(
      run.lines[1],
      R"({"cmd":"error","line":3,"message":"click: row and column are whole numbers from 0 to 15"})");
}

TEST(SimRunTest, SurvivesBinaryInputAndAnUnfinishedBoard) {
  std::string garbage("board\n\0\xff\xfe\x80 12\n", 14);
  garbage += std::string(100000, 'x');
  const SimRun run = runSim(garbage);
  EXPECT_EQ(run.status, 2);
  ASSERT_EQ(run.lines.size(), 1u);
  EXPECT_TRUE(run.lines[0].starts_with(R"({"cmd":"error","line":2,)")) << run.lines[0];

  const SimRun cut = runSim("board\n................\n");
  EXPECT_EQ(cut.status, 2);
  EXPECT_EQ(cut.lines.at(0),
            R"({"cmd":"error","line":1,"message":"board: the script ended after 1 of 16 rows"})");
}

// A long line is refused before it is split into words or even read whole.
TEST(SimRunTest, RefusesALineLongerThanAnyCommand) {
  // "show" and 1020 blanks make exactly 1024 bytes, the longest line accepted; the huge line is
  // 8,000,000 bytes.
  const SimRun fits = runSim("show" + std::string(1020, ' ') + "\n");
  EXPECT_EQ(fits.status, 0);
  std::string huge;
  for (int i = 0; i < 4'000'000; ++i) huge += "a ";
  const SimRun run = runSim(huge + "\n");
  EXPECT_EQ(run.status, 2);
  ASSERT_EQ(run.lines.size(), 1u);
  EXPECT_EQ(run.lines[0],
            R"({"cmd":"error","line":1,"message":"the line is longer than 1024 bytes"})");
}

// Answers that cannot be written end the tool with a status and a message
// instead of a silent success.
TEST(SimRunTest, AnOutputThatFailsEndsWithStatusThreeAndSaysWhy) {
  int errors[2];
  ASSERT_EQ(pipe(errors), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    const int script = open(KIRRIK_DEMO_SCRIPT, O_RDONLY);
    // Every write to /dev/full fails with ENOSPC, while the tool's error output comes back through
    // the pipe.
    const int full = open("/dev/full", O_WRONLY);
    dup2(script, 0);
    dup2(full, 1);
    dup2(errors[1], 2);
    execl(KIRRIK_SIM_PATH, KIRRIK_SIM_PATH, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(errors[1]);
  std::string said, line;
  while (readLine(errors[0], line)) said += line;
  close(errors[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
  EXPECT_NE(said.find("cannot write the answers"), std::string::npos) << said;
}

TEST(SimRunTest, TheModeChangesTheDealAndABadModeIsRefused) {
  const SimRun ranked = runSim("deal 9\n");
  // No --mode gives the same deal as --mode ranked; an unknown mode or a --mode with no value ends
  // the tool with status 2 before any script.
  const SimRun byName = runSim("deal 9\n", {"--mode", "ranked"});
  const SimRun unranked = runSim("deal 9\n", {"--mode", "unranked"});
  EXPECT_EQ(ranked.status, 0);
  EXPECT_EQ(ranked.lines, byName.lines);
  EXPECT_NE(ranked.lines, unranked.lines);
  EXPECT_EQ(runSim("", {"--mode", "easy"}).status, 2);
  EXPECT_EQ(runSim("", {"--mode"}).status, 2);
}

// Each command is written only after the answer to the one before has been read, so the tool must
// write out every answer as it goes and not wait for the end of its input.
TEST(SimRunTest, AnswersEachLineBeforeTheNextArrives) {
  int toTool = -1, fromTool = -1;
  const pid_t pid = start({}, toTool, fromTool);
  ASSERT_GT(pid, 0);
  std::string line;
  for (const std::string command : {"deal 3\n", "show\n", "undo\n"}) {
    ASSERT_EQ(write(toTool, command.data(), command.size()), static_cast<ssize_t>(command.size()));
    ASSERT_TRUE(readLine(fromTool, line)) << "no answer to " << command;
    EXPECT_TRUE(line.starts_with(R"({"cmd":")")) << line;
  }
  close(toTool);
  // After the input closes there is nothing more to read: the script ended with no board left
  // unfinished.
  EXPECT_FALSE(readLine(fromTool, line));
  close(fromTool);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
