/*
 * Starts the executable through a shell and judges the run by its exit code and its log.
 * PlaySaveAndLoad chains two runs of RunQuellmark over the same home folder, so the second can
 * find the save the first one wrote, and it stops at the first run that breaks. ForEachOnWorkers
 * stands apart from these and spreads numbered work over threads.
 */
#include "support/RunExe.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace qmtest {

ExeRun RunQuellmark(const std::string& args, const std::filesystem::path& home) {
    std::string env = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        env += std::string(" ") + var + "=" + (home / var).string();
    ExeRun r;
    FILE* p = popen((env + " " + QM_EXE + " " + args + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

bool HasError(const std::string& out) { return out.find("[error]") != std::string::npos; }

PlayRun PlaySaveAndLoad(const std::string& data, const std::string& map, const std::filesystem::path& home) {
    auto game = RunQuellmark(data + " --start-endless " + map + " --rounds 3 --save prop", home);
    if (game.code != 0 || HasError(game.out)) return {"game", game};
    auto load = RunQuellmark(data + " --load prop --rounds 1", home);
    if (load.code != 0 || HasError(load.out)) return {"load", load};
    return {};
}

int EnvNumber(const char* name, int fallback) {
    const char* v = std::getenv(name);
    // An unset and an empty variable both give the fallback; text that does not begin with a
    // number gives 0.
    return v && *v ? std::atoi(v) : fallback;
}

void ForEachOnWorkers(size_t count, int workers, const std::function<void(size_t, int)>& each) {
    // The workers share this counter, so each index is handed out once and a slow call holds up
    // its own worker alone. With count 3 and two workers the fetches give 0, 1 and 2, then 3 and
    // 4, which end the two loops.
    std::atomic<size_t> next{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w)
        threads.emplace_back([&, w] {
            for (size_t i = next++; i < count; i = next++) each(i, w);
        });
    for (auto& t : threads) t.join();
}

}  // namespace qmtest
