#pragma once
// The support tools' file-list popup: one row per stored save, labelled with the file part of its
// "folder/subfolder/file" name. An entry that is not of that form is skipped with a log line.
// Choosing a row downloads that file and closes the popup.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/json/Fields.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"

class UISaveFile : public CachedObject {
  public:
    engine::Ref<engine::ScrollRect> scrollView;
    /// The row template (holds a UISaveFileSlot).
    engine::Ref<engine::GameObject> content;

    /// The file part of an entry's name; "" when the name has fewer than three parts.
    static std::string RowLabel(std::string_view name);
    /// Downloads the file and closes the popup.
    void ButtonClicked(const std::string& fileName);
    /// Destroys the popup.
    void CloseButtonClicked();

    void OnEnable() override;
    std::string_view typeName() const override { return "UISaveFile"; }

    ENGINE_FIELDS(UISaveFile, ENGINE_FIELD(scrollView) ENGINE_FIELD(content))
};

class UISaveFileSlot : public CachedObject {
  public:
    engine::Ref<engine::Text> label;
    /// Passes the label's text to the enclosing popup.
    void ButtonClicked();
    std::string_view typeName() const override { return "UISaveFileSlot"; }

    ENGINE_FIELDS(UISaveFileSlot, ENGINE_FIELD(label))
};
