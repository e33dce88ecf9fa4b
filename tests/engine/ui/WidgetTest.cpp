#include "UiFixture.h"

#include "engine/io/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/VectorSprite.h"

using namespace Engine;
using namespace Engine::Ui;

// Button at canvas centre, 400x200 canvas units = screen (170..370, 430..530).
TEST_F(UiTest, ButtonClicksOnlyWhenPressedAndReleasedOverIt) {
    int clicks = 0;
    auto* b = MakeButton(root, "Play", "", "Play", {0, 0}, {400, 200}, [&] { ++clicks; });
    Frame();
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
    // Released outside: no click.
    Down({270, 480});
    EXPECT_TRUE(b->isPressed());
    MoveTo({270, 700});
    Up({270, 700});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->isPressed());
    // Pressed outside and released over it: no click either.
    Down({20, 20});
    Up({270, 480});
    EXPECT_EQ(clicks, 1);
    // Not interactable, directly or through a CanvasGroup. A tap on a switched-off
    // button is refused (the place to say why); a locked group refuses nothing.
    int refused = 0;
    b->onRefused.Subscribe(b, [&] { ++refused; });
    b->interactable = false;
    Tap({270, 480});
    EXPECT_EQ(refused, 1);
    b->Press();
    EXPECT_EQ(refused, 1) << "only a touch is refused";
    b->interactable = true;
    auto* group = root->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(refused, 1);
    group->interactable = true;
    Tap({270, 480});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(refused, 1);
}

TEST_F(UiTest, PointerOverUiFindsRaycastTargetsOnly) {
    auto* panel = MakeImage(root, "Panel", "", {0, 0}, {400, 200}, Color::White());
    auto* label = MakeText(root, "Label", "Score", 40, {0, 600}, {400, 100});
    Frame();
    EXPECT_TRUE(Input::IsPointerOverUI({270, 480}));
    EXPECT_FALSE(Input::IsPointerOverUI({270, 800}));
    EXPECT_FALSE(Input::IsPointerOverUI({270, 180}));  // texts do not take touches by default
    label->raycastTarget = true;
    EXPECT_TRUE(Input::IsPointerOverUI({270, 180}));
    panel->raycastTarget = false;
    EXPECT_FALSE(Input::IsPointerOverUI({270, 480}));
    panel->raycastTarget = true;
    panel->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_FALSE(Input::IsPointerOverUI({270, 480}));
    // The touch of a finger that is over the UI.
    Input::FingerDown(3, {270, 180});
    Frame();
    EXPECT_TRUE(Input::IsTouchOverUI(3));
    Input::FingerUp(3, {270, 180});
    Frame();
}

TEST_F(UiTest, TopmostCanvasAndLaterSiblingTakeTheTouch) {
    int under = 0, over = 0, popup = 0;
    MakeButton(root, "Under", "", "", {0, 0}, {400, 200}, [&] { ++under; });
    MakeButton(root, "Over", "", "", {0, 0}, {200, 200}, [&] { ++over; });
    Frame();
    Tap({270, 480});
    EXPECT_EQ(std::make_pair(under, over), std::make_pair(0, 1));
    Tap({190, 480});  // only the wider button lies there
    EXPECT_EQ(under, 1);
    auto* top = MakeCanvas("Popup", 10);
    MakeButton(top->gameObject(), "Ok", "", "", {0, 0}, {100, 100}, [&] { ++popup; });
    Frame();
    Tap({270, 480});
    EXPECT_EQ(std::make_tuple(under, over, popup), std::make_tuple(1, 1, 1));
}

