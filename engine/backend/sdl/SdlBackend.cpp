#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace engine {

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen target
    SDL_Renderer* renderer = nullptr;
    TTF_Font* font = nullptr;
    int width = 0, height = 0;
    bool ttf = false;
};

SdlBackend::SdlBackend() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<SdlBackend> SdlBackend::Create(int width, int height, bool offscreen) {
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    Impl& m = *b->impl_;
    m.width = width;
    m.height = height;
    if (SDL_Init(offscreen ? 0 : SDL_INIT_VIDEO) != 0) {
        Log::Errorf("SDL cannot start: {}", SDL_GetError());
        return nullptr;
    }
    if (offscreen) {
        m.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        m.renderer = m.surface ? SDL_CreateSoftwareRenderer(m.surface) : nullptr;
    } else {
        m.window = SDL_CreateWindow("satchelier", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_SHOWN);
        if (m.window) m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m.renderer) {
        Log::Errorf("SDL cannot make a renderer: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
    if (TTF_Init() == 0) {
        m.ttf = true;
        m.font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 14);
        if (!m.font) Log::Warningf("No label font: {}", TTF_GetError());
    }
    return b;
}

SdlBackend::~SdlBackend() {
    if (impl_->font) TTF_CloseFont(impl_->font);
    if (impl_->ttf) TTF_Quit();
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->surface) SDL_FreeSurface(impl_->surface);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_Quit();
}

namespace {
Key MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_RETURN: return Key::Return;
        case SDLK_SPACE: return Key::Space;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_F1: return Key::F1;
        case SDLK_F2: return Key::F2;
        case SDLK_F3: return Key::F3;
        case SDLK_F4: return Key::F4;
        case SDLK_d: return Key::D;
        case SDLK_q: return Key::Q;
        default: return Key::Unknown;
    }
}
}  // namespace

void SdlBackend::PollInput() {
    if (!impl_->window) return;
    InputState& in = Input::state();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::SetPaused(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) Application::SetPaused(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocused(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SetFocused(false);
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) in.InjectKeyDown(MapKey(e.key.keysym.sym));
                break;
            case SDL_KEYUP: in.InjectKeyUp(MapKey(e.key.keysym.sym)); break;
            case SDL_TEXTINPUT: in.InjectText(e.text.text); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: {
                int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
                int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
                if (e.type == SDL_MOUSEMOTION && !(e.motion.state & SDL_BUTTON_LMASK)) {
                    in.InjectPointer(PointerAction::Move, {float(x), float(impl_->height - y)});
                    break;
                }
                PointerAction a = e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down
                                  : e.type == SDL_MOUSEBUTTONUP ? PointerAction::Up
                                                                : PointerAction::Move;
                in.InjectPointer(a, {float(x), float(impl_->height - y)});
                break;
            }
            default: break;
        }
    }
}

void SdlBackend::Draw() {
    Impl& m = *impl_;
    SDL_SetRenderDrawColor(m.renderer, 24, 26, 34, 255);
    SDL_RenderClear(m.renderer);
    // Placeholders: a box per active object at its world position (reference height 1920).
    float scale = static_cast<float>(m.height) / 1920.0f;
    for (GameObject* g : Runtime::Get().AllGameObjects()) {
        if (g->isInert() || !g->activeInHierarchy()) continue;
        Vector3 p = g->transform()->position();
        int cx = static_cast<int>(static_cast<float>(m.width) / 2.0f + p.x * scale);
        int cy = static_cast<int>(static_cast<float>(m.height) / 2.0f - p.y * scale);
        unsigned h = 2166136261u;
        for (char c : g->name()) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        SDL_SetRenderDrawColor(m.renderer, 80 + (h & 0x7f), 80 + ((h >> 8) & 0x7f), 80 + ((h >> 16) & 0x7f), 255);
        SDL_Rect r{cx - 20, cy - 20, 40, 40};
        SDL_RenderDrawRect(m.renderer, &r);
        if (m.font && !g->name().empty()) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(m.font, g->name().c_str(), SDL_Color{230, 230, 230, 255});
            if (s) {
                SDL_Texture* t = SDL_CreateTextureFromSurface(m.renderer, s);
                SDL_Rect d{cx - s->w / 2, cy + 22, s->w, s->h};
                SDL_RenderCopy(m.renderer, t, nullptr, &d);
                SDL_DestroyTexture(t);
                SDL_FreeSurface(s);
            }
        }
    }
    if (!screenshotPath_.empty()) {
        screenshotWritten_ = SaveScreenshot(screenshotPath_);
        screenshotPath_.clear();
    }
    SDL_RenderPresent(m.renderer);
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
    Impl& m = *impl_;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, m.width, m.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return false;
    bool ok = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log::Errorf("Cannot write the screenshot {}: {}", path, SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
