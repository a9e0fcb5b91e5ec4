/*
 * Splits marked-up text into styled runs in three passes: tokenize() cuts it into tags and plain
 * pieces, pairTags() marks the tags that have a partner, and parseRichText() walks the tokens with
 * a stack of styles. Tokens are views into the caller's text, which must stay alive during the
 * parse, while the runs own their strings. Malformed and unpaired tags stay visible as written.
 */
#include "engine/ui/rich_text.h"

#include <charconv>
#include <optional>

namespace engine {

namespace {

enum class TagKind { Color, Bold, Italic, Size };

struct Token {
  std::string_view text;  // the tag as written, or plain text
  bool isTag = false;
  bool closing = false;
  TagKind kind = TagKind::Bold;
  Color color;
  float size = 0.0f;
  bool matched = false;
};

std::optional<TagKind> kindOf(std::string_view name) {
  if (name == "color") return TagKind::Color;
  if (name == "b") return TagKind::Bold;
  if (name == "i") return TagKind::Italic;
  if (name == "size") return TagKind::Size;
  return std::nullopt;
}

std::optional<float> parseSize(std::string_view value) {
  float size = 0.0f;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
  // Refuses trailing characters, zero and negative sizes, so "12px" leaves its tag as plain text.
  if (error != std::errc() || end != value.data() + value.size() || size <= 0.0f) return std::nullopt;
  return size;
}

// `body` is what lies between '<' and '>'.
bool readTag(std::string_view body, Token& token) {
  token.closing = !body.empty() && body.front() == '/';
  if (token.closing) body.remove_prefix(1);
  const std::size_t equals = body.find('=');
  // Without an '=' the position is npos, and substr then takes the whole body as the name.
  const std::string_view name = body.substr(0, equals);
  const auto kind = kindOf(name);
  if (!kind) return false;
  token.kind = *kind;
  const bool takesValue = *kind == TagKind::Color || *kind == TagKind::Size;
  // Closing tags, bold and italic must carry no value: "</size=3>" and "<b=1>" are refused.
  if (token.closing || !takesValue) return equals == std::string_view::npos;
  if (equals == std::string_view::npos) return false;
  const std::string_view value = body.substr(equals + 1);
  if (*kind == TagKind::Color) {
    auto color = parseColor(value);
    if (!color) return false;
    token.color = *color;
    return true;
  }
  auto size = parseSize(value);
  if (!size) return false;
  token.size = *size;
  return true;
}

std::vector<Token> tokenize(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t plainStart = 0;
  auto flushPlain = [&](std::size_t end) {
    if (end <= plainStart) return;
    Token plain;
    plain.text = text.substr(plainStart, end - plainStart);
    tokens.push_back(plain);
  };
  for (std::size_t open = text.find('<'); open != std::string_view::npos; open = text.find('<', open + 1)) {
    const std::size_t close = text.find('>', open + 1);
    // With no '>' after this '<', no later '<' can have one either.
    if (close == std::string_view::npos) break;
    Token tag;
    tag.text = text.substr(open, close - open + 1);
    tag.isTag = true;
    // A refused '<' leaves plainStart alone, so its text joins the next plain piece, and the
    // search resumes right after it: in "a < b <i>" the tag is still found, after the plain text
    // "a < b ".
    if (!readTag(text.substr(open + 1, close - open - 1), tag)) continue;
    flushPlain(open);
    tokens.push_back(tag);
    plainStart = close + 1;
    open = close;
  }
  flushPlain(text.size());
  return tokens;
}

// Pairs each closing tag with the innermost open tag when their kinds agree; what stays unpaired is
// plain text.
void pairTags(std::vector<Token>& tokens) {
  // Indices of the opening tags still waiting for a partner. In "<b><i>x</b>" the innermost one is
  // italic, so the closing tag stays unmatched and all three tags end up as text.
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (!t.isTag) continue;
    if (!t.closing) {
      open.push_back(i);
    } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
      tokens[open.back()].matched = true;
      t.matched = true;
      open.pop_back();
    }
  }
}

void append(std::vector<TextRun>& runs, std::string_view text, const TextStyle& style) {
  if (text.empty()) return;
  // Merging equal neighbours keeps an unpaired tag from splitting the run it lies in.
  if (!runs.empty() && runs.back().style == style) {
    runs.back().text += text;
  } else {
    runs.push_back(TextRun{std::string(text), style});
  }
}

}  // namespace

std::vector<TextRun> parseRichText(std::string_view text, const TextStyle& base) {
  std::vector<Token> tokens = tokenize(text);
  pairTags(tokens);
  std::vector<TextRun> runs;
  // The base style at the bottom is never popped, because matched tags nest properly and each
  // closing one follows its opening one.
  std::vector<TextStyle> styles{base};
  for (const Token& t : tokens) {
    if (!t.isTag || !t.matched) {
      append(runs, t.text, styles.back());
      continue;
    }
    if (t.closing) {
      styles.pop_back();
      continue;
    }
    // Copying the enclosing style and changing one field lets nested tags add up: bold around
    // italic gives both.
    TextStyle next = styles.back();
    switch (t.kind) {
      case TagKind::Color:
        next.color = t.color;
        break;
      case TagKind::Bold:
        next.bold = true;
        break;
      case TagKind::Italic:
        next.italic = true;
        break;
      case TagKind::Size:
        next.size = t.size;
        break;
    }
    styles.push_back(next);
  }
  return runs;
}

// Tags left unpaired are part of the runs' text, so they appear here too.
std::string visibleText(const std::vector<TextRun>& runs) {
  std::string text;
  for (const TextRun& run : runs) text += run.text;
  return text;
}

}  // namespace engine
