#pragma once
// Loads skillbooks by name from the bundle's "Skillbooks/" folder. A name is a bundle-relative
// path; anything that could leave the folder is refused like a missing one: logged, nothing made.
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/frame/SelfCreatedSingleton.h"

class BaseSkillbook;

class SkillbookLibrary : public SelfCreatedSingleton<SkillbookLibrary> {
  public:
    /// A new live copy of "Skillbooks/<skillName>"; null (and a log line) when there is none.
    static BaseSkillbook* GetSkillbook(const std::string& skillName);

    std::string_view typeName() const override { return "SkillbookLibrary"; }
};

/// Kept for callers that name it; the library never raises it.
class SkillbookNotFoundException : public std::runtime_error {
  public:
    SkillbookNotFoundException() : std::runtime_error("Skillbook not found") {}
    explicit SkillbookNotFoundException(const std::string& message) : std::runtime_error(message) {}
};
