#include "platform/jpeg_decoder.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "platform/picture_check.h"

namespace kirrik {
namespace {

// libjpeg reports an error by calling error_exit, which must not return: it
// jumps back to decodeJpeg with the library's message.
struct ErrorJump {
  jpeg_error_mgr manager;
  std::jmp_buf back;
  char message[JMSG_LENGTH_MAX];
};

void leave(j_common_ptr info) {
  auto* error = reinterpret_cast<ErrorJump*>(info->err);
  error->manager.format_message(info, error->message);
  std::longjmp(error->back, 1);
}

// Warnings (a few corrupt bytes in the data) are not errors: the picture is
// shown as the decoder made it, as other programs show it. A file that ends
// before its picture does is: the library would fill the rest with grey, so
// it is refused as a cut GIF is.
void onMessage(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) leave(info);
}

}  // namespace

JpegDecode decodeJpeg(std::span<const unsigned char> bytes) {
  jpeg_decompress_struct info{};
  ErrorJump error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = &leave;
  error.manager.emit_message = &onMessage;
  // Everything that lives across the jump is made before it, so that no
  // destructor is skipped.
  std::vector<std::uint32_t> pixels;
  if (setjmp(error.back) != 0) {
    jpeg_destroy_decompress(&info);
    return {nullptr, std::string("damaged: ") + error.message};
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (!pictureSizeAllowed(info.image_width, info.image_height)) {
    const std::string size = std::to_string(info.image_width) + " x " + std::to_string(info.image_height);
    jpeg_destroy_decompress(&info);
    return {nullptr, "too large (" + size + ")"};
  }
  // The bytes of an opaque 0xAARRGGBB word: the library sets the alpha
  // byte to 0xFF.
  info.out_color_space = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
  jpeg_start_decompress(&info);
  const std::size_t width = info.output_width;
  pixels.resize(width * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels.data() + width * info.output_scanline);
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  const int w = int(width), h = int(pixels.size() / (width == 0 ? 1 : width));
  return {std::make_shared<const Picture>(w, h, std::move(pixels)), {}};
}

}  // namespace kirrik
