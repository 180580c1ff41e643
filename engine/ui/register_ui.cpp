// The UI module's content names: one line per type.
#include "engine/ui/register_ui.h"

#include "engine/content/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/material.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"

namespace engine {

// Binds each concrete UI type to the string content uses for it, components through Component and
// Material through Asset. The shared bases Graphic and Selectable have no line of their own. The
// strings stand apart from the C++ names: a class can be renamed freely, but a changed string no
// longer matches content holding the old one.
void RegisterUiTypes(TypeRegistry& r) {
    r.Component<Canvas>("Canvas");
    r.Component<CanvasScaler>("CanvasScaler");
    r.Component<RectTransform>("RectTransform");
    r.Component<Image>("Image");
    r.Component<Text>("Text");
    r.Component<Button>("Button");
    r.Component<InputField>("InputField");
    r.Component<Scrollbar>("Scrollbar");
    r.Component<ScrollView>("ScrollView");
    r.Component<Mask>("Mask");
    r.Asset<Material>("Material");
}

}  // namespace engine
