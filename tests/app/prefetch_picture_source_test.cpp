#include "app/prefetch_picture_source.h"

#include <gtest/gtest.h>

#include <mutex>

namespace kirrik {
namespace {

// One-pixel pictures whose colour is the file name's length; names that
// start with "bad" fail. Every load is counted, from whichever thread.
class CountingSource final : public PictureSource {
 public:
  PictureResult load(const std::string& file) override {
    const std::lock_guard guard(lock);
    ++loads[file];
    if (file.starts_with("bad")) return {{}, "cannot open " + file, false};
    return {SourcePicture{1, 1, {Pixel16(file.size()), 0}}, "", true};
  }
  std::mutex lock;
  std::map<std::string, int> loads;
};

TEST(PrefetchPictureSource, HandsOverWhatItDecodedAheadAndReadsTheRestAtOnce) {
  CountingSource inner;
  {
    PrefetchPictureSource source(inner);
    source.prefetch({"a.gif", "long.gif", "bad.gif", "never.gif"});
    const PictureResult picture = source.load("long.gif");
    ASSERT_TRUE(picture.ok);
    EXPECT_EQ(picture.picture.pixels.front(), 8);
    const PictureResult failed = source.load("bad.gif");
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.error, "cannot open bad.gif");
    // Decoding ahead stopped at the failure: a later file is read now, as
    // is one that was never on the list and one asked for a second time.
    EXPECT_TRUE(source.load("never.gif").ok);
    EXPECT_TRUE(source.load("other.gif").ok);
    EXPECT_TRUE(source.load("long.gif").ok);
  }
  EXPECT_EQ(inner.loads, (std::map<std::string, int>{{"a.gif", 1},
                                                     {"bad.gif", 1},
                                                     {"long.gif", 2},
                                                     {"never.gif", 1},
                                                     {"other.gif", 1}}));
}

}  // namespace
}  // namespace kirrik
