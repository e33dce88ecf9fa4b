#pragma once
#include "engine/core/Math.h"

namespace Engine {

/// Size of the drawing surface in pixels (the logical layout size in the
/// window backend) and the target frame rate.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int w, int h);
    /// Pixels at each edge kept clear of UI (a notch, rounded corners, the home bar).
    struct Insets {
        float top = 0, bottom = 0, left = 0, right = 0;
    };
    static void SetSafeInsets(Insets insets);
    static Insets safeInsets();
    /// The screen minus the insets, in pixels (x, y of the top-left corner, y down).
    static Rect safeArea();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace Engine
