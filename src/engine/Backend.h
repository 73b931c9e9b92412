#pragma once
// What the engine asks of a platform: a window and clock, drawing of textures, rectangles and text,
// input events, sound, and screenshots. Two implementations: sdl/ (SDL2 with SDL_image, SDL_ttf,
// SDL_mixer) and headless/ (no window, a fixed clock, recorded sounds, for tests).
// Screen coordinates are pixels from the top left corner, y downwards.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Input.h"
#include "engine/TextSlot.h"

namespace qe {

using TextureId = int;  // 0 = none
using ClipId = int;     // 0 = none
using FontId = int;

// The two faces shipped in the data folder ("Fonts/DejaVuSans.ttf", "Fonts/LinLibertine_R.otf").
inline constexpr FontId BodyFont = 0;
inline constexpr FontId TitleFont = 1;

enum class TextAlign { Left, Center, Right };

struct InputEvent {
    enum class Type { KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, Wheel, Text, Quit, Resize };
    Type type = Type::KeyDown;
    KeyCode key = KeyCode::None;  // keys, and mouse buttons as Mouse0..Mouse6
    bool repeat = false;          // a key held down and repeating
    Vec2 position;                // mouse position; wheel steps (x right, y away from the user); new size
    std::string text;             // UTF-8 text typed
};

// Counts of what was drawn in the last frame (tests and benchmarks read them).
struct DrawStats {
    int textures = 0;
    int rects = 0;
    int texts = 0;
};

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Quellmark";
    bool fullscreen = false;
    bool vsync = false;
};

class Backend {
  public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;

    // --- window and clock ---
    virtual bool Open(const WindowOptions& options) = 0;
    virtual Vec2i ScreenSize() const = 0;
    virtual float Dpi() const = 0;
    virtual void SetFullscreen(bool on) = 0;
    virtual bool IsFullscreen() const = 0;
    virtual void SetVsync(bool on) = 0;
    // Seconds on a monotonic clock.
    virtual double Now() = 0;
    virtual void Sleep(double seconds) = 0;
    // The frame time a deterministic backend uses instead of its clock (headless: 1/50 s).
    virtual std::optional<double> FixedFrameTime() const { return std::nullopt; }

    // --- events ---
    // Appends the events since the last call.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    // True once after the window was uncovered, shown or restored: its picture must be drawn again.
    virtual bool TakeExposed() { return false; }
    // Text entry on or off (SDL shows an input method while on).
    virtual void SetTextInput(bool on) = 0;

    // --- textures ---
    // A texture from an image file; 0 (and a warning) when it cannot be read.
    virtual TextureId LoadTexture(const std::filesystem::path& file) = 0;
    // A texture from image bytes (PNG), e.g. a picture read from a mod folder.
    virtual TextureId LoadTextureFromBytes(const std::string& bytes, const std::string& nameForLog) = 0;
    // A texture from straight RGBA pixels, 4 bytes each, rows top to bottom.
    virtual TextureId CreateTexture(int width, int height, const std::vector<uint8_t>& rgba) = 0;
    virtual Vec2i TextureSize(TextureId texture) const = 0;
    virtual void FreeTexture(TextureId texture) = 0;

    // --- drawing (between BeginFrame and EndFrame) ---
    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0;
    // Part src (texture pixels) of a texture into dst (screen), colour and alpha multiplied by tint.
    virtual void DrawTexture(TextureId texture, const RectI& src, const RectF& dst, Color tint, bool flipX = false,
                             bool flipY = false) = 0;
    virtual void FillRect(const RectF& rect, Color color) = 0;
    virtual void DrawRectOutline(const RectF& rect, Color color, float thickness = 1) = 0;
    // Drawing is clipped to the intersection of all pushed rectangles.
    virtual void PushClip(const RectF& rect) = 0;
    virtual void PopClip() = 0;
    virtual std::optional<RectF> CurrentClip() const = 0;

    // --- text (one line; WrapText below breaks paragraphs) ---
    // Width and height in pixels of one line of UTF-8 text.
    virtual Vec2 MeasureText(FontId font, int pixelSize, std::string_view text) = 0;
    // Distance between two lines' tops.
    virtual float LineHeight(FontId font, int pixelSize) = 0;
    // One line with its top left corner at topLeft.
    virtual void DrawText(FontId font, int pixelSize, std::string_view text, Vec2 topLeft, Color color) = 0;
    // The same, for a caller that draws the line again and again and keeps `slot` with it.
    virtual void DrawKeptText(FontId font, int pixelSize, std::string_view text, Vec2 topLeft, Color color,
                              TextSlot& slot) {
        DrawText(font, pixelSize, text, topLeft, color);
    }

    // --- audio ---
    // A clip from a sound file; name is its resource path (kept by the headless record).
    virtual ClipId LoadClip(const std::filesystem::path& file, const std::string& name) = 0;
    virtual void PlayMusic(ClipId clip, bool loop, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual bool MusicPlaying() const = 0;
    virtual void PlayEffect(ClipId clip, float volume) = 0;
    virtual void StopEffects() = 0;

    // --- pictures ---
    // Keeps a copy of each finished frame for SaveScreenshot (costs a read-back per frame).
    virtual void SetKeepLastFrame(bool on) {}
    // Writes the last kept frame as a PNG; false when there is none or the backend cannot.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;

    DrawStats LastFrameStats() const { return lastStats_; }

  protected:
    DrawStats stats_;      // counted during the frame
    DrawStats lastStats_;  // the finished frame
};

// A paragraph broken into lines no wider than maxWidth (0 = only at line feeds), at spaces where
// possible, inside a word when a word alone is too wide.
std::vector<std::string> WrapText(Backend& backend, FontId font, int pixelSize, std::string_view text, float maxWidth);
// Size of the wrapped paragraph.
Vec2 MeasureWrapped(Backend& backend, FontId font, int pixelSize, std::string_view text, float maxWidth);

}  // namespace qe
