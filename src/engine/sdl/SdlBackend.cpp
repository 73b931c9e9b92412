/*
 * Implements the engine's Backend on SDL2: window and events, textures, clipped drawing, cached
 * text and sound. Open has to succeed before anything is drawn or loaded as a texture, and a frame
 * then runs from BeginFrame through the draw calls to EndFrame, which presents it and ages the
 * text cache. Textures and sounds are handed out as number ids, with 0 for failure, while the SDL
 * objects stay in maps that Close empties. Text goes through Font, FindText and Blit, and two
 * shortcuts in front of the cache hold pointers into it, so dropping pictures must also invalidate
 * those. Missing fonts or sound do not stop Open.
 */
#include "engine/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <thread>
#include <unordered_map>
#include <utility>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace qe {

namespace {

// Ranges are mapped by offset, so SDLK_c, two after SDLK_a, becomes KeyCode::A + 2; this relies on
// both enums numbering each run consecutively. F13 to F15 need a range of their own because SDL's
// codes jump after F12, and keypad 0 has its own case because SDL places it after keypad 9.
// Unmapped keys give None, which PollEvents drops.
KeyCode FromSdlKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    if (k >= SDLK_F13 && k <= SDLK_F15) return KeyCode(int(KeyCode::F13) + (k - SDLK_F13));
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return KeyCode(int(KeyCode::Keypad1) + (k - SDLK_KP_1));
    switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_CLEAR: return KeyCode::Clear;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_PAUSE: return KeyCode::Pause;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_EXCLAIM: return KeyCode::Exclaim;
    case SDLK_QUOTEDBL: return KeyCode::DoubleQuote;
    case SDLK_HASH: return KeyCode::Hash;
    case SDLK_DOLLAR: return KeyCode::Dollar;
    case SDLK_PERCENT: return KeyCode::Percent;
    case SDLK_AMPERSAND: return KeyCode::Ampersand;
    case SDLK_QUOTE: return KeyCode::Quote;
    case SDLK_LEFTPAREN: return KeyCode::LeftParen;
    case SDLK_RIGHTPAREN: return KeyCode::RightParen;
    case SDLK_ASTERISK: return KeyCode::Asterisk;
    case SDLK_PLUS: return KeyCode::Plus;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_COLON: return KeyCode::Colon;
    case SDLK_SEMICOLON: return KeyCode::Semicolon;
    case SDLK_LESS: return KeyCode::Less;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_GREATER: return KeyCode::Greater;
    case SDLK_QUESTION: return KeyCode::Question;
    case SDLK_AT: return KeyCode::At;
    case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDLK_BACKSLASH: return KeyCode::Backslash;
    case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDLK_CARET: return KeyCode::Caret;
    case SDLK_UNDERSCORE: return KeyCode::Underscore;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_KP_EQUALS: return KeyCode::KeypadEquals;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_NUMLOCKCLEAR: return KeyCode::Numlock;
    case SDLK_CAPSLOCK: return KeyCode::CapsLock;
    case SDLK_SCROLLLOCK: return KeyCode::ScrollLock;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_LGUI: return KeyCode::LeftCommand;
    case SDLK_RGUI: return KeyCode::RightCommand;
    case SDLK_HELP: return KeyCode::Help;
    case SDLK_PRINTSCREEN: return KeyCode::Print;
    case SDLK_SYSREQ: return KeyCode::SysReq;
    case SDLK_MENU: return KeyCode::Menu;
    default: return KeyCode::None;
    }
}

// SDL numbers the middle button 2 and the right one 3, while here right is Mouse1 and middle
// Mouse2, so the first buttons can't be mapped by offset. Buttons 6 and 7 continue from Mouse5.
KeyCode FromSdlButton(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return KeyCode::Mouse0;
    case SDL_BUTTON_RIGHT: return KeyCode::Mouse1;
    case SDL_BUTTON_MIDDLE: return KeyCode::Mouse2;
    case SDL_BUTTON_X1: return KeyCode::Mouse3;
    case SDL_BUTTON_X2: return KeyCode::Mouse4;
    default: return b >= 6 && b <= 7 ? KeyCode(int(KeyCode::Mouse5) + (b - 6)) : KeyCode::None;
    }
}

