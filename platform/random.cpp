#include "platform/random.h"

namespace kirrik {

Random::Random() : engine_(std::random_device{}()) {}

double Random::uniform() {
  // The top 53 bits make a double in [0, 1) exactly; generate_canonical may
  // round up to 1 on some libraries.
  return double(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace kirrik
