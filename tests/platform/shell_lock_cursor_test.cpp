#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cursor.h"
#include "platform/instance_lock.h"
#include "platform/shell.h"
#include "tests/support/scratch_folder.h"

namespace kirrik {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh scratch folder; folder_ is initialised from scratch_, so scratch_ must
// stay declared first.
class InFolder : public ::testing::Test {
 protected:
  ScratchFolder scratch_;
  fs::path folder_ = scratch_.path();
};

TEST(Shell, OnlyHttpAndHttpsAddressesAreWebAddresses) {
  const struct {
    const char* address;
    bool accepted;
  } cases[] = {{"http://example.org", true},
               {"HTTPS://example.org/a?b=c", true},
               {"https://", false},
               {"http:///etc/passwd", false},
               {"file:///etc/passwd", false},
               {"javascript:alert(1)", false},
               {"ftp://example.org", false},
               {"IEXPLORE.EXE", false},
               {"https://a.org/x y", false},
               {"https://a.org/\n", false},
               {"-http://example.org", false},
               {"", false}};
  for (const auto& c : cases) EXPECT_EQ(isWebAddress(c.address), c.accepted) << c.address;
}

TEST_F(InFolder, TheShellStartsXdgOpenWithAnArgumentVector) {
  std::vector<std::vector<std::string>> started;
  // The recorder stands in for starting a process and reports every launch as a success, so
  // `started` holds exactly the argument vectors that would have run.
  setLauncher([&](const std::vector<std::string>& arguments) {
    started.push_back(arguments);
    return true;
  });
  // The shell characters in the name must reach xdg-open inside a single argument, as the expected
  // vector shows.
  const fs::path help = folder_ / "help; rm -rf ~.chm";
  std::ofstream(help) << "help";
  EXPECT_EQ(openWebAddress("https://example.org/?q=a&b=$(x)"), std::nullopt);
  // Rejected addresses and missing documents return a message and never reach the launcher, so
  // only two launches are recorded.
  EXPECT_NE(openWebAddress("file:///etc/passwd"), std::nullopt);
  EXPECT_EQ(openDocument(help), std::nullopt);
  EXPECT_NE(openDocument(folder_ / "missing.chm"), std::nullopt);
  // Cleared before the comparison, because the next test needs launches to go through the PATH.
  setLauncher(nullptr);
  EXPECT_EQ(started,
            (std::vector<std::vector<std::string>>{{"xdg-open", "https://example.org/?q=a&b=$(x)"},
                                                   {"xdg-open", help.string()}}));
}

TEST_F(InFolder, ALaunchCountsOnlyWhenXdgOpenFoundAnApplication) {
  // Stand-ins for xdg-open on the PATH: one that opens, one that finds
  // nothing (as xdg-open does without a browser).
  const fs::path help = folder_ / "help.html";
  std::ofstream(help) << "help";
  const std::string path = std::getenv("PATH");
  for (const auto& [status, opens] : {std::pair{0, true}, {3, false}}) {
    const fs::path bin = folder_ / ("bin" + std::to_string(status));
    fs::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit " << status << "\n";
    // The permissions are replaced by owner_all, which makes the script executable, and the PATH
    // then holds only this folder.
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    setenv("PATH", bin.c_str(), 1);
    EXPECT_EQ(openDocument(help).has_value(), !opens) << "status " << status;
    EXPECT_EQ(openWebAddress("https://example.org").has_value(), !opens) << "status " << status;
  }
  // The old PATH was copied into a string first, because setenv may invalidate the pointer that
  // getenv returned.
  setenv("PATH", path.c_str(), 1);
}

TEST_F(InFolder, ASecondLockInTheSameFolderFailsWhileTheFirstIsHeld) {
  {
    InstanceLock first = InstanceLock::acquire(folder_);
    ASSERT_EQ(first.state(), InstanceLock::State::kHeld) << first.error();
    const InstanceLock second = InstanceLock::acquire(folder_);
    EXPECT_TRUE(second.anotherCopyRuns());
    // A lock file with another name in the same folder is a separate lock and is held alongside
    // the first.
    const InstanceLock elsewhere = InstanceLock::acquire(folder_, "other.lock");
    EXPECT_EQ(elsewhere.state(), InstanceLock::State::kHeld);
  }
  // Both locks were released when their scope ended, so the lock can be taken again.
  EXPECT_EQ(InstanceLock::acquire(folder_).state(), InstanceLock::State::kHeld);

  const InstanceLock nowhere = InstanceLock::acquire(folder_ / "no-such-folder");
  EXPECT_EQ(nowhere.state(), InstanceLock::State::kUnavailable);
  EXPECT_NE(nowhere.error().find("no-such-folder"), std::string::npos);
}

// The lock guards the folder it is given, whatever the environment says.
TEST_F(InFolder, TheProgramsLockIsTakenInTheFolderOfItsFiles) {
  ScratchFolder runtime;
  ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  // XDG_RUNTIME_DIR is set only during the acquire; the runtime folder must stay empty afterwards.
  const InstanceLock first = acquireInstanceLock(folder_);
  ::unsetenv("XDG_RUNTIME_DIR");
  ASSERT_EQ(first.state(), InstanceLock::State::kHeld) << first.error();
  EXPECT_TRUE(acquireInstanceLock(folder_).anotherCopyRuns());
  EXPECT_TRUE(fs::exists(folder_ / "kirrik.lock"));
  EXPECT_TRUE(fs::is_empty(runtime.path()));
}

// A link planted in the lock file's place leaves the lock unknown: the
// program starts and says why, and the link's target is not made.
TEST_F(InFolder, ALockFileThatCannotBeOpenedCannotTellAndSaysSo) {
  fs::create_symlink(folder_ / "elsewhere", folder_ / "kirrik.lock");
  ::testing::internal::CaptureStderr();
  const InstanceLock lock = acquireInstanceLock(folder_);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(lock.state(), InstanceLock::State::kUnavailable);
  EXPECT_FALSE(lock.anotherCopyRuns());
  EXPECT_NE(said.find("cannot tell"), std::string::npos) << said;
  EXPECT_NE(said.find((folder_ / "kirrik.lock").string()), std::string::npos) << said;
  EXPECT_FALSE(fs::exists(folder_ / "elsewhere"));
}

// Writes 16 bits little-endian: 0x1234 becomes the bytes 34 12.
void putWord(std::vector<unsigned char>& bytes, unsigned value) {
  bytes.push_back(value & 0xFF);
  bytes.push_back((value >> 8) & 0xFF);
}

// Writes 32 bits as two little-endian words, low word first, so 0x12345678 becomes 78 56 34 12.
void putLong(std::vector<unsigned char>& bytes, unsigned value) {
  putWord(bytes, value & 0xFFFF);
  putWord(bytes, value >> 16);
}

// The directory and bitmap header of a cursor file with one 32-bit image of
// width x height pixels, whose colour rows and mask rows follow.
std::vector<unsigned char> cursorHeader(unsigned width, unsigned height, unsigned hotX,
                                        unsigned hotY) {
  // The directory header is three words (0, 2, 1) and one entry follows, so the bitmap starts at
  // byte 6 + 16 = 22.
  std::vector<unsigned char> bytes;
  putWord(bytes, 0);
  putWord(bytes, 2);
  putWord(bytes, 1);
  // Only the low byte of each size fits in the entry; a width of 9000 is stored there as 40, and
  // the full width is carried in the bitmap header.
  bytes.insert(bytes.end(), {static_cast<unsigned char>(width & 0xFF),
                             static_cast<unsigned char>(height & 0xFF), 0, 0});
  putWord(bytes, hotX);
  putWord(bytes, hotY);
  // For a 4 x 4 image: 40 + 4 * (16 + 4) = 120 bytes, with each mask row padded to 4 bytes.
  putLong(bytes, 40 + height * (width * 4 + (width + 31) / 32 * 4));
  putLong(bytes, 22);
  putLong(bytes, 40);  // BITMAPINFOHEADER
  putLong(bytes, width);
  putLong(bytes, 2 * height);  // colour and mask rows
  putWord(bytes, 1);
  putWord(bytes, 32);
  // The six remaining header fields are zero.
  for (int i = 0; i < 6; ++i) putLong(bytes, 0);
  return bytes;
}

// A 4 x 4 32-bit cursor with its hotspot at (2, 1): opaque red at the top
// left pixel, the rest transparent.
std::vector<unsigned char> smallCursor() {
  std::vector<unsigned char> bytes = cursorHeader(4, 4, 2, 1);
  // Bottom-up storage puts row 0, the top row, last; the bytes 0, 0, 255, 255 are opaque red in
  // BGRA order.
  for (int row = 3; row >= 0; --row) {  // bottom row first, BGRA
    for (int x = 0; x < 4; ++x) {
      const bool red = row == 0 && x == 0;
      bytes.insert(bytes.end(), {0, 0, static_cast<unsigned char>(red ? 255 : 0),
                                 static_cast<unsigned char>(red ? 255 : 0)});
    }
  }
  // The mask, bottom row first, one bit a pixel from the left: set where the
  // screen shows through.
  for (int row = 3; row >= 0; --row) putLong(bytes, row == 0 ? 0x70 : 0xF0);
  return bytes;
}

TEST_F(InFolder, CursorsLoadWithTheirHotspotOrFailNamingTheFile) {
  const std::vector<unsigned char> bytes = smallCursor();
  const auto write = [&](const char* name, std::size_t size) {
    const fs::path file = folder_ / name;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(size));
    return file;
  };
  // The file holds the whole cursor, so loading must succeed with its hotspot and pixels.
  const CursorLoad load = loadCursor(write("m1.cur", bytes.size()));
  ASSERT_TRUE(load) << load.error;
  EXPECT_EQ(load.cursor->hotX(), 2);
  EXPECT_EQ(load.cursor->hotY(), 1);
  ASSERT_EQ(load.cursor->picture()->width(), 4);
  // at() returns ARGB, so opaque red is 0xFFFF0000, and the mask clears the alpha of every other
  // pixel.
  EXPECT_EQ(load.cursor->picture()->at(0, 0), 0xFFFF0000u);
  EXPECT_EQ(load.cursor->picture()->at(3, 3) >> 24, 0u);

