#include "engine/audio/AudioClipCache.h"

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OggVorbis.h"
#include "engine/resources/Resources.h"

namespace Engine {

std::shared_ptr<const AudioClip> AudioClipCache::Get(std::string_view stem) {
    if (auto it = clips.find(stem); it != clips.end()) return it->second;
    std::string key(stem);
    // Music comes as Ogg Vorbis and is streamed; short sounds are WAV, decoded now.
    static constexpr std::array<std::string_view, 2> kSound = {".ogg", ".wav"};
    std::shared_ptr<const AudioClip> clip;
    if (auto file = resources.Find(stem, kSound)) {
        std::string error;
        clip = file->extension() == ".ogg" ? LoadOgg(*file, &error) : LoadWav(*file, &error);
        if (!clip && log) std::fprintf(log, "velmora: sound %s not loaded: %s\n", key.c_str(), error.c_str());
    }
    clips.emplace(std::move(key), clip);
    return clip;
}

}  // namespace Engine
