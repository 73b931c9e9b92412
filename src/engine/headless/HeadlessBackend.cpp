/*
 * Stands in for a window, renderer and sound card by keeping plain records that can be read back.
 * Injected events wait in a queue until PollEvents hands them over and moves the clock on.
 * Textures are reduced to their sizes and clips to their names, both under ids that start at 1,
 * with 0 meaning failure. Draw calls pass the clip test, are counted and, if recording is on,
 * listed; EndFrame then publishes the counts and the list, so readers see the last complete frame.
 */
#include "engine/headless/HeadlessBackend.h"

#include <fstream>

#include "engine/Log.h"

namespace qe {

namespace {
// Width and height from a PNG's IHDR chunk; nothing for anything that is not a PNG.
std::optional<Vec2i> PngSize(std::string_view bytes) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes reach just to the end of the height: the chunk type is at 12, the width at 16
    // and the height at 20.
    if (bytes.size() < 24 || bytes.compare(0, 8, std::string_view(reinterpret_cast<const char*>(sig), 8)) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    auto be32 = [&](size_t at) {
        // Each char goes through uint8_t first, since a signed one would smear its sign over the
        // higher bytes. Bytes 0, 0, 1, 64 give 256 + 64 = 320.
        return int(uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
                   uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3])));
    };
    int w = be32(16), h = be32(20);
    // Also rejects sizes of 2^31 and more, which turn negative as int.
    if (w <= 0 || h <= 0) return std::nullopt;
    return Vec2i{w, h};
}

size_t CodePoints(std::string_view s) {
    size_t n = 0;
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter
    // counts once.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
}  // namespace

bool HeadlessBackend::Open(const WindowOptions& options) {
    size_ = {options.width, options.height};
    fullscreen_ = options.fullscreen;
    return true;
}

void HeadlessBackend::InjectKey(KeyCode key, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = key;
    Inject(e);
}

void HeadlessBackend::InjectMouseMove(Vec2 p) {
    InputEvent e;
    e.type = InputEvent::Type::MouseMove;
    e.position = p;
    Inject(e);
    // Updated on injection, not on polling, so a button injected next carries this position. A
    // move queued through plain Inject does not change it.
    mouse_ = p;
}

void HeadlessBackend::InjectMouseButton(int button, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
    e.key = MouseButtonKey(button);
    e.position = mouse_;
    Inject(e);
}

void HeadlessBackend::InjectText(std::string text) {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = std::move(text);
    Inject(e);
}

void HeadlessBackend::InjectWheel(Vec2 steps) {
    InputEvent e;
    e.type = InputEvent::Type::Wheel;
    // For wheel events position holds the scroll steps, not a place on the screen.
    e.position = steps;
    Inject(e);
}

void HeadlessBackend::PollEvents(std::vector<InputEvent>& out) {
    // The clock moves on every poll, events or not: three polls at 0.02 s add 0.06 s. Events are
    // appended to out, which is not cleared here.
    clock_ += frameTime_;
    while (!queue_.empty()) {
        out.push_back(std::move(queue_.front()));
        queue_.pop_front();
    }
}

TextureId HeadlessBackend::LoadTexture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[24] = {};
    in.read(head, sizeof head);
    // gcount is 0 for a file that did not open and less than 24 for a short one; PngSize refuses
    // both.
    auto size = PngSize(std::string_view(head, size_t(in.gcount())));
    if (!size) {
        Log::Warning("Could not read picture " + file.string());
        return 0;
    }
    textures_[nextTexture_] = *size;
    return nextTexture_++;
}

TextureId HeadlessBackend::LoadTextureFromBytes(const std::string& bytes, const std::string& name) {
    auto size = PngSize(bytes);
    if (!size) {
        Log::Warning("Could not read picture " + name);
        return 0;
    }
    textures_[nextTexture_] = *size;
    return nextTexture_++;
}

