/*
 * Loads pictures from files and byte buffers and checks them against known pixels and against
 * SDL_image's own decoder. The PictureFiles fixture writes each byte buffer into a scratch folder,
 * so loadPicture reads real files. GIF and JPEG must keep their colours and transparency. A file
 * that is broken, cut short, too large, of another kind or missing must fail with an error that
 * names it. The font tests open faces by name, including a name no system has, then measure and
 * render text and compare the two.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/picture.h"
#include "tests/support/scratch_folder.h"

namespace kirrik {
namespace {

namespace fs = std::filesystem;

// A 2 x 1 GIF: a red pixel, then one in the transparent colour.
const std::vector<unsigned char> kTwoPixelGif = {
    'G',  'I',  'F',  '8',  '9',  'a',  2, 0, 1, 0, 0x80, 0, 0,  // header, 2-colour table
    0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF,                          // red, blue
    0x21, 0xF9, 4,    0x01, 0,    0,    1, 0,                    // colour 1 is transparent
    0x2C, 0,    0,    0,    0,    2,    0, 1, 0, 0,              // image descriptor
    2,    2,    0x44, 0x0A, 0,                                   // LZW: clear 0 1 end
    0x3B};

// A 23 x 19 interlaced GIF with a local colour table of 8, colour 4
// transparent, whose codes grow past their first width: pixel (x, y) has colour
// (x * x + 3 * y + x * y / 3) mod 5 of red, green, blue, yellow, cyan.
const char kInterlacedGifHex[] =
    "4749463839611700130000000021f90401000004002c0000000017001300c2ff000000ff000000ffffff0000ff"
    "ff000000000000000000038e084114ca6eb537a5184e04090810027165db200e9d1568c1605ea948a06e047c63"
    "48634a3bfa1860e987d1841a9e812e6884cc86416594f8eb741a2b855224b04256a05bc40578f9ba0a6d054289"
    "b0258e170a295a95e4b1b5debdbf814e241c1e7f231446772779877668467e591f90465b358c4e654b1b479a5a"
    "21611e5f5d2d6da470a50d4d4898334c2b4e09003b";

// Reads two hex digits per byte. A trailing odd digit is dropped, because the loop needs both
// digits of a pair to be present.
std::vector<unsigned char> fromHex(std::string_view hex) {
  std::vector<unsigned char> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(
        static_cast<unsigned char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

// Bytes given as runs of (value, count).
std::vector<unsigned char> runs(std::initializer_list<std::pair<int, int>> pairs) {
  std::vector<unsigned char> bytes;
  // Each pair adds count copies of value. For example, {125, 74} adds 74 bytes of 125.
  for (const auto& [value, count] : pairs) bytes.insert(bytes.end(), count, value);
  return bytes;
}

class PictureFiles : public ::testing::Test {
 protected:
  // The ofstream is a temporary, so it closes and flushes at the end of the statement, before the
  // caller loads the file.
  fs::path write(const std::string& name, const std::vector<unsigned char>& bytes) {
    const fs::path file = folder_ / name;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return file;
  }

  // scratch_ must stay declared before folder_. Members are initialised in declaration order, and
  // folder_ reads scratch_.path().
  ScratchFolder scratch_{"kirrik-picture"};
  fs::path folder_ = scratch_.path();
};

TEST_F(PictureFiles, GifKeepsItsColoursAndTransparency) {
  const PictureLoad load = loadPicture(write("two.gif", kTwoPixelGif));
  ASSERT_TRUE(load) << load.error;
  ASSERT_EQ(load.picture->width(), 2);
  ASSERT_EQ(load.picture->height(), 1);
  // Colour 0 of the table is opaque red.
  EXPECT_EQ(load.picture->at(0, 0), 0xFFFF0000u);
  // Only the alpha of the transparent pixel is checked. Its colour channels are left free.
  EXPECT_EQ(load.picture->at(1, 0) >> 24, 0u);
}

TEST_F(PictureFiles, InterlacedGifsDecodeAsTheReferenceDecoderDoes) {
  const std::vector<unsigned char> bytes = fromHex(kInterlacedGifHex);
  const PictureLoad load = loadPicture(write("interlaced.gif", bytes));
  ASSERT_TRUE(load) << load.error;
  ASSERT_EQ(load.picture->width(), 23);
  ASSERT_EQ(load.picture->height(), 19);
  // These are indexed by the formula in kInterlacedGifHex's comment. Entry 4 is 0 because that
  // colour is transparent, and the loop below then checks only its alpha.
  const std::uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0};
  // SDL_image decodes the same bytes from memory, so any difference in interlacing or code growth
  // shows up pixel by pixel.
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  SDL_Surface* decoded = IMG_LoadGIF_RW(source);
  SDL_RWclose(source);
  ASSERT_NE(decoded, nullptr);
  // The reference is converted to ARGB8888 so that each of its pixels compares as one 32-bit word
  // with Picture::at.
  SDL_Surface* reference = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  for (int y = 0; y < 19; ++y) {
    for (int x = 0; x < 23; ++x) {
      const std::uint32_t pixel = load.picture->at(x, y);
      const std::uint32_t expected = colours[(x * x + 3 * y + x * y / 3) % 5];
      // The pitch is in bytes, so pitch / 4 gives the words per row of the converted surface.
      const std::uint32_t fromReference =
          static_cast<const std::uint32_t*>(reference->pixels)[y * reference->pitch / 4 + x];
      if (expected == 0) {
        ASSERT_EQ(pixel >> 24, 0u) << x << "," << y;
        ASSERT_EQ(fromReference >> 24, 0u) << x << "," << y;
      } else {
        ASSERT_EQ(pixel, expected) << x << "," << y;
        ASSERT_EQ(pixel, fromReference) << x << "," << y;
      }
    }
  }
  SDL_FreeSurface(reference);
}

TEST_F(PictureFiles, JpegDecodesCloseToItsColour) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(surface, nullptr, 0xFF3366CC);
  const fs::path file = folder_ / "plain.jpg";
  // A flat colour is written at quality 95. JPEG is lossy, so the checks below allow each channel
  // 4 either way.
  ASSERT_EQ(IMG_SaveJPG(surface, file.c_str(), 95), 0) << IMG_GetError();
  SDL_FreeSurface(surface);

  const PictureLoad load = loadPicture(file);
  ASSERT_TRUE(load) << load.error;
  EXPECT_EQ(load.picture->width(), 16);
  EXPECT_EQ(load.picture->height(), 8);
  const std::uint32_t pixel = load.picture->at(5, 4);
  EXPECT_EQ(pixel >> 24, 0xFFu);
  EXPECT_NEAR(int((pixel >> 16) & 0xFF), 0x33, 4);
  EXPECT_NEAR(int((pixel >> 8) & 0xFF), 0x66, 4);
  EXPECT_NEAR(int(pixel & 0xFF), 0xCC, 4);
}

TEST(JpegSize, AHugeFrameIsRefusedWhereverTheDecoderWouldFindIt) {
  // A JPEG header of 20000 x 20000 pixels, with bytes before its frame
  // marker that the decoder passes over: it must not hide the size.
  const std::vector<unsigned char> frame = {0xFF, 0xC0, 0, 11,   8, 0x4E, 0x20, 0x4E,
                                            0x20, 1,    1, 0x11, 0, 0xFF, 0xD9};
  const std::vector<unsigned char> before[] = {
      {},                  // nothing
      {0x00, 0x12},        // stray bytes
      {0xFF, 0x00},        // a stuffed zero
      {0xFF, 0xFF, 0xFF},  // fill bytes
      {0xFF, 0x01},        // TEM, a marker without a length
  };
  for (const auto& extra : before) {
    // This is a start-of-image marker, then an APP0 segment whose length 4 counts its own two
    // length bytes plus two zero bytes. The extra bytes therefore follow a complete segment.
    std::vector<unsigned char> bytes = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0};
    bytes.insert(bytes.end(), extra.begin(), extra.end());
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    // The size must be found and refused with the exact message, whatever lies between the APP0
    // segment and the frame marker.
    EXPECT_EQ(decodePicture(bytes, "big.jpg").error,
              "picture \"big.jpg\" is too large (20000 x 20000)")
        << extra.size();
  }
}

TEST_F(PictureFiles, BadFilesFailWithTheFileName) {
  // Only the first 8 bytes are kept, which cuts the file inside its header.
  std::vector<unsigned char> cutGif(kTwoPixelGif.begin(), kTwoPixelGif.begin() + 8);
  // A whole JPEG of varied rows, cut in half: the decoder would fill the
  // rest with grey.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 64; ++y) {
    const SDL_Rect row{0, y, 64, 1};
    SDL_FillRect(surface, &row, 0xFF000000u | std::uint32_t(y * 0x030507));
  }
  const fs::path whole = folder_ / "whole.jpg";
  ASSERT_EQ(IMG_SaveJPG(surface, whole.c_str(), 95), 0) << IMG_GetError();
  SDL_FreeSurface(surface);
  // The whole file loads, so the failure of cutJpeg below comes from the cut alone.
  ASSERT_TRUE(loadPicture(whole));
  std::vector<unsigned char> cutJpeg(fs::file_size(whole));
  std::ifstream(whole, std::ios::binary)
      .read(reinterpret_cast<char*>(cutJpeg.data()), std::streamsize(cutJpeg.size()));
  cutJpeg.resize(cutJpeg.size() / 2);
  // The APP0 segment's length is far longer than the bytes that follow it.
  const std::vector<unsigned char> brokenJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3, 4, 5, 6, 7};
  // A bitmap's signature is saved under a .gif name, so the contents do not match the extension.
  const std::vector<unsigned char> bitmap = {'B', 'M', 0, 0, 0, 0, 0, 0};
  // GIFs on which SDL2_image's decoder crashes, found by fuzzing: images that
  // reach out of the picture's logical screen, one with a starting code size
  // of 0, and one whose compressed codes run ahead of their table.
  const std::vector<unsigned char> crashers[] = {
      runs({{71, 1},  {73, 1}, {70, 1}, {56, 1},  {57, 1}, {97, 1}, {2, 1},    {3, 1},
            {255, 1}, {0, 5},  {3, 1},  {255, 1}, {1, 1},  {44, 1}, {0, 5},    {3, 1},
            {247, 1}, {0, 2},  {2, 1},  {46, 1},  {1, 1},  {0, 1},  {125, 74}, {0, 3},
            {19, 1},  {0, 1},  {5, 1},  {0, 1},   {2, 2},  {46, 1}}),
      runs({{71, 1},  {73, 1}, {70, 1}, {56, 1}, {57, 1},  {97, 1}, {0, 1},  {1, 1},
            {114, 1}, {0, 1},  {1, 2},  {32, 1}, {44, 1},  {0, 1},  {1, 8},  {0, 1},
            {87, 27}, {0, 6},  {19, 1}, {1, 1},  {87, 45}, {1, 7},  {163, 1}}),
      runs({{71, 1}, {73, 1},  {70, 1}, {56, 1},  {57, 1}, {97, 1}, {0, 2},  {249, 1}, {4, 1},
            {0, 2},  {183, 1}, {44, 1}, {34, 1},  {2, 29}, {0, 1},  {71, 1}, {73, 1},  {70, 1},
            {56, 1}, {57, 1},  {97, 1}, {249, 1}, {0, 1},  {36, 1}, {34, 1}, {0, 1},   {1, 1},
            {0, 1},  {2, 24},  {0, 1},  {2, 2},   {89, 1}, {2, 11}, {0, 1},  {2, 19}})};
  // An image of 10000 x 10000 pixels: refused before anything is allocated.
  std::vector<unsigned char> huge = kTwoPixelGif;
  // Bytes 32 to 35 are the image descriptor's width and height, each little-endian. Writing 0x10
  // then 0x27 into each gives 0x2710, the 10000 of the comment above.
  huge[32] = huge[34] = 0x10;
  huge[33] = huge[35] = 0x27;
  const fs::path files[] = {write("cut.gif", cutGif),
                            write("broken.jpg", brokenJpeg),
                            write("cut.jpg", cutJpeg),
                            write("other.gif", bitmap),
                            write("empty.jpg", {}),
                            write("huge.gif", huge),
                            write("crasher0.gif", crashers[0]),
                            write("crasher1.gif", crashers[1]),
                            write("crasher2.gif", crashers[2]),
                            folder_ / "missing.jpg"};
  for (const fs::path& file : files) {
    const PictureLoad load = loadPicture(file);
    EXPECT_FALSE(load) << file;
    // Every error must carry the file's path, whichever way the load failed.
    EXPECT_NE(load.error.find(file.string()), std::string::npos) << load.error;
  }
}

TEST(Font, FindsAFaceForTheGameNamesAndRendersText) {
  for (const char* face : {"Tahoma", "Verdana", "No Such Face"}) {
    // A face that does not exist must still open, so the test expects a fallback face rather than
    // an error.
    const FontOpen regular = Font::open(face, 9);
    ASSERT_TRUE(regular) << regular.error;
    // 9 points at 96 dpi is a 12-pixel em.
    EXPECT_GE(regular.font->lineHeight(), 12) << face;
    EXPECT_LE(regular.font->lineHeight(), 18) << face;
    // The bold face must measure wider than the regular one, which shows that the weight took
    // effect.
    const FontOpen bold = Font::open(face, 9, true);
    ASSERT_TRUE(bold) << bold.error;
    EXPECT_GT(bold.font->measure("Kirrik Bubbles").width,
              regular.font->measure("Kirrik Bubbles").width)
        << face;
  }
  // Opening the same face at the same size twice gives the same font object.
  EXPECT_EQ(Font::open("Tahoma", 9).font, Font::open("Tahoma", 9).font);

  const FontRef font = Font::open("Tahoma", 12).font;
  // The text includes non-ASCII characters, so UTF-8 must reach the renderer intact.
  const PictureRef text = font->render("Ärger ✓", 0xFF10A0F0);
  const Font::Size size = font->measure("Ärger ✓");
  // The rendered picture must be exactly the size that measure reports for the same string.
  ASSERT_EQ(text->width(), size.width);
  ASSERT_EQ(text->height(), size.height);
  int inked = 0;
  for (std::uint32_t pixel : text->pixels()) {
    // Only fully opaque pixels must carry the exact colour. Edge pixels with partial alpha are not
    // checked.
    if (pixel >> 24 == 0xFF) {
      ++inked;
      EXPECT_EQ(pixel, 0xFF10A0F0u);
    }
  }
  EXPECT_GT(inked, 10);
  // Rendering an empty string gives a picture of zero width.
  EXPECT_EQ(font->render("", 0xFF000000)->width(), 0);
}

TEST(Font, ColoursConvertFromControlOrder) {
  // The low byte becomes red and the high byte blue, and full alpha is added. So 0x332211 gives
  // 0xFF112233.
  EXPECT_EQ(argbFromBgr(0x00332211), 0xFF112233u);
  EXPECT_EQ(argbFromBgr(0x000000FF), 0xFFFF0000u);
}

}  // namespace
}  // namespace kirrik