  // At 30 bytes the file ends inside the bitmap header (22 + 8); at 10 bytes it ends inside the
  // directory entry.
  for (const fs::path& bad : {write("cut.cur", 30), write("short.cur", 10), write("empty.cur", 0),
                              folder_ / "missing.cur"}) {
    const CursorLoad failed = loadCursor(bad);
    EXPECT_FALSE(failed) << bad;
    EXPECT_NE(failed.error.find(bad.string()), std::string::npos) << failed.error;
  }
}

TEST(Cursor, AnImageWithoutPixelsIsDamaged) {
  // The pointer could not be shown, so the file must not pass for a cursor.
  for (const std::size_t sizeField : {std::size_t(26), std::size_t(30)}) {  // width, height
    std::vector<unsigned char> bytes = smallCursor();
    bytes[sizeField] = 0;
    const CursorLoad load = decodeCursor(bytes, "empty.cur");
    EXPECT_FALSE(load) << sizeField;
    EXPECT_NE(load.error.find("\"empty.cur\" is damaged"), std::string::npos) << load.error;
  }
}

TEST(Cursor, AnImageTooLargeForAPictureIsRefusedBeforeDecoding) {
  // One row 9000 pixels wide, complete and otherwise sound: a damaged size
  // field here could as well ask for gigabytes.
  constexpr unsigned kWidth = 9000;
  std::vector<unsigned char> bytes = cursorHeader(kWidth, 1, 0, 0);
  // The pixel and mask bytes are appended as zeros: 9000 * 4 + 282 * 4 = 37128 bytes, so only the
  // size itself can be refused.
  bytes.resize(bytes.size() + kWidth * 4 + (kWidth + 31) / 32 * 4);
  const CursorLoad load = decodeCursor(bytes, "wide.cur");
  EXPECT_FALSE(load);
  // The message gives the bitmap header's width of 9000, not the entry's wrapped byte.
  EXPECT_EQ(load.error, "cursor \"wide.cur\" is too large (9000 x 1)");
}

