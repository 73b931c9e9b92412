#include "support/RunExe.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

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

}  // namespace qmtest
