/*
 * Tests the party best's text form and its file. The text is a header line, then one decimal value
 * on its own line, and any text not written exactly as encodePartyBest writes it is refused.
 * readPartyBest turns a damaged file, an overlong file, a folder or a link into a best of 0, with
 * a message that names the path. savePartyBest is checked to replace a link rather than write
 * through it.
 */
#include "scores/party_best.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "tests/support/scratch_folder.h"

namespace kirrik {
namespace {

namespace fs = std::filesystem;

// Writes the bytes as they stand, with no header, so a case can plant any damaged or foreign
// content.
void write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(PartyBest, TheFileHoldsTheDisplayValueAfterItsName) {
  // The int64_t extremes round-trip too, so the decoder covers the full signed 64-bit range.
  for (const int64_t best : {int64_t{0}, int64_t{12342}, int64_t{-1100}, INT64_MAX, INT64_MIN}) {
    EXPECT_EQ(decodePartyBest(encodePartyBest(best)), best) << best;
  }
  EXPECT_EQ(encodePartyBest(12342), "kirrik party best 1\n12342\n");
  const char* refused[] = {
      "",
      "kirrik party best 1\n",
      "kirrik party best 1\n\n",
      "kirrik party best 1\n12342",         // cut before its end
      "kirrik party best 1\n12342\nmore\n",  // more than one value
      "kirrik party best 1\n+12342\n",
      "kirrik party best 1\n 12342\n",
      "kirrik party best 1\n12x42\n",
      "kirrik party best 1\n012342\n",  // not as the game writes it
      "kirrik party best 1\n-0\n",
      "kirrik party best 1\n99999999999999999999\n",  // past 64 bits
      "kirrik party best 2\n12342\n",               // another version
      "KIRRIKGM",
  };
  // Each refused text decodes to an empty result; streaming the bytes makes a failure name its
  // case.
  for (const char* bytes : refused) EXPECT_FALSE(decodePartyBest(bytes)) << bytes;
}

TEST(PartyBest, AFileThatCannotBeUsedGivesNoBestAndSaysWhy) {
  const ScratchFolder folder("kirrik-party-best");
  const fs::path file = partyBestFile(folder.path());
  EXPECT_EQ(file.filename(), "party.best");

  // A missing file gives 0 with an empty message, unlike the unusable files below, whose message
  // names the path.
  const PartyBestRead none = readPartyBest(file);
  EXPECT_EQ(none.best, 0);
  EXPECT_EQ(none.message, "") << "no file yet is no fault";

  ASSERT_FALSE(savePartyBest(file, 31341));
  EXPECT_EQ(readPartyBest(file).best, 31341);

  const struct {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"damaged", [&] { write(file, "kirrik party best 1\n3134"); }},
      {"too long", [&] { write(file, encodePartyBest(1) + std::string(100, '\n')); }},
      {"a folder", [&] { fs::create_directory(file); }},
      {"a link",
       [&] {
         // The target holds a valid best, so the link case is refused for being a link, not for
         // its content.
         write(folder / "elsewhere", encodePartyBest(99999));
         fs::create_symlink(folder / "elsewhere", file);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the folder or link the previous case left; on a link, remove_all removes the link
    // itself, not its target.
    fs::remove_all(file);
    c.make();
    const PartyBestRead read = readPartyBest(file);
    EXPECT_EQ(read.best, 0);
    EXPECT_NE(read.message.find(file.string()), std::string::npos) << read.message;
  }
  // A save replaces a link with a file of its own, never writing through it.
  ASSERT_FALSE(savePartyBest(file, 40000));
  EXPECT_EQ(readPartyBest(file).best, 40000);
  EXPECT_EQ(readPartyBest(folder / "elsewhere").best, 99999) << "the link's target is as it was";
}

}  // namespace
}  // namespace kirrik
