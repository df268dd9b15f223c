// The fake backend: every port-layer call of the window, message, dialog,
// display, WGL, clock and process interfaces, recorded and scriptable.
// Depends on nothing but the C++ library.
#include "platform/fake/fake_platform.h"
#include "platform/fake/fake_sound.h"

#include "platform/process.h"
#include "platform/timer.h"
#include "platform/wgl.h"
#include "platform/win32_window.h"

#include <algorithm>
#include <cstring>
#include <map>

// Stands in for the Win32 window, dialog, display, WGL, clock and process calls, taking its
// answers from one shared state and logging what it was asked. A test calls fake::reset, scripts
// the state through fake::current, fake::fail and fake::post, runs the code under test and then
// reads the records. Functions that can be made to fail log their call first, so a failed call is
// on record too. One window object and one dialog object serve every creation, and their
// procedures are called directly, on the caller's stack.
struct HWND__ {
    WNDPROC procedure;
    bool dialog;
};
// Empty is enough: separate objects have separate addresses, and name_of tells handles apart by
// address alone.
struct HDC__ {};
struct HGLRC__ {};
struct HICON__ {};

namespace fake {

namespace {

state process_state;
// Class name to window procedure. CreateWindowExA returns null for a name that is missing here.
std::map<std::string, WNDPROC> classes;
HWND__ dialog_window{nullptr, true};
HWND__ demo_window{nullptr, false};
HDC__ demo_dc;
HGLRC__ demo_rc;
HICON__ stock_icon;
HICON__ stock_cursor;
// True from just before WM_CREATE is sent until WM_DESTROY has been handled, so created_window
// gives the handle inside both handlers.
bool window_exists = false;
// Set by PostQuitMessage and cleared when PeekMessageA delivers WM_QUIT; two posts before that
// delivery give one WM_QUIT, with the later exit code.
bool quit_posted = false;
int quit_code = 0;

std::string name_of(const void* handle)
{
    if (!handle)
        return "null";
    if (handle == &demo_window)
        return "window";
    if (handle == &dialog_window)
        return "dialog";
    if (handle == &demo_dc)
        return "dc";
    if (handle == &demo_rc)
        return "rc";
    if (handle == &stock_icon)
        return "icon";
    if (handle == &stock_cursor)
        return "cursor";
    return "other";
}

// The hook runs before the push, so whatever it adds to the log itself lands ahead of this call.
void record(const std::string& call)
{
    if (process_state.on_call)
        process_state.on_call(call);
    process_state.calls.push_back(call);
}

// A resource name as a number when it is one, else as its text.
std::string resource_name(LPCSTR name)
{
    if (!name)
        return "null";
    // An integer resource is a small number in place of a pointer; reading it as text would follow
    // an invalid address.
    if (IS_INTRESOURCE(name))
        return std::to_string(reinterpret_cast<std::uintptr_t>(name));
    return name;
}

std::string message_text(const MSG& message)
{
    return std::to_string(message.message) + ", " + std::to_string(message.wParam);
}

bool failing(const char* function)
{
    const auto& list = process_state.failing;
    // Compares whole names by content, so a name given to fail must match the literal that the
    // function passes here, without parentheses or arguments.
    return std::find(list.begin(), list.end(), function) != list.end();
}

} // namespace

state& current()
{
    return process_state;
}

void reset()
{
    // Drops the scripts, hooks, failures and records together. Hooks and scripted answers must
    // therefore be set after reset, not before it.
    process_state = state{};
    // A fresh state holds a zeroed mode, so the desktop that EnumDisplaySettingsA reports,
    // 1024x768 at 32 bits, is filled in here.
    process_state.current_mode.dmSize = sizeof(DEVMODEA);
    process_state.current_mode.dmPelsWidth = 1024;
    process_state.current_mode.dmPelsHeight = 768;
    process_state.current_mode.dmBitsPerPel = 32;
    classes.clear();
    demo_window.procedure = nullptr;
    window_exists = false;
    quit_posted = false;
    quit_code = 0;
    reset_sound();
}

void fail(const std::string& function)
{
    // Stays in force until reset; there is no count, so the second and later calls fail too.
    process_state.failing.push_back(function);
}

int call_index(const std::string& prefix)
{
    const auto& calls = process_state.calls;
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].compare(0, prefix.size(), prefix) == 0)
            return static_cast<int>(i);
    return -1;
}

bool called(const std::string& prefix)
{
    return call_index(prefix) >= 0;
}

void post(UINT message, WPARAM wparam, LPARAM lparam)
{
    // Addressed to the window object even before CreateWindowExA has run; DispatchMessageA answers
    // 0 while that object has no procedure.
    process_state.messages.push_back(MSG{&demo_window, message, wparam, lparam, 0, {0, 0}});
}

