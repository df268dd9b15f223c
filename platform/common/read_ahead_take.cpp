// The readers' side of the read-ahead: finding a picture among the plan's,
// waiting for the worker while it reads that one, and taking what it made if
// the file is still the one it read. The first picture asked for of a part
// ends the parts before it (what is left of them is dropped), and the last
// one lets the worker go on to the next part.
#include "platform/common/read_ahead_state.h"

#include "platform/common/texture_resample.h"

#include <cstring>

namespace read_ahead {

namespace {

entry* find(shared_state& s, const char* name, picture_kind kind)
{
    for (entry& e : s.entries)
        if (e.picture.kind == kind && std::strcmp(e.picture.name, name) == 0)
            return &e;
    return nullptr;
}

// Lets the worker read up to that stage, and on.
void allow(shared_state& s, std::size_t stage)
{
    if (s.may_read >= stage)
        return;
    s.may_read = stage;
    s.idle = false;
    s.changed.notify_all();
}

void begin_stage(shared_state& s, std::size_t stage)
{
    if (s.asked_stage == stage)
        return;
    s.asked_stage = stage;
    // The part's textures go where the worker warmed the heap for them (and
    // a part that was never asked for keeps nothing).
    for (std::size_t k = 0; k <= stage && k < s.reserves.size(); ++k)
        hand_back(&s.reserves[k]);
    // What is left of this part the worker may still read while the demo asks.
    allow(s, stage);
    for (entry& e : s.entries) {
        if (e.stage >= stage)
            continue;
        if (e.state == entry_state::reading)
            e.drop_when_read = true;
        else
            drop(e);
    }
}

void end_stage_if_done(shared_state& s, std::size_t stage)
{
    for (const entry& e : s.entries)
        if (e.stage == stage && e.state != entry_state::done)
            return;
    allow(s, stage + 1);
}

// The entry the reader may take, after waiting for the worker if it is
// reading it now; null when the reader reads the file itself. The entry
// is left for take to empty and mark done.
entry* ready_entry(shared_state& s, std::unique_lock<std::mutex>& held, const char* name,
                   picture_kind kind, const picture_identity& file)
{
    if (!s.started || !name)
        return nullptr;
    entry* e = find(s, name, kind);
    if (!e)
        return nullptr;
    begin_stage(s, e->stage);
    if (e->state == entry_state::reading && s.stepped) {
        // Nobody else will finish it: what step made so far is kept.
        finish(*e);
    } else if (e->state == entry_state::reading) {
        ++s.counts.waited;
        s.changed.wait(held, [e] { return e->state != entry_state::reading; });
    }
    if (e->state == entry_state::ready && e->identity == file)
        return e;
    drop(*e);
    end_stage_if_done(s, e->stage);
    return nullptr;
}

} // namespace

bool take_png(const char* name, bool mipmaps, unsigned max_side, const picture_identity& file,
              png_texture* texture, unsigned long long* prepaid)
{
    *prepaid = 0;
    shared_state& s = state();
    std::unique_lock<std::mutex> held(s.lock);
    const picture_kind kind = mipmaps ? picture_kind::png_mipmapped : picture_kind::png;
    entry* e = ready_entry(s, held, name, kind, file);
    // Fitted to the worker's limit: good under this one if that fits the same.
    if (e && (texture_side(e->png.file_width, max_side) != e->png.width ||
              texture_side(e->png.file_height, max_side) != e->png.height)) {
        drop(*e);
        end_stage_if_done(s, e->stage);
        e = nullptr;
    }
    if (!e) {
        ++s.counts.on_the_spot;
        return false;
    }
    *texture = std::move(e->png);
    *prepaid = e->charged;
    e->charged = 0;
    drop(*e);
    end_stage_if_done(s, e->stage);
    ++s.counts.taken;
    return true;
}

AUX_RGBImageRec* take_bmp(const char* name, const picture_identity& file,
                          unsigned long long* prepaid)
{
    *prepaid = 0;
    shared_state& s = state();
    std::unique_lock<std::mutex> held(s.lock);
    entry* e = ready_entry(s, held, name, picture_kind::bmp, file);
    if (!e) {
        ++s.counts.on_the_spot;
        return nullptr;
    }
    AUX_RGBImageRec* image = e->bmp;
    e->bmp = nullptr;
    *prepaid = e->charged;
    e->charged = 0;
    drop(*e);
    end_stage_if_done(s, e->stage);
    ++s.counts.taken;
    return image;
}

tally so_far()
{
    shared_state& s = state();
    std::lock_guard<std::mutex> held(s.lock);
    return s.counts;
}

void wait_until_idle()
{
    shared_state& s = state();
    std::unique_lock<std::mutex> held(s.lock);
    s.changed.wait(held, [&s] { return !s.worker.joinable() || s.idle || s.stopping; });
}

} // namespace read_ahead
