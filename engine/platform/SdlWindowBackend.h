#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Backend.h"
#include "engine/render/DrawList.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

/// The window: a portrait, resizable window showing the logical screen (its
/// shape fixed when the window opens) letterboxed; mouse and touches become fingers; Escape and the
/// phone's back key are the back key; focus changes pause the application;
/// frames are paced to Screen::targetFrameRate(). Once the log has errors a
/// small notice in the corner says how many. A frame that would draw the same
/// picture as the one on the screen is neither sent to the renderer nor
/// presented (a menu where nothing moves costs the display nothing).
class SdlWindowBackend : public Backend {
public:
    SdlWindowBackend();
    ~SdlWindowBackend() override;
    bool Init(const Options& options, std::string& error) override;
    bool PumpEvents(World& world) override;
    double FrameSeconds() override;
    void Present(World& world) override;
    bool SaveScreenshot(const std::string& path, std::string& error) override;
    bool IsHeadless() const override { return false; }

    /// Frames presented and frames skipped as unchanged since the window opened.
    long long presentedFrames() const { return _presented; }
    long long skippedFrames() const { return _skipped; }

    /// The letterbox rectangle of the logical screen inside the window (pixels).
    struct Viewport {
        int x = 0, y = 0, w = 1, h = 1;
    };
    /// Fits a logical w x h screen into a window, keeping the aspect.
    static Viewport Letterbox(int logicalW, int logicalH, int windowW, int windowH);

private:
    /// The page's canvas the shape of the logical screen: frames are drawn
    /// straight into it, with no frame texture to fill, copy and check (a
    /// framebuffer check waits for the GPU). Off on the desktop.
    bool DrawsDirect() const;
    void Composite();
    /// Paces the loop to the target frame rate.
    void Wait();
    /// A small notice in the corner once the run has logged errors.
    void DrawErrorNotice();
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _target = nullptr;
    int _logicalW = 540, _logicalH = 960;
    unsigned long long _lastCounter = 0, _nextFrame = 0;
    bool _focused = true;
    // The frame being drawn and the one on the screen, with what else decides the picture.
    DrawList _frame, _shown;
    std::vector<SDL_Rect> _parts;  // where the frame differs from the one shown
    unsigned long long _shownUploads = 0;
    int _shownErrors = -1;
    bool _redraw = true;   // the target's picture is gone or stale (first frame, device reset)
    bool _recomposite = false;  // the window needs the picture again (exposed, resized)
    bool _direct = false;       // the last frame was drawn straight into the window
    long long _presented = 0, _skipped = 0, _partial = 0;
};

/// No window, no sound, fixed frames; keeps the world so a screenshot of the
/// last frame can be rendered with the software renderer.
class HeadlessRenderBackend : public HeadlessBackend {
public:
    bool Init(const Options& options, std::string& error) override;
    void Present(World& world) override { _world = &world; }
    bool SaveScreenshot(const std::string& path, std::string& error) override;

private:
    World* _world = nullptr;
    int _w = 540, _h = 960;
};

std::unique_ptr<Backend> MakeSdlWindowBackend();

/// The logical screen for a requested window size: the window's own shape when it is
/// a portrait between 3:4 and 9:21, else the nearest such shape that fits in it.
void LogicalSizeFor(int windowW, int windowH, int& logicalW, int& logicalH);

}  // namespace Engine
