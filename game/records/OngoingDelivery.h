#pragma once
// The delivery being run: the delivery stage's name and whether it is done. An empty name means
// no delivery runs.
#include <string>

#include "engine/json/Fields.h"

class OngoingDelivery {
  public:
    std::string name;
    bool completed = false;

    ENGINE_FIELDS(OngoingDelivery, ENGINE_FIELD(name) ENGINE_FIELD(completed))
};
