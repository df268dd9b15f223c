// The web backend's side of the page: each call of web_page.h, in JavaScript
// on the objects that the page's scripts keep (web_page.js, web_files.js,
// web_music.js); and the wait for a file that is still coming over the
// network before the demo opens it (file_arrival.h); and the read-ahead's
// work, done between frames (the page has no threads for it).
// Depends on Emscripten (EM_JS, ASYNCIFY for the waits).
#include "platform/web/web_page.h"

#include "platform/common/read_ahead.h"
#include "platform/file_arrival.h"

#include <emscripten.h>

#include <cstddef>

namespace {

// The page names its events; their numbers are web_page.h's.
EM_JS(int, page_next_event, (int* fields, int key_down, int key_up, int mouse_down, int mouse_move,
                             int mouse_up, int lost_focus), {
    var e = quiradel.events.shift();
    if (!e) return 0;
    var types = {keyDown: key_down, keyUp: key_up, mouseDown: mouse_down, mouseMove: mouse_move,
                 mouseUp: mouse_up, lostFocus: lost_focus};
    HEAP32[fields >> 2] = types[e.kind];
    HEAP32[(fields >> 2) + 1] = e.key;
    HEAP32[(fields >> 2) + 2] = e.x;
    HEAP32[(fields >> 2) + 3] = e.y;
    HEAP32[(fields >> 2) + 4] = e.shift ? 1 : 0;
    HEAP32[(fields >> 2) + 5] = e.alt ? 1 : 0;
    return 1;
});

// A display frame; a hidden page has none, so there it is a frame period of
// the browser's timers (which it may stretch), and a change of visibility
// ends either wait (a frozen page may come back hidden).
EM_ASYNC_JS(void, page_yield, (), {
    await new Promise(function (resolve) {
        if (quiradel.settings.yieldTo === 'timeout') {
            quiradel.soon(resolve);
            return;
        }
        var done = false;
        var go = function () {
            if (done) return;
            done = true;
            document.removeEventListener('visibilitychange', go);
            resolve();
        };
        if (document.hidden) setTimeout(go, 16);
        else requestAnimationFrame(go);
        document.addEventListener('visibilitychange', go);
    });
});

EM_ASYNC_JS(void, page_wait, (), {
    await new Promise(function (resolve) { setTimeout(resolve, 15); });
});

EM_ASYNC_JS(void, page_wait_for_file, (const char* name), {
    await quiradel.fileReady(UTF8ToString(name));
});

EM_ASYNC_JS(int, page_wait_for_sound, (const char* name), {
    var answer = await quiradel.soundAnswer(UTF8ToString(name));
    return answer === 'sound' ? 0 : answer === 'missing' ? 1 : 2;
});

EM_JS(void, page_play_sound, (const char* name, int demo_clock), {
    var path = UTF8ToString(name);
    quiradel.playSound(path.charAt(0) === '/' ? path : '/' + path, demo_clock);
});

// The plan, one picture at a time, then handed to the page as a whole.
EM_JS(void, page_plan_stage, (int stage, const char* name), {
    var stages = quiradel.planning = quiradel.planning || [];
    (stages[stage] = stages[stage] || []).push(UTF8ToString(name));
});

EM_JS(void, page_plan_done, (), {
    var stages = quiradel.planning || [];
    delete quiradel.planning;
    quiradel.planPictures(stages);
});

EM_JS(int, page_file_there, (const char* name), {
    return quiradel.fileState(UTF8ToString(name)) === 'there' ? 1 : 0;
});

bool file_there(const char* name)
{
    return page_file_there(name) != 0;
}

// What the next part's pictures still need (the copy into the program's
// memory, the mipmaps) is done a slice at a time after each frame, so that
// its init finds them made.
constexpr double read_ahead_slice_ms = 3.0;

EM_JS(void, page_show_screen, (int width, int height), {
    var c = document.getElementById('screen');
    c.width = width;
    c.height = height;
    document.getElementById('stage').style.display = 'flex';
    quiradel.fitStage();
});

EM_JS(void, page_hide_screen, (), { document.getElementById('stage').style.display = 'none'; });

EM_JS(int, page_enter_fullscreen, (), {
    var stage = document.getElementById('stage');
    var active = !navigator.userActivation || navigator.userActivation.isActive;
    if (!document.fullscreenEnabled || !active) return 0;
    stage.classList.add('full');
    stage.style.removeProperty('width');
    stage.style.removeProperty('height');
    // Escape belongs to the demo: the keyboard lock lets it through in
    // fullscreen; where the browser keeps it and leaves fullscreen instead,
    // that counts as the demo's Escape (web_page.js listens for it).
    quiradel.wantsFullscreen = true;
    stage.requestFullscreen().then(function () {
        if (navigator.keyboard && navigator.keyboard.lock)
            navigator.keyboard.lock(['Escape']).catch(function () {});
    }, function () { stage.classList.remove('full'); });
    return 1;
});

EM_JS(void, page_leave_fullscreen, (), {
    document.getElementById('stage').classList.remove('full');
    quiradel.wantsFullscreen = false;
    if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
});

EM_JS(void, page_screen_size, (int* width, int* height), {
    HEAP32[width >> 2] = screen.width;
    HEAP32[height >> 2] = screen.height;
});

EM_JS(void, page_set_status, (const char* status), {
    if (quiradel.status !== 'ended') quiradel.status = UTF8ToString(status);
    if (quiradel.status === 'dialog' && quiradel.timing.dialogShown === null)
        quiradel.timing.dialogShown = performance.now();
});

EM_JS(void, page_note_box, (const char* caption, const char* text, int demo_time), {
    quiradel.boxes.push({caption: UTF8ToString(caption), text: UTF8ToString(text), demoTime: demo_time});
});

EM_JS(void, page_ended, (int code), { quiradel.ended(code); });

EM_JS(int, page_virtual_clock, (), { return quiradel.settings.clock === 'virtual' ? 1 : 0; });
EM_JS(int, page_clock_fps, (), { return quiradel.settings.fps; });
EM_JS(double, page_ms, (), { return performance.now(); });

EM_JS(void, page_frame_drawn, (int demo_time), {
    quiradel.swaps++;
    // The latest swaps against the audio clock, for whoever checks the two agree.
    var a = quiradel.audio, m = quiradel.music;
    if (demo_time >= 0 && a && m && m.startedAt !== null) {
        if (quiradel.swapLog.length >= 600) quiradel.swapLog.shift();
        var stamp = a.getOutputTimestamp ? a.getOutputTimestamp() : {contextTime: 0, performanceTime: 0};
        quiradel.swapLog.push({now: performance.now(), demo: demo_time, started: m.startedAt,
                               currentTime: a.currentTime, state: a.state,
                               contextTime: stamp.contextTime, performanceTime: stamp.performanceTime,
                               latency: (a.outputLatency || 0) + (a.baseLatency || 0)});
    }
    if (quiradel.settings.timeSwaps) quiradel.swapTimes.push(demo_time, performance.now());
    quiradel.lastDemoTime = demo_time;
    if (demo_time >= 0 && quiradel.timing.firstFrame === null) quiradel.timing.firstFrame = performance.now();
    if (demo_time >= 0 && quiradel.settings.grab.indexOf(demo_time) >= 0) quiradel.grab(demo_time);
});

} // namespace

