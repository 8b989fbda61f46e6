#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "framework/utils/Trace.h"
#include "game/screens/Pause.h"
#include "tests/game/screens/PlayWorld.h"

namespace {

using namespace PlayTest;

std::vector<std::string> Lines(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

long Frame(const std::string& line) {
    return std::stol(line.substr(line.find("\"frame\":") + 8));
}

// The first line at or after `from` that holds every piece; -1 when none.
long Find(const std::vector<std::string>& lines, size_t from, std::initializer_list<const char*> pieces) {
    for (size_t i = from; i < lines.size(); ++i) {
        bool all = true;
        for (const char* p : pieces) all = all && lines[i].find(p) != std::string::npos;
        if (all) return long(i);
    }
    return -1;
}

TEST(Trace, ARunIsTracedInOrder) {
    PlayWorld w;
    auto path = w.save.path / "trace.jsonl";
    ASSERT_TRUE(Korvo::Trace::Open(path.string()));
    w.Play();
    w.c->Pause();
    w.Run(0.3);
    w.c->popups.pause->OnClose();
    w.Run(0.2);
    w.Lose(50);
    w.Run(3);
    Korvo::Trace::Close();
    std::vector<std::string> lines = Lines(path);
    ASSERT_FALSE(lines.empty());
    // Each a JSON object with its frame and time; frames never go back.
    long last = 0;
    for (const std::string& l : lines) {
        ASSERT_EQ(l.front(), '{') << l;
        ASSERT_EQ(l.back(), '}') << l;
        ASSERT_NE(l.find("\"time\":"), std::string::npos) << l;
        EXPECT_GE(Frame(l), last) << l;
        last = Frame(l);
    }
    struct Step {
        std::initializer_list<const char*> pieces;
    } steps[] = {
        {{R"("what":"state")", R"("from":"MENU")", R"("to":"GAME")"}},
        {{R"("what":"ads")", R"("method":"AfStartLevel")"}},
        {{R"("what":"screen.shown")", R"("name":"GameScreen")"}},
        {{R"("what":"pause")"}},
        {{R"("what":"popup.shown")", R"("name":"Pause")"}},
        {{R"("what":"popup.hidden")", R"("name":"Pause")"}},
        {{R"("what":"resume")"}},
        {{R"("what":"state")", R"("to":"LOSE")"}},
        {{R"("what":"ads")", R"("method":"AfFailLevel")"}},
        {{R"("what":"store")", R"("key":"values.levelTryCount")", R"("value":1)"}},
        {{R"("what":"screen.hidden")", R"("name":"GameScreen")"}},
        {{R"("what":"state")", R"("to":"FINISH")"}},
        {{R"("what":"screen.shown")", R"("name":"Finish")"}},
    };
    size_t at = 0;
    for (const Step& s : steps) {
        long i = Find(lines, at, s.pieces);
        ASSERT_GE(i, 0) << "missing after line " << at << ": " << *s.pieces.begin();
        at = size_t(i) + 1;
    }
}

}  // namespace
