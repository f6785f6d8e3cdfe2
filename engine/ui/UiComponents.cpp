// The UI types' field declarations (what templates and copies carry) and their registration.
// Getters and setters are used where a setter keeps the type's rules (clamps, layout upkeep).
#include "engine/ui/UiComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// The string in each entry is the key a template uses, so renaming it cuts off data stored under
// the old key. ENGINE_PROPERTY names a getter and a setter, ENGINE_FIELD_NAMED the member itself.
// A field whose setter does more than assign belongs in the first form: Text takes fontSize
// through setFontSize, so -5 becomes 0, while minSize and maxSize are named directly because their
// setters only assign. ENGINE_FIELDS_BASE, where present, comes first, and the entries after it
// are the type's own.
ENGINE_FIELDS_DEFINE(Canvas, ENGINE_PROPERTY("sortingLayerName", sortingLayerName, setSortingLayerName)
                                 ENGINE_FIELD_NAMED("sortingOrder", sortingOrder_)
                                     ENGINE_FIELD_NAMED("overrideSorting", overrideSorting_))
ENGINE_FIELDS_DEFINE(CanvasScaler,
                     ENGINE_FIELD_NAMED("referenceResolution", referenceResolution_)
                         ENGINE_PROPERTY("matchWidthOrHeight", matchWidthOrHeight, setMatchWidthOrHeight))
ENGINE_FIELDS_DEFINE(CanvasGroup, ENGINE_PROPERTY("alpha", alpha, setAlpha)
                                      ENGINE_FIELD_NAMED("interactable", interactable_)
                                          ENGINE_FIELD_NAMED("blocksRaycasts", blocksRaycasts_)
                                              ENGINE_FIELD_NAMED("ignoreParentGroups", ignoreParentGroups_))
ENGINE_FIELDS_DEFINE(Graphic,
                     ENGINE_FIELD_NAMED("color", color_) ENGINE_FIELD_NAMED("raycastTarget", raycastTarget_))
ENGINE_FIELDS_DEFINE(Image,
                     ENGINE_FIELDS_BASE(Graphic) ENGINE_PROPERTY("sprite", spriteKey, setSpriteKey)
                         ENGINE_FIELD_NAMED("type", type_) ENGINE_FIELD_NAMED("fillMethod", fillMethod_)
                             ENGINE_FIELD_NAMED("fillOrigin", fillOrigin_)
                                 ENGINE_PROPERTY("fillAmount", fillAmount, setFillAmount)
                                     ENGINE_FIELD_NAMED("fillClockwise", fillClockwise_))
ENGINE_FIELDS_DEFINE(Text,
                     ENGINE_FIELDS_BASE(Graphic) ENGINE_FIELD_NAMED("text", text_)
                         ENGINE_FIELD_NAMED("font", font_) ENGINE_PROPERTY("fontSize", fontSize, setFontSize)
                             ENGINE_FIELD_NAMED("language", language_) ENGINE_FIELD_NAMED("bestFit", bestFit_)
                                 ENGINE_FIELD_NAMED("minSize", minSize_)
                                     ENGINE_FIELD_NAMED("maxSize", maxSize_)
                                         ENGINE_FIELD_NAMED("alignment", alignment_)
                                             ENGINE_FIELD_NAMED("horizontalOverflow", hOverflow_)
                                                 ENGINE_FIELD_NAMED("verticalOverflow", vOverflow_)
                                                     ENGINE_FIELD_NAMED("lineSpacing", lineSpacing_)
                                                         ENGINE_FIELD_NAMED("richText", richText_)
                                                             ENGINE_FIELD_NAMED("ellipsis", ellipsis_))
ENGINE_FIELDS_DEFINE(Mask, ENGINE_FIELD_NAMED("showMaskGraphic", showMaskGraphic_))
ENGINE_FIELDS_DEFINE(LayoutElement,
                     ENGINE_FIELD_NAMED("ignoreLayout", ignoreLayout_)
                         ENGINE_FIELD_NAMED("minWidth", minWidth_) ENGINE_FIELD_NAMED("minHeight", minHeight_)
                             ENGINE_FIELD_NAMED("preferredWidth", preferredWidth_)
                                 ENGINE_FIELD_NAMED("preferredHeight", preferredHeight_)
                                     ENGINE_FIELD_NAMED("flexibleWidth", flexibleWidth_)
                                         ENGINE_FIELD_NAMED("flexibleHeight", flexibleHeight_))

