#pragma once

#include <cstddef>

namespace phasing {

/// Whether the system would supply a block of `size` bytes now. No memory is touched.
[[nodiscard]] bool talloc(std::size_t size);

/// The size of the largest block that the system would supply, to within `granularity` bytes.
[[nodiscard]] std::size_t memavail(std::size_t granularity);

}  // namespace phasing
