#include "scores/record_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <system_error>
#include <type_traits>
#include <utility>

#include "files/whole_file.h"
#include "scores/text_encoding.h"
#include "text/utf8.h"

namespace kirrik {
namespace {

// Reads the file's fields in order. A field is taken only when all of its
// bytes are there; a name's byte count is never trusted beyond the end.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}

  template <typename T>
  bool read(T& value) {
    if (bytes_.size() - pos_ < sizeof(T)) return false;
    uint64_t bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i) {
      bits |= uint64_t{static_cast<uint8_t>(bytes_[pos_ + i])} << (8 * i);
    }
    pos_ += sizeof(T);
    if constexpr (std::is_floating_point_v<T>) {
      value = std::bit_cast<T>(bits);
    } else {
      value = static_cast<T>(static_cast<std::make_unsigned_t<T>>(bits));
    }
    return true;
  }

  bool readName(std::string& name) {
    uint16_t count = 0;
    if (!read(count) || bytes_.size() - pos_ < count) return false;
    name = decodeUtf8OrCp1252(bytes_.substr(pos_, count));
    pos_ += count;
    return true;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

template <typename T>
void put(std::string& out, T value) {
  uint64_t bits;
  if constexpr (std::is_floating_point_v<T>) {
    bits = std::bit_cast<uint64_t>(value);
  } else {
    bits = static_cast<std::make_unsigned_t<T>>(value);
  }
  for (size_t i = 0; i < sizeof(T); ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// The ranking, the reserved value and the music switch: what both reads take.
// Returns false at the first field that is not wholly there.
bool readLeadingFields(FieldReader& in, ScoreRecord& record) {
  for (auto& score : record.ranking.scores) {
    if (!in.read(score)) return false;
  }
  for (auto& date : record.ranking.dates) {
    if (!in.read(date)) return false;
  }
  for (auto& name : record.ranking.names) {
    if (!in.readName(name)) return false;
  }
  return in.read(record.reserved) && in.read(record.musicOn);
}

// Where the dates lie: after the eight scores.
constexpr size_t kDatesOffset = kRankingSize * sizeof(int32_t);

// At most the bytes any record can use; nothing when the file is missing,
// is not the player's own regular file or cannot be read.
std::string readRecordBytes(const std::filesystem::path& file) {
  return readRegularFile(file, kMaxRecordBytes, Ownership::player).bytes;
}

}  // namespace

std::string encodeRecord(const ScoreRecord& record) {
  std::string out;
  for (int32_t score : record.ranking.scores) put(out, score);
  for (OleDate date : record.ranking.dates) put(out, date);
  for (const auto& name : record.ranking.names) {
    const std::string_view bytes = cutToBytes(name, kMaxNameBytes);
    put(out, static_cast<uint16_t>(bytes.size()));
    out += bytes;
  }
  put(out, record.reserved);
  put(out, record.musicOn);
  put(out, record.soundOn);
  put(out, record.effectBarWidth);
  put(out, record.musicBarWidth);
  return out;
}

bool plausibleRecord(std::string_view bytes) {
  FieldReader in(bytes.substr(std::min(bytes.size(), kDatesOffset)));
  for (int i = 0; i < kRankingSize; ++i) {
    OleDate date = 0;
    if (!in.read(date)) break;
    if (!(date >= kFirstOleDay && date <= kLastOleDay && date == std::floor(date))) return false;
  }
  return true;
}

ScoreRecord readFullRecord(std::string_view bytes, ScoreRecord current, OleDate today) {
  current.ranking.scores[0] = 0;
  FieldReader in(bytes);
  if (readLeadingFields(in, current) && in.read(current.soundOn) &&
      in.read(current.effectBarWidth)) {
    in.read(current.musicBarWidth);
  }
  if (current.ranking.scores[0] == 0) current.ranking = defaultRanking(today);
  return current;
}

ScoreRecord readTitleRecord(std::string_view bytes, ScoreRecord current) {
  FieldReader in(bytes);
  readLeadingFields(in, current);
  return current;
}

RecordFileRead readRecordFile(const std::filesystem::path& file, ScoreRecord current,
                              OleDate today) {
  const FileRead read = readRegularFile(file, kMaxRecordBytes, Ownership::player);
  RecordFileRead result;
  if (read.error == std::errc::no_such_file_or_directory) {
    result.record = readFullRecord({}, std::move(current), today);
    return result;
  }
  if (read.error) {
    result.record = readFullRecord({}, std::move(current), today);
    result.state = RecordFileState::kUnreadable;
    result.problem = "The ranking in " + file.string() + " cannot be read: " +
                     read.error.message() + ".";
    return result;
  }
  if (!plausibleRecord(read.bytes)) {
    result.record = readFullRecord({}, std::move(current), today);
    result.state = RecordFileState::kDamaged;
    result.problem = "The ranking in " + file.string() +
                     " is damaged: its dates are not days of a calendar.";
    return result;
  }
  result.state = RecordFileState::kRead;
  result.record = readFullRecord(read.bytes, std::move(current), today);
  // The ranking counts for a merge only when all of it is there (and the two
  // fields after it); a top score of 0 is an empty ranking.
  ScoreRecord raw;
  FieldReader in(read.bytes);
  if (readLeadingFields(in, raw) && raw.ranking.scores[0] != 0) result.fileRanking = raw.ranking;
  return result;
}

ScoreRecord loadSCO(const std::filesystem::path& file, ScoreRecord current, OleDate today) {
  return readRecordFile(file, std::move(current), today).record;
}

ScoreRecord loadSCOForTitle(const std::filesystem::path& file, ScoreRecord current) {
  const std::string bytes = readRecordBytes(file);
  if (!plausibleRecord(bytes)) return current;
  return readTitleRecord(bytes, std::move(current));
}

std::optional<std::string> saveSCO(const std::filesystem::path& file, const ScoreRecord& record) {
  const std::error_code error = replaceFileWhole(file, encodeRecord(record));
  if (!error) return std::nullopt;
  return "Could not save the ranking to " + file.string() + ": " + error.message();
}

}  // namespace kirrik
