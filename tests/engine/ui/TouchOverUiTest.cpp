#include "UiFixture.h"

using namespace Engine;
using namespace Engine::Ui;

// "Is this touch over a UI control", answered by the UI layer for the gameplay
// (a finger on a button must not steer or fire the tank).
TEST_F(UiTest, EachFingerIsOverUiOnlyWhileOnAGraphicThatTakesTouches) {
    MakeButton(root, "Button", "", "GO", {-270, 0}, {300, 200});  // left half, screen x 57..207
    auto* picture = MakeImage(root, "Picture", "", {270, 0}, {300, 200});
    picture->raycastTarget = false;
    Frame();

    const Vec2 onButton{135, 480}, onPicture{405, 480}, onNothing{270, 100};

    // Three fingers: on the button, on a picture, on the field.
    Input::FingerDown(0, onButton);
    Input::FingerDown(1, onNothing);
    Input::FingerDown(2, onPicture);
    Frame();
    EXPECT_TRUE(Input::IsTouchOverUI(0));
    EXPECT_FALSE(Input::IsTouchOverUI(1));
    EXPECT_FALSE(Input::IsTouchOverUI(2));
    EXPECT_FALSE(Input::IsTouchOverUI(5));  // no such finger

    // A finger that slides off the button is no longer over it.
    Input::FingerMove(0, onNothing);
    Frame();
    EXPECT_FALSE(Input::IsTouchOverUI(0));

    // A hidden control takes no touches.
    Input::FingerMove(0, onButton);
    Frame();
    EXPECT_TRUE(Input::IsTouchOverUI(0));
    world.Find("Button")->SetActive(false);
    EXPECT_FALSE(Input::IsTouchOverUI(0));
}
