/*
 * Reads an analyser sweep file into a MeasuredSweep by feeding it in fixed-size pieces to a
 * TouchstoneReader, then reports the figures SweepFigures derives from that sweep against the line
 * impedance z0. The static readFile runs first, and its sweep goes to the constructor, which works
 * out the figures once. retuneFor may follow; it adds coil and turns figures to each of the three
 * outputs: named plain lines, a JSON object and a CSV table of one record a point.
 */
#include "tools/AnalyserReport.h"

#include "model/measured/MeasuredJson.h"
#include "model/measured/TouchstoneReader.h"
#include "tools/CsvWriter.h"
#include "tools/FieldNames.h"

#include <fstream>
#include <ostream>
#include <utility>

namespace dorvane {
namespace {

using Json = nlohmann::ordered_json;

// The file is read in pieces of this size: a long sweep is never held as text.
constexpr std::size_t readPiece = 1 << 16;
// Dividing frequencyHz by this gives the CSV's MHz column: 7.1e6 Hz becomes 7.1.
constexpr double hzPerMHz = 1e6;

} // namespace

std::variant<MeasuredSweep, std::string> AnalyserReport::readFile(const std::string& path) {
    // Every refusal line starts with the quoted path, so it names the file.
    const std::string named = quotedText(path) + ": ";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return named + "cannot be opened";
    TouchstoneReader reader;
    std::string piece(readPiece, '\0');
    // At end of file the read sets eof and fail, and gcount holds the short tail, possibly zero.
    // That tail is still fed before the loop test stops. feed returning false ends the loop early
    // and leaves the verdict to finish.
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (!reader.feed(std::string_view(piece).substr(0, got)))
            break;
    }
    // Only bad marks a read error; the eof and fail flags that the file's end sets are expected
    // here.
    if (in.bad())
        return named + "cannot be read";
    auto result = reader.finish();
    if (auto* refusal = std::get_if<TouchstoneRefusal>(&result))
        return named + refusal->text();
    return std::move(std::get<MeasuredSweep>(result));
}

AnalyserReport::AnalyserReport(std::string path, MeasuredSweep sweep, double z0)
    : path_(std::move(path)), sweep_(std::move(sweep)), figures_(sweep_, z0) {}

void AnalyserReport::retuneFor(const DesignSheet& sheet) {
    // The coil change follows from the measured resonance and the sheet. emplace replaces any
    // earlier retune, so the last sheet given wins.
    retune_.emplace(figures_.figures().resonanceMHz, sheet);
}

void AnalyserReport::printPlain(std::ostream& out) const {
    out << "analyser_file " << path_ << '\n';
    out << "analyser_points " << sweep_.size() << '\n';
    out << "analyser_z0_ohm " << figures_.z0() << '\n';
    for (const MeasuredFigure* f : figures_.figures().all())
        out << "analyser_" << f->key << ' ' << f->text() << '\n';
    if (retune_) {
        out << "analyser_" << retune_->coilUH().key << ' ' << retune_->coilUH().text() << '\n';
        out << "analyser_" << retune_->turns().key << ' ' << retune_->turns().text() << '\n';
        out << "analyser_retune " << retune_->advice().english() << '\n';
    }
}

Json AnalyserReport::json() const {
    // ordered_json keeps insertion order: file, points and z0_ohm come first, then the figures in
    // the order all() gives.
    Json doc{{"file", path_}, {"points", sweep_.size()}, {"z0_ohm", figures_.z0()}};
    for (const MeasuredFigure* f : figures_.figures().all())
        doc[std::string(f->key)] = toJson(*f);
    if (retune_) {
        doc[std::string(retune_->coilUH().key)] = toJson(retune_->coilUH());
        doc[std::string(retune_->turns().key)] = toJson(retune_->turns());
        doc["retune"] = retune_->advice().english();
    }
    return doc;
}

void AnalyserReport::printCsv(std::ostream& out) const {
    CsvWriter csv(out);
    for (const char* name : {"frequency_MHz", "r_ohm", "x_ohm", "swr"})
        csv.field(name);
    csv.endRecord();
    const auto& swr = figures_.swr();
    // swr is indexed in step with the sweep, so it must hold one value for each point.
    for (std::size_t i = 0; i < sweep_.size(); ++i) {
        // A non-finite value, such as an infinite SWR, is written as an empty cell by CsvWriter.
        csv.field(sweep_.frequencyHz[i] / hzPerMHz);
        csv.field(sweep_.impedanceOhm[i].real());
        csv.field(sweep_.impedanceOhm[i].imag());
        csv.field(swr[i]);
        csv.endRecord();
    }
}

bool AnalyserReport::complete() const {
    // Without a retune, only the sweep figures count.
    return figures_.complete() &&
           (!retune_ || (retune_->coilUH().formed() && retune_->turns().formed()));
}

} // namespace dorvane
