#pragma once
// Ogg Vorbis encoding of float samples, the same bytes for the same input: the stream serial
// is given, nothing depends on the clock.
#include <cstddef>
#include <vector>

namespace Contentgen {

// `samples` interleaved when channels is 2; quality as libvorbisenc's VBR (-0.1 .. 1).
// `loopStart` (a sample frame) goes into the comment "LOOPSTART". False when the encoder
// refuses the format.
bool EncodeOgg(const std::vector<float>& samples, int rate, int channels, std::size_t loopStart, int serial,
               float quality, std::vector<unsigned char>& bytes);

}  // namespace Contentgen
