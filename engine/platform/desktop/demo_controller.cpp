// DemoController: hold buttons, keys, a hop, the sprite frames and the demo's draw list.
#include "engine/platform/desktop/demo_controller.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"

namespace engine::desktop {
namespace {

// The controller enabled last, not owned; OnEnable sets it and ActiveDrawList reads it.
DemoController* g_active = nullptr;

void SetQuad(DrawQuad& q, Rect r, const Sprite* sprite, Color color, StencilState stencil = {}) {
    q = DrawQuad::FromRect(r, sprite, color, stencil);
}

}  // namespace

Rect DemoButtonRect(DemoButton b, int screenWidth) {
    // All sizes come from the width, so the buttons stay square at any height. At width 1000 a
    // side is 220 and a margin 50: Left starts at x 50, Right at 320 and Jump at 730.
    const float w = float(screenWidth), side = w * 0.22f, margin = w * 0.05f;
    switch (b) {
        case DemoButton::Left: return {margin, margin, side, side};
        case DemoButton::Right: return {margin * 2 + side, margin, side, side};
        default: return {w - margin - side, margin, side, side};
    }
}

void DemoController::OnEnable() { g_active = this; }
void DemoController::OnDisable() {
    // When another controller has been enabled since, it owns the pointer and must keep it.
    if (g_active == this) g_active = nullptr;
}

const DrawList* DemoController::ActiveDrawList() { return g_active ? &g_active->list_ : nullptr; }

bool DemoController::Pressed(DemoButton b) const {
    // Several pointers may hold the same button, which then stays pressed until the last of them
    // lets go.
    for (int p : pointerButton_)
        if (p == int(b) + 1) return true;
    return false;
}

// A press takes the button under it; the release frees what that pointer took, wherever it is.
void DemoController::TrackPointers() {
    for (const PointerEvent& e : Input::PointerEvents()) {
        // The id indexes the array directly, so pointers outside 0..7 are ignored.
        if (e.pointerId < 0 || std::size_t(e.pointerId) >= pointerButton_.size()) continue;
        int& slot = pointerButton_[std::size_t(e.pointerId)];
        if (e.phase == PointerPhase::Up) {
            slot = 0;
        } else if (e.phase == PointerPhase::Down) {
            // Cleared first, so a press outside the buttons leaves this pointer holding nothing,
            // even if its earlier release never arrived.
            slot = 0;
            for (int b = 0; b < int(DemoButton::Count); ++b)
                if (DemoButtonRect(DemoButton(b), Application::screenWidth()).Contains(e.screen))
                    slot = b + 1;
        }
    }
}

void DemoController::Update() {
    TrackPointers();
    SpriteRenderer* r = character.Get();
    if (!r) return;
    Transform& t = r->transform();
    // The height at the first update with a character becomes the floor for every hop. grounded_
    // only records that this height is known; airborne_ tells whether a hop is under way.
    if (!grounded_) {
        groundY_ = t.position().y;
        grounded_ = true;
    }
    const bool left = Pressed(DemoButton::Left) || Input::GetKey(Key::Left) || Input::GetKey(Key::A);
    const bool right = Pressed(DemoButton::Right) || Input::GetKey(Key::Right) || Input::GetKey(Key::D);
    const bool up = Pressed(DemoButton::Jump) || Input::GetKey(Key::Up) || Input::GetKey(Key::W) || Input::GetKey(Key::Space);
    const float dt = Time::deltaTime();
    // Left and right together cancel to 0: the character stands still and keeps its facing.
    const float dir = float(int(right) - int(left));
    Vec3 p = t.position();
    // Applied without input too, so a character placed outside the range is pulled in. std::clamp
    // needs minX <= maxX.
    p.x = std::clamp(p.x + dir * speed * dt, minX, maxX);
    if (dir != 0) facingLeft_ = dir < 0;
    // No hop starts in mid-air, but holding the button starts a new one on the update after
    // landing.
    if (up && !airborne_) {
        airborne_ = true;
        vy_ = jumpSpeed;
    }
    if (airborne_) {
        // Speed changes before position. With the defaults and dt 0.02, the first step gives vy_
        // 8.5 and a rise of 0.17.
        vy_ -= gravity * dt;
        p.y += vy_ * dt;
        if (p.y <= groundY_) {
            p.y = groundY_;
            airborne_ = false;
            vy_ = 0;
        }
    }
    t.SetPosition(p);
    // Standing still resets the clock, so a walk starts on walk1; frames swap every 0.12 seconds.
    // At 0.13 the quotient truncates to 1, giving walk2; at 0.30 it is 2, walk1 again.
    walkClock_ = dir != 0 ? walkClock_ + dt : 0;
    r->flipX = facingLeft_;
    if (airborne_)
        r->sprite = jump;
    else if (dir != 0)
        r->sprite = int(walkClock_ / 0.12f) % 2 == 0 ? walk1 : walk2;
    else
        r->sprite = idle;
}

// Separate from Update, which returns early without a character, so the buttons and caption are
// still drawn then.
void DemoController::LateUpdate() { BuildDrawList(); }

void DemoController::BuildDrawList() {
    list_.Clear();
    const int w = Application::screenWidth(), h = Application::screenHeight();
    auto addQuad = [&](Rect r, const Sprite* sprite, Color color, StencilState stencil = {}) {
        // The index is taken before the quad is appended, so it names the quad added on the next
        // line.
        list_.items.push_back({DrawItem::Kind::Quad, std::uint32_t(list_.quads.size())});
        SetQuad(list_.quads.emplace_back(), r, sprite, color, stencil);
    };
    for (int b = 0; showButtons && b < int(DemoButton::Count); ++b) {
        const auto& sprite = Pressed(DemoButton(b)) ? buttonOn[std::size_t(b)] : buttonOff[std::size_t(b)];
        addQuad(DemoButtonRect(DemoButton(b), w), sprite.get(), Color::White());
    }
    if (!caption.empty()) {
        // Entries from textCount on are free for reuse; one is appended only when none is left.
        if (list_.texts.size() <= list_.textCount) list_.texts.emplace_back();
        DrawText& t = list_.texts[list_.textCount];
        if (t.text != caption) t.text = caption;
        t.rect = {0, float(h) * 0.86f, float(w), float(h) * 0.1f};
        t.fontSize = float(w) * 0.09f;
        t.color = Color::White();
        t.align = TextAlign::Center;
        list_.items.push_back({DrawItem::Kind::Text, std::uint32_t(list_.textCount++)});
    }
    if (overlayHole) {
        // The hole: the circle writes 1 into the stencil only; the overlay then covers where it is not 1.
        Vec2 c{float(w) * 0.5f, float(h) * 0.5f};
        // Without a character or a main camera the hole stays at the screen's centre.
        if (SpriteRenderer* r = character.Get(); r && Camera::main()) c = Camera::main()->WorldToScreen(r->transform().position().xy());
        const Rect hole{c.x - holeRadius, c.y - holeRadius, 2 * holeRadius, 2 * holeRadius};
        addQuad(hole, circle.get(), Color::White(), {StencilCompare::Always, 1, true, false});
        addQuad({0, 0, float(w), float(h)}, nullptr, Color{0.06f, 0.05f, 0.12f, 1}, {StencilCompare::NotEqual, 1, false, true});
    }
}

bool DemoController::WriteState(const std::string& path) const {
    const SpriteRenderer* r = character.Get();
    if (!r) return false;
    const Vec3 p = r->transform().position();
    const Rect b = DemoButtonRect(DemoButton::Right, Application::screenWidth());
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "w");
    if (!f) return false;
    // The button's y is flipped to count from the top: on a 1000 by 2000 screen its centre, 430
    // across and 160 up, is written as 430 1840.
    std::fprintf(f, "x %.4f\ny %.4f\nfacing %s\nframe %lld\nright_button %.0f %.0f\n", p.x, p.y, facingLeft_ ? "left" : "right",
                 static_cast<long long>(Time::frameCount()), b.x + b.width / 2,
                 float(Application::screenHeight()) - (b.y + b.height / 2));
    const bool ok = std::fclose(f) == 0;
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return ok && !ec;
}

}  // namespace engine::desktop