namespace web {

bool next_event(event* out)
{
    int fields[6] = {};
    if (!page_next_event(fields, key_down, key_up, mouse_down, mouse_move, mouse_up, lost_focus))
        return false;
    *out = event{fields[0], fields[1], fields[2], fields[3], fields[4] != 0, fields[5] != 0};
    return true;
}

void yield_to_browser() { page_yield(); }
void wait_a_little() { page_wait(); }
void wait_for_file(const char* name) { page_wait_for_file(name); }
sound_answer wait_for_sound(const char* name)
{
    switch (page_wait_for_sound(name)) {
    case 0:
        return sound_answer::playable;
    case 1:
        return sound_answer::missing;
    default:
        return sound_answer::foreign;
    }
}
void play_sound(const char* name, long demo_clock)
{
    page_play_sound(name, static_cast<int>(demo_clock));
}
void plan_pictures()
{
    if (const picture_plan* plan = read_ahead::handed_plan()) {
        for (std::size_t stage = 0; stage < plan->count; ++stage)
            for (std::size_t i = 0; i < plan->stages[stage].count; ++i)
                page_plan_stage(static_cast<int>(stage), plan->stages[stage].pictures[i].name);
        read_ahead::start_stepped(*plan, file_there);
    }
    page_plan_done();
}
void show_screen(int width, int height) { page_show_screen(width, height); }
void hide_screen() { page_hide_screen(); }
bool enter_fullscreen() { return page_enter_fullscreen() != 0; }
void leave_fullscreen() { page_leave_fullscreen(); }
void screen_size(int* width, int* height) { page_screen_size(width, height); }
void set_status(const char* status) { page_set_status(status); }
void note_box(const char* caption, const char* text, long demo_time)
{
    page_note_box(caption, text, static_cast<int>(demo_time));
}
void ended(int code) { page_ended(code); }
bool virtual_clock() { return page_virtual_clock() != 0; }
int clock_fps() { return page_clock_fps(); }
double page_ms() { return ::page_ms(); }
void frame_drawn(long demo_time)
{
    page_frame_drawn(static_cast<int>(demo_time));
    read_ahead::step(read_ahead_slice_ms);
}

} // namespace web

void wait_for_arrival(const char* name)
{
    web::wait_for_file(name);
}
