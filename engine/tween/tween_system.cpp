// The tween pool and its per-frame advance.
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/guarded.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {

// Stores tweens in a pool of reusable slots and advances them once per Animate. A tween starts as
// Running, or as Pending if made during the pass, becomes Done when it finishes or is killed, and
// turns Free in Compact at the end of the pass. Handles hold a slot and a generation, which Find
// checks, so an old handle cannot reach a slot's next tween. Callbacks may start or kill tweens
// during the pass, which is why slots are not recycled until it ends.
constexpr std::size_t kInitialCapacity = 256;

// k is not limited to 1, so overshooting eases go past the target: from 0 to 10 with k = 1.1 gives
// 11.
Vec3 Lerp(Vec3 a, Vec3 b, float k) { return a + (b - a) * k; }

Vec3 ReadProperty(const Transform& t, TweenProperty p) {
    switch (p) {
        case TweenProperty::LocalX:
        case TweenProperty::LocalY:
        case TweenProperty::LocalXYZ: return t.localPosition();
        case TweenProperty::WorldPosition: return t.position();
        case TweenProperty::ScaleX:
        case TweenProperty::ScaleY:
        case TweenProperty::ScaleXYZ: return t.localScale();
    }
    return {};
}

void RunCallback(std::function<void()>& callback) {
    Guarded(callback, "unknown exception in a tween's completion callback");
}

}  // namespace

TweenSystem::TweenSystem() {
    records_.reserve(kInitialCapacity);
    free_.reserve(kInitialCapacity);
    order_.reserve(kInitialCapacity);
}

TweenSystem& TweenSystem::Get() { return Runtime::Get().GetSystem<TweenSystem>(); }

Tween TweenSystem::Start(Transform& target, TweenProperty property, Vec3 to, float duration) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = std::uint32_t(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[slot];
    r.target = &target.gameObject();
    r.property = property;
    r.ease = Ease::Linear;
    // Animate skips Pending records, so a tween made by a callback does not receive this frame's
    // delta although it is appended to the list being walked.
    r.state = advancing_ ? State::Pending : State::Running;
    r.from = ReadProperty(target, property);
    r.to = to;
    r.duration = duration;
    r.elapsed = 0;
    order_.push_back(slot);
    ++activeCount_;
    return Tween(slot, r.generation);
}

TweenSystem::Record* TweenSystem::Find(Tween t) {
    // Generations start at 1, so a default handle, with generation 0, matches nothing. Pending
    // counts as live, which lets SetEase and OnComplete work on a tween just made in a callback.
    if (t.generation_ == 0 || t.slot_ >= records_.size()) return nullptr;
    Record& r = records_[t.slot_];
    const bool live = r.state == State::Pending || r.state == State::Running;
    return live && r.generation == t.generation_ ? &r : nullptr;
}

const TweenSystem::Record* TweenSystem::Find(Tween t) const { return const_cast<TweenSystem*>(this)->Find(t); }

void TweenSystem::SetEase(Tween t, Ease ease) {
    if (Record* r = Find(t)) r->ease = ease;
}

void TweenSystem::SetOnComplete(Tween t, std::function<void()> callback) {
    if (Record* r = Find(t)) r->onComplete = std::move(callback);
}

bool TweenSystem::IsActive(Tween t) const { return Find(t) != nullptr; }

void TweenSystem::Kill(Tween t, bool complete) {
    Record* r = Find(t);
    if (!r) return;
    // Write needs the target's transform, so once the target is gone even a completing kill ends
    // without a callback.
    if (complete && r->target) {
        Write(*r, 1);
        Finish(t.slot_, true);
    } else {
        Finish(t.slot_, false);
    }
}

int TweenSystem::KillTweensOf(const SceneObject& target) {
    int killed = 0;
    for (std::uint32_t slot : order_) {
        Record& r = records_[slot];
        if ((r.state == State::Running || r.state == State::Pending) && r.target.Get() == &target) {
            // No callback runs here, so none can append to order_ while this loop iterates over
            // it.
            Finish(slot, false);
            ++killed;
        }
    }
    return killed;
}

void TweenSystem::Write(Record& r, float progress) const {
    Transform& t = r.target->transform();
    const bool end = progress >= 1;
    // The end value is taken directly, not through Lerp, so rounding or a late frame cannot miss
    // it.
    const Vec3 v = end ? r.to : Lerp(r.from, r.to, Evaluate(r.ease, progress));
    // The current values are read at every write, so a single-axis tween keeps what other tweens
    // or game code did to the other axes.
    const Vec3 p = t.localPosition(), s = t.localScale();
    switch (r.property) {
        case TweenProperty::LocalX: t.SetLocalPosition({v.x, p.y, p.z}); break;
        case TweenProperty::LocalY: t.SetLocalPosition({p.x, v.y, p.z}); break;
        case TweenProperty::LocalXYZ: t.SetLocalPosition(v); break;
        case TweenProperty::WorldPosition: t.SetPosition(v); break;
        case TweenProperty::ScaleX: t.SetLocalScale({v.x, s.y, s.z}); break;
        case TweenProperty::ScaleY: t.SetLocalScale({s.x, v.y, s.z}); break;
        case TweenProperty::ScaleXYZ: t.SetLocalScale(v); break;
    }
}

