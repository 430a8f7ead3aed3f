#pragma once
// Errors of the engine's file readers: a number, the description the program
// has always shown for it, and the file it concerns.
#include <optional>
#include <string>

namespace kirrik {

// Error number of a frames file that cannot be read.
constexpr int kFramesFileError = 100;
// Description of that error, as the program shows it ("reading the Dat file
// failed").
inline constexpr char kFramesFileMessage[] = "读取Dat文件出错！";
// Error number of a picture that cannot be loaded or made into a surface.
constexpr int kPictureError = 481;

struct EngineError {
  int number = 0;
  std::string description;
  std::string file;

  // "description (file)", for an error report.
  std::string what() const { return description + " (" + file + ")"; }
};

// The outcome of an operation that reads a file: success, or the error.
struct EngineResult {
  std::optional<EngineError> error;

  explicit operator bool() const { return !error; }
};

}  // namespace kirrik