INT_PTR send_command(HWND dialog, int control_id)
{
    // Runs the procedure at once, past the queue and the log, and returns its answer. A control id
    // up to 65535 leaves the high word of wParam at 0, the BN_CLICKED notification. The dialog
    // needs a procedure, which DialogBoxParamA sets.
    return dialog->procedure(dialog, WM_COMMAND, static_cast<WPARAM>(control_id), 0);
}

HWND created_window()
{
    return window_exists ? &demo_window : nullptr;
}

HICON loaded_icon()
{
    return &stock_icon;
}

HCURSOR loaded_cursor()
{
    return &stock_cursor;
}

} // namespace fake

using fake::failing;
using fake::name_of;
using fake::process_state;
using fake::record;

ATOM RegisterClassA(const WNDCLASSA* window_class)
{
    record(std::string("RegisterClassA(") + window_class->lpszClassName + ")");
    // Copies the structure but not the strings its pointers lead to, so those must outlive any
    // later look at this record.
    process_state.registered_classes.push_back(*window_class);
    if (failing("RegisterClassA"))
        return 0;
    // Reached only on success, so after a scripted failure the class stays unknown, unless it was
    // registered earlier. Registering a name again replaces its procedure.
    fake::classes[window_class->lpszClassName] = window_class->lpfnWndProc;
    return 1;
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name)
{
    record("LoadIconA(" + name_of(instance) + ", " + fake::resource_name(name) + ")");
    process_state.icon_loads.push_back({instance, name});
    return &fake::stock_icon;
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name)
{
    record("LoadCursorA(" + name_of(instance) + ", " + fake::resource_name(name) + ")");
    process_state.cursor_loads.push_back({instance, name});
    return &fake::stock_cursor;
}

HWND CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param)
{
    record("CreateWindowExA(" + std::to_string(ex_style) + ", " + class_name + ", " + title + ", " +
           std::to_string(style) + ", " + std::to_string(x) + ", " + std::to_string(y) + ", " +
           std::to_string(width) + "x" + std::to_string(height) + ")");
    process_state.windows.push_back(
        {ex_style, class_name, title, style, x, y, width, height, parent, menu, instance, param});
    if (failing("CreateWindowExA"))
        return nullptr;
    const auto found = fake::classes.find(class_name);
    if (found == fake::classes.end())
        return nullptr;
    fake::demo_window.procedure = found->second;
    // Set before WM_CREATE so that the handler can already ask for the window. The message carries
    // lParam 0, not creation data, and its result is not looked at.
    fake::window_exists = true;
    fake::demo_window.procedure(&fake::demo_window, WM_CREATE, 0, 0);
    return &fake::demo_window;
}

BOOL DestroyWindow(HWND window)
{
    record("DestroyWindow(" + name_of(window) + ")");
    if (failing("DestroyWindow"))
        return FALSE;
    // A window already destroyed gets no second WM_DESTROY, yet the call still returns TRUE.
    if (window == &fake::demo_window && fake::window_exists) {
        window->procedure(window, WM_DESTROY, 0, 0);
        fake::window_exists = false;
    }
    return TRUE;
}

BOOL ShowWindow(HWND window, int command)
{
    record("ShowWindow(" + name_of(window) + ", " + std::to_string(command) + ")");
    return TRUE;
}

BOOL SetForegroundWindow(HWND window)
{
    record("SetForegroundWindow(" + name_of(window) + ")");
    return TRUE;
}

HWND SetFocus(HWND window)
{
    record("SetFocus(" + name_of(window) + ")");
    return nullptr;
}

BOOL SetWindowPos(HWND window, HWND insert_after, int x, int y, int cx, int cy, UINT flags)
{
    record("SetWindowPos(" + name_of(window) + ", " + std::to_string(x) + ", " + std::to_string(y) +
           ", " + std::to_string(cx) + ", " + std::to_string(cy) + ", " + std::to_string(flags) +
           ")");
    // Only the dialog's place is tracked. SWP_NOMOVE keeps the old position, while the topmost
    // flag follows insert_after on each call.
    if (window == &fake::dialog_window) {
        if (!(flags & SWP_NOMOVE)) {
            process_state.dialog_x = x;
            process_state.dialog_y = y;
        }
        process_state.dialog_topmost = insert_after == HWND_TOPMOST;
    }
    return TRUE;
}

HDC GetDC(HWND window)
{
    record("GetDC(" + name_of(window) + ")");
    return failing("GetDC") ? nullptr : &fake::demo_dc;
}

