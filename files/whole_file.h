#pragma once
// Reading and replacing small files whole, for every file the program reads
// and the files it keeps (the record and the settings): a reader that opens
// without waiting, takes regular files only and never more than its caller
// allows, and a writer after which the file holds either its old bytes or
// its new ones, even after a crash or a power cut, and even when several
// processes save it at once.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace kirrik {

// The errors of our own: a path that names something other than a regular
// file (a folder, a named pipe, a device), a file larger than its reader
// allows, and, for the files the program writes, a symbolic link in the
// file's place and a file that belongs to another user.
std::error_code notARegularFile();
std::error_code fileTooLarge();
std::error_code symbolicLink();
std::error_code ownedByAnotherUser();

// Whose a file that is read may be. The program's data may belong to
// whoever installed it and be reached through a link. A file the program
// writes back (the record, the settings it keeps, the kept games) must be
// the player's own: in a folder that others can write to, a link planted
// there would make the program read someone else's file, and whatever it
// writes from what it read would then leak it.
enum class Ownership {
  anyone,  // any regular file, through links too
  player,  // a regular file of this process's user, with no link in its place
};

// An open file descriptor, closed when the object goes.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  ~FileDescriptor();

  int get() const { return fd_; }
  bool isOpen() const { return fd_ >= 0; }
  // Hands the descriptor over to a caller that closes it.
  int release();

 private:
  int fd_ = -1;
};

struct OpenedFile {
  FileDescriptor file;     // open for reading; closed on an error
  std::uint64_t size = 0;  // the file's size when it was opened
  std::error_code error;   // why it cannot be read, else empty
};

// Opens a regular file for reading, for a reader that takes it from the
// descriptor (a decoder that streams it). Never waits: a named pipe in the
// file's place is refused at once, as are a folder and a device. A file of
// more than `maxBytes` bytes is refused with fileTooLarge().
OpenedFile openRegularFile(const std::filesystem::path& file, std::uint64_t maxBytes);

struct FileRead {
  std::string bytes;       // at most the bytes asked for
  bool more = false;       // the file held more than that
  std::error_code error;   // why nothing could be read, else empty

  // The bytes as a decoder takes them.
  std::span<const unsigned char> data() const {
    return {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
  }
};

// The whole of a regular file of at most `maxBytes` bytes, opened as
// openRegularFile does. A larger file (also one that grows while it is
// read) is refused with fileTooLarge(), having read no more than one byte
// past the limit. With Ownership::player a link in the file's place is
// refused with symbolicLink(), never followed, and another user's file
// with ownedByAnotherUser().
FileRead readWholeFile(const std::filesystem::path& file, std::size_t maxBytes,
                       Ownership ownership = Ownership::anyone);

// The first `limit` bytes of a regular file, for a reader that takes what
// it can use and ignores the rest; `more` tells that there was a rest.
// Ownership as for readWholeFile.
FileRead readRegularFile(const std::filesystem::path& file, std::size_t limit,
                         Ownership ownership = Ownership::anyone);

// Replaces `file` with `bytes`. The bytes go to a new file of a unique name
// in the same folder, created exclusively with the permissions of the
// regular file it replaces; it is flushed to the disk and closed, then
// renamed to `file`, and the folder is flushed so that the rename lasts.
// The name itself is replaced: a symbolic link there gives way to the new
// regular file, and nothing is ever opened, created or replaced through a
// link. Another user's file there is never replaced (ownedByAnotherUser()).
// Returns the first error; on an error `file` is as it was and no new file
// is left behind.
std::error_code replaceFileWhole(const std::filesystem::path& file, std::string_view bytes);

// Removes the new files that saves into `folder` left behind when they were
// killed between making one and renaming it: this user's files there named
// as replaceFileWhole names them (whatever file they were to replace),
// whose writing process no longer runs. Returns how many it removed. Meant
// for start-up, under the lock that keeps a second copy of the program from
// saving at the same time.
int removeLeftoverSaves(const std::filesystem::path& folder);

// Removes `file` (a symbolic link there is removed itself, never followed)
// and flushes the folder, so that the removal lasts through a power cut. A
// file that is not there is no error.
std::error_code removeFileDurably(const std::filesystem::path& file);

}  // namespace kirrik
