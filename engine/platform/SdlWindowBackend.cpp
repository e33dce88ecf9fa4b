/*
 * Shows a World in an SDL window, or draws it on request without one. The game is drawn at a fixed
 * logical size into a frame texture, which is then scaled and centred in the window; input takes
 * the same mapping backwards. Init has to succeed before events are pumped or frames presented.
 * Present records the frame, redraws what differs from the frame last shown and then waits for the
 * next frame's time. Two flags steer it: one asks for the picture to be drawn anew, the other just
 * for the finished picture to be put on the window again.
 */
#include "engine/platform/SdlWindowBackend.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <map>
#include <thread>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/Text.h"
#include "engine/settings/Settings.h"

namespace Engine {
namespace {
const NumberSetting MaxFps{{.key = "window.maxFps", .fallback = 0, .min = 0, .max = 1000,
                            .help = "frames per second the window draws at most (0: the game's own rate)"}};

// An entry lives from a finger's touch to its lift, which keeps the numbers given to Input small
// whatever ids SDL uses.
std::map<SDL_FingerID, int>& FingerIds() {
    static std::map<SDL_FingerID, int> ids;
    return ids;
}
// Gives the lowest free number to a new finger: with 1 and 2 down and 1 lifted, the next touch is
// 1 again. An unknown finger gives -1 unless create is set.
int FingerFor(SDL_FingerID id, bool create) {
    auto& ids = FingerIds();
    if (auto it = ids.find(id); it != ids.end()) return it->second;
    if (!create) return -1;
    int n = 1;  // finger 0 is the mouse
    for (;; ++n) {
        bool used = false;
        for (auto& [k, v] : ids) used = used || v == n;
        if (!used) break;
    }
    ids[id] = n;
    return n;
}
}  // namespace

// A 1000x1000 window is too wide and gives 750x1000; 400x1200 is too tall and gives 400x933;
// 900x1600 lies between the limits and stays as it is.
void LogicalSizeFor(int windowW, int windowH, int& logicalW, int& logicalH) {
    // The floors keep both results above zero, even for a window reported as 0x0.
    windowW = std::max(windowW, 9);
    windowH = std::max(windowH, 16);
    // Any portrait shape from a tablet's 3:4 to a tall phone's 9:21 is used as it is;
    // a wider or taller window gets the nearest of those, letterboxed.
    const long long w = windowW, h = windowH;
    // Ratios are compared by cross-multiplying, which is exact; long long keeps the products from
    // overflowing.
    if (w * 4 > h * 3) {
        logicalH = windowH;
        logicalW = static_cast<int>(std::lround(windowH * 3.0 / 4.0));
    } else if (w * 21 < h * 9) {
        logicalW = windowW;
        logicalH = static_cast<int>(std::lround(windowW * 21.0 / 9.0));
    } else {
        logicalW = windowW;
        logicalH = windowH;
    }
}

// The smaller of the two scales fits the whole picture. A logical 750x1000 in a 2000x2000 window
// has scales 2.67 and 2, so it becomes 1500x2000 with bars of 250 left and right.
SdlWindowBackend::Viewport SdlWindowBackend::Letterbox(int lw, int lh, int ww, int wh) {
    Viewport v;
    if (lw <= 0 || lh <= 0 || ww <= 0 || wh <= 0) return v;
    double s = std::min(static_cast<double>(ww) / lw, static_cast<double>(wh) / lh);
    // Rounding may reach 0 in a tiny window; at least 1 keeps the divisions in PumpEvents valid.
    v.w = std::max(1, static_cast<int>(std::lround(lw * s)));
    v.h = std::max(1, static_cast<int>(std::lround(lh * s)));
    v.x = (ww - v.w) / 2;
    v.y = (wh - v.h) / 2;
    return v;
}

SdlWindowBackend::SdlWindowBackend() = default;

SdlWindowBackend::~SdlWindowBackend() {
    if (_presented + _skipped > 0)
        Log::Info("Window: " + std::to_string(_presented) + " frames presented (" + std::to_string(_partial) +
                  " of them drawn in part), " + std::to_string(_skipped) + " unchanged ones skipped");
    if (_renderer) {
        // Cached text and other resources tied to this renderer go while it still exists; then the
        // texture, the renderer and the window follow, each before what it depends on.
        TextCache::Release(_renderer);
        ReleaseRendererResources(_renderer);
    }
    if (_target) SDL_DestroyTexture(_target);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    // Tied to the window because Init already undoes its own start when no window could be made; a
    // second quit would unbalance SDL's count.
    if (_window) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindowBackend::Init(const Options& options, std::string& error) {
    // Without these two hints SDL turns touches into mouse events and back, and one touch would
    // arrive both as finger 0 and under its own number.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Has Android deliver the back button as a key, which PumpEvents handles beside Escape.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open the display: ") + SDL_GetError();
        return false;
    }
    LogicalSizeFor(options.windowWidth, options.windowHeight, _logicalW, _logicalH);
    Uint32 windowFlags = SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
    windowFlags |= SDL_WINDOW_ALLOW_HIGHDPI;  // the canvas at the device's pixels
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // 2D: no depth buffer the size of the screen
#endif
    _window = SDL_CreateWindow(options.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.windowWidth, options.windowHeight, windowFlags);
    if (!_window) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        // The destructor skips this when there is no window, so it is done here. Later failures
        // leave the window and renderer to the destructor.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_SetWindowMinimumSize(_window, 90, 160);
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // Software drawing is the fallback; it too must support target textures, as the frame is kept
    // in one.
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!_renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
#ifdef __EMSCRIPTEN__
    // The page reports its hiding itself (the application pause): no focus events.
    SDL_EventState(SDL_WINDOWEVENT, SDL_IGNORE);
    // The page's canvas: the logical screen has its device pixels, not its CSS pixels.
    {
        int ow = 0, oh = 0;
        if (SDL_GetRendererOutputSize(_renderer, &ow, &oh) == 0 && ow > 0 && oh > 0)
            LogicalSizeFor(ow, oh, _logicalW, _logicalH);
    }
#endif
    _target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, _logicalW, _logicalH);
    if (!_target) {
        error = std::string("cannot create the frame texture: ") + SDL_GetError();
        return false;
    }
    SDL_SetTextureBlendMode(_target, SDL_BLENDMODE_NONE);
    Screen::SetSize(_logicalW, _logicalH);
    _lastCounter = SDL_GetPerformanceCounter();
    // Zero tells Wait that no schedule has begun.
    _nextFrame = 0;
    return true;
}

