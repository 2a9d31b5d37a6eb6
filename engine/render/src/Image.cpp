/*
 * Writes, reads and compares RGBA images with four bytes per pixel. File failures come back as
 * false with a text, and a comparison yields difference figures for the caller to judge.
 */
#include <engine/render/Image.h>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

// Always returns false, so a caller can record the reason and fail in a single return.
bool SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// The encoder may deliver its output in several pieces, so each one is appended.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  auto* bytes = static_cast<uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool WritePng(const std::string& path, const Image& image, std::string* error) {
  // The encoder reads width * height * 4 bytes straight from the buffer, so a shorter one would be
  // read past its end.
  if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
    return SetError(error, "WritePng: empty or malformed image for " + path);
  std::vector<uint8_t> png;
  if (!stbi_write_png_to_func(AppendBytes, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4))
    return SetError(error, "WritePng: encoding failed for " + path);
  // Everything goes to a temporary file beside the target and is renamed at the end, so a failed
  // write leaves an existing image untouched.
  std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return SetError(error, "WritePng: cannot create " + temp + ": " + std::strerror(errno));
  size_t done = 0;
  while (done < png.size()) {
    // write may take only part of the data; the loop continues from where it stopped.
    ssize_t n = ::write(fd, png.data() + done, png.size() - done);
    if (n <= 0) {
      // The text is fetched first, because close and unlink can overwrite errno.
      std::string why = std::strerror(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      return SetError(error, "WritePng: cannot write " + temp + ": " + why);
    }
    done += static_cast<size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::string why = std::strerror(errno);
    ::unlink(temp.c_str());
    return SetError(error, "WritePng: cannot rename onto " + path + ": " + why);
  }
  return true;
}

bool ReadPng(const std::string& path, Image& out, std::string* error) {
  int w = 0, h = 0, channels = 0;
  // Asking for 4 channels makes stb expand grey or RGB files to RGBA, so the copy below is right
  // whatever the file holds.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) return SetError(error, "ReadPng: " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "?"));
  out.width = w;
  out.height = h;
  out.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return true;
}

ImageDiff CompareImages(const Image& a, const Image& b, int threshold) {
  ImageDiff d;
  if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) {
    // Images of different size count as wholly different, and sameSize keeps its default.
    d.fractionOver = 1.0f;
    return d;
  }
  d.sameSize = true;
  size_t pixels = static_cast<size_t>(a.width) * a.height;
  // Two empty images match in size, and returning here avoids dividing by zero pixels.
  if (pixels == 0) return d;
  double sum[4] = {0, 0, 0, 0};
  for (size_t p = 0; p < pixels; ++p) {
    bool over = false;
    for (int c = 0; c < 4; ++c) {
      int diff = std::abs(static_cast<int>(a.rgba[p * 4 + c]) - static_cast<int>(b.rgba[p * 4 + c]));
      sum[c] += diff;
      over |= diff > threshold;
    }
    // A pixel counts once however many channels differ. With threshold 8, differences of 3, 9, 12
    // and 0 make one pixel over, while a difference of exactly 8 does not count.
    d.pixelsOver += over;
  }
  for (int c = 0; c < 4; ++c) d.meanAbsDiff[c] = static_cast<float>(sum[c] / pixels);
  d.fractionOver = static_cast<float>(d.pixelsOver) / static_cast<float>(pixels);
  return d;
}

}  // namespace engine
