#pragma once

// The real table scene under the driver, with the means to lay out balls and play exact shots: what the
// table's tests and its benchmark share.

#include "drive/driver.h"
#include "table/cue_ball_controller.h"

namespace support {

using namespace prelude;

class TableLab {
public:
    static constexpr float kRadius = 0.1647f;

    // Opens a table of that mode, as the driver's `start` does, and waits until the first shot may be taken.
    explicit TableLab(drive::Driver& driver, int mode = 2);

    drive::Driver& driver;
    table::CueBallController& cue() const;
    engine::RigidBody& body(int n) const;
    Vec3 at(int n) const;
    bool living(int n) const;
    bool dropped(int n) const;

    // Takes every object ball off the table into the park area.
    void clear();
    // Puts ball n at rest on the table at (x, z), in play.
    void put(int n, Vec2 where);
    // Aims along `direction` and lets the lines follow, as the aim input does; the object ball the aim
    // meets, or 0.
    int aim(Vec2 direction);
    // The full stroke of the cue in use, as the slider gives it at a full pull.
    float fullStroke() const;
    // Loads a stroke of `power` (0 to 1) of the full one with `spin` (x right, y up, within the unit disc)
    // and runs until the strike.
    void strike(float power, Vec2 spin = {});
    // Runs until the shot has been judged; the seconds it took, or nothing after `limit`.
    std::optional<double> finish(double limit = 30);

private:
    // Each ball's material as the table made it: a dropped ball's is changed until it comes back.
    std::vector<engine::physics::Material> materials_;
};

} // namespace support
