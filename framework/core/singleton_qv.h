// QV_Singleton<T>: the monetisation layer's one-instance component base. Like Singleton<T> but
// without a lock, a log line or persistence: a created instance sits on an object named after the
// short type name ("MediationManager") in the active scene.
//
// The type closes for the rest of the Runtime when a T runs this base's OnDestroy (the remembered instance
// and the closing are the Runtime's values, engine/core/runtime_values.h); a subclass that overrides OnDestroy without
// calling it never closes its type, and its next access searches and creates again. A second copy of a
// persistent T that stood down at creation (ClaimService) does not close it: it never served. Exists() only
// tests the remembered instance: it neither searches nor creates.
#pragma once
#include <string>

#include "engine/content/type_name.h"
#include "engine/core/ref.h"
#include "engine/core/runtime_values.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/persistent_service.h"

namespace QuorvaneSDK {

template <class T>
class QV_Singleton : public engine::Component {
public:
    // T or none, silently none once closed. The pointer is for the call.
    static T* Instance() {
        if (_isQuit) return nullptr;
        engine::Ref<T>& remembered = instance;
        if (!remembered) remembered = engine::FindFirstActive<T>();
        if (!remembered) {
            engine::SceneObject* object = engine::CreateObject(std::string(engine::ShortName(engine::QualifiedName<T>())));
            remembered = object->AddComponent<T>();
        }
        return remembered.Get();
    }
    static bool Exists() { return bool(instance); }

    // The content editor's reset: forgets the remembered instance; a closed type stays closed.
    void Reset() { instance = nullptr; }

protected:
    void OnDestroy() override {
        if (!standingDown_) _isQuit = true;
    }
    // For the Awake of a T that persists: GameEngine::Core::Extension::KeepOneCopy. False for a second
    // copy, whose object is being destroyed; its Awake returns at once.
    bool ClaimService() {
        if (GameEngine::Core::Extension::KeepOneCopy(static_cast<T&>(*this))) return true;
        standingDown_ = true;
        return false;
    }

    static inline engine::RuntimeValue<engine::Ref<T>> instance;
    static inline engine::RuntimeValue<bool> _isQuit{false};

private:
    bool standingDown_ = false;
};

}  // namespace QuorvaneSDK
