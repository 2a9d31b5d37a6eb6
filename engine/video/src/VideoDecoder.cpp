/*
 * Turns an H.264 MP4 into RGBA pictures with timestamps, using FFmpeg. Open chooses the input,
 * checks the container, codec, picture size and length, and sets up the codec. Next then hands out
 * one picture per call, feeding packets until the codec yields one, and Rewind begins another
 * pass. Open must have returned true before either is used. The FFmpeg handles sit in one struct
 * whose destructor frees them, so Open can return from any failed step without cleaning up. The
 * last timestamp is shared state: Next moves it on and Rewind sets it back.
 */
#include "VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace engine::video {
namespace {

std::string AvError(int code) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, buf, sizeof(buf));
  return buf;
}

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// Bytes in memory read through FFmpeg's custom I/O.
struct MemoryReader {
  // Shared ownership keeps the bytes alive for as long as FFmpeg may read them.
  std::shared_ptr<const std::vector<uint8_t>> bytes;
  int64_t pos = 0;

  static int Read(void* opaque, uint8_t* buf, int size) {
    auto* r = static_cast<MemoryReader*>(opaque);
    const int64_t total = static_cast<int64_t>(r->bytes->size());
    // FFmpeg expects the end as AVERROR_EOF, not as a read of 0 bytes.
    if (r->pos >= total) return AVERROR_EOF;
    const int n = static_cast<int>(std::min<int64_t>(size, total - r->pos));
    std::memcpy(buf, r->bytes->data() + r->pos, static_cast<size_t>(n));
    r->pos += n;
    return n;
  }
  static int64_t Seek(void* opaque, int64_t offset, int whence) {
    auto* r = static_cast<MemoryReader*>(opaque);
    const int64_t total = static_cast<int64_t>(r->bytes->size());
    // FFmpeg may combine this flag with the mode, which would defeat the comparisons below.
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE) return total;
    int64_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? r->pos + offset : whence == SEEK_END ? total + offset : -1;
    // A position equal to the size is legal: the next Read then reports the end. Anything outside
    // leaves the position as it was.
    if (to < 0 || to > total) return AVERROR(EINVAL);
    r->pos = to;
    return to;
  }
};

// FFmpeg polls this during blocking calls, and 1 makes them give up. With no flag set the answer
// stays 0.
int Interrupted(void* opaque) {
  auto* flag = static_cast<const std::atomic<bool>*>(opaque);
  return flag && flag->load(std::memory_order_relaxed) ? 1 : 0;
}

}  // namespace

struct Decoder::Impl {
  const std::atomic<bool>* abort = nullptr;
  AVFormatContext* format = nullptr;
  AVIOContext* io = nullptr;
  MemoryReader memory;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  AVRational timeBase{1, 1};
  int64_t startTime = 0;
  bool flushed = false;  // the end of input was handed to the decoder

  // The format goes before the I/O context because it reads through it. With custom I/O, closing
  // the format leaves that context and its buffer to us.
  ~Impl() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);  // also frees a format that failed to open
    // The buffer is freed through the context because FFmpeg may have replaced the one first
    // allocated.
    if (io) {
      av_freep(&io->buffer);
      avio_context_free(&io);
    }
  }
};

Decoder::Decoder(const std::atomic<bool>* abort) : _impl(std::make_unique<Impl>()) {
  // Failures reach the caller as messages; FFmpeg's own lines on stderr would only repeat
  // them, and outside data would write them.
  static std::once_flag quiet;
  std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
  _impl->abort = abort;
}
Decoder::~Decoder() = default;

