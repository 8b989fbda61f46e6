#pragma once
// Sound clips loaded from resource stems ("Sounds/coin", "bgm/bj0"), each read once and shared:
// a stem with an .ogg file is a streamed clip, one with a .wav file a decoded one.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

class AudioClip;
class Resources;

class AudioClipCache {
public:
    explicit AudioClipCache(const Resources& source, std::FILE* logTo = stderr)
        : resources(source), log(logTo) {}

    // Null when the stem names no sound file; a bad file is reported once on the log.
    std::shared_ptr<const AudioClip> Get(std::string_view stem);

private:
    const Resources& resources;
    std::FILE* log;
    // Looked up by the stem as given: a clip asked for again costs no key string.
    struct StemHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>, StemHash, std::equal_to<>> clips;
};

}  // namespace Engine