TEST_F(UiTest, ToggleGroupKeepsExactlyOneOn) {
    auto* groupObj = MakeRect(root, "Tabs", {0, -800}, {1080, 200});
    auto* group = groupObj->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::vector<int> changes(3);
    for (int i = 0; i < 3; ++i) {
        tabs.push_back(MakeToggle(groupObj->gameObject(), "Tab", "", "", {-360.0f + 360 * i, 0}, {300, 200}, false, group));
        tabs[i]->onValueChanged.Subscribe([&changes, i](bool) { ++changes[i]; });
    }
    Frame();
    // Start turns the first on when none is.
    EXPECT_TRUE(tabs[0]->isOn());
    auto tapTab = [&](int i) { Tap({270.0f + 180 * (i - 1), 880}); };
    tapTab(2);
    EXPECT_EQ(std::make_tuple(tabs[0]->isOn(), tabs[1]->isOn(), tabs[2]->isOn()), std::make_tuple(false, false, true));
    EXPECT_EQ(group->ActiveToggle(), tabs[2]);
    // Tapping the one that is on keeps it on.
    tapTab(2);
    EXPECT_TRUE(tabs[2]->isOn());
    tabs[1]->SetIsOn(true);
    EXPECT_EQ(std::make_tuple(tabs[0]->isOn(), tabs[1]->isOn(), tabs[2]->isOn()), std::make_tuple(false, true, false));
    EXPECT_EQ(changes, (std::vector<int>{2, 1, 2}));
    // Check marks follow the state.
    EXPECT_TRUE(tabs[1]->graphic->enabled());
    EXPECT_FALSE(tabs[2]->graphic->enabled());
    group->allowSwitchOff = true;
    tapTab(1);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiTest, SliderDragsToWholeNumbersAndClamps) {
    // 800 canvas units wide at the centre: screen x 70..470.
    auto* s = MakeSlider(root, "Volume", {0, 0}, {800, 60}, 0, 10, true, 0);
    std::vector<float> values;
    s->onValueChanged.Subscribe([&](float v) { values.push_back(v); });
    Frame();
    Down({70 + 400 * 0.33f, 480});  // 3.3 -> 3
    EXPECT_EQ(s->value(), 3);
    MoveTo({70 + 400 * 0.36f, 480});  // 3.6 -> 4
    MoveTo({70 + 400 * 0.38f, 480});  // still 4: no event
    MoveTo({600, 480});               // beyond the end
    Up({600, 480});
    EXPECT_EQ(s->value(), 10);
    EXPECT_EQ(values, (std::vector<float>{3, 4, 10}));
    // Fill and handle follow the value.
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 1);
    s->SetValue(2.5f);
    EXPECT_EQ(s->value(), 3);  // rounded
    s->SetValueWithoutNotify(-5);
    EXPECT_EQ(s->value(), 0);
    EXPECT_FLOAT_EQ(s->handleRect->anchorMin.x, 0);
    EXPECT_EQ(values.size(), 4u);

    auto* f = MakeSlider(root, "Sound", {0, -400}, {800, 60}, 0, 1, false, 0);
    f->SetValue(0.99f);
    EXPECT_FLOAT_EQ(f->value(), 0.99f);
    EXPECT_EQ(static_cast<int>(f->value()), 0);
}

TEST_F(UiTest, ScrollRectNormalisedPositionDragAndInertia) {
    // A 600-unit viewport over 10 items of 180 + 20 spacing = 1980 units of content.
    auto* sr = MakeScrollView(root, "List", {0, 0}, {600, 600}, true, 20);
    for (int i = 0; i < 10; ++i) MakeButton(sr->content->gameObject(), "Item", "", "", {}, {500, 180});
    Frame();
    EXPECT_NEAR(sr->content->size().y, 1980, 0.01f);
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 1, 1e-4f);  // starts at the top
    sr->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(sr->content->anchoredPosition.y, 1380, 0.01f);
    sr->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 0.5f, 1e-4f);
    sr->SetNormalizedPosition({0, 1});
    EXPECT_NEAR(sr->content->anchoredPosition.y, 0, 0.01f);

    // Dragging up 100 px (200 units) scrolls down the list; a button under the finger is not clicked.
    int clicks = 0;
    sr->content->gameObject()->children()[0]->GetComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    Drag({270, 400}, {270, 300}, 5, false);
    EXPECT_NEAR(sr->content->anchoredPosition.y, 200, 1);
    Up({270, 300});
    EXPECT_EQ(clicks, 0);
    float afterRelease = sr->content->anchoredPosition.y;
    Frame(10);
    EXPECT_GT(sr->content->anchoredPosition.y, afterRelease);  // inertia carries on
    Frame(300);
    EXPECT_NEAR(sr->velocity().y, 0, 1e-3f);

    // Pulled past the top, it springs back.
    sr->SetNormalizedPosition({0, 1});
    Drag({270, 300}, {270, 500}, 5);
    EXPECT_LT(sr->content->anchoredPosition.y, 0);
    Frame(120);
    EXPECT_NEAR(sr->content->anchoredPosition.y, 0, 0.5f);
}

