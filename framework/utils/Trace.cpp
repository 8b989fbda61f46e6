#include "framework/utils/Trace.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/Loop.h"
#include "engine/core/ScopedObjects.h"
#include "engine/core/Services.h"
#include "engine/time/Clock.h"

namespace Korvo {

namespace {

struct Sink {
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file;
    std::string path;
    std::string line;  // reused
};

Sink& TheSink() {
    return Engine::Services::Objects().Get<Sink>();
}

void Quote(std::string& out, std::string_view text) {
    out += '"';
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

template <class T>
void Number(std::string& out, T value) {
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    out.append(buf, size_t(end - buf));
}

}  // namespace

bool Trace::Open(const std::string& path, std::string* error) {
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) {
        if (error) *error = "cannot open the trace file " + path + ": " + std::strerror(errno);
        return false;
    }
    Sink& sink = TheSink();
    sink.file.reset(f);
    sink.path = path;
    return true;
}

void Trace::Close() {
    if (Sink* sink = Engine::Services::Objects().Find<Sink>()) sink->file.reset();
}

bool Trace::IsOpen() {
    Sink* sink = Engine::Services::Objects().Find<Sink>();
    return sink && sink->file;
}

void Trace::Format(std::string& out, uint64_t frame, double time, std::string_view what,
                   std::initializer_list<Field> fields) {
    out.clear();
    out += "{\"frame\":";
    Number(out, frame);
    out += ",\"time\":";
    // Milliseconds are enough to place a line and keep it short.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", time);
    out += buf;
    out += ",\"what\":";
    Quote(out, what);
    for (const Field& f : fields) {
        out += ',';
        Quote(out, f.name);
        out += ':';
        switch (f.kind) {
            case Field::Kind::Int:
                Number(out, f.number);
                break;
            case Field::Kind::Text:
                Quote(out, f.text);
                break;
            case Field::Kind::Flag:
                out += f.number ? "true" : "false";
                break;
        }
    }
    out += '}';
}

void Trace::Write(std::string_view what, std::initializer_list<Field> fields) {
    Sink* sink = Engine::Services::Objects().Find<Sink>();
    if (!sink || !sink->file) return;
    const Engine::Services& s = Engine::Services::Current();
    Format(sink->line, s.loop ? s.loop->FrameCount() : 0, s.clock ? s.clock->GameTime() : 0.0, what, fields);
    sink->line += '\n';
    const size_t written = std::fwrite(sink->line.data(), 1, sink->line.size(), sink->file.get());
    // Each line is out at once, so a crashed or killed run keeps what it did.
    if (std::fflush(sink->file.get()) == 0 && written == sink->line.size()) return;
    // A full disk or a file size limit: said once, and the trace ends there.
    std::fprintf(stderr, "velmora: the trace file %s ends at frame %llu: %s\n", sink->path.c_str(),
                 static_cast<unsigned long long>(s.loop ? s.loop->FrameCount() : 0), std::strerror(errno));
    sink->file.reset();
}

}  // namespace Korvo
