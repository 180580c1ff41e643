// The test-ad overlay: built from plain UI elements on a top-most canvas.
#include "engine/services/simulation/test_ad_overlay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// Anchored to a part of the parent: anchors (min, max) in parent fractions, pivot, offset and size in
// pixels beyond the anchors' span.
RectTransform& Place(SceneObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    // An existing RectTransform is reused, so an object can be placed again later, as the close
    // button and the placeholders are.
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) rt = o.AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return *rt;
}

SceneObject& Stretch(SceneObject& o) {
    // With the anchors on opposite corners and no extra size, the rectangle equals the parent's
    // and follows it when the parent is resized.
    Place(o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return o;
}

Image& AddImage(SceneObject& o, Color color) {
    auto* image = o.AddComponent<Image>();
    image->color = color;
    return *image;
}

Text& AddLabel(SceneObject& parent, const std::string& name, const std::string& text, int fontSize, Vec2 anchor,
               Vec2 size, Color color = Color::White()) {
    SceneObject* o = CreateObject(name, &parent);
    Place(*o, anchor, anchor, {0.5f, 0.5f}, {0, 0}, size);
    auto* label = o->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    // The label lies in front of the button or screen it belongs to; as a raycast target it would
    // take the presses meant for that.
    label->raycastTarget = false;
    return *label;
}

// Takes the address of the handler, not the handler itself: the buttons are built before the Show
// methods store their callbacks. The pointed-to function must outlive the button, which is why
// callers pass members of the overlay.
Button& AddButton(SceneObject& parent, const std::string& name, const std::string& label, Color color, Vec2 anchor,
                  Vec2 size, int fontSize, std::function<void()>* handler) {
    SceneObject* o = CreateObject(name, &parent);
    Place(*o, anchor, anchor, {0.5f, 0.5f}, {0, 0}, size);
    AddImage(*o, color);
    auto* button = o->AddComponent<Button>();
    button->onClick.Add([handler] {
        // Looked up at press time, so a press after the handler was cleared does nothing.
        if (*handler) (*handler)();
    });
    AddLabel(*o, "Label", label, fontSize, {0.5f, 0.5f}, size, Color::Black());
    return *button;
}

float ScreenHeight() { return float(std::max(1, Application::screenHeight())); }
// A dpi of zero or less counts as 160, which makes 1 dp one pixel; a dpi of 320 gives 2 pixels.
float PixelsPerDp() { return (Application::dpi() > 0 ? Application::dpi() : 160.0f) / 160.0f; }
// Text scales with the screen height but stays at 8 or more: 0.02 of 1920 gives 38, while 0.02 of
// 200 would give 4 and becomes 8.
int FontSize(float fraction) { return std::max(8, int(std::lround(ScreenHeight() * fraction))); }

}  // namespace

// Makes the canvas on first use and again if the object is gone. The screen and dialog references
// are reset with it, since those objects were children of the old canvas.
SceneObject& TestAdOverlay::Root() {
    if (!root_) {
        SceneObject* o = CreateObject("ServiceOverlay");
        // Keeps the overlay alive across scene changes.
        MarkPersistent(*o);
        o->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
        root_ = o;
        fullScreen_ = nullptr;
        consent_ = nullptr;
    }
    return *root_;
}

// ---------------------------------------------------------------------------------- full screen

void TestAdOverlay::BuildFullScreen() {
    SceneObject* screen = CreateObject("TestAdScreen", &Root());
    Stretch(*screen);
    AddImage(*screen, kScreenColor);
    // No colour change on press: the Button is only there to turn presses into clicks.
    auto* body = screen->AddComponent<Button>();
    body->transition = SelectionTransition::None;
    body->onClick.Add([this] {
        if (onClick_) onClick_();
    });
    const float h = ScreenHeight();
    const float w = float(std::max(1, Application::screenWidth()));
    AddLabel(*screen, "Title", "Test ad", FontSize(0.07f), {0.5f, 0.70f}, {w, h * 0.1f});
    // This text and the countdown start empty; ShowFullScreen and SetCountdown fill them in.
    kindText_ = &AddLabel(*screen, "Kind", "", FontSize(0.035f), {0.5f, 0.60f}, {w, h * 0.06f});
    countdownText_ = &AddLabel(*screen, "Countdown", "", FontSize(0.035f), {0.5f, 0.50f}, {w, h * 0.06f});
    SceneObject* notice = CreateObject("RewardNotice", screen);
    Place(*notice, {0.5f, 0.36f}, {0.5f, 0.36f}, {0.5f, 0.5f}, {0, 0}, {w * 0.8f, h * 0.07f});
    // Neither the notice nor its label takes presses, so a press there lands on the screen behind
    // and counts as a click on the ad.
    AddImage(*notice, kRewardColor).raycastTarget = false;
    AddLabel(*notice, "Label", "Reward granted", FontSize(0.03f), {0.5f, 0.5f}, {w * 0.8f, h * 0.07f});
    notice->SetActive(false);
    rewardNotice_ = notice;
    // 6% of the height, at least 24 pixels so it can still be hit on a small screen: 1920 gives
    // 115.2, 300 would give 18 and becomes 24.
    const float side = std::max(h * 0.06f, 24.0f);
    close_ = &AddButton(*screen, "btn_close", "X", kCloseColor, {0.5f, 0.5f}, {side, side}, FontSize(0.035f), &onClose_)
                  .gameObject();
    // Top-right corner, a margin in from the edges.
    Place(*close_, {1, 1}, {1, 1}, {1, 1}, {-side * 0.4f, -side * 0.4f}, {side, side});
    fullScreen_ = screen;
}

