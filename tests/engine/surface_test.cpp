// CGDISurface as a picture: its making, loading, frames files, copying out
// and saving.
#include "engine/surface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "tests/engine/test_surfaces.h"
#include "tests/support/scratch_folder.h"

namespace kirrik {
namespace {

namespace fs = std::filesystem;

// Pictures made in memory, by file name.
class FakePictures final : public PictureSource {
 public:
  // Looks up the full path; an unknown name fails with a message naming it, which the read-error
  // tests search for.
  PictureResult load(const std::string& file) override {
    auto it = pictures.find(file);
    if (it == pictures.end()) return {{}, "cannot open " + file, false};
    return {it->second, "", true};
  }
  std::map<std::string, SourcePicture> pictures;
};

// Pictures come from memory through the fake loader while frames files are real files in the
// scratch folder. source_ is declared after pictures_, so it is built after and destroyed before
// the loader it points at.
class SurfaceFiles : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  void writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream(path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // A picture of `w` x `h` under `name` in the fake loader.
  void addPicture(const std::string& name, int w, int h) {
    // Every pixel is 0xFF102030 so a blit can be checked against pixelFromXrgb(0x102030).
    const std::vector<std::uint32_t> xrgb(std::size_t(w) * h, 0xFF102030);
    pictures_.pictures[path(name)] = sourcePictureFromXrgb(w, h, xrgb);
  }

  ScratchFolder scratch_{"kirrik-surface"};
  fs::path dir_ = scratch_.path();
  FakePictures pictures_;
  const PictureSourceScope source_{&pictures_};
};

// Little-endian frames file bytes: the count, then the records.
std::vector<std::uint8_t> framesBytes(std::int16_t count, const std::vector<FrameRecord>& frames) {
  // The count is passed apart from the records so a test can write a count that disagrees with
  // them. Each record is 20 bytes: four 4-byte edges, then two 2-byte params.
  std::vector<std::uint8_t> b;
  // Writes the low n bytes of v, lowest first; negative values arrive as their two's complement
  // bytes.
  auto put = [&b](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
  };
  put(std::uint16_t(count), 2);
  for (const FrameRecord& f : frames) {
    put(std::uint32_t(f.left), 4);
    put(std::uint32_t(f.top), 4);
    put(std::uint32_t(f.right), 4);
    put(std::uint32_t(f.bottom), 4);
    put(std::uint16_t(f.param1), 2);
    put(std::uint16_t(f.param2), 2);
  }
  return b;
}

// Pitch is width times two bytes rounded up to a multiple of four: width 3 gives 6, rounded to 8,
// and width 5 gives 10, rounded to 12. A new surface has the key 0x7C1F, a clip over the whole
// picture, one default frame of its full size, FrameCount -1 and all bytes zero.
TEST(Surface, CreateSetsPitchKeyClipAndOneFrame) {
  const struct {
    int w, h, pitch;
  } cases[] = {{3, 2, 8}, {4, 2, 8}, {5, 1, 12}, {642, 482, 1284}, {1, 1, 4}};
  for (auto c : cases) {
    CGDISurface s;
    ASSERT_TRUE(s.Create(c.w, c.h));
    EXPECT_EQ(s.pitch(), c.pitch) << c.w;
    EXPECT_EQ(s.TranColor(), 0x7C1F);
    const Rect32 clip = s.clipRect();
    EXPECT_EQ(std::vector({clip.left, clip.top, clip.right, clip.bottom}),
              std::vector({0, 0, c.w - 1, c.h - 1}));
    FrameRecord f{9, 9, 9, 9, 9, 9};
    s.FrameRect(f, 0);
    EXPECT_EQ(f, (FrameRecord{0, 0, c.w, c.h, 0, 0}));
    EXPECT_EQ(s.FrameCount(), -1);
    std::vector<std::uint8_t> data;
    s.LoadData(data);
    EXPECT_EQ(data.size(), std::size_t(c.pitch * c.h));
    EXPECT_EQ(std::count(data.begin(), data.end(), 0), std::ptrdiff_t(data.size()));
  }
  // Zero, negative and too-wide sizes are refused and leave no pixel memory.
  CGDISurface bad;
  EXPECT_FALSE(bad.Create(0, 5));
  EXPECT_FALSE(bad.Create(5, -1));
  EXPECT_FALSE(bad.Create(40000, 1));
  EXPECT_EQ(bad.ptr(), nullptr);
}

// An index outside the frame table leaves the given record untouched.
TEST(Surface, FrameRectOutOfRangeLeavesDestination) {
  CGDISurface s;
  s.Create(4, 4);
  const FrameRecord untouched{1, 2, 3, 4, 5, 6};
  for (std::int16_t n : {std::int16_t(-1), std::int16_t(1), std::int16_t(32767)}) {
    FrameRecord f = untouched;
    s.FrameRect(f, n);
    EXPECT_EQ(f, untouched) << n;
  }
}

TEST(Surface, FillColorFillsEveryPixelOfAnOddWidth) {
  CGDISurface s;
  s.Create(3, 5);  // rows carry padding
  // The low three bits of each 8-bit channel are dropped: 0xFF becomes 31, 0x80 becomes 16, 0x08
  // becomes 1.
  s.FillColor(0xFF, 0x80, 0x08);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 3; ++x) ASSERT_EQ(s.pixel(x, y), pixel555(31, 16, 1));
  s.Clear();
  EXPECT_EQ(s.pixel(2, 4), 0);
}

// Clear waits for the pixels' next use, and a plain copy that comes first
// clears only what it does not cover: whatever comes next, the surface
// reads as if cleared at once, padding included.
TEST(Surface, ClearIsDoneWhereTheNextDrawingDoesNotCover) {
  const CGDISurface bk = testing::randomSurface(12, 9, 3);
  const CGDISurface keyed = testing::randomSurface(4, 3, 4, 2);
  struct Case {
    const char* name;
    std::function<void(CGDISurface&)> next;
  };
  const Case cases[] = {
      {"a copy over all of it", [&](CGDISurface& s) { s.FastBltClip(bk, -2, -1, 1, 2, 9, 12); }},
      {"a copy short of the right and bottom", [&](CGDISurface& s) { s.FastBlt(bk, -6, -5); }},
      {"a copy inside", [&](CGDISurface& s) { s.FastBltClip(bk, 2, 1, 0, 0, 2, 3); }},
      {"a copy cut by the clip rectangle",
       [&](CGDISurface& s) {
         // The narrowed clip leaves part of the uncovered area outside it, which must still read
         // as cleared.
         s.SetClipper(1, 1, 4, 2);
         s.FastBlt(bk, -1, -1);
       }},
      {"a copy that lands outside", [&](CGDISurface& s) { s.FastBlt(bk, 50, 50); }},
      {"a copy of itself", [&](CGDISurface& s) { s.FastBlt(s, 1, 1); }},
      {"a keyed copy", [&](CGDISurface& s) { s.Blt(keyed, 1, 1); }},
      {"a fill", [&](CGDISurface& s) { s.FillColor(8, 16, 24); }},
      {"nothing", [&](CGDISurface&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // lazy is filled with 0xAB and then cleared; eager starts as a copy and gets zero bytes
    // written directly. After the same next step, their whole memory, padding included, must
    // match.
    CGDISurface lazy;
    lazy.Create(7, 5);  // an odd width: rows carry padding
    std::vector<std::uint8_t> bytes(std::size_t(lazy.pitch()) * 5, 0xAB);
    lazy.SetData(bytes);
    CGDISurface eager = lazy;
    lazy.Clear();
    std::fill(bytes.begin(), bytes.end(), 0);
    eager.SetData(bytes);
    c.next(lazy);
    c.next(eager);
    std::vector<std::uint8_t> lazyBytes, eagerBytes;
    lazy.LoadData(lazyBytes);
    eager.LoadData(eagerBytes);
    EXPECT_EQ(lazyBytes, eagerBytes);
  }
}

TEST(Surface, RenderClipsToTheTargetInBothFormats) {
  // The target is 4 x 3 with a 16-byte pitch, smaller than the 6 x 5 surface, so only the overlap
  // is written.
  const CGDISurface s = testing::randomSurface(6, 5, 1);
  std::vector<std::uint32_t> xrgb(4 * 3, 0xDEADBEEF);
  s.Render({xrgb.data(), 16, 4, 3, TargetFormat::kXrgb8888});
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(xrgb[y * 4 + x], xrgbFromPixel(s.pixel(x, y)));
  EXPECT_EQ(xrgbFromPixel(0x7FFF), 0xFFFFFFFFu);
  EXPECT_EQ(xrgbFromPixel(0), 0xFF000000u);

  // A 555 target with a wider pitch: the padding between rows stays.
  std::vector<std::uint16_t> rgb(5 * 3, 0xAAAA);
  // The pitch of 10 bytes holds five 16-bit values for 4-pixel rows, so the fifth value of each
  // row is padding. Drawn at (2, 1), surface pixel (0, 0) lands at row 1, column 2.
  s.RenderTo({rgb.data(), 10, 4, 3, TargetFormat::kRgb555}, 2, 1, 0);
  EXPECT_EQ(rgb[0 * 5 + 2], 0xAAAA);
  EXPECT_EQ(rgb[1 * 5 + 2], s.pixel(0, 0));
  EXPECT_EQ(rgb[2 * 5 + 3], s.pixel(1, 1));
  EXPECT_EQ(rgb[1 * 5 + 4], 0xAAAA) << "the pitch's padding is not written";
  // A frame that does not exist copies nothing.
  std::vector<std::uint16_t> none(4, 0);
  // Frame 3 does not exist, so nothing is copied.
  s.RenderTo({none.data(), 4, 2, 2, TargetFormat::kRgb555}, 0, 0, 3);
  EXPECT_EQ(none, std::vector<std::uint16_t>(4, 0));
}

TEST(Surface, SetDataNeedsTheWholePixelMemory) {
  CGDISurface s;
  s.Create(3, 2);
  // Width 3 gives an 8-byte pitch, so two rows need 16 bytes; 15 are refused and the pixels stay
  // zero.
  std::vector<std::uint8_t> data(16, 0x11);
  EXPECT_FALSE(s.SetData(std::span(data).first(15)));
  EXPECT_EQ(s.pixel(0, 0), 0);
  EXPECT_TRUE(s.SetData(data));
  EXPECT_EQ(s.pixel(2, 1), 0x1111);
}

TEST_F(SurfaceFiles, ReadConvertsToFiveFiveFive) {
  // Magenta turns into the key. 0x00FF07FF loses green 7 to the three-bit cut and so also becomes
  // the key, whatever its top byte. 0x80081020 gives 8>>3 = 1, 0x10>>3 = 2, 0x20>>3 = 4.
  const std::uint32_t xrgb[] = {0xFFFF00FF, 0x00FF07FF, 0x80081020};
  pictures_.pictures[path("p.gif")] = sourcePictureFromXrgb(3, 1, xrgb);
  CGDISurface s;
  ASSERT_TRUE(s.Read(path("p.gif")));
  EXPECT_EQ(s.Width(), 3);
  EXPECT_EQ(s.pixel(0, 0), kMagenta555) << "magenta becomes the key";
  EXPECT_EQ(s.pixel(1, 0), kMagenta555) << "the low three bits of a channel go";
  EXPECT_EQ(s.pixel(2, 0), pixel555(1, 2, 4));
  EXPECT_EQ(s.FrameCount(), -1);
}

// A missing file, a zero-size picture, a 4 x 4 picture holding only two pixels and no picture
// source at all each make Read fail.
TEST_F(SurfaceFiles, ReadErrorsNameTheFile) {
  CGDISurface s;
  const EngineResult missing = s.Read(path("missing.gif"));
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error->what().find("missing.gif"), std::string::npos);
  pictures_.pictures[path("empty.gif")] = SourcePicture{0, 0, {}};
  EXPECT_FALSE(s.Read(path("empty.gif")));
  pictures_.pictures[path("lying.gif")] = SourcePicture{4, 4, {1, 2}};
  EXPECT_FALSE(s.Read(path("lying.gif"))) << "a size that the pixels do not fill";
  setPictureSource(nullptr);
  EXPECT_FALSE(s.Read(path("any.gif")));
}

TEST_F(SurfaceFiles, FramesFileGivesTheFrameTable) {
  // The frames file sits beside the picture under the same name with "dat" replacing the last
  // three characters.
  addPicture("strip.gif", 10, 30);
  const std::vector<FrameRecord> frames = {
      {0, 0, 10, 10, 0, 0}, {0, 10, 10, 20, -1, 2}, {0, 20, 10, 30, 0, 0}};
  writeBytes("strip.dat", framesBytes(3, frames));
  CGDISurface s;
  ASSERT_TRUE(s.Read(path("strip.gif")));
  EXPECT_EQ(s.FrameCount(), 1) << "three frames: the highest index minus one";
  FrameRecord f;
  s.FrameRect(f, 1);
  EXPECT_EQ(f, frames[1]);
  // EffectBlt draws frame 2 at its own place in the picture, shifted by X, Y.
  CGDISurface dst;
  dst.Create(10, 30);
  // Frame 2 covers rows 20 to 29, so shifted by -20 it lands on rows 0 to 9: white at row 0,
  // nothing at row 10.
  s.FillColor(255, 255, 255);
  dst.EffectBlt(s, 0, 0, -20, 255, 2);
  EXPECT_EQ(dst.pixel(0, 0), 0x7FFF);
  EXPECT_EQ(dst.pixel(0, 10), 0);
}

TEST_F(SurfaceFiles, DamagedFramesFilesFailWithError100) {
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"one byte", {1}},
      {"count 0", framesBytes(0, {})},
      {"negative count", framesBytes(-2, {{0, 0, 1, 1, 0, 0}})},
      {"short record",
       [] {
         auto b = framesBytes(2, {{0, 0, 1, 1, 0, 0}, {0, 0, 1, 1, 0, 0}});
         b.pop_back();
         return b;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    addPicture("p.gif", 4, 4);
    writeBytes("p.dat", c.bytes);
    CGDISurface s;
    const EngineResult r = s.Read(path("p.gif"));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error->number, 100);
    EXPECT_EQ(r.error->description, "读取Dat文件出错！");
    EXPECT_EQ(r.error->file, path("p.dat"));
    FrameRecord f;
    s.FrameRect(f, 0);
    EXPECT_EQ(f, (FrameRecord{0, 0, 4, 4, 0, 0})) << "the default frame stays";
  }
}

TEST_F(SurfaceFiles, FramesOutsideThePictureDrawOnlyWhatExists) {
  addPicture("p.gif", 4, 4);
  // A frame reaching far beyond the 4 x 4 picture draws only the pixels that exist, so (6, 6) in
  // the target stays zero.
  writeBytes("p.dat", framesBytes(1, {{-1000, -5, 1 << 30, 1 << 30, 0, 0}}));
  CGDISurface s, dst;
  ASSERT_TRUE(s.Read(path("p.gif")));
  dst.Create(8, 8);
  dst.Blt(s, 2, 2);
  EXPECT_EQ(dst.pixel(2, 2), pixelFromXrgb(0x102030));
  EXPECT_EQ(dst.pixel(6, 6), 0);
}

// The last three characters go whatever they are: "a.jpeg" keeps "a.j"; a name shorter than three
// becomes just "dat".
TEST(FramesFile, NameReplacesTheLastThreeCharacters) {
  EXPECT_EQ(framesFileName("pic/bk.gif"), "pic/bk.dat");
  EXPECT_EQ(framesFileName("a.jpeg"), "a.jdat");
  EXPECT_EQ(framesFileName("ab"), "dat");
}

TEST_F(SurfaceFiles, SavePictureWritesA16BitBmp) {
  CGDISurface s;
  s.Create(3, 2);
  s.setPixel(0, 0, 0x1234);
  s.setPixel(2, 1, 0x7FFF);
  ASSERT_TRUE(s.SavePicture(path("out.bmp")));
  std::ifstream in(path("out.bmp"), std::ios::binary);
  std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), {});
  // A 58-byte header plus two rows of 3 pixels, each 6 bytes padded to 8, gives 16 bytes of
  // pixels: 74 in all.
  ASSERT_EQ(b.size(), 58u + 16u);
  auto u32 = [&b](int at) {
    // The top byte is widened first: a byte promoted to int and shifted by 24 could overflow into
    // the sign bit.
    return std::uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24);
  };
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(u32(2), 74u);
  EXPECT_EQ(u32(6), 0u);
  EXPECT_EQ(u32(10), 58u);
  EXPECT_EQ(u32(14), 40u);
  EXPECT_EQ(std::int32_t(u32(18)), 3);
  // A negative BMP height means the rows are stored top-down.
  EXPECT_EQ(std::int32_t(u32(22)), -2);
  EXPECT_EQ(b[26] | b[27] << 8, 1);
  EXPECT_EQ(b[28] | b[29] << 8, 16);
  EXPECT_EQ(u32(30), 0u);
  EXPECT_EQ(u32(34), 16u);
  for (int at = 38; at < 58; at += 4) EXPECT_EQ(u32(at), 0u);
  EXPECT_EQ(b[58] | b[59] << 8, 0x1234);
  // Pixel (2, 1) is at the data start plus one 8-byte row plus 2 x 2 bytes.
  EXPECT_EQ(b[58 + 8 + 4] | b[58 + 8 + 5] << 8, 0x7FFF);
  EXPECT_FALSE(s.SavePicture(path("no/such/folder/out.bmp")));
}

