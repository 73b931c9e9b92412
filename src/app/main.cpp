#include <cstdio>
#include <cstring>

#include "library/CheckData.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check-data") == 0) return Libraries::RunCheckData(argc, argv, QM_DEFAULT_DATA_DIR);
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("quellmark %s\n", QM_VERSION);
            return 0;
        }
    }
    std::printf("Quellmark %s\n", QM_VERSION);
    return 0;
}
