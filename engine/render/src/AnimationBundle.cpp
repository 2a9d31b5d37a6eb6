/*
 * Turns baked figures into a compact binary bundle and back, and works out which frames a clip
 * shows at a given time. Load reads a file into memory for Parse, which checks the header, runs
 * ReadFigure per figure and builds the BakedFigure objects only once the whole input has passed.
 * Serialize writes the same fields in the same order, so a change to one side needs the same
 * change to the other. The frames of a figure's clips lie end to end in one pose array, with 12
 * floats per bone per frame, and clips refer to them by first frame and count.
 */
#include <engine/render/AnimationBundle.h>
#include <engine/render/Mesh.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "Gl.h"

namespace engine {
namespace {

constexpr char kMagic[4] = {'G', 'A', 'N', 'B'};
constexpr uint32_t kVersion = 1;
// Bounds of a sane bundle: far above what a crowd figure needs, far below what would hurt.
constexpr uint32_t kMaxFigures = 64, kMaxBones = 64, kMaxVertices = 65536, kMaxIndices = 3 * 65536, kMaxClips = 32,
                   kMaxClipFrames = 1024, kMaxFrames = 4096, kMaxName = 64;
constexpr size_t kMaxFileBytes = 64u << 20;
constexpr float kMaxCoordinate = 1e4f;

// Appends values to a growing byte buffer in the layout Reader expects; it checks no limits
// itself, so names must be 1 to 64 bytes long for Parse to take them back.
class Writer {
 public:
  void U32(uint32_t v) {
    // Low byte first whatever the host's byte order: 0x01020304 goes out as 04 03 02 01.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void F32(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    U32(v);
  }
  void Str(const std::string& s) {
    U32(static_cast<uint32_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  std::vector<uint8_t> bytes;
};

// A cursor over borrowed bytes, which must outlive it. Every read checks what is left before
// touching the data and returns false when it cannot deliver, so callers can chain reads with ||
// and stop at the first failure.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> b) : _b(b) {}
  bool U32(uint32_t& v) {
    // Subtracting from the size cannot wrap, because _at never passes the end; adding a length to
    // _at could.
    if (_b.size() - _at < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(_b[_at + i]) << (8 * i);
    _at += 4;
    return true;
  }
  bool F32(float& f) {
    uint32_t v;
    if (!U32(v)) return false;
    std::memcpy(&f, &v, 4);
    // NaN and infinity count as failed reads, so the range checks that follow deal with ordinary
    // numbers.
    return std::isfinite(f);
  }
  bool Str(std::string& s) {
    uint32_t n;
    if (!U32(n) || n == 0 || n > kMaxName || _b.size() - _at < n) return false;
    s.assign(reinterpret_cast<const char*>(_b.data() + _at), n);
    _at += n;
    return true;
  }
  size_t at() const { return _at; }
  bool done() const { return _at == _b.size(); }

 private:
  std::span<const uint8_t> _b;
  size_t _at = 0;
};

bool InRange(Vector3 v, float limit) {
  return std::fabs(v.x) <= limit && std::fabs(v.y) <= limit && std::fabs(v.z) <= limit;
}

// Reads one figure; on failure says what was wrong.
bool ReadFigure(Reader& r, BakedFigureData& f, std::string& why) {
  uint32_t bones = 0, vertices = 0, indices = 0, clips = 0;
  // The comma expression stores the reason and then returns false, which keeps each check on one
  // line.
  if (!r.Str(f.name)) return why = "bad figure name", false;
  // Each count is checked before it sizes a vector, so a corrupt file cannot ask for a huge
  // allocation.
  if (!r.U32(bones) || bones == 0 || bones > kMaxBones) return why = "bad bone count", false;
  f.boneCount = static_cast<int>(bones);
  if (!r.U32(vertices) || vertices == 0 || vertices > kMaxVertices) return why = "bad vertex count", false;
  MeshData& m = f.mesh;
  m.vertices.resize(vertices);
  m.normals.resize(vertices);
  m.uv.resize(vertices);
  for (uint32_t i = 0; i < vertices; ++i) {
    Vector3 p, n;
    uint32_t bone;
    if (!r.F32(p.x) || !r.F32(p.y) || !r.F32(p.z) || !r.F32(n.x) || !r.F32(n.y) || !r.F32(n.z) || !r.U32(bone))
      return why = "truncated or non-finite vertex " + std::to_string(i), false;
    if (!InRange(p, kMaxCoordinate) || !InRange(n, 2)) return why = "vertex " + std::to_string(i) + " out of range", false;
    // The bone number later indexes the pose array, so it has to lie below this figure's own bone
    // count and not just below kMaxBones.
    if (bone >= bones) return why = "vertex " + std::to_string(i) + " names bone " + std::to_string(bone), false;
    m.vertices[i] = p;
    m.normals[i] = n;
    // The bone number travels in the u coordinate. A float holds it exactly, since it is below 64,
    // and the BakedFigure constructor and Serialize cast it back.
    m.uv[i] = {static_cast<float>(bone), 0};
  }
  if (!r.U32(indices) || indices == 0 || indices > kMaxIndices || indices % 3 != 0)
    return why = "bad index count", false;
  m.submeshes.assign(1, {});
  m.submeshes[0].resize(indices);
  for (uint32_t i = 0; i < indices; ++i)
    if (!r.U32(m.submeshes[0][i]) || m.submeshes[0][i] >= vertices) return why = "bad index " + std::to_string(i), false;
  if (!r.U32(clips) || clips == 0 || clips > kMaxClips) return why = "bad clip count", false;
  uint32_t frames = 0;
  f.clips.resize(clips);
  for (BakedClip& c : f.clips) {
    uint32_t count;
    if (!r.Str(c.name) || !r.F32(c.fps) || !(c.fps > 0 && c.fps <= 240) || !r.U32(count) || count == 0 ||
        count > kMaxClipFrames)
      return why = "bad clip", false;
    // The first frame is not stored in the file but summed up here: clips of 30 and 20 frames
    // start at 0 and 30.
    c.firstFrame = static_cast<int>(frames);
    c.frameCount = static_cast<int>(count);
    frames += count;
  }
  // The sum cannot overflow before this test, as 32 clips of 1024 frames make 32768. It must come
  // before the resize below, which it holds to 4096 * 64 * 12 floats.
  if (frames > kMaxFrames) return why = "too many frames", false;
  f.poses.resize(static_cast<size_t>(frames) * bones * 12);
  for (float& v : f.poses)
    if (!r.F32(v) || std::fabs(v) > kMaxCoordinate) return why = "truncated or out-of-range pose", false;
  return true;
}

}  // namespace

// The mesh is built from _data after the argument has been moved into it, so _data has to be
// declared before _mesh. The bounds start from the mesh and then grow over each vertex in every
// frame, so culling with them does not drop a figure whose limbs reach outside its rest shape.
BakedFigure::BakedFigure(BakedFigureData data) : _data(std::move(data)), _mesh(std::make_unique<Mesh>(_data.mesh)) {
  _bounds = _mesh->bounds();
  const MeshData& m = _data.mesh;
  // Needs a non-zero boneCount, which ReadFigure ensures for parsed figures.
  const size_t frames = _data.poses.size() / (static_cast<size_t>(_data.boneCount) * 12);
  for (size_t f = 0; f < frames; ++f)
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      const size_t bone = i < m.uv.size() ? static_cast<size_t>(m.uv[i].x) : 0;
      if (bone >= static_cast<size_t>(_data.boneCount)) continue;
      // Poses are ordered by frame, then bone, each a 3x4 matrix stored row by row with the
      // translation in elements 3, 7 and 11. With 10 bones, frame 2 and bone 3 start at (2 * 10 +
      // 3) * 12 = 276.
      const float* r = &_data.poses[(f * static_cast<size_t>(_data.boneCount) + bone) * 12];
      const Vector3 p = m.vertices[i];
      _bounds.Encapsulate({r[0] * p.x + r[1] * p.y + r[2] * p.z + r[3], r[4] * p.x + r[5] * p.y + r[6] * p.z + r[7],
                           r[8] * p.x + r[9] * p.y + r[10] * p.z + r[11]});
    }
}

BakedFigure::~BakedFigure() {
  // A texture from an earlier context is gone already, and its number may now name another object,
  // so it is deleted only while its own context lives.
  if (_texture && gl::Valid(_generation)) glDeleteTextures(1, &_texture);
}

int BakedFigure::frameCount() const {
  // The clips lie end to end, so the end of the last one is the total.
  return _data.clips.empty() ? 0 : _data.clips.back().firstFrame + _data.clips.back().frameCount;
}

int BakedFigure::FindClip(std::string_view name) const {
  for (size_t i = 0; i < _data.clips.size(); ++i)
    if (_data.clips[i].name == name) return static_cast<int>(i);
  return -1;
}

// Loops the clip and returns two neighbouring frames with the blend between them. For a clip of 20
// frames from frame 30 at 10 fps, 2.95 seconds gives 29.5, wrapped to 9.5: frames 39 and 40, blend
// 0.5. At 1.95 seconds the pair is 49 and 30, so the last frame blends into the first.
AnimationPose BakedFigure::PoseAt(int clip, double seconds) const {
  // FindClip's -1 for an unknown name ends here and yields the default pose.
  if (clip < 0 || clip >= static_cast<int>(_data.clips.size())) return {};
  const BakedClip& c = _data.clips[static_cast<size_t>(clip)];
  double f = std::fmod(std::max(0.0, seconds) * c.fps, static_cast<double>(c.frameCount));
  const int a = std::min(static_cast<int>(f), c.frameCount - 1);
  return {c.firstFrame + a, c.firstFrame + (a + 1) % c.frameCount, static_cast<float>(f - a)};
}

std::vector<uint8_t> AnimationBundle::Serialize(const std::vector<BakedFigureData>& figures) {
  Writer w;
  w.bytes.insert(w.bytes.end(), std::begin(kMagic), std::end(kMagic));
  w.U32(kVersion);
  w.U32(static_cast<uint32_t>(figures.size()));
  for (const BakedFigureData& f : figures) {
    w.Str(f.name);
    w.U32(static_cast<uint32_t>(f.boneCount));
    const MeshData& m = f.mesh;
    w.U32(static_cast<uint32_t>(m.vertices.size()));
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      // Missing normals become up and missing bone numbers become 0, the same fallback the
      // BakedFigure constructor uses.
      const Vector3 p = m.vertices[i], n = i < m.normals.size() ? m.normals[i] : Vector3::up();
      for (float v : {p.x, p.y, p.z, n.x, n.y, n.z}) w.F32(v);
      w.U32(i < m.uv.size() ? static_cast<uint32_t>(m.uv[i].x) : 0);
    }
    const std::vector<uint32_t> none;
    // Only the first submesh is stored, and ReadFigure likewise fills just one.
    const std::vector<uint32_t>& indices = m.submeshes.empty() ? none : m.submeshes[0];
    w.U32(static_cast<uint32_t>(indices.size()));
    for (uint32_t i : indices) w.U32(i);
    w.U32(static_cast<uint32_t>(f.clips.size()));
    for (const BakedClip& c : f.clips) {
      w.Str(c.name);
      w.F32(c.fps);
      w.U32(static_cast<uint32_t>(c.frameCount));
    }
    // No length is written for the poses: the reader derives it as total frames * bones * 12, so
    // the array must have exactly that size or everything after it is misread.
    for (float v : f.poses) w.F32(v);
  }
  return std::move(w.bytes);
}

// All or nothing: the first problem returns null, with the reason and byte position in error when
// the caller gave one.
std::shared_ptr<AnimationBundle> AnimationBundle::Parse(std::span<const uint8_t> bytes, std::string* error) {
  auto fail = [&](const std::string& why, size_t at) -> std::shared_ptr<AnimationBundle> {
    if (error) *error = why + " (at byte " + std::to_string(at) + ")";
    return nullptr;
  };
  if (bytes.size() > kMaxFileBytes) return fail("file too large", 0);
  // Twelve bytes cover the magic, version and figure count, so the version read below cannot run
  // short.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), kMagic, 4) != 0) return fail("not an animation bundle", 0);
  // The reader starts after the magic, which is why 4 is added to its position in error messages.
  Reader r(bytes.subspan(4));
  uint32_t version = 0, count = 0;
  r.U32(version);
  if (version != kVersion) return fail("unsupported version " + std::to_string(version), 4);
  if (!r.U32(count) || count == 0 || count > kMaxFigures) return fail("bad figure count", 8);
  std::vector<BakedFigureData> figures(count);
  for (BakedFigureData& f : figures) {
    std::string why;
    if (!ReadFigure(r, f, why)) return fail(why, r.at() + 4);
    for (const BakedFigureData& other : figures) {
      // Only the figures before this one have been read, so the search stops on reaching itself.
      // Names must be unique because Find returns the first match.
      if (&other == &f) break;
      if (other.name == f.name) return fail("figure '" + f.name + "' twice", r.at() + 4);
    }
  }
  if (!r.done()) return fail("bytes after the last figure", r.at() + 4);
  auto bundle = std::make_shared<AnimationBundle>();
  for (BakedFigureData& f : figures) bundle->_figures.push_back(std::make_unique<BakedFigure>(std::move(f)));
  return bundle;
}

std::shared_ptr<AnimationBundle> AnimationBundle::Load(const std::string& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + file;
    return nullptr;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // tellg gives -1 on failure; testing the sign first keeps the cast from turning that into an
  // enormous size.
  if (size < 0 || static_cast<size_t>(size) > kMaxFileBytes) {
    if (error) *error = file + ": file too large";
    return nullptr;
  }
  in.seekg(0);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  std::string why;
  auto bundle = Parse(bytes, &why);
  if (!bundle && error) *error = file + ": " + why;
  return bundle;
}

// The bundle owns the figure, so the pointer is good only as long as the bundle lives.
const BakedFigure* AnimationBundle::Find(std::string_view name) const {
  for (const auto& f : _figures)
    if (f->name() == name) return f.get();
  return nullptr;
}

}  // namespace engine
