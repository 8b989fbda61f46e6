#include "platform/android/Leaderboard.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/platform/android/TempFolder.h"

namespace {

using Korvo::Application::Android::Leaderboard;
using Entry = Leaderboard::Entry;

std::vector<int32_t> Scores(Leaderboard& board) {
    std::vector<int32_t> out;
    for (const Entry& e : board.Entries()) out.push_back(e.score);
    return out;
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

size_t FilesMovedAside(const std::filesystem::path& dir) {
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().starts_with("leaderboard.json.bad-")) ++n;
    return n;
}

TEST(Leaderboard, KeepsTheTenBestOnceEachAcrossRestarts) {
    AndroidTest::TempFolder dir;
    auto file = dir.path / Leaderboard::kFileName;
    {
        Leaderboard board(file);
        EXPECT_TRUE(board.Entries().empty());
        for (int32_t s : {50, 300, 120, 300, 10, 90, 400, 60, 70, 80, 200, 5, 1000})
            EXPECT_TRUE(board.Add(s, 1'700'000'000 + s));
        EXPECT_EQ(Scores(board), (std::vector<int32_t>{1000, 400, 300, 200, 120, 90, 80, 70, 60, 50}));
    }
    Leaderboard again(file);
    EXPECT_EQ(Scores(again), (std::vector<int32_t>{1000, 400, 300, 200, 120, 90, 80, 70, 60, 50}));
    EXPECT_EQ(again.Entries()[0].time, 1'700'001'000);
    EXPECT_TRUE(again.Add(1, 0));
    EXPECT_EQ(again.Entries().size(), 10u) << "a score below the tenth stays off";
}

// The board is written by hand; the file must stay the text nlohmann's dump(2) gives.
TEST(Leaderboard, TheFileIsTheIndentedJsonOfTheBoard) {
    const std::vector<std::vector<Entry>> boards = {
        {{5, 0}},
        {{2147483647, 9'223'372'036'854'775'807}, {300, -1}, {-2147483647 - 1, 1'700'000'000}},
    };
    for (const auto& wanted : boards) {
        AndroidTest::TempFolder dir;
        auto file = dir.path / Leaderboard::kFileName;
        Leaderboard board(file);
        nlohmann::json doc;
        doc["scores"] = nlohmann::json::array();
        for (const Entry& e : wanted) {
            ASSERT_TRUE(board.Add(e.score, e.time));
            doc["scores"].push_back({{"score", e.score}, {"time", e.time}});
        }
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, doc.dump(2) + "\n");
        EXPECT_EQ(Leaderboard(file).Entries(), wanted);
    }
}

struct CorruptCase {
    const char* name;
    std::string text;
    std::vector<int32_t> kept;
    bool movedAside;
};

void PrintTo(const CorruptCase& c, std::ostream* os) {
    *os << c.name;
}

class CorruptLeaderboard : public testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptLeaderboard, StartsFromWhatCanBeReadAndKeepsWorking) {
    AndroidTest::TempFolder dir;
    auto file = dir.path / Leaderboard::kFileName;
    WriteFile(file, GetParam().text);
    Leaderboard board(file);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Scores(board), GetParam().kept);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(FilesMovedAside(dir.path), GetParam().movedAside ? 1u : 0u);
    EXPECT_EQ(said.find("leaderboard") != std::string::npos, GetParam().movedAside) << said;

    EXPECT_TRUE(board.Add(77, 1));
    std::ifstream in(file);
    auto doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded());
    EXPECT_EQ(doc["scores"][0]["score"], 77);
    EXPECT_EQ(doc["scores"].size(), GetParam().kept.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CorruptLeaderboard,
    testing::Values(CorruptCase{"Garbage", "\x01\x02not json at all", {}, true},
                    CorruptCase{"Truncated", R"({"scores":[{"score":5},)", {}, true},
                    CorruptCase{"Empty", "", {}, true}, CorruptCase{"WrongShape", R"([1,2,3])", {}, true},
                    CorruptCase{"ScoresNotAList", R"({"scores":"many"})", {}, true},
                    CorruptCase{"DeepNesting", std::string(100000, '['), {}, true},
                    CorruptCase{"DeepButWhole",
                                R"({"scores":[{"score":3},)" + std::string(20000, '[') +
                                    std::string(20000, ']') + "]}",
                                {3},
                                false},
                    CorruptCase{"TooLarge", "{\"scores\":[]}" + std::string(70000, ' '), {}, true},
                    CorruptCase{"BadEntriesSkipped",
                                R"({"scores":[{"score":"9"},{"score":40,"time":3},7,{"score":1e3},)"
                                R"({"score":99999999999},{"time":1},{"score":12},{"score":40}]})",
                                {40, 12},
                                false}),
    [](const testing::TestParamInfo<CorruptCase>& p) { return std::string(p.param.name); });

// Copies of the game sharing a save folder add scores at once, each from a board it read before
// the others wrote theirs: every score reaches the file. Each copy is a process of its own.
TEST(Leaderboard, CopiesAddingAtOnceLoseNoScore) {
    AndroidTest::TempFolder dir;
    const auto file = dir.path / Leaderboard::kFileName;
    {
        Leaderboard board(file);
        ASSERT_TRUE(board.Add(1, 1));
    }
    constexpr int kCopies = 4, kEach = 2;
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> copies;
    for (int copy = 0; copy < kCopies; ++copy) {
        const pid_t child = fork();
        if (child == 0) {
            close(go[1]);
            Leaderboard board(file);
            const bool read = board.Entries().size() == 1;  // read now, before any other copy adds
            char start = 0;
            if (::read(go[0], &start, 1) != 0) _exit(3);  // all start when the pipe closes
            bool added = read;
            for (int i = 0; i < kEach; ++i) added = board.Add(100 * (copy + 1) + i, copy) && added;
            _exit(added ? 0 : 1);
        }
        copies.push_back(child);
    }
    close(go[0]);
    usleep(100 * 1000);  // every copy has read the board
    close(go[1]);
    for (const pid_t child : copies) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<int32_t> wanted{1};
    for (int copy = 0; copy < kCopies; ++copy)
        for (int i = 0; i < kEach; ++i) wanted.push_back(100 * (copy + 1) + i);
    std::sort(wanted.rbegin(), wanted.rend());
    Leaderboard after(file);
    EXPECT_EQ(Scores(after), wanted);
}

// A copy keeps its own scores over a board another copy rewrote meanwhile.
TEST(Leaderboard, AnAddKeepsWhatAnotherCopyWroteAndWhatThisOneHeld) {
    AndroidTest::TempFolder dir;
    const auto file = dir.path / Leaderboard::kFileName;
    Leaderboard mine(file), other(file);
    ASSERT_TRUE(mine.Add(50, 1));
    ASSERT_TRUE(other.Add(70, 2));
    ASSERT_TRUE(mine.Add(60, 3));
    EXPECT_EQ(Scores(mine), (std::vector<int32_t>{70, 60, 50}));
    Leaderboard reread(file);
    EXPECT_EQ(Scores(reread), (std::vector<int32_t>{70, 60, 50}));
}

// A link in the board's place is never followed: what it points to is left as it was.
TEST(Leaderboard, ALinkInTheBoardsPlaceIsMovedAsideNotFollowed) {
    AndroidTest::TempFolder dir, outside;
    const auto file = dir.path / Leaderboard::kFileName;
    const auto target = outside.path / "target.json";
    WriteFile(target, "{\"scores\": [{\"score\": 999, \"time\": 1}]}");
    std::filesystem::create_symlink(target, file);
    testing::internal::CaptureStderr();
    Leaderboard board(file);
    EXPECT_TRUE(board.Add(10, 1));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("is a symbolic link, which the game does not follow; moved to"), std::string::npos)
        << said;
    EXPECT_EQ(Scores(board), std::vector<int32_t>{10});
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              "{\"scores\": [{\"score\": 999, \"time\": 1}]}");
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(FilesMovedAside(dir.path), 1u);
}

TEST(Leaderboard, AnUnwritableFolderIsReportedNotFatal) {
    AndroidTest::TempFolder dir;
    WriteFile(dir.path / "file", "x");
    Leaderboard board(dir.path / "file" / Leaderboard::kFileName);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(board.Add(10, 1));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("could not write the leaderboard"),
              std::string::npos);
    EXPECT_EQ(Scores(board), std::vector<int32_t>{10}) << "kept in memory for the session";
}

