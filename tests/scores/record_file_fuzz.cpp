// libFuzzer target for the score record file's readers, and for the reader
// of Bomb Party's best beside it: any bytes must read without a fault, every
// text built from the result must be buildable, and a record (or a best)
// read once must survive being written and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scores/high_score.h"
#include "scores/party_best.h"
#include "scores/ranking_text.h"
#include "scores/record_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kirrik;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  constexpr OleDate kToday = 46369;

  ScoreRecord record = readFullRecord(bytes, readTitleRecord(bytes, ScoreRecord{}), kToday);
  for (int i = 0; i < kRankingSize; ++i) rankingRowText(record.ranking, i);
  label3Text(record.ranking);

  // Written and read again, the record gives the same bytes: nothing read is
  // lost or changed by the writer.
  const std::string written = encodeRecord(record);
  if (encodeRecord(readFullRecord(written, ScoreRecord{}, kToday)) != written) __builtin_trap();

  zgF(record.ranking, static_cast<int64_t>(size) * 1000, false, kToday);

  if (const auto best = decodePartyBest(bytes)) {
    if (encodePartyBest(*best) != bytes) __builtin_trap();
  }
  return 0;
}
