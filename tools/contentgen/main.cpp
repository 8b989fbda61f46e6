// velmora-contentgen <outdir> [--sheets DIR]
// Writes every texture, sprite, sound and music loop of the game into <outdir>, the same
// bytes on every run, and lists them in <outdir>/manifest.txt. --sheets also writes contact
// sheets of the pictures for reviewing the art.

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
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--sheets")) {
        std::fprintf(stderr, "usage: velmora-contentgen <outdir> [--sheets DIR]\n");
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
        for (auto& job : jobs) {
            job.get();
        }
        out.Manifest();
        if (argc == 4) {
            Contentgen::WriteSheets(argv[1], argv[3]);
        }
        std::printf("velmora-contentgen: %zu files in %s\n", out.Count(), argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora-contentgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
