/*
 * Seeds from std::random_device, widening its unsigned int result to 64 bits.
 */
#include "platform/random.h"

#include <random>

namespace kirrik {

std::uint64_t systemSeed() { return std::random_device{}(); }

}  // namespace kirrik
