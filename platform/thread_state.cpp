/*
 * Hands the calling thread's SDL thread-local state back through SDL_TLSCleanup.
 */
#include "platform/thread_state.h"

#include <SDL.h>

namespace kirrik {

void releaseThreadState() { SDL_TLSCleanup(); }

}  // namespace kirrik
