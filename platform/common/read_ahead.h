// Reading pictures ahead: a worker thread decodes the next part's pictures
// (picture_plan.h) while the demo shows the dialog or plays the part before,
// and holds them until pngBind or the BMP reader is asked for them. A reader
// that is asked opens the file as it always does and takes what the worker
// made only if it is this very file (picture_identity); it waits if the
// worker is reading it right now, and reads it on the spot otherwise. What
// the worker made is byte for byte what the reader would make, and a file
// the worker could not read is read again, and fails, at the demo's call.
// Holds one part's pictures at a time: the next part's are read once every
// picture of the part before has been asked for.
#pragma once

#include "platform/common/picture_file.h"
#include "platform/common/png_texture.h"
#include "platform/dib_reader.h"
#include "platform/picture_plan.h"

namespace read_ahead {

// The worker thread's name, as /proc/<pid>/task/<tid>/comm shows it.
constexpr const char worker_name[] = "read_ahead";

// Starts the worker on the plan's first part: the plan given, or the one
// the demo handed down (read_ahead_pictures), or none (nothing happens). It
// ends with stop, or with the process, which never waits for it. Only the
// first call that starts it counts, until stop.
void start();
void start(const picture_plan& plan);
// The same with no worker, where there are no threads (the web): the work is
// done a slice at a time by step, between frames. A planned file is read only
// once arrived(name) says it is there; one asked for before is read by its
// reader, and one under way is finished by it.
void start_stepped(const picture_plan& plan, bool (*arrived)(const char* name));
// Reads ahead for about slice_ms and returns; nothing once all that may be
// read is read, or without start_stepped.
void step(double slice_ms);
// Ends the worker (after the picture it is reading) and drops what it holds.
void stop();
// The plan the demo handed down (read_ahead_pictures), or null: the web
// fetches the pictures in its order instead of reading them ahead.
const picture_plan* handed_plan();

// What the worker made of the file `name`, opened now as `file`, for pngBind
// in solid mode with or without mipmaps under a texture limit of max_side;
// false when the reader must read the file itself. What the worker held is
// charged to the texture budget already: *prepaid says how much, and the
// caller settles the charge for the texture it makes (settle_texture_charge).
bool take_png(const char* name, bool mipmaps, unsigned max_side, const picture_identity& file,
              png_texture* texture, unsigned long long* prepaid);
// The same for the BMP reader: the record, which the caller then owns, or null.
AUX_RGBImageRec* take_bmp(const char* name, const picture_identity& file,
                          unsigned long long* prepaid);

// How the readers' calls have gone since start, and whether the worker runs.
struct tally {
    int taken = 0;         // made by the worker, this very file
    int waited = 0;        // of them, waited for while the worker read them
    int on_the_spot = 0;   // read by the caller: not read ahead, changed, or failed
    bool worker_running = false;
};
tally so_far();

// Returns once the worker has read all it may read before the demo asks for
// more (and made the heap ready for it).
void wait_until_idle();

} // namespace read_ahead
