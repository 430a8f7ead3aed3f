#pragma once
// Reading and replacing small files whole, for the files the program keeps
// (the record and the settings): a reader that takes regular files only and
// never more than it asks for, and a writer after which the file holds
// either its old bytes or its new ones, even after a crash or a power cut,
// and even when several processes save it at once.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace kirrik {

struct FileRead {
  std::string bytes;       // at most the bytes asked for
  bool more = false;       // the file held more than that
  std::error_code error;   // why nothing could be read, else empty
};

// The first `limit` bytes of a regular file. A missing file, a folder, a
// named pipe or a device is an error (a pipe is never waited on), as is a
// failing read.
FileRead readRegularFile(const std::filesystem::path& file, std::size_t limit);

// Replaces `file` with `bytes`. The bytes go to a new file of a unique name
// in the same folder, created exclusively with the mode of the file it
// replaces; it is flushed to the disk and closed, then renamed over `file`,
// and the folder is flushed so that the rename lasts. When `file` is a
// symbolic link, the file it points to is replaced and the link stays.
// Returns the first error; on an error `file` is as it was and no new file
// is left behind.
std::error_code replaceFileWhole(const std::filesystem::path& file, std::string_view bytes);

}  // namespace kirrik
