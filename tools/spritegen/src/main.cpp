// spritegen [content-folder]: draws the interface icons and writes the atlas files.
#include <spritegen/SpriteGen.h>

#include <cstdio>
#include <string>

// Exits with 1 and the reason on stderr if any file cannot be written, so a calling build step can
// stop.
int main(int argc, char** argv) {
  // An argument replaces the content folder fixed at compile time.
  std::string content = argc > 1 ? argv[1] : GLORM_CONTENT_DIR;
  std::string error;
  spritegen::GeneratedFiles files = spritegen::Generate();
  if (!spritegen::WriteFiles(files, content, &error)) {
    std::fprintf(stderr, "spritegen: %s\n", error.c_str());
    return 1;
  }
  std::printf("spritegen: wrote %s, %s and %zu sprite files under %s\n", spritegen::kAtlasPng, spritegen::kAtlasJson,
              files.spriteFiles.size(), content.c_str());
  return 0;
}
