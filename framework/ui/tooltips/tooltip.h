// Tooltip: one popup message. Show sets its text, waits 0.6 + 0.3 of the duration in scaled game time
// and then destroys this popup's own object, so call it on a copy (TooltipManager does), never on the
// template. Like every routine, it runs only while the popup is active.
#pragma once
#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace GameEngine::Core::Tooltips {

class Tooltip : public engine::Component {
public:
    engine::Ref<engine::SceneObject> container;  // content: the popup's visual container
    engine::Ref<engine::Text> txtTooltip;        // content: receives the message

    template <class V>
    void Fields(V& v) {
        v("container", container);
        v("txtTooltip", txtTooltip);
    }

    // Starts the popup routine on this popup (which ends by destroying it).
    void Show(const std::string& content, float duration);

private:
    engine::Routine Popup(std::string content, float duration);
};

}  // namespace GameEngine::Core::Tooltips
