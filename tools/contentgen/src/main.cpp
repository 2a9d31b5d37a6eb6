// contentgen --out DIR: writes every generated scene, template and asset below DIR
// (the repository's content/ folder when regenerating what is committed).
#include <contentgen/Generate.h>

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
  std::string out;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) out = argv[++i];
    else {
      std::fprintf(stderr, "usage: contentgen --out DIR\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: contentgen --out DIR\n");
    return 2;
  }
  try {
    auto files = contentgen::GenerateAll(out);
    std::printf("contentgen: wrote %zu files below %s\n", files.size(), out.c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "contentgen: %s\n", e.what());
    return 1;
  }
}
