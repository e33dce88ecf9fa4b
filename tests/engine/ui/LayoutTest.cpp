/*
 * Checks how rectangles get from anchors, layout groups and safe insets to screen pixels, and how
 * a window or camera view fits a screen of another shape. Tables of inputs carry results worked
 * out by hand. The UiTest cases build objects under `root` and call Frame() where a layout group
 * or safe area has to act before sizes are read, while anchors and the canvas size are read at
 * once. Canvas and world y run up but screen y runs down, so vertical results flip. Screen is
 * shared state, so tests that resize it end at 540x960.
 */
#include "UiFixture.h"

#include "engine/core/Camera.h"
#include "engine/platform/SdlWindowBackend.h"
#include "engine/ui/SafeArea.h"

using namespace Engine;
using namespace Engine::Ui;

namespace {
// A failure inside a helper is reported at these lines, not at the caller's, so `what` is the only
// thing that tells the failing case apart.
void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.w, want.w, 0.01f) << what;
    EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}
}  // namespace

TEST_F(UiTest, AnchorsAndPivotsPlaceRectanglesOnScreen) {
    // Screen rectangles in pixels (canvas units x 0.5, y down).
    struct Case {
        const char* what;
        // Anchors are fractions of the parent and the pivot a fraction of the rectangle, both from
        // the bottom left. sizeDelta is added to the span between the anchors: -100 stretched
        // across the 1080 canvas gives 980 units, or 490 pixels.
        Vec2 anchorMin, anchorMax, pivot, pos, sizeDelta;
        Rect screen;
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455, 100, 50}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 100}, {0, 0, 100, 50}},
        {"bottom-right, pivot at corner, moved in", {1, 0}, {1, 0}, {1, 0}, {-20, 40}, {200, 100}, {430, 890, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {25, 50, 490, 860}},
        {"top bar: stretched across, 200 high", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 0, 540, 100}},
        {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {200, 200}, {320, 330, 100, 100}},
    };
    for (auto& c : cases) {
        auto* rt = MakeRect(root, c.what);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.pos;
        rt->sizeDelta = c.sizeDelta;
        ExpectRect(rt->ScreenRect(), c.screen, c.what);
    }
    // Nested, scaled: a child at the parent's top-right corner follows the parent's scale.
    auto* parent = MakeRect(root, "Popup", {0, 0}, {400, 400});
    // Its top-right corner sits on the parent's, at canvas (740, 1160), so it spans x 640 to 740
    // and its top is (1920 - 1160) x 0.5 = 380 pixels.
    auto* child = MakeRect(parent->gameObject(), "Close", {0, 0}, {100, 100}, {1, 1});
    ExpectRect(child->ScreenRect(), {320, 380, 50, 50}, "nested");
    // Halving the parent about its centre moves that corner to (640, 1060) and shrinks the child
    // from 100 units to 50.
    parent->SetLocalScale({0.5f, 0.5f});
    ExpectRect(child->ScreenRect(), {295, 430, 25, 25}, "nested, parent scaled");
    EXPECT_TRUE(child->ContainsScreenPoint({300, 440}));
    // This point lies in the child's rectangle from before the scaling, so a stale one would fail
    // here.
    EXPECT_FALSE(child->ContainsScreenPoint({330, 390}));
}

TEST_F(UiTest, CanvasFollowsTheScreenWithItsReferenceResolution) {
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(canvas->size(), (Vec2{1080, 1920}));
    Screen::SetSize(720, 1280);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 720.0f / 1080.0f);
    // Any other shape keeps the whole reference area and adds room along its longer side.
    struct Shape {
        int w, h;
        Vec2 size;
    } shapes[] = {{540, 1170, {1080, 2340}}, {540, 1200, {1080, 2400}}, {1536, 2048, {1440, 1920}},
                  {1080, 1080, {1920, 1920}}};
    // The smaller of the two ratios sets the scale: 1536x2048 takes 2048 / 1920 = 1.067 over
    // 1.422, which gives 1440 x 1920 units.
    for (auto& s : shapes) {
        Screen::SetSize(s.w, s.h);
        EXPECT_NEAR(canvas->size().x, s.size.x, 0.5f) << s.w << "x" << s.h;
        EXPECT_NEAR(canvas->size().y, s.size.y, 0.5f) << s.w << "x" << s.h;
    }
    // The blended match, halfway between width and height.
    canvas->screenMatch = Canvas::ScreenMatch::MatchWidthOrHeight;
    // The ratios here are 1 and 0.5625, and a scale between them makes the canvas wider than 1080
    // and shorter than 1920.
    Screen::SetSize(1080, 1080);
    EXPECT_GT(canvas->size().x, 1080);
    EXPECT_LT(canvas->size().y, 1920);
    canvas->screenMatch = Canvas::ScreenMatch::Expand;
    Screen::SetSize(540, 960);
}

