// Files that may still be on their way when the demo opens them: the web's
// come over the network while the demo runs, natively every file is there.
#pragma once

// Returns once the file `name` is there to be opened, or is known never to
// come (the open then fails as for any missing file). Natively at once.
void wait_for_arrival(const char* name);
