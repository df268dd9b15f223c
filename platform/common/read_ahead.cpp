// The read-ahead's worker thread: it reads the plan's pictures in order, a
// part at a time, with the same readers as the demo's calls. Once a part's
// pictures are all read it touches as much heap memory as their textures'
// stores will need beyond what the pictures' own freed buffers give them
// (warm_heap.h), and holds it until the demo asks for the part's first
// picture, so that nothing else takes it in the meantime. Started by the
// backends once the setup dialog is on screen, with the plan the demo handed
// down once its music was open; at exit it is told to stop and left to end
// with the process, so that no exit waits for the picture it is reading.
// Where there are no threads (the web) the same work is done stepped: a
// slice of it after each frame, a mipmap chain a band of rows at a time, and
// with no heap warmed.
// Dependencies: the C++ thread library, the picture readers.
#include "platform/common/read_ahead_state.h"

#include "platform/common/dib_file.h"
#include "platform/common/picture_limits.h"
#include "platform/common/picture_sides.h"
#include "platform/common/regular_file.h"
#include "platform/common/texture_resample.h"
#include "platform/common/warm_heap.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

#include <pthread.h>
#include <unistd.h>

namespace read_ahead {

namespace {

// The worker knows no GL context: it fits pictures to the largest texture
// of any driver, and a reader under a smaller limit reads on the spot.
constexpr unsigned worker_max_side = 16384;
// A driver's texture store is a little larger than its texels (alignment,
// level padding), and less so than a buffer's spare (png_texture.h).
constexpr std::size_t store_slack = texel_buffer_spare / 2;

// The product of one picture, made outside the lock.
struct product {
    bool read = false;
    unsigned long long charged = 0;
    picture_identity identity;
    png_texture png;
    AUX_RGBImageRec* bmp = nullptr;
};

// A record's rows in a buffer as large as its texture's store will be, so
// that once the demo frees it, the next tile's store fits in its place.
bool widen_for_reuse(AUX_RGBImageRec* image)
{
    const std::size_t bytes = static_cast<std::size_t>(image->sizeX) * image->sizeY;
    auto* wide = static_cast<unsigned char*>(std::malloc(bytes * texel_bytes + texel_buffer_spare));
    if (!wide)
        return false;
    std::memcpy(wide, image->data, bytes * 3);
    std::free(image->data);
    image->data = wide;
    return true;
}

// What the texture made of a record or a PNG's levels stores.
unsigned long long held_bytes(const AUX_RGBImageRec* bmp, const png_texture& png)
{
    if (bmp)
        return static_cast<unsigned long long>(bmp->sizeX) * bmp->sizeY * stored_texel_bytes;
    return png_texture_bytes(png);
}

// What the texture of the file will store, from its header, as the demo's
// call charges it; 0 for a header that gives no picture within the bounds.
unsigned long long planned_cost(std::FILE* file, picture_kind kind)
{
    unsigned long long width = 0;
    unsigned long long height = 0;
    if (!(kind == picture_kind::bmp ? bmp_file_sides(file, &width, &height)
                                    : png_file_sides(file, &width, &height)) ||
        width == 0 || height == 0 || width > picture_max_side || height > picture_max_side ||
        width * height > picture_max_pixels)
        return 0;
    if (kind == picture_kind::bmp)
        return width * height * stored_texel_bytes;
    png_texture fitted;
    fitted.width = texture_side(static_cast<unsigned>(width), worker_max_side);
    fitted.height = texture_side(static_cast<unsigned>(height), worker_max_side);
    fitted.mipmaps = kind == picture_kind::png_mipmapped;
    if (static_cast<unsigned long long>(fitted.width) * fitted.height > picture_max_pixels)
        return 0;
    return png_texture_bytes(fitted);
}

// Stepped, a mipmapped PNG is read to level 0 only: its chain is made later.
product read_picture(const planned_picture& picture, bool whole_chain = true)
{
    product made;
    // Not waiting for a FIFO, and nothing to say about a file that fails:
    // the demo's call reads it again, and says it there.
    std::FILE* file = open_regular_file(picture.name, &made.identity, nullptr);
    if (!file)
        return made;
    const long long size = made.identity.size;
    // What it will hold is charged before it decodes: a picture that does not
    // fit is left to the demo's call, which refuses it or finds room.
    made.charged = planned_cost(file, picture.kind);
    if (made.charged == 0 || !charge_texture_budget(made.charged)) {
        made.charged = 0;
        std::fclose(file);
        return made;
    }
    const char* why = nullptr;
    if (picture.kind == picture_kind::bmp) {
        made.bmp = size > 0 ? read_dib_file(file, size, &why) : nullptr;
        made.read = made.bmp && widen_for_reuse(made.bmp);
    } else {
        const bool mipmaps = picture.kind == picture_kind::png_mipmapped;
        const auto file_size = static_cast<unsigned long long>(made.identity.size);
        made.read = whole_chain ? read_png_texture(file, file_size, false, mipmaps, worker_max_side,
                                                   &made.png)
                                : read_png_level_0(file, file_size, false, mipmaps,
                                                   worker_max_side, &made.png);
    }
    // Written while it was read: what was read may be neither version.
    picture_identity after;
    if (made.read && (!identity_of(file, &after) || after != made.identity))
        made.read = false;
    // The header and the picture agree, or the decoder refused it.
    if (made.read && held_bytes(made.bmp, made.png) != made.charged)
        made.read = false;
    std::fclose(file);
    if (!made.read) {
        std::free(made.bmp ? made.bmp->data : nullptr);
        std::free(made.bmp);
        made.bmp = nullptr;
        made.png = png_texture{};
        refund_texture_budget(made.charged);
        made.charged = 0;
    }
    return made;
}

std::size_t texels_of(const entry& e)
{
    if (e.bmp)
        return static_cast<std::size_t>(e.bmp->sizeX) * e.bmp->sizeY * texel_bytes;
    return png_texture_bytes(e.png);
}

bool begun(const shared_state& s, std::size_t stage)
{
    return s.asked_stage != static_cast<std::size_t>(-1) && s.asked_stage >= stage;
}

// In the plan's order; but in a part the demo is loading already, from its
// end: the demo reads from the front what the worker has not, and the two
// meet in the middle instead of taking turns at the same picture.
entry* next_to_read(shared_state& s)
{
    entry* first = nullptr;
    for (entry& e : s.entries) {
        if (e.state == entry_state::waiting && e.stage <= s.may_read) {
            first = &e;
            break;
        }
    }
    if (!first || !begun(s, first->stage))
        return first;
    entry* last = first;
    for (entry& e : s.entries)
        if (e.state == entry_state::waiting && e.stage == first->stage)
            last = &e;
    return last;
}

// Once the stage that may be read is all read, and the demo has not begun
// on it: the blocks its textures' stores will need warm. The stores come one
// after the other, and after each one its picture's buffer is freed, where
// the later stores may go; only what those buffers cannot hold is warmed.
std::vector<std::size_t> stage_to_warm(shared_state& s)
{
    const std::size_t stage = s.may_read;
    if (stage >= s.stage_count || s.heap_warmed[stage] || begun(s, stage))
        return {};
    std::vector<std::size_t> stores;
    std::vector<std::size_t> freed;
    for (const entry& e : s.entries) {
        if (e.stage != stage)
            continue;
        if (e.state == entry_state::waiting || e.state == entry_state::reading)
            return {};
        if (e.state == entry_state::ready) {
            stores.push_back(texels_of(e) + store_slack);
            freed.push_back(texels_of(e) + texel_buffer_spare);
        }
    }
    s.heap_warmed[stage] = true;
    return unserved_allocations(stores, freed);
}

void work()
{
    shared_state& s = state();
    std::unique_lock<std::mutex> held(s.lock);
    while (!s.stopping) {
        if (entry* e = next_to_read(s)) {
            e->state = entry_state::reading;
            const planned_picture picture = e->picture;
            held.unlock();
            product made = read_picture(picture);
            held.lock();
            e->identity = made.identity;
            e->charged = made.charged;
            e->png = std::move(made.png);
            e->bmp = made.bmp;
            e->state = made.read ? entry_state::ready : entry_state::failed;
            if (e->drop_when_read || s.stopping)
                drop(*e);
            s.changed.notify_all();
            continue;
        }
        const std::size_t stage = s.may_read;
        const std::vector<std::size_t> sizes = stage_to_warm(s);
        if (!sizes.empty()) {
            held.unlock();
            warm_blocks warm = take_warm_blocks(sizes);
            held.lock();
            // Handed back when the stage begins, or now if it has.
            s.reserves[stage] = std::move(warm);
            if (begun(s, stage) || s.stopping)
                hand_back(&s.reserves[stage]);
            continue;
        }
        s.idle = true;
        s.changed.notify_all();
        s.changed.wait(held);
        s.idle = false;
    }
}

// Rows of a level halved between two looks at the clock: a 2048-texel row
// pair takes some microseconds.
constexpr unsigned rows_a_turn = 64;

// Stepped: a chain under way first, then the next picture once it is there.
entry* next_stepped(shared_state& s)
{
    for (entry& e : s.entries)
        if (e.state == entry_state::reading)
            return &e;
    entry* e = next_to_read(s);
    return e && s.arrived(e->picture.name) ? e : nullptr;
}

// One turn of the stepped work on the entry: level 0, or a band of its chain.
void advance(entry& e)
{
    if (e.state == entry_state::reading) {
        if (build_mipmaps(e.png, e.progress, rows_a_turn))
            e.state = entry_state::ready;
        return;
    }
    product made = read_picture(e.picture, false);
    e.identity = made.identity;
    e.charged = made.charged;
    e.png = std::move(made.png);
    e.progress = mipmap_progress{};
    e.bmp = made.bmp;
    e.state = !made.read ? entry_state::failed
              : e.bmp || !e.png.mipmaps ? entry_state::ready
                                        : entry_state::reading;
}

// The plan the demo handed down, if it has.
const picture_plan* handed = nullptr;

// Told, not waited for: the worker holds nothing the exit's work needs (the
// shared state is never destroyed), and the process's end ends it.
void stop_at_exit()
{
    shared_state& s = state();
    if (s.owner != getpid())
        return;
    std::lock_guard<std::mutex> held(s.lock);
    s.stopping = true;
    s.changed.notify_all();
}

} // namespace

shared_state& state()
{
    // Never destroyed: a reader may ask while the process's statics go.
    static shared_state* made = new shared_state;
    return *made;
}

void drop(entry& e)
{
    refund_texture_budget(e.charged);
    e.charged = 0;
    e.png = png_texture{};
    if (e.bmp) {
        std::free(e.bmp->data);
        std::free(e.bmp);
        e.bmp = nullptr;
    }
    e.state = entry_state::done;
}

void finish(entry& e)
{
    while (e.state == entry_state::reading)
        advance(e);
}

void start()
{
    if (handed)
        start(*handed);
}

namespace {

// The plan's entries, under the lock, for a worker or for step.
void set_up(shared_state& s, const picture_plan& plan)
{
    s.started = true;
    s.stopping = false;
    s.owner = getpid();
    s.may_read = 0;
    s.asked_stage = static_cast<std::size_t>(-1);
    s.counts = tally{};
    s.entries.clear();
    for (std::size_t stage = 0; stage < plan.count; ++stage) {
        for (std::size_t i = 0; i < plan.stages[stage].count; ++i) {
            entry e;
            e.picture = plan.stages[stage].pictures[i];
            e.stage = stage;
            s.entries.push_back(std::move(e));
        }
    }
    s.stage_count = plan.count;
    s.heap_warmed.assign(plan.count, false);
    s.reserves.assign(plan.count, warm_blocks{});
}

} // namespace

void start(const picture_plan& plan)
{
    shared_state& s = state();
    std::lock_guard<std::mutex> held(s.lock);
    if (s.started)
        return;
    set_up(s, plan);
    s.stepped = false;
    s.worker = std::thread(work);
    // Named here rather than by the worker, so that the name is there when
    // start returns: top -H and the tests tell it from GL's own threads.
    pthread_setname_np(s.worker.native_handle(), worker_name);
    s.counts.worker_running = true;
    // Once per start: a later start (after a stop) needs its own, after
    // whatever the process registered meanwhile.
    std::atexit(stop_at_exit);
}

void start_stepped(const picture_plan& plan, bool (*arrived)(const char* name))
{
    shared_state& s = state();
    std::lock_guard<std::mutex> held(s.lock);
    if (s.started)
        return;
    set_up(s, plan);
    s.stepped = true;
    s.arrived = arrived;
}

void step(double slice_ms)
{
    shared_state& s = state();
    std::lock_guard<std::mutex> held(s.lock);
    if (!s.started || !s.stepped)
        return;
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration<double, std::milli>(slice_ms);
    do {
        entry* e = next_stepped(s);
        if (!e)
            return;
        advance(*e);
    } while (std::chrono::steady_clock::now() < until);
}

void stop()
{
    shared_state& s = state();
    // A child that leaves by exit before it runs a program has no worker.
    if (s.owner != getpid())
        return;
    {
        std::lock_guard<std::mutex> held(s.lock);
        if (!s.worker.joinable() && !s.stepped)
            return;
        s.stopping = true;
        s.changed.notify_all();
    }
    if (s.worker.joinable())
        s.worker.join();
    // What was read is dropped; the readers read on the spot from now on,
    // until the worker is started again.
    std::lock_guard<std::mutex> held(s.lock);
    for (entry& e : s.entries)
        drop(e);
    for (warm_blocks& warm : s.reserves)
        hand_back(&warm);
    s.counts.worker_running = false;
    s.started = false;
    s.stepped = false;
}

const picture_plan* handed_plan()
{
    return handed;
}

} // namespace read_ahead

void read_ahead_pictures(const picture_plan& plan)
{
    read_ahead::handed = &plan;
}
