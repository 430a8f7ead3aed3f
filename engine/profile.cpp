#include "engine/profile.h"

#include <vector>

#include "text/utf8.h"

namespace kirrik {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One line of the text: what is on it and the line end that follows it
// ("\r\n", "\n" or, on the last line, possibly nothing).
struct Line {
  std::string_view body;
  std::string_view end;
  bool byteOrderMark = false;  // the mark in front of the first line
};

std::vector<Line> splitLines(std::string_view text) {
  std::vector<Line> lines;
  // A UTF-8 byte order mark, as some editors write one, is not part of the
  // first line; it stays in front of it when the text is written back.
  if (text.starts_with(kByteOrderMark)) {
    lines.push_back({text.substr(0, 3), {}, true});
    text.remove_prefix(3);
  }
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    if (nl == std::string_view::npos) {
      lines.push_back({text, {}});
      break;
    }
    const std::size_t bodyEnd = nl > 0 && text[nl - 1] == '\r' ? nl - 1 : nl;
    lines.push_back({text.substr(0, bodyEnd), text.substr(bodyEnd, nl + 1 - bodyEnd)});
    text.remove_prefix(nl + 1);
  }
  return lines;
}

// Spaces and tabs around names and values go, and so does a stray carriage
// return (a last line "[a\r" names section "a" as "[a\r\n" would).
std::string_view trim(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

enum class Kind { kOther, kSection, kKey };

struct Parsed {
  Kind kind = Kind::kOther;
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // trimmed, quotes still on
};

Parsed parse(std::string_view body) {
  const std::string_view t = trim(body);
  if (t.empty() || t[0] == ';' || t[0] == '#') return {};
  if (t[0] == '[') {
    const std::size_t close = t.find(']');
    return {
        Kind::kSection, trim(t.substr(1, close == std::string_view::npos ? close : close - 1)), {}};
  }
  const std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return {};
  return {Kind::kKey, trim(t.substr(0, eq)), trim(t.substr(eq + 1))};
}

std::string_view unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

// Where a section's lines are: the header's index and one past its last line.
struct SectionSpan {
  std::size_t header;
  std::size_t end;
};

std::optional<SectionSpan> findSection(const std::vector<Line>& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Parsed p = parse(lines[i].body);
    if (p.kind != Kind::kSection || !sameName(p.name, section)) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && parse(lines[end].body).kind != Kind::kSection) ++end;
    return SectionSpan{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> findKey(const std::vector<Line>& lines, SectionSpan s,
                                   std::string_view key) {
  for (std::size_t i = s.header + 1; i < s.end; ++i) {
    const Parsed p = parse(lines[i].body);
    if (p.kind == Kind::kKey && sameName(p.name, key)) return i;
  }
  return std::nullopt;
}

// Whether a line is text of this format: it holds no control character
// but tabs (and the carriage return a last line may end on), and it is
// blank, a comment, a section header or a key of a section. Anything else
// (a key before the first section, a line of words, binary bytes) is no
// setting of ours.
bool ofTheFormat(const Line& line, bool inSection) {
  if (line.byteOrderMark) return true;
  std::string_view body = line.body;
  if (body.ends_with('\r')) body.remove_suffix(1);
  for (char c : body) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t') || byte == 0x7F) return false;
  }
  const Parsed p = parse(body);
  if (p.kind == Kind::kSection) return true;
  if (p.kind == Kind::kKey) return inSection;
  const std::string_view t = trim(body);
  return t.empty() || t[0] == ';' || t[0] == '#';
}

// The lines a writer keeps: those of the format. Whatever else the file
// held is left out of what is written, so that a write never carries over
// bytes that are not settings (another file's, put in this one's place).
std::vector<Line> formatLines(std::string_view text) {
  std::vector<Line> lines = splitLines(text);
  bool inSection = false;
  std::erase_if(lines, [&inSection](const Line& line) {
    const bool kept = ofTheFormat(line, inSection);
    if (kept && !line.byteOrderMark && parse(line.body).kind == Kind::kSection) inSection = true;
    return !kept;
  });
  return lines;
}

std::string_view lineEndOf(std::string_view text) {
  const std::size_t nl = text.find('\n');
  if (nl != std::string_view::npos && (nl == 0 || text[nl - 1] != '\r')) return "\n";
  return "\r\n";
}

// Joins the lines back, putting `inserted` (already ended) before line
// `at`, and leaving out lines `skipFrom` to `skipTo` (exclusive).
std::string join(const std::vector<Line>& lines, std::size_t at, const std::string& inserted,
                 std::size_t skipFrom, std::size_t skipTo, std::string_view eol) {
  std::string out;
  for (std::size_t i = 0; i <= lines.size(); ++i) {
    if (i == at && !inserted.empty()) {
      // A last line without an end needs one before anything follows it
      // (one that stops at a carriage return needs only the line feed).
      if (i > 0 && lines[i - 1].end.empty() && !lines[i - 1].byteOrderMark) {
        out += lines[i - 1].body.ends_with('\r') ? std::string_view("\n") : eol;
      }
      out += inserted;
    }
    if (i == lines.size()) break;
    if (i >= skipFrom && i < skipTo) continue;
    out += lines[i].body;
    out += lines[i].end;
  }
  return out;
}

}  // namespace

std::optional<std::string> profileValue(std::string_view text, std::string_view section,
                                        std::string_view key) {
  const std::vector<Line> lines = splitLines(text);
  const auto s = findSection(lines, section);
  if (!s) return std::nullopt;
  const auto k = findKey(lines, *s, key);
  if (!k) return std::nullopt;
  return std::string(firstCharacters(unquote(parse(lines[*k].body).value), kProfileValueMax));
}

std::string profileWithValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value) {
  const std::vector<Line> lines = formatLines(text);
  const std::string_view eol = lineEndOf(text);
  const auto s = findSection(lines, section);
  if (!s) {
    std::string added(1, '[');
    added.append(section).append("]").append(eol);
    added.append(key).append("=").append(value).append(eol);
    return join(lines, lines.size(), added, 0, 0, eol);
  }
  if (const auto k = findKey(lines, *s, key)) {
    // The key keeps its spelling in the file; its value and line end stay
    // where they were.
    const std::string rewritten = std::string(parse(lines[*k].body).name) + "=" +
                                  std::string(value) + std::string(lines[*k].end);
    return join(lines, *k, rewritten, *k, *k + 1, eol);
  }
  std::size_t after = s->header + 1;
  for (std::size_t i = s->header + 1; i < s->end; ++i) {
    if (parse(lines[i].body).kind == Kind::kKey) after = i + 1;
  }
  return join(lines, after, std::string(key) + "=" + std::string(value) + std::string(eol), 0, 0,
              eol);
}

std::string profileWithoutKey(std::string_view text, std::string_view section,
                              std::string_view key) {
  const std::vector<Line> lines = formatLines(text);
  const auto s = findSection(lines, section);
  if (!s) return std::string(text);
  const auto k = findKey(lines, *s, key);
  if (!k) return std::string(text);
  return join(lines, 0, {}, *k, *k + 1, lineEndOf(text));
}

std::string profileWithoutSection(std::string_view text, std::string_view section) {
  const std::vector<Line> lines = formatLines(text);
  const auto s = findSection(lines, section);
  if (!s) return std::string(text);
  return join(lines, 0, {}, s->header, s->end, lineEndOf(text));
}

}  // namespace kirrik
