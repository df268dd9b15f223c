// The end of a capture: the closing box held, the output finished, and one
// summary line that says what is on disk.
#pragma once

struct capture_session;

// Returns the exit status of the whole capture. demo_ended: the demo called
// its exit (after the closing message or an error) rather than returning.
int finish_capture(capture_session& s, bool demo_ended);