namespace {
// Horizontal and vertical groups carry the same ten settings, so one template builds both lists
// and a key added here reaches both. T must offer a getter and a setter under every name used
// below, or the instantiation does not compile.
template <class T>
FieldSet<T> RowOrColumnFields() {
    using S = T;
    // Padding is spread over four flat keys with a dot in the name, one per side. The grid group
    // spells the same four keys out in its own list, so a renamed key has to change in both
    // places.
    return FieldSet<T>()
        .AddProperty("padding.left", &S::paddingLeft, &S::setPaddingLeft)
        .AddProperty("padding.right", &S::paddingRight, &S::setPaddingRight)
        .AddProperty("padding.top", &S::paddingTop, &S::setPaddingTop)
        .AddProperty("padding.bottom", &S::paddingBottom, &S::setPaddingBottom)
        .AddProperty("childAlignment", &S::childAlignment, &S::setChildAlignment)
        .AddProperty("spacing", &S::spacing, &S::setSpacing)
        .AddProperty("childControlWidth", &S::childControlWidth, &S::setChildControlWidth)
        .AddProperty("childControlHeight", &S::childControlHeight, &S::setChildControlHeight)
        .AddProperty("childForceExpandWidth", &S::childForceExpandWidth, &S::setChildForceExpandWidth)
        .AddProperty("childForceExpandHeight", &S::childForceExpandHeight, &S::setChildForceExpandHeight);
}
}  // namespace

const FieldSet<HorizontalLayoutGroup>& HorizontalLayoutGroup::Fields() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls rebuild nothing. The language runs this initialisation once even if
    // several threads arrive together.
    static const FieldSet<HorizontalLayoutGroup> f = RowOrColumnFields<HorizontalLayoutGroup>();
    return f;
}
const FieldSet<VerticalLayoutGroup>& VerticalLayoutGroup::Fields() {
    // A separate set from the horizontal group's, since FieldSet is typed by its owner: the keys
    // match, but this one works on VerticalLayoutGroup.
    static const FieldSet<VerticalLayoutGroup> f = RowOrColumnFields<VerticalLayoutGroup>();
    return f;
}
// The grid lists its entries by hand instead of using RowOrColumnFields: it shares the padding,
// childAlignment and spacing keys, but adds cell size, corner, axis and constraint settings and
// has none of the child control or expand ones. Its spacing is a member named directly, where the
// row and column groups go through setSpacing.
ENGINE_FIELDS_DEFINE(GridLayoutGroup,
                     ENGINE_PROPERTY("padding.left", paddingLeft, setPaddingLeft)
                         ENGINE_PROPERTY("padding.right", paddingRight, setPaddingRight)
                             ENGINE_PROPERTY("padding.top", paddingTop, setPaddingTop)
                                 ENGINE_PROPERTY("padding.bottom", paddingBottom, setPaddingBottom)
                                     ENGINE_PROPERTY("childAlignment", childAlignment, setChildAlignment)
                                         ENGINE_FIELD_NAMED("cellSize",
                                                            cellSize_) ENGINE_FIELD_NAMED("spacing", spacing_)
                                             ENGINE_FIELD_NAMED("startCorner", startCorner_)
                                                 ENGINE_FIELD_NAMED("startAxis", startAxis_)
                                                     ENGINE_FIELD_NAMED("constraint", constraint_)
                                                         ENGINE_PROPERTY("constraintCount", constraintCount,
                                                                         setConstraintCount))

ENGINE_FIELDS_DEFINE(Selectable, ENGINE_FIELD_NAMED("interactable", interactable_)
                                     ENGINE_FIELD_NAMED("targetGraphic", targetGraphic_))
ENGINE_FIELDS_DEFINE(Button, ENGINE_FIELDS_BASE(Selectable) ENGINE_FIELD_NAMED("onClick", onClickCalls_))
ENGINE_FIELDS_DEFINE(LongPressButton, ENGINE_FIELDS_BASE(Button) ENGINE_FIELD(longPressDuration)
                                          ENGINE_FIELD_NAMED("onLongPress", onLongPressCalls_))
ENGINE_FIELDS_DEFINE(Toggle, ENGINE_FIELDS_BASE(Selectable) ENGINE_FIELD_NAMED("isOn", isOn_)
                                 ENGINE_FIELD_NAMED("graphic", graphic_)
                                     ENGINE_FIELD_NAMED("onValueChanged", onValueChangedCalls_))
ENGINE_FIELDS_DEFINE(Dropdown,
                     ENGINE_FIELDS_BASE(Selectable) ENGINE_FIELD_NAMED("options", options_)
                         ENGINE_FIELD_NAMED("value", value_) ENGINE_FIELD_NAMED("captionText", caption_)
                             ENGINE_FIELD_NAMED("onValueChanged", onValueChangedCalls_))
