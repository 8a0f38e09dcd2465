/*
 * Builds numbered pieces of output on worker threads and writes them to the stream in index order
 * from the calling thread. Builders take the next index from a shared counter and leave finished
 * text in a slot for that index. The writer waits for slot k, moves the text out, writes it, then
 * raises the written count, and that count is what lets builders claim further pieces. All shared
 * state sits behind one mutex and one condition variable.
 */
#include "tools/OrderedChunks.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <ostream>
#include <thread>
#include <vector>

namespace dorvane {
namespace {

// What the builders and the writer share.
struct Pieces {
    explicit Pieces(int chunks)
        : text(static_cast<std::size_t>(chunks)), ready(static_cast<std::size_t>(chunks), false) {}
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> text;
    std::vector<bool> ready;
    int next = 0;    // the next piece to build
    int written = 0; // pieces written so far
    // Starts true and turns false as soon as any piece's build returns false.
    bool clean = true;
    bool stop = false;
    std::exception_ptr failure;
};

void builder(Pieces& p, int chunks, const OrderedChunks::Build& build) {
    for (;;) {
        int k = 0;
        {
            std::unique_lock<std::mutex> hold(p.lock);
            // A builder may claim piece next only while fewer than window pieces past the last
            // written one are claimed. With written at 3 and window 8 it can take pieces up to 10,
            // so pieces 3 to 10 are the most held at once.
            p.changed.wait(hold, [&] {
                return p.stop || p.next >= chunks || p.next < p.written + OrderedChunks::window;
            });
            if (p.stop || p.next >= chunks)
                return;
            k = p.next++;
        }
        std::string text;
        bool clean = true;
        try {
            clean = build(k, text);
        } catch (...) {
            std::lock_guard<std::mutex> hold(p.lock);
            p.failure = std::current_exception();
            p.stop = true;
            p.changed.notify_all();
            return;
        }
        std::lock_guard<std::mutex> hold(p.lock);
        p.text[static_cast<std::size_t>(k)] = std::move(text);
        p.ready[static_cast<std::size_t>(k)] = true;
        p.clean = p.clean && clean;
        p.changed.notify_all();
    }
}

} // namespace

bool OrderedChunks::write(int chunks, const Build& build, std::ostream& out) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // One builder per core, but never more than there are pieces or than window allows; 100 pieces
    // on 16 cores give 8. Zero or one piece, or a single core, takes the path below.
    const int threads = std::min({cores, chunks, window});
    if (threads <= 1) {
        // Nothing to share: built and written one after the other.
        bool clean = true;
        for (int k = 0; k < chunks; ++k) {
            std::string text;
            // build comes first, so every piece is still built after an earlier one came back
            // unclean.
            clean = build(k, text) && clean;
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        }
        return clean;
    }

    Pieces p(chunks);
    std::vector<std::thread> builders;
    builders.reserve(static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t)
        builders.emplace_back(builder, std::ref(p), chunks, std::cref(build));
    for (int k = 0; k < chunks; ++k) {
        std::string text;
        {
            std::unique_lock<std::mutex> hold(p.lock);
            p.changed.wait(hold, [&] { return p.stop || p.ready[static_cast<std::size_t>(k)]; });
            if (p.stop)
                break;
            text = std::move(p.text[static_cast<std::size_t>(k)]);
        }
        // Written outside the lock, while the builders go on.
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        std::lock_guard<std::mutex> hold(p.lock);
        // written is raised only after the bytes are out, so the piece counts against the window
        // until then. The notify wakes builders that are waiting for room.
        p.written = k + 1;
        p.changed.notify_all();
    }
    for (auto& t : builders)
        t.join();
    if (p.failure)
        std::rethrow_exception(p.failure);
    return p.clean;
}

} // namespace dorvane