bool Decoder::Open(const Source& source, std::string* error) {
  Impl& d = *_impl;
  if (d.format) return Fail(error, "already open");
  d.format = avformat_alloc_context();
  d.packet = av_packet_alloc();
  d.frame = av_frame_alloc();
  if (!d.format || !d.packet || !d.frame) return Fail(error, "out of memory");
  // Set before the input is opened, so that a slow open can be interrupted too.
  d.format->interrupt_callback.callback = Interrupted;
  d.format->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(d.abort);

  std::string url;
  AVDictionary* options = nullptr;
  switch (source.kind) {
    case Source::Kind::Memory: {
      if (!source.bytes || source.bytes->empty()) return Fail(error, "the video is empty (0 bytes)");
      d.memory.bytes = source.bytes;
      constexpr int kBuffer = 16 * 1024;
      auto* buffer = static_cast<uint8_t*>(av_malloc(kBuffer));
      if (!buffer) return Fail(error, "out of memory");
      // FFmpeg keeps the address of d.memory, which stays put because Impl lives on the heap. On
      // success the buffer belongs to the context; on failure it is still ours to free.
      d.io = avio_alloc_context(buffer, kBuffer, 0, &d.memory, &MemoryReader::Read, nullptr, &MemoryReader::Seek);
      if (!d.io) {
        av_free(buffer);
        return Fail(error, "out of memory");
      }
      d.format->pb = d.io;
      d.format->flags |= AVFMT_FLAG_CUSTOM_IO;
      break;
    }
    case Source::Kind::File:
      if (source.location.empty()) return Fail(error, "no video file given");
      // The prefix makes FFmpeg take the rest as a path, so a colon in the name is not read as a
      // protocol.
      url = "file:" + source.location;
      av_dict_set(&options, "protocol_whitelist", "file", 0);
      break;
    case Source::Kind::Url:
      if (source.location.empty()) return Fail(error, "no video address given");
      url = source.location;
      // The list holds for redirects as well, so an address cannot lead to a local file.
      av_dict_set(&options, "protocol_whitelist", "http,https,tls,tcp", 0);
      av_dict_set(&options, "rw_timeout", "15000000", 0);  // microseconds: a stalled server ends the load
      av_dict_set(&options, "max_redirects", "5", 0);
      break;
  }
  // Only the MP4 family's demuxer and the H.264 decoder ever see the bytes.
  av_dict_set(&options, "format_whitelist", "mov,mp4,m4a,3gp,3g2,mj2", 0);
  av_dict_set(&options, "codec_whitelist", "h264", 0);
  av_dict_set(&options, "max_streams", "16", 0);
  const AVInputFormat* mp4 = av_find_input_format("mp4");
  int rc = avformat_open_input(&d.format, url.c_str(), mp4, &options);
  // FFmpeg leaves the options it did not use in the dictionary, so it is freed whether or not the
  // open succeeded.
  av_dict_free(&options);
  if (rc < 0) {
    d.format = nullptr;  // freed by the failed open
    return Fail(error, "not a readable MP4 video: " + AvError(rc));
  }
  if (d.format->nb_streams == 0) return Fail(error, "the file holds no streams");
  rc = avformat_find_stream_info(d.format, nullptr);
  if (rc < 0) return Fail(error, "cannot read the stream parameters: " + AvError(rc));

  const AVCodec* codec = nullptr;
  d.stream = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (d.stream < 0) return Fail(error, "the file holds no video stream");
  AVStream* st = d.format->streams[d.stream];
  const AVCodecParameters* par = st->codecpar;
  if (par->codec_id != AV_CODEC_ID_H264 || !codec)
    return Fail(error, std::string("the video is not H.264 (") + avcodec_get_name(par->codec_id) + ")");
  if (par->width <= 0 || par->height <= 0 || par->width > Limits::kMaxSide || par->height > Limits::kMaxSide ||
      static_cast<long long>(par->width) * par->height > Limits::kMaxPixels)
    return Fail(error, "unsupported picture size " + std::to_string(par->width) + "x" + std::to_string(par->height));

  // A file cut short (a partial download) still has the full sample table: refuse it before
  // it plays half a clip.
  const int entries = avformat_index_get_entries_count(st);
  if (entries <= 0) return Fail(error, "the video stream has no frames");
  // Without a known size the truncation check is skipped. Otherwise the furthest byte that a
  // sample needs is compared with it: a last sample at 900000 of 5000 bytes needs 905000, so a
  // file of 600000 bytes is refused.
  const int64_t size = d.format->pb ? avio_size(d.format->pb) : -1;
  if (size > 0) {
    int64_t end = 0;
    for (int i = 0; i < entries; ++i)
      if (const AVIndexEntry* e = avformat_index_get_entry(st, i)) end = std::max(end, e->pos + e->size);
    if (end > size)
      return Fail(error, "the file is truncated (" + std::to_string(size) + " of " + std::to_string(end) + " bytes)");
  }
  // Discarded streams, such as sound, are dropped by the demuxer rather than handed to Next.
  for (unsigned i = 0; i < d.format->nb_streams; ++i)
    if (static_cast<int>(i) != d.stream) d.format->streams[i]->discard = AVDISCARD_ALL;

  d.codec = avcodec_alloc_context3(codec);
  if (!d.codec) return Fail(error, "out of memory");
  rc = avcodec_parameters_to_context(d.codec, par);
  if (rc < 0) return Fail(error, "bad codec parameters: " + AvError(rc));
  d.codec->thread_count = 2;  // the machine's other cores belong to the game and the renderer
  rc = avcodec_open2(d.codec, codec, nullptr);
  if (rc < 0) return Fail(error, "cannot open the H.264 decoder: " + AvError(rc));

  // A usable time base is needed to turn timestamps into seconds, so an invalid one is replaced by
  // 1/90000.
  d.timeBase = st->time_base.num > 0 && st->time_base.den > 0 ? st->time_base : AVRational{1, 90000};
  d.startTime = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
  _width = par->width;
  _height = par->height;
  // The stream's own length is preferred, in its time base; the container's is in AV_TIME_BASE
  // units. With neither, the duration stays 0.
  if (st->duration > 0) _duration = static_cast<double>(st->duration) * av_q2d(d.timeBase);
  else if (d.format->duration > 0) _duration = static_cast<double>(d.format->duration) / AV_TIME_BASE;
  const AVRational rate = st->avg_frame_rate.num > 0 && st->avg_frame_rate.den > 0 ? st->avg_frame_rate : st->r_frame_rate;
  // The frame duration fills in for missing timestamps and gives the last frame its length. A rate
  // of 30000/1001 gives about 0.0334 s. A result outside 0.001 to 1 s, both ends excluded, leaves
  // the default of 1/30.
  if (rate.num > 0 && rate.den > 0) {
    const double fd = 1.0 / av_q2d(rate);
    if (std::isfinite(fd) && fd > 0.001 && fd < 1.0) _frameDuration = fd;
  }
  // One frame before zero, so a first picture without a timestamp lands at 0 and endTime() is 0
  // until a picture is decoded.
  _lastPts = -_frameDuration;
  return true;
}

