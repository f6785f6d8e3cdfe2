#pragma once
// The screen as the game sees it: its size and safe area in pixels, the system clipboard and
// the browser. Headless runs keep all of it in memory (tests set the size and safe area and read
// what was copied or opened); the window backend installs a ScreenPlatform that talks to SDL.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine {

class TextMeasurer;

/// What a real platform does for the clipboard and links (the SDL backend implements it).
class ScreenPlatform {
  public:
    virtual ~ScreenPlatform() = default;
    virtual bool SetClipboard(const std::string& text) = 0;
    virtual bool GetClipboard(std::string& out) = 0;
    virtual bool OpenUrl(const std::string& url) = 0;
};

class ScreenService : public Service {
  public:
    ScreenService();
    ~ScreenService() override;

    Vector2 size() const { return size_; }
    /// Resizes the screen; a safe area that covered the old screen keeps covering the new one.
    void SetSize(Vector2 pixels);
    Rect safeArea() const { return safeArea_; }
    void SetSafeArea(Rect pixels);

    std::string clipboard();
    void SetClipboard(const std::string& text);
    void OpenUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    void SetPlatform(std::unique_ptr<ScreenPlatform> p) { platform_ = std::move(p); }
    TextMeasurer& measurer() { return *measurer_; }
    /// Replaces the text measurer (the window backend installs one on real fonts).
    void SetMeasurer(std::unique_ptr<TextMeasurer> m);

    /// The runtime's screen; added on first use when Boot did not add it.
    static ScreenService& Get();

  private:
    Vector2 size_{1080.0f, 1920.0f};
    Rect safeArea_{0.0f, 0.0f, 1080.0f, 1920.0f};
    std::string clipboard_;
    std::vector<std::string> openedUrls_;
    std::unique_ptr<ScreenPlatform> platform_;
    std::unique_ptr<TextMeasurer> measurer_;
};

/// Static shorthand over the runtime's screen.
class Screen {
  public:
    static int width() { return static_cast<int>(ScreenService::Get().size().x); }
    static int height() { return static_cast<int>(ScreenService::Get().size().y); }
    static Vector2 size() { return ScreenService::Get().size(); }
    static Rect safeArea() { return ScreenService::Get().safeArea(); }
    /// Sets the headless screen size (the window backend sets it from the window).
    static void SetSize(int w, int h) {
        ScreenService::Get().SetSize({static_cast<float>(w), static_cast<float>(h)});
    }
    static void SetSafeArea(Rect r) { ScreenService::Get().SetSafeArea(r); }
};

/// The system clipboard.
class Clipboard {
  public:
    static std::string text() { return ScreenService::Get().clipboard(); }
    static void setText(const std::string& t) { ScreenService::Get().SetClipboard(t); }
};

/// Opens links in the system's browser; headless runs only record them.
class Browser {
  public:
    static void OpenURL(const std::string& url) { ScreenService::Get().OpenUrl(url); }
    /// Every link asked for this run, oldest first.
    static const std::vector<std::string>& openedUrls() { return ScreenService::Get().openedUrls(); }
};

}  // namespace engine
