/*
 * Chooses the folder once and remembers whether it is temporary, so the destructor never removes a
 * named one.
 */
#include "support/PictureDir.h"

#include <cstdlib>

#include <unistd.h>

namespace qmtest {

PictureDir::PictureDir() {
    if (const char* named = std::getenv("QM_TEST_PICTURES"); named && *named) {
        dir_ = named;
        std::filesystem::create_directories(dir_);
        return;
    }
    // mkdtemp replaces the X characters in place, so this string then holds the real name.
    std::string tmpl = (std::filesystem::temp_directory_path() / "qm-pictures-XXXXXX").string();
    if (!::mkdtemp(tmpl.data()))
        throw std::filesystem::filesystem_error("mkdtemp", tmpl, std::error_code(errno, std::generic_category()));
    dir_ = tmpl;
    temporary_ = true;
}

PictureDir::~PictureDir() {
    std::error_code ec;
    if (temporary_) std::filesystem::remove_all(dir_, ec);
}

}  // namespace qmtest
