// velmora-contentgen <outdir> [--sheets DIR] [--icons DIR]
// Writes every texture, sprite, sound and music loop of the game into <outdir>, the same
// bytes on every run, and lists them in <outdir>/manifest.txt. --sheets also writes contact
// sheets of the pictures for reviewing the art; --icons the application's icon as a hicolor
// tree (DIR/hicolor/<n>x<n>/apps/com.velmora.game.png) for installing.

#include "tools/contentgen/AppIcon.h"
#include "tools/contentgen/Applications.h"
#include "tools/contentgen/Balls.h"
#include "tools/contentgen/Music.h"
#include "tools/contentgen/Output.h"
#include "tools/contentgen/Plates.h"
#include "tools/contentgen/Sheets.h"
#include "tools/contentgen/Sounds.h"
#include "tools/contentgen/Ui.h"

#include <cstdio>
#include <exception>
#include <future>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::string sheets, icons;
    bool understood = argc >= 2 && argc % 2 == 0;
    for (int i = 2; understood && i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--sheets")
            sheets = argv[i + 1];
        else if (flag == "--icons")
            icons = argv[i + 1];
        else
            understood = false;
    }
    if (!understood) {
        std::fprintf(stderr, "usage: velmora-contentgen <outdir> [--sheets DIR] [--icons DIR]\n");
        return 2;
    }
    try {
        Contentgen::Output out(argv[1]);
        // Independent groups run side by side; each file depends only on fixed seeds,
        // and the manifest is sorted, so the result does not depend on the order.
        std::vector<std::future<void>> jobs;
        jobs.push_back(std::async(std::launch::async, [&] { Contentgen::WriteUi(out); }));
        jobs.push_back(std::async(std::launch::async, [&] { Contentgen::WriteBalls(out); }));
        jobs.push_back(std::async(std::launch::async, [&] {
            Contentgen::WritePlates(out);
            Contentgen::WriteSounds(out);
            Contentgen::WriteMusic(out);
            Contentgen::WriteApplications(out);
        }));
        Contentgen::Output iconOut(icons);
        if (!icons.empty()) {
            jobs.push_back(std::async(std::launch::async,
                                      [&] { Contentgen::WriteAppIcons(iconOut, "com.velmora.game"); }));
        }
        for (auto& job : jobs) {
            job.get();
        }
        out.Manifest();
        if (!sheets.empty()) {
            Contentgen::WriteSheets(argv[1], sheets);
        }
        std::printf("velmora-contentgen: %zu files in %s\n", out.Count(), argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora-contentgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
