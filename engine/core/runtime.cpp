// Runtime: the frame, the lifecycle dispatch, deferred destruction and scene switching.
#include "engine/core/runtime.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include <fmt/format.h>

#include "engine/core/guarded.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// The one live Runtime, set early in the constructor and cleared last in the destructor, so
// callbacks that run during shutdown can still reach it through Get().
Runtime* g_runtime = nullptr;

}  // namespace

Runtime::Runtime() {
    assert(!g_runtime && "only one Runtime at a time");
    g_runtime = this;
    Log::SetMainThread();
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    active_ = std::make_unique<Scene>("Untitled");
    components_.reserve(4096);
    startPending_.reserve(1024);
}

Runtime::~Runtime() {
    // Runs are cancelled first so none outlives the objects it works on, and again after the
    // teardown because an OnDisable or OnDestroy may have started new ones.
    scheduler_.CancelAll();
    for (Scene* scene : {active_.get(), persistent_.get()})
        for (std::size_t i = 0; i < scene->roots_.size(); ++i) TearDown(*scene->roots_[i]);
    scheduler_.CancelAll();
    startPending_.clear();
    awakePending_.clear();
    fixedList_.clear();
    updateList_.clear();
    lateList_.clear();
    // The scenes own the objects, so they go only after the lists of raw component pointers are
    // emptied. Systems and values go later still, which lets destructors in a scene use them.
    active_.reset();
    persistent_.reset();
    systems_.clear();
    values_.Clear();
    g_runtime = nullptr;
}

Runtime& Runtime::Get() {
    assert(g_runtime && "no Runtime: make one (the headless runner or the desktop loop does)");
    return *g_runtime;
}

bool Runtime::Exists() { return g_runtime != nullptr; }

RuntimeValues& CurrentRuntimeValues() { return Runtime::Get().values(); }

// The counter belongs to the process, not to a Runtime, so a slot number keeps its meaning when
// one Runtime is replaced by another.
std::size_t Runtime::NextSystemSlot() {
    static std::size_t next = 0;
    return next++;
}

void Runtime::AddSystem(std::size_t slot, std::unique_ptr<System> system) {
    System* raw = system.get();
    // upper_bound puts a new system after those of equal Order, so ties run in the order they were
    // added: with orders 0, 10, 20, another 10 lands at index 2. The raw pointer kept in
    // systemSlots_ survives such shifts, since only the unique_ptrs move.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), raw->Order(),
                               [](int order, const std::unique_ptr<System>& s) { return order < s->Order(); });
    systems_.insert(at, std::move(system));
    if (slot >= systemSlots_.size()) systemSlots_.resize(slot + 1, nullptr);
    systemSlots_[slot] = raw;
}

// ------------------------------------------------------------------------------------------- Frame

void Runtime::Frame(float realDelta) {
    time_.BeginFrame(realDelta);
    Log::DeliverQueued();

    input_.BeginFrame();
    DeliverApplicationEvents();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->PlatformEvents();

    // Scenes switch here, before any hook list is walked this frame, because loading frees the old
    // scene's components and compacts those lists.
    ApplySceneRequests();

    bool startedBeforeFixed = false;
    while (time_.BeginFixedStep()) {
        if (!startedBeforeFixed) {
            // Start only: a component's first FixedUpdate also comes after its Start. Start reads the
            // frame's clock, as it does in a frame without a fixed step.
            time_.inFixedStep = false;
            StartAndUpdate();
            time_.inFixedStep = true;
            startedBeforeFixed = true;
        }
        Dispatch(fixedList_, [](Component* c) { c->FixedUpdate(); });
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep();
        time_.EndFixedStep();
    }

    // Also needed after fixed steps: a component woken during one was skipped by Dispatch as not
    // started, and gets its Start here, before its first Update.
    StartAndUpdate();
    Dispatch(updateList_, [](Component* c) { c->Update(); });

    scheduler_.ResumeFrameWaits();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->DeliverAnswers();

    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Animate();

    Dispatch(lateList_, [](Component* c) { c->LateUpdate(); });

    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();

    scheduler_.ResumeEndOfFrame();
    // Last in the frame, when no dispatch loop is running that could still hold a pointer to what
    // is freed.
    DestroyPending();
}

