#pragma once
// Opening documents and web pages in the user's default applications, as the
// desktop's "open" does: through xdg-open, started with an argument vector
// and never through a shell. Its verdict is awaited for a moment only.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kirrik {

// Whether `address` is a web address the program may hand to the browser:
// http:// or https:// (either case) with a host, and no spaces or control
// characters. Other schemes (file:, javascript:, a program's name) are
// refused.
bool isWebAddress(std::string_view address);

// Opens a document (the help file) with its default application. Returns
// why it could not: the file does not exist, or xdg-open cannot be started.
std::optional<std::string> openDocument(const std::filesystem::path& file);

// Opens a web address in the default browser; returns why it could not: an
// address that isWebAddress refuses, or xdg-open cannot be started.
std::optional<std::string> openWebAddress(std::string_view address);

// What starts a program: the argument vector, first the program's name.
// Tests replace it to see what would be started; null restores the real one.
using Launcher = std::function<bool(const std::vector<std::string>& arguments)>;
void setLauncher(Launcher launcher);

}  // namespace kirrik