// Drains the whole queue even after a quit request, then returns false if one was seen.
bool SdlWindowBackend::PumpEvents(World& world) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    // Measured in window units, as mouse events are; Composite uses the renderer's output pixels,
    // which can differ on dense displays.
    Viewport vp = Letterbox(_logicalW, _logicalH, ww, wh);
    // Undoes the letterbox: with a 1500 wide picture starting at 250 and a logical width of 750, x
    // = 1000 becomes (1000 - 250) * 750 / 1500 = 375. A point on the bars falls outside the
    // logical screen and is not clamped.
    auto toLogical = [&](float x, float y) {
        return Vec2{(x - static_cast<float>(vp.x)) * static_cast<float>(_logicalW) / static_cast<float>(vp.w),
                    (y - static_cast<float>(vp.y)) * static_cast<float>(_logicalH) / static_cast<float>(vp.h)};
    };
    SDL_Event e;
    bool keepRunning = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: keepRunning = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) keepRunning = false;
                else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                         e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                    _recomposite = true;
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && _focused) {
                    // The flag lets one pause through for each loss of focus, even if SDL repeats
                    // the event.
                    _focused = false;
                    world.SendApplicationPause(true);
                    // Comes after the pause message, so settings stored in answer to it are
                    // written too.
                    Prefs::Flush();  // going to the background: what was saved is on the disk
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !_focused) {
                    _focused = true;
                    world.SendApplicationPause(false);
                }
                break;
            // The frame texture may have lost its content, so copying it again would not do; the
            // exposures above leave it intact.
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET: _redraw = true; break;
            case SDL_KEYDOWN:
                // Repeats are skipped, so holding the key counts as one press.
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    Input::PressBackKey();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    Input::FingerDown(0, toLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                // Hovering is no finger movement: only motion with the left button held counts.
                if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                    Input::FingerMove(0, toLogical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    Input::FingerUp(0, toLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                int mx = 0, my = 0;
#if SDL_VERSION_ATLEAST(2, 26, 0)
                mx = e.wheel.mouseX;
                my = e.wheel.mouseY;
#else
                SDL_GetMouseState(&mx, &my);
#endif
                float notches = static_cast<float>(e.wheel.y);
                // Turns a reversed wheel direction back, so the sign means the same on every
                // system.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
                if (notches != 0) Input::Wheel(toLogical(static_cast<float>(mx), static_cast<float>(my)), notches);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // SDL gives touches as fractions of the window, so 0.5 in a 2000 wide window is
                // first made 1000.
                Vec2 p = toLogical(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
                // Only a touch makes a number; a move or lift whose start was not seen is dropped
                // below.
                int id = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                if (e.type == SDL_FINGERDOWN) Input::FingerDown(id, p);
                else if (e.type == SDL_FINGERMOTION) Input::FingerMove(id, p);
                else {
                    Input::FingerUp(id, p);
                    // Freed after the lift is reported, so the number can go to the next finger.
                    FingerIds().erase(e.tfinger.fingerId);
                }
                break;
            }
            default: break;
        }
    }
    return keepRunning;
}

