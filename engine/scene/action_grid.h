#pragma once
// Grid effects: they write the node's GridState, which the renderer applies.

#include "engine/scene/action.h"

namespace zen {

// Every step, each grid vertex gets a random offset in [-range, range] in x
// and y (and z with shakeZ), drawn from the engine's own generator. The grid
// is dropped when the action ends or is stopped.
class Shaky3D : public ActionInterval {
public:
    friend struct Construct;
    static Shaky3D* create(float duration, int gridColumns, int gridRows, int range, bool shakeZ);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    int gridColumns() const { return columns_; }
    int gridRows() const { return rows_; }

protected:
    Shaky3D(float duration, int columns, int rows, int range, bool shakeZ);

private:
    int columns_;
    int rows_;
    int range_;
    bool shakeZ_;
};

}  // namespace zen