// A screen that is still up is replaced without running its onClose; its callbacks are simply
// overwritten.
void TestAdOverlay::ShowFullScreen(const std::string& kind, const std::string& network, std::function<void()> onClose,
                                   std::function<void()> onClick) {
    if (fullScreen_) Destroy(fullScreen_.Get());  // rebuilt for the current screen size
    BuildFullScreen();
    onClose_ = std::move(onClose);
    onClick_ = std::move(onClick);
    kindText_->text = kind + " \xC2\xB7 " + network;
    // No real countdown is negative, so the first SetCountdown writes its text even when the
    // previous ad ended on the same number.
    countdown_ = -1;
}

void TestAdOverlay::SetCountdown(int seconds) {
    // Called every frame while an ad shows, so the text is touched only when the whole second
    // changes. Without a screen there is no text to write to.
    if (!countdownText_ || seconds == countdown_) return;
    countdown_ = seconds;
    countdownText_->text = seconds > 0 ? fmt::format("Closes in {}", seconds) : std::string("Ad watched");
}

void TestAdOverlay::ShowRewardNotice() {
    if (rewardNotice_) rewardNotice_->SetActive(true);
}

void TestAdOverlay::HideFullScreen() {
    if (fullScreen_) Destroy(fullScreen_.Get());
    // Cleared here so that the queries report the screen as gone at once, whenever Destroy really
    // removes the object. The close button and notice queries test this reference too.
    fullScreen_ = nullptr;
    onClose_ = nullptr;
    onClick_ = nullptr;
}

// ------------------------------------------------------------------------------------- consent

void TestAdOverlay::BuildConsent() {
    SceneObject* dialog = CreateObject("ConsentDialog", &Root());
    Stretch(*dialog);
    // The dim layer has no Button: it swallows presses beside the panel without answering the
    // dialog, so only Accept or Decline does that.
    AddImage(*dialog, kDimColor);
    const float h = ScreenHeight();
    const float w = float(std::max(1, Application::screenWidth()));
    SceneObject* panel = CreateObject("Panel", dialog);
    Place(*panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {w * 0.86f, h * 0.42f});
    AddImage(*panel, kDialogColor);
    const Color ink{0.1f, 0.1f, 0.1f, 1};
    AddLabel(*panel, "Title", "Test consent", FontSize(0.035f), {0.5f, 0.85f}, {w * 0.8f, h * 0.06f}, ink);
    AddLabel(*panel, "Body", "This app asks for your consent to use", FontSize(0.02f), {0.5f, 0.62f},
             {w * 0.8f, h * 0.05f}, ink);
    AddLabel(*panel, "Body2", "your data for personalised ads.", FontSize(0.02f), {0.5f, 0.52f}, {w * 0.8f, h * 0.05f}, ink);
    // The button centres, at 0.28 and 0.72 of a panel 0.86 of the screen wide, are about 0.378 of
    // the screen width apart. At 0.34 each they leave a gap: on 1000 pixels, 340 wide and 38
    // between.
    const Vec2 buttonSize{w * 0.34f, h * 0.07f};
    accept_ = &AddButton(*panel, "btn_accept", "Accept", kAcceptColor, {0.72f, 0.2f}, buttonSize, FontSize(0.028f),
                         &onAccept_).gameObject();
    decline_ = &AddButton(*panel, "btn_decline", "Decline", kDeclineColor, {0.28f, 0.2f}, buttonSize, FontSize(0.028f),
                          &onDecline_).gameObject();
    consent_ = dialog;
}

// A dialog that is already open is replaced, and neither of its callbacks runs.
void TestAdOverlay::ShowConsent(std::function<void()> onAccept, std::function<void()> onDecline) {
    if (consent_) Destroy(consent_.Get());
    BuildConsent();
    onAccept_ = std::move(onAccept);
    onDecline_ = std::move(onDecline);
}