double SdlWindowBackend::FrameSeconds() {
    unsigned long long now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - _lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    _lastCounter = now;
    int fps = Screen::targetFrameRate() > 0 ? Screen::targetFrameRate() : 60;
    // A long stall counts as one nominal frame, so the game does not leap ahead. At 60 fps that is
    // 0.0166667 s, which the rounding below makes 0.016667.
    if (dt <= 0 || dt > 0.25) dt = 1.0 / fps;  // first frame, or after a stall
    // Whole microseconds (at least one): a replay stores them as small numbers.
    return std::max(1.0, std::round(dt * 1e6)) / 1e6;
}

// Leaves the window as the render target, so whoever draws into the frame texture next has to
// select it again.
void SdlWindowBackend::Composite() {
    SDL_SetRenderTarget(_renderer, nullptr);
    int ow = 1, oh = 1;
    SDL_GetRendererOutputSize(_renderer, &ow, &oh);
    Viewport vp = Letterbox(_logicalW, _logicalH, ow, oh);
    // The frame is opaque: copied without blending, unfiltered at its own size, and
    // only the bars around it cleared.
    if (vp.w != ow || vp.h != oh) {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
    }
    SDL_SetTextureScaleMode(_target, vp.w == _logicalW && vp.h == _logicalH ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_Rect dst{vp.x, vp.y, vp.w, vp.h};
    SDL_RenderCopy(_renderer, _target, nullptr, &dst);
}

// Draws into the current target and clip area, and has to follow the frame's own drawing to lie on
// top of it.
void SdlWindowBackend::DrawErrorNotice() {
    const int errors = Log::Count(LogLevel::Error);
    if (errors <= 0) return;
    TextStyle style;
    style.pixelSize = std::max(10, _logicalH / 60);
    style.bold = true;
    style.richText = false;
    const std::string text = std::to_string(errors) + (errors == 1 ? " error" : " errors") + " - see the log";
    const TextCache::Entry* e = TextCache::Get(_renderer, text, style);
    if (!e) return;
    const int pad = style.pixelSize / 3;
    SDL_Rect back{0, 0, e->width + 2 * pad, e->height + 2 * pad};
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, 150, 20, 20, 200);
    SDL_RenderFillRect(_renderer, &back);
    SDL_Rect dst{pad, pad, e->width, e->height};
    // A texture keeps the tint and alpha of its last use, so both are reset before the cached text
    // is drawn.
    SDL_SetTextureColorMod(e->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(e->texture, 255);
    SDL_RenderCopy(_renderer, e->texture, nullptr, &dst);
}

// True only in the browser, and there when canvas and logical size match exactly, so no scaling or
// bars are needed and the copy through the frame texture can be left out.
bool SdlWindowBackend::DrawsDirect() const {
#ifdef __EMSCRIPTEN__
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(_renderer, &ow, &oh);
    return ow == _logicalW && oh == _logicalH;
#else
    return false;
#endif
}

void SdlWindowBackend::Present(World& world) {
    // The frame is recorded, then compared with the one on the screen: only the part
    // where commands differ is drawn again (the frame texture keeps the rest), and a
    // frame where none does is not presented at all. A texture made or changed, a new
    // error count or a lost frame texture draw everything.
    RenderWorld(_renderer, world, _logicalW, _logicalH, &_frame);
    const int errors = Log::Count(LogLevel::Error);
    // Drawn straight into the canvas, nothing keeps the picture: any change draws it all.
    const bool direct = DrawsDirect();
    // The other target does not hold the current picture, so switching forces a full draw.
    if (direct != _direct) _redraw = true;
    _direct = direct;
    // The comparison runs last among the reasons for a full draw and may be skipped; the parts
    // list then stays from an earlier frame, which does no harm because whole is already set. In
    // direct mode even an uncovered window needs a full draw, as there is no texture to copy from.
    bool whole = _redraw || errors != _shownErrors || TextureUploads() != _shownUploads ||
                 !_frame.ChangedAreas(_shown, _parts) || (direct && (_recomposite || !_parts.empty()));
    // Most of the screen changed: drawing it all costs the same.
    long long area = 0;
    for (const SDL_Rect& r : _parts) area += static_cast<long long>(r.w) * r.h;
    // The limit is 60 percent: on a 1000x1000 screen, parts of exactly 600000 pixels are still
    // drawn singly, one more draws everything.
    if (area * 10 > static_cast<long long>(_logicalW) * _logicalH * 6) whole = true;
    if (whole || !_parts.empty()) {
        SDL_SetRenderTarget(_renderer, direct ? nullptr : _target);
        if (whole) {
            _frame.Submit(_renderer);
            DrawErrorNotice();  // errors carry on in a window, but never unseen
        } else {
            for (const SDL_Rect& r : _parts) {
                _frame.Submit(_renderer, &r);
                // The notice has a translucent background. Without the clip it would be blended
                // again over areas not redrawn and grow darker each time. The clip is lifted
                // afterwards so that it does not cut the next part.
                SDL_RenderSetClipRect(_renderer, &r);
                DrawErrorNotice();
                SDL_RenderSetClipRect(_renderer, nullptr);
            }
            ++_partial;
        }
        // The frame just drawn becomes the one the next is compared with.
        _shown.Swap(_frame);
        _shownErrors = errors;
        // Read again after drawing, so that textures made by the drawing itself do not force a
        // full draw next time.
        _shownUploads = TextureUploads();
        _redraw = false;
        _recomposite = true;
    }
    if (_recomposite) {
        if (!direct) Composite();
        SDL_RenderPresent(_renderer);
        _recomposite = false;
        ++_presented;
    } else {
        ++_skipped;
    }
    Wait();
}

void SdlWindowBackend::Wait() {
#ifdef __EMSCRIPTEN__
    return;  // the browser's animation frames pace the loop
#endif
    // Pace to the target frame rate (no vsync; a slow frame resets the schedule).
    int fps = Screen::targetFrameRate();
    // The lower of the two rates wins, and a 0 sets no limit: a game rate of 60 with a cap of 30
    // gives 30, and so does no game rate with a cap of 30. With neither, there is no wait.
    if (const int cap = static_cast<int>(MaxFps.Get()); cap > 0) fps = fps > 0 ? std::min(fps, cap) : cap;
    if (fps <= 0) return;
    unsigned long long freq = SDL_GetPerformanceFrequency();
    unsigned long long period = freq / static_cast<unsigned long long>(fps);
    unsigned long long now = SDL_GetPerformanceCounter();
    // More than one period late starts afresh instead of rushing frames to catch up. At 50 fps
    // with a frame due at 100 ms, arriving at 110 keeps the next at 120, while arriving at 130
    // moves it to 150.
    if (_nextFrame == 0 || now > _nextFrame + period) _nextFrame = now;
    _nextFrame += period;
    // Sleeps the whole wait (the system's sleep is precise to a fraction of a
    // millisecond): no spinning on the clock for the last milliseconds.
    while (true) {
        // The clock is read again after each sleep, so waking early leads to another, shorter one.
        now = SDL_GetPerformanceCounter();
        if (now >= _nextFrame) break;
        double left = static_cast<double>(_nextFrame - now) / static_cast<double>(freq);
        std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
}

bool SdlWindowBackend::SaveScreenshot(const std::string& path, std::string& error) {
    if (!_renderer) {
        error = "no window";
        return false;
    }
    // The window's back buffer is undefined once presented, so the frame texture is copied there
    // again before it is read.
    Composite();
    int ow = 1, oh = 1;
    SDL_GetRendererOutputSize(_renderer, &ow, &oh);
    // As large as the window's output, bars included, and in the same format as the read below, so
    // the rows fit.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_RGB888);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGB888, s->pixels, s->pitch) == 0;
    if (!ok) error = std::string("cannot read the frame: ") + SDL_GetError();
    else ok = SaveSurfacePng(s, path, error);
    SDL_FreeSurface(s);
    return ok;
}

// Takes the same shape limits as the window but opens nothing, so it cannot fail.
bool HeadlessRenderBackend::Init(const Options& options, std::string& error) {
    (void)error;
    LogicalSizeFor(options.windowWidth, options.windowHeight, _w, _h);
    return true;
}

bool HeadlessRenderBackend::SaveScreenshot(const std::string& path, std::string& error) {
    // A world set on the backend comes first, then the current one if it exists.
    World* w = _world ? _world : (World::Exists() ? &World::Get() : nullptr);
    if (!w) {
        error = "no world to draw";
        return false;
    }
    // The picture is drawn on request, at the logical size and without bars; the surface is freed
    // below whether or not saving worked.
    SDL_Surface* s = RenderWorldToSurface(*w, Screen::width(), Screen::height());
    if (!s) {
        error = std::string("software rendering failed: ") + SDL_GetError();
        return false;
    }
    bool ok = SaveSurfacePng(s, path, error);
    SDL_FreeSurface(s);
    return ok;
}

std::unique_ptr<Backend> MakeSdlWindowBackend() { return std::make_unique<SdlWindowBackend>(); }

}  // namespace Engine
