#include "game/state/Entity_Achievement.h"

#include <utility>

Entity_Achievement::Entity_Achievement(std::string title_, std::string image_, std::string description_,
                                       int targetScore_, bool achieved_, std::string serviceId_,
                                       int unlockKind_)
    : title(std::move(title_)),
      image(std::move(image_)),
      description(std::move(description_)),
      serviceId(std::move(serviceId_)),
      targetScore(targetScore_),
      achieved(achieved_),
      isNew(false),
      unlockKind(unlockKind_) {}

Entity_Achievement::~Entity_Achievement() = default;
