#include "engine/back_buffer.h"

namespace kirrik {
CGDISurface backBuffer;
}  // namespace kirrik
