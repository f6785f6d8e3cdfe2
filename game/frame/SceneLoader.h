#pragma once
// The main loader scene: instantiates the one root template that holds every controller of the
// game; its start-up controller then takes over.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/json/Fields.h"

class SceneLoader : public engine::Behaviour {
  public:
    std::string templatePath = "MainSceneRoot/MainSceneRoot";

    void Start() override;

    ENGINE_FIELDS(SceneLoader, ENGINE_FIELD(templatePath))
    std::string_view typeName() const override { return "SceneLoader"; }
};