// Clamping comes first because converting a float outside the byte's range is undefined. Adding
// 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.
Uint8 ToByte(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Owns its SDL objects through raw pointers and releases them in Close, which the destructor runs
// too.
class SdlBackend : public Backend {
    struct TextEntry;

  public:
    explicit SdlBackend(const SdlOptions& o) : options_(o) {}
    ~SdlBackend() override { Close(); }
    const char* Name() const override { return "SDL"; }

    bool Open(const WindowOptions& w) override {
        // Hints must be set before SDL_InitSubSystem, since that call picks the video driver.
        if (options_.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // Pixels drawn by the CPU go straight to the window surface, without a GL texture behind it.
        if (options_.softwareRenderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            Log::Error(std::string("SDL video: ") + SDL_GetError());
            return false;
        }
        // Set as soon as the subsystems are up, so that Close shuts them down again even when a
        // later step of Open fails.
        videoOpen_ = true;
        Uint32 flags = SDL_WINDOW_RESIZABLE | (w.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        // Offscreen drops the resizable and fullscreen flags alike, so the size stays the one
        // asked for.
        if (options_.offscreen) flags = 0;
        window_ =
            SDL_CreateWindow(w.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w.width, w.height, flags);
        if (!window_) {
            Log::Error(std::string("SDL window: ") + SDL_GetError());
            return false;
        }
        Uint32 rflags = (options_.softwareRenderer ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) |
                        (w.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, rflags);
        // Without a renderer of the wanted kind the software one is tried before giving up; this
        // second try does not ask for vsync.
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            Log::Error(std::string("SDL renderer: ") + SDL_GetError());
            return false;
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        // SDL starts with text input on; only a focused input field wants it.
        SDL_StopTextInput();
        IMG_Init(IMG_INIT_PNG);
        // A failure here is no reason to stop: ttfOpen_ stays false, Font then returns nullptr,
        // text is measured by estimate and not drawn.
        if (TTF_Init() != 0)
            Log::Warning(std::string("SDL_ttf: ") + TTF_GetError());
        else
            ttfOpen_ = true;
        if (options_.audio) OpenAudio();
        return true;
    }

    // Each failure leaves audioOpen_ false, which the playing, stopping and volume methods check
    // first, so the program runs on silently.
    void OpenAudio() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Info(std::string("No sound: ") + SDL_GetError());
            return;
        }
        Mix_Init(MIX_INIT_OGG);
        // 44100 Hz stereo with a buffer of 1024 sample frames, about 23 ms of sound.
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Log::Info(std::string("No sound: ") + Mix_GetError());
            // Undoes the SDL_InitSubSystem above, because Close quits the audio subsystem only
            // when audioOpen_ is set.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        // At most 16 effects sound at once; music has its own stream in the mixer and takes none
        // of these channels.
        Mix_AllocateChannels(16);
        audioOpen_ = true;
    }

    // Can be called repeatedly, and after an Open that failed halfway: the maps are emptied and
    // the pointers and flags reset as things are released. The order matters, with textures going
    // before their renderer, the renderer before its window, and fonts before TTF_Quit.
    void Close() {
        for (auto& [key, entry] : textCache_) SDL_DestroyTexture(entry.texture);
        textCache_.clear();
        textOrder_.clear();
        // Slots held by text lines still point at the entries just removed; a new generation makes
        // DrawKeptText ignore them.
        textGeneration_ = NextTextGeneration();
        for (auto& [id, t] : textures_) SDL_DestroyTexture(t);
        textures_.clear();
        for (auto& [key, font] : fonts_)
            if (font) TTF_CloseFont(font);
        fonts_.clear();
        // Sounds are loaded only while the mixer is open, so without it the clips hold nothing to
        // free. Playback is halted first, then the data freed, then the mixer closed.
        if (audioOpen_) {
            Mix_HaltMusic();
            Mix_HaltChannel(-1);
            for (auto& [id, c] : clips_) {
                if (c.music) Mix_FreeMusic(c.music);
                if (c.chunk) Mix_FreeChunk(c.chunk);
            }
            Mix_CloseAudio();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            audioOpen_ = false;
        }
        clips_.clear();
        if (lastFrame_) SDL_FreeSurface(lastFrame_), lastFrame_ = nullptr;
        if (renderer_) SDL_DestroyRenderer(renderer_), renderer_ = nullptr;
        if (window_) SDL_DestroyWindow(window_), window_ = nullptr;
        if (ttfOpen_) TTF_Quit(), ttfOpen_ = false;
        IMG_Quit();
        if (videoOpen_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER), videoOpen_ = false;
    }

    // The renderer's output size in pixels, or 0 by 0 before Open and after Close.
    Vec2i ScreenSize() const override {
        int w = 0, h = 0;
        if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
        return {w, h};
    }
    float Dpi() const override {
        float d = 0;
        // The first value SDL fills in is the diagonal DPI. A failed query or a zero falls through
        // to 96.
        if (window_ && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &d, nullptr, nullptr) == 0 && d > 0)
            return d;
        return 96;
    }
    void SetFullscreen(bool on) override {
        // Desktop fullscreen covers the screen at its current mode instead of switching the
        // display to another resolution.
        if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    bool IsFullscreen() const override {
        return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP));
    }
    void SetVsync(bool on) override {
        if (renderer_) SDL_RenderSetVSync(renderer_, on ? 1 : 0);
    }
    // Reads and resets the flag in one step, so several exposures between two calls are reported
    // once.
    bool TakeExposed() override { return std::exchange(exposed_, false); }
    // Seconds from an arbitrary starting point; only differences between two calls mean something.
    double Now() override { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }
    void Sleep(double s) override {
        if (s > 0) std::this_thread::sleep_for(std::chrono::duration<double>(s));
    }

    // Drains SDL's queue and appends to out without clearing it. In this switch, break delivers
    // the event and continue swallows it.
    void PollEvents(std::vector<InputEvent>& out) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            InputEvent ev;
            switch (e.type) {
            case SDL_QUIT: ev.type = InputEvent::Type::Quit; break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
                ev.key = FromSdlKey(e.key.keysym.sym);
                ev.repeat = e.key.repeat != 0;
                if (ev.key == KeyCode::None) continue;
                break;
            case SDL_MOUSEMOTION:
                ev.type = InputEvent::Type::MouseMove;
                ev.position = {float(e.motion.x), float(e.motion.y)};
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
                ev.key = FromSdlButton(e.button.button);
                ev.position = {float(e.button.x), float(e.button.y)};
                break;
            case SDL_MOUSEWHEEL: {
                // With a flipped wheel direction SDL reports the opposite signs, so a value of -1
                // becomes 1 here and scrolling has the same sense on every system.
                float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                ev.type = InputEvent::Type::Wheel;
                ev.position = {e.wheel.preciseX * flip, e.wheel.preciseY * flip};
                break;
            }
            case SDL_TEXTINPUT:
                ev.type = InputEvent::Type::Text;
                ev.text = e.text.text;
                break;
            case SDL_WINDOWEVENT:
                // These mean the window's content may need drawing again. They set the flag for
                // TakeExposed and are not passed on as input events.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    exposed_ = true;
                if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) continue;
                ev.type = InputEvent::Type::Resize;
                {
                    // Takes the renderer's pixel size rather than the numbers in the event, so it
                    // agrees with ScreenSize.
                    Vec2i s = ScreenSize();
                    ev.position = {float(s.x), float(s.y)};
                }
                break;
            default: continue;
            }
            out.push_back(std::move(ev));
        }
    }

    void SetTextInput(bool on) override {
        if (on)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }

    // Takes over the surface and frees it whether or not the texture can be made. Null is
    // accepted, so loaders can pass their result straight in; the warning then reads the error
    // that SDL_image has just set.
    TextureId Keep(SDL_Surface* surface, const std::string& name) {
        if (!surface) {
            Log::Warning("Could not read picture " + name + ": " + IMG_GetError());
            return 0;
        }
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (!t) {
            Log::Warning("Could not make a texture of " + name + ": " + SDL_GetError());
            return 0;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // Ids count up from 1 and are not reused, even after FreeTexture or Close, so a stale id
        // finds nothing instead of another picture.
        textures_[nextTexture_] = t;
        return nextTexture_++;
    }

    TextureId LoadTexture(const std::filesystem::path& file) override {
        return Keep(IMG_Load(file.c_str()), file.string());
    }
    TextureId LoadTextureFromBytes(const std::string& bytes, const std::string& name) override {
        // SDL reads the caller's memory without copying it, which is enough because the picture is
        // decoded before this returns. The 1 passed to IMG_Load_RW makes it close rw as well.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        return Keep(rw ? IMG_Load_RW(rw, 1) : nullptr, name);
    }
    TextureId CreateTexture(int w, int h, const std::vector<uint8_t>& rgba) override {
        // Four bytes per pixel, rows packed without gaps: 2 by 2 needs 16 bytes. Extra bytes are
        // ignored, too few give 0.
        if (w <= 0 || h <= 0 || rgba.size() < size_t(w) * h * 4) return 0;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return 0;
        // Copied row by row because the surface's pitch may be larger than w * 4.
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &rgba[size_t(y) * w * 4], size_t(w) * 4);
        return Keep(s, "generated picture");
    }
    // An unknown id gives 0 by 0.
    Vec2i TextureSize(TextureId id) const override {
        auto it = textures_.find(id);
        int w = 0, h = 0;
        if (it != textures_.end()) SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h);
        return {w, h};
    }
    void FreeTexture(TextureId id) override {
        auto it = textures_.find(id);
        if (it == textures_.end()) return;
        SDL_DestroyTexture(it->second);
        textures_.erase(it);
    }

    void BeginFrame(Color clear) override {
        stats_ = {};
        // Clips left on the stack by the last frame are discarded, so a PushClip without its
        // PopClip can't cut into this one.
        clips_stack_.clear();
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
        SDL_RenderClear(renderer_);
    }

    void EndFrame() override {
        SDL_RenderSetClipRect(renderer_, nullptr);
        // Must come before SDL_RenderPresent, after which the content of the back buffer is no
        // longer defined.
        if (keepLastFrame_) KeepFrame();
        SDL_RenderPresent(renderer_);
        // A copy of the finished counts, since BeginFrame resets stats_.
        lastStats_ = stats_;
        // Counted up before EvictText, so a text drawn in the frame just ended has an age of 1
        // there.
        ++frame_;
        EvictText();
    }

    // Lets draw calls be skipped before they reach SDL or the statistics. An empty clip, as left
    // by intersecting two separate areas, hides everything; an empty stack hides nothing.
    bool ClippedOut(const SDL_FRect& r) const {
        if (clips_stack_.empty()) return false;
        const RectF& c = clips_stack_.back();
        return c.w <= 0 || c.h <= 0 || !RectF{r.x, r.y, r.w, r.h}.Overlaps(c);
    }

    // Both edges go to the nearest pixel, so rectangles that meet in world space meet on screen: the
    // renderers cut the corner and the size apart, which left a dark pixel line between map fields.
    static SDL_FRect Snapped(const RectF& r) {
        // For x = 10.4 and w = 10.3 the edges 10.4 and 20.7 go to 10 and 21, width 11, and a
        // neighbour starting at 20.7 also starts at 21. Rounding the width by itself would give 10
        // and leave column 20 bare.
        float x0 = std::round(r.x), y0 = std::round(r.y);
        return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
    }

    void DrawTexture(TextureId id, const RectI& src, const RectF& dst, Color tint, bool flipX, bool flipY) override {
        auto it = textures_.find(id);
        if (it == textures_.end() || tint.a <= 0) return;
        SDL_FRect d = Snapped(dst);
        if (ClippedOut(d)) return;
        SDL_Rect s{src.x, src.y, src.w, src.h};
        // Colour and alpha modulation stay on the texture after a draw, so they are set each time;
        // otherwise the last tint would carry over to the next use.
        SDL_SetTextureColorMod(it->second, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
        SDL_SetTextureAlphaMod(it->second, ToByte(tint.a));
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        if (flip)
            SDL_RenderCopyExF(renderer_, it->second, &s, &d, 0, nullptr, SDL_RendererFlip(flip));
        else
            SDL_RenderCopyF(renderer_, it->second, &s, &d);
        ++stats_.textures;
    }

    void FillRect(const RectF& r, Color c) override {
        SDL_FRect d = Snapped(r);
        if (c.a <= 0 || ClippedOut(d)) return;
        SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
        SDL_RenderFillRectF(renderer_, &d);
        ++stats_.rects;
    }

    // Top and bottom run the full width while the sides leave out t at each end, so a translucent
    // colour isn't laid twice on the corners. For a height of 40 and t = 2, the sides are 36 high
    // and start 2 below the top.
    void DrawRectOutline(const RectF& r, Color c, float t) override {
        FillRect({r.x, r.y, r.w, t}, c);
        FillRect({r.x, r.y + r.h - t, r.w, t}, c);
        FillRect({r.x, r.y + t, t, r.h - 2 * t}, c);
        FillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
    }

    void ApplyClip() {
        if (clips_stack_.empty()) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            return;
        }
        const RectF& c = clips_stack_.back();
        // Rounded outwards so partly covered pixels stay visible: x = 10.4 with w = 5.2 spans 10
        // to 16, six pixels. A negative size becomes 0, and ClippedOut has such draws skipped
        // anyway.
        int x0 = int(std::floor(c.x)), y0 = int(std::floor(c.y));
        int x1 = int(std::ceil(c.x + c.w)), y1 = int(std::ceil(c.y + c.h));
        SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        SDL_RenderSetClipRect(renderer_, &r);
    }
    void PushClip(const RectF& rect) override {
        // Stores the intersection with the clip beneath, so the top entry alone describes the
        // visible area and a nested clip can't reach outside its parent.
        clips_stack_.push_back(clips_stack_.empty() ? rect : clips_stack_.back().Intersect(rect));
        ApplyClip();
    }
    void PopClip() override {
        // A pop on an empty stack is ignored, and ApplyClip then leaves clipping off.
        if (!clips_stack_.empty()) clips_stack_.pop_back();
        ApplyClip();
    }
    std::optional<RectF> CurrentClip() const override {
        if (clips_stack_.empty()) return std::nullopt;
        return clips_stack_.back();
    }

    // Opens a font once per face and pixel size and keeps it until Close. Returns nullptr when it
    // can't be opened, which callers must handle.
    TTF_Font* Font(FontId font, int px) {
        px = std::clamp(px, 1, 512);
        // The face goes in the upper 32 bits and the size in the lower: font 1 at 16 px gives
        // 4294967312. The clamp above keeps px positive, so its sign can't spill into the upper
        // half.
        int64_t key = int64_t(font) << 32 | px;
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        TTF_Font* f = nullptr;
        if (ttfOpen_) {
            const char* path = font == TitleFont ? "Fonts/LinLibertine_R.otf" : "Fonts/DejaVuSans.ttf";
            if (auto file = Resources::Resolve(path, {})) f = TTF_OpenFont(file->c_str(), px);
            // One warning serves all faces and sizes, as text is asked for again and again in each
            // frame.
            if (!f && !fontWarned_) {
                fontWarned_ = true;
                Log::Warning(std::string("Font ") + path + " is missing from the data folder");
            }
        }
        // Failures are stored too, so a missing file isn't searched for on every call.
        fonts_[key] = f;
        return f;
    }

    Vec2 MeasureText(FontId font, int px, std::string_view text) override {
        if (text.empty()) return {0, 0};
        TTF_Font* f = Font(font, px);
        // SDL_ttf wants a terminated string, which a string_view doesn't promise.
        std::string s(text);
        int w = 0, h = 0;
        // Without a usable font the layout still gets a plausible size: half of px per byte and
        // 1.25 px high, so 10 bytes at 20 px measure 100 by 25. A character of several UTF-8 bytes
        // counts more than once.
        if (!f || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return {float(s.size()) * px * 0.5f, px * 1.25f};
        return {float(w), float(h)};
    }

    // The distance from one baseline to the next, with the same 1.25 estimate as MeasureText when
    // there is no font.
    float LineHeight(FontId font, int px) override {
        TTF_Font* f = Font(font, px);
        return f ? float(TTF_FontLineSkip(f)) : px * 1.25f;
    }

    void DrawText(FontId font, int px, std::string_view text, Vec2 topLeft, Color color) override {
        if (text.empty() || color.a <= 0) return;
        // A frame mostly draws the texts of the last one in the same order: the n-th text of this
        // frame is first compared with the n-th of the last, which needs no key and no hash.
        TextEntry* found = nullptr;
        if (textOrder_.size() > drawnTexts_) {
            Recent& r = textOrder_[drawnTexts_];
            if (r.font == font && r.px == px && r.text == text) found = r.entry;
        }
        if (!found) {
            found = FindText(font, px, text);
            if (!found) return;
            // The index is at most the current size, so this grows by one place. When a new text
            // appears early in a frame, the ones after it move along, miss here once and rewrite
            // their places, and match again in the next frame.
            if (textOrder_.size() <= drawnTexts_) textOrder_.resize(drawnTexts_ + 1);
            textOrder_[drawnTexts_] = {font, px, std::string(text), found};
        }
        // Texts that could not be rendered return earlier and take no place in the order.
        ++drawnTexts_;
        Blit(*found, topLeft, color);
    }

    // For a caller that keeps its own TextSlot: it stays out of textOrder_, so such lines don't
    // shift the order DrawText compares against.
    void DrawKeptText(FontId font, int px, std::string_view text, Vec2 topLeft, Color color, TextSlot& slot) override {
        if (text.empty() || color.a <= 0) return;
        // The line's own last picture, unless the cache has dropped pictures since.
        TextEntry* found = nullptr;
        // The generation has to match before slot.entry may be used, because the pointer dangles
        // once the cache has erased its entry.
        if (slot.generation == textGeneration_ && slot.font == font && slot.px == px && slot.text == text)
            found = static_cast<TextEntry*>(slot.entry);
        if (!found) {
            found = FindText(font, px, text);
            if (!found) return;
            slot = {textGeneration_, font, px, std::string(text), found};
        }
        Blit(*found, topLeft, color);
    }

    // The cached white picture of the line, rendered on a miss; nullptr without font or picture.
    TextEntry* FindText(FontId font, int px, std::string_view text) {
        TTF_Font* f = Font(font, px);
        if (!f) return nullptr;
        // Gives keys such as 1:16:Hello. The text comes last, so colons in it can't be confused
        // with the separators, and the member string reuses its buffer from call to call.
        textKey_.assign(std::to_string(font)).append(":").append(std::to_string(px)).append(":").append(text);
        auto it = textCache_.find(textKey_);
        if (it == textCache_.end()) {
            std::string s(text);
            // Rendered white once and tinted per draw, so a colour pulse costs nothing.
            SDL_Surface* surface = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
            // A failed rendering is not stored, so the next draw of this text tries again.
            if (!surface) return nullptr;
            TextEntry entry;
            entry.w = surface->w;
            entry.h = surface->h;
            entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            SDL_FreeSurface(surface);
            if (!entry.texture) return nullptr;
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            it = textCache_.emplace(textKey_, entry).first;
        }
        // An unordered_map keeps its elements in place when it grows, so this pointer stays valid
        // until the entry itself is erased. The shortcuts in DrawText and DrawKeptText depend on
        // that.
        return &it->second;
    }

    void Blit(TextEntry& e, Vec2 topLeft, Color color) {
        // Marked before the clip test, so a text scrolled out of view but still submitted keeps
        // its picture.
        e.lastUsed = frame_;
        // Whole pixels keep the glyphs from being resampled and blurred.
        SDL_FRect d{std::round(topLeft.x), std::round(topLeft.y), float(e.w), float(e.h)};
        if (ClippedOut(d)) return;
        SDL_SetTextureColorMod(e.texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
        SDL_SetTextureAlphaMod(e.texture, ToByte(color.a));
        SDL_RenderCopyF(renderer_, e.texture, nullptr, &d);
        ++stats_.texts;
    }

    // Sweeps out pictures unused for more than 60 frames, but only from 512 entries up. It is no
    // hard limit, as texts in current use are kept however many there are.
    void EvictText() {
        // Restarts the order for the next frame, so it has to come before the early return below.
        drawnTexts_ = 0;
        if (textCache_.size() < 512) return;
        bool dropped = false;
        for (auto it = textCache_.begin(); it != textCache_.end();) {
            // A text last drawn in frame 100 goes at the end of frame 160, when frame_ has reached
            // 161.
            if (frame_ - it->second.lastUsed > 60) {
                SDL_DestroyTexture(it->second.texture);
                it = textCache_.erase(it);
                dropped = true;
            } else {
                ++it;
            }
        }
        if (!dropped) return;
        // What the last frame's order and the lines' slots point at may be gone.
        textOrder_.clear();
        textGeneration_ = NextTextGeneration();
    }

    // Checks the file and notes its path; decoding waits for the first play. The error_code form
    // makes a failing check return false instead of throwing.
    ClipId LoadClip(const std::filesystem::path& file, const std::string& name) override {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return 0;
        clips_[nextClip_] = Clip{file.string(), name, nullptr, nullptr};
        return nextClip_++;
    }
    void PlayMusic(ClipId id, bool loop, float volume) override {
        auto it = clips_.find(id);
        if (!audioOpen_ || it == clips_.end()) return;
        Clip& c = it->second;
        // Loaded on the first play and kept until Close, since the mixer goes on reading from it
        // while it plays. A failed load leaves it null and is tried again next time.
        if (!c.music) c.music = Mix_LoadMUS(c.file.c_str());
        if (!c.music) {
            Log::Warning("Could not play music " + c.name + ": " + Mix_GetError());
            return;
        }
        // Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64. Set before playing, so the music
        // starts at the right level.
        Mix_VolumeMusic(int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
        // -1 repeats without end, 1 plays it through once.
        Mix_PlayMusic(c.music, loop ? -1 : 1);
    }
    void StopMusic() override {
        if (audioOpen_) Mix_HaltMusic();
    }
    void SetMusicVolume(float volume) override {
        if (audioOpen_) Mix_VolumeMusic(int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
    bool MusicPlaying() const override { return audioOpen_ && Mix_PlayingMusic(); }
    void PlayEffect(ClipId id, float volume) override {
        auto it = clips_.find(id);
        if (!audioOpen_ || it == clips_.end()) return;
        Clip& c = it->second;
        if (!c.chunk) c.chunk = Mix_LoadWAV(c.file.c_str());
        if (!c.chunk) {
            Log::Warning("Could not play sound " + c.name + ": " + Mix_GetError());
            return;
        }
        // -1 picks a free channel. With all 16 busy the result is -1 and the effect is dropped
        // without a message.
        int channel = Mix_PlayChannel(-1, c.chunk, 0);
        // Volume belongs to the channel and outlasts the effect, so it must be set for each play;
        // the channel isn't known before.
        if (channel >= 0) Mix_Volume(channel, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
    void StopEffects() override {
        if (audioOpen_) Mix_HaltChannel(-1);
    }

    // Must be on while a frame ends for SaveScreenshot to have something to write; each frame then
    // costs a read back from the renderer.
    void SetKeepLastFrame(bool on) override { keepLastFrame_ = on; }

    void KeepFrame() {
        Vec2i size = ScreenSize();
        // The surface is reused from frame to frame and replaced only when the output size has
        // changed, as the pixels read must fit it exactly.
        if (lastFrame_ && (lastFrame_->w != size.x || lastFrame_->h != size.y))
            SDL_FreeSurface(lastFrame_), lastFrame_ = nullptr;
        if (!lastFrame_) lastFrame_ = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
        if (!lastFrame_) return;
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, lastFrame_->pixels, lastFrame_->pitch) !=
            0) {
            Log::Warning(std::string("Could not read the frame: ") + SDL_GetError());
            // Dropped on failure, so a screenshot reports an error rather than saving an older or
            // half-read frame.
            SDL_FreeSurface(lastFrame_);
            lastFrame_ = nullptr;
        }
    }

    // Writes the frame kept by the last EndFrame, not what is being drawn at the moment.
    bool SaveScreenshot(const std::filesystem::path& file) override {
        if (!lastFrame_) {
            Log::Error("No frame kept for a screenshot");
            return false;
        }
        if (IMG_SavePNG(lastFrame_, file.c_str()) != 0) {
            Log::Error("Could not write " + file.string() + ": " + IMG_GetError());
            return false;
        }
        return true;
    }

  private:
    // A plain record whose copies share the texture; it is destroyed by EvictText or Close, not by
    // a destructor.
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int64_t lastUsed = 0;
    };
    // The first PlayMusic fills music and the first PlayEffect fills chunk, so one clip used both
    // ways holds both.
    struct Clip {
        std::string file, name;
        Mix_Music* music;
        Mix_Chunk* chunk;
    };
    SdlOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* lastFrame_ = nullptr;
    std::map<TextureId, SDL_Texture*> textures_;
    std::map<int64_t, TTF_Font*> fonts_;
    std::unordered_map<std::string, TextEntry> textCache_;
    // The entry points into textCache_ and is valid only until pictures are dropped, when
    // EvictText and Close clear the whole order.
    struct Recent {
        FontId font = 0;
        int px = 0;
        std::string text;
        TextEntry* entry = nullptr;
    };
    std::vector<Recent> textOrder_;  // the texts of the last frame in drawing order
    // Counted over every backend ever made, so a slot filled by another one never matches.
    static uint64_t NextTextGeneration() {
        static uint64_t next = 0;
        return ++next;
    }
    uint64_t textGeneration_ = NextTextGeneration();
    size_t drawnTexts_ = 0;
    std::string textKey_;
    std::map<ClipId, Clip> clips_;
    // Each entry is already cut to those below it.
    std::vector<RectF> clips_stack_;
    int64_t frame_ = 0;
    bool exposed_ = false;
    int nextTexture_ = 1, nextClip_ = 1;
    bool videoOpen_ = false, ttfOpen_ = false, audioOpen_ = false, fontWarned_ = false, keepLastFrame_ = false;
};

}  // namespace

// Touches no SDL subsystem yet; that waits for Open.
std::unique_ptr<Backend> MakeSdlBackend(const SdlOptions& options) { return std::make_unique<SdlBackend>(options); }

}  // namespace qe
