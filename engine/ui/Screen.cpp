/*
 * Keeps the screen's size, safe area, clipboard text and opened links in memory, and passes
 * clipboard and link requests on when a platform is installed. Get() registers the service on
 * first use. The text measurer starts as a fixed-advance one and is never null, because
 * SetMeasurer ignores a null replacement.
 */
#include "engine/ui/Screen.h"

#include "engine/core/DrawList.h"
#include "engine/core/Log.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

ScreenService::ScreenService() : measurer_(std::make_unique<FixedAdvanceMeasurer>()) {}
ScreenService::~ScreenService() = default;

ScreenService& ScreenService::Get() {
    Runtime& rt = Runtime::Get();
    auto* s = rt.GetService<ScreenService>();
    if (!s) s = &rt.AddService(std::make_unique<ScreenService>());
    return *s;
}

void ScreenService::SetSize(Vector2 pixels) {
    // The negated test also refuses NaN, which a plain "less than 1" would let through.
    if (!(pixels.x >= 1.0f) || !(pixels.y >= 1.0f)) {
        Log::Warningf("Screen size {}x{} refused; keeping {}x{}", pixels.x, pixels.y, size_.x, size_.y);
        return;
    }
    // Tested before size_ is overwritten: a fully safe 1080x1920 becomes a fully safe 720x1280,
    // while a custom area is kept.
    bool fullSafe = safeArea_ == Rect(0.0f, 0.0f, size_.x, size_.y);
    size_ = pixels;
    if (fullSafe) safeArea_ = Rect(0.0f, 0.0f, size_.x, size_.y);
    DrawList::Get().setScreenSize(size_);
}

void ScreenService::SetSafeArea(Rect r) {
    // A safe area outside the screen would push the HUD off it: clip to the screen.
    float x0 = math::Clamp(r.x, 0.0f, size_.x), y0 = math::Clamp(r.y, 0.0f, size_.y);
    // Clamping from x0 and y0 keeps the size from going negative: x = 1200 on a 1080 wide screen
    // gives width 0.
    float x1 = math::Clamp(r.xMax(), x0, size_.x), y1 = math::Clamp(r.yMax(), y0, size_.y);
    safeArea_ = Rect(x0, y0, x1 - x0, y1 - y0);
}

std::string ScreenService::clipboard() {
    std::string out;
    if (platform_ && platform_->GetClipboard(out)) return out;
    return clipboard_;
}

void ScreenService::SetClipboard(const std::string& text) {
    clipboard_ = text;
    if (platform_ && !platform_->SetClipboard(text)) Log::Warning("The system clipboard refused the text");
}

void ScreenService::OpenUrl(const std::string& url) {
    if (url.empty()) {
        Log::Warning("OpenURL called with an empty link; ignored");
        return;
    }
    openedUrls_.push_back(url);
    if (platform_ && !platform_->OpenUrl(url)) Log::Warningf("The system could not open {}", url);
}

void ScreenService::SetMeasurer(std::unique_ptr<TextMeasurer> m) {
    if (m) measurer_ = std::move(m);
}

}  // namespace engine
