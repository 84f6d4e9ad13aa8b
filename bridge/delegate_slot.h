#pragma once
// A non-owning reference to a delegate that cannot outlive it: every slot is
// linked into one process-wide list, and a dying delegate empties the slots
// that hold it (QELLib_Delegate's destructor). Frame thread only, like every
// other bridge state.

class QELLib_Delegate;

namespace bridge {

class DelegateSlot {
public:
    DelegateSlot();
    ~DelegateSlot();
    DelegateSlot(const DelegateSlot&) = delete;
    DelegateSlot& operator=(const DelegateSlot&) = delete;

    void set(QELLib_Delegate* delegate) { delegate_ = delegate; }
    QELLib_Delegate* get() const { return delegate_; }

    // Empties every slot that holds the delegate.
    static void forget(const QELLib_Delegate* delegate);

private:
    QELLib_Delegate* delegate_ = nullptr;
    DelegateSlot* prev_ = nullptr;
    DelegateSlot* next_ = nullptr;
};

}  // namespace bridge
