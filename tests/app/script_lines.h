#pragma once

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// Reading the scripts of docs/examples and what the program prints when it plays them.
namespace app {

inline std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A script line's command, its first word before any comment.
inline std::string commandOf(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('#')));
  std::string word;
  in >> word;
  return word;
}

// A log line that says the scene lacks an object or a component something looks for.
inline bool saysSomethingIsMissing(const std::string& line) {
  static const std::regex missing(R"(^log: .*(missing|not found|[Dd]idn't find|No \S+ (component )?found))");
  return std::regex_search(line, missing);
}

}  // namespace app