// A board written by this copy is not read again at the next add; one that could not be written
// is, so the score kept in memory reaches the file with the next one.
TEST(Leaderboard, AScoreThatCouldNotBeWrittenGoesWithTheNext) {
    AndroidTest::TempFolder dir;
    WriteFile(dir.path / "file", "x");
    const auto file = dir.path / "file" / Leaderboard::kFileName;
    Leaderboard board(file);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(board.Add(10, 1));
    testing::internal::GetCapturedStderr();
    std::filesystem::remove(dir.path / "file");
    std::filesystem::create_directory(dir.path / "file");
    EXPECT_TRUE(board.Add(10, 2));
    Leaderboard reread(file);
    EXPECT_EQ(Scores(reread), std::vector<int32_t>{10}) << "the same score again: the file did not hold it";
}

}  // namespace

TEST(Leaderboard, BadBoardsMovedAsideInOneSecondKeepEveryEarlierOne) {
    AndroidTest::TempFolder dir;
    auto file = dir.path / Leaderboard::kFileName;
    for (int i = 0; i < 3; ++i) {
        WriteFile(file, "not json " + std::to_string(i));
        Leaderboard board(file);
        EXPECT_TRUE(board.Entries().empty());
    }
    EXPECT_EQ(FilesMovedAside(dir.path), 3u) << "a later bad board replaced an earlier one";
}