// Calls `hook` on every started, active and enabled component of `list`. Components added meanwhile
// wait for the next frame.
template <class Hook>
void Runtime::Dispatch(std::vector<Component*>& list, Hook hook) {
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c->started_ && c->isActiveAndEnabled()) Guarded([&] { hook(c); });
    }
}

// Runs Start for every woken component that is now active and enabled. A Start that wakes more
// components starts them in the same pass.
void Runtime::StartAndUpdate() {
    // Runs no Update, despite the name. `keep` is the write index of an in-place filter: pending
    // [A inactive, B ready, C inactive] becomes [A, C], and B starts. Since keep never passes i,
    // entries a Start appends are not overwritten, and the size is read anew each turn so they are
    // reached.
    std::size_t keep = 0;
    for (std::size_t i = 0; i < startPending_.size(); ++i) {
        Component* c = startPending_[i];
        if (c->tornDown_ || c->started_ || !c->Alive()) continue;
        if (!c->isActiveAndEnabled()) {
            startPending_[keep++] = c;
            continue;
        }
        // Set before the call, so Start is attempted only once, however it ends.
        c->started_ = true;
        Guarded([c] { c->Start(); });
    }
    startPending_.resize(keep);
}

void Runtime::DeliverApplicationEvents() {
    if (app_.pending.empty()) return;
    // The queue is emptied before any handler runs, so an event posted by a handler waits for the
    // next frame instead of growing the vector being walked.
    auto events = std::move(app_.pending);
    app_.pending.clear();
    for (auto [isFocus, value] : events) {
        if (isFocus) {
            app_.focused = value;
            SendFocus(value);
        } else {
            app_.paused = value;
            SendPause(value);
        }
    }
}

void Runtime::SendFocus(bool focused) {
    // An index loop, because a handler may add components and reallocate the vector. Null entries
    // are the holes Unlist leaves.
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->isActiveAndEnabled())
            Guarded([c, focused] { c->OnApplicationFocus(focused); });
}

void Runtime::SendPause(bool paused) {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->isActiveAndEnabled())
            Guarded([c, paused] { c->OnApplicationPause(paused); });
}

// Unlike focus and pause, quitting is told to inactive and disabled components too; being alive is
// enough.
void Runtime::SendQuit() {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->Alive()) Guarded([c] { c->OnApplicationQuit(); });
}

// -------------------------------------------------------------------------------------- Lifecycle

void Runtime::ComponentAdded(Component& c) {
    c.listIndex_ = std::int32_t(components_.size());
    components_.push_back(&c);
    if (c.hooks_ & kHookFixedUpdate) fixedList_.push_back(&c);
    if (c.hooks_ & kHookUpdate) updateList_.push_back(&c);
    if (c.hooks_ & kHookLateUpdate) lateList_.push_back(&c);
    // While a batch is open, waking is put off, so no Awake sees a half-built group of objects.
    if (awakeBatch_ > 0)
        awakePending_.push_back(&c);
    else if (c.owner_->activeInHierarchy())
        Wake(c);
}

void Runtime::EndAwakeBatch() {
    // Only the outermost batch wakes: at depth 2 the first call returns and the second goes on.
    // Liveness and activity are tested again for each entry, because an earlier Awake in the loop
    // may have destroyed or deactivated a later component.
    if (--awakeBatch_ > 0) return;
    auto pending = std::move(awakePending_);
    awakePending_.clear();
    for (Component* c : pending)
        if (!c->tornDown_ && c->Alive() && c->owner_->activeInHierarchy()) Wake(*c);
}

// Awake once, then OnEnable if enabled. Runs only for components on active objects.
void Runtime::Wake(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        // Queued before Awake runs, so a component that Awake itself creates gets its Start after
        // this one's.
        startPending_.push_back(&c);
        Guarded([&c] { c.Awake(); });
    }
    // Everything is tested afresh because Awake may have destroyed, disabled or deactivated the
    // component. enableCalled_ also stops a second OnEnable when Awake caused a nested Wake, and
    // pairs each OnDisable with an earlier OnEnable.
    if (c.Alive() && c.enabled_ && c.owner_->activeInHierarchy() && !c.enableCalled_) {
        c.enableCalled_ = true;
        Guarded([&c] { c.OnEnable(); });
    }
}

