/*
 * Encodes a whole clip to Ogg Vorbis in memory in a single call. Three header packets go first,
 * then the samples are fed to the encoder in chunks, and the packets it yields pass through an Ogg
 * stream whose finished pages are appended to `bytes`. No state outlives the call.
 */
#include "tools/contentgen/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <string>

namespace Contentgen {

bool EncodeOgg(const std::vector<float>& samples, int rate, int channels, std::size_t loopStart, int serial,
               float quality, std::vector<unsigned char>& bytes) {
    bytes.clear();
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "LOOPSTART", std::to_string(loopStart).c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);
    auto put = [&](const ogg_page& page) {
        bytes.insert(bytes.end(), page.header, page.header + page.header_len);
        bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    // Flushing, rather than waiting for full pages, ends the headers on their own page, so the
    // audio begins on a fresh one as Vorbis in Ogg requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) put(page);

    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    constexpr std::size_t kChunk = 4096;
    ogg_packet packet;
    for (std::size_t at = 0;;) {
        // `at` never passes `frames`, so the subtraction can't wrap. 10000 frames give chunks of
        // 4096, 4096, 1808 and then 0.
        const std::size_t n = std::min(kChunk, frames - at);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) {
                for (int c = 0; c < channels; ++c) {
                    buffer[c][i] =
                        samples[(at + i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
                }
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));  // 0 marks the end
        at += n;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) put(page);
            }
        }
        // Leaves only after the drain above, because the zero-length write is what releases the
        // encoder's last blocks.
        if (n == 0) break;
    }
    while (ogg_stream_flush(&stream, &page) != 0) put(page);
    // The block and the encoder state still refer to `info`, so it is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

}  // namespace Contentgen
