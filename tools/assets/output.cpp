/*
 * Turns finished images and sample buffers into PNG and WAV files under one root folder and
 * records what was produced. Jobs on several threads share one Output: encoding and writing happen
 * outside the lock, and the mutex is taken just to append to the shared name and picture lists. A
 * failed PNG or WAV write sets a flag and the run goes on, so the caller has to check for failure
 * at the end.
 */
#include "output.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace qa {

bool SavePng(const Image& image, const std::string& file) {
    std::vector<uint8_t> bytes(image.px.size() * 4);
    for (size_t i = 0; i < image.px.size(); ++i) {
        const Color& c = image.px[i];
        bytes[i * 4 + 0] = c.r, bytes[i * 4 + 1] = c.g, bytes[i * 4 + 2] = c.b, bytes[i * 4 + 3] = c.a;
    }
    // The surface borrows the pixel buffer instead of copying it, so bytes has to outlive it.
    // ABGR8888 names the packed 32-bit value, which on a little-endian machine lies in memory as
    // r, g, b, a.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), image.w, image.h, 32, image.w * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool SaveWav(const std::vector<float>& samples, int rate, const std::string& file) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t data = uint32_t(samples.size() * 2);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36. Two samples give data = 4 and a size of 40.
    out.write("RIFF", 4), u32(36 + data), out.write("WAVE", 4);
    out.write("fmt ", 4), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4), u32(data);
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = int16_t(std::lround(std::clamp(samples[i], -1.f, 1.f) * 32767.f));
    out.write(reinterpret_cast<const char*>(pcm.data()), std::streamsize(pcm.size() * 2));
    return bool(out);
}

std::string Output::File(const std::string& path, const char* ext) {
    std::filesystem::path p = std::filesystem::path(root_) / (path + ext);
    std::error_code ec;
    // An error here is dropped; it surfaces when the caller fails to open the file.
    std::filesystem::create_directories(p.parent_path(), ec);
    return p.string();
}

void Output::Keep(const std::string& name, const Image& image) {
    std::lock_guard lock(mutex_);
    names_.push_back(name);
    if (keep_) pictures_.push_back({name, image});
}

void Output::Picture(const std::string& path, const Image& image) {
    bool ok = SavePng(image, File(path, ".png"));
    Keep(path, image);
    if (!ok) {
        std::fprintf(stderr, "qm_assets: cannot write %s: %s\n", path.c_str(), SDL_GetError());
        failed_ = true;
    }
}

void Output::Sheet(const std::string& path, const std::vector<Sprite>& sprites, int maxWidth) {
    auto [sheet, text] = PackSheet(sprites, maxWidth);
    bool ok = SavePng(sheet, File(path, ".png"));
    std::ofstream(File(path, ".txt")) << text;
    // Sprites are listed singly as path:name, such as Improvements/farmland:farmland_14.
    for (auto& s : sprites) Keep(path + ":" + s.name, s.image);
    if (!ok) {
        std::fprintf(stderr, "qm_assets: cannot write %s: %s\n", path.c_str(), SDL_GetError());
        failed_ = true;
    }
}

void Output::Sound(const std::string& path, const std::vector<float>& samples, int rate) {
    bool ok = SaveWav(samples, rate, File(path, ".wav"));
    std::lock_guard lock(mutex_);
    names_.push_back(path);
    if (!ok) failed_ = true;
}

std::vector<std::string> Output::Names() const {
    std::lock_guard lock(mutex_);
    auto n = names_;
    // Threads append in whatever order they finish, so sorting the copy makes the listing
    // repeatable.
    std::sort(n.begin(), n.end());
    return n;
}

std::vector<Output::Shown> Output::Pictures() const {
    std::lock_guard lock(mutex_);
    auto p = pictures_;
    std::stable_sort(p.begin(), p.end(), [](const Shown& a, const Shown& b) { return a.name < b.name; });
    return p;
}

}  // namespace qa
