// State playback: binding tracks to objects, the clock, and sampling keys into a pose.
#include "engine/animation/animation_player.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Index of the last key at or before `t` (0 when `t` is before every key).
std::size_t KeyAt(const AnimationClip& clip, const std::vector<AnimationKey>& keys, float t) {
    // Stops at the first later key, so keys must be in time order. With frames 0 to 3 at rate 8
    // and t = 0.3, 2/8 = 0.25 is reached and 3/8 = 0.375 is not, giving 2.
    std::size_t i = 0;
    while (i + 1 < keys.size() && clip.Seconds(keys[i + 1].time) <= t) ++i;
    return i;
}

// Progress from key i to key i + 1 at `t`, in [0, 1]; 0 past the last key.
float Between(const AnimationClip& clip, const std::vector<AnimationKey>& keys, std::size_t i, float t) {
    if (i + 1 >= keys.size()) return 0;
    const float a = clip.Seconds(keys[i].time), b = clip.Seconds(keys[i + 1].time);
    // Two keys at one time would divide by zero, and a time before the first key would extrapolate
    // backwards; both hold key i instead.
    if (b <= a || t <= a) return 0;
    return std::min(1.0f, (t - a) / (b - a));
}

Vec3 Lerp(Vec3 a, Vec3 b, float k) { return a + (b - a) * k; }
Color Lerp(Color a, Color b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

}  // namespace

// played_ survives a disable, so enabling again resumes the state at its old time instead of
// restarting the default.
void AnimationPlayer::OnEnable() {
    AnimationSystem::Get().players().Add(this);
    if (!played_ && controller && !controller->defaultState.empty()) Play(controller->defaultState);
}

void AnimationPlayer::OnDisable() { AnimationSystem::Get().players().Remove(this); }

void AnimationPlayer::Play(std::string_view state) {
    const AnimationClip* clip = controller ? controller->Find(state) : nullptr;
    if (!clip) {
        Log::Warning(fmt::format("AnimationPlayer on \"{0}\": no state named \"{1}\"", name(), state));
        return;
    }
    played_ = true;
    // Points into the controller's `states`, which must not change while the state is in use.
    // Everything up to duration_ is set before Bind and Apply, since they read clip_, state_ and
    // time_.
    clip_ = clip;
    state_.assign(state);
    time_ = 0;
    duration_ = clip->Duration();
    Bind();
    Apply();
}

// Advance clamps a finished state to exactly duration_, which makes this comparison false.
bool AnimationPlayer::isPlaying() const { return clip_ && (clip_->loop || time_ < duration_); }

void AnimationPlayer::Advance(float seconds) {
    if (!clip_) return;
    time_ += seconds;
    // With a duration of 0.5, 0.45 + 0.1 wraps to 0.05. A looping clip of length 0 takes the other
    // branch, as fmod by 0 would give NaN.
    if (clip_->loop && duration_ > 0) time_ = std::fmod(time_, duration_);
    else if (time_ > duration_) time_ = duration_;
    // Also runs after a state has ended, so the held pose is written again each frame over changes
    // made elsewhere.
    Apply();
}

// Resolves paths and components once per Play, so that applying a pose needs no lookups.
void AnimationPlayer::Bind() {
    bindings_.clear();
    for (const AnimationTrack& track : clip_->tracks) {
        SceneObject* target = track.target.empty() ? &gameObject() : gameObject().Find(track.target);
        if (!target)
            Log::Warning(fmt::format("AnimationPlayer on \"{0}\": state \"{1}\" animates \"{2}\", which is not there",
                                     name(), state_, track.target));
        Binding b;
        b.object = target;
        if (target) {
            b.renderer = target->GetComponent<SpriteRenderer>();
            b.rect = target->GetComponent<RectTransform>();
        }
        // Pushed even when the target is missing, because Apply pairs bindings with tracks by
        // index.
        bindings_.push_back(b);
    }
}

void AnimationPlayer::Apply() {
    // A track may deactivate this very object; the pose is still applied whole.
    for (std::size_t i = 0; i < bindings_.size() && i < clip_->tracks.size(); ++i)
        ApplyTrack(clip_->tracks[i], bindings_[i]);
}

void AnimationPlayer::ApplyTrack(const AnimationTrack& track, const Binding& b) const {
    if (track.keys.empty() || !b.object) return;
    const std::size_t k = KeyAt(*clip_, track.keys, time_);
    const AnimationKey& key = track.keys[k];
    // On the last key this is the key itself, and Between returns 0, so the interpolated kinds
    // hold its value.
    const AnimationKey& next = track.keys[std::min(k + 1, track.keys.size() - 1)];
    const float u = Between(*clip_, track.keys, k, time_);
    Transform& t = b.object->transform();
    // SpriteFrame and Active read only `key` and so step; the other kinds blend towards `next` by
    // u.
    switch (track.kind) {
        case AnimationTrackKind::SpriteFrame:
            if (b.renderer && b.renderer->sprite != key.sprite) b.renderer->sprite = key.sprite;
            break;
        case AnimationTrackKind::LocalPosition: t.SetLocalPosition(Lerp(key.vector, next.vector, u)); break;
        case AnimationTrackKind::LocalScale: t.SetLocalScale(Lerp(key.vector, next.vector, u)); break;
        case AnimationTrackKind::Color:
            if (b.renderer) b.renderer->color = Lerp(key.color, next.color, u);
            break;
        case AnimationTrackKind::Active: b.object->SetActive(key.active); break;
        case AnimationTrackKind::SizeDelta:
            if (b.rect) {
                const Vec3 v = Lerp(key.vector, next.vector, u);
                b.rect->sizeDelta = {v.x, v.y};
            }
            break;
    }
}

}  // namespace engine
