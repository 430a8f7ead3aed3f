#include "app/start_up_report.h"

#include <cstdio>

#include "platform/message_box.h"

namespace kirrik {

void reportStartUpFailure(const std::string& message) {
  std::fprintf(stderr, "kirrik: %s\n", message.c_str());
  std::fflush(stderr);
  showErrorBox("Kirrik cannot start", message);
}

}  // namespace kirrik
