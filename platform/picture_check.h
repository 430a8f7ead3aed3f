#pragma once
// Checks made on a GIF or JPEG before it reaches the decoder, for what the
// decoder does not survive or should never be asked to do: a size field
// that would make it allocate gigabytes, and GIF data that has been seen to
// corrupt its memory.
#include <span>
#include <string>

namespace kirrik {

// Pictures with a side above 8192 pixels or more than 4096 x 4096 pixels
// are refused.
bool pictureSizeAllowed(long width, long height);

// An empty text when the bytes may go to the decoder, else why not ("too
// large (10000 x 10000)", "damaged").
std::string checkGifBytes(std::span<const unsigned char> bytes);
std::string checkJpegBytes(std::span<const unsigned char> bytes);

}  // namespace kirrik
