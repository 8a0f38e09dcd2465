// The report tool's design files: --save writes the design as it stands,
// --design starts from one (the texts of the arguments after it), and a file
// that holds no design stops the tool with one line naming it.
#include "ReportRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace dorvane {
namespace {

using Json = nlohmann::ordered_json;

// Files in the build folder the suite runs in, one folder a test: CTest runs
// the tests at once.
std::string folder() {
    // Each call makes the test's folder if needed and returns its path, so a test can also name
    // files in it that it never writes.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string path =
        std::string("design-files/") + info->test_suite_name() + "." + info->name();
    std::filesystem::create_directories(path);
    return path;
}

std::string written(const std::string& name, const std::string& text) {
    const std::string path = folder() + "/" + name;
    // Binary mode keeps the text's bytes as given, and the stream closes before the path is
    // returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string contents(const std::string& path) {
    // Reads the whole file in binary into one string. A file that cannot be opened gives an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DesignFileReport, ASavedDesignReadsBackAsTheSameSheet) {
    // The design's name is the file name without its folder and its .json ending, space and all.
    const std::string path = folder() + "/twenty metres.json";
    const ReportRun saved = report({"--save", path, "nioFreq=14.2", "nioCylDia=40"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    const Json file = Json::parse(contents(path));
    EXPECT_EQ(file["format"], "dorvane-design");
    EXPECT_EQ(file["version"], 1);
    EXPECT_EQ(file["name"], "twenty metres");
    EXPECT_EQ(file["fields"]["nioFreq"], "14.2");
    EXPECT_EQ(file["fields"]["nioCylDia"], "40");
    // Only the millimetre text was given, so the inch partner keeps its default 2.000, which is
    // the default 50.80 mm in inches.
    EXPECT_EQ(file["fields"]["nioCylDiaIn"], "2.000");
    // All 16 fields are saved with their texts. With no option given, the entries object is empty.
    EXPECT_EQ(file["fields"].size(), 16u);
    EXPECT_EQ(file["entries"], Json::object());

    // Reading the saved file, running with the same texts, and the saving run itself must all
    // print the same report.
    const ReportRun direct = report({"nioFreq=14.2", "nioCylDia=40"});
    const ReportRun fromFile = report({"--design", path});
    EXPECT_EQ(fromFile.status, direct.status);
    EXPECT_EQ(fromFile.out, direct.out);
    EXPECT_EQ(saved.out, direct.out);
}

TEST(DesignFileReport, TheArgumentsTextsGoAfterTheFilesAndTheEntriesAreKept) {
    const std::string read = written(
        "page.json",
        R"({"format":"dorvane-design","version":1,"name":"From the page",)"
        R"("fields":{"nioFreq":"7.100","nWireDia":"1.5"},"entries":{"power":"400","gap":"75"}})");
    const std::string again = folder() + "/again.json";
    // Texts from the arguments apply after the file's. nioFreq=3.6 replaces 7.100 and --power 50
    // replaces the file's power entry of 400. nWireDia, the gap entry and the name are kept from
    // the file and saved again.
    const ReportRun run =
        report({"--design", read, "--save", again, "--power", "50", "nioFreq=3.6"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\nnioFreq 3.6\n"), std::string::npos);
    EXPECT_NE(run.out.find("\nnWireDia 1.5\n"), std::string::npos);
    const Json file = Json::parse(contents(again));
    EXPECT_EQ(file["name"], "From the page");
    EXPECT_EQ(file["fields"]["nioFreq"], "3.6");
    EXPECT_EQ(file["fields"]["nWireDia"], "1.5");
    EXPECT_EQ(file["entries"], Json::parse(R"({"power":"50","gap":"75"})"));
}

TEST(DesignFileReport, WhatNoFieldTakesIsANoteAndTheRestIsRead) {
    // One field holds text no field can take, and freq names no field at all. Both are set aside
    // and the remaining field is read.
    const std::string path = written(
        "odd.json",
        R"({"format":"dorvane-design","version":1,"fields":{"nioFreq":"14.2","nioCylDia":"x","freq":"7"}})");
    const ReportRun run = report({"--design", path});
    EXPECT_EQ(run.status, 0);
    // Two notes go to standard error: the count of entries set aside, then each one with its
    // reason. A field appears under its spoken name and an unknown key as written, and the status
    // stays 0.
    EXPECT_EQ(run.err, "note: " + path + ": Ignored from the link: 2 entries.\nnote: " + path +
                           ": Cylinder, cylinder diameter, millimetres (not a number the field "
                           "can hold); freq (not a field)\n");
    EXPECT_NE(run.out.find("\nnioFreq 14.2\n"), std::string::npos);
    // The refused diameter leaves the field at its default 50.80.
    EXPECT_NE(run.out.find("\nnioCylDia 50.80\n"), std::string::npos);
}

TEST(DesignFileReport, AFileWithNoDesignStopsTheToolWithOneLine) {
    const std::string dir = folder();
    // 3 × 1024 × 1024 spaces are 3072 kB at 1024 bytes to the kB, above the 64 kB limit. Version 3
    // is above the version 1 this tool reads. The test's folder itself is a directory, so it gives
    // "cannot be read" rather than "cannot be opened".
    const struct {
        const char* why;
        std::string path, line;
    } rows[] = {
        {"missing", dir + "/none.json", "'" + dir + "/none.json': cannot be opened"},
        {"a directory", dir, "'" + dir + "': cannot be read"},
        {"not JSON", written("a.json", "nioFreq=7.1"),
         "'" + dir +
             "/a.json': The file is not a design file: it is not JSON. Nothing was opened."},
        {"newer", written("b.json", R"({"format":"dorvane-design","version":3,"fields":{}})"),
         "'" + dir +
             "/b.json': The file is a design file of version 3, from a newer Dorvane; this one "
             "reads up to version 1. Nothing was opened."},
        {"huge", written("c.json", std::string(3 * 1024 * 1024, ' ')),
         "'" + dir +
             "/c.json': The file holds 3072 kB, more than any design file (at most 64 kB). "
             "Nothing was opened."},
    };
    for (const auto& r : rows) {
        const std::string saved = dir + "/saved.json";
        // --save is given too, to check that a refused file leaves nothing saved.
        const ReportRun run = report({"--design", r.path, "--save", saved});
        EXPECT_EQ(run.status, 2) << r.why;
        EXPECT_EQ(run.out, "") << r.why;
        EXPECT_EQ(run.err, "dorvane-sheet: " + r.line + "\n") << r.why;
        EXPECT_FALSE(std::filesystem::exists(saved)) << r.why;
    }
}

TEST(DesignFileReport, AFileThatCannotBeWrittenStopsTheTool) {
    // The file's folder does not exist, and the tool does not create it.
    const std::string path = folder() + "/no such folder/x.json";
    const ReportRun run = report({"--save", path});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "dorvane-sheet: '" + path + "': cannot be written\n");
}

TEST(DesignFileReport, ArgumentsThatMakeNoRequestAreRefused) {
    const struct {
        std::vector<std::string> args;
        const char* line;
    } rows[] = {
        {{"--design"}, "dorvane-sheet: --design needs a design file\n"},
        {{"--save"}, "dorvane-sheet: --save needs a file to save in\n"},
        {{"--design", "a", "--design", "b"}, "dorvane-sheet: --design given twice\n"},
        {{"--save", "a", "--save", "b"}, "dorvane-sheet: --save given twice\n"},
        {{"--analyser", "x.s1p", "--csv", "--save", "a"},
         "dorvane-sheet: --save goes with a design, not with the sweep's points of --csv\n"},
    };
    for (const auto& r : rows) {
        const ReportRun run = report(r.args);
        // The first argument identifies the row in a failure message.
        EXPECT_EQ(run.status, 2) << r.args[0];
        EXPECT_EQ(run.err, r.line) << r.args[0];
    }
}

} // namespace
} // namespace dorvane
