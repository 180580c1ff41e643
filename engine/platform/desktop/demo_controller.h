// DemoController: the demo scene's stand-in for the game's player until gameplay exists. The three
// on-screen hold buttons (left, right, jump; pressed by pointers) and the keys left/A, right/D and
// up/W/space move the character sideways and make it hop, with no physics; its sprite shows idle,
// walk and jump frames and faces the way it last moved.
//
// Also draws the buttons (and, when asked, a caption and a cutout overlay with a round hole over the
// character) into its DrawList, which the render system reads through DemoController::ActiveDrawList.
#pragma once
#include <array>
#include <string>

#include "engine/core/ref.h"
#include "engine/render/art/art_library.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"

namespace engine::desktop {

enum class DemoButton { Left, Right, Jump, Count };

// A button's place in screen pixels (origin lower left) on a screen that wide: along the bottom edge.
Rect DemoButtonRect(DemoButton b, int screenWidth);

class DemoController : public Component {
public:
    Ref<SpriteRenderer> character;
    float speed = 4;          // world units a second
    float jumpSpeed = 9;      // upward speed at take-off
    float gravity = 25;       // world units a second squared, while hopping
    float minX = -4, maxX = 4;
    std::string caption;      // drawn at the top when not empty
    bool showButtons = true;
    bool overlayHole = false; // the cutout overlay, its hole centred on the character
    float holeRadius = 150;   // pixels

    // Sprites, looked up once when the scene is built.
    AssetRef<Sprite> idle, walk1, walk2, jump;
    std::array<AssetRef<Sprite>, 3> buttonOff, buttonOn;
    AssetRef<Sprite> circle;

    bool Pressed(DemoButton b) const;
    bool facingLeft() const { return facingLeft_; }

    // The enabled controller's draw list, or null.
    static const DrawList* ActiveDrawList();
    // Writes "x y facing" and the right button's centre in window pixels from the top left, to a
    // temporary file renamed over `path`, so a reader never sees half a file.
    bool WriteState(const std::string& path) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void TrackPointers();
    void BuildDrawList();

    DrawList list_;
    std::array<int, 8> pointerButton_{};  // per pointer id 0..7: pressed button + 1, 0 for none
    float groundY_ = 0, vy_ = 0, walkClock_ = 0;
    bool airborne_ = false, facingLeft_ = false, grounded_ = false;
};

}  // namespace engine::desktop
