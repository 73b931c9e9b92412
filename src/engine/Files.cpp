/*
 * Reads whole files, lists folders and replaces files, reporting failure through the return value.
 * ReadText and ReadBytes share one reader, and both listings share one directory walk. WriteAtomic
 * builds the new content in a temporary file beside the target; its order of write, sync, close,
 * rename and folder sync is what keeps the old file whole until the new one is complete.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace qe {
namespace fs = std::filesystem;

namespace {

// An error while walking ends the list with the names found so far, and an entry whose type cannot
// be read is left out. Directory order is unspecified, hence the sort.
std::vector<std::string> List(const fs::path& path, bool directories) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(path, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code typeEc;
        bool match = directories ? it->is_directory(typeEc) : it->is_regular_file(typeEc);
        if (match && !typeEc) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A write may take fewer bytes than asked, so the loop drops what was written and goes on. On
// failure errno is left for the caller to report.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The whole regular file in one piece: large saves and mods are read at the disk's speed, not a
// character at a time.
template <class Buffer> bool ReadWhole(const fs::path& path, Buffer& out) {
    std::error_code ec;
    // Checked before opening, since opening a FIFO could block.
    if (!fs::is_regular_file(path, ec)) return false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // The size is only a first guess: it is 0 when fstat fails or the file reports no length, and
    // the loop below reads to the real end.
    size_t size = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    // The spare byte lets the read that finds the end run without growing the buffer: for 100
    // bytes, the buffer is 101, one read can return 100 and the next returns 0. It also keeps the
    // size above zero, so doubling works.
    out.resize(size + 1);
    size_t have = 0;
    for (;;) {
        if (have == out.size()) out.resize(out.size() * 2);
        ssize_t n = ::read(fd, out.data() + have, out.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    ::close(fd);
    out.resize(have);
    return true;
}

}  // namespace

std::string_view Files::StripBom(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text;
}

std::optional<std::string> Files::ReadText(const fs::path& path) {
    std::string text;
    if (!ReadWhole(path, text)) return std::nullopt;
    if (StripBom(text).size() != text.size()) text.erase(0, 3);
    return text;
}

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const fs::path& path) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWhole(path, bytes)) return std::nullopt;
    return bytes;
}

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::IsDirectory(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::vector<std::string> Files::ListSubdirectories(const fs::path& path) { return List(path, true); }
std::vector<std::string> Files::ListFiles(const fs::path& path) { return List(path, false); }

Seam<bool(const fs::path&)>& Files::FailBeforeRename() {
    static Seam<bool(const fs::path&)> seam("qe::Files::FailBeforeRename");
    return seam;
}

bool Files::WriteAtomic(const fs::path& path, std::string_view bytes) {
    return WriteAtomic(path, std::span<const std::string_view>(&bytes, 1));
}

bool Files::WriteAtomic(const fs::path& path, std::span<const std::string_view> pieces) {
    // Returns false so that each error path can log and return in one statement; an err of 0
    // leaves out the system's message.
    auto fail = [&](const std::string& what, int err = 0) {
        Log::Error("cannot write " + path.string() + ": " + what + (err ? std::string(": ") + std::strerror(err) : ""));
        return false;
    };
    // A path that ends in a slash has an empty file name and is refused here.
    if (path.filename().empty()) return fail("no file name");
    fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::error_code ec;
    // The error code is not checked: if the folder is still missing, mkstemp fails and that is
    // reported.
    fs::create_directories(dir, ec);

    // Hidden, so a leftover from a crash is not listed as a save or a mod file.
    std::string tmpl = (dir / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return fail("cannot create a temporary file", errno);
    // Taken after mkstemp, which replaces the X characters in tmpl with the name it chose.
    fs::path tmp = tmpl;
    // Callers pass errno as an argument, so it is read before close and unlink can change it.
    auto abandon = [&](const std::string& what, int err) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(what, err);
    };
    // mkstemp creates the file readable by its owner only, and the rename would carry that mode
    // over to the target.
    if (::fchmod(fd, 0644) != 0) return abandon("cannot set permissions", errno);
    for (auto bytes : pieces)
        if (!WriteAll(fd, bytes)) return abandon("write failed", errno);
    // The content must reach the disk before the rename, or a power cut could leave the new name
    // on incomplete data.
    if (::fsync(fd) != 0) return abandon("sync failed", errno);
    // Does not go through abandon, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return fail("close failed", errno);
    }
    if (FailBeforeRename()(path)) {
        ::unlink(tmp.c_str());
        return fail("interrupted before rename");
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return fail("rename failed", err);
    }
    // Sync the folder too, so the rename itself survives a power cut.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    // A folder that cannot be opened is no failure, as the new file is already in place.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace qe
