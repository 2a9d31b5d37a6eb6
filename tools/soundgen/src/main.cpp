// soundgen [--check] [content folder]: writes the game's sound effects, or with --check
// only reports (exit code 1) when the committed files differ from what it would write.
#include <soundgen/SoundGen.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  bool check = false;
  std::string content = GLORM_CONTENT_DIR;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") == 0) check = true;
    else content = argv[i];
  }
  auto files = soundgen::Files(soundgen::Generate());
  if (check) {
    int stale = 0;
    for (const auto& f : files) {
      std::ifstream in(content + "/" + f.path, std::ios::binary);
      std::ostringstream ss;
      ss << in.rdbuf();
      if (!in || ss.str() != f.bytes) {
        std::fprintf(stderr, "soundgen: %s is out of date\n", f.path.c_str());
        ++stale;
      }
    }
    return stale ? 1 : 0;
  }
  std::string error;
  if (!soundgen::WriteFiles(files, content, &error)) {
    std::fprintf(stderr, "soundgen: %s\n", error.c_str());
    return 1;
  }
  std::printf("soundgen: wrote %zu files under %s\n", files.size(), content.c_str());
  return 0;
}
