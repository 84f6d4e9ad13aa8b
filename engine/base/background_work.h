#pragma once
// Work away from the frame. The engine says what to do and what to hand back
// to the frame thread; the host decides where it runs: on a thread of its
// own where it has threads, on the frame thread where it has none.
//
//   backgroundWork().run([slot] { *slot = decode(file); },   // away from the frame
//                        [slot] { use(*slot); });             // then on the frame thread
//
// Jobs run one at a time, in the order given (run and offer alike). What a
// job shares with the frame thread beyond its completion is the caller's to
// guard.

#include <functional>

namespace zen {

class BackgroundWork {
public:
    using Job = std::function<void()>;
    virtual ~BackgroundWork() = default;

    // Runs `job` away from the frame thread, then `done` (may be empty) on
    // the frame thread, from FrameQueue::runPending.
    virtual void run(Job job, Job done) = 0;
    // A job whose result is waited for, never handed back. A host may leave
    // it undone: whoever waits for the result does the work then, so the job
    // must do nothing once that has happened.
    virtual void offer(Job job) = 0;
};

// Everything on the frame thread: `run` does the job and its completion in
// the frame queue's next run, so the completion still comes after the call
// that asked; `offer` leaves the job to whoever waits for it. The engine's
// default, and the choice of a host without threads.
class InlineWork final : public BackgroundWork {
public:
    void run(Job job, Job done) override;
    void offer(Job job) override;
};

// The installed work. Never null: InlineWork until a host installs its own.
BackgroundWork& backgroundWork();
// The installer keeps ownership. Returns the work installed before (null
// for the default).
BackgroundWork* installBackgroundWork(BackgroundWork* work);

}  // namespace zen