TEST_F(UiTest, PageViewSnapsToPages) {
    auto* pv = MakePageView(root, "Pages", {0, 0}, {1080, 1920});
    for (int i = 0; i < 4; ++i) MakePage(pv, "Page");
    std::vector<int> changed;
    pv->onPageChanged.Subscribe([&](int p) { changed.push_back(p); });
    pv->flickSpeed = 1e9f;  // slow drags only: the nearest page wins
    Frame();
    EXPECT_EQ(pv->pageCount(), 4);
    // A drag of 40% of a page falls back, 60% turns it.
    Drag({400, 480}, {400 - 540 * 0.4f, 480}, 8);
    Frame(30);
    EXPECT_EQ(pv->currentPage(), 0);
    EXPECT_NEAR(pv->content->anchoredPosition.x, 0, 0.01f);
    Drag({400, 480}, {400 - 540 * 0.6f, 480}, 8);
    Frame(30);
    EXPECT_EQ(pv->currentPage(), 1);
    EXPECT_NEAR(pv->content->anchoredPosition.x, -1080, 0.01f);
    // A quick flick turns one page even when short.
    pv->flickSpeed = 800;
    Drag({400, 480}, {340, 480}, 2);
    Frame(30);
    EXPECT_EQ(pv->currentPage(), 2);
    // Set in code, animated on unscaled time: works while the game is paused.
    Time::SetTimeScale(0);
    pv->SetPage(0, true);
    EXPECT_EQ(pv->currentPage(), 0);
    EXPECT_NE(pv->content->anchoredPosition.x, 0);
    Frame(30);
    EXPECT_NEAR(pv->content->anchoredPosition.x, 0, 0.01f);
    Time::SetTimeScale(1);
    pv->SetPage(9, false);  // clamped
    EXPECT_EQ(pv->currentPage(), 3);
    EXPECT_EQ(changed, (std::vector<int>{1, 2, 0, 3}));
}

TEST_F(UiTest, SwipesGoToTheHandlerOfTheirDirection) {
    // A vertical list on the first page of a page view (the main menu's layout).
    auto* pv = MakePageView(root, "Pages", {0, 0}, {1080, 1920});
    auto* page = MakePage(pv, "Page0");
    MakePage(pv, "Page1");
    auto* list = MakeScrollView(page->gameObject(), "List", {0, 0}, {800, 1200}, true, 10);
    for (int i = 0; i < 12; ++i) MakeImage(list->content->gameObject(), "Row", "", {}, {700, 200});
    pv->flickSpeed = 1e9f;
    Frame();
    Drag({270, 480}, {270, 330}, 6);  // up: scrolls the list
    Frame(60);
    EXPECT_GT(list->content->anchoredPosition.y, 250);
    EXPECT_EQ(pv->currentPage(), 0);
    Drag({450, 480}, {100, 490}, 8);  // sideways across the list: turns the page
    Frame(30);
    EXPECT_EQ(pv->currentPage(), 1);
}

// Canvas units (x, y) are screen (270 + x / 2, 480 - y / 2).
TEST_F(UiTest, RaycastTakesChildrenOverParentsInsideTheirMasksAndFingersFrameByFrame) {
    auto* back = MakeImage(root, "Back", "", {0, 0}, {400, 400});
    MakeImage(back->gameObject(), "Child", "", {300, 0}, {400, 200});  // half outside Back, on the right
    MakeImage(root, "Front", "", {0, 0}, {200, 200});
    Frame();
    auto hit = [](Vec2 p) {
        Graphic* g = UiSystem::Raycast(p);
        return g ? g->gameObject()->name : std::string("none");
    };
    EXPECT_EQ(hit({270, 480}), "Front");
    EXPECT_EQ(hit({270 + 60, 480}), "Child");  // a child is over its parent
    EXPECT_EQ(hit({270 + 60, 480 - 80}), "Back");
    EXPECT_EQ(hit({270 + 150, 480}), "Child");
    back->gameObject()->AddComponent<RectMask>();
    EXPECT_EQ(hit({270 + 150, 480}), "none");  // outside the parent's mask
    EXPECT_EQ(hit({270 + 60, 480}), "Child");
    // A held finger's answer is worked out once a frame and follows the UI the next frame.
    Down({270 + 60, 480 - 80}, 4);
    EXPECT_TRUE(Input::IsTouchOverUI(4));
    back->gameObject()->SetActive(false);
    Frame();
    EXPECT_FALSE(Input::IsTouchOverUI(4));
    Up({270 + 60, 480 - 80}, 4);
}