// Coverage of a 2 x 1 "text": one full and one half-covered pixel.
class FakeText final : public TextSource {
 public:
  // Records the pixel height asked for and returns the same 2 x 1 coverage whatever the text.
  TextCoverage render(const FontDescription&, int pixelHeight, std::string_view) override {
    height = pixelHeight;
    return {2, 1, {255, 128}};
  }
  int height = 0;
};

TEST(Surface, DrawTextBlendsCoverageInTheColour) {
  FakeText text;
  const TextSourceScope source(&text);
  CGDISurface s;
  s.Create(4, 2);
  FontDescription font;
  font.points = 12.5;  // 16.25 pixels -> 16
  s.SetFont(font);
  // The first pixel gets full red; the second, at coverage 128, gets about half of it; the pixel
  // left of the text is untouched.
  s.DrawText(1, 1, "Hi", 0x0000FF);  // red, as 0x00BBGGRR
  EXPECT_EQ(text.height, 16);
  EXPECT_EQ(s.pixel(1, 1), pixel555(31, 0, 0));
  EXPECT_EQ(s.pixel(2, 1), pixel555(15, 0, 0));
  EXPECT_EQ(s.pixel(0, 1), 0);
  // Drawn at x = 3 on a 4-wide surface, the second coverage pixel falls outside and is clipped.
  s.DrawText(3, 1, "Hi", 0x0000FF);  // the second pixel falls outside
  EXPECT_EQ(s.pixel(3, 1), pixel555(31, 0, 0));
}

}  // namespace
}  // namespace kirrik
