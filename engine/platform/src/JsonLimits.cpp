/*
 * Bounds the size and nesting of JSON text before a parser sees it, and reads files without taking
 * in much more than the size limit.
 */
#include <engine/platform/JsonLimits.h>

#include <algorithm>
#include <fstream>

namespace engine {

// Returns an empty string when the text is within limits, else the reason. Brackets inside strings
// do not count. With maxDepth 1, "[[1]]" is refused at byte 1.
std::string CheckJsonLimits(std::string_view text, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes)
    return std::to_string(text.size()) + " bytes, more than the " + std::to_string(limits.maxBytes) + " accepted";
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limits.maxDepth)
        return "byte " + std::to_string(i) + ": nested deeper than " + std::to_string(limits.maxDepth) + " levels";
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;  // unbalanced text is the parser's to report
    }
  }
  return {};
}

bool ReadJsonFile(const std::string& path, const JsonLimits& limits, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // One byte past the limit is enough for CheckJsonLimits to refuse the text; the comparison keeps
  // the + 1 from overflowing.
  const size_t wanted = limits.maxBytes < text.max_size() ? limits.maxBytes + 1 : limits.maxBytes;
  text.clear();
  char chunk[16384];
  while (text.size() < wanted && in) {
    in.read(chunk, static_cast<std::streamsize>(std::min(sizeof chunk, wanted - text.size())));
    text.append(chunk, static_cast<size_t>(in.gcount()));
  }
  return true;
}

}  // namespace engine
