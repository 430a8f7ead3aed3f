#pragma once
// A folder of kept files as a whole: whether the program can make files in
// it, and a short lock over it while a file in it is read, merged and
// replaced, so that two processes that save the same file at once each see
// the other's save.
#include <chrono>
#include <filesystem>
#include <system_error>
#include <utility>

#include "files/whole_file.h"

namespace kirrik {

// Nothing when the program may make, replace and remove files in `folder`
// (as its effective user, by the folder's permissions and the file
// system's mount), else why not.
std::error_code checkWritableFolder(const std::filesystem::path& folder);

// An exclusive lock (flock) on the folder itself, released when the object
// goes. Taking it waits at most `patience` for another holder; a folder
// that cannot be opened or a file system without locks gives no lock, and
// the caller goes on without one: the lock narrows a race, the merge it
// guards is what keeps both saves.
class FolderLock {
 public:
  static FolderLock take(const std::filesystem::path& folder,
                         std::chrono::milliseconds patience = std::chrono::seconds(2));
  bool held() const { return folder_.isOpen(); }

 private:
  explicit FolderLock(FileDescriptor folder) : folder_(std::move(folder)) {}
  FileDescriptor folder_;
};

}  // namespace kirrik