TEST(Letterbox, FitsTheLogicalScreenKeepingItsShape) {
    struct Case {
        int lw, lh, ww, wh;
        SdlWindowBackend::Viewport v;
    } cases[] = {
        {540, 960, 540, 960, {0, 0, 540, 960}},
        {540, 960, 1080, 960, {270, 0, 540, 960}},     // wide window: bars left and right
        {540, 960, 540, 1200, {0, 120, 540, 960}},     // tall window: bars above and below
        {540, 960, 270, 480, {0, 0, 270, 480}},
    };
    for (auto& c : cases) {
        // The smaller of the two ratios scales the picture and the spare room is split evenly:
        // 1080 wide at scale 1 leaves 540, so x is 270.
        auto v = SdlWindowBackend::Letterbox(c.lw, c.lh, c.ww, c.wh);
        EXPECT_EQ(std::tie(v.x, v.y, v.w, v.h), std::tie(c.v.x, c.v.y, c.v.w, c.v.h)) << c.ww << "x" << c.wh;
    }
}

TEST(Letterbox, LogicalScreenTakesEveryPortraitShapeBetweenTabletAndTallPhone) {
    struct Case {
        int ww, wh, lw, lh;
    } cases[] = {
        {540, 960, 540, 960},     // 9:16
        {540, 1170, 540, 1170},   // 19.5:9
        {540, 1200, 540, 1200},   // 20:9
        {1536, 2048, 1536, 2048}, // 3:4 tablet
        {800, 800, 600, 800},     // square: the tablet shape inside
        {1920, 1080, 810, 1080},  // landscape desktop
        {300, 1000, 300, 700},    // taller than 9:21
    };
    for (auto& c : cases) {
        int w = 0, h = 0;
        // The side that is too long is cut: 1920x1080 keeps its height and becomes 1080 x 3 / 4 =
        // 810 wide, while 300x1000 keeps its width and becomes 300 x 21 / 9 = 700 high.
        LogicalSizeFor(c.ww, c.wh, w, h);
        EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.lw, c.lh)) << c.ww << "x" << c.wh;
    }
}

TEST_F(UiTest, LayoutGroupsStackChildrenWithSpacingAndPadding) {
    auto* col = MakeRect(root, "Column", {0, 0}, {400, 1000});
    auto* v = col->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->padding = {10, 10, 20, 0};
    v->spacing = 30;
    v->childAlignment = TextAnchor::UpperCenter;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 3; ++i) items.push_back(MakeRect(col->gameObject(), "Item", {}, {200, 100 + 50.0f * i}));
    auto* hidden = MakeRect(col->gameObject(), "Hidden", {}, {200, 100});
    // An inactive child must take no room, so the fitted height of 530 below leaves out its 100
    // units and one more gap.
    hidden->gameObject()->SetActive(false);
    Frame();
    // Column top is at canvas y 1460 (centre 960 + 500); items go down from there.
    float top = 1460 - 20;
    // This gives 1440, 1310 and 1130: each top is the one before less that item's height and the
    // spacing.
    float tops[3] = {top, top - 100 - 30, top - 100 - 30 - 150 - 30};
    for (int i = 0; i < 3; ++i) {
        Affine2 m = items[i]->LocalToCanvas();
        Rect r = items[i]->rect();
        EXPECT_NEAR(m.Apply({0, r.y + r.h}).y, tops[i], 0.01f) << i;
        EXPECT_NEAR(m.Apply({r.x + r.w / 2, 0}).x, 540, 0.01f) << i;  // centred
    }
    // Fitting the content: the column takes the height its children need.
    v->fitContent = true;
    Frame();
    EXPECT_NEAR(col->size().y, 20 + 100 + 30 + 150 + 30 + 200, 0.01f);

    auto* row = MakeRect(root, "Row", {0, -600}, {1000, 100});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->childControlWidth = h->childForceExpandWidth = true;
    h->spacing = 20;
    auto* a = MakeRect(row->gameObject(), "A", {}, {10, 100});
    auto* b = MakeRect(row->gameObject(), "B", {}, {10, 100});
    // B ends at 300 + 340 = 640, and 340 + 20 + 640 fills the row; the widths of 10 given above no
    // longer count.
    b->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 300;
    Frame();
    // 1000 - 20 spacing - 300 preferred = 680 spare, shared equally (a plain rect prefers 0).
    Frame();
    EXPECT_NEAR(a->size().x, 340, 0.01f);
    EXPECT_NEAR(b->size().x, 640, 0.01f);
}

