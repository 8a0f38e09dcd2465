/*
 * Reads a design file whole, never more than DesignFile::maxBytes plus one byte, and passes its
 * text to DesignFile::read. Each failure becomes one line that starts with the quoted path.
 * Writing truncates the file and puts in the design's text, and any failure is reported the same
 * way.
 */
#include "tools/DesignFileAccess.h"

#include "tools/FieldNames.h"

#include <fstream>
#include <iterator>

namespace dorvane {

std::variant<DesignFile, std::string> readDesignFile(const std::string& path) {
    const std::string named = quotedText(path) + ": ";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return named + "cannot be opened";
    // One byte past the limit is enough for the model to refuse it as too
    // large; a huge file is not read further.
    std::string text(DesignFile::maxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad())
        return named + "cannot be read";
    // A short read at end of file sets fail but not bad; gcount is the true length.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > DesignFile::maxBytes) {
        // Seeking to the end lets the refusal give the file's real size, not maxBytes plus one. If
        // tellg fails it returns -1, and the bytes read are reported instead.
        in.clear();
        in.seekg(0, std::ios::end);
        const auto size = in.tellg();
        return named + DesignFile::tooLarge(size > 0 ? static_cast<std::size_t>(size) : text.size())
                           .english();
    }
    auto read = DesignFile::read(text);
    if (auto* refused = std::get_if<Message>(&read))
        return named + refused->english();
    return std::move(std::get<DesignFile>(read));
}

std::optional<std::string> writeDesignFile(const std::string& path, const DesignFile& design) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out)
        out << design.text();
    // close flushes the stream, so a failed final write also shows up in the check below.
    if (out)
        out.close();
    if (!out)
        return quotedText(path) + ": cannot be written";
    return std::nullopt;
}

} // namespace dorvane
