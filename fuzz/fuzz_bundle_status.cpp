// The offer status text as the save slot stores it (bundleSettings), damaged in any way: it is
// read into the controller, repaired, rotated, refilled, counted down and written back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "game/items/BundleController.h"
#include "support/FuzzRuntime.h"

namespace {
// Builds an offer with a single item line; the item and its amount are the same for all offers.
BundleList Offer(const char* name, const char* id, bool repeatable, int period) {
    BundleList b;
    b.bundleName = name;
    b.bundleID = id;
    b.repeatable = repeatable;
    BundleItem line;
    line.id = "Alacrity Ring";
    line.baseAmount = 3;
    // The callers pass 1440, 0 and -1, so a positive, a zero and a negative threshold are all
    // tried.
    line.resetThreshold = period;
    b.bundleItems = {line};
    return b;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    auto* go = engine::GameObject::Create("Bundles");
    auto* bundles = go->AddComponent<BundleController>();
    bundles->defaultSettings.toCheck = true;
    bundles->defaultSettings.bundleLists = {Offer("Alacrity", "alacrity_bundle", false, 1440),
                                            Offer("Shop", "bundle_shop", false, 0),
                                            Offer("Repeat", "bundle_shop_repeatable", true, -1)};
    std::string error;
    // The text is read straight into the controller's own status. Refused text leads to
    // InitStatus(true) and accepted text to InitStatus(false), so the calls below run either way.
    if (!engine::FromJson(fuzz_support::AsText(data, size), bundles->statusWrapper, &error))
        bundles->InitStatus(true);
    else
        bundles->InitStatus(false);
    (void)bundles->CheckBundle();
    bundles->ResetBundleValue();
    for (const char* id : {"alacrity_bundle", "bundle_shop", "bundle_shop_repeatable", ""})
        (void)bundles->GetBundleItemResetTime(id);
    (void)bundles->GetBundleItemValue(-1);
    // Taken after the calls above, so it holds the status as they left it. The result of reading
    // it back is ignored: a refusal there does not stop the run.
    const std::string text = engine::ToJson(bundles->statusWrapper);
    BundleStatusWrapper again;
    (void)engine::FromJson(text, again, &error);

    // The controller is destroyed before the frame is stepped, so the next input starts with a new
    // one.
    engine::Object::DestroyImmediate(go);
    fuzz_support::StepFrame();
    return 0;
}