TEST_F(UiTest, NestedGroupsLayOutInnermostFirstAndOnlyWhenActive) {
    // A column holding a fitted list and a rect after it: in one frame the list
    // fits its items first, so the column places the rect under the list's new height.
    auto* col = MakeRect(root, "Column", {0, 0}, {400, 1000});
    col->gameObject()->AddComponent<VerticalLayoutGroup>();
    auto* list = MakeRect(col->gameObject(), "List", {}, {400, 10});
    auto* lv = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    lv->fitContent = true;
    for (int i = 0; i < 3; ++i) MakeRect(list->gameObject(), "Item", {}, {100, 50});
    auto* after = MakeRect(col->gameObject(), "After", {}, {400, 20});
    Frame();
    EXPECT_NEAR(list->size().y, 150, 0.01f);
    // The pivot is at the centre, hence half of the 20 height. Placed before the list was fitted,
    // the rect would sit at -(10 + 10) instead.
    EXPECT_NEAR(after->anchoredPosition.y, -(150 + 10), 0.01f);

    // A group under an inactive object, and a disabled one, leave their children alone.
    auto* off = MakeRect(root, "Off", {0, 0}, {400, 400});
    off->gameObject()->AddComponent<VerticalLayoutGroup>()->padding = {5, 0, 5, 0};
    auto* offKid = MakeRect(off->gameObject(), "Kid", {7, 7}, {10, 10});
    // This has to come before the next Frame(), or the group would lay out the kid and (7, 7)
    // would be lost.
    off->gameObject()->SetActive(false);
    auto* idle = MakeRect(root, "Idle", {0, 0}, {400, 400});
    auto* idleGroup = idle->gameObject()->AddComponent<VerticalLayoutGroup>();
    idleGroup->padding = {5, 0, 5, 0};
    auto* idleKid = MakeRect(idle->gameObject(), "Kid", {7, 7}, {10, 10});
    idleGroup->SetEnabled(false);
    Frame();
    EXPECT_EQ(offKid->anchoredPosition, (Vec2{7, 7}));
    EXPECT_EQ(idleKid->anchoredPosition, (Vec2{7, 7}));
    off->gameObject()->SetActive(true);
    Frame();
    EXPECT_NEAR(offKid->anchoredPosition.x, 5 + 5, 0.01f);
}

namespace {
struct Shape {
    const char* what;
    int w, h;
};
// The camera test picks entries by index, so add new shapes at the end.
const Shape kShapes[] = {{"9:16", 540, 960},     {"19.5:9", 540, 1170}, {"20:9", 540, 1200},
                         {"9:16 large", 1080, 1920}, {"3:4 tablet", 1536, 2048}};
}  // namespace

