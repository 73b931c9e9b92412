#pragma once
// The backend for tests: no window and no sound card. The clock advances 1/50 s per frame, textures
// are sizes read from the PNG header, text is measured by a fixed-width rule (each code point
// 0.5 x pixel size wide, lines 1.25 x pixel size high), sounds are recorded, events are injected.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/Backend.h"

namespace qe {

struct PlayedSound {
    enum class Source { Music, Effects };
    Source source;
    std::string path;  // resource path of the clip
    bool loop = false;
    float volume = 1;
};

// A draw call of the last frame, kept when recording is on.
struct DrawCall {
    enum class Kind { Texture, Rect, Text };
    Kind kind;
    TextureId texture = 0;
    RectF rect;
    Color color;
    std::string text;
};

class HeadlessBackend : public Backend {
  public:
    const char* Name() const override { return "headless"; }

    // --- for tests ---
    void Inject(InputEvent event) { queue_.push_back(std::move(event)); }
    void InjectKey(KeyCode key, bool down);
    void InjectMouseMove(Vec2 topLeft);
    void InjectMouseButton(int button, bool down);
    void InjectText(std::string text);
    void InjectWheel(Vec2 steps);
    const std::vector<PlayedSound>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    // The effect playing now: the last one played, until the effects are stopped.
    const std::string& EffectRunning() const { return effectRunning_; }
    void SetFrameTime(double seconds) { frameTime_ = seconds; }
    void SetScreenSize(Vec2i size) { size_ = size; }
    void SetDpi(float dpi) { dpi_ = dpi; }
    // Keeps every draw call of a frame (cleared at BeginFrame).
    void SetRecordDraws(bool on) { recordDraws_ = on; }
    const std::vector<DrawCall>& Draws() const { return lastDraws_; }
    bool TextInputOn() const { return textInput_; }

    // --- Backend ---
    bool Open(const WindowOptions& options) override;
    Vec2i ScreenSize() const override { return size_; }
    float Dpi() const override { return dpi_; }
    void SetFullscreen(bool on) override { fullscreen_ = on; }
    bool IsFullscreen() const override { return fullscreen_; }
    void SetVsync(bool) override {}
    double Now() override { return clock_; }
    void Sleep(double seconds) override { clock_ += seconds > 0 ? seconds : 0; }
    std::optional<double> FixedFrameTime() const override { return frameTime_; }
    void PollEvents(std::vector<InputEvent>& out) override;
    void SetTextInput(bool on) override { textInput_ = on; }
    TextureId LoadTexture(const std::filesystem::path& file) override;
    TextureId LoadTextureFromBytes(const std::string& bytes, const std::string& nameForLog) override;
    TextureId CreateTexture(int width, int height, const std::vector<uint8_t>& rgba) override;
    Vec2i TextureSize(TextureId texture) const override;
    void FreeTexture(TextureId texture) override { textures_.erase(texture); }
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void DrawTexture(TextureId texture, const RectI& src, const RectF& dst, Color tint, bool flipX,
                     bool flipY) override;
    void FillRect(const RectF& rect, Color color) override;
    void DrawRectOutline(const RectF& rect, Color color, float thickness) override;
    void PushClip(const RectF& rect) override;
    void PopClip() override;
    std::optional<RectF> CurrentClip() const override;
    Vec2 MeasureText(FontId font, int pixelSize, std::string_view text) override;
    float LineHeight(FontId font, int pixelSize) override { return pixelSize * 1.25f; }
    void DrawText(FontId font, int pixelSize, std::string_view text, Vec2 topLeft, Color color) override;
    ClipId LoadClip(const std::filesystem::path& file, const std::string& name) override;
    void PlayMusic(ClipId clip, bool loop, float volume) override;
    void StopMusic() override { musicPlaying_ = false; }
    void SetMusicVolume(float volume) override { musicVolume_ = volume; }
    bool MusicPlaying() const override { return musicPlaying_; }
    void PlayEffect(ClipId clip, float volume) override;
    void StopEffects() override { effectRunning_.clear(); }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }

  private:
    bool Clipped(const RectF& r) const;
    std::deque<InputEvent> queue_;
    std::vector<PlayedSound> played_;
    std::string effectRunning_;
    std::map<TextureId, Vec2i> textures_;
    std::map<ClipId, std::string> clips_;
    std::vector<DrawCall> draws_, lastDraws_;
    std::vector<RectF> clipStack_;
    Vec2i size_{1280, 720};
    Vec2 mouse_;
    float dpi_ = 96;
    double clock_ = 0;
    double frameTime_ = 0.02;
    float musicVolume_ = 1;
    int nextTexture_ = 1, nextClip_ = 1;
    bool fullscreen_ = false, textInput_ = false, recordDraws_ = false, musicPlaying_ = false;
};

}  // namespace qe