// Asks the codec for a picture first and reads a packet only when it wants more input, since one
// packet may yield no picture yet or the codec may hold several back. The caller's buffer must fit
// the size found by Open, even if the stream changes size later.
Decoder::Result Decoder::Next(uint8_t* rgba, double* pts, std::string* error) {
  Impl& d = *_impl;
  if (!d.codec) return Fail(error, "not open"), Result::Error;
  // Counts the packets of this stream fed during one call, so it starts afresh for each picture.
  // Packets of other streams do not count.
  int fruitless = 0;
  for (;;) {
    if (d.abort && d.abort->load(std::memory_order_relaxed)) return Fail(error, "stopped"), Result::Error;
    int rc = avcodec_receive_frame(d.codec, d.frame);
    if (rc == 0) {
      AVFrame* f = d.frame;
      if (f->width != _width || f->height != _height) {
        // The picture size changed mid-stream: scale to the size the buffers were made for,
        // as long as the new one is sane.
        if (f->width <= 0 || f->height <= 0 || f->width > Limits::kMaxSide || f->height > Limits::kMaxSide) {
          av_frame_unref(f);
          return Fail(error, "unsupported picture size in the stream"), Result::Error;
        }
      }
      // Returns the same scaler while size and format stay the same, and builds a new one when
      // they change.
      d.scaler = sws_getCachedContext(d.scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format), _width,
                                      _height, AV_PIX_FMT_RGBA, SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr,
                                      nullptr);
      if (!d.scaler) {
        av_frame_unref(f);
        return Fail(error, "cannot convert the picture format"), Result::Error;
      }
      // Written bottom row first (GL's order) by starting at the last row with a negative stride.
      // The accurate path writes each row exactly; the fast one rounds rows up to 16 pixels,
      // which with rows in reverse would spoil the start of the row written before.
      uint8_t* dst[4] = {rgba + static_cast<size_t>(_height - 1) * _width * 4, nullptr, nullptr, nullptr};
      int dstStride[4] = {-_width * 4, 0, 0, 0};
      sws_scale(d.scaler, f->data, f->linesize, 0, f->height, dst, dstStride);
      const int64_t ts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
      // Times count from the stream's start: with a 1/90000 time base, a start of 90000 and a
      // timestamp of 93003 give 3003 / 90000, about 0.0334 s.
      double t = ts != AV_NOPTS_VALUE ? static_cast<double>(ts - d.startTime) * av_q2d(d.timeBase)
                                      : _lastPts + _frameDuration;
      // Timestamps from outside data: never backwards, never absurd.
      if (!std::isfinite(t) || t < _lastPts || t > _lastPts + 60.0) t = _lastPts + _frameDuration;
      // Stored before the clamp to 0 below, so the next picture is compared with the unclamped
      // time.
      _lastPts = t;
      ++_framesDecoded;
      *pts = std::max(0.0, t);
      // The pixels are already converted into the caller's buffer, so the codec can have its frame
      // back.
      av_frame_unref(f);
      return Result::Frame;
    }
    if (rc == AVERROR_EOF) {
      // A stream that ends without a single picture is an error; otherwise a player would wait for
      // a first frame that never comes. The count is kept across Rewind, so it covers all passes.
      if (_framesDecoded == 0) return Fail(error, "no picture in the video could be decoded"), Result::Error;
      return Result::End;
    }
    if (rc != AVERROR(EAGAIN)) return Fail(error, "decoding failed: " + AvError(rc)), Result::Error;
    if (d.flushed) return Result::End;  // drained
    rc = av_read_frame(d.format, d.packet);
    if (rc < 0) {
      // An abort also makes the read fail. Without this test it would pass for the end of the
      // clip.
      if (rc != AVERROR_EOF && (d.abort && d.abort->load())) return Fail(error, "stopped"), Result::Error;
      // The end of input (or an unreadable rest, which a partial file already failed at open).
      avcodec_send_packet(d.codec, nullptr);
      // From here on no more packets are read; the loop only collects the pictures the codec still
      // holds.
      d.flushed = true;
      continue;
    }
    if (d.packet->stream_index != d.stream) {
      av_packet_unref(d.packet);
      continue;
    }
    rc = avcodec_send_packet(d.codec, d.packet);
    av_packet_unref(d.packet);
    // A packet with invalid data is passed over, so one damaged picture does not end the clip, but
    // it still counts towards the limit below.
    if (rc < 0 && rc != AVERROR(EAGAIN)) {
      if (rc != AVERROR_INVALIDDATA) return Fail(error, "decoding failed: " + AvError(rc)), Result::Error;
    }
    if (++fruitless > Limits::kMaxFruitlessPackets)
      return Fail(error, "the video stream gives no pictures"), Result::Error;
  }
}

bool Decoder::Rewind(std::string* error) {
  Impl& d = *_impl;
  if (!d.codec) return Fail(error, "not open");
  // Seeks backward to a keyframe at or before the start, as decoding can only begin at one. If
  // that fails, the second call accepts any position up to the start.
  int rc = av_seek_frame(d.format, d.stream, d.startTime, AVSEEK_FLAG_BACKWARD);
  if (rc < 0) rc = avformat_seek_file(d.format, d.stream, INT64_MIN, d.startTime, d.startTime, 0);
  if (rc < 0) return Fail(error, "cannot go back to the start: " + AvError(rc));
  // A codec that was drained takes no new packets until it is flushed, and pictures left from the
  // old pass must go too.
  avcodec_flush_buffers(d.codec);
  d.flushed = false;
  // Without this, Next would see the new pass's early timestamps as running backwards and replace
  // them.
  _lastPts = -_frameDuration;
  return true;
}

}  // namespace engine::video