TextureId HeadlessBackend::CreateTexture(int width, int height, const std::vector<uint8_t>& rgba) {
    // Four bytes per pixel, so 2 by 2 needs at least 16. The size_t cast comes first to keep the
    // product out of int range.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * height * 4) return 0;
    textures_[nextTexture_] = {width, height};
    return nextTexture_++;
}

Vec2i HeadlessBackend::TextureSize(TextureId texture) const {
    auto it = textures_.find(texture);
    return it == textures_.end() ? Vec2i{0, 0} : it->second;
}

void HeadlessBackend::BeginFrame(Color) {
    stats_ = {};
    draws_.clear();
    // A clip left pushed in one frame must not hide draws in the next.
    clipStack_.clear();
}

void HeadlessBackend::EndFrame() {
    lastStats_ = stats_;
    lastDraws_ = std::move(draws_);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    draws_.clear();
}

bool HeadlessBackend::Clipped(const RectF& r) const {
    if (clipStack_.empty()) return false;
    // The top alone is enough, because PushClip has already cut it with the clips around it.
    RectF c = clipStack_.back();
    return c.w <= 0 || c.h <= 0 || !r.Overlaps(c);
}

void HeadlessBackend::DrawTexture(TextureId texture, const RectI&, const RectF& dst, Color tint, bool, bool) {
    if (Clipped(dst)) return;
    ++stats_.textures;
    // Records the whole target rectangle, even if the clip covers only part of it.
    if (recordDraws_) draws_.push_back({DrawCall::Kind::Texture, texture, dst, tint, {}});
}

void HeadlessBackend::FillRect(const RectF& rect, Color color) {
    if (Clipped(rect)) return;
    ++stats_.rects;
    if (recordDraws_) draws_.push_back({DrawCall::Kind::Rect, 0, rect, color, {}});
}

// An outline counts as one filled rectangle; its thickness plays no part.
void HeadlessBackend::DrawRectOutline(const RectF& rect, Color color, float) { FillRect(rect, color); }

void HeadlessBackend::PushClip(const RectF& rect) {
    clipStack_.push_back(clipStack_.empty() ? rect : clipStack_.back().Intersect(rect));
}

void HeadlessBackend::PopClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
}

std::optional<RectF> HeadlessBackend::CurrentClip() const {
    if (clipStack_.empty()) return std::nullopt;
    return clipStack_.back();
}

Vec2 HeadlessBackend::MeasureText(FontId, int pixelSize, std::string_view text) {
    // Three letters at size 20 measure 30 by 25. A line break counts as one more code point and
    // adds no height.
    return {float(CodePoints(text)) * pixelSize * 0.5f, text.empty() ? 0.0f : pixelSize * 1.25f};
}

void HeadlessBackend::DrawText(FontId font, int pixelSize, std::string_view text, Vec2 topLeft, Color color) {
    Vec2 size = MeasureText(font, pixelSize, text);
    RectF r{topLeft.x, topLeft.y, size.x, size.y};
    if (Clipped(r)) return;
    ++stats_.texts;
    if (recordDraws_) draws_.push_back({DrawCall::Kind::Text, 0, r, color, std::string(text)});
}

ClipId HeadlessBackend::LoadClip(const std::filesystem::path& file, const std::string& name) {
    std::error_code ec;
    // The error_code overload reports a missing file as false instead of throwing. The content is
    // not read, so any regular file gets an id.
    if (!std::filesystem::is_regular_file(file, ec)) return 0;
    clips_[nextClip_] = name;
    return nextClip_++;
}

void HeadlessBackend::PlayMusic(ClipId clip, bool loop, float volume) {
    auto it = clips_.find(clip);
    // An unknown id leaves both the record and the playing state as they were.
    if (it == clips_.end()) return;
    played_.push_back({PlayedSound::Source::Music, it->second, loop, volume});
    // Stays set until StopMusic, even for a clip that does not loop.
    musicPlaying_ = true;
}

void HeadlessBackend::PlayEffect(ClipId clip, float volume) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) return;
    played_.push_back({PlayedSound::Source::Effects, it->second, false, volume});
    effectRunning_ = it->second;
}

}  // namespace qe