// A 5 x 3 cursor of 1, 4, 8 or 24 bits a pixel (colours from a full
// palette, or given) with a mask that leaves a few pixels see-through.
std::vector<unsigned char> paletteCursor(unsigned bits) {
  constexpr unsigned kWidth = 5, kHeight = 3;
  // This gives 2, 16 or 256 palette entries, and none at 24 bits; colourRow pads rows to 4 bytes,
  // for example (5 * 24 + 31) / 32 * 4 = 16.
  const unsigned colours = bits <= 8 ? 1u << bits : 0;
  const unsigned colourRow = (kWidth * bits + 31) / 32 * 4;
  std::vector<unsigned char> bytes = cursorHeader(kWidth, kHeight, 1, 1);
  // The colour count sits at entry byte 6 + 2; the bit count sits at bitmap header offset 14,
  // which is byte 36.
  bytes[6 + 2] = static_cast<unsigned char>(colours);  // the entry's colour count
  bytes[22 + 14] = static_cast<unsigned char>(bits);
  for (unsigned i = 0; i < colours; ++i) {
    bytes.insert(bytes.end(), {static_cast<unsigned char>(i * 37), static_cast<unsigned char>(255 - i),
                               static_cast<unsigned char>(i * 11), 0});
  }
  for (unsigned row = 0; row < kHeight; ++row) {
    std::vector<unsigned char> line(colourRow);
    for (unsigned x = 0; x < kWidth; ++x) {
      // The values cycle through the palette; at 24 bits they cycle through 0 to 255 and fill the
      // blue byte.
      const unsigned value = (x * 3 + row * 5 + 1) % (colours ? colours : 256);
      if (bits == 24) {
        line[3 * x] = static_cast<unsigned char>(value);
        line[3 * x + 1] = static_cast<unsigned char>(x * 50);
        line[3 * x + 2] = static_cast<unsigned char>(row * 90);
      } else {
        const unsigned bit = x * bits;
        // Pixels are packed from the high bit down; at 4 bits, x = 1 starts at bit 4 and is
        // shifted by 8 - 4 - 4 = 0.
        line[bit / 8] |= static_cast<unsigned char>(value << (8 - bits - bit % 8));
      }
    }
    bytes.insert(bytes.end(), line.begin(), line.end());
  }
  // The outer rows mask bit 0x80, pixel 0; the middle row masks 0x48, pixels 1 and 4; that makes
  // the 4 see-through pixels counted below.
  for (unsigned row = 0; row < kHeight; ++row) putLong(bytes, row == 1 ? 0x48 : 0x80);
  return bytes;
}

