#pragma once
// RGBA8 images in memory (top row first), PNG files, and the comparison golden-image tests use.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  ///< width * height * 4 bytes, top row first.

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
  bool empty() const { return width <= 0 || height <= 0; }
  /// The four bytes of pixel (x, y), y from the top.
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

/// Writes through a temporary file and a rename, so a crash never leaves half a PNG.
bool WritePng(const std::string& path, const Image& image, std::string* error = nullptr);
bool ReadPng(const std::string& path, Image& out, std::string* error = nullptr);

struct ImageDiff {
  bool sameSize = false;
  float meanAbsDiff[4] = {0, 0, 0, 0};  ///< Per channel R, G, B, A, on the 0..255 scale.
  float fractionOver = 0;               ///< Pixels with any channel differing by more than the threshold.
  int pixelsOver = 0;
};

/// Compares two images of the same size; a size mismatch reports sameSize false and fractionOver 1.
ImageDiff CompareImages(const Image& a, const Image& b, int threshold);

}  // namespace engine
