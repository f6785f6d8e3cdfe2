/*
 * Opens a window or an offscreen surface, feeds SDL events into the engine's input and paints the
 * draw list. Create sets up one shared Impl that owns the SDL objects and the font and picture
 * caches; the text measurer holds it too, so layout and drawing use the same fonts. PollInput maps
 * window pixels to canvas units through FitCanvas, the same letterbox Draw uses to show the frame.
 * Draw sorts the commands and has Frame paint them, turning the engine's upward y into SDL's
 * downward one. With a window, painting goes to a canvas texture that is then scaled into it.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DrawList.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8.h"

namespace engine {

// A variable that is set but empty counts as absent.
bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// The smaller ratio wins, so the whole canvas shows and the spare room is split evenly. A 1000x600
// window and a 400x300 canvas give min(2.5, 2) = 2, so x = (1000 - 800) / 2 = 100 and y = 0. A
// size of zero or less returns the default box.
Letterbox FitCanvas(int windowWidth, int windowHeight, int canvasWidth, int canvasHeight) {
    Letterbox box;
    if (windowWidth <= 0 || windowHeight <= 0 || canvasWidth <= 0 || canvasHeight <= 0) return box;
    float ww = static_cast<float>(windowWidth), wh = static_cast<float>(windowHeight);
    float cw = static_cast<float>(canvasWidth), ch = static_cast<float>(canvasHeight);
    box.scale = std::min(ww / cw, wh / ch);
    box.x = (ww - cw * box.scale) * 0.5f;
    box.y = (wh - ch * box.scale) * 0.5f;
    return box;
}

// Finds the largest size of the canvas's shape that fits the area, scaling up as well as down. A
// 1080x1920 canvas in a 1920x1080 area has scale 0.5625 and becomes 607x1080, rounded down so that
// it never exceeds the area. With unusable sizes the canvas size is returned unchanged.
void FitWindow(int areaWidth, int areaHeight, int canvasWidth, int canvasHeight, int& width, int& height) {
    width = canvasWidth;
    height = canvasHeight;
    if (areaWidth <= 0 || areaHeight <= 0 || canvasWidth <= 0 || canvasHeight <= 0) return;
    double scale = std::min(static_cast<double>(areaWidth) / canvasWidth,
                            static_cast<double>(areaHeight) / canvasHeight);
    width = std::max(1, static_cast<int>(std::floor(canvasWidth * scale)));
    height = std::max(1, static_cast<int>(std::floor(canvasHeight * scale)));
}

// Shared between the backend and the SdlMeasurer given to ScreenService, so SDL stays up until the
// last of them lets go.
struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen target
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* canvas = nullptr;  // a window's frame, drawn at the canvas's size, then scaled
    int width = 0, height = 0;      // the canvas
    bool vsync = false;
    bool fitToDisplay = false;  // the window size was chosen here, so it may shrink to fit
    bool bordersChecked = false;
    bool ttf = false;
    bool sdl = false;
    std::map<std::pair<int, int>, TTF_Font*> fonts;  // (script, pixel size)
    std::map<int, bool> fontMissingLogged;
    std::unordered_map<std::string, SDL_Texture*> textures;  // null: no such picture

    ~Impl() {
        for (auto& [k, f] : fonts)
            if (f) TTF_CloseFont(f);
        // Textures go before the renderer that made them, the renderer before the surface or
        // window it draws to, and SDL itself last.
        for (auto& [k, t] : textures)
            if (t) SDL_DestroyTexture(t);
        if (canvas) SDL_DestroyTexture(canvas);
        if (ttf) TTF_Quit();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        if (sdl) SDL_Quit();
    }

    TTF_Font* Font(FontScript script, int size) {
        if (!ttf) return nullptr;
        // Clamped before the key is built, so all sizes beyond a limit share one cache entry.
        size = std::clamp(size, 1, 512);
        auto key = std::make_pair(static_cast<int>(script), size);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        FontFile file = FontFor(script);
        TTF_Font* f = TTF_OpenFontIndex(file.path.c_str(), size, file.faceIndex);
        if (!f) {
            // Told once per script; otherwise each new size of the same font would log it again.
            if (!fontMissingLogged[static_cast<int>(script)]) {
                Log::Warningf("Font {} cannot be opened ({}); using the Latin font", file.path,
                              TTF_GetError());
                fontMissingLogged[static_cast<int>(script)] = true;
            }
            if (script != FontScript::Latin) f = Font(FontScript::Latin, size);
        }
        fonts[key] = f;
        return f;
    }

    /// The picture behind a bundle key, loaded once; null when there is none.
    SDL_Texture* Texture(const std::string& key) {
        auto it = textures.find(key);
        if (it != textures.end()) return it->second;
        SDL_Texture* tex = nullptr;
        std::string rel = key;
        const std::string prefix = "Assets/SCResources/";
        // A key may come with or without this prefix; both forms lead to the same file, though
        // they are cached apart.
        if (rel.rfind(prefix, 0) == 0) rel = rel.substr(prefix.size());
        std::filesystem::path p(rel);
        // The key is joined to the bundle folder below. An absolute path would replace that folder
        // and a \"..\" part would climb out of it, so both are refused, as is an empty key.
        bool safe =
            !rel.empty() && !p.is_absolute() &&
            std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
        if (!safe) {
            Log::Warningf("Picture key '{}' refused: it leaves the bundle", key);
        } else {
            std::filesystem::path base =
                std::filesystem::path(Application::streamingAssetsPath()) / "sc_resources";
            // The key as written is tried first, then with each ending. The first file that exists
            // ends the search, even if it cannot be decoded.
            for (const char* ext : {"", ".png", ".jpg"}) {
                std::filesystem::path file = base / (rel + ext);
                std::error_code ec;
                if (!std::filesystem::is_regular_file(file, ec)) continue;
                tex = IMG_LoadTexture(renderer, file.string().c_str());
                if (!tex) Log::Warningf("Picture {} cannot be read: {}", file.string(), IMG_GetError());
                break;
            }
        }
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        // A null is stored as well, so a missing or refused picture costs one search and one
        // warning rather than one per frame.
        textures[key] = tex;
        return tex;
    }
};

namespace {
struct FontRun {
    FontScript script;
    std::string text;
};

/// The pieces of a line that each draw in one font. A Thai line's letters take the Thai font and
/// its digits, Latin letters and punctuation the Latin one, whose shapes stay whole at small sizes
/// (the Thai font's own thin ")" breaks up); a space stays with the run it is in.
std::vector<FontRun> FontRuns(FontScript script, std::string_view text) {
    // Other scripts draw whole in their own font.
    if (script != FontScript::Thai) return {{script, std::string(text)}};
    std::vector<FontRun> runs;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t from = i;
        const char32_t cp = utf8::Next(text, i);
        FontScript wanted = (cp >= 0x0E00 && cp <= 0x0E7F) ? FontScript::Thai : FontScript::Latin;
        // A combining mark must stay with the letter before it, or it would be drawn alone. Two
        // Thai letters, a space and \"12\" thus give a Thai run of letters and space, then a Latin
        // run \"12\". A space at the very start has no run to join and goes to Latin.
        if ((cp == U' ' || utf8::IsCombining(cp)) && !runs.empty()) wanted = runs.back().script;
        if (runs.empty() || runs.back().script != wanted) runs.push_back({wanted, {}});
        runs.back().text.append(text.substr(from, i - from));
    }
    return runs;
}

// Splits and rounds just as DrawText does, so the width used for layout matches the text that is
// drawn.
class SdlMeasurer : public TextMeasurer {
  public:
    explicit SdlMeasurer(std::shared_ptr<SdlBackend::Impl> impl) : impl_(std::move(impl)) {}
    float LineWidth(std::string_view s, float size, std::string_view language) override {
        const int px = static_cast<int>(std::lround(size));
        int total = 0;
        for (const FontRun& run : FontRuns(ScriptFor(language, s), s)) {
            TTF_Font* f = impl_->Font(run.script, px);
            int w = 0, h = 0;
            // One run that cannot be measured sends the whole line to the fallback, so that real
            // and estimated widths are not added together.
            if (!f || run.text.empty() || TTF_SizeUTF8(f, run.text.c_str(), &w, &h) != 0)
                return fallback_.LineWidth(s, size, language);
            total += w;
        }
        return static_cast<float>(total);
    }
    float LineHeight(float size, std::string_view language) override {
        // There is no text to look at here, so the language alone has to decide the script.
        TTF_Font* f = impl_->Font(ScriptFor(language, ""), static_cast<int>(std::lround(size)));
        return f ? static_cast<float>(TTF_FontLineSkip(f)) : fallback_.LineHeight(size, language);
    }

  private:
    // ScreenService may keep the measurer longer than the backend lives; this share keeps the
    // fonts open for it.
    std::shared_ptr<SdlBackend::Impl> impl_;
    FixedAdvanceMeasurer fallback_;
};

class SdlScreenPlatform : public ScreenPlatform {
  public:
    bool SetClipboard(const std::string& text) override { return SDL_SetClipboardText(text.c_str()) == 0; }
    bool GetClipboard(std::string& out) override {
        char* t = SDL_GetClipboardText();
        if (!t) return false;
        // SDL hands over a buffer of its own that must go back through SDL_free, so the text is
        // copied out first. On failure out is left untouched.
        out = t;
        SDL_free(t);
        return true;
    }
    bool OpenUrl(const std::string& url) override { return SDL_OpenURL(url.c_str()) == 0; }
};

Uint8 Byte(float v) {
    // Clamped before scaling, so that an overbright colour does not wrap round in the byte; 0.5
    // becomes 128.
    return static_cast<Uint8>(std::lround(math::Clamp01(v) * 255.0f));
}

// Walks the input fields on each call, which is cheap enough as it is asked only when Backspace
// goes down.
bool AnyInputFieldFocused() {
    for (InputField* f : FindObjectsOfType<InputField>())
        if (f->isFocused()) return true;
    return false;
}

// Keys without a mapping come out as Unknown, and PollInput passes that on like any other key.
Key MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F2:
            return Key::F2;
        case SDLK_F3:
            return Key::F3;
        case SDLK_F4:
            return Key::F4;
        case SDLK_d:
            return Key::D;
        case SDLK_q:
            return Key::Q;
        case SDLK_BACKQUOTE:
            return Key::Backquote;
        case SDLK_b:
            return Key::B;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_LALT:
            return Key::LeftAlt;
        default:
            return Key::Unknown;
    }
}
}  // namespace

SdlBackend::SdlBackend() : impl_(std::make_shared<Impl>()) {}

namespace {
/// The usable area of the display the window is on (the first display before it exists).
bool UsableArea(SDL_Window* window, SDL_Rect& area) {
    // A failed display lookup falls back to the first display, and a system that reports no usable
    // bounds gives the full ones, task bars included.
    int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (display < 0) display = 0;
    return SDL_GetDisplayUsableBounds(display, &area) == 0 || SDL_GetDisplayBounds(display, &area) == 0;
}

/// An accelerated renderer with vsync where the system offers one, else the software one.
SDL_Renderer* MakeWindowRenderer(SDL_Window* window, bool& vsync) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) {
        Log::Infof("No accelerated renderer ({}); drawing in software", SDL_GetError());
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    SDL_RendererInfo info{};
    if (r && SDL_GetRendererInfo(r, &info) == 0) {
        // Read back from the renderer, since asking for vsync does not mean it was granted. If the
        // query fails, vsync keeps the caller's value.
        vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Infof("Renderer: {} ({}, {})", info.name ? info.name : "?",
                   (info.flags & SDL_RENDERER_ACCELERATED) ? "accelerated" : "software",
                   vsync ? "vsync" : "no vsync");
    }
    return r;
}
}  // namespace

// Each object is stored in Impl as soon as it exists, so an early return needs no cleanup here:
// dropping b releases what was made so far.
std::unique_ptr<SdlBackend> SdlBackend::Create(const Config& config) {
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    Impl& m = *b->impl_;
    const int width = std::max(1, config.canvasWidth), height = std::max(1, config.canvasHeight);
    const bool offscreen = config.offscreen;
    m.width = width;
    m.height = height;
    // Offscreen runs start no video subsystem, so they work on a machine without a display; a
    // software renderer then draws into plain memory.
    if (SDL_Init(offscreen ? 0 : SDL_INIT_VIDEO) != 0) {
        Log::Errorf("SDL cannot start: {}", SDL_GetError());
        return nullptr;
    }
    m.sdl = true;
    if (offscreen) {
        m.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        m.renderer = m.surface ? SDL_CreateSoftwareRenderer(m.surface) : nullptr;
    } else {
        int ww = config.windowWidth, wh = config.windowHeight;
        // If either side is missing, both are chosen here, so that the window takes the canvas's
        // shape.
        if (ww <= 0 || wh <= 0) {
            SDL_Rect area{};
            // No window exists yet, so this asks about the first display. If that fails, the
            // window takes the canvas size and is not shrunk later.
            m.fitToDisplay = UsableArea(nullptr, area);
            if (m.fitToDisplay)
                FitWindow(area.w, area.h, width, height, ww, wh);
            else
                ww = width, wh = height;
        }
        m.window = SDL_CreateWindow("satchelier", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                                    SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
        if (m.window) m.renderer = MakeWindowRenderer(m.window, m.vsync);
        if (m.renderer) {
            // Frames are painted at canvas size whatever the window's size, so commands need no
            // scaling of their own and resizing the window leaves this texture alone.
            m.canvas = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                                         width, height);
            if (!m.canvas) {
                Log::Errorf("SDL cannot make the canvas texture: {}", SDL_GetError());
                return nullptr;
            }
            SDL_SetTextureScaleMode(m.canvas, SDL_ScaleModeLinear);
            Log::Infof("Window {}x{}, canvas {}x{}", ww, wh, width, height);
        }
    }
    // Catches a failed surface or window as well, since the renderer then stays null.
    if (!m.renderer) {
        Log::Errorf("SDL cannot make a renderer: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
    // Without SDL_ttf the run goes on: Font returns null, so texts are skipped, and ScreenService
    // keeps the measurer it already had.
    if (TTF_Init() == 0)
        m.ttf = true;
    else
        Log::Warningf("SDL_ttf cannot start: {}; texts are not drawn", TTF_GetError());
    ScreenService& screen = ScreenService::Get();
    screen.SetSize({static_cast<float>(width), static_cast<float>(height)});
    if (m.ttf) screen.SetMeasurer(std::make_unique<SdlMeasurer>(b->impl_));
    if (m.window) {
        screen.SetPlatform(std::make_unique<SdlScreenPlatform>());
        // Makes SDL send the SDL_TEXTINPUT events that PollInput turns into typed text.
        SDL_StartTextInput();
    }
    return b;
}

SdlBackend::~SdlBackend() = default;

bool SdlBackend::headless() const {
    // An offscreen backend counts as headless too, although it does draw.
    return impl_->window == nullptr;
}
bool SdlBackend::vsync() const {
    return impl_->vsync;
}
unsigned SdlBackend::windowId() const {
    return impl_->window ? SDL_GetWindowID(impl_->window) : 0u;
}

namespace {
/// Once the window manager has framed the window, a window sized to the display shrinks so that
/// its frame fits the usable area too.
void FitFrameToDisplay(SdlBackend::Impl& m) {
    if (!m.fitToDisplay || m.bordersChecked) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    // Until the window manager can tell the border sizes, bordersChecked stays false and the next
    // expose event tries again.
    if (SDL_GetWindowBordersSize(m.window, &top, &left, &bottom, &right) != 0) return;
    m.bordersChecked = true;
    SDL_Rect area{};
    if (!UsableArea(m.window, area)) return;
    int w = 0, h = 0, fw = 0, fh = 0;
    SDL_GetWindowSize(m.window, &w, &h);
    // SDL sizes a window without its frame, so the borders are taken off the area first. With 1000
    // usable rows, a 30-row title bar and no other border, 970 are left for the window.
    FitWindow(area.w - left - right, area.h - top - bottom, m.width, m.height, fw, fh);
    // Nothing happens when the window already fits, so this never enlarges it.
    if (fw < w || fh < h) {
        SDL_SetWindowSize(m.window, fw, fh);
        SDL_SetWindowPosition(m.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}
}  // namespace

void SdlBackend::PollInput() {
    // Offscreen there are no events to read; input injected by others stays as it is.
    if (!impl_->window) return;
    InputState& in = Input::state();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                // Frame sizes are not known when the window is created, so the check waits until
                // it is first shown.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED) FitFrameToDisplay(*impl_);
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::SetPaused(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) Application::SetPaused(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocused(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SetFocused(false);
                break;
            case SDL_KEYDOWN:
                // Repeats are dropped so that a held key counts as one press; repeated characters
                // still come as text events.
                if (!e.key.repeat) {
                    in.InjectKeyDown(MapKey(e.key.keysym.sym));
                    // Backspace is the back key too, unless it is deleting text in a field.
                    if (e.key.keysym.sym == SDLK_BACKSPACE && !AnyInputFieldFocused())
                        in.InjectKeyDown(Key::Back);
                }
                break;
            case SDL_KEYUP:
                in.InjectKeyUp(MapKey(e.key.keysym.sym));
                // Sent whether or not the press gave Back: the focus may have changed in between,
                // and a missed release would leave Back held down.
                if (e.key.keysym.sym == SDLK_BACKSPACE) in.InjectKeyUp(Key::Back);
                break;
            case SDL_TEXTINPUT:
                in.InjectText(e.text.text);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: {
                // Motion and button events keep their position in different members of the event
                // union.
                int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
                int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
                // Window pixels -> canvas units (y up), through the letterbox the frame is shown in.
                int ww = 0, wh = 0;
                SDL_GetWindowSize(impl_->window, &ww, &wh);
                Letterbox box = FitCanvas(ww, wh, impl_->width, impl_->height);
                // In a 1000x600 window with a 400x300 canvas, scale is 2 and x is 100, so a click
                // at (300, 100) gives cx = 100 and cy = 50, and the flip makes y = 250. Points on
                // the black bars fall outside the canvas and are passed on unclamped.
                float cx = (static_cast<float>(x) - box.x) / box.scale;
                float cy = (static_cast<float>(y) - box.y) / box.scale;
                Vector2 p{cx, static_cast<float>(impl_->height) - cy};
                PointerAction a = e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down
                                  : e.type == SDL_MOUSEBUTTONUP ? PointerAction::Up
                                                                : PointerAction::Move;
                in.InjectPointer(a, p);
                break;
            }
            default:
                break;
        }
    }
}

namespace {
// Lives for one Draw call. Positions in commands have y growing upward, so each method subtracts
// from the canvas height before calling SDL.
struct Frame {
    SdlBackend::Impl& m;

    SDL_FRect ToSdl(const Rect& r) const {
        // SDL wants the top edge: on a canvas 300 high, a rectangle with y = 50 and height 20 has
        // yMax 70 and starts at 230.
        return {r.x, static_cast<float>(m.height) - r.yMax(), r.width, r.height};
    }

    void SetClip(const DrawCommand& c) {
        if (!c.hasClip) {
            // The clip stays set in the renderer between commands, so a command without one has to
            // lift it.
            SDL_RenderSetClipRect(m.renderer, nullptr);
            return;
        }
        SDL_Rect clip{static_cast<int>(std::floor(c.clip.x)),
                      static_cast<int>(std::floor(static_cast<float>(m.height) - c.clip.yMax())),
                      static_cast<int>(std::ceil(c.clip.width)), static_cast<int>(std::ceil(c.clip.height))};
        // An empty clip becomes a zero rectangle rather than null, because null would switch
        // clipping off.
        if (clip.w <= 0 || clip.h <= 0) clip = {0, 0, 0, 0};
        SDL_RenderSetClipRect(m.renderer, &clip);
    }

    void DrawRect(const DrawCommand& c) {
        SDL_SetRenderDrawColor(m.renderer, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b),
                               Byte(c.color.a));
        SDL_FRect r = ToSdl(c.screenRect);
        if (c.filled)
            SDL_RenderFillRectF(m.renderer, &r);
        else
            SDL_RenderDrawRectF(m.renderer, &r);
    }

    void DrawCircle(const DrawCommand& c) {
        SDL_SetRenderDrawColor(m.renderer, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b),
                               Byte(c.color.a));
        Vector2 centre = c.screenRect.center();
        float rad = std::min(c.screenRect.width, c.screenRect.height) * 0.5f;
        float cy = static_cast<float>(m.height) - centre.y;
        for (float dy = -rad; dy <= rad; dy += 1.0f) {
            // Half the width of the circle at this row: with radius 5 and dy = 3 it is 4. The max
            // keeps a rounding error at the last row from giving the root of a negative number.
            float dx = std::sqrt(std::max(0.0f, rad * rad - dy * dy));
            if (c.filled)
                SDL_RenderDrawLineF(m.renderer, centre.x - dx, cy + dy, centre.x + dx, cy + dy);
            else {
                SDL_RenderDrawPointF(m.renderer, centre.x - dx, cy + dy);
                SDL_RenderDrawPointF(m.renderer, centre.x + dx, cy + dy);
            }
        }
    }

    /// The wedge of a radial fill as a triangle fan, exact at the rectangle's corners.
    void DrawRadial(const DrawCommand& c, SDL_Texture* tex) {
        const Rect& r = c.screenRect;
        Vector2 centre{r.x + r.width * c.radialCenter.x, r.y + r.height * c.radialCenter.y};
        float a0 = c.radialStart, a1 = c.radialStart + c.radialSweep;
        // The sweep may be negative for the other direction; sorting the ends lets the rest work
        // with one rising range.
        float lo = std::min(a0, a1), hi = std::max(a0, a1);
        std::vector<float> angles{lo, hi};
        Vector2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
        // A straight edge between two points on different sides would cut the corner off, so every
        // corner inside the wedge gets an angle of its own.
        for (Vector2 k : corners) {
            Vector2 d = k - centre;
            // When the centre lies on this corner there is no direction to it.
            if (d.x == 0.0f && d.y == 0.0f) continue;
            float a = std::atan2(d.y, d.x) / math::Deg2Rad;
            // atan2 gives one angle within a single turn, while the wedge may lie in another, so
            // the same direction is tried turn by turn from two turns below. For a corner at 45
            // degrees and a wedge from -270 to 90, the values are -675, -315 and 45, and 45 is
            // taken. The strict comparison leaves out angles equal to the ends, which are already
            // listed.
            for (float t = a - 720.0f; t <= hi; t += 360.0f)
                if (t > lo && t < hi) angles.push_back(t);
        }
        std::sort(angles.begin(), angles.end());
        // Follows the ray from the centre to the nearest side it heads for. From the middle of a
        // 100x100 square at 0 degrees, t is 50 and the point lies on the right side. Components
        // near zero are skipped to avoid dividing by them. With the centre on a side and the ray
        // pointing out, t is 0 and the triangle has no area.
        auto edgePoint = [&](float deg) {
            float dx = std::cos(deg * math::Deg2Rad), dy = std::sin(deg * math::Deg2Rad);
            float t = 1e9f;
            if (dx > 1e-6f) t = std::min(t, (r.xMax() - centre.x) / dx);
            if (dx < -1e-6f) t = std::min(t, (r.x - centre.x) / dx);
            if (dy > 1e-6f) t = std::min(t, (r.yMax() - centre.y) / dy);
            if (dy < -1e-6f) t = std::min(t, (r.y - centre.y) / dy);
            if (t > 1e8f) t = 0.0f;
            return Vector2{centre.x + dx * t, centre.y + dy * t};
        };
        // SDL_RenderGeometry ignores a texture's colour and alpha modulation, so the tint travels
        // with the vertices.
        SDL_Color col{Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a)};
        auto vertex = [&](Vector2 p) {
            // The point's share of the rectangle picks its place in the uv area, so a partial
            // wedge uncovers the picture without stretching it. A side of zero length gives 0
            // instead of a division by zero.
            float u = r.width > 0.0f ? (p.x - r.x) / r.width : 0.0f,
                  v = r.height > 0.0f ? (p.y - r.y) / r.height : 0.0f;
            SDL_Vertex vx;
            vx.position = {p.x, static_cast<float>(m.height) - p.y};
            vx.color = col;
            vx.tex_coord = {c.uv.x + c.uv.width * u, 1.0f - (c.uv.y + c.uv.height * v)};
            return vx;
        };
        std::vector<SDL_Vertex> verts;
        // Each neighbouring pair of angles makes one triangle with the centre, so four angles give
        // three triangles.
        for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
            verts.push_back(vertex(centre));
            verts.push_back(vertex(edgePoint(angles[i])));
            verts.push_back(vertex(edgePoint(angles[i + 1])));
        }
        if (!verts.empty())
            SDL_RenderGeometry(m.renderer, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
    }

    void DrawLabel(const std::string& text, Vector2 centre, float size, Color color) {
        TTF_Font* f = m.Font(ScriptFor("", text), static_cast<int>(std::lround(size)));
        if (!f || text.empty()) return;
        // Rendered opaque; the alpha is applied once, through the texture, below.
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(),
                                                SDL_Color{Byte(color.r), Byte(color.g), Byte(color.b), 255});
        if (!s) return;
        SDL_Texture* t = SDL_CreateTextureFromSurface(m.renderer, s);
        if (t) {
            SDL_SetTextureAlphaMod(t, Byte(color.a));
            SDL_FRect d{centre.x - static_cast<float>(s->w) * 0.5f,
                        static_cast<float>(m.height) - centre.y - static_cast<float>(s->h) * 0.5f,
                        static_cast<float>(s->w), static_cast<float>(s->h)};
            SDL_RenderCopyF(m.renderer, t, nullptr, &d);
            SDL_DestroyTexture(t);
        }
        SDL_FreeSurface(s);
    }

    void DrawPlaceholder(const DrawCommand& c) {
        // A colour taken from the label, so each missing picture keeps its own look.
        unsigned h = 2166136261u;
        // The cast keeps bytes above 127 from being sign-extended, so the colour does not depend
        // on whether char is signed.
        for (char ch : c.text) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
        // Each channel takes seven bits of the hash and lands between 60 and 187, dark enough for
        // the white label to be read on it.
        Color fill(static_cast<float>(60 + (h & 0x7f)) / 255.0f,
                   static_cast<float>(60 + ((h >> 8) & 0x7f)) / 255.0f,
                   static_cast<float>(60 + ((h >> 16) & 0x7f)) / 255.0f, c.color.a);
        DrawCommand box = c;
        // The tint goes in with alpha 1, since fill already carries the command's alpha and it
        // would otherwise count twice.
        box.color = fill * Color(c.color.r, c.color.g, c.color.b, 1.0f);
        if (c.radial) {
            DrawRadial(box, nullptr);
        } else {
            DrawRect(box);
            box.color = Color(0.9f, 0.9f, 0.9f, c.color.a);
            box.filled = false;
            DrawRect(box);
        }
        // Three tenths of the height within 8 and 18: a box 40 high gets 12, one 100 high gets 18.
        float size = std::clamp(std::min(c.screenRect.height * 0.3f, 18.0f), 8.0f, 18.0f);
        DrawLabel(c.text, c.screenRect.center(), size, Color(1, 1, 1, c.color.a));
    }

    void DrawImage(const DrawCommand& c) {
        SDL_Texture* tex = c.texture.empty() ? nullptr : m.Texture(c.texture);
        if (!tex) {
            DrawPlaceholder(c);
            return;
        }
        // The texture is cached and shared between commands, so the tint of its last use would
        // remain if it were not set each time.
        SDL_SetTextureColorMod(tex, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
        SDL_SetTextureAlphaMod(tex, Byte(c.color.a));
        if (c.radial) {
            DrawRadial(c, tex);
            return;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        // uv counts from the bottom and texture rows from the top, hence 1 - yMax: with 100 rows,
        // uv.y = 0.25 and uv.height = 0.5, the source starts at row 25 and is 50 high. At least
        // one pixel is taken, so a very thin uv area still draws something.
        SDL_Rect src{static_cast<int>(std::lround(c.uv.x * static_cast<float>(tw))),
                     static_cast<int>(std::lround((1.0f - c.uv.yMax()) * static_cast<float>(th))),
                     std::max(1, static_cast<int>(std::lround(c.uv.width * static_cast<float>(tw)))),
                     std::max(1, static_cast<int>(std::lround(c.uv.height * static_cast<float>(th))))};
        SDL_FRect dst = ToSdl(c.screenRect);
        // SDL turns clockwise for positive angles, so the sign is flipped; the null centre means
        // turning about the middle of dst.
        SDL_RenderCopyExF(m.renderer, tex, &src, &dst, -static_cast<double>(c.rotation), nullptr,
                          c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }

    void DrawText(const DrawCommand& c) {
        if (c.text.empty() || c.fontSize < 1.0f) return;
        const int px = static_cast<int>(std::lround(c.fontSize));
        const FontScript script = ScriptFor(c.language, c.text);
        // The line's own font sets the baseline for all its pieces, so without it nothing is
        // drawn.
        TTF_Font* main = m.Font(script, px);
        if (!main) return;
        struct Drawn {
            SDL_Surface* surface;
            int ascent;
        };
        std::vector<Drawn> pieces;
        int width = 0;
        // The pieces are rendered before any is placed, because centring and right alignment need
        // the total width. One that fails to render is left out and takes no room.
        for (const FontRun& run : FontRuns(script, c.text)) {
            TTF_Font* f = m.Font(run.script, px);
            SDL_Surface* s =
                f ? TTF_RenderUTF8_Blended(f, run.text.c_str(),
                                           SDL_Color{Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), 255})
                  : nullptr;
            if (!s) continue;
            pieces.push_back({s, TTF_FontAscent(f)});
            width += s->w;
        }
        // Every piece sits on the line's own font's baseline, the line centred in its rectangle.
        const Rect& r = c.screenRect;
        const float w = static_cast<float>(width);
        // 1 centres, 2 aligns right and anything else left. For a rectangle at x = 10, 100 wide,
        // and a text 40 wide, the line starts at 40, 70 or 10.
        float x = c.align == 1 ? r.x + (r.width - w) * 0.5f : c.align == 2 ? r.xMax() - w : r.x;
        // Top edge, plus half the spare height, plus the ascent: with a top of 230, a height of
        // 20, a font height of 16 and an ascent of 12, the baseline is 230 + 2 + 12 = 244.
        const float baseline = static_cast<float>(m.height) - r.yMax() +
                               (r.height - static_cast<float>(TTF_FontHeight(main))) * 0.5f +
                               static_cast<float>(TTF_FontAscent(main));
        for (const Drawn& p : pieces) {
            if (SDL_Texture* t = SDL_CreateTextureFromSurface(m.renderer, p.surface)) {
                SDL_SetTextureAlphaMod(t, Byte(c.color.a));
                SDL_FRect d{x, baseline - static_cast<float>(p.ascent), static_cast<float>(p.surface->w),
                            static_cast<float>(p.surface->h)};
                SDL_RenderCopyExF(m.renderer, t, nullptr, &d, -static_cast<double>(c.rotation), nullptr,
                                  SDL_FLIP_NONE);
                SDL_DestroyTexture(t);
            }
            // Advances even if the texture could not be made, so the pieces after it keep their
            // places.
            x += static_cast<float>(p.surface->w);
            SDL_FreeSurface(p.surface);
        }
    }
};
}  // namespace

void SdlBackend::Draw() {
    Impl& m = *impl_;
    if (m.canvas) SDL_SetRenderTarget(m.renderer, m.canvas);
    // Lifted before clearing, so that no clip left in the renderer applies to the new frame.
    SDL_RenderSetClipRect(m.renderer, nullptr);
    SDL_SetRenderDrawColor(m.renderer, 24, 26, 34, 255);
    SDL_RenderClear(m.renderer);
    std::vector<const DrawCommand*> order;
    for (const DrawCommand& c : DrawList::Get().commands()) order.push_back(&c);
    // Lower layers are painted first, then lower orders within a layer. The sort must be stable:
    // commands equal in both keep the order in which they were added, and so which one covers the
    // other.
    std::stable_sort(order.begin(), order.end(), [](const DrawCommand* a, const DrawCommand* b) {
        return a->layer != b->layer ? a->layer < b->layer : a->order < b->order;
    });
    Frame f{m};
    for (const DrawCommand* c : order) {
        f.SetClip(*c);
        switch (c->kind) {
            case DrawKind::Rect:
                f.DrawRect(*c);
                break;
            case DrawKind::Image:
                f.DrawImage(*c);
                break;
            case DrawKind::Text:
                f.DrawText(*c);
                break;
            case DrawKind::Circle:
                f.DrawCircle(*c);
                break;
        }
    }
    // The last command's clip must not crop the copy into the window.
    SDL_RenderSetClipRect(m.renderer, nullptr);
    if (m.canvas) {
        // The canvas into the window, scaled to fit, with black bars round it.
        SDL_SetRenderTarget(m.renderer, nullptr);
        SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
        SDL_RenderClear(m.renderer);
        int ow = 0, oh = 0;
        // The renderer's output is asked for rather than the window size, since the two differ on
        // high-density displays.
        SDL_GetRendererOutputSize(m.renderer, &ow, &oh);
        Letterbox box = FitCanvas(ow, oh, m.width, m.height);
        SDL_FRect dst{box.x, box.y, static_cast<float>(m.width) * box.scale,
                      static_cast<float>(m.height) * box.scale};
        SDL_RenderCopyF(m.renderer, m.canvas, nullptr, &dst);
    }
    if (!screenshotPath_.empty()) {
        // Taken before presenting, because the back buffer's content is undefined afterwards.
        // Clearing the path makes one request give one picture.
        screenshotWritten_ = SaveScreenshot(screenshotPath_);
        screenshotPath_.clear();
    }
    SDL_RenderPresent(m.renderer);
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
    Impl& m = *impl_;
    int w = m.width, h = m.height;
    // With a window the picture is what the window shows, black bars included, at its output size;
    // offscreen it is the bare canvas.
    if (m.canvas) SDL_GetRendererOutputSize(m.renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return false;
    // PNG writing is tried only if the pixels could be read, and the surface is freed in either
    // case.
    bool ok =
        SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
        IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log::Errorf("Cannot write the screenshot {}: {}", path, SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
