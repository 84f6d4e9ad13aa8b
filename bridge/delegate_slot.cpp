#include "bridge/delegate_slot.h"

#include "bridge/bridge_delegates.h"

namespace bridge {
namespace {

// Constant-initialised, so slots of objects that live until exit never see
// the list destroyed under them.
DelegateSlot* firstSlot = nullptr;

}  // namespace

DelegateSlot::DelegateSlot() : next_(firstSlot) {
    if (next_ != nullptr) {
        next_->prev_ = this;
    }
    firstSlot = this;
}

DelegateSlot::~DelegateSlot() {
    if (prev_ != nullptr) {
        prev_->next_ = next_;
    } else {
        firstSlot = next_;
    }
    if (next_ != nullptr) {
        next_->prev_ = prev_;
    }
}

void DelegateSlot::forget(const QELLib_Delegate* delegate) {
    for (DelegateSlot* slot = firstSlot; slot != nullptr; slot = slot->next_) {
        if (slot->delegate_ == delegate) {
            slot->delegate_ = nullptr;
        }
    }
}

}  // namespace bridge

QELLib_Delegate::~QELLib_Delegate() {
    bridge::DelegateSlot::forget(this);
}