int ReleaseDC(HWND window, HDC dc)
{
    record("ReleaseDC(" + name_of(window) + ", " + name_of(dc) + ")");
    return failing("ReleaseDC") ? 0 : 1;
}

// Takes the message off the queue whatever the flag says; the flag is recorded.
BOOL PeekMessageA(MSG* message, HWND window, UINT first, UINT last, UINT remove)
{
    process_state.peeks.push_back({window, first, last, remove});
    // WM_QUIT waits until the queued messages are gone, as in Win32. With two messages posted and
    // a quit pending, the third peek returns it.
    if (fake::quit_posted && process_state.messages.empty()) {
        fake::quit_posted = false;
        *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(fake::quit_code), 0, 0, {0, 0}};
        return TRUE;
    }
    if (process_state.messages.empty()) {
        // This peek still returns FALSE if the hook posts a message; the next peek finds it. A
        // hook that posts a message or quits is how a test can end an idle loop.
        if (process_state.on_empty_queue)
            process_state.on_empty_queue();
        return FALSE;
    }
    *message = process_state.messages.front();
    process_state.messages.pop_front();
    return TRUE;
}

BOOL TranslateMessage(const MSG* message)
{
    record("TranslateMessage(" + fake::message_text(*message) + ")");
    process_state.translated.push_back(*message);
    return FALSE;
}

LRESULT DispatchMessageA(const MSG* message)
{
    record("DispatchMessageA(" + fake::message_text(*message) + ")");
    process_state.dispatched.push_back(*message);
    // WM_QUIT comes with a null window, so dispatching it ends here.
    if (!message->hwnd || !message->hwnd->procedure)
        return 0;
    return message->hwnd->procedure(message->hwnd, message->message, message->wParam,
                                    message->lParam);
}

void PostQuitMessage(int exit_code)
{
    record("PostQuitMessage(" + std::to_string(exit_code) + ")");
    fake::quit_posted = true;
    fake::quit_code = exit_code;
}

LRESULT DefWindowProcA(HWND, UINT message, WPARAM wparam, LPARAM)
{
    record("DefWindowProcA(" + std::to_string(message) + ", " + std::to_string(wparam) + ")");
    // No default handling takes place: a WM_CLOSE passed on to here does not destroy the window.
    return process_state.default_result;
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    record(std::string("MessageBoxA(") + name_of(owner) + ", " + caption + ": " + text + ")");
    process_state.message_boxes.push_back({text, caption, type, owner});
    // Scripted answers are used up one per box, whatever buttons the box has.
    if (!process_state.message_box_answers.empty()) {
        const int answer = process_state.message_box_answers.front();
        process_state.message_box_answers.pop_front();
        return answer;
    }
    // The mask strips the icon bits: MB_YESNO | MB_ICONQUESTION is 0x24, which masks to 4,
    // MB_YESNO, and gives IDYES. Every other type gives IDOK.
    return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
}

int ShowCursor(BOOL show)
{
    record(std::string("ShowCursor(") + (show ? "TRUE" : "FALSE") + ")");
    // From 0, one hide gives -1 and the matching show returns to 0, so unbalanced calls can be
    // seen in the final count.
    process_state.cursor_count += show ? 1 : -1;
    return process_state.cursor_count;
}

LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags)
{
    process_state.display_changes.push_back({mode != nullptr, mode ? *mode : DEVMODEA{}, flags});
    // A null mode restores the desktop. It returns before the failing check, so a scripted failure
    // hits mode changes but not the restore.
    if (!mode) {
        record("ChangeDisplaySettingsA(null, " + std::to_string(flags) + ")");
        process_state.display_changed = false;
        return DISP_CHANGE_SUCCESSFUL;
    }
    record("ChangeDisplaySettingsA(" + std::to_string(mode->dmPelsWidth) + "x" +
           std::to_string(mode->dmPelsHeight) + "x" + std::to_string(mode->dmBitsPerPel) + ", " +
           std::to_string(flags) + ")");
    if (failing("ChangeDisplaySettingsA"))
        return DISP_CHANGE_BADMODE;
    const std::pair<int, int> size(static_cast<int>(mode->dmPelsWidth),
                                   static_cast<int>(mode->dmPelsHeight));
    const auto& offered = process_state.offered_modes;
    // Only the size has to be on offer; the colour depth is logged but not compared. 800x600
    // passes at 16 or 32 bits, and 1280x1024 is refused unless a test adds it.
    if (std::find(offered.begin(), offered.end(), size) == offered.end())
        return DISP_CHANGE_BADMODE;
    process_state.display_changed = true;
    return DISP_CHANGE_SUCCESSFUL;
}

