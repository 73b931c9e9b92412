// Reading both libraries from a generated data set of 10,000 records spread over the managers.
// The loading screen's frame waits are not counted: the sequences are stepped back to back.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/Compose.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "library/L.h"
#include "library/LSys.h"

namespace fs = std::filesystem;
using namespace Libraries;

namespace {

constexpr int TotalRecords = 10000;

// Writes Data/system and Data/game naming one file per manager, the records split evenly.
fs::path MakeDataSet() {
    fs::path root = fs::temp_directory_path() / ("qm_bench_" + std::to_string(::getpid()));
    fs::create_directories(root / "Data");
    LSys sys;
    sys.Register();
    L game;
    game.Register();
    const int managers = static_cast<int>(sys.mgmts.size() + game.mgmts.size());
    const int per = TotalRecords / managers + 1;
    int written = 0;
    auto writeLibrary = [&](const LBase& lib) {
        std::ofstream index(root / "Data" / lib.file);
        for (auto& [id, mgmt] : lib.mgmts) {
            index << id << "=bench_" << id << "\n";
            std::ofstream csv(root / "Data" / ("bench_" + id + ".csv"));
            if (id == "translation")
                csv << "id,english,german\n";
            else
                csv << "id,icon,category,req,req,hidden\n";
            for (int i = 0; i < per && written < TotalRecords; ++i, ++written) {
                if (id == "translation")
                    csv << id << i << ",text " << i << ",Text " << i << "\n";
                else
                    csv << id << i << ",!Icons/base:gold,town;start,round=>" << i << ",res=>3:gold,false\n";
            }
        }
    };
    writeLibrary(sys);
    writeLibrary(game);
    return root;
}

void ReadBothLibraries(benchmark::State& state) {
    qe::Log::SetStderrEnabled(false);
    qe::Log::SetFileEnabled(false);
    qm::Compose();  // the data set is named after the managers it registers
    fs::path root = MakeDataSet();
    qe::Resources::SetRoot(root);
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    int records = 0;
    for (auto _ : state) {
        qe::Task system = LSys::Init(nullptr);
        qe::Task::RunToEnd(system);
        qe::Task game = L::Init();
        qe::Task::RunToEnd(game);
        records = LSys::tem->Records() + L::b->Records();
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = records;
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsIterationInvariantRate);
    LSys::tem.reset();
    L::b.reset();
    fs::remove_all(root);
}

}  // namespace

BENCHMARK(ReadBothLibraries)->Unit(benchmark::kMillisecond);
