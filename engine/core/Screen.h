#pragma once

namespace Engine {

/// Size of the drawing surface in pixels (the logical layout size in the
/// window backend) and the target frame rate.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int w, int h);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace Engine
