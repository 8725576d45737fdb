#pragma once

#include <memory>

// One part of a data set's snapshot. A part equal to the same part of the previous
// snapshot is that part, shared, so a snapshot costs only what changed since the one
// before it. Parts compare by value (shared ones at once), so a snapshot type can
// default its operator== and no field can be left out of the comparison.
template <typename Value>
class SharedPart {
public:
    SharedPart() = default;

    // The previous snapshot's part when it holds current, else a copy of current.
    static SharedPart keep(const Value& current, const SharedPart* previous)
    {
        SharedPart part;
        if (previous && previous->value_ && *previous->value_ == current)
            part.value_ = previous->value_;
        else
            part.value_ = std::make_shared<const Value>(current);
        return part;
    }

    const Value& operator*() const { return *value_; }
    const Value* operator->() const { return value_.get(); }
    // Whether both are one stored value (what a snapshot costs beyond another).
    bool sharedWith(const SharedPart& other) const { return value_ == other.value_; }

    friend bool operator==(const SharedPart& a, const SharedPart& b)
    {
        return a.value_ == b.value_ || (a.value_ && b.value_ && *a.value_ == *b.value_);
    }

private:
    std::shared_ptr<const Value> value_;
};
