#pragma once
// Easing: the same action, with its progress bent by a curve.

#include "engine/base/object.h"
#include "engine/scene/action.h"

namespace zen {

// Runs past the goal by about 10 % and settles back ("back-out").
class EaseBackOut : public ActionInterval {
public:
    friend struct Construct;
    static EaseBackOut* create(ActionInterval* inner);
    static float curve(float t);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    explicit EaseBackOut(ActionInterval* inner);

private:
    Ref<ActionInterval> inner_;
};

}  // namespace zen
