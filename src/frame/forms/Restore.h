// Restore: sets a flag or state for the length of a block and puts the old value back however
// the block is left (a return, an exception), so a guard is never left raised.
#pragma once

namespace qzforms {

template <class T>
class Restore {
public:
    Restore(T& ref, T value) : ref_(ref), saved_(ref) { ref_ = value; }
    ~Restore() { ref_ = saved_; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& ref_;
    T saved_;
};

}  // namespace qzforms
