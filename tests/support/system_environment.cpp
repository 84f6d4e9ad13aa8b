// Every test program runs with the desktop's system services installed (files,
// the data folder, the default font, a worker thread), as the executable does
// at its start: the engine core has none of its own. Scene renderers check
// the frames they leave unbuilt (scene_renderer.h).

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "engine/backend/posix/posix_system.h"

namespace {

class SystemEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Every frame a scene renderer judges unchanged is built all the
        // same and compared, here and in the programs the tests start.
        ::setenv("ZINTREL_CHECK_UNCHANGED_FRAMES", "1", 0);
        system_ = std::make_unique<zen::PosixSystem>("zintrel");
        installed_ = std::make_unique<zen::HostInstallation>(system_->services());
    }
    void TearDown() override {
        installed_.reset();
        system_.reset();
    }

private:
    std::unique_ptr<zen::PosixSystem> system_;
    std::unique_ptr<zen::HostInstallation> installed_;
};

// gtest owns the environment.
const ::testing::Environment* const kRegistered = ::testing::AddGlobalTestEnvironment(new SystemEnvironment);

}  // namespace