ENGINE_FIELDS_DEFINE(Slider,
                     ENGINE_FIELDS_BASE(Selectable) ENGINE_FIELD_NAMED("minValue", min_)
                         ENGINE_FIELD_NAMED("maxValue", max_) ENGINE_FIELD_NAMED("wholeNumbers", whole_)
                             ENGINE_FIELD_NAMED("value", value_) ENGINE_FIELD_NAMED("direction", direction_)
                                 ENGINE_FIELD_NAMED("fillRect", fill_)
                                     ENGINE_FIELD_NAMED("handleRect", handle_)
                                         ENGINE_FIELD_NAMED("onValueChanged", onValueChangedCalls_))
ENGINE_FIELDS_DEFINE(ScrollRect,
                     ENGINE_FIELD_NAMED("content", content_) ENGINE_FIELD_NAMED("viewport", viewport_)
                         ENGINE_FIELD_NAMED("horizontal", horizontal_)
                             ENGINE_FIELD_NAMED("vertical", vertical_)
                                 ENGINE_FIELD_NAMED("movementType", movementType_)
                                     ENGINE_FIELD_NAMED("elasticity", elasticity_))
ENGINE_FIELDS_DEFINE(InputField, ENGINE_FIELDS_BASE(Selectable) ENGINE_FIELD_NAMED("text", text_)
                                     ENGINE_PROPERTY("characterLimit", characterLimit, setCharacterLimit)
                                         ENGINE_FIELD_NAMED("textComponent", textComponent_)
                                             ENGINE_FIELD_NAMED("placeholder", placeholder_)
                                                 ENGINE_FIELD_NAMED("onValueChanged", onValueChangedCalls_)
                                                     ENGINE_FIELD_NAMED("onEndEdit", onEndEditCalls_))

void RegisterUiComponents(ComponentRegistry& r) {
    // The plain transform's fields are included first, so a RectTransform carries those as well as
    // the five added here. All five go through setters, so any upkeep a setter does also runs when
    // a template is loaded. Being static, the set is built on the first call and outlives this
    // function.
    static const FieldSet<RectTransform> rectFields =
        FieldSet<RectTransform>()
            .Include(ComponentRegistry::TransformFields())
            .AddProperty("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
            .AddProperty("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
            .AddProperty("pivot", &RectTransform::pivot, &RectTransform::setPivot)
            .AddProperty("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
            .AddProperty("anchoredPosition", &RectTransform::anchoredPosition,
                         &RectTransform::setAnchoredPosition);
    // The transform has its own registration call and is handed its field set; the components
    // below give only their type and name.
    r.RegisterTransform<RectTransform>("RectTransform", rectFields);
    r.Register<Canvas>("Canvas");
    r.Register<CanvasScaler>("CanvasScaler");
    r.Register<CanvasGroup>("CanvasGroup");
    // Graphic is registered under its own name because Image and Text refer to it through Base. In
    // this list a base stands above the types that name it.
    r.Register<Graphic>("Graphic");
    // The base is stated twice for such a type: here as a string, and in its field list through
    // ENGINE_FIELDS_BASE. The compiler does not compare the two, so change both together.
    r.Register<Image>("Image").Base("Graphic");
    r.Register<Text>("Text").Base("Graphic");
    // Mask carries one flag, which hides the graphics on the mask's own object; children are
    // clipped whether it is set or not.
    r.Register<Mask>("Mask");
    r.Register<LayoutElement>("LayoutElement");
    // The three layout groups name no base and have no ENGINE_FIELDS_BASE entry, so a setting they
    // share has to be listed in each of their field sets.
    r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.Register<GridLayoutGroup>("GridLayoutGroup");
    r.Register<Selectable>("Selectable");
    r.Register<Button>("Button").Base("Selectable");
    // Base names the nearest parent only. Button in turn names Selectable, which gives the chain
    // LongPressButton, Button, Selectable, the same steps the field lists take.
    r.Register<LongPressButton>("LongPressButton").Base("Button");
    r.Register<Toggle>("Toggle").Base("Selectable");
    r.Register<Slider>("Slider").Base("Selectable");
    r.Register<InputField>("InputField").Base("Selectable");
    r.Register<Dropdown>("Dropdown").Base("Selectable");
    r.Register<ScrollRect>("ScrollRect");
    r.Register<RecyclingVerticalList>("RecyclingVerticalList");
}

}  // namespace engine
