// The manual page and kirrik --help name the same keys and options: every
// one that --help lists stands in bold in the page, and every one the page
// lists in bold under KEYS and OPTIONS is one that --help names.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/command_line.h"

namespace kirrik {
namespace {

// "Y or Return, N or Escape" -> Y, Return, N, Escape.
void addNames(std::string list, std::set<std::string>& names) {
  static const std::regex separator(", | or ");
  for (std::sregex_token_iterator it(list.begin(), list.end(), separator, -1), end; it != end;
       ++it) {
    if (it->length() > 0) names.insert(*it);
  }
}

// The first column of every table line of --help ("  F2, Ctrl+N    new
// game"): the names, up to the gap before what they do.
std::set<std::string> helpNames() {
  std::istringstream help(readCommandLine({"--help"}, "0").text);
  static const std::regex row("^  (\\S.*?)  +\\S.*$");
  std::set<std::string> names;
  std::smatch match;
  for (std::string line; std::getline(help, line);) {
    if (std::regex_match(line, match, row)) addNames(match[1], names);
  }
  return names;
}

// The words of a request's arguments, quoted ones whole.
std::vector<std::string> arguments(const std::string& rest) {
  static const std::regex argument("\"([^\"]*)\"|(\\S+)");
  std::vector<std::string> words;
  for (std::sregex_iterator it(rest.begin(), rest.end(), argument), end; it != end; ++it) {
    words.push_back((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
  }
  return words;
}

// What the page sets in bold (.B, and the odd arguments of .BR) in the
// sections OPTIONS and KEYS, with roff's \- read as a hyphen.
std::set<std::string> pageNames() {
  std::ifstream page(KIRRIK_MANUAL_PAGE);
  EXPECT_TRUE(page) << KIRRIK_MANUAL_PAGE;
  std::set<std::string> names;
  bool listing = false;
  for (std::string line; std::getline(page, line);) {
    line = std::regex_replace(line, std::regex("\\\\-"), "-");
    if (line.starts_with(".SH ")) listing = line == ".SH OPTIONS" || line == ".SH KEYS";
    if (!listing) continue;
    if (line.starts_with(".B ")) {
      names.insert(line.substr(3));
    } else if (line.starts_with(".BR ")) {
      const auto words = arguments(line.substr(4));
      for (std::size_t i = 0; i < words.size(); i += 2) names.insert(words[i]);
    }
  }
  return names;
}

TEST(ManualPage, NamesTheKeysAndOptionsThatHelpLists) {
  const auto help = helpNames();
  const auto page = pageNames();
  ASSERT_TRUE(help.contains("--version") && help.contains("Escape")) << "--help no longer reads";
  for (const auto& name : help) EXPECT_TRUE(page.contains(name)) << name << " is not in the page";
  for (const auto& name : page) EXPECT_TRUE(help.contains(name)) << name << " is not in --help";
}

}  // namespace
}  // namespace kirrik
