/*
 * Turns a sound file into an asset that holds decoded 16-bit samples. OnLoaded and FromFile both
 * go through ReadSound, which reads the whole file into memory and hands the bytes to DecodeAudio;
 * Create skips that and wraps samples the caller already has. OnLoaded logs a failure and leaves
 * the clip empty, while FromFile passes it to the caller as null and an error text.
 */
#include <engine/audio/AudioClip.h>
#include <engine/core/Resources.h>
#include <engine/platform/Log.h>

#include <filesystem>
#include <initializer_list>
#include <string_view>

using engine::AudioClip;
ENGINE_REGISTER_ASSET(AudioClip)

namespace engine {

AudioClip::AudioClip() = default;
AudioClip::~AudioClip() = default;

void AudioClip::Fields(FieldVisitor& f) { f("_file", _file); }

namespace {

// Messages are joined by appending: GCC 12 warns falsely about `"text" + std::string` at -O2.
std::string Join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out.append(p);
  return out;
}

bool ReadSound(std::string_view contentFile, PcmData& pcm, std::string* error) {
  std::string bytes;
  if (!Resources::ReadText(contentFile, bytes)) {
    if (error) *error = Join({"no sound file at '", contentFile, "'"});
    return false;
  }
  std::string why;
  auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  if (!DecodeAudio({p, bytes.size()}, pcm, &why)) {
    if (error) *error = Join({"'", contentFile, "': ", why});
    return false;
  }
  return true;
}

std::string Stem(std::string_view file) { return std::filesystem::path(std::string(file)).stem().string(); }

}  // namespace

void AudioClip::OnLoaded() {
  // An asset without a name takes its file's name without folder and extension: "sounds/step.ogg"
  // gives "step".
  if (name().empty()) SetName(Stem(_file.empty() ? assetPath() : _file));
  std::string error;
  if (_file.empty()) {
    Log::Error(Join({"AudioClip '", assetPath(), "': no _file given"}));
    return;
  }
  if (!ReadSound(_file, _pcm, &error)) {
    // Drops any samples held before, so a failed load leaves an empty clip.
    _pcm = {};
    Log::Error(Join({"AudioClip '", assetPath(), "': ", error}));
  }
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, PcmData pcm) {
  auto clip = std::make_unique<AudioClip>();
  clip->SetName(std::move(name));
  clip->_pcm = std::move(pcm);
  return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromFile(std::string_view contentFile, std::string* error) {
  PcmData pcm;
  if (!ReadSound(contentFile, pcm, error)) return nullptr;
  auto clip = Create(Stem(contentFile), std::move(pcm));
  clip->_file = std::string(contentFile);
  return clip;
}

float AudioClip::length() const {
  // 44100 samples at 22050 Hz give 2 seconds; a frequency of 0 gives 0 instead of a division by
  // zero.
  return _pcm.frequency > 0 ? static_cast<float>(samples()) / static_cast<float>(_pcm.frequency) : 0.0f;
}

}  // namespace engine
