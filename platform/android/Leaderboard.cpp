#include "platform/android/Leaderboard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>

#include "engine/store/FilesTurn.h"
#include "engine/store/SaveFolder.h"
#include "platform/android/JsonText.h"

namespace Korvo::Application::Android {

namespace {
void MoveAside(const std::filesystem::path& file, const std::string& reason) {
    const std::string base = file.string() + ".bad-" + std::to_string(std::time(nullptr));
    std::string aside, why;
    if (!Engine::SaveFolder::RenameToFreeName(file.string(), base, aside, why))
        std::fprintf(stderr, "velmora: leaderboard %s %s; it could not be moved aside (%s), starting empty\n",
                     file.c_str(), reason.c_str(), why.c_str());
    else
        std::fprintf(stderr, "velmora: leaderboard %s %s; moved to %s, starting empty\n", file.c_str(),
                     reason.c_str(), aside.c_str());
}

bool IsInt32(const nlohmann::json& v) {
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max());
    int64_t n = v.get<int64_t>();
    return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
}
}  // namespace

// The temporary name is this process's own, so two copies never write into one file.
Leaderboard::Leaderboard(std::filesystem::path path)
    : file(std::move(path)),
      temp(file.string() + ".tmp-" + std::to_string(::getpid())),
      folder(file.parent_path()) {
    entries.reserve(2 * kSize + 1);  // the board on disk and this copy's, before the last are dropped
    held.reserve(kSize + 1);
    onDisk.reserve(kSize);
    written.reserve(32 + kSize * 96);  // a full board's text, the widest numbers included
}

Leaderboard::Seen Leaderboard::Look(const std::filesystem::path& at) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0) return {};
    return {true, std::uintmax_t(st.st_dev), std::uintmax_t(st.st_ino), std::uintmax_t(st.st_size),
            int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

void Leaderboard::Load() {
    loaded = matchesFile = true;
    seen = Look(file);
    entries.clear();
    std::error_code ec;
    if (Engine::SaveFolder::IsLink(file)) {
        MoveAside(file, "is a symbolic link, which the game does not follow");
        return;
    }
    if (!std::filesystem::exists(file, ec)) return;
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileBytes) {
        MoveAside(file, ec ? "cannot be read" : "is too large");
        return;
    }
    std::string text(size_t(size), '\0');
    std::ifstream in(file, std::ios::binary);
    in.read(text.data(), std::streamsize(size));
    if (!in) {
        MoveAside(file, "cannot be read");
        return;
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("scores") || !doc["scores"].is_array()) {
        MoveAside(file, "is not a leaderboard");
        return;
    }
    for (const auto& item : doc["scores"]) {
        if (!item.is_object() || !item.contains("score") || !IsInt32(item["score"])) continue;
        Entry e;
        e.score = item["score"].get<int32_t>();
        if (item.contains("time") && item["time"].is_number_integer()) e.time = item["time"].get<int64_t>();
        entries.push_back(e);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.score > b.score; });
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const Entry& a, const Entry& b) { return a.score == b.score; }),
                  entries.end());
    if (entries.size() > kSize) entries.resize(kSize);
}

const std::vector<Leaderboard::Entry>& Leaderboard::Entries() {
    if (!loaded) Load();
    return entries;
}

bool Leaderboard::Add(int32_t score, int64_t time) {
    // Another copy of the game may have added scores since this one read the board: it is read
    // again in the folder's turn, and what this copy holds is laid over it, so neither loses one.
    std::string reason;
    std::optional<Engine::SaveFolder::FilesTurn> turn;
    if (!folder.empty() && Engine::SaveFolder::Ensure(folder, reason)) {
        turn.emplace(folder, kTurnMs);
        if (!turn->Taken()) {
            std::fprintf(
                stderr,
                "velmora: could not write the leaderboard %s: another copy of the game kept it busy\n",
                file.c_str());
            return false;
        }
    }
    held.assign(entries.begin(), entries.end());
    held.push_back(Entry{score, time});
    // Read again only when the file is not the one this copy last saw (as it always is with
    // one copy playing), so a finish does not parse the board it wrote itself.
    if (!loaded || !matchesFile || Look(file) != seen) Load();
    onDisk.assign(entries.begin(), entries.end());
    for (const Entry& e : held) {
        if (std::any_of(entries.begin(), entries.end(), [&](const Entry& o) { return o.score == e.score; }))
            continue;
        entries.insert(
            std::find_if(entries.begin(), entries.end(), [&](const Entry& o) { return o.score < e.score; }),
            e);
    }
    if (entries.size() > kSize) entries.resize(kSize);
    if (entries == onDisk) return true;  // the board there already holds all of it
    matchesFile = Write();
    return matchesFile;
}

bool Leaderboard::Write() {
    // The text nlohmann's dump(2) gives, made in a reused buffer.
    written.assign("{\n  \"scores\": [");
    for (size_t i = 0; i < entries.size(); ++i) {
        written += i ? ",\n    {\n      \"score\": " : "\n    {\n      \"score\": ";
        Android::JsonText::AppendInt(written, entries[i].score);
        written += ",\n      \"time\": ";
        Android::JsonText::AppendInt(written, entries[i].time);
        written += "\n    }";
    }
    written += entries.empty() ? "]\n}\n" : "\n  ]\n}\n";
    // Written beside and renamed over, so a crash leaves the old board or the new one.
    std::error_code ec;
    std::string reason;
    if (!folder.empty() && !Engine::SaveFolder::Ensure(folder, reason)) {
        std::fprintf(stderr, "velmora: could not write the leaderboard %s: %s\n", file.c_str(),
                     reason.c_str());
        return false;
    }
    const int out = Engine::SaveFolder::OpenPrivate(temp, O_WRONLY | O_TRUNC);
    bool ok =
        out >= 0 && ::write(out, written.data(), written.size()) == static_cast<ssize_t>(written.size());
    const int writeError = ok ? 0 : (errno ? errno : EIO);
    if (out >= 0 && ::close(out) != 0 && ok) ok = false;
    if (!ok) {
        std::fprintf(stderr, "velmora: could not write the leaderboard %s: %s\n", temp.c_str(),
                     std::strerror(writeError ? writeError : errno));
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::fprintf(stderr, "velmora: could not write the leaderboard %s: %s\n", file.c_str(),
                     ec.message().c_str());
        std::filesystem::remove(temp, ec);
        return false;
    }
    seen = Look(file);
    return true;
}

}  // namespace Korvo::Application::Android
