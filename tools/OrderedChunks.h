// Writes a long output made of pieces that can be built independently: the
// pieces are built on every core at once and written in their order as soon
// as each is ready, so a long sweep is computed and formatted in parallel
// while what is done is already going out.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace dorvane {

class OrderedChunks {
public:
    // build(k, text) appends piece k's bytes to text (empty on entry) and
    // returns whether it was clean. Returns whether every piece was.
    using Build = std::function<bool(int chunk, std::string& text)>;
    static bool write(int chunks, const Build& build, std::ostream& out);

    // Pieces built and not yet written, at most: bounds the memory held when
    // the output is slower than the cores.
    static constexpr int window = 8;
};

} // namespace dorvane
