#pragma once
// Builds WAV files byte by byte, including broken ones.
#include <cstdint>
#include <string>
#include <vector>

namespace AudioTest {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
inline void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
inline void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(tag[i]));
}

inline Bytes Chunk(const char* tag, const Bytes& body, bool pad = true) {
    Bytes b;
    PutTag(b, tag);
    Put32(b, uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (pad && body.size() % 2) b.push_back(0);
    return b;
}

inline Bytes Fmt(uint16_t encoding, uint16_t channels, uint32_t rate, uint16_t bits, int blockAlign = -1) {
    uint16_t align = blockAlign >= 0 ? uint16_t(blockAlign) : uint16_t(channels * bits / 8);
    Bytes b;
    Put16(b, encoding);
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * align);
    Put16(b, align);
    Put16(b, bits);
    return b;
}

inline Bytes Riff(const std::vector<Bytes>& chunks, const char* form = "WAVE") {
    Bytes body;
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b;
    PutTag(b, "RIFF");
    Put32(b, uint32_t(body.size() + 4));
    PutTag(b, form);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// Silence of `frames` sample frames.
inline Bytes Pcm(size_t frames, int channels, int bits) {
    return Bytes(frames * size_t(channels * bits / 8), bits == 8 ? 128 : 0);
}

inline Bytes SimpleWav(int channels, int bits, uint32_t rate, size_t frames) {
    return Riff({Chunk("fmt ", Fmt(1, uint16_t(channels), rate, uint16_t(bits))),
                 Chunk("data", Pcm(frames, channels, bits))});
}

}  // namespace AudioTest