// Marks the slot done at once (so handles test false); the slot is reused after the next Compact.
// The callback is moved out first: it may start tweens, which can move the records.
void TweenSystem::Finish(std::uint32_t slot, bool runCallback) {
    Record& r = records_[slot];
    r.state = State::Done;
    r.target.Reset();
    // Lowered here rather than in Compact, so the count is already right inside the callback.
    --activeCount_;
    std::function<void()> callback = std::move(r.onComplete);
    r.onComplete = nullptr;
    if (runCallback && callback) RunCallback(callback);
}

void TweenSystem::Animate() {
    const float dt = Time::deltaTime();
    advancing_ = true;
    // Walks by index and rereads the size, because a callback may start tweens and reallocate
    // order_. The reference r may dangle after such a callback, so it is not used after Finish.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const std::uint32_t slot = order_[i];
        Record& r = records_[slot];
        if (r.state != State::Running) continue;
        if (!r.target) {  // destroyed target: end silently
            Finish(slot, false);
            continue;
        }
        r.elapsed += dt;
        // With duration 0.5 and frames of 0.2, progress is 0.4, 0.8, then 1.2, and the third frame
        // writes the end value and finishes. A duration of 0 or less gives 1 at once, even when dt
        // is 0, and avoids the division.
        const float progress = r.duration > 0 ? r.elapsed / r.duration : 1.0f;
        Write(r, progress);
        if (progress >= 1) Finish(slot, true);
    }
    advancing_ = false;
    Compact();
}

// Drops finished slots from order_ in place and keeps the rest in start order: with slot 7 done,
// 4, 7, 2 becomes 4, 2. Freeing only here keeps a slot from being reused while order_ still lists
// it, which would list it twice.
void TweenSystem::Compact() {
    std::size_t kept = 0;
    for (std::uint32_t slot : order_) {
        Record& r = records_[slot];
        if (r.state == State::Done) {
            r.state = State::Free;
            // Makes all handles to the finished tween stale before the slot can be given out
            // again.
            ++r.generation;
            free_.push_back(slot);
            continue;
        }
        // Tweens made during this pass join the next one.
        if (r.state == State::Pending) r.state = State::Running;
        order_[kept++] = slot;
    }
    order_.resize(kept);
}

// ------------------------------------------------------------------------------ Tween handle

Tween Tween::Start(Transform& target, TweenProperty property, Vec3 to, float duration) {
    return TweenSystem::Get().Start(target, property, to, duration);
}

Tween Tween::MoveLocalX(Transform& target, float to, float duration) {
    // The zeros are fillers: for a single-axis property Write uses only that axis of the result.
    return Start(target, TweenProperty::LocalX, {to, 0, 0}, duration);
}
Tween Tween::MoveLocalY(Transform& target, float to, float duration) {
    return Start(target, TweenProperty::LocalY, {0, to, 0}, duration);
}
Tween Tween::MoveLocal(Transform& target, Vec3 to, float duration) {
    return Start(target, TweenProperty::LocalXYZ, to, duration);
}
Tween Tween::Move(Transform& target, Vec3 to, float duration) {
    return Start(target, TweenProperty::WorldPosition, to, duration);
}
Tween Tween::ScaleX(Transform& target, float to, float duration) {
    return Start(target, TweenProperty::ScaleX, {to, 0, 0}, duration);
}
Tween Tween::ScaleY(Transform& target, float to, float duration) {
    return Start(target, TweenProperty::ScaleY, {0, to, 0}, duration);
}
Tween Tween::Scale(Transform& target, Vec3 to, float duration) {
    return Start(target, TweenProperty::ScaleXYZ, to, duration);
}

Tween& Tween::SetEase(Ease ease) {
    // A handle may outlive the runtime; without this check the call would ask for a system that is
    // gone.
    if (Runtime::Exists()) TweenSystem::Get().SetEase(*this, ease);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (Runtime::Exists()) TweenSystem::Get().SetOnComplete(*this, std::move(callback));
    return *this;
}
bool Tween::IsActive() const { return Runtime::Exists() && TweenSystem::Get().IsActive(*this); }
void Tween::Kill(bool complete) {
    if (Runtime::Exists()) TweenSystem::Get().Kill(*this, complete);
}
int Tween::KillTweensOf(SceneObject& target) { return TweenSystem::Get().KillTweensOf(target); }
int Tween::ActiveCount() { return Runtime::Exists() ? TweenSystem::Get().ActiveCount() : 0; }

}  // namespace engine