TEST_F(UiTest, AlphaHitTestFollowsTheDrawnShape) {
    Resources::SetRoots({std::string(TANKFALL_SOURCE_DIR) + "/assets"});
    SpriteRegistry::Clear();
    // A round button 400 units wide at the centre: screen circle of radius 100 around (270, 480).
    auto* img = MakeImage(root, "Round", "ui_circle", {0, 0}, {400, 400});
    img->alphaHitTestMinimumThreshold = 0.1f;
    Frame();
    EXPECT_TRUE(Input::IsPointerOverUI({270, 480}));
    EXPECT_TRUE(Input::IsPointerOverUI({270 + 90, 480}));
    EXPECT_FALSE(Input::IsPointerOverUI({270 + 90, 480 + 90}));  // inside the box, outside the circle
    img->alphaHitTestMinimumThreshold = 0;
    EXPECT_TRUE(Input::IsPointerOverUI({270 + 90, 480 + 90}));
}

TEST_F(UiTest, ClonedToggleGroupsOnlyHoldTheirOwnToggles) {
    auto* tabs = MakeRect(root, "Tabs", {0, 0}, {600, 200});
    auto* group = tabs->gameObject()->AddComponent<ToggleGroup>();
    for (int i = 0; i < 2; ++i) MakeToggle(tabs->gameObject(), "Tab", "", "", {-150.0f + 300 * i, 0}, {200, 200}, i == 0, group);
    GameObject* copy = world.Instantiate(*tabs->gameObject(), root);
    Frame();
    auto* copyGroup = copy->GetComponent<ToggleGroup>();
    ASSERT_EQ(copyGroup->toggles().size(), 2u);
    for (Toggle* t : copyGroup->toggles()) EXPECT_EQ(t->gameObject()->parent(), copy);
    copyGroup->toggles()[1]->SetIsOn(true);
    EXPECT_FALSE(copyGroup->toggles()[0]->isOn());
    EXPECT_TRUE(group->toggles()[0]->isOn());  // the original group is untouched
}

TEST_F(UiTest, MouseWheelScrollsTheListUnderThePointerOneRowANotch) {
    // 10 rows of 180 + 20 in a 600-unit view (300 px on the 540 x 960 screen, centred).
    auto* sr = MakeScrollView(root, "List", {0, 0}, {600, 600}, true, 20);
    for (int i = 0; i < 10; ++i) MakeButton(sr->content->gameObject(), "Item", "", "", {}, {500, 180});
    Frame();
    auto wheel = [&](Vec2 at, float notches) {
        Input::Wheel(at, notches);
        Frame();
        return sr->content->anchoredPosition.y;
    };
    const Vec2 inside{270, 480}, outside{270, 100};
    EXPECT_NEAR(wheel(inside, -1), 200, 0.01f);   // down a notch: one row
    EXPECT_NEAR(wheel(inside, -3), 800, 0.01f);   // a fast turn: three rows
    EXPECT_NEAR(wheel(inside, 2), 400, 0.01f);
    EXPECT_NEAR(wheel(outside, -1), 400, 0.01f);  // not over the list: nothing moves
    EXPECT_NEAR(wheel(inside, 5), 0, 0.01f);      // stops at the top
    EXPECT_NEAR(wheel(inside, -20), 1380, 0.01f); // and at the bottom
    Frame(30);
    EXPECT_NEAR(sr->content->anchoredPosition.y, 1380, 0.01f);  // no bounce, no drift

    // A popup over the list takes the wheel away from it.
    auto* shade = MakeImage(root, "Shade", "", {0, 0}, {1080, 1920});
    (void)shade;
    EXPECT_NEAR(wheel(inside, 3), 1380, 0.01f);
}