TEST(Cursor, PaletteAndTrueColourImagesDecodeAsTheReferenceDecoderDoes) {
  for (const unsigned bits : {1u, 4u, 8u, 24u}) {
    SCOPED_TRACE(bits);
    const std::vector<unsigned char> bytes = paletteCursor(bits);
    const CursorLoad load = decodeCursor(bytes, "bits.cur");
    ASSERT_TRUE(load) << load.error;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* decoded = IMG_LoadCUR_RW(source);
    SDL_RWclose(source);
    ASSERT_NE(decoded, nullptr) << IMG_GetError();
    // SDL_image's result is converted to ARGB8888 so that its words can be compared directly with
    // Picture::at.
    SDL_Surface* reference = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    const Picture& ours = *load.cursor->picture();
    ASSERT_EQ(ours.width(), reference->w);
    ASSERT_EQ(ours.height(), reference->h);
    int seeThrough = 0;
    for (int y = 0; y < reference->h; ++y) {
      for (int x = 0; x < reference->w; ++x) {
        const std::uint32_t expected =
            static_cast<const std::uint32_t*>(reference->pixels)[y * reference->pitch / 4 + x];
        // Under zero alpha only the alpha is compared, since the colour there is not shown.
        if (expected >> 24 == 0) {
          ++seeThrough;
          EXPECT_EQ(ours.at(x, y) >> 24, 0u) << x << "," << y;
        } else {
          EXPECT_EQ(ours.at(x, y), expected) << x << "," << y;
        }
      }
    }
    EXPECT_EQ(seeThrough, 4);
    SDL_FreeSurface(reference);
  }
}

}  // namespace
}  // namespace kirrik