void Runtime::OnActiveChanged(SceneObject& o, bool nowActive) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.tornDown_) continue;
        if (nowActive) {
            if (awakeBatch_ > 0 && !c.awoken_) continue;  // woken when the batch ends
            Wake(c);
        } else {
            // With true, only runs that stop on deactivation end, which means routines; tasks
            // bound to the component live on until it is destroyed. Merely disabling a component
            // cancels neither.
            scheduler_.CancelOwnedBy(&c, true);
            if (c.enableCalled_) {
                c.enableCalled_ = false;
                Guarded([&c] { c.OnDisable(); });
            }
        }
    }
}

void Runtime::SetComponentEnabled(Component& c, bool enabled) {
    // Recorded even on an inactive object, where no callback runs; Wake reads it when the object
    // becomes active.
    c.enabled_ = enabled;
    if (!c.owner_->activeInHierarchy() || c.tornDown_) return;
    if (enabled) {
        if (awakeBatch_ == 0 || c.awoken_) Wake(c);
    } else if (c.enableCalled_) {
        c.enableCalled_ = false;
        Guarded([&c] { c.OnDisable(); });
    }
}

// ------------------------------------------------------------------------------------ Destruction

namespace {
// Makes every Ref into the subtree test false and cancels its runs, but calls no callbacks and
// frees nothing; TearDown and DestroyPending do that later.
void KillTree(SceneObject& o, Scheduler& scheduler) {
    ObjectTable::Kill(o);
    for (auto& c : o.components()) {
        if (!c->Alive()) continue;
        ObjectTable::Kill(*c);
        scheduler.CancelOwnedBy(c.get(), false);
    }
    for (auto& ch : o.childList()) KillTree(*ch, scheduler);
}
}  // namespace

void Runtime::RequestDestroy(SceneObject& o) {
    // A repeated request, or one for an object inside an already killed subtree, ends here, so no
    // object is queued twice.
    if (!o.Alive()) return;
    KillTree(o, scheduler_);
    destroyObjects_.push_back(&o);
}

void Runtime::RequestDestroy(Component& c) {
    if (!c.Alive()) return;
    ObjectTable::Kill(c);
    scheduler_.CancelOwnedBy(&c, false);
    destroyComponents_.push_back(&c);
}

void Runtime::TearDown(Component& c) {
    if (c.tornDown_) return;
    // Set first, so a second visit, through the object's own request and then its parent's, does
    // nothing. OnDestroy is called only if Awake was, so a component that never woke leaves
    // silently.
    c.tornDown_ = true;
    scheduler_.CancelOwnedBy(&c, false);
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        Guarded([&c] { c.OnDisable(); });
    }
    if (c.awoken_) Guarded([&c] { c.OnDestroy(); });
    Unlist(c);
}

// Children first; then this object's components in the order they were added.
void Runtime::TearDown(SceneObject& o) {
    if (!o.Alive()) {
        // Already killed by a request: only the callbacks are left.
    } else {
        // Reached when a scene is unloaded or the runtime shuts down: the whole subtree's handles
        // die before its first callback runs.
        KillTree(o, scheduler_);
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) TearDown(*o.children_[i]);
    for (std::size_t i = 0; i < o.components_.size(); ++i) TearDown(*o.components_[i]);
}

void Runtime::Unlist(Component& c) {
    if (c.listIndex_ >= 0 && std::size_t(c.listIndex_) < components_.size() && components_[c.listIndex_] == &c) {
        // A hole rather than an erase, so index loops over components_ skip nobody and the other
        // components' listIndex_ stays right.
        components_[c.listIndex_] = nullptr;
        componentsHaveHoles_ = true;
    }
    c.listIndex_ = -1;
}

