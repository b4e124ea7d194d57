#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "../../src/export/BandedPNGEncoder.h"

namespace {

// The filter a row gets, written out byte by byte: Sub, or Up when it sums smaller as signed
// bytes; a row as the one above is Up unless it is all zeros.
std::vector<std::uint8_t> referenceFilter(const std::vector<std::uint8_t>& row,
                                          const std::vector<std::uint8_t>* above) {
  const std::size_t n = row.size();
  std::vector<std::uint8_t> sub(n);
  std::vector<std::uint8_t> up(n);
  for (std::size_t i = 0; i < n; ++i) sub[i] = static_cast<std::uint8_t>(row[i] - (i >= 4 ? row[i - 4] : 0));
  const auto cost = [](const std::vector<std::uint8_t>& bytes) {
    std::uint64_t sum = 0;
    for (std::uint8_t byte : bytes) sum += static_cast<std::uint64_t>(std::abs(static_cast<std::int8_t>(byte)));
    return sum;
  };
  std::vector<std::uint8_t> out{1};
  if (above != nullptr) {
    for (std::size_t i = 0; i < n; ++i) up[i] = static_cast<std::uint8_t>(row[i] - (*above)[i]);
    const bool same = row == *above;
    const bool transparent = std::all_of(row.begin(), row.end(), [](std::uint8_t byte) { return byte == 0; });
    if ((same && !transparent) || (!same && cost(up) < cost(sub))) {
      out[0] = 2;
      out.insert(out.end(), up.begin(), up.end());
      return out;
    }
  }
  out.insert(out.end(), sub.begin(), sub.end());
  return out;
}

// Rows of every width around the sixteen bytes filtered at a time, of noise, of flat colour with
// a few changes, equal to the row above, and transparent: filtered as byte by byte.
TEST(PNGRowFilterTest, RowsAreFilteredAsByteByByte) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  for (std::size_t pixels : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 31u, 100u, 1001u}) {
    const std::size_t n = pixels * 4;
    std::vector<std::uint8_t> noise(n);
    for (auto& b : noise) b = static_cast<std::uint8_t>(byte(random));
    std::vector<std::uint8_t> flat(n);
    for (std::size_t i = 0; i < n; ++i) flat[i] = std::uint8_t{0xF0} + static_cast<std::uint8_t>(i % 4);
    std::vector<std::uint8_t> edited = flat;
    edited[n / 2] ^= 0x5A;
    edited[n - 1] = 3;
    const std::vector<std::uint8_t> transparent(n, 0);
    struct Case {
      const char* name;
      const std::vector<std::uint8_t>* row;
      const std::vector<std::uint8_t>* above;
    };
    const Case cases[] = {
        {"noise, first row", &noise, nullptr},
        {"noise under flat", &noise, &flat},
        {"flat under noise", &flat, &noise},
        {"edited under flat", &edited, &flat},
        {"flat under flat", &flat, &flat},
        {"transparent under transparent", &transparent, &transparent},
        {"transparent under flat", &transparent, &flat},
        {"noise under noise", &noise, &noise},
    };
    for (const Case& c : cases) {
      std::vector<std::uint8_t> out(n + 1, 0xEE);
      std::vector<std::uint8_t> scratch(n);
      plexa_qt_shared::banded_png::filterRow(c.row->data(), c.above != nullptr ? c.above->data() : nullptr, n,
                                             out.data(), scratch.data());
      EXPECT_EQ(out, referenceFilter(*c.row, c.above)) << c.name << ", " << pixels << " pixels";
    }
  }
}

}  // namespace
