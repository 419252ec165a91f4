#include "ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace synth {

namespace {

// libvorbis keeps its state in C structs with paired clear calls; this owns them in order.
struct Encoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  bool analysing = false;
  bool streaming = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    if (streaming) ogg_stream_clear(&stream);
    if (analysing) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
};

void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Hands the analysed blocks to the stream and collects every page it completes.
void drainBlocks(Encoder& e, std::vector<uint8_t>& out) {
  ogg_packet packet;
  ogg_page page;
  while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
    vorbis_analysis(&e.block, nullptr);
    vorbis_bitrate_addblock(&e.block);
    while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
      ogg_stream_packetin(&e.stream, &packet);
      while (ogg_stream_pageout(&e.stream, &page)) appendPage(out, page);
    }
  }
}

bool writeHeaders(Encoder& e, std::vector<uint8_t>& out) {
  ogg_packet id, comments, codebooks;
  if (vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks) != 0) return false;
  ogg_stream_packetin(&e.stream, &id);
  ogg_stream_packetin(&e.stream, &comments);
  ogg_stream_packetin(&e.stream, &codebooks);
  // The audio starts on a page of its own, as decoders expect.
  ogg_page page;
  while (ogg_stream_flush(&e.stream, &page)) appendPage(out, page);
  return true;
}

}  // namespace

uint32_t streamSerial(const std::string& path) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : path) h = (h ^ c) * 16777619u;
  return h;
}

std::vector<uint8_t> encodeOgg(const Pcm16& audio, float quality, uint32_t serial) {
  if (audio.channels < 1 || audio.rate < 1) return {};
  Encoder e;
  if (vorbis_encode_init_vbr(&e.info, audio.channels, audio.rate, quality) != 0) return {};
  vorbis_comment_add_tag(&e.comment, "ENCODER", "turbolanes synth");
  if (vorbis_analysis_init(&e.dsp, &e.info) != 0) return {};
  vorbis_block_init(&e.dsp, &e.block);
  e.analysing = true;
  if (ogg_stream_init(&e.stream, static_cast<int>(serial)) != 0) return {};
  e.streaming = true;

  std::vector<uint8_t> out;
  if (!writeHeaders(e, out)) return {};
  constexpr std::size_t kChunkFrames = 4096;
  const std::size_t frames = audio.frames();
  for (std::size_t start = 0; start < frames; start += kChunkFrames) {
    const std::size_t n = std::min(kChunkFrames, frames - start);
    float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
    for (std::size_t f = 0; f < n; ++f)
      for (int c = 0; c < audio.channels; ++c)
        buffer[c][f] = audio.samples[(start + f) * audio.channels + c] / 32768.0f;
    vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
    drainBlocks(e, out);
  }
  vorbis_analysis_wrote(&e.dsp, 0);  // end of stream: the last page carries the exact length
  drainBlocks(e, out);
  ogg_page page;
  while (ogg_stream_flush(&e.stream, &page)) appendPage(out, page);
  return out;
}

}  // namespace synth
