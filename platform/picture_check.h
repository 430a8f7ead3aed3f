#pragma once
// The limits on a picture's size, and the checks of a JPEG or a cursor file
// before it reaches the decoder, so that a damaged size field cannot make it
// ask for gigabytes.
#include <optional>
#include <span>
#include <string>

namespace kirrik {

// Pictures with a side above 8192 pixels or more than 4096 x 4096 pixels
// are refused.
bool pictureSizeAllowed(long width, long height);

// Nothing when the bytes may go to the decoder, else why not ("too large
// (10000 x 10000)").
[[nodiscard]] std::optional<std::string> checkJpegBytes(std::span<const unsigned char> bytes);

// The same for a .cur file: the size of the image the cursor reader would
// decode.
[[nodiscard]] std::optional<std::string> checkCursorBytes(std::span<const unsigned char> bytes);

}  // namespace kirrik