void Runtime::CompactComponents() {
    if (!componentsHaveHoles_) return;
    // Slides the survivors down and renumbers them: [A, null, C] becomes [A, C], with C's
    // listIndex_ going from 2 to 1.
    std::size_t w = 0;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (Component* c = components_[i]) {
            c->listIndex_ = std::int32_t(w);
            components_[w++] = c;
        }
    }
    components_.resize(w);
    componentsHaveHoles_ = false;
    // This reads the components themselves, so compaction must come before their memory is freed.
    auto torn = [](Component* c) { return c->tornDown_; };
    std::erase_if(startPending_, torn);
    std::erase_if(fixedList_, torn);
    std::erase_if(updateList_, torn);
    std::erase_if(lateList_, torn);
    std::erase_if(awakePending_, torn);
}

namespace {
// The list owns its objects, so erasing the entry frees the object with all its children and
// components.
void Detach(SceneObject& o, std::vector<std::unique_ptr<SceneObject>>& list) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &o; });
    if (it != list.end()) list.erase(it);
}
}  // namespace

// Each round handles what the round before it requested. After 16 rounds the remainder stays
// queued for the next frame, so callbacks that keep requesting destruction cannot hang this one.
void Runtime::DestroyPending() {
    // OnDestroy may ask for more destruction; those requests are carried out in the same pass.
    for (int round = 0; round < 16 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
        auto objects = std::move(destroyObjects_);
        auto comps = std::move(destroyComponents_);
        destroyObjects_.clear();
        destroyComponents_.clear();
        for (SceneObject* o : objects) TearDown(*o);
        for (Component* c : comps) TearDown(*c);
        // Free only the topmost of each destroyed subtree; a parent that is still alive keeps its
        // children list. Decided before anything is freed, so no pointer here dangles.
        std::vector<SceneObject*> tops;
        // If a child and its parent were both requested, only the parent is listed, and the child
        // is freed with it.
        for (SceneObject* o : objects)
            if (!o->parent_ || o->parent_->Alive()) tops.push_back(o);
        // A component whose owner is dying too is left out, as it goes with the owner; erasing it
        // here as well would free it twice.
        std::vector<Component*> ownComps;
        for (Component* c : comps)
            if (c->owner_->Alive()) ownComps.push_back(c);
        CompactComponents();
        for (Component* c : ownComps) {
            auto& list = c->owner_->components_;
            list.erase(std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }));
        }
        for (SceneObject* o : tops) Detach(*o, o->parent_ ? o->parent_->children_ : o->scene_->roots_);
    }
    CompactComponents();
}

// ---------------------------------------------------------------------------------------- Scenes

void Runtime::ApplySceneRequests() {
    if (sceneRequests_.empty()) return;
    // Requests still loading are put back for the next frame, and so are those a builder makes
    // meanwhile. If two are ready, both load in turn, the second replacing the first.
    auto requests = std::move(sceneRequests_);
    sceneRequests_.clear();
    for (auto& r : requests) {
        if (r.operation && !r.operation->Advance()) {  // still loading, or waiting for permission
            sceneRequests_.push_back(std::move(r));
            continue;
        }
        LoadSceneNow(r.name, r.builder);
        if (r.operation) r.operation->Complete();
    }
}

void Runtime::LoadSceneNow(const std::string& name, const SceneManager::Builder& builder) {
    // Unload: callbacks first, then drop pending work that points into the old scene, then free it.
    std::unique_ptr<Scene> old = std::move(active_);
    // The new scene is in place before the old one's callbacks run, so active_ is not null while
    // they do.
    active_ = std::make_unique<Scene>(name);
    for (std::size_t i = 0; i < old->roots_.size(); ++i) TearDown(*old->roots_[i]);
    // TearDown has already run these objects' callbacks and the scene is about to free them, so a
    // request left here would dangle in DestroyPending. Requests for objects in the persistent
    // scene stay.
    std::erase_if(destroyObjects_, [&](SceneObject* o) { return o->scene_ == old.get(); });
    std::erase_if(destroyComponents_, [&](Component* c) { return c->owner_->scene_ == old.get(); });
    CompactComponents();
    old.reset();

    {
        // The inner scope closes the batch before SceneLoaded, so systems and listeners meet a
        // scene whose active components are already awake.
        AwakeBatch batch;
        Guarded([&] { builder(*active_); });
    }
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneLoaded(*active_);
    sceneLoaded_.Invoke(*active_);
}

}  // namespace engine
