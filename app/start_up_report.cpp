/*
 * Each report goes first to standard error as one line starting "kirrik: ", then into an error box
 * whose caption names the case; the second-copy report builds its own texts so the line and the
 * box can be laid out differently.
 */
#include "app/start_up_report.h"

#include <cstdio>

#include "platform/message_box.h"

namespace kirrik {

namespace {

void report(const char* caption, const std::string& message) {
  std::fprintf(stderr, "kirrik: %s\n", message.c_str());
  // The flush puts the line out before the box opens, so it shows while the box waits.
  std::fflush(stderr);
  showErrorBox(caption, message);
}

}  // namespace

void reportStartUpFailure(const std::string& message) { report("Kirrik cannot start", message); }

void reportGameWindowFailure(const std::string& message) {
  report("Kirrik: the game window cannot open", message);
}

void reportUnreachedCopy(const std::string& folder, const std::string& reason) {
  const std::string running = "Kirrik is already running with its files in " + folder;
  const std::string unreached = "that copy could not be brought forward: " + reason + ".";
  std::fprintf(stderr, "kirrik: %s, and %s\n", running.c_str(), unreached.c_str());
  std::fflush(stderr);
  // The box does not wrap its lines.
  showErrorBox("Kirrik is already running", running + ".\nThat copy could not be brought forward:\n" +
                                                reason + ".");
}

}  // namespace kirrik
