/*
 * Takes the program from start to exit status: it creates the global objects, runs the setup
 * dialog, opens the window with its GL context, and then loops between messages and frames. The
 * dialog's choices pass through process-wide values into framework, whose size and fullscreen flag
 * then decide the display mode and the window style. Window, device context, pixel format and
 * rendering context are made in that order, since each needs the one before. Once the window
 * exists, a failed step goes through framework's shutdown before the error is shown.
 */
#include "shell/win_main.h"

#include "framework/korvane.h"
#include "music/sound_track.h"
#include "parts/demo_pictures.h"
#include "parts/part7/particle_system.h"
#include "platform/fatal_error.h"
#include "platform/picture_plan.h"
#include "platform/wgl.h"
#include "platform/win32_window.h"
#include "shell/demo_step.h"
#include "shell/setup_dialog.h"

namespace {

// RegisterClassA and CreateWindowExA must be given the same name, or the window's class is not
// found.
constexpr LPCSTR class_name = "korvane";
constexpr LPCSTR window_title = "tolomiro::korvane";
constexpr UINT error_style = MB_OK | MB_ICONEXCLAMATION;

// Every failure of start-up ends with status 1, so that scripts and the
// desktop see it.
int fail(LPCSTR text, UINT style = error_style)
{
    MessageBoxA(nullptr, text, "ERROR", style);
    return 1;
}

DEVMODEA fullscreen_mode(int width, int height)
{
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    // Only the members flagged here count in the mode request; the zeroed rest, such as the
    // refresh rate, is left to the system.
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmBitsPerPel = 16;
    mode.dmPelsWidth = static_cast<DWORD>(width);
    mode.dmPelsHeight = static_cast<DWORD>(height);
    return mode;
}

// Dispatches every pending message before the next frame; returns the
// WM_QUIT message's exit code.
int run_main_loop()
{
    MSG message{};
    for (;;) {
        // PeekMessageA does not wait, so an empty queue leads straight to a frame. A turn handles
        // either one message or one frame: with three messages pending, three turns pass before
        // demo_step runs again.
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                return static_cast<int>(message.wParam);
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else {
            demo_step();
        }
    }
}

} // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    // demo_step uses framework and music without a null test, so both must be set before the main
    // loop starts.
    framework = new korvane();
    particles = new particle_system();
    music = new sound_track("quiradel.mp3", 2);
    // Only a demo that has its music reads its pictures ahead: the music's
    // error box ends it before this.
    read_ahead_pictures(demo_picture_plan());

    // The result is 1 after IDOK, 0 after IDCANCEL and -1 if the dialog failed. The choices
    // themselves come back in setup_width, setup_height and setup_fullscreen.
    const INT_PTR confirmed = DialogBoxParamA(instance, MAKEINTRESOURCEA(setup_dialog_id), nullptr,
                                              setup_dialog_proc, 0);
    if (confirmed == -1) {
        // Without the dialog nothing was chosen: do not start on values it never set.
        return fail("The setup dialog could not be shown.", MB_OK | MB_ICONSTOP);
    }
    if (quit_requested == 1)
        return 0;

    framework->fullscreen = setup_fullscreen;
    // Cancelling has already returned through quit_requested, so a zero here means no confirmed
    // choice, and framework keeps the size it had.
    if (confirmed) {
        framework->width = setup_width;
        framework->height = setup_height;
    }

    WNDCLASSA window_class{};
    // CS_OWNDC gives the window a device context of its own, which the GL context can stay bound
    // to until shutdown.
    window_class.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    window_class.lpfnWndProc = window_proc;
    window_class.hInstance = instance;
    window_class.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    window_class.lpszClassName = class_name;
    if (!RegisterClassA(&window_class))
        return fail("Failed To Register The Window Class.");

    if (framework->fullscreen == 1) {
        DEVMODEA mode = fullscreen_mode(framework->width, framework->height);
        if (ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL) {
            if (MessageBoxA(nullptr,
                            "The Requested Fullscreen Mode Is Not Supported By\n"
                            "Your Video Card. Use Windowed Mode Instead?",
                            "Qosa GL", MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
                // Declining the window is the viewer's choice, not a failure.
                fail("Program Will Now Close.", MB_OK | MB_ICONSTOP);
                return 0;
            }
            // Clearing the flag also makes the style choice below pick the framed window and leave
            // the cursor visible.
            framework->fullscreen = 0;
        }
    }

    DWORD ex_style = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
    DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (framework->fullscreen == 1) {
        ShowCursor(FALSE);
        ex_style = WS_EX_APPWINDOW;
        style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    }

    HWND window = CreateWindowExA(ex_style, class_name, window_title, style, 0, 0,
                                  framework->width, framework->height, nullptr, nullptr, instance,
                                  nullptr);
    if (!window)
        return fail("Window Creation Error.");

    HDC dc = GetDC(window);
    if (!dc) {
        framework->shutdown(window, nullptr, nullptr);
        return fail("Can't Create A GL Device Context.");
    }
    const int format = ChoosePixelFormat(dc, &gl_pixel_format);
    if (format == 0) {
        framework->shutdown(window, dc, nullptr);
        return fail("Can't Find A Suitable PixelFormat.");
    }
    if (!SetPixelFormat(dc, format, &gl_pixel_format)) {
        framework->shutdown(window, dc, nullptr);
        return fail("Can't Set The PixelFormat.");
    }
    HGLRC rc = wglCreateContext(dc);
    if (!rc) {
        framework->shutdown(window, dc, nullptr);
        return fail("Can't Create A GL Rendering Context.");
    }
    if (!wglMakeCurrent(dc, rc)) {
        framework->shutdown(window, dc, nullptr);
        return fail("Can't Activate The GL Rendering Context.");
    }

    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(window);
    if (framework->init_gl(dc) == 0)
        fatal_error("error init korvane");

    // This returns only on WM_QUIT; a demo played to its end leaves through fatal_error in
    // demo_step instead.
    const int exit_code = run_main_loop();
    framework->shutdown(window, dc, rc);
    return exit_code;
}