TEST_F(UiTest, SafeAreaAnchorsTheUiToTheSafeEdgesAtEveryShape) {
    auto* safe = MakeStretched(root, "Safe");
    auto* area = safe->gameObject()->AddComponent<SafeArea>();
    // A top bar and a bottom bar anchored to the safe edges, 20 units in.
    auto* top = MakeRect(safe->gameObject(), "Top", {0, -20}, {400, 100}, {0.5f, 1});
    auto* bottom = MakeRect(safe->gameObject(), "Bottom", {0, 20}, {400, 100}, {0.5f, 0});
    // The unequal side insets move the safe centre from 270 to 260 on a 540 screen, so a bar
    // centred on the whole screen would fail.
    for (Screen::Insets insets : {Screen::Insets{}, Screen::Insets{.top = 90, .bottom = 60, .left = 10, .right = 30}}) {
        Screen::SetSafeInsets(insets);
        for (const auto& s : kShapes) {
            Screen::SetSize(s.w, s.h);
            Frame();
            float k = canvas->scaleFactor();
            Rect t = top->ScreenRect(), b = bottom->ScreenRect(), a = safe->ScreenRect();
            std::string what = std::string(s.what) + (insets.top > 0 ? " with a notch" : "");
            ExpectRect(a, {insets.left, insets.top, s.w - insets.left - insets.right, s.h - insets.top - insets.bottom},
                       what.c_str());
            // With the notch at 540x960, k is 0.5: the top bar starts at 90 + 10 = 100 and the
            // bottom one ends at 960 - 60 - 10 = 890.
            EXPECT_NEAR(t.y, insets.top + 20 * k, 0.01f) << what;
            EXPECT_NEAR(b.y + b.h, s.h - insets.bottom - 20 * k, 0.01f) << what;
            // Centred in the safe area, whole, and never over each other.
            EXPECT_NEAR(t.x + t.w / 2, insets.left + a.w / 2, 0.01f) << what;
            EXPECT_LE(t.y + t.h, b.y) << what;
            EXPECT_GE(t.x, 0) << what;
            EXPECT_LE(t.x + t.w, s.w) << what;
        }
    }
    (void)area;
    // SetUp sets the size but not the insets, and SetSize keeps them, so they would carry over
    // into later tests.
    Screen::SetSafeInsets({});
    Screen::SetSize(540, 960);
}

TEST(CameraFit, AFixedShapeViewSitsInTheMiddleOfAnyScreenWithTheWorldAroundIt) {
    World world;
    auto* cam = world.CreateObject("Main Camera")->AddComponent<Camera>();
    // This is half the view's height in world units, so the view is 16 high and 16 x 9 / 16 = 9
    // wide.
    cam->orthographicSize = 8;
    cam->aspectOverride = 9.0f / 16.0f;
    struct Case {
        Shape shape;
        Rect pixels;  // where the 9 x 16 view lands
        Rect drawn;   // the world the screen shows
    } cases[] = {
        {kShapes[0], {0, 0, 540, 960}, {-4.5f, -8, 9, 16}},
        {kShapes[1], {0, 105, 540, 960}, {-4.5f, -9.75f, 9, 19.5f}},
        {kShapes[2], {0, 120, 540, 960}, {-4.5f, -10, 9, 20}},
        {kShapes[4], {192, 0, 1152, 2048}, {-6, -8, 12, 16}},
    };
    // At 540x1170 a world unit is 60 pixels, so the 105 spare pixels at each end show 1.75 more
    // units and the drawn bottom is -9.75. The tablet has 128 pixels a unit, and 192 spare on each
    // side add 1.5.
    for (const auto& c : cases) {
        Screen::SetSize(c.shape.w, c.shape.h);
        ExpectRect(cam->PixelRect(), c.pixels, c.shape.what);
        ExpectRect(cam->DrawnRect(), c.drawn, c.shape.what);
        ExpectRect(cam->WorldRect(), {-4.5f, -8, 9, 16}, c.shape.what);  // the game's field never changes
        // Touches map through the fitted view: its corners are the field's corners.
        Vec2 corner = cam->ScreenToWorldPoint({c.pixels.x, c.pixels.y});
        EXPECT_NEAR(corner.x, -4.5f, 1e-4f) << c.shape.what;
        EXPECT_NEAR(corner.y, 8, 1e-4f) << c.shape.what;
        Vec2 back = cam->WorldToScreenPoint({4.5f, -8});
        EXPECT_NEAR(back.x, c.pixels.x + c.pixels.w, 1e-3f) << c.shape.what;
        EXPECT_NEAR(back.y, c.pixels.y + c.pixels.h, 1e-3f) << c.shape.what;
    }
    // The shake moves only what is drawn.
    Screen::SetSize(540, 960);
    cam->drawOffset = {0.25f, 0};
    EXPECT_NEAR(cam->DrawnRect().x, -4.25f, 1e-5f);
    EXPECT_NEAR(cam->WorldRect().x, -4.5f, 1e-5f);
}
