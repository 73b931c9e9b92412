// qm_assets: writes every built-in picture, music loop and sound effect into a data folder.
//   qm_assets --out DIR           generate into DIR
//   qm_assets --sheet FILE.png    also (or only, without --out) draw the contact sheet
//   qm_assets --list              print every resource name
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

#include "contact.h"
#include "families.h"

int main(int argc, char** argv) {
    std::string out, sheet;
    bool list = false;
    std::string region;
    std::string mapDir, mapFile;  // --map DIR FILE.png: a built-in map drawn with the parts  // "x,y,w,h": write only
                                  // this part of the contact sheet, for a closer look
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
            out = argv[++i];
        else if (!std::strcmp(argv[i], "--sheet") && i + 1 < argc)
            sheet = argv[++i];
        else if (!std::strcmp(argv[i], "--list"))
            list = true;
        else if (!std::strcmp(argv[i], "--region") && i + 1 < argc)
            region = argv[++i];
        else if (!std::strcmp(argv[i], "--map") && i + 2 < argc)
            mapDir = argv[++i], mapFile = argv[++i];
        else {
            std::fprintf(stderr, "usage: qm_assets [--out DIR] [--sheet FILE.png [--region X,Y,W,H|GROUP]] [--map "
                                 "MAPDIR FILE.png] [--list]\n");
            return 2;
        }
    }
    if (out.empty() && sheet.empty() && !list && mapFile.empty()) {
        std::fprintf(stderr, "usage: qm_assets [--out DIR] [--sheet FILE.png [--region X,Y,W,H|GROUP]] [--map MAPDIR "
                             "FILE.png] [--list]\n");
        return 2;
    }
    // Without --out the files still have to go somewhere; a scratch folder keeps the tree clean.
    std::filesystem::path scratch;
    if (out.empty()) {
        scratch = std::filesystem::temp_directory_path() / ("qm_assets_" + std::to_string(::getpid()));
        out = scratch.string();
    }
    // Pictures and sounds the generator no longer makes must not linger in a reused data folder.
    if (scratch.empty())
        for (const char* folder : {"Terrain", "Improvements", "Buildings", "Units", "Animations", "Map", "Deposits",
                                   "Coats", "Icons", "UI", "Sound", "Music"})
            std::filesystem::remove_all(std::filesystem::path(out) / folder);
    auto start = std::chrono::steady_clock::now();
    // The map overviews are drawn from the generated terrain pictures, so they are kept.
    qa::Output output(out, true);

    std::vector<qa::Job> jobs;
    for (auto family : {qa::MusicJobs, qa::SoundJobs, qa::TerrainJobs, qa::ImprovementJobs, qa::BuildingJobs,
                        qa::UnitJobs, qa::AnimationJobs, qa::MapTileJobs, qa::CoatJobs, qa::IconJobs, qa::UiJobs})
        for (auto& j : family()) jobs.push_back(std::move(j));

    std::atomic<size_t> next{0};
    unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t)
        threads.emplace_back([&] {
            for (size_t i; (i = next++) < jobs.size();) jobs[i](output);
        });
    for (auto& t : threads) t.join();
    if (!qa::MapOverviews(output, out)) std::fprintf(stderr, "qm_assets: a map overview could not be drawn\n");

    if (!sheet.empty() && !qa::ContactSheet(output, sheet, region)) {
        std::fprintf(stderr, "qm_assets: cannot write %s\n", sheet.c_str());
        return 1;
    }
    if (!mapFile.empty() && !qa::MapPreview(output, mapDir, mapFile)) {
        std::fprintf(stderr, "qm_assets: cannot draw the map %s\n", mapDir.c_str());
        return 1;
    }
    if (list)
        for (auto& name : output.Names()) std::printf("%s\n", name.c_str());
    if (!scratch.empty()) std::filesystem::remove_all(scratch);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "qm_assets: %zu resources in %.2f s\n", output.Names().size(), secs);
    return output.Failed() ? 1 : 0;
}
