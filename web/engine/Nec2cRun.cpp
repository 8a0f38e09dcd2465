// One run of nec2c in the page's engine: the script writes the deck into
// memory, runs nec2c's own main on it, and reads the output it wrote. The
// engine is instantiated afresh for every run, since nec2c keeps its state in
// globals and ends on a refused deck by calling exit().
#define DORVANE_NEC2C_BRIDGE
#include "web/engine/Nec2cFiles.h"

#include <emscripten/emscripten.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern "C" int nec2c_main(int argc, char** argv);

namespace {

// The names nec2c is told to open; nothing else exists.
char deckName[] = "deck.nec";
char outputName[] = "deck.out";

// plain buffers: the module carries no more of the C++ library than it must
char* deck = nullptr;
size_t deckSize = 0;
char* output = nullptr;
size_t outputSize = 0;

} // namespace

extern "C" {

FILE* dorvane_nec2c_fopen(const char* path, const char* mode) {
    if (std::strcmp(path, deckName) == 0 && mode[0] == 'r')
        return fmemopen(deck, deckSize, "r");
    if (std::strcmp(path, outputName) == 0 && mode[0] == 'w') {
        FILE* file = open_memstream(&output, &outputSize);
        // Unbuffered, so that the text is in memory even when nec2c
        // exits without closing the file.
        if (file)
            setvbuf(file, nullptr, _IONBF, 0);
        return file;
    }
    errno = ENOENT;
    return nullptr;
}

// Room for a deck of `size` bytes, which the script fills.
EMSCRIPTEN_KEEPALIVE char* dv_nec_deck(size_t size) {
    std::free(deck);
    deck = static_cast<char*>(std::calloc(size + 1, 1));
    deckSize = deck ? size : 0;
    return deck;
}

// nec2c's exit status; a call of exit() inside ends this call in the script.
EMSCRIPTEN_KEEPALIVE int dv_nec_run() {
    char program[] = "nec2c";
    char input[] = "-i";
    char out[] = "-o";
    char* argv[] = {program, input, deckName, out, outputName, nullptr};
    return nec2c_main(5, argv);
}

EMSCRIPTEN_KEEPALIVE const char* dv_nec_output() {
    return output ? output : "";
}

EMSCRIPTEN_KEEPALIVE size_t dv_nec_output_size() {
    return output ? outputSize : 0;
}
}