BOOL EnumDisplaySettingsA(LPCSTR, DWORD mode_number, DEVMODEA* mode)
{
    record("EnumDisplaySettingsA(" + std::to_string(mode_number) + ")");
    if (failing("EnumDisplaySettingsA"))
        return FALSE;
    *mode = process_state.current_mode;
    return TRUE;
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC procedure, LPARAM param)
{
    record("DialogBoxParamA(" +
           std::to_string(IS_INTRESOURCE(template_name)
                              ? static_cast<int>(reinterpret_cast<std::uintptr_t>(template_name))
                              : -1) +
           ", " + name_of(owner) + ", " + std::to_string(param) + ")");
    process_state.dialog_boxes.push_back({instance, template_name, owner, procedure, param});
    if (failing("DialogBoxParamA"))
        return -1;
    HWND dialog = &fake::dialog_window;
    // Kept on the handle so that send_command can reach the procedure while the viewer runs.
    dialog->procedure = reinterpret_cast<WNDPROC>(procedure);
    // Cleared before WM_INITDIALOG, because the procedure may already call EndDialog there and
    // that result must survive.
    process_state.dialog_ended = false;
    process_state.dialog_result = 0;
    procedure(dialog, WM_INITDIALOG, 0, param);
    if (process_state.dialog_viewer)
        process_state.dialog_viewer(dialog);
    else
        procedure(dialog, WM_COMMAND, IDOK, 0);  // the viewer presses Enter
    // The dialog does not wait for an end: if neither the procedure nor the viewer led to
    // EndDialog, the result is -1, the same as for a failed call.
    return process_state.dialog_ended ? process_state.dialog_result : -1;
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    record("EndDialog(" + name_of(dialog) + ", " + std::to_string(result) + ")");
    process_state.dialog_ended = true;
    process_state.dialog_result = result;
    return TRUE;
}

LRESULT SendDlgItemMessageA(HWND dialog, int control_id, UINT message, WPARAM wparam, LPARAM)
{
    record("SendDlgItemMessageA(" + name_of(dialog) + ", " + std::to_string(control_id) + ", " +
           std::to_string(message) + ", " + std::to_string(wparam) + ")");
    // Check states are kept in the order sent, so a control set twice appears twice and its last
    // entry is the current one.
    if (message == BM_SETCHECK)
        process_state.dialog_checks.emplace_back(control_id, wparam);
    return 0;
}

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor)
{
    record("ChoosePixelFormat(" + name_of(dc) + ", " + std::to_string(descriptor->cColorBits) + ", " +
           std::to_string(descriptor->cDepthBits) + ")");
    process_state.pixel_formats.push_back({"ChoosePixelFormat", 0, *descriptor});
    // 0 is the Win32 failure value here, so chosen_format has to be nonzero for a success.
    return failing("ChoosePixelFormat") ? 0 : process_state.chosen_format;
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor)
{
    record("SetPixelFormat(" + name_of(dc) + ", " + std::to_string(format) + ")");
    process_state.pixel_formats.push_back({"SetPixelFormat", format, *descriptor});
    return failing("SetPixelFormat") ? FALSE : TRUE;
}

BOOL SwapBuffers(HDC dc)
{
    record("SwapBuffers(" + name_of(dc) + ")");
    return TRUE;
}

HGLRC wglCreateContext(HDC dc)
{
    record("wglCreateContext(" + name_of(dc) + ")");
    return failing("wglCreateContext") ? nullptr : &fake::demo_rc;
}

BOOL wglMakeCurrent(HDC dc, HGLRC context)
{
    record("wglMakeCurrent(" + name_of(dc) + ", " + name_of(context) + ")");
    // A scripted failure covers both making a context current and releasing it with null, since
    // the arguments are not looked at.
    return failing("wglMakeCurrent") ? FALSE : TRUE;
}

BOOL wglDeleteContext(HGLRC context)
{
    record("wglDeleteContext(" + name_of(context) + ")");
    return failing("wglDeleteContext") ? FALSE : TRUE;
}

DWORD timeGetTime()
{
    record("timeGetTime");
    const DWORD now = process_state.clock;
    // The step is added after the reading: a clock of 1000 with a step of 10 reads 1000, then
    // 1010. With step 0 time stands still, and a loop that waits for it to pass needs a hook to
    // move it.
    process_state.clock += process_state.clock_step;
    return now;
}

void ExitProcess(UINT exit_code)
{
    record("ExitProcess(" + std::to_string(exit_code) + ")");
    // The call must not return to its caller, so it throws. Unlike a real exit, this unwinds the
    // stack and runs destructors up to the test's catch.
    throw fake::process_exit{exit_code};
}