void TestAdOverlay::HideConsent() {
    if (consent_) Destroy(consent_.Get());
    consent_ = nullptr;
    onAccept_ = nullptr;
    onDecline_ = nullptr;
}

// -------------------------------------------------------------------------------- placeholders

int TestAdOverlay::AddPlaceholder(const std::string& label, Color color, Anchor anchor, int xDp, int yDp, int widthDp,
                                  int heightDp, std::function<void()> onClick) {
    SceneObject* o = CreateObject(fmt::format("Placeholder{}", nextPlaceholder_), &Root());
    AddImage(*o, color);
    auto* button = o->AddComponent<Button>();
    // Unlike the screen and dialog buttons, each placeholder's button owns its callback, because
    // several placeholders can exist at once.
    button->onClick.Add(std::move(onClick));
    Text& text = AddLabel(*o, "Label", label, FontSize(0.02f), {0.5f, 0.5f}, {0, 0}, Color::Black());
    // Fills the placeholder, so the label follows whatever size Layout gives it.
    Stretch(text.gameObject());
    o->SetActive(false);
    placeholders_.push_back({nextPlaceholder_, o, anchor, xDp, yDp, widthDp, heightDp});
    Layout(placeholders_.back());
    // Ids count up from 1 and are not reused, so the id of a removed placeholder never reaches a
    // later one.
    return nextPlaceholder_++;
}

// Turns the dp values into pixels with the current dpi: 320 x 50 dp at 320 dpi becomes 640 x 100
// pixels. Pivot and anchor are the same point in each case, so (0, 0) puts the placeholder flush
// against its edge or corner.
void TestAdOverlay::Layout(Placeholder& p) {
    if (!p.object) return;
    const float s = PixelsPerDp();
    const Vec2 size{float(p.width) * s, float(p.height) * s};
    switch (p.anchor) {
        case Anchor::TopLeft:
            // The canvas's y axis points up, so a distance down from the top is negative; from the
            // bottom edge, below, it stays positive.
            Place(*p.object, {0, 1}, {0, 1}, {0, 1}, {float(p.x) * s, -float(p.y) * s}, size);
            break;
        case Anchor::TopCentre:
            Place(*p.object, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {float(p.x) * s, -float(p.y) * s}, size);
            break;
        case Anchor::BottomCentre:
            Place(*p.object, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {float(p.x) * s, float(p.y) * s}, size);
            break;
    }
}

// An unknown id, or one whose object is gone, is ignored.
void TestAdOverlay::SetPlaceholderVisible(int id, bool visible) {
    for (auto& p : placeholders_)
        if (p.id == id && p.object) {
            if (visible) Layout(p);  // the screen may have changed since it was made
            p.object->SetActive(visible);
        }
}

void TestAdOverlay::RemovePlaceholder(int id) {
    for (auto& p : placeholders_)
        if (p.id == id && p.object) Destroy(p.object.Get());
    // The entry goes even when its object was already destroyed, so no dead entry stays in the
    // list.
    std::erase_if(placeholders_, [id](const Placeholder& p) { return p.id == id; });
}

// ------------------------------------------------------------------------------------- queries

SceneObject* TestAdOverlay::closeButton() { return fullScreen_ ? close_.Get() : nullptr; }
SceneObject* TestAdOverlay::acceptButton() { return consent_ ? accept_.Get() : nullptr; }
SceneObject* TestAdOverlay::declineButton() { return consent_ ? decline_.Get() : nullptr; }
// The notice exists, hidden, from the moment the screen is built, so its active flag decides
// whether it counts as shown.
SceneObject* TestAdOverlay::rewardNotice() {
    return fullScreen_ && rewardNotice_ && rewardNotice_->activeSelf() ? rewardNotice_.Get() : nullptr;
}
bool TestAdOverlay::fullScreenShown() const { return bool(fullScreen_); }
bool TestAdOverlay::consentShown() const { return bool(consent_); }
std::string TestAdOverlay::fullScreenKind() const {
    const Text* kind = kindText_.Get();
    return fullScreen_ && kind ? kind->text : std::string();
}

// Also returns a hidden placeholder; null means an unknown id or a destroyed object.
SceneObject* TestAdOverlay::placeholder(int id) {
    for (auto& p : placeholders_)
        if (p.id == id) return p.object.Get();
    return nullptr;
}

// New entries go to the back and removal keeps the order, which makes the result oldest first.
std::vector<SceneObject*> TestAdOverlay::visiblePlaceholders() {
    std::vector<SceneObject*> out;
    for (auto& p : placeholders_)
        if (p.object && p.object->activeSelf()) out.push_back(p.object.Get());
    return out;
}

}  // namespace engine
